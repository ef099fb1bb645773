/*
 * Builds the registration window in code and carries it from construction through start, first
 * activation and closing. The constructor creates panels, pages and menus, connects their signals,
 * then calls FormCreate, which reads settings and hand-off lists into the program state it shares
 * with the rules. FormActivate runs its work once, opens whatever the start mode asks for and
 * shows that mode's panel. Values travel between widgets and the plain form through ControlsToForm
 * and FormToControls, so a rule that changes the form needs a copy back to become visible. The
 * flags started_, activated_, closing_ and ended_ decide which of these stages may still run.
 */
#include "U_ztouroku.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/KidouRecord.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/registration/WindowSteps.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "store/collection/Prices.h"
#include "store/registration/HatReceiving.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/IndexSettings.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "weblookup/WebSyozou.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"

namespace lx::ztouroku {
namespace {

using Form = store::RegistrationForm;
using registrationwindow::FieldCaption;

// The record pages' fields after the heads both windows share, with this program's captions: "基本書誌",
// "詳細基本書誌", the memos of "内容・収録・著者情報", "個別館書誌" and "詳細個別館書誌".
const FieldCaption kBasic[] = {{"Eisbn", "ISBN："},  {"Ezenkoku", "全国書誌番号："}, {"Ebunrui", "分類："},
                               {"EsyosiID", "書誌ID："}, {"Epage", "ページ："}, {"Esize", "サイズ："}};
const FieldCaption kBasicDetail[] = {{"Ehanb", "版："}, {"Ekanzi", "漢字："}};
const FieldCaption kMemos[] = {{"Mtyuuki", "注記："}, {"Mnaiyou", "内容："}, {"Msyuuroku", "収録："},
                               {"Mtyosya", "著者情報："}, {"Msankou", "参考："}};
const FieldCaption kHolding[] = {{"Eukey", "受入日："}, {"Ekprice", "購入価格："}, {"Eszei", "消費税："}, {"Ezprice", "税込価格："},
                                 {"Ewari", "割引率："}, {"Ebunrui2", "分類２："}, {"Etosyo", "図書記号："}};
const FieldCaption kHoldingLists[] = {{"CBsyubetu", "受入種別："}, {"CBsiryou", "資料種別："}, {"CBhimoku", "支出費目："},
                                      {"CBmise", "購入書店："}, {"CBzsiki", "税計算式："}, {"CBwsiki", "割引計算式："}};
const FieldCaption kHoldingDetail[] = {{"Etuika", "追加データ："}, {"Ehukuref", "複本グループ："}, {"Egenbo", "原簿番号："},
                                       {"Ehukuhon", "複本番号："}};
const FieldCaption kHoldingDetailLists[] = {{"CBbetu", "別置："}, {"CBtana", "書架："}, {"CBkyouka", "教科："},
                                            {"CBkinka", "禁貸："}, {"CBsyozou", "Web公開："}};

// BuildPages hands these fields to reading_ at its end, so each name here must belong to an edit
// that one of the page tables has already created.
const char* const kNameFields[] = {"EbookN", "EsrN", "EwriterN", "EpubN", "Ebook2N", "EkenmeiN", "Ewriter2N", "Ewriter3N"};

}  // namespace

// The parent given here owns the frame, so Qt deletes it with the window. The caller still has to
// put it into a layout.
QFrame* TMainForm::Panel(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// The order of construction matters: controls exist before ConnectHandlers looks them up, and
// handlers are connected before FormCreate sets the first values. FormCreate runs inside the
// constructor and may return early after a failed start; the naming and overlap steps after it run
// in that case too.
TMainForm::TMainForm(CZtouroku& program, QWidget* parent)
    : QMainWindow(parent),
      program_(program) {
  // The material-number panel first.
  const auto [central, layout, zn] = registrationwindow::OpenWindow(this, kZtourokuCaption, {1000, 700}, Pznum, Eznum);
  Bzup = new QPushButton(QStringLiteral("▲"), Pznum);
  Bzup->setObjectName(QStringLiteral("Bzup"));
  Bzup->setToolTip(QStringLiteral("現在の番号より前方の空き番号をサーチします。"));
  Bzdown = new QPushButton(QStringLiteral("▼"), Pznum);
  Bzdown->setObjectName(QStringLiteral("Bzdown"));
  Bzdown->setToolTip(QStringLiteral("現在の番号より後前方の空き番号をサーチします。"));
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
  Bwebclose = new QPushButton(QStringLiteral("ﾘｱﾙ"), Pznum);
  Bwebclose->setToolTip(QStringLiteral("所蔵送信の方法を、一時的に変更します。"));
  Bwebclose->hide();
  Bwebclose->setObjectName(QStringLiteral("Bwebclose"));
  zn->addWidget(Bwebclose);
  zn->addWidget(BBclose);
  layout->addWidget(Pznum);

  // Lookup panel.
  Popac = Panel(central);
  auto* op = new QHBoxLayout(Popac);
  op->addWidget(new QLabel(QStringLiteral("NDL検索"), Popac));
  Ejan = new QLineEdit(Popac);
  // Both number fields must exist before they are attached, which is why this stands here and not
  // beside the creation of Eznum.
  fields_.AttachNumberFields(Eznum, Ejan);
  Ejan->setObjectName(QStringLiteral("Ejan"));
  Bjanenter = new QPushButton(QStringLiteral("エンター"), Popac);
  Bopaccan = new QPushButton(QStringLiteral("中止"), Popac);
  op->addWidget(Ejan);
  op->addWidget(Bjanenter);
  op->addWidget(Bopaccan);
  layout->addWidget(Popac);
  BuildLookupPanels(central, layout);

  // Record panel.
  Psyosi = new QWidget(central);
  auto* ps = new QHBoxLayout(Psyosi);
  ps->setContentsMargins(0, 0, 0, 0);
  PCkobetu = new QTabWidget(Psyosi);
  PCbase = new QTabWidget(Psyosi);
  // The gesture panels beside the page controls, shown in touch mode.
  Pgesture2 = Panel(Psyosi);
  Pgesture1 = Panel(Psyosi);
  Pgesture1->setObjectName(QStringLiteral("Pgesture1"));
  Pgesture2->setObjectName(QStringLiteral("Pgesture2"));
  // Both gesture panels start hidden. FormCreate shows them, and activates the gesture area inside
  // each, when the session's touchMode is 1.
  for (QFrame* g : {Pgesture1, Pgesture2}) {
    g->setMinimumWidth(48);
    g->setToolTip(QStringLiteral("左右になぞるとページを切り替え、チェックで終了します。"));
    g->hide();
  }
  ps->addWidget(Pgesture2);
  ps->addWidget(PCkobetu, 1);
  ps->addWidget(PCbase, 1);
  ps->addWidget(Pgesture1);
  layout->addWidget(Psyosi, 1);
  // Must be created before BuildPages, whose last step calls Watch on it for the name fields.
  reading_ = new ui::ImeReadingCapture(this);
  BuildPages();

  // Registration and hand-off panels.
  Ptouroku = Panel(central);
  auto* pt = new QHBoxLayout(Ptouroku);
  pt->addWidget(new QLabel(QStringLiteral("この書誌の登録"), Ptouroku));
  Btouroku = new QPushButton(QStringLiteral("登  録"), Ptouroku);
  Btouroku->setObjectName(QStringLiteral("Btouroku"));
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
  // The casts give the braced list a single element type; with QLabel and QPushButton pointers
  // mixed, the loop could not deduce one.
  for (QWidget* w : {static_cast<QWidget*>(Lhatnum), static_cast<QWidget*>(Lhatcount), static_cast<QWidget*>(Bhatsave),
                     static_cast<QWidget*>(Bhatcan), static_cast<QWidget*>(Bhatclose)})
    ph->addWidget(w);
  layout->addWidget(Phat);

  // The hand-off panel of the web book search and of the number starts: its notice, register and interrupt.
  Pwebkensaku = Panel(central);
  auto* pwk = new QHBoxLayout(Pwebkensaku);
  Lwebkensaku = new QLabel(QStringLiteral("このデータはWEB検索からの登録です。"), Pwebkensaku);
  Bwktouroku = new QPushButton(QStringLiteral("登録"), Pwebkensaku);
  Button3 = new QPushButton(QStringLiteral("中断終了"), Pwebkensaku);
  pwk->addWidget(Lwebkensaku);
  pwk->addWidget(Bwktouroku);
  pwk->addWidget(Button3);
  pwk->addStretch(1);
  // Hidden until activation. FormActivate shows it for the web hand-off and for number starts of
  // kind 1 to 4, with a notice that fits the start.
  Pwebkensaku->hide();
  layout->addWidget(Pwebkensaku);

  // The web holdings panel of the real-time mode: the school number, the publication choices and the button
  // that registers and sends at once.
  Pweb = Panel(central);
  auto* pw = new QHBoxLayout(Pweb);
  Lwebschoolnum = new QLabel(Pweb);
  Bwebtouroku = new QPushButton(QStringLiteral("書誌を登録してWEBに所蔵を送信"), Pweb);
  pw->addWidget(Lwebschoolnum);
  pw->addWidget(Bwebtouroku);
  // The web publication choices; "閲覧" is chosen at start.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } levels[] = {
      {"RBdel", "削除", "この資料の所蔵の記録を、WEBサーバーから削除します。"},
      {"RBhyouzi", "表示", "WEB上で、この資料の所蔵を表示しますが、閲覧も貸出も許可しません。"},
      {"RBeturan", "閲覧", "閲覧のみ可能という条件で、WEB上に公開します。"},
  };
  QRadioButton* buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Captions and hints are narrow literals with Japanese text, so they are decoded as UTF-8 and
    // the sources must be compiled with that execution character set. The object names are plain
    // ASCII, for which Latin-1 is enough.
    auto* b = new QRadioButton(QString::fromUtf8(levels[i].caption), Pweb);
    b->setObjectName(QLatin1String(levels[i].name));
    b->setToolTip(QString::fromUtf8(levels[i].hint));
    pw->addWidget(b);
    buttons[i] = b;
    // WebLevelClick receives the position in the table: 0 for 削除, 1 for 表示, 2 for 閲覧. Reordering
    // the table changes these numbers and the assignment of the three members below. The clicked
    // signal comes from the user and not from setChecked, so the default choice below does not
    // call the handler.
    connect(b, &QRadioButton::clicked, this, [this, i] { WebLevelClick(i); });
  }
  RBdel = buttons[0];
  RBhyouzi = buttons[1];
  RBeturan = buttons[2];
  // Radio buttons with the same parent exclude each other in Qt, so checking this one is enough to
  // define the initial state of all three.
  RBeturan->setChecked(true);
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
  // The movable panels float over the window, each where it was last dragged, and come up on top.
  int offset = 40;
  for (QWidget* w : {static_cast<QWidget*>(Pbarcodeformat), static_cast<QWidget*>(Ptanmatu),
                     static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Pselect),
                     static_cast<QWidget*>(Pndllist), static_cast<QWidget*>(Psai)}) {
    // A layout would overwrite the position set by move, so the panel leaves it first. It stays a
    // child of the central widget and is still deleted with the window.
    layout->removeWidget(w);
    // Without a filled background the form underneath would show through the gaps between the
    // panel's controls.
    w->setAutoFillBackground(true);
    // The panels are staggered so that none exactly covers another: the first lies at 40,40, the
    // second at 64,64 and the sixth at 160,160.
    w->move(offset, offset);
    offset += 24;
    // The filter catches the panel's Show event, where eventFilter fits its size and raises it.
    // floating_ is the list by which the filter recognises these panels.
    w->installEventFilter(this);
    floating_ << w;
  }
  setCentralWidget(central);
  statusBar();

  // Menus.
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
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
  // The four modes are not put into a QActionGroup, so Qt does not clear the other marks when one
  // is chosen. Code that changes the mode has to bring all four marks into line.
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

  // The frame can be given its labels only after the panel with Lhaita, Lhaitawait and Lidhttp
  // exists, and FormCreate needs the frame, so it is created between the two.
  frame_ = new frame::ProgramFrame(this, program_.session, ZtourokuProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  frame_->AddHelpItems(ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N6"));

  // Connecting comes before FormCreate, so a value that FormCreate sets can already run a handler.
  // Signals such as clicked and activated stay silent then, while toggled, textChanged and
  // valueChanged do not.
  ConnectHandlers();

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // Closing through the title bar, the close button or the menu asks FormCloseQuery first. Code
  // that must end without questions sets closing_ before it calls close.
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  // The overlap marking at the end of the constructor works with object names, so the controls
  // have to be named before the name list is collected there.
  LX_NAME_CONTROLS(Pznum, Eznum, Bznumenter, Bzup, Bzdown, BBclose, Lznum, Llastzn, Lzfni, Lzdni, Lkari, Lschoolnum,
                   Psyosi, PCbase, PCkobetu, CBzyoseki, Bpsaikeisan, Btoday, Bkobetukan, BkobetuK2, Bkobetucall,
                   CBautokobetuload, CBsintyakuN, Bszeisave, CBbunE, CBbunC, Btenkyo_w1, Btenkyo_w2, Btenkyo_3,
                   Btenkyo_k, CBtenkyokenmei, Bkihonset, Bndlagain, Bndlsai, Bkihonclear, Bkobetuclear, Bkobetuset,
                   CBhukuref, Bdelhukuhon, Popac, Ejan, Bjanenter, Bopaccan, Lndltype, Lndlnodata, Pndluse, Pndllist,
                   CBndlNO, Lpndllistclose, Pgesture1, Pgesture2, Ptouroku, Btouroku, Bcancel, Phat, Lhatnum,
                   Lhatcount, Bhatsave, Bhatcan, Bhatclose, Pweb, Pwebkensaku, Lwebschoolnum, Lwebkensaku, Bwktouroku, Button3, Bwebtouroku,
                   Bwebclose, Pkasiitiran, Bkasitouroku, Bkasican, Bkasiterm, Lhaita, Lhaitawait, Lidhttp, N2, N3, N4,
                   N5, N9, N10, N30, WEB2, N8, N13, N14, N15, N16, N17, N19, N21, N22, N24, webModeMenu, N31,
                   Ptanmatu, CBautoload, CBndlken, CBschool, CBsintyaku, CBkobetuminyuu, CBhurigana, CBwebdatahani,
                   CBkobetukanhokan, CBtosyoauto, CBchuwagaki, Bbarmode, Bsavetanmatu, Ptanmatuclose, Pbarcodeformat,
                   Bbfclose, Lbarmode, Lsikibetu, Psansyou, Esansyounum, Msansyou, Boksansyou, Bcansansyou, Bsanagain,
                   Pselect, Bsaveindex, Bsetdef, Lpindexclose, Psai, LBsai, BsaiOK, BsaiDEL, BsaiKOUSIN);
  // The two long captions of the real-time mode keep half a character of room on each side, as the window's
  // shorter captions do in their wider buttons.
  for (QPushButton* b : {Bwebtouroku, Bbarmode})
    b->setMinimumWidth(b->sizeHint().width() + b->fontMetrics().horizontalAdvance(QStringLiteral("　")));
  // The menus' panels (one at a time) and the format panel beside the terminal panel float over the form.
  QStringList form;
  // Collects the names of the record, lookup and search areas and of the named widgets inside
  // them. Widgets without a name are left out, since an empty string could not identify any of
  // them.
  for (QWidget* area : {static_cast<QWidget*>(Psyosi), static_cast<QWidget*>(Popac), static_cast<QWidget*>(Pndluse)}) {
    form << area->objectName();
    for (const QWidget* w : area->findChildren<QWidget*>())
      if (!w->objectName().isEmpty()) form << w->objectName();
  }
  for (QWidget* w : {static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Ptanmatu), static_cast<QWidget*>(Pselect),
                     static_cast<QWidget*>(Pbarcodeformat)})
    ui::MarkLiesOver(w, form);
}

// Creates a page field through fields_, from which edit() later finds it by name. The event filter
// supplies the focus and key handling. Enter is connected just for fields that have a successor in
// NextFieldOnEnter, and the name is captured by value because the lambda outlives this call.
QLineEdit* TMainForm::AddEdit(QWidget* page, QFormLayout* layout, const FieldCaption& field) {
  QLineEdit* e = fields_.AddEdit(page, layout, field);
  const QString name = e->objectName();
  e->installEventFilter(this);
  if (!NextFieldOnEnter(name).isEmpty())
    connect(e, &QLineEdit::returnPressed, this, [this, name] { FieldEnterKey(name); });
  return e;
}

// Returns a spin box that serves as a pair of arrows for the text field. The field holds the real
// value; the box holds a position between 0 and 100 that SetUpDown brings into line with the
// field. The field must already be in the layout, because PutBeside looks up its row.
QSpinBox* TMainForm::AddUpDown(QFormLayout* layout, QLineEdit* field, const QString& name) {
  // The arrows beside the field, 0 to 100 by 1; their position follows the field's number.
  auto* ud = new QSpinBox(field->parentWidget());
  ud->setObjectName(name);
  ud->setRange(0, 100);
  ud->setSingleStep(1);
  ud->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  // Only the arrows show, whole: the box is as narrow as the style draws them with no room for a number.
  QStyleOptionSpinBox opt;
  // The option copies the box's own state, font and palette, so the active style answers with the
  // geometry it will really draw.
  opt.initFrom(ud);
  opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
  opt.frame = ud->hasFrame();
  const int height = ud->sizeHint().height();
  // Asks the style where a part of the spin box would lie if the box had the given width. The box
  // itself is not resized, so many widths can be tried.
  const auto part = [&](int width, QStyle::SubControl sc) {
    opt.rect = QRect(0, 0, width, height);
    return ud->style()->subControlRect(QStyle::CC_SpinBox, &opt, sc, ud);
  };
  // At 100 pixels there is ample room, so the width of the up arrow measured here serves as the
  // full size to compare narrower boxes with.
  const int arrows = part(100, QStyle::SC_SpinBoxUp).width();
  // A width will do when the up arrow is not squeezed below its full size and no part of it sticks
  // out of the box.
  const auto whole = [&](int width) {
    const QRect up = part(width, QStyle::SC_SpinBoxUp);
    return up.width() >= arrows && QRect(0, 0, width, height).contains(up);
  };
  // The search starts at the bare arrow width and grows by one pixel at a time, ending at 100 at
  // the latest. If a style drew arrows 16 wide beside a frame of 2, widths 16 and 17 would push
  // the arrow over the left edge and 18 would be taken.
  int width = arrows;
  while (width < 100 && !whole(width)) ++width;
  ud->setFixedWidth(width);
  // The number is the field's; the box's own text field, left without room, is not shown.
  ud->findChild<QLineEdit*>()->hide();
  // From here the field and its arrows share one cell of the form, so the row keeps its caption
  // and the rows below do not move.
  PutBeside(layout, field, ud);
  return ud;
}

// Puts a second widget next to a field that already has a row in the form layout. The field is
// taken out, both go into a small container, and the container takes over the field cell. The
// caption stays in its own cell throughout.
void TMainForm::PutBeside(QFormLayout* layout, QWidget* field, QWidget* beside) {
  int row = -1;
  QFormLayout::ItemRole role;
  layout->getWidgetPosition(field, &row, &role);
  // getWidgetPosition reports row -1 for a widget that is not in this layout. Nothing is moved
  // then, and role must not be read because it has not been set.
  if (row < 0) return;
  layout->removeWidget(field);
  auto* box = new QWidget(field->parentWidget());
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(field);
  h->addWidget(beside);
  layout->setWidget(row, QFormLayout::FieldRole, box);
}

// Moves the arrows to the number in the text without touching the text itself. The position is
// clamped to the range of the box: a text of 8 gives 8, while 150 gives 100 and -5 gives 0. A null
// box is accepted and ignored.
void TMainForm::SetUpDown(QSpinBox* ud, const QString& text) {
  if (!ud) return;
  // valueChanged is connected to UDzeiClick and UDwariClick. With the signal blocked,
  // FormToControls can show a form without starting the handlers that belong to a user's click on
  // the arrows.
  const QSignalBlocker block(ud);
  ud->setValue(std::clamp(platform::FieldInt(text), 0, 100));
}

namespace {
// What a code list's code stands for, in its hint ("種別コードを入力して…"); empty for a list without codes.
QString CodeListWord(const QString& list) {
  // Built once at the first call. A list that is not in the table, for example CBzsiki, yields an
  // empty string, and AddList then gives it no hint about typing a code.
  static const QHash<QString, QString> words{
      {QStringLiteral("CBsyubetu"), QStringLiteral("種別")}, {QStringLiteral("CBsiryou"), QStringLiteral("種別")},
      {QStringLiteral("CBmise"), QStringLiteral("書店")},    {QStringLiteral("CBhimoku"), QStringLiteral("費目")},
      {QStringLiteral("CBbetu"), QStringLiteral("別置")},    {QStringLiteral("CBtana"), QStringLiteral("書棚")},
      {QStringLiteral("CBkyouka"), QStringLiteral("所属教科")}};
  return words.value(list);
}
}  // namespace

QComboBox* TMainForm::AddList(QWidget* page, QFormLayout* layout, const FieldCaption& field) {
  QComboBox* c = fields_.AddList(page, layout, field);
  const QString name = c->objectName();
  // Keys reach the list itself (the focus stays on it) or its edit (sent there directly).
  c->installEventFilter(this);
  // The list has to be editable, since a plain combo box has no line edit and this call would go
  // through a null pointer.
  c->lineEdit()->installEventFilter(this);
  // The standard completer of an editable combo box extends typed text to a matching item.
  // Removing it leaves a typed code as it was entered until Enter is pressed. CBsiryou keeps its
  // completer.
  if (name != QLatin1String("CBsiryou")) c->setCompleter(nullptr);
  const QString word = CodeListWord(name);
  if (!word.isEmpty())
    c->setToolTip(QStringLiteral("プルダウンリストからマウスで選択するか、") + word +
                  QStringLiteral("コードを入力してエンターキーを押すと、その") + word + QStringLiteral("がセットされます。"));
  // A null pointer means that this list has no button for a code table. The hint and the
  // connection are needed just for lists that have one.
  if (QPushButton* b = fields_.AddCodeTableButton(page, layout, name)) {
    b->setToolTip(QStringLiteral("所定の項目の設定メニューを呼び出します。"));
    connect(b, &QPushButton::clicked, this, [this, name] { CodeTableButtonClick(name); });
  }
  return c;
}

QPlainTextEdit* TMainForm::AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  return fields_.AddMemo(page, layout, name, caption);
}

// Fills the two tab controls side by side: the basic record in PCbase and the holding in PCkobetu.
// Fields are created from the caption tables first. Steps that fetch a field by name, such as the
// arrows, the authority buttons and the hints, have to follow the table that creates that field.
void TMainForm::BuildPages() {
  // Each page scrolls when the window is lower than its fields, so that the window fits the screen.
  auto page = [](QTabWidget* tabs, const QString& caption) {
    auto* scroll = new QScrollArea(tabs);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the form widget follow the width of the scroll area. Without it the fields would keep
    // their preferred size and not grow with the window.
    scroll->setWidgetResizable(true);
    auto* w = new QWidget;
    auto* l = new QFormLayout(w);
    scroll->setWidget(w);
    tabs->addTab(scroll, caption);
    // Returned as a pair so that the caller can add rows to the layout and also use the widget as
    // parent for the controls on the page.
    return std::pair{w, l};
  };
  auto [kihon, lk] = page(PCbase, QStringLiteral("基本書誌"));
  // Fields common to both registration windows come first, then this program's own, in table
  // order. That order is the order on the page and, as Qt follows creation for tabbing, the order
  // of the Tab key too.
  for (const auto& table : {registrationwindow::kSharedBasicFields, std::span<const FieldCaption>(kBasic)})
    for (const FieldCaption& f : table) AddEdit(kihon, lk, f);
  Bndlagain = new QPushButton(QStringLiteral("再検索"), kihon);
  Bndlagain->setToolTip(QStringLiteral("再検索は、常に可能な限り詳細なデータを取得します。"));
  Bndlagain->hide();
  Bndlsai = new QPushButton(QStringLiteral("NDL再検索"), kihon);
  // Visibility is driven by the program state: FormToControls shows this button whenever
  // showNdlResearch is set and hides it otherwise.
  Bndlsai->hide();
  Bkihonclear = new QPushButton(QStringLiteral("表示初期化"), kihon);
  lk->addRow(Bndlagain, Bndlsai);
  lk->addRow(QString(), Bkihonclear);
  CBbunE = new QCheckBox(QStringLiteral("Ｅ→726"), kihon);
  CBbunC = new QCheckBox(QStringLiteral("Ｃ→779.8"), kihon);
  lk->addRow(CBbunE, CBbunC);
  const QString writerAuthority = QStringLiteral("NDL著者典拠データベースを検索します。");
  Btenkyo_w1 = new QPushButton(QStringLiteral("典拠"), kihon);
  Btenkyo_w1->setToolTip(writerAuthority);
  // Possible just after the loop above has created EwriterN, because PutBeside moves an existing
  // row and does not make a new one.
  PutBeside(lk, edit(QStringLiteral("EwriterN")), Btenkyo_w1);
  // How a second title, author or reading is typed into the same field.
  auto* bar = new QLabel(QStringLiteral("｜"), kihon);
  bar->setObjectName(QStringLiteral("Lbar"));
  auto* barHint = new QLabel(QStringLiteral("全角縦棒･･････ Shift + \\"), kihon);
  barHint->setObjectName(QStringLiteral("Lbarhint"));
  lk->addRow(bar, barHint);
  auto* second = new QLabel(
      QStringLiteral("表示の書誌項目は、「詳細ページ」に第二書誌がありますが、　 　の後に続けて、この画面で一度に入力することができます。"),
      kihon);
  second->setObjectName(QStringLiteral("Lsecondhint"));
  second->setWordWrap(true);
  lk->addRow(second);
  auto [syousai, ls] = page(PCbase, QStringLiteral("詳細基本書誌"));
  for (const auto& table : {registrationwindow::kSharedBasicDetailFields, std::span<const FieldCaption>(kBasicDetail)})
    for (const FieldCaption& f : table) AddEdit(syousai, ls, f);
  Btenkyo_w2 = new QPushButton(QStringLiteral("典拠"), syousai);
  Btenkyo_3 = new QPushButton(QStringLiteral("典拠"), syousai);
  Btenkyo_k = new QPushButton(QStringLiteral("典拠"), syousai);
  Btenkyo_w2->setToolTip(writerAuthority);
  Btenkyo_3->setToolTip(writerAuthority);
  Btenkyo_k->setToolTip(QStringLiteral("NDL件名典拠データベースを検索します。"));
  PutBeside(ls, edit(QStringLiteral("Ewriter2N")), Btenkyo_w2);
  PutBeside(ls, edit(QStringLiteral("Ewriter3N")), Btenkyo_3);
  PutBeside(ls, edit(QStringLiteral("EkenmeiN")), Btenkyo_k);
  CBtenkyokenmei = new QComboBox(syousai);
  // Hidden while there are no subject terms to offer. Choosing one of its items opens the address
  // of that term, as connected in ConnectHandlers.
  CBtenkyokenmei->hide();
  ls->addRow(QString(), CBtenkyokenmei);
  auto [naiyou, ln] = page(PCbase, QStringLiteral("内容・収録・著者情報"));
  for (const FieldCaption& f : kMemos) fields_.AddMemo(naiyou, ln, f);
  auto [kdata, lkd] = page(PCbase, QStringLiteral("基本書誌登録データ"));
  // Read-only, because the page displays registration data; a correction belongs in the fields of
  // the other pages.
  AddMemo(kdata, lkd, QStringLiteral("Mbsyosi"), QString())->setReadOnly(true);
  Bkihonset = new QPushButton(QStringLiteral("再確認"), kdata);
  lkd->addRow(QString(), Bkihonset);

  auto [kobetu, lo] = page(PCkobetu, QStringLiteral("個別館書誌"));
  for (const FieldCaption& f : kHoldingLists) AddList(kobetu, lo, f);
  for (const FieldCaption& f : kHolding) AddEdit(kobetu, lo, f);
  // Eszei and Ewari come from the kHolding table, so their arrows are added after that loop.
  // AddUpDown puts each pair into the existing row.
  UDzei = AddUpDown(lo, edit(QStringLiteral("Eszei")), QStringLiteral("UDzei"));
  UDwari = AddUpDown(lo, edit(QStringLiteral("Ewari")), QStringLiteral("UDwari"));
  lo->addRow(QString(), new QLabel(QStringLiteral("内税（消費税0）の場合は、割引計算式で端数処理して下さい。"), kobetu));
  Bpsaikeisan = new QPushButton(QStringLiteral("再計算"), kobetu);
  Btoday = new QPushButton(QStringLiteral("今日"), kobetu);
  lo->addRow(Bpsaikeisan, Btoday);
  CBzyoseki = fields_.AddZyosekiBox(kobetu, lo);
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
  CBsintyakuN = new QCheckBox(QStringLiteral("新着に追加"), kobetu);
  CBsintyakuN->setObjectName(QStringLiteral("CBsintyakuN"));
  lo->addRow(QString(), CBsintyakuN);
  auto [kobetu2, lo2] = page(PCkobetu, QStringLiteral("詳細個別館書誌"));
  for (const FieldCaption& f : kHoldingDetailLists) AddList(kobetu2, lo2, f);
  for (const FieldCaption& f : kHoldingDetail) AddEdit(kobetu2, lo2, f);
  CBhukuref = new QComboBox(kobetu2);
  CBhukuref->setObjectName(QStringLiteral("CBhukuref"));
  // Item 0 is fixed and means a new group. FormCreate adds the existing groups behind it, and the
  // reload after the duplicate-copy program removes items from index 1 on, so nothing else may be
  // placed first.
  CBhukuref->addItem(QStringLiteral("新規グループ"));
  Bdelhukuhon = new QPushButton(QStringLiteral("複本削除"), kobetu2);
  lo2->addRow(QString(), ui::NamedLabel(QStringLiteral("手動で変更した時はエンターキーを押す"), "Lhukuhonenter", kobetu2));
  lo2->addRow(QStringLiteral("複本グループ選択："), CBhukuref);
  lo2->addRow(QString(), Bdelhukuhon);
  QLabel* only = ui::NamedLabel(QStringLiteral("複本データは、左のリストから選択した場合のみ登録可能です。"
                                               "データコピーなどで下に表示させても、登録されません。"),
                                "Lhukuhonexp", kobetu2);
  only->setWordWrap(true);
  lo2->addRow(QString(), only);
  auto [ldata, lld] = page(PCkobetu, QStringLiteral("個別館書誌登録データ"));
  AddMemo(ldata, lld, QStringLiteral("Mlsyosi"), QString())->setReadOnly(true);
  Bkobetuset = new QPushButton(QStringLiteral("再確認"), ldata);
  lld->addRow(QString(), Bkobetuset);
  edit(QStringLiteral("Etosyo"))->setToolTip(QStringLiteral("キーボードから入力すると、自動取得された図書記号を上書きします。"));
  list(QStringLiteral("CBzsiki"))->setToolTip(QString());
  list(QStringLiteral("CBwsiki"))
      ->setToolTip(QStringLiteral("「税と一括処理」を選ぶと、税込購入価格は、割引と税を計算した後で、一括して「税の端数処理設定」で端数処理を行います。"));
  // The name fields lie on two pages of PCbase, so they can be watched only after both pages are
  // built.
  for (const char* n : kNameFields) reading_->Watch(edit(QLatin1String(n)));
}

// Connects controls to handlers and must run after the pages and panels are built, since edit and
// list look controls up by name. Several commands share a handler, so changing one of those
// handlers changes more than one button or menu item.
void TMainForm::ConnectHandlers() {
  connect(Eznum, &QLineEdit::returnPressed, this, &TMainForm::EznumKeyPress);
  // Eznum and Ejan are not made by AddEdit, so they need their own filter: it reports focus
  // entering Eznum and a mouse press in Ejan.
  Eznum->installEventFilter(this);
  Ejan->installEventFilter(this);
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
  // The panel buttons run the same code as the menu items N3 and N5. Disabling one of them does
  // not disable the other, which is why FormCreate treats both.
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::N3Click);
  connect(Bcancel, &QPushButton::clicked, this, &TMainForm::N5Click);
  connect(Bhatsave, &QPushButton::clicked, this, &TMainForm::BhatsaveClick);
  connect(Bhatcan, &QPushButton::clicked, this, &TMainForm::BhatcanClick);
  connect(Bhatclose, &QPushButton::clicked, this, &TMainForm::BhatcloseClick);
  // The interrupt button of the web and number-start panel shares the order panel's handler, so
  // BhatcloseClick has to cope with more modes than order receiving.
  connect(Button3, &QPushButton::clicked, this, &TMainForm::BhatcloseClick);
  connect(Bwktouroku, &QPushButton::clicked, this, &TMainForm::BwktourokuClick);
  connect(Bkasitouroku, &QPushButton::clicked, this, &TMainForm::BkasitourokuClick);
  connect(Bkasican, &QPushButton::clicked, this, &TMainForm::BkasicanClick);
  connect(Bkasiterm, &QPushButton::clicked, this, &TMainForm::BkasitermClick);
  connect(Bpsaikeisan, &QPushButton::clicked, this, &TMainForm::BpsaikeisanClick);
  connect(Btoday, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  connect(CBzyoseki, &QCheckBox::clicked, this, &TMainForm::CBzyosekiClick);
  QComboBox* mise = list(QStringLiteral("CBmise"));
  // The activated signal comes from a choice by the user. Setting the list from the form does not
  // raise it, so showing a record does not run the shop handler.
  connect(mise, &QComboBox::activated, this, [this](int) { CBmiseClick(); });
  for (const char* n : {"CBsyubetu", "CBhimoku", "CBbetu"})
    connect(list(QLatin1String(n)), &QComboBox::activated, this, [this, n](int) { CodeListEnter(QLatin1String(n)); });
  connect(edit(QStringLiteral("Eteika")), &QLineEdit::editingFinished, this, &TMainForm::EteikaExit);
  connect(edit(QStringLiteral("Ekprice")), &QLineEdit::editingFinished, this, &TMainForm::EkpriceExit);
  // Every key in the tax and discount fields recomputes (from the text before the key); their arrows too.
  connect(UDzei, &QSpinBox::valueChanged, this, &TMainForm::UDzeiClick);
  connect(UDwari, &QSpinBox::valueChanged, this, &TMainForm::UDwariClick);
  connect(edit(QStringLiteral("Eszei")), &QLineEdit::editingFinished, this, &TMainForm::EszeiExit);
  connect(edit(QStringLiteral("Ewari")), &QLineEdit::editingFinished, this, &TMainForm::EwariExit);
  connect(Bndlagain, &QPushButton::clicked, this, &TMainForm::BndlagainClick);
  // textChanged also fires when the text is set by code, so copying a form into the controls runs
  // EisbnChange as soon as the ISBN differs from the one shown.
  connect(edit(QStringLiteral("Eisbn")), &QLineEdit::textChanged, this, &TMainForm::EisbnChange);
  connect(Bndlsai, &QPushButton::clicked, this, &TMainForm::BndlsaiClick);
  connect(Bkihonclear, &QPushButton::clicked, this, &TMainForm::BkihonclearClick);
  connect(Bkobetuclear, &QPushButton::clicked, this, &TMainForm::BkobetuclearClick);
  for (const char* n : {"Epage", "Esize", "EpubY"})
    connect(edit(QLatin1String(n)), &QLineEdit::editingFinished, this, [this, n] { SeparatorFieldExit(QLatin1String(n)); });
  connect(CBtenkyokenmei, &QComboBox::activated, this, [this](int) {
    // An empty result means there is no address for the chosen term, and the browser is then left
    // alone.
    const QString address = program_.web.NdlAuthorityAddress(CBtenkyokenmei->currentText());
    if (!address.isEmpty()) platform::OpenAddress(address);
  });
  connect(Bkobetukan, &QPushButton::clicked, this, &TMainForm::BkobetukanClick);
  connect(BkobetuK2, &QPushButton::clicked, this, &TMainForm::BkobetuK2Click);
  connect(Bkobetucall, &QPushButton::clicked, this, &TMainForm::BkobetucallClick);
  // The toggled signal reports changes made by code as well, so FormCreate and the terminal
  // setting CBautoload reach the same handler as a click does.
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
  connect(CBsintyakuN, &QCheckBox::clicked, this, &TMainForm::CBsintyakuNClick);
  connect(CBwebdatahani, &QComboBox::activated, this, &TMainForm::CBwebdatahaniClick);
  connect(Bwebclose, &QPushButton::clicked, this, &TMainForm::BwebcloseClick);
  for (QFrame* panel : {Pgesture1, Pgesture2}) {
    // The area belongs to its panel and is deleted with it. No member keeps it; FormCreate finds
    // it again through GestureArea::Of.
    auto* area = new ui::GestureArea(panel, {ui::sgiLeft, ui::sgiRight, ui::sgiCheck, ui::sgiChevronDown});
    connect(area, &ui::GestureArea::Gesture, this, panel == Pgesture1 ? &TMainForm::Pgesture1Gesture : &TMainForm::Pgesture2Gesture);
  }
  // Passes the terminal setting on to the check box instead of writing the option itself; item 1
  // means on, and the box's toggled handler takes it from there.
  connect(CBautoload, &QComboBox::activated, this, [this](int i) { CBautokobetuload->setChecked(i == 1); });
  // The item index is itself the stored setting, so the order of items in this list must match the
  // values of schoolCheck. The same holds for CBtosyoauto and tosyoMode, while the yes/no lists
  // below store whether the index differs from 0.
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
  // Position i in CBindex and in indexSettings.on stands for the same index item, so the two
  // arrays must keep one order. A click changes the setting in memory at once, before the save
  // button is pressed.
  for (int i = 0; i < store::kIndexItemCount; ++i)
    connect(CBindex[static_cast<size_t>(i)], &QCheckBox::clicked, this,
            [this, i](bool on) { program_.indexSettings.on[static_cast<size_t>(i)] = on; });
  connect(N14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(LBsai, &QListWidget::itemClicked, this, &TMainForm::LBsaiClick);
  connect(BsaiOK, &QPushButton::clicked, this, &TMainForm::BsaiOKClick);
  connect(BsaiDEL, &QPushButton::clicked, this, &TMainForm::BsaiDELClick);
  connect(BsaiKOUSIN, &QPushButton::clicked, this, &TMainForm::BsaiKOUSINClick);
  connect(N22, &QAction::triggered, this, &TMainForm::N22Click);
  // The duplicate-copy editor and the web holdings upload are waited for; the group list is read again.
  connect(N9, &QAction::triggered, this, [this] {
    // The window waits until the other program has ended, because that program can change the
    // groups. Item 0 stays while the rest is removed at index 1: a list of 新規グループ, 3 and 5 first
    // loses 3, then 5, and is filled again from the stored groups.
    platform::StartProgram(QStringLiteral("lx4hukuhon"), QString(), platform::StartKind::Wait);
    while (CBhukuref->count() > 1) CBhukuref->removeItem(1);
    for (int group : store::ListHukubaseGroups()) CBhukuref->addItem(QString::number(group));
  });
  WEB2->setToolTip(QStringLiteral("今開いている｛書誌登録修正｝を開いた状態で、｛Web所蔵｝を開きます。"));
  connect(WEB2, &QAction::triggered, this,
          [] { platform::StartProgram(QStringLiteral("lx4websyozou"), QString(), platform::StartKind::Wait); });
  connect(N24, &QAction::triggered, this, &TMainForm::N24Click);
  connect(edit(QStringLiteral("Ebunrui")), &QLineEdit::editingFinished, this, &TMainForm::EbunruiExit);
  connect(CBbunE, &QCheckBox::clicked, this, [this](bool on) { program_.options.bunE = on; });
  connect(CBbunC, &QCheckBox::clicked, this, [this](bool on) { program_.options.bunC = on; });
  // The number tells the shared handler which author button was pressed: 1 is beside EwriterN, 2
  // beside Ewriter2N and 3 beside Ewriter3N.
  connect(Btenkyo_w1, &QPushButton::clicked, this, [this] { BtenkyoWriterClick(1); });
  connect(Btenkyo_w2, &QPushButton::clicked, this, [this] { BtenkyoWriterClick(2); });
  connect(Btenkyo_3, &QPushButton::clicked, this, [this] { BtenkyoWriterClick(3); });
  connect(Btenkyo_k, &QPushButton::clicked, this, &TMainForm::BtenkyokClick);
  connect(Bkihonset, &QPushButton::clicked, this, &TMainForm::BkihonsetClick);
  connect(Bkobetuset, &QPushButton::clicked, this, &TMainForm::BkobetusetClick);
  connect(CBhukuref, &QComboBox::activated, this, [this](int) { CBhukurefClick(); });
  connect(edit(QStringLiteral("Ehukuhon")), &QLineEdit::returnPressed, this, &TMainForm::EhukuhonKeyPress);
  connect(Bdelhukuhon, &QPushButton::clicked, this, &TMainForm::BdelhukuhonClick);
}

// Sees events before the watched control does and mostly just observes them, passing them on at
// the end. The exception is Enter in a list, which is consumed. The handlers called from here
// therefore run before the control has processed the event.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && floating_.contains(static_cast<QWidget*>(watched))) {
    auto* w = static_cast<QWidget*>(watched);
    // No layout sizes a floating panel, so it is fitted to its contents each time it is shown,
    // then raised above the form it covers.
    w->adjustSize();
    w->raise();
  }
  if (event->type() == QEvent::FocusIn && watched == Eznum) EznumEnter();
  if (event->type() == QEvent::MouseButtonPress && watched == Ejan) EjanClick();
  if (auto* e = qobject_cast<QLineEdit*>(watched)) {
    const QString name = e->objectName();
    // A field has a non-empty ReadingFieldOf when a reading belongs to it. Entering and leaving
    // such a field are both reported, so that a reading can be followed between the two. The
    // reading fields EbookY and EwriterY are handled just on leaving.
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
    // The mark is set at the key press itself, whether or not the key changes the text.
    // EndInPlaceOf clears it again before leaving.
    if (store::KeyRaisesUnsavedEntry(name)) program_.unsavedEntry = true;
    // The field has not received the key yet, so the handler finds the old text: typing 0 after 1
    // lets it see 1, not 10. Comparing the pointer as well as the name keeps another object with
    // the same name from triggering it.
    if (name == QLatin1String("Eszei") && watched == edit(name)) EszeiKeyPress();
    if (name == QLatin1String("Ewari") && watched == edit(name)) EwariKeyPress();
    // Covers the main and the keypad Enter key, and a key delivered either to the list or to the
    // edit inside it.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && fields_.lists().contains(name) &&
        (watched == list(name) || watched == list(name)->lineEdit())) {
      if (name == QLatin1String("CBmise")) CBmiseKeyPress();
      else CodeListEnter(name);
      // Consuming the key keeps the combo box from acting on Enter itself after the typed code has
      // been handled here.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- copying -----------------------------------------------------------------------------------------

void TMainForm::ControlsToForm() { fields_.ToForm(program_.form); }

// Shows the program's form in the window, including the labels and arrows that do not belong to
// fields_. It overwrites what the user typed, so ControlsToForm has to come first wherever typed
// text must survive.
void TMainForm::FormToControls() {
  const Form& f = program_.form;
  fields_.ToControls(f);
  Lznum->setText(f.Lznum);
  SetUpDown(UDzei, f.Eszei);
  SetUpDown(UDwari, f.Ewari);
  Lkari->setText(f.SBhelpPanel1);
  Bndlsai->setVisible(program_.showNdlResearch);
  Lhatnum->setText(f.Lhatnum);
}

// ---- start, activation, close ------------------------------------------------------------------------

void TMainForm::FormCreate() {
  // The steps can end in three ways. A refused start sets ended_, and activation then does
  // nothing. A failed start sets startFailure and started_, so that activation can deal with the
  // failure. A full start reaches the last line with the form loaded and the record area locked.
  CZtouroku& p = program_;
  QString message;
  // The terminal number and this program's records come first: the launch record is keyed by the number.
  ReadZtourokuTerminalSettings(p.session, p.options, &message);
  if (!message.isEmpty()) Show(message);
  // Log settings and the start line, school and system settings, the build check, the launch record.
  if (!frame_->FormCreate()) {
    // started_ stays false here, so FormCloseQuery lets the window close without its closing
    // sequence, and FormActivate returns at once.
    ended_ = true;
    return;
  }
  // Runs after the frame's start, which reads the log settings, because a missing list is logged.
  // A failure recorded here does not stop the method; activation picks up startFailure.
  LoadHandoffFiles(p);
  // For order receiving, web hand-off and number start, registering and leaving go through the
  // panel of that mode. The general commands are switched off so that they cannot bypass the
  // hand-off. Lending correction keeps them.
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
    // Marks the start as done even though it failed, so activation and closing take their normal
    // route with startFailure set to 3. The settings below are not read in this case.
    started_ = true;
    return;
  }
  Lschoolnum->setText(p.session.school.schoolNumberText);
  Lwebschoolnum->setText(QStringLiteral("学校番号：") + p.session.school.schoolNumberText);
  const int rc = ReadRegistrationSettings(p, &message);
  if (rc < 0) {
    const QString detail = frame::kSystemSettingsPath;
    // The comma joins logging and the failure code into one statement of the branch. Result -2
    // becomes failure 4, -3 becomes 5 and any other negative result 6. For the last one the
    // message is replaced by the text about missing system settings.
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
  // A place an earlier run on this PC reserved and never registered (it ended without its close) is free
  // again, and so are those of an import run of this PC that was killed.
  store::GiveBackUnfinishedPlace(p.session);
  store::GiveBackPlacesOfEndedImports(p.session);
  if (p.makerWebOff) Lidhttp->setText(QStringLiteral("◇"));
  p.rememberedTaxRate = ReadTaxRateFile();
  p.today = store::MakeTodayText();
  LoadCodeTablesIntoForm(p);
  if (p.options.autoLoad) LoadKobetuSettings(p, 0);
  // The box starts unchecked, so this raises toggled just when the option is on, and
  // CBautokobetuloadClick then runs during the start.
  CBautokobetuload->setChecked(p.options.autoLoad);
  // Reads the stored base data into the state first; the label below takes the last material
  // number from there.
  store::ReadEbase(p.state);
  Llastzn->setText(QString::number(p.state.ebase.lastMaterialNumber));
  store::LoadIndexWordSettings(p);
  // Appends the existing groups behind the fixed first item, which stands for a new group.
  for (int group : store::ListHukubaseGroups()) CBhukuref->addItem(QString::number(group));
  CBbunE->setChecked(p.options.bunE);
  CBbunC->setChecked(p.options.bunC);
  ShowIndexSettings();
  ShowTerminalPanel();
  for (QFrame* panel : {Pgesture1, Pgesture2}) {
    panel->setVisible(p.session.touchMode == 1);
    ui::GestureArea::Of(panel)->setActive(p.session.touchMode == 1);
  }
  // webState has to be prepared first, because its mode is the starting value for the session's
  // send mode in the next step.
  weblookup::PrepareWebSyozouUrl(p.session.school, p.webState);
  SetWebSyozouMode(p, p.webState.mode);
  // With mode 0 at the start there is nothing to configure or upload, so the mode menu and the
  // bulk upload disappear. The test is made once here; a later switch to mode 0 does not pass
  // through it.
  if (p.webSyozouMode == 0) {
    webModeMenu->menuAction()->setVisible(false);
    WEB2->setVisible(false);
  }
  ShowWebMode();
  ShowPlaceLabels();
  // Copies the loaded settings and code tables to the screen, so it has to follow the steps above
  // that fill the form.
  FormToControls();
  Popac->setVisible(p.options.ndlSearch);
  Pndluse->setVisible(p.options.ndlSearch);
  // The panels of the individual modes start hidden, and FormActivate then shows the one that
  // belongs to the mode. Pweb is different: it depends on the send mode and appears for mode 1,
  // the real-time sending.
  Phat->hide();
  Pweb->setVisible(p.webSyozouMode == 1);
  Pwebkensaku->hide();
  Pkasiitiran->hide();
  Ptouroku->hide();
  // The record pages stay locked until a material number is open, so nothing can be typed into an
  // entry that has no place. A number start unlocks them in FormActivate.
  Psyosi->setEnabled(false);
  SetRegisterCommands(false);
  started_ = true;
}

void TMainForm::FormActivate() {
  // The window is activated again whenever it regains the focus, but the mode must be opened just
  // once. After a refused start nothing may be opened at all.
  if (activated_ || ended_) return;
  activated_ = true;
  CZtouroku& p = program_;
  // A start failure recorded by FormCreate is handed over here. When the call returns false, the
  // mode is not opened.
  if (!registrationwindow::OpenActivation(this, p.startFailure, *frame_, PCbase, PCkobetu, p)) return;
  // Kept for the end of the method, where an entry that was opened by its number is noted once its
  // final state is on the screen.
  const bool calledUp = p.numberStartFlag;
  if (p.numberStartFlag) {
    if (OpenNumberStart(p, [this] { return AskContinueWhenLocked(); }) != 0) {
      Show(kCannotCorrectText);
      // The program ends at once, without the close sequence; it leaves neither its launch-record line
      // nor a record-edit lock behind.
      LetGoOfEntry(p);
      frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 101, 0, QString());
      // Must be set before close, because FormCloseQuery then agrees at once and asks nothing
      // about an entry that was never opened.
      closing_ = true;
      ended_ = true;
      close();
      return;
    }
    // Opening the number has filled the form and the place data, so both are shown before the
    // pages are unlocked and the title field gets the focus.
    ShowPlaceLabels();
    FormToControls();
    Psyosi->setEnabled(true);
    edit(QStringLiteral("EbookN"))->setFocus();
  }
  switch (p.mode) {
    case EntryMode::OrderReceiving: {
      Phat->show();
      // Entry 0 is the first order of the hand-off list. If it cannot be read there is nothing to
      // receive, so after the message this program gives way to lx4hat.
      if (store::LoadHatEntry(p.orderQueue, 0, p.form) < 0) {
        Show(kHatMissingText);
        EndInPlaceOf(QStringLiteral("lx4hat"), QStringLiteral("z"));
        return;
      }
      FormToControls();
      Show(kHatIncompleteText);
      // The general close button is off while a hand-off is running; the interrupt button of the
      // mode's panel is the way out.
      BBclose->setEnabled(false);
      Bhatsave->setEnabled(true);
      break;
    }
    case EntryMode::WebHandoff:
      Lwebkensaku->setText(QStringLiteral("このデータはWEB検索からの登録です。"));
      Pwebkensaku->show();
      ShowWebDataPage(p);
      FormToControls();
      BBclose->setEnabled(false);
      break;
    case EntryMode::LendingCorrection:
      Lwebkensaku->setText(QStringLiteral("このデータは貸出状況からの書誌修正です。"));
      Pkasiitiran->show();
      BBclose->setEnabled(false);
      // Opens the first item of the lending list. The same step is meant for each following item,
      // so nothing particular to the first one is done here.
      LendingNext();
      break;
    case EntryMode::NumberStart: {
      // Indexed by numberStartKind: kind 1 takes the text for a book search, kind 2 the one for
      // the holdings and kind 4 the one for data maintenance. Entries 0 and 3 are empty
      // placeholders that keep the positions right.
      static const QString notices[] = {QString(), QStringLiteral("このデータは書誌検索からの修正です。"),
                                        QStringLiteral("このデータは蔵書資料からの修正です。"), QString(),
                                        QStringLiteral("このﾃﾞｰﾀはﾃﾞｰﾀﾒﾝﾃﾅﾝｽからの修正です。")};
      if (p.numberStartKind >= 1 && p.numberStartKind <= 4) {
        Bwktouroku->setEnabled(true);
        // Kind 3 keeps the notice already in the program state, so its empty table entry is never
        // shown.
        if (p.numberStartKind != 3) p.notice = notices[p.numberStartKind];
        Lwebkensaku->setText(p.notice);
        Pwebkensaku->show();
        Ejan->setEnabled(true);
        Bjanenter->setEnabled(true);
        BBclose->setEnabled(false);
      }
      break;
    }
    case EntryMode::Normal: Ptouroku->show(); break;
  }
  // Done after the mode has filled the pages, so that the lookup field offers the ISBN of the
  // entry now on screen. An entry without ISBN leaves the lookup field as it is.
  if (!edit(QStringLiteral("Eisbn"))->text().isEmpty()) Ejan->setText(edit(QStringLiteral("Eisbn"))->text());
  Bwebtouroku->setEnabled(false);
  if (calledUp) {
    // The controls are copied back first, so that the form holds the values as the widgets show
    // them when the called-up entry is noted.
    ControlsToForm();
    store::NoteCalledUp(p);
  }
}

// Returns true when the window may close. It agrees at once if another path has already set
// closing_ or if the start was never completed. Otherwise CloseWindow runs the shared closing
// steps, with one callback that registers the entry and reports whether that went through, and one
// that names the program to start afterwards.
bool TMainForm::FormCloseQuery() {
  if (closing_ || !started_) return true;
  return registrationwindow::CloseWindow(
      this, program_, fields_, *frame_, closing_, [this] { return !Stopped(RegisterSequence(0, 14, 15)); },
      [this] { return RestartTarget(program_); });
}

// Used when a hand-off cannot continue. The caller must return right after it, because the entry
// has been let go and the window is closing.
void TMainForm::EndInPlaceOf(const QString& program, const QString& argument) {
  // Ends without the close sequence: the launch record line goes, the caller takes this program's place.
  program_.unsavedEntry = false;
  LetGoOfEntry(program_);
  frame::UpdateKidouRecord(program_.session, program_.session.terminalNumber, 101, 0, QString());
  // Both flags are set before close: closing_ lets FormCloseQuery agree without questions, and
  // ended_ keeps a late activation from opening anything.
  closing_ = true;
  ended_ = true;
  platform::StartProgram(program, argument, platform::StartKind::InPlace);
  close();
}

// Goes through the normal close, so an open entry is treated in the same way as with the close
// button of the window.
void TMainForm::N2Click() { close(); }

}  // namespace lx::ztouroku
