/*
 * Prepares and writes the media for a collection check and opens the windows for scanning, results
 * and details. Bcheck has the program count the collection, which unlocks BBok; BBokClick then
 * looks for old block files, asks before overwriting, and hands over to WriteMedium and finally
 * EndCreation. Long work goes through ui::LongJob in two parts: the first does the work away from
 * the window's thread, the second updates the controls. The dialogs share program_ or its medium,
 * and hooks set in the constructor carry drive choices, block lists and remembered window states
 * between them.
 */
#include "U_ztenken.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "U_kekka.h"
#include "U_syousai.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "windows/inventory/HelpDialog.h"
#include "windows/inventory/TenkenDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/HistoryPanel.h"
#include "ui/PanelDrag.h"
#include "ui/ImeMode.h"
#include "ui/LongJob.h"

namespace lx::ztenken {

namespace {
QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }
}  // namespace

// Builds the controls, then the frame and menus, then the dialogs and their hooks. FormCreate is
// called near the end because it needs the frame, the drive box and the status labels to exist.
TMainForm::TMainForm(CZtenken& program) : program_(program) {
  setWindowTitle(kZtenkenCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QVBoxLayout(central);

  Bcheck = new QPushButton(QStringLiteral("作業メディアの作成準備を行うには、最初にここをクリックして下さい。"), central);
  top->addWidget(Bcheck);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  Lzmax = new QLabel(central);
  Ltourokunum = new QLabel(central);
  Lkasidasinum = new QLabel(central);
  Ldisk = new QLabel(central);
  grid->addWidget(Caption(QStringLiteral("登録最終番号："), central), 0, 0);
  grid->addWidget(Lzmax, 0, 1);
  grid->addWidget(Caption(QStringLiteral("蔵書登録総数："), central), 1, 0);
  grid->addWidget(Ltourokunum, 1, 1);
  grid->addWidget(Caption(QStringLiteral("現在貸出残数："), central), 2, 0);
  grid->addWidget(Lkasidasinum, 2, 1);
  grid->addWidget(Caption(QStringLiteral("作業メディア必要容量："), central), 3, 0);
  grid->addWidget(Ldisk, 3, 1);
  grid->addWidget(Caption(QStringLiteral("KB"), central), 3, 2);

  CBhani = new QCheckBox(QStringLiteral("点検範囲を指定する"), central);
  grid->addWidget(CBhani, 0, 3, 1, 2);
  Estartnum = new QLineEdit(central);
  Eendnum = new QLineEdit(central);
  // The boxes take plain numbers, so the input method is kept off in them.
  for (QLineEdit* e : {Estartnum, Eendnum}) ui::SetImeMode(e, ui::ImeMode::Off);
  auto* startCaption = Caption(QStringLiteral("点検開始番号："), central);
  auto* endCaption = Caption(QStringLiteral("点検終了番号："), central);
  // CBhaniClick finds these two captions by object name, since they are not members. Renaming them
  // here means renaming them there.
  startCaption->setObjectName(QStringLiteral("LstartCaption"));
  endCaption->setObjectName(QStringLiteral("LendCaption"));
  grid->addWidget(startCaption, 1, 3);
  grid->addWidget(Estartnum, 1, 4);
  grid->addWidget(endCaption, 2, 3);
  grid->addWidget(Eendnum, 2, 4);
  Bsum = new QPushButton(QStringLiteral("再集計"), central);
  // Goes on when the user types in a range box, and off again when the range is dropped in
  // CBhaniClick.
  Bsum->setEnabled(false);
  grid->addWidget(Bsum, 3, 4);
  Ltenkennum = new QLabel(central);
  grid->addWidget(Caption(QStringLiteral("点検対象数："), central), 4, 3);
  grid->addWidget(Ltenkennum, 4, 4);
  // Without a chosen range the whole collection is checked, so the range fields stay locked until
  // CBhani is ticked.
  for (QWidget* w : std::initializer_list<QWidget*>{Estartnum, Eendnum, startCaption, endCaption}) w->setEnabled(false);

  CBcopyfile = new QCheckBox(QStringLiteral("点検実行メニューをコピーする"), central);
  CBcopyfile->setChecked(true);
  top->addWidget(CBcopyfile);
  auto* driveRow = new QHBoxLayout;
  driveRow->addWidget(Caption(QStringLiteral("作業ファイル作成ドライブ："), central));
  CBdrive = new QComboBox(central);
  driveRow->addWidget(CBdrive);
  Bchdrive = new QPushButton(QStringLiteral("更新"), central);
  driveRow->addWidget(Bchdrive);
  driveRow->addWidget(Caption(QStringLiteral("ドライブ空き容量："), central));
  Laki = new QLabel(central);
  Ltani = new QLabel(central);
  driveRow->addWidget(Laki);
  driveRow->addWidget(Ltani);
  driveRow->addStretch(1);
  top->addLayout(driveRow);

  auto* actionRow = new QHBoxLayout;
  BBok = new QPushButton(QStringLiteral("作業データ作成"), central);
  // Creation uses the blocks and totals that Prepare works out, so the button stays off until
  // BcheckClick has finished.
  BBok->setEnabled(false);
  actionRow->addWidget(BBok);
  Lkiroku = new QLabel(QStringLiteral("データ記録中です・・・"), central);
  Lkiroku->hide();
  actionRow->addWidget(Lkiroku);
  PBdata = new QProgressBar(central);
  PBdata->hide();
  actionRow->addWidget(PBdata, 1);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  actionRow->addWidget(BBclose);
  top->addLayout(actionRow);

  auto* statusRow = new QHBoxLayout;
  Lhaita = new QLabel(central);
  Lhaita->hide();
  Lhaitaexp = new QLabel(QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。"), central);
  Lhaitaexp->setStyleSheet(QStringLiteral("color: red;"));
  Lhaitaexp->hide();
  Lkasidir = new QLabel(QStringLiteral("*"), central);
  Lkasidir->hide();
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  Label1 = new QLabel(QStringLiteral("蔵書点検の手順についての説明は、ここをクリックして下さい。"), central);
  Label1->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  Label1->setCursor(Qt::PointingHandCursor);
  for (QWidget* w : std::initializer_list<QWidget*>{Lhaita, Lhaitaexp, Label1}) statusRow->addWidget(w);
  statusRow->addStretch(1);
  statusRow->addWidget(Lkasidir);
  statusRow->addWidget(Lidhttp);
  top->addLayout(statusRow);

  Psetumei = new QFrame(central);
  Psetumei->setFrameShape(QFrame::Panel);
  Psetumei->setAutoFillBackground(true);
  auto* ps = new QVBoxLayout(Psetumei);
  for (const char16_t* t :
       {u"蔵書点検の手順", u"１．作業メディア（外部メディア）に点検作業データを作成します。このコンピュータで点検する場合は、外部メディアは必要ありません。",
        u"２．ノートコンピュータ、またはこのコンピュータで点検を実行します。",
        u"３．作業メディアをメインの端末に戻し、点検結果を集計します。", u"４．不明図書のリストを印刷します。",
        u"５．返却された図書や見落とした図書を、再度点検します。", u"６．作業メディアは保存しておきます。",
        u"※１回の点検で複数のメディアを作成する場合は、必ず同じ開始番号・終了番号で作成して下さい。"}) {
    auto* l = new QLabel(QString::fromUtf16(t), Psetumei);
    l->setWordWrap(true);
    ps->addWidget(l);
  }
  auto* Lpclose = new QPushButton(QStringLiteral("閉じる"), Psetumei);
  Lpclose->setFlat(true);
  ps->addWidget(Lpclose, 0, Qt::AlignRight);
  Psetumei->resize(420, 300);
  Psetumei->hide();
  // The explanation and the update notes open as small windows of their own in front of the window, over
  // none of its fields; the explanation is dragged by its body too.
  ui::OpenAsWindow(Psetumei, QStringLiteral("蔵書点検の手順"));
  new ui::PanelDrag(Psetumei);

  Pkousinrireki = new QFrame(central);
  Pkousinrireki->setFrameShape(QFrame::Panel);
  Pkousinrireki->setAutoFillBackground(true);
  auto* pk = new QVBoxLayout(Pkousinrireki);
  auto* memo = new QPlainTextEdit(Pkousinrireki);
  memo->setObjectName(QStringLiteral("Mmemo"));
  memo->setReadOnly(true);
  memo->setPlainText(QStringLiteral("（６０）貸出情報の記録場所を、以前のデータを移動した上で、全て\nLXBASEGYOに移動しました。"));
  pk->addWidget(memo);
  auto* LclosePrireki = new QPushButton(QStringLiteral("このパネルを閉じる"), Pkousinrireki);
  LclosePrireki->setFlat(true);
  pk->addWidget(LclosePrireki);
  Pkousinrireki->resize(420, 160);
  Pkousinrireki->hide();
  ui::OpenAsHistoryWindow(Pkousinrireki);

  // The help menu items, FormCreate and the dialogs' remember flag all go through the frame, so it
  // is made before them.
  frame_ = new frame::ProgramFrame(this, program_.session, ZtenkenProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  N6 = menu->addAction(QStringLiteral("この画面で点検を実行"));
  N7 = menu->addAction(QStringLiteral("点検結果の処理"));
  N10 = menu->addAction(QStringLiteral("点検データの詳細"));
  menu->addSeparator();
  N8 = menu->addAction(QStringLiteral("このメニューを終了する"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  N3 = new QAction(QStringLiteral("このメニューについて"), help);
  N14 = new QAction(QStringLiteral("このメニューの更新情報"), help);
  frame_->AddHelpItems(help, {N3, N14});
  connect(N6, &QAction::triggered, this, &TMainForm::N6Click);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N8, &QAction::triggered, this, &QWidget::close);
  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(N14, &QAction::triggered, Pkousinrireki, &QWidget::show);
  connect(LclosePrireki, &QPushButton::clicked, Pkousinrireki, &QWidget::hide);
  connect(Lpclose, &QPushButton::clicked, Psetumei, &QWidget::hide);

  connect(Bcheck, &QPushButton::clicked, this, &TMainForm::BcheckClick);
  connect(Bsum, &QPushButton::clicked, this, &TMainForm::BsumClick);
  connect(CBhani, &QCheckBox::clicked, this, &TMainForm::CBhaniClick);
  connect(CBcopyfile, &QCheckBox::clicked, this, &TMainForm::CBcopyfileClick);
  connect(CBdrive, &QComboBox::activated, this, &TMainForm::CBdriveClick);
  connect(Bchdrive, &QPushButton::clicked, this, &TMainForm::BchdriveClick);
  connect(BBok, &QPushButton::clicked, this, &TMainForm::BBokClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  // textEdited reports typing only, not setText, so the ranges filled in by BcheckClick and
  // CBhaniClick do not switch Bsum on. Leaving a box rewrites its text as the number it is read
  // as.
  for (QLineEdit* e : {Estartnum, Eendnum}) {
    connect(e, &QLineEdit::editingFinished, this, [this, e] { NumberBoxExit(e); });
    connect(e, &QLineEdit::textEdited, Bsum, [this] { Bsum->setEnabled(true); });
  }
  connect(Estartnum, &QLineEdit::returnPressed, Eendnum, [this] { Eendnum->setFocus(); });
  connect(Eendnum, &QLineEdit::returnPressed, Bsum, [this] { Bsum->setFocus(); });
  // A QLabel has no clicked signal; its mouse release is caught in eventFilter.
  Label1->installEventFilter(this);

  // The program's windows, in their fixed order.
  KekkaDialog = new TKekkaDialog(program_, this);
  TenkenDialog = new tenken::TTenkenDialog(program_.medium, false, this);
  SyousaiDialog = new TSyousaiDialog(program_, this);
  HelpDialog = new tenken::THelpDialog(this);
  // The result window opens the detail viewer through this pointer, which can be set only once
  // both dialogs exist.
  KekkaDialog->syousai = SyousaiDialog;
  // The dialogs' remembered states. The program has one remember flag for all its windows (the frame's): a
  // saved state of any window turns it on at start, "終了時の状態を保存" turns it on and "オリジナルに戻す" off.
  // While it is on, each dialog is saved when it closes, its file made when missing.
  kekkaState_.Load(KekkaDialog, QStringLiteral("lxz_ztenken_2"));
  tenkenState_.Load(TenkenDialog, QStringLiteral("lxz_ztenken_3"));
  syousaiState_.Load(SyousaiDialog, QStringLiteral("lxz_ztenken_4"));
  // apply and save look at the remember flag at the time they run, not when the hooks are set, so
  // switching it during the session takes effect at the next opening or closing. The hooks keep
  // their own copies of both lambdas, which stay usable after the constructor returns.
  const auto apply = [this](ui::DialogWindowState& place) {
    if (frame_->remembering()) ui::ApplyLabelDialogWindowState(place);
  };
  const auto save = [this](ui::DialogWindowState& place) {
    if (frame_->remembering()) place.Save(true);
  };
  KekkaDialog->onOpen = [this, apply] { apply(kekkaState_); };
  KekkaDialog->onClose = [this, save] { save(kekkaState_); };
  TenkenDialog->onActivate = [this, apply] { apply(tenkenState_); };
  TenkenDialog->onClose = [this, save] { save(tenkenState_); };
  SyousaiDialog->onOpen = [this, apply] { apply(syousaiState_); };
  SyousaiDialog->onClose = [this, save] { save(syousaiState_); };
  // The scanning window and the viewer thus offer the same blocks, without either knowing the
  // other.
  TenkenDialog->onBlockList = [this](const QStringList& entries) { SyousaiDialog->SetBlockChoices(entries); };
  TenkenDialog->onDriveChosen = [this](const QString& text) { CBdrive->setCurrentText(text); };
  // The viewer lists the drives afresh when it opens and may offer a letter this box lacks, so it
  // is added first. Selecting it in code does not emit activated, so CBdriveClick does not run and
  // the other drive roles stay as they are.
  SyousaiDialog->onDriveChosen = [this](const QString& text) {
    if (CBdrive->findText(text) < 0) CBdrive->addItem(text);
    CBdrive->setCurrentText(text);
  };

  const std::pair<QObject*, const char*> names[] = {
      {Bcheck, "Bcheck"}, {Lzmax, "Lzmax"}, {Ltourokunum, "Ltourokunum"}, {Lkasidasinum, "Lkasidasinum"},
      {Ldisk, "Ldisk"}, {CBhani, "CBhani"}, {Estartnum, "Estartnum"}, {Eendnum, "Eendnum"}, {Bsum, "Bsum"},
      {Ltenkennum, "Ltenkennum"}, {CBcopyfile, "CBcopyfile"}, {CBdrive, "CBdrive"}, {Bchdrive, "Bchdrive"},
      {Laki, "Laki"}, {Ltani, "Ltani"}, {BBok, "BBok"}, {Lkiroku, "Lkiroku"}, {PBdata, "PBdata"}, {Lhaita, "Lhaita"},
      {Lhaitaexp, "Lhaitaexp"}, {Lkasidir, "Lkasidir"}, {Lidhttp, "Lidhttp"}, {Psetumei, "Psetumei"},
      {Pkousinrireki, "Pkousinrireki"}, {BBclose, "BBclose"}, {Label1, "Label1"}};
  for (const auto& [object, name] : names) object->setObjectName(QLatin1String(name));
  // The scaler receives the size set here, so the two lines keep this order.
  resize(720, 470);
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Lpclose, LclosePrireki, KekkaDialog, SyousaiDialog);
  LX_NAME_CONTROLS(N10, N14, N3, N6, N7, N8);
}

// Toggles the explanation and brings it to the front. Returning true ends the handling of that
// release; other events go on to the base class.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
    Psetumei->setVisible(!Psetumei->isVisible());
    if (Psetumei->isVisible()) Psetumei->raise();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// If the frame refuses the start, started_ stays false and FormActivate does nothing from then on.
// The settings are loaded before lendingMoved is read for the "*" mark.
void TMainForm::FormCreate() {
  if (!frame_->FormCreate()) return;
  program_.LoadSettings();
  ListCheckDrives();
  Lkasidir->setVisible(program_.lendingMoved);
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  started_ = true;
}

// The lock mode is read again on each call. Modes 1 and 2 have a text; with another value the
// label is emptied and hidden.
void TMainForm::FormActivate() {
  if (!started_) return;
  Lidhttp->setText(program_.session.makerWebDisabled ? QStringLiteral("◇") : QStringLiteral("◆"));
  const int mode = program_.session.lockMode;
  Lhaita->setText(mode == 1 ? QStringLiteral("自動排他") : mode == 2 ? QStringLiteral("排他有効") : QString());
  Lhaita->setVisible(mode == 1 || mode == 2);
  frame_->FormActivate();
}

// Closing is not refused here; the frame gets its closing call first.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// A filled box would otherwise show its first letter as if it had been chosen. With index -1 the
// text is empty, which BBokClick answers by asking for a drive. Refreshing the list therefore also
// drops an earlier choice.
void TMainForm::ListCheckDrives() {
  CBdrive->clear();
  for (QChar c : platform::PresentDriveLetters()) CBdrive->addItem(QString(c) + QLatin1Char(':'));
  CBdrive->setCurrentIndex(-1);
}

// The need depends on whether the check program is copied along, so this runs after each count and
// each time CBcopyfile changes. LdiskTag keeps the plain number beside the shown text.
void TMainForm::ShowCapacity() {
  LdiskTag = program_.RequiredCapacityKb(CBcopyfile->isChecked());
  Ldisk->setText(QString::number(LdiskTag));
}

// The scan of the collection and the count of its lent items read every record and loan file, seconds on a
// share: they run off the window's thread, which paints under the wait cursor meanwhile (ui/LongJob.h).
void TMainForm::BcheckClick() {
  // The first function only calls the program and touches no control, because widgets may be used
  // from the window's thread alone. The totals are read in the second, once Prepare is done. It
  // also sets the range back to the whole collection, 1 to the last number, replacing what was
  // typed.
  ui::LongJob::Of(this).Run([this](ui::LongJob&) { program_.Prepare(); },
                            [this] {
                              Lzmax->setText(QString::number(program_.lastNumber));
                              Ltourokunum->setText(QString::number(program_.registeredTotal));
                              Lkasidasinum->setText(QString::number(program_.lentTotal));
                              Ltenkennum->setText(QString::number(program_.toCheck));
                              Estartnum->setText(QStringLiteral("1"));
                              Eendnum->setText(QString::number(program_.lastNumber));
                              ShowCapacity();
                              BBok->setEnabled(true);
                            });
}

void TMainForm::BsumClick() {
  // The boxes are read before the job starts and the values captured, since the job itself must
  // not touch widgets. The lent count is shown again along with the check count because both come
  // from the recount.
  const int start = NumberBoxValue(Estartnum->text()), end = NumberBoxValue(Eendnum->text());
  ui::LongJob::Of(this).Run([this, start, end](ui::LongJob&) { program_.Recount(start, end); },
                            [this] {
                              Ltenkennum->setText(QString::number(program_.toCheck));
                              Lkasidasinum->setText(QString::number(program_.lentTotal));
                              ShowCapacity();
                            });
}

void TMainForm::CBhaniClick() {
  const bool on = CBhani->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Estartnum, Eendnum, findChild<QLabel*>(QStringLiteral("LstartCaption")),
                                                    findChild<QLabel*>(QStringLiteral("LendCaption"))})
    w->setEnabled(on);
  // Unticking goes back to the whole collection, so a range typed earlier cannot slip into the
  // next creation while its boxes are locked.
  if (!on) {
    Estartnum->setText(QStringLiteral("1"));
    Eendnum->setText(QString::number(program_.lastNumber));
    Bsum->setEnabled(false);
  }
}

void TMainForm::CBcopyfileClick() { ShowCapacity(); }

// Uses the same reading of the text as BsumClick and WriteMedium, so the box shows the number that
// will be used.
void TMainForm::NumberBoxExit(QLineEdit* box) { box->setText(QString::number(NumberBoxValue(box->text()))); }

void TMainForm::BchdriveClick() { ListCheckDrives(); }

// A choice made here holds for all drive roles and is passed on to the three dialogs. Free space
// is looked up last, so if that fails the drive is still chosen and only the figures stay as they
// were.
void TMainForm::CBdriveClick() {
  const QString text = CBdrive->currentText();
  if (text.isEmpty()) return;
  program_.medium.setAllDrives(text[0]);
  TenkenDialog->CBdrive->setCurrentText(text);
  KekkaDialog->SetDriveText(text);
  SyousaiDialog->SetDriveText(text);
  QString number, unit;
  // The root path is built from the letter alone: "E:" becomes "E:\".
  if (!FreeSpaceText(platform::FreeSpaceBytes(text.left(1) + QStringLiteral(":\\")), number, unit)) {
    ui::ShowMessage(this, kCheckDiskText);
    return;
  }
  Laki->setText(number);
  Ltani->setText(unit);
}

// Only the Current and Scanning roles are set again; the others keep what was chosen before. BBok
// goes off here and is not switched on by EndCreation, so each further creation starts with Bcheck
// again.
void TMainForm::BBokClick() {
  const QString text = CBdrive->currentText();
  if (text.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("作業ファイル作成ドライブを選んで下さい。"));
    return;
  }
  const QChar drive = text[0];
  program_.medium.setDrive(tenken::DriveRole::Current, drive);
  program_.medium.setDrive(tenken::DriveRole::Scanning, drive);
  Lkiroku->show();
  BBok->setEnabled(false);
  // Seconds on a share for a whole collection: the look for block files already on the drive and the writing
  // run off the window's thread, which paints meanwhile under the wait cursor and takes no command
  // (ui/LongJob.h). The question to write over them is asked between the two, where the box takes answers.
  auto there = std::make_shared<bool>(false);
  ui::LongJob::Of(this).Run([this, drive, there](ui::LongJob&) { *there = program_.BlockFilesOnDrive(drive); },
                            [this, drive, there] {
                              // The question comes up only when old block files were found. A
                              // refusal goes to EndCreation with 9, the code for a stopped
                              // creation, and nothing is written.
                              if (*there && ui::AskYesNo(this, kOverwriteCaption, kOverwriteQuestion) != ui::Answer::Yes)
                                EndCreation(9, false);
                              else
                                WriteMedium(drive);
                            });
}

// Everything the job needs from the controls is read first, in the window's thread. The range goes
// along both as numbers and as typed text, because CreateMedium takes both.
void TMainForm::WriteMedium(QChar drive) {
  struct Run {
    int result = 0;
    bool copied = false;
    int steps = 0;
  };
  // The outcome is shared by the job, its progress callback and the closing function, so it lives
  // until the last of them is finished.
  auto run = std::make_shared<Run>();
  const int start = NumberBoxValue(Estartnum->text()), end = NumberBoxValue(Eendnum->text());
  const QString startText = Estartnum->text(), endText = Eendnum->text();
  const bool copy = CBcopyfile->isChecked();
  // The bar appears once the question is answered.
  PBdata->setValue(0);
  // The bar allows two steps for each block and two more: with 5 blocks it runs to 12. EndCreation
  // fills it up in any case, so a run with fewer steps still ends on a full bar.
  PBdata->setMaximum(2 * static_cast<int>(program_.blocks.size()) + 2);
  PBdata->show();
  ui::LongJob::Of(this).Run(
      [=, this](ui::LongJob& job) {
        run->result = program_.CreateMedium(drive, start, end, startText, endText, copy, [&job, run, this] {
          // The step is copied into at before it is handed to the window. Reading run->steps there
          // instead could show a later value, as the job goes on counting meanwhile.
          const int at = ++run->steps;
          job.Show(0, [this, at] { PBdata->setValue(at); });
        }, run->copied);
      },
      [this, run, copy] { EndCreation(run->result, copy && !run->copied); });
}

// The common end of a creation, whether stopped, failed or done. 9 means the user declined, and
// negative values are errors, where -2 gets an extra message about the block files before the
// general one. A failed copy is reported only when the medium itself was written, so the graver
// error is not hidden.
void TMainForm::EndCreation(int r, bool copyFailed) {
  PBdata->setValue(PBdata->maximum());
  PBdata->hide();
  Lkiroku->hide();
  if (r == 9) {
    ui::ShowMessage(this, kCreationStoppedText);
  } else if (r == -2) {
    ui::ShowMessage(this, kBlockWriteErrorText);
    ui::ShowMessage(this, kCreationFailedText + QString::number(r));
  } else if (r < 0) {
    ui::ShowMessage(this, kCreationFailedText + QString::number(r));
  } else if (copyFailed) {
    ui::ShowMessage(this, kCopyFailedText);
  } else {
    ui::ShowMessage(this, kCreatedText);
  }
}

// The scanning window opens whether or not a medium was found. Without one a message comes first;
// with one, its contents are loaded and shown before exec, which does not return until the window
// is closed.
void TMainForm::N6Click() {
  const int r = program_.medium.LoadTenkenBase(tenken::DriveRole::Current);
  TenkenDialog->CBdrive->setCurrentText(CBdrive->currentText());
  if (r != 0) {
    ui::ShowMessage(this, tenken::kNoMediumText);
  } else {
    // The whole load of the scanning window, so that this run has its history line and counts.
    QString message;
    if (TenkenDialog->session().LoadMedium(program_.medium.drive(tenken::DriveRole::Current), message) >= 0) {
      TenkenDialog->ShowLoaded();
    }
  }
  TenkenDialog->exec();
}

// The result and detail windows are modal, so the main window takes no input until they close; the
// help window is opened modeless and can stay open beside the work.
void TMainForm::N7Click() { KekkaDialog->exec(); }
void TMainForm::N10Click() { SyousaiDialog->exec(); }
void TMainForm::N3Click() { HelpDialog->ShowModeless(); }

}  // namespace lx::ztenken
