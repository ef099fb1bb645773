/*
 * Builds the window, starts the scan behind it and turns clicks into calls on the program object.
 * The constructor creates and connects the controls and then calls FormCreate, which loads the
 * settings and runs Collect off the window's thread; the job's end fills the labels and the grid
 * and sets started_. From then on the filter and sort controls go through CBssortClick, which
 * refills the program's grid and redraws SGdata from it. The output panel's buttons write that
 * same grid, the list with a head taken from the controls. A change to program_.grid shows on
 * screen only after ShowGrid.
 */
#include "U_ktien.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "windows/frame/ProgramWindow.h"
#include "windows/overdue/ListOutput.h"
#include "windows/overdue/LoanGridView.h"
#include "platform/Launch.h"
#include "platform/ShellOpen.h"
#include "ui/HistoryPanel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/CutText.h"
#include "ui/WindowChecks.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/LongJob.h"

namespace lx::ktien {

using overduewindow::AddTotalLabel;

TMainForm::TMainForm(CKtien& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kKtienCaption);
  resize(975, 613);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  Ltyear = new QLabel(central);
  top->addWidget(Ltyear);
  top->addWidget(new QLabel(QStringLiteral("年"), central));
  Ltmonth = new QLabel(central);
  top->addWidget(Ltmonth);
  top->addWidget(new QLabel(QStringLiteral("月"), central));
  Ltday = new QLabel(central);
  top->addWidget(Ltday);
  top->addWidget(new QLabel(QStringLiteral("日"), central));
  Ltkasinum = AddTotalLabel(central, top, QStringLiteral("貸出累計："));
  Lnkasinum = AddTotalLabel(central, top, QStringLiteral("年度内貸出累計："));
  Lckasinum = AddTotalLabel(central, top, QStringLiteral("貸出残："));
  top->addStretch();
  Lkasidir = new QLabel(QStringLiteral("*"), central);
  Lkasidir->hide();
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  Bclose = new QPushButton(QStringLiteral("閉じる"), central);
  for (QWidget* w : std::initializer_list<QWidget*>{Lkasidir, Lidhttp, Bclose}) top->addWidget(w);
  layout->addLayout(top);

  PCkasidasi = new QTabWidget(central);
  auto* page = new QWidget;
  auto* p = new QVBoxLayout(page);
  auto* filters = new QHBoxLayout;
  CBukubun = new QComboBox(page);
  CBukubun->setMaxVisibleItems(20);
  CBssyubetu = new QComboBox(page);
  CBssort = new QComboBox(page);
  CBssort->addItems(overduewindow::LoanSortChoices());
  RBasnd = new QRadioButton(QStringLiteral("昇順"), page);
  RBdsnd = new QRadioButton(QStringLiteral("降順"), page);
  // Descending is only the opening state: the first FormActivate after the scan finds it, switches
  // to ascending and so refills the list once.
  RBdsnd->setChecked(true);
  Lhaita = new QLabel(page);
  filters->addWidget(new QLabel(QStringLiteral("利用者区分："), page));
  filters->addWidget(CBukubun);
  filters->addWidget(new QLabel(QStringLiteral("資料種別："), page));
  filters->addWidget(CBssyubetu);
  filters->addWidget(new QLabel(QStringLiteral("ソート："), page));
  for (QWidget* w : std::initializer_list<QWidget*>{CBssort, RBasnd, RBdsnd}) filters->addWidget(w);
  filters->addStretch();
  filters->addWidget(Lhaita);
  p->addLayout(filters);
  SGdata = ui::Named(overduewindow::MakeLoanGrid(page), "SGdata");
  // This list heads its columns up to 分類番号 only: the year-class-seat number, the user and material kinds,
  // the file place and the prices stand unheaded.
  for (int c = 12; c < kGridColumns; ++c)
    if (c != overdue::col::kClassification) SGdata->horizontalHeaderItem(c)->setText(QString());
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  const int widths[9] = {46, 43, 84, 284, 84, 97, 102, 104, 75};
  for (int c = 0; c < kGridColumns; ++c) SGdata->setColumnWidth(c, c < 9 ? widths[c] : 64);
  // The user IDs, names, states and dates whole (wider than their design widths), and the headings whole;
  // titles are values of free length.
  overduewindow::KeepLoanValuesWhole(SGdata, false);
  ui::MarkFreeLength(SGdata, 3);
  p->addWidget(SGdata);
  PCkasidasi->addTab(page, QStringLiteral("貸出・遅延状況"));
  layout->addWidget(PCkasidasi);
  setCentralWidget(central);
  setStatusBar(new QStatusBar(this));

  // The panel is a child of central but in no layout, so it floats over the tab page. With no
  // layout to size it, adjustSize below does, and N8Click places it.
  Pout1 = new QFrame(central);
  Pout1->setFrameShape(QFrame::Panel);
  Pout1->setAutoFillBackground(true);
  auto* po = new QVBoxLayout(Pout1);
  po->addWidget(new QLabel(QStringLiteral("◆貸出遅延状況の出力◆"), Pout1));
  Bfile1 = new QPushButton(QStringLiteral("ファイル"), Pout1);
  Bprint1 = new QPushButton(QStringLiteral("印刷"), Pout1);
  CBout1prev = new QCheckBox(QStringLiteral("プレビューを表示"), Pout1);
  CBout1SEL = new QCheckBox(QStringLiteral("選択したデータのみ出力"), Pout1);
  CBout1SEL->setToolTip(QStringLiteral("データをクリックしてチェックを付けたデータのみを出力します。"));
  CBtokusoku2 = new QCheckBox(QStringLiteral("選択したデータの督促状を発行"), Pout1);
  CBtokusoku2->setToolTip(QStringLiteral("チェックを付けたデータの督促状を発行します。"));
  Lfpdown1 = new QPushButton(QStringLiteral("印刷書式マクロをダウンロード"), Pout1);
  Lfpdown1->setFlat(true);
  Lcloseout1 = new QPushButton(QStringLiteral("閉じる"), Pout1);
  Lcloseout1->setFlat(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Bfile1, Bprint1, CBout1prev, CBout1SEL, CBtokusoku2, Lfpdown1, Lcloseout1})
    po->addWidget(w);
  Pout1->adjustSize();
  Pout1->hide();
  ui::MarkLiesOver(Pout1, {QStringLiteral("PCkasidasi"), QStringLiteral("SGdata")});
  ui::DragWithMouse(Pout1);

  Pprireki = new QFrame(central);
  Pprireki->setFrameShape(QFrame::Panel);
  Pprireki->setAutoFillBackground(true);
  auto* pp = new QVBoxLayout(Pprireki);
  pp->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Pprireki));
  pp->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Pprireki));
  Mprireki = new QPlainTextEdit(Pprireki);
  Mprireki->setReadOnly(true);
  Mprireki->setPlainText(QStringLiteral("(Bld34)\n貸出状況出力に「分類番号」を追加しました。"));
  pp->addWidget(Mprireki);
  LclosePrireki = new QPushButton(QStringLiteral("このパネルを閉じる"), Pprireki);
  LclosePrireki->setFlat(true);
  pp->addWidget(LclosePrireki);
  Pprireki->adjustSize();
  Pprireki->hide();
  ui::OpenAsHistoryWindow(Pprireki);

  frame_ = new frame::ProgramFrame(this, program_.session, KtienProgramInfo());
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  N10 = menu->addAction(QStringLiteral("･簡単カウンター"));
  N11 = menu->addAction(QStringLiteral("･簡単利用者管理"));
  menu->addSeparator();
  N3 = menu->addAction(QStringLiteral("このメニューを終了する"));
  N8 = menuBar()->addAction(QStringLiteral("一覧出力"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  N15 = new QAction(QStringLiteral("このメニューの更新履歴"), help);
  frame_->AddHelpItems(help, {N15});

  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(N3, &QAction::triggered, this, &QWidget::close);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  // activated fires for the user's choice but not for setCurrentIndex, and clicked on the radio
  // buttons not for setChecked. FormActivate relies on this: it resets the boxes without running
  // these handlers, and so without changing the filter. With currentIndexChanged or toggled
  // instead, a return to the window could clear the filter.
  connect(CBukubun, &QComboBox::activated, this, &TMainForm::CBukubunClick);
  connect(CBssyubetu, &QComboBox::activated, this, &TMainForm::CBssyubetuClick);
  connect(CBssort, &QComboBox::activated, this, &TMainForm::CBssortClick);
  connect(RBasnd, &QRadioButton::clicked, this, &TMainForm::CBssortClick);
  connect(RBdsnd, &QRadioButton::clicked, this, &TMainForm::CBssortClick);
  connect(SGdata, &QTableWidget::cellClicked, this, &TMainForm::SGdataClick);
  connect(Bprint1, &QPushButton::clicked, this, &TMainForm::Bprint1Click);
  connect(Bfile1, &QPushButton::clicked, this, &TMainForm::Bfile1Click);
  connect(CBtokusoku2, &QCheckBox::clicked, this, &TMainForm::CBtokusoku2Click);
  connect(Lfpdown1, &QPushButton::clicked, this, &TMainForm::Lfpdown1Click);
  connect(Lcloseout1, &QPushButton::clicked, Pout1, &QWidget::hide);
  connect(LclosePrireki, &QPushButton::clicked, Pprireki, &QWidget::hide);

  auto* gestures = new ui::GestureArea(PCkasidasi, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight,
                                                    ui::sgiUp, ui::sgiDown, ui::sgiSemiCircleLeft,
                                                    ui::sgiSemiCircleRight});
  connect(gestures, &ui::GestureArea::Gesture, this, &TMainForm::PCkasidasiGesture);

  // Uses each tool tip as status bar text too, unless the control has its own. It has to follow
  // the setToolTip calls above, as it sees only the controls and tips present now.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  auto* ResizeKit1 = new ui::FormScaler(this, size());
  ResizeKit1->setObjectName(QStringLiteral("ResizeKit1"));
  connect(ResizeKit1, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  // Follows FormCreate because the frame reads the terminal's settings there.
  gestures->setActive(program_.session.touchMode == 1);
  LX_NAME_CONTROLS(Ltyear, Ltmonth, Ltday, Lkasidir, Lidhttp, Bclose, PCkasidasi, CBukubun, CBssyubetu, CBssort,
                   RBasnd, RBdsnd, Lhaita, Pout1, Bfile1, Bprint1, CBout1prev, CBout1SEL, CBtokusoku2, Lfpdown1,
                   Lcloseout1, Pprireki, Mprireki, LclosePrireki);
  LX_NAME_CONTROLS(Ltkasinum, Lnkasinum, Lckasinum);
  LX_NAME_CONTROLS(N10, N11, N15, N3, N8);
}

void TMainForm::FormCreate() {
  creationSize_ = size();
  // When the frame's start fails, nothing is loaded and no scan runs; started_ stays false, so
  // FormActivate goes no further than its first test.
  if (!frame_->FormCreate()) return;
  CKtien& p = program_;
  p.LoadSettings();
  CBukubun->addItems(KtienUserChoices(p.schoolRead, p.gradeCount));
  QStringList kinds;
  const int kindsRead = LoadMaterialKinds(kinds);
  CBssyubetu->addItems(kinds);
  if (kindsRead != 0) ui::ShowMessage(this, kNoMaterialKindsText);
  Lkasidir->setVisible(p.rootMoved);
  PCkasidasi->setCurrentIndex(0);
  // The scan reads every lending record and each borrower's file (seconds on a share) off the window's
  // thread: the window is shown and paints under the wait cursor, and takes no command until the list is
  // filled (ui/LongJob.h). An activation meanwhile runs once the list is there.
  ui::LongJob::Of(this).Run([&p](ui::LongJob&) { p.Collect(); },
                            [this, &p] {
                              // This part runs after Collect has ended and may touch widgets,
                              // which the job itself must not. Both use program_ by reference, so
                              // it has to outlive the job.
                              ShowLabels();
                              ShowGrid();
                              if (p.totalsResult == -3) ui::ShowMessage(this, kTotalsNotSavedText);
                              started_ = true;
                              // started_ is set first, or the replayed FormActivate would return
                              // at its guard. exchange clears the flag before the call, so the
                              // waiting activation runs once, however many came during the scan.
                              if (std::exchange(activationPending_, false)) FormActivate();
                            });
}

void TMainForm::FormActivate() {
  if (!started_) {
    // Too early to touch the list, which the scan is still filling. The request is kept only while
    // the job runs, since it is the job's end that picks it up.
    activationPending_ = ui::LongJob::Of(this).running();
    return;
  }
  // The choices go back to their first entries; the filter values stay as they were.
  const bool wasDescending = RBdsnd->isChecked();
  for (QComboBox* c : {CBukubun, CBssyubetu, CBssort}) c->setCurrentIndex(0);
  RBasnd->setChecked(true);
  // Only a list that was descending is refilled here, ascending and by the first sort choice, and
  // it loses its marks. Example: grade 1 chosen, sorted by due date descending; on return the
  // boxes read 全利用者 and 昇順, while the list still holds only grade 1. A list already ascending
  // keeps its rows and marks.
  if (wasDescending) CBssortClick();
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  frame_->FormActivate();
}

bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

void TMainForm::ShowLabels() {
  const OverdueDates& d = program_.dates;
  Ltyear->setText(QString::number(d.year));
  Ltmonth->setText(QString::number(d.month));
  Ltday->setText(QString::number(d.day));
  if (!program_.totals.read) return;  // a missing summary leaves the labels as they are
  const QStringList t = program_.TotalsTexts();
  Ltkasinum->setText(t[0]);
  Lnkasinum->setText(t[1]);
  Lckasinum->setText(t[2]);
}

void TMainForm::ShowGrid() { overduewindow::ShowLoanGrid(SGdata, program_.grid, false); }

// The entry's text and place both go into the user filter; CBssortClick then applies it together
// with the material kind and sort already set. Setting the filter alone would change nothing on
// screen.
void TMainForm::CBukubunClick() {
  const QString text = CBukubun->currentText();
  const int index = CBukubun->currentIndex();
  program_.filter.user = UserFilterOfChoice(text, index, program_.dates.schoolYear2);
  CBssortClick();
}

void TMainForm::CBssyubetuClick() {
  // The kind is stored by its place in the box, so the entries must stay in the order
  // LoadMaterialKinds gave them.
  program_.filter.materialKind = CBssyubetu->currentIndex();
  CBssortClick();
}

// The common last step of the filter and sort controls. The box index is passed as the sort key,
// so the order of LoanSortChoices has to match the keys RefillLoanGrid knows. Each run drops the
// marks, so rows are to be marked after the last choice.
void TMainForm::CBssortClick() {
  program_.ApplyFilter(CBssort->currentIndex(), RBasnd->isChecked());
  ShowGrid();
}

void TMainForm::SGdataClick(int row, int /*column*/) {
  // Table rows count from 0 and the loans in grid from 1: a click on the first loan gives row 0
  // and toggles grid row 1. The clicked column makes no difference, and a click below the last
  // loan marks nothing.
  program_.ToggleTick(row + 1);
  ShowGrid();
}

void TMainForm::N8Click() {
  // The output panel floats at the grid's right end, off the columns a librarian marks and reads the rows by
  // (mark, number, material number, title, user ID).
  const QRect grid(SGdata->mapTo(Pout1->parentWidget(), QPoint(0, 0)), SGdata->size());
  const int header = SGdata->horizontalHeader()->height();
  // A grid ending at x 950 and a panel 230 wide give 950 - 230 - 20 = 700; a grid ending at 200
  // would give -50, so 0 is used and the panel does not start left of its parent. The top lies 4
  // pixels under the heading row. Opening the panel again also brings it back here after it was
  // dragged.
  Pout1->move(std::max(0, grid.right() - Pout1->width() - 20), grid.top() + header + 4);
  Pout1->show();
  Pout1->raise();
}

void TMainForm::N10Click() { platform::StartProgram(QStringLiteral("lx4kcounter.exe"), QStringLiteral("kt"), platform::StartKind::GoOn); }
void TMainForm::N11Click() { platform::StartProgram(QStringLiteral("lx4kuser.exe"), QStringLiteral("kt"), platform::StartKind::GoOn); }

void TMainForm::N15Click() {
  Pprireki->show();
  Pprireki->raise();
}

ListHead TMainForm::CurrentHead() const {
  ListHead head;
  head.todayText = program_.dates.todayText;
  head.totals[0] = Ltkasinum->text();
  head.totals[1] = Lnkasinum->text();
  head.totals[2] = Lckasinum->text();
  head.sourceText = QStringLiteral("全ての貸出状況");
  head.userText = CBukubun->currentText();
  head.kindText = CBssyubetu->currentText();
  head.sortText = CBssort->currentText();
  head.ascending = RBasnd->isChecked();
  head.withReservations = false;
  return head;
}

// One button serves two outputs. With CBtokusoku2 ticked, the data path, the workbook and the
// writer all switch to the letters, and they must switch together because each workbook is paired
// with its own data path. The panel closes after either, also when the write failed.
void TMainForm::Bprint1Click() {
  const bool letters = CBtokusoku2->isChecked();
  const bool preview = CBout1prev->isChecked();
  overduewindow::PrintThroughWorkbook(
      this, letters ? kTokuPrintDataPath : kTienPrintDataPath, letters ? kTokuWorkbook : kTienWorkbook,
      program_.session.spreadsheet, [&](const QString& path) {
        return letters ? program_.WriteReminderLetters(path, preview)
                       : program_.WriteOverdueList(0, path, CurrentHead(), CBout1SEL->isChecked(), preview);
      });
  Pout1->hide();
}

void TMainForm::Bfile1Click() {
  // A false result leaves the panel open with its ticks as they were; only a true one closes it.
  if (!overduewindow::SaveListToChosenFile(this, [this](const QString& path) {
        return program_.WriteOverdueList(1, path, CurrentHead(), CBout1SEL->isChecked(), CBout1prev->isChecked());
      }))
    return;
  Pout1->hide();
}

void TMainForm::CBtokusoku2Click() {
  const bool on = CBtokusoku2->isChecked();
  // The file button writes the list, never letters, so it is off while letters are chosen.
  // CBout1SEL follows in both directions: unticking the letters also clears a tick the user had
  // set there before.
  Bfile1->setEnabled(!on);
  CBout1SEL->setChecked(on);
}

void TMainForm::Lfpdown1Click() {
  openedAddress = overduewindow::WorkbookDownloadAddress(kTienWorkbook, program_.session.spreadsheet);
  platform::OpenAddress(openedAddress);
}

void TMainForm::PCkasidasiGesture(int gesture) {
  // A gesture that scrolled the grid ends here; the others go on to the switch, which closes or
  // zooms the window.
  if (overduewindow::ScrollGridBySwipe(SGdata, gesture, {6, 0, 6, 19, 20, 1, 20, 4990})) return;
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  overduewindow::RescaleLoanGrid(SGdata, horizontal, vertical);
}

}  // namespace lx::ktien
