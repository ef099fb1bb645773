/*
 * Reads the terminal number from the terminal settings file or, when there is no such file, writes
 * one with the main terminal's defaults and reports that by a message and -1.
 */
#include "index/MainTerminalSettings.h"

#include <QFileInfo>

#include "frame/TanmatuSettings.h"
#include "platform/Paths.h"

namespace lx::index {

// Each entry is a code followed by its values, as in "37,1,1,1". The codes have gaps (12 is
// followed by 19), so an entry's position is not its code.
QStringList MainTerminalDefaultSet() {
  return {"0,0",  "1,101", "2,102",  "3,103",  "4,407", "5,7",  "6,502", "7,509",  "8,503",
          "9,2",  "10,3",  "11,401", "12,302", "19,0",  "20,0", "21,0",  "22,0,0", "23,0,0,0,0",
          "24,0", "25,0",  "31,0",   "32,1",   "33,0",  "34,1", "35,1",  "36,0",   "37,1,1,1",
          "39,0", "41,0",  "42,0",   "43,0",   "44,0",  "45,0", "46,1",  "47,0",   "48,0"};
}

int ReadTanmatuMainDefaults(frame::Session& session, QString& createdMessage) {
  // A file that is there but cannot be read is left as it is.
  if (QFileInfo(platform::MapPath(frame::kTanmatuSettingsPath)).isFile()) {
    frame::ReadTanmatuNumberIfPresent(session);
    return 0;
  }
  frame::WriteTanmatuSet(frame::NewTerminalSet(MainTerminalDefaultSet()));
  createdMessage = kMainTerminalInitialisedText;
  return -1;
}

}  // namespace lx::index
