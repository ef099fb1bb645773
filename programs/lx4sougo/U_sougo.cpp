/*
 * Shows the register of items borrowed from other schools and lets the operator receive, correct,
 * delete, restore, lend and return them, and print the slip or list. RegisterRows joins the
 * register's lines with their loan records into rows_, which ShowRows copies to the grid row for
 * row, so a clicked grid row is an index into rows_. A click loads the line into the entry fields
 * and may open the lending panel; the buttons then write through the lending store, reload the
 * register and clear the form. The fields selected_, updateMode_ and lent_ carry the chosen line
 * between these handlers, and ClearReceiveForm puts them back to "new item". FormCreate has to
 * succeed before FormActivate does anything.
 */
#include "U_sougo.h"

#include "U_kasi.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/ShellOpen.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"
#include "store/lending/SougoLending.h"
#include "ui/CalendarPanel.h"
#include "ui/CellWidth.h"
#include "ui/CutText.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WaitCursor.h"
#include "weblookup/TitleLookup.h"

namespace lx::sougo {
namespace {

namespace lend = store::lending;

// The register's headings; the mark columns after them have none.
// The register's headings; the columns past them are headed empty (Qt would number them).
const QStringList kHeadings = lend::KariukeHeadings(QStringLiteral("貸出校")) + QStringList(kGridColumns - 10, QString());
// One width for each grid column, used when the grid is made and again as the base for rescaling.
// Columns 0 to 8 show the register's own fields, while 9 to 11 (loan mark, borrower's ID and
// borrower's text) are filled by RegisterRows. An added column needs its width at the matching
// position here, as an array with too few values ends in zeros.
const int kDesignWidths[kGridColumns] = {60, 80, 90, 100, 220, 60, 120, 70, 70, 50, 84, 120, 40, 40, 40, 40, 40, 40, 40, 40};

// Row colours: olive for deleted lines, red for items on loan, black for the rest.
class RowColours : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Points at the window's rows_ member, not at a copy. The list may be replaced by a reload
  // without setting this again, but it must live as long as the grid does.
  const QList<RegisterRow>* rows = nullptr;
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(o, index);
    // rows_ is replaced before ShowRows adjusts the table's row count, so for a moment the table
    // can have more rows than the list. Such rows keep the default colours.
    if (!rows || index.row() >= rows->size()) return;
    const RegisterRow& r = (*rows)[index.row()];
    if (r.Cell(0).isEmpty()) return;
    // The asterisk is tested first, so a deleted line stays olive even if its material number also
    // has a loan.
    const QColor c = r.Cell(0).startsWith(QLatin1Char('*'))      ? QColor(128, 128, 0)
                     : r.Cell(9) == QStringLiteral("貸出中") ? QColor(Qt::red)
                                                                  : QColor(Qt::black);
    o->palette.setColor(QPalette::Text, c);
    // The selected row takes its text colour from HighlightedText. Without this line the colour
    // that marks a loan or a deletion would vanish on selection.
    o->palette.setColor(QPalette::HighlightedText, c);
  }
};

// This helper and the three after it hand the new control to its Qt parent, which deletes it. The
// object name is what the control can be looked up by at run time.
QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QCheckBox(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
QLabel* Label(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

// Builds the grid's rows from the register file and looks up the loan state for each listed line
// by its material number. A register that can't be read gives an empty list and a last number of
// 0, so a caller can't tell that apart from an empty register.
QList<RegisterRow> RegisterRows(bool rootMoved, bool showDeleted, int* lastNumber) {
  QList<RegisterRow> out;
  QList<lend::KariukeLine> lines;
  if (lastNumber) *lastNumber = 0;
  if (lend::ReadKariukeRegister(rootMoved, lines) != 0) return out;
  // Taken from the last line in the file before any filtering, so a deleted or hidden last line
  // still counts.
  if (lastNumber && !lines.isEmpty()) *lastNumber = lines.last().number;
  for (const lend::KariukeLine& l : lines) {
    if (out.size() >= kGridRows) break;
    if (l.deleted ? !showDeleted : l.number <= 0) continue;
    RegisterRow r;
    // Cut or padded to exactly kGridColumns cells, which is what makes the direct use of cells 2,
    // 9, 10 and 11 below valid for a short line.
    r.cells = l.fields.mid(0, kGridColumns);
    while (r.cells.size() < kGridColumns) r.cells << QString();
    r.number = l.number;
    r.deleted = l.deleted;
    lend::SougoLoan loan;
    const int lentState = lend::ReadSougoLoan(rootMoved, r.cells[2], &loan);
    // The mark comes from the loan record and replaces whatever the line held in this cell, so the
    // register's own text can't show a stale loan.
    r.cells[9] = lentState == 1 ? QStringLiteral("貸出中") : QString();
    // The borrower's ID and text are taken over only from a loan of the kTen form. With another
    // form the row is still marked as lent, but cells 10 and 11 keep the line's own content.
    if (lentState == 1 && loan.form == lend::SougoLoanForm::kTen) {
      r.cells[10] = loan.userId;
      r.cells[11] = loan.userText;
    }
    out.append(r);
  }
  return out;
}

// Builds the window in a fixed order: controls, frame, menus, signal connections, then the
// gesture, scaling and event helpers, and last FormCreate. FormCreate uses frame_, gestures_ and
// most of the controls, so anything it touches has to exist by then.
TMainForm::TMainForm(CSougo& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  auto* layout = frame::OpenMainForm(this, kSougoCaption, QSize(880, 640));
  QWidget* central = layout->parentWidget();

  auto* top = new QHBoxLayout;
  Lschool = Label(central, "Lschool");
  Lkasidir = Label(central, "Lkasidir");
  Lkasidir->hide();
  Lidhttp = Label(central, "Lidhttp", QStringLiteral("◇"));
  Lukenum = Label(central, "Lukenum");
  Lsyspath = Label(central, "Lsyspath");
  Lsyspath->hide();
  CBdelhyouzi = Check(central, "CBdelhyouzi", QStringLiteral("削除データを表示"));
  auto* red = new QLabel(QStringLiteral("赤表示＝貸出中"), central);
  red->setStyleSheet(QStringLiteral("color: red"));
  auto* grey = new QLabel(QStringLiteral("グレー表示＝削除データ"), central);
  grey->setStyleSheet(QStringLiteral("color: rgb(128,128,0)"));
  top->addWidget(Lschool);
  top->addWidget(Lkasidir);
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("件数："), central));
  top->addWidget(Lukenum);
  for (QWidget* w : std::initializer_list<QWidget*>{CBdelhyouzi, red, grey, Lidhttp}) top->addWidget(w);
  layout->addLayout(top);

  auto* gridRow = new QHBoxLayout;
  SGdata = new QTableWidget(0, kGridColumns, central);
  SGdata->setObjectName(QStringLiteral("SGdata"));
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setSelectionMode(QAbstractItemView::SingleSelection);
  SGdata->verticalHeader()->hide();
  SGdata->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  SGdata->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  for (int c = 0; c < kGridColumns; ++c) SGdata->setColumnWidth(c, kDesignWidths[c]);
  ui::WidenAgainOnChange(SGdata, [this] { KeepRegisterValuesWhole(); });
  // The title and the borrower's text (class, seat and name) are of free length; the entry panel and the
  // lending panel show them whole.
  for (int c : {4, 11}) ui::MarkFreeLength(SGdata, c);
  auto* colours = new RowColours(SGdata);
  colours->rows = &rows_;
  SGdata->setItemDelegate(colours);
  gridRow->addWidget(SGdata, 1);
  auto* scroll = new QVBoxLayout;
  Bup = Button(central, "Bup", QStringLiteral("∧"));
  Bdown = Button(central, "Bdown", QStringLiteral("∨"));
  scroll->addWidget(Bup);
  scroll->addStretch();
  scroll->addWidget(Bdown);
  gridRow->addLayout(scroll);
  layout->addLayout(gridRow, 1);

  auto* panels = new QHBoxLayout;
  // ◆他館資料の受入◆
  Pukeire = new QFrame(central);
  Pukeire->setObjectName(QStringLiteral("Pukeire"));
  Pukeire->setFrameShape(QFrame::StyledPanel);
  auto* pu = new QGridLayout(Pukeire);
  pu->addWidget(new QLabel(QStringLiteral("◆他館資料の受入◆"), Pukeire), 0, 0, 1, 4);
  Lkariukenum = Label(Pukeire, "Lkariukenum");
  Eukedate = Edit(Pukeire, "Eukedate");
  Btoday = Button(Pukeire, "Btoday", QStringLiteral("今日"));
  Bnextnum = Button(Pukeire, "Bnextnum", QStringLiteral("再採番"));
  Ebookbar = Edit(Pukeire, "Ebookbar");
  Bautonum = Button(Pukeire, "Bautonum", QStringLiteral("自動発番"));
  Ejanbar = Edit(Pukeire, "Ejanbar");
  Etitle = Edit(Pukeire, "Etitle");
  Ebunrui = Edit(Pukeire, "Ebunrui");
  Lgroup = Label(Pukeire, "Lgroup");
  CBuser = new QComboBox(Pukeire);
  CBuser->setObjectName(QStringLiteral("CBuser"));
  Ekariukekou = Edit(Pukeire, "Ekariukekou");
  // The object names Lkarikigen and Lhenkigen differ from the members, which end in Label. These
  // are flat buttons, so the captions can be clicked to open the calendar.
  LkarikigenLabel = Button(Pukeire, "Lkarikigen", QStringLiteral("借受期限："));
  LhenkigenLabel = Button(Pukeire, "Lhenkigen", QStringLiteral("返却期限："));
  for (QPushButton* b : {LkarikigenLabel, LhenkigenLabel}) b->setFlat(true);
  Ekarikigen = Edit(Pukeire, "Ekarikigen");
  Ehenkigen = Edit(Pukeire, "Ehenkigen");
  Btouroku = Button(Pukeire, "Btouroku", QStringLiteral("登録"));
  Bcan = Button(Pukeire, "Bcan", QStringLiteral("中止"));
  CBprint = Check(Pukeire, "CBprint", QStringLiteral("登録後借受伝票を印刷する"));
  CBprint->setChecked(true);
  CBkasipanel = Check(Pukeire, "CBkasipanel", QStringLiteral("登録後貸出処理を行う"));
  CBpre = Check(Pukeire, "CBpre", QStringLiteral("プレビューを表示"));
  BBprint = Button(Pukeire, "BBprint", QStringLiteral("借受伝票を印刷"));
  BBdel = Button(Pukeire, "BBdel", QStringLiteral("選択したデータを削除"));
  Bdeltorikesi = Button(Pukeire, "Bdeltorikesi", QStringLiteral("選択したデータの削除取消"));
  Bdelcan = Button(Pukeire, "Bdelcan", QStringLiteral("中止"));
  Lmacro = Button(Pukeire, "Lmacro", QStringLiteral("印刷マクロダウンロード"));
  Lmacro->setFlat(true);
  // r is the current grid row and moves on with the r++ in the last widget placed on a row. Row 1,
  // for instance, takes the caption, Lkariukenum and then Bnextnum, whose r++ starts row 2. A
  // widget added at the end of a row has to take over the r++.
  int r = 1;
  pu->addWidget(new QLabel(QStringLiteral("受入番号："), Pukeire), r, 0);
  pu->addWidget(Lkariukenum, r, 1);
  pu->addWidget(Bnextnum, r++, 2);
  pu->addWidget(new QLabel(QStringLiteral("受入年月日："), Pukeire), r, 0);
  pu->addWidget(Eukedate, r, 1);
  pu->addWidget(Btoday, r++, 2);
  pu->addWidget(new QLabel(QStringLiteral("資料バーコード："), Pukeire), r, 0);
  pu->addWidget(Ebookbar, r, 1);
  pu->addWidget(Bautonum, r++, 2);
  pu->addWidget(new QLabel(QStringLiteral("JAN（ISBN)コード："), Pukeire), r, 0);
  pu->addWidget(Ejanbar, r++, 1);
  pu->addWidget(new QLabel(QStringLiteral("資料のタイトル："), Pukeire), r, 0);
  pu->addWidget(Etitle, r++, 1, 1, 3);
  pu->addWidget(new QLabel(QStringLiteral("資料の分類番号："), Pukeire), r, 0);
  pu->addWidget(Ebunrui, r++, 1);
  pu->addWidget(new QLabel(QStringLiteral("グループ校："), Pukeire), r, 0);
  pu->addWidget(CBuser, r, 1);
  pu->addWidget(Lgroup, r++, 2);
  pu->addWidget(new QLabel(QStringLiteral("貸出校名："), Pukeire), r, 0);
  pu->addWidget(Ekariukekou, r++, 1, 1, 2);
  pu->addWidget(LkarikigenLabel, r, 0);
  pu->addWidget(Ekarikigen, r++, 1);
  pu->addWidget(LhenkigenLabel, r, 0);
  pu->addWidget(Ehenkigen, r++, 1);
  pu->addWidget(Btouroku, r, 0);
  pu->addWidget(Bcan, r, 1);
  pu->addWidget(BBprint, r++, 2);
  pu->addWidget(CBprint, r, 0);
  pu->addWidget(CBkasipanel, r, 1);
  pu->addWidget(CBpre, r++, 2);
  pu->addWidget(BBdel, r, 0);
  pu->addWidget(Bdeltorikesi, r, 1);
  pu->addWidget(Bdelcan, r++, 2);
  pu->addWidget(Lmacro, r++, 0);
  panels->addWidget(Pukeire);

  const ui::CalendarPanel calendar = ui::MakeCalendarPanel(central, "CALdate");
  Pcal = calendar.Pcal;
  CALdate = calendar.calendar;
  Bcalclose = calendar.Bcalclose;
  panels->addWidget(Pcal);
  panels->addStretch(1);  // the lending panel's place beside the receiving panel

  // ◆貸出･返却◆
  Pkasi = new QFrame(central);
  Pkasi->setObjectName(QStringLiteral("Pkasi"));
  Pkasi->setFrameShape(QFrame::StyledPanel);
  auto* pk = new QFormLayout(Pkasi);
  pk->addRow(new QLabel(QStringLiteral("◆貸出･返却◆"), Pkasi));
  Lukeirenum = Label(Pkasi, "Lukeirenum");
  pk->addRow(QStringLiteral("受入番号："), Lukeirenum);
  Euserid = Edit(Pkasi, "Euserid");
  pk->addRow(QStringLiteral("利用者ID："), Euserid);
  Luserinfo = Label(Pkasi, "Luserinfo");
  pk->addRow(QStringLiteral("ユーザー："), Luserinfo);
  BkasiOK = Button(Pkasi, "BkasiOK", QStringLiteral("貸出"));
  CBprint2 = Check(Pkasi, "CBprint2", QStringLiteral("借受伝票を印刷する"));
  CBprint2->setChecked(true);
  BhenOK = Button(Pkasi, "BhenOK", QStringLiteral("返却"));
  BkasiCAN = Button(Pkasi, "BkasiCAN", QStringLiteral("貸出返却中止"));
  pk->addRow(BkasiOK, CBprint2);
  pk->addRow(BhenOK, BkasiCAN);
  // The lending panel lies over the window, outside the layout, so that it can be dragged aside.
  Pkasi->setAutoFillBackground(true);
  Pkasi->hide();
  ui::DragWithMouse(Pkasi);
  layout->addLayout(panels);

  Pkousinrireki = new QFrame(central);
  Pkousinrireki->setObjectName(QStringLiteral("Pkousinrireki"));
  auto* pr = new QVBoxLayout(Pkousinrireki);
  pr->addWidget(new QLabel(QStringLiteral("Bld.062 2016/08/11\n相互貸借　受入・貸出・返却"), Pkousinrireki));
  auto* LclosePrireki = Button(Pkousinrireki, "LclosePrireki", QStringLiteral("このパネルを閉じる"));
  pr->addWidget(LclosePrireki);
  Pkousinrireki->hide();
  layout->addWidget(Pkousinrireki);
  // Stays hidden unless FormCreate finds touch mode switched on.
  Image1 = Label(central, "Image1", QStringLiteral("ジェスチャー：チェック＝終了　左右＝列　上下＝行　半円＝拡大・縮小"));
  Image1->hide();
  layout->addWidget(Image1);
  setCentralWidget(central);

  frame_ = new frame::ProgramFrame(this, program_.session, SougoProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
  file->setObjectName(QStringLiteral("Mfile"));
  QMenu* list = ui::Named(file->addMenu(QStringLiteral("借受資料一覧の出力")), "Mlist");
  N8 = list->addAction(QStringLiteral("印刷実行"));
  N13 = list->addAction(QStringLiteral("プレビューを表示"));
  N13->setCheckable(true);
  N15 = file->addAction(QStringLiteral("他館への貸出"));
  N14 = file->addAction(QStringLiteral("印刷マクロダウンロード"));
  file->addSeparator();
  N2 = file->addAction(QStringLiteral("このメニューを終了する"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  frame_->AddHelpItems(help);
  N19 = help->addAction(QStringLiteral("このメニューの更新情報"));

  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(N14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
  connect(N19, &QAction::triggered, this, &TMainForm::N19Click);
  connect(LclosePrireki, &QPushButton::clicked, Pkousinrireki, &QWidget::hide);
  connect(SGdata, &QTableWidget::cellClicked, this, &TMainForm::SGdataClick);
  connect(Bup, &QPushButton::clicked, this, &TMainForm::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TMainForm::BdownClick);
  connect(Ebookbar, &QLineEdit::returnPressed, this, &TMainForm::EbookbarKeyPress);
  connect(Bautonum, &QPushButton::clicked, this, &TMainForm::BautonumClick);
  connect(Ejanbar, &QLineEdit::returnPressed, this, &TMainForm::EjanbarKeyPress);
  connect(Etitle, &QLineEdit::returnPressed, this, &TMainForm::EtitleKeyPress);
  connect(Ebunrui, &QLineEdit::returnPressed, this, &TMainForm::EbunruiKeyPress);
  // activated is sent only when the user picks an entry. The setCurrentIndex calls in
  // ClearReceiveForm and EbookbarKeyPress therefore don't run CBuserClick, which would answer the
  // index -1 with a message.
  connect(CBuser, &QComboBox::activated, this, &TMainForm::CBuserClick);
  connect(Ekariukekou, &QLineEdit::returnPressed, this, &TMainForm::EkariukekouKeyPress);
  // textChanged, unlike activated or clicked, is also sent when code sets the text. Filling the
  // school from a barcode, the group list or a clicked row therefore enables the register button
  // through EkariukekouChange.
  connect(Ekariukekou, &QLineEdit::textChanged, this, &TMainForm::EkariukekouChange);
  connect(LkarikigenLabel, &QPushButton::clicked, this, [this] { LkarikigenClick(Ekarikigen); });
  connect(LhenkigenLabel, &QPushButton::clicked, this, [this] { LkarikigenClick(Ehenkigen); });
  connect(CALdate, &QCalendarWidget::clicked, this, &TMainForm::CALdateClick);
  connect(Btoday, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  connect(Bnextnum, &QPushButton::clicked, this, &TMainForm::BnextnumClick);
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::BtourokuClick);
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(Bdelcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(BBprint, &QPushButton::clicked, this, &TMainForm::PrintBorrowedSlip);
  connect(BBdel, &QPushButton::clicked, this, &TMainForm::BBdelClick);
  connect(Bdeltorikesi, &QPushButton::clicked, this, &TMainForm::BdeltorikesiClick);
  // clicked, not toggled: the setChecked calls elsewhere in this class don't run the click
  // handlers of the check boxes.
  connect(CBdelhyouzi, &QCheckBox::clicked, this, &TMainForm::CBdelhyouziClick);
  connect(CBkasipanel, &QCheckBox::clicked, this, &TMainForm::CBkasipanelClick);
  connect(CBprint, &QCheckBox::clicked, this, &TMainForm::CBprintClick);
  connect(Lmacro, &QPushButton::clicked, this, &TMainForm::N14Click);
  connect(Euserid, &QLineEdit::returnPressed, this, &TMainForm::EuseridKeyPress);
  connect(BkasiOK, &QPushButton::clicked, this, &TMainForm::BkasiOKClick);
  connect(BhenOK, &QPushButton::clicked, this, &TMainForm::BhenOKClick);
  connect(BkasiCAN, &QPushButton::clicked, this, &TMainForm::BkasiCANClick);

  gestures_ = new ui::GestureArea(this, {1, 2, 3, 4, 24, 29, 30, 32});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  scaler_ = new ui::FormScaler(this, size());
  connect(scaler_, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Runs before KasiDialog exists, so FormCreate must not use the dialog. In return the dialog is
  // made with settings already loaded, provided FormCreate got that far.
  FormCreate();
  // The program's second window, made once after the main form and shown from the menu.
  KasiDialog = new TKasiDialog(program_, this, [this] { return frame_->remembering(); });
  LX_NAME_CONTROLS(KasiDialog);
  LX_NAME_CONTROLS(N13, N14, N15, N19, N2, N8);
}

// Prepares the program data and the first view of the register. started_ is set only at the very
// end, and FormActivate does nothing until then.
void TMainForm::FormCreate() {
  designSize_ = size();
  program_.start = ParseStartArgument(program_.arguments);
  // If the frame refuses the start, neither settings nor register are loaded and started_ stays
  // false.
  if (!frame_->FormCreate()) return;
  CSougo& p = program_;
  p.LoadSettings();
  Lsyspath->setText(p.startFolder);
  gestures_->setActive(p.session.touchMode == 1);
  Image1->setVisible(p.session.touchMode == 1);
  Lschool->setText(p.ownSchool);
  // The group list isn't tried when the school data can't be read. In either failure the box holds
  // one explanatory entry and is disabled, and EbookbarKeyPress uses that disabled state as the
  // sign that there is no group list to search.
  if (p.ReadSchoolForSougo() != 0 || p.LoadGroupList() != 0) {
    CBuser->clear();
    CBuser->addItem(kNoGroupText);
    CBuser->setEnabled(false);
    Lgroup->setText(QStringLiteral("未設定"));
  } else {
    // The entries go in unchanged and in order, so an index in the box is also the index in
    // groupLines. CBuserClick and EbookbarKeyPress depend on this.
    CBuser->addItems(p.groupLines);
    // An empty combo box selects its first entry when entries are added; -1 keeps a school from
    // appearing chosen.
    CBuser->setCurrentIndex(-1);
    Lgroup->setText(p.groupName);
  }
  Lkasidir->setText(QStringLiteral("*"));
  Lkasidir->setVisible(p.rootMoved());
  ClearReceiveForm();
  // The load is what fills the grid for the first time. ShowNextNumber then sets the label to the
  // number the store itself gives as next.
  Lkariukenum->setText(QString::number(LoadKariukeRegister(false) + 1));
  ShowNextNumber();
  started_ = true;
}

// Runs whenever the window becomes active, also after a message box closes, so the work meant for
// the start is kept behind activatedOnce_.
void TMainForm::FormActivate() {
  if (!started_) return;
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  const SougoDates d = DatesOf(platform::Today());
  Eukedate->setText(d.plain);
  CALdate->setSelectedDate(platform::Today());
  if (!activatedOnce_) {
    // Set before any message is shown. Closing the message activates the window again, and with
    // the flag still false the start messages would come round a second time.
    activatedOnce_ = true;
    if (program_.start.mode == StartMode::User && !program_.start.userId.isEmpty()) {
      ShowLendPanel();
      Euserid->setText(program_.start.userId);
      // EuseridKeyPress first empties start.userId and then stores the trimmed text. The copy puts
      // the start argument back as it was given, since OpenLendPanel checks it later.
      const QString id = program_.start.userId;
      EuseridKeyPress();
      program_.start.userId = id;
      // EuseridKeyPress has just enabled lending, but no item is chosen yet. OpenLendPanel enables
      // the button again once a row that is not on loan is clicked.
      BkasiOK->setEnabled(false);
      BhenOK->setEnabled(false);
      ui::ShowMessage(this, kChooseToLendText);
    } else if (program_.start.mode == StartMode::List) {
      ui::ShowMessage(this, kChooseText);
    }
    // At the first activation the panel stays open only if it already holds a user ID.
    if (Euserid->text().isEmpty()) Pkasi->hide();
  }
  if (!Pkasi->isVisible()) Ebookbar->setFocus();
  frame_->FormActivate();
}

// Lets the frame do its closing work and never holds the window open.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// --- The register view ---------------------------------------------------------------------------------

int TMainForm::LoadKariukeRegister(bool showDeleted) {
  int last = 0;
  // The folder is made before the read, so a first run has a place for the register.
  lend::EnsureFolder(lend::KariukeFolder(program_.rootMoved()));
  // The whole list is replaced, so a row index from before the load needn't mean the same line
  // afterwards. BtourokuClick finds its item again by number for this reason.
  rows_ = RegisterRows(program_.rootMoved(), showDeleted, &last);
  ShowRows();
  return last;
}

// Keeps grid row n equal to rows_[n]. Sorting or filtering the grid itself would break this,
// because the click handler uses the grid row directly as an index.
void TMainForm::ShowRows() {
  SGdata->setRowCount(static_cast<int>(rows_.size()));
  SGdata->setHorizontalHeaderLabels(kHeadings);
  for (int r = 0; r < rows_.size(); ++r)
    for (int c = 0; c < kGridColumns; ++c) {
      auto* item = SGdata->item(r, c);
      // Cells that already have an item are reused on a reload; only missing ones are created, and
      // the table owns them.
      if (!item) SGdata->setItem(r, c, item = new QTableWidgetItem);
      item->setText(rows_[r].Cell(c));
    }
  Lukenum->setText(QString::number(rows_.size()));
  // Has to follow the texts, because the width of column 6 is measured from the widest school name
  // now in the grid.
  KeepRegisterValuesWhole();
  SGdata->viewport()->update();
}

void TMainForm::KeepRegisterValuesWhole() {
  // The material number (the automatic 6000000000 + receiving number), a hyphenated ISBN-13, the dates and the
  // borrower's ID whole beyond their design widths, and the lending school as wide as the widest one listed.
  for (int c : {2, 10}) ui::KeepColumnFor(SGdata, c, QStringLiteral("0000000000"));
  ui::KeepColumnFor(SGdata, 3, QStringLiteral("978-4-8340-0082-0"));
  for (int c : {7, 8}) ui::KeepColumnFor(SGdata, c, QStringLiteral("0000/00/00"));
  ui::KeepColumnFor(SGdata, 6, ui::WidestCellText(*SGdata, 6));
}

int TMainForm::NextReceivingNumber() const { return lend::NextKariukeNumber(program_.rootMoved()); }

void TMainForm::ShowNextNumber() { Lkariukenum->setText(QString::number(NextReceivingNumber())); }

int TMainForm::ReceivingNumberShown() const { return Lkariukenum->text().toInt(); }

// Rows count from the first line of the register (the heading is the grid's header): "not above row 1" is
// index 0, "not beyond row 990" index 989.
void TMainForm::BupClick() { ui::SetTopRow(SGdata, std::max(ui::TopRow(SGdata) - 10, 0)); }

void TMainForm::BdownClick() { ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 10, 989)); }

void TMainForm::FormGesture(int g) {
  switch (g) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: close(); break;
    // From column 0 one stroke gives min(0 + 10, 9) = 9, which brings the loan mark to the left
    // edge; the opposite stroke gives max(9 - 10, 0) = 0.
    case ui::sgiRight: ui::SetLeftCol(SGdata, std::min(ui::LeftCol(SGdata) + 10, 9)); break;
    case ui::sgiLeft: ui::SetLeftCol(SGdata, std::max(ui::LeftCol(SGdata) - 10, 0)); break;
    case ui::sgiDown: ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 10, 988)); break;
    case ui::sgiUp: ui::SetTopRow(SGdata, std::max(ui::TopRow(SGdata) - 10, 0)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, designSize_); break;
    default: break;
  }
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // The scaling starts from the design widths and not from the current ones, so the widening for
  // whole values has to be applied again after it.
  ui::RescaleGrid(SGdata, QSize(840, 230), QList<int>(std::begin(kDesignWidths), std::end(kDesignWidths)), 18,
                  horizontal, vertical, ui::ScaleRounding::Nearest);
  KeepRegisterValuesWhole();
}

// Brings up the lending panel without choosing its contents; callers set the user fields and
// buttons. The start position is set once only, so a panel the user has dragged keeps its place,
// apart from being moved back inside the window.
void TMainForm::ShowLendPanel() {
  if (!lendPanelPlaced_) {
    // First shown beside the receiving panel.
    lendPanelPlaced_ = true;
    // Done at the first showing and not in the constructor, because the receiving panel's geometry
    // is settled only once the layout has run. Both panels are children of the central widget, so
    // the coordinates match: with the receiving panel at x 9 and 500 wide, right() is 508 and this
    // one starts at 516.
    Pkasi->move(Pukeire->geometry().right() + 8, Pukeire->y());
  }
  FitLendPanel();
  Pkasi->show();
  // The panel overlaps other controls and has to be the topmost of them.
  Pkasi->raise();
}

// The lending panel as large as its texts ask (the user's text set last), moved back inside the window.
void TMainForm::FitLendPanel() {
  const QRect area = centralWidget()->rect();
  Pkasi->adjustSize();
  // Limiting the size first keeps the upper bounds below from going negative, which std::clamp
  // doesn't allow.
  Pkasi->resize(std::min(Pkasi->width(), area.width()), std::min(Pkasi->height(), area.height()));
  // With a window area 880 wide and a panel 300 wide, x may run from 0 to 580, so a panel at 700
  // is moved to 580.
  Pkasi->move(std::clamp(Pkasi->x(), 0, area.width() - Pkasi->width()),
              std::clamp(Pkasi->y(), 0, area.height() - Pkasi->height()));
}

void TMainForm::ShowUserText(const QString& text) {
  Luserinfo->setText(text);
  FitLendPanel();
}

// --- Receiving ------------------------------------------------------------------------------------------

ReceiveEntry TMainForm::Entry() const {
  // Filled by position, so the order must follow the members of ReceiveEntry. Only the barcode is
  // trimmed; the other values go on as typed.
  return {Lkariukenum->text(), Eukedate->text(), Ebookbar->text().trimmed(), Ejanbar->text(), Etitle->text(),
          Ebunrui->text(), Ekariukekou->text(), Ekarikigen->text(), Ehenkigen->text()};
}

// Puts the form back to entering a new item: nothing selected, no update, no loan, lending panel
// hidden. The number label and the receiving date are left alone, which is why callers pair this
// with ShowNextNumber.
void TMainForm::ClearReceiveForm() {
  lent_ = false;
  // Clearing Ekariukekou sends textChanged, but EkariukekouChange returns on an empty text, so the
  // buttons disabled below aren't switched on by it.
  for (QLineEdit* e : {Ebookbar, Ejanbar, Etitle, Ebunrui, Ekariukekou, Ekarikigen, Ehenkigen}) e->clear();
  CBuser->setCurrentIndex(-1);
  Bautonum->setEnabled(true);
  Btouroku->setEnabled(false);
  Btouroku->setText(QStringLiteral("登録"));
  updateMode_ = false;
  selected_ = -1;
  Bcan->setEnabled(false);
  Pcal->hide();
  BBprint->setEnabled(false);
  BBdel->setEnabled(false);
  Bdeltorikesi->setEnabled(false);
  Bdelcan->setEnabled(false);
  SGdata->clearSelection();
  Euserid->clear();
  Luserinfo->clear();
  BkasiOK->setEnabled(false);
  BhenOK->setEnabled(false);
  Pkasi->hide();
}

// Takes the lending school from the barcode where it can, then moves on to the next field that
// needs typing. An empty field changes nothing.
void TMainForm::EbookbarKeyPress() {
  const QString t = Ebookbar->text().trimmed();
  if (t.isEmpty()) return;
  int found = -1;
  // Only a ten-character code is searched for a school number, in its second to fourth characters:
  // 1023000045 gives "023", compared as 23 with the own school's number. A code of the own school
  // is refused, and the focus goes to automatic numbering instead.
  if (t.size() == 10) {
    const QString digits = t.mid(1, 3);
    if (digits.toInt() == program_.ownSchoolNumber) {
      ui::ShowMessage(this, kOwnBarcodeText);
      Bautonum->setFocus();
      return;
    }
    found = CBuser->isEnabled() ? FindGroupSchool(program_.groupLines, digits) : -1;
    if (found >= 0) CBuser->setCurrentIndex(found);
  }
  // At least two fields are required because f[1] is the fallback name when GroupLineSchool
  // returns nothing.
  const QStringList f = found >= 0 ? program_.groupLines[found].split(QLatin1Char(',')) : QStringList();
  if (f.size() >= 2) {
    const QString school = GroupLineSchool(program_.groupLines[found]);
    Ekariukekou->setText(school.isEmpty() ? f[1] : school);
    Ejanbar->setFocus();
  } else {
    Ekariukekou->setFocus();
  }
  // Once a barcode has been entered, automatic numbering is off until ClearReceiveForm enables it
  // again.
  Bautonum->setEnabled(false);
  Btouroku->setEnabled(true);
  Bcan->setEnabled(true);
}

void TMainForm::BautonumClick() {
  // Receiving number 12 gives 6000000012. The sum is made in long long because it lies beyond the
  // range of a 32-bit int.
  Ebookbar->setText(QString::number(6000000000LL + ReceivingNumberShown()));
  Btouroku->setEnabled(true);
  Bcan->setEnabled(true);
  Ejanbar->setFocus();
}

// Looks up title and classification by ISBN. A failed lookup isn't an error for the operator: the
// focus goes to the title field so that it can be typed.
void TMainForm::EjanbarKeyPress() {
  QString code = Ejanbar->text();
  if (code.isEmpty()) {
    Etitle->setFocus();
    return;
  }
  // Only this copy is normalised for the lookup: 0-8044-2957-x becomes 080442957X. The field keeps
  // the typed form with its hyphens, and that form is what gets registered.
  code.remove(QLatin1Char('-'));
  const qsizetype x = code.indexOf(QLatin1Char('x'));
  if (x >= 0) code[x] = QLatin1Char('X');
  weblookup::TitleLookupResult found;
  int rc;
  {
    // The block ends the wait cursor's life as soon as the lookup returns, before the form is used
    // again.
    ui::WaitCursor wait;
    rc = weblookup::LookupTitleByIsbn(program_.web, code, found);
  }
  if (rc != 1) {
    Etitle->setFocus();
    return;
  }
  // Fetched values become record text: a comma would add a field.
  Etitle->setText(lend::KariukeFieldText(found.title));
  Ebunrui->setText(lend::KariukeFieldText(found.ndc));
  // A lookup can succeed and still bring no title, in which case the title has to be typed.
  if (found.title.isEmpty()) {
    Etitle->setFocus();
    return;
  }
  Btouroku->setEnabled(true);
  if (found.ndc.isEmpty()) Ebunrui->setFocus();
  else Btouroku->setFocus();
}

void TMainForm::EtitleKeyPress() { Ebunrui->setFocus(); }

void TMainForm::EbunruiKeyPress() {
  if (Ekariukekou->text().isEmpty()) Ekariukekou->setFocus();
  else Btouroku->setFocus();
}

// The index is used directly on groupLines, as FormCreate filled the box in the same order. The
// bounds are checked before the line is read.
void TMainForm::CBuserClick(int index) {
  if (index < 0 || index >= program_.groupLines.size()) {
    ui::ShowMessage(this, kBadSchoolLineText);
    return;
  }
  const QString school = GroupLineSchool(program_.groupLines[index]);
  if (school.isEmpty()) ui::ShowMessage(this, kBadSchoolLineText);
  else Ekariukekou->setText(school);
}

void TMainForm::EkariukekouKeyPress() {
  const QString t = Ekariukekou->text();
  if (t.isEmpty()) return;
  QString school;
  // On -1 or -2 the typed text stays in the field for correction; otherwise the normalised name
  // replaces it.
  const int rc = NormalizeLendingSchool(t, school);
  if (rc == -1) {
    ui::ShowMessage(this, kColonText);
    return;
  }
  if (rc == -2) {
    ui::ShowMessage(this, kBadSchoolNumberText);
    return;
  }
  Ekariukekou->setText(school);
  if (Etitle->text().isEmpty()) Ejanbar->setFocus();
  else Btouroku->setFocus();
}

void TMainForm::EkariukekouChange() {
  if (Ekariukekou->text().isEmpty()) return;
  Btouroku->setEnabled(true);
  Bcan->setEnabled(true);
}

// One calendar serves both due dates, and calendarTarget_ remembers which field gets the chosen
// day. A click while the calendar is open only closes it, so changing to the other date takes two
// clicks.
void TMainForm::LkarikigenClick(QLineEdit* target) {
  if (Pcal->isVisible()) {
    Pcal->hide();
    return;
  }
  calendarTarget_ = target;
  Pcal->show();
}

void TMainForm::CALdateClick() {
  // Written as eight digits without separators: 7 April 2025 becomes 20250407.
  if (calendarTarget_) calendarTarget_->setText(CALdate->selectedDate().toString(QStringLiteral("yyyyMMdd")));
  Pcal->hide();
}

void TMainForm::BtodayClick() { Eukedate->setText(DatesOf(platform::Today()).plain); }

void TMainForm::BnextnumClick() { ShowNextNumber(); }

// Saves the form as a new item, or as a change to the selected line when updateMode_ is set. If
// saving fails, the method returns with the form still filled, so the operator can try again.
void TMainForm::BtourokuClick() {
  Pcal->hide();
  if (Ekariukekou->text().isEmpty()) {
    ui::ShowMessage(this, kNoSchoolText);
    Ekariukekou->setFocus();
    return;
  }
  ReceiveEntry e = Entry();
  int number = 0;
  if (updateMode_ && selected_ >= 0) {
    number = rows_[selected_].number;
    if (lend::UpdateKariukeItem(program_.session, program_.rootMoved(), number, ItemOf(e)) != 0) {
      ui::ShowMessage(this, kSaveFailedText);
      return;
    }
  } else {
    QString material;
    number = lend::RegisterKariukeItem(program_.session, program_.rootMoved(), ItemOf(e), &material);
    if (number <= 0) {
      ui::ShowMessage(this, kSaveFailedText);
      return;
    }
    // The store decides the final number and material number, so these replace what the form
    // showed. The log entry and the slip then carry the registered values.
    e.number = QString::number(number);
    e.material = material;
    program_.Log(0, 2, QStringLiteral("相互貸借・受入登録"), e.number + QLatin1Char('/') + material);
  }
  Lukeirenum->setText(QString::number(number));
  Btouroku->setEnabled(false);
  Bcan->setEnabled(false);
  LoadKariukeRegister(CBdelhyouzi->isChecked());
  if (CBkasipanel->isChecked()) {
    // The lending panel opens for the item just received.
    int row = -1;
    for (int i = 0; i < rows_.size(); ++i)
      if (rows_[i].number == number) row = i;
    // Must come before SGdataClick, since it resets selected_ and hides the lending panel that the
    // click sets up. The row was found by number after the reload, and stays -1 if the item isn't
    // among the listed rows.
    ClearReceiveForm();
    if (row >= 0) {
      SGdataClick(row, 0);
      lent_ = false;
      BkasiOK->setEnabled(false);
      BhenOK->setEnabled(false);
      Euserid->setEnabled(true);
      Euserid->clear();
      Luserinfo->clear();
      // SGdataClick opens the panel only for an entry that passes CheckReceiveEntry, so it is
      // shown here in any case.
      ShowLendPanel();
      Euserid->setFocus();
    }
    return;
  }
  if (CBprint->isChecked()) {
    // PrintBorrowedSlip reads the form through Entry, so the registered number and material number
    // have to be in the controls before printing, and the form may be cleared only afterwards.
    Lkariukenum->setText(e.number);
    Ebookbar->setText(e.material);
    PrintBorrowedSlip();
  }
  ShowNextNumber();
  ClearReceiveForm();
}

void TMainForm::BcanClick() {
  ClearReceiveForm();
  ShowNextNumber();
}

// Makes the clicked line the current one. A click on a line without a number is ignored.
void TMainForm::SGdataClick(int row, int) {
  if (row < 0 || row >= rows_.size() || rows_[row].Cell(0).isEmpty()) return;
  const RegisterRow& r = rows_[row];
  selected_ = row;
  // A deleted line enables the restore button and returns before the entry fields are filled.
  if (r.deleted) {
    BBdel->setEnabled(false);
    Bdeltorikesi->setEnabled(true);
    Bdelcan->setEnabled(true);
    return;
  }
  // An item on loan can't be chosen for deletion. The mark dates from the last load, so BBdelClick
  // also handles the store's own refusal.
  BBdel->setEnabled(r.Cell(9) != QStringLiteral("貸出中"));
  Bdeltorikesi->setEnabled(false);
  Bdelcan->setEnabled(true);
  updateMode_ = true;
  Btouroku->setText(QStringLiteral("更新"));
  Lkariukenum->setText(r.Cell(0));
  // The order mirrors grid columns 1 to 8: column 1 goes to fields[0], the receiving date, and
  // column 8 to fields[7], the return date. A change in the column order must be made here as
  // well.
  QLineEdit* fields[] = {Eukedate, Ebookbar, Ejanbar, Etitle, Ebunrui, Ekariukekou, Ekarikigen, Ehenkigen};
  for (int c = 1; c <= 8; ++c) fields[c - 1]->setText(r.Cell(c));
  Btouroku->setEnabled(true);
  Bcan->setEnabled(true);
  BBprint->setEnabled(true);
  // BkasiOKClick sends this label as the receiving number of the loan.
  Lukeirenum->setText(r.Cell(0));
  if (CheckReceiveEntry(Entry()) == 0) OpenLendPanel(row);
}

// Sets up the lending panel for a row that SGdataClick has already checked. An item on loan shows
// its borrower and offers the return; another one waits for a user ID, and the lend button stays
// off until EuseridKeyPress has taken it.
void TMainForm::OpenLendPanel(int row) {
  const RegisterRow& r = rows_[row];
  const bool onLoan = r.Cell(9) == QStringLiteral("貸出中");
  ShowLendPanel();
  // When the program was started for a user, the panel already holds that ID. It is left
  // untouched, and lending is enabled at once for an item not on loan.
  if (program_.start.mode != StartMode::Normal && !program_.start.userId.isEmpty()) {
    if (onLoan) ui::ShowMessage(this, kLentText);
    else BkasiOK->setEnabled(true);
    return;
  }
  lent_ = onLoan;
  if (onLoan) {
    Euserid->setText(r.Cell(10));
    Euserid->setEnabled(false);
    ShowUserText(r.Cell(11));
    BkasiOK->setEnabled(false);
    BhenOK->setEnabled(true);
  } else {
    BkasiOK->setEnabled(false);
    Euserid->setEnabled(true);
    Euserid->clear();
    Luserinfo->clear();
    BhenOK->setEnabled(false);
    Euserid->setFocus();
  }
}

void TMainForm::BBdelClick() {
  if (selected_ < 0) return;
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("選択したデータを削除します、よろしいか？")) ==
      ui::Answer::Yes) {
    const int rc = lend::SetKariukeDeleted(program_.session, program_.rootMoved(), rows_[selected_].number, true);
    // The store answers -4 for an item on loan, which gets its own message; other failures share
    // the general one.
    if (rc == -4) ui::ShowMessage(this, kLentText);
    else if (rc != 0) ui::ShowMessage(this, kSaveFailedText);
    // Reloaded after a failure too, so the grid shows what the register really holds.
    LoadKariukeRegister(CBdelhyouzi->isChecked());
  }
  ClearReceiveForm();
  ShowNextNumber();
}

void TMainForm::BdeltorikesiClick() {
  if (selected_ < 0 || !rows_[selected_].deleted) return;
  // The same store call as for deletion, with false to take the mark off. The number is read from
  // rows_ before the reload replaces the list.
  if (lend::SetKariukeDeleted(program_.session, program_.rootMoved(), rows_[selected_].number, false) != 0)
    ui::ShowMessage(this, kSaveFailedText);
  Bdeltorikesi->setEnabled(false);
  LoadKariukeRegister(CBdelhyouzi->isChecked());
  ClearReceiveForm();
  ShowNextNumber();
}

void TMainForm::CBdelhyouziClick() { LoadKariukeRegister(CBdelhyouzi->isChecked()); }

void TMainForm::CBkasipanelClick() {
  // Ticking this box turns on slip printing in the lending panel; unticking it leaves that choice
  // as it is.
  if (CBkasipanel->isChecked()) CBprint2->setChecked(true);
}

// Carries the choice over in both directions, ticked or unticked. A change to CBprint2 isn't
// carried back.
void TMainForm::CBprintClick() { CBprint2->setChecked(CBprint->isChecked()); }

// --- Lending --------------------------------------------------------------------------------------------

void TMainForm::EuseridKeyPress() {
  // Emptied first, so that Enter on a blank field leaves no earlier user ID behind.
  program_.start.userId.clear();
  const QString id = Euserid->text().trimmed();
  if (id.isEmpty()) return;
  program_.start.userId = id;
  // The kind of user is worked out from the ID and decides how the user is read and shown. user_
  // is kept because BkasiOKClick takes the grade and class number from it.
  const int kind = lend::SougoUserKindNumber(id);
  // A user ID without a user file leaves no earlier user's text behind.
  if (ReadSougoUser(kind, id, program_.classes, user_) == 0) ShowUserText(SougoUserText(kind, user_));
  else Luserinfo->clear();
  BkasiOK->setEnabled(true);
  BhenOK->setEnabled(false);
}

// Lends the item in the form to the user in the panel. Nothing is logged, marked or printed until
// the store has accepted the loan.
void TMainForm::BkasiOKClick() {
  const ReceiveEntry e = Entry();
  if (e.material.isEmpty()) {
    ui::ShowMessage(this, kNoMaterialText);
    return;
  }
  if (lent_) {
    ui::ShowMessage(this, kLentText);
    return;
  }
  lend::SougoLendRequest r;
  r.materialNumber = e.material;
  r.receivingNumber = Lukeirenum->text();
  r.userId = Euserid->text().trimmed();
  r.userText = Luserinfo->text();
  r.dueBack = e.dueBack;
  r.dueDate = e.due;
  r.classNumber = e.classNumber;
  r.grade = user_.gradeNumber;
  r.classNumberOfUser = user_.classNumber;
  // The result code is turned into a message text, and an empty text means the loan was made. On a
  // refusal the form and panel stay as they are.
  const QString refusal = lend::SougoLendRefusal(lend::LendSougoItem(program_.lending, r), kLentText);
  if (!refusal.isEmpty()) {
    ui::ShowMessage(this, refusal);
    return;
  }
  program_.Log(0, 3, QStringLiteral("相互貸借・貸出"), e.material + QLatin1Char('/') + r.userId);
  // The row is marked in memory so that the grid already shows the loan while the slip is printed;
  // the register itself is reloaded further down.
  if (selected_ >= 0) {
    rows_[selected_].cells[9] = QStringLiteral("貸出中");
    rows_[selected_].cells[10] = r.userId;
    rows_[selected_].cells[11] = r.userText;
    ShowRows();
  }
  // Printed before the form is cleared, because the slip takes the item, user ID and user text
  // from the controls.
  if (CBprint2->isChecked()) PrintBorrowedSlip();
  // A program started for a user or for the list ends after one loan; in normal use the form is
  // made ready for the next item.
  if (program_.start.mode != StartMode::Normal) {
    close();
    return;
  }
  LoadKariukeRegister(false);
  ClearReceiveForm();
  ShowNextNumber();
}

void TMainForm::BhenOKClick() {
  const QString material = Ebookbar->text().trimmed();
  // lent_ only reflects the row as it was last loaded, so the loan record is read again before the
  // return.
  if (!lent_ || lend::ReadSougoLoan(program_.rootMoved(), material) != 1) {
    ui::ShowMessage(this, kNotLentText);
    return;
  }
  const int rc = lend::ReturnSougoItem(program_.lending, material);
  // -2 has its own message; other failures are reported as not lent. In both cases the method
  // returns before the log entry and the reload.
  if (rc == -2) {
    ui::ShowMessage(this, kReturnRenameFailedText);
    return;
  }
  if (rc != 0) {
    ui::ShowMessage(this, kNotLentText);
    return;
  }
  // Logged before ClearReceiveForm empties the user ID.
  program_.Log(0, 4, QStringLiteral("相互貸借・返却"), material + QLatin1Char('/') + Euserid->text());
  LoadKariukeRegister(false);
  ClearReceiveForm();
  ShowNextNumber();
}

void TMainForm::BkasiCANClick() {
  ClearReceiveForm();
  ShowNextNumber();
}

// --- Printing -------------------------------------------------------------------------------------------

void TMainForm::OpenWorkbook() {
  // Relative file names are resolved from the current folder, so it is set to the program's start
  // folder just before the workbook is opened. The setting holds for the whole process and isn't
  // put back.
  QDir::setCurrent(program_.startFolder);
  ui::OpenPrintWorkbookAfterNote(this, kWorkbook, program_.session.spreadsheet);
}

void TMainForm::PrintBorrowedSlip() {
  SlipData slip;
  slip.entry = Entry();
  // The user's details go on the slip only while the lending panel is open or the item is on loan.
  // A slip printed straight after receiving therefore has empty user fields.
  slip.userId = Pkasi->isVisible() || lent_ ? Euserid->text() : QString();
  slip.userText = Pkasi->isVisible() || lent_ ? Luserinfo->text() : QString();
  program_.Log(0, 5, QStringLiteral("相互貸借・借受伝票印刷"), QStringLiteral("0/") + kPrintDataPath);
  int rc;
  {
    ui::WaitCursor wait;
    rc = WriteSougoPrintData(0, CBpre->isChecked(), kPrintDataPath, program_.ownSchool, program_.rootMoved(), &slip);
  }
  // The code is added to the message, and the workbook isn't opened without freshly written print
  // data.
  if (rc != 0) {
    ui::ShowMessage(this, kPrintDataFailedText + QString::number(rc));
    return;
  }
  OpenWorkbook();
}

void TMainForm::N8Click() {
  program_.Log(0, 6, QStringLiteral("相互貸借・借受資料一覧"), QStringLiteral("1/") + kPrintDataPath);
  int rc;
  {
    ui::WaitCursor wait;
    // The first argument 1 asks for the list, where PrintBorrowedSlip passes 0 and the slip's
    // data. The list follows the menu's preview tick N13, not the CBpre box used for slips.
    rc = WriteSougoPrintData(1, N13->isChecked(), kPrintDataPath, program_.ownSchool, program_.rootMoved());
  }
  if (rc != 0) {
    ui::ShowMessage(this, kPrintDataFailedText + QString::number(rc));
    return;
  }
  OpenWorkbook();
}

void TMainForm::N13Click() {}  // the item is checkable: each click ticks or unticks it

void TMainForm::N14Click() {
  platform::OpenAddress(menus::MakerWorkbookAddress(kWorkbook, program_.session.spreadsheet == 1));
}

void TMainForm::N15Click() {
  // exec keeps the main window blocked until the dialog closes. The same dialog object is used
  // each time, so its controls live on between openings.
  KasiDialog->exec();
}

void TMainForm::N17Click() { frame_->N33Click(); }
void TMainForm::N18Click() { frame_->N34Click(); }
// The panel's own close button hides it again.
void TMainForm::N19Click() { Pkousinrireki->show(); }

}  // namespace lx::sougo
