#pragma once
// The repair runs of the bibliographic data check: each works through the finding lines its check left
// (SyosiChecks.h) in three passes.
//
//   1. Backup: every file the run is going to change is copied into a new folder of its own,
//      \LXBASEDAT\BKup\<yyyymmddhhmmss> (a second run in the same second gets "-2", "-3" ...), so that no
//      run ever replaces the copies of an earlier one. When a copy fails the run stops there and nothing
//      is changed.
//   2. Repair, line by line; each line gets its outcome mark in front:
//        *  repaired (both records, or the entry)          x  no usable number to write
//        =  basic record failed, holding repaired: "//<code>" appended
//        #  basic repaired, holding record failed: "//<code>" appended
//        %  entry write failed (ZE: "//<code>" appended)
//      A line whose two records both fail stays as it was.
//   3. Tally: the "*" lines leave the list; what is left is saved as the run's error list (CR LF lines),
//      in \LXBASEGYO\LXLGS (FD, ZN, SE) or \LXBASEGYO\LXELGS (ZE), the folder made when missing.
//
// Lines of another kind or with another number of fields stay untouched (in the ZE run also the HKhuiZE and
// SerZE lines). Records are written through the locked store writers (RecordRepair.h), entry slots
// through store::UpdateZentorySlot, place entries through store::WriteSentorySlot.
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"

namespace lx::datamente {

enum class RepairKind { FD, ZN, SE, ZE };

inline const QString kBackupArea = QStringLiteral("\\LXBASEDAT\\BKup");

struct RepairCounts {
  int ok = 0;      // "*"
  int noNumber = 0;  // "x"
  int basicFailed = 0;    // "="
  int holdingFailed = 0;  // "#"
  int entryFailed = 0;    // "%"
};

struct RepairOutcome {
  int code = 0;            // 0 the run was made; -1 the backup failed (nothing changed)
  QString backupFolder;    // suite path of this run's backup folder (empty when nothing needed copying)
  QString failedCopy;      // the file whose copy failed
  RepairCounts counts;
  QString errorList;       // suite path of the error list written, empty when none was needed
  bool errorListFailed = false;  // lines were left but the list could not be written
};

// The error list of a run.
QString ErrorListPath(RepairKind kind);

// The slot state for a record place from its holding record's text: 1 in collection; ",$U1" withdrawn 2,
// ",$U2" missing 3, ",$U9" / ",$U4" discarded 4; a blank text (no record there) counts as in collection.
quint8 ZentoryStateFromRecord(const QString& holdingText);

// Writes the entry slot of `materialNumber` with the record place (file, record) and the state its holding
// record gives (ZentoryStateFromRecord); the provisional flag and the web bytes stay as they are. A missing
// entry file is made first. 0 written; -1 no such number, or the entry file cannot be made; else the codes of
// store::UpdateZentorySlot.
int SetZentoryPlaceByRecord(frame::Session& session, int materialNumber, int placeFile, int placeRecord);

// The backup of one run: each file copied into the run's own new folder under \LXBASEDAT\BKup, made at the
// first copy. Copy is false when the copy failed; a file that is not there has nothing to keep.
class RunBackup {
 public:
  bool Copy(const QString& suitePath);
  const QString& folder() const { return folder_; }
  const QString& failed() const { return failed_; }

 private:
  bool MakeFolder();
  QString folder_;
  QString failed_;
};

using RepairProgress = std::function<void(int done, int total)>;

// Runs the repair of `kind` over `lines` (changed in place). `seMode` for the SE run: 0 the records take the
// place entries' numbers, 1 the place entries take the records' numbers.
RepairOutcome RunRepair(frame::Session& session, RepairKind kind, int seMode, QStringList& lines,
                        const RepairProgress& progress = {});

}  // namespace lx::datamente
