#pragma once
// The catalogue window (the program's main window): ranges, catalogue kind, extraction, the ten orders, the
// hit grid with its paging and selection, file output and printing, the correction hand-off, the statistics
// re-tally and the mode panel with its settings file.
#include <QMainWindow>

#include <functional>

#include "C_siryou.h"
#include "holdinglists/CatalogueExtraction.h"
#include "holdinglists/CatalogueSettings.h"
#include "holdinglists/PublicCatalogueFiles.h"
#include "ui/FileDialog.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::ui {
class ClickLabel;
class GestureArea;
}  // namespace lx::ui

namespace lx::siryou {

class TMainForm;
class THelpDialog;
class TMKwebDialog;
class TNbookDialog;
class TWeb4Dialog;

class TMokurokuDialog : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMokurokuDialog(CSiryou& program, QWidget* parent = nullptr);

  // Controls of the window.
  QLabel *Llastzn, *Lhitnum, *Lsortmode, *Lidhttp;
  QLabel *Lselmode, *Lssyubetumode, *Lusyubetumode, *Lhimokumode, *Lkakakumode, *Loutmode, *Lzyosekimode,
      *Lhumeimode, *Lloadmode;
  QComboBox* CBhimoku;
  QCheckBox *CBnum, *CBdate, *CBpreview;
  QFrame *Pnum, *Pdate;
  QLineEdit *Estnum, *Eednum, *Estdate, *Eeddate;
  QPushButton *Bsttoday, *Bedtoday, *Bselect, *Breset, *Bbefour, *Bup, *Bdown, *Bnext, *Bprint, *Bfile, *Btouroku,
      *BBclose;
  QTableWidget* SGdata;
  QAction* sortItems[10];  // N11 .. N20
  QAction *N21, *N27, *N28, *N24;
  ui::ClickLabel *Lmacro, *Lexpentory;
  // The program's other windows, made once after this one.
  TMainForm* MainForm = nullptr;
  THelpDialog* HelpDialog = nullptr;
  TNbookDialog* NbookDialog = nullptr;
  TWeb4Dialog* Web4Dialog = nullptr;
  TMKwebDialog* MKwebDialog = nullptr;
  // Publishing (U_mokuroku_web.cpp): the extract list the builders fill (LBnbook), the progress panel of the
  // V3 search data, and the flag that keeps a second build from starting while one runs.
  QStringList LBnbook;
  bool publishing = false;
  QFrame* Pindex = nullptr;
  QLabel *Lindexexp = nullptr, *Ldtcount = nullptr;
  QProgressBar* PBindex = nullptr;
  QAction *N31, *N33, *N37, *N38, *N34, *N35, *N36, *N39, *N40, *WEB5, *WEB8;
  void N31Click(int count);  // N31, N33, N37, N38: 50, 100, 200, 0
  void N34Click();
  void N35Click();
  void N36Click(int kind);   // N36 0, WEB5 1, WEB8 2
  void N39Click();
  void N40Click();
  // Reports a save of SavePublishedList at `path`.
  void ReportPublishedSave(QWidget* owner, int rc, const QString& path, const QString& fixedName);
  // A published list made into LBnbook off the window's thread of `at.window` (which shows the panel of its
  // progress): `build` fills the lines and tells its count. Then, on the window's thread, `ended` (the
  // window's controls given back), the panel's end, the note on the fixed file name and the save of the list.
  struct PublishedPanel {
    QWidget* window;
    QFrame* panel;
    QLabel *note, *count;
    QProgressBar* bar;
  };
  void BuildPublished(const PublishedPanel& at, const QString& fixedName, const ui::FileDialogOptions& options,
                      std::function<int(QStringList&, const holdinglists::PublishProgress&)> build,
                      std::function<void()> ended);
  // The mode panel.
  QFrame* Pmode;
  QRadioButton *RBselmodeTK, *RBselmodeSE, *RBosyousai, *RBokani, *RBtprice, *RBkprice, *RBzprice, *RBspace,
      *RBcode, *RBname, *RBboth, *RBzyosekiok, *RBzyosekino;
  QCheckBox *CBasiryou, *CBtsiryou, *CBvsiryou, *CBzsiryou, *CBaukesyu, *CBkounyuu, *CBload, *CBhumei;
  QPushButton *RBhumeisiryou, *RBhumeiukesyu, *BmkZT, *Bmodesave, *Lpmodeclose;
  QComboBox *CBsiryou, *CBukesyubetu;

  // Handlers.
  void CBnumClick();
  void CBdateClick();
  void EstnumKeyPress();
  void EednumKeyPress();
  void EstdateKeyPress();
  void EeddateKeyPress();
  void BsttodayClick(bool end);
  void CBhimokuChange();
  void BselectClick();
  void BresetClick();
  void SGdataClick(int row);
  void BupClick();
  void BdownClick();
  void BbefourClick();
  void BnextClick();
  void BtourokuClick();
  void BmkZTClick();
  void SortClick(int item);  // N11Click .. N20Click
  void N2Click();
  void BfileClick();
  void BprintClick();
  void BmodesaveClick();
  void LpmodecloseClick();
  void CBasiryouClick();
  void KindClick(int kind);  // CBtsiryouClick, CBvsiryouClick, CBzsiryouClick (1, 2, 3)
  void CBsiryouClick();
  void CBaukesyuClick();
  void CBkounyuuClick();
  void CBukesyubetuClick();
  void RBselmodeClick();
  void ShowExtractMode();
  void N21Click();  // "蔵書資料" (N21, N27)
  void N28Click();
  void LmacroClick();  // also N24
  void FormGesture(int gesture);
  void ResizeKit1ExitResize(double horizontal, double vertical);
  frame::ProgramFrame* frame() const { return frame_; }

  // The run of "run extraction": the result shown in Lhitnum.
  void RunExtraction();
  // The mode panel's state as a settings object, and back.
  holdinglists::CatalogueModes PanelModes() const;
  void ShowPanelModes(const holdinglists::CatalogueModes& modes);

  const QList<holdinglists::CatalogueHit>& hits() const { return hits_; }
  int selectedRow() const { return selectedRow_; }
  QString schoolName;
  QString schoolNumber;  // code 0 of the school settings, as written
  QStringList LBmise;    // the bookshop table's lines, loaded at creation

 private:
  void BuildControls();
  void BuildPublishing();
  void FormCreate();
  void FormActivate();
  void ShowHits();
  void SetTopRow(int row);
  int StartWaited(const QString& name, const QString& argument);
  int OutputCatalogue(int mode, const QString& path, bool simple);

  CSiryou& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QList<holdinglists::CatalogueHit> hits_;
  QList<int> listed_;  // hit positions in the grid's order
  int sortKey_ = 0;
  bool sortDescending_ = false;
  int selectedRow_ = -1;  // grid row carrying the selection mark
  QStringList settingsLoaded_;
  bool switch71_ = true, switch72_ = true;
  QSize designSize_;
  ui::GestureArea* gestures_ = nullptr;
};

}  // namespace lx::siryou
