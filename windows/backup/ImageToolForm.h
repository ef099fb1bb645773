#pragma once
// What the main windows of the image backup and the image restore have alike: the note with the close button,
// the caution panel, the drive panel, the update history, the menu that starts the other program or ends this
// one, the help menu, the start on the main terminal and the run of a menu item after a question. Each
// program's TMainForm derives from it, adds its own panels and menus between the shared steps and keeps its
// handlers.
#include <QMainWindow>
#include <QString>

#include <functional>

#include "frame/ProgramInfo.h"
#include "windows/backup/DrivePanel.h"
#include "windows/backup/ImageTool.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::backupwindow {

struct ImageToolTexts {
  QString note;         // Lnote
  QString caution;      // the caution panel's text under "重要な注意"
  QString switchItem;   // the first item of "メニュー": the other program
  QString historyItem;  // the help item that shows the update history
  QString tool;         // the tool's name in the login
  QString notice;       // the status line at each activation
  DrivePanelTexts drive;
};

class ImageToolForm : public QMainWindow {
  Q_OBJECT

 public:
  bool started() const { return started_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void BpcloseClick();
  // Loads the saved backup drive into the drive list: the result of backup::LoadBackupDrive.
  int LoadBackupDriveIntoList();

  QLabel* Lnote = nullptr;
  QFrame* Pcaution = nullptr;
  QPushButton* Bpclose = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QMenu* Mmenu = nullptr;
  QMenu* Mhelp = nullptr;
  QAction* N2 = nullptr;
  DrivePanel* Pdrive = nullptr;  // DCBmove, Lfree, BsaveIdou, LcloseDrive
  QFrame* Prireki = nullptr;  // the update history

 protected:
  // The window titled with the program's caption, the note row and the caution panel; the program adds its panels to root() next.
  ImageToolForm(const ImageToolTexts& texts, ImageTool& tool, const frame::ProgramInfo& info, QWidget* parent);

  QWidget* central() const { return central_; }
  QVBoxLayout* root() const { return root_; }
  // The drive panel, added to root().
  void AddDrivePanel();
  // The stretch, the update history and "メニュー" with the switch item (returned) and "このメニューを終了する".
  QAction* FinishPanels();
  // After the program's menus: "ヘルプ", the drive item, the run items (disabled until a drive can be read),
  // the frame, the form events, FormCreate and the names of the shared controls.
  void Start(QAction* driveItem, const QList<QAction*>& runItems);
  // What the program adds to FormCreate once the start passed.
  virtual void Created() {}

  // The switch item: `program` started in place of this one; this program's launch-record line goes first and
  // comes back when the start fails. `standIn` (tests) starts in its place.
  void HandOverTo(const QString& program, const std::function<int()>& standIn);
  // A run item: the question, then `run` off the window's thread under the wait cursor (it touches no
  // widget), then its message.
  void RunAfterYes(const QString& caption, const QString& question, std::function<void(QString&)> run);

  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool closed_ = false;

 private:
  ImageToolTexts texts_;
  ImageTool& tool_;
  const frame::ProgramInfo& info_;  // the program's, for its lifetime
  QWidget* central_ = nullptr;
  QVBoxLayout* root_ = nullptr;
  QList<QAction*> runItems_;
};

}  // namespace lx::backupwindow
