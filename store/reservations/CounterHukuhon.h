#pragma once
// Duplicate copies at the counter: the group file <lending root>\hukuhon\HUKU<group>.txt (group number in
// decimal) as the counter reads and rewrites it. Text lines, read whole and written whole in the encoding
// they were read in (CP932 unless a byte-order mark says otherwise), split as comma text:
//   "a,..." "b,..."   group header lines, carried over
//   "c,k" / "c,0"     some copy of the group is lent / none
//   "d,y" / "d,0"     the group has waiting reservations / none (follows the group's reservation file)
//   "e,h" / "e,0"     some copy is held for a reserver / none
//   copy line         copy number, material number, three further fields (carried over), loan state "0" on
//                     the shelf or "k" lent, hold state "0" or "h" held; fields after the seventh are kept
// The collection store creates the files and adds and removes copies; a rewrite here holds the group
// files' lock "huku" (from lock mode 1 on) from the read to the write, as the group editor does.
#include <QString>

#include "store/reservations/CounterContext.h"

namespace lx::store::reservations {

// The suite path of a group's file under the lending root.
QString HukuhonGroupPath(bool rootMoved, int group);

// Queries of CheckFreeHukuhon.
inline constexpr int kHukuQueryLent = 1;
inline constexpr int kHukuQueryReserved = 2;
inline constexpr int kHukuQueryFree = 3;
inline constexpr int kHukuQueryHeld = 4;

// Loads the group file into ctx.LBhuku and, unless loadOnly, scans it into ctx.hukuhon. Query 3 with a free
// copy shows kFreeHukuhonText followed by "/<material number>" per free copy in ctx.Lhukuhon (which is
// emptied first). -1 no group file; 0 loaded (load only); -2 no copy line; else by query: 1 lent copies,
// 2 the reservation flag (0 or 1), 3 free copies, 4 held copies, any other the number of copies.
int CheckFreeHukuhon(CounterContext& ctx, int group, int copyNumber, int query, int loadOnly);

// The status text of a group on the reservation-check panel ("2冊の複本// 1234(貸)/1250/ //予約有(1件)");
// *copyNumber gets the copy number of material number `materialNumber` in the group (0 when not there).
// Empty when the group file is missing or empty.
QString DescribeHukuhonStatus(CounterContext& ctx, int group, int materialNumber, int* copyNumber);

// Rewrites the group file after a lend, return, reservation or hold. loan, reservation, hold: 1 set, 0 clear,
// -1 unchanged (the d line follows the group's reservation file whatever `reservation` says); copyNumber
// selects the copy line, 0 applies the clearing to every copy. Also makes the group's reservation file the
// current reservation context. The group's number of waiting reservations; -1 no group file; -2 the file has
// no lines; -3 it could not be written (it stays as it was); -999 the group files' lock was not obtained.
int UpdateHukuhonGroup(CounterContext& ctx, int loan, int reservation, int hold, int group, int copyNumber);

inline const QString kFreeHukuhonText = QStringLiteral("この資料には未貸出の複本があります。");
inline const QString kHukuhonLockName = QStringLiteral("huku");

}  // namespace lx::store::reservations
