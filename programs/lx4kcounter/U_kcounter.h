#pragma once
// The simple counter's main window "LXBASEV4・簡単カウンター": the lending and return pages, the library's
// totals, the status line, the user's-loans and new-user panels and the privacy countdown. The rules are
// the program unit's (C_kcounter.h); the window copies the desk into its controls.
#include <QMainWindow>

#include "C_kcounter.h"
#include "counterwindow/CounterWindowLinks.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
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
class TDueDatePanel;
class TKenvDialog;
class TKobetuDialog;
class TMenuPanels;
}

namespace lx::kcounter {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CKcounter& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  void EkasiuserbarKeyPress();
  void EkasisiryoubarKeyPress();
  void EhensiryoubarKeyPress();
  void BkasisyoriClick();
  void BremovekasisiryouClick();
  void BkasiallcheckClick();
  void BhensiryouClick();
  void BremovehensiryouClick();
  void BhenallcheckClick();
  void BuskakuninClick();
  void CLBhensiryouClick(int row);
  void BuseraddClick();
  void BusercanClick();
  void Label103Click();
  void Label61Click();
  void PCcounterChange(int index);
  // Menu items.
  void N10Click();  // F1
  void N11Click();  // F2
  void N14Click();  // F5
  void N16Click();  // F8
  void N22Click();  // 貸出予約状況の検査
  void N17Click();  // ・簡単貸出状況
  void N18Click();  // ・簡単利用者管理
  void N20Click();  // ・バーコード印刷
  void N28Click();  // LXBASEデータのバックアップ
  void N13Click();  // 貸出条件の設定
  // The registration panel of an unregistered book.
  void EisbnKeyPress();
  void BisbncanClick();
  void BsyosicanClick();
  void BtodayClick();
  void BkobetukanClick();
  void CBmiseClick(int index);
  void EukeyKeyPress();
  void N15Click();  // 個別館書誌
  void FormGesture(int id);
  void TcheckerTimer();

  bool started() const { return started_; }

  QTabWidget* PCcounter = nullptr;
  QWidget* TSkasi = nullptr;
  QWidget* TShen = nullptr;
  QLineEdit* Ekasiuserbar = nullptr;
  QLineEdit* Ekasisiryoubar = nullptr;
  QLabel* Lkasiuserinfo = nullptr;
  QLabel* Luszan = nullptr;
  QLabel* Pkasiover = nullptr;
  QListWidget* CLBkasisiryou = nullptr;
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
  QLabel* Ltmonth = nullptr;
  QLabel* Ltday = nullptr;
  QLabel* Ltweek = nullptr;
  QLabel* Lhmonth = nullptr;
  QLabel* Lhday = nullptr;
  QLabel* Lhweek = nullptr;
  QLabel* Lckasinum = nullptr;
  QLabel* Ltkasinum = nullptr;
  QLabel* Lcyoyakunum = nullptr;
  QLabel* Ltimer = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* LsintyakuOK = nullptr;
  QLabel* LmitourokuOK = nullptr;
  QLabel* LopacOK = nullptr;
  QLabel* Lopacmode = nullptr;
  QLabel* Lkasidir = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* IMGtoutch1 = nullptr;
  QLabel* Label61 = nullptr;
  QAction* N27 = nullptr;
  // The user's-loans panel.
  QWidget* Pkozinkasi = nullptr;
  QListWidget* LBkozinkasi = nullptr;
  QPushButton* Label103 = nullptr;
  // The new-user panel.
  QWidget* Pmkuser = nullptr;
  QLabel* Lmkusercaption = nullptr;
  QLineEdit* Enen = nullptr;
  QLineEdit* Ekumi = nullptr;
  QLineEdit* Eseki = nullptr;
  QComboBox* CBsyozoku = nullptr;
  QLineEdit* Ename = nullptr;
  QLineEdit* Eadrs = nullptr;
  QLineEdit* Erenrakusaki = nullptr;
  QPushButton* Buseradd = nullptr;
  QPushButton* Busercan = nullptr;
  QWidget* Popac = nullptr;
  QLineEdit* Eisbn = nullptr;
  QComboBox* CBmise = nullptr;
  QLineEdit* Eukey = nullptr;
  QPushButton* Btoday = nullptr;
  QPushButton* Bkobetukan = nullptr;
  QPushButton* Bisbncan = nullptr;
  QPushButton* Bsyosican = nullptr;
  QTimer* Tchecker = nullptr;
  ui::GestureArea* GMtouch1 = nullptr;
  // The windows both counters share, made once after the window (the lending-conditions dialog first).
  counterwindow::TKenvDialog* KenvDialog = nullptr;
  counterwindow::TKobetuDialog* KobetuDialog = nullptr;
  counterwindow::TDueDatePanel* DueDatePanel = nullptr;
  // The barcode-format and update-history panels.
  counterwindow::TMenuPanels* MenuPanels = nullptr;
  counterwindow::CounterWindowLinks links;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Carry(const PageAction& action);
  void ShowDesk();
  void ShowTotals();
  void HandOver(int field);
  QLineEdit* FieldOf(int field) const;
  void Launch(const QString& program);
  void TakeNewUserPanel();
  void ShowRegistrationPanel();
  // After the panel: the page's scan field takes the focus.
  void FocusPageField();

  CKcounter& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool showingPage_ = false;
  bool popacShown_ = false;  // the registration panel was opened for the book in hand
};

}  // namespace lx::kcounter
