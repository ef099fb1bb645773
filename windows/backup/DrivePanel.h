#pragma once
// The backup drive panel of the image backup and the image restore: the drive list DCBmove, the free space
// Lfree, the button BsaveIdou that saves the choice (backup/BackupDrive.h) and the link LcloseDrive. The drive
// menu item of the window shows the panel and carries the chosen letter in its caption.
#include <QChar>
#include <QFrame>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace lx::ui {
class ClickLabel;
}

namespace lx::backupwindow {

struct DrivePanelTexts {
  QString heading;         // "イメージバックアップ先ドライブ"
  QString instruction;     // "バックアップ先ドライブを指定して下さい。"
  QString saveCaption;     // the caption of BsaveIdou
  QString menuCaption;     // the drive menu item's caption, before the letter
  QString unreadableText;  // shown when the chosen drive cannot be read
};

// Fills a drive list with the drives there are ("e:", the letter lower case as the item's data), no choice.
void FillDriveList(QComboBox* box);

class DrivePanel : public QFrame {
 public:
  // `drive` and `changeCount` are the program's (the chosen letter; 0 after each activation).
  DrivePanel(const DrivePanelTexts& texts, QChar& drive, int& changeCount, QWidget* parent);

  QComboBox* DCBmove = nullptr;
  QLabel* Lfree = nullptr;
  QPushButton* BsaveIdou = nullptr;
  ui::ClickLabel* LcloseDrive = nullptr;

  // The menu item that shows and hides the panel (its caption gets the letter).
  void AttachMenuItem(QAction* item);
  // The restore's panel closes once the choice is saved; the backup's stays.
  bool hidesWhenSaved = false;
  // Told whether the window's items may run: false after a drive that cannot be read, true after one that can.
  std::function<void(bool)> enableItems;

  // At the window's creation: the drive list filled, its changes followed.
  void FillDrives();
  // The saved backup drive chosen in the list (when there): the result of backup::LoadBackupDrive.
  int LoadBackupDriveIntoList();
  // A change of the drive list's choice.
  void DCBmoveChange(int index);
  // Saves the chosen drive and tells the user; false when nothing was chosen or the file was not written.
  bool BsaveIdouClick();
  void Toggle();

 private:
  void SetDriveCaption();

  DrivePanelTexts texts_;
  QChar& drive_;
  int& changeCount_;
  QAction* menuItem_ = nullptr;
};

}  // namespace lx::backupwindow
