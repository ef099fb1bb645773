// The per-library panel of the mapping dialog: where the bibliographic import takes the per-library values
// from, the per-library data file it edits, and the code-table editor behind the seven "設定" buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "U_inport.h"
#include "U_taiou.h"
#include "importing/ImportMapping.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "ui/MessageBox.h"

namespace lx::inport {

namespace {

// With NoInsert, text a person types stays in the edit line and is not added as a list entry, so
// the list holds just what addItems put there.
QComboBox* Combo(QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

}  // namespace

// Creates the controls the panel's other methods dereference without a check, so it has to run
// before LoadKobetuAtCreation. The widgets are children of Pkobetukan or Pkobetufile and are
// deleted with them.
void TDataDialog::BuildKobetuPanel() {
  Pkobetukan = new QFrame(this);
  Pkobetukan->setFrameShape(QFrame::StyledPanel);
  auto* p = new QVBoxLayout(Pkobetukan);
  p->addWidget(new QLabel(QStringLiteral("個別館データの扱い"), Pkobetukan));
  p->addWidget(new QLabel(QStringLiteral("テキストデータをインポートする時、個別館データをどのように記録するかを指定します。"), Pkobetukan));
  auto* source = new QHBoxLayout;
  source->addWidget(new QLabel(QStringLiteral("個別館データの取得方法："), Pkobetukan));
  RBkdata = new QRadioButton(QStringLiteral("テキストデータを利用"), Pkobetukan);
  RBkfile = new QRadioButton(QStringLiteral("個別館データリストを利用"), Pkobetukan);
  // The two radio buttons share a parent, so Qt keeps them exclusive: checking one unchecks the
  // other.
  RBkdata->setChecked(true);
  Bksave = new QPushButton(QStringLiteral("設定保存"), Pkobetukan);
  for (QWidget* w : std::initializer_list<QWidget*>{RBkdata, RBkfile, Bksave}) source->addWidget(w);
  source->addStretch();
  p->addLayout(source);
  CBkoteiKobetu = new QCheckBox(QStringLiteral("テキストに個別館情報が無い場合は個別館データリストの表示値を使用"), Pkobetukan);
  p->addWidget(CBkoteiKobetu);
  Lexptext = new QLabel(QStringLiteral("インポートするテキストデータに含まれる個別館情報を登録します。"), Pkobetukan);
  Lexpfile = new QLabel(QStringLiteral("個別館データリストに表示した個別館情報を登録します。"), Pkobetukan);
  Lexpfile->hide();
  p->addWidget(Lexptext);
  p->addWidget(Lexpfile);

  Pkobetufile = new QFrame(Pkobetukan);
  Pkobetufile->setFrameShape(QFrame::StyledPanel);
  Pkobetufile->hide();
  auto* f = new QVBoxLayout(Pkobetufile);
  f->addWidget(new QLabel(QStringLiteral("個別館データリスト："), Pkobetufile));
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(QStringLiteral("個別館データファイル："), Pkobetufile));
  CBkfile = new QComboBox(Pkobetufile);
  CBkfile->setEditable(true);
  CBkfile->setInsertPolicy(QComboBox::NoInsert);
  BnewKDfile = new QPushButton(QStringLiteral("新規作成"), Pkobetufile);
  BkfileSave = new QPushButton(QStringLiteral("個別館データファイルを保存"), Pkobetufile);
  file->addWidget(CBkfile, 1);
  file->addWidget(BnewKDfile);
  file->addWidget(BkfileSave);
  f->addLayout(file);
  auto* g = new QGridLayout;
  // Both lambdas below capture this counter by reference and advance it once per call, so the
  // order of the calls is the order of the rows: caption in column 0, field in column 1, an
  // optional button or spin box in column 2.
  int row = 0;
  // The box comes in as a reference to the member pointer, so the call fills the member itself.
  // Kind 0 means a list without a code table and gets no button; kinds 1 to 7 store theirs at kind
  // - 1, so CBbetu with kind 6 goes to Bcode[5] under the object name "Bbetu".
  auto addCombo = [&](const QString& caption, QComboBox*& box, int kind) {
    box = Combo(Pkobetufile);
    g->addWidget(new QLabel(caption, Pkobetufile), row, 0);
    g->addWidget(box, row, 1);
    if (kind > 0) {
      // The code-table buttons by kind: bookshop, expense item, acceptance kind, material kind, shelf,
      // separate shelving, subject.
      static const char* const kCodeButtons[] = {"Bmise", "Bhimoku", "Bsyubetu", "Bsiryou", "Btana", "Bbetu", "Bkyouka"};
      Bcode[kind - 1] = new QPushButton(QStringLiteral("設定"), Pkobetufile);
      Bcode[kind - 1]->setObjectName(QLatin1String(kCodeButtons[kind - 1]));
      g->addWidget(Bcode[kind - 1], row, 2);
    }
    ++row;
  };
  // A null spin leaves column 2 of the row free; otherwise the spin box is created through it for
  // a whole number from 0 to 100.
  auto addEdit = [&](const QString& caption, QLineEdit*& edit, QSpinBox** spin) {
    edit = new QLineEdit(Pkobetufile);
    g->addWidget(new QLabel(caption, Pkobetufile), row, 0);
    g->addWidget(edit, row, 1);
    if (spin) {
      *spin = new QSpinBox(Pkobetufile);
      (*spin)->setRange(0, 100);
      g->addWidget(*spin, row, 2);
      // The connection outlives this call, so the lambda must capture plain copies of the pointers
      // and not the reference parameter.
      QSpinBox* s = *spin;
      QLineEdit* e = edit;
      // The link runs one way: stepping the spin box from 15 to 16 writes "16" into the edit, but
      // typing in the edit leaves the spin box where it was.
      connect(s, &QSpinBox::valueChanged, this, [e](int v) { e->setText(QString::number(v)); });
    }
    ++row;
  };
  addCombo(QStringLiteral("購入書店："), CBmise, 1);
  addEdit(QStringLiteral("割引率："), Ewari, &UDwari);
  addCombo(QStringLiteral("割引計算式："), CBwsiki, 0);
  addCombo(QStringLiteral("支出費目："), CBhimoku, 2);
  addEdit(QStringLiteral("消費税："), Eszei, &UDzei);
  addCombo(QStringLiteral("税計算式："), CBzsiki, 0);
  addEdit(QStringLiteral("受入年月日："), Eukey, nullptr);
  Btoday = new QPushButton(QStringLiteral("今日"), Pkobetufile);
  // addEdit has already moved on to the next row, so row - 1 is the row of the acceptance date;
  // its column 2 is free because no spin box was asked for.
  g->addWidget(Btoday, row - 1, 2);
  addCombo(QStringLiteral("別置名："), CBbetu, 6);
  addCombo(QStringLiteral("書棚名："), CBtana, 5);
  addCombo(QStringLiteral("受入種別："), CBsyubetu, 3);
  addCombo(QStringLiteral("所属・教科："), CBkyouka, 7);
  addCombo(QStringLiteral("禁帯/可貸："), CBkinka, 0);
  addCombo(QStringLiteral("資料種別："), CBsiryou, 4);
  addEdit(QStringLiteral("追加データ："), Etuika, nullptr);
  addEdit(QStringLiteral("原簿番号："), Egenbo, nullptr);
  f->addLayout(g);
  // These three lists are fixed and have no kind, so FillCodeLists and ReloadCodeList do not touch
  // them.
  CBwsiki->addItems({QStringLiteral("0:税と一括処理"), QStringLiteral("1:切り捨て"), QStringLiteral("2:四捨五入")});
  CBzsiki->addItems({QStringLiteral("0:切り捨て"), QStringLiteral("1:四捨五入")});
  CBkinka->addItems({QStringLiteral("0:可貸"), QStringLiteral("1:禁帯")});
  CBsaikeisan = new QCheckBox(QStringLiteral("価格を再計算する"), Pkobetufile);
  Breset = new QPushButton(QStringLiteral("全て空欄に"), Pkobetufile);
  auto* foot = new QHBoxLayout;
  foot->addWidget(CBsaikeisan);
  foot->addWidget(Breset);
  foot->addStretch();
  f->addLayout(foot);
  f->addWidget(new QLabel(QStringLiteral("内税（消費税0）の場合は、割引計算式で端数処理して下さい。"), Pkobetufile));
  auto* note = new QLabel(QStringLiteral("個別館データを取得できなかった時、このパネルに表示した情報で登録します。インポートテキストに無い"
                                         "個別館情報を書誌データに登録しない場合は、このパネルの該当の個別館データを「空欄」にして下さい。"),
                          Pkobetufile);
  note->setWordWrap(true);
  f->addWidget(note);
  p->addWidget(Pkobetufile, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Bbefour = new QPushButton(QStringLiteral("戻る"), Pkobetukan);
  Bnext = new QPushButton(QStringLiteral("次へ"), Pkobetukan);
  buttons->addWidget(Bbefour);
  buttons->addWidget(Bnext);
  p->addLayout(buttons);

  // clicked and activated come from a person's action and not from setChecked, setCurrentIndex or
  // addItems. Code that sets these controls therefore has to update the visibility and the loaded
  // values itself.
  connect(RBkdata, &QRadioButton::clicked, this, &TDataDialog::RBkdataClick);
  connect(RBkfile, &QRadioButton::clicked, this, &TDataDialog::RBkfileClick);
  connect(CBkoteiKobetu, &QCheckBox::clicked, this, &TDataDialog::CBkoteiKobetuClick);
  connect(CBkfile, &QComboBox::activated, this, &TDataDialog::CBkfileClick);
  connect(BnewKDfile, &QPushButton::clicked, this, &TDataDialog::BnewKDfileClick);
  connect(BkfileSave, &QPushButton::clicked, this, &TDataDialog::BkfileSaveClick);
  connect(Bksave, &QPushButton::clicked, this, &TDataDialog::BksaveClick);
  connect(Breset, &QPushButton::clicked, this, &TDataDialog::BresetClick);
  connect(Btoday, &QPushButton::clicked, this, &TDataDialog::BtodayClick);
  // Each of the kinds 1 to 7 was passed to addCombo exactly once, so no entry of Bcode is null
  // here. The kind is captured by value, so each button keeps its own number.
  for (int kind = 1; kind <= 7; ++kind)
    connect(Bcode[kind - 1], &QPushButton::clicked, this, [this, kind] { BcodeClick(kind); });
}

namespace {

// The combo box of a list kind (1 bookshops … 7 subjects).
QComboBox* BoxOfKind(const TDataDialog& d, int kind) {
  // The order must match lists_ and Bcode, which are also indexed by kind - 1: kind 5 gives
  // boxes[4], CBtana. Another kind gives null, which the callers do not check for, so they must
  // stay within 1 to 7.
  QComboBox* boxes[7] = {d.CBmise, d.CBhimoku, d.CBsyubetu, d.CBsiryou, d.CBtana, d.CBbetu, d.CBkyouka};
  return kind >= 1 && kind <= 7 ? boxes[kind - 1] : nullptr;
}

}  // namespace

void TDataDialog::FillCodeLists() {
  for (int kind = 1; kind <= 7; ++kind) {
    QComboBox* box = BoxOfKind(*this, kind);
    // clear() also empties the edit line, so the text is kept first and put back last. The index
    // is set to -1 in between because filling an empty combo box selects its first entry.
    const QString text = box->currentText();
    box->clear();
    box->addItems(lists_[kind - 1]);
    box->setCurrentIndex(-1);
    box->setEditText(text);
  }
}

// The order matters: the code lists are filled before the values, since ShowPanelValues looks its
// texts up in them, and the saved file name is set before LoadKobetuDefaultsForImport, which reads
// the name from CBkfile. If the saved choice can't be read, the controls stay as they were built.
void TDataDialog::LoadKobetuAtCreation() {
  lists_ = LoadKobetuCodeLists();
  FillCodeLists();
  CBkfile->addItems(ListKobetuFiles());
  IpKobetuChoice choice;
  if (LoadIpKobetu(choice) == 0) {
    RBkfile->setChecked(choice.fromList);
    RBkdata->setChecked(!choice.fromList);
    CBkoteiKobetu->setChecked(choice.fallback);
    CBkfile->setEditText(choice.file);
  }
  Pkobetufile->setVisible(KobetuPanelInUse());
  Lexpfile->setVisible(RBkfile->isChecked());
  Lexptext->setVisible(!RBkfile->isChecked());
  kobetuAvailable_ = LoadKobetuDefaultsForImport() == 0;
}

// The list panel is needed both as the main source and as the fallback for text without
// per-library values, so either control alone keeps it shown.
bool TDataDialog::KobetuPanelInUse() const { return RBkfile->isChecked() || CBkoteiKobetu->isChecked(); }

KobetuFileValues TDataDialog::PanelValues() const {
  KobetuFileValues v;
  // The tags are case-sensitive: E is the tax edit and e the tax formula, Y the expense item and y
  // the acceptance kind. ShowPanelValues must use the same pairs, or a saved value would come back
  // in another control.
  const std::pair<char16_t, QString> values[] = {
      {u'w', Ewari->text()},          {u'E', Eszei->text()},         {u'u', Eukey->text()},
      {u'G', Egenbo->text()},         {u'O', Etuika->text()},        {u'M', CBmise->currentText()},
      {u'X', CBwsiki->currentText()}, {u'e', CBzsiki->currentText()}, {u'B', CBbetu->currentText()},
      {u'Z', CBkyouka->currentText()}, {u'F', CBtana->currentText()}, {u'o', CBkinka->currentText()},
      {u'Y', CBhimoku->currentText()}, {u'q', CBsiryou->currentText()}, {u'y', CBsyubetu->currentText()}};
  // An empty control leaves its tag out altogether; ShowPanelValues shows a missing tag as an
  // empty text, so both directions agree.
  for (const auto& [tag, text] : values)
    if (!text.isEmpty()) v.values.insert(QChar(tag), text);
  v.recalc = CBsaikeisan->isChecked();
  return v;
}

void TDataDialog::ShowPanelValues(const KobetuFileValues& v) {
  auto value = [&v](char16_t tag) { return v.values.value(QChar(tag)); };
  // The spin boxes go before the edits because a changed spin box writes its number into its edit.
  // A number above 100 would stop at 100 and put "100" there; the setText calls that follow
  // restore the file's own text.
  UDwari->setValue(ImportLeadingInt(value(u'w')));
  UDzei->setValue(ImportLeadingInt(value(u'E')));
  Ewari->setText(value(u'w'));
  Eszei->setText(value(u'E'));
  Eukey->setText(value(u'u'));
  Egenbo->setText(value(u'G'));
  Etuika->setText(value(u'O'));
  const std::pair<QComboBox*, char16_t> boxes[] = {{CBmise, u'M'}, {CBwsiki, u'X'}, {CBzsiki, u'e'},
                                                   {CBbetu, u'B'}, {CBkyouka, u'Z'}, {CBtana, u'F'},
                                                   {CBkinka, u'o'}, {CBhimoku, u'Y'}, {CBsiryou, u'q'},
                                                   {CBsyubetu, u'y'}};
  for (const auto& [box, tag] : boxes) {
    // A value missing from the list gives index -1, and setEditText still shows it, so a code no
    // longer in its table is kept on the panel and saved again.
    box->setCurrentIndex(box->findText(value(tag)));
    box->setEditText(value(tag));
  }
  CBsaikeisan->setChecked(v.recalc);
}

int TDataDialog::LoadKobetuDefaultsForImport() {
  KobetuFileValues v;
  // On failure it returns before ShowPanelValues, so the controls keep what they showed. The
  // callers turn the result into kobetuAvailable_.
  if (LoadKobetuValues(CBkfile->currentText(), v) != 0) return -1;
  ShowPanelValues(v);
  return 0;
}

int TDataDialog::SaveKobetuDefaultsForImport() {
  // A blank file name ends here without a message; past this point the outcome is told in a box,
  // with -999 getting the text about the refused lock.
  if (CBkfile->currentText().trimmed().isEmpty()) return -1;
  const int rc = SaveKobetuValues(main_.program().session, CBkfile->currentText(), PanelValues());
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("保存しました。")
                       : rc == -999 ? kLockRefusedText
                                    : QStringLiteral("保存できませんでした！"));
  return 0;
}

void TDataDialog::RBkdataClick() {
  kobetuAvailable_ = false;
  Lexpfile->hide();
  Lexptext->show();
  // The other radio button is now off, so the fallback box alone decides whether the list panel
  // stays.
  Pkobetufile->setVisible(CBkoteiKobetu->isChecked());
}

void TDataDialog::RBkfileClick() {
  // Reads the chosen file again, so values edited on the panel but not saved are replaced when the
  // load succeeds.
  kobetuAvailable_ = LoadKobetuDefaultsForImport() == 0;
  Lexpfile->show();
  Lexptext->hide();
  Pkobetufile->show();
}

void TDataDialog::CBkoteiKobetuClick() { Pkobetufile->setVisible(KobetuPanelInUse()); }

void TDataDialog::CBkfileClick() {
  kobetuAvailable_ = LoadKobetuDefaultsForImport() == 0;
  if (!kobetuAvailable_) ui::ShowMessage(this, kNoKobetuFileText);
}

void TDataDialog::BnewKDfileClick() {
  const QString path = NewKobetuFilePath();
  if (path.isEmpty()) return;
  QStringList entries;
  for (int i = 0; i < CBkfile->count(); ++i) entries << CBkfile->itemText(i);
  // The path may already be listed: with files 1 and 2 present, a second click before saving
  // offers file 3 again, and the list must still hold three entries.
  if (!entries.contains(path)) entries << path;
  platform::SortListText(entries);
  CBkfile->clear();
  CBkfile->addItems(entries);
  // Selecting the entry from code does not run CBkfileClick, so the values on the panel stay and
  // can be saved into the new file.
  CBkfile->setCurrentIndex(CBkfile->findText(path));
  CBkfile->setEditText(path);
}

void TDataDialog::BkfileSaveClick() { SaveKobetuDefaultsForImport(); }

// Stores only the source, the fallback and the file name that LoadKobetuAtCreation reads back; the
// values themselves are saved by BkfileSaveClick.
void TDataDialog::BksaveClick() {
  IpKobetuChoice c;
  c.fromList = RBkfile->isChecked();
  c.fallback = CBkoteiKobetu->isChecked();
  c.file = CBkfile->currentText();
  ui::ShowMessage(this, SaveIpKobetu(c) == 0 ? QStringLiteral("設定を保存しました。")
                                             : QStringLiteral("設定を保存できませんでした！"));
}

void TDataDialog::BresetClick() {
  // CBkfile is emptied along with the values, so saving does nothing until a file is named again.
  // Index -1 clears the selection but keeps the lists.
  for (QComboBox* box : {CBkfile, CBmise, CBwsiki, CBzsiki, CBbetu, CBkyouka, CBtana, CBkinka, CBhimoku, CBsiryou, CBsyubetu}) {
    box->setCurrentIndex(-1);
    box->setEditText(QString());
  }
  for (QLineEdit* e : {Ewari, Eszei, Eukey, Etuika, Egenbo}) e->clear();
  CBsaikeisan->setChecked(false);
}

// The day of the click: a window left open past midnight gives the new day.
void TDataDialog::BtodayClick() { Eukey->setText(ImportTodayText()); }

void TDataDialog::ReloadCodeList(int kind) {
  // All seven lists are read, but only the edited kind is taken over, so the other boxes are left
  // alone.
  const KobetuCodeLists fresh = LoadKobetuCodeLists();
  lists_[kind - 1] = fresh[kind - 1];
  QComboBox* box = BoxOfKind(*this, kind);
  const QString text = box->currentText();
  box->clear();
  box->addItems(lists_[kind - 1]);
  // The text is kept even if its entry was removed or renamed in the table; findText then gives -1
  // and no entry is selected.
  box->setCurrentIndex(box->findText(text));
  box->setEditText(text);
}

void TDataDialog::BcodeClick(int kind) {
  // The start must wait for the editor to end, because the list is read again right after it and
  // would otherwise still hold the old entries.
  platform::StartProgram(kCodeTableEditor, QString::number(CodeTableNumberOfKind(kind)), platform::StartKind::Wait);
  ReloadCodeList(kind);
}

}  // namespace lx::inport
