#pragma once
// What the holdings registration program and its simple edition tell the frame alike: one of them runs on a
// PC at a time (single instance "lx4ztou101", the same refusal text), and each reads its own records of the
// terminal settings before the frame's start order. Each program gives the rest of its identity as an edition.
#include "frame/ProgramInfo.h"

namespace lx::registrationwindow {

// What one registration program is: its code and file, its caption and build, its window-state name, whether
// the frame reads the school settings for it, and the log events of its start, end and updates.
struct RegistrationEdition {
  int code = 0;
  const char* fileName = "";
  QString caption;
  const char* buildText = nullptr;
  const char* windowState = "";
  bool readsSchoolSettings = true;
  int startEvent = 0;
  int endEvent = 0;
  int updateAtStartEvent = 0;
  int updateFromMenuEvent = 0;
};

frame::ProgramInfo RegistrationProgramInfo(const RegistrationEdition& edition);

}  // namespace lx::registrationwindow
