#pragma once
// What the main windows of both counters (the counter's and the simple counter's) have alike: the date line,
// the lending and return pages with their buttons, the user's-loans panel, the library's totals, the status
// labels the shared dialogs change, the privacy timer, the gestures and the dialogs both make. Each program's
// TMainForm derives from it, lays the parts out as its own window has them and adds its own pages, panels and
// menus; the handlers are the program's (the shared controls are wired to them here).
#include <QMainWindow>
#include <QSize>

#include "windows/counter/CounterWindowLinks.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace lx::circulation {
struct CounterState;
}
namespace lx::ui {
class GestureArea;
}

namespace lx::counterwindow {

class TDueDatePanel;
class TKenvDialog;
class TKobetuDialog;
class TMenuPanels;

class CounterMainForm : public QMainWindow {
  Q_OBJECT

 public:
  CounterMainForm(circulation::CounterState& state, QWidget* parent);

  virtual void FormActivate() = 0;
  virtual bool FormCloseQuery() = 0;
  virtual void BkasisyoriClick() = 0;
  virtual void BremovekasisiryouClick() = 0;
  virtual void BkasiallcheckClick() = 0;
  virtual void BuskakuninClick() = 0;
  virtual void BhensiryouClick() = 0;
  void BremovehensiryouClick();
  virtual void BhenallcheckClick() = 0;
  virtual void CLBhensiryouClick(int row) = 0;
  virtual void Label103Click() = 0;
  virtual void PCcounterChange(int index) = 0;
  // A touch gesture on the main window (ui::GestureId).
  virtual void FormGesture(int id) = 0;
  virtual void TcheckerTimer() = 0;

  QTabWidget* PCcounter = nullptr;
  QWidget* TSkasi = nullptr;
  QWidget* TShen = nullptr;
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
  QPushButton* Label103 = nullptr;
  QLabel* Ltmonth = nullptr;
  QLabel* Ltday = nullptr;
  QLabel* Ltweek = nullptr;
  QLabel* Lhmonth = nullptr;
  QLabel* Lhday = nullptr;
  QLabel* Lhweek = nullptr;
  QLabel* Lckasinum = nullptr;
  QLabel* Ltkasinum = nullptr;
  QLabel* Lcyoyakunum = nullptr;
  // The status labels; each window makes them in its own order.
  QLabel* Ltimer = nullptr;
  QLabel* LsintyakuOK = nullptr;
  QLabel* LmitourokuOK = nullptr;
  QLabel* LopacOK = nullptr;
  QLabel* Lopacmode = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lkasidir = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* IMGtoutch1 = nullptr;
  QTimer* Tchecker = nullptr;
  ui::GestureArea* GMtouch1 = nullptr;
  // The barcode-format and update-history panels.
  TMenuPanels* MenuPanels = nullptr;
  // The lending-conditions dialog, the per-library dialog and the due-date panel Pcal.
  TKenvDialog* KenvDialog = nullptr;
  TKobetuDialog* KobetuDialog = nullptr;
  TDueDatePanel* DueDatePanel = nullptr;
  // What the shared dialogs change on this window.
  CounterWindowLinks links;

 protected:
  // The desk into the controls.
  virtual void ShowDesk() = 0;
  // The scan field of a circulation::ScanField: here the lending page's user and item fields and the return
  // page's field; nullptr for none.
  virtual QLineEdit* FieldOf(int field) const;

  // The date line: `title`, today's date and the due date, each as "12月27日（日曜日）".
  QHBoxLayout* MakeDateHead(QWidget* parent, const QString& title);
  // The page control with the lending and return pages. `captions`: the counter's hint beside the user field,
  // the caption of the pending list and the tip of "確認".
  void MakeDeskPages(QWidget* parent, bool captions);
  // The user's-loans panel "貸出中資料一覧：" with its list and "このパネルを閉じる", hidden.
  void MakeLoansPanel(QWidget* parent);
  // The privacy timer, the form events and the shared controls wired to the handlers; their object names.
  void ConnectDeskControls();
  // The gesture area of the main window.
  void MakeGestureArea(bool active);
  // The status labels and "確認" handed to the shared dialogs; then the lending-conditions dialog and the
  // per-library dialog, as the counters make them at start.
  void MakeSettingsDialogs();

  void ShowTotals();
  // A menu-bar item that a function key also triggers ("貸出&･f1", N10, F1).
  QAction* AddKeyItem(const QString& caption, const char* name, Qt::Key key);
  // "ヘルプ" (Mhelp) opened with "WEBマニュアル" (N5) and "このメニューの最新版をダウンロード" (N21).
  struct HelpMenuHead {
    QMenu* menu;
    QAction* manual;
    QAction* download;
  };
  HelpMenuHead AddHelpMenuHead();
  // After a page routine: the desk shown, its notice on the status line for five seconds, then `messages`.
  void ShowDeskAndMessages(const QStringList& messages);
  // A hand-over: the field takes the focus and is sent one Enter, handled after the caller has returned.
  void HandOver(int field);
  // After a gesture's batches were committed: check and chevron down close the window, the semicircles zoom it
  // in and back out towards `designSize`. False for the other gestures.
  bool CloseOrZoomByGesture(int id, QSize designSize);

  circulation::CounterState& counterState_;
  // Set while the window itself changes the page, so that the change handler ignores it.
  bool showingPage_ = false;
};

}  // namespace lx::counterwindow
