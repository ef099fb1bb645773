#pragma once
// The list window TItiranDialog: the new books of a class or the hits of a search in a grid that a click on a
// column label sorts again; a click on a row opens the detail window.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
class ColumnHeadings;
}

namespace lx::koukai {

class TSyousaiDialog;

class TItiranDialog : public QDialog {
  Q_OBJECT
 public:
  TItiranDialog(TSyousaiDialog* detail, QWidget* parent = nullptr);

  // New-book mode (record lines) or search mode (result lines with the score).
  void SetSource(const QStringList& lines, bool searchMode);
  void BuildSortedList(int kind);
  // Clears the grid and fills it from the sorted list: the number of rows filled.
  int FillGrid(bool ascending);
  // The new books of one class list: the rows filled.
  int ListNewBooks(const QStringList& classList);
  void Ls1Click(int kind);
  void BupClick();
  void BdownClick();
  void SGitiranClick(int row);
  // The grid's size, column widths and row height follow the window (design 845 × 439).
  void ResizeKit1ExitResize(double horizontal, double vertical);

  const QStringList& sorted() const { return sorted_; }
  bool searchMode() const { return searchMode_; }

  QLabel* Lkeyword = nullptr;
  QLabel* Lcount = nullptr;
  QTableWidget* SGitiran = nullptr;
  ui::ClickLabel* Ls1 = nullptr;
  ui::ClickLabel* Ls2 = nullptr;
  ui::ClickLabel* Ls3 = nullptr;
  ui::ClickLabel* Ls5 = nullptr;
  ui::ClickLabel* Ls6 = nullptr;
  // "著者：" and "受入年月日：": column labels kept hidden, without a role.
  QLabel* Ls4 = nullptr;
  QLabel* Ls7 = nullptr;
  QPushButton* Bup = nullptr;
  QPushButton* Bdown = nullptr;

 private:
  void ClearGrid();
  ui::ColumnHeadings* headings_ = nullptr;
  TSyousaiDialog* detail_;
  QStringList source_;
  QStringList sorted_;
  bool searchMode_ = false;
  bool ascending_ = true;
  QList<int> lineOfRow_;
  int direction_[5] = {0, 0, 0, 0, 0};  // per label, for the whole run
};

}  // namespace lx::koukai
