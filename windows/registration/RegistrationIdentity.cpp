/*
 * Fills the frame's program description from constants both registration programs share and from
 * the values of the edition passed in.
 */
#include "windows/registration/RegistrationIdentity.h"

namespace lx::registrationwindow {

frame::ProgramInfo RegistrationProgramInfo(const RegistrationEdition& e) {
  frame::ProgramInfo i;
  i.mutexName = QStringLiteral("lx4ztou101");
  i.alreadyRunningText = QStringLiteral("既に起動しています！\n｛書誌登録｝or｛簡単書誌登録｝");
  i.tanmatuReader = frame::TanmatuReader::None;
  i.code = e.code;
  // fileName and windowState go through QLatin1String, one character per byte, so they must hold
  // Latin-1 text; Japanese wording belongs in the QString caption.
  i.fileName = QLatin1String(e.fileName);
  i.caption = e.caption;
  i.buildText = e.buildText;
  i.windowStateNames = QStringList{QLatin1String(e.windowState)};
  i.readsSchoolSettings = e.readsSchoolSettings;
  i.startEvent = e.startEvent;
  i.endEvent = e.endEvent;
  i.updateAtStartEvent = e.updateAtStartEvent;
  i.updateFromMenuEvent = e.updateFromMenuEvent;
  // The help menu: manual, the window submenu, download, version.
  i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::WindowMenu, frame::HelpItem::Download,
                       frame::HelpItem::Version};
  return i;
}

}  // namespace lx::registrationwindow
