/*
 * Runs the first setup of the suite from one main window, with a side dialog that writes a
 * setup-information file. FormCreate runs before the window is shown and may end the setup there;
 * FormActivate checks the system folders and enables the start button; BstartClick makes folders
 * and copies files, and BschoolokClick then writes the settings. closeCode_, foldersMade_ and
 * settingsWritten_ record how far the run got, and Finish turns them into the closing message, log
 * line and menu start. Steps pause in nested event loops, so the window can close in mid-step and
 * finished_ is tested after each pause.
 */
#include "U_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "menus/MakerPages.h"
#include "menus/WebBuildList.h"
#include "platform/ChosenFile.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "platform/Shortcut.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

// Declared at global scope on purpose of linkage: inside lx::setup the same line would name a
// different variable.
extern const char kLxBuildText[];

namespace lx::setup {

namespace {

// The parent owns the field. Names are passed as Latin-1, so they must stay plain ASCII.
QLineEdit* Field(const QString& text, const char* name, QWidget* parent) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(QLatin1String(name));
  return e;
}
// Replaces the label's whole style sheet, so it must not be used on Lfolder or Lfile, whose white
// background is set the same way.
void Red(QLabel* l, bool red) { l->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: black;")); }

}  // namespace

const frame::ProgramInfo& Info() {
  // Built once, on the first call, and then shared by reference until the program ends. The file
  // name has to be filled in before the manual address, which is derived from it.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 0;
    i.fileName = QStringLiteral("lx4setup");
    i.caption = kCaption;
    i.mutexName = QStringLiteral("lx4setup000");
    i.buildText = kLxBuildText;
    i.manualAddress = menus::MakerManualAddress(i.fileName);
    return i;
  }();
  return info;
}

// ---- setup-information dialog ------------------------------------------------------------------------------

TSetDialog::TSetDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("設定ファイル作成"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("《学校別セットアップファイルの作成》"), this), 0, 0, 1, 2);
  Eschoolnum = Field(QStringLiteral("1"), "Eschoolnum", this);
  Eschoolname = Field(QStringLiteral("*****"), "Eschoolname", this);
  Egakunen = Field(QStringLiteral("3"), "Egakunen", this);
  Eclass = Field(QStringLiteral("10"), "Eclass", this);
  Eninzu = Field(QStringLiteral("50"), "Eninzu", this);
  CBweb = new QCheckBox(QStringLiteral("運用する"), this);
  Eaccount = Field(QString(), "Eaccount", this);
  CBserver = new QComboBox(this);
  CBserver->setEditable(true);
  CBserver->addItem(menus::MakerWebBase());
  CBserver->setEditText(QStringLiteral("サーバーを指定して下さい。"));
  Egroup = Field(QString(), "Egroup", this);
  Efilename = Field(QString(), "Efilename", this);
  // The labels are UTF-8 literals and go through fromUtf8; the Latin-1 conversion used for object
  // names would garble them.
  const std::pair<const char*, QWidget*> rows[] = {
      {"0.学校番号：", Eschoolnum}, {"1.学校名：", Eschoolname},     {"2.学年数：", Egakunen},
      {"3.クラス数：", Eclass},     {"4.クラス人数：", Eninzu},      {"11.WEB運用：", CBweb},
      {"12.WEBユーザーアカウント名：", Eaccount}, {"13.サーバーアドレス：", CBserver},
      {"14.WEBユーザーグループ名：", Egroup}, {"保存するファイル名：setupinfo", Efilename}};
  // Row 0 holds the heading. The ten rows take 1 to 10, so r is 11 afterwards and places the two
  // buttons below them.
  int r = 1;
  for (const auto& [label, w] : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
    g->addWidget(w, r++, 1);
  }
  Bsetok = ui::NamedButton(QStringLiteral("登録"), "Bsetok", this);
  Bsetclose = ui::NamedButton(QStringLiteral("終了"), "Bsetclose", this);
  g->addWidget(Bsetok, r, 0);
  g->addWidget(Bsetclose, r, 1);
  // Enter moves the focus along this list: six fields give five links, and the last field leads on
  // to the server box. The lambdas copy the next pointer because this array is gone when they run.
  QLineEdit* order[] = {Eschoolnum, Eschoolname, Egakunen, Eclass, Eninzu, Eaccount};
  for (int i = 0; i + 1 < 6; ++i)
    connect(order[i], &QLineEdit::returnPressed, this, [next = order[i + 1]] { next->setFocus(); });
  connect(Eaccount, &QLineEdit::returnPressed, this, [this] { CBserver->setFocus(); });
  connect(CBserver, &QComboBox::activated, this, [this] { Egroup->setFocus(); });
  connect(Egroup, &QLineEdit::returnPressed, this, [this] { Bsetok->setFocus(); });
  connect(Bsetok, &QPushButton::clicked, this, [this] { BsetokClick(); });
  connect(Bsetclose, &QPushButton::clicked, this, [this] { BsetcloseClick(); });
  LX_NAME_CONTROLS(CBweb, CBserver);
}

// Checks the number, then the file name, and writes only when both pass. Both helpers report a
// refusal with an empty string, and the focus goes back to the field at fault.
void TSetDialog::BsetokClick() {
  const QString number = CheckSchoolNumber(Eschoolnum->text());
  if (number.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("学校番号の範囲が不正です！"));
    Eschoolnum->setFocus();
    return;
  }
  Eschoolnum->setText(number);
  // The name part becomes part of a file name: only a plain name is taken.
  const QString path = SetupInfoPath(Efilename->text());
  if (path.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("保存するファイル名に使えない文字が含まれています！"));
    Efilename->setFocus();
    return;
  }
  // The members are filled by position, so the order here must match SetupInfo. The server is
  // taken as the box's current text, which may be typed rather than picked from the list.
  SetupInfo info{number, Eschoolname->text(), Egakunen->text(), Eclass->text(), Eninzu->text(), CBweb->isChecked(),
                 Eaccount->text(), CBserver->currentText(), Egroup->text()};
  if (platform::SaveTextLines(path, SetupInfoLines(info)) != 0) {
    ui::ShowMessage(this, path + QStringLiteral(" に設定ファイルを保存できませんでした。"));
    return;
  }
  ui::ShowMessage(this, path + QStringLiteral(" に設定ファイルを保存しました。"));
}

void TSetDialog::BsetcloseClick() {
  if (quit) quit();
  else std::_Exit(0);  // the installer ends at once: no finish, no log, no start menu
}

// ---- main window -------------------------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kCaption);
  // The checks run when the window is first shown and again when it comes back from another window of the
  // installer, whether or not a window manager gives it the activation.
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  // Shows nothing but two full-width spaces; a double click on it opens the setup-information
  // dialog.
  LsetD = new ui::ClickLabel(QStringLiteral("　　"), central);
  LsetD->setObjectName(QStringLiteral("LsetD"));
  v->addWidget(LsetD);
  v->addWidget(new QLabel(QStringLiteral("LXBASEV4の初期設定を行います。"), central));
  auto* note = new QLabel(QStringLiteral("この作業が終わると、LXBASEV4が起動しますが、実際の運用には、さらに詳細な設定が必要です。"), central);
  note->setWordWrap(true);
  v->addWidget(note);
  v->addWidget(new QLabel(QStringLiteral("次のドライブにLXBASEV4システムをセットアップします。"), central));
  auto* drive = new QHBoxLayout;
  drive->addWidget(new QLabel(QStringLiteral("セットアップドライブ："), central));
  Ldrive = ui::NamedLabel(QString(), "Ldrive", central);
  drive->addWidget(Ldrive, 1);
  v->addLayout(drive);
  auto* instruct = new QLabel(QStringLiteral("セットアップする場合は、＜セットアップ開始＞を、別のドライブにセットアップする場合は"
                                             "＜セットアップ中止＞をクリックして下さい。"), central);
  instruct->setWordWrap(true);
  v->addWidget(instruct);
  // Starts with the "not found" text, which FormActivate replaces once the folder check has
  // passed.
  Lsystem = ui::NamedLabel(QStringLiteral("システムフォルダーが見つかりません！"), "Lsystem", central);
  v->addWidget(Lsystem);
  Lstep1 = ui::NamedLabel(QStringLiteral("◆運用フォルダーの作成"), "Lstep1", central);
  Lfolder = ui::NamedLabel(QString(), "Lfolder", central);
  Lfolder->setStyleSheet(QStringLiteral("background: white;"));
  Lstep2 = ui::NamedLabel(QStringLiteral("◆初期設定ファイルの作成"), "Lstep2", central);
  Lfile = ui::NamedLabel(QString(), "Lfile", central);
  Lfile->setStyleSheet(QStringLiteral("background: white;"));
  v->addWidget(Lstep1);
  v->addWidget(Lfolder);
  v->addWidget(Lstep2);
  v->addWidget(Lfile);

  Pschool = new QFrame(central);
  Pschool->setObjectName(QStringLiteral("Pschool"));
  Pschool->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* g = new QGridLayout(Pschool);
  g->addWidget(new QLabel(QStringLiteral("◇学校設定ファイル"), Pschool), 0, 0, 1, 3);
  Eschoolnum = Field(QStringLiteral("1"), "Eschoolnum", Pschool);
  Eschoolnum->setToolTip(QStringLiteral("Web運用しない場合は任意の番号、Web運用する場合はユーザーグループ内で共有する番号"));
  Eschoolname = Field(QStringLiteral("*****"), "Eschoolname", Pschool);
  Eschoolname->setToolTip(QStringLiteral("学校名または図書館名"));
  Egakunen = Field(QStringLiteral("3"), "Egakunen", Pschool);
  Egakunen->setToolTip(QStringLiteral("管理する学年数"));
  Eclass = Field(QStringLiteral("10"), "Eclass", Pschool);
  Eclass->setToolTip(QStringLiteral("１学年の最大クラス数"));
  Eninzu = Field(QStringLiteral("50"), "Eninzu", Pschool);
  Eninzu->setToolTip(QStringLiteral("１クラスの最大人数"));
  const std::tuple<const char*, QLineEdit*, const char*> rows[] = {
      {"学校番号：", Eschoolnum, "1～999　エンター"}, {"学校名：", Eschoolname, ""}, {"学年数：", Egakunen, "1～6"},
      {"学級数：", Eclass, "1～99"},                  {"クラス人数：", Eninzu, "1～99"}};
  // The five fields take rows 1 to 5; r then runs on through the check boxes (6 and 7), the
  // buttons (8), the hint (9) and the notice (10).
  int r = 1;
  for (const auto& [label, field, range] : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(label), Pschool), r, 0);
    g->addWidget(field, r, 1);
    g->addWidget(new QLabel(QString::fromUtf8(range), Pschool), r++, 2);
  }
  CBqvnweb = new QCheckBox(QStringLiteral("利用する"), Pschool);
  CBqvnweb->setObjectName(QStringLiteral("CBqvnweb"));
  CBbldcheck = new QCheckBox(QStringLiteral("する"), Pschool);
  CBbldcheck->setObjectName(QStringLiteral("CBbldcheck"));
  CBbldcheck->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("QVN-WEB通信："), Pschool), r, 0);
  g->addWidget(CBqvnweb, r++, 1);
  g->addWidget(new QLabel(QStringLiteral("メニューBldチェック："), Pschool), r, 0);
  g->addWidget(CBbldcheck, r++, 1);
  Bschoolok = ui::NamedButton(QStringLiteral("登録"), "Bschoolok", Pschool);
  Bschoolclose = ui::NamedButton(QStringLiteral("セットアップ中止"), "Bschoolclose", Pschool);
  Busgroup = ui::NamedButton(QStringLiteral("セットアップ設定ファイル参照"), "Busgroup", Pschool);
  g->addWidget(Bschoolok, r, 0);
  g->addWidget(Bschoolclose, r, 1);
  g->addWidget(Busgroup, r++, 2);
  auto* hint = new QLabel(QStringLiteral("QVNからセットアップ設定ファイルを受け取った場合は左のボタンをクリックして下さい。無い場合は、"
                                         "キーボードから入力して下さい。"), Pschool);
  hint->setWordWrap(true);
  // Room for both of its lines, whatever height the panel is given.
  hint->setMinimumHeight(2 * hint->fontMetrics().lineSpacing() + 2);
  g->addWidget(hint, r++, 0, 1, 3);
  Lexist = ui::NamedLabel(QStringLiteral("学校設定ファイルが既にに存在します。"), "Lexist", Pschool);
  Lexist->hide();
  g->addWidget(Lexist, r, 0, 1, 3);
  // The panel stays hidden until BstartClick has made the folders. FormActivate also reads this
  // hidden state to decide whether the start button may be enabled.
  Pschool->hide();
  v->addWidget(Pschool);

  auto* foot = new QHBoxLayout;
  Bstart = ui::NamedButton(QStringLiteral("セットアップ開始"), "Bstart", central);
  // Enabled by FormActivate, so the setup cannot start before the system folders have been
  // checked.
  Bstart->setEnabled(false);
  Bcansel = ui::NamedButton(QStringLiteral("セットアップ中止"), "Bcansel", central);
  Bclose = ui::NamedButton(QStringLiteral("セットアップ終了・中断"), "Bclose", central);
  Lver = new ui::ClickLabel(QStringLiteral("バージョン情報"), central);
  Lweb = new ui::ClickLabel(QStringLiteral("WEBマニュアル"), central);
  foot->addWidget(Bstart);
  foot->addWidget(Bcansel);
  foot->addWidget(Bclose);
  foot->addStretch();
  foot->addWidget(Lver);
  foot->addWidget(Lweb);
  v->addLayout(foot);
  statusBar();

  // The dialog is a child of this window and has fields with the same object names as the panel,
  // such as Eschoolnum. A search by name from the main window can therefore meet either one.
  SetDialog = new TSetDialog(this);
  SetDialog->hide();

  QLineEdit* order[] = {Eschoolname, Egakunen, Eclass, Eninzu};
  for (int i = 0; i + 1 < 4; ++i)
    connect(order[i], &QLineEdit::returnPressed, this, [next = order[i + 1]] { next->setFocus(); });
  connect(Eninzu, &QLineEdit::returnPressed, this, [this] { Bschoolok->setFocus(); });
  // The number field is left out of the Enter chain above because it must pass its check first. A
  // refused number keeps the focus here; an accepted one is shown in its padded form, 7 as 007.
  connect(Eschoolnum, &QLineEdit::returnPressed, this, [this] {
    const QString n = CheckSchoolNumber(Eschoolnum->text());
    if (n.isEmpty()) {
      ui::ShowMessage(this, QStringLiteral("学校番号の範囲が不正です！"));
      return;
    }
    Eschoolnum->setText(n);
    Eschoolname->setFocus();
  });
  connect(Bstart, &QPushButton::clicked, this, [this] { BstartClick(); });
  connect(Bcansel, &QPushButton::clicked, this, [this] { BcanselClick(); });
  // Leaves closeCode_ as it is, so Finish judges this close by the folders and settings done so
  // far, not as a cancel.
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bschoolok, &QPushButton::clicked, this, [this] { BschoolokClick(); });
  connect(Bschoolclose, &QPushButton::clicked, this, [this] { BschoolcloseClick(); });
  connect(Busgroup, &QPushButton::clicked, this, [this] { BusgroupClick(); });
  // The members are declared as plain QLabel pointers. The casts hold because this constructor
  // made these labels as ClickLabel.
  connect(static_cast<ui::ClickLabel*>(LsetD), &ui::ClickLabel::doubleClicked, this, [this] { LsetDDblClick(); });
  connect(static_cast<ui::ClickLabel*>(Lver), &ui::ClickLabel::clicked, this,
          [this] { ui::ShowMessage(this, frame::VersionText(Info()) + QStringLiteral("\n通常版")); });
  connect(static_cast<ui::ClickLabel*>(Lweb), &ui::ClickLabel::clicked, this,
          [] { platform::OpenAddress(Info().manualAddress); });
  // Set here and not in FormCreate, so that a caller can replace it between the two: FormCreate
  // may already start the menu.
  startMenu = [] { return platform::StartProgram(QStringLiteral("lx4start.exe"), QString(), platform::StartKind::InPlace); };
  resize(640, 560);
  LX_NAME_CONTROLS(Lver, Lweb, SetDialog);
}

// Every call tries to append, but a failure is reported once per run. The flag is set before the
// box opens, because the box runs an event loop in which another step may log and fail too.
void TMainForm::Log(const QString& event, const QString& detail) {
  if (log_.Append(event, detail) || logFailureShown_) return;
  logFailureShown_ = true;
  ui::ShowMessage(this, QStringLiteral("セットアップログ ") + log_.Path() + QStringLiteral(" に書き込めませんでした。"));
}

// Waits in a nested event loop, so the window keeps painting and taking clicks. It may be closed
// meanwhile, so a caller must test finished_ before going on. Zero or less returns at once without
// handling any events.
void TMainForm::Pause(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Marks the run as over and posts the exit. QCoreApplication::exit does nothing while no event
// loop is running, and FormCreate can come here before the window is shown, so the call waits for
// the loop.
void TMainForm::End() {
  ended_ = true;
  finished_ = true;
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

// A negative result is a failed start. The callers go on to End either way, so a failure is
// reported but does not keep the installer open.
void TMainForm::StartMenuInPlace() {
  const int r = startMenu();
  if (r >= 0) return;  // started (in place: the installer has ended already)
  // Here only when the start failed: say so and in the log.
  Log(QStringLiteral("lx4start起動"), QStringLiteral("失敗 ") + QString::number(r));
  ui::ShowMessage(this, QStringLiteral("LXBASEV4（lx4start）を起動できませんでした。\n") + platform::MapPath(QStringLiteral("\\LX4\\Bin")) +
                            QStringLiteral(" を確認して下さい。"));
}

// Prepares the log and sorts the drive into three cases by two signs, the collection folder and
// the school file. Both present means an existing installation, one alone an incomplete one, and
// neither a new one, which passes straight through to the window.
void TMainForm::FormCreate() {
  Ldrive->setText(platform::DataRoot());
  log_ = SetupLog::Start();
  // The log lies under this folder, so both levels are made before the first line is written.
  MakeOneFolder(QStringLiteral("\\LXBASEGYO"));
  MakeOneFolder(QStringLiteral("\\LXBASEGYO\\LXLGS"));
  Log(QStringLiteral("LXBASEセットアップ起動"), log_.date);
  const bool a = HasCollectionFolder();
  const bool b = HasSchoolFile();
  if (a && b) {
    ui::ShowMessage(this, QStringLiteral("既にLXBASEV4は存在します。\nメニューの上書きインストールのみを実行しました。"));
    // Ends without going through Finish: the log keeps just its start line and no closing message
    // appears. End sets finished_, so a later activation or close does nothing more.
    closeCode_ = kCloseExisting;
    StartMenuInPlace();
    End();
    return;
  }
  if (a != b) {
    ui::ShowMessage(this, QStringLiteral("既にLXBASEV4は存在しますが、システムファイルが不完全です。"));
    if (ui::AskYesNo(this, QStringLiteral("セットアップ実行の確認"), QStringLiteral("セットアッププログラムを実行しますか？")) !=
        ui::Answer::Yes) {
      ui::ShowMessage(this, QStringLiteral("セットアップの実行を中止し、LXBASEを起動します。"));
      closeCode_ = kCloseExisting;
      StartMenuInPlace();
      End();
    }
  }
}

// Can run many times, so each part must bear repeating. activating_ stops a nested run when a
// message box or log warning opened here hands the activation back to the window.
void TMainForm::FormActivate() {
  if (finished_ || activating_) return;
  activating_ = true;
  const int check = CheckSystemFolders();
  if (check == -1 || check == -2) {
    Log(check == -1 ? QStringLiteral("LX4フォルダー") : QStringLiteral("Binフォルダー"), QStringLiteral("不在！"));
    closeCode_ = check == -1 ? kCloseNoLx4 : kCloseNoBin;
    // Cleared before Finish, which sets finished_ before it opens its box; from then on that flag
    // keeps later activations out.
    activating_ = false;
    Finish();
    return;
  }
  Lsystem->setText(QStringLiteral("システムフォルダーが確認されました。"));
  // foldersMade_ keeps the installer from taking its own work for an existing installation: once
  // this run has written the school file, the next activation would otherwise close the window
  // here.
  if (HasFirstBasicFile() && HasSchoolFile() && closeCode_ == kCloseNone && !foldersMade_) {
    ui::ShowMessage(this, QStringLiteral("既にLXBASEV4は存在します。\nメニューの上書きインストールのみを実行しました。"));
    closeCode_ = kCloseExisting;
    activating_ = false;
    Finish();
    return;
  }
  CreateDesktopShortcut();
  // The panel is asked for isHidden, not isVisible, which would also be false whenever the main
  // window itself is not showing. While the panel is open the start button stays off.
  if (Pschool->isHidden()) Bstart->setEnabled(true);
  activating_ = false;
}

// Called on each activation that passes the checks. An existing link is left untouched and logs
// nothing; after a failed attempt the next activation tries again.
void TMainForm::CreateDesktopShortcut() {
  const QString link = QDir(platform::DesktopFolder()).filePath(QStringLiteral("LXBASEV4.desktop"));
  if (QFileInfo::exists(link)) return;
  // The desktop folder may not exist yet, and the link could not be written without it.
  QDir().mkpath(platform::DesktopFolder());
  const QString bin = platform::MapPath(QStringLiteral("\\LX4\\Bin"));
  const int r = platform::CreateShellShortcut(link, QDir(bin).filePath(QStringLiteral("lx4start")), QString(), bin,
                                              QStringLiteral("LXBASEV4起動"));
  Log(QStringLiteral("ショートカット作成"), r == 0 ? QStringLiteral("成功") : QStringLiteral("失敗"));
}

// The code is set before close, because closeEvent calls Finish at once and Finish reads it.
void TMainForm::BcanselClick() {
  closeCode_ = kCloseCancelled;
  close();
}

// Makes the folders, copies the basic files, then opens the school panel. A close during the work
// leaves foldersMade_ false, so Finish does not treat the run as past this stage.
void TMainForm::BstartClick() {
  Red(Lstep1, true);
  for (const QString& folder : FolderTable()) {
    Lfolder->setText(folder);
    Log(QStringLiteral("フォルダー作成"), folder);
    // The folder is shown and logged before the pause and made after it, so closing now leaves
    // this one unmade as well. At the default 200 ms, 30 folders take about 6 seconds.
    Pause(folderPauseMs);
    if (finished_) return;  // the window was closed meanwhile: the setup stops here
    MakeOneFolder(folder);
  }
  Lfolder->setText(QStringLiteral("完了"));
  Log(QStringLiteral("フォルダー作成"), QStringLiteral("完了"));
  for (const Transfer& t : TransferTable()) {
    QCoreApplication::processEvents();  // a close during the copies is seen before the next one
    if (finished_) return;
    const TransferResult r = TransferFile(t);
    // A file that was already there and is kept counts as a success. A failed copy is shown and
    // logged but does not stop the setup.
    const bool ok = r == TransferResult::Copied || r == TransferResult::Kept;
    Lfile->setText(t.destination + (ok ? QStringLiteral(" 転送成功") : QStringLiteral(" 転送失敗")));
    Log(TransferEvent(t, r), TransferDetail(t, r));
  }
  Red(Lstep1, false);
  foldersMade_ = true;
  Red(Lstep2, true);
  // Starts from what the panel shows, so a value the load does not touch keeps its default. The
  // raw lines are kept for BschoolokClick, which hands them to the writer.
  SchoolValues v = PanelValues();
  loadedSchoolLines_.clear();
  if (LoadExistingSchoolSettings(v, &loadedSchoolLines_) == 0) {
    Lexist->show();
    ShowValues(v);
  }
  Bstart->setEnabled(false);
  Pschool->show();
  Eschoolnum->setFocus();
}

// Filled by position: five texts, then the two check boxes. Reordering the members of SchoolValues
// without changing this would swap values with no compile error.
SchoolValues TMainForm::PanelValues() const {
  return {Eschoolnum->text(), Eschoolname->text(), Egakunen->text(), Eclass->text(), Eninzu->text(),
          CBqvnweb->isChecked(), CBbldcheck->isChecked()};
}

void TMainForm::ShowValues(const SchoolValues& v) {
  Eschoolnum->setText(v.number);
  Eschoolname->setText(v.name);
  Egakunen->setText(v.grades);
  Eclass->setText(v.classes);
  Eninzu->setText(v.classSize);
  CBqvnweb->setChecked(v.makerWeb);
  CBbldcheck->setChecked(v.buildCheck);
}

// Writes the school, system and terminal files in that order. The first refusal or failure
// returns, leaving settingsWritten_ false, so a close after it counts as interrupted.
void TMainForm::BschoolokClick() {
  const QString number = CheckSchoolNumber(Eschoolnum->text());
  if (number.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("学校番号の範囲が不正です！"));
    Eschoolnum->setFocus();
    return;
  }
  // Put back before PanelValues reads the field, so the file gets the padded number, 007 for a
  // typed 7.
  Eschoolnum->setText(number);
  const QString school = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
  Lfile->setText(school);
  Log(QStringLiteral("学校設定ファイル作成"), school);
  const std::pair<QLineEdit*, const char*> required[] = {{Eschoolname, "学校名が未入力です！"},
                                                         {Egakunen, "学年数が未入力です！"},
                                                         {Eclass, "学級数が未入力です！"},
                                                         {Eninzu, "クラス人数数が未入力です！"}};
  for (const auto& [field, message] : required)
    if (field->text().isEmpty()) {
      ui::ShowMessage(this, QString::fromUtf8(message));
      field->setFocus();
      return;
    }
  const SchoolValues v = PanelValues();
  auto failed = [this](const QString& event, const QString& path) {
    Log(event, QStringLiteral("失敗"));
    ui::ShowMessage(this, path + QStringLiteral(" を書き込めませんでした。\n") +
                              QStringLiteral("フォルダーと書き込みの権限を確認して下さい。"));
  };
  // The lines read earlier go in with the new values, so entries the panel does not show, such as
  // a school's web account, survive the rewrite.
  if (WriteSchoolFile(session_, v, loadedSchoolLines_) != 0) {
    failed(QStringLiteral("学校設定ファイル作成"), school);
    return;
  }
  Log(QStringLiteral("学校設定ファイル作成"), QStringLiteral("成功"));
  Pause(filePauseMs);
  if (finished_) return;
  Pschool->hide();
  const QString system = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
  Lfile->setText(system);
  Log(QStringLiteral("システム設定ファイル作成"), system);
  // Negative means failed and 1 means a file was there and has been kept; other results are logged
  // as written. A school's own system settings are thus not overwritten.
  int r = WriteSystemFileIfMissing(v);
  if (r < 0) {
    failed(QStringLiteral("システム設定ファイル作成"), system);
    return;
  }
  Log(QStringLiteral("システム設定ファイル作成"), r == 1 ? QStringLiteral("既存のファイルを保持") : QStringLiteral("成功"));
  Pause(filePauseMs);
  if (finished_) return;
  const QString terminal = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");
  Lfile->setText(terminal);
  Log(QStringLiteral("端末設定ファイル作成"), terminal);
  r = WriteTerminalFileIfMissing();
  if (r < 0) {
    failed(QStringLiteral("端末設定ファイル作成"), terminal);
    return;
  }
  Log(QStringLiteral("端末設定ファイル作成"), r == 1 ? QStringLiteral("既存のファイルを保持") : QStringLiteral("成功"));
  Pause(filePauseMs);
  if (finished_) return;
  Lfile->setText(QStringLiteral("完了"));
  Log(QStringLiteral("フォルダー作成"), QStringLiteral("完了"));
  Red(Lstep2, false);
  Pause(filePauseMs);
  if (finished_) return;
  Lfile->setText(QStringLiteral("初期設定ファイル作成完了"));
  // Set after the last pause. With the default 2000 ms the four pauses take about 8 seconds, and
  // closing during them still counts as interrupted although the files are written.
  settingsWritten_ = true;
  Bclose->setText(QStringLiteral("セットアップ終了"));
}

void TMainForm::BschoolcloseClick() {
  closeCode_ = kCloseCancelled;
  Pschool->hide();
  close();
}

// Fills the panel from a chosen setup-information file. Nothing is saved until the register button
// is clicked, and a cancel, a failed read or an empty file leaves the panel as it was.
void TMainForm::BusgroupClick() {
  if (ui::AskOkCancel(this, QStringLiteral("ファイルのセット"), QStringLiteral("ファイルをセットした場所を指定して下さい。")) !=
      ui::Answer::OK)
    return;
  ui::FileDialogOptions o;
  const ui::FileChoice choice = ui::OpenFileDialog(this, o);
  if (!choice.ok) return;
  QStringList lines;
  if (const int read = platform::LoadChosenTextFile(choice.path, lines); read != 0) {
    ui::ShowMessage(this, read == -2 ? platform::kChosenFileTooLargeText : choice.path + QStringLiteral(" を読み込めませんでした。"));
    return;
  }
  if (lines.isEmpty()) return;
  // The file's values are laid over the current ones, so what it does not set stays as typed.
  SchoolValues v = PanelValues();
  ApplySetupInfo(lines, v);
  ShowValues(v);
}

void TMainForm::LsetDDblClick() {
  // The dialog opens at the top right corner of this window and is not modal, so both can be used
  // together.
  SetDialog->move(geometry().topRight());
  SetDialog->show();
}

// Runs once, whichever way the window ends. The flag is set before the message box, so a second
// close, including the one at the end of this method, returns at once.
void TMainForm::Finish() {
  if (finished_) return;
  finished_ = true;
  const FinishPlan p = setup::Finish(closeCode_, foldersMade_, settingsWritten_);
  // The plan decides whether the log line goes before or after the box; one of the two tests
  // applies, so it is written once.
  if (p.logFirst) Log(p.event, p.detail);
  ui::ShowMessage(this, p.message);
  if (!p.logFirst) Log(p.event, p.detail);
  if (p.startMenu) {
    // Except for an existing installation, the menu is started with its own program folder as the
    // current folder.
    if (closeCode_ != kCloseExisting) QDir::setCurrent(platform::MapPath(QStringLiteral("\\LX4\\Bin")));
    StartMenuInPlace();
  }
  // Reached when no menu was to start or when startMenu returned, since a successful start in
  // place does not come back.
  End();
  close();
}

// The close is always accepted: Finish can show messages but cannot refuse it.
void TMainForm::closeEvent(QCloseEvent* e) {
  Finish();
  e->accept();
}

}  // namespace lx::setup
