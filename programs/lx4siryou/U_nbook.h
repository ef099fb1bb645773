#pragma once
// The new-arrivals editor "新着データ編集": the school's new-arrivals list in eight orders, marks and
// deletion, duplicate removal, the count cut, additions by number or keyword, the older version's file, and
// the save back to 新着.lxi (holdinglists/SintyakuList.h). Created once at start; its lists also serve the
// material list's new-arrivals view and the catalogue window's new-books data.
#include <QDialog>
#include <QStringList>

#include "C_siryou.h"
#include "holdinglists/SintyakuList.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace lx::ui {
class ClickLabel;
class GestureArea;
}  // namespace lx::ui

namespace lx::siryou {

class TMokurokuDialog;

inline const QString kNbookCaption = QStringLiteral("新着データ編集");
inline const QString kNoBibliographyText = QStringLiteral("この番号に書誌データはありません！");

class TNbookDialog : public QDialog {
  Q_OBJECT

 public:
  TNbookDialog(CSiryou& program, TMokurokuDialog& mokuroku);

  QTableWidget* SGnbook;
  QComboBox *CBsort, *CBnbooknum;
  QPushButton *Bdelsel, *Bdelall, *BdelDupri, *BdelOverNum, *Bsavenbook, *Bup, *Bdown, *BBclose;
  ui::ClickLabel *Ldelcan, *Ltuika, *Lconvert;
  QLabel *Lnbooknum, *Pnbookload;
  // The add panel.
  QFrame* Pzkensaku;
  QLineEdit *Eznum, *Ekensakukey;
  QPushButton *Bznumreset, *Bkensakureset, *Bznumtuika, *BselkensakuADD;
  QListWidget* LBkensakudata;
  ui::ClickLabel *Lresetall, *Lkensakudatareset, *Lzkenclose;
  // The conversion panel.
  QFrame* Pconvert;
  QPushButton *Bconvertfile, *Bconvertexe, *Bconvertcan;
  QLineEdit* Econvertfile;
  ui::ClickLabel* Label13;

  // The lists (LBnbook: the loaded lines in file order; LBsortnbook: the last sort) and the grid.
  const QStringList& LBnbook() const { return list_.lines; }
  const QStringList& LBsortnbook() const { return sorted_; }
  const holdinglists::NbookGrid& grid() const { return grid_; }
  QStringList AddLines() const;

  // LoadSintyakuList with the loading notice; the number of lines.
  int LoadList();
  // SortSintyakuList and ShowSintyakuGrid in one order (descending for an odd one), with the overflow message.
  void SortAndShow(int order);

  void FormActivate();
  void CBsortClick();
  void SGnbookClick(int row);
  void BdelselClick();
  void BdelallClick();
  void LdelcanClick();
  void BdelDupriClick();
  void CBnbooknumChange();
  void BdelOverNumClick();
  void BsavenbookClick();
  void BupClick();
  void BdownClick();
  void LtuikaClick();
  void EznumKeyPress();
  void EkensakukeyKeyPress();
  void BznumtuikaClick();
  void BselkensakuADDClick();
  void LresetallClick();
  void LkensakudataresetClick();
  void BconvertfileClick();
  void BconvertexeClick();
  void BconvertcanClick();
  void FormGesture(int gesture);

  ui::DialogWindowState& place() { return place_; }

 private:
  void BuildControls();
  QWidget* BuildAddPanel();
  QWidget* BuildConvertPanel();
  void ShowGrid();
  void Changed(int filled);
  void ReportOverflow(bool overflow);
  // Puts lines into blank rows; reports the lines that found no row. The lines left over.
  QStringList PutLines(QStringList lines);

  CSiryou& program_;
  TMokurokuDialog& mokuroku_;
  holdinglists::SintyakuListState list_;
  QStringList sorted_;
  holdinglists::NbookGrid grid_;
  ui::DialogWindowState place_;
  ui::GestureArea* gestures_ = nullptr;
  QSize designSize_;
  QList<int> designWidths_;
};

}  // namespace lx::siryou
