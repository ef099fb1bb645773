#include "U_kousin.h"

#include "U_kuser.h"
#include "ui/MessageBox.h"

namespace lx::kuser {

namespace su = store::users;

TKousinDialog::TKousinDialog(TMainForm& main)
    : RosterUpdateDialog(&main, main.program().state.idFormat, KousinModeItems(main.program()),
                         QStringLiteral("lxz_kuser_3")),
      main_(main) {
  folderOfItem = [](int, const QString& item) { return KousinFolderOfItem(item); };
  connect(this, &RosterUpdateDialog::HelpRequested, this, [this] { main_.N5Click(2); });
}

bool TKousinDialog::Run(const su::KousinRun& run, const QStringList& lines) {
  const su::KousinOutcome o = UpdateFromFile(main_.program(), lines, run);
  if (o.result != 0) {
    ui::ShowMessage(this, o.message);
    return false;
  }
  ShowMarks(o.marked);
  bool refresh = false;
  ui::ShowMessage(this, KousinFinishMessage(o.marked, run.start, &refresh));
  if (refresh && main_.program().folderKind != 0) {
    RefreshFolder(main_.program());
    main_.ShowFolder();
  }
  return true;
}

}  // namespace lx::kuser
