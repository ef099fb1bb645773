/*
 * Reshapes record text for display, orders the rows of the result grid and reads the lending
 * status of one item. The date routines read leading digits and write them back as two digits, and
 * hand back a form they do not recognise unchanged. The grid sort rearranges the caller's rows in
 * place. A status is a plain number, negative on failure, that can go straight to its text
 * routine, which answers an unknown value with an empty string.
 */
#include "search/TextConversions.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/TextCompare.h"
#include "store/collection/TextUnits.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/LendingContext.h"

namespace lx::search {
namespace {

// The number of the leading digits of `text` (0 when none).
int LeadingNumber(const QString& text) {
  // The callers pass at most two characters, so the sum stays below 100 and cannot overflow.
  int n = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

// Adding 100 supplies the leading zero: 5 becomes 105, then "05".
QString TwoDigits(int n) { return QString::number(n + 100).right(2); }

}  // namespace

QString PassText(const QString& text) { return text; }

QString CommaToSlash(const QString& text) {
  QString t = text;
  return t.replace(QLatin1Char(','), QLatin1Char('/'));
}

QString CommaBlankToSlash(const QString& text) {
  QString t = text;
  for (QChar& c : t)
    if (c == QLatin1Char(',') || c == QLatin1Char(' ')) c = QLatin1Char('/');
  return t;
}

QString PadTitle14(const QString& text) {
  // A surrogate pair across units 14 and 15 leaves only 13 units here; the fill below brings them
  // back to 14.
  const QString t = store::LeftUnits(text, 14);
  return t.size() >= 14 ? t : t + QString(14 - t.size(), QChar(0x3000));
}

QString PadYearMonth(const QString& text) {
  if (text.size() > 5 && text.indexOf(QLatin1Char('.')) == 4)
    return text.left(5) + TwoDigits(LeadingNumber(text.mid(5, 2)));
  return text;
}

QString NormaliseDate(const QString& text) {
  qsizetype sep = text.indexOf(QLatin1Char('/'));
  if (sep < 0) sep = text.indexOf(QLatin1Char('.'));
  if (text.size() == 8 && sep < 0) return text.left(4) + QLatin1Char('/') + text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2);
  if (text.size() > 7 && sep == 4) {
    QString t = text;
    // The first separator is masked so that the search below finds the second: "2010.1.5" becomes
    // "2010_1.5" and d is 6.
    t[4] = QLatin1Char('_');
    qsizetype d = t.indexOf(QLatin1Char('/'));
    if (d < 0) d = t.indexOf(QLatin1Char('.'));
    if (d > 5) {  // the 1-based position d + 1 > 6
      const int month = LeadingNumber(t.mid(5, 2));
      const int day = LeadingNumber(t.mid(d + 1, 2));
      return t.left(4) + QLatin1Char('/') + TwoDigits(month) + QLatin1Char('/') + TwoDigits(day);
    }
    // With no usable second separator only the first is changed: "2010.0105" gives "2010/0105".
    return t.left(4) + QLatin1Char('/') + t.mid(5);
  }
  return text;
}

void SortItiranGrid(QList<QStringList>& rows, int column, bool descending) {
  qsizetype used = 0;
  while (used < rows.size() && used < 1000 && !rows[used].value(0).isEmpty()) ++used;
  if (used == 0) return;
  std::vector<QString> keys(static_cast<size_t>(used));
  for (qsizetype i = 0; i < used; ++i) {
    // The chosen column leads the key and the whole row follows, so rows equal in that column are
    // ordered by their cells from column 0 on.
    QString k = rows[i].value(column) + QLatin1Char(',');
    for (int c = 0; c <= 13; ++c) k += rows[i].value(c) + QLatin1Char(',');
    keys[static_cast<size_t>(i)] = k;
  }
  std::vector<qsizetype> order(static_cast<size_t>(used));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    return platform::ListTextLess(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
  });
  if (descending) std::reverse(order.begin(), order.end());
  QList<QStringList> sorted;
  sorted.reserve(used);
  // The rows are gathered in a second list first, since writing straight into the grid would
  // overwrite rows still to be moved.
  for (qsizetype i : order) sorted.append(rows[i]);
  for (qsizetype i = 0; i < used; ++i) rows[i] = sorted[i];
}

int ReadKasiStatus(frame::Session& session, bool lendingRootMoved, int f, int r, store::lending::KasiRecord* record) {
  store::lending::LendingContext ctx(session);
  ctx.rootMoved = lendingRootMoved;
  if (record) ctx.current = *record;
  const int lent = store::lending::ReadKasiRecord(ctx, f, r);
  // Every negative result leaves before the copy back, so the caller's record stays as it was.
  if (lent < 0) return lent;
  if (record) *record = ctx.current;
  return static_cast<qint8>(static_cast<quint8>(lent));
}

QString KasiStatusText(int status) {
  switch (status) {
    case 0: return QStringLiteral("利用可");
    case 1: return QStringLiteral("貸出中");
    case 2: return QStringLiteral("予約有り");
    default: return {};
  }
}

}  // namespace lx::search
