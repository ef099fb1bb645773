#include "U_kousin.h"

#include "U_gakunen.h"
#include "U_help.h"
#include "ui/MessageBox.h"

namespace lx::gakunen {

namespace su = store::users;

TKousinDialog::TKousinDialog(TMainForm& main)
    : RosterUpdateDialog(&main, main.program().state.idFormat,
                         QStringList{QStringLiteral("IDで更新")} + main.program().folders, QStringLiteral("lxz_gakunen_2")),
      main_(main) {
  folderOfItem = [](int, const QString& item) { return item; };
  connect(this, &RosterUpdateDialog::HelpRequested, this, [this] { main_.HelpDialog->ShowPage(1); });
}

bool TKousinDialog::Run(const su::KousinRun& run, const QStringList& lines) {
  const BulkOutcome o = RunBulkUpdate(main_.program(), lines, run);
  if (o.result != 0) {
    ui::ShowMessage(this, o.message);
    return false;
  }
  for (const QString& notice : o.notices) ui::ShowMessage(this, notice);
  ShowMarks(o.run.marked);
  if (o.gridFilled) main_.ShowGrid();
  ui::ShowMessage(this, o.message);
  return true;
}

}  // namespace lx::gakunen
