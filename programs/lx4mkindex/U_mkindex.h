#pragma once
// The index program's main window: the range and options of a rebuild, the run panel, the range-delete
// panel, the item panel and the single-kanji panel.
#include <QMainWindow>

#include "store/registration/IndexSettings.h"

#include <array>

#include "C_mkindex.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::mkindex {

class TZisyoDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(CMkindex& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  // Range and rebuild.
  void EstnumKeyPress();   // Enter in Estnum
  void EednumKeyPress();   // Enter in Eednum
  void CBinitialClick();
  void CBshutdownClick();
  void BstartClick();
  void LtpcloseClick();
  // Range delete.
  void BkobetuClick();
  void EstDnumKeyPress();
  void EedDnumKeyPress();
  void BkobetuokClick();
  void BkobetucanClick();
  // Item and single-kanji panels, dictionary program.
  void N8Click();
  void ShowItemPanel();
  // The panels of the column below the buttons (run, range delete, items, single kanji) replace each other.
  void ShowInColumn(QWidget* panel);
  void CBselectClick();
  void SetStandardIndexItems();
  void BsaveindexsetClick();
  void LcloseClick();
  void LedittankanjiClick();
  void LBchtankanziClick();
  void BdelTankanjiClick();
  void EtankanjiKeyPress();
  void BsaveTankanjiClick();
  void N5Click();
  void BtankanClick();
  void N9Click();
  void N11Click();
  void N12Click();

  bool started() const { return started_; }
  index::BuildItemSwitches ItemSwitches() const;
  void SetItemSwitches(const index::BuildItemSwitches& on);
  QStringList TankanjiList() const;

  // Range and options.
  QLineEdit* Estnum = nullptr;
  QLineEdit* Eednum = nullptr;
  QLabel* Llastznum = nullptr;
  QCheckBox* CBinitial = nullptr;
  QCheckBox* CBselect = nullptr;
  QCheckBox* CBtankanzi = nullptr;
  QCheckBox* CBshutdown = nullptr;
  QCheckBox* CBnoMSG = nullptr;
  QPushButton* Bstart = nullptr;
  QPushButton* Bkobetu = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lhaitaexp = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Ledittankanji = nullptr;
  // Run panel.
  QFrame* Prun = nullptr;
  QLabel* Ltaskmsg = nullptr;
  QLabel* Lcznum = nullptr;
  QLabel* Lindexnum = nullptr;
  QLabel* Lsyoricount = nullptr;
  QLabel* Lerrmsg = nullptr;
  QComboBox* CBlog = nullptr;
  QFrame* Ptankanzi = nullptr;
  QComboBox* CBoutTAN = nullptr;
  QPushButton* Btankan = nullptr;
  QPushButton* Ltpclose = nullptr;
  // Range-delete panel.
  QFrame* Pkobetu = nullptr;
  QLineEdit* EstDnum = nullptr;
  QLineEdit* EedDnum = nullptr;
  QLabel* Lkobetumsg = nullptr;
  QLabel* Lkobetuznum = nullptr;
  QLabel* Lkobetuinum = nullptr;
  QPushButton* Bkobetuok = nullptr;
  QPushButton* Bkobetucan = nullptr;
  QPushButton* Label109 = nullptr;
  // Item panel.
  QFrame* Pselect = nullptr;
  std::array<QCheckBox*, index::kBuildItemCount> items{};  // CB01 .. CB12, CB21 .. CB28 by item code
  QPushButton* Bsetdef = nullptr;
  QPushButton* Bsaveindexset = nullptr;
  QPushButton* Lclose = nullptr;
  // Single-kanji panel.
  QFrame* Ptankanji = nullptr;
  QListWidget* LBchtankanzi = nullptr;
  QPushButton* BdelTankanji = nullptr;
  QLineEdit* Etankanji = nullptr;
  QPushButton* BsaveTankanji = nullptr;
  QPushButton* LclosePtankan = nullptr;
  // Hidden values.
  QString Lsyspath, Lsttime, Ledtime, Lmsg;
  QAction* N12 = nullptr;
  TZisyoDialog* ZisyoDialog = nullptr;

 private:
  void StartDictionary(const QString& argument, int serial, bool needsUnadoptedFile);
  void FillTankanjiList(const QStringList& list);

  CMkindex& program_;
  frame::ProgramFrame* frame_ = nullptr;
  int estConfirmed_ = 0, eedConfirmed_ = 0;
  int estDConfirmed_ = 0, eedDConfirmed_ = 0;
  bool started_ = false;
  bool rebuilding_ = false;  // a rebuild runs: the window, disabled, is not closed before it ends
  store::IndexSettings savedItems_;  // the index settings file as the panel last read or saved it
};

}  // namespace lx::mkindex
