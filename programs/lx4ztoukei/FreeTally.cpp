/*
 * Tallies holding records by one or two items and lays the results out in a grid. ScanHoldings
 * walks the files and hands each matching record to CountKoumoku1 or CountKoumoku2, which add it
 * to a result under the item's index. The Show functions then place index v at grid position v +
 * 2, with totals at position 1, and SetKoumokuAxis writes labels to the same positions. A change
 * of offset in one of them has to be made in the other. ListBunruiCellItems is separate: it reads
 * the files again and does its own field parsing.
 */
#include "FreeTally.h"

#include <algorithm>

#include "ZtoukeiTallies.h"
#include "frame/SchoolSettings.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiFilesRead.h"
#include "store/collection/SyosiRecords.h"

namespace lx::ztoukei {

using platform::FieldInt;

void SetNumberRange(FreeTallyOptions& o, const QString& start, const QString& end) {
  int s = FieldInt(start), e = FieldInt(end);
  // Start 200 and end 100 become the range 100 to 200.
  if (e < s) std::swap(s, e);
  o.filter.numberStart = s;
  o.filter.numberEnd = e;
}

namespace {

// Holding files of 1 MB: 16 held at once on a share.
constexpr int kHoldingFilesTogether = 16;

QList<int> HoldingFiles() {
  return store::PresentFileNumbers(platform::MapPath(store::LsyosiFolder()), QStringLiteral("LSYOSI"));
}

bool InDateRange(const KoumokuValues& v, const FreeTallyOptions& o) {
  // Numbers in yyyymmdd form sort like dates, so a plain integer comparison is enough; both ends
  // are inside the range.
  return !o.dateRange || (v.dateNumber >= o.dateStart && v.dateNumber <= o.dateEnd);
}

// Every holding record with a title that passes the filters, file by file, each file read once (a round of
// files side by side on a share). The pause with the bar full comes after, once the hits are shown.
void ScanHoldings(const FreeTallyOptions& o, const TallyProgress& progress, const TallyPauses& pauses,
                  const std::function<void(const KoumokuValues&)>& each) {
  // One object is reused for the whole scan, so the callback has to take what it needs before it
  // returns.
  KoumokuValues v;
  const QList<int> present = HoldingFiles();
  QList<store::SyosiFileRef> files;
  for (const int n : present) files.append({store::RecordKind::Holding, n});
  store::SyosiFilesRead reader(files, kHoldingFilesTogether);
  QByteArray bytes;
  QString copy;
  for (int n = 0, i = 0; n <= 999; ++n) {
    if (progress) progress(n);
    // Walks the numbers and the listing side by side, which needs the listing in ascending order.
    // With files 0 and 2 present, n = 1 pauses and leaves i at 1, so n = 2 finds its file.
    if (i >= present.size() || present[i] != n) {
      platform::Sleep(pauses.missingFileMs);
      continue;
    }
    int status = 0;
    // i moves on even when the file turns out unreadable; otherwise the later numbers would no
    // longer match their entries in the listing.
    const int count = reader.Take(i++, bytes, &status);
    // Gone since the listing, or not opened: passed over as a missing file is.
    if (status == -1 || status == -3) {
      platform::Sleep(pauses.missingFileMs);
      continue;
    }
    for (int r = 0; r < count; ++r) {
      const QString text = store::RecordUnitsAt(store::RecordKind::Holding, bytes, r, copy).toString();
      if (!text.contains(QStringLiteral("$T"))) continue;
      if (!ReadKoumokuValues(text, o.filter, v)) continue;
      each(v);
    }
  }
}

int EndScan(int hits, const TallyPauses& pauses, const TallyHits& shown) {
  if (shown) shown(hits);
  platform::Sleep(pauses.fullBarMs);
  return hits;
}

}  // namespace

int CountKoumoku1(Koumoku1Result& r, int item, const KoumokuValues& v, const FreeTallyOptions& o) {
  if (!InDateRange(v, o)) return 0;
  // An index outside the table is counted in its first or last value, so -1 goes to 0 and 130 to
  // 100, and the arrays are not overrun.
  const int i = std::clamp(v.Index(item), 0, kKoumokuValues - 1);
  ++r.count[i];
  r.price[i] += v.Price(o.priceChoice);
  return 1;
}

int CountKoumoku2(Koumoku2Result& r, int first, int second, const KoumokuValues& v, const FreeTallyOptions& o) {
  if (!InDateRange(v, o)) return 0;
  const int x = std::clamp(v.Index(first), 0, kKoumokuValues - 1);
  const int y = std::clamp(v.Index(second), 0, kKoumokuValues - 1);
  // The table is stored flat with the second item as the row: first index 3 and second index 2
  // land at 2 * 101 + 3 = 205.
  ++r.count[y * kKoumokuValues + x];
  r.price[y * kKoumokuValues + x] += v.Price(o.priceChoice);
  return 1;
}

int TallyKoumoku1(int item, const FreeTallyOptions& o, Koumoku1Result& r, const TallyProgress& progress,
                  const TallyPauses& pauses, const TallyHits& hits) {
  r = Koumoku1Result{};
  // The count functions return 1 or 0, so hits leaves out records outside the date range although
  // they passed the filter.
  ScanHoldings(o, progress, pauses, [&](const KoumokuValues& v) { r.hits += CountKoumoku1(r, item, v, o); });
  return EndScan(r.hits, pauses, hits);
}

int TallyKoumoku2(int first, int second, const FreeTallyOptions& o, Koumoku2Result& r,
                  const TallyProgress& progress, const TallyPauses& pauses, const TallyHits& hits) {
  // Returns before the result is reset, so r keeps its earlier contents.
  if (first == second) return -1;
  r = Koumoku2Result{};
  ScanHoldings(o, progress, pauses, [&](const KoumokuValues& v) { r.hits += CountKoumoku2(r, first, second, v, o); });
  return EndScan(r.hits, pauses, hits);
}

void ShowKoumoku1Table(TallyGrid& grid, int item, const Koumoku1Result& r) {
  grid.Clear(1, 104, 1, 104);
  qint64 count = 0, price = 0;
  // The totals add up just the values shown, so counts beyond KoumokuDisplayEnd are missing from
  // them and the total can be lower than r.hits.
  for (int v = 0; v <= KoumokuDisplayEnd(item); ++v) {
    grid.SetNumber(v + 2, 1, r.count[v]);
    grid.SetNumber(v + 2, 2, r.price[v]);
    count += r.count[v];
    price += r.price[v];
  }
  grid.SetNumber(1, 1, count);
  grid.SetNumber(1, 2, price);
}

void ShowKoumoku2Table(TallyGrid& grid, const Koumoku2Result& r, int lastFirst, int lastSecond, bool counts) {
  grid.Clear(1, 104, 1, 104);
  const std::vector<qint64>& t = counts ? r.count : r.price;
  qint64 all = 0;
  std::vector<qint64> colSum(lastSecond + 1, 0);
  for (int x = 0; x <= lastFirst; ++x) {
    qint64 rowSum = 0;
    for (int y = 0; y <= lastSecond; ++y) {
      // The grid is turned against the storage: the first item x runs down the rows here but is
      // the inner index of the table. Both last indexes have to stay at 100 or below, or the read
      // leaves the table.
      const qint64 v = t[y * kKoumokuValues + x];
      grid.SetNumber(x + 2, y + 2, v);
      rowSum += v;
      colSum[y] += v;
    }
    grid.SetNumber(x + 2, 1, rowSum);
    all += rowSum;
  }
  for (int y = 0; y <= lastSecond; ++y) grid.SetNumber(1, y + 2, colSum[y]);
  grid.SetNumber(1, 1, all);
}

int SetKoumokuAxis(TallyGrid& grid, int item, bool second, const AxisSources& s) {
  auto put = [&](int pos, const QString& label) {
    // Labels past the edge of the grid are dropped, so a long code table is cut off here. The
    // check covers both directions because the same position serves as row or column.
    if (pos >= grid.rows() || pos >= grid.cols()) return;
    if (second) grid.at(0, pos) = label;
    else grid.at(pos, 0) = label;
  };
  auto table = [&](const char* file, const QString& fixed, int first) {
    QStringList lines;
    // Returns before the first label is written, so a missing or empty table leaves the axis as it
    // was.
    if (platform::LoadTextLines(frame::CodeTablePath(QString::fromLatin1(file)), lines) < 0 || lines.isEmpty())
      return -1;
    for (int i = 0; i < lines.size(); ++i) {
      const QStringList f = platform::SplitCommaText(lines[i]);
      // The position follows the line number, so a line with fewer than two fields leaves its
      // place unlabelled and does not shift the later ones.
      if (f.size() >= 2) put(i + first, f[0] + u',' + f[1]);
    }
    put(1, QStringLiteral("  合計"));
    put(2, fixed);
    return static_cast<int>(lines.size());
  };
  switch (item) {
    case kKoumokuClass:
      for (int i = 0; i < 11 && i < s.bunruiHeadings.size(); ++i) put(i + 2, s.bunruiHeadings[i]);
      put(1, QStringLiteral("合計"));
      return 0;
    case kKoumokuCost:
      // These headings start with the grid's column 1, so they go to i + 1 and not i + 2 as the
      // class headings do; on the column axis the first one is then replaced by 合計.
      for (int i = 0; i < 51 && i < s.himokuHeadings.size(); ++i) put(i + 1, s.himokuHeadings[i]);
      if (second) put(1, QStringLiteral("合計"));
      return 0;
    case kKoumokuAcceptYear:
      put(1, QStringLiteral("合計"));
      put(2, QStringLiteral("年度不明"));
      // 1951 goes to position 3, right after the unknown year, and 2049 to 101.
      for (int y = 1951; y <= 2049; ++y) put(y - 1948, QString::number(y));
      return 0;
    case kKoumokuKind:
      for (int i = 0; i < s.kindItems.size(); ++i) put(i + 3, s.kindItems[i]);
      put(2, QStringLiteral("0,不明"));
      put(1, QStringLiteral("合計"));
      return 0;
    case kKoumokuAcceptKind: return table("SYUBETU.csv", QStringLiteral("0,不明"), 3);
    case kKoumokuBetu: return table("BETU.csv", QStringLiteral("0,未設定"), 3);
    case kKoumokuBookshop: return table("MISE.csv", QStringLiteral("0,書店不明"), 3);
    case kKoumokuSubject: {
      // Two fixed entries come before the table's lines, at positions 2 and 3, so the first line
      // goes to 4.
      const int n = table("KYOUKA.csv", QStringLiteral("0a,開架"), 4);
      if (n >= 0) put(3, QStringLiteral("0b,閉架"));
      return n;
    }
    case kKoumokuShelf: return table("TANA.csv", QStringLiteral("0,未設定"), 3);
    case kKoumokuLendable:
      put(1, QStringLiteral("  合計"));
      put(2, QStringLiteral("0,可貸"));
      put(3, QStringLiteral("1,禁帯"));
      return 0;
    case kKoumokuPubYear:
      put(1, QStringLiteral("合計"));
      put(2, QStringLiteral("年度不明"));
      put(3, QStringLiteral("1950年以前"));
      // One position further than for the acceptance year, because 1950年以前 takes position 3: 1951
      // is at 4 and 2049 at 102.
      for (int y = 1951; y <= 2049; ++y) put(y - 1947, QString::number(y));
      return 0;
    case kKoumokuSize: {
      static const char* const kSizes[] = {"0,不明", "1,小型", "2,文庫", "3,新書", "4,22cm以下",
                                           "5,25cm以下", "6,大型", "7,変形本"};
      put(1, QStringLiteral("  合計"));
      for (int i = 0; i < 8; ++i) put(i + 2, QString::fromUtf8(kSizes[i]));
      return 0;
    }
    default: return -1;
  }
}

QStringList ListBunruiCellItems(int schoolYear, int month, int cls, int expected, int materialKind,
                                bool includeWithdrawn) {
  QStringList out;
  QStringList units;
  for (int n : HoldingFiles()) {
    // Ends the walk over the files once enough items are found; an expected count of 0 gives an
    // empty list.
    if (out.size() >= expected) break;
    if (store::ReadLsyosiFile(n, units) < 0 && units.isEmpty()) continue;
    for (const QString& text : units) {
      if (!text.contains(QStringLiteral("$v"))) continue;
      QString number, status, classText, date, kind, title;
      bool hasNumber = false, dropped = false;
      int seen = 0;  // one bit per tag met
      for (const QString& f : platform::SplitCommaText(text)) {
        if (f.size() < 2 || f[0] != u'$') continue;
        const QString v = f.mid(2);
        switch (f[1].unicode()) {
          case u'v': number = v.left(15); hasNumber = true; seen |= 1; break;
          case u'U': status = v.left(1); seen |= 2; break;
          case u'b': classText = v.left(40); seen |= 4; break;
          case u'u': date = v.left(40); seen |= 8; break;
          case u'q': kind = v.left(40); seen |= 16; break;
          case u'T': title = v.left(7); seen |= 32; break;
          default: break;
        }
        // Tested after each field, so a withdrawn record is dropped as soon as its status is met,
        // wherever that field stands.
        if (!includeWithdrawn && (status == QStringLiteral("1") || status == QStringLiteral("2"))) {
          dropped = true;
          break;
        }
        // 63 is the sum of the six tag bits, so the rest of the record is skipped once each tag
        // has been met. Until then a repeated tag replaces the earlier value.
        if (seen == 63) break;
      }
      if (dropped || !hasNumber) continue;
      if (materialKind != 0 && materialKind != FieldInt(kind)) continue;
      // The hundreds digit is the class: 913 gives 9. An empty class, or one outside 0 to 999,
      // goes to column value 10.
      int c = classText.isEmpty() ? 10 : FieldInt(classText) / 100;
      if (c < 0 || c > 9) c = 10;
      UkeireDate d;
      if (ParseUkeireDate(date, schoolYear, d) < 0) continue;
      if (d.month != month || c != cls) continue;
      // Keeps the last six digits, so 1234567 is listed as 234567. The zero padding makes the text
      // sort below follow the number.
      out.append(QString::number(FieldInt(number) % 1000000).rightJustified(6, u'0') + u':' + title + u' ');
      if (out.size() == expected) break;
    }
  }
  // Sorting comes after the cut at `expected`, so with more matches than that the list holds the
  // first ones found, not the lowest numbers.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace lx::ztoukei
