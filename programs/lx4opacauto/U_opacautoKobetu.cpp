// The main window's per-library pages: the per-library rule, the 22 default fields with their file
// 個別館2.csv, the code-table boxes with their "設定" buttons, the bookshop pick and the holding-record check.
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_opacauto.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "ui/MessageBox.h"

#include "FormParts.h"

namespace lx::opacauto {
namespace {

// The 22 default fields in the key order of 個別館2.csv ($b … $x), with the per-record value each fills.
struct DefaultField {
  // Also the widget's object name, and its prefix decides the kind: "CB" makes a combo box,
  // anything else a line edit.
  const char16_t* name;
  const char16_t* caption;
  // The member of OpacautoFields that ReadDefaultFields writes and ShowDefaultFields reads through
  // run_.defaults.
  QString OpacautoFields::*value;
  int page;    // 0 "個別館書誌", 1 "詳細個別館書誌データ"
  int table;   // a code table's box (its number), 0 otherwise
};
// Widget i of defaultFields belongs to row i here, so the two must stay in step. Within a page the
// rows also appear on screen in this order.
const DefaultField kDefaultFields[] = {
    {u"Ebunrui2", u"分類番号（個別館）：", &OpacautoFields::Lbunrui2, 0, 0},
    {u"Ekprice", u"購入価格：", &OpacautoFields::Lkprice, 1, 0},
    {u"Ezprice", u"税込価格：", &OpacautoFields::Lzprice, 1, 0},
    {u"Ewari", u"割引率：", &OpacautoFields::Lwari, 0, 0},
    {u"Eszei", u"消費税：", &OpacautoFields::Lszei, 0, 0},
    {u"Eukey", u"受入年月日：", &OpacautoFields::Lukey, 0, 0},
    {u"Egenbo", u"原簿番号：", &OpacautoFields::Lgenbo, 1, 0},
    {u"Ehukuref", u"複本グループ番号：", &OpacautoFields::Lhukuref, 1, 0},
    {u"Ehukuhon", u"複本番号：", &OpacautoFields::Lhukuhon, 1, 0},
    {u"Etosyo", u"図書記号：", &OpacautoFields::Ltosyo, 1, 0},
    {u"Etuika", u"追加データ：", &OpacautoFields::Ltuika, 1, 0},
    {u"CBwsiki", u"割引計算式：", &OpacautoFields::Lwsiki, 0, 0},
    {u"CBzsiki", u"税計算式：", &OpacautoFields::Lzsiki, 0, 0},
    {u"CBmise", u"購入書店：", &OpacautoFields::Lmise, 0, 1},
    {u"CBhimoku", u"支出費目：", &OpacautoFields::Lhimoku, 0, 3},
    {u"CBsyubetu", u"受入種別：", &OpacautoFields::Lsyubetu, 0, 2},
    {u"CBsiryou", u"資料種別：", &OpacautoFields::Lsiryou, 0, 8},
    {u"CBtana", u"書棚名：", &OpacautoFields::Ltana, 1, 5},
    {u"CBkyouka", u"所属教科名：", &OpacautoFields::Lkyouka, 1, 6},
    {u"CBbetu", u"別置名：", &OpacautoFields::Lbetu, 1, 4},
    {u"CBkinka", u"禁帯/可貸：", &OpacautoFields::Lkinka, 1, 0},
    {u"CBsyozou", u"Web所蔵：", &OpacautoFields::Lsyozou, 1, 0},
};

// The boxes whose value is read back as the item of the value's leading number.
bool IndexedBox(const QString& name) {
  // In these boxes an item's number equals its position, so "1:四捨五入" is item 1. CBkinka has fixed
  // items too, but without numbers, so it is matched by its text.
  return name == QLatin1String("CBwsiki") || name == QLatin1String("CBzsiki") || name == QLatin1String("CBsyozou");
}

}  // namespace

// Adds its pages to STPkobetu, which has to exist already, then fetches the named widgets back
// from it into the members the other methods use.
QWidget* TMainForm::BuildKobetuPages() {
  auto* kpage = new QWidget;
  auto* kl = new QVBoxLayout(kpage);
  auto* Pkobetu = Named(new QWidget, QStringLiteral("Pkobetu"));
  auto* pkol = new QVBoxLayout(Pkobetu);
  pkobetuGroup = new QButtonGroup(this);
  // The ids 0 to 3 are the per-library rule numbers: FormActivate selects button 3 by id, and the
  // settings summary is made from the checked id.
  Radio(pkobetuGroup, pkol, QStringLiteral("RBkoalthis"), QStringLiteral("全て一括設定"), 0)->setChecked(true);
  Radio(pkobetuGroup, pkol, QStringLiteral("RBkoauto"), QStringLiteral("テキストデータから取得できない場合は右のデータを使用"), 1);
  Radio(pkobetuGroup, pkol, QStringLiteral("RBkoaltxt"), QStringLiteral("全てテキストデータから取得"), 2);
  Radio(pkobetuGroup, pkol, QStringLiteral("RBkono"), QStringLiteral("個別館データは登録しない"), 3);
  kl->addWidget(Pkobetu);
  auto* kgrid = new QGridLayout;
  kl->addLayout(kgrid);
  auto* kb = new QHBoxLayout;
  SBkobetukan = Named(new QPushButton(QStringLiteral("記憶")), QStringLiteral("SBkobetukan"));
  SBkobetucall = Named(new QPushButton(QStringLiteral("呼出")), QStringLiteral("SBkobetucall"));
  SBkobetuclear = Named(new QPushButton(QStringLiteral("表示初期化")), QStringLiteral("SBkobetuclear"));
  kb->addWidget(SBkobetukan);
  kb->addWidget(SBkobetucall);
  kb->addWidget(SBkobetuclear);
  kl->addLayout(kb);
  kl->addStretch();
  STPkobetu->addTab(kpage, QStringLiteral("個別館書誌"));
  auto* dpage = new QWidget;
  auto* dgrid = new QGridLayout(dpage);
  // Row 20 lies below the rows in use (0 to 11) and takes the spare height, keeping the fields
  // together at the top.
  dgrid->setRowStretch(20, 1);
  STPkobetu->addTab(dpage, QStringLiteral("詳細個別館書誌データ"));

  // Each number must equal the item's position, since ShowDefaultFields uses it as the index.
  const QStringList rounding = {QStringLiteral("0:切り捨て"), QStringLiteral("1:四捨五入")};
  // One row counter per page: Ebunrui2 takes row 0 of the first grid, Ekprice row 0 of the second,
  // and Ewari then row 1 of the first.
  int rows[2] = {0, 0};
  for (const DefaultField& d : kDefaultFields) {
    const QString name = QString::fromUtf16(d.name);
    QGridLayout* grid = d.page == 0 ? kgrid : dgrid;
    const int row = rows[d.page]++;
    grid->addWidget(new QLabel(QString::fromUtf16(d.caption)), row, 0);
    QWidget* w = nullptr;
    if (name.startsWith(QLatin1String("CB"))) {
      auto* c = Named(new QComboBox, name);
      // Editable, so a box can show and give back a text that is not among its items, such as a
      // saved code no longer in its table.
      c->setEditable(true);
      if (name == QLatin1String("CBwsiki") || name == QLatin1String("CBzsiki")) c->addItems(rounding);
      else if (name == QLatin1String("CBsiryou")) c->addItems({QStringLiteral("図書"), QStringLiteral("雑誌"), QStringLiteral("AV")});
      else if (name == QLatin1String("CBkinka")) c->addItems({QStringLiteral("可貸"), QStringLiteral("禁帯")});
      else if (name == QLatin1String("CBsyozou"))
        c->addItems({QStringLiteral("0:削除"), QStringLiteral("1:表示"), QStringLiteral("2:閲覧"), QStringLiteral("3:貸出")});
      // Adding items to an empty box selects the first one; -1 undoes that, so an untouched box
      // gives an empty value. CBkinka alone starts on an item, 可貸.
      c->setCurrentIndex(name == QLatin1String("CBkinka") ? 0 : -1);
      w = c;
    } else {
      w = Named(new QLineEdit, name);
    }
    defaultFields.append(w);
    grid->addWidget(w, row, 1);
    if (d.table > 0) {
      // Dropping the "CB" turns CBmise into Bmise, the name by which the button is looked up
      // below.
      auto* b = Named(new QPushButton(QStringLiteral("設定")), QStringLiteral("B") + name.mid(2));
      grid->addWidget(b, row, 2);
      connect(b, &QPushButton::clicked, this, [this, t = d.table] { CodeTableButtonClick(t); });
    }
  }
  // These lookups search the children of STPkobetu, so they work only after both pages are added
  // and filled. A name that is missing or of another widget type gives null.
  const auto edit = [this](const char* name) { return STPkobetu->findChild<QLineEdit*>(QLatin1String(name)); };
  const auto box = [this](const char* name) { return STPkobetu->findChild<QComboBox*>(QLatin1String(name)); };
  const auto button = [this](const char* name) { return STPkobetu->findChild<QPushButton*>(QLatin1String(name)); };
  Ebunrui2 = edit("Ebunrui2");
  Ewari = edit("Ewari");
  Eszei = edit("Eszei");
  Eukey = edit("Eukey");
  // The starting rate, which also stands after FormActivate when the settings file gives none.
  Ewari->setText(QStringLiteral("0"));
  Eszei->setText(QStringLiteral("0"));
  CBwsiki = box("CBwsiki");
  CBzsiki = box("CBzsiki");
  CBmise = box("CBmise");
  CBsyubetu = box("CBsyubetu");
  CBhimoku = box("CBhimoku");
  CBbetu = box("CBbetu");
  CBtana = box("CBtana");
  CBkyouka = box("CBkyouka");
  CBsiryou = box("CBsiryou");
  Bmise = button("Bmise");
  Bsyubetu = button("Bsyubetu");
  Bhimoku = button("Bhimoku");
  Bbetu = button("Bbetu");
  Btana = button("Btana");
  Bkyouka = button("Bkyouka");
  Bsiryou = button("Bsiryou");
  // The rate fields' up-downs (0 … 100 %) write their position into the field; "今日" stands beside the date.
  const auto rowOf = [kgrid](QWidget* w) {
    // Works for fields of the first page only. A widget outside kgrid has no position there, and
    // the row would stay 0.
    int r = 0, c = 0, rs = 0, cs = 0;
    kgrid->getItemPosition(kgrid->indexOf(w), &r, &c, &rs, &cs);
    return r;
  };
  const auto upDown = [this, kgrid, rowOf](QLineEdit* field, const char* name) {
    auto* ud = Named(new QSpinBox, QLatin1String(name));
    ud->setRange(0, 100);
    kgrid->addWidget(ud, rowOf(field), 2);
    connect(ud, &QSpinBox::valueChanged, field, [field](int v) { field->setText(QString::number(v)); });
    // A rate set in the field (typed, loaded, a bookshop's) moves the up-down without writing it back.
    connect(field, &QLineEdit::textChanged, ud, [ud](const QString& t) {
      // An emptied field leaves the up-down at its last value instead of putting a 0 back while
      // the user is still typing.
      if (t.isEmpty()) return;
      // Unblocked, the up-down would write its own number into the field: a typed 150 is limited
      // to 100 by the range and would replace the text.
      const QSignalBlocker block(ud);
      ud->setValue(platform::FieldInt(t));
    });
    return ud;
  };
  UDwari = upDown(Ewari, "UDwari");
  UDzei = upDown(Eszei, "UDzei");
  SBtoday = Named(new QPushButton(QStringLiteral("今日")), QStringLiteral("SBtoday"));
  kgrid->addWidget(SBtoday, rowOf(Eukey), 2);

  auto* rpage = new QWidget;
  auto* rl = new QVBoxLayout(rpage);
  Mlsyosi = Named(new QPlainTextEdit, QStringLiteral("Mlsyosi"));
  Mlsyosi->setReadOnly(true);
  rl->addWidget(Mlsyosi, 1);
  SBkobetuset = Named(new QPushButton(QStringLiteral("確認")), QStringLiteral("SBkobetuset"));
  rl->addWidget(SBkobetuset);
  STPkobetu->addTab(rpage, QStringLiteral("登録書誌データ"));

  connect(SBkobetukan, &QPushButton::clicked, this, &TMainForm::SBkobetukanClick);
  connect(SBkobetucall, &QPushButton::clicked, this, &TMainForm::SBkobetucallClick);
  connect(SBtoday, &QPushButton::clicked, this, &TMainForm::SBtodayClick);
  connect(SBkobetuset, &QPushButton::clicked, this, &TMainForm::SBkobetusetClick);
  // activated is emitted for a pick by the user, not when code sets the index. Loading the
  // defaults therefore shows a bookshop without replacing the loaded discount by that shop's rate.
  connect(CBmise, &QComboBox::activated, this, &TMainForm::CBmiseClick);
  return STPkobetu;
}

// Replaces the items while keeping the choice by text, not by position, because an edited table
// may have moved the item.
void TMainForm::FillBox(QComboBox* box, const QStringList& items) {
  const QSignalBlocker block(box);
  // Taken before clear(), which empties the edit text as well.
  const QString text = box->currentText();
  box->clear();
  box->addItems(items);
  // The value shown stays: the item it names when the table still has it, else the text as it was.
  const int i = box->findText(text);
  box->setCurrentIndex(i);
  if (i < 0) box->setEditText(text);
}

void TMainForm::LoadCodeTableBoxes() {
  LoadCodeTablesForImport(codeTables_);
  // Table 7, the class names, has no box in this window.
  for (int table : {1, 2, 3, 4, 5, 6, 8}) ReloadCodeTableBox(table);
}

void TMainForm::ReloadCodeTableBox(int table) {
  // Indexed by table number minus one: table 3 is boxes[2], CBhimoku. The null holds the place of
  // table 7.
  QComboBox* boxes[] = {CBmise, CBsyubetu, CBhimoku, CBbetu, CBtana, CBkyouka, nullptr, CBsiryou};
  // Has to come before the next line, which dereferences the item list without a check.
  if (table < 1 || table > 8 || !boxes[table - 1]) return;
  FillBox(boxes[table - 1], *CodeTableItems(codeTables_, table));
}

// Waits for the editor to end, so the reading that follows sees what was saved there.
void TMainForm::CodeTableButtonClick(int table) {
  // A failed start is not reported; the table is read again all the same.
  platform::StartProgram(kCodeTableEditor, QString::number(table), platform::StartKind::Wait);
  // Bookshops have their own loader because their lines also carry the discount and the two
  // roundings that CBmiseClick asks for.
  if (table == 1) LoadBookshopTableForImport(codeTables_);
  else LoadCodeTableForImport(table, codeTables_);
  ReloadCodeTableBox(table);
}

// The index is the item's position in the box. A shop line with 10, 1:四捨五入 and 0:切り捨て gives {10,
// 1, 0}; item 0, no bookshop, gives three zeros.
void TMainForm::CBmiseClick(int index) {
  const std::array<int, 3> shop = BookshopValuesForImport(codeTables_, index);
  // The text change moves UDwari along with it.
  Ewari->setText(QString::number(shop[0]));
  // Kept in run_ as the fallback for lines that bring no rounding method of their own.
  run_.shopDiscountRounding = shop[1];
  run_.shopTaxRounding = shop[2];
  // Also put into record_, from which both confirm buttons take their copy.
  record_.Lwsiki = QString::number(shop[1]);
  record_.Lzsiki = QString::number(shop[2]);
}

// Copies what the widgets show into run_.defaults. The callers that load the file do this first,
// so a tag the file lacks keeps the value on screen.
void TMainForm::ReadDefaultFields() {
  for (qsizetype i = 0; i < defaultFields.size(); ++i) {
    QWidget* w = defaultFields[i];
    QString& value = run_.defaults.*(kDefaultFields[i].value);
    if (auto* e = qobject_cast<QLineEdit*>(w)) value = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) value = c->currentText();
  }
}

void TMainForm::ShowDefaultFields() {
  for (qsizetype i = 0; i < defaultFields.size(); ++i) {
    const QString v = run_.defaults.*(kDefaultFields[i].value);
    QWidget* w = defaultFields[i];
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // Signals stay on here so that the up-downs follow the loaded rates.
      e->setText(v);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      const QSignalBlocker block(c);
      if (IndexedBox(w->objectName())) {
        const int index = platform::FieldInt(v);
        // "1:四捨五入" selects item 1; an empty value or a number past the last item selects none.
        c->setCurrentIndex(v.isEmpty() || index >= c->count() ? -1 : index);
      } else {
        c->setCurrentIndex(c->findText(v));
        // Must follow setCurrentIndex, which changes the edit text. A value without a matching
        // item, such as 3:駅前書店 before that shop is in the table, is still shown this way.
        c->setEditText(v);
      }
    }
  }
}

// Runs on each activation, not just the first, so values in the file replace unsaved ones typed
// for the same tags whenever the window comes back to the front.
void TMainForm::FormActivate() {
  ReadDefaultFields();  // a value the file does not give stays as shown
  // Without readable settings the rule switches to 3, no per-library data. classFixed is set by
  // the same load.
  if (LoadKobetu2Defaults(run_.defaults, &run_.classFixed) != 0)
    if (auto* r = pkobetuGroup->button(3)) r->setChecked(true);
  ShowDefaultFields();
  // Last, because the summary reads the checked rule, which the failed load above may have
  // changed.
  ShowCurrentSettings();
}

void TMainForm::SBtodayClick() { Eukey->setText(store::TodaySlashText()); }

void TMainForm::ShowCurrentSettings() {
  // The ids go in the order basic, per-library, web: 0, 3, 2 reads
  // 全てOPAC使用／個別館は登録しない／テキストに無い場合は一括設定.
  Lsettei->setText(CurrentSettingsText(pkihonGroup->checkedId(), pkobetuGroup->checkedId(), pwebGroup->checkedId()));
}

void TMainForm::SBkobetukanClick() {
  // Brings run_.defaults up to date with the screen, as that is what gets saved. Lines of the file
  // with tags outside the table survive the save.
  ReadDefaultFields();
  ui::ShowMessage(this, SaveKobetu2Defaults(program_.session, run_.defaults) == 0
                            ? QStringLiteral("個別館２ファイルを更新しました。")
                            : QStringLiteral("設定を更新できませんでした！"));
}

void TMainForm::SBkobetucallClick() {
  ReadDefaultFields();
  // Unlike at activation, a failed load here leaves the per-library rule alone.
  if (LoadKobetu2Defaults(run_.defaults, &run_.classFixed) != 0) {
    ui::ShowMessage(this, QStringLiteral("個別館設定データが見つかりません！"));
    return;  // the fields keep what they show
  }
  ShowDefaultFields();
}

// Previews the holding record from a copy of record_ with the basic pager's fields read over it.
// The default fields on these pages are not read here; the per-library values are those record_
// holds.
void TMainForm::SBkobetusetClick() {
  OpacautoFields f = record_;
  ReadRecordFields(f);
  Mlsyosi->setPlainText(BuildRecordTexts(f, run_.classFixed, run_.shopDiscountRounding, run_.shopTaxRounding).holding);
}

}  // namespace lx::opacauto
