/*
 * Holds the values behind the creation of a check medium and writes that medium. LoadSettings has
 * to run first, because Prepare and Recount scan with the last material number and the lending
 * flag it reads. Both refill the block list and the counts, and the capacity, overwrite check and
 * creation then work from them, so CreateMedium needs the range that was counted last. The free
 * functions read settings, shape numbers for display, and collect the portable checker with its
 * libraries by following ELF names.
 */
#include "C_ztenken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QSet>

#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/ElfNames.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/lending/LendingPaths.h"
#include "inventory/CheckCreation.h"

extern const char kLxBuildText[];

namespace lx::ztenken {

// The static is filled on the first call, and later calls return a reference to the same object.
const frame::ProgramInfo& ZtenkenProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 106;
    i.fileName = QStringLiteral("lx4ztenken");
    i.caption = kZtenkenCaption;
    i.mutexName = QStringLiteral("lx4ztenken106");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_ztenken_1"), QStringLiteral("lxz_ztenken_2"),
                                     QStringLiteral("lxz_ztenken_3"), QStringLiteral("lxz_ztenken_4")};
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.versionName = "N5";
    i.helpItems.downloadName = "N9";
    i.helpItems.manualName = "WEB1";
    i.helpItems.resetName = "N12";
    i.helpItems.rememberName = "N13";
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual,       frame::HelpItem::Download,
                         frame::HelpItem::WindowMenu,   frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

QString PrintWorkbookDownloadAddress(int spreadsheet) {
  return menus::MakerWorkbookAddress(QStringLiteral("LX4fptenken"), spreadsheet == 1);
}

QString ReadRegistrationFormat() {
  QStringList f;
  if (frame::ReadSystemRecord(4, f) != 0 || f.size() < 9) return {};
  // Field 0 is left out. The last field taken has index 8, which is why a record of fewer than
  // nine fields is refused above.
  return f.mid(1, 8).join(QLatin1Char(','));
}

int ReadLastMaterialNumber() {
  platform::MakeFolders(platform::MapPath(store::kCollectionRoot));
  QByteArray b;
  if (store::ReadRange(platform::MapPath(store::EbasePath()), 0, 4, b) != 0) return 0;
  // The number is stored little-endian at the start of the file: the bytes 10 27 00 00 give 10000.
  return platform::GetLe32(b.constData());
}

int NumberBoxValue(const QString& text) {
  // Only the end of an overlong text counts: "1234567" becomes "234567" and gives 234567, while
  // "12a" fails to convert and gives 0.
  const QString t = text.size() > 6 ? text.right(6) : text;
  bool ok = false;
  const int v = t.toInt(&ok);
  return ok ? v : 0;
}

// Each step divides by 1024 and drops the remainder, but the unit changes only at 3000. So 2999 KB
// stays in KB, and 3000 KB is shown as 2 MB. A negative size returns false and leaves both outputs
// as they were.
bool FreeSpaceText(qint64 bytes, QString& number, QString& unit) {
  if (bytes < 0) return false;
  const qint64 k = bytes / 1024;
  if (k < 3000) {
    number = QString::number(k), unit = QStringLiteral("KB");
  } else if (k / 1024 < 3000) {
    number = QString::number(k / 1024), unit = QStringLiteral("MB");
  } else {
    number = QString::number(k / 1024 / 1024), unit = QStringLiteral("GB");
  }
  return true;
}

namespace {
// The libraries a PC without the suite may lack: Qt and what Qt brings.
bool IsCarriedLibrary(const QString& name) {
  // Matching by prefix accepts names with a version, such as libQt6Core.so.6. A name outside this
  // list, such as libc.so.6, is neither copied nor followed further.
  static const char* kPrefixes[] = {"libQt6", "libicu", "libdouble-conversion", "libpcre2-16", "libb2", "libmd4c"};
  for (const char* p : kPrefixes)
    if (name.startsWith(QLatin1String(p))) return true;
  return false;
}
}  // namespace

// Takes the libraries and platform plugins mapped into this process as the source, then walks the
// needed names of the checker and the plugins until no new carried library turns up.
QList<PortableFile> PortableCheckerFiles() {
  const QString program = platform::FindProgram(kPortableCheckerName);
  if (program.isEmpty()) return {};
  // This process's carried libraries by the name the loader asks for, and its platform plugins (with the X
  // one beside them, which a notebook's desktop uses).
  QHash<QString, QString> loaded;
  QStringList plugins;
  QString libraryFolder;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (maps.open(QIODevice::ReadOnly)) {
    QSet<QString> seen;
    for (const QByteArray& line : maps.readAll().split('\n')) {
      const qsizetype at = line.indexOf('/');
      // Mappings with no slash, such as anonymous memory or the heap, name no file.
      if (at < 0) continue;
      const QString path = QString::fromLocal8Bit(line.mid(at)).trimmed();
      // A library is usually mapped in several segments and so appears on several lines; its ELF
      // names are read once.
      if (seen.contains(path)) continue;
      seen.insert(path);
      const QString name = QFileInfo(path).fileName();
      if (path.contains(QLatin1String("/plugins/platforms/"))) {
        plugins << path;
      } else if (IsCarriedLibrary(name)) {
        platform::ElfNames names;
        // The key is the soname, since that is what needed entries hold. The mapped file may carry
        // a longer version in its name than the one asked for.
        if (platform::ReadElfNames(path, names) && !names.soname.isEmpty()) loaded.insert(names.soname, path);
        // The folder of the Qt core library serves below for libraries that are needed but not
        // mapped in this process.
        if (name.startsWith(QLatin1String("libQt6Core"))) libraryFolder = QFileInfo(path).path();
      }
    }
  }
  // The X plugin is looked for beside the first plugin found, and added only if it exists and is
  // not listed yet.
  if (!plugins.isEmpty()) {
    const QString x = QFileInfo(plugins[0]).path() + QStringLiteral("/libqxcb.so");
    if (!plugins.contains(x) && QFileInfo::exists(x)) plugins << x;
  }

  QList<PortableFile> out{{program, tenken::kPortableCheckerFile}};
  QStringList asked;
  platform::ElfNames names;
  if (platform::ReadElfNames(program, names)) asked = names.needed;
  for (const QString& plugin : plugins) {
    out << PortableFile{plugin, kPortableLibraryFolder + QStringLiteral("/platforms/") + QFileInfo(plugin).fileName()};
    if (platform::ReadElfNames(plugin, names)) asked << names.needed;
  }
  // Each library under the name the loader asks for, and what it asks for in turn.
  QSet<QString> taken;
  // The list grows while it is walked, so the size is read anew on each turn. The set of taken
  // names ends the walk when libraries need each other, and keeps one library from being copied
  // twice.
  for (qsizetype i = 0; i < asked.size(); ++i) {
    // The name is copied out because appending to the list further down may move its elements.
    const QString name = asked[i];
    if (!IsCarriedLibrary(name) || taken.contains(name)) continue;
    taken.insert(name);
    QString path = loaded.value(name);
    if (path.isEmpty() && !libraryFolder.isEmpty() && QFileInfo::exists(libraryFolder + QLatin1Char('/') + name))
      path = libraryFolder + QLatin1Char('/') + name;
    // A carried library found in neither place is left out of the list; this does not make the
    // function fail.
    if (path.isEmpty()) continue;
    // The source is resolved through symbolic links to the real file, while the target keeps the
    // name the loader will look for.
    out << PortableFile{QFileInfo(path).canonicalFilePath(), kPortableLibraryFolder + QLatin1Char('/') + name};
    if (platform::ReadElfNames(path, names)) asked << names.needed;
  }
  return out;
}

int PortableCheckerKb() {
  const QList<PortableFile> files = PortableCheckerFiles();
  if (files.isEmpty()) return kPortableCheckerKb;
  qint64 bytes = 0;
  for (const PortableFile& f : files) bytes += QFileInfo(f.source).size();
  // Adding 1023 rounds up: 1024 bytes give 1 KB and 1025 bytes give 2.
  return static_cast<int>((bytes + 1023) / 1024);
}

bool CopyPortableChecker(QChar drive) {
  const QList<PortableFile> files = PortableCheckerFiles();
  if (files.isEmpty()) return false;
  // The medium's root is taken as the folder of the mapped checker path, so every target is placed
  // relative to where the checker itself goes.
  const QString root = QFileInfo(platform::MapPath(tenken::MediumPath(drive, tenken::kPortableCheckerFile))).path();
  for (const PortableFile& f : files) {
    const QString target = root + QLatin1Char('/') + f.target;
    QByteArray bytes;
    if (!platform::MakeFolders(QFileInfo(target).path()) || !platform::ReadWholeFile(f.source, bytes) ||
        !platform::WriteFileAtomic(target, bytes))
      return false;
    // The written copy has to get the execute permission of its source to be startable. The result
    // of this call does not change the return value.
    QFile::setPermissions(target, QFile::permissions(f.source));
  }
  return true;
}

CZtenken::CZtenken() = default;

void CZtenken::LoadSettings() {
  programFolder = QDir::currentPath();
  registrationFormat = ReadRegistrationFormat();
  lendingMoved = store::lending::CheckKasiDirIdou() == 1;
  lastNumber = ReadLastMaterialNumber();
  const QDate d = platform::Today();
  startDate = d.toString(QStringLiteral("yyyy/MM/dd"));
}

// Range 0 to 0 means no bounds. Only here is registeredTotal set, so it keeps the count of the
// whole collection after a Recount has narrowed the other figures.
void CZtenken::Prepare() {
  blocks.clear();
  registeredTotal = tenken::ScanCheckRange(0, 0, blocks, lastNumber);
  lentTotal = tenken::CountLentInRange(lendingMoved, 0, 0);
  toCheck = registeredTotal;
}

// Replaces the blocks, toCheck and lentTotal together, so that the three describe the same range.
void CZtenken::Recount(int start, int end) {
  blocks.clear();
  toCheck = tenken::ScanCheckRange(start, end, blocks, lastNumber);
  lentTotal = tenken::CountLentInRange(lendingMoved, start, end);
}

int CZtenken::RequiredCapacityKb(bool copyChecker) const {
  // Each block counts as 32 KB: ten blocks need 320 KB, and 1620 KB with the checker at its
  // fallback size of 1300.
  return static_cast<int>(blocks.size()) * 32 + (copyChecker ? PortableCheckerKb() : 0);
}

bool CZtenken::BlockFilesOnDrive(QChar drive) const { return tenken::AnyBlockFileExists(drive, blocks); }

int CZtenken::CreateMedium(QChar drive, int start, int end, const QString& startText, const QString& endText,
                           bool copyChecker, const std::function<void()>& progress, bool& copied) const {
  // Cleared first, so that every early return below reports the checker as not copied.
  copied = false;
  tenken::CreationValues v;
  v.startDate = startDate;
  v.schoolNumber = session.school.schoolNumberText;
  v.schoolName = session.school.schoolName;
  v.barcodeFormat = registrationFormat;
  v.startText = startText;
  v.endText = endText;
  v.lastNumber = lastNumber;
  v.registeredTotal = registeredTotal;
  v.toCheck = toCheck;
  v.lentTotal = lentTotal;
  // If the base file fails, the block list is not attempted. Both failures give the same code, -3.
  if (tenken::WriteNewCheckBase(drive, v) != 0 || tenken::SaveEntoryList(drive, blocks) != 0) return -3;
  const int r = tenken::CreateCheckBlocks(drive, lendingMoved, start, end, blocks, progress);
  if (r < 0) return r;
  // The checker comes last, after all check data are written. A failed copy still returns 0, so
  // the caller has to look at copied together with copyChecker to tell a failure from a copy that
  // was not requested.
  copied = copyChecker && CopyPortableChecker(drive);
  return 0;
}

void CZtenken::Log(int kind, const QString& event, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, event, message, detail);
}

}  // namespace lx::ztenken
