#pragma once
// The public catalogue viewer's rules on the published files (holdinglists/PublishedFiles.h): its own
// settings koukailocal.txt, the new-book lists by class, the keyword search over the raw catalogue lines, and
// the sorted lists its list and detail windows show.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::koukai {

inline const QString kViewerSettingsName = QStringLiteral("koukailocal.txt");
inline constexpr int kClassLists = 11;  // classes 000..900, and 10 for books without a usable class number
inline constexpr int kNewBookScanLines = 2000;

// koukailocal.txt: five lines "<code>,<value>": 0 data check at start (1 on), 1 notice check at start (1 on),
// 2 new books per class (0 = 25, 1 = 50, 2 = 100, 3 = 200), 3 search cap (0 = 100, 1 = 300, 2 = 500,
// 3 = 1000), 4 search mode (0 match-rate order, 1 AND, 2 OR).
struct ViewerSettings {
  int dataCheck = 0;
  int noticeCheck = 0;
  int newBooksIndex = 1;
  int capIndex = 2;
  int mode = 0;
  int NewBookLimit() const;
  int SearchCap() const;
};
// 0 read, -1 missing (the defaults stay).
int LoadViewerSettings(const QString& folder, ViewerSettings& s);
// 0 written (through a new file renamed over the old one), -1 not written.
int SaveViewerSettings(const QString& folder, const ViewerSettings& s);

// The class list of a class number: "" 10, "E…" 5, else its integer value / 100 (outside 0..10: 10).
int ClassIndexOf(const QString& classNumber);
// The new-book lists of a catalogue's lines: lines 3 to 2000 with at least 11 fields, at most `limit` per
// class, in file order, each line as it stands.
QList<QStringList> NewBookLists(const QStringList& catalogue, int limit);
// "2024年1月5日" of a data date yyyymmdd.
QString DataDateText(int date);

// The words of a search entry: blanks (half- and full-width) separate them, as do commas and tabs; a blank
// at either end or two in a row give an empty word (which is never found).
QStringList SplitSearchWords(const QString& entry);

struct SearchResult {
  int hits = 0;         // lines found, the date and header lines included
  bool capped = false;  // more than the cap: the scan stopped at cap + 1 hits
  QStringList results;  // the 15 record fields and the score, best first
};
// Scans every line for every word (exact text, no folding). Mode 1: every word must be there; else any
// word, ranked by 1200 - found × 100 / words. All words count, however many were typed.
SearchResult SearchCatalogue(const QStringList& catalogue, const QStringList& words, int mode, int cap);

// Sort kinds of the list window: 0 registration number, 1 title, 2 series, 3 class number, 4 publication
// year, 99 the score (search results only).
// The sorted list: "<key>,<line>" for every source line with at least 15 fields (16 in search mode), in the
// order of the sorted list boxes.
QStringList BuildSortedList(const QStringList& source, int kind, bool searchMode);
// The grid rows of a sorted list, walked ascending or descending: the lines of exactly 16 fields (17 in
// search mode), at most 1001. Each row: the row number, registration number, title, series, class number,
// publication year; `lineOfRow` gets the sorted-list index of each row.
QList<QStringList> GridRows(const QStringList& sorted, bool searchMode, bool ascending, QList<int>* lineOfRow = nullptr);
inline constexpr int kGridRows = 1001;
// The fifteen fields of a sorted line for the detail window; false when it has fewer than 16 fields.
bool DetailFields(const QString& sortedLine, QStringList& fields);

}  // namespace lx::koukai
