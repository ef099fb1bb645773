/*
 * Runs the common part of a backup tool's main window, from building it to closing it or handing
 * over to the other program. The order of calls matters: the constructor, AddDrivePanel and the
 * program's own panels, FinishPanels, the program's menus, then Start, which connects everything
 * and runs FormCreate. Two flags steer the rest: started_ is set once the start has passed, and
 * closed_ keeps the close steps from running twice or after a failed start.
 */
#include "windows/backup/ImageToolForm.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <memory>

#include "frame/KidouRecord.h"
#include "platform/Launch.h"
#include "ui/FormEvents.h"
#include "ui/HistoryPanel.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "windows/backup/ToolGate.h"
#include "windows/frame/ProgramWindow.h"

namespace lx::backupwindow {

// Keeps copies of the texts but only references to `tool` and `info`, which must outlive the
// window.
ImageToolForm::ImageToolForm(const ImageToolTexts& texts, ImageTool& tool, const frame::ProgramInfo& info,
                             QWidget* parent)
    : QMainWindow(parent), texts_(texts), tool_(tool), info_(info) {
  setWindowTitle(info.caption);
  resize(760, 520);
  central_ = new QWidget(this);
  root_ = new QVBoxLayout(central_);
  auto* top = new QHBoxLayout;
  Lnote = new QLabel(texts.note, central_);
  top->addWidget(Lnote, 1);
  Lidhttp = new QLabel(central_);
  top->addWidget(Lidhttp);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central_);
  top->addWidget(BBclose);
  root_->addLayout(top);

  Pcaution = new QFrame(central_);
  Pcaution->setFrameShape(QFrame::Box);
  auto* caution = new QVBoxLayout(Pcaution);
  caution->addWidget(new QLabel(QStringLiteral("重要な注意"), Pcaution));
  caution->addWidget(new QLabel(texts.caution, Pcaution));
  Bpclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Pcaution);
  caution->addWidget(Bpclose);
  root_->addWidget(Pcaution);
}

void ImageToolForm::AddDrivePanel() {
  Pdrive = new DrivePanel(texts_.drive, tool_.drive, tool_.changeCount, central_);
  // The list is read when the function is called, so it may be set here although Start fills
  // runItems_ later.
  Pdrive->enableItems = [this](bool on) {
    for (QAction* a : runItems_) a->setEnabled(on);
  };
  root_->addWidget(Pdrive);
}

QAction* ImageToolForm::FinishPanels() {
  // The stretch takes the room left below, so panels must be added to root() before this; later
  // ones would land at the bottom edge.
  root_->addStretch();
  Prireki = ui::UpdateHistoryPanel(this, QString());
  setCentralWidget(central_);
  statusBar();

  Mmenu = menuBar()->addMenu(QStringLiteral("メニュー"));
  QAction* switchItem = Mmenu->addAction(texts_.switchItem);
  N2 = Mmenu->addAction(QStringLiteral("このメニューを終了する"));
  return switchItem;
}

// Needs the panel from AddDrivePanel and the history from FinishPanels, as it uses both without a
// check.
void ImageToolForm::Start(QAction* driveItem, const QList<QAction*>& runItems) {
  Mhelp = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  runItems_ = runItems;
  for (QAction* a : runItems_) a->setEnabled(false);
  Pdrive->AttachMenuItem(driveItem);

  frame_ = new frame::ProgramFrame(this, tool_.session, info_);
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  auto* history = ui::Named(new QAction(texts_.historyItem, Mhelp), "N101");
  connect(history, &QAction::triggered, Prireki, &QWidget::show);
  frame_->AddHelpItems(Mhelp, {history});

  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bpclose, &QPushButton::clicked, this, &ImageToolForm::BpcloseClick);
  connect(N2, &QAction::triggered, this, &QWidget::close);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &ImageToolForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Comes after frame_ is made, because FormCreate calls it. It cannot move into this class's
  // constructor either: a virtual call there would not reach the program's own Created().
  FormCreate();
  LX_NAME_CONTROLS(Lnote, Pcaution, Bpclose, BBclose, Lidhttp, Mmenu, Mhelp, N2, Pdrive, Prireki);
}

void ImageToolForm::FormCreate() {
  // The login comes first, and the frame is not created when it is refused. On either failure
  // closed_ is set, so activation does nothing and closing does not run the frame's close steps.
  if (!PassMainTerminalStart(this, tool_.session, info_.code, texts_.tool, tool_.askLogin) || !frame_->FormCreate()) {
    closed_ = true;
    return;
  }
  Pdrive->FillDrives();
  Created();
  started_ = true;
}

void ImageToolForm::FormActivate() {
  if (!started_ || closed_) return;
  frame_->FormActivate();
  LoadBackupDriveIntoList();
  // Reset after the load, since choosing the saved drive runs DCBmoveChange, which hands this same
  // counter to ChangeBackupDrive. The next choice the user makes then starts from 0.
  tool_.changeCount = 0;
  statusBar()->showMessage(texts_.notice);
}

bool ImageToolForm::FormCloseQuery() {
  // A second close query finds closed_ set and only agrees to the closing.
  if (!closed_) {
    closed_ = true;
    frame_->FormClose();
  }
  return true;
}

void ImageToolForm::BpcloseClick() { Pcaution->hide(); }

int ImageToolForm::LoadBackupDriveIntoList() { return Pdrive->LoadBackupDriveIntoList(); }

void ImageToolForm::HandOverTo(const QString& program, const std::function<int()>& standIn) {
  const int r = frame::HandOverInPlace(tool_.session, info_.code, info_.caption, [&] {
    return standIn ? standIn() : platform::StartProgram(program, QString(), platform::StartKind::InPlace);
  });
  // With a negative result the window stays open and usable.
  if (r >= 0 && standIn) {
    // A stand-in start: this program ends as the real start ends it, without its close steps.
    closed_ = true;
    close();
  }
}

void ImageToolForm::RunAfterYes(const QString& caption, const QString& question, std::function<void(QString&)> run) {
  // Any answer other than Yes ends here, before anything is run.
  if (ui::AskYesNo(this, caption, question) != ui::Answer::Yes) return;
  // A copy of the data folders takes seconds or minutes on a share: it runs off the window's thread, which
  // paints under the wait cursor and takes no command until the copy ends (ui/LongJob.h).
  auto message = std::make_shared<QString>();
  // The job writes the message and the second function shows it, because widgets may only be used
  // on the window's thread. Both hold the shared string and `run` is moved into the job, so
  // neither depends on this function's locals.
  ui::LongJob::Of(this).Run([run = std::move(run), message](ui::LongJob&) { run(*message); },
                            [this, message] { ui::ShowMessage(this, *message); });
}

}  // namespace lx::backupwindow
