/*
 * Builds and runs a window that lists the register of items borrowed from other schools, or lends
 * or takes back one item handed over in a file. The constructor creates the controls and wires the
 * signals, then calls FormCreate, which reads the mode: below 1 fills the list, 2 and 3 load the
 * handed-over item. FormActivate later opens the lend or return panel. The panel labels double as
 * working state: the lend and return handlers read the material number, dates and user from them,
 * so an item must be shown before they run. A finished lend or return deletes the hand-off file
 * and closes the window through EndRun.
 */
#include "U_sougokk.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "windows/frame/ProgramWindow.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"
#include "store/lending/SougoLending.h"
#include "ui/CalendarPanel.h"
#include "ui/CellWidth.h"
#include "ui/CutText.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::sougokk {

namespace lend = store::lending;

TMainForm::TMainForm(CSougokk& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  auto* layout = frame::OpenMainForm(this, kSougokkCaption, QSize(860, 620));
  QWidget* central = layout->parentWidget();
  auto* top = new QHBoxLayout;
  Lukenum = ui::Named(new QLabel(central), "Lukenum");
  CBdelmode = ui::Named(new QCheckBox(QStringLiteral("削除選択"), central), "CBdelmode");
  BBdel = ui::Named(new QPushButton(QStringLiteral("選択したデータを削除"), central), "BBdel");
  BBdel->setEnabled(false);
  BBprint = ui::Named(new QPushButton(QStringLiteral("借受伝票を印刷"), central), "BBprint");
  BBprint->setEnabled(false);
  Lidhttp = ui::Named(new QLabel(QStringLiteral("◇"), central), "Lidhttp");
  top->addWidget(new QLabel(QStringLiteral("受入数："), central));
  for (QWidget* w : std::initializer_list<QWidget*>{Lukenum, CBdelmode, BBdel, BBprint}) top->addWidget(w);
  top->addStretch();
  top->addWidget(Lidhttp);
  layout->addLayout(top);
  // The 20 columns are matched by the fixed 20 cells that ShowRows writes per row, so the two
  // numbers must change together.
  SGdata = ui::Named(new QTableWidget(0, 20, central), "SGdata");
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->verticalHeader()->hide();
  // A hyphenated ISBN-13 whole in the JAN・ISBN column; a title is of free length, the item panel shows it whole
  // once its row is clicked.
  ui::KeepColumnFor(SGdata, 3, QStringLiteral("978-4-8340-0082-0"));
  ui::MarkFreeLength(SGdata, 4);
  layout->addWidget(SGdata, 1);

  auto* panels = new QHBoxLayout;
  Pkariuke = ui::Named(new QFrame(central), "Pkariuke");
  Pkariuke->setFrameShape(QFrame::StyledPanel);
  auto* pk = new QFormLayout(Pkariuke);
  pk->addRow(new QLabel(QStringLiteral("◆他館資料の情報◆"), Pkariuke));
  auto label = [this](const char* name) { return ui::Named(new QLabel(Pkariuke), name); };
  Lkariukenum = label("Lkariukenum");
  Lkariukedate = label("Lkariukedate");
  Lbookbar = label("Lbookbar");
  Ljanbar = label("Ljanbar");
  Ltitle = label("Ltitle");
  Lbunrui = label("Lbunrui");
  Lkariukekou = label("Lkariukekou");
  Lkarikigen = label("Lkarikigen");
  Ehenkigen = ui::Named(new QLineEdit(Pkariuke), "Ehenkigen");
  CBuser = ui::Named(new QComboBox(Pkariuke), "CBuser");
  pk->addRow(QStringLiteral("受入番号："), Lkariukenum);
  pk->addRow(QStringLiteral("受入年月日："), Lkariukedate);
  pk->addRow(QStringLiteral("資料バーコード："), Lbookbar);
  pk->addRow(QStringLiteral("JAN（ISBN)コード："), Ljanbar);
  pk->addRow(QStringLiteral("タイトル："), Ltitle);
  pk->addRow(QStringLiteral("分類番号："), Lbunrui);
  pk->addRow(QStringLiteral("借受校名："), Lkariukekou);
  pk->addRow(QStringLiteral("グループ校："), CBuser);
  pk->addRow(QStringLiteral("借受期限："), Lkarikigen);
  auto* Label8 = ui::Named(new QPushButton(QStringLiteral("返却期限："), Pkariuke), "Label8");
  Label8->setFlat(true);
  pk->addRow(Label8, Ehenkigen);
  panels->addWidget(Pkariuke, 1);

  const ui::CalendarPanel calendar = ui::MakeCalendarPanel(central, "SCALdate");
  Pcal = calendar.Pcal;
  SCALdate = calendar.calendar;
  panels->addWidget(Pcal);

  SPkasi = ui::Named(new QFrame(central), "SPkasi");
  auto* sk = new QFormLayout(SPkasi);
  sk->addRow(new QLabel(QStringLiteral("◆貸出･返却◆"), SPkasi));
  Lukeirekasi = ui::Named(new QLabel(SPkasi), "Lukeirekasi");
  Euserid = ui::Named(new QLineEdit(SPkasi), "Euserid");
  Euserid->setEnabled(false);
  Luserinfo = ui::Named(new QLabel(SPkasi), "Luserinfo");
  BkasiCAN = ui::Named(new QPushButton(QStringLiteral("中   止"), SPkasi), "BkasiCAN");
  sk->addRow(QStringLiteral("受入番号："), Lukeirekasi);
  sk->addRow(QStringLiteral("利用者ID："), Euserid);
  sk->addRow(QStringLiteral("ユーザー："), Luserinfo);
  sk->addRow(BkasiCAN);
  // Hidden until SGdataClick shows it. The lend and return panels below also start hidden, and
  // FormActivate tests their visibility to know whether it has opened them yet.
  SPkasi->hide();
  panels->addWidget(SPkasi);

  SPkariuke = ui::Named(new QFrame(central), "SPkariuke");
  auto* sl = new QFormLayout(SPkariuke);
  sl->addRow(new QLabel(QStringLiteral("◆表示の他館から借り受けた資料を貸し出します。"), SPkariuke));
  Euserid2 = ui::Named(new QLineEdit(SPkariuke), "Euserid2");
  Luserinfo2 = ui::Named(new QLabel(SPkariuke), "Luserinfo2");
  BkasiOK2 = ui::Named(new QPushButton(QStringLiteral("貸出"), SPkariuke), "BkasiOK2");
  BkasiOK2->setEnabled(false);
  BkasiCAN2 = ui::Named(new QPushButton(QStringLiteral("貸出中止"), SPkariuke), "BkasiCAN2");
  sl->addRow(QStringLiteral("利用者ID："), Euserid2);
  sl->addRow(QStringLiteral("ユーザー："), Luserinfo2);
  sl->addRow(BkasiOK2, BkasiCAN2);
  SPkariuke->hide();
  panels->addWidget(SPkariuke);

  SPhenkyaku = ui::Named(new QFrame(central), "SPhenkyaku");
  auto* sh = new QFormLayout(SPhenkyaku);
  sh->addRow(new QLabel(QStringLiteral("◆表示の他館から借り受けた資料を返却します。"), SPhenkyaku));
  Luserid3 = ui::Named(new QLabel(SPhenkyaku), "Luserid3");
  Luserinfo3 = ui::Named(new QLabel(SPhenkyaku), "Luserinfo3");
  BhenOK2 = ui::Named(new QPushButton(QStringLiteral("返却"), SPhenkyaku), "BhenOK2");
  BhenCAN2 = ui::Named(new QPushButton(QStringLiteral("返却中止"), SPhenkyaku), "BhenCAN2");
  sh->addRow(QStringLiteral("利用者ID："), Luserid3);
  sh->addRow(QStringLiteral("ユーザー："), Luserinfo3);
  sh->addRow(BhenOK2, BhenCAN2);
  SPhenkyaku->hide();
  panels->addWidget(SPhenkyaku);
  layout->addLayout(panels);
  setCentralWidget(central);

  // The frame needs Lidhttp to exist already, and FormCreate at the end of the constructor uses
  // frame_, so this has to stand between the two.
  frame_ = new frame::ProgramFrame(this, program_.session, SougokkProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
  file->setObjectName(QStringLiteral("Mfile"));
  // Two items of the menu do nothing in this program: they are shown greyed.
  ui::Named(file->addAction(QStringLiteral("借受資料一括処理")), "N3")->setEnabled(false);
  ui::Named(file->addAction(QStringLiteral("ソート")), "N5")->setEnabled(false);
  file->addSeparator();
  QAction* N2 = ui::Named(file->addAction(QStringLiteral("このメニューを終了する")), "N2");
  connect(N2, &QAction::triggered, this, &QWidget::close);
  frame_->AddHelpItems(ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp"));

  connect(SGdata, &QTableWidget::cellClicked, this, &TMainForm::SGdataClick);
  connect(BBdel, &QPushButton::clicked, this, &TMainForm::BBdelClick);
  // The activated signal fires only on a choice by the user, so the setCurrentIndex(-1) calls
  // elsewhere never reach CBuserClick.
  connect(CBuser, &QComboBox::activated, this, &TMainForm::CBuserClick);
  connect(Euserid, &QLineEdit::returnPressed, this, [this] {
    BkasiOK2->setEnabled(true);
  });
  connect(BkasiCAN, &QPushButton::clicked, this, &TMainForm::BkasiCANClick);
  connect(Euserid2, &QLineEdit::returnPressed, this, &TMainForm::Euserid2KeyPress);
  connect(BkasiOK2, &QPushButton::clicked, this, &TMainForm::BkasiOK2Click);
  connect(BkasiCAN2, &QPushButton::clicked, this, &TMainForm::BkasiCAN2Click);
  connect(BhenOK2, &QPushButton::clicked, this, &TMainForm::BhenOK2Click);
  connect(BhenCAN2, &QPushButton::clicked, this, &TMainForm::BhenCAN2Click);
  connect(Label8, &QPushButton::clicked, this, [this] { Pcal->setVisible(!Pcal->isVisible()); });
  connect(SCALdate, &QCalendarWidget::clicked, this, &TMainForm::SCALdateClick);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Runs last because it fills the controls created above and may already ask for the window to
  // close.
  FormCreate();
}

void TMainForm::FormCreate() {
  const QStringList& args = program_.arguments;
  // Without an argument the mode is 0, the list. "2" lends and "3" returns the item of the
  // hand-off file.
  program_.mode = args.isEmpty() ? 0 : platform::FieldInt(args[0]);
  // Leaving here keeps started_ false, so FormActivate does nothing afterwards.
  if (!frame_->FormCreate()) return;
  program_.LoadSettings();
  if (program_.groupLines.isEmpty()) {
    CBuser->addItem(QStringLiteral("グループ一覧不在"));
    CBuser->setEnabled(false);
  } else {
    CBuser->addItems(program_.groupLines);
    // A combo box selects its first entry when it is filled; -1 leaves no group chosen until the
    // user picks one.
    CBuser->setCurrentIndex(-1);
  }
  started_ = true;
  if (program_.mode < 1) {
    ListKariukeRegister();
    return;
  }
  QString material;
  QStringList item;
  if (ReadSougoHandoff(program_.mode, program_.lending.rootMoved, material, item) != 0) {
    ui::ShowMessage(this, kNoHandoffText);
    EndRun();
    return;
  }
  // Set only after the hand-off was read successfully. BkasiOK2Click and BhenOK2Click delete this
  // file once they have succeeded; in list mode the path is not set here and they skip the
  // deletion.
  program_.handoffPath = HandoffPath(program_.mode);
  if (program_.mode >= 2) ShowItem(item);
}

// Closes the window through the event queue, because FormCreate can call this while the
// constructor is still running and the window is not yet on screen. Clearing started_ first stops
// an activation that arrives before the close from opening a panel again.
void TMainForm::EndRun() {
  started_ = false;
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TMainForm::FormActivate() {
  if (!started_) return;
  ShowHeadings();
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  // Activation recurs whenever the window comes back to the front, so the visibility test keeps
  // the panel from being set up again and the focus from being pulled away from the user.
  if (program_.mode == 2 && !SPkariuke->isVisible()) {
    SPkariuke->show();
    Euserid2->setFocus();
  } else if (program_.mode == 3 && !SPhenkyaku->isVisible()) {
    // Looks the loan up by the material number in Lbookbar, which ShowItem filled during
    // FormCreate.
    ShowSougoLendUser(3);
    SPhenkyaku->show();
  } else if (program_.mode < 1 && !listFocused_) {
    // The list: a person picks its rows (the first control in the tab order, 削除選択, would tick on a key).
    listFocused_ = true;
    SGdata->setFocus();
  }
  frame_->FormActivate();
}

// Lets the frame do its closing work and never refuses the close.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

void TMainForm::ShowHeadings() {
  // The columns past the headed ones are headed empty: Qt would number them.
  QStringList headings = lend::KariukeHeadings(QStringLiteral("借受校"));
  while (headings.size() < SGdata->columnCount()) headings << QString();
  SGdata->setHorizontalHeaderLabels(headings);
}

// Puts fields 0 to 7 into the labels in array order and field 8 into the edit box. For
// "4,20170605,6000000004,,ぐりとぐら,913.6,7:西小学校,20170710,20170624" Lbookbar gets 6000000004,
// Lkarikigen 20170710 and Ehenkigen 20170624. QStringList::value returns an empty text past the
// end, so a short line blanks the remaining controls.
void TMainForm::ShowItem(const QStringList& v) {
  QLabel* labels[] = {Lkariukenum, Lkariukedate, Lbookbar, Ljanbar, Ltitle, Lbunrui, Lkariukekou, Lkarikigen};
  for (int i = 0; i < 8; ++i) labels[i]->setText(v.value(i));
  Ehenkigen->setText(v.value(8));
}

// Rereads the register and rebuilds listed_, marks_ and states_ together, since all three are
// indexed by table row. Earlier deletion marks are therefore lost. Returns the number of the last
// listed line, or 0 when none is listed.
int TMainForm::ListKariukeRegister() {
  lend::EnsureFolder(lend::KariukeFolder(program_.lending.rootMoved));
  QList<lend::KariukeLine> lines;
  listed_.clear();
  if (lend::ReadKariukeRegister(program_.lending.rootMoved, lines) == 0)
    for (const lend::KariukeLine& l : lines)
      if (!l.deleted && l.number >= 1) listed_.append(l);
  marks_ = QList<bool>(listed_.size(), false);
  ReadSougoKasiStates(static_cast<int>(listed_.size()), states_);
  // Counts all lines read, not the rows shown: three lines of which one is flagged deleted give 3
  // here and two rows in the table.
  Lukenum->setText(QString::number(lines.size()));
  ShowRows();
  return listed_.isEmpty() ? 0 : listed_.last().number;
}

// Redraws the whole table from listed_, marks_ and states_ without reading the register again. The
// loan of each row is looked up anew, so column 9 follows the loan files at every redraw.
void TMainForm::ShowRows() {
  SGdata->setRowCount(static_cast<int>(listed_.size()));
  ShowHeadings();
  for (int r = 0; r < listed_.size(); ++r) {
    QStringList cells = listed_[r].fields.mid(0, 20);
    while (cells.size() < 20) cells << QString();
    cells[9] = lend::ReadSougoLoan(program_.lending.rootMoved, cells[2]) == 1 ? QStringLiteral("貸出中") : QString();
    cells[10] = cells[11] = QString();
    // value() yields an empty text if there are fewer states than rows.
    cells[12] = states_.value(r);
    cells[19] = marks_[r] ? QStringLiteral("*") : QString();
    for (int c = 0; c < 20; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setForeground(marks_[r] ? QColor(Qt::red) : QColor(Qt::black));
      // The table takes ownership of the item and deletes the one it replaces, so repeated redraws
      // do not leak.
      SGdata->setItem(r, c, item);
    }
  }
  // The partner school and the lending state (with the borrower's name) as wide as the widest one listed.
  for (int c : {6, 12}) ui::KeepColumnFor(SGdata, c, ui::WidestCellText(*SGdata, c));
}

// In deletion mode a click only toggles the mark of the row; otherwise it shows the item and, if
// it is on loan, its borrower. The row check matters because the row indexes listed_ and marks_
// directly.
void TMainForm::SGdataClick(int row, int) {
  if (row < 0 || row >= listed_.size()) return;
  if (CBdelmode->isChecked()) {
    marks_[row] = !marks_[row];
    ShowRows();
    BBdel->setEnabled(true);
    return;
  }
  ShowItem(listed_[row].fields);
  BBprint->setEnabled(true);
  Lukeirekasi->setText(listed_[row].Field(0));
  SPkasi->show();
  if (lend::ReadSougoLoan(program_.lending.rootMoved, listed_[row].Field(2)) == 1) {
    // Depends on the ShowItem call above, because the loan is looked up by Lbookbar and not by the
    // row.
    ShowSougoLendUser(0);
    ui::ShowMessage(this, kLentText);
  }
}

// Copies the user of the shown item's loan to the return panel for target 3, and to the SPkasi
// panel for any other value. If no loan is read, the labels keep their texts.
void TMainForm::ShowSougoLendUser(int target) {
  lend::SougoLoan loan;
  if (lend::ReadSougoLoan(program_.lending.rootMoved, Lbookbar->text(), &loan) != 1) return;
  if (target == 3) {
    Luserid3->setText(loan.userId);
    Luserinfo3->setText(loan.userText);
  } else {
    Euserid->setText(loan.userId);
    Luserinfo->setText(loan.userText);
  }
}

void TMainForm::BBdelClick() {
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), kDeleteQuestion) == ui::Answer::Yes) {
    QList<int> numbers;
    for (int i = 0; i < listed_.size(); ++i)
      if (marks_[i]) numbers << listed_[i].number;
    if (lend::RemoveKariukeLines(program_.session, program_.lending.rootMoved, numbers) < 0)
      ui::ShowMessage(this, QStringLiteral("削除できませんでした！"));
    // Runs after a failure too, so the table shows what the register really holds, with all marks
    // cleared.
    ListKariukeRegister();
  }
  // Also reached after a No: the marks then stay, and the next click on a row in deletion mode
  // enables the button again.
  BBdel->setEnabled(false);
}

// The combo entries are the group lines in the same order, so the index finds the line, and its
// second comma field becomes the school name. An index out of range gives an empty line, which
// splits into one field and changes nothing.
void TMainForm::CBuserClick(int index) {
  const QStringList f = program_.groupLines.value(index).split(QLatin1Char(','));
  if (f.size() >= 2) Lkariukekou->setText(f[1]);
}

// Leaves Lkariukenum alone; BkasiCANClick sets it itself. Emptying Lbookbar also makes
// BkasiOK2Click refuse to lend until an item is shown again.
void TMainForm::ClearKariukePanel() {
  for (QLabel* l : {Lbookbar, Ljanbar, Ltitle, Lbunrui, Lkariukekou, Lkariukedate, Lkarikigen}) l->clear();
  Ehenkigen->clear();
  CBuser->setCurrentIndex(-1);
}

// Abandons the selection: the panel is emptied and given the next free register number, and the
// deletion marks are dropped. ShowRows is needed to take the red colour and the asterisks off the
// table.
void TMainForm::BkasiCANClick() {
  ClearKariukePanel();
  Lkariukenum->setText(QString::number(lend::NextKariukeNumber(program_.lending.rootMoved)));
  Euserid->clear();
  Luserinfo->clear();
  BBdel->setEnabled(false);
  BBprint->setEnabled(false);
  SPkasi->hide();
  for (bool& m : marks_) m = false;
  ShowRows();
}

// Turns the scan into a full user ID, then loads that user for the lend. With school number 123
// the scan "912045" becomes "1123120045", whose first digit 1 is the kind of user. Scans that
// cannot be read are logged with their result code and emptied without a message box, while an
// unknown kind or user is reported.
void TMainForm::Euserid2KeyPress() {
  // Reset first, so that a failed scan does not leave the previous borrower's grade and class
  // behind.
  user_ = BorrowerUser{};
  QString id;
  const int rc = CheckUserScan(Euserid2->text(), program_.session.school.schoolNumberText, id);
  if (rc < 0) {
    program_.Log(1, QStringLiteral("208004"), QStringLiteral("利用者スキャン・処理不能"), QString::number(rc));
    Euserid2->clear();
    return;
  }
  Euserid2->setText(id);
  const QChar first = id[0];
  if (first != QLatin1Char('1') && first != QLatin1Char('2') && first != QLatin1Char('3')) {
    ui::ShowMessage(this, kBadKindText);
    Euserid2->clear();
    return;
  }
  const int kind = first.unicode() - '0';
  if (ReadBorrowerUser(kind, id, program_.classes, user_) != 0) {
    ui::ShowMessage(this, kNoUserText);
    Euserid2->clear();
    return;
  }
  Luserinfo2->setText(BorrowerText(kind, user_));
  BkasiOK2->setEnabled(true);
  BkasiOK2->setFocus();
}

void TMainForm::BkasiOK2Click() {
  if (Lbookbar->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("資料が指定されていません！"));
    return;
  }
  lend::SougoLendRequest r;
  r.materialNumber = Lbookbar->text();
  r.userId = Euserid2->text();
  r.userText = Luserinfo2->text();
  // These are two separate dates: Lkarikigen (say 20170710) comes unchanged from the item, while
  // Ehenkigen (say 20170624) can be typed over or picked in the calendar, so its current text is
  // what gets stored.
  r.dueBack = Lkarikigen->text();
  r.dueDate = Ehenkigen->text();
  r.classNumber = Lbunrui->text();
  r.grade = user_.gradeNumber;
  // Taken from the user record and not from the displayed text, since a class may have a name:
  // ひまわり can be class 4 in the class table, and the day's statistics count by number.
  r.classNumberOfUser = user_.classNumber;
  r.form = lend::SougoLoanForm::kNine;
  const QString refusal = lend::SougoLendRefusal(lend::LendSougoItem(program_.lending, r), kLentText);
  // An empty text means the item was lent. On a refusal the window and the hand-off file both
  // stay, so the loan already on file is kept and the user can try again.
  if (!refusal.isEmpty()) {
    ui::ShowMessage(this, refusal);
    return;
  }
  if (!program_.handoffPath.isEmpty()) QFile::remove(platform::MapPath(program_.handoffPath));
  EndRun();
}

// Unlike BhenCAN2Click this keeps the window open, with the item and user cleared.
void TMainForm::BkasiCAN2Click() {
  ClearKariukePanel();
  Euserid2->clear();
  Luserinfo2->clear();
  BkasiOK2->setEnabled(false);
}

void TMainForm::BhenOK2Click() {
  const QString id = Luserid3->text();
  // An empty ID, as when no loan was found, gives a null character that matches none of the three
  // kinds, so it ends in the message without indexing an empty string.
  const QChar first = id.isEmpty() ? QChar() : id[0];
  if (first != QLatin1Char('1') && first != QLatin1Char('2') && first != QLatin1Char('3')) {
    ui::ShowMessage(this, kBadKindText);
    return;
  }
  BorrowerUser u;
  if (ReadBorrowerUser(first.unicode() - '0', id, program_.classes, u) != 0) {
    ui::ShowMessage(this, kNoUserText);
    return;
  }
  const int rc = lend::ReturnSougoItem(program_.lending, Lbookbar->text());
  // The loan file could not be renamed, so the item still counts as lent; the hand-off file is
  // kept and the window stays open. A successful return renames 6000000004.txt to a name with the
  // time added, such as 6000000004-20170610101112.txt.
  if (rc == -2) {
    ui::ShowMessage(this, QStringLiteral("貸出ファイルの名前を変更できませんでした！\n貸出ファイルはそのまま残してあります。"));
    return;
  }
  if (!program_.handoffPath.isEmpty()) QFile::remove(platform::MapPath(program_.handoffPath));
  EndRun();
}

// Ends the run without touching the loan or the hand-off file.
void TMainForm::BhenCAN2Click() {
  ClearKariukePanel();
  SPhenkyaku->hide();
  EndRun();
}

// Writes the date in the eight-digit form the register uses, for example 20170624.
void TMainForm::SCALdateClick() { Ehenkigen->setText(SCALdate->selectedDate().toString(QStringLiteral("yyyyMMdd"))); }

}  // namespace lx::sougokk
