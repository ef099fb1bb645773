#pragma once
// The duplicate-copy group editor lx4hukuhon (program code 13): several copies may run.
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::hukuhon {

inline const QString kHukuhonCaption = QStringLiteral("LXBASEV4・複本管理");
const frame::ProgramInfo& HukuhonProgramInfo();

struct CHukuhon {
  CHukuhon() { session.programCode = 13; }
  frame::Session session;
};

}  // namespace lx::hukuhon
