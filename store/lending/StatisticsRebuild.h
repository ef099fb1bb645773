#pragma once
// The statistics rebuild: the day statistics (Ktoukei), the items' monthly counters (ttk<f>) and the users'
// loans (userkasi.lxi) of a school year recounted from the extracted history rows (HistoryExtraction.h) into
// the work folder of this PC, and committed over the stored files on the librarian's word.
//
// Work folder C:\LX4KTMP:
//   <year>\Ktoukei                 the recounted day statistics: 373 day records of 13,112 bytes
//   KASITOUKEI\ruikei\ttk<f>       after a title recount the recounted monthly counters (1000 x 12 bytes);
//                                  after a ranking of the stored statistics their totals (1000 x 16-bit)
//   KozinTK\s<yy>, t00, e00        the recounted users' summaries (2001 x 512 bytes)
// Each work file is made in memory and written once. Nothing else reads them.
//
// Commits: a snapshot of the stored files (RebuildSnapshot) is taken before the history is read. A commit
// re-reads the stored files under their locks ("kasitoukei<year>" for the day statistics and the monthly
// counters, "userkasi" + S/T/E + yy for a users' folder, lock mode above 2) and refuses when any changed
// since the snapshot: loans counted at a counter after the history was read would otherwise be lost. A
// stored file is replaced through a new file renamed over it; a failure is reported, never passed over.
#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

#include "frame/Session.h"
#include "store/lending/HistoryExtraction.h"
#include "store/lending/KtoukeiSums.h"
#include "store/lending/PlaceRankings.h"
#include "store/lending/UserRankings.h"

namespace lx::store::lending {

inline const QString kRebuildWorkFolder = QStringLiteral("C:\\LX4KTMP");
QString RebuiltKtoukeiPath(int year);           // C:\LX4KTMP\<year>\Ktoukei
QString RebuiltTtkFolder();                     // C:\LX4KTMP\KASITOUKEI\ruikei
QString RebuiltUserPath(const QString& label);  // C:\LX4KTMP\KozinTK\<label in lower case>
// Creates C:\LX4KTMP when missing (MakeRebuildWorkFolder).
void MakeRebuildWorkFolder();

// ---- day statistics -------------------------------------------------------------------------------------
// Recounts the rows into the year's work Ktoukei (BuildRecountedDayStatistics). A row counts when its kind is
// "1" or "3", its grade is 20 (staff), 30 (general user) or 1..G, its class 999 or 1..C for staff and general
// users and 1..C for pupils, its month 1..12 and its day 1..31; its group is the row's classification group
// (outside 0..9: 10). A pupil cell stops at 250. 0 written; -1 the work file cannot be written; -3 a staff or
// general counter of a day would pass 32767 (nothing written). *counted (optional) gets the rows counted.
int BuildRecountedDayStatistics(const std::vector<ExtractedRow>& rows, int year, const SchoolShape& shape,
                                int* counted = nullptr);
// The cleaning of the stored and of the recounted day statistics in the comparison.
void CleanStoredDay(QByteArray& dayRecord);     // staff and general outside 0..250, pupils above 250 read as 0
void CleanRecountedDay(QByteArray& dayRecord);  // staff outside 0..2000, general 0..100, pupils above 250

// ---- monthly counters --------------------------------------------------------------------------------------
// The totals of the stored monthly counters of the years (counters 1..30), written as the work totals
// (RankCurrentTitleStatistics); the years are the given school year, or 2001 to `currentYear` for year 0.
PlaceCountTable RankCurrentTitleTotals(int year, int currentYear);
// Recounts the monthly counters of every row with a registration number and a month 1..12 (whatever its kind)
// into the work files (RecountTitleMonthCounters); a counter stops at 255. The totals of the recounted
// counters (only counters below 30). *written (optional): 0, or -1 a work file could not be written.
PlaceCountTable RecountTitleMonthCounters(const std::vector<ExtractedRow>& rows, int* written = nullptr);

// ---- users ------------------------------------------------------------------------------------------------
// Recounts loans in all and per grade and month of every row with a ten-character user ID into the work
// summaries (RecountUserCounts): pupils for the selections 0 and 3 and up, staff for 0 and 2, general users for
// 0 and 1. The grade at the lend is the school year of the lend less the admission year plus 1 (1 when it falls
// outside 1..G). 0 written; -1 a work file could not be written.
int RecountUserCounts(const std::vector<ExtractedRow>& rows, int selection, const SchoolShape& shape);
// Collects the ranking of the stored (recounted false) or recounted summaries of a user selection.
// 0 done; -1 a selection outside 0..15.
int RankUserStatistics(int selection, int schoolYear, const SchoolShape& shape, bool recounted,
                       std::vector<UserRankEntry>& out);

// ---- snapshot and commits -------------------------------------------------------------------------------
struct FileStamp {
  bool exists = false;
  QByteArray hash;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& nativePath);

struct RebuildSnapshot {
  int year = 0;
  bool taken = false;
  FileStamp ktoukei;
  std::map<int, FileStamp> ttk;             // the year's ttk<f> files
  std::map<QString, FileStamp> userkasi;    // folder label -> its userkasi.lxi
};
// Stamps the year's Ktoukei and ttk files (year above 0) and every user folder's summary file.
RebuildSnapshot TakeRebuildSnapshot(int year);

inline constexpr int kCommitRefusedYear = -1;   // no school year, or no recount of that year to commit
inline constexpr int kCommitWriteFailed = -2;   // a file could not be written (the others are reported)
inline constexpr int kCommitChanged = -3;       // a stored file changed since it was read: recount first
inline constexpr int kCommitLockRefused = -999;
inline const QString kCommitChangedText = QStringLiteral(
    "貸出記録を読み込んだ後に、貸出統計が変更されました（他の端末で貸出などがありました）。\n"
    "統計値は変更していません。もう一度、年度を指定して再集計して下さい。");
inline const QString kCommitRefusedYearText =
    QStringLiteral("変更する年度の再集計結果がありません。年度を指定して再集計して下さい。");
inline const QString kCommitFailedText = QStringLiteral("統計値を変更できませんでした！");

// Replaces the year's Ktoukei by the recounted one. 0 replaced; the codes above.
int CommitRecountedKtoukei(frame::Session& session, int year, const RebuildSnapshot& snapshot);
// Replaces the year's ttk<f> by the recounted monthly counters; a stored ttk<f> with no recounted file is
// removed. Refused (kCommitRefusedYear) for year 0 and when the work files hold totals, not counters.
// *failures (optional) gets the files that could not be written or removed.
int CommitRecountedTitles(frame::Session& session, int year, const RebuildSnapshot& snapshot,
                          int* failures = nullptr);
// Sets loans in all (word 0) of each listed user to the count (CommitUserStatistics), folder by folder.
struct UserTotal {
  QString label;   // "E00", "T00", "S<yy>"
  int userNumber = 0;
  int count = 0;
};
int CommitRecountedUsers(frame::Session& session, const std::vector<UserTotal>& totals,
                         const RebuildSnapshot& snapshot, int* failures = nullptr);
// The user total of a listed row's user ID ("2..." T00, "3..." E00, else S + characters 5-6), false when the
// ID is not ten characters (a leading blank dropped).
bool UserTotalOfId(const QString& cellId, int count, UserTotal& out);

}  // namespace lx::store::lending
