#pragma once
// The counter's main window: the lending, return and reservation pages, the status area and the privacy
// countdown. The rules are the program unit's (C_counter.h); the window copies the desk into its controls.
#include "C_counter.h"
#include "windows/counter/CounterMainForm.h"

class QAction;
class QMenu;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::counterwindow {
struct DeskPageControls;
class TDueDatePanel;
class TKenvDialog;
class TKobetuDialog;
class TMenuPanels;
}  // namespace lx::counterwindow

namespace lx::counter {

// The windows both counters share (counterwindow/).
using counterwindow::TDueDatePanel;
using counterwindow::TKenvDialog;
using counterwindow::TKobetuDialog;
using counterwindow::TMenuPanels;

class THikiateDialog;
class TRegistrationPanel;
class THikiatePanels;
class TUserPanels;
class TYoyakuPanels;

// The shared controls (the pages, the totals, the status labels, the dialogs) are the CounterMainForm's.
class TMainForm : public counterwindow::CounterMainForm {
  Q_OBJECT

 public:
  explicit TMainForm(CCounter& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate() override;
  bool FormCloseQuery() override;

  // Key handlers of the scan fields (Enter only; every other key only disarms the key guard).
  void EkasiuserbarKeyPress();
  void EkasisiryoubarKeyPress();
  void EhensiryoubarKeyPress();
  void EyoyakuuserbarKeyPress();
  void EyoyakusiryoubarKeyPress();
  void ByoyakuokClick();
  void BkasisyoriClick() override;
  void BremovekasisiryouClick() override;
  void BkasiallcheckClick() override;
  void BhensiryouClick() override;
  void BhenallcheckClick() override;
  void CLBhensiryouClick(int row) override;
  void BuskakuninClick() override;
  void LBkozinkasiClick();
  void Bkozin_henbookClick();
  void Label103Click() override;
  void LclosePsrerrClick();
  void PCcounterChange(int index) override;
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N14Click();
  void N16Click();
  void N22Click();
  void N3Click();
  // The first field of the page in front: the user field of the lending and reservation pages, the item field
  // of the return page.
  void FocusFirstFieldOfPage();
  // The page's next scan field: the user field while it is empty, else the item field.
  void FocusScanField();
  // A floating panel about to be shown from a menu or link: the others shown before it (the barcode-format
  // panel, the user search, the opened notice strip) close, so that none stays under it.
  void ShowingPanel(const QWidget* panel);
  // The menu items of the launches, the panels and the maintenance tools.
  void N8Click();
  void N15Click();
  void N17Click();
  void N18Click();
  void N20Click();
  void N23Click();
  void N24Click();
  void N26Click();
  void N27Click();
  void N29Click();
  void N30Click();
  void N33Click();
  void N34Click();
  void detanobakkuappu1Click();
  // A touch gesture on the main window (ui::GestureId).
  void FormGesture(int id) override;
  void TcheckerTimer() override;

  bool started() const { return started_; }

  QWidget* TSyoyaku = nullptr;
  QPushButton* Bkozin_henbook = nullptr;
  QWidget* Psrerr = nullptr;
  QListWidget* LBsrerr = nullptr;
  QPushButton* LclosePsrerr = nullptr;
  QLineEdit* Eyoyakuuserbar = nullptr;
  QLineEdit* Eyoyakusiryoubar = nullptr;
  QLabel* Lyoyakuuserinfo = nullptr;
  QLabel* Lyoyakusiryouinfo = nullptr;
  QLabel* Lyoyakukasiinfo = nullptr;
  QLabel* Lhukuhon = nullptr;
  QListWidget* CLByoyakudata = nullptr;
  QPushButton* Byoyakuok = nullptr;
  QLabel* Lchkasinum = nullptr;
  QLabel* Lizitaimode = nullptr;
  QPushButton* BBclose = nullptr;
  QMenu* N1 = nullptr;
  QAction* N8 = nullptr;
  QAction* N15 = nullptr;
  QAction* N17 = nullptr;
  QAction* N18 = nullptr;
  QAction* N20 = nullptr;
  QAction* N23 = nullptr;
  QAction* N24 = nullptr;
  QAction* N26 = nullptr;
  QAction* N27 = nullptr;
  QAction* N29 = nullptr;
  QAction* N30 = nullptr;
  QAction* N33 = nullptr;
  QAction* N34 = nullptr;
  QAction* detanobakkuappu1 = nullptr;
  QLabel* IMGges2 = nullptr;
  QLabel* IMGges3 = nullptr;
  QLabel* Image2 = nullptr;
  // The hold dialog, made with the window and kept for the program's life.
  THikiateDialog* HikiateDialog = nullptr;
  // The hold-notice and expired-holds panels.
  THikiatePanels* HikiatePanels = nullptr;
  // The new-user and user-search panels, and the reservation-file panel with the reservation list's edits.
  TUserPanels* UserPanels = nullptr;
  TYoyakuPanels* YoyakuPanels = nullptr;
  // The registration panel of unregistered books.
  TRegistrationPanel* RegistrationPanel = nullptr;
  // What a panel's routine left, shown as a page routine's.
  void CarryAction(const PageAction& action) { Carry(action); }
  // The desk into the controls again, after a panel's rule changed it.
  void ShowDeskAgain() { ShowDesk(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows what a page routine left: its messages, its question, its hand-over.
  void Carry(const PageAction& action);
  // Copies the desk into the controls and runs the countdown's timer as the desk says.
  void ShowDesk() override;
  // The reservation marks and files disagree: tell the operator and offer the lending-status program.
  void OfferLoanStatus(const store::lending::LoanCountResult& check);
  // `lendingLockHeld`: the return commit that opens the dialog holds the item's lending-file lock.
  void OpenHoldRequest(const circulation::HoldDialogRequest& request, bool lendingLockHeld = true);
  circulation::HoldDialogOpener Opener();
  QLineEdit* FieldOf(int field) const override;
  counterwindow::DeskPageControls DeskPages() const;
  void Launch(const QString& item);

  CCounter& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
};

}  // namespace lx::counter
