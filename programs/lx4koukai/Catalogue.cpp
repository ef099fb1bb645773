/*
 * Turns raw catalogue lines into what the windows show, with no state kept between calls. A search
 * puts the score after the fifteen record fields; BuildSortedList then puts the sort key in front
 * of each line, which moves every record field up by one, and GridRows and DetailFields read the
 * lines in that shifted form. A change to the field layout must therefore be made in all of these
 * together.
 */
#include "Catalogue.h"

#include <QDir>

#include "holdinglists/PublishedFiles.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::koukai {

int ViewerSettings::NewBookLimit() const {
  static const int limits[] = {25, 50, 100, 200};
  // The index is clamped, so a value set outside 0 to 3 can't read past the table.
  return limits[qBound(0, newBooksIndex, 3)];
}

int ViewerSettings::SearchCap() const {
  static const int caps[] = {100, 300, 500, 1000};
  return caps[qBound(0, capIndex, 3)];
}

// Codes 2 to 4 take a value only within its range, else the present one stays; unknown codes and
// lines without a value are skipped. If a code comes twice, the last usable line counts.
int LoadViewerSettings(const QString& folder, ViewerSettings& s) {
  QStringList lines;
  if (platform::LoadTextLines(QDir(folder).filePath(kViewerSettingsName), lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line, 2);
    if (f.size() < 2) continue;
    const int v = platform::FieldInt(f[1]);
    switch (platform::FieldInt(f[0])) {
      case 0: s.dataCheck = v; break;
      case 1: s.noticeCheck = v; break;
      case 2: if (v >= 0 && v <= 3) s.newBooksIndex = v; break;
      case 3: if (v >= 0 && v <= 3) s.capIndex = v; break;
      case 4: if (v >= 0 && v <= 2) s.mode = v; break;
      default: break;
    }
  }
  return 0;
}

int SaveViewerSettings(const QString& folder, const ViewerSettings& s) {
  const QStringList lines{QStringLiteral("0,%1").arg(s.dataCheck == 1 ? 1 : 0),
                          QStringLiteral("1,%1").arg(s.noticeCheck == 1 ? 1 : 0),
                          QStringLiteral("2,%1").arg(s.newBooksIndex), QStringLiteral("3,%1").arg(s.capIndex),
                          QStringLiteral("4,%1").arg(s.mode)};
  return platform::SaveTextLines(QDir(folder).filePath(kViewerSettingsName), lines) == 0 ? 0 : -1;
}

int ClassIndexOf(const QString& c) {
  if (c.isEmpty()) return 10;
  // Tested before the number is read, since such a class starts with a letter. Otherwise "913"
  // gives 913 / 100 = 9.
  if (c[0] == QLatin1Char('E')) return 5;
  const int k = platform::FieldInt(c) / 100;
  return k < 0 || k > 10 ? 10 : k;
}

QList<QStringList> NewBookLists(const QStringList& catalogue, int limit) {
  QList<QStringList> lists(kClassLists);
  const qsizetype end = qMin<qsizetype>(catalogue.size(), kNewBookScanLines);
  // Indexes 0 and 1 are the date and header lines.
  for (qsizetype i = 2; i < end; ++i) {
    const QString& line = catalogue[i];
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line, 11);
    if (f.size() < 11) continue;
    QStringList& list = lists[ClassIndexOf(f[10])];
    // A full class only drops its own lines; the scan goes on for the others.
    if (list.size() < limit) list << line;
  }
  return lists;
}

QString DataDateText(int n) {
  // 20240105 gives 2024, then 105 / 100 = 1, then 5, without leading zeros.
  return QStringLiteral("%1年%2月%3日").arg(n / 10000).arg((n % 10000) / 100).arg(n % 100);
}

QStringList SplitSearchWords(const QString& entry) {
  if (entry.isEmpty()) return {};
  QString t = entry;
  t.replace(QLatin1Char(' '), QLatin1Char(',')).replace(QChar(0x3000), QLatin1Char(','));
  return platform::SplitCommaText(t);
}

SearchResult SearchCatalogue(const QStringList& catalogue, const QStringList& words, int mode, int cap) {
  SearchResult r;
  if (words.isEmpty()) return r;
  QStringList hits;
  for (const QString& line : catalogue) {
    if (line.isEmpty()) continue;
    int found = 0;
    bool rejected = false;
    for (const QString& w : words) {
      // contains() is true for an empty text, so empty words are ruled out first. One of them
      // rejects every line in mode 1 and lowers the score in the other modes.
      if (!w.isEmpty() && line.contains(w)) {
        ++found;
      } else if (mode == 1) {
        rejected = true;
        break;
      }
    }
    if (rejected || found == 0) continue;
    // The better the match, the lower the score: with three words, one found gives 1200 - 33 =
    // 1167 and all three give 1100. It stays at four digits, so sorting as text also sorts by
    // number.
    hits << QString::number(1200 - found * 100 / int(words.size())) + QLatin1Char(',') + line;
    // With a cap of 100 the 101st hit is still kept and ends the scan, so only the first 101 hits
    // in file order are ranked.
    if (++r.hits > cap) {
      r.capped = true;
      break;
    }
  }
  platform::SortListText(hits);
  for (const QString& h : hits) {
    const QStringList f = platform::SplitCommaText(h, 16);
    // Short lines count as hits but give no result, so results can be fewer than hits.
    if (f.size() < 16) continue;
    r.results << platform::JoinCommaText(f.mid(1, 15) + QStringList{f[0]});
  }
  return r;
}

QStringList BuildSortedList(const QStringList& source, int kind, bool searchMode) {
  static const int fieldOfKind[] = {0, 1, 3, 10, 8};
  // Kind 99 takes the score at index 15; an unknown kind falls back to the registration number.
  const int field = kind == 99 ? 15 : kind >= 0 && kind <= 4 ? fieldOfKind[kind] : 0;
  QStringList sorted;
  for (const QString& line : source) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line, 16);
    if (f.size() < (searchMode ? 16 : 15)) continue;
    // The key must stay a single field, as the readers of the sorted line count fields from it.
    sorted << platform::JoinCommaText({f.value(field)}) + QLatin1Char(',') + line;
  }
  platform::SortListText(sorted);
  return sorted;
}

QList<QStringList> GridRows(const QStringList& sorted, bool searchMode, bool ascending, QList<int>* lineOfRow) {
  QList<QStringList> rows;
  if (lineOfRow) lineOfRow->clear();
  const qsizetype n = sorted.size();
  for (qsizetype k = 0; k < n && rows.size() < kGridRows; ++k) {
    const qsizetype i = ascending ? k : n - 1 - k;
    const QStringList f = platform::SplitCommaText(sorted[i], 18);  // a longer line is told by its count
    // The key and fifteen fields make 16, and the score makes 17.
    if (f.size() != (searchMode ? 17 : 16)) continue;
    rows.append({QString::number(rows.size() + 1), f[1], f[2], f[4], f[11], f[9]});
    // Skipped lines and descending order make row and index differ: with five good lines
    // descending, row 0 is index 4.
    if (lineOfRow) lineOfRow->append(int(i));
  }
  return rows;
}

bool DetailFields(const QString& sortedLine, QStringList& fields) {
  const QStringList f = platform::SplitCommaText(sortedLine, 16);
  if (f.size() < 16) return false;
  fields = f.mid(1, 15);
  return true;
}

}  // namespace lx::koukai
