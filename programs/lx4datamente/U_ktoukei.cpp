/*
 * Lets the user inspect and correct three kinds of lending counts, one per tab: by day and class,
 * by title, and by user. Choosing a year makes a work copy of the day statistics; the grids show
 * that copy through the current thresholds, corrections are written into it, and only
 * BsaveKTKClick commits it to the stored statistics. The title tab reads the stored block file
 * directly and has it clipped there. The user tab works through the user member, which holds a
 * stored, a recounted and an adjusted record of the selected person. Writes to stored statistics
 * first pass Refused, and closing the dialog removes the work copy.
 */
#include "U_ktoukei.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "FloatingPanel.h"
#include "ui/ClickLabel.h"

#include "platform/CommaText.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/StatisticsCorrection.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"

namespace lx::datamente {

namespace ktk = store::lending::ktk;
using store::lending::kKtkSize;

namespace {

// The boxes of the dialog's opening come once the dialog stands drawn on the screen (at most two seconds
// on): shown from its opening, a box kept the dialog black behind it until it was answered.
void SayOnceDrawn(const QPointer<QWidget>& d, const QStringList& texts, int tries = 0) {
  // The QPointer turns null when the dialog is destroyed, so a late timer call ends here instead
  // of touching a dead widget. A dialog hidden meanwhile loses its messages too.
  if (!d || !d->isVisible() || texts.isEmpty()) return;
  // 200 tries at 10 ms each make up the two seconds; after that the boxes come even if the window
  // was not reported as exposed.
  if (!(d->windowHandle() && d->windowHandle()->isExposed()) && tries < 200) {
    QTimer::singleShot(10, d, [d, texts, tries] { SayOnceDrawn(d, texts, tries + 1); });
    return;
  }
  // repaint draws at once, whereas update would wait for the event loop and leave the dialog
  // undrawn under the first box.
  d->repaint();
  for (const QString& t : texts) ui::ShowMessage(d, t);
}
// The order is that of the group index k in the statistics records: group k stands in column k + 1
// of the day grids.
const char* const kGroups[] = {"総記", "哲学", "歴史", "社会", "自然", "技術", "産業", "芸術", "言語", "文学", "不明"};
// Indexed by the choice in CBoutAtai: the first text is the entry of the box, the second goes into
// EoutAtai. Adding or moving a line shifts the start index set in the constructor.
const char* const kLimits[][2] = {{"そのまま集計", "---"}, {"1000以上を除去", "1000"}, {"500以上を除去", "500"},
                                  {"100以上を除去", "100"},  {"50以上を除去", "50"},     {"40以上を除去", "40"},
                                  {"30以上を除去", "30"},    {"20以上を除去", "20"},     {"10以上を除去", "10"},
                                  {"5以上を除去", "5"},      {"3以上を除去", "3"}};
// Shared by the searches on the title and user tabs.
const QString kNoAbnormal = QStringLiteral("異常データは見つかりませんでした。");
const QString kBackupFirst = QStringLiteral("保存前にこの統計データのバックアップを行って下さい。");

// The built-in headers are hidden, so row 0 and column 0 are ordinary cells that carry the
// headings. Code that clears or searches a grid has to start behind them.
QTableWidget* Grid(const char* name, int rows, int columns, QWidget* parent) {
  auto* g = new QTableWidget(rows, columns, parent);
  g->setObjectName(QString::fromLatin1(name));
  g->verticalHeader()->hide();
  g->horizontalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

// Positions past the last row or column are dropped silently; negative ones are not checked. The
// cell is created on its first use.
void Set(QTableWidget* g, int row, int column, const QString& text) {
  if (row >= g->rowCount() || column >= g->columnCount()) return;
  QTableWidgetItem* item = g->item(row, column);
  if (!item) g->setItem(row, column, item = new QTableWidgetItem);
  item->setText(text);
}

// A cell that was never set reads as an empty text.
QString Text(const QTableWidget* g, int row, int column) {
  const QTableWidgetItem* item = g->item(row, column);
  return item ? item->text() : QString();
}

// Blanks the texts from the given corner on but keeps the cell objects, so headings before the
// corner stay and Set can reuse the cells.
void Clear(QTableWidget* g, int firstRow, int firstColumn) {
  for (int r = firstRow; r < g->rowCount(); ++r)
    for (int c = firstColumn; c < g->columnCount(); ++c)
      if (g->item(r, c)) g->item(r, c)->setText(QString());
}

void GroupHeader(QTableWidget* g) {
  for (int k = 0; k < 11; ++k) Set(g, 0, k + 1, QString::fromUtf8(kGroups[k]));
}

// Reads a two-byte little-endian count, the form of the staff and general counts. Pupils' counts
// are single bytes and are read directly.
int Day(const QByteArray& r, int at) { return platform::GetLe16(r.constData() + at); }
}  // namespace

// Builds the three pages first and connects them last, so the start values set on the way run no
// handler. FormActivate fills in what depends on the school and the year.
TKtoukeiDialog::TKtoukeiDialog(CDatamente& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("貸出統計の適正化"));
  resize(1000, 700);
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  CBnendo = new QComboBox(this);
  CBnendo->setObjectName(QStringLiteral("CBnendo"));
  LzituGR = new QLabel(this);
  LzituCL = new QLabel(this);
  top->addWidget(new QLabel(QStringLiteral("統計年度："), this));
  top->addWidget(CBnendo);
  top->addWidget(LzituGR);
  top->addWidget(LzituCL);
  top->addStretch();
  v->addLayout(top);
  PCtoukei = new QTabWidget(this);
  v->addWidget(PCtoukei, 1);

  // ---- day statistics ----
  auto* day = new QWidget(PCtoukei);
  day->setObjectName(QStringLiteral("TSclass"));
  auto* d = new QGridLayout(day);
  CBdayClass = new QComboBox(day);
  CBoutAtai = new QComboBox(day);
  for (const auto& l : kLimits) CBoutAtai->addItem(QString::fromUtf8(l[0]));
  // Index 2 of kLimits is the 500 limit, and EoutAtai is given the same 500 by hand. Both have to
  // agree, because ComputeThresholds reads the text and not the index.
  CBoutAtai->setCurrentIndex(2);
  EoutAtai = new QLineEdit(QStringLiteral("500"), day);
  CBoutAtaiBun = new QComboBox(day);
  // 0xFF10 is the full-width digit zero, so i = 1 to 5 gives the full-width digits １ to ５.
  // ComputeThresholds passes the index on, which is one less than the digit.
  for (int i = 1; i <= 5; ++i) CBoutAtaiBun->addItem(QStringLiteral("文学倍率") + QString(QChar(0xFF10 + i)));
  CBoutAtaiBun->setCurrentIndex(0);
  CBoutHani = new QCheckBox(QStringLiteral("範囲外の学年組を除外"), day);
  BbkTKday = new QPushButton(QStringLiteral("月別クラス別貸出統計バックアップ"), day);
  BserchHuseiDay = new QPushButton(QStringLiteral("不正データを検査"), day);
  BsaveGRCLdata = new QPushButton(QStringLiteral("この状態を保存"), day);
  BsaveKTK = new QPushButton(QStringLiteral("統計を更新保存する"), day);
  // Nothing is to be saved until a limit has been changed or a day has been corrected; the
  // handlers enable the two buttons then.
  BsaveGRCLdata->setEnabled(false);
  BsaveKTK->setEnabled(false);
  auto* controls = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(CBdayClass), static_cast<QWidget*>(CBoutAtai), static_cast<QWidget*>(EoutAtai),
                     static_cast<QWidget*>(CBoutAtaiBun), static_cast<QWidget*>(CBoutHani)})
    controls->addWidget(w);
  d->addLayout(controls, 0, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BbkTKday, BserchHuseiDay, BsaveGRCLdata, BsaveKTK}) buttons->addWidget(b);
  d->addLayout(buttons, 1, 0, 1, 3);
  SGdayTKA = Grid("SGdayTKA", 2, 12, day);
  // 374 rows are one heading, one total and 372 days, twelve months of 31 slots each. Day d stands
  // in row d + 1.
  SGdayTKS = Grid("SGdayTKS", 374, 12, day);
  SGdayTKT = Grid("SGdayTKT", 374, 12, day);
  SGdayTKE = Grid("SGdayTKE", 374, 12, day);
  LseitoGK = new QLabel(QStringLiteral("0"), day);
  LsyokuGK = new QLabel(QStringLiteral("0"), day);
  LippanGK = new QLabel(QStringLiteral("0"), day);
  d->addWidget(SGdayTKA, 2, 0, 1, 3);
  d->addWidget(SGdayTKS, 3, 0);
  d->addWidget(SGdayTKT, 3, 1);
  d->addWidget(SGdayTKE, 3, 2);
  auto* sums = new QHBoxLayout;
  sums->addWidget(new QLabel(QStringLiteral("児童生徒："), day));
  sums->addWidget(LseitoGK);
  sums->addWidget(new QLabel(QStringLiteral("職員："), day));
  sums->addWidget(LsyokuGK);
  sums->addWidget(new QLabel(QStringLiteral("一般："), day));
  sums->addWidget(LippanGK);
  d->addLayout(sums, 4, 0, 1, 3);
  PdayKTK = new QGroupBox(day);
  PdayKTK->setObjectName(QStringLiteral("PdayKTK"));
  auto* p = new QGridLayout(PdayKTK);
  LdayTKdate = new QLabel(PdayKTK);
  LdayTKgrade = new QLabel(PdayKTK);
  Lktkgoukei = new QLabel(PdayKTK);
  // 102 rows are the heading, the general users, the staff and up to 99 classes; class c stands in
  // row c + 2.
  SGdayTKS2 = Grid("SGdayTKS2", 102, 12, PdayKTK);
  // Grid made the cells read-only; here the user types corrections, which BsetTKTClick reads back
  // from the texts.
  SGdayTKS2->setEditTriggers(QAbstractItemView::AllEditTriggers);
  auto* clsTKT = new QPushButton(QStringLiteral("全てゼロに"), PdayKTK);
  clsTKT->setObjectName(QStringLiteral("BclsTKT"));
  Bselzero = new QPushButton(QStringLiteral("指定をゼロに"), PdayKTK);
  BsetTKT = new QPushButton(QStringLiteral("この日を保存"), PdayKTK);
  auto* closeDay = new QPushButton(QStringLiteral("このパネルを閉じる"), PdayKTK);
  closeDay->setObjectName(QStringLiteral("Label17"));
  p->addWidget(LdayTKdate, 0, 0);
  p->addWidget(LdayTKgrade, 0, 1);
  p->addWidget(Lktkgoukei, 0, 2);
  p->addWidget(SGdayTKS2, 1, 0, 1, 4);
  p->addWidget(clsTKT, 2, 0);
  p->addWidget(Bselzero, 2, 1);
  p->addWidget(BsetTKT, 2, 2);
  p->addWidget(closeDay, 2, 3);
  FloatPanel(PdayKTK, QPoint(60, 200), QSize(860, 400));
  PCtoukei->addTab(day, QStringLiteral("月別クラス別貸出統計"));

  // ---- per-title statistics ----
  auto* title = new QWidget(PCtoukei);
  title->setObjectName(QStringLiteral("TStosyo"));
  auto* t = new QGridLayout(title);
  Ezfn = new QLineEdit(QStringLiteral("0"), title);
  auto* up = new QPushButton(QStringLiteral("∨"), title);
  up->setObjectName(QStringLiteral("Bup"));
  auto* dn = new QPushButton(QStringLiteral("∧"), title);
  dn->setObjectName(QStringLiteral("Bdn"));
  CBttkOutValue = new QComboBox(title);
  // TtkLimit takes the limit from the text of the chosen entry, so the number has to stay at its
  // head.
  CBttkOutValue->addItems({"61 以上", "31 以上", "21 以上", "11 以上", "6 以上", "3 以上"});
  CBttkOutValue->setCurrentIndex(1);
  auto* searchTtk = new QPushButton(QStringLiteral("不正データを検査"), title);
  searchTtk->setObjectName(QStringLiteral("BserchHuseiTTK"));
  BsaveTTKdata = new QPushButton(QStringLiteral("結果を保存"), title);
  BsaveTTKdata->setEnabled(false);
  BbkTTK = new QPushButton(QStringLiteral("表示のエントリーブロックの貸出統計をバックアップ"), title);
  BbkTTK->setEnabled(false);
  auto* tc = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(Ezfn), static_cast<QWidget*>(up), static_cast<QWidget*>(dn),
                     static_cast<QWidget*>(CBttkOutValue), static_cast<QWidget*>(searchTtk),
                     static_cast<QWidget*>(BsaveTTKdata), static_cast<QWidget*>(BbkTTK)})
    tc->addWidget(w);
  t->addLayout(tc, 0, 0);
  auto* links = new QHBoxLayout;
  const char* const linkCaptions[] = {"〓", "∧", "∨", "〓"};
  const char* const linkNames[] = {"LttkTop", "LttkUp", "LttkDwn", "LttkBtm"};
  // The position i is what TtkScroll receives, so captions, names and the rows array there have to
  // keep one order.
  for (int i = 0; i < 4; ++i) {
    auto* l = new ui::ClickLabel(QString::fromUtf8(linkCaptions[i]), title);
    l->setObjectName(QString::fromLatin1(linkNames[i]));
    l->setLinkStyle();
    links->addWidget(l);
    connect(l, &ui::ClickLabel::clicked, this, [this, i] { TtkScroll(i); });
  }
  links->addStretch();
  t->addLayout(links, 2, 0);
  SGttk = Grid("SGttk", 1010, 13, title);
  // The columns follow the school year from April to March, while the bytes of a record do not;
  // ShowTtkBlock converts between the two.
  const char* const months[] = {"登録番号", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月", "1月", "2月", "3月"};
  for (int c = 0; c < 13; ++c) Set(SGttk, 0, c, QString::fromUtf8(months[c]));
  t->addWidget(SGttk, 1, 0);
  PCtoukei->addTab(title, QStringLiteral("資料別貸出統計"));

  // ---- per-user statistics ----
  auto* userPage = new QWidget(PCtoukei);
  userPage->setObjectName(QStringLiteral("TSkosin"));
  auto* u = new QGridLayout(userPage);
  CBkuser = new QComboBox(userPage);
  LBuserlist = new QListWidget(userPage);
  // One heading and one row for each possible user number 1 to 999. Columns 0 to 4 hold number,
  // label and three sums, and the yearly sums begin at column 5.
  SGtkAll = Grid("SGtkAll", 1000, 20, userPage);
  // 14 rows are the heading, the sums and twelve months; 16 columns are the row label, three
  // general columns and twelve school years.
  SGtkKozin = Grid("SGtkKozin", 14, 16, userPage);
  Euserinfo = new QLineEdit(userPage);
  auto* searchUser = new QPushButton(QStringLiteral("不正データを検査"), userPage);
  searchUser->setObjectName(QStringLiteral("BserchHusei"));
  auto* recountButton = new QPushButton(QStringLiteral("再集計"), userPage);
  recountButton->setObjectName(QStringLiteral("Bchktk"));
  BbkTKkozin = new QPushButton(QStringLiteral("個人貸出統計バックアップ"), userPage);
  BbkTKkozin->setEnabled(false);
  auto* uc = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(CBkuser), static_cast<QWidget*>(Euserinfo), static_cast<QWidget*>(recountButton),
                     static_cast<QWidget*>(searchUser), static_cast<QWidget*>(BbkTKkozin)})
    uc->addWidget(w);
  u->addLayout(uc, 0, 0, 1, 2);
  u->addWidget(LBuserlist, 1, 0);
  u->addWidget(SGtkAll, 1, 1);
  u->addWidget(SGtkKozin, 2, 0, 1, 2);
  Pkozinsum = new QGroupBox(userPage);
  auto* k = new QGridLayout(Pkozinsum);
  Lktksum = new QLabel(Pkozinsum);
  SGtkKozin2 = Grid("SGtkKozin2", 14, 16, Pkozinsum);
  RBooi = new QRadioButton(QStringLiteral("多い方を優先"), Pkozinsum);
  RBsukunai = new QRadioButton(QStringLiteral("少い方を優先"), Pkozinsum);
  RBooi->setChecked(true);
  BktkMkdata = new QPushButton(QStringLiteral("調整データ作成"), Pkozinsum);
  BktkCh = new QPushButton(QStringLiteral("表示変更"), Pkozinsum);
  BsaveKozin = new QPushButton(QStringLiteral("集計データで統計値を保存"), Pkozinsum);
  k->addWidget(Lktksum, 0, 0);
  k->addWidget(SGtkKozin2, 1, 0, 1, 5);
  k->addWidget(RBooi, 2, 0);
  k->addWidget(RBsukunai, 2, 1);
  k->addWidget(BktkMkdata, 2, 2);
  k->addWidget(BktkCh, 2, 3);
  k->addWidget(BsaveKozin, 2, 4);
  FloatPanel(Pkozinsum, QPoint(16, 196), QSize(900, 360));
  auto* userLinks = new QHBoxLayout;
  const char* const userCaptions[] = {"パネルを閉じる", "パネル再表示", "∧", "∨", "▲", "▼"};
  const char* const userNames[] = {"LclosePtkk", "LopenPtkk", "LsgalUp", "LsgalDwn", "LlbuUp", "LlbuDwn"};
  // The position i is the case number in UserLink.
  for (int i = 0; i < 6; ++i) {
    auto* l = new ui::ClickLabel(QString::fromUtf8(userCaptions[i]), userPage);
    l->setObjectName(QString::fromLatin1(userNames[i]));
    l->setLinkStyle();
    userLinks->addWidget(l);
    connect(l, &ui::ClickLabel::clicked, this, [this, i] { UserLink(i); });
  }
  userLinks->addStretch();
  u->addLayout(userLinks, 4, 0, 1, 2);
  PCtoukei->addTab(userPage, QStringLiteral("個人別貸出統計"));

  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("BBclose"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  v->addLayout(bottom);

  // activated is emitted when the user picks an entry, not for setCurrentIndex. FormActivate and
  // the save handlers can therefore reset the boxes without starting a reload.
  connect(CBnendo, &QComboBox::activated, this, &TKtoukeiDialog::CBnendoClick);
  connect(BbkTKday, &QPushButton::clicked, this, &TKtoukeiDialog::BbkTKdayClick);
  connect(BbkTTK, &QPushButton::clicked, this, &TKtoukeiDialog::BbkTTKClick);
  connect(BbkTKkozin, &QPushButton::clicked, this, &TKtoukeiDialog::BbkTKkozinClick);
  // The entries are the grades in order, so index 0 is grade 1.
  connect(CBdayClass, &QComboBox::activated, this, [this] { ShowDayStatistics(CBdayClass->currentIndex() + 1); });
  connect(CBoutAtai, &QComboBox::activated, this, &TKtoukeiDialog::CBoutAtaiClick);
  connect(CBoutAtaiBun, &QComboBox::activated, this, &TKtoukeiDialog::CBoutAtaiBunClick);
  // A typed limit takes effect on Enter. The thresholds have to be computed before the grids are
  // shown, since ShowDayStatistics applies the stored ones.
  connect(EoutAtai, &QLineEdit::returnPressed, this, [this] {
    ComputeThresholds();
    ShowDayStatistics(CBdayClass->currentIndex() + 1);
    BsaveGRCLdata->setEnabled(true);
  });
  connect(CBoutHani, &QCheckBox::clicked, this, [this] {
    CBdayClass->setCurrentIndex(0);
    ShowDayStatistics(1);
    BsaveGRCLdata->setEnabled(true);
  });
  connect(BserchHuseiDay, &QPushButton::clicked, this, &TKtoukeiDialog::BserchHuseiDayClick);
  // Scrolling one of the three day grids scrolls the other two to the same top row.
  for (QTableWidget* g : {SGdayTKS, SGdayTKT, SGdayTKE})
    for (QTableWidget* other : {SGdayTKS, SGdayTKT, SGdayTKE})
      if (g != other) connect(g->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(), &QScrollBar::setValue);
  connect(SGdayTKS, &QTableWidget::cellClicked, this, [this](int row, int) { SGdayTKSClick(row); });
  // The clicked count becomes the limit for BselzeroClick: a click on 37 labels the button
  // accordingly and sets zeroLimit to 37.
  connect(SGdayTKS2, &QTableWidget::cellClicked, this, [this](int row, int column) {
    Bselzero->setText(Text(SGdayTKS2, row, column) + QStringLiteral(" 以上をゼロに"));
    zeroLimit = platform::FieldInt(Text(SGdayTKS2, row, column));
  });
  connect(Bselzero, &QPushButton::clicked, this, &TKtoukeiDialog::BselzeroClick);
  connect(clsTKT, &QPushButton::clicked, this, &TKtoukeiDialog::BclsTKTClick);
  connect(BsetTKT, &QPushButton::clicked, this, &TKtoukeiDialog::BsetTKTClick);
  // Only hides the panel: counts typed there and not saved are not written to the work copy.
  connect(closeDay, &QPushButton::clicked, PdayKTK, &QWidget::hide);
  connect(BsaveGRCLdata, &QPushButton::clicked, this, &TKtoukeiDialog::BsaveGRCLdataClick);
  connect(BsaveKTK, &QPushButton::clicked, this, &TKtoukeiDialog::BsaveKTKClick);
  connect(up, &QPushButton::clicked, this, &TKtoukeiDialog::BupClick);
  connect(dn, &QPushButton::clicked, this, &TKtoukeiDialog::BdnClick);
  // A negative number is brought to 0 before the block is looked up, and the field shows the
  // number really used.
  connect(Ezfn, &QLineEdit::returnPressed, this, [this] {
    Ezfn->setText(QString::number(std::max(0, platform::FieldInt(Ezfn->text()))));
    if (ShowTtkBlock(Ezfn->text().toInt()) < 0)
      ui::ShowMessage(this, QStringLiteral("このエントリー番号の書誌ファイルはありません！"));
  });
  // With another limit the rows already passed may be abnormal too, so the search starts at the
  // first record again.
  connect(CBttkOutValue, &QComboBox::activated, this, [this] {
    lastTtkFound = -1;
    SGttk->scrollToTop();
  });
  connect(searchTtk, &QPushButton::clicked, this, &TKtoukeiDialog::BserchHuseiTTKClick);
  connect(BsaveTTKdata, &QPushButton::clicked, this, &TKtoukeiDialog::BsaveTTKdataClick);
  connect(CBkuser, &QComboBox::activated, this, &TKtoukeiDialog::CBkuserClick);
  // The list and column 1 of SGtkAll carry the same label, so a click on either leads to the same
  // selection.
  connect(LBuserlist, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { SelectUser(item->text()); });
  connect(SGtkAll, &QTableWidget::cellClicked, this, [this](int row, int) { SelectUser(Text(SGtkAll, row, 1)); });
  connect(searchUser, &QPushButton::clicked, this, &TKtoukeiDialog::BserchHuseiClick);
  connect(recountButton, &QPushButton::clicked, this, &TKtoukeiDialog::BchktkClick);
  connect(BktkMkdata, &QPushButton::clicked, this, &TKtoukeiDialog::BktkMkdataClick);
  connect(BktkCh, &QPushButton::clicked, this, &TKtoukeiDialog::BktkChClick);
  connect(BsaveKozin, &QPushButton::clicked, this, &TKtoukeiDialog::BsaveKozinClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  LX_NAME_CONTROLS(LzituGR, LzituCL, PCtoukei, CBdayClass, CBoutAtai, EoutAtai, CBoutAtaiBun, CBoutHani, BbkTKday,
                   BserchHuseiDay, BsaveGRCLdata, BsaveKTK, LseitoGK, LsyokuGK, LippanGK, LdayTKdate, LdayTKgrade,
                   Lktkgoukei, Bselzero, BsetTKT, Ezfn, CBttkOutValue, BsaveTTKdata, BbkTTK, CBkuser, LBuserlist,
                   Euserinfo, BbkTKkozin, Pkozinsum, Lktksum, RBooi, RBsukunai, BktkMkdata, BktkCh, BsaveKozin);
  // The day and result panels are placed over the tab pages, whose grids and lists they stand for while open.
  QStringList pages;
  // Widgets without an object name are passed over, so the controls have to be named before this
  // loop.
  for (const QWidget* w : PCtoukei->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) pages << w->objectName();
  for (QWidget* panel : {PdayKTK, Pkozinsum}) ui::MarkLiesOver(panel, pages);
}

// Grades and Classes hold the loops to what a day record has room for, since SktOffset is called
// with these numbers. A negative setting counts as none.
int TKtoukeiDialog::Grades() const { return std::clamp(program_.school.grades, 0, kMaxGrades); }
int TKtoukeiDialog::Classes() const { return std::clamp(program_.school.classes, 0, kMaxClasses); }

// True means that the reason has been shown and the caller has to return without writing. Each
// handler here that changes stored statistics asks this just before the write.
bool TKtoukeiDialog::Refused() {
  const QString refusal = MaintenanceRefusal(program_.session);
  if (refusal.isEmpty()) return false;
  ui::ShowMessage(this, refusal);
  return true;
}

void TKtoukeiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Every way out (the close button, the title bar's close box, Escape) ends in done(): the work copy goes.
void TKtoukeiDialog::done(int result) {
  // Corrections not yet committed go with the work copy; nothing asks about them.
  FormCloseQuery();
  QDialog::done(result);
}

// The result is true, so closing is not held up.
bool TKtoukeiDialog::FormCloseQuery() {
  work.Remove();
  return true;
}

// Has to run after each change of the limit or the literature factor. The same thresholds serve
// the grids, the day panel and the cleaning of the work copy, so what is shown is what is saved.
void TKtoukeiDialog::ComputeThresholds() { thresholds = ComputeDayThresholds(EoutAtai->text(), CBoutAtaiBun->currentIndex()); }

// Runs at each show event, so it rebuilds the lists instead of adding to them. No statistics are
// read here; that waits for CBnendoClick.
void TKtoukeiDialog::FormActivate() {
  ComputeThresholds();
  LzituGR->setText(QStringLiteral("実学年数：") + QString::number(program_.school.grades));
  LzituCL->setText(QStringLiteral("実  組  数：") + QString::number(program_.school.classes));
  CBkuser->clear();
  for (const UserGroup& g : program_.school.groups) CBkuser->addItem(g.name);
  CBnendo->clear();
  // Only years whose statistics folder exists are offered, in ascending order.
  for (int y = 2010; y <= 2049; ++y)
    if (QFileInfo(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\") + QString::number(y))).isDir())
      CBnendo->addItem(QString::number(y));
  // yearText outlives a closing of the dialog, so the year chosen before is selected again if its
  // folder is still there; otherwise no year is selected and the user is asked for one.
  const int at = yearText.isEmpty() ? -1 : CBnendo->findText(yearText);
  CBnendo->setCurrentIndex(at);
  QStringList say;
  if (at < 0) say << QStringLiteral("統計年度を指定してください。");
  // Compares the school's own numbers, because Grades() and Classes() have already cut off the
  // excess.
  if (program_.school.grades > kMaxGrades || program_.school.classes > kMaxClasses)
    say << QStringLiteral("学校設定の学年数または組数が、貸出統計の範囲（12学年・99組）を超えています。\n範囲内の学年と組だけを表示します。");
  // The zero delay lets the show event finish before the first check whether the window is drawn.
  QTimer::singleShot(0, this, [d = QPointer<QWidget>(this), say] { SayOnceDrawn(d, say); });
  GroupHeader(SGdayTKA);
  GroupHeader(SGdayTKS);
  GroupHeader(SGdayTKT);
  GroupHeader(SGdayTKE);
  GroupHeader(SGdayTKS2);
  Set(SGdayTKA, 1, 0, QStringLiteral("計"));
  for (QTableWidget* g : {SGdayTKS, SGdayTKT, SGdayTKE}) {
    Set(g, 1, 0, QStringLiteral("計"));
    for (int day = 1; day <= 372; ++day) Set(g, day + 1, 0, QString::number(day));
  }
  CBdayClass->clear();
  // Without grades the list stays empty and the index is -1, so the grade passed on becomes 0,
  // which ShowDayStatistics counts as no pupils.
  for (int g = 1; g <= Grades(); ++g) CBdayClass->addItem(QString::number(g) + QStringLiteral(" 年生"));
  CBdayClass->setCurrentIndex(Grades() > 0 ? 0 : -1);
}

// The work copy has to exist before ShowDayStatistics, which reads from it. The title grid starts
// with block 0 of the year, read from the stored file.
void TKtoukeiDialog::CBnendoClick() {
  yearText = CBnendo->currentText();
  const int rc = work.Make(yearText.toInt(), program_.session.terminalNumber);
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("作業用統計ファイルを作成できませんでした！ err=") + QString::number(rc));
    return;
  }
  ShowDayStatistics(CBdayClass->currentIndex() + 1);
  ShowTtkBlock(0);
  BbkTTK->setEnabled(true);
  BsaveTTKdata->setEnabled(false);
}

// Backs up the stored file of the year, not the work copy, so it keeps the counts as they were
// before any commit.
void TKtoukeiDialog::BbkTKdayClick() {
  const QString folder = QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\") + yearText;
  const int rc = BackupWithStamp(folder + QStringLiteral("\\Ktoukei"), folder + QStringLiteral("\\BKup"),
                                 QStringLiteral("Ktoukei"), QString());
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("現在の統計値をバックアップしました。") : QStringLiteral("バックアップできませんでした！"));
  BbkTKday->setEnabled(false);
  // Only a backup that exists lets the corrections be saved.
  dayBackupDone = dayBackupDone || rc == 0;
}

void TKtoukeiDialog::BbkTTKClick() {
  const QString folder = QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\") + yearText + QStringLiteral("\\BKup");
  // shownTtk is empty until a block file has been found; there is nothing to back up then and the
  // failure message appears.
  const int rc = shownTtk.isEmpty() ? -1
                                    : BackupWithStamp(shownTtk, folder, QStringLiteral("ttk") + Ezfn->text(), QString());
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("現在の統計値をバックアップしました。") : QStringLiteral("バックアップできませんでした！"));
  BbkTTK->setEnabled(false);
  // Once a backup has succeeded, a later failure does not withdraw the permission to save.
  ttkBackupDone = ttkBackupDone || rc == 0;
}

// Copies the record file of the whole group, so one backup covers each user in it.
void TKtoukeiDialog::BbkTKkozinClick() {
  const QString folder = QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + GroupFolder();
  const int rc = BackupWithStamp(folder + QStringLiteral("\\userkasi.lxi"), folder + QStringLiteral("\\BKup"),
                                 QStringLiteral("userkasi-"), QStringLiteral(".lxi"));
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("現在の統計値をバックアップしました。") : QStringLiteral("バックアップできませんでした！"));
  BbkTKkozin->setEnabled(false);
}

// ---- day statistics ----------------------------------------------------------------------------------

int TKtoukeiDialog::ShowDayStatistics(int grade) {
  // Clearing first means that a missing copy (-1) leaves empty grids rather than the counts of
  // another grade. A day that cannot be read gives -3: the days before it stay shown and the
  // totals stay blank.
  for (QTableWidget* g : {SGdayTKA, SGdayTKS, SGdayTKT, SGdayTKE}) Clear(g, 1, 1);
  if (!work.exists()) return -1;
  qint64 sumA[11] = {}, sumS[11] = {}, sumT[11] = {}, sumE[11] = {};
  const int grades = Grades(), classes = Classes();
  for (int d = 1; d <= 372; ++d) {
    QByteArray r;
    if (work.ReadDay(d, r) != 0) return -3;
    // Works on the record in memory only. The work copy keeps its counts until BsaveGRCLdataClick
    // or BsetTKTClick writes.
    ApplyDayThresholds(r, thresholds);
    for (int k = 0; k < 11; ++k) {
      // Each group takes two bytes: for k = 3 the general count lies 6 bytes after kGkt and the
      // staff count 6 bytes after kTkt.
      const int e = Day(r, ktk::kGkt + 2 * k), t = Day(r, ktk::kTkt + 2 * k);
      int s = 0;
      // A grade outside the school's range shows zeros and does not reach SktOffset.
      if (grade >= 1 && grade <= grades)
        for (int c = 1; c <= classes; ++c) s += static_cast<quint8>(r[ktk::SktOffset(k, grade, c)]);
      // SGdayTKA totals the pupils of each grade, whichever grade is selected; staff and general
      // users are not in it.
      for (int g = 1; g <= grades; ++g)
        for (int c = 1; c <= classes; ++c) sumA[k] += static_cast<quint8>(r[ktk::SktOffset(k, g, c)]);
      Set(SGdayTKE, d + 1, k + 1, QString::number(e));
      Set(SGdayTKT, d + 1, k + 1, QString::number(t));
      Set(SGdayTKS, d + 1, k + 1, QString::number(s));
      sumE[k] += e;
      sumT[k] += t;
      sumS[k] += s;
    }
  }
  qint64 all = 0, staff = 0, general = 0;
  for (int k = 0; k < 11; ++k) {
    Set(SGdayTKA, 1, k + 1, QString::number(sumA[k]));
    Set(SGdayTKS, 1, k + 1, QString::number(sumS[k]));
    Set(SGdayTKT, 1, k + 1, QString::number(sumT[k]));
    Set(SGdayTKE, 1, k + 1, QString::number(sumE[k]));
    all += sumA[k];
    staff += sumT[k];
    general += sumE[k];
  }
  // The three labels add the eleven groups up: pupils of the whole school, staff, and general
  // users.
  LseitoGK->setText(QString::number(all));
  LsyokuGK->setText(QString::number(staff));
  LippanGK->setText(QString::number(general));
  return 0;
}

// Choice 3, for example, puts 100 into EoutAtai, from where ComputeThresholds reads it. The first
// choice also sets the literature factor back, since without a limit there is nothing to multiply.
void TKtoukeiDialog::CBoutAtaiClick() {
  const int i = std::max(0, CBoutAtai->currentIndex());
  if (i == 0) CBoutAtaiBun->setCurrentIndex(0);
  EoutAtai->setText(QString::fromUtf8(kLimits[i][1]));
  ComputeThresholds();
  ShowDayStatistics(CBdayClass->currentIndex() + 1);
  BsaveGRCLdata->setEnabled(true);
}

// A factor is refused while no limit is chosen; the box returns to its first entry and the grids
// stay as they are.
void TKtoukeiDialog::CBoutAtaiBunClick() {
  if (CBoutAtai->currentIndex() > 0) {
    ComputeThresholds();
    ShowDayStatistics(CBdayClass->currentIndex() + 1);
  } else {
    CBoutAtaiBun->setCurrentIndex(0);
    ui::ShowMessage(this, QStringLiteral("まず左の集計値を変更して下さい。"));
  }
}

// Finds the next day after lastDayFound on which any of the three grids shows a count above 100 or
// below 0. It reads the displayed texts, so counts already removed by the thresholds are not
// found.
void TKtoukeiDialog::BserchHuseiDayClick() {
  int found = 0;
  for (QTableWidget* g : {SGdayTKS, SGdayTKT, SGdayTKE}) {
    // Later grids are searched only up to the day before the hit so far. If the first finds day 40
    // and the second day 25, the third looks no further than day 24, and the earliest day wins.
    for (int d = lastDayFound + 1; d <= 372 && (found == 0 || d < found); ++d) {
      bool abnormal = false;
      for (int c = 1; c <= 11 && !abnormal; ++c) {
        const int v = platform::FieldInt(Text(g, d + 1, c));
        abnormal = v > 100 || v < 0;
      }
      if (abnormal) {
        found = d;
        break;
      }
    }
  }
  if (found == 0) {
    ui::ShowMessage(this, QStringLiteral("異常データは見つかりませんでした。"));
    return;
  }
  lastDayFound = found;
  // The three grids are brought to the same row, with day d in row d + 1.
  for (QTableWidget* g : {SGdayTKS, SGdayTKT, SGdayTKE}) g->scrollToItem(g->item(found + 1, 0), QAbstractItemView::PositionAtTop);
}

// Opens the panel for correcting one day of the selected grade. Rows 0 and 1 are the heading and
// the totals and stand for no day.
void TKtoukeiDialog::SGdayTKSClick(int row) {
  if (row < 2) return;
  int sum = 0;
  for (int c = 1; c <= 11; ++c) sum += platform::FieldInt(Text(SGdayTKS, row, c));
  Lktkgoukei->setText(QString::number(sum));
  // Day numbers count 31 slots for each month from January. Number 100 gives m = 99 / 31 + 1 = 4
  // and dom = 7, the 7th of April; number 93 divides evenly and gives the 31st of March.
  const int d = platform::FieldInt(Text(SGdayTKS, row, 0));
  const int m = (d - 1) / 31 + 1;
  const int dom = d % 31 == 0 ? 31 : d % 31;
  // Slots such as 31 April or 30 February belong to no date, so a click on them does nothing.
  if ((dom == 31 && (m == 4 || m == 6 || m == 9 || m == 11)) || (m == 2 && dom >= 30)) return;
  // The school year starts in April: with 2023 chosen, a day in February belongs to 2024 and one
  // in May to 2023.
  const int year = yearText.toInt() + (m < 4 ? 1 : 0);
  const QString date = QString::number(year) + u'/' + QString::number(m) + u'/' + QString::number(dom);
  LdayTKgrade->setText(CBdayClass->currentText());
  const QDate q(year, m, dom);
  // With a year chosen, only 29 February outside a leap year gets here; its slot is labelled as
  // unused and the counts are not loaded.
  if (!q.isValid()) {
    LdayTKdate->setText(QString::number(d) + QStringLiteral("  ") + date + QStringLiteral("  未使用のデータ"));
    return;
  }
  // QDate numbers Monday 1 to Sunday 7; the remainder by 7 moves Sunday to 0, the head of this
  // list.
  static const char* const weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  LdayTKdate->setText(QString::number(d) + QStringLiteral("  ") + date + QStringLiteral(" (") +
                      QString::fromUtf8(weekdays[q.dayOfWeek() % 7]) + QStringLiteral(")"));
  QByteArray r;
  const int grade = CBdayClass->currentIndex() + 1;
  if (grade < 1 || work.ReadDay(d, r) != 0) {
    ui::ShowMessage(this, QStringLiteral("選択した日の貸出統計データをリードできませんでした！"));
    return;
  }
  // The panel starts from the counts as the grids show them. The thresholds act on the whole
  // record, so saving the panel also writes the other grades as they stand after this step.
  ApplyDayThresholds(r, thresholds);
  Clear(SGdayTKS2, 1, 0);
  // General users in row 1, staff in row 2, then the classes: BsetTKTClick hands the rows on in
  // this order.
  Set(SGdayTKS2, 1, 0, QStringLiteral("一般"));
  Set(SGdayTKS2, 2, 0, QStringLiteral("職員"));
  for (int k = 0; k < 11; ++k) {
    Set(SGdayTKS2, 1, k + 1, QString::number(Day(r, ktk::kGkt + 2 * k)));
    Set(SGdayTKS2, 2, k + 1, QString::number(Day(r, ktk::kTkt + 2 * k)));
    for (int c = 1; c <= Classes(); ++c)
      Set(SGdayTKS2, c + 2, k + 1, QString::number(static_cast<quint8>(r[ktk::SktOffset(k, grade, c)])));
  }
  for (int c = 1; c <= Classes(); ++c) Set(SGdayTKS2, c + 2, 0, QString::number(c) + QStringLiteral("組"));
  // Record, grade and day are kept for BsetTKTClick, so choosing another grade while the panel is
  // open does not send the counts to the wrong place.
  panelRecord = r;
  panelGrade = grade;
  panelDay = d;
  Bselzero->setText(QStringLiteral("指定をゼロに"));
  // Above any two-byte count, so the zero button changes none of the loaded counts until a cell
  // has been clicked.
  zeroLimit = 99999;
  SGdayTKS2->scrollToTop();
  ShowPanel(PdayKTK);
}

// Changes the texts of the panel only, including the general and staff rows; BsetTKTClick is still
// needed to keep the result.
void TKtoukeiDialog::BselzeroClick() {
  for (int r = 1; r <= Classes() + 2; ++r)
    for (int c = 1; c <= 11; ++c)
      if (platform::FieldInt(Text(SGdayTKS2, r, c)) >= zeroLimit) Set(SGdayTKS2, r, c, QStringLiteral("0"));
}

void TKtoukeiDialog::BclsTKTClick() {
  for (int r = 1; r <= Classes() + 2; ++r)
    for (int c = 1; c <= 11; ++c) Set(SGdayTKS2, r, c, QStringLiteral("0"));
}

void TKtoukeiDialog::BsetTKTClick() {
  if (!work.exists()) {
    ui::ShowMessage(this, QStringLiteral("作業ファイルが見つかりません！"));
    return;
  }
  // The outer list holds general users, staff and then class 1 onwards, each with eleven counts in
  // group order.
  QList<QList<int>> values;
  for (int r = 1; r <= Classes() + 2; ++r) {
    QList<int> row;
    for (int c = 1; c <= 11; ++c) row.append(platform::FieldInt(Text(SGdayTKS2, r, c)));
    values.append(row);
  }
  // Works on a copy, so refused values leave panelRecord as it was loaded and the user can correct
  // them and try again. Pupils' counts have one byte each, hence the limit of 255.
  QByteArray record = panelRecord;
  if (!SetDayPanelValues(record, panelGrade, values)) {
    ui::ShowMessage(this, QStringLiteral("入力できる値は、児童生徒は0から255まで、一般・職員は0から32767までです！"));
    return;
  }
  // After a failed write the panel stays open with the typed counts.
  if (work.WriteDay(panelDay, record) != 0) return;
  ShowDayStatistics(CBdayClass->currentIndex() + 1);
  BsaveGRCLdata->setEnabled(true);
  BsaveKTK->setEnabled(true);
  PdayKTK->hide();
}

// Applies the thresholds to the work copy as a whole. The stored statistics change only when
// BsaveKTKClick commits, which a successful cleaning enables.
void TKtoukeiDialog::BsaveGRCLdataClick() {
  if (!dayBackupDone) {
    ui::ShowMessage(this, kBackupFirst);
    return;
  }
  const int rc = work.Clean(thresholds);
  if (rc == 0) {
    ui::ShowMessage(this, QStringLiteral("修正を記録しました。"));
    BsaveKTK->setEnabled(true);
  } else {
    ui::ShowMessage(this, QStringLiteral("修正を記録できませんでした！err=") + QString::number(rc));
  }
  BsaveGRCLdata->setEnabled(false);
  // Setting the controls from code runs no handlers, so the grids are shown anew by hand below.
  CBdayClass->setCurrentIndex(Grades() > 0 ? 0 : -1);
  CBoutHani->setChecked(false);
  CBoutAtai->setCurrentIndex(0);
  ShowDayStatistics(1);
}

// The only place that brings the work copy into the stored statistics. The button is disabled
// after either outcome, and a further correction enables it again.
void TKtoukeiDialog::BsaveKTKClick() {
  if (!work.exists()) {
    ui::ShowMessage(this, QStringLiteral("作業ファイルが見つかりません！"));
    return;
  }
  if (Refused()) return;
  const int rc = work.Commit(program_.session);
  if (rc == 0) ui::ShowMessage(this, QStringLiteral("分類別クラス別貸出統計を更新しました。"));
  else ui::ShowMessage(this, QStringLiteral("貸出統計を更新できませんでした！ err=") + QString::number(rc));
  BsaveKTK->setEnabled(false);
}

// ---- per-title statistics ---------------------------------------------------------------------------------

int TKtoukeiDialog::ShowTtkBlock(int block) {
  // Returns the number of records shown, -1 without a file and -2 if it cannot be opened. The
  // record numbers are written before the file is looked for: block 2 starts at 2001 even if it
  // has no file.
  Clear(SGttk, 1, 1);
  for (int r = 0; r < 1000; ++r) Set(SGttk, r + 1, 0, QString::number(block * 1000 + r + 1));
  const QString path = store::lending::TtkPath(yearText.toInt(), block);
  const QString native = platform::MapPath(path);
  if (!QFileInfo(native).isFile()) return -1;
  // Remembers the block file for the backup and the save; a block without a file leaves the
  // previous one in place.
  shownTtk = path;
  QFile f(native);
  if (!f.open(QIODevice::ReadOnly)) return -2;
  const QByteArray bytes = f.read(store::lending::kTtkSize * store::lending::kTtkRecords);
  // Only whole records count; leftover bytes at the end of a short file are not shown.
  const int count = static_cast<int>(bytes.size() / store::lending::kTtkSize);
  for (int r = 0; r < count; ++r)
    for (int c = 1; c <= 12; ++c) {
      // April (c = 1) is byte 3, December (c = 9) byte 11, January (c = 10) byte 0 and March (c =
      // 12) byte 2.
      const int byte = c <= 9 ? c + 2 : c - 10;  // April .. December, then January .. March
      Set(SGttk, r + 1, c, QString::number(static_cast<quint8>(bytes[r * store::lending::kTtkSize + byte])));
    }
  return count;
}

// Has no upper bound: past the last block the message appears, and the field keeps the number it
// was moved to.
void TKtoukeiDialog::BupClick() {
  Ezfn->setText(QString::number(std::max(0, platform::FieldInt(Ezfn->text())) + 1));
  if (ShowTtkBlock(Ezfn->text().toInt()) < 0) ui::ShowMessage(this, QStringLiteral("このエントリー番号の書誌ファイルはありません！"));
}

void TKtoukeiDialog::BdnClick() {
  Ezfn->setText(QString::number(std::max(0, platform::FieldInt(Ezfn->text()) - 1)));
  if (ShowTtkBlock(Ezfn->text().toInt()) < 0) ui::ShowMessage(this, QStringLiteral("このエントリー番号の書誌ファイルはありません！"));
}

// The search and the save both ask here, so they work with the same limit as long as the choice is
// not changed between them.
int TKtoukeiDialog::TtkLimit() const {
  const int n = platform::FieldInt(CBttkOutValue->currentText());
  return n >= 1 && n <= 60 ? n : 30;
}

// Stops at the first record after lastTtkFound with an abnormal month; pressing again goes on from
// there. Starting from -1 covers record 0, which stands in grid row 1. Only a hit enables the save
// button.
void TKtoukeiDialog::BserchHuseiTTKClick() {
  const int n = TtkLimit();
  for (int r = lastTtkFound + 1; r <= 999; ++r) {
    for (int c = 1; c <= 12; ++c) {
      const int v = platform::FieldInt(Text(SGttk, r + 1, c));
      if (v > n || v < 0) {
        lastTtkFound = r;
        SGttk->scrollToItem(SGttk->item(r + 1, 0), QAbstractItemView::PositionAtTop);
        BsaveTTKdata->setEnabled(true);
        return;
      }
    }
  }
  ui::ShowMessage(this, kNoAbnormal);
}

void TKtoukeiDialog::BsaveTTKdataClick() {
  const int n = TtkLimit();
  if (!ttkBackupDone) {
    ui::ShowMessage(this, kBackupFirst);
    return;
  }
  if (Refused()) return;
  // Takes the block number from the file last shown, not from Ezfn, whose text may have been
  // edited since. The first three characters of the name are skipped: ttk12 gives 12.
  const int block = QFileInfo(platform::MapPath(shownTtk)).fileName().mid(3).toInt();
  const int rc = store::lending::ClipTtkFile(program_.session, yearText.toInt(), block, n);
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("修正を記録しました。")
                                : QStringLiteral("修正を記録できませんでした！err=") + QString::number(rc));
  BsaveTTKdata->setEnabled(false);
  ShowTtkBlock(Ezfn->text().toInt());
}

void TKtoukeiDialog::TtkScroll(int link) {
  // Top row 1 .. 980 of the block grid: to the top, 20 up, 20 down, to the bottom.
  const int top = std::max(1, SGttk->verticalScrollBar()->value());
  // The limits keep the target within 1 to 980: from row 970 the step down ends at 980, and from
  // row 15 the step up ends at 1.
  const int rows[] = {1, std::max(1, top - 20), std::min(980, top + 20), 980};
  SGttk->verticalScrollBar()->setValue(rows[link]);
}

void TKtoukeiDialog::UserLink(int link) {
  switch (link) {
    case 0: Pkozinsum->hide(); break;
    // Shows the panel again with the content it had; no recount is made.
    case 1: ShowPanel(Pkozinsum); break;
    case 2: SGtkAll->verticalScrollBar()->setValue(std::max(1, SGtkAll->verticalScrollBar()->value() - 7)); break;
    case 3: SGtkAll->verticalScrollBar()->setValue(SGtkAll->verticalScrollBar()->value() + 7); break;
    case 4: LBuserlist->verticalScrollBar()->setValue(std::max(0, LBuserlist->verticalScrollBar()->value() - 22)); break;
    default: {
      // A step that would pass the end goes to the last 20 entries instead. With 50 entries, 10
      // leads to 32, while 30 would lead to 52 and so becomes 30.
      const int next = LBuserlist->verticalScrollBar()->value() + 22;
      LBuserlist->verticalScrollBar()->setValue(next >= LBuserlist->count() ? std::max(0, LBuserlist->count() - 20) : next);
    }
  }
}

// ---- per-user statistics ----------------------------------------------------------------------------------

QString TKtoukeiDialog::GroupFolder() const {
  // Gives an empty folder while no valid group is selected, instead of indexing past the list.
  return groupIndex >= 0 && groupIndex < program_.school.groups.size() ? program_.school.groups[groupIndex].folder
                                                                       : QString();
}

// Fills either per-user grid from one record. The rows serve two purposes: column 3 reads them as
// groups, and the columns from 4 on read them as months from April. Row 2 is thus both group 0 and
// April.
void TKtoukeiDialog::ShowUserRecord(QTableWidget* grid, const store::lending::UserkasiRecord& r) {
  Clear(grid, 1, 1);
  const char* const rows[] = {"分類/月計", "総記/4月", "哲学/5月", "歴史/6月", "社会/7月", "自然/8月", "技術/9月",
                              "産業/10月", "芸術/11月", "言語/12月", "文学/1月", "不明/2月", "　　　/3月"};
  for (int i = 0; i < 13; ++i) Set(grid, i + 1, 0, QString::fromUtf8(rows[i]));
  // Word 0 goes under the cumulative heading, word 1 under the one for loans still out, and words
  // 2 to 12 are the eleven groups.
  Set(grid, 1, 1, QString::number(r.words[0]));
  Set(grid, 1, 2, QString::number(r.words[1]));
  int groups = 0;
  for (int g = 0; g < 11; ++g) {
    Set(grid, g + 2, 3, QString::number(r.words[2 + g]));
    groups += r.words[2 + g];
  }
  // The sum of the groups is worked out here, not read from the record, so it can be compared with
  // the cumulative count beside it.
  Set(grid, 1, 3, QString::number(groups));
  for (int n = 1; n <= 12; ++n) {
    int sum = 0;
    for (int m = 1; m <= 12; ++m) {
      // Month 1 is April, which is why it lands in row 2 with that label.
      const int v = r.words[store::lending::userkasi::GradeMonthWord(n, m)];
      Set(grid, m + 1, 3 + n, QString::number(v));
      sum += v;
    }
    Set(grid, 1, 3 + n, QString::number(sum));
  }
}

// The heading rows of the three user grids for a kind of user: pupils' grades 1..G, or the staff's or the
// general users' one column, from column 4 of the per-user grids and column 5 of the group grid.
void TKtoukeiDialog::SetUserGridHeaders(int kind) {
  QStringList years;
  if (kind == 1) {
    for (int n = 1; n <= program_.school.grades; ++n) years << QString::number(n) + QStringLiteral("年");
  } else {
    years << (kind == 2 ? QStringLiteral("職員") : QStringLiteral("一般"));
  }
  const QStringList common{QStringLiteral("累計"), QStringLiteral("貸残"), QStringLiteral("分類")};
  for (QTableWidget* grid : {SGtkKozin, SGtkKozin2}) {
    const QStringList row = QStringList{QString()} + common + years;
    // value(c) gives an empty text past the end of the list, which wipes the grade headings left
    // over from a group with more columns.
    for (int c = 0; c < grid->columnCount(); ++c) Set(grid, 0, c, row.value(c));
  }
  const QStringList all = QStringList{QStringLiteral("番号"), QStringLiteral("　　　利用者")} + common + years;
  for (int c = 0; c < SGtkAll->columnCount(); ++c) Set(SGtkAll, 0, c, all.value(c));
}

// Lists the users of the chosen group who have a file in its folder, with the sums from their
// records. Both lists are emptied first, and the first user found is selected at the end.
void TKtoukeiDialog::CBkuserClick() {
  groupIndex = CBkuser->currentIndex();
  if (groupIndex < 0 || groupIndex >= program_.school.groups.size()) return;
  const UserGroup& g = program_.school.groups[groupIndex];
  listedKind = g.kind;
  Clear(SGtkKozin, 1, 1);
  Clear(SGtkAll, 1, 0);
  Euserinfo->clear();
  LBuserlist->clear();
  SetUserGridHeaders(g.kind);
  const QString number = program_.school.schoolNumber;
  // The prefix has to be six characters long: kind, school number, and two characters from the
  // folder name or 00. SelectUser relies on this when it takes the user number from positions 6 to
  // 9.
  const QString prefix = QString::number(g.kind) + number + (g.kind == 1 ? g.folder.mid(1, 2) : QStringLiteral("00"));
  const QString folder = QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + g.folder + QLatin1Char('\\');
  QStringList present;
  // The folder is read once and the names are looked up in memory, which spares a file check for
  // each of the 999 numbers.
  for (const QString& name : QDir(platform::MapPath(folder)).entryList(QDir::Files)) present.append(name);
  int row = 0;
  for (int k = 1; k <= 999; ++k) {
    // User 7 gets the ending 0007. Going by number also keeps the list in number order, however
    // the folder lists its files.
    const QString id = prefix + QString::number(k).rightJustified(4, u'0');
    if (!present.contains(id)) continue;
    QStringList lines;
    platform::LoadTextLines(folder + id, lines);
    QHash<QString, QStringList> codes;
    for (const QString& line : lines) {
      // Lines are keyed by their first field; lines with fewer than two fields are skipped, and a
      // repeated code keeps its last line.
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() >= 2) codes.insert(f[0], f);
    }
    // A code or field that is absent gives an empty text, so an incomplete user file still yields
    // a label.
    auto value = [&](const char* code, int field = 1) { return codes.value(QString::fromLatin1(code)).value(field); };
    // SelectUser and BchktkClick read the ID back from the front of the label, so each form has to
    // begin with the ten-character ID and a slash.
    QString label;
    if (g.kind == 1)
      label = value("1") + u'/' + value("4") + QStringLiteral("年") + value("5") + QStringLiteral("組") + value("6") +
              QStringLiteral("席/") + value("7");
    else if (g.kind == 2)
      label = value("1") + u'/' + (codes.value("4").size() > 2 ? value("4", 2) : value("4")) + u'/' + value("7");
    else
      label = id + u'/' + value("7");
    LBuserlist->addItem(label);
    store::lending::UserkasiRecord r;
    // The record is found by the user number k, while row counts only users with a file; user 17
    // may well stand in row 3.
    ReadUserkasiRecordAt(g.folder, k, r);
    ++row;
    Set(SGtkAll, row, 0, QString::number(row));
    Set(SGtkAll, row, 1, label);
    Set(SGtkAll, row, 2, QString::number(r.words[0]));
    Set(SGtkAll, row, 3, QString::number(r.words[1]));
    int groups = 0;
    for (int i = 0; i < 11; ++i) groups += r.words[2 + i];
    Set(SGtkAll, row, 4, QString::number(groups));
    // At least one yearly column is shown, even for a school set to have no grades.
    for (int n = 1; n <= std::max(1, Grades()); ++n) {
      int sum = 0;
      for (int m = 1; m <= 12; ++m) sum += r.words[store::lending::userkasi::GradeMonthWord(n, m)];
      Set(SGtkAll, row, 4 + n, QString::number(sum));
    }
  }
  // The rows now belong to another group, so the search for abnormal counts starts at the top.
  lastUserRow = 0;
  if (LBuserlist->count() > 0) {
    SelectUser(LBuserlist->item(0)->text());
    BbkTKkozin->setEnabled(true);
  }
}

void TKtoukeiDialog::SelectUser(const QString& entry) {
  Clear(SGtkKozin, 1, 1);
  Euserinfo->setText(entry);
  // The ID is the first ten characters of the label, and its last four digits are the user number:
  // an ending of 0017 gives 17.
  const QString id = entry.left(10);
  user.Select(GroupFolder(), id.mid(6, 4).toInt());
  ShowUserRecord(SGtkKozin, user.stored());
}

// Goes on from the last row found and stops at the next one with a count out of range. The
// cumulative and group sums may reach 3000, a single year 100; loans still out, in column 3, are
// not tested.
void TKtoukeiDialog::BserchHuseiClick() {
  for (int r = lastUserRow + 1; r < SGtkAll->rowCount(); ++r) {
    bool abnormal = false;
    for (int c : {2, 4}) {
      const int v = platform::FieldInt(Text(SGtkAll, r, c));
      abnormal = abnormal || v > 3000 || v < 0;
    }
    for (int c = 5; c <= 19 && !abnormal; ++c) {
      const int v = platform::FieldInt(Text(SGtkAll, r, c));
      abnormal = v > 100 || v < 0;
    }
    if (abnormal) {
      lastUserRow = r;
      SGtkAll->scrollToItem(SGtkAll->item(r, 0), QAbstractItemView::PositionAtTop);
      return;
    }
  }
  ui::ShowMessage(this, kNoAbnormal);
}

// Changes the flag, the caption, the button text and the grid together, so the panel shows the
// very record that BsaveKozinClick will write.
void TKtoukeiDialog::SetPanelMode(bool adjustedRecord) {
  adjustedMode = adjustedRecord;
  Lktksum->setText(adjustedRecord ? QStringLiteral("調整データ：") : QStringLiteral("集計データ："));
  BsaveKozin->setText(adjustedRecord ? QStringLiteral("調整データで統計値を保存") : QStringLiteral("集計データで統計値を保存"));
  ShowUserRecord(SGtkKozin2, adjustedRecord ? user.adjusted() : user.recount());
}

void TKtoukeiDialog::BchktkClick() {
  Clear(SGtkKozin2, 1, 1);
  const QString text = Euserinfo->text();
  if (!text.contains(u'/')) {
    ui::ShowMessage(this, QStringLiteral("利用者のID番号を入力して下さい。"));
    return;
  }
  // The part before the first slash is the ID, so the label that SelectUser put there works
  // unchanged.
  const QString id = text.left(text.indexOf(u'/')).trimmed();
  // The recount is of the selected user: another ID typed here would count someone else's loans into this
  // user's record.
  if (id.size() != 10 || id.mid(6, 4).toInt() != user.userNumber()) {
    ui::ShowMessage(this, QStringLiteral("利用者のID番号が一覧で選択した利用者と一致しません！\n一覧から利用者を選択して下さい。"));
    return;
  }
  user.Recount(program_.session, id, program_.school.currentSchoolYear, Grades());
  ShowUserRecord(SGtkKozin, user.stored());
  SetPanelMode(false);
  // Saving and switching wait until BktkMkdataClick has made adjusted data for this recount.
  BsaveKozin->setEnabled(false);
  BktkCh->setEnabled(false);
  ShowPanel(Pkozinsum);
}

void TKtoukeiDialog::BktkMkdataClick() {
  // For pupils the number of years comes from the group's place in the list: index 4 gives 3 and
  // anything up to 2 gives 1. The order of the school's groups therefore matters. Other kinds of
  // user have one column.
  const int columns = listedKind == 1 ? std::max(1, groupIndex - 1) : 1;
  user.Adjust(columns, RBooi->isChecked());
  SetPanelMode(true);
  BktkCh->setEnabled(true);
  BsaveKozin->setEnabled(true);
}

// Enabled only once adjusted data exists, so both records are there to switch between.
void TKtoukeiDialog::BktkChClick() { SetPanelMode(!adjustedMode); }

void TKtoukeiDialog::BsaveKozinClick() {
  if (Refused()) return;
  // adjustedMode picks the record that is written, so the user saves the one on display at that
  // moment.
  const int rc = user.Save(program_.session, adjustedMode);
  ui::ShowMessage(this, rc == 0 ? (adjustedMode ? QStringLiteral("調整") : QStringLiteral("集計")) +
                                      QStringLiteral("データで統計値を修正しました。")
                                : QStringLiteral("統計値を修正できませんでした！"));
}

}  // namespace lx::datamente
