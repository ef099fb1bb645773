/*
 * Turns a scanned text into number text or an error word, builds the caution texts for a record's
 * flags, and counts block records. A caller parses a scan first and then reads the number from the
 * result with LeadingScanNumber, which also serves the school check here. Nothing is kept between
 * calls: TallyCheckBlock adds to the caller's figures, so one TallyFigures can run over several
 * blocks.
 */
#include "inventory/ScanRules.h"

#include <QStringList>

namespace lx::tenken {

namespace {
// `length` characters from the 1-based `start`, cut at the end of the text.
QString Part(const QString& text, int start, int length) { return text.mid(start - 1, length); }
}  // namespace

int LeadingScanNumber(const QString& t) {
  // Leading zeros do not use up the nine digits: the loop stops once v reaches 100000000, so the
  // largest result, 999999999, still fits an int.
  qint64 v = 0;
  for (int i = 0; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9') && v < 100000000; ++i)
    v = v * 10 + t[i].digitValue();
  return static_cast<int>(v);
}

QString ParseCheckBarcode(const QString& text, const CheckBase& b) {
  const int L = static_cast<int>(text.size());
  if (L == b.barDigits && b.barMode < 4 && !text.startsWith(QLatin1Char('0'))) return QStringLiteral("mmf");
  if (L != b.barDigits && L < 7) return text;
  if (L != b.barDigits) return QStringLiteral("mmt");
  // A start or length of 0 turns the school check off. The part is compared as a number, so "012"
  // matches school 12.
  if (b.schoolStart > 0 && b.schoolLength > 0 &&
      LeadingScanNumber(Part(text, b.schoolStart, b.schoolLength)) != b.schoolNumber)
    return QStringLiteral("oth");
  if (b.numberStart > 0 && b.numberLength > 0) return Part(text, b.numberStart, b.numberLength);
  return QString();
}

void BuildCautionText(const CautionFlags& f, const std::array<bool, 8>& k, QString& text, QString& tags) {
  text.clear();
  tags.clear();
  const struct {
    int item;
    bool flag;
    const char16_t* text;
    const char* tag;
  } items[] = {
      {4, f.unregistered, u"未登録／", "mitou/"}, {5, f.provisional, u"仮登録／", "kari/"},
      {3, f.withdrawn, u"除籍資料／", "zyo/"},    {0, f.lent, u"貸出中／", "kasi/"},
      {1, f.closedStacks, u"閉架資料／", "heika/"}, {2, f.subjectRoom, u"教科資料／", "kyouka/"},
      {6, f.hasCopies, u"複本あり／", "huku/"},
  };
  for (const auto& i : items) {
    if (!k[i.item] || !i.flag) continue;
    text += QString::fromUtf16(i.text);
    tags += QLatin1String(i.tag);
  }
}

void TallyCheckBlock(const CheckBlock& block, int n, TallyFigures& t, QStringList* missing) {
  for (int i = 0; i < block.size() && i < kCheckRecordsPerBlock; ++i) {
    const CheckRecord& r = block[i];
    const bool held = r.inCheck();
    // Locations of 2 and above share the third counter.
    const int loc = r.location <= 0 ? 0 : (r.location == 1 ? 1 : 2);
    if (held) {
      ++t.held;
      if (r.provisional > 0) ++t.provisional;
      if (r.loanState > 0) ++t.lent;
      ++t.locationTotal[loc];
      if (r.withdrawn()) ++t.withdrawn;
      // Numbers start at 1 within a block: block 2, index 1 gives 2 * 1000 + 1 + 1 = 2002.
      if (r.checkMark == 0 && missing)
        missing->append(QStringLiteral("%1,%2,%3").arg(n * 1000 + i + 1).arg(r.placeFile).arg(r.placeRecord));
    } else {
      ++t.unregistered;
    }
    if (r.checkMark == 0) continue;
    // Any mark but 0 and 1 stays out of the checked counts, though the record was already counted
    // above as held or unregistered.
    if (r.checkMark != 1) {
      ++t.anomalies;
      continue;
    }
    ++t.checked;
    if (held) ++t.checkedHeld;
    if (r.placeFile < 0) ++t.checkedUnregistered;
    if (r.provisional > 0) ++t.checkedProvisional;
    if (r.loanState > 0) ++t.checkedLent;
    ++t.locationChecked[loc];
    if (r.withdrawn()) ++t.checkedWithdrawn;
  }
}

}  // namespace lx::tenken
