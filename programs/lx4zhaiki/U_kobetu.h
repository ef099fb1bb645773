#pragma once
// The individual processing dialog (TKobetuDialog, "個別処理・廃棄／破棄／除籍"): one item by its material
// number, in four modes: a simple discard (archive, record book and statistics as the bulk discard writes
// them, with a header of the dialog's own reason, process and today's date), a destroy with or without a move
// of its records to a free number, a withdrawal (in the collection ⇄ withdrawn, missing → in the collection)
// and the same state change opened from the withdrawn and missing list with the number filled in.
#include <QDialog>

#include "HaikiEngine.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lx::zhaiki {

class TMainForm;

class TKobetuDialog : public QDialog {
 public:
  enum Mode { kModeDiscard = 0, kModeDestroy = 1, kModeWithdraw = 2, kModeListChange = 3 };
  TKobetuDialog(TMainForm& main, QWidget* parent);

  QLabel* Ltitlemode = nullptr;   // the title of the mode
  QLabel* Lsetumei = nullptr;     // its explanation
  QLineEdit* Ebar = nullptr;
  QLabel *Lstate = nullptr, *Lznum = nullptr, *Lzfnum = nullptr, *Lzdnum = nullptr, *Ltitle = nullptr,
         *Lwriter = nullptr, *Lpubc = nullptr, *Lpuby = nullptr, *Lbunrui = nullptr, *Lhimoku = nullptr,
         *Lukeire = nullptr, *Lhukuhon = nullptr;
  QFrame* Phaiki = nullptr;
  QComboBox* CBriyuu = nullptr;
  QComboBox* CBsyori = nullptr;
  QLineEdit* Ehaikinendo = nullptr;
  QPushButton* Bhaikitoday = nullptr;
  QPushButton* BhaikiOK = nullptr;
  QFrame* Pidou = nullptr;
  QLineEdit* Eidounum = nullptr;
  QLabel* Lidoudata = nullptr;
  QPushButton* BidouNO = nullptr;
  QPushButton* BhakiidouOK = nullptr;
  QPushButton* BzyosekiOK = nullptr;
  QComboBox* CBafter = nullptr;   // "処理実行後の状態"
  QPushButton* Bcancel = nullptr;

  // Sets the title, explanation, panel and mode, as the opener does before showing the dialog.
  void SetMode(int mode, int number = 0);
  int mode() const { return mode_; }
  const DiscardItem& item() const { return item_; }

  void FormActivate();
  void FormCloseQuery();
  void ResetKobetuDialog();
  void EbarKeyPress();
  void BhaikitodayClick();
  void BhaikiOKClick();
  void EidounumKeyPress();
  void BidouNOClick();
  void BhakiidouOKClick();
  void BzyosekiOKClick();

 private:
  // An item lent or reserved stays in the collection: the log and the operator are told (`action` "廃棄" or
  // "破棄"; `code` the LendingGuard's refusal).
  void KeptForLending(int code, const QString& action);

  TMainForm& main_;
  int mode_ = kModeDiscard;
  int shownNumber_ = 0;    // the material number shown, 0 none
  int checkedDestination_ = -1;  // the destination the check found free, -1 none
  DiscardItem item_;
  ui::DialogWindowState place_;
};

}  // namespace lx::zhaiki
