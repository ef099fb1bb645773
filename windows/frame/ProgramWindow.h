#pragma once
// The window half of the frame: a program's entry (single instance, the already-running message, the
// message loop) and the main-form parts every program carries (the update offer at start, the version,
// download and manual commands, the web-permission label, the lock-status label and wait indicator, the
// window-state items). The rules live in the non-window routines; this file only connects them to widgets.
#include <QAction>
#include <QObject>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "frame/WindowState.h"

class QLabel;
class QSize;
class QWidget;
class QMainWindow;
class QMenu;
class QVBoxLayout;

namespace lx::platform {
class SingleInstance;
}

namespace lx::frame {

// The caption of the already-running message.
inline const QString kAlreadyRunningCaption = QStringLiteral("確認");

// The program entry. Takes the program's single-instance name (when it has one); when another copy holds it,
// shows the already-running message (when the program has one) and returns -1 without touching anything
// else. Otherwise creates the application and the main form, shows it, runs the message loop and returns 0
// (or the loop's exit code). While the name is held, a close request for the main form's caption (the
// suite's close channel) closes the main form.
int RunProgram(int& argc, char** argv, const ProgramInfo& info, const std::function<QMainWindow*()>& createMainForm);
// Writes what the main form shows once it is up, one tab-separated line each: "caption", "size" (width and
// height), "designed" (the size the form gave itself before it was shown), "minimum" (the least size its
// contents need) and one "heading" line per heading over a grid column of it or of a window open over it (text,
// column, "over" or "off", the positions), and one "cut" line per label of a shown window whose text is cut
// (window, then the line of ui::CutLabels), and one "unseen" line per control of a window the program has made,
// shown or not, whose status tip a person would not see (window, then the control, ui::UnseenHints). RunProgram writes it to $LX_FORM_REPORT, as it saves the picture of
// $LX_SCREENSHOT (on a desktop, the screen).
void WriteFormReport(const QWidget& form, const QSize& designed, const QString& path);

// A main form's opening: its object name "TMainForm", its caption and its size at creation, and a central
// widget with a vertical layout, which is returned (the central widget is its parent).
QVBoxLayout* OpenMainForm(QMainWindow* form, const QString& caption, const QSize& size);

// The single instance RunProgram holds for the running program (nullptr when it holds none): a program that
// asks other windows to close passes it to platform::RequestCloseWindow, so its own channel is not waited on.
platform::SingleInstance* RunningInstance();

// The frame's part of one main form. The form creates it in its constructor, hands it its labels and help
// menu, and calls FormCreate, FormActivate and FormClose from its own handlers.
// The wait message of a commit that waits for another terminal's lock past the lock wait, and its stop button.
inline const QString kLockWaitMessageText =
    QStringLiteral("他の端末の処理が終わるのを待っています。\n「中止」で、この処理を取り消します。");
inline const QString kLockWaitStopText = QStringLiteral("中止");

class ProgramFrame : public QObject {
  Q_OBJECT

 public:
  ProgramFrame(QMainWindow* form, Session& session, const ProgramInfo& info);
  ~ProgramFrame() override;

  // The form's labels (any may be null): the lock-status label, the wait indicator "＊" and the
  // web-permission label "◆"/"◇".
  void AttachLabels(QLabel* lockStatus, QLabel* lockWait, QLabel* webPermission);
  // Adds the standard items to the help menu: version, download, manual and the window-state submenu with its
  // reset and remember items (or those two alone), captioned and ordered as the program's HelpItemCaptions say;
  // the program's own items take their slots in that order, one each, in the order given.
  void AddHelpItems(QMenu* help, const QList<QAction*>& programItems = {});

  // The start order while the main form is created (ProgramStart.h), the update offer when a newer build is
  // listed, and the window state of the main form. False when the user chose the update: the program ends.
  // `beforeUpdateOffer`: the program's own start steps between the launch record and the update offer.
  bool FormCreate(const std::function<void()>& beforeUpdateOffer = {});
  // Shows the lock-status label and applies a loaded window state.
  void FormActivate();
  // Saves the window state when remembering is on, takes the program out of the launch record and writes
  // the end line.
  void FormClose();

  // Handlers of the standard items and of the web-permission label.
  void N7Click();    // version
  void N29Click();   // download the newest build (refused on a read-only terminal)
  void Web1Click();  // manual on the web
  void N33Click();   // window back to its start bounds (the files of all remembered forms are deleted)
  void N34Click();   // remember the window state at exit
  void LidhttpMouseMove();
  void LidhttpMouseLeave();

  WindowState& mainWindowState() { return state_; }
  // The program's one remember flag for all its windows: set at start when the state file of any of its
  // windows (ProgramInfo::windowStateNames) exists, and by the remember item; cleared by the reset item.
  bool remembering() const { return remembering_; }
  QAction* rememberItem() const { return rememberItem_; }

 signals:
  // "オリジナルに戻す" deleted the state files of all the program's forms: a program that remembers its
  // dialogs' states turns that off, so that no dialog writes its state again.
  void WindowStatesReset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Bounds CurrentBounds() const;
  void SetBounds(const Bounds& b);
  void OpenDownload();
  // Session::lockWaitMessage: the wait message shown over every window of the program (which take no input
  // meanwhile), its events handled; true once its stop button was clicked or the message closed.
  bool LockWaitMessage(bool on);
  void ShowLockWait(bool on);

  QMainWindow* form_;
  Session& session_;
  const ProgramInfo& info_;
  WindowState state_;
  QPointer<QLabel> lockStatus_;
  QPointer<QLabel> lockWait_;
  QPointer<QLabel> webPermission_;
  QPointer<QAction> rememberItem_;
  QPointer<QMessageBox> waitMessage_;
  bool waitStopped_ = false;
  bool closed_ = false;
  bool remembering_ = false;
};

}  // namespace lx::frame
