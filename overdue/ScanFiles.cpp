/*
 * Supplies a scan with its files' contents, either on demand or from reads running ahead, through
 * the same getters. Without ReadAhead a getter reads on the caller's thread at the first request
 * and keeps the result. With it, jobs fill the same tables under mutex_ and signal arrived_, and a
 * getter waits for its entry; a key that no job was queued for is still read by the caller.
 * ReadAhead has to come before the first getter call, because its jobs fill the files anew.
 */
#include "overdue/ScanFiles.h"

#include <algorithm>

#include "platform/ClosesBehind.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiFileBlocks.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/LendingPaths.h"

namespace lx::overdue {

namespace lend = store::lending;

bool MayMakeRow(const lend::KasiRecord& r, bool withReservations) {
  // The cast makes a lent byte of 128 or more negative, so it counts as not lent. A record with
  // lent 0 and mark 2 makes a row only with reservations.
  return static_cast<qint8>(r.lent) > 0 || (withReservations && r.mark > 0);
}

ScanFiles::ScanFiles(bool rootMoved, bool withReservations, const ClassTable& classes, const QList<int>& numbers)
    : rootMoved_(rootMoved), withReservations_(withReservations), classes_(classes) {
  // Sized once and not resized later: jobs write into these elements and File hands out references
  // to them.
  files_.resize(size_t(numbers.size()));
  fileDone_.resize(size_t(numbers.size()));
  for (qsizetype x = 0; x < numbers.size(); ++x) files_[size_t(x)].n = numbers[x];
}

ScanFiles::~ScanFiles() {
  // The jobs use this object, and mutex_, arrived_ and the tables are destroyed before reads_,
  // being declared after it. Finish is therefore called here, while they still exist.
  if (reads_) reads_->Finish();
}

bool ScanFiles::ReadRecords(KasiFile& f) const {
  if (!platform::ReadWholeFileAsSeen(platform::MapPath(lend::KasiFilePath(rootMoved_, f.n)), f.bytes)) return false;
  f.read = true;
  // The division drops an incomplete record at the end: with 32-byte records, 100 bytes give 3.
  // Records beyond kKasiRecordsUsed are ignored.
  f.records = static_cast<int>(std::min<qsizetype>(f.bytes.size() / lend::kKasiRecordSize, lend::kKasiRecordsUsed));
  return true;
}

void ScanFiles::ReadItems(KasiFile& f) const {
  if (store::ReadSentoryFile(f.n, f.places) < -2) f.places.clear();
  QList<int> rows;
  for (int i = 0; i < f.records; ++i)
    if (MayMakeRow(lend::DecodeKasiRecord(f.bytes, i * lend::kKasiRecordSize), withReservations_)) rows.append(i);
  if (rows.isEmpty()) return;
  // Only the holding records of the rows are read (a share's link carries no record the list does not show).
  const int fd = store::OpenForReading(store::LsyosiPath(f.n));
  // Without the holding file the records still make rows; their entries in items are just absent.
  if (fd < 0) return;
  QString copy;
  store::ReadRecordsAt(fd, store::kLsyosiRecordSize, rows, [&](qsizetype k, const char* record) {
    // k counts within rows, while items is keyed by the record's index: for rows {1, 4}, k = 1
    // fills items[4].
    f.items.insert(rows[k], ParseItemRecord(store::RecordUnitsView(record, store::kLsyosiUnits, copy).toString()));
  });
  platform::CloseReadOnly(fd);
}

void ScanFiles::ReadAhead(platform::FileWork& work, const QString& kasiFolder) {
  reads_ = std::make_unique<FolderReads>();
  for (qsizetype x = 0; x < qsizetype(files_.size()); ++x)
    reads_->Add(kasiFolder, [this, x] {
      KasiFile& f = files_[size_t(x)];
      if (ReadRecords(f)) {
        // The users and groups go to the lanes before this file's place and holding files are read.
        {
          std::lock_guard<std::mutex> hold(mutex_);
          for (int i = 0; i < f.records; ++i) {
            const lend::KasiRecord r = lend::DecodeKasiRecord(f.bytes, i * lend::kKasiRecordSize);
            // The group is queued even when the record makes no row.
            if (r.copyGroup > 0 && r.copyNumber > 0) QueueGroup(r.copyGroup);
            if (MayMakeRow(r, withReservations_)) QueueUser(r.userKind, QString::number(r.userId));
          }
        }
        ReadItems(f);
      }
      std::lock_guard<std::mutex> hold(mutex_);
      // Set after a failed read too, or File would wait forever. Coming after the queueing above,
      // it also ensures that once File returns, the users of its rows are known as queued and
      // Await waits for them instead of reading them a second time.
      fileDone_[size_t(x)] = true;
      arrived_.notify_all();
    });
  reads_->Add(QStringLiteral("KASIDASI\\SOUGO"), [this] {
    QList<lend::SougoLoan> loans = lend::ListSougoLoans(rootMoved_);
    std::lock_guard<std::mutex> hold(mutex_);
    for (const lend::SougoLoan& loan : loans) {
      const QString& id = loan.userId;
      // The first digit is the user kind, so "1001250001" is queued as kind 1. Other ids queue
      // neither user nor title, but the loan stays in the list.
      if (id.isEmpty() || id[0] < QLatin1Char('1') || id[0] > QLatin1Char('3')) continue;
      QueueUser(id[0].unicode() - '0', id);
      QueueTitle(loan.materialNumber);
    }
    // Moved only now because the loop above still reads the loans.
    sougoLoans_ = std::move(loans);
    sougoDone_ = true;
    arrived_.notify_all();
  });
  reads_->Start(work);
}

template <typename Value, typename Key, typename Read>
void ScanFiles::Queue(QHash<Key, Value>& done, QSet<Key>& queued, const Key& key, const QString& folder, Read read) {
  if (queued.contains(key)) return;
  queued.insert(key);
  // The job takes its own copies of key and read, as the caller's are gone when it runs; the read
  // itself is done without the lock, so other lanes can deliver meanwhile.
  reads_->Add(folder, [this, &done, key, read] {
    const Value value = read();
    std::lock_guard<std::mutex> hold(mutex_);
    done.insert(key, value);
    arrived_.notify_all();
  });
}

QPair<int, LoanUser> ScanFiles::ReadUser(int kind, const QString& id) const {
  QPair<int, LoanUser> user;
  user.first = ReadLoanUser(kind, id, classes_, user.second);
  return user;
}

void ScanFiles::QueueUser(int kind, const QString& id) {
  Queue(users_, usersQueued_, UserKey(kind, id), LoanUserFolder(kind, id), [this, kind, id] { return ReadUser(kind, id); });
}

void ScanFiles::QueueGroup(int group) {
  Queue(groups_, groupsQueued_, group, QStringLiteral("hukuhon"), [this, group] { return ReadHukuhonStatus(rootMoved_, group); });
}

void ScanFiles::QueueTitle(const QString& number) {
  Queue(titles_, titlesQueued_, number, QStringLiteral("SOUGO"), [this, number] { return ReadSougoLoanTitle(rootMoved_, number); });
}

template <typename Value, typename Key, typename Read>
Value ScanFiles::Await(QHash<Key, Value>& done, const QSet<Key>& queued, const Key& key, Read read) {
  {
    std::unique_lock<std::mutex> hold(mutex_);
    // Waiting is limited to queued keys: nothing would ever deliver another one, and the wait
    // would not end.
    if (reads_ && queued.contains(key)) arrived_.wait(hold, [&] { return done.contains(key); });
    // Copied out while the lock is held, since another job's insert may move the table's entries.
    if (const auto it = done.constFind(key); it != done.cend()) return it.value();
  }
  const Value value = read();
  std::lock_guard<std::mutex> hold(mutex_);
  done.insert(key, value);
  return value;
}

const KasiFile& ScanFiles::File(qsizetype x) {
  std::unique_lock<std::mutex> hold(mutex_);
  if (reads_) {
    arrived_.wait(hold, [&] { return fileDone_[size_t(x)]; });
  } else if (!fileDone_[size_t(x)]) {
    // The disk is read without the lock, which is taken again before the flag is set. A failed
    // read is marked done as well and is not tried again.
    hold.unlock();
    if (ReadRecords(files_[size_t(x)])) ReadItems(files_[size_t(x)]);
    hold.lock();
    fileDone_[size_t(x)] = true;
  }
  return files_[size_t(x)];
}

QPair<int, LoanUser> ScanFiles::User(int kind, const QString& id) {
  return Await(users_, usersQueued_, UserKey(kind, id), [&] { return ReadUser(kind, id); });
}

int ScanFiles::GroupStatus(int group) {
  return Await(groups_, groupsQueued_, group, [&] { return ReadHukuhonStatus(rootMoved_, group); });
}

QString ScanFiles::SougoTitle(const QString& materialNumber) {
  return Await(titles_, titlesQueued_, materialNumber, [&] { return ReadSougoLoanTitle(rootMoved_, materialNumber); });
}

const QList<lend::SougoLoan>& ScanFiles::SougoLoans() {
  std::unique_lock<std::mutex> hold(mutex_);
  if (reads_) {
    arrived_.wait(hold, [&] { return sougoDone_; });
  } else if (!sougoDone_) {
    // Reading under the lock holds up no job here, as this branch runs only when there are no
    // reads ahead.
    sougoLoans_ = lend::ListSougoLoans(rootMoved_);
    sougoDone_ = true;
  }
  return sougoLoans_;
}

}  // namespace lx::overdue
