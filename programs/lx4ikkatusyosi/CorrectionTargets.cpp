/*
 * Keeps the list of material numbers to correct, with ticks and result marks, and turns typed
 * numbers, ranges and file lines into its entries. Beside the entries runs a count per number
 * value, which lets Contains answer without a search; whatever adds or removes entries must update
 * both. The adds check the size limit before they change anything, so a refused add leaves the
 * list as it was. Marks sit in front of the text and are stripped before a number is read.
 */
#include "CorrectionTargets.h"

#include <algorithm>

#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::ikkatu {

const QString kTargetLimitMessage = QStringLiteral("修正対象資料の上限（32767件）を超えるため、追加できません！");

// "12a" gives 12, "-5" gives -5 and "abc" gives 0, so callers that need a material number test for
// a value above 0.
int NumberValue(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) negative = text.at(i++) == u'-';
  qint64 v = 0;
  bool any = false;
  while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
    any = true;
    // Further digits are dropped once the value reaches 100000000000, which keeps it below 10^12
    // and clear of overflow; such a value is cut to 2147483647 below anyway.
    if (v < 100000000000LL) v = v * 10 + (text.at(i).unicode() - u'0');
    ++i;
  }
  if (!any) return 0;
  if (v > 2147483647LL) v = 2147483647LL;
  return static_cast<int>(negative ? -v : v);
}

// 123 becomes 1000123, and dropping the first digit leaves "000123". Above 999999 the leading
// digit would change and be lost, so callers limit n first.
QString SixDigits(int n) { return QString::number(n + 1000000).mid(1); }

int CorrectionTargets::tickedCount() const {
  return static_cast<int>(std::count_if(entries_.cbegin(), entries_.cend(), [](const TargetEntry& e) { return e.ticked; }));
}

QString CorrectionTargets::Unmarked(const QString& text) {
  return text.startsWith(u'+') || text.startsWith(u'-') ? text.mid(1) : text;
}

void CorrectionTargets::Append(const QString& text, bool ticked) {
  entries_.append({text, ticked});
  ++counts_[NumberValue(Unmarked(text))];
}

void CorrectionTargets::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const TargetEntry& a, const TargetEntry& b) {
    return platform::CompareListText(a.text, b.text) < 0;
  });
}

QString CorrectionTargets::AddNumber(int typed, QString* message) {
  // 1000123 becomes 123. Zero, multiples of 1000000 and negative input add nothing and set no
  // message.
  const int n = typed % 1000000;
  if (n <= 0) return {};
  const QString six = SixDigits(n);
  // Asked before the limit, so a listed number is still found in a full list; its tick is not
  // changed.
  if (Contains(n)) return six;
  if (size() >= kMaxTargets) {
    if (message) *message = kTargetLimitMessage;
    return {};
  }
  // One entry goes straight to its place: typing numbers one by one never sorts the whole list again.
  const TargetEntry entry{six, true};
  // The comparison must stay the same as in Sort, as the search relies on that order.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const TargetEntry& a, const TargetEntry& b) {
    return platform::CompareListText(a.text, b.text) < 0;
  });
  entries_.insert(at, entry);
  ++counts_[n];
  return six;
}

bool CorrectionTargets::AddRange(int start, int end, QString* message) {
  if (end < start) std::swap(start, end);
  // 5 to 3 has become 3 to 5 by now. A range wholly outside 1 to 999999 ends up with start above
  // end, adds nothing and still returns true.
  start = std::max(start, 1);
  end = std::min(end, 999999);
  int missing = 0;
  for (int n = start; n <= end; ++n)
    if (!Contains(n)) ++missing;
  if (size() + missing > kMaxTargets) {
    if (message) *message = kTargetLimitMessage;
    return false;
  }
  for (int n = start; n <= end; ++n)
    if (!Contains(n)) Append(SixDigits(n), true);
  Sort();
  return true;
}

int CorrectionTargets::AddNumberListLines(const QStringList& lines, QString* message) {
  if (lines.isEmpty()) return -2;
  QStringList add;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QString first = platform::FieldAt(platform::SplitCommaText(line), 0);
    // Duplicates are kept: a number that stands twice in the file gives two entries, and its count
    // becomes 2.
    if (NumberValue(first) > 0) add << first;
  }
  if (size() + add.size() > kMaxTargets) {
    if (message) *message = kTargetLimitMessage;
    return -3;
  }
  for (const QString& t : add) Append(t, false);
  Sort();
  return static_cast<int>(add.size());
}

int CorrectionTargets::LoadCorrectionTargets(const QString& path, QString* message) {
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  QList<int> numbers;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const int n = NumberValue(platform::FieldAt(platform::SplitCommaText(line), 0));
    // Compared by value, so "123" and "000123" in one file give a single entry.
    if (n > 0 && n <= 999999 && !Contains(n) && !numbers.contains(n)) numbers << n;
  }
  if (size() + numbers.size() > kMaxTargets) {
    if (message) *message = kTargetLimitMessage;
    return -3;
  }
  for (int n : numbers) Append(SixDigits(n), true);
  Sort();
  // This also ticks entries that were in the list before the load, marked ones included.
  for (TargetEntry& e : entries_) e.ticked = true;
  return 0;
}

void CorrectionTargets::ClickCheck() {
  for (TargetEntry& e : entries_)
    if (e.ticked && (e.text.startsWith(u'+') || e.text.startsWith(u'-'))) e.ticked = false;
}

void CorrectionTargets::SelectAll() {
  for (TargetEntry& e : entries_) e.ticked = true;
}

void CorrectionTargets::CancelAll() {
  for (TargetEntry& e : entries_) {
    e.text = Unmarked(e.text);
    e.ticked = false;
  }
}

void CorrectionTargets::DeleteTicked() {
  QList<TargetEntry> kept;
  // The counts are rebuilt from the entries that stay, so a number with one deleted and one kept
  // duplicate is still found.
  counts_.clear();
  for (const TargetEntry& e : entries_)
    if (!e.ticked) {
      kept.append(e);
      ++counts_[NumberValue(Unmarked(e.text))];
    }
  entries_ = kept;
}

// The old mark is stripped first, so "-000123" becomes "+000123" and marks do not pile up; the
// number value, and with it the count, stays the same.
void CorrectionTargets::Mark(int i, QChar mark) { entries_[i].text = QString(mark) + Unmarked(entries_[i].text); }

}  // namespace lx::ikkatu
