/*
 * Carries out the repairs named by a check's finding lines. RunRepair reads each line with Parse,
 * copies the files it will change through RunBackup, then writes to the records or entry slots and
 * finally sorts the lines by outcome. The line list is the shared state: the repair pass puts a
 * mark in front of a line and the tally pass reads nothing but that first character. The backup
 * pass must end before the first write, since a failed copy ends the run while the data is still
 * untouched.
 */
#include "RepairRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "RecordRepair.h"
#include "SyosiChecks.h"
#include "platform/Files.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::datamente {
namespace {

// A finding line split into its values; with ok false the passes leave the line alone.
struct Usable {
  bool ok = false;
  int file = 0, record = 0, a = 0, b = 0;  // a, b: fields 3 and 4
};

// The field count must match exactly: four for FD, five for the other kinds. "SnoZN,3,17,0,1234"
// gives file 3, record 17, a 0 and b 1234; for FD b stays 0. A line that already has a mark in
// front, such as "xSnoZN,...", fails the code comparison and is not repaired again.
Usable Parse(RepairKind kind, const QString& line) {
  Usable u;
  const QStringList f = line.split(QLatin1Char(','));
  const int wanted = kind == RepairKind::FD ? 4 : 5;
  if (line.isEmpty() || f.size() != wanted) return u;
  const QString code = f[0];
  const bool right = (kind == RepairKind::FD && code == QLatin1String("SnoZE")) ||
                     (kind == RepairKind::ZN && code == QLatin1String("SnoZN")) ||
                     (kind == RepairKind::SE && code == QLatin1String("SneqZN")) ||
                     (kind == RepairKind::ZE && (code == QLatin1String("ZnoZE") || code == QLatin1String("FDhuiZE")));
  if (!right) return u;
  u.ok = true;
  u.file = DecimalValue(f[1]);
  u.record = DecimalValue(f[2]);
  u.a = DecimalValue(f[3]);
  if (wanted == 5) u.b = DecimalValue(f[4]);
  return u;
}

}  // namespace

int SetZentoryPlaceByRecord(frame::Session& session, int number, int file, int record) {
  if (!store::ValidMaterialNumber(number)) return -1;
  QString holding;
  // A holding record that cannot be read counts as registered, so the slot still gets its place.
  const quint8 state =
      store::ReadLsyosiRecord(file, record, holding) == 0 ? ZentoryStateFromRecord(holding) : store::kStateRegistered;
  const QString entryFile = store::ZentoryPath(store::EntryFileOf(number));
  // The slot update needs its entry file, so a missing one is made first; if that fails, -1 comes
  // back and no slot is written.
  if (!QFileInfo(platform::MapPath(entryFile)).isFile() && store::CreateZentoryFile(entryFile) != 0) return -1;
  // Place and state from the records; the provisional flag and the web bytes stay as they are.
  return store::UpdateZentorySlot(session, number, [&](store::ZentorySlot& slot) {
    slot.placeFile = static_cast<qint16>(file);
    slot.placeRecord = static_cast<qint16>(record);
    slot.state = state;
  });
}

// True also when the source does not exist, because there is nothing to keep. Call it once per
// file: QFile::copy refuses an existing target, so a second copy of the same file would count as a
// failure.
bool RunBackup::Copy(const QString& suitePath) {
  const QString source = platform::MapPath(suitePath);
  if (!QFileInfo(source).isFile()) return true;
  // The folder is made at the first real copy, so a run that copies nothing leaves no empty folder
  // behind.
  if (folder_.isEmpty() && !MakeFolder()) {
    failed_ = suitePath;
    return false;
  }
  const QString target = platform::MapPath(folder_) + QLatin1Char('/') + QFileInfo(source).fileName();
  // The sizes are compared as well, so a copy that came out short does not pass as a backup.
  if (!QFile::copy(source, target) || QFileInfo(target).size() != QFileInfo(source).size()) {
    failed_ = suitePath;
    return false;
  }
  return true;
}

bool RunBackup::MakeFolder() {
  const QString area = platform::MapPath(kBackupArea);
  if (!QDir().mkpath(area)) return false;
  const QString stamp = platform::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
  for (int n = 1; n < 1000; ++n) {
    const QString name = n == 1 ? stamp : stamp + QLatin1Char('-') + QString::number(n);
    // mkdir fails when the name exists, so making the folder is also what claims it: two runs in
    // the same second cannot end up with the same one. The second gets "-2" after the stamp.
    if (QDir(area).mkdir(name)) {
      folder_ = kBackupArea + QLatin1Char('\\') + name;
      return true;
    }
    // The name is not taken, so mkdir failed for another reason and further numbers would not
    // help.
    if (!QFileInfo(area + QLatin1Char('/') + name).exists()) return false;
  }
  return false;
}

QString ErrorListPath(RepairKind kind) {
  switch (kind) {
    case RepairKind::FD: return QStringLiteral("\\LXBASEGYO\\LXLGS\\syosiFDhukugen_err.txt");
    case RepairKind::ZN: return QStringLiteral("\\LXBASEGYO\\LXLGS\\syosiZNhukugen_err.txt");
    case RepairKind::SE: return QStringLiteral("\\LXBASEGYO\\LXLGS\\entorySEhukugen_err.txt");
    case RepairKind::ZE: break;
  }
  return QStringLiteral("\\LXBASEGYO\\LXELGS\\entoryZEhukugen_err.txt");
}

// Without ",$" there is no record in use and the state is registered. Codes 4 and 9 share one
// state, and codes not listed here also read as registered.
quint8 ZentoryStateFromRecord(const QString& holdingText) {
  if (!holdingText.contains(QStringLiteral(",$"))) return store::kStateRegistered;
  switch (store::RecordStateCode(holdingText)) {
    case 1: return store::kStateWithdrawn;
    case 2: return store::kStateMissing;
    case 4:
    case 9: return store::kStateDestroyed;
    default: return store::kStateRegistered;
  }
}

RepairOutcome RunRepair(frame::Session& session, RepairKind kind, int seMode, QStringList& lines,
                        const RepairProgress& progress) {
  RepairOutcome out;
  // True when the run changes the basic and holding records. SE in mode 1 writes place entries and
  // ZE writes entry slots, so those runs back up other files.
  const bool records = kind == RepairKind::FD || kind == RepairKind::ZN || (kind == RepairKind::SE && seMode == 0);
  // FD steps only in the repair pass, the others in the backup pass too: 50 lines make 50 steps
  // for FD and 100 for SE.
  const int total = static_cast<int>(lines.size()) * (kind == RepairKind::FD ? 1 : 2);
  int done = 0;
  auto step = [&] {
    ++done;
    if (progress) progress(done, total);
  };

  // Pass 1: the backup, before anything changes.
  RunBackup backup;
  // File numbers already copied: place files, or entry files in a ZE run. The two never mix, since
  // a run has one kind.
  QSet<int> copied;
  for (const QString& line : lines) {
    const Usable u = Parse(kind, line);
    bool ok = true;
    if (u.ok && records && !copied.contains(u.file)) {
      copied.insert(u.file);
      ok = backup.Copy(store::BsyosiPath(u.file)) && backup.Copy(store::LsyosiPath(u.file));
    } else if (u.ok && kind == RepairKind::SE && !copied.contains(u.file)) {
      copied.insert(u.file);
      ok = backup.Copy(store::SentoryPath(u.file));
    } else if (u.ok && kind == RepairKind::ZE && store::ValidMaterialNumber(u.a)) {
      // The entry file follows from the material number, not from the record place. Numbers that
      // are not valid need no copy, because SetZentoryPlaceByRecord refuses them before it writes.
      const int k = store::EntryFileOf(u.a);
      if (!copied.contains(k)) {
        copied.insert(k);
        ok = backup.Copy(store::ZentoryPath(k));
      }
    }
    if (!ok) {
      out.code = -1;
      out.failedCopy = backup.failed();
      return out;
    }
    if (kind != RepairKind::FD) step();
  }
  out.backupFolder = backup.folder();

  // Pass 2: the repairs.
  for (QString& line : lines) {
    step();
    const Usable u = Parse(kind, line);
    if (!u.ok) continue;
    if (kind == RepairKind::SE && seMode == 1) {
      // Mode 1 puts the record's number (a) into the place entry: "SneqZN,3,17,1234,1250" writes
      // 1234 at place 3-17. Mode 0 goes on below and writes 1250 (b) into both records.
      if (u.a < 1) line.prepend(u'x');
      else line.prepend(store::WriteSentorySlot(session, u.file, u.record, u.a) == 0 ? u'*' : u'%');
      continue;
    }
    if (kind == RepairKind::ZE) {
      if (u.a < 1) {
        line.prepend(u'x');
        continue;
      }
      const int rc = SetZentoryPlaceByRecord(session, u.a, u.file, u.record);
      line = rc == 0 ? QStringLiteral("*") + line : QStringLiteral("%") + line + QStringLiteral("//") + QString::number(rc);
      continue;
    }
    const int number = kind == RepairKind::FD ? u.a : u.b;
    if (number < 1) {  // FD: number 0; ZN: suggested 0; SE: place value below 1
      line.prepend(u'x');
      continue;
    }
    int basic = 0, holding = 0;
    if (kind == RepairKind::FD) {
      basic = RepairBsyosiStamp(session, u.file, u.record, number);
      holding = RepairLsyosiStamp(session, u.file, u.record, number);
    } else {
      // SE must replace a number that is already there; ZN only fills in a missing one.
      const int mode = kind == RepairKind::SE ? 1 : 0;
      basic = RepairBsyosiNumber(session, u.file, u.record, number, mode);
      holding = RepairLsyosiNumber(session, u.file, u.record, number, mode);
    }
    if (basic == 0 && holding == 0) line.prepend(u'*');
    else if (basic == 0) line = QStringLiteral("#") + line + QStringLiteral("//") + QString::number(holding);
    else if (holding == 0) line = QStringLiteral("=") + line + QStringLiteral("//") + QString::number(basic);
  }

  // Pass 3: the tally and the error list.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    const QChar mark = lines[i].isEmpty() ? QChar() : lines[i][0];
    if (mark == u'x') ++out.counts.noNumber;
    else if (mark == u'#') ++out.counts.holdingFailed;
    else if (mark == u'=') ++out.counts.basicFailed;
    else if (mark == u'%') ++out.counts.entryFailed;
    else if (mark == u'*') {
      ++out.counts.ok;
      lines.removeAt(i);
    }
  }
  // Lines that no repair touched are still in the list, so an error list can be written even when
  // no write failed.
  if (!lines.isEmpty()) {
    const QString path = ErrorListPath(kind);
    const QString native = platform::MapPath(path);
    platform::MakeFolders(QFileInfo(native).path());
    if (platform::SaveTextLines(native, lines) == 0) out.errorList = path;
    else out.errorListFailed = true;
  }
  return out;
}

}  // namespace lx::datamente
