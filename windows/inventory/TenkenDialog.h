#pragma once
// The scanning window "LXBASE V4  蔵書点検実行": load a check medium, scan the items on the shelves, see the
// running counts, undo, re-tally, key-lock settings and the history of runs. The inventory program opens
// it modally; the portable checker runs it as its main window (portable mode: a drive selector, no window
// state, the version and help links).
#include <QDialog>
#include <QStringList>

#include <functional>

#include "inventory/ScanSession.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace lx::tenken {

class TTenkenDialog : public QDialog {
  Q_OBJECT

 public:
  TTenkenDialog(CheckMedium& medium, bool portable, QWidget* parent = nullptr);

  void FormActivate();
  bool FormCloseQuery();
  void CBdriveClick();
  void BchdriveClick();
  void BloadbaseClick();
  void EbookbarEnter();
  void BrelrockClick();
  void BcanbefClick();
  void BsaisyuukeiClick();
  void LkeyLKsaveClick();
  void CBrirekiClick();
  void LsyousaiClick();

  // Fills the drive box with the present drives ("X:").
  void ListCheckDrives();
  // Shows the counters and base values of the medium.
  void ShowBase();
  // After a load: key-lock boxes, history, counters; the entry is enabled.
  void ShowLoaded();
  bool locked() const;

  ScanSession& session() { return session_; }
  // Set by the inventory program: the drive list of the other windows follows a choice here.
  std::function<void(const QString&)> onDriveChosen;
  // Window-state hooks of the inventory program (unset in the portable checker).
  std::function<void()> onActivate;
  std::function<void()> onClose;
  // Where the block list goes (the detail viewer's block choice in the inventory program).
  std::function<void(const QStringList&)> onBlockList;

  QLineEdit *Ebookbar, *Etaihi;
  QLabel *Llock, *Lyoteisuu, *Lsumi, *Lkasi, *Lmitouroku, *Lkaritouroku, *Lzyoseki, *Lizyou, *Lmsg, *Lmsg2, *Lzan,
      *Llasttenken, *Lkonkai, *Lschoolname, *Lmakedate, *Llastznum, *Lzensuu, *Lstartnum, *Lendnum, *Ltenkennum,
      *Lkasisuu, *Lbarkeisiki, *Lrirekiname;
  QPushButton *Brelrock, *Bsaisyuukei, *Bchdrive, *Bloadbase, *LkeyLKsave, *Bcanbef, *BBclose, *Lsyousai, *Lpclose,
      *Lhelp, *Lbuild;
  QComboBox *CBdrive, *CBtenkensumi, *CBrireki;
  QCheckBox *CBkasi, *CBheika, *CBkyouka, *CBzyoseki, *CBmitouroku, *CBkaritouroku, *CBhukuhon, *CBother;
  QProgressBar* PBdata;
  QFrame *Psyousai, *Prireki;
  QListWidget* LBtenkensumi;

 private:
  void Lock();
  void ShowScanList();
  QList<QCheckBox*> keyLockBoxes() const;

  CheckMedium& medium_;
  ScanSession session_;
  QWidget* syousaiRows_;  // the base information's rows under its heading line
  bool portable_;
};

}  // namespace lx::tenken
