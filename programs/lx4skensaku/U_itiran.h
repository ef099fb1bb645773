#pragma once
// The result list dialog: every hit of the current search as a table, sorted by a column, saved or
// printed, and an item opened in the record detail dialog.
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>

#include "C_skensaku.h"
#include "DialogPlace.h"
#include "frame/WindowState.h"

class QFrame;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class QHBoxLayout;
namespace lx::ui {
class ColumnHeadings;
class GestureArea;
}

namespace lx::skensaku {

class TSyousaiDialog;

class TItiranDialog : public QDialog {
  Q_OBJECT

 public:
  TItiranDialog(CSkensaku& program, TSyousaiDialog* syousai, QWidget* parent = nullptr);

  // Shows the rows of the result grid (FillResultList's page).
  void SetRows(const QList<QStringList>& rows);
  QList<QStringList> Rows() const;
  // Opens row r in the detail dialog (modally). 0 shown, -1 the row holds no readable record.
  int SGitiranClick(int row);
  // The grid rescaled for the form's factors (the end of a resize).
  void ResizeKit1ExitResize(double horizontal, double vertical);
  static constexpr int kItiranGridRows = 1010;
  void L0Click(int column);
  void BfileClick();
  void BprintClick();
  ListOutput Output() const;
  // The scroll buttons and the touch gestures (U_gestures.cpp).
  void BupClick();
  void BdownClick();
  void FormGesture(int gesture);
  void ActivateGestures();
  int topRow() const;
  QPushButton* Bup = nullptr;
  QPushButton* Bdown = nullptr;
  QLabel* Image1 = nullptr;  // the gesture spaces, shown in touch mode
  QLabel* Image2 = nullptr;

  QLabel* Lkeyword = nullptr;
  QLabel* Lhitnum = nullptr;
  QTableWidget* SGitiran = nullptr;
  ui::ColumnHeadings* headings_ = nullptr;  // the captions over SGitiran
  QFrame* Psort = nullptr;  // "ソート：" with the two directions
  QRadioButton* RBas = nullptr;
  QRadioButton* RBds = nullptr;
  QPushButton* Bfile = nullptr;
  QPushButton* Bprint = nullptr;
  QCheckBox* CBpre = nullptr;
  QPushButton* BBclose = nullptr;

 private:
  void BuildScrollAndGestures(QHBoxLayout* bottom);
  int filledRows_ = 0;  // the rows that hold hits
  ui::GestureArea* gestures_ = nullptr;
  QSize creationSize_;

  CSkensaku& program_;
  DialogPlace place_;
  TSyousaiDialog* syousai_;
};

// The request stamp of `now`: the year's last two digits, the day of the year counted in months of 31 days
// (3 digits), the minute of the day (4 digits), and "Q" when `flag` is 1.
QString MakeRequestStamp(const QDateTime& now, int flag);

}  // namespace lx::skensaku
