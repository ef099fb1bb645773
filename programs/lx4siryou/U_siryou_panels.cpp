// The material list window's settings panels: the extraction mode (kinds, budget item, price, withdrawn
// materials, further conditions, unknowns, re-extraction; 資料抽出.csv) and the output mode (the output items,
// their order and the sort item; 資料出力.csv).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "U_help.h"
#include "U_mokuroku.h"
#include "U_siryou.h"
#include "frame/SchoolSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

// Creates a hidden panel that belongs to the parent and can be dragged. The colour is set as the
// palette's Window role, which Qt fills in for a child widget when autoFillBackground is on.
QFrame* FloatingPanel(QWidget* parent, const QColor& color) {
  auto* p = new QFrame(parent);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Raised);
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, color);
  p->setPalette(pal);
  ui::DragWithMouse(p);
  p->hide();
  return p;
}

// The group is what separates one choice from another. Radio buttons with the same parent exclude
// one another by default, so without groups picking a price form would clear the mode or the
// budget choice.
QRadioButton* Radio(const QString& text, QWidget* parent, QButtonGroup* group) {
  auto* b = new QRadioButton(text, parent);
  group->addButton(b);
  return b;
}

// The further conditions' items and their code tables (empty: a range, "-": the fixed loan values).
const char* const kConditionItems[10] = {"分類番号", "受入年度", "受入区分", "別置", "購入書店",
                                         "所属・教科", "書棚", "版サイズ", "禁帯・可貸", "出版年"};
// Runs parallel to kConditionItems: index 3 is 別置 and reads BETU.csv. The index is also the first
// field of each line in LBkmlist, and CBkmotherClick tests for 4 and 5, so changing the order
// affects all of these.
const char* const kConditionTables[10] = {"", "", "SYUBETU.csv", "BETU.csv", "MISE.csv",
                                          "KYOUKA.csv", "TANA.csv", "HANSIZE.csv", "-", ""};

// Tells whether an output item carries the sort mark, A for ascending or D for descending, in
// front of its text. "05,x" has none and "D05,x" sorts descending; this works as long as no plain
// item begins with one of these letters.
bool HasMarker(const QString& item) { return item.startsWith(u'A') || item.startsWith(u'D'); }

}  // namespace

// Creates the controls with their start values and connects nothing. ConnectPanels uses these
// pointers and so has to run later. The start values are number mode, all kinds, budget by code,
// list price, withdrawn materials taken and re-extraction on.
void TMainForm::BuildExtractPanel(QWidget* parent) {
  Ptmode = FloatingPanel(parent, QColor(210, 255, 210));
  auto* g = new QGridLayout(Ptmode);
  // r is the current grid row. The last widget of a row usually advances it with r++, while ++r
  // opens a new row for the widget being placed.
  int r = 0;
  g->addWidget(new QLabel(QStringLiteral("抽出モードの設定"), Ptmode), r++, 0, 1, 4);
  auto* gMode = new QButtonGroup(Ptmode);
  RBznum = Radio(QStringLiteral("登録番号で抽出"), Ptmode, gMode);
  RBzentory = Radio(QStringLiteral("蔵書ｴﾝﾄﾘｰで抽出"), Ptmode, gMode);
  RBznum->setChecked(true);
  Lexpentory = ui::LinkLabel(QStringLiteral("エントリーデータについて"), Ptmode);
  g->addWidget(new QLabel(QStringLiteral("抽出ﾓｰﾄﾞ："), Ptmode), r, 0);
  g->addWidget(RBznum, r, 1);
  g->addWidget(RBzentory, r, 2, 1, 2);
  g->addWidget(Lexpentory, ++r, 1, 1, 3);
  ++r;
  CBasiryou = new QCheckBox(QStringLiteral("全資料"), Ptmode);
  CBasiryou->setChecked(true);
  CBtsiryou = new QCheckBox(QStringLiteral("図書資料"), Ptmode);
  CBvsiryou = new QCheckBox(QStringLiteral("AV資料"), Ptmode);
  CBzsiryou = new QCheckBox(QStringLiteral("雑誌資料"), Ptmode);
  g->addWidget(new QLabel(QStringLiteral("資料種別："), Ptmode), r, 0);
  auto* kinds = new QHBoxLayout;
  for (QCheckBox* b : {CBasiryou, CBtsiryou, CBvsiryou, CBzsiryou}) kinds->addWidget(b);
  g->addLayout(kinds, r++, 1, 1, 3);
  // Starts without entries. PanelSettings and ShowPanelSettings both cope with that, giving budget
  // code "0" when the text cannot be split and index -1 when there is nothing to choose.
  CBhimoku = new QComboBox(Ptmode);
  g->addWidget(new QLabel(QStringLiteral("費目種別："), Ptmode), r, 0);
  g->addWidget(CBhimoku, r++, 1, 1, 3);
  auto* gBudget = new QButtonGroup(Ptmode);
  RBcode = Radio(QStringLiteral("費目コードで抽出"), Ptmode, gBudget);
  RBname = Radio(QStringLiteral("費目名で抽出"), Ptmode, gBudget);
  RBboth = Radio(QStringLiteral("両方で抽出"), Ptmode, gBudget);
  RBcode->setChecked(true);
  g->addWidget(RBcode, r, 1);
  g->addWidget(RBname, r, 2);
  g->addWidget(RBboth, r++, 3);
  auto* gPrice = new QButtonGroup(Ptmode);
  RBtprice = Radio(QStringLiteral("定価"), Ptmode, gPrice);
  RBkprice = Radio(QStringLiteral("税抜き購入価格"), Ptmode, gPrice);
  RBzprice = Radio(QStringLiteral("税込み購入価格"), Ptmode, gPrice);
  RBspace = Radio(QStringLiteral("空白"), Ptmode, gPrice);
  RBtprice->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("価格形式:"), Ptmode), r, 0);
  auto* prices = new QHBoxLayout;
  for (QRadioButton* b : {RBtprice, RBkprice, RBzprice, RBspace}) prices->addWidget(b);
  g->addLayout(prices, r++, 1, 1, 3);
  auto* gWithdrawn = new QButtonGroup(Ptmode);
  RBzyosekiok = Radio(QStringLiteral("抽出する"), Ptmode, gWithdrawn);
  RBzyosekino = Radio(QStringLiteral("抽出しない"), Ptmode, gWithdrawn);
  RBzyosekiok->setChecked(true);
  g->addWidget(new QLabel(QStringLiteral("除籍･不明の扱い:"), Ptmode), r, 0);
  g->addWidget(RBzyosekiok, r, 1);
  g->addWidget(RBzyosekino, r++, 2);
  g->addWidget(new QLabel(QStringLiteral("その他:"), Ptmode), r, 0);
  CBkmother = new QComboBox(Ptmode);
  for (const char* item : kConditionItems) CBkmother->addItem(QString::fromUtf8(item));
  // No condition is chosen at first; CBkmotherClick ignores a negative index.
  CBkmother->setCurrentIndex(-1);
  CBkmnaiyou = new QComboBox(Ptmode);
  // The value list and the range boxes in Pkmhani are alternatives. Both start hidden, and
  // CBkmotherClick shows the one that suits the chosen condition.
  CBkmnaiyou->hide();
  g->addWidget(CBkmother, r, 1);
  g->addWidget(CBkmnaiyou, r, 2, 1, 2);
  Pkmhani = new QFrame(Ptmode);
  auto* ph = new QHBoxLayout(Pkmhani);
  ph->setContentsMargins(0, 0, 0, 0);
  Ekmstart = new QLineEdit(Pkmhani);
  Ekmend = new QLineEdit(Pkmhani);
  Bhaniadd = new QPushButton(QStringLiteral("追加"), Pkmhani);
  ph->addWidget(Ekmstart);
  ph->addWidget(new QLabel(QStringLiteral("～"), Pkmhani));
  ph->addWidget(Ekmend);
  ph->addWidget(Bhaniadd);
  Pkmhani->hide();
  g->addWidget(Pkmhani, ++r, 1, 1, 3);
  LBkmlist = new QListWidget(Ptmode);
  // Allows several conditions to be marked, which BkmdelClick then removes in one go.
  LBkmlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LBkmlist->setMaximumHeight(80);
  Bkmdel = new QPushButton(QStringLiteral("削除"), Ptmode);
  Bkmdel->setEnabled(false);
  g->addWidget(LBkmlist, ++r, 1, 1, 2);
  g->addWidget(Bkmdel, r++, 3);
  g->addWidget(new QLabel(QStringLiteral("その他の設定は保存できません。"), Ptmode), r++, 1, 1, 3);
  CBhumei = new QCheckBox(QStringLiteral("不明を抽出リストに加える"), Ptmode);
  CBload = new QCheckBox(QStringLiteral("再抽出する"), Ptmode);
  CBload->setChecked(true);
  g->addWidget(CBhumei, r, 1, 1, 2);
  g->addWidget(CBload, r++, 3);
  Bselmodesave = new QPushButton(QStringLiteral("設定を保存"), Ptmode);
  Label33 = ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Ptmode);
  g->addWidget(Bselmodesave, r, 2);
  g->addWidget(Label33, r, 3);
  Ptmode->adjustSize();
  LX_NAME_CONTROLS(CBasiryou, CBtsiryou, CBvsiryou, CBzsiryou, CBhimoku, CBkmother, CBkmnaiyou, Pkmhani, Ekmstart,
                   Ekmend, Bhaniadd, LBkmlist, Bkmdel, CBhumei, CBload, Bselmodesave);
  LX_NAME_CONTROLS(Ptmode, RBznum, RBzentory, Lexpentory, RBcode, RBname, RBboth, RBtprice, RBkprice, RBzprice,
                   RBspace, RBzyosekiok, RBzyosekino, Label33);
}

// Puts the items on offer on the left and the chosen output items on the right, starting from
// kDefaultOutputItems. As with the extraction panel, the signals are connected later in
// ConnectPanels.
void TMainForm::BuildOutputPanel(QWidget* parent) {
  Pomode = FloatingPanel(parent, QColor(255, 240, 210));
  auto* g = new QGridLayout(Pomode);
  g->addWidget(new QLabel(QStringLiteral("出力モードの設定"), Pomode), 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("書誌項目："), Pomode), 1, 0);
  g->addWidget(new QLabel(QStringLiteral("出力項目："), Pomode), 1, 2);
  LBkoumoku = new QListWidget(Pomode);
  LBkoumoku->addItems(MaterialItemList());
  LBoutkm = new QListWidget(Pomode);
  LBoutkm->addItems(kDefaultOutputItems);
  // Narrow enough for the panel to stand over the grid alone: both as wide as the longest item offered, which
  // the output items may take (with room for a scroll bar and a sort mark).
  const int itemWidth = LBkoumoku->sizeHintForColumn(0) + 2 * LBkoumoku->frameWidth() + 24;
  for (QListWidget* l : {LBkoumoku, LBoutkm}) l->setFixedWidth(itemWidth);
  g->addWidget(LBkoumoku, 2, 0, 6, 1);
  g->addWidget(LBoutkm, 2, 2, 6, 1);
  BBkmup = new QPushButton(QStringLiteral("▲"), Pomode);
  BBkmdown = new QPushButton(QStringLiteral("▼"), Pomode);
  Boutdel = new QPushButton(QStringLiteral("選択を削除"), Pomode);
  Boutdelall = new QPushButton(QStringLiteral("全て削除"), Pomode);
  BsortO = new QPushButton(QStringLiteral("この項目でソート"), Pomode);
  BsortOcan = new QPushButton(QStringLiteral("解除"), Pomode);
  // These two act on a row of LBoutkm and stay disabled until LBoutkmClick reports a click on one.
  Boutdel->setEnabled(false);
  BsortO->setEnabled(false);
  // The six buttons fill grid rows 2 to 7, the same rows the two lists span. The sort line follows
  // in row 8 and the closing buttons in row 9, so a seventh button would need those moved.
  int r = 2;
  for (QPushButton* b : {BBkmup, BBkmdown, Boutdel, Boutdelall, BsortO, BsortOcan}) g->addWidget(b, r++, 3);
  auto* gDir = new QButtonGroup(Pomode);
  RBsortOa = Radio(QStringLiteral("昇順"), Pomode, gDir);
  RBsortOd = Radio(QStringLiteral("降順"), Pomode, gDir);
  RBsortOa->setChecked(true);
  auto* dir = new QHBoxLayout;
  dir->addWidget(new QLabel(QStringLiteral("ソート項目："), Pomode));
  LsortO = new QLabel(QStringLiteral("ソートしない"), Pomode);
  dir->addWidget(LsortO);
  dir->addWidget(RBsortOa);
  dir->addWidget(RBsortOd);
  g->addLayout(dir, 8, 0, 1, 4);
  BoutmodeOK = new QPushButton(QStringLiteral("変更を反映"), Pomode);
  Boutmodesave = new QPushButton(QStringLiteral("設定を保存"), Pomode);
  LcloseoutP = ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Pomode);
  g->addWidget(BoutmodeOK, 9, 0);
  g->addWidget(Boutmodesave, 9, 2);
  g->addWidget(LcloseoutP, 9, 3);
  Pomode->adjustSize();
  LX_NAME_CONTROLS(LBkoumoku, LBoutkm, BBkmup, BBkmdown, Boutdel, Boutdelall, BsortO, BsortOcan, LsortO, BoutmodeOK,
                   Boutmodesave);
  LX_NAME_CONTROLS(Pomode, RBsortOa, RBsortOd, LcloseoutP);
}

// Needs both panels built first. It uses clicked and activated, which answer to the user and not
// to setChecked or setCurrentIndex, so ShowPanelSettings can fill the controls without starting
// handlers. In return, code that switches a mode has to call the handler itself.
void TMainForm::ConnectPanels() {
  connect(CBasiryou, &QCheckBox::clicked, this, &TMainForm::CBasiryouClick);
  for (QCheckBox* b : {CBtsiryou, CBvsiryou, CBzsiryou})
    connect(b, &QCheckBox::clicked, this, [this, b] { KindClick(b); });
  connect(RBznum, &QRadioButton::clicked, this, &TMainForm::RBznumClick);
  connect(RBzentory, &QRadioButton::clicked, this, &TMainForm::RBzentoryClick);
  connect(Lexpentory, &ui::ClickLabel::clicked, this, &TMainForm::LexpentoryClick);
  // activated also fires when the same entry is picked again, so a second value for the same
  // condition can be added without choosing another one in between.
  connect(CBkmother, &QComboBox::activated, this, &TMainForm::CBkmotherClick);
  connect(CBkmnaiyou, &QComboBox::activated, this, &TMainForm::CBkmnaiyouClick);
  connect(Bhaniadd, &QPushButton::clicked, this, &TMainForm::BhaniaddClick);
  ui::OnEnter(Ekmstart, [this] { Ekmend->setFocus(); });
  ui::OnEnter(Ekmend, [this] { Bhaniadd->setFocus(); });
  connect(Bkmdel, &QPushButton::clicked, this, &TMainForm::BkmdelClick);
  connect(Bselmodesave, &QPushButton::clicked, this, &TMainForm::BselmodesaveClick);
  connect(Label33, &ui::ClickLabel::clicked, this, &TMainForm::Label33Click);
  connect(LBkoumoku, &QListWidget::itemClicked, this, &TMainForm::LBkoumokuClick);
  connect(LBoutkm, &QListWidget::itemClicked, this, &TMainForm::LBoutkmClick);
  connect(Boutdel, &QPushButton::clicked, this, &TMainForm::BoutdelClick);
  connect(Boutdelall, &QPushButton::clicked, this, &TMainForm::BoutdelallClick);
  connect(BBkmup, &QPushButton::clicked, this, &TMainForm::BBkmupClick);
  connect(BBkmdown, &QPushButton::clicked, this, &TMainForm::BBkmdownClick);
  connect(BsortO, &QPushButton::clicked, this, &TMainForm::BsortOClick);
  connect(BsortOcan, &QPushButton::clicked, this, &TMainForm::BsortOcanClick);
  connect(RBsortOa, &QRadioButton::clicked, this, [this] { SortDirectionClick(true); });
  connect(RBsortOd, &QRadioButton::clicked, this, [this] { SortDirectionClick(false); });
  connect(BoutmodeOK, &QPushButton::clicked, this, &TMainForm::BoutmodeOKClick);
  connect(Boutmodesave, &QPushButton::clicked, this, &TMainForm::BoutmodesaveClick);
  connect(LcloseoutP, &ui::ClickLabel::clicked, this, &TMainForm::LcloseoutPClick);
}

// ---- the extraction-mode panel ----------------------------------------------------------------------------

ExtractSettings TMainForm::PanelSettings() const {
  // Collects the values that can be saved. The conditions in LBkmlist are left out, in line with
  // the note on the panel that they cannot be saved.
  ExtractSettings s;
  s.entryMode = RBzentory->isChecked();
  s.allKinds = CBasiryou->isChecked();
  s.tosyo = CBtsiryou->isChecked();
  s.av = CBvsiryou->isChecked();
  s.zassi = CBzsiryou->isChecked();
  // 0 matches by budget code, 1 by name, 2 by both; ShowPanelSettings maps the numbers back in the
  // same way.
  s.budgetMatch = RBboth->isChecked() ? 2 : RBname->isChecked() ? 1 : 0;
  // The entry is split into code and name. If that fails, as it may with no entry chosen, code "0"
  // and an empty name stand for no particular budget item, and the caller is not told.
  if (!SplitBudgetChoice(CBhimoku->currentText(), s.budgetCode, s.budgetName)) {
    s.budgetCode = QStringLiteral("0");
    s.budgetName.clear();
  }
  // 0 list price, 1 purchase price without tax, 2 with tax, 3 blank. ShowPanelSettings uses the
  // same numbers.
  s.priceBasis = RBkprice->isChecked() ? 1 : RBzprice->isChecked() ? 2 : RBspace->isChecked() ? 3 : 0;
  s.takeWithdrawn = RBzyosekiok->isChecked();
  s.reextract = CBload->isChecked();
  s.takeUnknown = CBhumei->isChecked();
  return s;
}

// The reverse of PanelSettings, with one difference: it can switch to entry mode but not back.
// With entryMode false the mode on the panel stays as it is.
void TMainForm::ShowPanelSettings(const ExtractSettings& s) {
  if (s.entryMode && !RBzentory->isChecked()) {
    RBzentory->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. Otherwise the range
    // controls and BselectTag would still be in number mode.
    RBzentoryClick();
  }
  CBasiryou->setChecked(s.allKinds);
  CBtsiryou->setChecked(s.tosyo);
  CBvsiryou->setChecked(s.av);
  CBzsiryou->setChecked(s.zassi);
  (s.budgetMatch == 2 ? RBboth : s.budgetMatch == 1 ? RBname : RBcode)->setChecked(true);
  // Entries are searched as "code,name". Code "0" gives index 0, and so does a pair that is not
  // found: findText returns -1, which is not above 0, and the first entry is taken. With an empty
  // combo box the index becomes -1.
  const int item = s.budgetCode == u"0" ? 0 : CBhimoku->findText(s.budgetCode + u',' + s.budgetName);
  CBhimoku->setCurrentIndex(item > 0 ? item : (CBhimoku->count() > 0 ? 0 : -1));
  (s.priceBasis == 1 ? RBkprice : s.priceBasis == 2 ? RBzprice : s.priceBasis == 3 ? RBspace : RBtprice)->setChecked(true);
  (s.takeWithdrawn ? RBzyosekiok : RBzyosekino)->setChecked(true);
  CBload->setChecked(s.reextract);
  CBhumei->setChecked(s.takeUnknown);
}

// Starts from the panel's present values and lets the file's values replace them. The panel is
// redrawn for results 0 and -3; with other results it stays untouched and the caller gets the
// code.
int TMainForm::LoadExtractSettings() {
  ExtractSettings s = PanelSettings();
  bool budgetShort = false;
  // The namespace is needed because the member function of the same name hides the library's.
  const int rc = holdinglists::LoadExtractSettings(s, &budgetShort);
  if (budgetShort) LogSiryou(program_, 14, QStringLiteral("資料抽出設定値の不正"), QStringLiteral("項目数不足"), 1);
  if (rc == 0 || rc == -3) {
    // The file's extraction mode is set aside in favour of the one on the panel, so loading does
    // not switch between number and entry ranges.
    s.entryMode = RBzentory->isChecked();
    ShowPanelSettings(s);
  }
  return rc;
}

// Takes the panel's values through the library function and writes the result back, so the panel
// shows the settings as they stand after that call.
void TMainForm::ApplyExtractSettings() {
  ExtractSettings s = PanelSettings();
  holdinglists::ApplyExtractSettings(s);
  ShowPanelSettings(s);
}

// "All kinds" and the three single kinds exclude each other: this handler clears the single ones
// and KindClick clears the other side. Unchecking selects nothing in its place, so all four boxes
// can end up empty.
void TMainForm::CBasiryouClick() {
  if (!CBasiryou->isChecked()) return;
  for (QCheckBox* b : {CBtsiryou, CBvsiryou, CBzsiryou}) b->setChecked(false);
}

void TMainForm::KindClick(QCheckBox* box) {
  if (box->isChecked()) CBasiryou->setChecked(false);
}

// Besides swapping the two range panels this sets BselectTag, which other methods read to choose
// between the number range and entry blocks. The visible panel and the tag have to change
// together, here and in RBzentoryClick.
void TMainForm::RBznumClick() {
  PselSent->hide();
  PselZnum->show();
  BselectTag = 0;
}

void TMainForm::RBzentoryClick() {
  PselZnum->hide();
  PselSent->show();
  BselectTag = 1;
}

void TMainForm::LexpentoryClick() { mokuroku_.HelpDialog->ShowPage(2, this); }

// Prepares the input for the chosen condition. An empty table name opens the range boxes, "-"
// offers the two fixed loan values, and a file name offers the lines of that code table.
void TMainForm::CBkmotherClick() {
  const int item = CBkmother->currentIndex();
  // The old values belong to the condition chosen before and must not be combined with the new
  // index.
  CBkmnaiyou->clear();
  if (item < 0 || item > 9) return;
  const QString table = QString::fromUtf8(kConditionTables[item]);
  if (table.isEmpty()) {
    Ekmstart->clear();
    Ekmend->clear();
    CBkmnaiyou->hide();
    Pkmhani->show();
    Ekmstart->setFocus();
    return;
  }
  QStringList lines;
  if (table == u"-") {
    lines << QStringLiteral("0,可貸") << QStringLiteral("1,禁帯");
  } else {
    // On a read failure the method leaves after the message, with the value list empty and the
    // visibility of both inputs unchanged.
    if (platform::LoadTextLines(frame::CodeTablePath(table), lines) != 0) {
      ui::ShowMessage(this, QStringLiteral("指定の設定ファイルが見つかりません！"));
      return;
    }
    // Shop lines are cut to their first two fields, so "01,x,y" becomes "01,x". Lines with fewer
    // than two commas are kept whole.
    if (item == 4)
      for (QString& line : lines)
        if (line.count(u',') >= 2) line = line.section(u',', 0, 1);
    // Two fixed choices, open and closed stacks, are placed ahead of the lines from the department
    // table.
    if (item == 5) lines = QStringList{QStringLiteral("0a,開架"), QStringLiteral("0b,閉架")} + lines;
  }
  CBkmnaiyou->addItems(lines);
  // Qt selects the first entry when an empty combo box is filled. Taking the selection back keeps
  // a value from looking chosen before the user picks one.
  CBkmnaiyou->setCurrentIndex(-1);
  Pkmhani->hide();
  CBkmnaiyou->show();
}

// Adds a line made of the condition's index and the chosen table line: condition 8 with "1,禁帯"
// gives "8,1,禁帯". The value list then hides until a condition is picked again.
void TMainForm::CBkmnaiyouClick() {
  if (CBkmnaiyou->currentIndex() < 0) return;
  LBkmlist->addItem(QString::number(CBkmother->currentIndex()) + u',' + CBkmnaiyou->currentText());
  LBkmlist->scrollToBottom();
  CBkmnaiyou->hide();
  Bkmdel->setEnabled(true);
}

// Adds a range condition as index, start and end: condition 1 from 2001 to 2005 gives
// "1,2001,2005". The two texts go into a single arg call, so a percent sequence typed in the first
// is not taken as the place for the second.
void TMainForm::BhaniaddClick() {
  LBkmlist->addItem(QStringLiteral("%1,%2,%3").arg(CBkmother->currentIndex()).arg(Ekmstart->text(), Ekmend->text()));
  LBkmlist->scrollToBottom();
  Pkmhani->hide();
  Bkmdel->setEnabled(true);
}

// Deletes the marked conditions, or all of them when none is marked. Each case asks with its own
// question, and any answer but Yes leaves the list as it is.
void TMainForm::BkmdelClick() {
  const QList<QListWidgetItem*> selected = LBkmlist->selectedItems();
  if (!selected.isEmpty()) {
    if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("選択した設定値を削除します。よろしいか?")) !=
        ui::Answer::Yes)
      return;
    // Destroying a QListWidgetItem also takes it out of its list, so no takeItem is needed.
    qDeleteAll(selected);
  } else {
    if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("設定値を全て削除します。よろしいか?")) !=
        ui::Answer::Yes)
      return;
    LBkmlist->clear();
  }
  if (LBkmlist->count() == 0) Bkmdel->setEnabled(false);
}

// Saves the panel's values, logs the change and, with re-extraction checked, runs the extraction
// again. A failed save ends the method before that, with the code kept in lastResult.
void TMainForm::BselmodesaveClick() {
  ExtractSettings s = PanelSettings();
  // PanelSettings has already replaced a budget entry it could not split, without reporting it.
  // The split is repeated here so that the case can be logged before "0" is saved.
  if (!SplitBudgetChoice(CBhimoku->currentText(), s.budgetCode, s.budgetName)) {
    LogSiryou(program_, 7, QStringLiteral("費目設定値の不正"), QStringLiteral("項目数不足"), 1);
    s.budgetCode = QStringLiteral("0");
    s.budgetName.clear();
  }
  const int rc = SaveExtractSettings(program_.session, s);
  lastResult = rc;
  if (rc != 0) {
    // -999 is the result for a settings file in use and asks the user to try again later; other
    // failures share one general message.
    ui::ShowMessage(this, rc == -999 ? QStringLiteral("資料抽出設定ファイルが使用中です。\nしばらくしてから保存して下さい。")
                                     : QStringLiteral("資料抽出設定を保存できませんでした！"));
    return;
  }
  ui::ShowMessage(this, QStringLiteral("資料抽出設定を保存しました。"));
  LogSiryou(program_, 8, QStringLiteral("抽出モード設定変更"), QStringLiteral("資料一覧"));
  if (CBload->isChecked()) {
    if (BselectTag == 1)
      ExtractMaterials(1, CBstzentoryTag, CBedzentoryTag);
    else
      ExtractMaterialsRange(0, CBstzentoryTag, CBedzentoryTag);
  }
}

// Closing by this link also applies the panel: with re-extraction checked the current range is run
// again, otherwise the panel just hides.
void TMainForm::Label33Click() {
  if (CBload->isChecked()) {
    // A block choice with no block chosen shows "0" until one is chosen.
    for (QComboBox* c : {CBstzentory, CBedzentory})
      if (c->currentIndex() < 0) c->setPlaceholderText(QStringLiteral("0"));
    // The extraction can finish after this call returns, so the hiding is passed along as the step
    // to run once the grid shows the result. Run type 1 extracts only while the re-extraction box
    // is checked, which holds here.
    ExtractCurrent(1, [this] { Ptmode->hide(); });
    return;
  }
  Ptmode->hide();
}

// Toggles the panel from the menu. Hiding it this way starts no extraction, unlike the link at its
// foot.
void TMainForm::N9Click() {
  if (Ptmode->isVisible()) Ptmode->hide();
  else ShowOverGrid(Ptmode);
}

// ---- the output-mode panel --------------------------------------------------------------------------------

QStringList TMainForm::OutputItems() const {
  // The texts are returned with their sort mark, if there is one. SetUpOutputColumns and
  // SaveOutputItems therefore receive the sort choice inside the item list and not as a separate
  // value.
  QStringList items;
  for (int i = 0; i < LBoutkm->count(); ++i) items << LBoutkm->item(i)->text();
  return items;
}

void TMainForm::SetOutputItems(const QStringList& items) {
  LBoutkm->clear();
  LBoutkm->addItems(items);
}

// Makes the items on the panel the columns of the output list. With confirm 1 the user is warned
// and asked first; with other values it goes ahead silently. An empty item list opens the panel
// and leaves outputColumns as they were.
void TMainForm::ApplyOutputItems(int confirm) {
  const QStringList items = OutputItems();
  if (items.isEmpty()) {
    if (confirm == 1) ui::ShowMessage(this, QStringLiteral("出力項目が選択されていません！"));
    ShowOverGrid(Pomode);
    return;
  }
  if (confirm == 1 &&
      ui::AskYesNo(this, QStringLiteral("出力初期化の確認"),
                   QStringLiteral("項目を変更すると、現在の出力資料一覧は初期化されます。よろしいか?")) != ui::Answer::Yes)
    return;
  outputColumns = SetUpOutputColumns(items);
  // A sort mark among the items sets both captions and the direction button, so the panel agrees
  // with the columns just set up.
  if (outputColumns.hasSortItem) {
    LsortO->setText(outputColumns.sortCaption);
    LsortO2->setText(outputColumns.sortCaption);
    (outputColumns.descending ? RBsortOd : RBsortOa)->setChecked(true);
  }
  // The visible list is cut down to its heading. The work list LBkariO is not touched, so
  // BuildOutputColumns can fill the rows again from it.
  LBsiryou->clear();
  LBsiryou->addItem(outputColumns.heading);
  LsortOkoumoku = outputColumns.heading;
}

// Accepts lines with a comma as their third character, such as "05,x"; other lines in the list
// cannot be chosen. The item goes to the end, and an item already chosen can be added again.
void TMainForm::LBkoumokuClick() {
  QListWidgetItem* item = LBkoumoku->currentItem();
  if (!item || item->text().size() < 3 || item->text()[2] != u',') return;
  LBoutkm->addItem(item->text());
}

void TMainForm::LBoutkmClick() {
  Boutdel->setEnabled(true);
  BsortO->setEnabled(true);
}

// With no current row takeItem returns null and the delete does nothing. The buttons are disabled
// again, so each deletion needs a new click on a row.
void TMainForm::BoutdelClick() {
  delete LBoutkm->takeItem(LBoutkm->currentRow());
  Boutdel->setEnabled(false);
  BsortO->setEnabled(false);
}

// Does not leave the list empty: it goes back to the default items.
void TMainForm::BoutdelallClick() {
  SetOutputItems(kDefaultOutputItems);
  Boutdel->setEnabled(false);
  BsortO->setEnabled(false);
}

// The check covers both the top row and no current row, which is -1. The item is taken out before
// it is inserted, so for row 2 it goes in at 1, ahead of its former neighbour. The current row is
// set again so that repeated clicks move the same item.
void TMainForm::BBkmupClick() {
  const int i = LBoutkm->currentRow();
  if (i <= 0) return;
  LBoutkm->insertItem(i - 1, LBoutkm->takeItem(i));
  LBoutkm->setCurrentRow(i - 1);
}

// Taking row i out moves the next item up to i, so inserting at i + 1 puts the item behind it: x,
// y, z with i = 0 becomes y, z and then y, x, z.
void TMainForm::BBkmdownClick() {
  const int i = LBoutkm->currentRow();
  if (i < 0 || i >= LBoutkm->count() - 1) return;
  LBoutkm->insertItem(i + 1, LBoutkm->takeItem(i));
  LBoutkm->setCurrentRow(i + 1);
}

// Makes the marked row the sort item. Existing marks are removed first, because there should be
// one sort item at most and SortDirectionClick stops at the first it finds.
void TMainForm::BsortOClick() {
  for (int i = 0; i < LBoutkm->count(); ++i)
    if (HasMarker(LBoutkm->item(i)->text())) LBoutkm->item(i)->setText(LBoutkm->item(i)->text().mid(1));
  const int i = LBoutkm->currentRow();
  QListWidgetItem* item = i >= 0 ? LBoutkm->item(i) : nullptr;
  // A row can be current without being selected, so the selection is tested as well before it is
  // marked.
  if (item && item->isSelected()) {
    const QString plain = item->text();
    // With descending checked, "05,x" becomes "D05,x" in the list while both captions read
    // "05,x/降順". The mark is kept out of the captions.
    item->setText((RBsortOd->isChecked() ? QStringLiteral("D") : QStringLiteral("A")) + plain);
    const QString caption = plain + (RBsortOa->isChecked() ? QStringLiteral("/昇順") : QStringLiteral("/降順"));
    LsortO->setText(caption);
    LsortO2->setText(caption);
    outputColumns.sortColumn = i;
  }
  Boutdel->setEnabled(false);
  BsortO->setEnabled(false);
  // The heading is made again from the items, as their marks have changed.
  LsortOkoumoku = OutputHeading(OutputItems());
}

// Takes the marks off the items and resets the captions, leaving the order of the items and the
// direction buttons alone. The rows already in the output list are not rebuilt here.
void TMainForm::BsortOcanClick() {
  for (int i = 0; i < LBoutkm->count(); ++i)
    if (HasMarker(LBoutkm->item(i)->text())) LBoutkm->item(i)->setText(LBoutkm->item(i)->text().mid(1));
  LsortO->setText(QStringLiteral("ソートしない"));
  LsortO2->setText(QStringLiteral("ソートしない"));
  outputColumns.sortColumn = 0;
}

// Rewrites the mark of the sort item in the new direction and then sorts the output list again. If
// no item is marked, LsortO stays at the "not sorted" text set first.
void TMainForm::SortDirectionClick(bool ascending) {
  LsortO->setText(QStringLiteral("ソートしない"));
  for (int i = 0; i < LBoutkm->count(); ++i) {
    QListWidgetItem* item = LBoutkm->item(i);
    if (!HasMarker(item->text())) continue;
    const QString plain = item->text().mid(1);
    item->setText((ascending ? QStringLiteral("A") : QStringLiteral("D")) + plain);
    // The item text is limited to 33 characters here before the direction is added.
    const QString caption = plain.left(33) + (ascending ? QStringLiteral("/昇順") : QStringLiteral("/降順"));
    LsortO->setText(caption);
    LsortO2->setText(caption);
    outputColumns.sortColumn = i;
    break;
  }
  // A work list of one line or none has nothing to reorder, so just the count is shown again.
  if (LBkariO.size() > 1) BuildOutputColumns();
  ShowOutputCount();
}

// The columns must be set up before the rows, since BuildOutputColumns fills the output list from
// the work list by way of outputColumns.
void TMainForm::BoutmodeOKClick() {
  ApplyOutputItems(1);
  Pomode->hide();
  BuildOutputColumns();
  ShowOutputCount();
}

// Stores the items as they stand on the panel, sort mark included. It does not apply them to the
// current output list; that is left to BoutmodeOKClick. After a failed save the panel stays open,
// so the items can be saved again.
void TMainForm::BoutmodesaveClick() {
  const int rc = SaveOutputItems(program_.session, OutputItems());
  lastResult = rc;
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? QStringLiteral("資料出力設定ファイルが使用中です。\nしばらくしてから保存して下さい。")
                                     : QStringLiteral("資料出力設定を保存できませんでした！"));
    return;
  }
  ui::ShowMessage(this, QStringLiteral("資料出力設定を保存しました。"));
  LogSiryou(program_, 9, QStringLiteral("出力モード変更"), QStringLiteral("資料一覧"));
  Pomode->hide();
}

void TMainForm::LcloseoutPClick() { Pomode->hide(); }

// Toggles the panel. Opening goes through ShowOverGrid, as for the extraction and add panels,
// which share the place over the grid.
void TMainForm::syuturyokumodo1Click() {
  if (Pomode->isVisible()) Pomode->hide();
  else ShowOverGrid(Pomode);
}

}  // namespace lx::siryou
