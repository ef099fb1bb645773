#pragma once
// The pending web holdings made from the collection, and the mark a sent holding leaves in its entry slot.
// Lines take the form of WebSyozouPending.h. The title id of a record is its national bibliography number
// (L, exactly 8 characters) or, when the record has no L field at all, its bibliographic ID (Q) as a whole;
// an L of another length gives no line, also when the record has a Q.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::weblookup {

// A bibliographic ID that would be usable but for its length.
inline constexpr int kTitleIdTooLong = -9;

// The title id of a basic record text: 1 from L, 2 from Q, kTitleIdTooLong, -1 none usable.
int ParseBsyosiIdentifier(const QString& text, QString& titleId);
// The title id of a holding record text of material n: 1 from L, 2 from Q, -8 its v field names another
// number, -1 none usable.
int ParseLsyosiIdentifier(int materialNumber, const QString& text, QString& titleId);

// Lines for the materials start..end (ascending; numbers outside 1..999999 passed over) whose entry slot
// holds a place and whose basic record gives a title id, each with `level`. Materials without a record or an
// id are passed over. Slot files and basic record files are each read once.
// `tooLong` (when given) gets the materials passed over because their bibliographic ID is longer than a line
// may hold (kWebSyozouTitleIdLimit).
QStringList HoldingsByRange(int start, int end, const QString& level, QList<int>* tooLong = nullptr);

// Lines for every material of start..end whose slot holds a place and whose holding record gives a title
// id, with the slot's web level when it has one, else `defaultLevel`; with `unsentOnly` a material already
// marked as registered on the web is passed over. Start 0 reads from material 1, end 0 (with start 0) to
// the last. Each slot file is read whole once; holding records only for the slots that pass.
QStringList ReExtractHoldings(bool unsentOnly, int start, int end, const QString& defaultLevel,
                              QList<int>* tooLong = nullptr);

// Writes a sent line's level and the registered mark into the material's entry slot, the slot read again
// under the slot file's lock (lock mode 3) so that what another terminal stored there meanwhile is kept.
// 0 written; -1 the line has not exactly four fields; -2 the slot could not be read or written (also: no slot
// file); -3 the lock was refused.
int MarkSlotWebRegistered(frame::Session& session, const QString& line);

}  // namespace lx::weblookup
