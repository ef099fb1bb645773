// The main window's fixed-value panel and the run over the target list.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

#include "CorrectionRuns.h"
#include "FormParts.h"
#include "U_ikkatu.h"
#include "U_kobetu.h"
#include "platform/Launch.h"
#include "store/collection/TextUnits.h"
#include "store/registration/RegistrationSettings.h"
#include "ui/MessageBox.h"

namespace lx::ikkatu {

namespace {

// One row of the panel: its tick box and its value panel (disabled until ticked).
QWidget* Row(QGridLayout* g, int row, QCheckBox*& box, const QString& caption, const char* boxName,
             const char* panelName, QWidget* parent) {
  // box is an out parameter: the caller's member pointer is set here, while the panel comes back
  // as the return value.
  box = NamedCheck(QString(), boxName, parent);
  auto* panel = Named(new QWidget(parent), panelName);
  // Disabling the container also disables the controls put into it later, so they need no
  // switching of their own; CBchMiseClick turns the whole row on or off through this one widget.
  panel->setEnabled(false);
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(caption, panel));
  g->addWidget(box, row, 0);
  g->addWidget(panel, row, 1);
  return panel;
}

// The cast is unchecked and relies on Row having given the panel a QHBoxLayout, so pass only
// panels made by Row or ListRow.
QHBoxLayout* RowLayout(QWidget* panel) { return static_cast<QHBoxLayout*>(panel->layout()); }

// Appends the widgets behind the caption that Row placed first, in the order given.
void AddToRow(QWidget* panel, std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) RowLayout(panel)->addWidget(w);
}

// A row whose code list has its own "設定" button; `names`: the tick box, the panel, the list, the button.
QWidget* ListRow(QGridLayout* g, int row, const QString& caption, QCheckBox*& box, QComboBox*& list,
                 QPushButton*& button, const std::array<const char*, 4>& names, QWidget* parent) {
  QWidget* panel = Row(g, row, box, caption, names[0], names[1], parent);
  list = NamedChoice({}, names[2], panel);
  button = NamedButton(QStringLiteral("設定"), names[3], panel);
  // Stretch 1 hands the spare width of the row to the list, while the button keeps its own size.
  RowLayout(panel)->addWidget(list, 1);
  RowLayout(panel)->addWidget(button);
  return panel;
}

// The range clamps what setValue is given: if 150 is typed into the text field beside a box
// standing at 10, the box goes to 100 and the coupling in BuildFixedPanel writes "100" back into
// the field.
QSpinBox* Percent(const char* name, QWidget* parent) {
  auto* s = Named(new QSpinBox(parent), name);
  s->setRange(0, 100);
  return s;
}

}  // namespace

// Creates the controls first and connects them last, so the values set while building run no slot.
// Grid row 0 is the heading, rows 1 to 11 are the tick-box rows, and rows 12 to 14 hold the
// recalculation box, its warning and the links. The settings panel has to be built as well before
// a click arrives, because CBautoexeClick uses controls of both panels.
void TMainForm::BuildFixedPanel(QWidget* parent) {
  Pkobetukan = NamedPanel("Pkobetukan", parent);
  auto* g = new QGridLayout(Pkobetukan);
  g->addWidget(new QLabel(QStringLiteral("修正書誌設定："), Pkobetukan), 0, 0, 1, 2);
  Pukey = Row(g, 1, CBchUkey, QStringLiteral("受入年月日："), "CBchUkey", "Pukey", Pkobetukan);
  Eukey = NamedEdit("Eukey", Pukey);
  Btoday = NamedButton(QStringLiteral("今日"), "Btoday", Pukey);
  AddToRow(Pukey, {Eukey, Btoday});
  // The four names must stand in the order tick box, panel, list, button, matching the members
  // passed before them; a swap would compile and only give the controls wrong object names.
  Pssyu = ListRow(g, 2, QStringLiteral("資料種別："), CBchSsyu, CBsiryou, Bsiryou, {"CBchSsyu", "Pssyu", "CBsiryou", "Bsiryou"}, Pkobetukan);
  Pusyu = ListRow(g, 3, QStringLiteral("受入種別："), CBchUsyu, CBsyubetu, Bsyubetu, {"CBchUsyu", "Pusyu", "CBsyubetu", "Bsyubetu"}, Pkobetukan);
  Phimoku = ListRow(g, 4, QStringLiteral("支出費目："), CBchHimo, CBhimoku, Bhimoku, {"CBchHimo", "Phimoku", "CBhimoku", "Bhimoku"}, Pkobetukan);
  Pmise = Row(g, 5, CBchMise, QStringLiteral("購入書店："), "CBchMise", "Pmise", Pkobetukan);
  CBmise = NamedChoice({}, "CBmise", Pmise);
  Bmise = NamedButton(QStringLiteral("設定"), "Bmise", Pmise);
  Ewari = NamedEdit("Ewari", Pmise);
  Ewari->setText(QStringLiteral("0"));
  UDwari = Percent("UDwari", Pmise);
  CBwsiki = NamedChoice(store::RegistrationForm::WsikiItems(), "CBwsiki", Pmise, false);
  CBzsiki = NamedChoice(store::RegistrationForm::ZsikiItems(), "CBzsiki", Pmise, false);
  CBtekiyouMset = NamedCheck(QStringLiteral("書店の割引・計算式を摘要する"), "CBtekiyouMset", Pmise);
  CBtekiyouMset->setChecked(true);
  // Two lines: in one, the roundings and the check box were squeezed to "0:税と", "0:切り" and "書店の".
  auto* lines = new QVBoxLayout;
  auto* shop = new QHBoxLayout;
  auto* roundings = new QHBoxLayout;
  // The casts give the braced list a single element type; without them the loop could not deduce
  // one from the mixed pointer types.
  for (QWidget* w : {static_cast<QWidget*>(CBmise), static_cast<QWidget*>(Bmise), static_cast<QWidget*>(new QLabel(QStringLiteral("割引率："), Pmise)),
                     static_cast<QWidget*>(Ewari), static_cast<QWidget*>(UDwari)})
    shop->addWidget(w);
  for (QWidget* w : {static_cast<QWidget*>(new QLabel(QStringLiteral("割引計算式："), Pmise)), static_cast<QWidget*>(CBwsiki),
                     static_cast<QWidget*>(new QLabel(QStringLiteral("税計算式："), Pmise)), static_cast<QWidget*>(CBzsiki),
                     static_cast<QWidget*>(CBtekiyouMset)})
    roundings->addWidget(w);
  roundings->addStretch();
  lines->addLayout(shop);
  lines->addLayout(roundings);
  // The nested layouts become children of the row's layout, which deletes them with the panel.
  RowLayout(Pmise)->addLayout(lines, 1);
  Pzei = Row(g, 6, CBchZei, QStringLiteral("消費税："), "CBchZei", "Pzei", Pkobetukan);
  Eszei = NamedEdit("Eszei", Pzei);
  UDzei = Percent("UDzei", Pzei);
  Bszeisave = NamedButton(QStringLiteral("登録"), "Bszeisave", Pzei);
  Bszeisave->setStatusTip(QStringLiteral("個別館設定を読み込んだ場合は、設定ファイルの消費税率が優先されます。"));
  AddToRow(Pzei, {Eszei, UDzei, Bszeisave});
  Ptana = ListRow(g, 7, QStringLiteral("書棚名："), CBchTana, CBtana, Btana, {"CBchTana", "Ptana", "CBtana", "Btana"}, Pkobetukan);
  Pbetu = ListRow(g, 8, QStringLiteral("別置名："), CBchBetu, CBbetu, Bbetu, {"CBchBetu", "Pbetu", "CBbetu", "Bbetu"}, Pkobetukan);
  Pkyou = ListRow(g, 9, QStringLiteral("所属・教科："), CBchKyou, CBkyouka, Bkyouka, {"CBchKyou", "Pkyou", "CBkyouka", "Bkyouka"}, Pkobetukan);
  Pbun = Row(g, 10, CBchBun, QStringLiteral("分類番号："), "CBchBun", "Pbun", Pkobetukan);
  Ebunrui = NamedEdit("Ebunrui", Pbun);
  RowLayout(Pbun)->addWidget(Ebunrui);
  Pkinka = Row(g, 11, CBchKinka, QStringLiteral("禁帯/可貸："), "CBchKinka", "Pkinka", Pkobetukan);
  CBkinka = NamedChoice(KinkaItems(), "CBkinka", Pkinka, false);
  CBkinka->setCurrentIndex(0);
  RowLayout(Pkinka)->addWidget(CBkinka, 1);
  CBmiseAcalc = NamedCheck(QStringLiteral("割引率・消費税で再計算する"), "CBmiseAcalc", Pkobetukan);
  LsaikeisanSiki = NamedLabel(QStringLiteral("連続処理が指定されています。購入価格の自動再計算を行う場合は、、連続処理は推奨できません。"),
                              "LsaikeisanSiki", Pkobetukan);
  LsaikeisanSiki->setStyleSheet(QStringLiteral("color:red;"));
  LsaikeisanSiki->setWordWrap(true);
  // Stays hidden until CBautoexeClick finds both continuous processing and recalculation ticked.
  LsaikeisanSiki->hide();
  LkobetukanCan = NamedLink(QStringLiteral("設定を全て解除"), "LkobetukanCan", Pkobetukan);
  LclosePkobetu = NamedLink(QStringLiteral("閉じる"), "LclosePkobetu", Pkobetukan);
  g->addWidget(CBmiseAcalc, 12, 0, 1, 2);
  g->addWidget(LsaikeisanSiki, 13, 0, 1, 2);
  auto* links = new QHBoxLayout;
  links->addWidget(LkobetukanCan);
  links->addStretch();
  links->addWidget(LclosePkobetu);
  g->addLayout(links, 14, 0, 1, 2);
  // 700 by 470 is the least size: a minimum hint of 720 by 400 would give 720 by 470.
  // KeepListUnderPanels later reads this size to set the minimum of the target list.
  Pkobetukan->resize(QSize(700, 470).expandedTo(Pkobetukan->minimumSizeHint()));

  // clicked comes from the user and not from setChecked, so code that ticks a box itself has to
  // call CBchMiseClick afterwards, as FormActivate and LkobetukanCanClick do.
  for (QCheckBox* b : {CBchUkey, CBchSsyu, CBchUsyu, CBchHimo, CBchMise, CBchZei, CBchTana, CBchBetu, CBchKyou, CBchBun, CBchKinka})
    connect(b, &QCheckBox::clicked, this, &TMainForm::CBchMiseClick);
  connect(Btoday, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  connect(Bszeisave, &QPushButton::clicked, this, &TMainForm::BszeisaveClick);
  // activated reports a choice by the user and not an index set in code, so CBmiseChosen can write
  // the box again without calling itself.
  connect(CBmise, &QComboBox::activated, this, &TMainForm::CBmiseChosen);
  // lineEdit() is null on a box that is not editable, so this list and those connected to
  // returnPressed below must stay editable.
  connect(CBmise->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::CBmiseChosen);
  connect(CBtekiyouMset, &QCheckBox::clicked, this, &TMainForm::CBtekiyouMsetClick);
  // Shares the slot of CBautoexe, because the warning depends on both boxes.
  connect(CBmiseAcalc, &QCheckBox::clicked, this, &TMainForm::CBautoexeClick);
  connect(LkobetukanCan, &ui::ClickLabel::clicked, this, &TMainForm::LkobetukanCanClick);
  connect(LclosePkobetu, &ui::ClickLabel::clicked, this, [this] {
    Pkobetukan->hide();
    Lsetumei->clear();
  });
  // Code typed and confirmed: the entry of that code, or nothing.
  auto byCode = [](QComboBox* c) {
    // The number in the text serves as the index into the list. With 12 entries, 3 shows entry 3,
    // while 0 or 12 empties the box and sets index -1; entry 0 cannot be reached this way.
    const int v = NumberValue(c->currentText());
    ShowChoice(c, v >= 1 && v < c->count() ? c->itemText(v) : QString(), v >= 1 && v < c->count() ? v : -1);
  };
  for (QComboBox* c : {CBsyubetu, CBhimoku, CBbetu, CBsiryou}) {
    // c and byCode are captured by value, since both are gone by the time the signal fires.
    connect(c->lineEdit(), &QLineEdit::returnPressed, this, [c, byCode] { byCode(c); });
    // A pick from the list takes the same path, so the number in the picked text decides which
    // entry is shown, not the row that was clicked.
    connect(c, &QComboBox::activated, this, [c, byCode] { byCode(c); });
  }
  connect(CBkyouka->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    const QString t = CBkyouka->currentText();
    // Here the code has letters: "0a" at the start selects the first entry and "0b" the second.
    // Any other text stays as typed.
    if (t.startsWith(QStringLiteral("0a"))) ShowChoice(CBkyouka, CBkyouka->itemText(0), 0);
    else if (t.startsWith(QStringLiteral("0b"))) ShowChoice(CBkyouka, CBkyouka->itemText(1), 1);
  });
  // The field and the spin box hold the same rate. textEdited fires for typing but not for
  // setText, so the write back from the spin box below does not loop.
  connect(Ewari, &QLineEdit::textEdited, this, [this] { UDwari->setValue(NumberValue(Ewari->text())); });
  connect(UDwari, &QSpinBox::valueChanged, this, [this](int v) {
    // Comparing numbers and not texts leaves the field alone while the user types a value the box
    // already has, which keeps the cursor in place.
    if (NumberValue(Ewari->text()) != v) Ewari->setText(QString::number(v));
  });
  // The tax rate is coupled in the same way as the discount above.
  connect(Eszei, &QLineEdit::textEdited, this, [this] { UDzei->setValue(NumberValue(Eszei->text())); });
  connect(UDzei, &QSpinBox::valueChanged, this, [this](int v) {
    if (NumberValue(Eszei->text()) != v) Eszei->setText(QString::number(v));
  });
  // The argument is the position in the parallel arrays of CodeTableClick, not the table number
  // given to the editor.
  connect(Bmise, &QPushButton::clicked, this, [this] { CodeTableClick(0); });
  connect(Bsyubetu, &QPushButton::clicked, this, [this] { CodeTableClick(1); });
  connect(Bhimoku, &QPushButton::clicked, this, [this] { CodeTableClick(2); });
  connect(Bbetu, &QPushButton::clicked, this, [this] { CodeTableClick(3); });
  connect(Btana, &QPushButton::clicked, this, [this] { CodeTableClick(4); });
  connect(Bkyouka, &QPushButton::clicked, this, [this] { CodeTableClick(5); });
  connect(Bsiryou, &QPushButton::clicked, this, [this] { CodeTableClick(6); });
}

// Toggles the panel. The file panel is hidden first because both stand over the target list.
void TMainForm::N4Click() {
  Ptextfile->hide();
  if (Pkobetukan->isVisible()) Pkobetukan->hide();
  else ShowMenuPanel(Pkobetukan);
  // Asked again after the toggle, so the hint appears when the panel was opened and the old text
  // stays when it was closed.
  if (Pkobetukan->isVisible()) {
    Lsetumei->setText(QStringLiteral("一括修正する個別館データを指定して下さい。"));
  }
}

// Serves the tick boxes of all the rows in spite of its name. It derives every panel's state from
// its box, so it can be called at any time and repeated without harm. A new row needs an entry
// here, in the connect loop and in LkobetukanCanClick.
void TMainForm::CBchMiseClick() {
  const std::pair<QCheckBox*, QWidget*> rows[] = {{CBchUkey, Pukey}, {CBchSsyu, Pssyu}, {CBchUsyu, Pusyu},
                                                  {CBchHimo, Phimoku}, {CBchMise, Pmise}, {CBchZei, Pzei},
                                                  {CBchTana, Ptana}, {CBchBetu, Pbetu}, {CBchKyou, Pkyou},
                                                  {CBchBun, Pbun}, {CBchKinka, Pkinka}};
  for (const auto& [box, panel] : rows) panel->setEnabled(box->isChecked());
}

// Fills discount and roundings from the chosen bookshop by a round trip: controls to
// program_.fixed, lookup there, and the result back to the controls.
void TMainForm::CBmiseChosen() {
  // With the box unticked, choosing a shop leaves discount and roundings as the user set them; an
  // empty shop name has nothing to look up.
  if (!CBtekiyouMset->isChecked() || CBmise->currentText().isEmpty()) return;
  // The lookup works on program_.fixed and not on the controls, so the shop just chosen has to be
  // copied there first.
  ReadFixedValues();
  SelectBookshopByCodeIkkatu(program_.fixed, program_.mise);
  const FixedValues& f = program_.fixed;
  ShowChoice(CBmise, f.CBmise.text, f.CBmise.itemIndex);
  Ewari->setText(f.Ewari);
  // The text is set before the spin box, so valueChanged finds the same number in the field and
  // does not rewrite it.
  UDwari->setValue(NumberValue(f.Ewari));
  ShowChoice(CBwsiki, f.CBwsiki.text, f.CBwsiki.itemIndex);
  ShowChoice(CBzsiki, f.CBzsiki.text, f.CBzsiki.itemIndex);
}

// Ticking the box with a shop chosen loads that shop's values. Unticking it, or ticking it with no
// shop, empties the discount text and both roundings.
void TMainForm::CBtekiyouMsetClick() {
  if (CBtekiyouMset->isChecked() && !CBmise->currentText().isEmpty()) {
    CBmiseChosen();
    return;
  }
  Ewari->clear();
  ShowChoice(CBwsiki, QString(), -1);
  ShowChoice(CBzsiki, QString(), -1);
}

void TMainForm::CBautoexeClick() {
  // BkaisiClick reads this field and not the check box, so the change counts for the next run at
  // once.
  program_.terminal.autoexe56 = CBautoexe->isChecked();
  // This slot runs for either box, so both are read again; the warning goes up in both panels or
  // in neither.
  const bool both = CBautoexe->isChecked() && CBmiseAcalc->isChecked();
  LsaikeisanSiki->setVisible(both);
  LsaikeisanRen->setVisible(both);
}

void TMainForm::LkobetukanCanClick() {
  for (QCheckBox* b : {CBchUkey, CBchSsyu, CBchUsyu, CBchHimo, CBchMise, CBchZei, CBchTana, CBchBetu, CBchKyou, CBchBun, CBchKinka})
    b->setChecked(false);
  // setChecked emitted no clicked above, so the rows are disabled here.
  CBchMiseClick();
  ShowChoice(CBmise, QString(), -1);
  Ewari->setText(QStringLiteral("0"));
  UDwari->setValue(0);
  ShowChoice(CBwsiki, CBwsiki->itemText(0), 0);
  ShowChoice(CBzsiki, CBzsiki->itemText(0), 0);
  // A negative savedTaxRate stands for no saved rate and gives 0. The text field is not set here;
  // it follows through the valueChanged coupling.
  UDzei->setValue(program_.savedTaxRate >= 0 ? program_.savedTaxRate : 0);
  CBmiseAcalc->setChecked(false);
  Eukey->clear();
  // The default is the second entry. If the list has fewer than two, itemText(1) is empty and the
  // index becomes -1, so the box is left blank; the two lists below follow the same rule.
  ShowChoice(CBsiryou, CBsiryou->itemText(1), CBsiryou->count() > 1 ? 1 : -1);
  for (QComboBox* c : {CBbetu, CBkyouka, CBtana}) ShowChoice(c, QString(), -1);
  Ebunrui->clear();
  ShowChoice(CBhimoku, CBhimoku->itemText(1), CBhimoku->count() > 1 ? 1 : -1);
  ShowChoice(CBsyubetu, CBsyubetu->itemText(1), CBsyubetu->count() > 1 ? 1 : -1);
  ShowChoice(CBkinka, CBkinka->itemText(0), 0);
}

// The text returned by SaveSystemTaxRate is shown whatever the result was.
void TMainForm::BszeisaveClick() { ui::ShowMessage(this, SaveSystemTaxRate(Eszei->text(), program_.savedTaxRate)); }

// program_.today is filled by FormCreate, so the button gives the day the program was started.
void TMainForm::BtodayClick() { Eukey->setText(program_.today.slash); }

// Opens the code-table editor on one table and refreshes the matching list afterwards. table must
// be 0 to 6 and indexes three arrays that have to keep the same order: argument, box and list. For
// example 6 passes "8" and refills CBsiryou.
void TMainForm::CodeTableClick(int table) {
  // 0 bookshops (table "1" of the code-table editor), then the six code tables.
  static const char* const kArgument[] = {"1", "2", "3", "4", "5", "6", "8"};
  // Waiting for the editor to end matters: LoadTables would otherwise read the tables before the
  // user's changes are in them.
  platform::StartProgram(QStringLiteral("lx4kobetuenv"), QString::fromLatin1(kArgument[table]), platform::StartKind::Wait);
  program_.LoadTables();
  QComboBox* boxes[] = {CBmise, CBsyubetu, CBhimoku, CBbetu, CBtana, CBkyouka, CBsiryou};
  const QStringList* lists[] = {&program_.mise.list, &program_.syubetu, &program_.himoku, &program_.betu,
                                &program_.tana, &program_.kyouka, &program_.siryou};
  const QSignalBlocker block(boxes[table]);
  // Taken before clear(), which empties the edit text together with the entries.
  const QString text = boxes[table]->currentText();
  boxes[table]->clear();
  boxes[table]->addItems(*lists[table]);
  // If the entry was renamed or removed, indexOf gives -1; the old text then stays visible but no
  // entry is selected.
  ShowChoice(boxes[table], text, static_cast<int>(lists[table]->indexOf(text)));
  // Runs after LoadTables, as in FormCreate, so the editor is prepared with the new tables.
  program_.PrepareEditor();
}

// Copies the whole panel into program_.fixed, which does not follow the controls by itself.
// Whoever uses the fixed values calls this first, as CBmiseChosen and BkaisiClick do.
void TMainForm::ReadFixedValues() {
  FixedValues& f = program_.fixed;
  f.chUkey = CBchUkey->isChecked();
  f.chSsyu = CBchSsyu->isChecked();
  f.chUsyu = CBchUsyu->isChecked();
  f.chHimo = CBchHimo->isChecked();
  f.chMise = CBchMise->isChecked();
  f.chZei = CBchZei->isChecked();
  f.chTana = CBchTana->isChecked();
  f.chBetu = CBchBetu->isChecked();
  f.chKyou = CBchKyou->isChecked();
  f.chBun = CBchBun->isChecked();
  f.chKinka = CBchKinka->isChecked();
  f.Eukey = Eukey->text();
  auto list = [](store::ListField& l, const QComboBox* c) {
    l.text = c->currentText();
    // In an editable box the index can lag behind typed text, so it counts only if its entry
    // equals the text. With index 2 selected and the text of entry 5 typed over it, the search
    // gives 5, and unknown text gives -1. Keeping a matching index also tells apart two entries
    // with the same text.
    l.itemIndex = c->currentIndex() >= 0 && c->itemText(c->currentIndex()) == l.text ? c->currentIndex()
                                                                                      : static_cast<int>(l.items.indexOf(l.text));
  };
  list(f.CBsiryou, CBsiryou);
  list(f.CBsyubetu, CBsyubetu);
  list(f.CBhimoku, CBhimoku);
  list(f.CBmise, CBmise);
  list(f.CBwsiki, CBwsiki);
  list(f.CBzsiki, CBzsiki);
  list(f.CBtana, CBtana);
  list(f.CBbetu, CBbetu);
  list(f.CBkyouka, CBkyouka);
  list(f.CBkinka, CBkinka);
  f.Ewari = Ewari->text();
  f.Eszei = Eszei->text();
  f.Ebunrui = Ebunrui->text();
  f.tekiyouMset = CBtekiyouMset->isChecked();
  f.miseAcalc = CBmiseAcalc->isChecked();
}

void TMainForm::ShowResultLog(bool withCount) {
  const QSignalBlocker block(CBkekka);
  CBkekka->clear();
  CBkekka->addItems(program_.resultLog);
  // addItems on an empty box selects the first entry, which would look like a chosen log line, so
  // the selection is taken away again.
  CBkekka->setCurrentIndex(-1);
  // After a run with 12 log lines the edit field reads "12件のログ"; before a run it is blank.
  CBkekka->setEditText(withCount ? QString::number(program_.resultLog.size()) + QStringLiteral("件のログ") : QString());
}

// An empty refusal text means the run may go on. Otherwise the user has been told by the time true
// is returned, and the caller just has to stop.
bool TMainForm::Refused() {
  const QString refusal = RunRefusal(program_.session);
  if (refusal.isEmpty()) return false;
  ui::ShowMessage(this, refusal);
  return true;
}

void TMainForm::BkaisiClick() {
  if (Refused()) return;
  // The log is emptied before the question, so answering no also leaves it empty.
  program_.resultLog.clear();
  ShowResultLog(false);
  if (ui::AskYesNo(this, QStringLiteral("一括更新実行の確認"),
                   QStringLiteral("一括修正を開始します。\nはい を選ぶと、途中で中止できません。\nよろしいか?")) != ui::Answer::Yes)
    return;
  // Read after the confirmation, so the run uses the values the panel shows at that moment.
  ReadFixedValues();
  // Taken again from the terminal settings, so switches changed since the last PrepareEditor count
  // for this run.
  program_.editor.switches = SwitchesOf(program_.terminal);
  const bool automatic = program_.terminal.autoexe56;
  KobetuDialog->PrepareRun(!automatic);
  CorrectionRunner runner(program_.session, program_.editor);
  // Override cursors form a stack, so each set needs its restore. The callback below takes the
  // wait cursor off while the dialog is open and puts it back before the run continues.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  runner.RunListCorrection(
      program_.targets, automatic, program_.terminal.kihonsyosi52 != 0,
      [this] {
        QApplication::restoreOverrideCursor();
        // The dialog's result goes back to the runner. The call goes through the function set in
        // the constructor and not straight to KobetuDialog.
        const int r = showKobetuModal();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return r;
      },
      program_.resultLog,
      [this](const QString& title) {
        EbookN->setText(title);
        // The number comes from the editor's current entry, while the title is handed in by the
        // runner.
        Eznum->setText(QString::number(program_.editor.entry.materialNumber));
      });
  QApplication::restoreOverrideCursor();
  // The list, its counts and the log are brought up to date once, after the whole run.
  ShowTargets();
  RefreshTargetCounts();
  ShowResultLog(true);
}

}  // namespace lx::ikkatu
