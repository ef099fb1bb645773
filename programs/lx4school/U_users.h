/*
 * Lets the user edit a list of member schools and a list of regions, fetched from a group service
 * or read from local files, and store the service settings. Opened with code 16 at 1, it downloads
 * both lists; if the service answers only with error pages, it shows messages and the schools come
 * from the local group file. All state beyond the widgets sits in the shared CSchool, and the main
 * form is reached through the std::function hooks, which the host sets.
 */
#pragma once
// The school group dialog: the member schools of the group, their regions, the local and web copies of
// both lists, and the school settings codes 13, 14 and 16.
#include <QDialog>

#include <functional>
#include <vector>

#include "C_school.h"
#include "frame/WindowState.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lx::school {

class TUserDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TUserDialog(CSchool& program, QWidget* parent = nullptr);

  void FormActivate();
  void FormClose();

  void RBwebgroupOKClick();
  // Turning the web off leaves a single region, "0,全地域".
  void RBwebgroupNOClick();
  void SettingEdited();
  void CBserverClick();
  void BtestClick();
  void BsaveschoolClick();
  void LBuserClick();
  void EusernameChange();
  void EusernumEnter();
  // Pads the number to three digits, so 5 becomes 005; 0 is refused with a range message.
  void EusernumExit();
  void CBtiikiClick();
  // The list stays in number order: adding 005 puts it between 003 and 012. A half-width blank in
  // the name becomes full-width.
  void BaddClick();
  void BkousinClick();
  void BdelClick();
  void BkaizyoClick();
  // Copies the selected school into the main form's fields and leaves the change pending;
  // BsavezikouClick then writes codes 0 and 1.
  void BzikouClick();
  void BsavezikouClick();
  void LloadGroupClick();
  void LsaveGroupClick();
  void LloadTiikiClick();
  void LsaveTiikiClick();
  void BgroupdownClick();
  void BsavegroupClick();
  void BloadwebtiikiClick();
  void BtiikiClick();
  void LexportClick();
  void LimportClick();

  // The lists as shown.
  QStringList Schools() const;
  // Lines are comma text. A school line ends with its whole region entry, so region "2,東地区," gives
  // "012,みどり小学校,2,東地区,".
  QStringList Regions() const;
  void SetSchools(const QStringList& lines);
  void SetRegions(const QStringList& lines);

  // The main form's parts this dialog changes.
  std::function<void(const QString&, const QString&)> setOwnSchool;
  std::function<void()> ownSchoolSaved;
  std::function<bool()> remembering;
  frame::WindowState windowState;

  QRadioButton* RBwebgroupNO = nullptr;
  QRadioButton* RBwebgroupOK = nullptr;
  QLineEdit* Eusergroup = nullptr;
  QLabel* Lgroupset = nullptr;
  QFrame* Pserver = nullptr;
  QComboBox* CBserver = nullptr;
  QLineEdit* Eserver = nullptr;
  QPushButton* Btest = nullptr;
  QPushButton* Bsaveschool = nullptr;
  QListWidget* LBuser = nullptr;
  QComboBox* CBtiiki = nullptr;
  QLineEdit* Eusernum = nullptr;
  QLineEdit* Eusername = nullptr;
  QPushButton* Badd = nullptr;
  QPushButton* Bkousin = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bkaizyo = nullptr;
  QPushButton* Bzikou = nullptr;
  QPushButton* Bsavezikou = nullptr;
  QPushButton* LloadGroup = nullptr;
  QPushButton* LsaveGroup = nullptr;
  QPushButton* Lexport = nullptr;
  QPushButton* Limport = nullptr;
  QPushButton* Bgroupdown = nullptr;
  QPushButton* Bsavegroup = nullptr;
  QPushButton* Bloadwebtiiki = nullptr;
  QPushButton* Bsavetiiki = nullptr;
  QPushButton* LloadTiiki = nullptr;
  QPushButton* LsaveTiiki = nullptr;
  QPushButton* Lsendfile = nullptr;
  QPushButton* Btiiki = nullptr;
  QLabel* Lnote = nullptr;
  QFrame* Pdetail = nullptr;
  QPushButton* BBclose = nullptr;

 private:
  void ShowWebControls(bool on);
  int RunDownloadRegionList();
  int RunDownloadGroupList();
  QString ServerText() const;
  void ClearEntry();

  // Held by reference, so the CSchool must outlive the dialog.
  CSchool& program_;
  std::vector<QWidget*> webControls_;
  bool activatedOnce_ = false;
  bool groupSetAtCreation_ = false;
  bool serverSetAtCreation_ = false;
};

}  // namespace lx::school
