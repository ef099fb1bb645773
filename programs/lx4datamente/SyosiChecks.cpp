/*
 * Scans the basic records and reports those that disagree with their own stamp or number or with
 * the entry and place files. ScanBasicFiles walks the files and hands each record's text to a
 * visitor, ExamineRecord turns the text into facts, and the visitor compares them and appends
 * finding lines. The small file classes keep what they have read for the length of one check, so
 * lookups for many records do not read the same entry or place file again. RunRepair later splits
 * these lines by field count and code, so their layout must stay in step with its parser.
 */
#include "SyosiChecks.h"

#include <QHash>
#include <QList>

#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::datamente {
namespace {

const QString kFieldMark = QStringLiteral(",$");

// The entry files, each read whole the first time a number of it is looked up.
class EntryFiles {
 public:
  // False when no slot can be read for the number (file missing or too short, number out of range).
  bool Slot(int materialNumber, store::ZentorySlot& slot) {
    // The range is tested first because the file and slot numbers are worked out from the number.
    if (materialNumber < 1 || materialNumber > store::kMaxMaterialNumber) return false;
    const int k = store::EntryFileOf(materialNumber);
    auto it = files_.find(k);
    if (it == files_.end()) {
      QList<store::ZentorySlot> entries;
      const int rc = store::ReadZentoryFile(k, entries);
      // With -2 the entries that were read are kept and the size test below covers the rest; other
      // failures leave an empty list.
      if (rc != 0 && rc != -2) entries.clear();
      // An empty list is stored too, so a file that cannot be read is tried once and not again for
      // each number.
      it = files_.insert(k, entries);
    }
    const int s = store::EntrySlotOf(materialNumber);
    if (s >= it->size()) return false;
    slot = it->at(s);
    return true;
  }

 private:
  QHash<int, QList<store::ZentorySlot>> files_;
};

// The place files, each read whole once.
class PlaceFiles {
 public:
  bool Entry(int placeFile, int placeRecord, qint32& value) {
    if (!store::ValidPlace(placeFile, placeRecord)) return false;
    auto it = files_.find(placeFile);
    if (it == files_.end()) {
      QList<qint32> entries;
      // Handled as in EntryFiles: -2 keeps the part that was read, other failures store an empty
      // list.
      const int rc = store::ReadSentoryFile(placeFile, entries);
      if (rc != 0 && rc != -2) entries.clear();
      it = files_.insert(placeFile, entries);
    }
    if (placeRecord >= it->size()) return false;
    value = it->at(placeRecord);
    return true;
  }

 private:
  QHash<int, QList<qint32>> files_;
};

// The holding file last needed, read whole.
class HoldingFile {
 public:
  // Keeps one file at a time; a lookup in another file replaces the buffer.
  bool Number(int placeFile, int placeRecord, int& number) {
    if (!store::ValidPlace(placeFile, placeRecord)) return false;
    if (placeFile != file_) {
      // Set before the read, so a file that fails is not read again for each record while it stays
      // the current one. Its count is then 0 and every lookup in it returns false.
      file_ = placeFile;
      int status = 0;
      count_ = store::ReadSyosiFileBytes(store::RecordKind::Holding, placeFile, buffer_, &status);
      if (status != 0 && status != -2) count_ = 0;
    }
    if (placeRecord >= count_) return false;
    QString copy;
    const QString units = store::RecordUnitsAt(store::RecordKind::Holding, buffer_, placeRecord, copy).toString();
    // A negative number is returned as 0, which the check list shows as no suggestion.
    number = std::max(0, NumberField(units));
    return true;
  }

 private:
  int file_ = -1;
  int count_ = 0;
  QByteArray buffer_;
};

QList<int> BasicFiles() {
  return store::PresentFileNumbers(platform::MapPath(store::BsyosiFolder()), QStringLiteral("BSYOSI"));
}

QString Place(int file, int record) { return QString::number(file) + QLatin1Char('-') + QString::number(record); }

// Line("SnoZN", 3, 17, {"0", "1234"}) gives "SnoZN,3,17,0,1234". The values are not escaped, so a
// value with a comma in it would change the field count.
QString Line(const char* code, int file, int record, std::initializer_list<QString> rest) {
  QString line = QString::fromLatin1(code) + QLatin1Char(',') + QString::number(file) + QLatin1Char(',') +
                 QString::number(record);
  for (const QString& r : rest) line += QLatin1Char(',') + r;
  return line;
}

// Runs `visit` over every record of every basic file, with the progress the dialog shows.
void ScanBasicFiles(const CheckProgress& progress, const std::function<void(int, int, const QString&)>& visit,
                    const std::function<void(int)>& beforeFile = {}) {
  const QList<int> files = BasicFiles();
  // Each file counts with its full number of slots, however many records it holds, so the total is
  // known before a file is read.
  const int total = static_cast<int>(files.size()) * store::kSlotsPerFile;
  QByteArray buffer;
  QString copy;
  int done = 0;
  for (int f : files) {
    // Comes before the file's first record, so a caller can load what its visitor compares with.
    if (beforeFile) beforeFile(f);
    int status = 0;
    const int count = store::ReadSyosiFileBytes(store::RecordKind::Basic, f, buffer, &status);
    if (status == 0 || status == -2) {
      for (int r = 0; r < count; ++r) {
        visit(f, r, store::RecordUnitsAt(store::RecordKind::Basic, buffer, r, copy).toString());
        // Reports after every hundredth record: with 1000 slots a file, record 199 of the second
        // file reports 1200.
        if (progress && (r % 100 == 99)) progress(done + r + 1, total);
      }
    }
    // Also added for a file that could not be read, so the progress still reaches the total.
    done += store::kSlotsPerFile;
    if (progress) progress(done, total);
  }
}

}  // namespace

// Reading stops at the first character that is not a digit, so "17/5" gives 17, and a lone "-"
// gives 0.
int DecimalValue(const QString& text) {
  int i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  qint64 value = 0;
  bool any = false;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Held at the largest int after each digit, so a long run of digits cannot overflow:
    // "99999999999" gives 2147483647. The 64-bit value leaves room for the multiplication before
    // the limit is applied.
    value = std::min<qint64>(value * 10 + (text[i++].unicode() - u'0'), 2147483647);
    any = true;
  }
  if (!any) return 0;
  return static_cast<int>(negative ? -value : value);
}

// Only the first tag counts. For "3/17,$v01234,$Tabc" the piece after the tag is "01234,$Tabc",
// cut to "01234" and read as 1234. `found` tells a missing tag from a number of 0, since both
// return 0.
int NumberField(const QString& text, bool* found) {
  const int at = text.indexOf(QStringLiteral(",$v"));
  if (found) *found = at >= 0;
  if (at < 0) return 0;
  QString piece = text.mid(at + 3, 20);
  const int comma = piece.indexOf(QLatin1Char(','));
  if (comma >= 0) piece.truncate(comma);
  return DecimalValue(piece);
}

// "12/345,$v6789,$U9" gives stamp 12 and 345, number 6789 and discarded. A text without ",$"
// returns the defaults, so callers must look at inUse first.
RecordFacts ExamineRecord(const QString& text) {
  RecordFacts f;
  const int first = text.indexOf(kFieldMark);
  f.inUse = first >= 0;
  if (!f.inUse) return f;
  const QString head = text.left(first);
  const int slash = head.indexOf(QLatin1Char('/'));
  if (first > 0 && slash >= 0) {
    f.hasStamp = true;
    f.stampFile = DecimalValue(head.left(slash));
    // At most four characters after the slash are read as the record number.
    f.stampRecord = DecimalValue(head.mid(slash + 1, 4));
  }
  f.discarded = text.contains(QStringLiteral(",$U9"));
  f.number = NumberField(text, &f.hasNumberTag);
  return f;
}

QStringList CheckSyosiRecords(CheckKind kind, const CheckProgress& progress) {
  QStringList lines;
  EntryFiles entries;
  PlaceFiles places;
  HoldingFile holding;
  ScanBasicFiles(progress, [&](int file, int record, const QString& text) {
    const RecordFacts facts = ExamineRecord(text);
    if (!facts.inUse) return;
    // A stamp with a negative part counts as bad, as a missing one does; the record's own position
    // then stands in for its place.
    const bool badStamp = !facts.hasStamp || facts.stampFile < 0 || facts.stampRecord < 0;
    const int placeFile = badStamp ? file : facts.stampFile;
    const int placeRecord = badStamp ? record : facts.stampRecord;
    const QString number = QString::number(facts.number);
    // The entry verdict, for a number of 1 or more.
    bool slotRead = false;
    store::ZentorySlot slot;
    if (facts.number >= 1) slotRead = entries.Slot(facts.number, slot);
    // A slot with -1 in both parts holds no place.
    const bool slotHasPlace = slotRead && !(slot.placeFile == -1 && slot.placeRecord == -1);
    if (kind == CheckKind::ZE) {
      // A discarded record whose number keeps no place is in order, and its stamp is not looked at
      // either.
      if (facts.discarded && !slotHasPlace) return;
      const QString erZ = QStringLiteral("/erZ/") + Place(placeFile, placeRecord);
      // One record can give several lines: a discarded one whose slot points elsewhere is listed
      // here and again as FDhuiZE, and a bad stamp adds SerZE.
      if (facts.discarded) lines.append(Line("HKhuiZE", file, record, {number, erZ}));
      if (badStamp)
        lines.append(Line("SerZE", file, record,
                          {number, QStringLiteral("/erS/") + Place(facts.stampFile, facts.stampRecord)}));
      if (facts.number >= 1) {
        if (!slotRead) lines.append(Line("ZnoZE", file, record, {number, erZ}));
        else if (slot.placeFile != placeFile || slot.placeRecord != placeRecord)
          lines.append(Line("FDhuiZE", file, record, {number, erZ}));
      }
    } else if (kind == CheckKind::ZN) {
      if (facts.number >= 1) return;
      int suggested = 0;
      // Only a number of exactly 0 gets a suggestion; a negative one is listed with 0, which the
      // repair marks "x".
      if (facts.number == 0) {
        qint32 entry = 0;
        int held = 0;
        // The place entry comes first, and a 0 read from it is taken as the answer. The holding
        // record is asked only when the entry cannot be read.
        if (places.Entry(placeFile, placeRecord, entry)) suggested = entry;
        else if (holding.Number(placeFile, placeRecord, held)) suggested = held;
      }
      // The suggested number is the fifth field, the one the ZN repair writes.
      lines.append(Line("SnoZN", file, record, {number, QString::number(suggested)}));
    } else if (!facts.hasStamp) {
      lines.append(Line("SnoZE", file, record, {number}));
    }
  });
  return lines;
}

QStringList CheckSentoryAgainstBsyosi(const CheckProgress& progress) {
  QStringList lines;
  // Shared by the two functions below: one loads the file's entries, the other compares each
  // record with them.
  QList<qint32> entries;
  ScanBasicFiles(
      progress,
      [&](int file, int record, const QString& text) {
        const RecordFacts facts = ExamineRecord(text);
        if (!facts.inUse || facts.discarded) return;
        // A record without a number tag gets -1, so it is reported even against a free entry of 0.
        // A negative number counts as 0.
        const int number = facts.hasNumberTag ? std::max(0, facts.number) : -1;
        // Entries a missing or short place file does not hold read as free (0).
        const qint32 entry = record < entries.size() ? entries[record] : 0;
        if (entry != number)
          lines.append(Line("SneqZN", file, record, {QString::number(number), QString::number(entry)}));
      },
      [&](int file) {
        entries.clear();
        const int rc = store::ReadSentoryFile(file, entries);
        if (rc != 0 && rc != -2) entries.clear();
      });
  return lines;
}

}  // namespace lx::datamente
