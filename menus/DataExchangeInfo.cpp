/*
 * Builds the start description that both exchange programs hand to the frame, mixing the caller's
 * values with fixed ones; a program changes its own fields on the returned copy.
 */
#include "menus/DataExchangeInfo.h"

#include "menus/MakerPages.h"

namespace lx::menus {

frame::ProgramInfo DataExchangeProgramInfo(int code, const QString& fileName, const QString& caption,
                                           const char* buildText, const QStringList& windowStateNames) {
  frame::ProgramInfo i;
  i.code = code;
  i.fileName = fileName;
  i.caption = caption;
  // File name and code joined: "a" with 12 gives "a12".
  i.mutexName = fileName + QString::number(code);
  i.buildText = buildText;
  i.windowStateNames = windowStateNames;
  i.tanmatuReader = frame::TanmatuReader::Number;
  i.readsSchoolSettings = false;
  i.startEvent = 1;
  i.logsEndLine = false;
  i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
  i.helpItems.remember = QStringLiteral("終了時の状態を保存");
  SetMakerAddresses(i);
  return i;
}

}  // namespace lx::menus
