#include "inventory/CheckWriteBack.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/CallLanes.h"
#include "platform/Files.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordUpdates.h"

namespace lx::tenken {

int SetCheckState(QString& text, store::RecordKind kind, CheckStateMode mode, bool excludeWithdrawn) {
  const QString u0 = QStringLiteral(",$U0"), u1 = QStringLiteral(",$U1"), u2 = QStringLiteral(",$U2");
  const bool missing = mode == CheckStateMode::Missing;
  if (text.contains(u1) && excludeWithdrawn) return -1;
  if (text.contains(u2) && missing) return -2;
  if (text.contains(u0) && !missing) return -3;
  auto setDigit = [&text](const QString& field, QChar digit) {
    const qsizetype at = text.indexOf(field);
    if (at < 0) return false;
    text[at + 3] = digit;
    return true;
  };
  if (missing) {
    if (setDigit(u0, QLatin1Char('2')) || setDigit(u1, QLatin1Char('2'))) return 0;
    const QStringList markers = kind == store::RecordKind::Basic
                                    ? QStringList{QStringLiteral(",$T"), QStringLiteral(",$v"), QStringLiteral(",$")}
                                    : QStringList{QStringLiteral(",$q"), QStringLiteral(",$b"), QStringLiteral(",$M"),
                                                  QStringLiteral(",$v"), QStringLiteral(",$")};
    for (const QString& m : markers) {
      const qsizetype at = text.indexOf(m);
      if (at < 0) continue;
      text.insert(at, u2);
      return 0;
    }
    return -5;
  }
  if (setDigit(u2, QLatin1Char('0')) || setDigit(u1, QLatin1Char('0'))) return 0;
  return -4;
}

namespace {
// The items of one file written under one take of its locks.
constexpr qsizetype kItemsPerTake = 64;
struct Entry {
  int number, file, record;
};
QList<Entry> ParseEntries(const QStringList& entries) {
  QList<Entry> out;
  for (const QString& e : entries) {
    const QStringList f = e.split(QLatin1Char(','));
    if (e.isEmpty() || f.size() != 3) continue;
    out.append({f[0].toInt(), f[1].toInt(), f[2].toInt()});
  }
  return out;
}
bool CopyFile(const QString& from, const QString& to) {
  const QString src = platform::MapPath(from);
  if (!QFile::exists(src)) return true;  // nothing there to lose
  QByteArray bytes;
  return platform::ReadWholeFile(src, bytes) && platform::WriteFileAtomic(platform::MapPath(to), bytes);
}
}  // namespace

int BackupSyosiFiles(const QStringList& entries, const QString& suffix) {
  // The place files in the order first met, each once: a medium may name thousands of texts, so they are
  // gathered through a set; texts of one number ("7", "007") are one file.
  QList<int> files;
  QSet<int> seen;
  bool any = false;
  for (const QString& e : entries) {
    const QStringList f = e.split(QLatin1Char(','));
    if (e.isEmpty() || f.size() != 3) continue;
    any = true;
    const int n = f[1].toInt();
    if (store::ValidPlace(n, 0) && !seen.contains(n)) {
      seen.insert(n);
      files.append(n);
    }
  }
  if (!any) return -1;
  const QString bk = store::kCollectionRoot + QStringLiteral("\\BKup");
  platform::MakeFolders(platform::MapPath(bk + QStringLiteral("\\ZBDATA")));
  platform::MakeFolders(platform::MapPath(bk + QStringLiteral("\\ZLDATA")));
  int failed = 0;
  for (const int f : files) {
    const QString n = QString::number(f);
    if (!CopyFile(store::BsyosiPath(f), bk + QStringLiteral("\\ZBDATA\\BSYOSI") + n + suffix)) ++failed;
    if (!CopyFile(store::LsyosiPath(f), bk + QStringLiteral("\\ZLDATA\\LSYOSI") + n + suffix)) ++failed;
  }
  return failed == 0 ? 0 : -2;
}

RecordOutcome RecordCheckResults(frame::Session& session, const QStringList& list, CheckStateMode mode,
                                 bool excludeWithdrawn) {
  RecordOutcome out;
  const bool missing = mode == CheckStateMode::Missing;
  struct Item {
    Entry e;
    int rewritten = 0, failures = 0;
  };
  QList<Item> items;
  QList<int> entryFiles;  // each entry file named, read once
  QHash<int, QList<store::ZentorySlot>> slotFiles;
  for (const Entry& e : ParseEntries(list)) {
    if (!store::ValidMaterialNumber(e.number) || !store::ValidPlace(e.file, e.record)) {
      ++out.failed;
      continue;
    }
    const int k = store::EntryFileOf(e.number);
    if (!slotFiles.contains(k)) {
      slotFiles.insert(k, {});
      entryFiles.append(k);
    }
    items.append({e});
  }
  // On a share every read and every write under its lock is a few round trips: the files go side by side on
  // lanes, each file's items one after another on one lane (no two lanes share a file or a lock), on local
  // disk one after another. Each item's records are written before its entry slot and statistics record, as
  // the items of one file are in the list's order, so the files end as when the items went one by one.
  std::unique_ptr<platform::CallLanes> lanes;
  if (!items.isEmpty() && platform::OnNetworkFolder(platform::MapPath(store::kCollectionRoot)))
    lanes = std::make_unique<platform::CallLanes>();
  const auto run = [&lanes](qsizetype n, const std::function<void(qsizetype)>& work) {
    if (lanes) lanes->Run(n, work);
    else
      for (qsizetype x = 0; x < n; ++x) work(x);
  };
  // The items (indexes into items) by file, files in the order first met.
  const auto byFile = [&items](const std::function<int(const Item&)>& fileOf, const std::function<bool(const Item&)>& take) {
    QList<QList<qsizetype>> groups;
    QHash<int, qsizetype> at;
    for (qsizetype x = 0; x < items.size(); ++x) {
      if (!take(items[x])) continue;
      const int f = fileOf(items[x]);
      if (!at.contains(f)) {
        at.insert(f, groups.size());
        groups.append(QList<qsizetype>());
      }
      groups[at.value(f)].append(x);
    }
    return groups;
  };
  // The items of one file go under its locks taken once for up to kItemsPerTake of them (a terminal waiting
  // for one gets its turn between), kept fresh meanwhile: each take on a session of its own, whose lock set
  // the writes' locks join, and the take's records of each kind read and written together (RecordUpdates.h).
  // The lock wait mark is the window's: these sessions show none.
  using TakeWork = std::function<void(frame::Session&, const QList<qsizetype>&, const std::function<void()>& fresh)>;
  const auto underLocks = [&session](const QStringList& names, const QList<qsizetype>& group, const TakeWork& work) {
    for (qsizetype from = 0; from < group.size(); from += kItemsPerTake) {
      frame::Session mine = session;
      mine.lockSet = nullptr;
      mine.lanes = nullptr;
      mine.lockWaitIndicator = nullptr;
      frame::HaitaLockSet set(mine, names);
      QElapsedTimer fresh;
      fresh.start();
      work(mine, group.mid(from, kItemsPerTake), [&] {
        if (fresh.elapsed() < frame::kLockRefreshMs) return;
        // A lock found another terminal's is let go: the take's own write takes it again.
        set.RefreshHeld();
        fresh.restart();
      });
    }
  };
  QList<QList<store::ZentorySlot>> read(entryFiles.size());
  run(entryFiles.size(), [&](qsizetype x) { store::ReadZentoryFile(entryFiles[x], read[x]); });
  for (qsizetype x = 0; x < entryFiles.size(); ++x) slotFiles[entryFiles[x]] = read[x];
  // A list from an older medium may name a place that now holds another item.
  const auto placed = [&slotFiles](const Item& item) {
    const QList<store::ZentorySlot>& slotList = slotFiles[store::EntryFileOf(item.e.number)];
    const int i = store::EntrySlotOf(item.e.number);
    return i < slotList.size() && slotList[i].placeFile == item.e.file && slotList[i].placeRecord == item.e.record;
  };
  const QList<QList<qsizetype>> records = byFile([](const Item& i) { return i.e.file; }, placed);
  run(records.size(), [&](qsizetype g) {
    const int f = items[records[g].first()].e.file;
    underLocks({store::BsyosiLockName(f), store::LsyosiLockName(f)}, records[g],
               [&](frame::Session& mine, const QList<qsizetype>& take, const std::function<void()>& fresh) {
                 QList<int> places;
                 for (const qsizetype x : take) places.append(items[x].e.record);
                 for (store::RecordKind kind : {store::RecordKind::Basic, store::RecordKind::Holding}) {
                   fresh();
                   const QList<int> rc = store::UpdateSyosiRecordsUnits(mine, kind, f, places, [&](qsizetype, QString& text) {
                     const int r = SetCheckState(text, kind, mode, excludeWithdrawn);
                     return r == 0 ? 0 : 100 - r;  // a rule that leaves the record: no failure
                   });
                   for (qsizetype i = 0; i < take.size(); ++i) {
                     if (rc[i] == 0) ++items[take[i]].rewritten;
                     else if (rc[i] < 100) ++items[take[i]].failures;
                   }
                 }
               });
  });
  // The entry slots by entry file and the statistics records by place file, all side by side.
  const auto rewritten = [](const Item& i) { return i.rewritten > 0; };
  const QList<QList<qsizetype>> entries = byFile([](const Item& i) { return store::EntryFileOf(i.e.number); }, rewritten);
  const QList<QList<qsizetype>> statistics = byFile([](const Item& i) { return i.e.file; }, rewritten);
  QList<int> entryFailed(items.size()), statisticsFailed(items.size());
  run(entries.size() + statistics.size(), [&](qsizetype g) {
    if (g < entries.size()) {
      const QString lock = store::ZentoryLockName(store::EntryFileOf(items[entries[g].first()].e.number));
      underLocks({lock}, entries[g], [&](frame::Session& mine, const QList<qsizetype>& take, const std::function<void()>&) {
        QList<int> numbers;
        for (const qsizetype x : take) numbers.append(items[x].e.number);
        const QList<int> zc = store::UpdateZentorySlotsIf(mine, numbers, [&](qsizetype i, store::ZentorySlot& s) {
          const Entry& e = items[take[i]].e;
          if (s.placeFile != e.file || s.placeRecord != e.record) return false;
          if (excludeWithdrawn && s.state == store::kStateWithdrawn) return false;
          s.state = missing ? store::kStateMissing : store::kStateRegistered;
          return true;
        });
        for (qsizetype i = 0; i < take.size(); ++i)
          if (zc[i] < 0) entryFailed[take[i]] = 1;
      });
      return;
    }
    const QList<qsizetype>& group = statistics[g - entries.size()];
    const int f = items[group.first()].e.file;
    underLocks({store::ZtoukeiLockName(f)}, group, [&](frame::Session& mine, const QList<qsizetype>& take, const std::function<void()>&) {
      QList<int> places;
      for (const qsizetype x : take) places.append(items[x].e.record);
      // Statistics records keep 0 in collection, 1 withdrawn, 2 missing.
      const QList<int> tc = store::UpdateZtoukeiRecordsIf(mine, f, places, [&](qsizetype, store::ZtoukeiRecord& z) {
        if (excludeWithdrawn && z.withdrawnCode == 1) return false;
        z.withdrawnCode = missing ? 2 : 0;
        return true;
      });
      for (qsizetype i = 0; i < take.size(); ++i)
        if (tc[i] < 0) statisticsFailed[take[i]] = 1;
    });
  });
  for (qsizetype x = 0; x < items.size(); ++x) {
    const Item& item = items[x];
    if (!placed(item)) {
      ++out.moved;
      continue;
    }
    if (item.failures + entryFailed[x] + statisticsFailed[x] > 0) ++out.failed;
    else if (item.rewritten > 0) ++out.written;
    else ++out.unchanged;
  }
  return out;
}

}  // namespace lx::tenken
