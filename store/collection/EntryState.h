#pragma once
// The material being registered or corrected, as the registration program keeps it in memory, and the
// collection routines in the form that program calls them (they update the state as they go).
#include <QString>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::store {

struct EntryState {
  int materialNumber = 0;        // current material number, 0 when none
  int searchNumber = 0;          // where the free-number buttons search from
  qint16 placeFile = -1;         // current record place, -1 when none
  qint16 placeRecord = -1;
  int place = -1;                // combined, -1 when none
  qint16 lastPlaceFile = 0;      // place of the last allocation (from the control record)
  qint16 lastPlaceRecord = 0;
  qint16 provisional = 0;        // provisional flag to store in the entry slot
  qint16 withdrawnState = 0;     // 0 in collection, 1 withdrawn, 2 missing, as read from the entry slot
  int webLevel = 0;              // 0/10/20/30
  int schoolNumber = 0;          // school number of the last scanned code
  int ownSchoolNumber = 0;       // this school's number
  bool correctionMode = false;   // the entered number was already registered

  EbaseRecord ebase;             // the control record as last read or written
  ZentorySlot slot;              // the entry slot last read
  QString basicRecord;           // the basic record as last read (units up to the first zero)
  QString holdingRecord;         // the holding record as last read
  ZtoukeiRecord statistics;      // the statistics record being built

  // Values that building the record texts leaves.
  int ndcClass = 10;
  int kindCode = 0;
  int spendingCode = 0;
  int shelvingCode = 0;
  int withdrawnCode = 0;
  int acceptYear = 0;
  int acceptMonth = 0;
  int acceptDay = 0;
  int acceptSchoolYear = 0;
  int purchasePrice = 0;
  int taxedPrice = 0;
  int forthcomingMark = 0;       // positions of 近刊図書, 書誌なし図書, NDL再検索 in the special note, 0 absent
  int noBibliographyMark = 0;
  int researchMark = 0;

  void SetPlace(int file, int record) {
    placeFile = static_cast<qint16>(file);
    placeRecord = static_cast<qint16>(record);
    place = file < 0 || record < 0 ? -1 : file * 1000 + record;
  }
};

// Reads the entry slot of `materialNumber` into the state: place (-1 when either half is negative),
// provisional flag, web level and withdrawn state (slot state 2 gives 1, 3 gives 2, else 0). The results of
// the plain ReadZentorySlot: 1 read, 0 created (no place), -1, -2.
int ReadZentorySlot(EntryState& state, int materialNumber);
// The same as the registration window reads a number entered. Where the session's calls go side by side (a
// share) the entry file is kept open from one number to the next, as a scan at the counter keeps it
// (platform/FilesAhead.h): the read goes beside the look at its name, where it waited for the open, the
// read and the close one after another (a first number's file is opened with that look beside it and read).
// Within a commit of the session, and on local disk, as above.
int ReadZentorySlot(frame::Session& session, EntryState& state, int materialNumber);
// Allocates and reserves a record place for state.materialNumber from `startFile`; sets the current and the
// last place. The results of the plain AllocateSentorySlot.
int AllocateSentorySlot(frame::Session& session, EntryState& state, int startFile);
// Reads the control record into the state and takes its place as the last place. 0, -1, -2.
int ReadEbase(EntryState& state);
// Writes the control record from the state (materialNumber, the last place, correctionMode). 0, -1, -2, -3.
int WriteEbase(frame::Session& session, EntryState& state);

}  // namespace lx::store
