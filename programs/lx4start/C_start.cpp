#include "C_start.h"

#include <QDir>

#include "frame/ReadonlyCheck.h"
#include "frame/WindowHints.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"

extern const char kLxBuildText[];

namespace lx::start {

const frame::ProgramInfo& StartProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 1;
    i.fileName = QStringLiteral("lx4start");
    i.caption = kStartCaption;
    i.mutexName = QStringLiteral("lx4start");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_start1"), QStringLiteral("lxz_start2"),
                                     QStringLiteral("lxz_start3")};
    // The start menu reads the terminal number without creating the file (it starts the terminal settings
    // program instead), fetches the build list itself rather than checking its own build at start, writes
    // its start line last and logs on the PC's own drive when the data drive is read-only.
    i.tanmatuReader = frame::TanmatuReader::NumberIfPresent;
    i.checksBuildAtStart = false;
    i.startLineLast = true;
    i.logsLocallyWhenReadOnly = true;
    i.startEvent = 6;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("ホームページのマニュアルを見る");
    i.helpItems.download = QStringLiteral("*このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.order = frame::kWindowItemsFirstOrder;
    i.helpItems.versionName = "N6";
    i.helpItems.downloadName = "N27";
    i.helpItems.manualName = "N28";
    i.helpItems.windowMenuName = "N72";
    i.helpItems.resetName = "N73";
    i.helpItems.rememberName = "N74";
    frame::UseWindowHints(i.helpItems);
    return i;
  }();
  return info;
}

void CStart::ReadCommandLine(const QStringList& arguments) {
  startArgument = arguments.size() > 1 ? std::max(0, platform::FieldInt(arguments[1])) : 0;
  startFolder = QDir::currentPath();
  networkStart = startFolder.startsWith(QStringLiteral("//")) || startFolder.startsWith(QStringLiteral("\\\\"));
}

void PrepareStartFolders(CStart& program) {
  frame::Session& s = program.session;
  if (!program.freshStart()) {
    frame::ReadReadonlyFlag(s);
    return;
  }
  frame::CheckReadonlyDrive(s);
  const QStringList folders = s.readOnly
      ? QStringList{QStringLiteral("C:\\LX4LGS")}
      : QStringList{QStringLiteral("\\LXBASEGYO"), QStringLiteral("\\LXBASEGYO\\HAITA"),
                    QStringLiteral("\\LXBASEGYO\\KIDOU")};
  for (const QString& f : folders) platform::MakeFolders(platform::MapPath(f));
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4FPTMP")));
}

}  // namespace lx::start
