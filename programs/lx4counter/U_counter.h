#pragma once
// The counter's main window: the lending, return and reservation pages, the status area and the privacy
// countdown. The rules are the program unit's (C_counter.h); the window copies the desk into its controls.
#include <QMainWindow>

#include "C_counter.h"
#include "counterwindow/CounterWindowLinks.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class GestureArea;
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

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CCounter& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  // Key handlers of the scan fields (Enter only; every other key only disarms the key guard).
  void EkasiuserbarKeyPress();
  void EkasisiryoubarKeyPress();
  void EhensiryoubarKeyPress();
  void EyoyakuuserbarKeyPress();
  void EyoyakusiryoubarKeyPress();
  void ByoyakuokClick();
  void BkasisyoriClick();
  void BremovekasisiryouClick();
  void BkasiallcheckClick();
  void BhensiryouClick();
  void BremovehensiryouClick();
  void BhenallcheckClick();
  void CLBhensiryouClick(int row);
  void BuskakuninClick();
  void LBkozinkasiClick();
  void Bkozin_henbookClick();
  void Label103Click();
  void LclosePsrerrClick();
  void PCcounterChange(int index);
  void N10Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N14Click();
  void N16Click();
  void N22Click();
  void N3Click();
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
  void FormGesture(int id);
  void TcheckerTimer();

  bool started() const { return started_; }

  QTabWidget* PCcounter = nullptr;
  QWidget* TSkasi = nullptr;
  QWidget* TShen = nullptr;
  QWidget* TSyoyaku = nullptr;
  QLineEdit* Ekasiuserbar = nullptr;
  QLineEdit* Ekasisiryoubar = nullptr;
  QLabel* Lkasiuserinfo = nullptr;
  QListWidget* CLBkasisiryou = nullptr;
  QLabel* Luszan = nullptr;
  QLabel* Pkasiover = nullptr;
  QPushButton* Bkasisyori = nullptr;
  QPushButton* Bremovekasisiryou = nullptr;
  QPushButton* Bkasiallcheck = nullptr;
  QPushButton* Buskakunin = nullptr;
  QLineEdit* Ehensiryoubar = nullptr;
  QLabel* Lhenuserinfo = nullptr;
  QListWidget* CLBhensiryou = nullptr;
  QPushButton* Bhensiryou = nullptr;
  QPushButton* Bremovehensiryou = nullptr;
  QPushButton* Bhenallcheck = nullptr;
  QWidget* Pkozinkasi = nullptr;
  QListWidget* LBkozinkasi = nullptr;
  QPushButton* Bkozin_henbook = nullptr;
  QPushButton* Label103 = nullptr;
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
  QLabel* Ltmonth = nullptr;
  QLabel* Ltday = nullptr;
  QLabel* Ltweek = nullptr;
  QLabel* Lhmonth = nullptr;
  QLabel* Lhday = nullptr;
  QLabel* Lhweek = nullptr;
  QLabel* Lckasinum = nullptr;
  QLabel* Ltkasinum = nullptr;
  QLabel* Lcyoyakunum = nullptr;
  QLabel* Lchkasinum = nullptr;
  QLabel* LsintyakuOK = nullptr;
  QLabel* LmitourokuOK = nullptr;
  QLabel* LopacOK = nullptr;
  QLabel* Lopacmode = nullptr;
  QLabel* Lizitaimode = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lkasidir = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Ltimer = nullptr;
  QPushButton* BBclose = nullptr;
  QTimer* Tchecker = nullptr;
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
  ui::GestureArea* GMtouch1 = nullptr;
  QLabel* IMGtoutch1 = nullptr;
  QLabel* IMGges2 = nullptr;
  QLabel* IMGges3 = nullptr;
  QLabel* Image2 = nullptr;
  // The barcode-format and update-history panels.
  TMenuPanels* MenuPanels = nullptr;
  // The hold dialog, made with the window and kept for the program's life.
  THikiateDialog* HikiateDialog = nullptr;
  TKenvDialog* KenvDialog = nullptr;
  // What the shared dialogs change on this window.
  counterwindow::CounterWindowLinks links;
  TKobetuDialog* KobetuDialog = nullptr;
  // The hold-notice and expired-holds panels.
  THikiatePanels* HikiatePanels = nullptr;
  // The due-date panel Pcal.
  TDueDatePanel* DueDatePanel = nullptr;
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
  void ShowDesk();
  void ShowTotals();
  // The reservation marks and files disagree: tell the operator and offer the lending-status program.
  void OfferLoanStatus(const store::lending::LoanCountResult& check);
  void HandOver(int field);
  void OpenHoldRequest(const circulation::HoldDialogRequest& request);
  circulation::HoldDialogOpener Opener();
  QLineEdit* FieldOf(int field) const;
  counterwindow::DeskPageControls DeskPages() const;
  void Launch(const QString& item);

  CCounter& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool showingPage_ = false;
};

}  // namespace lx::counter
