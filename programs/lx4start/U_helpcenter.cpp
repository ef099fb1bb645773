// The help center: a description of a problem finds the help topics that hold its words, with their
// glossary terms and related menus; and the purpose search of the purpose page.
#include "U_helpcenter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_menupages.h"
#include "U_start.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/HelpCenter.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/ImeMode.h"

namespace lx::start {

// Lays out the page and leaves its signals unconnected; AttachHelpCenter wires them to the main
// form. The result list, the related menus and the glossary row start hidden and appear when a
// search or a topic has something for them.
THelpCenterPage::THelpCenterPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TSMhelp"));
  auto* v = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("問題の解決方法を調べる"), this);
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  v->addWidget(title);
  v->addWidget(new QLabel(QStringLiteral("問題点を言葉で入力して下さい。   エンターキーを押すと解決方法を検索します。キーワードを　／　で区切って入力することもできます。"), this));
  auto* row = new QHBoxLayout;
  Ehelpcenter = new QLineEdit(this);
  ui::SetImeMode(Ehelpcenter, ui::ImeMode::Hiragana);
  Bhelpagain = new QPushButton(QStringLiteral("再入力"), this);
  row->addWidget(Ehelpcenter, 1);
  row->addWidget(Bhelpagain);
  v->addLayout(row);
  auto* body = new QHBoxLayout;
  Phelplist = new QWidget(this);
  {
    auto* l = new QVBoxLayout(Phelplist);
    l->addWidget(new QLabel(QStringLiteral("対策ヘルプ一覧（一致度順）："), Phelplist));
    l->addWidget(new QLabel(QStringLiteral("対策候補が複数見つかりました。リストから選択して下さい。"), Phelplist));
    LBhelplist = new QListWidget(Phelplist);
    l->addWidget(LBhelplist);
  }
  Phelplist->hide();
  body->addWidget(Phelplist, 1);
  auto* right = new QVBoxLayout;
  Mhelpcenter = new QPlainTextEdit(this);
  Mhelpcenter->setReadOnly(true);
  right->addWidget(Mhelpcenter, 1);
  PhelpBtn = new QWidget(this);
  {
    auto* l = new QHBoxLayout(PhelpBtn);
    l->addWidget(new QLabel(QStringLiteral("関連メニュー："), PhelpBtn));
    int n = 0;
    // Taken by reference, so the loop fills the array itself. Object names count from 1 while the
    // array counts from 0: Bhelp[0] is named Bhelp1, and the glossary labels below follow the same
    // rule.
    for (auto& b : Bhelp) {
      b = new QPushButton(PhelpBtn);
      b->setObjectName(QStringLiteral("Bhelp%1").arg(++n));
      b->hide();
      l->addWidget(b);
    }
    l->addStretch();
  }
  PhelpBtn->hide();
  right->addWidget(PhelpBtn);
  Phelpyogo = new QWidget(this);
  {
    auto* l = new QHBoxLayout(Phelpyogo);
    l->addWidget(new QLabel(QStringLiteral("用語解説："), Phelpyogo));
    for (auto& y : Lyogo) {
      y = new QLabel(Phelpyogo);
      y->setObjectName(QStringLiteral("Lyogo%1").arg(&y - Lyogo.data() + 1));
      y->hide();
      l->addWidget(y);
    }
    l->addStretch();
  }
  Phelpyogo->hide();
  right->addWidget(Phelpyogo);
  Lhelpprint = new QLabel(QStringLiteral("<a href=\"#\">全文を出力</a>"), this);
  // Stays disabled until ShowHelpCenterTopic has loaded a topic text, so there is something to
  // print when it is clicked.
  Lhelpprint->setEnabled(false);
  right->addWidget(Lhelpprint);
  body->addLayout(right, 2);
  v->addLayout(body, 1);
  LX_NAME_CONTROLS(Ehelpcenter, Bhelpagain, Phelplist, LBhelplist, Mhelpcenter, PhelpBtn, Phelpyogo, Lhelpprint);
}

// One dialog serves every glossary entry: ShowYogoEntry replaces its text and runs it again.
TYogoDialog::TYogoDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("YogoDialog"));
  resize(636, 300);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  Myogo = new QPlainTextEdit(this);
  Myogo->setReadOnly(true);
  QFont f = Myogo->font();
  f.setBold(true);
  f.setPixelSize(17);
  Myogo->setFont(f);
  v->addWidget(Myogo);
  LX_NAME_CONTROLS(Myogo);
}

// Reads the saved placement under the third window state name of StartProgramInfo. It must run
// before the first FormActivate, which works from the state loaded here. Without a screen a
// desktop of 1920 x 1080 is assumed.
void TYogoDialog::FormCreate() {
  state_.name = QStringLiteral("lxz_start3");
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(state_, frame::Bounds{width(), height(), x(), y()}, desktop.width(), desktop.height());
}

// Places the dialog just before it is shown, but leaves it alone when windows are not remembered
// or no placement is waiting.
void TYogoDialog::FormActivate(bool remember) {
  if (!remember || !state_.applyPending) return;
  const frame::Bounds b = frame::ApplyWindowState(state_, frame::Bounds{width(), height(), x(), y()});
  resize(b.width, b.height);
  move(b.left, b.top);
}

void TYogoDialog::FormCloseQuery(bool remember) {
  if (remember) frame::SaveWindowState(state_, frame::Bounds{width(), height(), x(), y()}, true);
}

// The main form's part.

void TMainForm::AttachHelpCenter() {
  // The page becomes a tab of the main page control and the dialog a child of the form. The pages
  // must already exist, because their purpose search is connected here too.
  help = new THelpCenterPage(pages->PCmenu);
  pages->PCmenu->addTab(help, QStringLiteral("ヘルプセンター"));
  yogo = new TYogoDialog(this);
  connect(help->Ehelpcenter, &QLineEdit::returnPressed, this, &TMainForm::EhelpcenterKeyPress);
  connect(help->Bhelpagain, &QPushButton::clicked, this, &TMainForm::BhelpagainClick);
  connect(help->LBhelplist, &QListWidget::itemClicked, this, &TMainForm::LBhelplistClick);
  // The slot number is captured by value, so a click still knows its button after the loop has
  // ended.
  for (int i = 0; i < 5; ++i) {
    connect(help->Bhelp[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Bhelp1Click(i); });
    connect(help->Lyogo[static_cast<size_t>(i)], &QLabel::linkActivated, this, [this, i] { Lyogo1Click(i); });
  }
  connect(help->Lhelpprint, &QLabel::linkActivated, this, &TMainForm::LhelpprintClick);
  // Whenever the help page is shown the input starts empty, ready for typing.
  connect(pages, &TMenuPages::helpPageShown, this, [this] {
    help->Ehelpcenter->clear();
    if (help->Ehelpcenter->isEnabled()) help->Ehelpcenter->setFocus();
  });
  connect(pages->Emokuteki, &QLineEdit::returnPressed, this, &TMainForm::EmokutekiKeyPress);
  for (int i = 0; i < 9; ++i)
    connect(pages->Bmenu[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Bmenu1Click(i); });
  yogo->FormCreate();
  // Without its index the help center stays hidden for this run.
  if (menus::LoadHelpCenterIndex(helpIndex_) != 0) pages->PCmenu->setTabVisible(pages->PCmenu->indexOf(help), false);
}

// Shows the menus found for the typed purpose on the nine buttons and returns how many were found,
// not how many fit: with 12 hits nine buttons are filled and 12 is returned. With 3 hits the other
// six are emptied, set to number 0 and hidden, so nothing remains from an earlier search.
int TMainForm::FilterMenusByPurpose() {
  const QList<int> codes = menus::FilterMenusByPurpose(state_.catalogue.purposeIndex, pages->Emokuteki->text());
  for (int k = 0; k < 9; ++k) {
    QPushButton* b = pages->Bmenu[static_cast<size_t>(k)];
    const bool shown = k < codes.size();
    b->setText(shown ? state_.catalogue.NameOf(codes[k]) : QString());
    // The button carries its menu number itself; Bmenu1Click reads it back, so no separate list
    // has to be kept in step.
    b->setProperty("menuNumber", shown ? codes[k] : 0);
    b->setVisible(shown);
  }
  return static_cast<int>(codes.size());
}

void TMainForm::EmokutekiKeyPress() { FilterMenusByPurpose(); }

void TMainForm::Bmenu1Click(int k) {
  LaunchMenuEntry(pages->Bmenu[static_cast<size_t>(k)]->property("menuNumber").toInt(), menus::kKindWait,
                  state_.options.currentPage);
}

// Puts the result lines into the list and returns the search result. The list is filled even when
// its panel is hidden, because ShowHelpCenterTopic reads the topic from the list item.
int TMainForm::SearchHelpCenter() {
  QStringList results;
  const int r = menus::SearchHelpCenter(helpIndex_, help->Ehelpcenter->text(), results);
  help->LBhelplist->clear();
  help->LBhelplist->addItems(results);
  return r;
}

// The old list is hidden before searching. A result below 1 asks for new input, exactly 1 opens
// that topic directly without showing the list, and more than 1 shows the list and leaves the
// choice to the user.
void TMainForm::EhelpcenterKeyPress() {
  help->LBhelplist->clear();
  help->Phelplist->hide();
  const int r = SearchHelpCenter();
  if (r < 1) {
    Message(QStringLiteral("検索内容を入力し直して下さい！"));
    help->Ehelpcenter->clear();
  } else if (r == 1) {
    ShowHelpCenterTopic(0);
  } else {
    help->Phelplist->show();
  }
}

void TMainForm::LBhelplistClick() { ShowHelpCenterTopic(help->LBhelplist->currentRow()); }

// Shows the topic of list row i with its text, glossary words and related menus. Returns the
// number of related menus, or -2 with the page unchanged if the row does not exist (currentRow is
// -1 without a selection) or its line cannot be parsed. A missing text file is no failure: words
// and menus are still shown.
int TMainForm::ShowHelpCenterTopic(int i) {
  if (i < 0 || i >= help->LBhelplist->count()) return -2;
  menus::HelpTopic t;
  if (menus::ParseHelpTopic(help->LBhelplist->item(i)->text(), t) < 0) return -2;
  // The not-found text and the disabled print link are set first, so an empty topic number or a
  // failed load needs no branch of its own.
  help->Mhelpcenter->setPlainText(QStringLiteral("対策ファイルが見つかりません！"));
  help->Lhelpprint->setEnabled(false);
  QStringList lines;
  const int topic = static_cast<int>(platform::FieldInt(t.topicNumber));
  if (!t.topicNumber.isEmpty() && platform::LoadTextLines(menus::HelpTopicPath(topic), lines) == 0) {
    help->Mhelpcenter->setPlainText(lines.join(QLatin1Char('\n')));
    help->Lhelpprint->setEnabled(true);
  }
  for (int k = 0; k < 5; ++k) {
    QLabel* y = help->Lyogo[static_cast<size_t>(k)];
    const bool shown = k < t.glossary.size();
    // The label shows rich text, so the word is escaped; otherwise a < in it would be read as
    // markup. The link makes the word clickable through linkActivated.
    y->setText(shown ? QStringLiteral("<a href=\"#\">") + t.glossary[k].first.toHtmlEscaped() + QStringLiteral("</a>") : QString());
    y->setProperty("entry", shown ? t.glossary[k].second : 0);
    y->setVisible(shown);
  }
  help->Phelpyogo->setVisible(!t.glossary.isEmpty());
  // Unused slots are cleared as well: with two menus, buttons 0 and 1 are shown and 2 to 4 lose
  // their text and number. Entries beyond the fifth are not shown, though the return value counts
  // them.
  for (int k = 0; k < 5; ++k) {
    QPushButton* b = help->Bhelp[static_cast<size_t>(k)];
    const bool shown = k < t.menus.size();
    b->setText(shown ? state_.catalogue.NameOf(t.menus[k]) : QString());
    b->setProperty("menuNumber", shown ? t.menus[k] : 0);
    b->setVisible(shown);
  }
  help->PhelpBtn->setVisible(!t.menus.isEmpty());
  return static_cast<int>(t.menus.size());
}

// Resets the input, the list, the three result panels, the text and the print link together, so no
// part of the old topic remains in view.
void TMainForm::BhelpagainClick() {
  help->LBhelplist->clear();
  for (QWidget* w : {help->Phelplist, help->PhelpBtn, help->Phelpyogo}) w->hide();
  help->Lhelpprint->setEnabled(false);
  help->Mhelpcenter->clear();
  help->Ehelpcenter->clear();
  help->Ehelpcenter->setFocus();
}

void TMainForm::Bhelp1Click(int k) {
  LaunchMenuEntry(help->Bhelp[static_cast<size_t>(k)]->property("menuNumber").toInt(), menus::kKindWait,
                  state_.options.currentPage);
}

// An unused label holds entry 0, which ShowYogoEntry refuses like a missing file.
void TMainForm::Lyogo1Click(int k) {
  if (ShowYogoEntry(help->Lyogo[static_cast<size_t>(k)]->property("entry").toInt()) < 0)
    Message(QStringLiteral("この用語解説はありません！"));
}

// Shows entry n, from 1 to 999, and returns after the user closes the dialog. A number out of
// range or an unreadable file gives -1 and the dialog does not open.
int TMainForm::ShowYogoEntry(int n) {
  QStringList lines;
  if (n < 1 || n > 999 || platform::LoadTextLines(menus::YogoEntryPath(n), lines) != 0) return -1;
  yogo->Myogo->setPlainText(lines.join(QLatin1Char('\n')));
  // Read once, so placing before exec and saving after it follow the same setting.
  const bool remember = frame_->mainWindowState().remember;
  yogo->FormActivate(remember);
  yogo->exec();
  yogo->FormCloseQuery(remember);
  return 0;
}

// Writes the shown text to a file and opens it in the editor. The link is disabled first and not
// enabled again here, not even after a failed write; loading a topic does that.
void TMainForm::LhelpprintClick() {
  help->Lhelpprint->setEnabled(false);
  const QString path = QStringLiteral("C:\\LX4TMP\\helpdata.txt");
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4TMP")));
  const QString text = help->Mhelpcenter->toPlainText();
  if (platform::SaveTextLines(path, text.split(QLatin1Char('\n'))) != 0) {
    Message(QStringLiteral("ファイルを書き込めませんでした！\n") + path);
    return;
  }
  Message(QStringLiteral("メモ帳が開くので、保存または印刷を実行して下さい。メモ帳が開かない場合は、C:\\LX4TMP\\helpdata.txt ファイルを、メモ帳で開いて下さい。"));
  if (QFileInfo::exists(platform::MapPath(path))) platform::ShellOpen(QStringLiteral("notepad.exe"), path);
  else Message(QStringLiteral("出力できません！（仮ファイル不在）"));
}

}  // namespace lx::start
