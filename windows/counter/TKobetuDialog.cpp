// The counter's per-library settings dialog.
#include "windows/counter/TKobetuDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include "windows/counter/TKenvDialog.h"
#include "platform/Launch.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::counterwindow {

using namespace lx::store;

namespace {

// An item's position is the lookup depth it stands for, so the order here must match
// kOpacModeNames below. Both hold depths 0 to 3, the same limits FormActivate and CBopacClick
// clamp to; a further depth has to be added in all four places.
const QStringList kOpacModes = {QStringLiteral("0,NDL-サーチ（軽データ）"), QStringLiteral("1,WebCat（内容データ）"),
                                QStringLiteral("2,NDL-OPAC（詳細データ）"), QStringLiteral("3,可能な全てのデータ")};
const QString kOpacModeNames[] = {QStringLiteral("NDL軽"), QStringLiteral("WebCat"), QStringLiteral("NDL詳細"),
                                  QStringLiteral("OPAC全ての")};

// Adding items to an empty combo box selects the first one, so the index is put back to -1 and the
// box starts blank. NoInsert keeps text typed with Enter out of the list, whose positions are
// stored as indexes in the values.
QComboBox* Box(QWidget* parent, const QStringList& items = {}) {
  auto* b = new QComboBox(parent);
  b->setEditable(true);
  b->setInsertPolicy(QComboBox::NoInsert);
  b->addItems(items);
  b->setCurrentIndex(-1);
  return b;
}

// The index goes first because setCurrentIndex overwrites the edit text, and the stored text must
// win. An index outside the list becomes -1: with three items, 3 selects nothing but the text
// still shows.
void ShowBox(QComboBox* box, const KobetuBox& v) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(v.index >= 0 && v.index < box->count() ? v.index : -1);
  box->setEditText(v.text);
}

KobetuBox TakeBox(const QComboBox* box) {
  // A typed text that is not the selected item counts as typed (no item).
  const int i = box->currentIndex();
  // In an editable box the current index can stay on an item while its text is edited. With 雑誌
  // chosen at index 1 this returns 1, but after typing it into 雑誌2 it returns that text with -1.
  const QString text = box->currentText();
  return {text, i >= 0 && box->itemText(i) == text ? i : -1};
}

// Clearing and reselecting both wipe the edit text, so it is saved first and written back last.
// The selected index is lost, which is why callers run ShowValues after refilling the lists.
void Fill(QComboBox* box, const QStringList& items) {
  const QSignalBlocker block(box);
  const QString text = box->currentText();
  box->clear();
  box->addItems(items);
  box->setCurrentIndex(-1);
  box->setEditText(text);
}

}  // namespace

// Builds the controls, wires them and ends with FormCreate, so merely constructing the dialog
// already replaces program.kobetu with the first defaults file. Afterwards program_.kobetu is the
// master copy: handlers that change it call TakeControls first, alter the values, then call
// ShowValues, otherwise the redraw would discard what the user has typed. Both references are
// kept, so program and links must outlive the dialog.
TKobetuDialog::TKobetuDialog(circulation::CounterState& program, CounterWindowLinks& links, QWidget* parent)
    : QDialog(parent), program_(program), links_(links) {
  setWindowTitle(kKobetuDialogCaption);
  setObjectName(QStringLiteral("KobetuDialog"));
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QStringLiteral("カウンター・OPAC登録個別館データ"), this));
  auto* note = new QLabel(QStringLiteral(
      "この画面のデータは、カウンターメニューから未登録の資料をWEBデータで登録する場合に、個別館書誌として登録する情報を示したものです。"),
      this);
  note->setWordWrap(true);
  root->addWidget(note);
  auto* g = new QGridLayout;
  root->addLayout(g);
  int row = 0;
  // Shares the row counter by reference with the two rows laid out by hand, which advance it
  // through row++. The bookshop lands on row 0, the discount rate on row 1 and its formula on row
  // 2.
  const auto add = [&](const QString& label, QWidget* field, QWidget* button = nullptr) {
    g->addWidget(new QLabel(label, this), row, 0);
    g->addWidget(field, row, 1);
    if (button) g->addWidget(button, row, 2);
    ++row;
  };
  const auto setting = [this]() { return new QPushButton(QStringLiteral("設定"), this); };
  CBmise = Box(this);
  Bmise = setting();
  add(QStringLiteral("購入書店："), CBmise, Bmise);
  Ewari = new QLineEdit(this);
  UDwari = new QSpinBox(this);
  UDwari->setRange(0, 100);
  auto* wari = new QHBoxLayout;
  wari->addWidget(Ewari);
  wari->addWidget(UDwari);
  g->addWidget(new QLabel(QStringLiteral("割引率："), this), row, 0);
  g->addLayout(wari, row++, 1);
  CBwsiki = Box(this, kDiscountFormulas);
  add(QStringLiteral("割引計算式："), CBwsiki);
  Eszei = new QLineEdit(this);
  UDzei = new QSpinBox(this);
  UDzei->setRange(0, 100);
  auto* zei = new QHBoxLayout;
  zei->addWidget(Eszei);
  zei->addWidget(UDzei);
  g->addWidget(new QLabel(QStringLiteral("消費税："), this), row, 0);
  g->addLayout(zei, row++, 1);
  CBzsiki = Box(this, kTaxFormulas);
  add(QStringLiteral("税計算式："), CBzsiki);
  CBsyubetu = Box(this);
  Bsyubetu = setting();
  add(QStringLiteral("受入種別："), CBsyubetu, Bsyubetu);
  CBsiryou = Box(this, {QStringLiteral("図書"), QStringLiteral("雑誌"), QStringLiteral("AV")});
  Bsiryou = setting();
  add(QStringLiteral("資料種別："), CBsiryou, Bsiryou);
  CBhimoku = Box(this);
  Bhimoku = setting();
  add(QStringLiteral("支出費目："), CBhimoku, Bhimoku);
  Eukey = new QLineEdit(this);
  Btoday = new QPushButton(QStringLiteral("今日"), this);
  add(QStringLiteral("受入年月日："), Eukey, Btoday);
  Etuika = new QLineEdit(this);
  Etuika->hide();
  Mtuika = new QPlainTextEdit(this);
  Mtuika->setMaximumHeight(60);
  add(QStringLiteral("追加データ："), Mtuika);
  CBbetu = Box(this);
  Bbetu = setting();
  add(QStringLiteral("別置名："), CBbetu, Bbetu);
  CBtana = Box(this);
  Btana = setting();
  add(QStringLiteral("書棚名："), CBtana, Btana);
  CBkyouka = Box(this);
  Bkyouka = setting();
  add(QStringLiteral("所属教科名："), CBkyouka, Bkyouka);
  CBkinka = Box(this, kLoanStates);
  add(QStringLiteral("禁帯/可貸："), CBkinka);
  CBsyozou = Box(this, kWebPublications);
  CBsyozou->setStatusTip(QStringLiteral(
      "この蔵書のWebへの公開方法を指定します。このデータをセットするだけでは、Webへのデータ送信は行いません。"));
  add(QStringLiteral("Ｗｅｂ公開："), CBsyozou);

  auto* files = new QHBoxLayout;
  RBkobetu1 = new QRadioButton(QStringLiteral("個別館データ１"), this);
  RBkobetu2 = new QRadioButton(QStringLiteral("個別館データ2"), this);
  RBkobetu3 = new QRadioButton(QStringLiteral("個別館データ３"), this);
  // Matches FormCreate, which loads file 1, so the marked button and the values shown agree at the
  // start.
  RBkobetu1->setChecked(true);
  Bload = new QPushButton(QStringLiteral("呼出"), this);
  Bsave = new QPushButton(QStringLiteral("記憶"), this);
  Bcls = new QPushButton(QStringLiteral("表示初期化"), this);
  Bcls->setStatusTip(QStringLiteral(
      "現在の画面表示を消去します。消去した状態で資料登録を行うと、個別館情報は書誌登録されません。"));
  for (QWidget* w : std::initializer_list<QWidget*>{RBkobetu1, RBkobetu2, RBkobetu3, Bload, Bsave, Bcls})
    files->addWidget(w);
  root->addLayout(files);
  root->addWidget(new QLabel(QStringLiteral("以下は、このメニュー起動中のみの変更です。"), this));
  auto* run = new QGridLayout;
  run->addWidget(new QLabel(QStringLiteral("NDL-OPACの検索範囲："), this), 0, 0);
  CBopac = new QComboBox(this);
  CBopac->addItems(kOpacModes);
  // Only the caption differs in the simple edition; the position stays 2, so CBopacClick treats
  // both editions alike.
  if (links_.simpleEdition) CBopac->setItemText(2, QStringLiteral("2,NDL-OPAC（詳細で0他）"));
  run->addWidget(CBopac, 0, 1);
  run->addWidget(new QLabel(QStringLiteral("新着データの追加："), this), 1, 0);
  CBnbook = new QComboBox(this);
  CBnbook->addItems({QStringLiteral("追加しない"), QStringLiteral("追加する")});
  // The simple counter shows no item until one is chosen; the counter selects the switch at each activation.
  if (links_.simpleEdition) CBnbook->setCurrentIndex(-1);
  run->addWidget(CBnbook, 1, 1);
  root->addLayout(run);
  IMGresize = new QLabel(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=Check　動作＝フォームを閉じる"), this);
  IMGresize->hide();
  root->addWidget(IMGresize);
  SBhelp = new QStatusBar(this);
  root->addWidget(SBhelp);
  resize(875, 562);

  // A widget moves the focus on Enter only if it is both in this list and a source in the table of
  // eventFilter.
  for (QWidget* w : std::initializer_list<QWidget*>{CBmise, CBsyubetu, CBsiryou, CBhimoku, Eukey, Mtuika, CBbetu,
                                                    CBtana, CBkyouka, Etuika, CBsyozou})
    w->installEventFilter(this);
  connect(Bload, &QPushButton::clicked, this, &TKobetuDialog::BloadClick);
  connect(Bsave, &QPushButton::clicked, this, &TKobetuDialog::BsaveClick);
  connect(Bcls, &QPushButton::clicked, this, &TKobetuDialog::BclsClick);
  connect(Btoday, &QPushButton::clicked, this, &TKobetuDialog::BtodayClick);
  // The activated signal comes from user choices only, so ShowValues can set the box without
  // running CBmiseClick again.
  connect(CBmise, &QComboBox::activated, this, &TKobetuDialog::CBmiseClick);
  connect(Ewari, &QLineEdit::editingFinished, this, &TKobetuDialog::EwariExit);
  connect(Eszei, &QLineEdit::editingFinished, this, &TKobetuDialog::EszeiExit);
  // Unlike activated, valueChanged also fires when code calls setValue. The filling_ flag tells
  // the two apart: a user's step is copied into the text field, while a value set from the text is
  // not written back over it.
  connect(UDwari, &QSpinBox::valueChanged, this, [this](int v) {
    if (!filling_) Ewari->setText(QString::number(v));
  });
  connect(UDzei, &QSpinBox::valueChanged, this, [this](int v) {
    if (!filling_) Eszei->setText(QString::number(v));
  });
  // Each button is paired with the table number handed to the editor program and to the list
  // reload. The lambda below copies the number, because the loop variable no longer exists when
  // the button is clicked.
  const std::pair<QPushButton*, int> lists[] = {{Bmise, 1}, {Bsyubetu, 2}, {Bhimoku, 3}, {Bbetu, 4},
                                                {Btana, 5}, {Bkyouka, 6}, {Bsiryou, 8}};
  for (const auto& [button, table] : lists) connect(button, &QPushButton::clicked, this, [this, t = table] { BlistClick(t); });
  connect(CBopac, &QComboBox::activated, this, &TKobetuDialog::CBopacClick);
  connect(CBnbook, &QComboBox::activated, this, &TKobetuDialog::CBnbookClick);
  GMtouch3 = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown});
  GMtouch3->setActive(true);
  connect(GMtouch3, &ui::GestureArea::Gesture, this, &TKobetuDialog::FormGesture);
  // Has to follow the creation of the controls, since it fills the boxes and shows or hides the
  // touch label through their pointers.
  FormCreate();
  LX_NAME_CONTROLS(Ewari, UDwari, Eszei, UDzei, Eukey, Btoday, Etuika, Mtuika, RBkobetu1, RBkobetu2, RBkobetu3, Bload,
                   Bsave, Bcls, CBopac, CBnbook, IMGresize, SBhelp, GMtouch3);
  LX_NAME_CONTROLS(CBmise, CBwsiki, CBzsiki, CBsyubetu, CBsiryou, CBhimoku, CBbetu, CBtana, CBkyouka, CBkinka,
                   CBsyozou, Bmise, Bsyubetu, Bhimoku, Bsiryou, Bbetu, Btana, Bkyouka);
}

// Status tips of the child widgets travel up to the dialog and are shown in its own status bar. An
// empty tip clears the message, and returning true ends the event here.
bool TKobetuDialog::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    SBhelp->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

// Handles only Return and Enter; other keys, and widgets without an entry in the table, go on to
// QDialog. Returning true swallows the key, so in Mtuika it moves on to CBbetu instead of starting
// a new line, and it does not press a default button.
bool TKobetuDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  // Enter moves the focus along the order of the form.
  const std::pair<QObject*, QWidget*> order[] = {
      {CBmise, CBsyubetu}, {CBsyubetu, CBsiryou}, {CBsiryou, CBhimoku}, {CBhimoku, Eukey}, {Eukey, Mtuika},
      {Mtuika, CBbetu},    {CBbetu, CBtana},      {CBtana, CBkyouka},   {CBkyouka, CBkinka}, {Etuika, CBbetu},
      {CBsyozou, Bsave}};
  for (const auto& [from, to] : order) {
    if (from == watched) {
      to->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The order matters: the lists are read first because loading the defaults takes them as input,
// and the boxes are filled before ShowValues because a stored index can only be selected once its
// item exists.
void TKobetuDialog::FormCreate() {
  LoadAllKobetuLists(program_.kobetuLists);
  ShowLists();
  LoadKobetuDefaults(1, program_.kobetu, program_.kobetuLists);
  ShowValues();
  // The registration panel shows the bookshop and the acceptance date.
  program_.panelMise = program_.kobetu.mise.text;
  program_.panelMiseIndex = program_.kobetu.mise.index;
  program_.panelUkey = program_.kobetu.ukey;
  IMGresize->setVisible(program_.session.touchMode == 1);
  // A successful load switches remembering on for the whole program state; a failed one leaves the
  // flag as it was.
  if (windowState.Load(this, links_.kobetuWindowStateName)) program_.rememberWindowState = true;
}

// The depth is clamped for display only, so a stored 7 selects item 3 while
// program_.webLookupDepth stays 7. The simple edition's new-arrivals box is left alone, keeping it
// blank until the user chooses.
void TKobetuDialog::FormActivate() {
  CBopac->setCurrentIndex(qBound(0, program_.webLookupDepth, 3));
  if (!links_.simpleEdition) CBnbook->setCurrentIndex(program_.addNewArrivals == 1 ? 1 : 0);
  if (program_.rememberWindowState) ui::ApplyLabelDialogWindowState(windowState);
}

// The values are shown afresh because the program may have changed them since the last time. exec
// blocks until the dialog closes, and FormCloseQuery then runs whatever the result, so closing
// with Escape keeps the edits too.
void TKobetuDialog::Open() {
  ShowValues();
  FormActivate();
  modal_ = true;
  exec();
  modal_ = false;
  FormCloseQuery();
}

// Stores the controls before copying the bookshop and date to the registration panel; the other
// way round the panel would get the values from before the edit.
void TKobetuDialog::FormCloseQuery() {
  TakeControls();
  program_.panelMise = program_.kobetu.mise.text;
  program_.panelMiseIndex = program_.kobetu.mise.index;
  program_.panelUkey = program_.kobetu.ukey;
  if (program_.rememberWindowState) windowState.Save(true);
}

// While modal, accept ends exec and Open does the closing work, so it runs once. Otherwise the
// values are taken over directly, and the window itself is not closed here.
void TKobetuDialog::FormGesture(int id) {
  if (id != ui::sgiCheck && id != ui::sgiChevronDown) return;
  if (modal_) accept();
  else FormCloseQuery();
}

void TKobetuDialog::ShowLists() {
  const KobetuLists& l = program_.kobetuLists;
  Fill(CBmise, l.mise);
  Fill(CBsyubetu, l.syubetu);
  Fill(CBhimoku, l.himoku);
  Fill(CBbetu, l.betu);
  Fill(CBtana, l.tana);
  Fill(CBkyouka, l.kyouka);
  Fill(CBsiryou, l.siryou);
}

// filling_ is raised for the whole refill because setting the spin boxes would otherwise rewrite
// the rate texts. A text whose number exceeds 100 stays as stored, although its spin box stops at
// 100.
void TKobetuDialog::ShowValues() {
  const KobetuValues& v = program_.kobetu;
  filling_ = true;
  ShowBox(CBmise, v.mise);
  ShowBox(CBwsiki, v.wsiki);
  ShowBox(CBzsiki, v.zsiki);
  ShowBox(CBsyubetu, v.syubetu);
  ShowBox(CBsiryou, v.siryou);
  ShowBox(CBhimoku, v.himoku);
  ShowBox(CBbetu, v.betu);
  ShowBox(CBtana, v.tana);
  ShowBox(CBkyouka, v.kyouka);
  ShowBox(CBkinka, v.kinka);
  ShowBox(CBsyozou, v.syozou);
  Ewari->setText(v.wari);
  Eszei->setText(v.szei);
  UDwari->setValue(LeadingInt(v.wari));
  UDzei->setValue(LeadingInt(v.szei));
  Eukey->setText(v.ukey);
  Etuika->setText(v.tuika);
  filling_ = false;
}

// Rates are taken from the text fields, not the spin boxes, so text that the 0 to 100 range cannot
// express is kept.
void TKobetuDialog::TakeControls() {
  KobetuValues& v = program_.kobetu;
  v.mise = TakeBox(CBmise);
  v.wsiki = TakeBox(CBwsiki);
  v.zsiki = TakeBox(CBzsiki);
  v.syubetu = TakeBox(CBsyubetu);
  v.siryou = TakeBox(CBsiryou);
  v.himoku = TakeBox(CBhimoku);
  v.betu = TakeBox(CBbetu);
  v.tana = TakeBox(CBtana);
  v.kyouka = TakeBox(CBkyouka);
  v.kinka = TakeBox(CBkinka);
  v.syozou = TakeBox(CBsyozou);
  v.wari = Ewari->text();
  v.szei = Eszei->text();
  v.ukey = Eukey->text();
  v.tuika = Etuika->text();
}

// The third file is the fallback: it is chosen whenever neither of the first two buttons is
// checked.
int TKobetuDialog::FileNumber() const { return RBkobetu1->isChecked() ? 1 : RBkobetu2->isChecked() ? 2 : 3; }

// A result of 0 counts as loaded. On any other result the boxes are not redrawn and what was typed
// stays on screen.
void TKobetuDialog::BloadClick() {
  TakeControls();
  if (LoadKobetuDefaults(FileNumber(), program_.kobetu, program_.kobetuLists) == 0) ShowValues();
}

// Takes the controls first so that the file receives what is on screen. The text returned by the
// save is shown as it comes, whatever the outcome.
void TKobetuDialog::BsaveClick() {
  TakeControls();
  ui::ShowMessage(this, store::SaveKobetuDefaults(program_.session, FileNumber(), program_.kobetu, links_.simpleEdition));
}

// Taking the controls first means that any value the clearing leaves alone reappears as last
// typed, not as last stored.
void TKobetuDialog::BclsClick() {
  TakeControls();
  ClearKobetuValues(program_.kobetu);
  ShowValues();
  CBmise->setFocus();
}

// Changes the field only; program_.kobetu gets the date at the next TakeControls.
void TKobetuDialog::BtodayClick() {
  Eukey->setText(TodaySlashText());
  Mtuika->setFocus();
}

void TKobetuDialog::CBmiseClick(int index) {
  TakeControls();
  ChooseShop(program_.kobetu, program_.kobetuLists, index);
  ShowValues();
}

// Brings the spin box in line once editing ends. With filling_ raised, the spin box's handler does
// not replace the typed text with the bare number.
void TKobetuDialog::EwariExit() {
  filling_ = true;
  UDwari->setValue(LeadingInt(Ewari->text()));
  filling_ = false;
}

void TKobetuDialog::EszeiExit() {
  filling_ = true;
  UDzei->setValue(LeadingInt(Eszei->text()));
  filling_ = false;
}

// The editor is started with Wait so that the list is read again after it ends. Stored indexes are
// not adjusted to the new list: if three shops shrink to two, index 2 falls back to -1 in ShowBox
// while the shop's text remains.
void TKobetuDialog::BlistClick(int table) {
  TakeControls();
  platform::StartProgram(QStringLiteral("lx4kobetuenv.exe"), QString::number(table), platform::StartKind::Wait,
                         ui::MinimizedWhileWaiting(this));
  LoadKobetuListOfTable(table, program_.kobetuLists);
  ShowLists();
  ShowValues();
}

// One choice updates the stored depth and up to two captions. Index 2 gives NDL詳細データ in the
// counter window and NDL詳細データを検索 in the lending-conditions dialog, which is skipped while its
// pointer is null.
void TKobetuDialog::CBopacClick(int index) {
  program_.webLookupDepth = qBound(0, index, 3);
  const QString name = kOpacModeNames[program_.webLookupDepth];
  program_.Lopacmode = name + QStringLiteral("データ");
  links_.Lopacmode->setText(program_.Lopacmode);
  if (links_.KenvDialog) links_.KenvDialog->Lopacmode->setText(name + QStringLiteral("データを検索"));
}

// Any index other than 1 counts as not adding. The caption is kept in the program state as well as
// on the label, so both must change together.
void TKobetuDialog::CBnbookClick(int index) {
  program_.addNewArrivals = index == 1 ? 1 : 0;
  program_.LsintyakuOK = index == 1 ? QStringLiteral("新着追加=OK") : QStringLiteral("新着追加=NO");
  links_.LsintyakuOK->setText(program_.LsintyakuOK);
}

}  // namespace lx::counterwindow
