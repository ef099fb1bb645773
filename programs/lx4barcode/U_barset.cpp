/*
 * Builds the main window for printing barcode labels and user cards, and turns its choices into
 * print jobs. Numbers come from a typed range, a data file or a user folder; for listed lines,
 * clicks on a line's fields pick the number column and then the text column. Both panels share
 * digits_ but keep their own chosen line and columns. A job checks the choices, writes a number
 * list, writes a layout record taken from a layout dialog, and then starts a separate printing
 * program. FormCreate and RefreshSamples read the dialogs, so they run after the dialogs exist.
 */
#include "U_barset.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "C_barset.h"
#include "U_card.h"
#include "U_help.h"
#include "U_label.h"
#include "Widgets.h"
#include "barcodes/BarcardRecord.h"
#include "barcodes/BarlabelRecord.h"
#include "barcodes/BarnumList.h"
#include "barcodes/LabelLayout.h"
#include "platform/ChosenFile.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "store/users/UserNameLines.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/ReportStyle.h"
#include "ui/WindowPlace.h"
#include "windows/frame/MainWindowBounds.h"
#include "platform/Paths.h"

#include <QFile>

namespace lx::barcode {

namespace {
// Captions and patterns alternate, separated by bars. The label panel and the card panel open
// their data files with the same filter.
const QString kDataFilter = QStringLiteral("ＣＳＶファイル|*.csv|テキストファイル|*.txt|全てのファイル|*.*");

constexpr int kFieldGridHeight = 48;  // one row of fields and the horizontal scroll bar

// The grid has ten columns, the same limit at which ShowFields stops filling. Cells cannot be
// edited, because a click on one means "use this column".
QTableWidget* FieldGrid(QWidget* parent) {
  auto* g = new QTableWidget(1, 10, parent);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setFixedHeight(kFieldGridHeight);
  return g;
}
// A cell that was not filled has no item and item() returns null. It reads as an empty string
// here, so the click handlers refuse it with the same test as a blank field.
QString Cell(QTableWidget* g, int column) {
  const QTableWidgetItem* it = g->item(0, column);
  return it ? it->text() : QString();
}
}  // namespace

// The order matters: the panels come first because the later steps write into their controls, and
// the dialogs come before FormCreate, which asks them whether a window place was loaded.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(BarcodeProgramInfo().caption);
  BuildMenu();
  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  auto* kinds = new QHBoxLayout;
  RBlabel = new QRadioButton(QStringLiteral("ラベル"), central);
  RBcard = new QRadioButton(QStringLiteral("利用者カード"), central);
  RBlabel->setChecked(true);
  kinds->addWidget(RBlabel);
  kinds->addWidget(RBcard);
  kinds->addStretch();
  v->addLayout(kinds);
  Plabel = BuildLabelPanel();
  Pcard = BuildCardPanel();
  v->addWidget(Plabel);
  v->addWidget(Pcard);
  // RBlabel was checked before its signal was connected, so RBlabelClick has not run and the card
  // panel has to be hidden by hand to match.
  Pcard->hide();
  setCentralWidget(central);
  statusBar();
  // One connection serves both buttons: they share a parent, so Qt makes them exclusive, and
  // checking RBcard unchecks RBlabel and emits this signal.
  connect(RBlabel, &QRadioButton::toggled, this, &TMainForm::RBlabelClick);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // closeEvent calls FormCloseQuery as well. The closed_ flag keeps a second call from saving the
  // window state again.
  events->closeQuery = [this] { return FormCloseQuery(); };
  // The dialogs, in the order the program creates them.
  cardDialog = new TCardsetDialog(this, this);
  labelDialog = new TLabelDialog(this, this);
  helpDialog = new THelpDialog(this);
  FormCreate();
  RefreshSamples();  // the samples show the layouts the dialogs read
  LX_NAME_CONTROLS(RBlabel, RBcard);
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  N8 = menu->addAction(QStringLiteral("機能コードの印刷"), this, &TMainForm::N8Click);
  ui::Named(menu->addAction(QStringLiteral("このメニューの終了"), this, &QWidget::close), "N3");
  ui::Named(menuBar()->addAction(QStringLiteral("ラベルデザイン"), this, [this] { labelDialog->exec(); }), "N2");
  ui::Named(menuBar()->addAction(QStringLiteral("カードデザイン"), this, [this] { cardDialog->exec(); }), "N4");
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  ui::Named(help->addAction(QStringLiteral("このメニューについて"), this, &TMainForm::N5Click), "N5");
  ui::Named(help->addAction(QStringLiteral("ホームページのマニュアルを見る"), this, &TMainForm::ManualClick), "Manual");
  QMenu* window = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
  window->setObjectName(QStringLiteral("Mwindow"));
  ui::Named(window->addAction(QStringLiteral("オリジナルに戻す"), this, &TMainForm::ResetClick), "Nreset");
  // The item is checkable, so Qt flips its tick on a click before RememberClick runs; that handler
  // sets the tick again.
  Nremember = window->addAction(QStringLiteral("終了時の状態を保存"), this, &TMainForm::RememberClick);
  Nremember->setCheckable(true);
  ui::Named(help->addAction(QStringLiteral("バージョン情報"), this, &TMainForm::N6Click), "N6");
  LX_NAME_CONTROLS(N8, Nremember);
}

QWidget* TMainForm::BuildLabelPanel() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  Pnum = new QGroupBox(QStringLiteral("番号の範囲"), panel);
  auto* nl = new QGridLayout(Pnum);
  nl->addWidget(new QLabel(QStringLiteral("開始番号："), Pnum), 0, 0);
  Estart = new QLineEdit(Pnum);
  nl->addWidget(Estart, 0, 1);
  nl->addWidget(new QLabel(QStringLiteral("終了番号："), Pnum), 1, 0);
  Eend = new QLineEdit(Pnum);
  nl->addWidget(Eend, 1, 1);
  nl->addWidget(new QLabel(QStringLiteral("バーコード桁数："), Pnum), 2, 0);
  Ebarketa1 = new QLineEdit(Pnum);
  nl->addWidget(Ebarketa1, 2, 1);
  grid->addWidget(Pnum, 0, 0);

  auto* source = new QHBoxLayout;
  CBlabelfile = new QCheckBox(QStringLiteral("データをファイルから取得する"), panel);
  Bnamefile = new QPushButton(QStringLiteral("名前ファイル利用"), panel);
  CBnamefile = new QComboBox(panel);
  CBnamefile->setPlaceholderText(QStringLiteral("名前フォルダーを選択して下さい。"));
  CBnamefile->hide();
  source->addWidget(CBlabelfile);
  source->addWidget(Bnamefile);
  source->addWidget(CBnamefile);
  grid->addLayout(source, 1, 0);

  Pfile = new QGroupBox(QStringLiteral("データ"), panel);
  auto* fl = new QGridLayout(Pfile);
  LBdata = new QListWidget(Pfile);
  fl->addWidget(LBdata, 0, 0, 1, 4);
  SGfiledata = ui::Named(FieldGrid(Pfile), "SGfiledata");
  fl->addWidget(SGfiledata, 1, 0, 1, 4);
  Lprompt = new QLabel(Pfile);
  fl->addWidget(Lprompt, 2, 0, 1, 4);
  fl->addWidget(new QLabel(QStringLiteral("番号："), Pfile), 3, 0);
  Lnumber = new QLabel(Pfile);
  fl->addWidget(Lnumber, 3, 1);
  fl->addWidget(new QLabel(QStringLiteral("テキスト："), Pfile), 3, 2);
  Ltextdata = new QLabel(Pfile);
  fl->addWidget(Ltextdata, 3, 3);
  fl->addWidget(new QLabel(QStringLiteral("バーコード桁数："), Pfile), 4, 0);
  Ebarketa2 = new QLineEdit(Pfile);
  fl->addWidget(Ebarketa2, 4, 1);
  Pfile->hide();
  grid->addWidget(Pfile, 2, 0);

  auto* options = new QGridLayout;
  CBnotext = new QCheckBox(QStringLiteral("テキストを印刷しない"), panel);
  CBnonum = new QCheckBox(QStringLiteral("下に番号を印刷しない"), panel);
  options->addWidget(CBnotext, 0, 0);
  options->addWidget(CBnonum, 0, 1);
  options->addWidget(new QLabel(QStringLiteral("先頭に付加する番号："), panel), 1, 0);
  Eaddbar2 = new QLineEdit(panel);
  options->addWidget(Eaddbar2, 1, 1);
  Bpreview = new QPushButton(QStringLiteral("プレビュー"), panel);
  Bprint = new QPushButton(QStringLiteral("印　刷"), panel);
  options->addWidget(Bpreview, 2, 0);
  options->addWidget(Bprint, 2, 1);
  grid->addLayout(options, 3, 0);

  auto* sample = new QGroupBox(QStringLiteral("ラベル見本"), panel);
  sample->setMinimumWidth(260);
  auto* sl = new QVBoxLayout(sample);
  Lsampletext = new QLabel(sample);
  Lsampletext->setAlignment(Qt::AlignCenter);
  Lsampletext->setAutoFillBackground(true);
  Lsamplebar = new BarcodeSample(sample);
  Lsamplebar->SetText(QStringLiteral("a0123456789a"));
  Lsamplenum = new QLabel(QStringLiteral("0123456789"), sample);
  Lsamplenum->setAlignment(Qt::AlignCenter);
  Lpaper = new QLabel(sample);
  Lperrow = new QLabel(sample);
  Lrows = new QLabel(sample);
  // The casts give the braced list a single element type; without them the pointers to QLabel and
  // BarcodeSample could not form one list.
  for (QWidget* w : {static_cast<QWidget*>(Lsampletext), static_cast<QWidget*>(Lsamplebar), static_cast<QWidget*>(Lsamplenum),
                     static_cast<QWidget*>(Lpaper), static_cast<QWidget*>(Lperrow), static_cast<QWidget*>(Lrows)})
    sl->addWidget(w);
  sl->addStretch();
  // The sample stands in the second column and spans the four rows of the first: range, source,
  // data and options.
  grid->addWidget(sample, 0, 1, 4, 1);

  connect(Estart, &QLineEdit::returnPressed, this, &TMainForm::EstartKeyEnter);
  connect(Eend, &QLineEdit::returnPressed, this, &TMainForm::EendKeyEnter);
  // editingFinished comes from Enter or from leaving the box, not from setText. SetDigits can
  // therefore write to the digit boxes without running these handlers.
  connect(Ebarketa1, &QLineEdit::editingFinished, this, &TMainForm::Ebarketa1Exit);
  connect(Ebarketa2, &QLineEdit::editingFinished, this, &TMainForm::Ebarketa2Exit);
  connect(Eaddbar2, &QLineEdit::editingFinished, this, &TMainForm::Eaddbar2Exit);
  // clicked, unlike toggled, is not emitted by setChecked. CBlabelfileClick can untick the box
  // after a cancelled or failed choice without being entered again.
  connect(CBlabelfile, &QCheckBox::clicked, this, &TMainForm::CBlabelfileClick);
  connect(Bnamefile, &QPushButton::clicked, this, &TMainForm::BnamefileClick);
  connect(CBnamefile, &QComboBox::activated, this, &TMainForm::CBnamefileChange);
  connect(LBdata, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LBdataClick(LBdata->row(it)); });
  connect(SGfiledata, &QTableWidget::cellClicked, this, [this](int, int c) { SGfiledataClick(c); });
  connect(CBnotext, &QCheckBox::clicked, this, &TMainForm::CBnotextClick);
  // This handles the user's own click. RefreshSamples changes the box with setChecked, which does
  // not reach this lambda, and so sets the label's visibility itself.
  connect(CBnonum, &QCheckBox::clicked, this, [this] { Lsamplenum->setVisible(!CBnonum->isChecked()); });
  connect(Bpreview, &QPushButton::clicked, this, &TMainForm::BpreviewClick);
  connect(Bprint, &QPushButton::clicked, this, &TMainForm::BprintClick);
  LX_NAME_CONTROLS(Pnum, Estart, Eend, Ebarketa1, CBlabelfile, Bnamefile, CBnamefile, Pfile, LBdata, Lprompt, Lnumber,
                   Ltextdata, Ebarketa2, CBnotext, CBnonum, Eaddbar2, Bpreview, Bprint, Lsampletext, Lsamplebar,
                   Lsamplenum, Lpaper, Lperrow, Lrows);
  return panel;
}

QWidget* TMainForm::BuildCardPanel() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  CBclassfile = new QComboBox(panel);
  CBclassfile->setPlaceholderText(QStringLiteral("名前フォルダーを選択して下さい。"));
  Breffile = new QPushButton(QStringLiteral("参照"), panel);
  grid->addWidget(CBclassfile, 0, 0);
  grid->addWidget(Breffile, 0, 1);
  CLBuser = new QListWidget(panel);
  grid->addWidget(CLBuser, 1, 0, 1, 2);
  Ball = new QPushButton(QStringLiteral("全て選択"), panel);
  Bnon = new QPushButton(QStringLiteral("全て解除"), panel);
  grid->addWidget(Ball, 2, 0);
  grid->addWidget(Bnon, 2, 1);
  SGuser = ui::Named(FieldGrid(panel), "SGuser");
  grid->addWidget(SGuser, 3, 0, 1, 2);
  Lcardprompt = new QLabel(panel);
  grid->addWidget(Lcardprompt, 4, 0, 1, 2);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("番号："), panel));
  Lcardnumber = new QLabel(panel);
  row->addWidget(Lcardnumber);
  row->addWidget(new QLabel(QStringLiteral("テキスト："), panel));
  Lcardtext = new QLabel(panel);
  row->addWidget(Lcardtext);
  grid->addLayout(row, 5, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("バーコード桁数："), panel), 6, 0);
  Ebarketacard = new QLineEdit(panel);
  grid->addWidget(Ebarketacard, 6, 1);
  grid->addWidget(new QLabel(QStringLiteral("先頭に付加する番号："), panel), 7, 0);
  Eaddbar = new QLineEdit(panel);
  ui::SetHint(Eaddbar, QStringLiteral("VERIZED3.2までの利用者IDには、先頭に９を付加します。"));
  grid->addWidget(Eaddbar, 7, 1);
  Bprecard = new QPushButton(QStringLiteral("プレビュー"), panel);
  Bprintcard = new QPushButton(QStringLiteral("印　刷"), panel);
  grid->addWidget(Bprecard, 8, 0);
  grid->addWidget(Bprintcard, 8, 1);
  Lcardsample = new CardSample(panel);
  Lcardsample->setFixedSize(323, 200);
  grid->addWidget(Lcardsample, 0, 2, 9, 1);

  // activated reports a choice made by the user. The setCurrentIndex(-1) in BreffileClick does not
  // emit it, so no folder is listed over the file just loaded.
  connect(CBclassfile, &QComboBox::activated, this, &TMainForm::CBclassfileChange);
  connect(Breffile, &QPushButton::clicked, this, &TMainForm::BreffileClick);
  // A click on a line's check box only marks the line; a click beside it chooses the line. The check box changes
  // between the press and the click, so a change since the press tells the two apart.
  connect(CLBuser, &QListWidget::pressed, this, [this] { checkToggled_ = false; });
  // Filling the list and the select-all and clear-all buttons also raise this flag. That does no
  // harm, because the next press on a line lowers it before the click is judged.
  connect(CLBuser, &QListWidget::itemChanged, this, [this] { checkToggled_ = true; });
  connect(CLBuser, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    if (!checkToggled_) CLBuserClick(CLBuser->row(it));
  });
  connect(SGuser, &QTableWidget::cellClicked, this, [this](int, int c) { SGuserClick(c); });
  connect(Ball, &QPushButton::clicked, this, &TMainForm::BallClick);
  connect(Bnon, &QPushButton::clicked, this, &TMainForm::BnonClick);
  connect(Ebarketacard, &QLineEdit::editingFinished, this, &TMainForm::EbarketacardExit);
  connect(Bprecard, &QPushButton::clicked, this, &TMainForm::BprecardClick);
  connect(Bprintcard, &QPushButton::clicked, this, &TMainForm::BprintcardClick);
  LX_NAME_CONTROLS(CBclassfile, Breffile, CLBuser, Ball, Bnon, Lcardprompt, Lcardnumber, Lcardtext, Ebarketacard,
                   Eaddbar, Bprecard, Bprintcard, Lcardsample);
  return panel;
}

// The place kept is the frame's corner (x(), y()), and it is given back as the frame's corner.
frame::Bounds TMainForm::Bounds() const { return {width(), height(), x(), y()}; }
// Takes the values in the form Bounds() gives them, so a place that was saved can be handed back
// unchanged.
void TMainForm::SetBounds(const frame::Bounds& b) { ui::PlaceWindow(this, QSize(b.width, b.height), QPoint(b.left, b.top)); }

// Runs once from the constructor. It notes the starting directory, fills both folder lists from
// one listing, and records the unscaled size and column widths before any resize can alter them.
void TMainForm::FormCreate() {
  // File dialogs can change the current directory, so the handlers that open one go back to this
  // directory afterwards, as FormCloseQuery does at the end.
  startDir_ = QDir::currentPath();
  const QStringList folders = store::users::ListUserNameFolders();
  CBclassfile->addItems(folders);
  CBnamefile->addItems(folders);
  // The scaler below is given this size, so the resize has to come before it is created.
  resize(900, 620);
  // These widths are the fixed basis for ResizeKit1ExitResize. They have to be taken while the
  // columns still have their original widths.
  for (int c = 0; c < SGfiledata->columnCount(); ++c) gridWidths_.append(SGfiledata->columnWidth(c));
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  // The name tells which stored state belongs to this window, so it is set before the state is
  // loaded.
  state_.name = QStringLiteral("lxz_barset_1");
  const QSize screen = ui::ScreenSize();
  frame::LoadWindowState(state_, Bounds(), screen.width(), screen.height());
  // A place loaded for either dialog is enough to turn remembering on for the main window too. The
  // menu tick below shows just the main window's own setting, so the two can differ.
  remember_ = state_.remember || labelDialog->place.loaded() || cardDialog->place.loaded();
  Nremember->setChecked(state_.remember);
}

// Works from the widths kept at creation and a constant height, not from the grid's present size.
// Rounding in one resize is therefore not carried into the next.
void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // The grid stands in the panel's layout, which gives it its width; its height is its own.
  ui::RescaleGrid(SGfiledata, QSize(337, 41), gridWidths_, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  SGfiledata->setFixedHeight(ui::Scaled(kFieldGridHeight, vertical, ui::ScaleRounding::Nearest));
}

// Activation reads the dialogs again, so the samples here follow design changes. The stored place
// is applied just when remembering is on and the state still has one pending.
void TMainForm::FormActivate() {
  RefreshSamples();
  Estart->setFocus();
  frame::TakeStartBounds(this, state_, [this] {
    if (remember_ && state_.applyPending) SetBounds(frame::ApplyWindowState(state_, Bounds()));
  });
}

// Saves the window state if remembering is on and restores the starting directory, once per run of
// the window. It returns true in both cases, so closing is not refused here.
bool TMainForm::FormCloseQuery() {
  if (!closed_) {
    closed_ = true;
    if (remember_) frame::SaveWindowState(state_, Bounds(), true);
    QDir::setCurrent(startDir_);
  }
  return true;
}

// N5Click opens help with show(), so it can still be open beside the main window and is closed
// along with it.
void TMainForm::closeEvent(QCloseEvent* e) {
  FormCloseQuery();
  helpDialog->close();
  QMainWindow::closeEvent(e);
}

void TMainForm::RBlabelClick() {
  Plabel->setVisible(RBlabel->isChecked());
  Pcard->setVisible(!RBlabel->isChecked());
}

// Stores the count and copies it to the three digit boxes, so that the label panel's two views and
// the card panel show the same number. The jobs use digits_, not the boxes.
void TMainForm::SetDigits(int d) {
  digits_ = d;
  const QString t = QString::number(d);
  Ebarketa1->setText(t);
  Ebarketa2->setText(t);
  Ebarketacard->setText(t);
}

// Takes the digit count from the length of the start number, leading zeros included: "000123"
// gives 6. An empty box changes nothing.
void TMainForm::EstartKeyEnter() {
  if (Estart->text().isEmpty()) return;
  const int d = static_cast<int>(Estart->text().size());
  // Stored before the length test, so after a start number of 16 characters CheckDigits also
  // refuses the print job. The digit boxes keep their former text in that case.
  digits_ = d;
  if (d >= 16) {
    ui::ShowMessage(this, kTooManyDigitsText);
    return;
  }
  SetDigits(d);
  Eend->setFocus();
}

// Compares lengths, not values. With a start of "0001" the count is 4, so an end of "0100" passes
// and "100" brings the message. The message does not alter the count.
void TMainForm::EendKeyEnter() {
  if (Eend->text().isEmpty()) return;
  if (Eend->text().size() == digits_) Estart->setFocus();
  else ui::ShowMessage(this, kDigitsDifferText);
}

void TMainForm::Ebarketa1Exit() {
  if (Ebarketa1->text().isEmpty()) {
    // Zero stands for "not given", and CheckDigits refuses to print with it.
    digits_ = 0;
    return;
  }
  bool ok = false;
  const int d = WholeNumber(Ebarketa1->text(), &ok);
  // Text that is not a whole number leaves digits_ as it was; the box keeps the text so that the
  // user can correct it.
  if (!ok) {
    ui::ShowMessage(this, QStringLiteral("'%1' は整数ではありません。バーコード桁数は数字で入力して下さい。").arg(Ebarketa1->text()));
    return;
  }
  digits_ = d;
  Ebarketa2->setText(QString::number(d));
}

// These two boxes are read through LeadingDigits and show no message of their own, unlike
// Ebarketa1Exit. A result of 0 is reported by CheckDigits when a job starts.
void TMainForm::Ebarketa2Exit() { digits_ = LeadingDigits(Ebarketa2->text()); }
void TMainForm::EbarketacardExit() { digits_ = LeadingDigits(Ebarketacard->text()); }

// Reads the digit count again from the box in use: Ebarketa2 while the data group is shown,
// otherwise Ebarketa1. The length of the added prefix is not counted in.
void TMainForm::Eaddbar2Exit() {
  digits_ = LeadingDigits(!Pfile->isHidden() ? Ebarketa2->text() : Ebarketa1->text());
}

// Ticking asks for a file and switches from the number range to the data group; unticking goes
// back to the range. A cancelled dialog or a failed read unticks the box and leaves the earlier
// lines and choices in place.
void TMainForm::CBlabelfileClick() {
  if (!CBlabelfile->isChecked()) {
    Pfile->hide();
    Pnum->show();
    Estart->setFocus();
    return;
  }
  ui::FileDialogOptions o;
  o.filter = kDataFilter;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  QDir::setCurrent(startDir_);
  if (!c.ok) {
    CBlabelfile->setChecked(false);
    return;
  }
  QStringList lines;
  // Any result other than 0 is a failure, and -2 means the file is too large, which has its own
  // message.
  if (const int read = platform::LoadChosenTextFile(c.path, lines); read != 0) {
    ui::ShowMessage(this, read == -2 ? platform::kChosenFileTooLargeText
                                     : QStringLiteral("ファイルを読み込めませんでした！\n") + c.path);
    CBlabelfile->setChecked(false);
    return;
  }
  dataLines_ = lines;
  LBdata->clear();
  LBdata->addItems(dataLines_);
  Pnum->hide();
  Pfile->show();
  // A new file may have its fields in other columns, so the earlier line and column choices no
  // longer apply. LabelJob asks for them again while they are -1.
  firstLine_ = numberColumn_ = textColumn_ = -1;
  expectNumber_ = true;
  // The count belonged to the former data. Clicking the number field sets it anew from that
  // field's length.
  digits_ = 0;
}

// Shows or hides the folder list. Opening it hides the number range, but the data group appears
// only when ListFolder has found users; closing it brings the range back.
void TMainForm::BnamefileClick() {
  if (CBnamefile->isHidden()) {
    CBnamefile->show();
    Pnum->hide();
  } else {
    CBnamefile->hide();
    Pfile->hide();
    Pnum->show();
  }
}

// Serves both panels. A missing folder leaves the present list untouched, while a folder without
// users empties it and then reports that; both return false. For labels, success also swaps the
// number range for the data group.
bool TMainForm::ListFolder(const QString& folder, bool forCards) {
  QStringList lines;
  const int n = store::users::ListUserNameLines(folder, lines);
  if (n == store::users::kNameFolderMissing) {
    ui::ShowMessage(this, kNoFolderText);
    return false;
  }
  if (forCards) {
    CLBuser->clear();
    for (const QString& l : lines) {
      // Giving the list as parent adds the line at the end and makes the list its owner.
      auto* it = new QListWidgetItem(l, CLBuser);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      // A Qt list item shows a check box once it has a check state, so this is needed even though
      // the box starts unchecked.
      it->setCheckState(Qt::Unchecked);
    }
  } else {
    dataLines_ = lines;
    LBdata->clear();
    LBdata->addItems(lines);
  }
  if (n == 0) {
    ui::ShowMessage(this, kNoUsersText);
    return false;
  }
  if (!forCards) {
    Pnum->hide();
    Pfile->show();
  }
  return true;
}

void TMainForm::CBnamefileChange() { ListFolder(CBnamefile->currentText(), false); }
void TMainForm::CBclassfileChange() { ListFolder(CBclassfile->currentText(), true); }

// Splits the line at its commas and fills the grid from the left. Fields after the tenth are left
// out, so with 12 fields columns 0 to 9 are set. The grid owns the new items and deletes the ones
// they replace.
void TMainForm::ShowFields(QTableWidget* grid, const QString& line) {
  const QStringList fields = platform::SplitCommaText(line);
  for (int i = 0; i < fields.size() && i < 10; ++i) grid->setItem(0, i, new QTableWidgetItem(fields[i]));
}

// The clicked line is where printing starts, not the single line to print: with five lines, a
// click on row 2 prints rows 2, 3 and 4. The columns chosen before stay in force, and the next
// field click sets the number column.
void TMainForm::LBdataClick(int row) {
  if (row < 0 || row >= dataLines_.size()) return;
  ShowFields(SGfiledata, dataLines_[row]);
  firstLine_ = row;
  expectNumber_ = true;
  Lprompt->setText(kClickNumberPrompt);
}

// Field clicks alternate between number and text, with expectNumber_ telling which is due; a third
// click chooses the number again. A refused empty cell does not advance the turn.
void TMainForm::SGfiledataClick(int column) {
  const QString text = Cell(SGfiledata, column);
  if (text.isEmpty()) {
    ui::ShowMessage(this, kInvalidCellText);
    return;
  }
  if (expectNumber_) {
    numberColumn_ = column;
    Lnumber->setText(text);
    // The sample field's length becomes the digit count: "00123" gives 5. It replaces a count that
    // was typed earlier.
    SetDigits(static_cast<int>(text.size()));
    expectNumber_ = false;
    Lprompt->setText(kClickTextPrompt);
  } else {
    textColumn_ = column;
    Ltextdata->setText(text);
    expectNumber_ = true;
    Lprompt->setText(kClickNumberPrompt);
  }
}

void TMainForm::SetNoText(bool noText) {
  // Acts on a change alone. RefreshSamples calls this at each activation, and running the handler
  // every time would disturb the choice of the text column. setChecked does not emit clicked, so
  // the handler is called directly.
  if (CBnotext->isChecked() != noText) {
    CBnotext->setChecked(noText);
    CBnotextClick();
  }
}

// Without text, the text column is dropped and LabelJob does not ask for one. With text again, the
// label dialog's text stands in as the sample, and the next field click is taken as the text
// column.
void TMainForm::CBnotextClick() {
  if (CBnotext->isChecked()) {
    Lsampletext->clear();
    Ltextdata->clear();
    textColumn_ = -1;
  } else {
    Lsampletext->setText(labelDialog->Etext->text());
    Ltextdata->setText(labelDialog->Etext->text());
    expectNumber_ = false;
    Lprompt->setText(kClickTextPrompt);
  }
}

// Gate for both kinds of job: 0 means no count was given, and 16 or more is too long, so 15 is the
// largest count accepted.
bool TMainForm::CheckDigits() {
  if (digits_ == 0) {
    ui::ShowMessage(this, kNoDigitsText);
    return false;
  }
  if (digits_ >= 16) {
    ui::ShowMessage(this, kTooManyDigitsText);
    return false;
  }
  return true;
}

// Checks everything before writing anything, then writes the number list, the layout record and
// lastly starts the printer. Each failure shows its message and ends the job, so the printer is
// not started on an incomplete job.
void TMainForm::LabelJob(bool preview) {
  if (!CheckDigits()) return;
  barcodes::BarlabelRecord r = labelDialog->Record();
  // The row and column counts chosen in the dialog replace those in its record; an empty choice
  // keeps the record's value.
  if (!labelDialog->PerRowText().isEmpty()) r.perRow = platform::FieldInt(labelDialog->PerRowText());
  if (!labelDialog->RowsText().isEmpty()) r.rows = platform::FieldInt(labelDialog->RowsText());
  // The label printer cannot lay out a sheet without its rows and columns: say what to choose first.
  if (!barcodes::LabelSheetLaidOut(r.perRow, r.rows)) {
    ui::ShowMessage(this, kNoLabelSheetText);
    return;
  }
  int rc = 0;
  // The visible group decides the source, not the CBlabelfile box, because a user folder fills the
  // same data group without that box being ticked. isHidden() reports the group's own state even
  // while the whole panel is hidden.
  if (!Pfile->isHidden()) {
    if (firstLine_ < 0) {
      ui::ShowMessage(this, kNoFirstLineText);
      expectNumber_ = true;
      return;
    }
    if (numberColumn_ < 0) {
      ui::ShowMessage(this, kNoNumberColumnText);
      Lprompt->setText(kClickNumberPrompt);
      expectNumber_ = true;
      return;
    }
    if (!CBnotext->isChecked() && textColumn_ < 0) {
      ui::ShowMessage(this, kNoTextColumnText);
      Lprompt->setText(kClickTextPrompt);
      // Makes the next field click count as the text column, matching the prompt. The checks above
      // set the flag the other way for the same reason.
      expectNumber_ = false;
      return;
    }
    // mid() passes on the chosen line and all lines after it. textColumn_ may be -1 here, but just
    // when text is switched off, which is passed along too.
    rc = barcodes::WriteFileBarnum(preview, digits_, dataLines_.mid(firstLine_), numberColumn_, textColumn_,
                                   CBnotext->isChecked(), Eaddbar2->text());
  } else {
    rc = barcodes::WriteRangeBarnum(preview, digits_, Estart->text(), Eend->text(), Eaddbar2->text());
  }
  if (rc < 0) {
    ui::ShowMessage(this, kListFailedText);
    return;
  }
  r.digits = digits_;
  if (barcodes::WriteBarlabelRecord(r) != 0) {
    ui::ShowMessage(this, kLabelRecordFailedText);
    return;
  }
  // Only the program's name is handed over here, so the list and the record must both be written
  // by now.
  StartPrinter(QStringLiteral("lx4barlabel"), this);
}

// The function-code list takes no range, column or prefix, so neither CheckDigits nor the panels'
// choices are consulted. The layout still comes from the label dialog.
void TMainForm::N8Click() {
  if (barcodes::WriteFunctionCodeBarnum() < 0) {
    ui::ShowMessage(this, kListFailedText);
    return;
  }
  barcodes::BarlabelRecord r = labelDialog->Record();
  r.digits = digits_;
  if (barcodes::WriteBarlabelRecord(r) != 0) {
    ui::ShowMessage(this, kLabelRecordFailedText);
    return;
  }
  StartPrinter(QStringLiteral("lx4barlabel"), this);
}

// Loads a data file into the card list with every line unchecked. A cancelled dialog or a failed
// read returns before the list is cleared, so the former lines and check marks survive.
void TMainForm::BreffileClick() {
  ui::FileDialogOptions o;
  o.filter = kDataFilter;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  QDir::setCurrent(startDir_);
  if (!c.ok) return;
  QStringList lines;
  if (const int read = platform::LoadChosenTextFile(c.path, lines); read != 0) {
    ui::ShowMessage(this, read == -2 ? platform::kChosenFileTooLargeText
                                     : QStringLiteral("ファイルを読み込めませんでした！\n") + c.path);
    return;
  }
  CLBuser->clear();
  for (const QString& l : lines) {
    auto* it = new QListWidgetItem(l, CLBuser);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  cardLine_ = idColumn_ = nameColumn_ = -1;
  expectId_ = true;
  digits_ = 0;
  // With no folder selected the combo box shows its placeholder, which is used here to display the
  // path of the loaded file.
  CBclassfile->setCurrentIndex(-1);
  CBclassfile->setPlaceholderText(c.path);
}

// The chosen line is a sample for picking the columns. Which cards are printed depends on the
// check marks, so choosing a line neither adds nor removes a card.
void TMainForm::CLBuserClick(int row) {
  if (row < 0 || row >= CLBuser->count()) return;
  ShowFields(SGuser, CLBuser->item(row)->text());
  cardLine_ = row;
  expectId_ = true;
  Lcardprompt->setText(kClickNumberPrompt);
}

// Works like SGfiledataClick, with the card panel's own columns and turn flag. The digit count it
// sets is the shared one, so it also changes the count for labels.
void TMainForm::SGuserClick(int column) {
  const QString text = Cell(SGuser, column);
  if (text.isEmpty()) {
    ui::ShowMessage(this, kInvalidCellText);
    return;
  }
  if (expectId_) {
    idColumn_ = column;
    Lcardnumber->setText(text);
    SetDigits(static_cast<int>(text.size()));
    expectId_ = false;
    Lcardprompt->setText(kClickTextPrompt);
  } else {
    nameColumn_ = column;
    Lcardtext->setText(text);
    expectId_ = true;
    Lcardprompt->setText(kClickNumberPrompt);
  }
}

void TMainForm::BallClick() {
  for (int i = 0; i < CLBuser->count(); ++i) CLBuser->item(i)->setCheckState(Qt::Checked);
}
void TMainForm::BnonClick() {
  for (int i = 0; i < CLBuser->count(); ++i) CLBuser->item(i)->setCheckState(Qt::Unchecked);
}

// Needs a digit count, a sample line and both columns before it writes anything. A missing column
// also sets expectId_, so the next field click supplies what the prompt asks for.
void TMainForm::CardJob(bool preview) {
  if (!CheckDigits()) return;
  if (cardLine_ < 0) {
    ui::ShowMessage(this, kNoFirstLineText);
    expectId_ = true;
    return;
  }
  if (idColumn_ < 0) {
    ui::ShowMessage(this, kNoNumberColumnText);
    Lcardprompt->setText(kClickNumberPrompt);
    expectId_ = true;
    return;
  }
  if (nameColumn_ < 0) {
    ui::ShowMessage(this, kNoTextColumnText);
    Lcardprompt->setText(kClickTextPrompt);
    expectId_ = false;
    return;
  }
  // Checked lines are gathered in list order, whichever line was the sample. The list can be empty
  // here; WriteCardBarnum receives it as it is.
  QStringList checked;
  for (int i = 0; i < CLBuser->count(); ++i) {
    if (CLBuser->item(i)->checkState() == Qt::Checked) checked << CLBuser->item(i)->text();
  }
  if (barcodes::WriteCardBarnum(preview, digits_, checked, idColumn_, nameColumn_, Eaddbar->text()) < 0) {
    ui::ShowMessage(this, kListFailedText);
    return;
  }
  // Unlike the label record, this one is not given the digit count; for cards the count goes into
  // the list written above.
  if (barcodes::WriteBarcardRecord(cardDialog->Record()) != 0) {
    ui::ShowMessage(this, kCardRecordFailedText);
    return;
  }
  StartPrinter(QStringLiteral("lx4barcard"), this);
}

// Copies the dialogs' present settings to the samples, saved or not. It also sets the two "do not
// print" boxes from the label dialog, replacing what was ticked in this window.
void TMainForm::RefreshSamples() {
  const barcodes::LabelSettings s = labelDialog->Settings();
  // Converts points, 72 to the inch, to pixels at 96 to the inch: 18 points give 24. Multiplying
  // first matters in whole numbers, where 96 / 72 alone would be 1.
  Lsamplebar->SetBarHeight(barcodes::BarcodeSizeOfIndex(s.sizeIndex) * 96 / 72);
  Lsamplebar->SetPattern(s.pattern);
  Lsampletext->setFont(ui::ResolveFont(s.fontName, s.fontSize));
  QPalette pal = Lsampletext->palette();
  // Without a band the label gets the window's own background colour, because the label fills its
  // background in either case.
  pal.setColor(QPalette::Window, s.band ? ui::ColourOfValue(s.bandColour, true) : palette().color(QPalette::Window));
  pal.setColor(QPalette::WindowText, ui::ColourOfValue(s.fontColour, false));
  Lsampletext->setPalette(pal);
  // Comes before the text is set below, since a change here runs CBnotextClick, which writes to
  // the sample text too.
  SetNoText(!s.textAbove);
  Lsampletext->setText(s.textAbove ? s.text : QString());
  CBnonum->setChecked(!s.numberBelow);
  Lsamplenum->setVisible(s.numberBelow);
  Lpaper->setText(QStringLiteral("指定用紙：") + labelDialog->PaperName());
  Lperrow->setText(QStringLiteral("１行のパターン数：") + s.perRowText);
  Lrows->setText(QStringLiteral("１ページの行数：") + s.rowsText);
  Lcardsample->SetRecord(cardDialog->Record());
}

void TMainForm::N5Click() { helpDialog->show(); }

void TMainForm::N6Click() { ui::ShowMessage(this, frame::VersionText(BarcodeProgramInfo())); }

void TMainForm::ManualClick() { platform::OpenAddress(BarcodeProgramInfo().manualAddress); }

// The stored files go first, so that the loads below do not bring the deleted places back.
// Clearing remember_ then keeps FormCloseQuery from writing a state again at closing.
void TMainForm::ResetClick() {
  for (const QString& name : BarcodeProgramInfo().windowStateNames)
    QFile::remove(platform::MapPath(frame::WindowStateFilePath(name)));
  frame::ResetFormBounds(this, state_);
  // Fresh objects drop what was loaded earlier. The names passed to Load must stay the ones the
  // dialogs use themselves; the card dialog loads "lxz_barset_2" in its FormCreate.
  labelDialog->place = ui::DialogWindowState();
  cardDialog->place = ui::DialogWindowState();
  labelDialog->place.Load(labelDialog, QStringLiteral("lxz_barset_3"));
  cardDialog->place.Load(cardDialog, QStringLiteral("lxz_barset_2"));
  remember_ = false;
  Nremember->setChecked(false);
}

void TMainForm::RememberClick() {
  frame::RememberWindowState(state_, Bounds());
  remember_ = true;
  // Clicking a ticked item would untick it, so the tick is put back. Remembering is switched off
  // through ResetClick, not by a second click.
  Nremember->setChecked(true);
}

}  // namespace lx::barcode
