/*
 * Connects the shared roster update dialog to this program's bulk update. The dialog hands over
 * the run and the roster lines through runUpdate, RunBulkUpdate does the work, and the outcome
 * goes back to the dialog and the main grid.
 */
#include "U_kousin.h"

#include "U_gakunen.h"
#include "U_help.h"
#include "ui/MessageBox.h"

namespace lx::gakunen {

namespace su = store::users;

namespace {

// A non-zero result shows only the message and leaves list and grid as they were. A run stopped
// midway by an invalid ID still has result 0, so its notices come first and its marks are shown.
bool UpdateAndShow(TKousinDialog& d, TMainForm& main, const su::KousinRun& run, const QStringList& lines) {
  const BulkOutcome o = RunBulkUpdate(main.program(), lines, run);
  if (o.result != 0) {
    ui::ShowMessage(&d, o.message);
    return false;
  }
  for (const QString& notice : o.notices) ui::ShowMessage(&d, notice);
  d.ShowMarks(o.run.marked);
  if (o.gridFilled) main.ShowGrid();
  ui::ShowMessage(&d, o.message);
  return true;
}

}  // namespace

TKousinDialog::TKousinDialog(TMainForm& main)
    : RosterUpdateDialog(&main, main.program().state.idFormat,
                         QStringList{QStringLiteral("IDで更新")} + main.program().folders, QStringLiteral("lxz_gakunen_2")) {
  // The items after the first are the folder names themselves, so no translation is needed.
  folderOfItem = [](int, const QString& item) { return item; };
  runUpdate = [this, &main](const su::KousinRun& run, const QStringList& lines) {
    return UpdateAndShow(*this, main, run, lines);
  };
  connect(this, &RosterUpdateDialog::HelpRequested, this, [&main] { main.HelpDialog->ShowPage(1); });
}

}  // namespace lx::gakunen
