#pragma once
// The files of an inventory-check medium and the engine that reads and writes them. Every file lies in the
// root folder of one drive ("E:\tenkenbase.txt"); the drive letter is the only variable part of a path and
// the engine keeps one letter per role.
//
//   tenkenbase.txt     keyed comma lines, CP932, CR LF:
//                        0,<creation date yyyy/mm/dd>                       (exactly 2 fields)
//                        1,<school number>,<school name>                    (exactly 3)
//                        2,<mode>,<digits>,<kind start>,<kind len>,<school start>,<school len>,
//                          <number start>,<number len>                       (9 or more)
//                        3,<range start>,<range end>                         (exactly 3)
//                        4,<highest registered number>,<registered total>    (exactly 3)
//                        5,<items to check>,<lent among them>                (exactly 3)
//                        6,<checked>                                         (exactly 2)
//                        7,<lent>,<unregistered>,<provisional>,<withdrawn>,<anomalies>  (6 or more)
//                        10,<last check yyyy/mm/dd-hh:mm>,<recorded in that run>        (exactly 3)
//                      Lines 0..5 come from the creation; 6, 7 and 10 from the scanning window. Other keys
//                      and lines of another field count are kept but not applied.
//   tenkenentory.txt   the block numbers of the medium, one per line, ascending
//   LX4TENKEN.<N>      block file of 1000 check records (CheckRecord.h)
//   tenkenenv.txt      eight lines "k,1" / "k,0": the caution items that lock the scan entry
//   tenkenrireki.txt   one line per check run: "<n>::<run key>"
//   <run key>.txt      the entries of that run's scan list: "<number>" or "<number>::<caution text>"
//   tlog-<yyyymmdd>.txt  the day's scanning log, ASCII lines ending CR LF, appended
//   LX4TENKEN.exe      the portable checker (copied by the creation)
// The text files are written whole through a new file renamed over the old one; a block file is rewritten
// the same way and never created except by the creation. No locks: one program uses a medium at a time.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

#include "inventory/CheckRecord.h"

namespace lx::tenken {

inline const QString kCheckBaseFile = QStringLiteral("tenkenbase.txt");
inline const QString kCheckBlockList = QStringLiteral("tenkenentory.txt");
// The largest text file of the medium read (base, block list, history, a run's scan list).
inline constexpr qint64 kMaxMediumTextBytes = qint64(16) << 20;
inline constexpr qsizetype kMaxMediumTextLines = 500000;
inline const QString kCheckBlockPrefix = QStringLiteral("LX4TENKEN.");
inline const QString kKeyLockFile = QStringLiteral("tenkenenv.txt");
inline const QString kCheckHistoryFile = QStringLiteral("tenkenrireki.txt");
inline const QString kPortableCheckerFile = QStringLiteral("LX4TENKEN.exe");

enum class DriveRole { Current, Scanning, Detail, Result, Comparison, Merge };

// Suite path of a medium file: MediumPath('E', "tenkenbase.txt") is "E:\tenkenbase.txt".
QString MediumPath(QChar drive, const QString& name);
QString BlockFileName(int block);  // "LX4TENKEN.<N>"

// The time texts of the check, from one moment.
struct CheckTimes {
  QString dayKey;        // yyyymmdd
  QString clockText;     // h:m without leading zeros
  QString runKey;        // yyyymmdd-hhmm
  QString stamp;         // yyyy/mm/dd-hh:mm
  QString backupSuffix;  // "-" + run key
};
CheckTimes MakeCheckTimes(const QDateTime& t);

// The values of a loaded base file, with the running counters of the scanning window.
struct CheckBase {
  QString makeDate;
  QString schoolText;  // "<number>,<name>"
  QString schoolName;
  int schoolNumber = 0;
  QString barcodeText;  // fields 1..8 of line 2 joined with ","
  int barMode = 0, barDigits = 0, kindStart = 0, kindLength = 0, schoolStart = 0, schoolLength = 0,
      numberStart = 0, numberLength = 0;
  QString rangeStart, rangeEnd;
  QString lastNumber, collectionCount;
  int toCheck = 0;
  QString lentToCheck;
  int checked = 0, lent = 0, unregistered = 0, provisional = 0, withdrawn = 0, anomalies = 0;
  QString lastCheck;  // field 1 + "-" + field 2 of line 10
  int remaining = 0;
  int runCount = 0;  // recorded in this run
};

// What WriteCheckRecord found in the record before it changed it.
struct CautionFlags {
  bool unregistered = false;
  int registration = 0;
  bool provisional = false;
  bool withdrawn = false;
  bool hasCopies = false;
  bool lent = false;
  int reserved = 0;
  bool closedStacks = false;
  bool subjectRoom = false;
};

// The medium's comma lines are split at every comma, never quoted; blanks stay inside their field. A line of
// more than kMaxMediumFields fields keeps the rest, commas and all, in its last field: no reader of the
// medium's lines uses more than a dozen, and a line of millions of commas stays one text.
inline constexpr qsizetype kMaxMediumFields = 32;
QStringList SplitFields(const QString& line);
// A text file of the medium (native path): false when missing, unreadable or past kMaxMediumTextBytes or
// kMaxMediumTextLines (the medium comes from outside the data folder), which reads as not there.
bool LoadMediumText(const QString& nativePath, QStringList& lines);
// The same with the reason: 0 read, -1 missing or unreadable, -2 past the bounds (a window says which).
int ReadMediumText(const QString& nativePath, QStringList& lines);
// The message for a medium's file past the bounds.
QString MediumFileTooLargeText(const QString& name);

// The block numbers of a medium's block list (non-empty lines, as decimal numbers). 0 read; -1 missing; -2 past
// the bounds of ReadMediumText.
int ReadCheckBlockList(QChar drive, QList<int>& blocks, QStringList* lines = nullptr);

class CheckMedium {
 public:
  CheckMedium();

  QChar drive(DriveRole role) const { return drives_[static_cast<int>(role)]; }
  void setDrive(DriveRole role, QChar letter) { drives_[static_cast<int>(role)] = letter.toUpper(); }
  // Current, scanning, detail and result drives at once (the main window's drive choice).
  void setAllDrives(QChar letter);

  // 0 loaded; -1 no base file on the role's drive (nothing changes).
  int LoadTenkenBase(DriveRole role);
  // Rewrites lines 6, 7 and 10 (appending the missing ones in that order) on the current drive, keeping
  // every other line. 0 written; -1 the file could not be written.
  int SaveTenkenBase();

  // 1000 read into the main buffer (the second buffer for the merge role); -1 missing; -2 cannot be
  // opened; -3 shorter than 1000 records.
  int ReadCheckBlock(int block, DriveRole role);
  // Rewrites block file N on the target's drive from the main buffer. 1000 written; -1 missing (never
  // created here); -3 could not be written.
  int WriteCheckBlock(int block, DriveRole target);
  // Mode 1 records number n as checked, mode 0 takes it back, in its 32 bytes on the scanning drive.
  // 0 done; 9 already checked (mode 1, nothing written); -1 number below 1 or block file missing or not
  // openable; -2 record not there; -3 not written. `flags` describes the record as read.
  int WriteCheckRecord(int mode, int n, CautionFlags& flags);

  // Key-lock items 0..7 (current drive). Load: 0, or -1 when missing (all off). Save: 0, -1 failed.
  int LoadKeyLockSettings();
  int SaveKeyLockSettings();
  std::array<bool, 8> keyLock{};

  // History of check runs (current drive): the file's lines plus the new run's line. The portable
  // checker keeps the lines it already held when the medium has no history file.
  void LoadCheckHistory(bool keepWhenMissing = false);
  int SaveCheckHistory();
  // Saves the run's scan list under the last history line's run key (nothing when either list is empty).
  // 0 written or nothing to write; -1 failed.
  int SaveRunScanList();
  // 0 loaded into title/lines; -1 the line holds no "::"; -2 the run's file is missing.
  int OpenRunScanList(const QString& line, QString& title, QStringList& lines) const;

  // Appends one line (with its CR LF) to the day's log on the current drive; lost silently when it
  // cannot be opened.
  void AppendCheckLog(const QString& line);
  void RefreshCheckTimes();
  const CheckTimes& times() const { return times_; }

  CheckBase base;
  QStringList baseLines;
  CheckBlock block = BlankCheckBlock();
  CheckBlock mergeBlock = BlankCheckBlock();
  QStringList history;
  QStringList runList;  // newest last

 private:
  std::array<QChar, 6> drives_;
  CheckTimes times_;
};

}  // namespace lx::tenken
