#pragma once
// The entry-file tally dialog "蔵書統計データの再集計と未登録データの再構成": the re-tally of the collection
// statistics (lx4ztksyuukei), the entry files with their used and unused slots, and the title-less check with
// the entry-slot correction, the call of the registration program and "未登録にする".
#include <QDialog>

#include "C_datamente.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace lx::datamente {

class TZsyuukeiDialog : public QDialog {
  Q_OBJECT

 public:
  TZsyuukeiDialog(CDatamente& program, QWidget* parent = nullptr);

  void FormActivate();
  void BzsyuukeiClick();
  void BsyosiZkensaClick();
  void LBzentoryListClick();
  void BdelZetrFileClick();
  void ClosePanels();
  void BsyosiSkensaClick();
  void CLBdataClick(QListWidget* list);
  void BwriteZetryClick();
  void BsyosisyuuseiClick();
  void BsyosiMsyuuhukuClick();
  bool AnyDataChecked() const;

  int panelMode = 0;  // 0 none, 1 re-tally started, 2 entry-file panel, 3 title-less panel
  int storedNumber = 0, storedFile = 0, storedRecord = 0;
  QPushButton* Bzsyuukei = nullptr;
  QPushButton* BsyosiZkensa = nullptr;
  QPushButton* BsyosiSkensa = nullptr;
  QWidget* PsyosiZkensa = nullptr;
  QListWidget* LBzentoryList = nullptr;
  QListWidget* LBzentory = nullptr;
  QLabel* Lusednum = nullptr;
  QLabel* Lnousednum = nullptr;
  QLabel* LnoZentory = nullptr;
  QPushButton* BdelZetrFile = nullptr;
  QWidget* PsyosiSkensa = nullptr;
  QListWidget* CLBdata = nullptr;
  QListWidget* CLBdataL = nullptr;
  QLabel* Lznum = nullptr;
  QLabel* Lzfn = nullptr;
  QLabel* Lzdn = nullptr;
  QPlainTextEdit* Mbsyosi = nullptr;
  QPlainTextEdit* Mlsyosi = nullptr;
  QLabel* LerrBsyosi = nullptr;
  QLabel* LerrLsyosi = nullptr;
  QLabel* LsyosiErr = nullptr;
  QLabel* LzetryErr = nullptr;
  QPushButton* BwriteZetry = nullptr;
  QPushButton* Bsyosisyuusei = nullptr;
  QPushButton* BsyosiMsyuuhuku = nullptr;
  QProgressBar* PBsel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetButtons(bool enabled);
  void ShowDetail();
  CDatamente& program_;
};

}  // namespace lx::datamente
