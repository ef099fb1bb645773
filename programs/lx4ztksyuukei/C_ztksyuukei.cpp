/*
 * Supplies the re-tally window with what it needs besides the rebuild itself: the start-up
 * description, the terminal number, the four list files and the writing of a list to disk. Start
 * reads the control record, whose figures the window shows as current values, and the code tables,
 * which the window passes to the rebuild. Failures come back as negative codes or empty tables; no
 * message is shown here, so the caller decides what the user sees.
 */
#include "C_ztksyuukei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/SchoolSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "menus/MakerPages.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"

extern const char kLxBuildText[];

namespace lx::ztksyuukei {

const frame::ProgramInfo& RetallyProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 111;
    i.fileName = QStringLiteral("lx4ztksyuukei");
    i.caption = kRetallyCaption;
    i.buildText = kLxBuildText;
    // The window's state (lxz_zsyuukei_1) is the window's own: see TMainForm::LoadRetallyWindowState.
    i.tanmatuReader = frame::TanmatuReader::None;  // ReadRetallyTerminalNumber
    i.readsSchoolSettings = false;
    i.checksBuildAtStart = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    menus::SetMakerAddresses(i, QStringLiteral("lx4ztoukei"));
    return i;
  }();
  return info;
}

const ListFile& RetallyListFile(int list) {
  static const ListFile files[] = {
      {QStringLiteral("C:\\LX4fptmp\\分類不明リスト.txt"), QStringLiteral("分類不明リストはありません！")},
      {QStringLiteral("C:\\LX4fptmp\\費目不明リスト.txt"), QStringLiteral("費目不明リストはありません！")},
      {QStringLiteral("C:\\LX4fptmp\\受入不明リスト.txt"), QStringLiteral("受入年月日不明リストはありません！")},
      {QStringLiteral("C:\\LX4fptmp\\蔵書番号エラーリスト.txt"), QStringLiteral("蔵書番号エラーリストはありません！")},
  };
  // An index outside the four entries is pulled to the nearest one: 7 gives the material number
  // list, -1 the class list.
  return files[std::clamp(list, 0, 3)];
}

int ReadRetallyTerminalNumber(frame::Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(frame::kTanmatuSettingsPath, lines) < 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // The first matching line wins: "0,12" sets 12. A file without such a line still returns 0 and
    // leaves the number as it was.
    if (f.size() >= 2 && f[0] == QStringLiteral("0")) {
      session.terminalNumber = platform::FieldInt(f[1]);
      break;
    }
  }
  return 0;
}

int WriteRetallyList(const QStringList& lines, const QString& path) {
  if (lines.isEmpty()) return -1;
  const QString native = platform::MapPath(path);
  // The folder is made before saving, so the first output does not depend on it being there
  // already.
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(native, lines) == 0 ? 0 : -2;
}

void CZtksyuukei::Start() {
  // The control record is read, never created here: the rebuild only writes one that exists.
  if (!QDir(platform::MapPath(store::kCollectionRoot)).exists()) ebaseRead = -1;
  else if (!QFile::exists(platform::MapPath(store::EbasePath()))) ebaseRead = -2;
  else ebaseRead = store::ReadEbase(ebase) == 0 ? 0 : -3;
  auto load = [](const char* file, QStringList& lines) {
    // A table that cannot be read is left empty, not partly filled, and the start goes on.
    if (platform::LoadTextLines(frame::CodeTablePath(QString::fromLatin1(file)), lines) < 0) lines.clear();
  };
  load("HIMOKU.csv", tables.himoku);
  load("SIRYOU.csv", tables.siryou);
  load("SYUBETU.csv", tables.syubetu);
  load("MISE.csv", tables.mise);
}

}  // namespace lx::ztksyuukei
