#pragma once
// The reads of one scan, side by side on a share. A card scan reads the user's file and their lending
// summary; a book scan reads its entry slot, then the records its place names (the holding record, the
// lending record and the basic record), and a return then the borrower's file. On local disk each is read
// where the scan's routines read it, one after another. Where the session's lanes run calls side by side
// (calls are slow: a share, platform/CallLanes.h) the files whose reads do not wait on one another's answer
// are opened together, each read with its open (platform/FilesAhead.h), and the routines' reads are answered
// from those bytes: each file is read once, and what each read gives (a missing file, a short record) is what
// it gave, so the scan shows and decides what it did.
//
// Nothing read ahead at a scan is kept past it: the files are closed when the scan ends, before the scan
// writes anything (an earlier loan returned at a lend, a damaged record repaired) and at a commit's opening,
// so that a commit's reads under its locks meet the files themselves. Only the descriptors of the files every
// scan reads (the entry file, the place's files, the lending summaries) stay open for the next scan, which
// reads them again beside a look at their names (platform/FilesAhead.h, AheadFile::keepOpen).
#include <QString>

#include "circulation/CirculationDesk.h"

namespace lx::circulation {

// The user file and the lending summary of a user card of `userKind` (the code in desk.scan.userCode).
void ReadUserAhead(CirculationDesk& desk, int userKind);
// The entry slot of material `materialNumber`.
void ReadEntryAhead(CirculationDesk& desk, int materialNumber);
// The holding, lending and basic records of the desk's place in hand.
void ReadPlaceAhead(CirculationDesk& desk);
// The user file of the borrower the lending record names (its ID as the ten-digit text).
void ReadBorrowerAhead(CirculationDesk& desk, int userKind, const QString& userId);
// Closes the files the scan opened ahead (none: nothing).
void EndScanReads(CirculationDesk& desk);

// Ends the scan's reads ahead when it goes out of scope.
class ScanReadsEnd {
 public:
  explicit ScanReadsEnd(CirculationDesk& desk) : desk_(desk) {}
  ~ScanReadsEnd() { EndScanReads(desk_); }
  ScanReadsEnd(const ScanReadsEnd&) = delete;
  ScanReadsEnd& operator=(const ScanReadsEnd&) = delete;

 private:
  CirculationDesk& desk_;
};

}  // namespace lx::circulation
