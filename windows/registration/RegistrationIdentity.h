#pragma once
// What the holdings registration program and its simple edition tell the frame alike: one of them runs on a
// PC at a time (single instance "lx4ztou101", the same refusal text), and each reads its own records of the
// terminal settings before the frame's start order. Each program fills in the rest of its identity.
#include "frame/ProgramInfo.h"

namespace lx::registrationwindow {

frame::ProgramInfo RegistrationProgramInfo();

}  // namespace lx::registrationwindow
