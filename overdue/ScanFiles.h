#pragma once
// The files one loan-status scan makes its rows from, each read once: the lending files (with the place
// entries and the holding records of the records that may make rows), the users and copy groups their
// records name, the borrowed items' loan files, their users and titles.
//
// On local disk each is read when the rows first ask for it. On a share, where every call is a round trip,
// ReadAhead reads them all side by side on lanes (FolderReads) from the start: a user's file as soon as the
// first lending file naming that user has been read. The rows are made meanwhile, one after another as on
// local disk, each waiting only for the files it shows.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "overdue/FolderReads.h"
#include "overdue/LoanReaders.h"
#include "platform/FileWork.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/SougoFiles.h"

namespace lx::overdue {

// Whether a lending record makes a row: lent, or (when reserved and held items are listed too) marked.
bool MayMakeRow(const store::lending::KasiRecord& r, bool withReservations);

// One lending file with what its rows need: its records, their material numbers and the holding fields of
// the records that may make rows.
struct KasiFile {
  int n = 0;
  bool read = false;  // false: missing or unreadable, no records
  QByteArray bytes;
  int records = 0;
  QList<qint32> places;
  QHash<int, ItemFields> items;
};

class ScanFiles {
 public:
  // The lending files KASI_<n> of `numbers` under the lending root (moved: \LXBASEGYO).
  ScanFiles(bool rootMoved, bool withReservations, const ClassTable& classes, const QList<int>& numbers);
  ~ScanFiles();
  ScanFiles(const ScanFiles&) = delete;
  ScanFiles& operator=(const ScanFiles&) = delete;

  // Starts reading everything on lanes of `work` (a share; `kasiFolder` the lending folder's native path).
  void ReadAhead(platform::FileWork& work, const QString& kasiFolder);

  qsizetype FileCount() const { return qsizetype(files_.size()); }
  const KasiFile& File(qsizetype x);
  // ReadLoanUser's result and the user.
  QPair<int, LoanUser> User(int kind, const QString& id);
  int GroupStatus(int group);  // ReadHukuhonStatus
  const QList<store::lending::SougoLoan>& SougoLoans();
  QString SougoTitle(const QString& materialNumber);  // ReadSougoLoanTitle

 private:
  static QString UserKey(int kind, const QString& id) { return QString::number(kind) + QLatin1Char(':') + id; }
  // The lending file's records (false: missing or unreadable), then the place entries and the holding
  // records of those that may make rows.
  bool ReadRecords(KasiFile& f) const;
  void ReadItems(KasiFile& f) const;
  QPair<int, LoanUser> ReadUser(int kind, const QString& id) const;
  // On a share, with mutex_ held: queues the read of the value for `key` in `folder` unless it was queued
  // before; the value goes to `done`.
  template <typename Value, typename Key, typename Read>
  void Queue(QHash<Key, Value>& done, QSet<Key>& queued, const Key& key, const QString& folder, Read read);
  void QueueUser(int kind, const QString& id);
  void QueueGroup(int group);
  void QueueTitle(const QString& materialNumber);
  // Waits for a value a read ahead gives, or reads it here (local disk, or a value nothing queued).
  template <typename Value, typename Key, typename Read>
  Value Await(QHash<Key, Value>& done, const QSet<Key>& queued, const Key& key, Read read);

  const bool rootMoved_, withReservations_;
  const ClassTable& classes_;
  std::vector<KasiFile> files_;
  std::unique_ptr<FolderReads> reads_;  // while reading ahead
  std::mutex mutex_;                    // guards what follows while reads run ahead
  std::condition_variable arrived_;
  std::vector<char> fileDone_;
  QHash<QString, QPair<int, LoanUser>> users_;
  QHash<int, int> groups_;
  QHash<QString, QString> titles_;
  QSet<QString> usersQueued_, titlesQueued_;
  QSet<int> groupsQueued_;
  bool sougoDone_ = false;
  QList<store::lending::SougoLoan> sougoLoans_;
};

}  // namespace lx::overdue
