#pragma once
// Updating enrolled pupils from a roster file, by ID or by name within one admission-year folder; the main
// window's folder is read again afterwards.
#include "windows/users/RosterUpdateDialog.h"

namespace lx::kuser {

class TMainForm;

class TKousinDialog : public userforms::RosterUpdateDialog {
  Q_OBJECT

 public:
  explicit TKousinDialog(TMainForm& main);

 protected:
  bool Run(const store::users::KousinRun& run, const QStringList& lines) override;

 private:
  TMainForm& main_;
};

}  // namespace lx::kuser
