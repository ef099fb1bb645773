/*
 * Shows a range of material numbers with their registration and record fields, lets rows be
 * marked, and resets the marked ones. Extract reads the entry slots first, because they tell where
 * a number's records lie, then fetches title and holding fields from the record files. Toggle and
 * SelectAll set marks, RowsToInitialise turns them into a work list, and Initialise clears those
 * items in runs under the lock of their lending file. The outcome goes back into mark and state of
 * the same rows, worded by the SyosiResult functions.
 */
#include "SyosiInit.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ItemClearing.h"
#include "store/collection/RecordFile.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"

namespace lx::init {
namespace {

namespace lending = store::lending;

constexpr int kSyosiLendingUnreadable = -13;

// The entry files of one extraction, each read once, with the folders checked once.
class EntryFiles {
 public:
  EntryFiles() {
    // A missing folder is remembered as the answer to all later reads, so no file is opened. The
    // collection root is tested first, so -2 means that the root is there and only the entry
    // folder is lacking.
    if (!QFileInfo(platform::MapPath(store::kCollectionRoot)).isDir()) folderCode_ = -1;
    else if (!QFileInfo(platform::MapPath(store::ZentoryFolder())).isDir()) folderCode_ = -2;
  }
  // ReadZentorySlotForInit's result for material number n.
  int Read(qint64 n, store::ZentorySlot& slot) {
    slot = store::ZentorySlot{};
    if (folderCode_ != 0) return folderCode_;
    // Numbers count from 1 and a file holds 1000 slots: 1000 is slot 999 of file 0, 1001 is slot 0
    // of file 1.
    const int k = static_cast<int>((n - 1) / 1000);
    const int s = static_cast<int>((n - 1) % 1000);
    auto it = files_.find(k);
    if (it == files_.end()) {
      File f;
      const int rc = store::ReadWhole(platform::MapPath(store::ZentoryPath(k)), f.bytes);
      // The failure is stored with the file, so an unreadable file is tried once for the whole
      // range and its numbers all get the same code.
      f.code = rc == 0 ? 0 : rc == -1 ? -3 : -4;
      it = files_.insert(k, f);
    }
    if (it->code != 0) return it->code;
    if (qint64(s + 1) * store::kZentorySlotSize > it->bytes.size()) return -5;
    const char* at = it->bytes.constData() + s * store::kZentorySlotSize;
    slot = store::DecodeZentorySlot(at);
    // Values above 3 are folded into 4, for which RegistrationStateWords has the word for an
    // invalid flag; an odd provisional flag counts as not provisional.
    if (slot.state > 3) slot.state = 4;
    if (slot.provisional > 1) slot.provisional = 0;
    return slot.place() < 0 ? -6 : 1;
  }

 private:
  struct File {
    int code = 0;
    QByteArray bytes;
  };
  int folderCode_ = 0;
  QHash<int, File> files_;
};

QString RefusalWord(int code) {
  switch (code) {
    case kSyosiItemLent: return QStringLiteral("貸出中のため中止");
    case kSyosiItemReserved: return QStringLiteral("予約中のため中止");
    case kSyosiLendingUnreadable: return QStringLiteral("貸出データ読込失敗のため中止");
    case store::kClearEntryMoved: return QStringLiteral("登録変更のため中止");
    case store::kClearPlaceTaken: return QStringLiteral("他資料使用中のため中止");
    case store::kClearBadItem: return QStringLiteral("番号不正のため中止");
    // Serves kSyosiLendingLockRefused, which has no case of its own.
    default: return QStringLiteral("排他中のため中止");
  }
}

}  // namespace

// Starts from the four-mark form of SyosiResultState and compares it with the refusal words; the 0
// in the list picks the default word. Length is counted in characters, not in drawn width.
QString LongestSyosiResultText() {
  QString longest = QStringLiteral("基o個x蔵o書o");
  for (const int code : {kSyosiItemLent, kSyosiItemReserved, kSyosiLendingUnreadable, store::kClearEntryMoved,
                         store::kClearPlaceTaken, store::kClearBadItem, 0})
    if (RefusalWord(code).size() > longest.size()) longest = RefusalWord(code);
  return longest;
}

QString SyosiRow::cell(int column) const {
  switch (column) {
    case 0: return mark;
    case 1: return empty() ? QString() : QString::number(number);
    case 2: return state;
    case 3: return title;
    case 4: return bookshop;
    case 5: return budget;
    case 6: return date;
    case 8: return placeFile < 0 ? QString() : QString::number(placeFile);
    case 9: return placeRecord < 0 ? QString() : QString::number(placeRecord);
    default: return QString();
  }
}

int ReadZentorySlotForInit(int materialNumber, store::ZentorySlot& slot) {
  return EntryFiles().Read(materialNumber, slot);
}

QString RegistrationStateWords(int provisional, int state) {
  static const char* const kWords[] = {"未登録", "登録", "除籍", "不明"};
  const QString word = state >= 0 && state <= 3 ? QString::fromUtf8(kWords[state]) : QStringLiteral("登録ﾌﾗｸﾞ不正");
  return (provisional == 1 ? QStringLiteral("仮登録") : QStringLiteral("本登録")) + QLatin1Char('/') + word;
}

QString EntryFaultWords(int code) {
  // Toggle, SelectAll and RowsToInitialise compare the row's state with this exact word to leave
  // unregistered rows alone.
  if (code == -6) return kUnregisteredWord;
  static const char* const kReasons[] = {"dir不在1", "dir不在2", "ﾌｧｲﾙ不在", "OP失敗", "RD失敗"};
  const QString reason = code <= -1 && code >= -5 ? QString::fromUtf8(kReasons[-code - 1]) : QStringLiteral("その他err");
  return QStringLiteral("エントリー不正/") + reason;
}

QString TakeTitleFromBsyosi(const QString& text) {
  for (const store::RecordField& f : store::SplitRecordFields(text)) {
    // front() below needs at least one character. The first T field starting with 1 wins and loses
    // that character: "1ABC" gives "ABC".
    if (f.value.isEmpty()) continue;
    if (f.tag == QLatin1Char('T') && f.value.front() == QLatin1Char('1')) return f.value.mid(1);
  }
  return QString();
}

// A missing tag leaves its argument as it was, so callers pass fresh strings; of repeated tags the
// last one counts.
void TakeHoldingFieldsFromLsyosi(const QString& text, QString& bookshop, QString& budget, QString& date) {
  for (const store::RecordField& f : store::SplitRecordFields(text)) {
    if (f.tag == QLatin1Char('M')) bookshop = f.value;
    else if (f.tag == QLatin1Char('Y')) budget = f.value;
    else if (f.tag == QLatin1Char('u')) date = f.value;
  }
}

// The codes form two pairs: basic and holding for the records, entry and place for the entries. If
// just holding and place failed, neither pair is whole and yet not all failed, which gives 失敗.
// SyosiResultMark tests the same cases in the same order, so both must change together.
QString SyosiResultWord(const SyosiRowResult& r) {
  if (r.refused != 0) return RefusalWord(r.refused);
  const bool records = r.basic == 0 && r.holding == 0;
  const bool entries = r.entry == 0 && r.place == 0;
  if (records && entries) return QStringLiteral("初期化成功");
  if (r.basic != 0 && r.holding != 0 && r.entry != 0 && r.place != 0) return QStringLiteral("全て失敗");
  if (records) return QStringLiteral("ｴﾝﾄﾘｰ失敗");
  return entries ? QStringLiteral("書誌失敗") : QStringLiteral("失敗");
}

QString SyosiResultMark(const SyosiRowResult& r) {
  if (r.refused != 0) return QStringLiteral("×");
  const bool records = r.basic == 0 && r.holding == 0;
  const bool entries = r.entry == 0 && r.place == 0;
  if (records && entries) return QStringLiteral("◎");
  if (r.basic != 0 && r.holding != 0 && r.entry != 0 && r.place != 0) return QStringLiteral("×");
  if (records) return QStringLiteral("×e");
  return entries ? QStringLiteral("×s") : QStringLiteral("×?");
}

QString SyosiResultState(const SyosiRowResult& r) {
  if (r.refused != 0 || !r.failed()) return SyosiResultWord(r);
  auto mark = [](const char* kind, int code) { return QString::fromUtf8(kind) + (code == 0 ? u'o' : u'x'); };
  return mark("基", r.basic) + mark("個", r.holding) + mark("蔵", r.entry) + mark("書", r.place);
}

// Number 12 cleared without failure becomes 12：初期化成功/0/0/0/0; a refused one ends with the single
// refusal code instead of the four.
QString SyosiLogLine(int number, const SyosiRowResult& r) {
  QString line = QString::number(number) + QStringLiteral("：") + SyosiResultWord(r);
  if (r.refused != 0) return line + QLatin1Char('/') + QString::number(r.refused);
  for (const int code : {r.basic, r.holding, r.entry, r.place}) line += QLatin1Char('/') + QString::number(code);
  return line;
}

SyosiList::SyosiList() : rows_(kSyosiRows) {}

void SyosiList::Clear() {
  rows_ = QList<SyosiRow>(kSyosiRows);
  extracted_ = 0;
  marked_ = 0;
}

int SyosiList::Extract(qint64 start, qint64 end) {
  Clear();
  EntryFiles entries;
  // Rows with a place, by place file, for one read of each record file.
  QMap<int, QList<int>> places;
  int row = 0;
  // `end` is included; numbers that find no free row among the kSyosiRows are left out.
  for (qint64 n = start; n <= end && row < kSyosiRows; ++n, ++row) {
    SyosiRow& r = rows_[row];
    r.number = static_cast<int>(n);
    store::ZentorySlot slot;
    const int rc = entries.Read(n, slot);
    // The row keeps its number and the reason but gets no place, so it is neither looked up below
    // nor initialised later.
    if (rc != 1) {
      r.state = EntryFaultWords(rc);
      continue;
    }
    r.placeFile = slot.placeFile;
    r.placeRecord = slot.placeRecord;
    r.state = RegistrationStateWords(slot.provisional, slot.state);
    places[slot.placeFile].append(slot.placeRecord);
  }
  extracted_ = row;
  // Two numbers may point at one place (a damaged entry file): every row of the place gets its fields.
  QMultiHash<int, int> rowsOfPlace;
  // File 3, record 45 has the key 3045; keys stay distinct while record numbers are below 1000.
  for (int i = 0; i < extracted_; ++i)
    if (rows_[i].hasPlace()) rowsOfPlace.insert(rows_[i].placeFile * 1000 + rows_[i].placeRecord, i);
  for (auto it = places.cbegin(); it != places.cend(); ++it) {
    const int f = it.key();
    store::VisitSyosiRecords(store::RecordKind::Basic, f, it.value(), [&](int r, QStringView units) {
      const QString title = TakeTitleFromBsyosi(units.toString());
      for (const int i : rowsOfPlace.values(f * 1000 + r)) rows_[i].title = title;
    });
    store::VisitSyosiRecords(store::RecordKind::Holding, f, it.value(), [&](int r, QStringView units) {
      QString bookshop, budget, date;
      TakeHoldingFieldsFromLsyosi(units.toString(), bookshop, budget, date);
      for (const int i : rowsOfPlace.values(f * 1000 + r)) {
        rows_[i].bookshop = bookshop;
        rows_[i].budget = budget;
        rows_[i].date = date;
      }
    });
  }
  return extracted_;
}

void SyosiList::Toggle(int index) {
  if (index < 0 || index >= kSyosiRows) return;
  SyosiRow& r = rows_[index];
  if (r.state == kUnregisteredWord) return;
  if (r.mark == kMarkChosen) {
    r.mark.clear();
    marked_ = qMax(0, marked_ - 1);
  } else {
    r.mark = kMarkChosen;
    ++marked_;
  }
}

void SyosiList::SelectAll() {
  marked_ = 0;
  for (SyosiRow& r : rows_) {
    // Rows with a faulty entry do get a mark and are counted; RowsToInitialise leaves them out for
    // want of a place.
    if (r.empty() || r.state == kUnregisteredWord) continue;
    r.mark = kMarkChosen;
    ++marked_;
  }
}

void SyosiList::DeselectAll() {
  for (SyosiRow& r : rows_)
    if (!r.empty()) r.mark.clear();
  marked_ = 0;
}

QList<int> SyosiList::RowsToInitialise() const {
  QList<int> out;
  for (int i = 0; i < kSyosiRows; ++i) {
    const SyosiRow& r = rows_[i];
    if (!r.mark.isEmpty() && r.state != kUnregisteredWord && r.hasPlace()) out.append(i);
  }
  return out;
}

QList<SyosiRowResult> SyosiList::Initialise(frame::Session& session) {
  const QList<int> chosen = RowsToInitialise();
  QList<SyosiRowResult> results;
  const bool moved = lending::CheckKasiDirIdou() == 1;
  for (qsizetype i = 0; i < chosen.size();) {
    // The run of rows whose places lie in one place file: one lending file, one lock.
    const int f = rows_[chosen[i]].placeFile;
    // Only neighbours are joined: places in files 3, 3, 5, 3 make three runs, and file 3 is locked
    // twice. Results thus keep the order of the rows.
    qsizetype end = i + 1;
    while (end < chosen.size() && rows_[chosen[end]].placeFile == f) ++end;
    QList<store::ItemPlace> items;
    for (qsizetype j = i; j < end; ++j) {
      const SyosiRow& r = rows_[chosen[j]];
      items.append({r.number, r.placeFile, r.placeRecord});
    }
    QList<SyosiRowResult> run(items.size());
    // Declared inside the loop, so this lock is given up before the next run takes its own.
    frame::ScopedHaitaLock lock(session, QStringLiteral("counter") + QString::number(f), frame::kLockFull);
    // Kept fresh across the clearing of up to a thousand items, on this thread.
    const frame::HaitaLockRefresher keep(session, {&lock});
    if (!lock.held()) {
      for (SyosiRowResult& r : run) r.refused = kSyosiLendingLockRefused;
    } else {
      const QString kasi = lending::Native(lending::KasiFilePath(moved, f));
      // Read once after the lock is taken; `check` relies on this copy for the whole run and
      // therefore confirms the lock before looking into it.
      QByteArray loans;
      // A lending file that does not exist means no loans and does not stop the items; one that
      // exists but cannot be read refuses them, since a loan could be recorded in it.
      const bool unreadable = QFileInfo::exists(kasi) && !platform::ReadWholeFile(kasi, loans);
      const auto check = [&](qsizetype k) {
        // Confirmed here, right before the item's writes (a lock is a lease, frame/HaitaLock.h): after a
        // stand-still the refresher may not have run again yet. Another terminal may lend the item by now.
        if (keep.lost() || !lock.Confirm()) return kSyosiLendingLockRefused;
        if (unreadable) return kSyosiLendingUnreadable;
        const qsizetype at = qsizetype(items[k].placeRecord) * lending::kKasiRecordSize;
        // The file may end before this record, as with placeRecord 10 in a file of ten records;
        // the item then counts as neither lent nor reserved.
        if (at + lending::kKasiRecordSize > loans.size()) return 0;
        const lending::KasiRecord rec = lending::DecodeKasiRecord(loans, static_cast<int>(at));
        if (rec.lent == 1) return kSyosiItemLent;
        return rec.mark == 1 || rec.mark == 2 ? kSyosiItemReserved : 0;
      };
      const QList<store::ItemClearing> cleared = store::ClearRegisteredItems(session, items, check);
      for (qsizetype k = 0; k < cleared.size(); ++k) {
        run[k].refused = cleared[k].refused;
        run[k].basic = cleared[k].basic;
        run[k].holding = cleared[k].holding;
        run[k].entry = cleared[k].entry;
        run[k].place = cleared[k].place;
      }
    }
    for (qsizetype k = 0; k < run.size(); ++k) {
      // Results count within the run; i + k leads back to the list row, whose mark and state now
      // show the outcome instead of the choice.
      run[k].row = chosen[i + k];
      SyosiRow& r = rows_[run[k].row];
      r.mark = SyosiResultMark(run[k]);
      r.state = SyosiResultState(run[k]);
      results.append(run[k]);
    }
    i = end;
  }
  return results;
}

}  // namespace lx::init
