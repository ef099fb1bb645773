#include "U_ztouroku.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/HaitaLock.h"
#include "frame/KidouRecord.h"
#include "frame/ProgramStart.h"
#include "frame/ProgramWindow.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/Prices.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/HatReceiving.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/IndexSettings.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "weblookup/WebSyozou.h"

namespace lx::ztouroku {
namespace {

using Form = store::RegistrationForm;
using TextMember = QString Form::*;
using ListMember = store::ListField Form::*;

struct TextField {
  const char* name;
  const char* caption;
  TextMember member;
};
struct ListFieldInfo {
  const char* name;
  const char* caption;
  ListMember member;
};

// Page "基本書誌".
const TextField kBasic[] = {
    {"EbookN", "書名：", &Form::EbookN},           {"EbookY", "書名ヨミ：", &Form::EbookY},
    {"EsrN", "シリーズ：", &Form::EsrN},           {"EsrY", "シリーズヨミ：", &Form::EsrY},
    {"EwriterN", "著者：", &Form::EwriterN},       {"EwriterY", "著者ヨミ：", &Form::EwriterY},
    {"EpubN", "出版者：", &Form::EpubN},           {"EpubYomi", "出版者ヨミ：", &Form::EpubYomi},
    {"EpubY", "出版年：", &Form::EpubY},           {"Eteika", "定価：", &Form::Eteika},
    {"Eisbn", "ISBN：", &Form::Eisbn},             {"Ezenkoku", "全国書誌番号：", &Form::Ezenkoku},
    {"Ebunrui", "分類：", &Form::Ebunrui},         {"EsyosiID", "書誌ID：", &Form::EsyosiID},
    {"Epage", "ページ：", &Form::Epage},           {"Esize", "サイズ：", &Form::Esize},
};
// Page "詳細基本書誌".
const TextField kBasicDetail[] = {
    {"Ebook2N", "書名２：", &Form::Ebook2N},       {"Ebook2Y", "書名２ヨミ：", &Form::Ebook2Y},
    {"Ewriter2N", "著者２：", &Form::Ewriter2N},   {"Ewriter2Y", "著者２ヨミ：", &Form::Ewriter2Y},
    {"Ewriter3N", "著者３：", &Form::Ewriter3N},   {"Ewriter3Y", "著者３ヨミ：", &Form::Ewriter3Y},
    {"Ewriter4N", "著者４：", &Form::Ewriter4N},   {"Ewriter4Y", "著者４ヨミ：", &Form::Ewriter4Y},
    {"Egensyo", "原書名：", &Form::Egensyo},       {"EkenmeiN", "件名：", &Form::EkenmeiN},
    {"EkenmeiY", "件名ヨミ：", &Form::EkenmeiY},   {"Ekanren", "関連：", &Form::Ekanren},
    {"Etokki", "特記：", &Form::Etokki},           {"Ehanb", "版：", &Form::Ehanb},
    {"Ekanzi", "漢字：", &Form::Ekanzi},
};
// Page "内容・収録・著者情報" (memos).
const TextField kMemos[] = {
    {"Mtyuuki", "注記：", &Form::Mtyuuki},   {"Mnaiyou", "内容：", &Form::Mnaiyou},
    {"Msyuuroku", "収録：", &Form::Msyuuroku}, {"Mtyosya", "著者情報：", &Form::Mtyosya},
    {"Msankou", "参考：", &Form::Msankou},
};
// Page "個別館書誌".
const TextField kHolding[] = {
    {"Eukey", "受入日：", &Form::Eukey},     {"Ekprice", "購入価格：", &Form::Ekprice},
    {"Eszei", "消費税：", &Form::Eszei},     {"Ezprice", "税込価格：", &Form::Ezprice},
    {"Ewari", "割引率：", &Form::Ewari},     {"Ebunrui2", "分類２：", &Form::Ebunrui2},
    {"Etosyo", "図書記号：", &Form::Etosyo},
};
const ListFieldInfo kHoldingLists[] = {
    {"CBsyubetu", "受入種別：", &Form::CBsyubetu}, {"CBsiryou", "資料種別：", &Form::CBsiryou},
    {"CBhimoku", "支出費目：", &Form::CBhimoku},   {"CBmise", "購入書店：", &Form::CBmise},
    {"CBzsiki", "税計算式：", &Form::CBzsiki},     {"CBwsiki", "割引計算式：", &Form::CBwsiki},
};
// Page "詳細個別館書誌".
const TextField kHoldingDetail[] = {
    {"Etuika", "追加データ：", &Form::Etuika}, {"Ehukuref", "複本グループ：", &Form::Ehukuref},
    {"Egenbo", "原簿番号：", &Form::Egenbo},   {"Ehukuhon", "複本番号：", &Form::Ehukuhon},
};
const ListFieldInfo kHoldingDetailLists[] = {
    {"CBbetu", "別置：", &Form::CBbetu},   {"CBtana", "書架：", &Form::CBtana},
    {"CBkyouka", "教科：", &Form::CBkyouka}, {"CBkinka", "禁貸：", &Form::CBkinka},
    {"CBsyozou", "Web公開：", &Form::CBsyozou},
};

const char* const kNameFields[] = {"EbookN", "EsrN", "EwriterN", "EpubN", "Ebook2N", "EkenmeiN", "Ewriter2N", "Ewriter3N"};

template <typename F>
void ForEachText(F f) {
  for (const auto& t : kBasic) f(t);
  for (const auto& t : kBasicDetail) f(t);
  for (const auto& t : kHolding) f(t);
  for (const auto& t : kHoldingDetail) f(t);
}
template <typename F>
void ForEachList(F f) {
  for (const auto& l : kHoldingLists) f(l);
  for (const auto& l : kHoldingDetailLists) f(l);
}

QString ToCrlf(const QString& plain) {
  QString t = plain;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t;
}
QString FromCrlf(const QString& crlf) {
  QString t = crlf;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

QFrame* Panel(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

}  // namespace

TMainForm::TMainForm(CZtouroku& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kZtourokuCaption);
  resize(1000, 700);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  // Material-number panel.
  Pznum = Panel(central);
  auto* zn = new QHBoxLayout(Pznum);
  zn->addWidget(new QLabel(QStringLiteral("登録番号:"), Pznum));
  Eznum = new QLineEdit(Pznum);
  Eznum->setObjectName(QStringLiteral("Eznum"));
  Eznum->setToolTip(QStringLiteral("資料バーコードをスキャンして下さい。"));
  zn->addWidget(Eznum);
  Bzup = new QPushButton(QStringLiteral("▲"), Pznum);
  Bzdown = new QPushButton(QStringLiteral("▼"), Pznum);
  Bznumenter = new QPushButton(QStringLiteral("エンター"), Pznum);
  BBclose = new QPushButton(QStringLiteral("メニューの終了"), Pznum);
  zn->addWidget(Bzup);
  zn->addWidget(Bzdown);
  zn->addWidget(Bznumenter);
  Lznum = new QLabel(Pznum);
  zn->addWidget(Lznum);
  zn->addWidget(new QLabel(QStringLiteral("最終登録番号："), Pznum));
  Llastzn = new QLabel(QStringLiteral("0"), Pznum);
  zn->addWidget(Llastzn);
  Lkari = new QLabel(Pznum);
  zn->addWidget(Lkari);
  Lzfni = new QLabel(QStringLiteral("Zfni="), Pznum);
  Lzdni = new QLabel(QStringLiteral("Zdni="), Pznum);
  zn->addWidget(Lzfni);
  zn->addWidget(Lzdni);
  Lschoolnum = new QLabel(Pznum);
  zn->addWidget(Lschoolnum);
  Lhaita = new QLabel(Pznum);
  Lhaitawait = new QLabel(Pznum);
  Lidhttp = new QLabel(QStringLiteral("◆"), Pznum);
  zn->addWidget(Lhaita);
  zn->addWidget(Lhaitawait);
  zn->addWidget(Lidhttp);
  zn->addStretch(1);
  zn->addWidget(BBclose);
  layout->addWidget(Pznum);

  // Lookup panel.
  Popac = Panel(central);
  auto* op = new QHBoxLayout(Popac);
  op->addWidget(new QLabel(QStringLiteral("NDL検索"), Popac));
  Ejan = new QLineEdit(Popac);
  Ejan->setObjectName(QStringLiteral("Ejan"));
  Bjanenter = new QPushButton(QStringLiteral("エンター"), Popac);
  Bopaccan = new QPushButton(QStringLiteral("中止"), Popac);
  op->addWidget(Ejan);
  op->addWidget(Bjanenter);
  op->addWidget(Bopaccan);
  layout->addWidget(Popac);

  // Record panel.
  Psyosi = new QWidget(central);
  auto* ps = new QHBoxLayout(Psyosi);
  ps->setContentsMargins(0, 0, 0, 0);
  PCkobetu = new QTabWidget(Psyosi);
  PCbase = new QTabWidget(Psyosi);
  ps->addWidget(PCkobetu, 1);
  ps->addWidget(PCbase, 1);
  layout->addWidget(Psyosi, 1);
  reading_ = new ImeReadingCapture(this);
  BuildPages();

  // Registration and hand-off panels.
  Ptouroku = Panel(central);
  auto* pt = new QHBoxLayout(Ptouroku);
  pt->addWidget(new QLabel(QStringLiteral("この書誌の登録"), Ptouroku));
  Btouroku = new QPushButton(QStringLiteral("登  録"), Ptouroku);
  Bcancel = new QPushButton(QStringLiteral("中止"), Ptouroku);
  pt->addWidget(Btouroku);
  pt->addWidget(Bcancel);
  pt->addStretch(1);
  layout->addWidget(Ptouroku);

  Phat = Panel(central);
  auto* ph = new QHBoxLayout(Phat);
  ph->addWidget(new QLabel(QStringLiteral("このデータは発注帳簿からの受入登録です。"), Phat));
  Lhatnum = new QLabel(Phat);
  Lhatcount = new QLabel(Phat);
  Bhatsave = new QPushButton(QStringLiteral("登録"), Phat);
  Bhatcan = new QPushButton(QStringLiteral("中止"), Phat);
  Bhatclose = new QPushButton(QStringLiteral("中断終了"), Phat);
  for (QWidget* w : {static_cast<QWidget*>(Lhatnum), static_cast<QWidget*>(Lhatcount), static_cast<QWidget*>(Bhatsave),
                     static_cast<QWidget*>(Bhatcan), static_cast<QWidget*>(Bhatclose)})
    ph->addWidget(w);
  layout->addWidget(Phat);

  Pweb = Panel(central);
  auto* pw = new QHBoxLayout(Pweb);
  Lwebkensaku = new QLabel(QStringLiteral("このデータはWEB検索からの登録です。"), Pweb);
  Bwktouroku = new QPushButton(QStringLiteral("登録"), Pweb);
  Button3 = new QPushButton(QStringLiteral("中断終了"), Pweb);
  Bwebtouroku = new QPushButton(QStringLiteral("書誌を登録してWEBに所蔵を送信"), Pweb);
  pw->addWidget(Lwebkensaku);
  pw->addWidget(Bwktouroku);
  pw->addWidget(Button3);
  pw->addWidget(Bwebtouroku);
  const char* const levels[] = {"削除", "表示", "閲覧"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(levels[i]), Pweb);
    pw->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] { WebLevelClick(i); });
  }
  layout->addWidget(Pweb);

  Pkasiitiran = Panel(central);
  auto* pk = new QHBoxLayout(Pkasiitiran);
  pk->addWidget(new QLabel(QStringLiteral("このデータは貸出状況からの登録です。"), Pkasiitiran));
  Bkasitouroku = new QPushButton(QStringLiteral("登録"), Pkasiitiran);
  Bkasican = new QPushButton(QStringLiteral("中止"), Pkasiitiran);
  Bkasiterm = new QPushButton(QStringLiteral("中断終了"), Pkasiitiran);
  pk->addWidget(Bkasitouroku);
  pk->addWidget(Bkasican);
  pk->addWidget(Bkasiterm);
  layout->addWidget(Pkasiitiran);
  BuildPanels(central, layout);
  setCentralWidget(central);
  statusBar();

  // Menus.
  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  N9 = menu->addAction(QStringLiteral("・複本管理"));
  WEB2 = menu->addAction(QStringLiteral("・WEBに所蔵を一括登録"));
  N31 = menu->addAction(QStringLiteral("書誌登録の端末設定"));
  N8 = menu->addAction(QStringLiteral("インデックス設定"));
  N22 = menu->addAction(QStringLiteral("*インデックス再構築"));
  N14 = menu->addAction(QStringLiteral("再登録が必要な資料の一覧"));
  webModeMenu = menu->addMenu(QStringLiteral("WEB所蔵登録動作の設定"));
  N15 = webModeMenu->addAction(QStringLiteral("リアルタイム登録"));
  N16 = webModeMenu->addAction(QStringLiteral("自動一括登録"));
  N17 = webModeMenu->addAction(QStringLiteral("手動一括登録"));
  N21 = webModeMenu->addAction(QStringLiteral("所蔵登録しない"));
  for (QAction* a : {N15, N16, N17, N21}) a->setCheckable(true);
  webModeMenu->addSeparator();
  N13 = webModeMenu->addAction(QStringLiteral("所蔵登録成功を確認する"));
  N13->setCheckable(true);
  N19 = webModeMenu->addAction(QStringLiteral("設定を保存する"));
  N24 = menu->addAction(QStringLiteral("*一括書誌修正"));
  menu->addSeparator();
  N2 = menu->addAction(QStringLiteral("このメニューを終了する"));
  N10 = menuBar()->addAction(QStringLiteral("登録してこのメニューを終了"));
  N3 = menuBar()->addAction(QStringLiteral("登録して画面初期化"));
  N4 = menuBar()->addAction(QStringLiteral("登録して画面を残す"));
  N30 = menuBar()->addAction(QStringLiteral("他の書誌を参照"));
  N5 = menuBar()->addAction(QStringLiteral("登録中止"));

  frame_ = new frame::ProgramFrame(this, program_.session, ZtourokuProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  frame_->AddHelpItems(menuBar()->addMenu(QStringLiteral("ヘルプ")));

  ConnectHandlers();

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
}

QLineEdit* TMainForm::AddEdit(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* e = new QLineEdit(page);
  e->setObjectName(name);
  layout->addRow(caption, e);
  edits_.insert(name, e);
  e->installEventFilter(this);
  const char mode = InputModeOf(name);
  // Qt offers no hiragana or katakana mode of its own: those fields leave the input method free, the fields
  // of codes and numbers ask for direct input.
  if (mode == 'c') e->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  if (!NextFieldOnEnter(name).isEmpty())
    connect(e, &QLineEdit::returnPressed, this, [this, name] { FieldEnterKey(name); });
  return e;
}

QComboBox* TMainForm::AddList(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* c = new QComboBox(page);
  c->setObjectName(name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  layout->addRow(caption, c);
  lists_.insert(name, c);
  c->lineEdit()->setObjectName(name);
  c->lineEdit()->installEventFilter(this);
  if (name != QLatin1String("CBsiryou")) c->setCompleter(nullptr);
  if (CodeTableButtonOf(name)) {
    auto* b = new QPushButton(QStringLiteral("設定"), page);
    b->setObjectName(QStringLiteral("B") + name.mid(2));
    b->setToolTip(QStringLiteral("所定の項目の設定メニューを呼び出します。"));
    layout->addRow(QString(), b);
    connect(b, &QPushButton::clicked, this, [this, name] { CodeTableButtonClick(name); });
  }
  return c;
}

QPlainTextEdit* TMainForm::AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* m = new QPlainTextEdit(page);
  m->setObjectName(name);
  layout->addRow(caption, m);
  memos_.insert(name, m);
  return m;
}

void TMainForm::BuildPages() {
  auto page = [](QTabWidget* tabs, const QString& caption) {
    auto* w = new QWidget(tabs);
    auto* l = new QFormLayout(w);
    tabs->addTab(w, caption);
    return std::pair{w, l};
  };
  auto [kihon, lk] = page(PCbase, QStringLiteral("基本書誌"));
  for (const auto& t : kBasic) AddEdit(kihon, lk, QLatin1String(t.name), QString::fromUtf8(t.caption));
  Bndlagain = new QPushButton(QStringLiteral("再検索"), kihon);
  Bndlagain->setToolTip(QStringLiteral("再検索は、常に可能な限り詳細なデータを取得します。"));
  Bndlagain->hide();
  Bndlsai = new QPushButton(QStringLiteral("NDL再検索"), kihon);
  Bndlsai->hide();
  Bkihonclear = new QPushButton(QStringLiteral("表示初期化"), kihon);
  lk->addRow(Bndlagain, Bndlsai);
  lk->addRow(QString(), Bkihonclear);
  CBbunE = new QCheckBox(QStringLiteral("Ｅ→726"), kihon);
  CBbunC = new QCheckBox(QStringLiteral("Ｃ→779.8"), kihon);
  lk->addRow(CBbunE, CBbunC);
  Btenkyo_w1 = new QPushButton(QStringLiteral("著者典拠"), kihon);
  lk->addRow(QString(), Btenkyo_w1);
  auto [syousai, ls] = page(PCbase, QStringLiteral("詳細基本書誌"));
  for (const auto& t : kBasicDetail) AddEdit(syousai, ls, QLatin1String(t.name), QString::fromUtf8(t.caption));
  Btenkyo_w2 = new QPushButton(QStringLiteral("著者２典拠"), syousai);
  Btenkyo_3 = new QPushButton(QStringLiteral("著者３典拠"), syousai);
  ls->addRow(Btenkyo_w2, Btenkyo_3);
  Btenkyo_k = new QPushButton(QStringLiteral("件名典拠"), syousai);
  CBtenkyokenmei = new QComboBox(syousai);
  CBtenkyokenmei->hide();
  ls->addRow(Btenkyo_k, CBtenkyokenmei);
  auto [naiyou, ln] = page(PCbase, QStringLiteral("内容・収録・著者情報"));
  for (const auto& t : kMemos) AddMemo(naiyou, ln, QLatin1String(t.name), QString::fromUtf8(t.caption));
  auto [kdata, lkd] = page(PCbase, QStringLiteral("基本書誌登録データ"));
  AddMemo(kdata, lkd, QStringLiteral("Mbsyosi"), QString())->setReadOnly(true);
  Bkihonset = new QPushButton(QStringLiteral("再確認"), kdata);
  lkd->addRow(QString(), Bkihonset);

  auto [kobetu, lo] = page(PCkobetu, QStringLiteral("個別館書誌"));
  for (const auto& l : kHoldingLists) AddList(kobetu, lo, QLatin1String(l.name), QString::fromUtf8(l.caption));
  for (const auto& t : kHolding) AddEdit(kobetu, lo, QLatin1String(t.name), QString::fromUtf8(t.caption));
  lo->addRow(QString(), new QLabel(QStringLiteral("内税（消費税0）の場合は、割引計算式で端数処理して下さい。"), kobetu));
  Bpsaikeisan = new QPushButton(QStringLiteral("再計算"), kobetu);
  Btoday = new QPushButton(QStringLiteral("今日"), kobetu);
  lo->addRow(Bpsaikeisan, Btoday);
  CBzyoseki = new QCheckBox(QStringLiteral("除籍資料"), kobetu);
  lo->addRow(QString(), CBzyoseki);
  Bkobetuclear = new QPushButton(QStringLiteral("表示初期化"), kobetu);
  lo->addRow(QString(), Bkobetuclear);
  Bszeisave = new QPushButton(QStringLiteral("登録"), kobetu);
  lo->addRow(QStringLiteral("消費税率："), Bszeisave);
  Bkobetukan = new QPushButton(QStringLiteral("記憶"), kobetu);
  BkobetuK2 = new QPushButton(QStringLiteral("枠内の個別館情報を記憶"), kobetu);
  Bkobetucall = new QPushButton(QStringLiteral("呼出"), kobetu);
  CBautokobetuload = new QCheckBox(QStringLiteral("自動ﾛｰﾄﾞ"), kobetu);
  lo->addRow(Bkobetukan, BkobetuK2);
  lo->addRow(Bkobetucall, CBautokobetuload);
  auto [kobetu2, lo2] = page(PCkobetu, QStringLiteral("詳細個別館書誌"));
  for (const auto& l : kHoldingDetailLists) AddList(kobetu2, lo2, QLatin1String(l.name), QString::fromUtf8(l.caption));
  for (const auto& t : kHoldingDetail) AddEdit(kobetu2, lo2, QLatin1String(t.name), QString::fromUtf8(t.caption));
  CBhukuref = new QComboBox(kobetu2);
  CBhukuref->setObjectName(QStringLiteral("CBhukuref"));
  CBhukuref->addItem(QStringLiteral("新規グループ"));
  Bdelhukuhon = new QPushButton(QStringLiteral("複本削除"), kobetu2);
  lo2->addRow(QStringLiteral("複本参照："), CBhukuref);
  lo2->addRow(QString(), Bdelhukuhon);
  auto [ldata, lld] = page(PCkobetu, QStringLiteral("個別館書誌登録データ"));
  AddMemo(ldata, lld, QStringLiteral("Mlsyosi"), QString())->setReadOnly(true);
  Bkobetuset = new QPushButton(QStringLiteral("再確認"), ldata);
  lld->addRow(QString(), Bkobetuset);
  list(QStringLiteral("CBzsiki"))->setToolTip(QString());
  list(QStringLiteral("CBwsiki"))
      ->setToolTip(QStringLiteral("「税と一括処理」を選ぶと、税込購入価格は、割引と税を計算した後で、一括して「税の端数処理設定」で端数処理を行います。"));
  for (const char* n : kNameFields) reading_->Watch(edit(QLatin1String(n)));
}

void TMainForm::ConnectHandlers() {
  connect(Eznum, &QLineEdit::returnPressed, this, &TMainForm::EznumKeyPress);
  Eznum->installEventFilter(this);
  connect(Bznumenter, &QPushButton::clicked, this, &TMainForm::BznumenterClick);
  connect(Bzup, &QPushButton::clicked, this, &TMainForm::BzupClick);
  connect(Bzdown, &QPushButton::clicked, this, &TMainForm::BzdownClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Ejan, &QLineEdit::returnPressed, this, &TMainForm::EjanKeyPress);
  connect(Bjanenter, &QPushButton::clicked, this, &TMainForm::EjanKeyPress);
  connect(Bopaccan, &QPushButton::clicked, this, &TMainForm::BopaccanClick);
  connect(Ejan, &QLineEdit::editingFinished, this, &TMainForm::EjanExit);
  connect(N30, &QAction::triggered, this, &TMainForm::N30Click);
  connect(N2, &QAction::triggered, this, &TMainForm::N2Click);
  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(N4, &QAction::triggered, this, &TMainForm::N4Click);
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N5, &QAction::triggered, this, &TMainForm::N5Click);
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::N3Click);
  connect(Bcancel, &QPushButton::clicked, this, &TMainForm::N5Click);
  connect(Bhatsave, &QPushButton::clicked, this, &TMainForm::BhatsaveClick);
  connect(Bhatcan, &QPushButton::clicked, this, &TMainForm::BhatcanClick);
  connect(Bhatclose, &QPushButton::clicked, this, &TMainForm::BhatcloseClick);
  connect(Button3, &QPushButton::clicked, this, &TMainForm::BhatcloseClick);
  connect(Bwktouroku, &QPushButton::clicked, this, &TMainForm::BwktourokuClick);
  connect(Bkasitouroku, &QPushButton::clicked, this, &TMainForm::BkasitourokuClick);
  connect(Bkasican, &QPushButton::clicked, this, &TMainForm::BkasicanClick);
  connect(Bkasiterm, &QPushButton::clicked, this, &TMainForm::BkasitermClick);
  connect(Bpsaikeisan, &QPushButton::clicked, this, &TMainForm::BpsaikeisanClick);
  connect(Btoday, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  connect(CBzyoseki, &QCheckBox::clicked, this, &TMainForm::CBzyosekiClick);
  QComboBox* mise = list(QStringLiteral("CBmise"));
  connect(mise, &QComboBox::activated, this, [this](int) { CBmiseClick(); });
  for (const char* n : {"CBsyubetu", "CBhimoku", "CBbetu"})
    connect(list(QLatin1String(n)), &QComboBox::activated, this, [this, n](int) { CodeListEnter(QLatin1String(n)); });
  connect(edit(QStringLiteral("Eteika")), &QLineEdit::editingFinished, this, &TMainForm::EteikaExit);
  connect(edit(QStringLiteral("Ekprice")), &QLineEdit::editingFinished, this, &TMainForm::EkpriceExit);
  connect(edit(QStringLiteral("Eszei")), &QLineEdit::returnPressed, this, &TMainForm::EszeiKeyPress);
  connect(edit(QStringLiteral("Ewari")), &QLineEdit::returnPressed, this, &TMainForm::EwariKeyPress);
  connect(Bndlagain, &QPushButton::clicked, this, &TMainForm::BndlagainClick);
  connect(edit(QStringLiteral("Eisbn")), &QLineEdit::textChanged, this, &TMainForm::EisbnChange);
  connect(Bndlsai, &QPushButton::clicked, this, &TMainForm::BndlsaiClick);
  connect(Bkihonclear, &QPushButton::clicked, this, &TMainForm::BkihonclearClick);
  connect(Bkobetuclear, &QPushButton::clicked, this, &TMainForm::BkobetuclearClick);
  for (const char* n : {"Epage", "Esize", "EpubY"})
    connect(edit(QLatin1String(n)), &QLineEdit::editingFinished, this, [this, n] { SeparatorFieldExit(QLatin1String(n)); });
  connect(CBtenkyokenmei, &QComboBox::activated, this, [this](int) {
    const QString address = program_.web.NdlAuthorityAddress(CBtenkyokenmei->currentText());
    if (!address.isEmpty()) platform::OpenAddress(address);
  });
  connect(Bkobetukan, &QPushButton::clicked, this, &TMainForm::BkobetukanClick);
  connect(BkobetuK2, &QPushButton::clicked, this, &TMainForm::BkobetuK2Click);
  connect(Bkobetucall, &QPushButton::clicked, this, &TMainForm::BkobetucallClick);
  connect(CBautokobetuload, &QCheckBox::toggled, this, &TMainForm::CBautokobetuloadClick);
  connect(Bszeisave, &QPushButton::clicked, this, &TMainForm::BszeisaveClick);
  connect(Esansyounum, &QLineEdit::returnPressed, this, &TMainForm::EsansyounumKeyPress);
  connect(Boksansyou, &QPushButton::clicked, this, &TMainForm::BoksansyouClick);
  connect(Bcansansyou, &QPushButton::clicked, this, &TMainForm::BcansansyouClick);
  connect(Bsanagain, &QPushButton::clicked, this, &TMainForm::BsanagainClick);
  connect(N31, &QAction::triggered, this, &TMainForm::N31Click);
  connect(Ptanmatuclose, &QPushButton::clicked, this, &TMainForm::PtanmatucloseClick);
  connect(Bsavetanmatu, &QPushButton::clicked, this, &TMainForm::BsavetanmatuClick);
  connect(Bbarmode, &QPushButton::clicked, this, &TMainForm::BbarmodeClick);
  connect(CBndlken, &QComboBox::activated, this, &TMainForm::CBndlkenClick);
  connect(CBsintyaku, &QComboBox::activated, this, &TMainForm::CBsintyakuClick);
  connect(CBwebdatahani, &QComboBox::activated, this, &TMainForm::CBwebdatahaniClick);
  connect(CBautoload, &QComboBox::activated, this, [this](int i) { CBautokobetuload->setChecked(i == 1); });
  connect(CBschool, &QComboBox::activated, this, [this](int i) { program_.options.schoolCheck = i; });
  connect(CBkobetuminyuu, &QComboBox::activated, this, [this](int i) { program_.options.warnMissing = i != 0; });
  connect(CBhurigana, &QComboBox::activated, this, [this](int i) { program_.options.hurigana = i != 0; });
  connect(CBkobetukanhokan, &QComboBox::activated, this, [this](int i) { program_.options.completeHolding = i != 0; });
  connect(CBtosyoauto, &QComboBox::activated, this, [this](int i) { program_.tosyoMode = i; });
  connect(CBchuwagaki, &QCheckBox::toggled, this, [this](bool on) { program_.options.noExistingNotice = on; });
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
  connect(N16, &QAction::triggered, this, &TMainForm::N16Click);
  connect(N17, &QAction::triggered, this, &TMainForm::N17Click);
  connect(N21, &QAction::triggered, this, &TMainForm::N21Click);
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(N19, &QAction::triggered, this, &TMainForm::N19Click);
  connect(Bwebtouroku, &QPushButton::clicked, this, &TMainForm::BwebtourokuClick);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(Bsaveindex, &QPushButton::clicked, this, &TMainForm::BsaveindexClick);
  connect(Bsetdef, &QPushButton::clicked, this, &TMainForm::BsetdefClick);
  connect(Lpindexclose, &QPushButton::clicked, this, &TMainForm::LpindexcloseClick);
  for (int i = 0; i < store::kIndexItemCount; ++i)
    connect(CBindex[static_cast<size_t>(i)], &QCheckBox::clicked, this,
            [this, i](bool on) { program_.indexSettings.on[static_cast<size_t>(i)] = on; });
  connect(N14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(LBsai, &QListWidget::itemClicked, this, &TMainForm::LBsaiClick);
  connect(BsaiOK, &QPushButton::clicked, this, &TMainForm::BsaiOKClick);
  connect(BsaiDEL, &QPushButton::clicked, this, &TMainForm::BsaiDELClick);
  connect(BsaiKOUSIN, &QPushButton::clicked, this, &TMainForm::BsaiKOUSINClick);
  connect(Lpsaiclose, &QPushButton::clicked, this, &TMainForm::LpsaicloseClick);
  connect(N22, &QAction::triggered, this, &TMainForm::N22Click);
  // The duplicate-copy editor and the web holdings upload are waited for; the group list is read again.
  connect(N9, &QAction::triggered, this, [this] {
    platform::StartProgram(QStringLiteral("lx4hukuhon"), QString(), platform::StartKind::Wait);
    while (CBhukuref->count() > 1) CBhukuref->removeItem(1);
    for (int group : store::ListHukubaseGroups()) CBhukuref->addItem(QString::number(group));
  });
  connect(WEB2, &QAction::triggered, this,
          [] { platform::StartProgram(QStringLiteral("lx4websyozou"), QString(), platform::StartKind::Wait); });
  connect(N24, &QAction::triggered, this, &TMainForm::N24Click);
  connect(edit(QStringLiteral("Ebunrui")), &QLineEdit::editingFinished, this, &TMainForm::EbunruiExit);
  connect(CBbunE, &QCheckBox::clicked, this, [this](bool on) { program_.options.bunE = on; });
  connect(CBbunC, &QCheckBox::clicked, this, [this](bool on) { program_.options.bunC = on; });
  connect(Btenkyo_w1, &QPushButton::clicked, this, [this] { BtenkyoWriterClick(1); });
  connect(Btenkyo_w2, &QPushButton::clicked, this, [this] { BtenkyoWriterClick(2); });
  connect(Btenkyo_3, &QPushButton::clicked, this, [this] { BtenkyoWriterClick(3); });
  connect(Btenkyo_k, &QPushButton::clicked, this, &TMainForm::BtenkyokClick);
  connect(Bkihonset, &QPushButton::clicked, this, &TMainForm::BkihonsetClick);
  connect(Bkobetuset, &QPushButton::clicked, this, &TMainForm::BkobetusetClick);
  connect(CBhukuref, &QComboBox::activated, this, [this](int) { CBhukurefClick(); });
  connect(edit(QStringLiteral("Ehukuhon")), &QLineEdit::returnPressed, this, &TMainForm::EhukuhonKeyPress);
  connect(Bdelhukuhon, &QPushButton::clicked, this, &TMainForm::BdelhukuhonClick);
  for (auto* e : edits_) connect(e, &QLineEdit::textEdited, this, [this] { program_.unsavedEntry = true; });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == Eznum) EznumEnter();
  if (auto* e = qobject_cast<QLineEdit*>(watched)) {
    const QString name = e->objectName();
    if (!ReadingFieldOf(name).isEmpty()) {
      if (event->type() == QEvent::FocusIn) NameFieldEnter(name);
      if (event->type() == QEvent::FocusOut) NameFieldExit(name);
    } else if (event->type() == QEvent::FocusOut &&
               (name == QLatin1String("EbookY") || name == QLatin1String("EwriterY"))) {
      ReadingFieldExit(name);
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QString name = watched->objectName();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lists_.contains(name) && watched == list(name)->lineEdit()) {
      if (name == QLatin1String("CBmise")) CBmiseKeyPress();
      else CodeListEnter(name);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- copying -----------------------------------------------------------------------------------------

void TMainForm::ControlsToForm() {
  Form& f = program_.form;
  f.Eznum = Eznum->text();
  f.Ejan = Ejan->text();
  ForEachText([&](const TextField& t) { f.*(t.member) = edit(QLatin1String(t.name))->text(); });
  for (const auto& t : kMemos) f.*(t.member) = ToCrlf(memo(QLatin1String(t.name))->toPlainText());
  ForEachList([&](const ListFieldInfo& l) {
    QComboBox* c = list(QLatin1String(l.name));
    store::ListField& lf = f.*(l.member);
    lf.text = c->currentText();
    const int i = c->currentIndex();
    lf.itemIndex = i >= 0 && c->itemText(i) == lf.text ? i : -1;
  });
}

void TMainForm::FormToControls() {
  const Form& f = program_.form;
  Eznum->setText(f.Eznum);
  Ejan->setText(f.Ejan);
  Lznum->setText(f.Lznum);
  ForEachText([&](const TextField& t) { edit(QLatin1String(t.name))->setText(f.*(t.member)); });
  for (const auto& t : kMemos) memo(QLatin1String(t.name))->setPlainText(FromCrlf(f.*(t.member)));
  memo(QStringLiteral("Mbsyosi"))->setPlainText(f.Mbsyosi);
  memo(QStringLiteral("Mlsyosi"))->setPlainText(f.Mlsyosi);
  ForEachList([&](const ListFieldInfo& l) {
    QComboBox* c = list(QLatin1String(l.name));
    const store::ListField& lf = f.*(l.member);
    const QSignalBlocker block(c);
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    if (now != lf.items) {
      c->clear();
      c->addItems(lf.items);
    }
    c->setCurrentIndex(lf.itemIndex);
    if (lf.itemIndex < 0) c->setEditText(lf.text);
  });
  {
    const QSignalBlocker block(CBzyoseki);
    CBzyoseki->setChecked(f.CBzyoseki != 0);
    CBzyoseki->setText(f.CBzyoseki == 2 ? QStringLiteral("不明資料") : QStringLiteral("除籍資料"));
  }
  Lkari->setText(f.SBhelpPanel1);
  Bndlsai->setVisible(program_.showNdlResearch);
  Lhatnum->setText(f.Lhatnum);
}

// ---- start, activation, close ------------------------------------------------------------------------

void TMainForm::FormCreate() {
  CZtouroku& p = program_;
  QString message;
  // The terminal number and this program's records come first: the launch record is keyed by the number.
  ReadZtourokuTerminalSettings(p, &message);
  if (!message.isEmpty()) Show(message);
  // Log settings and the start line, school and system settings, the build check, the launch record.
  if (!frame_->FormCreate()) {
    ended_ = true;
    return;
  }
  LoadHandoffFiles(p);
  if (p.mode != EntryMode::Normal && p.mode != EntryMode::LendingCorrection) {
    for (QAction* a : {N3, N4, N5, N10, N30, N2, N9, WEB2}) a->setEnabled(false);
    Btouroku->setEnabled(false);
    Bcancel->setEnabled(false);
  }
  if (p.mode == EntryMode::WebHandoff) Bwebtouroku->hide();
  Lhatcount->setText(QString::number(p.orderQueue.size()));
  if (!QFile::exists(platform::MapPath(frame::kSchoolSettingsPath))) {
    p.Log(1, 6, QStringLiteral("学校設定データ不在！"), frame::kNoDetail);
    p.startFailure = 3;
    started_ = true;
    return;
  }
  Lschoolnum->setText(p.session.school.schoolNumberText);
  const int rc = ReadRegistrationSettings(p, &message);
  if (rc < 0) {
    const QString detail = frame::kSystemSettingsPath;
    if (rc == -2) p.Log(1, 7, QStringLiteral("蔵書登録番号の形式が不正です！"), detail), p.startFailure = 4;
    else if (rc == -3) p.Log(1, 8, QStringLiteral("蔵書登録番号の形式が不正です！"), detail), p.startFailure = 5;
    else {
      p.Log(1, 9, QStringLiteral("システム設定ファイル不在エラー！"), detail);
      message = kSysSettingsMissingText;
      p.startFailure = 6;
    }
    Show(message);
    started_ = true;
    return;
  }
  // A place an earlier run on this PC reserved and never registered (it ended without its close) is free again.
  store::GiveBackUnfinishedPlace(p.session);
  if (p.makerWebOff) Lidhttp->setText(QStringLiteral("◇"));
  p.rememberedTaxRate = ReadTaxRateFile();
  p.today = store::MakeTodayText();
  LoadCodeTablesIntoForm(p);
  if (p.options.autoLoad) LoadKobetuSettings(p, 0);
  CBautokobetuload->setChecked(p.options.autoLoad);
  store::ReadEbase(p.state);
  Llastzn->setText(QString::number(p.state.ebase.lastMaterialNumber));
  p.cutter.LoadKanaZisyo();
  p.cutter.LoadHukugougoZisyo();
  p.cutter.LoadDelZisyo();
  store::ReadIndexSettings(p.indexSettings);
  for (int group : store::ListHukubaseGroups()) CBhukuref->addItem(QString::number(group));
  CBbunE->setChecked(p.options.bunE);
  CBbunC->setChecked(p.options.bunC);
  ShowIndexSettings();
  ShowTerminalPanel();
  weblookup::PrepareWebSyozouUrl(p.session.school, p.webState);
  SetWebSyozouMode(p, p.webState.mode);
  if (p.webSyozouMode == 0) {
    webModeMenu->menuAction()->setVisible(false);
    WEB2->setVisible(false);
  }
  ShowWebMode();
  ShowPlaceLabels();
  FormToControls();
  Popac->setVisible(p.options.ndlSearch);
  Phat->hide();
  Pweb->setVisible(p.mode == EntryMode::WebHandoff || p.webSyozouMode == 1);
  Pkasiitiran->hide();
  Ptouroku->hide();
  Psyosi->setEnabled(false);
  SetRegisterCommands(false);
  started_ = true;
}

void TMainForm::FormActivate() {
  if (activated_ || ended_) return;
  activated_ = true;
  CZtouroku& p = program_;
  if (p.startFailure > 0) {
    close();
    return;
  }
  frame_->FormActivate();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  p.form.CBzyoseki = 0;
  if (p.numberStartFlag) {
    if (OpenNumberStart(p, [this] { return AskContinueWhenLocked(); }) != 0) {
      Show(kCannotCorrectText);
      // The program ends at once, without the close sequence; it leaves neither its launch-record line
      // nor a record-edit lock behind.
      LetGoOfEntry(p);
      frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 101, 0, QString());
      closing_ = true;
      ended_ = true;
      close();
      return;
    }
    ShowPlaceLabels();
    FormToControls();
    Psyosi->setEnabled(true);
    edit(QStringLiteral("EbookN"))->setFocus();
  }
  switch (p.mode) {
    case EntryMode::OrderReceiving: {
      Phat->show();
      if (store::LoadHatEntry(p.orderQueue, 0, p.form) < 0) {
        Show(kHatMissingText);
        EndInPlaceOf(QStringLiteral("lx4hat"), QStringLiteral("z"));
        return;
      }
      FormToControls();
      Show(kHatIncompleteText);
      BBclose->setEnabled(false);
      Bhatsave->setEnabled(true);
      break;
    }
    case EntryMode::WebHandoff:
      Lwebkensaku->setText(QStringLiteral("このデータはWEB検索からの登録です。"));
      Pweb->show();
      ShowWebDataPage(p);
      FormToControls();
      BBclose->setEnabled(false);
      break;
    case EntryMode::LendingCorrection:
      Lwebkensaku->setText(QStringLiteral("このデータは貸出状況からの書誌修正です。"));
      Pkasiitiran->show();
      BBclose->setEnabled(false);
      LendingNext();
      break;
    case EntryMode::NumberStart: {
      static const QString notices[] = {QString(), QStringLiteral("このデータは書誌検索からの修正です。"),
                                        QStringLiteral("このデータは蔵書資料からの修正です。"), QString(),
                                        QStringLiteral("このﾃﾞｰﾀはﾃﾞｰﾀﾒﾝﾃﾅﾝｽからの修正です。")};
      if (p.numberStartKind >= 1 && p.numberStartKind <= 4) {
        Bwktouroku->setEnabled(true);
        if (p.numberStartKind != 3) p.notice = notices[p.numberStartKind];
        Lwebkensaku->setText(p.notice);
        Pweb->show();
        Ejan->setEnabled(true);
        Bjanenter->setEnabled(true);
        BBclose->setEnabled(false);
      }
      break;
    }
    case EntryMode::Normal: Ptouroku->show(); break;
  }
  if (!edit(QStringLiteral("Eisbn"))->text().isEmpty()) Ejan->setText(edit(QStringLiteral("Eisbn"))->text());
  Bwebtouroku->setEnabled(false);
}

bool TMainForm::FormCloseQuery() {
  if (closing_) return true;
  CZtouroku& p = program_;
  if (!started_) return true;
  if (p.unsavedEntry) {
    if (ui::AskYesNo(this, kRegisterCaption, kRegisterQuestion) == ui::Answer::Yes) {
      ControlsToForm();
      const int rc = RunRegistrationSequence(p, 0, 14, 15, [this] { return ConfirmMissingHoldingData(); });
      if (rc == store::kRegistrationDeclined) return false;
    }
    p.unsavedEntry = false;
  }
  LetGoOfEntry(p);
  closing_ = true;
  frame_->FormClose();
  const auto [program, argument] = RestartTarget(p);
  if (!program.isEmpty()) platform::StartProgram(program, argument, platform::StartKind::InPlace);
  return true;
}

void TMainForm::EndInPlaceOf(const QString& program, const QString& argument) {
  // Ends without the close sequence: the launch record line goes, the caller takes this program's place.
  program_.unsavedEntry = false;
  LetGoOfEntry(program_);
  frame::UpdateKidouRecord(program_.session, program_.session.terminalNumber, 101, 0, QString());
  closing_ = true;
  ended_ = true;
  platform::StartProgram(program, argument, platform::StartKind::InPlace);
  close();
}

void TMainForm::N2Click() { close(); }

// ---- material-number entry ---------------------------------------------------------------------------

bool TMainForm::AskContinueWhenLocked() {
  Show(kLockHeldText);
  return ui::AskYesNo(this, kLockContinueCaption, kLockContinueQuestion) == ui::Answer::Yes;
}

bool TMainForm::ConfirmMissingHoldingData() {
  return ui::AskYesNo(this, store::kMissingHoldingDataCaption, store::kMissingHoldingDataQuestion) == ui::Answer::Yes;
}

void TMainForm::Show(const QString& message) { ui::ShowMessage(this, message); }

void TMainForm::ShowPlaceLabels() {
  const store::EntryState& st = program_.state;
  const bool current = st.place >= 0;
  Lzfni->setText(QStringLiteral("Zfni=") + QString::number(current ? st.placeFile : st.lastPlaceFile));
  Lzdni->setText(QStringLiteral("Zdni=") + QString::number(current ? st.placeRecord : st.lastPlaceRecord));
}

void TMainForm::SetRegisterCommands(bool on) {
  const bool allowed = on && !program_.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5}) a->setEnabled(allowed);
  Btouroku->setEnabled(allowed);
  Bwebtouroku->setEnabled(allowed && program_.webSyozouMode == 1);
  Bcancel->setEnabled(on && !program_.HandoffMode());
}

void TMainForm::SetEntryLoaded() {
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(false);
  Psyosi->setEnabled(true);
  if (Popac->isVisible() || program_.options.ndlSearch) {
    Bopaccan->setEnabled(true);
    Ejan->setEnabled(true);
    Bjanenter->setEnabled(true);
  }
  SetRegisterCommands(true);
  edit(QStringLiteral("EbookN"))->setFocus();
  Bcancel->setEnabled(true);
  N5->setEnabled(true);
  if (program_.mode == EntryMode::WebHandoff) {
    Bwktouroku->setEnabled(true);
    Bwktouroku->setFocus();
  }
}

void TMainForm::SetWaitingForNumber() {
  // The controls show the emptied form before any of them loses the focus.
  FormToControls();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  Psyosi->setEnabled(false);
  Ejan->setEnabled(false);
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(true);
  SetRegisterCommands(false);
  Bcancel->setEnabled(false);
  N5->setEnabled(false);
  Llastzn->setText(QString::number(program_.state.ebase.lastMaterialNumber));
  FormToControls();
  Eznum->setFocus();
}

void TMainForm::ShowEntryOutcome(const EntryOutcome& out) {
  FormToControls();
  if (!out.message.isEmpty()) Show(out.message);
  switch (out.result) {
    case kEntryOpened:
      ShowPlaceLabels();
      PCbase->setCurrentIndex(0);
      PCkobetu->setCurrentIndex(0);
      SetEntryLoaded();
      break;
    case kEntryEmpty:
    case kEntryBadFormat:
    case kEntryLockGivenUp: Eznum->setFocus(); break;
    case kEntryCancelled: break;
    default: Psyosi->setEnabled(false); break;
  }
}

void TMainForm::EznumKeyPress() { BznumenterClick(); }

void TMainForm::BznumenterClick() {
  ControlsToForm();
  const EntryOutcome out = MaterialNumberEntry(program_, Eznum->text(), [this] { return AskContinueWhenLocked(); });
  ShowEntryOutcome(out);
}

void TMainForm::BzupClick() {
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  const int n = store::FindFreeMaterialNumber(program_.lastEnteredNumber + 1, 0);
  if (n <= 0) {
    Eznum->setFocus();
    return;
  }
  program_.lastEnteredNumber = n;
  Eznum->setText(QString::number(n));
  BznumenterClick();
}

void TMainForm::BzdownClick() {
  if (program_.lastEnteredNumber <= 1) {
    Eznum->setFocus();
    return;
  }
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  const int n = store::FindFreeMaterialNumber(program_.lastEnteredNumber - 1, 1);
  if (n < 1) {
    Eznum->setFocus();
    return;
  }
  program_.lastEnteredNumber = n;
  Eznum->setText(QString::number(n));
  BznumenterClick();
}

void TMainForm::EznumEnter() { program_.cancelPending = false; }

void TMainForm::EjanKeyPress() {
  CZtouroku& p = program_;
  ControlsToForm();
  const QString code = !Ejan->text().isEmpty() ? Ejan->text() : edit(QStringLiteral("Eisbn"))->text();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString message = RunWebLookup(p, code);
  QApplication::restoreOverrideCursor();
  FormToControls();
  if (!message.isEmpty()) Show(message);
  const bool on = !p.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5, WEB2, N9, N2}) a->setEnabled(on);
  Btouroku->setEnabled(on);
  Bwebtouroku->setEnabled(true);
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  edit(QStringLiteral("EbookN"))->setFocus();
  p.lookupRunning = false;
}

// ---- registration commands ---------------------------------------------------------------------------

int TMainForm::RegisterSequence(int keep, int webFailSerial, int failSerial) {
  ControlsToForm();
  store::RegistrationSteps steps;
  const int rc = RunRegistrationSequence(program_, keep, webFailSerial, failSerial,
                                         [this] { return ConfirmMissingHoldingData(); }, &steps);
  for (const QString& m : program_.messages) Show(m);
  program_.messages.clear();
  for (const QString& m : steps.messages) Show(m);
  return rc;
}

void TMainForm::N3Click() {
  if (RegisterSequence(0, 17, 18) == store::kRegistrationDeclined) return;
  store::SwitchEntryPage(program_.form, program_.state, 2);
  SetWaitingForNumber();
}

void TMainForm::N4Click() {
  if (RegisterSequence(1, 19, 20) == store::kRegistrationDeclined) return;
  store::SwitchEntryPage(program_.form, program_.state, 0);
  program_.form.Eznum.clear();
  program_.form.Lznum.clear();
  SetWaitingForNumber();
}

void TMainForm::N10Click() {
  if (RegisterSequence(0, 27, 28) == store::kRegistrationDeclined) return;
  program_.unsavedEntry = false;
  close();
}

void TMainForm::N5Click() {
  CZtouroku& p = program_;
  p.lookupRunning = false;
  p.cancelPending = true;
  if (p.unsavedEntry) {
    if (ui::AskYesNo(this, kCancelCaption, kCancelQuestion) != ui::Answer::Yes) return;
  }
  AbandonEntry(p);
  if (p.mode == EntryMode::OrderReceiving) {
    if (store::LoadHatEntry(p.orderQueue, 0, p.form) < 0) {
      EndInPlaceOf(QStringLiteral("lx4hat"), QStringLiteral("z"));
      return;
    }
    p.form.Eznum.clear();
  }
  SetWaitingForNumber();
}

// ---- hand-off panels ---------------------------------------------------------------------------------

void TMainForm::OrderNext(int drop) {
  CZtouroku& p = program_;
  store::SwitchEntryPage(p.form, p.state, 2);
  if (store::LoadHatEntry(p.orderQueue, drop, p.form) < 0) {
    EndInPlaceOf(QStringLiteral("lx4hat"), QStringLiteral("z"));
    return;
  }
  Lhatcount->setText(QString::number(p.orderQueue.size()));
  SetWaitingForNumber();
  Show(kHatNextText);
}

void TMainForm::BhatsaveClick() {
  if (program_.state.materialNumber <= 0 || program_.state.place < 0) {
    // The order stays on the form until a material number is given for it.
    Show(kNoNumberText);
    return;
  }
  ControlsToForm();
  const store::RegistrationForm before = program_.form;
  const int rc = RegisterSequence(1, 21, 22);
  if (rc == store::kRegistrationDeclined) return;
  if (store::Registered(rc)) store::MarkHatReceived(program_.session, before);
  OrderNext(1);
}

void TMainForm::BhatcanClick() {
  CZtouroku& p = program_;
  LetGoOfEntry(p);
  p.unsavedEntry = false;
  OrderNext(1);
}

void TMainForm::BhatcloseClick() {
  CZtouroku& p = program_;
  p.lookupRunning = false;
  p.cancelPending = true;
  if (p.unsavedEntry) {
    if (ui::AskYesNo(this, kCancelCaption, kCancelQuestion) != ui::Answer::Yes) return;
    p.unsavedEntry = false;
  }
  close();
}

void TMainForm::BwktourokuClick() {
  const int rc = RegisterSequence(1, 24, 25);
  if (rc == store::kRegistrationDeclined) return;
  QFile::remove(platform::MapPath(kWebKensakuHandoffPath));
  program_.unsavedEntry = false;
  close();
}

void TMainForm::LendingNext() {
  CZtouroku& p = program_;
  QString message;
  const int rc = OpenNextLendingItem(p, &message);
  FormToControls();
  if (!message.isEmpty()) Show(message);
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(false);
  Ejan->setEnabled(true);
  Bjanenter->setEnabled(true);
  Psyosi->setEnabled(rc == 0);
  if (rc == 0) ShowPlaceLabels();
}

void TMainForm::BkasitourokuClick() {
  CZtouroku& p = program_;
  ControlsToForm();
  const int rc = RunRegistrationSequence(p, 1, 32, 32, [this] { return ConfirmMissingHoldingData(); });
  if (rc == store::kRegistrationDeclined) return;
  if (p.lendingList.isEmpty()) {
    close();
    return;
  }
  LendingNext();
}

void TMainForm::BkasicanClick() {
  CZtouroku& p = program_;
  if (p.lendingList.isEmpty()) {
    close();
    return;
  }
  if (p.unsavedEntry) {
    if (ui::AskYesNo(this, kRegisterCaption, kRegisterQuestion) == ui::Answer::Yes) {
      ControlsToForm();
      if (RunRegistrationSequence(p, 0, 31, 31, [this] { return ConfirmMissingHoldingData(); }) ==
          store::kRegistrationDeclined)
        return;
    }
    p.unsavedEntry = false;
  }
  LetGoOfEntry(p);
  LendingNext();
}

void TMainForm::BkasitermClick() {
  CZtouroku& p = program_;
  p.lookupRunning = false;
  p.cancelPending = true;
  if (!p.lendingList.isEmpty() &&
      ui::AskYesNo(this, QStringLiteral("書誌修正中止の確認"),
                   QStringLiteral("書誌修正を中断して元のメニューに戻ります。よろしいか?")) != ui::Answer::Yes)
    return;
  p.unsavedEntry = false;
  close();
}

// ---- prices ------------------------------------------------------------------------------------------

void TMainForm::CBmiseKeyPress() {
  ControlsToForm();
  if (SelectMiseByCode(program_) < 0) {
    list(QStringLiteral("CBmise"))->setEditText(QString());
    return;
  }
  FormToControls();
  edit(QStringLiteral("Ekprice"))->setFocus();
}

void TMainForm::CBmiseClick() { CBmiseKeyPress(); }

void TMainForm::CodeListEnter(const QString& name) {
  ControlsToForm();
  Form& f = program_.form;
  QString next;
  int rc = 0;
  if (name == QLatin1String("CBsyubetu") || name == QLatin1String("CBsiryou")) {
    // Each list applies its own code (the material kind list too).
    rc = SelectListByCode(name == QLatin1String("CBsyubetu") ? f.CBsyubetu : f.CBsiryou);
    next = QStringLiteral("CBhimoku");
  } else if (name == QLatin1String("CBhimoku")) {
    rc = SelectListByCode(f.CBhimoku);
    next = QStringLiteral("Eukey");
  } else if (name == QLatin1String("CBbetu")) {
    rc = SelectListByCode(f.CBbetu, true);
    next = QStringLiteral("CBtana");
    program_.unsavedEntry = true;
  } else if (name == QLatin1String("CBtana")) {
    next = QStringLiteral("CBkyouka");
    program_.unsavedEntry = true;
  } else if (name == QLatin1String("CBkyouka")) {
    KyoukaEnter(f.CBkyouka);
    next = QStringLiteral("CBsyozou");
    program_.unsavedEntry = true;
  }
  FormToControls();
  if (rc < 0) return;  // refused: the text is emptied and the focus stays
  if (QWidget* w = edits_.value(next)) w->setFocus();
  else if (QWidget* l = lists_.value(next)) l->setFocus();
}

void TMainForm::CodeTableButtonClick(const QString& name) {
  const CodeTableButton* b = CodeTableButtonOf(name);
  if (!b) return;
  ControlsToForm();
  // The editor is waited for; when it cannot be started the list is reloaded all the same.
  platform::StartProgram(QStringLiteral("lx4kobetuenv"), QLatin1String(b->argument), platform::StartKind::Wait);
  ReloadCodeTable(program_, name);
  FormToControls();
}

void TMainForm::EteikaExit() {
  ControlsToForm();
  ComputePricesFromTeika(program_.form);
  FormToControls();
}

void TMainForm::EkpriceExit() {
  ControlsToForm();
  ComputePricesFromKprice(program_.form);
  FormToControls();
}

void TMainForm::EszeiKeyPress() {
  ControlsToForm();
  ComputePricesFromKprice(program_.form);
  FormToControls();
}

void TMainForm::EwariKeyPress() { EteikaExit(); }

void TMainForm::BpsaikeisanClick() { EteikaExit(); }

void TMainForm::BtodayClick() { edit(QStringLiteral("Eukey"))->setText(store::MakeTodayText()); }

void TMainForm::CBzyosekiClick() {
  Form& f = program_.form;
  f.CBzyoseki = f.CBzyoseki == 0 ? 1 : f.CBzyoseki == 1 ? 2 : 0;
  const QSignalBlocker block(CBzyoseki);
  CBzyoseki->setChecked(f.CBzyoseki != 0);
  CBzyoseki->setText(f.CBzyoseki == 2 ? QStringLiteral("不明資料") : QStringLiteral("除籍資料"));
  program_.unsavedEntry = true;
}

// ---- reference panel, lookup panel --------------------------------------------------------------

void TMainForm::N30Click() {
  Esansyounum->clear();
  Msansyou->clear();
  Psansyou->show();
  Esansyounum->setFocus();
}

void TMainForm::EsansyounumKeyPress() {
  QString basic;
  const int rc = LookUpReferenceRecord(program_, Esansyounum->text(), &basic);
  if (rc == -1) {
    Show(QStringLiteral("指定した書誌が見つかりません！"));
    return;
  }
  if (rc == -2) {
    memo(QStringLiteral("Mbsyosi"))->setPlainText(kBsyosiErrorText);
    return;
  }
  Msansyou->setPlainText(basic);
  Boksansyou->setEnabled(true);
}

void TMainForm::BoksansyouClick() {
  Boksansyou->setEnabled(false);
  Psansyou->hide();
  UseReferenceRecord(program_);
  FormToControls();
  Psyosi->setEnabled(true);
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BcansansyouClick() {
  if (program_.cancelPending) {
    program_.cancelPending = false;
    return;
  }
  Psyosi->setEnabled(true);
  Psansyou->hide();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BsanagainClick() {
  Msansyou->clear();
  Esansyounum->clear();
  Esansyounum->setFocus();
}

void TMainForm::EjanExit() {
  CZtouroku& p = program_;
  if (p.mode == EntryMode::WebHandoff || !Psyosi->isEnabled()) return;
  if (p.cancelPending) {
    p.cancelPending = false;
    return;
  }
  const bool on = !p.HandoffMode();
  for (QAction* a : {N3, N4, N10, N30, N5, N2}) a->setEnabled(on);
  Btouroku->setEnabled(on);
  Bwebtouroku->setEnabled(true);
  p.lookupRunning = false;
}

void TMainForm::BopaccanClick() {
  CZtouroku& p = program_;
  ControlsToForm();
  p.unsavedEntry = true;
  if (p.options.autoLoad) LoadKobetuSettings(p, 2);
  else if (p.rememberedTaxRate >= 0) p.form.Eszei = QString::number(p.rememberedTaxRate);
  FormToControls();
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  edit(QStringLiteral("EbookN"))->setFocus();
}

// ---- per-library defaults and tax rate ----------------------------------------------------------

void TMainForm::BkobetukanClick() {
  ControlsToForm();
  Show(SaveKobetuSettings(program_, false));
}

void TMainForm::BkobetuK2Click() {
  ControlsToForm();
  Show(SaveKobetuSettings(program_, true));
}

void TMainForm::BkobetucallClick() {
  ControlsToForm();
  LoadKobetuSettings(program_, 1);
  CBautokobetuload->setChecked(program_.options.autoLoad);
  FormToControls();
}

void TMainForm::CBautokobetuloadClick() {
  program_.options.autoLoad = CBautokobetuload->isChecked();
  if (program_.options.autoLoad) BkobetucallClick();
}

void TMainForm::BszeisaveClick() {
  ControlsToForm();
  Show(SaveTaxRate(program_));
}

// ---- classification, authority search, record pages ----------------------------------------------

void TMainForm::EbunruiExit() {
  ControlsToForm();
  const bool emptied = BunruiExit(program_, [this](const QString& caption, const QString& question) {
    return ui::AskYesNo(this, caption, question) == ui::Answer::Yes;
  });
  CBbunE->setChecked(program_.options.bunE);
  CBbunC->setChecked(program_.options.bunC);
  FormToControls();
  if (emptied) edit(QStringLiteral("Ebunrui"))->setFocus();
}

void TMainForm::BtenkyoWriterClick(int n) {
  static const char* const fields[] = {"EwriterN", "Ewriter2N", "Ewriter3N"};
  const QString address = program_.web.NdlAuthorityAddress(edit(QLatin1String(fields[n - 1]))->text());
  if (!address.isEmpty()) platform::OpenAddress(address);
}

void TMainForm::BtenkyokClick() {
  const QStringList terms = SubjectAuthorityTerms(edit(QStringLiteral("EkenmeiN"))->text());
  CBtenkyokenmei->clear();
  CBtenkyokenmei->addItems(terms);
  if (terms.isEmpty()) return;
  const QString address = program_.web.NdlAuthorityAddress(terms.first());
  if (!address.isEmpty()) platform::OpenAddress(address);
  CBtenkyokenmei->show();
}

void TMainForm::BkihonsetClick() {
  ControlsToForm();
  if (store::BuildBsyosiFromForm(program_.form, program_.state, program_.values)) Show(store::kRecordOverflowMessage);
  FormToControls();
}

void TMainForm::BkobetusetClick() {
  ControlsToForm();
  if (store::BuildLsyosiFromForm(program_.form, program_.state, program_.values)) Show(store::kRecordOverflowMessage);
  FormToControls();
}

// ---- terminal settings panel --------------------------------------------------------------------

void TMainForm::ShowTerminalPanel() {
  const ZtourokuOptions& o = program_.options;
  CBautoload->setCurrentIndex(o.autoLoad ? 1 : 0);
  CBndlken->setCurrentIndex(o.ndlSearch ? 1 : 0);
  CBschool->setCurrentIndex(o.schoolCheck);
  CBsintyaku->setCurrentIndex(o.sintyaku ? 1 : 0);
  CBkobetuminyuu->setCurrentIndex(o.warnMissing ? 1 : 0);
  CBhurigana->setCurrentIndex(o.hurigana ? 1 : 0);
  CBwebdatahani->setCurrentIndex(program_.webSearchDepth);
  CBkobetukanhokan->setCurrentIndex(o.completeHolding ? 1 : 0);
  CBtosyoauto->setCurrentIndex(program_.tosyoMode);
  CBchuwagaki->setChecked(o.noExistingNotice);
  static const char* const modes[] = {"標準10桁モード", "標準7桁モード", "V3互換10桁モード", "V3互換6桁モード", "カスタム設定"};
  const int m = program_.layout.digitMode;
  Lbarmode->setText(QString::fromUtf8(modes[m >= 0 && m <= 4 ? m : 0]));
  Lsikibetu->setText(program_.layout.acceptedIds);
}

void TMainForm::N31Click() { Ptanmatu->setVisible(!Ptanmatu->isVisible()); }

void TMainForm::PtanmatucloseClick() {
  Pbarcodeformat->hide();
  Ptanmatu->hide();
}

void TMainForm::BbarmodeClick() { Pbarcodeformat->setVisible(!Pbarcodeformat->isVisible()); }

void TMainForm::CBndlkenClick() {
  program_.options.ndlSearch = CBndlken->currentIndex() == 1;
  Popac->setVisible(program_.options.ndlSearch);
}

void TMainForm::CBsintyakuClick() { program_.options.sintyaku = CBsintyaku->currentIndex() != 0; }

void TMainForm::CBwebdatahaniClick() { program_.webSearchDepth = CBwebdatahani->currentIndex(); }

void TMainForm::BsavetanmatuClick() {
  const int web = SaveSystemSettingsWebOptions(program_);
  const int rc = SaveZtourokuTerminalSettings(program_);
  Show(rc == 0 && web == 0 ? QStringLiteral("設定を更新しました。") : QStringLiteral("設定の更新ができませんでした！"));
  Ptanmatu->hide();
}

// ---- web holdings ------------------------------------------------------------------------------

void TMainForm::ShowWebMode() {
  const int mode = program_.webSyozouMode;
  N15->setChecked(mode == 1);
  N16->setChecked(mode == 2);
  N17->setChecked(mode == 3);
  N21->setChecked(mode == 0);
  N13->setChecked(program_.webState.confirm != 0);
  Pweb->setVisible(mode == 1 || program_.mode == EntryMode::WebHandoff ||
                   (program_.mode == EntryMode::NumberStart && program_.numberStartKind > 0));
}

void TMainForm::N15Click() { SetWebSyozouMode(program_, 1), ShowWebMode(); }
void TMainForm::N16Click() { SetWebSyozouMode(program_, 2), ShowWebMode(); }
void TMainForm::N17Click() { SetWebSyozouMode(program_, 3), ShowWebMode(); }
void TMainForm::N21Click() { SetWebSyozouMode(program_, 0), ShowWebMode(); }

void TMainForm::N13Click() {
  program_.webState.confirm = program_.webState.confirm ? 0 : 1;
  ShowWebMode();
}

void TMainForm::N19Click() {
  const int rc = weblookup::UpdateSchoolTxtRecords(program_.session, program_.webSyozouMode, program_.webState.confirm);
  Show(rc == 0 ? QStringLiteral("WEB設定を更新しました。") : QStringLiteral("WEB設定の更新ができませんでした！"));
}

void TMainForm::WebLevelClick(int item) {
  ControlsToForm();
  program_.form.CBsyozou.Select(item);  // 00:公開しない, 10:表示, 20:閲覧
  FormToControls();
}

void TMainForm::BwebtourokuClick() {
  CZtouroku& p = program_;
  ControlsToForm();
  SendWebSyozou(p, 12);
  if (RegisterSequence(0, 12, 13) == store::kRegistrationDeclined) return;
  store::SwitchEntryPage(p.form, p.state, 2);
  SetWaitingForNumber();
}

// ---- index settings, re-registration list, hand-over --------------------------------------------

void TMainForm::BuildPanels(QWidget* parent, QBoxLayout* layout) {
  Ptanmatu = Panel(parent);
  auto* pt = new QFormLayout(Ptanmatu);
  pt->addRow(new QLabel(QStringLiteral("書誌登録の環境設定"), Ptanmatu));
  auto combo = [this](const QStringList& items) {
    auto* c = new QComboBox(Ptanmatu);
    c->addItems(items);
    return c;
  };
  CBautoload = combo({QStringLiteral("0,ロードしない"), QStringLiteral("1,ロードする")});
  CBndlken = combo({QStringLiteral("0,検索しない"), QStringLiteral("1,検索する")});
  CBschool = combo({QStringLiteral("0,検査しない（下6桁を利用）"), QStringLiteral("1,検査しない（下5桁を利用）"),
                    QStringLiteral("2,検査する（他校を除外）")});
  CBsintyaku = combo({QStringLiteral("0,追加しない"), QStringLiteral("1,追加する")});
  CBkobetuminyuu = combo({QStringLiteral("0,警告しない"), QStringLiteral("1,警告する")});
  CBhurigana = combo({QStringLiteral("0,自動入力しない"), QStringLiteral("1,自動入力する")});
  CBwebdatahani = combo({QStringLiteral("０,基本データのみ取得"), QStringLiteral("１,内容データを取得"),
                         QStringLiteral("２,その他のデータを取得"), QStringLiteral("３,可能な全データを取得")});
  CBkobetukanhokan = combo({QStringLiteral("0,補完しない"), QStringLiteral("1,補完する")});
  CBtosyoauto = combo({QStringLiteral("0,自動取得しない"), QStringLiteral("1,著者ヨミを１桁"), QStringLiteral("2,著者ヨミを２桁"),
                       QStringLiteral("3,著者ヨミ１桁+書名ヨミ１桁"), QStringLiteral("4,著者ヨミ２桁+書名ヨミ２桁")});
  CBchuwagaki = new QCheckBox(QStringLiteral("確認表示しない"), Ptanmatu);
  pt->addRow(QStringLiteral("個別館データの自動ロード："), CBautoload);
  pt->addRow(QStringLiteral("NDL検索："), CBndlken);
  pt->addRow(QStringLiteral("他校検査："), CBschool);
  pt->addRow(QStringLiteral("新着に追加："), CBsintyaku);
  pt->addRow(QStringLiteral("個別館未入力の警告："), CBkobetuminyuu);
  pt->addRow(QStringLiteral("フリガナ自動入力："), CBhurigana);
  pt->addRow(QStringLiteral("WEB取得のデータ範囲：（S6）"), CBwebdatahani);
  pt->addRow(QStringLiteral("個別館データの補完："), CBkobetukanhokan);
  pt->addRow(QStringLiteral("図書記号の自動取得：（S10）"), CBtosyoauto);
  pt->addRow(QString(), CBchuwagaki);
  Bbarmode = new QPushButton(QStringLiteral("バーコードフォーマットを表示"), Ptanmatu);
  Bsavetanmatu = new QPushButton(QStringLiteral("登録"), Ptanmatu);
  Ptanmatuclose = new QPushButton(QStringLiteral("閉じる"), Ptanmatu);
  pt->addRow(Bbarmode, Bsavetanmatu);
  pt->addRow(QString(), Ptanmatuclose);
  Ptanmatu->hide();
  layout->addWidget(Ptanmatu);
  Pbarcodeformat = Panel(parent);
  auto* pb = new QVBoxLayout(Pbarcodeformat);
  Lbarmode = new QLabel(Pbarcodeformat);
  Lsikibetu = new QLabel(Pbarcodeformat);
  pb->addWidget(Lbarmode);
  pb->addWidget(Lsikibetu);
  Pbarcodeformat->hide();
  layout->addWidget(Pbarcodeformat);

  Psansyou = Panel(parent);
  auto* pr = new QFormLayout(Psansyou);
  Esansyounum = new QLineEdit(Psansyou);
  Msansyou = new QPlainTextEdit(Psansyou);
  Msansyou->setReadOnly(true);
  Boksansyou = new QPushButton(QStringLiteral("参照する"), Psansyou);
  Bcansansyou = new QPushButton(QStringLiteral("中止"), Psansyou);
  Bsanagain = new QPushButton(QStringLiteral("再入力"), Psansyou);
  pr->addRow(QStringLiteral("参照する資料の登録番号："), Esansyounum);
  pr->addRow(Msansyou);
  pr->addRow(Boksansyou, Bcansansyou);
  pr->addRow(QString(), Bsanagain);
  Boksansyou->setEnabled(false);
  Psansyou->hide();
  layout->addWidget(Psansyou);

  Pselect = Panel(parent);
  Pselect->setToolTip(QStringLiteral("インデックスを作成する書誌項目にチェックを付けて下さい。"));
  auto* ps = new QGridLayout(Pselect);
  for (int i = 0; i < store::kIndexItemCount; ++i) {
    auto* box = new QCheckBox(store::IndexItemCaption(i), Pselect);
    box->setObjectName(QStringLiteral("CB%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    CBindex[static_cast<size_t>(i)] = box;
    ps->addWidget(box, i / 5, i % 5);
  }
  Bsaveindex = new QPushButton(QStringLiteral("登録"), Pselect);
  Bsetdef = new QPushButton(QStringLiteral("標準設定に戻す"), Pselect);
  Lpindexclose = new QPushButton(QStringLiteral("閉じる"), Pselect);
  ps->addWidget(Bsaveindex, 4, 2);
  ps->addWidget(Bsetdef, 4, 3);
  ps->addWidget(Lpindexclose, 4, 4);
  Pselect->hide();
  layout->addWidget(Pselect);

  Psai = Panel(parent);
  auto* pa = new QVBoxLayout(Psai);
  LBsai = new QListWidget(Psai);
  pa->addWidget(LBsai);
  auto* row = new QHBoxLayout;
  BsaiOK = new QPushButton(QStringLiteral("再登録開始"), Psai);
  BsaiDEL = new QPushButton(QStringLiteral("削除"), Psai);
  BsaiKOUSIN = new QPushButton(QStringLiteral("変更を保存"), Psai);
  Lpsaiclose = new QPushButton(QStringLiteral("閉じる"), Psai);
  for (QPushButton* b : {BsaiOK, BsaiDEL, BsaiKOUSIN, Lpsaiclose}) row->addWidget(b);
  pa->addLayout(row);
  Psai->hide();
  layout->addWidget(Psai);
  // The side panels move with the left mouse button.
  for (QWidget* w : {static_cast<QWidget*>(Pbarcodeformat), static_cast<QWidget*>(Ptanmatu),
                     static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Pselect), static_cast<QWidget*>(Psai)})
    ui::DragWithMouse(w);
}

void TMainForm::ShowIndexSettings() {
  for (int i = 0; i < store::kIndexItemCount; ++i)
    CBindex[static_cast<size_t>(i)]->setChecked(program_.indexSettings.on[static_cast<size_t>(i)]);
}

void TMainForm::N8Click() { Pselect->setVisible(!Pselect->isVisible()); }

void TMainForm::BsaveindexClick() {
  if (store::SaveIndexSettings(program_.indexSettings) == 0) Show(QStringLiteral("更新しました。"));
  Pselect->hide();
}

void TMainForm::BsetdefClick() {
  program_.indexSettings = store::IndexSettings::Standard();
  ShowIndexSettings();
}

void TMainForm::LpindexcloseClick() { Pselect->hide(); }

void TMainForm::N14Click() {
  if (Psai->isVisible()) {
    Psai->hide();
    return;
  }
  const int n = store::LoadSaitourokuList(saiList_);
  if (n <= 0) {
    Show(QStringLiteral("再登録が必要なデータはありません。"));
    return;
  }
  if (Psyosi->isEnabled()) {
    Show(QStringLiteral("既に登録番号が指定されています。\n番号指定前に、この機能を選択して下さい。"));
    return;
  }
  LBsai->clear();
  LBsai->addItems(saiList_.lines);
  BsaiOK->setEnabled(false);
  BsaiDEL->setEnabled(false);
  BsaiKOUSIN->setEnabled(false);
  Psai->show();
}

void TMainForm::LBsaiClick() {
  BsaiOK->setEnabled(true);
  BsaiDEL->setEnabled(true);
}

void TMainForm::BsaiOKClick() {
  const int row = LBsai->currentRow();
  if (row < 0) return;
  const QString line = LBsai->item(row)->text();
  const QStringList fields = platform::SplitCommaText(line);
  if (fields.size() != 7) {
    Show(QStringLiteral("選択したデータが不正です！"));
    return;
  }
  BsaiKOUSIN->setEnabled(false);
  Psai->hide();
  Eznum->setEnabled(true);
  Eznum->setText(fields.at(0));
  const QString isbn = fields.at(6);
  if (isbn.size() == 9 || isbn.size() == 12) Ejan->setText(isbn + QLatin1Char('X'));
  else if (isbn.size() == 10 || isbn.size() == 13) Ejan->setText(isbn);
  delete LBsai->takeItem(row);
  saiList_.lines.removeAt(row);
  store::SaveSaitourokuList(program_.session, saiList_);
  Eznum->setFocus();
  BznumenterClick();
}

void TMainForm::BsaiDELClick() {
  const int row = LBsai->currentRow();
  if (row < 0) return;
  delete LBsai->takeItem(row);
  saiList_.lines.removeAt(row);
  BsaiOK->setEnabled(false);
  BsaiDEL->setEnabled(false);
  BsaiKOUSIN->setEnabled(true);
}

void TMainForm::BsaiKOUSINClick() {
  Show(store::SaveSaitourokuList(program_.session, saiList_) < 0 ? QStringLiteral("更新できませんでした。")
                                                                 : QStringLiteral("更新しました。"));
  BsaiKOUSIN->setEnabled(false);
  Psai->hide();
}

void TMainForm::LpsaicloseClick() { Psai->hide(); }

void TMainForm::HandOver(int serial, const QString& message, const QString& program, const QString& argument) {
  CZtouroku& p = program_;
  p.Log(1, serial, message, QString());
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 101, 0, QString());
  ReleaseEditLock(p);
  if (platform::StartProgram(program, argument, platform::StartKind::InPlace) < 0) {
    // Nothing took this program's place: it goes on, and is in the launch record again.
    frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 101, 1, windowTitle());
    Show(program + QStringLiteral(".exe を起動できませんでした！"));
    return;
  }
  p.unsavedEntry = false;
  store::GiveBackPlace(p.session, p.placeInHand);
  closing_ = true;
  ended_ = true;
  close();
}

void TMainForm::N22Click() { HandOver(29, QStringLiteral("インデックス再構築コール"), QStringLiteral("lx4mkindex"), QStringLiteral("101")); }

void TMainForm::N24Click() { HandOver(30, QStringLiteral("一括書誌修正コール"), QStringLiteral("lx4ikkatusyosi"), QString()); }

// ---- duplicate copies ----------------------------------------------------------------------------

void TMainForm::CBhukurefClick() {
  ControlsToForm();
  QStringList added;
  QString message;
  const int item = CBhukuref->currentIndex();
  const int rc = HukurefChoice(program_, item, CBhukuref->currentText(), &added, &message);
  FormToControls();
  if (!message.isEmpty()) Show(message);
  if (rc != 0) return;
  CBhukuref->addItems(added);
  if (!added.isEmpty()) CBhukuref->setCurrentIndex(-1);
  edit(QStringLiteral("Ehukuhon"))->setFocus();
}

void TMainForm::EhukuhonKeyPress() {
  ControlsToForm();
  HukuhonEnter(program_);
  FormToControls();
  edit(QStringLiteral("Etuika"))->setFocus();
}

void TMainForm::BdelhukuhonClick() {
  ControlsToForm();
  const QStringList messages = RemoveHukuhon(program_);
  FormToControls();
  CBhukuref->setCurrentIndex(-1);
  for (const QString& m : messages) Show(m);
}

// ---- record page buttons ------------------------------------------------------------------------

void TMainForm::BndlagainClick() {
  ControlsToForm();
  const int depth = program_.webSearchDepth;
  program_.webSearchDepth = 3;  // the most detailed lookup
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString message = RunWebLookup(program_, edit(QStringLiteral("Eisbn"))->text());
  QApplication::restoreOverrideCursor();
  program_.webSearchDepth = depth;
  FormToControls();
  if (!message.isEmpty()) Show(message);
}

void TMainForm::EisbnChange() { Bndlagain->setVisible(!edit(QStringLiteral("Eisbn"))->text().isEmpty()); }

void TMainForm::BndlsaiClick() {
  ControlsToForm();
  MarkNdlResearch(program_.form);
  program_.unsavedEntry = true;
  FormToControls();
}

void TMainForm::BkihonclearClick() {
  ControlsToForm();
  store::SwitchEntryPage(program_.form, program_.state, 1);
  FormToControls();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BkobetuclearClick() {
  ControlsToForm();
  store::SwitchEntryPage(program_.form, program_.state, 0);
  FormToControls();
  list(QStringLiteral("CBmise"))->setFocus();
}

void TMainForm::SeparatorFieldExit(const QString& field) {
  QLineEdit* e = edit(field);
  const QString t = NormalizeSeparator(field, e->text());
  if (t != e->text()) e->setText(t);
}

// ---- field chain ---------------------------------------------------------------------------------

void TMainForm::FieldEnterKey(const QString& field) {
  if (field == QLatin1String("EwriterY")) ReadingFieldExit(field);
  const QString next = NextFieldOnEnter(field);
  QWidget* w = edits_.value(next);
  if (!w) w = lists_.value(next);
  if (!w) return;
  // Bring the field's page to the front first.
  for (QTabWidget* tabs : {PCbase, PCkobetu})
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
  w->setFocus();
}

// ---- readings ----------------------------------------------------------------------------------------

void TMainForm::NameFieldEnter(const QString&) {
  if (program_.options.hurigana) reading_->Begin();
}

void TMainForm::NameFieldExit(const QString& field) {
  const QString reading = reading_->active() ? reading_->Finish() : QString();
  ControlsToForm();
  lx::ztouroku::NameFieldExit(program_.form, field, reading);
  FormToControls();
}

void TMainForm::ReadingFieldExit(const QString& field) {
  ControlsToForm();
  lx::ztouroku::ReadingFieldExit(program_, field);
  FormToControls();
}

}  // namespace lx::ztouroku
