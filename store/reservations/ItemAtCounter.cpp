/*
 * Reads the details of one item from its place, a file number and a record index: title, material
 * number, copy group, slot entry and classification. The functions share no state, and each reads
 * its file anew on every call.
 */
#include "store/reservations/ItemAtCounter.h"

#include <QList>

#include "platform/CommaText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/reservations/CounterUserFile.h"

namespace lx::store::reservations {

int ReadLsyosiTitleAtCounter(int placeFile, int placeRecord, bool hideTitles, HoldingAtCounter& out) {
  out = HoldingAtCounter{};
  // Set before the read, so a failed read or an empty title still shows this text, with the
  // numbers at their defaults.
  out.title = QStringLiteral("書誌情報なし");
  QString units;
  const int rc = ReadLsyosiRecord(placeFile, placeRecord, units);
  if (rc == -1) return -1;
  if (rc != 0) return -3;
  const RecordItems items = RecordItems::Parse(RecordBody(units), RecordKind::Holding);
  QString title = items.value(QStringLiteral("T"));
  // A title's leading subfield digit ("1", "2") is shown as "_".
  if (title.startsWith(QLatin1Char('1')) || title.startsWith(QLatin1Char('2'))) title[0] = QLatin1Char('_');
  if (!title.isEmpty()) out.title = hideTitles ? kHiddenTitleText : title;
  out.materialNumber = platform::FieldInt(items.value(QStringLiteral("v")));
  out.copyGroup = platform::FieldInt(items.value(QStringLiteral("R")).left(5));
  out.copyNumber = platform::FieldInt(items.value(QStringLiteral("r")).left(5));
  return 0;
}

int ReadSentorySlotAtCounter(int placeFile, int placeRecord) {
  if (!ValidPlace(placeFile, placeRecord)) return 0;
  QList<qint32> entries;
  ReadSentoryFile(placeFile, entries);
  // An index past the end of the file's entries and an entry that is not positive both give 0,
  // meaning no material number.
  const qint32 n = placeRecord < entries.size() ? entries[placeRecord] : 0;
  return n > 0 ? n : 0;
}

// The first character decides: "913" gives 9, "E12" gives 7, and "K91" gives 9 from its second
// character. An empty text gives 10, and other letters give more than 10 ('A' gives 17).
int ClassificationGroup(const QString& classification) {
  if (classification.isEmpty()) return 10;
  const QChar c = classification[0];
  if (c == QLatin1Char('E') || c == QLatin1Char('C')) return 7;
  if (c == QLatin1Char('K') && classification.size() > 1) return classification[1].unicode() - u'0';
  return c.unicode() - u'0';
}

int ReadBsyosiClassAtCounter(int placeFile, int placeRecord, QString* classification, int* group) {
  QString units;
  const int rc = ReadBsyosiRecord(placeFile, placeRecord, units);
  if (rc == -1) return -1;
  if (rc != 0) return -2;
  QString found;
  for (const QString& field : platform::SplitCommaText(RecordBody(units))) {
    if (field.startsWith(QLatin1String("$b"))) {
      // The first "$b" field wins, cut to six characters: "$b913.6081" gives "913.60".
      found = field.mid(2, 6);
      break;
    }
  }
  const int g = ClassificationGroup(found);
  if (group) *group = g;
  // From group 10 up the caller's text is left untouched, while *group is set on every successful
  // read.
  if (g < 10 && classification) *classification = found;
  return 0;
}

}  // namespace lx::store::reservations
