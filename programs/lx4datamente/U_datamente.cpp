/*
 * Builds the maintenance menu window and starts the task the user picks. Some tasks open a dialog
 * of this program, others start a separate program and wait for it, and the image backup runs as a
 * long job behind the window. The constructor makes the controls, the frame and the dialogs before
 * it calls FormCreate, which uses the frame. The task labels share the member `task`: hovering or
 * clicking sets it, and L4Click picks its dialog by it.
 */
#include "U_datamente.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_ktoukei.h"
#include "U_syosi.h"
#include "U_zsyuukei.h"
#include "backup/BackupList.h"
#include "backup/ImageBackup.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Hints.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"
#include "ui/NamedControls.h"

namespace lx::datamente {

namespace {
const QString kChooseTask = QStringLiteral("実行する作業を選んで下さい。");

struct TaskText {
  int task;
  const char* caption;
  const char* text;
};
// The constructor takes the captions by position (kTasks[0] for L1, kTasks[1] for L4 and so on),
// while TaskExplanation searches by task number. Moving a row therefore means changing the indexes
// there too.
const TaskText kTasks[] = {
    {1, "蔵書統計の再集計：",
     "登録されている書誌情報に基づき、現在の蔵書統計を全て集計し直します。集計結果は、現在の正しい統計値です。この値が不正の場合は、登録されている書誌情報（分類・受入年月日・費目）に間違いがあります。"},
    {4, "蔵書書誌データの再構築：",
     "現在の全ての書誌データを検査し、修復可能な問題を修復すると共に、書誌エントリーデータや蔵書エントリーデータの整合性をチェック、修復します。"},
    {2, "インデックスの再構築：",
     "外部メニュー｛インデックス｝を呼び出して、全ての書誌データを検査し書誌検索用インデックスを作成します。｛インデックス｝メニューが開いたら、現在のインデックスを初期化してから、全蔵書の範囲でインデックス作成を実行して下さい。"},
    {7, "貸出統計の適正化",
     "貸出統計値を検査し、可能な限り修復します。修復実行時、修復前の統計データは＜LXBASEGYO\\BKup＞フォルダーにコピーされます。"},
    {9, "イメージバックアップを実行",
     "保存場所を指定して、V4データの完全なデータバックアップを行います。イメージバックアップデータがあれば、V4データの完全な復元が可能です。"},
};

// A task number without a row gives an empty text.
QString TaskExplanation(int task) {
  for (const TaskText& t : kTasks)
    if (t.task == task) return QString::fromUtf8(t.text);
  return {};
}
}  // namespace

TMainForm::TMainForm(CDatamente& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kDatamenteCaption);
  resize(640, 480);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  auto* intro = new QLabel(
      QStringLiteral("「LXBASE」の運用を続けていると、データやファイルの一部に欠落や異常が生じることがあります。このメニューから実行するいくつかの保守プログラムは、このような問題点を、可能な限り自動的に修復します。"),
      central);
  intro->setWordWrap(true);
  v->addWidget(intro);
  Lhaitaexp = new QLabel(kHaitaText, central);
  Lhaitaexp->setObjectName(QStringLiteral("Lhaitaexp"));
  Lhaitaexp->setWordWrap(true);
  Lhaitaexp->setStyleSheet(QStringLiteral("color: red;"));
  // Stays hidden until FormCreate has the session's lock mode to go by.
  Lhaitaexp->hide();
  v->addWidget(Lhaitaexp);

  Pdata = new QWidget(central);
  Pdata->setObjectName(QStringLiteral("Pdata"));
  auto* p = new QVBoxLayout(Pdata);
  auto makeLabel = [&](const char* name, const QString& caption, int taskNumber, bool enabled) {
    auto* l = new ui::ClickLabel(caption, Pdata);
    l->setObjectName(QString::fromLatin1(name));
    l->setEnabled(enabled);
    l->setStyleSheet(enabled ? QStringLiteral("color: blue;") : QString());
    // The number travels with the label, so the event filter and the click handlers can ask any
    // label for its task.
    l->setProperty("task", taskNumber);
    if (enabled) {
      l->setCursor(Qt::PointingHandCursor);
      // Only enabled labels get the filter; the disabled ones below do not change colour or show
      // an explanation.
      l->installEventFilter(this);
    }
    p->addWidget(l);
    return l;
  };
  L1 = makeLabel("L1", QString::fromUtf8(kTasks[0].caption), 1, true);
  L4 = makeLabel("L4", QString::fromUtf8(kTasks[1].caption), 4, true);
  L2 = makeLabel("L2", QString::fromUtf8(kTasks[2].caption), 2, true);
  L7 = makeLabel("L7", QString::fromUtf8(kTasks[3].caption), 7, true);
  Limgbkup = makeLabel("Limgbkup", QString::fromUtf8(kTasks[4].caption), 9, true);
  Limgbkup->setStatusTip(QStringLiteral("場所を指定して<LXBASEDAT>フォルダーと<LXBASEGYO>フォルダーをバックアップします。主要なデータは全てバックアップされます。"));
  L5 = makeLabel("L5", QStringLiteral("発注データの再構築："), 5, false);
  L3 = makeLabel("L3", QStringLiteral("蔵書管理データの適正化："), 3, false);
  L6 = makeLabel("L6", QStringLiteral("利用者貸出データの適正化"), 6, false);
  v->addWidget(Pdata);
  Lsetumei = new QLabel(kChooseTask, central);
  Lsetumei->setObjectName(QStringLiteral("Lsetumei"));
  Lsetumei->setWordWrap(true);
  Lsetumei->setMinimumHeight(60);
  v->addWidget(Lsetumei);
  BBterm = new QPushButton(QStringLiteral("終　　了"), central);
  BBterm->setObjectName(QStringLiteral("BBterm"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BBterm);
  v->addLayout(bottom);
  SBhint = ui::ShowHintsWrapped(this);  // the hints are longer than the window is wide

  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  N2 = menu->addAction(QStringLiteral("このメニューを終了する"));
  N7 = menuBar()->addAction(QStringLiteral("･システム検査"));
  N7->setStatusTip(QStringLiteral("インストールされているLXBASEV4の状態を検査して一覧を作成します。"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));

  // A click on a task label is that label's task even when no mouse passed over it first (a touch, a pen).
  for (QLabel* label : {L1, L4})
    connect(static_cast<ui::ClickLabel*>(label), &ui::ClickLabel::clicked, this, [this, label] {
      task = label->property("task").toInt();
      L4Click();
    });
  // These three have handlers of their own that do not read `task`.
  connect(static_cast<ui::ClickLabel*>(L2), &ui::ClickLabel::clicked, this, &TMainForm::L2Click);
  connect(static_cast<ui::ClickLabel*>(L7), &ui::ClickLabel::clicked, this, &TMainForm::L7Click);
  connect(static_cast<ui::ClickLabel*>(Limgbkup), &ui::ClickLabel::clicked, this, &TMainForm::LimgbkupClick);
  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(BBterm, &QPushButton::clicked, this, &QWidget::close);
  new ui::FormScaler(this, QSize(640, 480));
  ui::CenterOnScreen(this);

  // Must exist before FormCreate runs and before the help menu can be filled.
  frame_ = new frame::ProgramFrame(this, program_.session, DatamenteProgramInfo());
  frame_->AddHelpItems(help);
  auto* events = new ui::FormEvents(this);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // The dialogs are made once with this window as parent and shown again at each click, so what
  // they keep in members lasts from one opening to the next.
  syosiDialog = new TSyosiDialog(program_, this);
  zsyuukeiDialog = new TZsyuukeiDialog(program_, this);
  ktoukeiDialog = new TKtoukeiDialog(program_, this);
  FormCreate();
  LX_NAME_CONTROLS(N2, N7);
}

void TMainForm::FormCreate() {
  // Remembered at the start because the current folder can change while the program runs;
  // StartWaited and LimgbkupClick set it back.
  program_.startFolder = QDir::currentPath();
  // When the frame's own start fails, the rest is left out: no lock notice, no school data and no
  // settings check.
  if (!frame_->FormCreate()) return;
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  ReadSchoolGradesAndClasses(program_.school);
  // A missing settings file is logged and shown, but the window stays usable.
  if (!HimokuPresent()) {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("402002"), QStringLiteral("費目設定ファイル不在！"),
                       frame::kNoDetail);
    ui::ShowMessage(this, QStringLiteral("費目設定ファイルが見つかりませんでした！"));
  }
}

// Closing is never refused here; the question is used as the moment to let the frame finish.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  if (label && event->type() == QEvent::Enter) {
    label->setStyleSheet(QStringLiteral("color: red;"));
    L4MouseEnter(label->property("task").toInt());
  } else if (label && event->type() == QEvent::Leave) {
    LabelMouseLeave(label);
  }
  // The event is passed on, so the label still does its own handling of it.
  return QMainWindow::eventFilter(watched, event);
}

// `task` keeps its value after the mouse leaves; LabelMouseLeave resets only the colour and the
// text.
void TMainForm::L4MouseEnter(int taskNumber) {
  task = taskNumber;
  Lsetumei->setText(TaskExplanation(taskNumber));
}

void TMainForm::LabelMouseLeave(QLabel* label) {
  label->setStyleSheet(QStringLiteral("color: blue;"));
  Lsetumei->setText(kChooseTask);
}

// Only tasks 1 and 4 have a dialog here; any other value does nothing.
void TMainForm::L4Click() {
  if (task == 1) zsyuukeiDialog->exec();
  else if (task == 4) syosiDialog->exec();
}

void TMainForm::L7Click() { ktoukeiDialog->exec(); }

// Starts a program from the start folder and waits for it, with this window minimized meanwhile.
// The message covers the two start failures; the return code goes to the caller in every case.
int TMainForm::StartWaited(const QString& name, const QString& argument) {
  QDir::setCurrent(program_.startFolder);
  platform::WaitHooks hooks;
  hooks.beforeWait = [this] { showMinimized(); };
  hooks.afterWait = [this] {
    // Restoring alone may leave the window behind others, so it is raised and activated as well.
    showNormal();
    raise();
    activateWindow();
  };
  const int r = platform::StartProgram(name, argument, platform::StartKind::Wait, hooks);
  if (r == platform::kStartNotFound || r == platform::kStartFailed)
    ui::ShowMessage(this, QStringLiteral("プログラム（") + name + QStringLiteral("）がインストールされていません！"));
  return r;
}

void TMainForm::L2Click() {
  ui::ShowMessage(this, QStringLiteral("外部プログラムで集計を実行します。"));
  // With the caller code 402 the index program goes back to nothing but this window when it ends.
  StartWaited(QStringLiteral("lx4mkindex.exe"), QStringLiteral("402"));
}

void TMainForm::N7Click() {
  // Logged before the start, so the entry is there even if the program cannot be started.
  frame::AppendOpLog(program_.session, 0, QStringLiteral("402003"), QStringLiteral("システム検査コール"), frame::kNoDetail);
  StartWaited(QStringLiteral("lx4chsys.exe"), QString());
}

// The order matters: choose the folder, refuse one inside the data folders, write the list file,
// then copy. Each step that fails ends the task, so copying starts only when the list file could
// be made.
void TMainForm::LimgbkupClick() {
  ui::ShowMessage(this, QStringLiteral("初めての場所へのバックアップには時間がかかる場合があります。\nまた、運用状態により、多くのデータ空き容量は必要となります。\nバックアップの前に、バックアップメディアの空き容量を検査します。"));
  ui::ShowMessage(this, QStringLiteral("バックアップを保存するフォルダーを指定して下さい。\n保存リストファイルの名前は変更してはいけません。"));
  ui::FileDialogOptions o;
  o.fileName = backup::kBackupListName;
  // A repeated backup to the same folder meets its earlier list file under the same name, so no
  // overwrite question is asked.
  o.overwritePrompt = false;
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  // A file dialog can change the current folder, so the start folder is set again before the
  // backup functions run.
  QDir::setCurrent(program_.startFolder);
  const QString folder = QFileInfo(c.path).absolutePath();
  // The target is checked before anything is written there.
  if (backup::TargetInsideSources(folder, backup::DataFolders())) {
    // No backup has run; the result is filled in by hand so that the message comes from the same
    // function as the real failures.
    backup::ImageBackupResult refused;
    refused.code = backup::kImageBackupInsideData;
    ui::ShowMessage(this, backup::ImageBackupFailureText(refused));
    return;
  }
  if (BackupToukeiData(9, c.path) != 0) {
    ui::ShowMessage(this, QStringLiteral("保存リストファイルを作成できませんでした！\n") + c.path);
    return;
  }
  // Seconds on a share even when nothing is new: the copy runs off the window's thread, which paints under the
  // wait cursor and takes no command until it ends (ui/LongJob.h).
  auto r = std::make_shared<backup::ImageBackupResult>();
  ui::LongJob::Of(this).Run([this, folder, r](ui::LongJob&) { *r = backup::RunImageBackup(program_.session, folder); },
                            [this, r] {
                              // Any code but done shows its failure text; only a finished backup
                              // lists what was copied.
                              if (r->code != backup::kImageBackupDone) {
                                ui::ShowMessage(this, backup::ImageBackupFailureText(*r));
                                return;
                              }
                              ui::ShowMessage(this, QStringLiteral("イメージバックアップを完了しました。\n") +
                                                        r->copied.join(u'\n'));
                            });
}

}  // namespace lx::datamente
