/*
 * Shows the lending statistics of another school year in three tabs: class and month table, title
 * rankings, user ranking. The constructor builds the widgets and lists the year folders once; the
 * dialog is then shown again and again, and each showing resets the selectors while the grids keep
 * their last contents. The refresh button takes over the chosen year into program_.otherYear and
 * reads all the tables in a background job. After that each selector handler stores its choice and
 * redraws its own table directly, for the year last taken over.
 */
#include "U_tanendo.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "windows/lendingviews/StatisticsGrids.h"
#include "U_ktoukei.h"
#include "platform/CommaText.h"
#include "store/lending/LendingPaths.h"
#include "ui/CutText.h"
#include "ui/FormScaler.h"
#include "ui/LongJob.h"

namespace lx::ktoukei {

using namespace store::lending;
using namespace lendingviews;

namespace {
// Used both as the opening text of the year box and as the text its width is measured by, so the
// two stay in step.
const QString kChooseYearText = QStringLiteral("選んで下さい");
}  // namespace

TTanendoDialog::TTanendoDialog(CKtoukei& program, TMainForm* owner)
    : QDialog(owner), program_(program), owner_(owner) {
  setWindowTitle(QStringLiteral("他年度の貸出統計"));
  resize(885, 578);
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("統計年度："), this));
  CBktknendo = new QComboBox(this);
  // Editable so that the box can show a prompt that is not one of its entries; a typed year is
  // therefore accepted as well as a listed one.
  CBktknendo->setEditable(true);
  CBktknendo->setToolTip(QStringLiteral("参照する統計年度を選択して下さい。リストに無い年度の統計はありません。"));
  top->addWidget(CBktknendo);
  auto* Label1 = new QLabel(
      QStringLiteral("他年度の貸出統計の表示で示される「学年」は、実際の学年とずれる場合があります。"), this);
  top->addWidget(Label1);
  top->addStretch();
  v->addLayout(top);
  PCtoukei = new QTabWidget(this);
  PCtoukei->setObjectName(QStringLiteral("PCtoukei"));
  auto* cp = new QWidget;
  auto* tp = new QWidget;
  auto* up = new QWidget;
  PCtoukei->addTab(cp, QStringLiteral("クラス別月別分類別統計　"));
  PCtoukei->addTab(tp, QStringLiteral("図書貸出統計　"));
  PCtoukei->addTab(up, QStringLiteral("個人貸出統計　"));
  v->addWidget(PCtoukei, 1);
  // Class page
  auto* cv = new QVBoxLayout(cp);
  auto* ct = new QHBoxLayout;
  CBcmonth = new QComboBox(cp);
  CBcmonth->addItems(MonthEntries());
  CBcuser = new QComboBox(cp);
  Bcsaihyouzi = new QPushButton(QStringLiteral("画面更新"), cp);
  ct->addWidget(CBcmonth);
  ct->addWidget(CBcuser);
  ct->addWidget(Bcsaihyouzi);
  ct->addStretch();
  cv->addLayout(ct);
  SGctoukei = NewStatisticsGrid(cp, kClassGridRows, kClassGridCols);
  cv->addWidget(SGctoukei, 1);
  auto* cb = new QHBoxLayout;
  cb->addWidget(new QLabel(QStringLiteral("貸出数合計："), cp));
  LkasiGK = new QLabel(cp);
  cb->addWidget(LkasiGK);
  cb->addStretch();
  cv->addLayout(cb);
  // Title page
  auto* th = new QHBoxLayout(tp);
  auto* tl = new QVBoxLayout;
  tl->addWidget(new QLabel(QStringLiteral("通算貸出回数上位:"), tp));
  SGtuusan = NewStatisticsGrid(tp, kTitleGridRows, kTitleGridCols);
  tl->addWidget(SGtuusan, 1);
  th->addLayout(tl, 1);
  auto* tr = new QVBoxLayout;
  auto* trt = new QHBoxLayout;
  trt->addWidget(new QLabel(QStringLiteral("年度内貸出回数上位:"), tp));
  CBtmonth = new QComboBox(tp);
  CBtmonth->addItems(MonthEntries());
  trt->addWidget(CBtmonth);
  tr->addLayout(trt);
  SGtnendo = NewStatisticsGrid(tp, kTitleGridRows, kTitleGridCols);
  tr->addWidget(SGtnendo, 1);
  th->addLayout(tr, 1);
  // User page
  auto* uv = new QVBoxLayout(up);
  auto* ut = new QHBoxLayout;
  CBkmonth = new QComboBox(up);
  CBkmonth->addItems(PeriodEntries());
  CBkuser = new QComboBox(up);
  Bksaihyouzi = new QPushButton(QStringLiteral("画面更新"), up);
  ut->addWidget(CBkmonth);
  ut->addWidget(CBkuser);
  ut->addWidget(Bksaihyouzi);
  ut->addStretch();
  uv->addLayout(ut);
  SGktoukei = NewStatisticsGrid(up, kUserGridRows, kUserGridCols);
  uv->addWidget(SGktoukei, 1);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BBclose);
  v->addLayout(bottom);

// #w turns the variable's name into the object name, so renaming a member also renames the widget
// for whatever finds it by name, such as a scripted click.
#define LX_NAME(w) w->setObjectName(QStringLiteral(#w))
  setObjectName(QStringLiteral("TTanendoDialog"));
  LX_NAME(Label1); LX_NAME(CBktknendo); LX_NAME(CBcmonth); LX_NAME(CBcuser); LX_NAME(Bcsaihyouzi); LX_NAME(SGctoukei);
  LX_NAME(SGtuusan); LX_NAME(SGtnendo); LX_NAME(CBtmonth); LX_NAME(CBkmonth); LX_NAME(CBkuser);
  LX_NAME(Bksaihyouzi); LX_NAME(SGktoukei); LX_NAME(BBclose);
#undef LX_NAME
  connect(Bcsaihyouzi, &QPushButton::clicked, this, &TTanendoDialog::BcsaihyouziClick);
  // activated fires for a choice by the user and not for setCurrentIndex, which lets FormActivate
  // and the refresh set the boxes without starting a read for each one.
  connect(CBcmonth, &QComboBox::activated, this, &TTanendoDialog::CBcmonthClick);
  connect(CBcuser, &QComboBox::activated, this, &TTanendoDialog::CBcuserClick);
  connect(CBtmonth, &QComboBox::activated, this, &TTanendoDialog::CBtmonthClick);
  connect(CBkmonth, &QComboBox::activated, this, &TTanendoDialog::CBkmonthClick);
  connect(CBkuser, &QComboBox::activated, this, &TTanendoDialog::CBkuserClick);
  connect(Bksaihyouzi, &QPushButton::clicked, this, &TTanendoDialog::BksaihyouziClick);
  // reject ends in done(), so closing by this button also passes the saving of the window state
  // there.
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);

  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TTanendoDialog::ResizeKit1ExitResize);

  // FormCreate
  WriteTitleHeadings(SGtuusan);
  WriteTitleHeadings(SGtnendo);
  WriteUserHeadings(SGktoukei);
  // Only years with a statistics folder are offered: with folders 2012, 2014 and 2016 the box
  // lists exactly these three. A folder created later does not appear until the dialog is
  // constructed anew.
  for (int y = 2010; y <= 2049; ++y)
    if (QFileInfo(Native(KasitoukeiYearFolder(y))).isDir()) CBktknendo->addItem(QString::number(y));
  // Adding the first entry to an empty box selects it, so the selection is removed here. The
  // prompt has to be set after this, because changing the index also replaces the edit text.
  CBktknendo->setCurrentIndex(-1);
  CBktknendo->setEditText(kChooseYearText);
  FitYearBox();
  // The state is only loaded here; FormActivate applies it, and only while the main window is set
  // to remember window states.
  place_.Load(this, QStringLiteral("lxz_ktoukei_2"));
}

void TTanendoDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TTanendoDialog::FormActivate() {
  // The class headings are copied from the main window's grid, so that grid must have its heading
  // row filled before this dialog is shown.
  for (int c = 1; c <= 12; ++c) SetCell(SGctoukei, 0, c, CellText(owner_->SGctoukei, 0, c));
  const QStringList groups = UserGroupEntries(program_.shape.grades);
  for (QComboBox* box : {CBcuser, CBkuser}) {
    box->clear();
    box->addItems(groups);
    // Position 3 is "全生徒", matching the group number stored below. The bound keeps the index
    // inside a shorter list, and an empty list gives -1, no selection.
    box->setCurrentIndex(std::min<int>(3, box->count() - 1));
  }
  classGroup = userGroup = 3;
  classMonth = 0;
  // 99 is the all-time period, the one PeriodOfEntry gives for entry 0, so the field agrees with
  // the box reset below.
  period = 99;
  CBcmonth->setCurrentIndex(0);
  CBtmonth->setCurrentIndex(0);
  CBkmonth->setCurrentIndex(0);
  if (owner_->rememberWindowState()) place_.Apply();
}

void TTanendoDialog::done(int r) {
  // Saved before the base class hides the dialog, whichever way it is closed.
  if (owner_->rememberWindowState()) place_.Save(true);
  QDialog::done(r);
}

void TTanendoDialog::ResetWindowState() { place_.Reset(); }

void TTanendoDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  RescaleStatisticsGrids(SGctoukei, SGtuusan, SGtnendo, SGktoukei, horizontal, vertical);
  // The minimum width was measured in the font before the resize, so it is measured again.
  FitYearBox();
}

void TTanendoDialog::FitYearBox() {
  // The year box lists four-digit years but opens on "選んで下さい": it is made wide enough for that text in
  // the font it has now.
  QStyleOptionComboBox option;
  option.initFrom(CBktknendo);
  option.editable = true;
  // The content size covers only the text; sizeFromContents adds the style's frame and arrow,
  // without which the prompt would be cut.
  const QSize text(ui::LineEditWidthFor(*CBktknendo->lineEdit(), kChooseYearText), CBktknendo->fontMetrics().height());
  CBktknendo->setMinimumWidth(
      CBktknendo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, CBktknendo).width());
}

void TTanendoDialog::ShowClassPage() {
  PrepareClassRows(SGctoukei, classGroup, program_.shape);
  // Days are numbered with 31 to every month: 5 April is 3 * 31 + 5 = 98 and March ends at 93. 1
  // to 372 therefore spans the whole year.
  int first = 1, last = 372;
  DayRangeOfMonth(classMonth, first, last);
  ClassGroupTable t;
  // Zero means the year's statistics were read; with any other result no table is built from t.
  if (program_.SumDays(program_.otherYear, classGroup, first, last, t) == 0)
    ShowClassTable(SGctoukei, LkasiGK, ClassTableOf(t, classGroup, program_.shape));
}

void TTanendoDialog::ShowTitles() {
  ShowTitleRows(SGtuusan, TitleRowsOf(RankPlaces(KasiLendCounts(program_.rootMoved)), TitleRowMode::DenseEveryRow));
  CBtmonthClick();
}

void TTanendoDialog::ShowUsers() {
  bool ok = true;
  const auto rows = program_.RankUsers(program_.otherYear, userGroup, period, &ok);
  // Cleared before ok is tested, so a failed read leaves an empty ranking instead of the previous
  // one, and a shorter ranking leaves no old rows below it. Row 0 holds the headings and stays.
  ClearCells(SGktoukei, 1, kUserGridRows - 1, 0, 4);
  if (ok) ShowUserRows(SGktoukei, rows);
}

void TTanendoDialog::BcsaihyouziClick() {
  // The year changes only here. Picking another year in the box has no effect on the selectors'
  // tables until this button is pressed.
  program_.otherYear = platform::FieldInt(CBktknendo->currentText());
  const QStringList groups = UserGroupEntries(program_.shape.grades);
  for (QComboBox* box : {CBcuser, CBkuser}) {
    // clear() drops the selection, so the group is put back from the field. With three grades
    // there are seven entries, and a kept 6, grade 3, stays 6.
    const int keep = box == CBcuser ? classGroup : userGroup;
    box->clear();
    box->addItems(groups);
    box->setCurrentIndex(std::min<int>(keep, box->count() - 1));
  }
  // The year's tables read its statistics, the lending records and the users' summaries (seconds on a
  // share) off the window's thread, which paints under the wait cursor until they are shown (ui/LongJob.h).
  struct Tables {
    // Starts as not read; only a 0 from SumDays lets the class table be shown.
    int classRead = -1;
    ClassTableView classes;
    std::vector<TitleRow> allTime, year;
    bool usersRead = true;
    std::vector<UserRow> users;
  };
  // Shared by both steps of the job, since this function's locals may be gone before they run.
  auto t = std::make_shared<Tables>();
  int first = 1, last = 372;
  DayRangeOfMonth(classMonth, first, last);
  // CBtmonth is a widget and is read here, in the window's thread. The copied group makes the rows
  // prepared afterwards belong to the group that was summed, even if classGroup has changed by
  // then.
  const int year = program_.otherYear, group = classGroup, titleMonth = CBtmonth->currentIndex();
  ui::LongJob::Of(this).Run(
      [this, t, year, group, first, last, titleMonth](ui::LongJob&) {
        ClassGroupTable sums;
        t->classRead = program_.SumDays(year, group, first, last, sums);
        if (t->classRead == 0) t->classes = ClassTableOf(sums, group, program_.shape);
        // This ranking counts all lendings from the lending records and takes no year, so it does
        // not depend on the year chosen.
        t->allTime = TitleRowsOf(RankPlaces(KasiLendCounts(program_.rootMoved)), TitleRowMode::DenseEveryRow);
        t->year = TitleRowsOf(RankPlaces(TtkYearCounts(year, titleMonth)), TitleRowMode::DenseKnownRows);
        t->users = program_.RankUsers(year, userGroup, period, &t->usersRead);
      },
      [this, t, group] {
        // Widgets are touched only in this second step, in the window's thread; the first step
        // just fills t.
        PrepareClassRows(SGctoukei, group, program_.shape);
        if (t->classRead == 0) ShowClassTable(SGctoukei, LkasiGK, t->classes);
        ShowTitleRows(SGtuusan, t->allTime);
        ShowTitleRows(SGtnendo, t->year);
        ClearCells(SGktoukei, 1, kUserGridRows - 1, 0, 4);
        if (t->usersRead) ShowUserRows(SGktoukei, t->users);
      });
}

void TTanendoDialog::CBcmonthClick() {
  // The list begins with the whole year and then runs from April, so the position is not the
  // month: entry 12 is March, days 63 to 93.
  classMonth = MonthOfEntry(CBcmonth->currentIndex());
  ShowClassPage();
}

void TTanendoDialog::CBcuserClick() {
  // Here the position is the group number itself: 3 is all pupils, 4 is grade 1.
  classGroup = CBcuser->currentIndex();
  ShowClassPage();
}

void TTanendoDialog::CBtmonthClick() {
  const PlaceCountTable counts = TtkYearCounts(program_.otherYear, CBtmonth->currentIndex());
  // Equal counts share a rank: two titles lent 3 times each both show 1.
  ShowTitleRows(SGtnendo, TitleRowsOf(RankPlaces(counts), TitleRowMode::DenseKnownRows));
}

void TTanendoDialog::CBkmonthClick() {
  // Entry 0 gives 99, all time, and entry 13 gives 3, March.
  period = PeriodOfEntry(CBkmonth->currentIndex());
  ShowUsers();
}

void TTanendoDialog::CBkuserClick() {
  userGroup = CBkuser->currentIndex();
  ShowUsers();
}

void TTanendoDialog::BksaihyouziClick() {
  // Both choices are taken from the boxes again, so the ranking matches what they show; the year
  // is still program_.otherYear, not the text in the year box.
  period = PeriodOfEntry(CBkmonth->currentIndex());
  userGroup = CBkuser->currentIndex();
  ShowUsers();
}

}  // namespace lx::ktoukei
