#include "windows/registration/RegistrationIdentity.h"

namespace lx::registrationwindow {

frame::ProgramInfo RegistrationProgramInfo() {
  frame::ProgramInfo i;
  i.mutexName = QStringLiteral("lx4ztou101");
  i.alreadyRunningText = QStringLiteral("既に起動しています！\n｛書誌登録｝or｛簡単書誌登録｝");
  i.tanmatuReader = frame::TanmatuReader::None;
  return i;
}

}  // namespace lx::registrationwindow
