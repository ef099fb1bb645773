#pragma once
// The order sheet dialog "発注帳簿・発注処理": the chosen sheet lines, the bookshop check list with its
// counts, taking lines out, and the outputs (print through the workbook, or one CSV file per bookshop).
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVector>

#include "OrderSheets.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
class ColumnHeadings;
class GestureArea;
}  // namespace lx::ui

namespace lx::hat {

class TMainForm;

class TDenpyouDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TDenpyouDialog(TMainForm& main);

  QTableWidget* SGdata = nullptr;
  QListWidget* CLBmise = nullptr;
  QLabel* Lhcount = nullptr;
  QPushButton* Bclear = nullptr;
  QPushButton* Bdelsel = nullptr;
  QPushButton* Bprint = nullptr;
  QCheckBox* CBpre = nullptr;
  QPushButton* Bfile = nullptr;
  QPushButton* BBclose = nullptr;
  ui::ClickLabel* Ltoprow = nullptr;
  ui::ClickLabel* Lbtmrow = nullptr;
  ui::ClickLabel* Lfpdown = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;

  // The sheet list (the lines chosen) and what the grid and the check list show of it.
  QStringList sheetList;
  QVector<QStringList> grid;
  QVector<BookshopCheck> checks;
  ui::DialogWindowState place;

  // FillSheetGrid from the sheet list, then the counts.
  void FillGrid();
  // The individual mode's click on an order: its pick line joins the sheet list, which is shown again.
  void AddPickLine(const QString& line);

  void FormActivate();
  bool FormCloseQuery();
  void BclearClick();
  void BdelselClick();
  void BprintClick();
  void BfileClick();
  void LtoprowClick();
  void LbtmrowClick();
  void SGdataClick();
  void Image1Gesture(int gesture);
  void ResizeKit1ExitResize(double x, double y);
  // The ISBN column as wide as the longest ISBN, and the grid as wide as the columns up to it.
  void KeepIsbnInView();
  // CountSheetLinesPerBookshop into the check list and Lhcount.
  void Recount();

 protected:
  // Every showing is an activation: the dialog is shown many times over its life.
  void showEvent(QShowEvent* event) override;

 private:
  ui::ColumnHeadings* headings_ = nullptr;
  void Redraw();
  void TakeChecks();

  TMainForm& main_;
  ui::GestureArea* gestures_ = nullptr;
  ui::GestureArea* imageGestures_ = nullptr;
  QSize design_;
};

}  // namespace lx::hat
