#include "inventory/CheckWriteBack.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "platform/Files.h"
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
  QStringList files;
  for (const QString& e : entries) {
    const QStringList f = e.split(QLatin1Char(','));
    if (e.isEmpty() || f.size() != 3 || files.contains(f[1])) continue;
    files.append(f[1]);
  }
  if (files.isEmpty()) return -1;
  const QString bk = store::kCollectionRoot + QStringLiteral("\\BKup");
  platform::MakeFolders(platform::MapPath(bk + QStringLiteral("\\ZBDATA")));
  platform::MakeFolders(platform::MapPath(bk + QStringLiteral("\\ZLDATA")));
  int failed = 0;
  for (const QString& n : files) {
    const int f = n.toInt();
    if (!store::ValidPlace(f, 0)) continue;
    if (!CopyFile(store::BsyosiPath(f), bk + QStringLiteral("\\ZBDATA\\BSYOSI") + n + suffix)) ++failed;
    if (!CopyFile(store::LsyosiPath(f), bk + QStringLiteral("\\ZLDATA\\LSYOSI") + n + suffix)) ++failed;
  }
  return failed == 0 ? 0 : -2;
}

RecordOutcome RecordCheckResults(frame::Session& session, const QStringList& list, CheckStateMode mode,
                                 bool excludeWithdrawn) {
  RecordOutcome out;
  const bool missing = mode == CheckStateMode::Missing;
  QHash<int, QList<store::ZentorySlot>> slotFiles;  // each entry file read once
  for (const Entry& e : ParseEntries(list)) {
    if (!store::ValidMaterialNumber(e.number) || !store::ValidPlace(e.file, e.record)) {
      ++out.failed;
      continue;
    }
    const int k = store::EntryFileOf(e.number);
    if (!slotFiles.contains(k)) {
      QList<store::ZentorySlot> s;
      store::ReadZentoryFile(k, s);
      slotFiles.insert(k, s);
    }
    const QList<store::ZentorySlot>& slotList = slotFiles[k];
    const int i = store::EntrySlotOf(e.number);
    // A list from an older medium may name a place that now holds another item.
    if (i >= slotList.size() || slotList[i].placeFile != e.file || slotList[i].placeRecord != e.record) {
      ++out.moved;
      continue;
    }
    int rewritten = 0, failures = 0;
    for (store::RecordKind kind : {store::RecordKind::Basic, store::RecordKind::Holding}) {
      const int rc = store::UpdateSyosiRecordUnits(session, kind, e.file, e.record, [&](QString& text) {
        const int r = SetCheckState(text, kind, mode, excludeWithdrawn);
        return r == 0 ? 0 : 100 - r;  // a rule that leaves the record: no failure
      });
      if (rc == 0) ++rewritten;
      else if (rc < 100) ++failures;
    }
    if (rewritten > 0) {
      const int zc = store::UpdateZentorySlotIf(session, e.number, [&](store::ZentorySlot& s) {
        if (s.placeFile != e.file || s.placeRecord != e.record) return false;
        if (excludeWithdrawn && s.state == store::kStateWithdrawn) return false;
        s.state = missing ? store::kStateMissing : store::kStateRegistered;
        return true;
      });
      if (zc < 0) ++failures;
      // Statistics records keep 0 in collection, 1 withdrawn, 2 missing.
      const int tc = store::UpdateZtoukeiRecordIf(session, e.file, e.record, [&](store::ZtoukeiRecord& z) {
        if (excludeWithdrawn && z.withdrawnCode == 1) return false;
        z.withdrawnCode = missing ? 2 : 0;
        return true;
      });
      if (tc < 0) ++failures;
    }
    if (failures > 0) ++out.failed;
    else if (rewritten > 0) ++out.written;
    else ++out.unchanged;
  }
  return out;
}

}  // namespace lx::tenken
