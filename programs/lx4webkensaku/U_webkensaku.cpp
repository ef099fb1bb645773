/*
 * Lays out the search form in the constructor, wires its buttons, Enter keys and menus, and turns
 * the typed values into one of two searches run by the shared program object. A standard-number
 * search fills program_.result and opens the detail window on it; a keyword search fills
 * program_.list and opens the list window, which is handed the detail window for its rows.
 * FormCreate runs near the end of the constructor and makes both windows after the frame's own
 * start has succeeded; otherwise their pointers stay null and started_ stays false. The current
 * mode lives in program_.searchMode, and ShowSearchMode brings the menu tick and the label into
 * line with it.
 */
#include "U_webkensaku.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "U_itiran.h"
#include "U_syousai.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/WebBuildList.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/EnterKey.h"
#include "ui/FormEvents.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/WaitCursor.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"

namespace lx::webkensaku {

namespace {


const QString kReadOnlyMenuText =
    QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！");

// Enter in an edit runs `enter`.
}  // namespace

// The order matters: the controls come first, then the frame and the menus, then the connections.
// FormCreate needs frame_, OPC, Lweb and CBlang, and the naming after it takes in the two windows
// it makes.
TMainForm::TMainForm(CWebkensaku& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kMainCaption);
  resize(640, 470);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* std = new QGroupBox(QStringLiteral("標準番号で検索"), central);
  auto* sl = new QGridLayout(std);
  RBisbn = new QRadioButton(QStringLiteral("ＩＳＢＮ・ＪＡＮ"), std);
  RBisbn->setChecked(true);
  Ehyouzyun = new QLineEdit(std);
  Ehyouzyun->setToolTip(QStringLiteral("半角数字でコードを入力して下さい。コードのハイフンは、入力不要です。"));
  Bhyouzyun = new QPushButton(QStringLiteral("エンターで検索"), std);
  Bkey3reset = new QPushButton(QStringLiteral("リセット"), std);
  Lkensakumode = new QLabel(std);
  sl->addWidget(RBisbn, 0, 0);
  sl->addWidget(Ehyouzyun, 0, 1);
  sl->addWidget(Bhyouzyun, 0, 2);
  sl->addWidget(Bkey3reset, 0, 3);
  sl->addWidget(Lkensakumode, 1, 1, 1, 3);
  layout->addWidget(std);

  auto* key = new QGroupBox(QStringLiteral("キーワードで検索"), central);
  auto* kl = new QGridLayout(key);
  RBkenmei = new QRadioButton(QStringLiteral("キーワード・全件"), key);
  RBkenmei->setChecked(true);
  RBtitle = new QRadioButton(QStringLiteral("タイトル"), key);
  RBtyosya = new QRadioButton(QStringLiteral("著者"), key);
  auto* items = new QHBoxLayout;
  for (QRadioButton* b : {RBkenmei, RBtitle, RBtyosya}) items->addWidget(b);
  kl->addLayout(items, 0, 0, 1, 4);
  Ekeyword = new QLineEdit(key);
  Ekeyword->setToolTip(QStringLiteral("ヒット件数が2000件になった場合、表示もれのデータがあります。「出版者」や「出版年」で絞り込んで再検索して下さい。"));
  Bkeyword = new QPushButton(QStringLiteral("エンターで検索"), key);
  Button1Bkey1reset = new QPushButton(QStringLiteral("リセット"), key);
  kl->addWidget(Ekeyword, 1, 0, 1, 2);
  kl->addWidget(Bkeyword, 1, 2);
  kl->addWidget(Button1Bkey1reset, 1, 3);
  kl->addWidget(new QLabel(QStringLiteral("出版者："), key), 2, 0);
  Epubc = new QLineEdit(key);
  kl->addWidget(Epubc, 2, 1);
  Bkey2reset = new QPushButton(QStringLiteral("リセット"), key);
  kl->addWidget(Bkey2reset, 2, 3);
  auto* years = new QHBoxLayout;
  Eikou = new QLineEdit(key);
  Eizen = new QLineEdit(key);
  Eitti = new QLineEdit(key);
  // Deduction of std::pair turns each literal into a const char16_t*, so the three pairs have one
  // type although the last caption is longer; the braced list would not compile with differing
  // types.
  for (auto [edit, caption] : {std::pair{Eikou, u"年 以降"}, std::pair{Eizen, u"年 以前"}, std::pair{Eitti, u"年 に一致"}}) {
    // Only the length is limited here. A year with other characters than digits is accepted by the
    // edit and refused later, when the search in SearchByKeyword returns -3.
    edit->setMaxLength(4);
    edit->setInputMask(QString());
    years->addWidget(edit);
    years->addWidget(new QLabel(QString::fromUtf16(caption), key));
  }
  kl->addWidget(new QLabel(QStringLiteral("出版年："), key), 3, 0);
  kl->addLayout(years, 3, 1, 1, 3);
  CBlang = new QComboBox(key);
  // The position in this list is the language number that SearchByKeyword puts into the query: 日本語
  // is 0, 全ての言語 is 1, その他の言語 is 12. Moving a caption changes what is asked for.
  CBlang->addItems({QStringLiteral("日本語"), QStringLiteral("全ての言語"), QStringLiteral("英語"), QStringLiteral("中国語"),
                    QStringLiteral("韓国語"), QStringLiteral("ドイツ語"), QStringLiteral("フランス語"), QStringLiteral("ロシア語"),
                    QStringLiteral("スペイン語"), QStringLiteral("イタリア語"), QStringLiteral("ラテン語"),
                    QStringLiteral("ポルトガル語"), QStringLiteral("その他の言語")});
  kl->addWidget(new QLabel(QStringLiteral("言語："), key), 4, 0);
  kl->addWidget(CBlang, 4, 1);
  // The sort radios are a group of their own: made in their box, so that ticking one leaves the search item.
  auto* sortBox = new QWidget(key);
  auto* sort = new QHBoxLayout(sortBox);
  RBodnew = new QRadioButton(QStringLiteral("新しい順"), sortBox);
  RBodnew->setChecked(true);
  RBodold = new QRadioButton(QStringLiteral("古い順"), sortBox);
  RBodtitleA = new QRadioButton(QStringLiteral("タイトル昇順"), sortBox);
  RBodtitleD = new QRadioButton(QStringLiteral("タイトル降順"), sortBox);
  for (QRadioButton* b : {RBodnew, RBodold, RBodtitleA, RBodtitleD}) sort->addWidget(b);
  kl->addWidget(new QLabel(QStringLiteral("並び順："), key), 5, 0);
  kl->addWidget(sortBox, 5, 1, 1, 3);
  layout->addWidget(key);

  auto* bottom = new QHBoxLayout;
  Lweb = new QLabel(QStringLiteral("詳細画面では、他館の所蔵状況を表示します。"), central);
  Lweb->hide();
  bottom->addWidget(Lweb);
  bottom->addStretch();
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  bottom->addWidget(Lidhttp);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);
  setStatusBar(new QStatusBar(this));

  // Belongs to no layout, so that it can lie over the other controls; it therefore has to be sized
  // by adjustSize and placed by hand. SearchByStandardNumber shows it and hides it again.
  Pnohit = new QFrame(central);
  Pnohit->setFrameShape(QFrame::Panel);
  Pnohit->setAutoFillBackground(true);
  auto* pl = new QVBoxLayout(Pnohit);
  pl->addWidget(new QLabel(kNotFoundText, Pnohit));
  Pnohit->adjustSize();
  Pnohit->move(200, 120);
  Pnohit->hide();

  frame_ = new frame::ProgramFrame(this, program_.session, WebkensakuProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "Mmenu");
  N2 = menu->addAction(QStringLiteral("このメニューを終了する"));
  QMenu* modes = ui::Named(menuBar()->addMenu(QStringLiteral("検索モード")), "N101");
  // A QActionGroup is exclusive by default, so ticking one mode unticks the one before;
  // ShowSearchMode relies on this and sets a single tick.
  auto* group = new QActionGroup(this);
  const QStringList captions = SearchModeCaptions();
  for (int m = 0; m < 5; ++m) {
    OPC[m] = modes->addAction(captions[m]);
    OPC[m]->setObjectName(QStringLiteral("OPC%1").arg(m));
    OPC[m]->setCheckable(true);
    group->addAction(OPC[m]);
    // m is captured by value, so that each action passes its own number and not the loop's last
    // one.
    connect(OPC[m], &QAction::triggered, this, [this, m] { OPC0Click(m); });
  }
  // Mode 4 keeps its action, which lets ShowSearchMode index OPC with 0 to 4, but it cannot be
  // chosen from the menu.
  OPC[4]->setVisible(false);
  OPC[0]->setChecked(true);
  modes->addSeparator();
  N9 = modes->addAction(QStringLiteral("設定を保存"));
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  maozora = new QAction(QStringLiteral("青空文庫のインデックスをダウンロード"), this);
  frame_->AddHelpItems(help, {maozora});

  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
  connect(maozora, &QAction::triggered, this, &TMainForm::maozoraClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bhyouzyun, &QPushButton::clicked, this, &TMainForm::SearchByStandardNumber);
  connect(Bkeyword, &QPushButton::clicked, this, &TMainForm::SearchByKeyword);
  ui::OnEnter(Ehyouzyun, [this] { SearchByStandardNumber(); });
  ui::OnEnter(Ekeyword, [this] { SearchByKeyword(); });
  ui::OnEnter(Eikou, [this] { Eizen->setFocus(); });
  // This reset and the next one both empty the number and the keyword and differ only in where the
  // focus goes. Publisher, years, language and sort order stay; the first two have a reset of
  // their own.
  connect(Bkey3reset, &QPushButton::clicked, this, [this] {
    Ekeyword->clear();
    Ehyouzyun->clear();
    Ehyouzyun->setFocus();
  });
  connect(Button1Bkey1reset, &QPushButton::clicked, this, [this] {
    Ehyouzyun->clear();
    Ekeyword->clear();
    Ekeyword->setFocus();
  });
  connect(Bkey2reset, &QPushButton::clicked, this, [this] {
    for (QLineEdit* e : {Epubc, Eikou, Eizen, Eitti}) e->clear();
    Epubc->setFocus();
  });
  for (QRadioButton* b : {RBkenmei, RBtitle, RBtyosya}) connect(b, &QRadioButton::clicked, this, &TMainForm::RBtitleClick);
  for (QLineEdit* e : {Ehyouzyun, Eikou, Eizen, Eitti}) ui::SetImeMode(e, ui::ImeMode::Off);
  ui::SetImeMode(Ekeyword, ui::ImeMode::Hiragana);
  // Copies the tool tips set above into the status tips, which Qt shows in the status bar while
  // the mouse is over the control. It runs before FormCreate, so the controls of the list and
  // detail windows are not touched.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());

  runModal = [](QDialog& d) { d.exec(); };
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Ehyouzyun, Ekeyword, Epubc, Eikou, Eizen, Eitti, Bhyouzyun, Bkeyword, Bkey3reset,
                   Button1Bkey1reset, Bkey2reset, BBclose, RBisbn, RBkenmei, RBtitle, RBtyosya, RBodnew, RBodold,
                   RBodtitleA, RBodtitleD, CBlang, Lkensakumode, Lidhttp, Lweb, Pnohit, N2, N9, maozora, itiran,
                   syousai);
  // The no-hit notice stands over the window for its two seconds, in which the window takes no input.
  QStringList window;
  // Has to follow LX_NAME_CONTROLS, because the widgets are collected by object name and those
  // without a name are left out.
  for (const QWidget* w : centralWidget()->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) window << w->objectName();
  ui::MarkLiesOver(Pnohit, window);
}

TMainForm::~TMainForm() = default;

// Returns early when the frame's start fails, which leaves FormActivate switched off through
// started_. The school settings are read before the detail window is made, since its labels hold
// them from the start, and the list window comes last because it takes a reference to the detail
// window.
void TMainForm::FormCreate() {
  program_.startFolder = QDir::currentPath();
  // The hand-off file's folder, made at start.
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4TMP")));
  if (!frame_->FormCreate()) return;
  // A negative result means that no mode could be read; the mode already in program_ then stays.
  const int saved = ReadWebSearchMode();
  if (saved >= 0) program_.searchMode = saved;
  ShowSearchMode();
  program_.school = ReadWebSchoolLabels(program_.session.school);
  Lweb->setVisible(program_.school.webUse);
  CBlang->setCurrentIndex(0);
  syousai = new TSyousaiDialog(program_, *frame_, this);
  itiran = new TItiranDialog(program_, *frame_, *syousai, this);
  // Calls this window's runModal at the time of use instead of copying it now, so a function put
  // there later also serves the windows opened from the list.
  itiran->runModal = [this](QDialog& d) { runModal(d); };
  started_ = true;
}

// The clamp keeps the index inside OPC: -1 would tick mode 0 and 7 would tick mode 4, while
// program_.searchMode keeps its value. setChecked does not emit triggered, so OPC0Click is not run
// again from here.
void TMainForm::ShowSearchMode() {
  const int m = std::clamp(program_.searchMode, 0, 4);
  OPC[m]->setChecked(true);
  Lkensakumode->setText(OPC[m]->text());
}

void TMainForm::FormActivate() {
  if (!started_) return;
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  Ekeyword->setFocus();
  frame_->FormActivate();
}

bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Serves all three search-item radios. Qt sends clicked for a radio that is already ticked too, so
// clicking the same item again also empties the keyword.
void TMainForm::RBtitleClick() {
  ui::SetImeMode(Ekeyword, ui::ImeMode::Hiragana);
  Ekeyword->clear();
  Ekeyword->setFocus();
}

// The choice holds for this run; it reaches the settings file when N9Click saves it.
void TMainForm::OPC0Click(int mode) {
  program_.searchMode = mode;
  ShowSearchMode();
}

void TMainForm::N9Click() {
  QString message;
  // The return code is not needed here, because success and refusal both come back as text in
  // message.
  SaveWebSearchMode(program_.session, program_.searchMode, message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
}

void TMainForm::maozoraClick() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadOnlyMenuText);
    return;
  }
  program_.Log(QStringLiteral("502003"), QStringLiteral("青空文庫インデックスダウンロード"), frame::kNoDetail);
  ui::ShowMessage(this, QStringLiteral("LXBASEV4セットアップドライブの\n   \\LXBASEGYO  \n フォルダーにダウンロードして下さい。"));
  platform::OpenAddress(AozoraIndexAddress());
}

// The check strips the hyphens: 4-00-310101-7 gives 0 and 4003101017. An empty field gives -1 and
// is passed over silently, while a number such as 12345 gives -2 and a message.
void TMainForm::SearchByStandardNumber() {
  QString number;
  const int checked = StandardSearchNumber(Ehyouzyun->text(), number);
  if (checked == -1) return;
  if (checked == -2) {
    ui::ShowMessage(this, kBadIsbnText);
    return;
  }
  QStringList messages;
  bool found;
  {
    ui::WaitCursor wait;
    // Emptied before the search, so that a number without a hit leaves nothing of the book found
    // earlier.
    syousai->ClearDetailFields();
    found = program_.RunStandardSearch(number, messages);
  }
  for (const QString& m : messages) ui::ShowMessage(this, m);
  if (found) {
    syousai->ShowWebResult();
    // Keeps the text as typed, hyphens included, and is set on a hit only; the keyword search sets
    // it before it searches.
    program_.searchKey = Ehyouzyun->text();
    runModal(*syousai);
    return;
  }
  Pnohit->show();
  Pnohit->raise();
  repaint();
  // A local event loop instead of a sleep, so that painting and timers go on during the notice.
  // Keys and clicks are held back by ExcludeUserInputEvents and delivered once the normal loop
  // runs again.
  QEventLoop wait;
  QTimer::singleShot(noHitMs, &wait, &QEventLoop::quit);
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  Pnohit->hide();
}

void TMainForm::SearchByKeyword() {
  if (Ekeyword->text().isEmpty()) return;
  KeywordForm f;
  f.keyword = Ekeyword->text();
  f.publisher = Epubc->text();
  f.yearFrom = Eikou->text();
  f.yearTo = Eizen->text();
  // An exact year wins over the range: with 2000 in 以降 and 2010 here, MakeListQuery asks for 2010
  // to 2010.
  f.yearEqual = Eitti->text();
  f.item = RBtitle->isChecked() ? 1 : RBtyosya->isChecked() ? 2 : 0;
  f.sort = RBodold->isChecked() ? 1 : RBodtitleA->isChecked() ? 2 : RBodtitleD->isChecked() ? 3 : 0;
  // currentIndex is -1 when nothing is selected; that counts as 0, 日本語.
  f.language = std::max(0, CBlang->currentIndex());
  program_.searchKey = f.keyword;
  int rows;
  {
    ui::WaitCursor wait;
    rows = program_.list.SearchUnionCatalogue(MakeListQuery(f));
  }
  // Tested before the general case below, which would otherwise report a wrong year as no hit and
  // empty the keyword. Here the keyword stays and only the year has to be corrected.
  if (rows == -3) {
    ui::ShowMessage(this, QStringLiteral("出版年は半角数字で入力して下さい。"));
    return;
  }
  if (rows <= 0) {
    ui::ShowMessage(this, kNotFoundText);
    Ekeyword->clear();
    Ekeyword->setFocus();
    return;
  }
  runModal(*itiran);
}

}  // namespace lx::webkensaku
