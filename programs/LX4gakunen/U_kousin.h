#pragma once
// The bulk grade update from a roster file: by ID across admission years (every ID checked before the first
// write) or by name within one folder; the processed lines are shown in the main grid.
#include "U_gakunen.h"
#include "windows/users/RosterUpdateDialog.h"

namespace lx::gakunen {

// The shared roster update dialog; the program's update runs in it (runUpdate).
class TKousinDialog : public userforms::RosterUpdateDialog {
 public:
  explicit TKousinDialog(TMainForm& main);
};

}  // namespace lx::gakunen
