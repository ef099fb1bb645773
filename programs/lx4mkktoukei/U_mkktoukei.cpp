/*
 * Builds the window in which the librarian loads a year's lending records, narrows the list,
 * recounts statistics from it and writes the result over the stored ones. LoadYearRecords fills
 * program_.rows and the grid shows them through RecordListModel. The recount buttons count those
 * rows and put stored and recounted figures one above the other in the result panel, and
 * BchtoukeiClick commits the view that is open at that moment. Long work runs in LongJob as a pair
 * of functions: the first computes and touches no widget, the second shows the outcome. The years
 * remembered at recount time, classYear_ and titleYear_, tie a later commit to what was counted.
 */
#include "U_mkktoukei.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/lendingviews/StatisticsGrids.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingBackup.h"
#include "store/lending/LendingPaths.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"
#include "ui/WindowChecks.h"
#include "ui/LongJob.h"

// Declared outside the namespace on purpose: inside it, the name would mean a different variable,
// lx::mkktoukei::kLxBuildText.
extern const char kLxBuildText[];

namespace lx::mkktoukei {

using namespace store::lending;
using namespace lendingviews;

// The record grid: the program's record list, one row per record, the running numbers in column 0.
class RecordListModel : public QAbstractTableModel {
 public:
  // The model keeps a reference to the program and copies no record, so the program object must
  // outlive it.
  explicit RecordListModel(CMkktoukei& p, QObject* parent) : QAbstractTableModel(parent), p_(p) {}
  // Zero rows while frozen keeps the view from asking for cells of a vector that a job is filling
  // on another thread.
  int rowCount(const QModelIndex& = {}) const override { return frozen_ ? 0 : static_cast<int>(p_.rows.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 15; }
  // The 15 cells of the row are made anew for each cell the view asks for, so there is no cache to
  // keep in step with the list. value() gives an empty string for a column past the end.
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || !i.isValid()) return {};
    return p_.RowCells(i.row()).value(i.column());
  }
  // There are 11 headings for 15 columns. value() returns an empty string for columns 11 to 14, so
  // these stay without a heading instead of reading past the list.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    return kRecordHeadings.value(section);
  }
  // Call this after a change to the program's rows on the window's thread. The change has already
  // happened, so a full reset is used rather than row by row notices; it also drops the view's
  // current row, which LdelselClick therefore sets again.
  void Reload() {
    beginResetModel();
    endResetModel();
  }
  // While frozen the grid shows no row and reads nothing of the list, which a job makes anew meanwhile.
  void Freeze(bool on) {
    // The flag changes between begin and end of a reset, so the view asks for the row count again
    // both ways. Freeze(false) thereby also serves as the reload after a job, and no separate
    // Reload is needed.
    beginResetModel();
    frozen_ = on;
    endResetModel();
  }

 private:
  CMkktoukei& p_;
  bool frozen_ = false;
};

namespace {

// Shows the wait cursor for as long as the object lives. Qt keeps override cursors on a stack, so
// each set needs its restore; the destructor gives it on every way out of the scope.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QLabel* Text(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  return l;
}

// Index 0 labels the upper grid with the stored figures, index 1 the lower grid with the recounted
// ones. The second pair is used when the user choice changes in the user view.
const QString kCountTexts[] = {QStringLiteral("現在の貸出統計値"), QStringLiteral("貸出記録からの集計値")};
const QString kUserCountTexts[] = {QStringLiteral("現在の統計値"), QStringLiteral("今回の集計値")};
const QString kRecountFailedText = QStringLiteral("仮統計を作成できませんでした！");

// Column widths of the title and user views: the number, the ID, the class and the name whole; the title as
// wide as the view allows (a longer one ends at the column's edge). The class view keeps the grids' own 56.
const QList<int> kTitleViewWidths{48, 72, 360, 48, 56, 56};
const QList<int> kUserViewWidths{48, 100, 120, 180, 56};

// Sets as many leading columns as the list has widths. The grids have 15 columns and the lists 6
// or 5 entries, so the columns behind them keep the width they had.
void SetViewWidths(QTableWidget* grid, const QList<int>& widths) {
  for (int c = 0; c < widths.size(); ++c) grid->setColumnWidth(c, widths[c]);
}

// The record list's columns as wide as their headings and their longest values (an ID, a date).
void FitRecordColumns(QTableView* grid) {
  // Each column gets the largest of its present width, its heading plus 16 pixels and, for columns
  // 3 and 4 (date and user ID), ten digits plus 16. With a present width of 60, a heading of 50
  // pixels gives 66, while one of 30 leaves 60. A column is never made narrower.
  const QFontMetrics heading(grid->horizontalHeader()->font());
  const QFontMetrics cell(grid->font());
  const int room = 16;
  const int longest = cell.horizontalAdvance(QStringLiteral("0000000000")) + room;
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    const QString h = grid->model()->headerData(c, Qt::Horizontal).toString();
    grid->setColumnWidth(c, std::max({grid->columnWidth(c), heading.horizontalAdvance(h) + room, c == 3 || c == 4 ? longest : 0}));
  }
}

}  // namespace

// The order matters: the panels are built first because naming, stacking marks and connections use
// their controls. FormCreate comes last, since it fills those controls and needs frame_.
TMainForm::TMainForm(CMkktoukei& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kMkktoukeiCaption);
  resize(875, 613);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  BuildMainPanel(central);
  BuildResultPanel(central);
  BuildHelpPanel(central);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  frame_ = new frame::ProgramFrame(this, program_.session, MkktoukeiProgramInfo());

// The macro turns the member's spelling into the object name, so renaming a member here also
// renames the object. The names must be set before the lists below, which skip widgets without
// one.
#define LX_NAME(w) w->setObjectName(QStringLiteral(#w))
  LX_NAME(CBnendo); LX_NAME(CBdelhusei); LX_NAME(CBdelnoid); LX_NAME(CBselhen); LX_NAME(CBselkasi);
  LX_NAME(CBselyoyaku); LX_NAME(CBselSkasi); LX_NAME(CBselShen); LX_NAME(SGdata); LX_NAME(Ldelsel);
  LX_NAME(Bsavelist); LX_NAME(Bclassname); LX_NAME(BkouseiBCtoukei); LX_NAME(BkouseiTtoukei);
  LX_NAME(BkouseiKtoukei); LX_NAME(BkasiBK); LX_NAME(BBclose); LX_NAME(Ptoukei); LX_NAME(CBcuser);
  LX_NAME(SGctoukei); LX_NAME(SGktoukei); LX_NAME(SGctoukeiB); LX_NAME(SGktoukeiB); LX_NAME(SGctoukeiI);
  LX_NAME(SGktoukeiI); LX_NAME(Bchtoukei); LX_NAME(BcloseBCP); LX_NAME(Lhelp); LX_NAME(Lver); LX_NAME(Lselnum);
  LX_NAME(Phelp); LX_NAME(LclosePhelp); LX_NAME(Lexp); LX_NAME(Lhenkoumode);
#undef LX_NAME
  // The result panel, with its user choice, class list and views, lies over the main panel, as its place is.
  QStringList mainPanel{Psaisyuukei->objectName()};
  for (const QWidget* w : Psaisyuukei->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) mainPanel << w->objectName();
  ui::MarkLiesOver(Ptoukei, mainPanel);
  for (QWidget* w : Ptoukei->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) ui::MarkLiesOver(w, mainPanel);

  // activated is sent for a choice made by the user, not for setCurrentIndex in code. FormCreate
  // and the recount handlers can therefore set the boxes without starting a load or a recount.
  connect(CBnendo, &QComboBox::activated, this, &TMainForm::CBnendoClick);
  // The two removal boxes act while the history files are read, so they lead to a new load. The
  // five kind boxes below choose among records already loaded and lead to a new extraction alone.
  for (QCheckBox* b : {CBdelhusei, CBdelnoid}) connect(b, &QCheckBox::clicked, this, &TMainForm::CBdelhuseiClick);
  for (QCheckBox* b : {CBselhen, CBselkasi, CBselyoyaku, CBselSkasi, CBselShen})
    connect(b, &QCheckBox::clicked, this, &TMainForm::CBselhenClick);
  connect(Bclassname, &QPushButton::clicked, this, &TMainForm::BclassnameClick);
  connect(Ldelsel, &ui::ClickLabel::clicked, this, &TMainForm::LdelselClick);
  connect(Bsavelist, &QPushButton::clicked, this, &TMainForm::BsavelistClick);
  connect(BkouseiBCtoukei, &QPushButton::clicked, this, &TMainForm::BkouseiBCtoukeiClick);
  connect(BkouseiTtoukei, &QPushButton::clicked, this, &TMainForm::BkouseiTtoukeiClick);
  connect(BkouseiKtoukei, &QPushButton::clicked, this, &TMainForm::BkouseiKtoukeiClick);
  connect(CBcuser, &QComboBox::activated, this, &TMainForm::CBcuserClick);
  connect(Bchtoukei, &QPushButton::clicked, this, &TMainForm::BchtoukeiClick);
  connect(BcloseBCP, &QPushButton::clicked, this, &TMainForm::BcloseBCPClick);
  connect(BkasiBK, &QPushButton::clicked, this, &TMainForm::BkasiBKClick);
  // The help sheet fills the window in the place of the main panel and the result panel, which come back as they
  // were when it closes.
  connect(Lhelp, &ui::ClickLabel::clicked, Phelp, [this] {
    // Taken before the hide() calls, after which isVisible() would give false and the result panel
    // would not come back.
    toukeiUnderHelp_ = Ptoukei->isVisible();
    Psaisyuukei->hide();
    Ptoukei->hide();
    Phelp->show();
    Phelp->raise();
  });
  connect(LclosePhelp, &ui::ClickLabel::clicked, Phelp, [this] {
    Phelp->hide();
    Psaisyuukei->show();
    Ptoukei->setVisible(toukeiUnderHelp_);
  });
  connect(Lver, &ui::ClickLabel::clicked, this, &TMainForm::LverClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);

  ui::ShowHintsIn(this, statusBar());
  // size() is taken here, before FormActivate can apply a stored window geometry, so the scaler
  // starts from the 875 by 613 the form was laid out for.
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
}

TMainForm::~TMainForm() = default;

// Creates the controls of the main panel and stores them in the members the handlers use. The
// controls that depend on the data found at start (Lkasidir, LBclassname, Bclassname) begin hidden
// and are shown by FormCreate.
void TMainForm::BuildMainPanel(QWidget* central) {
  auto* outer = new QVBoxLayout(central);
  Psaisyuukei = new QFrame(central);
  outer->addWidget(Psaisyuukei);
  auto* v = new QVBoxLayout(Psaisyuukei);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("◆再構成する貸出統計年度"), Psaisyuukei));
  CBnendo = new QComboBox(Psaisyuukei);
  // Seen while the current index is -1, the state FormCreate leaves the box in until a year is
  // chosen.
  CBnendo->setPlaceholderText(QStringLiteral("選択して下さい。"));
  ui::SetHint(CBnendo, QStringLiteral("「個人貸出統計」を再構成する場合は「全年度」を。その他の統計は再構成する年度を選択して下さい。"));
  top->addWidget(CBnendo);
  Lkasidir = new QLabel(QStringLiteral("*"), Psaisyuukei);
  Lkasidir->hide();
  top->addWidget(Lkasidir);
  // Makes one check box, stores it through the reference in the member and puts it in the top row.
  // setChecked runs before the connections are made, so the initial state triggers no handler.
  auto check = [&](QCheckBox*& b, const char* caption, bool on, const char* hint) {
    b = new QCheckBox(QString::fromUtf8(caption), Psaisyuukei);
    b->setChecked(on);
    ui::SetHint(b, QString::fromUtf8(hint));
    top->addWidget(b);
  };
  check(CBdelhusei, "不正データを除去", true, "不正な貸出記録データを除去して読み込みます。");
  check(CBdelnoid, "ID不明データを除去", false, "IDデータが記録されていない貸出記録データを除去して読み込みます。");
  top->addStretch();
  v->addLayout(top);
  // check() puts these five boxes in the top row as well; the loop below then moves them to this
  // row. Qt takes a widget out of its former layout when it is added to another, which works here
  // because top is already part of the panel's layout.
  auto* kinds = new QHBoxLayout;
  check(CBselhen, "返却を抽出", false, "貸出記録データから、返却データを抽出します。");
  // The one kind switched on at the start, so the first extraction takes lendings without returns,
  // reservations or the books of other libraries.
  check(CBselkasi, "貸出を抽出", true, "貸出記録データから、貸出データを抽出します。");
  check(CBselyoyaku, "予約を抽出", false, "貸出記録データから、予約データを抽出します。");
  check(CBselSkasi, "他館貸出を抽出", false, "貸出記録データから、他館図書の貸出データを抽出します。");
  check(CBselShen, "他館返却を抽出", false, "貸出記録データから、他館図書の返却データを追加して抽出します。");
  for (QCheckBox* b : {CBselhen, CBselkasi, CBselyoyaku, CBselSkasi, CBselShen}) kinds->addWidget(b);
  kinds->addStretch();
  v->addLayout(kinds);
  v->addWidget(new QLabel(QStringLiteral("◆指定した年度の貸出記録データ"), Psaisyuukei));
  auto* middle = new QHBoxLayout;
  SGdata = new QTableView(Psaisyuukei);
  model_ = new RecordListModel(program_, this);
  SGdata->setModel(model_);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setSelectionMode(QAbstractItemView::SingleSelection);
  SGdata->verticalHeader()->hide();
  // The hidden vertical header still decides the height of the rows, here 18 pixels.
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  SGdata->horizontalHeader()->setDefaultSectionSize(60);
  // Must follow setModel and the default width of 60: the fitting reads the headings from the
  // model and takes the present widths as the lower limit.
  FitRecordColumns(SGdata);
  middle->addWidget(SGdata, 1);
  auto* side = new QVBoxLayout;
  for (const char* t : {"モード：", "０＝返却", "１＝貸出", "２＝予約", "３＝他館図書貸出", "４＝他館図書返却", "注意：",
                        "職員・一般の年組には特別な数字が適用されます。"})
    side->addWidget(Text(QString::fromUtf8(t), Psaisyuukei));
  side->addWidget(new QLabel(QStringLiteral("クラス名リスト："), Psaisyuukei));
  LBclassname = new QListWidget(Psaisyuukei);
  LBclassname->hide();
  side->addWidget(LBclassname);
  Bclassname = new QPushButton(QStringLiteral("クラス名をクラス番号に変換"), Psaisyuukei);
  Bclassname->hide();
  side->addWidget(Bclassname);
  side->addStretch();
  middle->addLayout(side);
  v->addLayout(middle, 1);
  auto* listRow = new QHBoxLayout;
  Lselnum = new QLabel(QStringLiteral("抽出数：0"), Psaisyuukei);
  Ldelsel = new ui::ClickLabel(QStringLiteral("選択したデータを除去"), Psaisyuukei);
  Ldelsel->setLinkStyle();
  Bsavelist = new QPushButton(QStringLiteral("抽出データを保存"), Psaisyuukei);
  listRow->addWidget(Lselnum);
  listRow->addWidget(Ldelsel);
  listRow->addWidget(Bsavelist);
  listRow->addStretch();
  v->addLayout(listRow);
  auto* expPanel = new QFrame(Psaisyuukei);
  expPanel->setStyleSheet(QStringLiteral("background: white;"));
  auto* ep = new QVBoxLayout(expPanel);
  Lexp = Text(QString(), expPanel);
  Lexp->setMinimumHeight(36);
  ep->addWidget(Lexp);
  v->addWidget(expPanel);
  auto* buttons = new QGridLayout;
  BkouseiBCtoukei = new QPushButton(QStringLiteral("分類・クラス別貸出統計の再構成"), Psaisyuukei);
  BkouseiTtoukei = new QPushButton(QStringLiteral("資料貸出統計の再構成"), Psaisyuukei);
  BkouseiKtoukei = new QPushButton(QStringLiteral("個人貸出統計の再構成"), Psaisyuukei);
  buttons->addWidget(BkouseiBCtoukei, 0, 0);
  buttons->addWidget(BkouseiTtoukei, 0, 1);
  buttons->addWidget(BkouseiKtoukei, 0, 2);
  BkasiBK = new QPushButton(QStringLiteral("貸出データをバックアップ"), Psaisyuukei);
  ui::SetHint(BkasiBK, QStringLiteral("貸出に関するデータを、所定の場所にバックアップします。バックアップ毎に異なるバックアップフォルダーを作成するので、不要になったバックアップフォルダーは削除して下さい。"));
  buttons->addWidget(BkasiBK, 1, 0);
  buttons->addWidget(Text(QStringLiteral("貸出統計を変更する前に、現在のデータをバックアップすることを推奨します。バックアップ先は、\\LXBASEGYO\\BKdata です。"), Psaisyuukei), 1, 1, 1, 2);
  v->addLayout(buttons);
  auto* steps = new QVBoxLayout;
  for (const char* t : {"①最初に「再構成する年度」を指定します。（この統計は、年度毎に集計します。）",
                        "②「ID不明データを除去｣にチェックを詰めます。（他のチェックはそのまま）",
                        "③クラス名は数字以外の場合は、＜クラス名をクラス番号に変換＞をクリックします。",
                        "④＜分類･クラス別貸出統計の再構成＞をクリックします。",
                        "⑤集計結果パネルが表示されたら、集計結果の問題がないかを確認します。",
                        "⑥問題がなければ、＜結果を登録する＞をクリックして、統計値を書き換えます。"})
    steps->addWidget(new QLabel(QString::fromUtf8(t), Psaisyuukei));
  v->addLayout(steps);
  auto* bottom = new QHBoxLayout;
  Lhelp = new ui::ClickLabel(QStringLiteral("　ヘルプ　"), Psaisyuukei);
  Lhelp->setLinkStyle();
  ui::SetHint(Lhelp, QStringLiteral("選択した貸出記録データを一覧から除去します。"));
  Lver = new ui::ClickLabel(QStringLiteral("バージョン情報"), Psaisyuukei);
  Lver->setLinkStyle();
  BBclose = new QPushButton(QStringLiteral("閉じる"), Psaisyuukei);
  bottom->addWidget(Lhelp);
  bottom->addWidget(Lver);
  bottom->addStretch();
  bottom->addWidget(BBclose);
  v->addLayout(bottom);

  Explain(BkouseiBCtoukei, QStringLiteral("分類・学年・クラス別貸出統計は、年度毎に毎日の貸出情報が記録されています。このデータは、『指定年度の統計』を年度単位に一括して修正することができます。"));
  Explain(BkouseiTtoukei, QStringLiteral("資料貸出統計は、年度毎に資料登録番号毎の月別貸出回数が記録されています。このデータは、『指定年度』の修正を行うことができます。"));
  Explain(BkouseiKtoukei, QStringLiteral("利用者グループ（生徒の学年・職員・一般）毎に、「通年の貸出数」のみを再集計します。"));
  // Registered on the viewport because a Qt item view receives the mouse there, not on the table
  // widget itself.
  Explain(SGdata->viewport(), QStringLiteral("処理の対象外とするデータがあれば、クリックして選択し、＜選択したデータを除外＞をクリックして下さい。"));
  Explain(Bclassname, QStringLiteral("「分類クラス別統計」を再集計する場合は、｢組｣は必ず番号（数字）でなければなりません。クラス名に特別な名前を利用している場合は、必ず数字に変換して下さい。"));
  Explain(Ldelsel, QStringLiteral("リストに不要なデータが表示されている場合は、そのデータをマウスで選択し、このボタンをクリックして下さい。選択した貸出記録データを一覧から除去します。"));
  Explain(BkasiBK, QStringLiteral("貸出統計データを記録するフォルダー<LXBASEGYOKASIDASI>と<LXBASEGYOKASITOUKEI>をイメージバックアップします。統計値を修正する場合は、事前にバックアップを実行して下さい。バックアップ先は、<LXBASEGYONKDATA>フォルダーです。"));
  for (QCheckBox* b : {CBselkasi, CBselhen, CBselyoyaku, CBselSkasi, CBselShen, CBdelhusei, CBdelnoid})
    Explain(b, QStringLiteral("貸出記録データに不備がある場合、集計に不都合が起こる可能性があります。また集計に不要なデータは、あらかじめリストから除去しておく必要があります。具体的には、ヘルプをご覧下さい。"));
  Explain(Lhelp, QStringLiteral("このメニューの操作方法について説明します。"));
  // With an empty text, the panel blanks the explanation line when an event of its own reaches the
  // filter.
  Explain(Psaisyuukei, QString());
  LX_NAME_CONTROLS(Psaisyuukei, Lkasidir, LBclassname);
}

// Builds three views inside one panel, of which ShowView shows one at a time: classes, titles and
// users. Each has an upper grid for the stored figures and a lower one for the recounted figures,
// which BchtoukeiClick may write.
void TMainForm::BuildResultPanel(QWidget* central) {
  Ptoukei = new QFrame(central);
  Ptoukei->setFrameShape(QFrame::Panel);
  Ptoukei->setAutoFillBackground(true);
  Ptoukei->setCursor(Qt::SizeAllCursor);
  auto* v = new QVBoxLayout(Ptoukei);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("分類別・クラス別貸出統の集計結果"), Ptoukei));
  LnendoBC = new QLabel(Ptoukei);
  head->addWidget(LnendoBC);
  Pusersel = new QFrame(Ptoukei);
  auto* us = new QHBoxLayout(Pusersel);
  us->setContentsMargins(0, 0, 0, 0);
  us->addWidget(new QLabel(QStringLiteral("利用者を選択："), Pusersel));
  CBcuser = new QComboBox(Pusersel);
  us->addWidget(CBcuser);
  head->addWidget(Pusersel);
  head->addStretch();
  Pclasslist = new QFrame(Ptoukei);
  auto* cl = new QHBoxLayout(Pclasslist);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->addWidget(new QLabel(QStringLiteral("クラス名："), Pclasslist));
  LBclasslist = new QListWidget(Pclasslist);
  LBclasslist->setMaximumHeight(60);
  cl->addWidget(LBclasslist);
  Pclasslist->hide();
  head->addWidget(Pclasslist);
  v->addLayout(head);
  auto* body = new QHBoxLayout;
  auto* sides = new QVBoxLayout;
  LsgUp = new QLabel(Ptoukei);
  LsgDown = new QLabel(Ptoukei);
  // Wrapping at a width of 20 pixels makes the two captions run downwards beside their grids. The
  // equal stretch gives each caption half of the height.
  for (QLabel* l : {LsgUp, LsgDown}) {
    l->setWordWrap(true);
    l->setMaximumWidth(20);
    sides->addWidget(l, 1);
  }
  body->addLayout(sides);
  // Builds one view and hands its frame and two grids back through the reference parameters. The
  // total labels are optional: with null pointers no total row is made, so the title and user
  // views have none.
  auto view = [&](QFrame*& panel, QTableWidget*& up, QTableWidget*& down, int rows, QLabel** upTotal, QLabel** downTotal) {
    panel = new QFrame(Ptoukei);
    auto* pv = new QVBoxLayout(panel);
    pv->setContentsMargins(0, 0, 0, 0);
    up = NewStatisticsGrid(panel, rows, 15);
    down = NewStatisticsGrid(panel, rows, 15);
    pv->addWidget(up, 1);
    if (upTotal) {
      auto* t = new QHBoxLayout;
      t->addWidget(new QLabel(QStringLiteral("貸出数合計："), panel));
      *upTotal = new QLabel(panel);
      t->addWidget(*upTotal);
      t->addStretch();
      pv->addLayout(t);
    }
    pv->addWidget(down, 1);
    if (downTotal) {
      auto* t = new QHBoxLayout;
      t->addWidget(new QLabel(QStringLiteral("貸出数合計："), panel));
      *downTotal = new QLabel(panel);
      t->addWidget(*downTotal);
      t->addStretch();
      pv->addLayout(t);
    }
    body->addWidget(panel, 1);
  };
  view(PtoukeiBC, SGctoukei, SGktoukei, kClassGridRows, &LkasiGK, &LkasiGK_K);
  view(PtoukeiBK, SGctoukeiB, SGktoukeiB, kTitleGridRows, nullptr, nullptr);
  view(PtoukeiBI, SGctoukeiI, SGktoukeiI, kTitleGridRows, nullptr, nullptr);
  for (QTableWidget* g : {SGctoukeiB, SGktoukeiB}) SetViewWidths(g, kTitleViewWidths);
  for (QTableWidget* g : {SGctoukeiI, SGktoukeiI}) SetViewWidths(g, kUserViewWidths);
  v->addLayout(body, 1);
  Lexplain = Text(QString(), Ptoukei);
  v->addWidget(Lexplain);
  auto* bottom = new QHBoxLayout;
  Bchtoukei = new QPushButton(QStringLiteral("統計値を変更する"), Ptoukei);
  ui::SetHint(Bchtoukei, QStringLiteral("設定に従って、下の表のデータで上の表のデータを変更します。"));
  BcloseBCP = new QPushButton(QStringLiteral("このパネルを閉じる"), Ptoukei);
  Lhenkoumode = Text(QString(), Ptoukei);
  Lhenkoumode->setStyleSheet(QStringLiteral("background: white;"));
  bottom->addWidget(Bchtoukei);
  bottom->addWidget(Lhenkoumode, 1);
  bottom->addWidget(BcloseBCP);
  v->addLayout(bottom);
  // Never shown and in no layout. CompareClasses keeps in the first two the paths of the stored
  // and the rebuilt statistics file it compared.
  LoldTKfnm = new QLabel(Ptoukei);
  LnewTKfnm = new QLabel(Ptoukei);
  Lkozinpath = new QLabel(Ptoukei);
  for (QLabel* l : {LoldTKfnm, LnewTKfnm, Lkozinpath}) l->hide();
  Explain(BcloseBCP, QStringLiteral("集計結果表示パネルを閉じます。再表示する場合は、再度集計を実行して下さい。"));
  Explain(Ptoukei, QString());
  // Filtered directly instead of through Explain, because its text is not fixed: eventFilter
  // composes it from the year and the view open at that moment.
  Bchtoukei->installEventFilter(this);
  ui::DragWithMouse(Ptoukei);
  // Hidden until a recount shows it. While it is hidden currentView() gives 0, so there is no view
  // to commit.
  Ptoukei->hide();
  LX_NAME_CONTROLS(LnendoBC, Pusersel, Pclasslist, LBclasslist, LsgUp, LsgDown, LoldTKfnm, LnewTKfnm, Lkozinpath);
  LX_NAME_CONTROLS(LkasiGK, LkasiGK_K, Lexplain);
}

void TMainForm::BuildHelpPanel(QWidget* central) {
  Phelp = new QFrame(central);
  Phelp->setFrameShape(QFrame::Panel);
  Phelp->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(Phelp);
  v->addWidget(new QLabel(QStringLiteral("＜このメニューの操作方法＞"), Phelp));
  auto* red = Text(QStringLiteral("集計するだけでなく、集計結果で貸出統計を修正する場合は、最初に貸出統計のバックアップを実行して下さい。"), Phelp);
  red->setStyleSheet(QStringLiteral("color: red;"));
  v->addWidget(red);
  auto* cols = new QHBoxLayout;
  const QList<QStringList> columns{
      {"◆分類･クラス別貸出統計の再構成", "①最初に「再構成する年度」を指定します。（この統計は、年度毎に集計します。）",
       "②「ID不明データを除去｣にチェックを付けます。（他のチェックはそのまま）",
       "③クラス名が数字以外の場合は、＜クラス名をクラス番号に変換＞をクリックします。",
       "④＜分類･クラス別貸出統計の再構成＞をクリックします。", "⑤集計結果パネルが表示されたら、集計結果に問題がないかを確認します。",
       "⑥問題がなければ、＜結果を登録する＞をクリックして、統計値を書き換えます。"},
      {"◆資料貸出統計の再構成", "①最初に「再構成する年度」を指定します。（この統計は、年度毎に集計します。）",
       "②データを除去などのチェックボックスは、そのままです", "③＜資料貸出統計の再構成＞をクリックします。",
       "④集計結果パネルが表示されたら、集計結果に問題がないかを確認します。",
       "⑤問題がなければ、＜結果を登録する＞をクリックして、統計値を書き換えます。"},
      {"◆個人貸出統計の再構成", "①最初に「全年度」を指定します。（この統計は、在籍中の全ての貸出記録を参照します。）",
       "②「ID不明データを除去｣にチェックを付けます。（他のチェックはそのまま）", "③＜個人貸出統計の再構成＞をクリックします。",
       "④集計結果パネルが表示されたら、集計結果に問題がないかを確認します。",
       "⑤問題がなければ、＜結果を登録する＞をクリックして、統計値を書き換えます。"}};
  for (const QStringList& c : columns) {
    auto* col = new QVBoxLayout;
    for (const QString& t : c) col->addWidget(Text(t, Phelp));
    // The columns differ in length, 7 texts in the first and 6 in the other two. The stretch takes
    // up the rest, so that the steps start at the same height.
    col->addStretch();
    cols->addLayout(col);
  }
  v->addLayout(cols, 1);
  LclosePhelp = new ui::ClickLabel(QStringLiteral("ヘルプを閉じる"), Phelp);
  LclosePhelp->setLinkStyle();
  v->addWidget(LclosePhelp);
  Phelp->hide();
}

// Ties a text to a control and watches its events; eventFilter looks the text up by the control's
// address. Mouse tracking is needed because Qt otherwise sends move events just while a button is
// held.
void TMainForm::Explain(QObject* control, const QString& text) {
  explanations_.insert(control, text);
  control->installEventFilter(this);
  if (auto* w = qobject_cast<QWidget*>(control)) w->setMouseTracking(true);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    // The branch order matters. Ptoukei and BcloseBCP are in explanations_ too, so they must be
    // caught before the general lookup, or their text would go to Lexp on the main panel instead
    // of the line beside the change button.
    if (watched == Bchtoukei) {
      const QString y = CBnendo->currentText();
      const int view = currentView();
      // The year entry starts the sentence: in view 1 the entry 2016 gives "2016年度の月･組･分類別…". The
      // user view adds no 年度, since its entry is normally 全年度, which already ends in it.
      Lhenkoumode->setText(view == 1   ? y + QStringLiteral("年度の月･組･分類別貸出統計を修正します。")
                           : view == 2 ? y + QStringLiteral("年度の図書貸出データを修正します。")
                           : view == 3 ? y + QStringLiteral("の利用者貸出データを修正します。")
                                       : QString());
    } else if (watched == Ptoukei || watched == BcloseBCP) {
      Lhenkoumode->setText(explanations_.value(watched));
    } else if (explanations_.contains(watched)) {
      Lexp->setText(explanations_.value(watched));
    }
  }
  // The filter just reads the events and passes them on, so the controls still react to the mouse
  // as usual.
  return QMainWindow::eventFilter(watched, event);
}

// Prepares the state of the run in dependent steps: the years before the year box, the school
// shape before the class check and the grade entries, the class names before the controls that
// show them. A missing settings file is logged, and the window opens all the same.
void TMainForm::FormCreate() {
  // When the frame refuses the start, nothing is loaded and started_ is not set.
  if (!frame_->FormCreate()) return;
  CMkktoukei& p = program_;
  const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 1280, 800);
  MakeRebuildWorkFolder();
  if (!QFile::exists(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")))) {
    ui::ShowMessage(this, QStringLiteral("端末設定ファイルが見つかりません！"));
    frame::AppendOpLog(p.session, 1, QStringLiteral("211006"), QStringLiteral("端末設定ファイルリード：失敗"), QStringLiteral("不在"));
  }
  p.years = ListHistoryYears(platform::Now().date());
  CBnendo->addItems(p.years.entries);
  // Leaves no year chosen. YearChosen() tests for exactly this, so a check box clicked too early
  // gives a message instead of loading the first entry.
  CBnendo->setCurrentIndex(-1);
  // The result is not needed: without a settings file the shape has 6 grades and 10 classes, and
  // the steps below work with that.
  p.LoadSchoolGrades();
  // A school too large for the class table must not start the class recount. LoadYearRecords
  // repeats the check, because it sets the button's state again on each load.
  if (!SchoolShapeFits(p.shape)) {
    ui::ShowMessage(this, kSchoolShapeTooLargeText);
    BkouseiBCtoukei->setEnabled(false);
  }
  // The position in this box is the userSelection handed to the recounts, so the order must stay:
  // 0 all users, 1 general users, 2 staff, 3 all pupils, then grade g at 3 + g. Grade 2 is index
  // 5.
  CBcuser->addItems({QStringLiteral("全利用者"), QStringLiteral("一般利用者"), QStringLiteral("職員"), QStringLiteral("全生徒")});
  for (int g = 1; g <= std::min(p.shape.grades, kMaxGrades); ++g) CBcuser->addItem(QString::number(g) + QStringLiteral(" 年"));
  if (!QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"))))
    frame::AppendOpLog(p.session, 1, QStringLiteral("211005"), QStringLiteral("システム設定ファイルリード：失敗"), QStringLiteral("不在"));
  p.classNames = LoadClassNames();
  if (!p.classNames.names.isEmpty()) {
    LBclassname->addItems(p.classNames.names);
    LBclasslist->addItems(p.classNames.lines);
    for (QWidget* w : std::initializer_list<QWidget*>{Bclassname, LBclassname, Pclasslist}) w->show();
  }
  // Kept for the whole run: the title ranking over all years passes this flag to KasiLendCounts.
  p.rootMoved = CheckKasiDirIdou() == 1;
  Lkasidir->setVisible(p.rootMoved);
  // The window state: remembered while the statistics program's state file exists (as the suite kept it).
  state_.name = QStringLiteral("lxz_zsyuukei_1");
  remember_ = QFile::exists(platform::MapPath(frame::WindowStateFilePath(QStringLiteral("lxz_ztoukei_1"))));
  if (remember_) {
    // The stored state is merely read here. FormActivate applies it, once the window is activated.
    const QRect g = geometry();
    frame::LoadWindowState(state_, {g.width(), g.height(), g.x(), g.y()}, screen.width(), screen.height());
  }
  started_ = true;
}

// Applies the remembered geometry once, clearing applyPending so that a later activation does not
// undo the user's resizing. The two overlay panels are placed afterwards because they take their
// size from the central widget: an area of 800 by 500 gives panels of 788 by 488 at (6, 6).
void TMainForm::FormActivate() {
  if (remember_ && state_.applyPending) {
    const QRect g = geometry();
    const frame::Bounds b = frame::ApplyWindowState(state_, {g.width(), g.height(), g.x(), g.y()});
    setGeometry(b.left, b.top, b.width, b.height);
    state_.applyPending = false;
  }
  for (QTableWidget* g : {SGctoukei, SGktoukei}) WriteClassHeadings(g);
  Ptoukei->setGeometry(centralWidget()->rect().adjusted(6, 6, -6, -6));
  Phelp->setGeometry(centralWidget()->rect().adjusted(6, 6, -6, -6));
}

// Never refuses the close. The geometry is saved under the same condition as it was loaded, and
// then the frame is told of the end.
bool TMainForm::FormCloseQuery() {
  if (remember_) {
    const QRect g = geometry();
    frame::SaveWindowState(state_, {g.width(), g.height(), g.x(), g.y()}, true);
  }
  frame_->FormClose();
  return true;
}

// ---- record list ---------------------------------------------------------------------------------------------

bool TMainForm::YearChosen() const { return CBnendo->currentIndex() >= 0; }

// Packs the five kind boxes into the selection text Extract takes. It reads widgets, so it must be
// called on the window's thread, before a job starts.
QString TMainForm::Selection() const {
  return KindSelection(CBselhen->isChecked(), CBselkasi->isChecked(), CBselyoyaku->isChecked(),
                       CBselSkasi->isChecked(), CBselShen->isChecked());
}

// Index 0 means all years and leaves the user recount enabled; a single year enables the title
// recount and, if the school fits, the class recount. The boxes are read into filters and
// selection before the job, because its first function must not touch widgets.
void TMainForm::LoadYearRecords() {
  CMkktoukei& p = program_;
  const int index = CBnendo->currentIndex();
  const bool single = index >= 1;
  BkouseiKtoukei->setEnabled(!single);
  BkouseiBCtoukei->setEnabled(single && SchoolShapeFits(p.shape));
  BkouseiTtoukei->setEnabled(single);
  const HistoryFilters filters{CBdelhusei->isChecked(), CBdelnoid->isChecked()};
  const QString selection = Selection();
  // The history of the year, or of every year (seconds on a share), is read off the window's thread, which
  // paints under the wait cursor (ui/LongJob.h); the record list shows no row until it is made anew.
  model_->Freeze(true);
  // Held by both functions of the job, so the result lives as long as either of them; a local
  // variable could be gone when they run.
  auto rc = std::make_shared<int>(0);
  ui::LongJob::Of(this).Run(
      [&p, rc, index, filters, selection](ui::LongJob&) {
        *rc = p.LoadYearRecords(index, filters);
        if (*rc == 0) p.Extract(selection);
      },
      [this, &p, rc, single] {
        // Unfrozen before the result is looked at, so the grid comes back also when no line was
        // found. In that case Extract has not run and the count label keeps its former text.
        model_->Freeze(false);
        if (*rc != 0) {
          ui::ShowMessage(this, single ? QStringLiteral("この年度の貸出記録はありません！") : QStringLiteral("貸出記録はありません！"));
          return;
        }
        Lselnum->setText(QStringLiteral("抽出数：") + QString::number(p.rows.size()));
      });
}

void TMainForm::CBnendoClick() { LoadYearRecords(); }

// Loads the year again, since the removal filters are applied while reading. Without a year the
// box keeps its new state, which the next load picks up.
void TMainForm::CBdelhuseiClick() {
  if (!YearChosen()) {
    ui::ShowMessage(this, QStringLiteral("最初に処理する年度を指定して下さい。"));
    return;
  }
  LoadYearRecords();
}

void TMainForm::CBselhenClick() {
  if (!YearChosen()) {
    ui::ShowMessage(this, QStringLiteral("最初に処理する年度を指定して下さい。"));
    return;
  }
  // The extraction runs here on the window's thread, without a job, so the wait cursor must be set
  // by hand.
  WaitCursor wait;
  program_.Extract(Selection());
  model_->Reload();
  Lselnum->setText(QStringLiteral("抽出数：") + QString::number(program_.rows.size()));
}

// Changes the class cells in the list itself, so it has to come before the class recount, which
// counts these rows and needs numbers for the classes.
void TMainForm::BclassnameClick() {
  program_.ClassNamesToNumbers();
  model_->Reload();
}

// Without a current row, -1 goes to RemoveRow, which returns false, and nothing changes. Otherwise
// the same row number is selected again and now holds the next record, so repeated clicks remove
// one after another. Removing row 2 of 5 selects the former row 3; removing the last, row 4,
// leaves no selection, as 4 is not below 4.
void TMainForm::LdelselClick() {
  const int row = SGdata->currentIndex().isValid() ? SGdata->currentIndex().row() : -1;
  if (!program_.RemoveRow(row)) return;
  model_->Reload();
  if (row < model_->rowCount()) SGdata->setCurrentIndex(model_->index(row, 0));
  Lselnum->setText(QStringLiteral("抽出数：") + QString::number(program_.rows.size()));
}

// Writes the list as it stands, after the filters, the removals and the class conversion. A
// cancelled dialog changes nothing.
void TMainForm::BsavelistClick() {
  ui::FileDialogOptions opt;
  opt.defaultExt = QStringLiteral("csv");
  opt.filter = QStringLiteral("csvファイル|*.csv|txtファイル|*.txt");
  const ui::FileChoice choice = ui::SaveFileDialog(this, opt);
  if (!choice.ok) return;
  if (platform::SaveTextLines(choice.path, program_.ListLines()) == 0)
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  else
    ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
}

// ---- recounts and the result panel -----------------------------------------------------------------------------

int TMainForm::currentView() const {
  // Asks the widgets instead of keeping a separate number. isVisible() is also false under a
  // hidden parent, so the help sheet, which hides the result panel, gives 0 as well. The values 1
  // classes, 2 titles and 3 users choose the commit.
  if (!Ptoukei->isVisible()) return 0;
  return PtoukeiBC->isVisible() ? 1 : PtoukeiBK->isVisible() ? 2 : PtoukeiBI->isVisible() ? 3 : 0;
}

// Used by the class and title recounts, which belong to a year named in the heading. The user
// choice is hidden for titles, as it has no meaning there.
void TMainForm::ShowYearView(QFrame* view, bool userChoice) {
  LnendoBC->setText(CBnendo->currentText() + QStringLiteral("年度"));
  LnendoBC->show();
  ShowView(view);
  Pusersel->setVisible(userChoice);
  LsgUp->setText(kCountTexts[0]);
  LsgDown->setText(kCountTexts[1]);
}

// One loop shows the wanted view and hides the other two, so currentView() finds a single one.
void TMainForm::ShowView(QFrame* view) {
  for (QFrame* f : {PtoukeiBC, PtoukeiBK, PtoukeiBI}) f->setVisible(f == view);
  Ptoukei->show();
  Ptoukei->raise();
  Lexplain->setText(view == PtoukeiBC
                        ? QStringLiteral("上の「現在の集計値」を、下の「今回の集計値」で置き換える場合は、＜統計値を変更する＞をクリックして下さい。")
                        : QStringLiteral("上の「資料記録による集計値」を、下の「貸出統計による集計値」で置き換える場合は、＜統計値を変更する＞をクリックして下さい。"));
}

// Fills both class grids for the current userSelection. It reads the stored file and the work file
// of the last recount and counts no records, so a change of the user group can call it again
// without a new recount.
void TMainForm::CompareClasses() {
  // The year of the recount, not the one in the year box, so that both files belong to the rows
  // that were counted.
  const int year = classYear_;
  const SchoolShape& shape = program_.shape;
  for (QTableWidget* g : {SGctoukei, SGktoukei}) PrepareClassRows(g, userSelection, shape);
  for (QTableWidget* g : {SGctoukei, SGktoukei}) {
    const QStringList h = ClassTableHeadings(userSelection, shape);
    // Row 0 holds the headings written by WriteClassHeadings, so heading r goes to row r + 1.
    for (int r = 0; r < h.size(); ++r) SetCell(g, r + 1, 14, h[r]);
  }
  ClassGroupTable t;
  const QString current = KtoukeiPath(year);
  const int stored = SumKtoukeiDays(current, userSelection, 1, 372, shape, CleanStoredDay, t);
  // Three outcomes: 0 notes the path and shows the table, -1 does neither, and another value notes
  // the path but leaves the table unshown. The rebuilt file below is treated alike, with its own
  // cleaning rule for the days.
  if (stored != -1) LoldTKfnm->setText(current);
  if (stored == 0) ShowClassTable(SGctoukei, LkasiGK, ClassTableOf(t, userSelection, shape));
  const QString rebuilt = RebuiltKtoukeiPath(year);
  const int rc = SumKtoukeiDays(rebuilt, userSelection, 1, 372, shape, CleanRecountedDay, t);
  if (rc != -1) LnewTKfnm->setText(rebuilt);
  if (rc == 0) ShowClassTable(SGktoukei, LkasiGK_K, ClassTableOf(t, userSelection, shape));
}

void TMainForm::BkouseiBCtoukeiClick() {
  // Setting the index in code does not call CBcuserClick, so userSelection must be set by hand to
  // stay in step with the box.
  CBcuser->setCurrentIndex(0);
  userSelection = 0;
  // Remembered for the comparison and the commit, which may come much later. It is the year the
  // list was loaded from.
  classYear_ = program_.loadedYear;
  // The recount writes the year's work statistics off the window's thread, which paints under the wait
  // cursor until the comparison is shown (ui/LongJob.h).
  auto rc = std::make_shared<int>(0);
  ui::LongJob::Of(this).Run(
      [this, rc, year = classYear_](ui::LongJob&) {
        *rc = BuildRecountedDayStatistics(program_.rows, year, program_.shape);
      },
      [this, rc] {
        // Back on the window's thread. The comparison reads the work file the job wrote, so it
        // cannot start earlier.
        if (*rc < 0) ui::ShowMessage(this, kRecountFailedText);
        ShowYearView(PtoukeiBC, true);
        CompareClasses();
      });
}

void TMainForm::BkouseiTtoukeiClick() {
  // The title of a single year gives its number; 0 is treated below as all years. The value is
  // kept in titleYear_, so that the commit writes the year that was ranked.
  const int year = platform::FieldInt(CBnendo->currentText());
  titleYear_ = year;
  // Emptied from row 1 before the job, so an earlier ranking is not taken for the new one while it
  // is being made.
  for (QTableWidget* g : {SGctoukeiB, SGktoukeiB}) {
    ClearCells(g, 1, kTitleGridRows - 1, 0, 9);
    const QStringList h{QStringLiteral(" 順位"), QStringLiteral(" 登録番号"), QStringLiteral(" タイトル"), QStringLiteral(" 回数")};
    for (int c = 0; c < h.size(); ++c) SetCell(g, 0, c, h[c]);
  }
  // The rankings read the title counters, or every lending record for all years (seconds on a share), off
  // the window's thread, which paints under the wait cursor until they are shown (ui/LongJob.h).
  struct Rankings {
    std::vector<TitleRow> current, recounted;
    int written = 0;
  };
  auto r = std::make_shared<Rankings>();
  ui::LongJob::Of(this).Run(
      [this, r, year](ui::LongJob&) {
        const int schoolYear = program_.years.schoolYear;
        // For one year the upper ranking comes from the stored totals and the lower one from the
        // listed rows, whose recount also writes counters. For all years the lending counts are
        // compared with the stored totals and no row is counted, so written stays 0 and no failure
        // is told.
        if (year != 0) {
          r->current = TitleRowsOf(RankPlaces(RankCurrentTitleTotals(year, schoolYear)), TitleRowMode::KnownOnly);
          r->recounted = TitleRowsOf(RankPlaces(RecountTitleMonthCounters(program_.rows, &r->written)),
                                     TitleRowMode::KnownOnly);
        } else {
          r->current = TitleRowsOf(RankPlaces(KasiLendCounts(program_.rootMoved)), TitleRowMode::KnownOnly);
          r->recounted = TitleRowsOf(RankPlaces(RankCurrentTitleTotals(0, schoolYear)), TitleRowMode::KnownOnly);
        }
      },
      [this, r] {
        ShowTitleRows(SGctoukeiB, r->current);
        ShowTitleRows(SGktoukeiB, r->recounted);
        if (r->written < 0) ui::ShowMessage(this, kRecountFailedText);
        ShowYearView(PtoukeiBK, false);
      });
}

// Fills the two user rankings for one group. It runs again in full whenever the group changes in
// the user view, since the recount itself takes the selection.
void TMainForm::RecountUsers(int selection, int year) {
  Q_UNUSED(year);  // every row of the list counts, whatever its year
  CMkktoukei& p = program_;
  for (QTableWidget* g : {SGctoukeiI, SGktoukeiI}) {
    ClearCells(g, 1, kTitleGridRows - 1, 0, 9);
    const QStringList h{QStringLiteral(" 順位"), QStringLiteral(" ID"), QStringLiteral(" 所属(現年組)"), QStringLiteral(" 氏名"), QStringLiteral(" 冊数")};
    for (int c = 0; c < h.size(); ++c) SetCell(g, 0, c, h[c]);
  }
  // The users' summaries are read and recounted off the window's thread, which paints under the wait cursor
  // until the two rankings are shown (ui/LongJob.h).
  struct Rankings {
    std::vector<UserRankEntry> current, recounted;
    bool currentRead = false, recountedRead = false;
  };
  auto r = std::make_shared<Rankings>();
  ui::LongJob::Of(this).Run(
      [&p, r, selection](ui::LongJob&) {
        // The order counts: the stored ranking is read first, then the recount is made, and the
        // call with true reads its result. The lower ranking is valid only if both the recount and
        // this reading return 0.
        r->currentRead = RankUserStatistics(selection, p.years.schoolYear, p.shape, false, r->current) == 0;
        const int rc = RecountUserCounts(p.rows, selection, p.shape);
        r->recountedRead = RankUserStatistics(selection, p.years.schoolYear, p.shape, true, r->recounted) == 0 && rc == 0;
      },
      [this, &p, r] {
        // The stored ranking is shown even when the recount fails; the lower grid then stays empty
        // from the clearing above, so no older result can be committed from it.
        if (r->currentRead) ShowUserRows(SGctoukeiI, UserRowsOf(r->current, p.schoolNumber, UserPositions::Competition));
        if (!r->recountedRead) {
          ui::ShowMessage(this, kRecountFailedText);
          return;
        }
        ShowUserRows(SGktoukeiI, UserRowsOf(r->recounted, p.schoolNumber, UserPositions::Competition));
      });
}

void TMainForm::BkouseiKtoukeiClick() {
  CBcuser->setCurrentIndex(0);
  userSelection = 0;
  LnendoBC->hide();
  // Shown before the job, unlike the other two recounts, so the panel stands with cleared grids
  // until the rankings arrive. The year label is hidden because the counts are not tied to one
  // year.
  ShowView(PtoukeiBI);
  Pusersel->show();
  LsgUp->setText(kCountTexts[0]);
  LsgDown->setText(kCountTexts[1]);
  RecountUsers(0, 0);
}

// In the class view the files are summed again for the group; in the user view the records are
// recounted. In the other states the choice is just remembered.
void TMainForm::CBcuserClick() {
  userSelection = CBcuser->currentIndex();
  const int view = currentView();
  if (view == 1) {
    CompareClasses();
  } else if (view == 3) {
    LsgUp->setText(kUserCountTexts[0]);
    LsgDown->setText(kUserCountTexts[1]);
    RecountUsers(userSelection, platform::FieldInt(CBnendo->currentText()));
  }
}

void TMainForm::BcloseBCPClick() { Ptoukei->hide(); }

void TMainForm::BchtoukeiClick() {
  if (ui::AskYesNo(this, QStringLiteral("統計値更新の確認"),
                   QStringLiteral("再集計した貸出統計を、有効な統計として保存します。現在の統計値は上書きされるので注意してください。実行してよろしいか?")) != ui::Answer::Yes)
    return;
  CMkktoukei& p = program_;
  const int view = currentView();
  std::vector<UserTotal> totals;
  if (view == 3) {
    // The totals come from the lower grid itself, ID in column 1 and count in column 4, so what is
    // written is what the librarian sees, limited to the chosen group. Row 0 is the heading, and
    // rows that give no total are skipped.
    for (int r = 1; r < kTitleGridRows; ++r) {
      UserTotal t;
      if (UserTotalOfId(CellText(SGktoukeiI, r, 1), platform::FieldInt(CellText(SGktoukeiI, r, 4)), t)) totals.push_back(t);
    }
  }
  // The commit rewrites the statistics under their locks off the window's thread, which paints under the
  // wait cursor until it tells its end (ui/LongJob.h).
  struct Commit {
    // The starting value is a refusal, so with no view open the job commits nothing and does not
    // report success.
    int rc = kCommitRefusedYear, failures = 0;
    RebuildSnapshot stored;  // what the next commit compares with, once this one is written
  };
  auto c = std::make_shared<Commit>();
  ui::LongJob::Of(this).Run(
      [&p, c, view, totals, classYear = classYear_, titleYear = titleYear_](ui::LongJob&) {
        // Each commit gets the snapshot taken before the records were read. This is how a change
        // made to the stored files since then can be told, which ends in kCommitChanged.
        if (view == 1) c->rc = CommitRecountedKtoukei(p.session, classYear, p.snapshot);
        else if (view == 2) c->rc = CommitRecountedTitles(p.session, titleYear, p.snapshot, &c->failures);
        else if (view == 3) c->rc = CommitRecountedUsers(p.session, totals, p.snapshot, &c->failures);
        // Taken after a successful write. With the old snapshot, a second commit would meet the
        // files this one has just changed and take them for a change from elsewhere.
        if (c->rc == 0) c->stored = TakeRebuildSnapshot(p.snapshot.year);
      },
      [this, &p, c] {
        const int rc = c->rc;
        if (rc == 0) {
          ui::ShowMessage(this, QStringLiteral("更新しました。"));
          // Replaced here on the window's thread, after the job. On another result the old
          // snapshot stays, so the next commit is still held against the files as they were when
          // read.
          p.snapshot = std::move(c->stored);
        } else if (rc == kCommitChanged) {
          ui::ShowMessage(this, kCommitChangedText);
        } else if (rc == kCommitRefusedYear) {
          ui::ShowMessage(this, kCommitRefusedYearText);
        } else if (rc == kCommitLockRefused) {
          ui::ShowMessage(this, QStringLiteral("他の端末が貸出統計を更新しています。しばらくしてから実行して下さい。"));
        } else {
          // The count stays 0 for the class view, whose commit reports none.
          ui::ShowMessage(this, kCommitFailedText + QStringLiteral("\n変更できなかったファイル・利用者：") +
                                    QString::number(c->failures));
        }
      });
}

// ---- backup, version -------------------------------------------------------------------------------------------

void TMainForm::BkasiBKClick() {
  // A copy of every lending file off the window's thread, which paints under the wait cursor (ui/LongJob.h).
  auto r = std::make_shared<BackupResult>();
  ui::LongJob::Of(this).Run([r, digits = program_.years.dateDigits](ui::LongJob&) { *r = BackupLendingData(digits); },
                            [this, r] {
                              // Switched off after the run whatever its result, and this code does
                              // not switch it on again, so the window makes one backup.
                              BkasiBK->setEnabled(false);
                              // 0 means all was copied. -1 means the folder could not be made, so
                              // no folder is named. Other codes mean that some files are missing
                              // from the copy, and the folder is named so it can be looked at.
                              if (r->code == 0)
                                ui::ShowMessage(this, QStringLiteral("貸出データを、次のフォルダーにバックアップしました。\n") + r->folder);
                              else if (r->code == -1)
                                ui::ShowMessage(this, QStringLiteral("バックアップフォルダーを作成できませんでした！"));
                              else
                                ui::ShowMessage(this, QStringLiteral("バックアップできなかったファイルがあります！\n") + r->folder);
                            });
}

void TMainForm::LverClick() {
  ui::ShowMessage(this, QString::fromLatin1(kLxBuildText) + QStringLiteral("\nLXBASEV4 lx4mkktoukei.exe"));
}

}  // namespace lx::mkktoukei
