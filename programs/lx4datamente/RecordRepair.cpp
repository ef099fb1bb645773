/*
 * Rebuilds the text of a basic or holding record so that it starts with a place stamp, carries a
 * material number and closes with one end mark and a line break. StampRepairText and
 * NumberRepairText do this purely on strings, and the four Repair functions run them through
 * Apply, which lets the store read the record, calls the repair on its text and hands the result
 * back for writing. A text without any ",$" field is refused as not in use.
 */
#include "RecordRepair.h"

#include "SyosiChecks.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/RecordText.h"
#include "store/collection/RecordUpdates.h"

namespace lx::datamente {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kEnd = QStringLiteral(",$$");

// The pattern only locates the spot; count decides how much goes. Removing 1 at ",,$$" leaves
// ",$$".
void RemoveFirst(QString& text, const QString& pattern, int count) {
  const int at = text.indexOf(pattern);
  if (at >= 0) text.remove(at, count);
}

// One end mark: a doubled one left by the steps above (a text that ended with ",$$" already) is one.
void SingleEndMark(QString& text) {
  while (text.endsWith(QStringLiteral(",$$,$$"))) text.chop(3);
}

int Apply(frame::Session& session, store::RecordKind kind, int placeFile, int placeRecord,
          const std::function<int(const QString&, QString&)>& repair) {
  // Shows whether the store reached the callback. A -4 before that means there was no record to
  // repair, a -4 after it that the write failed.
  bool read = false;
  int repairCode = 0;
  const int rc = store::UpdateSyosiRecordUnits(session, kind, placeFile, placeRecord, [&](QString& units) {
    read = true;
    QString out;
    repairCode = repair(units, out);
    // A nonzero result leaves units untouched, and the repair's own code then takes precedence
    // over the store's.
    if (repairCode != 0) return 1;
    units = out;
    return 0;
  });
  if (read && repairCode != 0) return repairCode;
  switch (rc) {
    case 0: return 0;
    case -1: return kRepairFileMissing;
    case -3: return kRepairNotOpened;
    case -4: return read ? kRepairNotWritten : kRepairNotInUse;  // no whole record there: an empty text
    default: return kRepairNotWritten;                           // lock refused, or the text does not fit
  }
}

}  // namespace

// Whatever stands before the first ",$" is replaced by a new stamp. A missing number is added
// right behind it; a different number is a conflict, and out stays unset.
int StampRepairText(const QString& units, int placeFile, int placeRecord, int materialNumber, QString& out) {
  const int first = units.indexOf(QStringLiteral(",$"));
  if (first < 0) return kRepairNotInUse;
  QString head = store::PlaceStamp(placeFile, placeRecord);
  QString fields = units.mid(first);
  bool hasNumber = false;
  const int number = NumberField(units, &hasNumber);
  if (!hasNumber) head += QStringLiteral(",$v") + QString::number(materialNumber);
  else if (number != materialNumber) return kRepairConflict;
  // This end mark is provisional: it makes an empty last tag findable. ",$Tabc,$" becomes
  // ",$Tabc,$,$$", and removing the five characters leaves ",$Tabc". The final mark is added when
  // the text is put together.
  fields += kEnd;
  RemoveFirst(fields, QStringLiteral(",$,$$"), 5);
  RemoveFirst(fields, QStringLiteral(",$\r\n"), 4);
  RemoveFirst(fields, kCrLf, 2);
  QString text = head + fields + kEnd;
  const int doubled = text.indexOf(QStringLiteral(",$$,$$"));
  if (doubled >= 0) text.remove(doubled, 3);
  RemoveFirst(text, QStringLiteral(",,$$"), 1);
  SingleEndMark(text);
  out = text + kCrLf;
  return 0;
}

int NumberRepairText(const QString& units, int placeFile, int placeRecord, int materialNumber, int mode, QString& out) {
  const int first = units.indexOf(QStringLiteral(",$"));
  if (first < 0) return kRepairNotInUse;
  // A text that begins with a field has no stamp and gets one; otherwise the existing head is kept
  // as it is.
  const bool stampAdded = first == 0;
  QString head = stampAdded ? store::PlaceStamp(placeFile, placeRecord) : units.left(first);
  QString fields = units.mid(first);
  const QString newField = QStringLiteral(",$v") + QString::number(materialNumber);
  const int at = fields.indexOf(QStringLiteral(",$v"));
  // A present number is replaced only in mode 1 and is otherwise a conflict, even when it equals
  // the new one. If the stamp had to be added, a present number stays and mode plays no part.
  if (at >= 0 && !stampAdded) {
    if (mode != 1) return kRepairConflict;
    // The old field leaves: its tag first becomes "_", then the field up to the comma that ends it, when
    // that comma comes within nine characters (a longer value stays under the tag "_").
    fields[at + 2] = u'_';
    // In ",$v12005,$Tabc" the comma is found at index 7, so eight characters go and ",$Tabc"
    // remains, its own comma kept. Values of up to six characters fit this window.
    const int comma = fields.mid(at + 1, 9).indexOf(QLatin1Char(','));
    if (comma >= 0) fields.remove(at, comma + 1);
    head += newField;
  } else if (at < 0) {
    head += newField;
  }
  QString text = head + fields + kEnd;
  RemoveFirst(text, QStringLiteral(",$,$$"), 5);
  RemoveFirst(text, QStringLiteral(",$\r\n"), 4);
  RemoveFirst(text, kCrLf, 2);
  text += kEnd;
  // Dropping a stray comma can bring two end marks together, so doubling is checked again:
  // ",$$,,$$,$$" becomes ",$$,,$$", then ",$$,$$", then ",$$".
  for (int step = 0; step < 2; ++step) {
    const int doubled = text.indexOf(QStringLiteral(",$$,$$"));
    if (doubled >= 0) text.remove(doubled, 3);
    if (step == 0) RemoveFirst(text, QStringLiteral(",,$$"), 1);
  }
  SingleEndMark(text);
  out = text + kCrLf;
  return 0;
}

int RepairBsyosiStamp(frame::Session& session, int placeFile, int placeRecord, int materialNumber) {
  return Apply(session, store::RecordKind::Basic, placeFile, placeRecord, [&](const QString& units, QString& out) {
    return StampRepairText(units, placeFile, placeRecord, materialNumber, out);
  });
}

// Returns the codes unshifted, unlike RepairLsyosiNumber.
int RepairLsyosiStamp(frame::Session& session, int placeFile, int placeRecord, int materialNumber) {
  return Apply(session, store::RecordKind::Holding, placeFile, placeRecord, [&](const QString& units, QString& out) {
    return StampRepairText(units, placeFile, placeRecord, materialNumber, out);
  });
}

int RepairBsyosiNumber(frame::Session& session, int placeFile, int placeRecord, int materialNumber, int mode) {
  return Apply(session, store::RecordKind::Basic, placeFile, placeRecord, [&](const QString& units, QString& out) {
    return NumberRepairText(units, placeFile, placeRecord, materialNumber, mode, out);
  });
}

int RepairLsyosiNumber(frame::Session& session, int placeFile, int placeRecord, int materialNumber, int mode) {
  const int rc =
      Apply(session, store::RecordKind::Holding, placeFile, placeRecord, [&](const QString& units, QString& out) {
        return NumberRepairText(units, placeFile, placeRecord, materialNumber, mode, out);
      });
  // Failure codes are lowered by 10 to tell them from those of the basic record; a caller has to
  // add 10 before comparing with the kRepair constants.
  return rc == 0 ? 0 : rc - 10;
}

}  // namespace lx::datamente
