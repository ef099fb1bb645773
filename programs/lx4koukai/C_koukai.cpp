/*
 * Describes the viewer to the frame and fills a CKoukai from the published files in its working
 * folder. The catalogue and notice loaders test that the file is there, read it through one
 * bounded reader, and take its date only when enough lines came back. The new-book lists depend on
 * the settings, so these must be filled before the catalogue is read.
 */
#include "C_koukai.h"

#include <QDir>
#include <QFileInfo>

#include "Update.h"
#include "menus/MakerPages.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SettingsText.h"
#include "platform/Shortcut.h"

extern const char kLxBuildText[];

namespace lx::koukai {

const frame::ProgramInfo& KoukaiProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 14;
    i.fileName = QStringLiteral("LX4koukai");
    i.caption = kKoukaiCaption;
    i.mutexName = QStringLiteral("lx4koukai014");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    i.checksBuildAtStart = false;
    i.manualAddress = menus::MakerManualAddress(QStringLiteral("lx4koukai"));
    return i;
  }();
  return info;
}

namespace {

// The lines of a published file in the working folder, when it stays within the bounds of a fetched one.
bool LoadBoundedLines(const QString& path, QStringList& lines) {
  // Cleared first, so a refused file leaves the caller an empty list.
  lines.clear();
  QByteArray bytes;
  // The size on disk is tested first, so that an oversized file is refused without loading it.
  if (QFileInfo(path).size() > kMaxPublishedBytes || !platform::ReadWholeFile(path, bytes) ||
      !WithinPublishedBounds(bytes))
    return false;
  QString text = platform::DecodeWithBom(bytes, platform::Encoding::Cp932);
  // Drops the raw bytes before the split, to lower the peak memory use.
  bytes = QByteArray();
  lines = platform::SplitLines(text);
  return true;
}

}  // namespace

QString CKoukai::FilePath(const QString& name) const { return QDir(workFolder).filePath(name); }

int CKoukai::LoadPublishedSettings() {
  publishedRead = holdinglists::ReadPublishedSettings(FilePath(holdinglists::kPublishedSettingsName), published);
  return publishedRead;
}

int CKoukai::LoadWebIndex() {
  // Reset before the tests, so a missing file leaves eleven empty lists and no lines;
  // localDataDate keeps its value on either failure.
  classLists = QList<QStringList>(kClassLists);
  catalogue.clear();
  const QString path = FilePath(holdinglists::kWebIndexName);
  if (!QFileInfo(path).isFile()) return -1;
  if (!LoadBoundedLines(path, catalogue) || catalogue.size() < 3) return -2;
  localDataDate = holdinglists::PublishedDate(catalogue);
  classLists = NewBookLists(catalogue, settings.NewBookLimit());
  return int(catalogue.size());
}

int CKoukai::LoadNotices() {
  const QString path = FilePath(holdinglists::kNoticesName);
  if (!QFileInfo(path).isFile()) return -1;
  // A missing file leaves the old notices in place, but from here on the reader has replaced them,
  // even on -2.
  if (!LoadBoundedLines(path, notices) || notices.size() < 2) return -2;
  localNoticeDate = holdinglists::PublishedDate(notices);
  return 0;
}

int MakeDesktopShortcut(const QString& programFile, const QString& workFolder) {
  const QString link = QDir(platform::DesktopFolder()).filePath(kShortcutName + QStringLiteral(".desktop"));
  if (QFileInfo::exists(link)) return 1;
  return platform::CreateShellShortcut(link, QDir::toNativeSeparators(programFile), QString(),
                                       QDir::toNativeSeparators(workFolder), kShortcutName);
}

}  // namespace lx::koukai
