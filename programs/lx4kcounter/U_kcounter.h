#pragma once
// The simple counter's main window "LXBASEV4・簡単カウンター": the lending and return pages, the library's
// totals, the status line, the user's-loans and new-user panels and the privacy countdown. The rules are
// the program unit's (C_kcounter.h); the window copies the desk into its controls.
#include "C_kcounter.h"
#include "windows/counter/CounterMainForm.h"

class QAction;
class QComboBox;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::kcounter {

// The shared controls (the pages, the totals, the status labels, the dialogs) are the CounterMainForm's.
class TMainForm : public counterwindow::CounterMainForm {
  Q_OBJECT

 public:
  explicit TMainForm(CKcounter& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate() override;
  bool FormCloseQuery() override;

  void EkasiuserbarKeyPress();
  void EkasisiryoubarKeyPress();
  void EhensiryoubarKeyPress();
  void BkasisyoriClick() override;
  void BremovekasisiryouClick() override;
  void BkasiallcheckClick() override;
  void BhensiryouClick() override;
  void BhenallcheckClick() override;
  void BuskakuninClick() override;
  void CLBhensiryouClick(int row) override;
  void BuseraddClick();
  void BusercanClick();
  void Label103Click() override;
  void Label61Click();
  void PCcounterChange(int index) override;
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
  void N21Click();  // このメニューの最新版をダウンロード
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
  void FormGesture(int id) override;
  void TcheckerTimer() override;

  bool started() const { return started_; }

  QLabel* Label61 = nullptr;
  QAction* N27 = nullptr;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Carry(const PageAction& action);
  void ShowDesk() override;
  void Launch(const QString& program);
  void TakeNewUserPanel();
  void ShowRegistrationPanel();
  // After the panel: the page's scan field takes the focus.
  void FocusPageField();

  CKcounter& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool popacShown_ = false;  // the registration panel was opened for the book in hand
};

}  // namespace lx::kcounter
