/*
 * Turns the key field of each hit into a number and sorts hit positions by it, leaving the hits
 * themselves in place. ListCatalogueHits gets its numbers from CatalogueKeyValue, and
 * CatalogueOutputOrder then adds the positions the sort left out.
 */
#include "holdinglists/CatalogueOrder.h"

#include <algorithm>

#include "holdinglists/ListText.h"

namespace lx::holdinglists {

QString AcceptDateKeyText(const QString& t) {
  auto sep = [](QChar c) { return c == u'/' || c == u'.'; };
  if (t.size() == 8 && !sep(t[4]) && !sep(t[7])) return t;
  if (t.size() > 4 && sep(t[4])) {
    // One- or two-digit numbers after the first and the second separator.
    auto number = [&t](qsizetype from, qsizetype* end) {
      int v = 0, digits = 0;
      qsizetype i = from;
      while (i < t.size() && digits < 2 && t[i] >= u'0' && t[i] <= u'9') {
        v = v * 10 + (t[i].unicode() - u'0');
        ++i;
        ++digits;
      }
      if (end) *end = i;
      return v;
    };
    qsizetype end = 5;
    const int month = number(5, &end);
    // "2003/4/5" gives month 4 and day 5, so "2003/04/05"; without a second separator the day is
    // 0.
    qsizetype second = end;
    while (second < t.size() && !sep(t[second])) ++second;
    const int day = second < t.size() ? number(second + 1, nullptr) : 0;
    return t.left(4) + u'/' + TwoDigits(month) + u'/' + TwoDigits(day);
  }
  return QStringLiteral("00000000");
}

qint64 CatalogueKeyValue(int keyField, const QString& text) {
  switch (keyField) {
    case kKeyAcceptDate: return DigitsValue(AcceptDateKeyText(text));
    case kKeyPublicationYear: return DigitsValue(FormatYearMonthText(text));
    case kKeyClassification: {
      // The zeros bring short and long classifications to one scale: "913" becomes "913000000" and
      // "913.6" becomes "913.600000", nine digits either way. They also keep padded[3] in range
      // for a short text.
      const QString padded = text + QStringLiteral("00000000000");
      return DigitsValue(padded.left(padded[3] == u'.' ? 10 : 9));
    }
    default: return DigitsValue(text);
  }
}

QList<int> ListCatalogueHits(const QList<CatalogueHit>& hits, int keyField, bool descending) {
  QList<std::pair<qint64, int>> items;
  items.reserve(hits.size());
  for (int j = 0; j < hits.size(); ++j) {
    if (hits[j].size() < kCatalogueHitFields) continue;
    const QString& field = hits[j][keyField];
    if (field.isEmpty()) continue;
    const qint64 v = CatalogueKeyValue(keyField, field);
    // Subtracting reverses the order while the sort stays ascending, 20030405 becoming 9979969595,
    // so positions still break ties upwards.
    items.append({descending ? 10000000000LL - v : v, j});
  }
  // Equal keys by position value (the extraction order), in both directions.
  std::sort(items.begin(), items.end());
  QList<int> order;
  order.reserve(items.size());
  for (const auto& item : items) order.append(item.second);
  return order;
}

QList<int> CatalogueOutputOrder(const QList<int>& listed, int hitCount) {
  // For listed {2, 0} and four hits the result is {2, 0, 1, 3}.
  QList<int> out = listed;
  QList<bool> seen(hitCount, false);
  for (int j : listed)
    if (j >= 0 && j < hitCount) seen[j] = true;
  for (int j = 0; j < hitCount; ++j)
    if (!seen[j]) out.append(j);
  return out;
}

}  // namespace lx::holdinglists
