/*
 * Finds material numbers whose entry slots name the same record place, and carries out the move of
 * one of them to a place of its own. The search indexes the numbers by place and then goes through
 * the slots again in memory to build the rows. For a repair, ReadEntryPlace gives the old place,
 * AssignNewPlace edits each record text, and SaveRepair checks the entry, writes both records and
 * changes the slot last. No state is kept between calls, and the caller must have reserved the new
 * place before SaveRepair.
 */
#include "DuplicateEntries.h"

#include <QHash>

#include <algorithm>

#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::chduprientory {

QList<int> ListZentoryFiles() {
  return store::PresentFileNumbers(platform::MapPath(store::ZentoryFolder()), QStringLiteral("Zentory"));
}

QList<SharedRow> FindSharedEntries(const QList<int>& files, const std::function<void()>& step) {
  // One read of each entry file: the places of all numbers, and the numbers of each place.
  struct Entry {
    int number;
    int place;
  };
  QList<Entry> entries;
  QHash<int, QList<int>> numbersOfPlace;
  QList<int> readFiles;
  for (int k : files) {
    QList<store::ZentorySlot> slotList;
    if (store::ReadZentoryFile(k, slotList) != 0 || slotList.size() < store::kSlotsPerFile) continue;
    readFiles << k;
    for (int j = 0; j < store::kSlotsPerFile; ++j) {
      const store::ZentorySlot& slot = slotList[j];
      // File and record become one key: file 5, record 12 gives 5012. A slot with file -1 gives a
      // negative key (-1 and 2: -998), which counts as no place.
      const int place = slot.placeFile * 1000 + slot.placeRecord;
      // Numbers start at 1, slots at 0: slot 2 of entry file 5 is number 5003.
      const int m = k * 1000 + j + 1;
      entries.append({m, place});
      if (place >= 0) numbersOfPlace[place].append(m);
    }
  }
  QList<SharedRow> rows;
  for (const Entry& e : entries) {
    // Called before the filters, so progress still covers the remaining slots once kMaxRows is
    // reached.
    if (step) step();
    if (e.place < 0 || rows.size() >= kMaxRows) continue;
    const QList<int>& sharing = numbersOfPlace.value(e.place);
    if (sharing.size() < 2) continue;
    SharedRow row{e.place, e.number, {}};
    for (int m2 : sharing)  // ascending: the files were read in ascending order
      if (m2 != e.number && row.others.size() < kMaxOthers) row.others.append(m2);
    rows.append(row);
  }
  return rows;
}

int ReadEntryPlace(int c, int& placeFile, int& placeRecord) {
  placeFile = placeRecord = -1;
  if (!store::ValidMaterialNumber(c)) return -1;
  QByteArray bytes;
  const int r = store::ReadRange(platform::MapPath(store::ZentoryPath(store::EntryFileOf(c))),
                                 qint64(store::EntrySlotOf(c)) * store::kZentorySlotSize, store::kZentorySlotSize, bytes);
  // ReadRange's codes are renumbered here: its -3 becomes -2, and other failures become -3. An
  // invalid number has already returned -1, like a missing file.
  if (r == -1) return -1;
  if (r == -3) return -2;
  if (r != 0) return -3;
  const store::ZentorySlot slot = store::DecodeZentorySlot(bytes.constData());
  // A place counts only when both halves are set; otherwise both outputs stay -1 and the result is
  // still 0.
  if (slot.placeFile >= 0 && slot.placeRecord >= 0) {
    placeFile = slot.placeFile;
    placeRecord = slot.placeRecord;
  }
  return 0;
}

QString PlaceStampText(int placeFile, int placeRecord) { return store::PlaceStamp(placeFile, placeRecord); }

Assigned AssignNewPlace(const QString& text, const QString& oldStamp, const QString& newStamp, int number) {
  Assigned a;
  a.stampMismatch = !text.startsWith(oldStamp);
  // The old stamp is cut by length, not by content. A text shorter than a stamp leaves just the
  // new stamp, and so ends as NoNumberTag.
  QString t = newStamp + text.mid(store::kPlaceStampUnits);
  const int tag = t.indexOf(QLatin1String(",$v"));
  if (tag < 0) {
    a.result = AssignResult::NoNumberTag;
    return a;
  }
  const int value = tag + 3;
  // The 15 units hold a value of 13 and the two of ",$"; with a value of 14 only the comma fits,
  // so the end is not found.
  const int end = t.mid(value, 15).indexOf(QLatin1String(",$"));
  if (end < 0) {
    a.result = AssignResult::NumberUnreadable;
    return a;
  }
  // The end was searched from the value's start, so it is also the length of the old value.
  t.replace(value, end, QString::number(number));
  a.text = t;
  return a;
}

QString StampMismatchText(store::RecordKind kind) {
  return (kind == store::RecordKind::Basic ? QStringLiteral("基本書誌") : QStringLiteral("個別館書誌")) +
         QStringLiteral("のエントリーデータ位置が不正です！\n修正後のデータを確認して下さい。");
}

QString AssignFailureText(store::RecordKind kind, AssignResult result) {
  const QString which = kind == store::RecordKind::Basic ? QStringLiteral("基本書誌") : QStringLiteral("個別館書誌");
  if (result == AssignResult::NoNumberTag)
    return which + QStringLiteral("に登録番号タグデータがありません！\n修正後のデータを確認して下さい。");
  return which + QStringLiteral("の登録番号を正しく取得できません！\n修正後のデータを確認して下さい。");
}

namespace {
// The record text of a box: without its stamp and without the record's closing CR LF.
QString BodyOf(const QString& boxText) {
  QString body = boxText.mid(store::kPlaceStampUnits);
  while (body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r'))) body.chop(1);
  return body;
}
}  // namespace

int SaveRepair(frame::Session& session, int c, int oldFile, int oldRecord, int f, int s, const QString& basicText,
               const QString& holdingText) {
  int pf = -1, pr = -1;
  // Checked before the first write; a failed read of the entry gives -11 as well.
  if (ReadEntryPlace(c, pf, pr) != 0 || pf != oldFile || pr != oldRecord) return -11;
  int r = store::WriteBsyosiRecord(session, f, s, BodyOf(basicText));
  if (r != 0) return r;
  r = store::WriteLsyosiRecord(session, f, s, BodyOf(holdingText));
  if (r != 0) return r;
  bool moved = false;
  r = store::UpdateZentorySlot(session, c, [&](store::ZentorySlot& slot) {
    // Read again under the entry file's lock: only a number still on the shared place is moved.
    if (slot.placeFile != oldFile || slot.placeRecord != oldRecord) return;
    slot.placeFile = static_cast<qint16>(f);
    slot.placeRecord = static_cast<qint16>(s);
    moved = true;
  });
  // Slot codes are shifted to stay apart from the record codes: -3 becomes -23.
  if (r != 0) return -20 + r;
  return moved ? 0 : -11;
}

}  // namespace lx::chduprientory
