#pragma once
// The registered-user list "登録者一覧": the users of the folder opened, numbered, sorted by the column
// headings; a click hands a user back to the main window for correction; the list file and the print data of
// the workbook LX4fpkuser.
#include <QDialog>

#include "windows/frame/DialogWindowState.h"
#include <QSize>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;


namespace lx::kuser {

class TMainForm;

class TItiranDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TItiranDialog(TMainForm& main);

  QLabel *Ltitle = nullptr, *Ltourokunum = nullptr;
  QLabel* Image1 = nullptr;  // the gesture picture, shown in touch mode
  QTableWidget* SGsdata = nullptr;  // pupils
  QWidget* Psyokuin = nullptr;      // the staff panel
  QTableWidget* SGtdata = nullptr;  // staff
  QCheckBox *CBbar = nullptr, *CBpre = nullptr;
  QPushButton *Bfile = nullptr, *Bprint = nullptr;
  QString openedAddress;            // the last address the macro link opened

  // Fills the grids from the program's rows and shows the dialog modally (the main window's part).
  void Open(int kind, const QString& title);
  // The grid in use (staff when the staff panel is shown).
  int Kind() const;
  void ShowRows();
  void HeadingClick(int kind, int order);
  void ArrowClick(int arrow);
  void GridClick(int row);
  void BfileClick();
  void BprintClick();
  void LmacrodownClick();
  void FormActivate();
  void FormGesture(int gesture);
  // After the dialog was scaled: both grids 413 × 441 scaled, each column its design width scaled, rows 18 high.
  void ResizeKit1ExitResize(double horizontal, double vertical);

 private:
  QTableWidget* Grid() const;
  TMainForm& main_;
  ui::DialogWindowState place_;
  QWidget* pupils_ = nullptr;
  // The IDs, names, the staff's affiliation and the pupils' state words whole in the grids, in their font.
  void KeepListValuesWhole();
  std::vector<int> designWidths_;
  int gridWidth_ = 0;  // the grids' design width, their name columns widened
  QSize creationSize_;
  int kind_ = 1;
};

}  // namespace lx::kuser
