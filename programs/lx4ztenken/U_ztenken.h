#pragma once
// The main window of the inventory program: the collection's totals, the check range, the drive of the
// check medium and its creation; the menu opens the scanning window, the result processing, the
// check-detail viewer and the help.
#include <QMainWindow>

#include "C_ztenken.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QAction;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::tenken {
class TTenkenDialog;
class THelpDialog;
}

namespace lx::ztenken {

class TKekkaDialog;
class TSyousaiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CZtenken& program);
  bool eventFilter(QObject* watched, QEvent* event) override;

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void BcheckClick();
  void BsumClick();
  void CBhaniClick();
  void CBcopyfileClick();
  void CBdriveClick();
  void BchdriveClick();
  void BBokClick();
  void N6Click();
  void N7Click();
  void N10Click();
  void N3Click();
  void NumberBoxExit(QLineEdit* box);
  // ListCheckDrives for this window.
  void ListCheckDrives();
  void ShowCapacity();

  QPushButton* Bcheck;
  QLabel *Lzmax, *Ltourokunum, *Lkasidasinum, *Ldisk, *Ltenkennum, *Laki, *Ltani, *Lkiroku, *Lhaita, *Lhaitaexp,
      *Lkasidir, *Lidhttp, *Label1;
  int LdiskTag = 0;
  QCheckBox *CBhani, *CBcopyfile;
  QLineEdit *Estartnum, *Eendnum;
  QPushButton *Bsum, *Bchdrive, *BBok, *BBclose;
  QComboBox* CBdrive;
  QProgressBar* PBdata;
  QFrame *Psetumei, *Pkousinrireki;
  QAction *N8, *N6, *N7, *N10, *N3, *N14;

  tenken::TTenkenDialog* TenkenDialog = nullptr;
  TKekkaDialog* KekkaDialog = nullptr;
  TSyousaiDialog* SyousaiDialog = nullptr;
  tenken::THelpDialog* HelpDialog = nullptr;

 private:
  // The creation's writing on `drive` once the drive may be written over, then its end: `r` as
  // CZtenken::CreateMedium gives it, or 9 when the person declined to write over the block files there.
  void WriteMedium(QChar drive);
  void EndCreation(int r, bool copyFailed);

  CZtenken& program_;
  // The remembered places of the result dialog, the scanning window and the detail viewer.
  ui::DialogWindowState kekkaState_, tenkenState_, syousaiState_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
};

}  // namespace lx::ztenken
