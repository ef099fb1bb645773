/*
 * Connects the shared roster dialog to this program: runUpdate hands the chosen lines to
 * UpdateFromFile, shows the marked lines it returns, and has the main window's folder read again
 * when the finish message asks for it.
 */
#include "U_kousin.h"

#include "U_kuser.h"
#include "ui/MessageBox.h"

namespace lx::kuser {

namespace su = store::users;

namespace {

bool UpdateAndShow(TKousinDialog& d, TMainForm& main, const su::KousinRun& run, const QStringList& lines) {
  const su::KousinOutcome o = UpdateFromFile(main.program(), lines, run);
  if (o.result != 0) {
    ui::ShowMessage(&d, o.message);
    return false;
  }
  d.ShowMarks(o.marked);
  bool refresh = false;
  ui::ShowMessage(&d, KousinFinishMessage(o.marked, run.start, &refresh));
  // KousinFinishMessage sets refresh; with folderKind 0 no folder is open, so there is nothing to
  // read again.
  if (refresh && main.program().folderKind != 0) {
    RefreshFolder(main.program());
    main.ShowFolder();
  }
  return true;
}

}  // namespace

TKousinDialog::TKousinDialog(TMainForm& main)
    : RosterUpdateDialog(&main, main.program().state.idFormat, KousinModeItems(main.program()),
                         QStringLiteral("lxz_kuser_3")) {
  folderOfItem = [](int, const QString& item) { return KousinFolderOfItem(item); };
  runUpdate = [this, &main](const su::KousinRun& run, const QStringList& lines) {
    return UpdateAndShow(*this, main, run, lines);
  };
  connect(this, &RosterUpdateDialog::HelpRequested, this, [&main] { main.N5Click(2); });
}

}  // namespace lx::kuser
