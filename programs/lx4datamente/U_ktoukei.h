#pragma once
// The lending statistics correction dialog "貸出統計の適正化": the day statistics by class group, grade and
// class (through this terminal's work copy), the monthly counters per title, the per-user summaries.
#include <QDialog>

#include "C_datamente.h"
#include "KtoukeiWork.h"
#include "UserCorrection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace lx::datamente {

class TKtoukeiDialog : public QDialog {
  Q_OBJECT

 public:
  TKtoukeiDialog(CDatamente& program, QWidget* parent = nullptr);

  void FormActivate();
  void CBnendoClick();
  bool FormCloseQuery();
  void BbkTKdayClick();
  void BbkTTKClick();
  void BbkTKkozinClick();
  // Day statistics.
  void ComputeThresholds();
  int ShowDayStatistics(int grade);
  void CBoutAtaiClick();
  void CBoutAtaiBunClick();
  void BserchHuseiDayClick();
  void SGdayTKSClick(int row);
  void BselzeroClick();
  void BclsTKTClick();
  void BsetTKTClick();
  void BsaveGRCLdataClick();
  void BsaveKTKClick();
  // Per-title statistics.
  int ShowTtkBlock(int block);
  void BupClick();
  void BdnClick();
  void BserchHuseiTTKClick();
  void BsaveTTKdataClick();
  int TtkLimit() const;
  void TtkScroll(int link);  // LttkTop, LttkUp, LttkDwn, LttkBtm
  void UserLink(int link);   // LclosePtkk, LopenPtkk, LsgalUp, LsgalDwn, LlbuUp, LlbuDwn
  // Per-user statistics.
  void CBkuserClick();
  void SetUserGridHeaders(int kind);
  void SelectUser(const QString& entry);
  void BserchHuseiClick();
  void BchktkClick();
  void BktkMkdataClick();
  void BktkChClick();
  void BsaveKozinClick();

  QTabWidget* PCtoukei = nullptr;
  QComboBox* CBnendo = nullptr;
  QLabel* LzituGR = nullptr;
  QLabel* LzituCL = nullptr;
  QPushButton* BbkTKday = nullptr;
  QPushButton* BbkTTK = nullptr;
  QPushButton* BbkTKkozin = nullptr;
  // Day tab.
  QComboBox* CBdayClass = nullptr;
  QComboBox* CBoutAtai = nullptr;
  QComboBox* CBoutAtaiBun = nullptr;
  QLineEdit* EoutAtai = nullptr;
  QCheckBox* CBoutHani = nullptr;
  QTableWidget* SGdayTKA = nullptr;
  QTableWidget* SGdayTKS = nullptr;
  QTableWidget* SGdayTKT = nullptr;
  QTableWidget* SGdayTKE = nullptr;
  QLabel* LseitoGK = nullptr;
  QLabel* LsyokuGK = nullptr;
  QLabel* LippanGK = nullptr;
  QPushButton* BserchHuseiDay = nullptr;
  QPushButton* BsaveGRCLdata = nullptr;
  QPushButton* BsaveKTK = nullptr;
  QWidget* PdayKTK = nullptr;
  QTableWidget* SGdayTKS2 = nullptr;
  QLabel* LdayTKdate = nullptr;
  QLabel* LdayTKgrade = nullptr;
  QLabel* Lktkgoukei = nullptr;
  QPushButton* Bselzero = nullptr;
  QPushButton* BsetTKT = nullptr;
  int zeroLimit = 99999;
  // Title tab.
  QLineEdit* Ezfn = nullptr;
  QTableWidget* SGttk = nullptr;
  QComboBox* CBttkOutValue = nullptr;
  QPushButton* BsaveTTKdata = nullptr;
  // User tab.
  QComboBox* CBkuser = nullptr;
  QListWidget* LBuserlist = nullptr;
  QTableWidget* SGtkAll = nullptr;
  QTableWidget* SGtkKozin = nullptr;
  QTableWidget* SGtkKozin2 = nullptr;
  QLineEdit* Euserinfo = nullptr;
  QWidget* Pkozinsum = nullptr;
  QLabel* Lktksum = nullptr;
  QRadioButton* RBooi = nullptr;
  QRadioButton* RBsukunai = nullptr;
  QPushButton* BktkMkdata = nullptr;
  QPushButton* BktkCh = nullptr;
  QPushButton* BsaveKozin = nullptr;

  // State kept for the program's run.
  QString yearText;
  KtoukeiWork work;
  bool dayBackupDone = false;
  bool ttkBackupDone = false;
  DayThresholds thresholds;
  int lastDayFound = 0;
  int lastTtkFound = -1;  // the record the search found last; none yet, so record 0 is examined too
  int lastUserRow = 0;
  QString shownTtk;  // suite path of the block shown last
  int panelGrade = 0, panelDay = 0;
  QByteArray panelRecord;
  int listedKind = 0;
  int groupIndex = -1;
  UserCorrection user;  // the selected user's record, its recount and adjusted record
  bool adjustedMode = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  int Grades() const;
  int Classes() const;
  QString GroupFolder() const;
  void ShowUserRecord(QTableWidget* grid, const store::lending::UserkasiRecord& r);
  void SetPanelMode(bool adjustedRecord);
  bool Refused();
  CDatamente& program_;
};

}  // namespace lx::datamente
