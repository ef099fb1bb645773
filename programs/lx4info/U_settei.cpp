/*
 * Presents the kiosk's settings in tabs and writes them to the settings file when a tab's save
 * button is pressed. The constructor only builds widgets; FormCreate loads the values and fills
 * table_, the map from row number to text that Save passes on, so it has to run before a save.
 * Option changes go to program_.settings at once, while the screen texts stay in their fields
 * until a Collect method copies them into table_. Showing the dialog stops the idle timers of the
 * three pages, and closing it restarts the one of the page that opened it.
 */
#include "U_settei.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "U_image.h"
#include "U_info.h"
#include "U_itiran.h"
#include "U_kasidasi.h"
#include "U_sintyaku.h"
#include "U_smypage.h"
#include "U_syousai.h"
#include "kiosk/KioskNewBooks.h"
#include "platform/CommaText.h"
#include "ui/Hints.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::info {

namespace {

const QString kSaveHint = QStringLiteral("インフォメーションの設定を更新保存します。");
// The slots of a screen are applied and saved together, empty fields included, so a field left
// blank becomes an empty text and does not fall back to the standard one.
const QString kPartialNote = QStringLiteral("一部分だけの設定はできません。");
const QString kNormalModeNote =
    QStringLiteral("通常モードでは、画面設定はできますが、変更表示はできません。Jrモードでのみ、画面の変更表示可能です。");

// What the dialog knows of each text screen: its tab, field and switch names, the labels and the slot
// fields' hints.
struct TextTab {
  const char* field;      // Eken, Esin, Ekasi, Eiti, Esyou
  const char* switchNO;   // RBkenchNO ...
  const char* switchOK;
  const char* switchLabel;
  const char* slotLabel;
  // Number of label-and-field column pairs the slots are spread over; it is a divisor in
  // BuildTextTab and must not be 0.
  int columns;
  // One hint for each slot, in slot order. BuildTextTab reads entry i - 1 for slot i without a
  // bounds check, so the list must be as long as SlotCountOf says.
  std::vector<const char*> hints;
};

// The rows stand in the order of the screen numbers, the same order as in SwitchCodeOf,
// SlotCountOf and the titles of BuildTextTab. The index is not checked, so callers must pass 0 to
// kTextScreens - 1.
const TextTab& TabOf(int screen) {
  static const TextTab tabs[kTextScreens] = {
      {"Eken", "RBkenchNO", "RBkenchOK", "画面の表示変更(40)：", "画面表示設定(41-49)：", 1,
       {"マウスでカナをクリックして下さい。", "検索語：", "別の検索語：", "別の検索語：", "検索結果一覧", "新着図書", "本を借りる", "一覧",
        "マイページ"}},
      {"Esin", "RBsinchNO", "RBsinchOK", "画面の表示変更(60)：", "画面表示設定(61-73)：", 1,
       {"総記", "哲学", "歴史", "社会", "理科", "工学", "仕事", "芸術", "英語", "小説", "検索", "貸出", "マイページ"}},
      {"Ekasi", "RBkasichNO", "RBkasichOK", "画面の表示変更(20)：", "画面表示設定(21-37)：", 1,
       {"今日は", "です。", "までに返却してね！", "貸出中", "今日の貸出", "今日の返却",
        "本を借りる時は、最初にあなたのカードのバーコードをスキャンして下さい。", "本を返却する時は、本のバーコードをスキャンして下さい。",
        "バーコードをスキャンしてね。", "まで借りることができます。", "この本は、返却箱に", "入れてね！", "調子が悪いので、", "先生を呼んでね！",
        "本をさがす", "新しい本", "読書記録"}},
      {"Eiti", "RBitiNO", "RBitiOK", "画面の表示変更(80)：", "画面表示設定(81-93)：", 1,
       {"検索資料一覧", "検索語", "冊", "見つかりました", "番号：", "登録番号：", "タイトル：", "シリーズ：", "著者：", "分類番号：", "出版年：",
        "受入年月日：", "戻る"}},
      {"Esyou", "RBsyouNO", "RBsyouOK", "画面の表示変更(100)：", "画面表示設定(101-131)：", 3,
       {"書誌詳細", "検索語：", "登録番号：", "書誌内容（タブ）", "書誌詳細（タブ）", "他校の資料（タブ）", "タイトル：", "タイトル・ヨミ",
        "シリーズ：", "シリーズ・ヨミ：", "著者：", "著者・ヨミ：", "出版者：", "出版年：", "分類番号：", "定価：", "版別：", "別置く名：",
        "本棚：", "禁帯/可貸：", "タイトル２：", "タイトル２・ヨミ：", "著者２：", "著者２・ヨミ：", "原著者名：", "件名：", "件名・ヨミ：",
        "内容詳細：", "集録作品：", "著者詳細：", "戻る"}},
  };
  return tabs[screen];
}

// The button is made without a parent; the layout it is added to gives it one, and with that an
// owner.
QPushButton* Button(const QString& name, const QString& text, const QString& hint = QString()) {
  auto* b = new QPushButton(text);
  b->setObjectName(name);
  if (!hint.isEmpty()) ui::SetHint(b, hint);
  return b;
}

QRadioButton* Radio(const QString& name, const QString& text) {
  auto* r = new QRadioButton(text);
  r->setObjectName(name);
  return r;
}

QLabel* Title(const QString& text) {
  auto* l = new QLabel(text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Two radio buttons side by side in a group of their own.
QWidget* RadioPair(QRadioButton* a, QRadioButton* b) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  // The group is a child of the pair's widget and goes away with it. Each pair is exclusive by
  // itself, so the switch of one option cannot clear that of another.
  auto* group = new QButtonGroup(w);
  group->addButton(a);
  group->addButton(b);
  h->addWidget(a);
  h->addWidget(b);
  h->addStretch();
  return w;
}

}  // namespace

// Row number of a screen's switch in the settings table; slot n of the screen lies at this number
// plus n. The second screen has 60, so its slots 1 to 13 are rows 61 to 73. A number outside the
// range gives -1.
int SwitchCodeOf(int screen) {
  static const int codes[kTextScreens] = {40, 60, 20, 80, 100};
  return screen >= 0 && screen < kTextScreens ? codes[screen] : -1;
}

// Number of slot rows that follow the switch row. They must end before the next switch row: the
// third screen starts at 20 and ends at 20 + 17 = 37, below the 40 of the first. An unknown screen
// has 0 slots, so loops over it do nothing.
int SlotCountOf(int screen) {
  static const int counts[kTextScreens] = {9, 13, 17, 13, 31};
  return screen >= 0 && screen < kTextScreens ? counts[screen] : 0;
}

// Circled numbers lie in two separate Unicode runs: 1 gives U+2460 and 20 gives U+2473, then 21
// gives U+3251 and 35 gives U+325F. Other numbers come out as plain digits.
QString SlotMark(int n) {
  if (n >= 1 && n <= 20) return QString(QChar(0x245F + n));
  if (n >= 21 && n <= 35) return QString(QChar(0x3250 + (n - 20)));
  return QString::number(n);
}

// The position in this list is the choice that is kept in the settings and saved, so inserting or
// reordering entries would change the meaning of files already written. New choices belong at the
// end, together with their seconds in ApplyTimerChoice.
QStringList TimerChoiceTexts() {
  return {QStringLiteral("タイマーを使用しない"), QStringLiteral("１０秒"), QStringLiteral("２０秒"), QStringLiteral("３０秒"),
          QStringLiteral("６０秒"), QStringLiteral("３分"), QStringLiteral("５分"), QStringLiteral("１０分")};
}

// Builds the pages and connects their controls, but shows no stored value yet; that is the work of
// FormCreate. Both steps use the same member pointers, so every control must exist when the
// constructor ends.
TEnvDialog::TEnvDialog(CInfo& program, QWidget* parent) : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("TEnvDialog"));
  setWindowTitle(QStringLiteral("インフォメーションの設定"));
  resize(900, 640);
  auto* top = new QVBoxLayout(this);
  PCenv = new QTabWidget;
  PCenv->setObjectName(QStringLiteral("PCenv"));
  top->addWidget(PCenv, 1);
  // Each page scrolls where the screen is lower than the page, so that 閉じる, the mode and the hint bar below
  // the pages stay in view.
  const auto page = [](QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The page is stretched to the width of the tab and scrolls only when the space is smaller
    // than its minimum.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
  };

  // TSkihon is set to the page's content, not to the scroll area around it. The tab widget's own
  // page is the scroll area, so comparing currentWidget() with TSkihon would not match.
  PCenv->addTab(page(TSkihon = BuildBaseTab()), QStringLiteral("基本設定"));
  TSkihon->setObjectName(QStringLiteral("TSkihon"));

  // The new-arrivals tab also rebuilds the list.
  auto* rebuild = new QWidget;
  auto* rb = new QGridLayout(rebuild);
  rb->setContentsMargins(0, 12, 0, 0);
  rb->addWidget(new QLabel(QStringLiteral("新着データの再構成：")), 0, 0);
  rb->addWidget(new QLabel(QStringLiteral("現在の新着データから重複するデータを削除し、分類情報を再集計します。")), 0, 1);
  BnbookSai = Button(QStringLiteral("BnbookSai"), QStringLiteral("新着データを再構成する"),
                     QStringLiteral("現在の新着データを検査し、重複データや無効データを削除し、分類一覧を再集計します。新着の表示が不正の場合に実行して下さい。"));
  rb->addWidget(BnbookSai, 1, 1, Qt::AlignLeft);
  connect(BnbookSai, &QPushButton::clicked, this, &TEnvDialog::BnbookSaiClick);

  PCenv->addTab(page(TSkensaku = BuildTextTab(kSearchScreen, nullptr)), QStringLiteral("書誌の検索"));
  TSkensaku->setObjectName(QStringLiteral("TSkensaku"));
  PCenv->addTab(page(TSsintyaku = BuildTextTab(kNewBooksScreen, rebuild)), QStringLiteral("新着"));
  TSsintyaku->setObjectName(QStringLiteral("TSsintyaku"));
  PCenv->addTab(page(TSkasidasi = BuildKasiTab()), QStringLiteral("貸出"));
  TSkasidasi->setObjectName(QStringLiteral("TSkasidasi"));
  PCenv->addTab(page(TSitiran = BuildTextTab(kListScreen, nullptr)), QStringLiteral("書誌の一覧"));
  TSitiran->setObjectName(QStringLiteral("TSitiran"));
  PCenv->addTab(page(TSsyousai = BuildTextTab(kDetailScreen, nullptr)), QStringLiteral("書誌の詳細"));
  TSsyousai->setObjectName(QStringLiteral("TSsyousai"));
  TSmypageTab = new TSmypage(program_);
  PCenv->addTab(page(TSmypageTab), QStringLiteral("マイページ"));
  PCenv->setCurrentIndex(0);

  auto* bottom = new QHBoxLayout;
  Lmode = new QLabel(QStringLiteral("通常モード"));
  Lmode->setObjectName(QStringLiteral("Lmode"));
  bottom->addWidget(Lmode);
  bottom->addStretch();
  BBclose = Button(QStringLiteral("BBclose"), QStringLiteral("閉じる"));
  bottom->addWidget(BBclose);
  top->addLayout(bottom);
  SBhelp = new QStatusBar;
  SBhelp->setObjectName(QStringLiteral("SBhelp"));
  top->addWidget(SBhelp);
  ui::ShowHintsIn(this, SBhelp);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  // Enter in a field presses no button of the dialog.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  LX_NAME_CONTROLS(TSmypageTab);
}

QWidget* TEnvDialog::BuildBaseTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout(tab);
  g->addWidget(Title(QStringLiteral("◇インフォメーション全体の設定◇")), 0, 0, 1, 2);
  CBkidoupage = new QComboBox;
  CBkidoupage->setObjectName(QStringLiteral("CBkidoupage"));
  ui::SetHint(CBkidoupage, QStringLiteral("インフォメーションを起動した時、最初に表示される画面を指定します。"));
  g->addWidget(new QLabel(QStringLiteral("起動時の画面(0)：")), 1, 0);
  g->addWidget(CBkidoupage, 1, 1);
  // `activated` comes from a choice made by the user, not from setCurrentIndex, so filling the box
  // in FormCreate or FillStartPages does not write back to the settings. The same holds for the
  // timer boxes below.
  connect(CBkidoupage, &QComboBox::activated, this, [this](int index) { program_.settings.startPage = index; });

  const struct {
    QComboBox** box;
    const char* name;
    const char* label;
    const char* hint;
    // 0 search, 1 new arrivals, 2 lending; selects the settings field to change and is handed to
    // ApplyTimerChoice.
    int screen;
  } timers[] = {{&CBkentimer, "CBkentimer", "検索画面切り替えのタイマー(1)：", "書誌検索画面で、画面を自動的に閉じるまでの時間を指定します･", 0},
                {&CBsintimer, "CBsintimer", "新着画面切り替えのタイマー(2)：", "新着画面で、画面を自動的に閉じるまでの時間を指定します･", 1},
                {&CBkasitimer, "CBkasitimer", "貸出画面切り替えのタイマー(3)：", "貸出画面で、画面を自動的に閉じるまでの時間を指定します･", 2}};
  int row = 2;
  for (const auto& t : timers) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(t.name));
    box->addItems(TimerChoiceTexts());
    ui::SetHint(box, QString::fromUtf8(t.hint));
    *t.box = box;
    g->addWidget(new QLabel(QString::fromUtf8(t.label)), row, 0);
    g->addWidget(box, row++, 1);
    // Copied to a local because the lambda outlives this function, while `t` refers to an entry of
    // a local array.
    const int screen = t.screen;
    connect(box, &QComboBox::activated, this, [this, screen](int index) {
      int& choice = screen == 0 ? program_.settings.searchTimerChoice
                    : screen == 1 ? program_.settings.newBooksTimerChoice
                                  : program_.settings.lendingTimerChoice;
      choice = index;
      // The choice is only an index; this call brings the derived timer setting into line, so the
      // new time counts without a restart or a save.
      ApplyTimerChoice(program_.settings, screen);
    });
  }
  g->addWidget(new QLabel(QStringLiteral("上記タイマーの設定は、「初期画面」では無効になります。")), row++, 1);

  RBmypgOK = Radio(QStringLiteral("RBmypgOK"), QStringLiteral("使用する"));
  RBmypgNO = Radio(QStringLiteral("RBmypgNO"), QStringLiteral("使用しない"));
  for (QRadioButton* r : {RBmypgOK, RBmypgNO}) ui::SetHint(r, QStringLiteral("マイページを利用するかしないかを指定します。"));
  g->addWidget(new QLabel(QStringLiteral("マイページの利用(5)：")), row, 0);
  g->addWidget(RadioPair(RBmypgOK, RBmypgNO), row++, 1);
  // `clicked` is not emitted by setChecked, so loading the values in FormCreate does not run these
  // handlers.
  connect(RBmypgOK, &QRadioButton::clicked, this, [this] { program_.settings.useMypage = 1; });
  connect(RBmypgNO, &QRadioButton::clicked, this, [this] { program_.settings.useMypage = 0; });

  // Window states of the kiosk's windows.
  CBwin_state = new QCheckBox(QStringLiteral("起動時にウィンドウ状態を復元する"));
  CBwin_state->setObjectName(QStringLiteral("CBwin_state"));
  ui::SetHint(CBwin_state, QStringLiteral("設定したウィンドウ状態を復元します。"));
  CBwin_move = new QCheckBox(QStringLiteral("終了時のウィンドウ状態を保存する"));
  CBwin_move->setObjectName(QStringLiteral("CBwin_move"));
  ui::SetHint(CBwin_move, QStringLiteral("変更したウィンドウ状態を保存します。"));
  Bwin_kaijo = Button(QStringLiteral("Bwin_kaijo"), QStringLiteral("保存状態を解除"));
  g->addWidget(CBwin_state, row++, 1);
  g->addWidget(CBwin_move, row++, 1);
  g->addWidget(Bwin_kaijo, row++, 1, Qt::AlignLeft);
  connect(CBwin_move, &QCheckBox::clicked, this, [this](bool checked) {
    // A true result also concerns the restore option, so its box is ticked to match, with its
    // signals held back.
    if (CBwin_moveClick(program_.windows, switches_, checked)) {
      const QSignalBlocker quiet(CBwin_state);
      CBwin_state->setChecked(true);
    }
  });
  connect(CBwin_state, &QCheckBox::clicked, this, [this](bool checked) {
    // A true result makes the dialog's present position and size the stored ones, under the
    // dialog's own window number.
    if (CBwin_stateClick(program_.windows, switches_, checked))
      SaveKioskState(program_.windows, kEnvWindow, BoundsOf(this));
  });
  connect(Bwin_kaijo, &QPushButton::clicked, this, [this] {
    Bwin_kaijoClick(program_.windows);
    const QSignalBlocker quiet(CBwin_state);
    CBwin_state->setChecked(false);
    // With restoring switched off, this refreshes the box and returns before the window would be
    // moved or resized.
    ApplyEnvState();
  });

  Bsavebase = Button(QStringLiteral("Bsavebase"), QStringLiteral("設定を保存"), kSaveHint);
  g->addWidget(Bsavebase, row++, 1, Qt::AlignRight);
  // `row` now stands one past the last used row; giving that empty row the stretch keeps the
  // settings together at the top.
  g->setRowStretch(row, 1);
  connect(Bsavebase, &QPushButton::clicked, this, &TEnvDialog::BsavebaseClick);
  return tab;
}

// Builds the options that only the lending page has and passes them as `extra` to BuildTextTab,
// which places them above the texts for this screen.
QWidget* TEnvDialog::BuildKasiTab() {
  // The lending options above the lending page's text texts.
  auto* options = new QWidget;
  auto* g = new QGridLayout(options);
  g->setContentsMargins(0, 0, 0, 0);
  EkasisyoriT = new QLineEdit;
  EkasisyoriT->setObjectName(QStringLiteral("EkasisyoriT"));
  EkasimsgT = new QLineEdit;
  EkasimsgT->setObjectName(QStringLiteral("EkasimsgT"));
  int row = 0;
  for (auto [edit, label] : {std::pair{EkasisyoriT, "貸出処理の復帰タイマー(11)："}, std::pair{EkasimsgT, "処理後のメッセージ表示タイマー(12)："}}) {
    edit->setMaximumWidth(80);
    g->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit);
    h->addWidget(new QLabel(QStringLiteral("秒")));
    h->addStretch();
    g->addWidget(w, row++, 1);
  }
  // Seconds by the C library's rule (not a number: 0); the tick counts are four a second.
  connect(EkasisyoriT, &QLineEdit::textChanged, this, [this](const QString& text) {
    program_.settings.lendingReturnSeconds = platform::FieldInt(text);
    // Runs at every change of the text, so typing 15 first sets 1 second and 4 ticks, then 15
    // seconds and 60 ticks. Both values must be set together, since the ticks are not saved and
    // exist only as derived from the seconds.
    program_.settings.lendingReturnTicks = 4 * program_.settings.lendingReturnSeconds;
  });
  connect(EkasimsgT, &QLineEdit::textChanged, this, [this](const QString& text) {
    program_.settings.lendingMessageSeconds = platform::FieldInt(text);
    program_.settings.lendingMessageTicks = 4 * program_.settings.lendingMessageSeconds;
  });
  RBerrkasiNO = Radio(QStringLiteral("RBerrkasiNO"), QStringLiteral("中止"));
  RBerrkasiOK = Radio(QStringLiteral("RBerrkasiOK"), QStringLiteral("貸し出す"));
  RBmitoukasiNO = Radio(QStringLiteral("RBmitoukasiNO"), QStringLiteral("中止"));
  RBmitoukasiOK = Radio(QStringLiteral("RBmitoukasiOK"), QStringLiteral("貸し出す"));
  g->addWidget(new QLabel(QStringLiteral("書誌エラー時の貸し出し(14)：")), row, 0);
  g->addWidget(RadioPair(RBerrkasiNO, RBerrkasiOK), row++, 1);
  g->addWidget(new QLabel(QStringLiteral("未登録資料の貸し出し(15)：")), row, 0);
  g->addWidget(RadioPair(RBmitoukasiNO, RBmitoukasiOK), row++, 1);
  connect(RBerrkasiOK, &QRadioButton::clicked, this, [this] { program_.settings.lendOnRecordError = 1; });
  connect(RBerrkasiNO, &QRadioButton::clicked, this, [this] { program_.settings.lendOnRecordError = 0; });
  connect(RBmitoukasiOK, &QRadioButton::clicked, this, [this] { program_.settings.lendUnregistered = 1; });
  connect(RBmitoukasiNO, &QRadioButton::clicked, this, [this] { program_.settings.lendUnregistered = 0; });
  return BuildTextTab(kLendingScreen, options);
}

// Builds the page of one text screen: the switch between standard and changed texts, one field for
// each slot, and the buttons. It also fills switchNO, switchOK and slotFields for that screen,
// which the loading, applying and saving code relies on, so it must run once for each screen
// before FormCreate.
QWidget* TEnvDialog::BuildTextTab(int screen, QWidget* extra) {
  static const char* titles[kTextScreens] = {"◇書誌を検索する画面の設定◇", "◇新着案内画面の設定◇", "◇貸出画面の設定◇",
                                             "◇書誌の一覧ページの設定◇", "◇書誌詳細画面の設定◇"};
  const TextTab& t = TabOf(screen);
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  v->addWidget(Title(QString::fromUtf8(titles[screen])));
  if (screen == kLendingScreen && extra) v->addWidget(extra);

  auto* sw = new QHBoxLayout;
  sw->addWidget(new QLabel(QString::fromUtf8(t.switchLabel)));
  switchNO[screen] = Radio(QString::fromLatin1(t.switchNO), QStringLiteral("標準表示"));
  switchOK[screen] = Radio(QString::fromLatin1(t.switchOK), QStringLiteral("変更表示"));
  if (screen == kSearchScreen) {
    ui::SetHint(switchNO[screen], QStringLiteral("標準の画面表示を利用します。"));
    ui::SetHint(switchOK[screen], QStringLiteral("この画面で設定した画面表示を使用します。"));
  }
  sw->addWidget(RadioPair(switchNO[screen], switchOK[screen]), 1);
  v->addLayout(sw);
  // The handlers pass 0 for the standard texts and 1 for the changed ones, the same values that
  // are kept in the settings and written to the switch row.
  connect(switchNO[screen], &QRadioButton::clicked, this, [this, screen] { SwitchClick(screen, 0); });
  connect(switchOK[screen], &QRadioButton::clicked, this, [this, screen] { SwitchClick(screen, 1); });

  v->addWidget(new QLabel(QString::fromUtf8(t.slotLabel)));
  v->addWidget(new QLabel(kPartialNote));
  auto* grid = new QGridLayout;
  const int n = SlotCountOf(screen);
  // Rounded up so that the last column takes the shorter rest: 31 slots in 3 columns give (31 + 2)
  // / 3 = 11, that is 11, 11 and 9 fields.
  const int perColumn = (n + t.columns - 1) / t.columns;
  for (int i = 1; i <= n; ++i) {
    auto* e = new QLineEdit;
    // The number is padded to two digits, so slot 3 of the search screen is named Eken03.
    e->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(t.field)).arg(i, 2, 10, QLatin1Char('0')));
    ui::SetHint(e, QString::fromUtf8(t.hints[static_cast<size_t>(i - 1)]));
    // Appended in slot order, so slot n is found at index n - 1. Building the same screen twice
    // would append a second set and leave the readers on the first.
    slotFields[screen] << e;
    // Columns are filled from top to bottom. With 11 to a column, slot 13 gets col 1 and r 1, so
    // its mark goes to grid column 2 and its field to column 3.
    const int col = (i - 1) / perColumn, r = (i - 1) % perColumn;
    grid->addWidget(new QLabel(SlotMark(i)), r, col * 2);
    grid->addWidget(e, r, col * 2 + 1);
  }
  v->addLayout(grid);
  auto* note = new QLabel(kNormalModeNote);
  note->setWordWrap(true);
  v->addWidget(note);

  auto* buttons = new QHBoxLayout;
  // Stays null for the list and detail screens, which have no picture button; the check below
  // skips it then.
  QPushButton* picture = nullptr;
  QPushButton* save = nullptr;
  switch (screen) {
    case kSearchScreen:
      picture = BimageKen = Button(QStringLiteral("BimageKen"), QStringLiteral("イメージ表示"));
      save = BsaveKEN = Button(QStringLiteral("BsaveKEN"), QStringLiteral("設定を保存"), kSaveHint);
      connect(BsaveKEN, &QPushButton::clicked, this, &TEnvDialog::BsaveKENClick);
      // The number selects the picture and is also the index of its entry in the picture window's
      // box.
      connect(BimageKen, &QPushButton::clicked, this, [this] { BimageClick(0); });
      break;
    case kNewBooksScreen:
      picture = BimageSin = Button(QStringLiteral("BimageSin"), QStringLiteral("イメージ表示"));
      save = BsaveSIN = Button(QStringLiteral("BsaveSIN"), QStringLiteral("設定を保存"), kSaveHint);
      connect(BsaveSIN, &QPushButton::clicked, this, &TEnvDialog::BsaveSINClick);
      connect(BimageSin, &QPushButton::clicked, this, [this] { BimageClick(1); });
      break;
    case kLendingScreen:
      picture = BimageKasi = Button(QStringLiteral("BimageKasi"), QStringLiteral("イメージ表示"));
      save = BsaveKASI = Button(QStringLiteral("BsaveKASI"), QStringLiteral("設定を保存"), kSaveHint);
      connect(BsaveKASI, &QPushButton::clicked, this, &TEnvDialog::BsaveKASIClick);
      connect(BimageKasi, &QPushButton::clicked, this, [this] { BimageClick(2); });
      break;
    case kListScreen:
      save = BsaveITIRAN = Button(QStringLiteral("BsaveITIRAN"), QStringLiteral("設定を保存"), kSaveHint);
      connect(BsaveITIRAN, &QPushButton::clicked, this, &TEnvDialog::BsaveITIRANClick);
      break;
    default:
      save = BsaveSYOUSAI = Button(QStringLiteral("BsaveSYOUSAI"), QStringLiteral("設定を保存"), kSaveHint);
      connect(BsaveSYOUSAI, &QPushButton::clicked, this, &TEnvDialog::BsaveSYOUSAIClick);
      break;
  }
  if (picture) buttons->addWidget(picture);
  buttons->addStretch();
  buttons->addWidget(save);
  v->addLayout(buttons);
  // For the other screens the extra part comes last; the new-arrivals tab has its rebuild button
  // there.
  if (screen != kLendingScreen && extra) v->addWidget(extra);
  v->addStretch();
  return tab;
}

// ---- creation, activation, closing ----

void TEnvDialog::FillStartPages() {
  // Clearing the box loses the selection, so the index is kept and set again. The third entry
  // exists only in the Jr mode; the list therefore has to be refilled when the mode may differ.
  const int shown = CBkidoupage->currentIndex();
  CBkidoupage->clear();
  CBkidoupage->addItems({QStringLiteral("書誌検索ページ"), QStringLiteral("新着案内ページ")});
  if (program_.jrMode) CBkidoupage->addItem(QStringLiteral("貸出ページ"));
  CBkidoupage->setCurrentIndex(shown);
}

// Loads the settings into the controls; the order of the steps matters. table_ must hold the main
// window's rows before the slot fields are filled from it, and the fields must be filled before
// ApplyCustomTexts reads them. The `created` flag is set last, because until then SwitchClick
// leaves the texts of the screens alone.
void TEnvDialog::FormCreate() {
  KioskSettings& s = program_.settings;
  // 1. The start page, and row 0 of the dialog's table.
  FillStartPages();
  // Needs the filled list: an index set on an empty box would select nothing.
  CBkidoupage->setCurrentIndex(s.startPage);
  table_.clear();
  // The start page comes from the settings; the copy of the main window's table further down
  // begins at row 1 and leaves this row as it is.
  table_[0] = QString::number(s.startPage);
  // 2. The timer choices; their seconds are set before any page's timer runs.
  CBkentimer->setCurrentIndex(s.searchTimerChoice);
  CBsintimer->setCurrentIndex(s.newBooksTimerChoice);
  CBkasitimer->setCurrentIndex(s.lendingTimerChoice);
  // Only the first three screens have a timer choice, so the loop ends at 3 and not at
  // kTextScreens.
  for (int screen = 0; screen < 3; ++screen) ApplyTimerChoice(s, screen);
  // 3. The radio buttons and the two seconds fields.
  (s.useMypage == 1 ? RBmypgOK : RBmypgNO)->setChecked(true);
  (s.lendOnRecordError == 1 ? RBerrkasiOK : RBerrkasiNO)->setChecked(true);
  (s.lendUnregistered == 1 ? RBmitoukasiOK : RBmitoukasiNO)->setChecked(true);
  for (int screen = 0; screen < kTextScreens; ++screen)
    (SwitchField(screen) == 1 ? switchOK[screen] : switchNO[screen])->setChecked(true);
  {
    // The fields show what was read; their change handlers would set the same values.
    const QSignalBlocker q1(EkasisyoriT), q2(EkasimsgT);
    // Without the blockers setText would run the textChanged handlers, unlike the combo boxes and
    // radio buttons, whose signals come from the user alone.
    EkasisyoriT->setText(QString::number(s.lendingReturnSeconds));
    EkasimsgT->setText(QString::number(s.lendingMessageSeconds));
  }
  // 4. Rows 1-149 of the main window's table.
  for (auto it = program_.table.constBegin(); it != program_.table.constEnd(); ++it)
    if (it.key() >= 1 && it.key() < kInfoCodes) table_[it.key()] = it.value();
  // 5. The slot fields.
  for (int screen = 0; screen < kTextScreens; ++screen)
    for (int n = 1; n <= SlotCountOf(screen); ++n)
      slotFields[screen][n - 1]->setText(table_.value(SwitchCodeOf(screen) + n));
  // 6. The screens' texts in the Jr mode: the Jr texts, then the staff's where a switch is on.
  if (program_.jrMode) {
    Lmode->setText(QStringLiteral("Jrモード"));
    // This pass covers every screen, so one whose switch is off shows the standard texts; the
    // second pass then overwrites those whose switch is on.
    for (int screen = 0; screen < kTextScreens; ++screen) ApplyDefaultTexts(screen);
    for (int screen = 0; screen < kTextScreens; ++screen)
      if (SwitchField(screen) == 1) ApplyCustomTexts(screen);
  }
  // 7. The admission years of the my-page tab.
  TSmypageTab->ListMypageYears();
  // 8. The window-state switch.
  if (program_.windows.save) {
    const QSignalBlocker quiet(CBwin_move);
    CBwin_move->setChecked(true);
  }
  // 9.
  switches_.created = true;
}

void TEnvDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Runs at each showing. The three page timers stand still while the staff work here, so no page
// times out behind the dialog; FormCloseQuery starts the right one again.
void TEnvDialog::FormActivate() {
  program_.idleTicks = 0;
  FillStartPages();
  if (mainForm) mainForm->Timerbase->stop();
  if (nbook) nbook->Timerbase->stop();
  if (kasi) kasi->Timerbase->stop();
  if (program_.windows.restore) ApplyEnvState();
}

// The dialog's kept bounds; the state box shows whether restoring is on (set quietly: its click handler
// is the staff's switch, not the applier's).
void TEnvDialog::ApplyEnvState() {
  // The bounds are fetched before the box is set, so the box shows the restore flag as it is after
  // this call. The bounds are used only when restoring is on.
  const frame::Bounds b = ApplyKioskState(program_.windows, kEnvWindow, BoundsOf(this));
  {
    const QSignalBlocker quiet(CBwin_state);
    CBwin_state->setChecked(program_.windows.restore);
  }
  if (!program_.windows.restore) return;
  resize(b.width, b.height);
  move(b.left, b.top);
}

// Closing is accepted without a question about unsaved changes. Options already changed stay in
// program_.settings and remain in force while the program runs, but the file keeps the old values.
void TEnvDialog::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

// Undoes FormActivate: the picture window is hidden and the idle count starts from zero again.
// Only the page that opened the dialog gets its timer back, as 0 main window, 1 new arrivals, 2
// lending; for another opener, or a window that does not exist, none is started.
void TEnvDialog::FormCloseQuery() {
  if (jpeg) jpeg->hide();
  program_.idleTicks = 0;
  if (program_.openerPage == 0 && mainForm) mainForm->RestartIdleTimer();
  else if (program_.openerPage == 1 && nbook) nbook->RestartIdleTimer();
  else if (program_.openerPage == 2 && kasi) kasi->RestartIdleTimer();
  KeepKioskWindow(program_.windows, kEnvWindow, this);
}

// ---- texts ----

int& TEnvDialog::SwitchField(int screen) {
  KioskSettings& s = program_.settings;
  switch (screen) {
    case kSearchScreen: return s.customSearchTexts;
    case kNewBooksScreen: return s.customNewBooksTexts;
    case kLendingScreen: return s.customLendingTexts;
    case kListScreen: return s.customListTexts;
    default: return s.customDetailTexts;
  }
}

// Collects the fields under their row numbers, for example the list screen's 13 fields as rows 81
// to 93. Empty fields are included as empty texts. An unknown screen gives an empty table, so
// inserting the result changes nothing.
SettingsTable TEnvDialog::SlotTexts(int screen) const {
  SettingsTable texts;
  if (screen < 0 || screen >= kTextScreens) return texts;
  for (int n = 1; n <= SlotCountOf(screen); ++n) texts[SwitchCodeOf(screen) + n] = slotFields[screen][n - 1]->text();
  return texts;
}

// A screen whose window does not exist is passed over silently.
void TEnvDialog::ApplyDefaultTexts(int screen) {
  switch (screen) {
    case kSearchScreen: if (mainForm) mainForm->SetDefaultSearchTexts(); break;
    case kNewBooksScreen: if (nbook) nbook->SetDefaultNbookTexts(); break;
    case kLendingScreen: if (kasi) kasi->SetDefaultKasiTexts(); break;
    case kListScreen: if (itiran) itiran->SetDefaultItiranTexts(); break;
    default: if (syousai) syousai->SetDefaultSyousaiTexts(); break;
  }
}

// The texts come straight from the fields, so what has been typed but not saved is shown as well.
// That lets the staff try out a text before saving it.
void TEnvDialog::ApplyCustomTexts(int screen) {
  const SettingsTable texts = SlotTexts(screen);
  switch (screen) {
    case kSearchScreen: if (mainForm) mainForm->SetCustomSearchTexts(texts); break;
    case kNewBooksScreen: if (nbook) nbook->SetCustomNbookTexts(texts); break;
    case kLendingScreen: if (kasi) kasi->SetCustomKasiTexts(texts); break;
    case kListScreen: if (itiran) itiran->SetCustomItiranTexts(texts); break;
    default: if (syousai) syousai->SetCustomSyousaiTexts(texts); break;
  }
}

void TEnvDialog::SwitchClick(int screen, int value) {
  if (screen < 0 || screen >= kTextScreens) return;
  // The setting changes in both modes, since the choice can be saved in either. Any value other
  // than 1 counts as 0.
  SwitchField(screen) = value == 1 ? 1 : 0;
  (value == 1 ? switchOK[screen] : switchNO[screen])->setChecked(true);
  // The texts change only in the Jr mode, and not while the creation sets the buttons.
  if (!switches_.created || !program_.jrMode) return;
  if (value == 1) ApplyCustomTexts(screen);
  else ApplyDefaultTexts(screen);
}

// ---- collecting and saving ----

void TEnvDialog::CollectBaseSettings() {
  const KioskSettings& s = program_.settings;
  table_[0] = QString::number(s.startPage);
  table_[1] = QString::number(s.searchTimerChoice);
  table_[2] = QString::number(s.newBooksTimerChoice);
  table_[3] = QString::number(s.lendingTimerChoice);
  table_[5] = s.useMypage == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// The seconds are stored without their ticks, which can be worked out again. The texts cover rows
// 21 to 37; inserting them replaces the rows of the same numbers and leaves the others untouched.
void TEnvDialog::CollectKasiSettings() {
  const KioskSettings& s = program_.settings;
  table_[11] = QString::number(s.lendingReturnSeconds);
  table_[12] = QString::number(s.lendingMessageSeconds);
  table_[14] = QString::number(s.lendOnRecordError);
  table_[15] = QString::number(s.lendUnregistered);
  table_[20] = QString::number(s.customLendingTexts);
  table_.insert(SlotTexts(kLendingScreen));
}

// Row 40 is the switch and rows 41 to 49 are the texts; the three methods below follow the same
// pattern from their own switch rows.
void TEnvDialog::CollectSearchTexts() {
  table_[40] = QString::number(program_.settings.customSearchTexts);
  table_.insert(SlotTexts(kSearchScreen));
}

void TEnvDialog::CollectNbookTexts() {
  table_[60] = QString::number(program_.settings.customNewBooksTexts);
  table_.insert(SlotTexts(kNewBooksScreen));
}

void TEnvDialog::CollectItiranTexts() {
  table_[80] = QString::number(program_.settings.customListTexts);
  table_.insert(SlotTexts(kListScreen));
}

void TEnvDialog::CollectSyousaiTexts() {
  table_[100] = QString::number(program_.settings.customDetailTexts);
  table_.insert(SlotTexts(kDetailScreen));
}

// Writes table_ and tells the staff the outcome. It collects nothing itself, so a caller must run
// its Collect method first or the previous values are written again. The result is returned
// unchanged: 0 means written, -1 that the file could not be written.
int TEnvDialog::Save() {
  const int r = SaveInfoSettings(program_.session, table_);
  if (r == 0) ui::ShowMessage(this, QStringLiteral("更新しました。"));
  else if (r == -1)
    ui::ShowError(this, windowTitle(), QStringLiteral("設定ファイルに書き込めませんでした！\n") + kInfoSettingsPath);
  return r;  // -999: the lock was not obtained; nothing written, nothing said
}

int TEnvDialog::BsavebaseClick() {
  CollectBaseSettings();
  return Save();
}

// The picture window is hidden whatever the save returned; the search and new-arrivals saves do
// the same.
int TEnvDialog::BsaveKASIClick() {
  CollectKasiSettings();
  const int r = Save();
  if (jpeg) jpeg->hide();
  return r;
}

int TEnvDialog::BsaveKENClick() {
  CollectSearchTexts();
  const int r = Save();
  if (jpeg) jpeg->hide();
  return r;
}

int TEnvDialog::BsaveSINClick() {
  CollectNbookTexts();
  const int r = Save();
  if (jpeg) jpeg->hide();
  return r;
}

// The list and detail screens have no picture, so these two saves leave the picture window alone.
int TEnvDialog::BsaveITIRANClick() {
  CollectItiranTexts();
  return Save();
}

int TEnvDialog::BsaveSYOUSAIClick() {
  CollectSyousaiTexts();
  return Save();
}

// ---- pictures and the rebuild ----

bool TEnvDialog::BimageClick(int picture) {
  if (!jpeg) return false;
  if (!jpeg->CBimageClick(picture)) {
    ui::ShowError(this, windowTitle(), QStringLiteral("画像ファイルを開けません。\n") + TJpegDialog::PicturePath(picture));
    return false;
  }
  jpeg->CBimage->setCurrentIndex(picture);
  jpeg->show();
  // The window may already be open behind the dialog, where show() alone would not bring it
  // forward.
  jpeg->raise();
  return true;
}

void TEnvDialog::BnbookSaiClick() {
  // A scattered or long list takes seconds on a share: the rebuild and the new reading of the list run off the
  // window's thread, which paints under the wait cursor and takes no command until they end (ui/LongJob.h).
  struct Rebuilt {
    // 0 means rebuilt and -1 failed; other values are reported to the staff as the data being in
    // use at another terminal.
    int rc = 0;
    kiosk::SintyakuRebuild report;
    kiosk::NewBooks books;  // the page's list, replaced by the one read after the rebuild
    int read = -1;  // no list read
  };
  // Shared by both functions given to the job, so the results live until the last of them is
  // released, even after this method has returned.
  auto r = std::make_shared<Rebuilt>();
  const bool reload = nbook != nullptr;
  // The job works on a copy, so the page's own list is not changed while it runs. Whether to
  // reload is also settled here, before the work leaves the window's thread.
  if (reload) r->books = nbook->books();
  frame::Session& session = program_.session;
  ui::LongJob::Of(this).Run(
      [&session, r, reload](ui::LongJob&) {
        // The list is read again only after a successful rebuild; otherwise `read` keeps its -1
        // and the page its old list.
        r->rc = kiosk::RebuildSintyaku(session, &r->report);
        if (r->rc == 0 && reload) r->read = kiosk::LoadSintyakuByClass(r->books);
      },
      [this, r] {
        // Widgets are touched in this second function, not in the work above. The list is moved
        // into the page, so r->books must not be used after this; the message below needs only the
        // counts in the report.
        if (r->rc == 0 && nbook) nbook->ShowSintyaku(std::move(r->books), r->read);
        if (r->rc == 0)
          ui::ShowMessage(this, QStringLiteral("新着データを再構成しました。\n%1 件中 重複 %2 件・無効 %3 件を削除し、%4 件を書き出しました。")
                                    .arg(r->report.read)
                                    .arg(r->report.duplicates)
                                    .arg(r->report.dropped)
                                    .arg(r->report.written));
        else if (r->rc == -1)
          ui::ShowMessage(this, QStringLiteral("新着データを再構成できませんでした！"));
        else
          ui::ShowMessage(this, QStringLiteral("新着データは、ほかの端末で使用中です。しばらくしてから実行して下さい。"));
      });
}

}  // namespace lx::info
