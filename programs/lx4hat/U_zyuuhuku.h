#pragma once
// The duplicate dialog "発注帳簿・発注の重複チェック": the possible duplicates in the order book and in the
// holdings, and the choice to go on with this order ("入力継続") or to abandon it ("入力取り消し").
#include <QDialog>

#include "DuplicateCheck.h"
#include "windows/frame/DialogWindowState.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace lx::ui {
class ColumnHeadings;
class GestureArea;
}

namespace lx::hat {

class TMainForm;

class TZyuuhukuDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TZyuuhukuDialog(TMainForm& main);

  QTableWidget* SGhatyuu = nullptr;
  QTableWidget* SGzousyo = nullptr;
  QLabel* Lhatyuucut = nullptr;  // shown when more orders matched than the list holds
  QLabel* Lzousyocut = nullptr;  // the same for the holdings
  QPushButton* Bkeizoku = nullptr;
  QPushButton* Btyuusi = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  bool continueEntry = false;  // ContinueEntry
  ui::DialogWindowState place;

  // Fills both lists (ClearDuplicateLists first).
  void ShowLists(const DuplicateLists& lists);

  void FormActivate();
  bool FormCloseQuery();
  void BkeizokuClick();
  void BtyuusiClick();
  void FormGesture(int gesture);
  void Image1Gesture(int gesture);
  void Image2Gesture(int gesture);
  void ResizeKit1ExitResize(double x, double y);

 protected:
  // Every showing is an activation: the dialog is shown many times over its life.
  void showEvent(QShowEvent* event) override;

 private:
  ui::ColumnHeadings* orderHeadings_ = nullptr;
  ui::ColumnHeadings* holdingHeadings_ = nullptr;
  TMainForm& main_;
  QList<ui::GestureArea*> gestures_;
  QSize design_;
};

}  // namespace lx::hat
