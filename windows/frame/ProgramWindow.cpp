#include "windows/frame/ProgramWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QStringList>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "frame/BuildCheck.h"
#include "frame/HaitaLock.h"
#include "frame/ProgramStart.h"
#include "frame/ReadonlyCheck.h"
#include "platform/Paths.h"
#include "store/collection/IndexWordFile.h"
#include "platform/RuntimeFolder.h"
#include "platform/ShellOpen.h"
#include "platform/SingleInstance.h"
#include "ui/InputScript.h"
#include "ui/ColumnHeadings.h"
#include "ui/CutText.h"
#include "ui/FormEvents.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/QtTexts.h"
#include "ui/WindowPlace.h"
#include "windows/frame/MainWindowBounds.h"

namespace lx::frame {
namespace {
platform::SingleInstance* g_running = nullptr;  // owned by RunProgram, for the program's lifetime
}  // namespace

QVBoxLayout* OpenMainForm(QMainWindow* form, const QString& caption, const QSize& size) {
  form->setObjectName(QStringLiteral("TMainForm"));
  form->setWindowTitle(caption);
  form->resize(size);
  auto* central = new QWidget(form);
  return new QVBoxLayout(central);
}

platform::SingleInstance* RunningInstance() { return g_running; }

void WriteFormReport(const QWidget& form, const QSize& designed, const QString& path) {
  QString text = QStringLiteral("caption\t%1\n").arg(form.windowTitle());
  text += QStringLiteral("size\t%1\t%2\n").arg(form.width()).arg(form.height());
  text += QStringLiteral("designed\t%1\t%2\n").arg(designed.width()).arg(designed.height());
  const QSize least = form.minimumSizeHint();
  text += QStringLiteral("minimum\t%1\t%2\n").arg(least.width()).arg(least.height());
  // The headings of the main form and of every window open over it (a list dialog opened by the user), and
  // the labels of those windows whose text is cut.
  QList<ui::HeadingPlacement> headings;
  QStringList cut;
  QStringList unseen;
  const auto nameOf = [](const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  };
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    const QString window = nameOf(w);
    // The hints of every window the program has made, shown or not yet (the dialogs made at start).
    for (const QString& control : ui::UnseenHints(w))
      unseen << QStringLiteral("unseen\t") + window + QLatin1Char('\t') + control + QLatin1Char('\n');
    if (!w->isVisible()) continue;
    headings += ui::HeadingPlacements(w);
    for (const QString& line : ui::CutLabels(*w)) cut << QStringLiteral("cut\t") + window + QLatin1Char('\t') + line + QLatin1Char('\n');
  }
  for (const ui::HeadingPlacement& h : headings) {
    const bool row = h.row >= 0;
    text += QStringLiteral("heading\t%1\t%2\t%3\t%4..%5 over %6..%7\n")
                .arg(h.text)
                .arg(row ? QStringLiteral("row %1").arg(h.row) : QString::number(h.column))
                .arg(h.placed() ? QStringLiteral("over") : QStringLiteral("off"))
                .arg(row ? h.top : h.left)
                .arg(row ? h.bottom : h.right)
                .arg(row ? h.rowTop : h.columnLeft)
                .arg(row ? h.rowBottom : h.columnRight);
  }
  text += cut.join(QString());
  text += unseen.join(QString());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

int RunProgram(int& argc, char** argv, const ProgramInfo& info, const std::function<QMainWindow*()>& createMainForm) {
  // Qt looks for the user's runtime folder when the application is made.
  platform::EnsureRuntimeFolder();
  QApplication app(argc, argv);
  // Qt's own texts (file dialogs, an edit field's menu) in Japanese like the rest.
  ui::LoadQtTranslations(app);
  // Plain message boxes carry the program's Japanese name, not its file name.
  if (!info.caption.isEmpty()) ui::SetProgramTitle(info.caption);
  // The main form, once made: close requests by caption are answered for it.
  QPointer<QMainWindow> mainForm;
  std::unique_ptr<platform::SingleInstance> instance;
  if (!info.mutexName.isEmpty()) {
    instance = std::make_unique<platform::SingleInstance>(info.mutexName);
    if (!instance->held()) {
      if (!info.alreadyRunningText.isEmpty()) ui::ShowError(nullptr, kAlreadyRunningCaption, info.alreadyRunningText);
      return -1;
    }
    // Listen before the main form is made: a request that comes while it is being made waits for the message
    // loop instead of finding nobody listening.
    instance->Listen([&mainForm](const QString& caption) {
      if (!mainForm || mainForm->windowTitle() != caption) return false;
      mainForm->close();
      return true;
    });
  }
  g_running = instance.get();
  struct Forget {
    ~Forget() { g_running = nullptr; }
  } forget;
  try {
    std::unique_ptr<QMainWindow> form(createMainForm());
    if (!form) return 0;
    mainForm = form.get();
    const QSize designed = form->size();
    form->show();
    const QString picture = qEnvironmentVariable("LX_SCREENSHOT");
    const QString report = qEnvironmentVariable("LX_FORM_REPORT");
    if (!picture.isEmpty() || !report.isEmpty()) {
      // Developers' hooks: a picture of the main form, and a report of its size and headings, once it has been
      // shown and activated; then the program closes as if the user had closed it.
      QMainWindow* shown = form.get();
      QTimer::singleShot(1500, shown, [shown, picture, report, designed] {
        // A file already there is kept: a program that starts another in its place as it closes (the index
        // builder brings its caller back) leaves the picture of its own form.
        // What the user sees on top: a modal dialog the program opened at start (a print preview), else the form.
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible()) top = shown;
        // On a desktop the picture is the screen, the window's frame and place as the window manager gave them.
        if (!picture.isEmpty() && !QFileInfo::exists(picture)) {
          QScreen* screen = top->screen();
          const bool desktop = QGuiApplication::platformName() == QLatin1String("xcb") && screen;
          (desktop ? screen->grabWindow(0) : top->grab()).save(picture, "PNG");
        }
        if (!report.isEmpty() && !QFileInfo::exists(report)) WriteFormReport(*shown, designed, report);
        shown->close();
        QCoreApplication::exit(0);
      });
    }
    ui::StartInputScript();
    const int rc = app.exec();
    return rc;
  } catch (const std::exception& e) {
    // The application's standard display of an error that reached the entry.
    ui::ShowError(nullptr, info.caption, QString::fromLocal8Bit(e.what()));
    return 1;
  }
}

ProgramFrame::ProgramFrame(QMainWindow* form, Session& session, const ProgramInfo& info)
    : QObject(form), form_(form), session_(session), info_(info) {
  if (!info_.windowStateNames.isEmpty()) state_.name = info_.windowStateNames.first();
  // A long job waits for its locks off the window's thread: its wait mark is set on the window's thread, and it
  // is offered no stop there, since its window takes no input until the job ends.
  session_.lockWaitIndicator = [this](bool on) {
    if (QThread::currentThread() != thread()) {
      QMetaObject::invokeMethod(this, [this, on] { ShowLockWait(on); }, Qt::QueuedConnection);
      return;
    }
    ShowLockWait(on);
  };
  session_.showMessage = [this](const QString& text) { ui::ShowMessage(form_, text); };
  session_.lockWaitMessage = [this](bool on) { return QThread::currentThread() == thread() && LockWaitMessage(on); };
}

void ProgramFrame::ShowLockWait(bool on) {
  if (!lockWait_) return;
  lockWait_->setVisible(on);
  if (on) lockWait_->repaint();
}

bool ProgramFrame::LockWaitMessage(bool on) {
  if (!on) {
    delete waitMessage_.data();
    return false;
  }
  if (!waitMessage_) {
    waitStopped_ = false;
    waitMessage_ = new QMessageBox(QMessageBox::Information, info_.caption, kLockWaitMessageText, QMessageBox::NoButton, form_);
    waitMessage_->addButton(kLockWaitStopText, QMessageBox::RejectRole);
    waitMessage_->setWindowModality(Qt::ApplicationModal);
    connect(waitMessage_, &QDialog::finished, this, [this] { waitStopped_ = true; });
    waitMessage_->show();
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  return waitStopped_;
}

ProgramFrame::~ProgramFrame() {
  // The session outlives the form: it must not call back into it.
  session_.lockWaitIndicator = nullptr;
  session_.showMessage = nullptr;
  session_.lockWaitMessage = nullptr;
}

void ProgramFrame::AttachLabels(QLabel* lockStatus, QLabel* lockWait, QLabel* webPermission) {
  lockStatus_ = lockStatus;
  lockWait_ = lockWait;
  webPermission_ = webPermission;
  if (lockWait_) {
    lockWait_->setText(kLockWaitText);
    lockWait_->setStyleSheet(QStringLiteral("color: red;"));
    lockWait_->hide();
  }
  if (lockStatus_) lockStatus_->hide();
  if (webPermission_) {
    webPermission_->setText(kWebDisabledMark);
    webPermission_->setMouseTracking(true);
    webPermission_->installEventFilter(this);
  }
}

void ProgramFrame::AddHelpItems(QMenu* help, const QList<QAction*>& programItems) {
  const HelpItemCaptions& c = info_.helpItems;
  // The items carry the names of the program's menu table (by default those their handlers are called after).
  auto item = [this](QMenu* menu, const QString& caption, const char* name, void (ProgramFrame::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  // The hints show as tips and in the window's status bar.
  const auto hint = [](QAction* a, const QString& text) {
    a->setToolTip(text);
    a->setStatusTip(text);
  };
  const bool windowItems = !state_.name.isEmpty();
  const auto addReset = [&](QMenu* menu) { hint(item(menu, c.reset, c.resetName, &ProgramFrame::N33Click), c.resetHint); };
  const auto addRemember = [&](QMenu* menu) {
    rememberItem_ = item(menu, c.remember, c.rememberName, &ProgramFrame::N34Click);
    hint(rememberItem_, c.rememberHint);
    rememberItem_->setCheckable(true);
    rememberItem_->setChecked(state_.remember);
  };
  qsizetype nextOwn = 0;
  for (const HelpItem slot : c.order) {
    switch (slot) {
      case HelpItem::Version: item(help, c.version, c.versionName, &ProgramFrame::N7Click); break;
      case HelpItem::Download: item(help, c.download, c.downloadName, &ProgramFrame::N29Click); break;
      case HelpItem::Manual: item(help, c.manual, c.manualName, &ProgramFrame::Web1Click); break;
      case HelpItem::WindowMenu:
        if (windowItems) {
          QMenu* window = help->addMenu(c.windowMenu);
          window->setObjectName(QLatin1String(c.windowMenuName));
          hint(window->menuAction(), c.windowMenuHint);
          window->setToolTipsVisible(true);
          addReset(window);
          addRemember(window);
        }
        break;
      case HelpItem::Reset: if (windowItems) addReset(help); break;
      case HelpItem::Remember: if (windowItems) addRemember(help); break;
      case HelpItem::Separator: help->addSeparator(); break;
      case HelpItem::ProgramItems:
        if (nextOwn < programItems.size()) help->addAction(programItems[nextOwn++]);
        break;
    }
  }
  help->addActions(programItems.mid(nextOwn));
}

bool ProgramFrame::FormCreate(const std::function<void()>& beforeUpdateOffer) {
  const bool goOn = StartProgramSession(session_, info_, form_->windowTitle(), [this] {
    if (ui::AskYesNo(form_, kUpdateCaption, kUpdateOfferText) != ui::Answer::Yes) return false;
    LogUpdate(session_, info_, info_.updateAtStartEvent);
    OpenDownload();
    ui::TerminateApplication();
    closed_ = true;  // the program ends at once: no close steps
    return true;
  }, index::RepairIndexLockFolders, beforeUpdateOffer);
  if (webPermission_) webPermission_->setText(WebPermissionMark(session_));
  if (!goOn) return false;
  if (!info_.rememberSwitchName.isEmpty()) {
    remembering_ = QFile::exists(platform::MapPath(WindowStateFilePath(info_.rememberSwitchName)));
    if (remembering_) {
      const QScreen* screen = QGuiApplication::primaryScreen();
      const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
      LoadWindowState(state_, CurrentBounds(), desktop.width(), desktop.height());
    }
  } else if (!state_.name.isEmpty()) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
    LoadWindowState(state_, CurrentBounds(), desktop.width(), desktop.height());
    if (rememberItem_) rememberItem_->setChecked(state_.remember);
    remembering_ = state_.remember;
    for (const QString& name : info_.windowStateNames)
      remembering_ = remembering_ || QFile::exists(platform::MapPath(WindowStateFilePath(name)));
  }
  return true;
}

void ProgramFrame::FormActivate() {
  if (lockStatus_) {
    const QString text = LockStatusText(session_.lockMode);
    lockStatus_->setText(text);
    lockStatus_->setVisible(!text.isEmpty());
  }
  TakeStartBounds(form_, state_, [this] {
    if (state_.applyPending) SetBounds(ApplyWindowState(state_, CurrentBounds()));
  });
}

void ProgramFrame::FormClose() {
  if (closed_) return;
  closed_ = true;
  if (!info_.rememberSwitchName.isEmpty()) {
    if (remembering_ && !state_.name.isEmpty()) SaveWindowState(state_, CurrentBounds(), true);
  } else if (!state_.name.isEmpty()) {
    SaveWindowState(state_, CurrentBounds(), false);
  }
  CloseProgramSession(session_, info_);
}

void ProgramFrame::N7Click() { ui::ShowMessage(form_, VersionText(info_)); }

void ProgramFrame::N29Click() {
  if (session_.readOnly) {
    ui::ShowMessage(form_, kReadonlyRefuseFunctionText);
    return;
  }
  if (!session_.updateAvailable &&
      ui::AskYesNo(form_, kUpdateCaption, kUpToDateAskText) != ui::Answer::Yes)
    return;
  LogUpdate(session_, info_, info_.updateFromMenuEvent, info_.updateFromMenuCode);
  OpenDownload();
  form_->close();
}

void ProgramFrame::OpenDownload() {
  ui::ShowMessage(form_, kUpdateRunningText);
  if (!info_.downloadAddress.isEmpty()) platform::OpenAddress(info_.downloadAddress);
}

void ProgramFrame::Web1Click() {
  if (!info_.manualAddress.isEmpty()) platform::OpenAddress(info_.manualAddress);
}

void ProgramFrame::N33Click() {
  // A program that remembers several forms forgets all of them.
  for (qsizetype i = 1; i < info_.windowStateNames.size(); ++i)
    QFile::remove(platform::MapPath(WindowStateFilePath(info_.windowStateNames[i])));
  ResetFormBounds(form_, state_);
  if (rememberItem_) rememberItem_->setChecked(false);
  remembering_ = false;
  emit WindowStatesReset();
}

void ProgramFrame::N34Click() {
  RememberWindowState(state_, CurrentBounds());
  if (rememberItem_) rememberItem_->setChecked(true);
  remembering_ = true;
}

void ProgramFrame::LidhttpMouseMove() {
  if (form_->statusBar()) form_->statusBar()->showMessage(WebPermissionText(session_));
}

void ProgramFrame::LidhttpMouseLeave() {
  if (form_->statusBar()) form_->statusBar()->clearMessage();
}

bool ProgramFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == webPermission_) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) LidhttpMouseMove();
    if (event->type() == QEvent::Leave) LidhttpMouseLeave();
  }
  return QObject::eventFilter(watched, event);
}

Bounds ProgramFrame::CurrentBounds() const {
  return Bounds{form_->width(), form_->height(), form_->x(), form_->y()};
}

void ProgramFrame::SetBounds(const Bounds& b) { ui::PlaceWindow(form_, QSize(b.width, b.height), QPoint(b.left, b.top)); }

}  // namespace lx::frame
