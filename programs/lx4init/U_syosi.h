#pragma once
// "初期化・蔵書書誌データ": a range of material numbers listed with what the collection holds for each, rows
// marked, and the marked items returned to the unregistered state after a warning, a question and the login
// of this menu's line. A backup of the four collection folders concerned can be made first.
#include <QDialog>

#include <functional>

#include "C_init.h"
#include "SyosiInit.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
}

namespace lx::init {

class TSyosiDialog : public QDialog {
 public:
  // `remembering`: the program's remember flag for window states (lxz_init_2).
  TSyosiDialog(CInit& program, QWidget* parent, std::function<bool()> remembering);

  void FormActivate();
  void EstnumKeyPress();  // Enter in the start field
  void EednumKeyPress();  // Enter in the end field
  void BchdataClick();    // "データ抽出"
  void BselagainClick();  // "再抽出"
  void SGsyosiClick(int row);
  void LselallkihonClick();  // "全て選択"
  void LdelallkihonClick();  // "全て解除"
  void BinitsyosiClick();    // "選択した書誌データを初期化"
  void LbkSyosiClick();      // "バックアップを実行"
  void ResizeKit1ExitResize(double horizontal, double vertical);
  // "オリジナルに戻す" of the main window: the dialog's state file is gone and is no longer applied.
  void ResetWindowState();
  void KeepResultsWhole();

  const SyosiList& list() const { return list_; }

  QLineEdit* Estnum = nullptr;
  QLineEdit* Eednum = nullptr;
  QPushButton* Bchdata = nullptr;
  QPushButton* Bselagain = nullptr;
  QTableWidget* SGsyosi = nullptr;
  ui::ClickLabel* Lselallkihon = nullptr;
  ui::ClickLabel* Ldelallkihon = nullptr;
  QPushButton* Binitsyosi = nullptr;
  ui::ClickLabel* LbkSyosi = nullptr;
  QPushButton* Bclose = nullptr;
  QLabel* Lcyusyutu = nullptr;  // "抽出数："
  QLabel* Ltaisyou = nullptr;   // "初期化対象数："
  QLabel* Lsyori = nullptr;     // "処理数："
  QLabel* Lerror = nullptr;     // "エラー："
  QComboBox* CBlog = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void NumberEntered(QLineEdit* field, int& value, QLineEdit* other, const int& otherValue);
  void DrawRows();
  void DrawRow(int index);
  void MarkingDone();

  CInit& program_;
  SyosiList list_;
  int startValue_ = 0;
  int endValue_ = 0;
  ui::DialogWindowState windowState_;
  std::function<bool()> remembering_;
};

}  // namespace lx::init
