#pragma once
// Updating enrolled pupils from a roster file, by ID or by name within one admission-year folder; the main
// window's folder is read again afterwards.
#include "U_kuser.h"
#include "windows/users/RosterUpdateDialog.h"

namespace lx::kuser {

// The shared roster update dialog; the program's update runs in it (runUpdate).
class TKousinDialog : public userforms::RosterUpdateDialog {
 public:
  explicit TKousinDialog(TMainForm& main);
};

}  // namespace lx::kuser
