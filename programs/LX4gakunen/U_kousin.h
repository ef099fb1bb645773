#pragma once
// The bulk grade update from a roster file: by ID across admission years (every ID checked before the first
// write) or by name within one folder; the processed lines are shown in the main grid.
#include "windows/users/RosterUpdateDialog.h"

namespace lx::gakunen {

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

}  // namespace lx::gakunen
