/*
 * Builds the dialog that shows one catalogue record, fills it from the record files and offers
 * output, printing and changes of that record. ShowItem finds a record by its material number,
 * ShowItemAtPlace takes a place the caller already knows; both set slot_, the record texts in
 * output_ and the widgets in fields_, then show the lending status and run FormActivate. The
 * buttons work from this state, so a record has to be shown before they have anything to act on.
 * Widgets are reached by object name, which ties the tables below to the keys that the search
 * functions deliver.
 */
#include "U_syousai.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "search/HitRows.h"
#include "search/TextConversions.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WindowPlace.h"
#include "platform/ShellOpen.h"

namespace lx::skensaku {

namespace {
// One row of a tab page. The name becomes the widget's object name and its key in fields_, so it
// must be unique across the three tables: a second row of the same name would replace the first in
// the hash, and the first would never be filled.
struct FieldSpec {
  const char* name;
  const char* caption;
  int kind;  // 0 edit, 1 combo box, 2 memo
};
// EbookN and Eisbn are also read back by name, for the choice list's title and for enabling the
// buttons, so renaming them here means changing those lookups too.
const FieldSpec kKihon[] = {
    {"EbookN", "書名", 0},       {"EbookY", "書名ヨミ", 0},   {"EsrN", "シリーズ", 0},   {"EsrY", "シリーズヨミ", 0},
    {"EwriterN", "著者", 0},     {"EwriterY", "著者ヨミ", 0}, {"EpubN", "出版者", 0},    {"EpubY", "出版年", 0},
    {"Ebunrui", "分類番号", 0},  {"Eteika", "定価", 0},       {"Epage", "ページ数", 0},  {"Esize", "サイズ", 0},
    {"Ehanb", "版別", 0},        {"Eisbn", "ＩＳＢＮ", 0},    {"Ezenkoku", "全国書誌番号", 0}, {"EsyosiID", "書誌ID", 0}};
const FieldSpec kKihon2[] = {
    {"Ebook2N", "書名２", 0},  {"Ebook2Y", "書名２ヨミ", 0}, {"Ewriter2N", "著者2", 0}, {"Ewriter2Y", "著者2ヨミ", 0},
    {"Egensyo", "原書", 0},    {"EkenmeiN", "件名", 0},      {"EkenmeiY", "件名ヨミ", 0}, {"Mtyuuki", "一般注記", 2},
    {"Mnaiyou", "内容注記", 2}, {"Msyuuroku", "収録作品", 2}, {"Mtyosya", "著者詳細", 2}};
// CBweb is the one entry that ClearDetailFields leaves as it is.
const FieldSpec kKobetu[] = {
    {"CBmise", "購入書店", 1},   {"Ewari", "割引率", 0},    {"Ebunrui2", "分類番号（個別館）", 0},
    {"Ekprice", "購入価格", 0},  {"CBsyubetu", "受入種別", 1}, {"Etosyo", "図書記号", 0},
    {"Eszei", "消費税", 0},      {"CBhimoku", "支出費目", 1}, {"CBsiryou", "資料種別", 1},
    {"Ezprice", "税込価格", 0},  {"Eukey", "受入年月日", 0}, {"CBbetu", "別置名", 1},
    {"CBkyouka", "所属教科名", 1}, {"CBtana", "書棚名", 1},  {"CBkinka", "禁帯/可貸", 1},
    {"Egenbo", "原簿番号", 0},   {"CBhukuref", "複本グループ番号", 1}, {"CBhukuhon", "複本番号", 1},
    {"CBweb", "Web", 1}};
}  // namespace

TSyousaiDialog::TSyousaiDialog(CSkensaku& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("書誌検索・書誌詳細"));
  resize(879, 580);
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("書誌詳細")));
  head->addWidget(new QLabel(QStringLiteral("検索キー：")));
  head->addWidget(Lkeyword = new QLabel);
  head->addWidget(new QLabel(QStringLiteral("登録番号：")));
  head->addWidget(Lznum = new QLabel);
  head->addWidget(new QLabel(QStringLiteral("書誌エントリー番号：")));
  head->addWidget(Lsentory = new QLabel);
  // The withdrawn or missing mark, in red, on its own panel.
  auto* Pzyoseki = new QFrame;
  Pzyoseki->setObjectName(QStringLiteral("Pzyoseki"));
  auto* zyoseki = new QHBoxLayout(Pzyoseki);
  zyoseki->setContentsMargins(0, 0, 0, 0);
  zyoseki->addWidget(Lzyoseki = new QLabel);
  head->addWidget(Pzyoseki);
  Lzyoseki->setStyleSheet(QStringLiteral("color: red"));
  top->addLayout(head);

  Pbangou = new QFrame;
  auto* pb = new QHBoxLayout(Pbangou);
  pb->addWidget(new QLabel(QStringLiteral("資料の登録番号を指定して書誌を表示します。")));
  pb->addWidget(new QLabel(QStringLiteral("登録番号：")));
  pb->addWidget(Etourokubangou = new QLineEdit);
  pb->addWidget(Bbangouenter = new QPushButton(QStringLiteral("エンター･検索")));
  auto* close2 = new QPushButton(QStringLiteral("このモードを終了"));
  close2->setObjectName(QStringLiteral("BBbangouclose"));
  pb->addWidget(close2);
  BuildLinks(Pbangou, top);
  // Hidden until FormActivate finds modeTag set to 1, the mode for entering a number.
  Pbangou->hide();
  top->addWidget(Pbangou);
  connect(Etourokubangou, &QLineEdit::returnPressed, this, &TSyousaiDialog::LookUpByNumber);
  connect(Bbangouenter, &QPushButton::clicked, this, &TSyousaiDialog::LookUpByNumber);
  connect(close2, &QPushButton::clicked, this, [this] {
    Pbangou->hide();
    close();
  });

  PCbase = new QTabWidget;
  // Makes one page from a table and returns its form layout, so that the caller can append rows
  // that are not in the table, as the lending rows are appended to the third page. The object name
  // goes to the scroll area, which is the tab's widget, not to the page inside it.
  auto addTab = [this](const char* name, const QString& caption, const FieldSpec* specs, size_t count) {
    // Each page scrolls where the dialog is lower than its fields, so that the dialog fits the screen.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the width of the tab; without it the page would keep its own size.
    scroll->setWidgetResizable(true);
    auto* page = new QWidget;
    scroll->setWidget(page);
    auto* form = new QFormLayout(page);
    for (size_t i = 0; i < count; ++i) {
      QWidget* w = nullptr;
      if (specs[i].kind == 1) {
        auto* cb = new QComboBox;
        // SetField writes with setEditText, which has an effect only on an editable box. No items
        // are added here, so the text is all the box shows.
        cb->setEditable(true);
        w = cb;
      } else if (specs[i].kind == 2) {
        auto* m = new QPlainTextEdit;
        m->setReadOnly(true);
        w = m;
      } else {
        auto* e = new QLineEdit;
        // Read-only stops typing, not setText, so SetField can still fill the field.
        e->setReadOnly(true);
        w = e;
      }
      w->setObjectName(QString::fromLatin1(specs[i].name));
      fields_.insert(w->objectName(), w);
      form->addRow(QString::fromUtf8(specs[i].caption), w);
    }
    PCbase->addTab(scroll, caption);
    return form;
  };
  addTab("TSkihon", QStringLiteral("基本書誌"), kKihon, std::size(kKihon));
  addTab("TSkihon2", QStringLiteral("詳細基本書誌"), kKihon2, std::size(kKihon2));
  QFormLayout* kobetu = addTab("TSkobetu", QStringLiteral("個別館書誌・貸出"), kKobetu, std::size(kKobetu));
  // ShowLendingStatus selects these items by index, 0 to 5, so their order must not change without
  // changing the indexes there. The box is not in fields_ and is therefore reset separately in
  // ClearDetailFields.
  CBkasidasi = new QComboBox;
  CBkasidasi->addItems({QStringLiteral("利用可"), QStringLiteral("貸出中"), QStringLiteral("予約有り"),
                        QStringLiteral("不明資料"), QStringLiteral("除籍資料"), QStringLiteral("廃棄資料")});
  CBkasidasi->setObjectName(QStringLiteral("CBkasidasi"));
  kobetu->addRow(QStringLiteral("貸出状況"), CBkasidasi);
  kobetu->addRow(QStringLiteral("返却期限"), Lhenkigen = new QLabel);
  BuildWebTab();
  BuildGestures();
  top->addWidget(PCbase);
  top->addWidget(Paozora);

  auto* recordButtons = new QHBoxLayout;
  recordButtons->addWidget(Bnii = new QPushButton(QStringLiteral("WebCatにアクセス")));
  recordButtons->addWidget(Bdelsyosi = new QPushButton(QStringLiteral("この書誌を破棄する")));
  recordButtons->addWidget(Bhenkou = new QPushButton(QStringLiteral("この書誌を変更する")));
  recordButtons->addStretch();
  top->addLayout(recordButtons);
  connect(Bnii, &QPushButton::clicked, this, &TSyousaiDialog::BniiClick);
  connect(Bdelsyosi, &QPushButton::clicked, this, &TSyousaiDialog::BdelsyosiClick);
  connect(Bhenkou, &QPushButton::clicked, this, &TSyousaiDialog::BhenkouClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Bfile = new QPushButton(QStringLiteral("ファイル出力")));
  buttons->addWidget(Bprint = new QPushButton(QStringLiteral("印刷")));
  buttons->addWidget(CBpre = new QCheckBox(QStringLiteral("プレビューを表示")));
  buttons->addStretch();
  buttons->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  top->addLayout(buttons);
  connect(Bfile, &QPushButton::clicked, this, &TSyousaiDialog::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TSyousaiDialog::BprintClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TSyousaiDialog::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  place_.Load(this, QStringLiteral("lxz_skensaku_3"), program_.rememberWindows);
  LX_NAME_CONTROLS(Lkeyword, Lznum, Lsentory, Lzyoseki, Pbangou, Etourokubangou, Bbangouenter, PCbase, Lhenkigen,
                   Bnii, Bdelsyosi, Bhenkou, Bfile, Bprint, CBpre, BBclose);
}

// An unknown name gives a null widget, all three casts fail and nothing happens, so the search
// functions may deliver keys for which this dialog has no field.
void TSyousaiDialog::SetField(const QString& name, const QString& value) {
  QWidget* w = fields_.value(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(value);
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(value);
}

// An unknown name returns an empty string, just as an empty field does; a misspelt name therefore
// looks like a missing value.
QString TSyousaiDialog::Field(const QString& name) const {
  QWidget* w = fields_.value(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  return QString();
}

// Writes only the names present in the map; the other fields keep their text.
void TSyousaiDialog::Fill(const search::DetailFields& fields) {
  for (auto it = fields.cbegin(); it != fields.cend(); ++it) SetField(it.key(), it.value());
}

void TSyousaiDialog::ClearDetailFields() {
  for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
    if (it.key() != QStringLiteral("CBweb")) SetField(it.key(), QString());
  Lznum->clear();
  Lsentory->clear();
  Lhenkigen->clear();
  // No item selected, so that an empty form states no lending status.
  CBkasidasi->setCurrentIndex(-1);
  // The record texts go with the fields; otherwise an output after clearing would still carry the
  // previous record.
  output_.basicText.clear();
  output_.holdingText.clear();
  slot_ = search::SearchSlot{};
}

// Returns -1 before touching the form when the number cannot be opened, so what was shown before
// stays. Returns 0 once the record is shown.
int TSyousaiDialog::ShowItem(int materialNumber, const QString& keyword) {
  search::SearchResultDetail d;
  if (search::OpenSearchResult(materialNumber, d) != 0) return -1;
  // Set first, because the record reads below and ShowLendingStatus take their place from it.
  slot_ = d.slot;
  Fill(d.fields);
  // The record texts of the outputs, as the engine read them.
  store::ReadBsyosiRecord(slot_.placeFile, slot_.placeRecord, output_.basicText);
  store::ReadLsyosiRecord(slot_.placeFile, slot_.placeRecord, output_.holdingText);
  Lznum->setText(QString::number(materialNumber));
  Lsentory->setText(QString::number(slot_.place));
  Lkeyword->setText(keyword);
  Lzyoseki->setText(d.mark);
  ShowLendingStatus();
  ShowChoiceList(Field(QStringLiteral("EbookN")));
  // Called directly because the new title and ISBN decide which buttons are shown or enabled.
  FormActivate();
  return 0;
}

// The caller's place wins over the one stored for the number; the slot is still read first because
// its state decides the lending status. Mark and list title come from the caller as well.
int TSyousaiDialog::ShowItemAtPlace(int materialNumber, int placeFile, int placeRecord, const QString& keyword,
                                    const QString& mark, const QString& listTitle) {
  search::ReadSearchSlot(materialNumber, slot_);
  slot_.placeFile = placeFile;
  slot_.placeRecord = placeRecord;
  // File and record are joined into one number: file 3, record 25 gives 3025.
  slot_.place = placeFile * 1000 + placeRecord;
  Lsentory->setText(QString::number(slot_.place));
  // The basic record is required. The holding record below is optional: if it cannot be read, the
  // basic fields are shown alone.
  if (store::ReadBsyosiRecord(placeFile, placeRecord, output_.basicText) != 0) return -1;
  search::DetailFields fields;
  search::ShowSearchDetail(output_.basicText, fields);
  if (store::ReadLsyosiRecord(placeFile, placeRecord, output_.holdingText) == 0) {
    search::HoldingTags tags;
    search::ShowSearchHolding(output_.holdingText, 0, &fields, tags);
  }
  Fill(fields);
  Lznum->setText(QString::number(materialNumber));
  Lkeyword->setText(keyword);
  Lzyoseki->setText(mark);
  ShowLendingStatus();
  ShowChoiceList(listTitle);
  FormActivate();
  return 0;
}

// The slot's own state comes before the lending file: state 2 selects item 4, state 3 item 3 and
// state 4 item 5, without reading any lending record. A negative place has no record to read and
// shows item 0.
void TSyousaiDialog::ShowLendingStatus() {
  Lhenkigen->clear();
  if (slot_.state == 2) return CBkasidasi->setCurrentIndex(4);
  if (slot_.state == 3) return CBkasidasi->setCurrentIndex(3);
  if (slot_.state == 4) return CBkasidasi->setCurrentIndex(5);
  if (slot_.place < 0) return CBkasidasi->setCurrentIndex(0);
  store::lending::KasiRecord record;
  const int r = search::ReadKasiStatus(program_.session, program_.lendingRootMoved, slot_.placeFile, slot_.placeRecord, &record);
  // Results 0 to 2 are the indexes of the first three items; anything else falls back to item 0.
  // So 1 shows "貸出中" with its due date, while -1 shows "利用可" without one.
  CBkasidasi->setCurrentIndex(r >= 0 && r <= 2 ? r : 0);
  if (r > 0) Lhenkigen->setText(DueDateText(record.dueDate));
}

// Runs on Enter and on the button. A number below 1 leaves the form empty and the typed text in
// place for correction; a number that cannot be opened clears the entry. The number itself serves
// as the search key shown in the header.
void TSyousaiDialog::LookUpByNumber() {
  const QString typed = Etourokubangou->text();
  ClearDetailFields();
  const int n = TypedMaterialNumber(typed, program_.numberFormat);
  if (n < 1) return;
  if (ShowItem(n, QString::number(n)) != 0) Etourokubangou->clear();
}

// Runs when the window is activated and at the end of both show methods, so it has to bear being
// repeated. Each run returns to the first tab.
void TSyousaiDialog::FormActivate() {
  PCbase->setCurrentIndex(0);
  // BniiClick builds its address from the ISBN, so without one there is nothing to open.
  Bnii->setEnabled(!Field(QStringLiteral("Eisbn")).isEmpty());
  // Only an entry whose record holds no title can be discarded from here.
  Bdelsyosi->setVisible(Field(QStringLiteral("EbookN")).isEmpty());
  place_.Apply(program_.rememberWindows);
  // In number entry mode the field is emptied and focused after each lookup that succeeds, ready
  // for the next number.
  if (modeTag == 1) {
    Pbangou->show();
    Bsmall->show();
    Etourokubangou->clear();
    Etourokubangou->setFocus();
  }
}

// Never refuses the close. Resetting modeTag ends number entry mode, so the next opening is an
// ordinary one unless the tag is set again.
bool TSyousaiDialog::FormCloseQuery() {
  Pbangou->hide();
  Bsmall->hide();
  modeTag = 0;
  place_.Save(program_.rememberWindows);
  return true;
}

// Differs from BhenkouClick only in the true passed on, which asks for discarding instead of
// changing. The parent's window, or this dialog if it has no parent, is what the hooks minimize
// during the wait.
void TSyousaiDialog::BdelsyosiClick() {
  const platform::WaitHooks hooks = ui::MinimizedWhileWaiting(parentWidget() ? parentWidget()->window() : this);
  if (CallRecordProgram(program_, Lznum->text(), true, hooks.beforeWait, hooks.afterWait) == kNoMaterialNumber) {
    ui::ShowMessage(this, QStringLiteral("登録番号を確認して下さい！"));
    return;
  }
  // The record may have been altered by the other program, so the values read earlier are dropped
  // instead of being left on show.
  ClearDetailFields();
  close();
}

void TSyousaiDialog::BhenkouClick() {
  const platform::WaitHooks hooks = ui::MinimizedWhileWaiting(parentWidget() ? parentWidget()->window() : this);
  if (CallRecordProgram(program_, Lznum->text(), false, hooks.beforeWait, hooks.afterWait) == kNoMaterialNumber) {
    ui::ShowMessage(this, QStringLiteral("登録番号を確認して下さい！"));
    return;
  }
  ClearDetailFields();
  close();
}

void TSyousaiDialog::BniiClick() {
  const QString isbn = Field(QStringLiteral("Eisbn"));
  if (!isbn.isEmpty()) platform::ShellOpen(QStringLiteral("IExplore"), WebCatAddress(isbn));
}

void TSyousaiDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.title = QStringLiteral("一覧の保存");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  o.fileName = QStringLiteral("書誌検索結果詳細") + Lznum->text();
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  // Cancelled: output_ has not been touched yet.
  if (!c.ok) return;
  // The header values are taken from the labels at the moment of output; the two record texts in
  // output_ are already there from showing the record.
  output_.searchText = Lkeyword->text();
  output_.materialNumber = Lznum->text();
  output_.place = Lsentory->text();
  output_.date = program_.todayText;
  output_.preview = CBpre->isChecked();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Mode 0 writes to the chosen path; BprintClick uses the same function with mode 1 and the fixed
  // print data path.
  const int r = OutputSearchDetail(program_.session, 0, c.path, output_);
  // Restores the working folder whether or not the write succeeded, since a file dialog can change
  // it and relative paths depend on it.
  QDir::setCurrent(program_.startFolder);
  QApplication::restoreOverrideCursor();
  if (r == 0) ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
  else ui::ShowMessage(this, c.path + QStringLiteral(" に保存できませんでした！"));
}

// Printing takes two steps: the data file is written first, and the print workbook is opened only
// if that returned 0. Otherwise the code is shown and the workbook stays closed.
void TSyousaiDialog::BprintClick() {
  output_.searchText = Lkeyword->text();
  output_.materialNumber = Lznum->text();
  output_.place = Lsentory->text();
  output_.date = program_.todayText;
  output_.preview = CBpre->isChecked();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = OutputSearchDetail(program_.session, 1, kPrintDataPath, output_);
  QApplication::restoreOverrideCursor();
  if (r != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=") + QString::number(r));
    return;
  }
  // Done before the workbook is opened, so that a relative name is resolved from the start folder.
  QDir::setCurrent(program_.startFolder);
  ui::OpenPrintWorkbookAfterNote(this, kPrintWorkbook, program_.options.printWorkbook);
}

}  // namespace lx::skensaku

