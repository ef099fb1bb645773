/*
 * Builds the three tab pages of the start menu and turns clicks on their tiles, buttons and links
 * into signals, so that launching and saving are left to whoever listens. Tiles and quick buttons
 * are created empty; LayoutMenuTiles fills the tiles from the catalogue and ApplyStartMenuSettings
 * the quick buttons from the options. The pages share state_, a reference that must stay valid as
 * long as they live; its currentPage is 1 for the quick buttons, 2 to 7 for the category tabs and
 * 8 for the purpose page. settingPage_ silences PageChanged while the code itself turns a page.
 */
#include "U_menupages.h"
#include "ui/NamedControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lx::start {
namespace {

// A tile or button that reports the mouse over it.
class HoverFilter : public QObject {
 public:
  // The watched widget is passed as parent, so Qt deletes the filter together with it and nobody
  // has to keep a pointer.
  HoverFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Enter) onEnter_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> onEnter_;
};

QLabel* Explanation(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  l->setMinimumSize(132, 80);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setStyleSheet(QStringLiteral("background: #fffbf0; color: navy; font-weight: bold; border: 1px inset gray; padding: 4px;"));
  return l;
}

}  // namespace

// Only the caption colour varies: %1 takes the result of TileColourName, so Gray gives a green
// tile with #808080 text. The selector keeps the rule to push buttons.
QString TileStyle(menus::TileColour colour) {
  return QStringLiteral("QPushButton { background: rgb(80,184,103); color: %1; border: 2px outset rgb(80,184,103); }")
      .arg(TileColourName(colour));
}

QString TileColourName(menus::TileColour colour) {
  switch (colour) {
    case menus::TileColour::Gray: return QStringLiteral("#808080");
    case menus::TileColour::Red: return QStringLiteral("red");
    case menus::TileColour::Yellow: return QStringLiteral("yellow");
    case menus::TileColour::White: return QStringLiteral("white");
    // Purple leaves the switch for the common return, which also serves a value outside the
    // enumeration.
    case menus::TileColour::Purple: break;
  }
  return QStringLiteral("purple");
}

TMenuPages::TMenuPages(menus::StartMenuState& state, QWidget* parent) : QWidget(parent), state_(state) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PCmenu = new QTabWidget(this);
  PCmenu->setObjectName(QStringLiteral("PCmenu"));
  layout->addWidget(PCmenu);

  // Simple-launch page.
  TSMpage1 = new QWidget;
  {
    auto* v = new QVBoxLayout(TSMpage1);
    auto* heading = new QLabel(QStringLiteral("よく利用するメニューを配置して下さい。"), TSMpage1);
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    v->addWidget(heading);
    auto* h = new QHBoxLayout;
    auto* Pkantan = ui::Named(new QWidget(TSMpage1), "Pkantan");
    auto* grid = new QGridLayout(Pkantan);
    for (int k = 0; k < 12; ++k) {
      auto* b = new QPushButton(Pkantan);
      b->setObjectName(QStringLiteral("Bl%1").arg(k + 1, 2, 10, QLatin1Char('0')));
      b->setMinimumSize(180, 38);
      // Fills column by column, four to a column: Bl06 has k = 5 and lands in row 1, column 1.
      grid->addWidget(b, k % 4, k / 4);
      // The handlers number the buttons from 1 and the arrays from 0, hence k + 1 here and k - 1
      // in BlClick, BlHover and the look methods.
      connect(b, &QPushButton::clicked, this, [this, k] { BlClick(k + 1); });
      b->installEventFilter(new HoverFilter(b, [this, k] { BlHover(k + 1); }));
      Bl[static_cast<size_t>(k)] = b;
    }
    h->addWidget(Pkantan, 3);
    LBwarituke = new QListWidget(TSMpage1);
    LBwarituke->setToolTip(QStringLiteral(
        "メニューの割り付けは、まずこのリストからメニュー名をクリックして、その後、割り付けるメニューボタンをクリックします。"));
    LBwarituke->hide();
    connect(LBwarituke, &QListWidget::itemClicked, this, &TMenuPages::LBwaritukeClick);
    h->addWidget(LBwarituke, 2);
    Lexeexp01 = Explanation(TSMpage1);
    h->addWidget(Lexeexp01, 1);
    v->addLayout(h, 1);
    auto* row = new QHBoxLayout;
    Lwarituke = new QLabel(QStringLiteral("<a href=\"#\">メニューの割り付け変更</a>"), TSMpage1);
    Lwarituke->setToolTip(QStringLiteral("簡単起動メニューにLXBASEの各メニュープログラムを割り付けます。"));
    connect(Lwarituke, &QLabel::linkActivated, this, [this] { EnterAssignmentMode(true); });
    Lwaritukemode = new QLabel(QStringLiteral("再配置中"), TSMpage1);
    Lwaritukemode->setStyleSheet(QStringLiteral("color: red;"));
    Lwaritukeexp = new QLabel(QStringLiteral("一覧からメニューを選択した後、割り付けるメニューボタンをクリックして下さい。"), TSMpage1);
    Bwarituke = new QPushButton(QStringLiteral("更新"), TSMpage1);
    Bwarituke->setToolTip(QStringLiteral("メニューの割り付け変更を、システムに保存します。"));
    Bwaritukecan = new QPushButton(QStringLiteral("中止"), TSMpage1);
    Bwaritukecan->setToolTip(QStringLiteral("メニューの割り付け変更を中止します。"));
    Bkaizyo = new QPushButton(QStringLiteral("解除"), TSMpage1);
    Bkaizyo->setToolTip(QStringLiteral("クリックしたメニューの選択を解除します。"));
    Binitwarituke = new QPushButton(QStringLiteral("初期設定に戻す"), TSMpage1);
    Binitwarituke->setToolTip(QStringLiteral("メニューの割り付けを初期状態に戻します。初期化を実行すると、スタートメニューは再起動します。"));
    connect(Bwarituke, &QPushButton::clicked, this, &TMenuPages::BwaritukeClick);
    connect(Bwaritukecan, &QPushButton::clicked, this, &TMenuPages::BwaritukecanClick);
    connect(Bkaizyo, &QPushButton::clicked, this, &TMenuPages::BkaizyoClick);
    connect(Binitwarituke, &QPushButton::clicked, this, &TMenuPages::BinitwaritukeClick);
    CBtop1 = new QCheckBox(QStringLiteral("このページをトップページにする"), TSMpage1);
    for (QWidget* w : std::initializer_list<QWidget*>{Lwarituke, Lwaritukemode, Lwaritukeexp, Bwarituke, Bwaritukecan,
                                                      Bkaizyo, Binitwarituke})
      row->addWidget(w);
    row->addStretch();
    row->addWidget(CBtop1);
    v->addLayout(row);
    for (QWidget* w : std::initializer_list<QWidget*>{Lwaritukemode, Lwaritukeexp, Bwarituke, Bwaritukecan, Bkaizyo,
                                                      Binitwarituke})
      w->hide();
  }
  PCmenu->addTab(TSMpage1, QStringLiteral("簡単起動メニュー"));

  // Category page.
  TSMpage2 = new QWidget;
  {
    auto* h = new QHBoxLayout(TSMpage2);
    TSMpage2->setStyleSheet(QStringLiteral("QWidget#Pcategory { background: rgb(205,214,250); }"));
    PCcategory = new QTabWidget(TSMpage2);
    PCcategory->setObjectName(QStringLiteral("PCcategory"));
    for (int t = 0; t < menus::kCategoryTabs; ++t) {
      auto* panel = new QWidget;
      panel->setObjectName(QStringLiteral("TabSheet%1").arg(t + 1));
      panel->setAutoFillBackground(true);
      // The selector names this one panel; a rule without it would pass down to the child widgets
      // as well.
      panel->setStyleSheet(QStringLiteral("QWidget#TabSheet%1 { background: blue; }").arg(t + 1));
      panel->installEventFilter(new HoverFilter(panel, [this] { Lexeexp02->clear(); }));
      auto* g = new QGridLayout(panel);
      g->setSpacing(20);
      for (int i = 0; i < menus::kTilesPerTab; ++i) {
        auto* tile = new QPushButton(panel);
        tile->setObjectName(QString::fromLatin1(menus::kCategoryTabsInfo[static_cast<size_t>(t)].prefix) +
                            QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        tile->setMinimumSize(210, 38);
        QFont f = tile->font();
        f.setBold(true);
        f.setPixelSize(16);
        tile->setFont(f);
        // Unlike the quick buttons, the tiles run row by row, two to a row: i = 5 has the name
        // suffix 06 and lands in row 2, column 1.
        g->addWidget(tile, i / 2, i % 2);
        connect(tile, &QPushButton::clicked, this, [this, t, i] { TileClick(t, i); });
        tile->installEventFilter(new HoverFilter(tile, [this, t, i] { TileHover(t, i); }));
        tiles[static_cast<size_t>(t)][static_cast<size_t>(i)] = tile;
      }
      PCcategory->addTab(panel, QString::fromUtf8(menus::kCategoryTabsInfo[static_cast<size_t>(t)].caption));
    }
    h->addWidget(PCcategory, 4);
    auto* right = new QVBoxLayout;
    Lexeexp02 = Explanation(TSMpage2);
    right->addWidget(Lexeexp02);
    LsaveSubMenu = new QLabel(QStringLiteral("<a href=\"#\">起動時のサブメニューページを更新</a>"), TSMpage2);
    LsaveSubMenu->setEnabled(false);
    connect(LsaveSubMenu, &QLabel::linkActivated, this, &TMenuPages::saveSubMenuRequested);
    right->addWidget(LsaveSubMenu);
    CBtop2 = new QCheckBox(QStringLiteral("このページをトップページにする"), TSMpage2);
    right->addStretch();
    BBterminate = new QPushButton(QStringLiteral("LXBASEの終了"), TSMpage2);
    BBterminate->setToolTip(QStringLiteral("LXBASEV4を終了します。　終了時のバックアップは、スケジュールに従います。"));
    connect(BBterminate, &QPushButton::clicked, this, &TMenuPages::terminateRequested);
    right->addWidget(BBterminate);
    right->addWidget(CBtop2);
    h->addLayout(right, 1);
  }
  PCmenu->addTab(TSMpage2, QStringLiteral("カテゴリーメニュー"));

  // Purpose page.
  TSMpage3 = new QWidget;
  {
    auto* v = new QVBoxLayout(TSMpage3);
    TSMpage3->setStyleSheet(QStringLiteral("background: rgb(207,235,234);"));
    for (const char* text : {"目的からメニューを開く", "何がしたいかを言葉で入力して下さい。", "エンターキーを押すとメニューを検索します。"})
      v->addWidget(new QLabel(QString::fromUtf8(text), TSMpage3));
    auto* row = new QHBoxLayout;
    Emokuteki = new QLineEdit(TSMpage3);
    Emokuteki->setObjectName(QStringLiteral("Emokuteki"));
    Emokuteki->setToolTip(QStringLiteral("LXBASEで行いたい作業を簡単なキーワードで入力して下さい。"));
    row->addWidget(Emokuteki);
    Lmenuindex = new QLabel(QStringLiteral("<a href=\"#\">メニュー検索データをダウンロードする</a>"), TSMpage3);
    connect(Lmenuindex, &QLabel::linkActivated, this, &TMenuPages::menuIndexDownloadRequested);
    Lmenuindex->setToolTip(QStringLiteral("QVNサイトから、最新のメニュー検索用インデックスデータをダウンロードします。"));
    row->addWidget(Lmenuindex);
    v->addLayout(row);
    auto* Pfree = ui::Named(new QWidget(TSMpage3), "Pfree");
    auto* g = new QGridLayout(Pfree);
    for (int i = 0; i < 9; ++i) {
      auto* b = new QPushButton(Pfree);
      b->setObjectName(QStringLiteral("Bmenu%1").arg(i + 1));
      b->setMinimumSize(147, 22);
      b->hide();
      g->addWidget(b, i / 3, i % 3);
      // The number is read from the property when the mouse enters, so the button can be given
      // another menu without a new filter. A button without the property reads as 0.
      b->installEventFilter(new HoverFilter(b, [this, b] {
        Lexeexp03->setText(menus::MenuExplanation(state_.catalogue, b->property("menuNumber").toInt()));
      }));
      Bmenu[static_cast<size_t>(i)] = b;
    }
    Pfree->installEventFilter(new HoverFilter(Pfree, [this] { Lexeexp03->clear(); }));
    v->addWidget(Pfree);
    Lexeexp03 = Explanation(TSMpage3);
    v->addWidget(Lexeexp03);
    CBtop3 = new QCheckBox(QStringLiteral("このページをトップページにする"), TSMpage3);
    v->addWidget(CBtop3);
    v->addStretch();
  }
  PCmenu->addTab(TSMpage3, QStringLiteral("目的からメニューを開く"));

  connect(CBtop1, &QCheckBox::clicked, this, [this] { TopPageClick(CBtop1, 1); });
  // The tab index is read at the moment of the click, so with the third tab in front (index 2)
  // page 4 is saved.
  connect(CBtop2, &QCheckBox::clicked, this, [this] { TopPageClick(CBtop2, PCcategory->currentIndex() + 2); });
  connect(CBtop3, &QCheckBox::clicked, this, [this] { TopPageClick(CBtop3, 8); });
  // tabBarClicked also fires for the tab that is already current, where currentChanged stays
  // silent, so a click on the first tab can end the assignment mode while its page is showing.
  connect(PCmenu, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index == 0 && assignment.modeOn) LeaveAssignmentMode();
  });
  // Connected only now: adding the first tab already emits currentChanged, and PageChanged would
  // then overwrite state_.options.currentPage during construction.
  connect(PCmenu, &QTabWidget::currentChanged, this, &TMenuPages::PageChanged);
  connect(PCcategory, &QTabWidget::currentChanged, this, &TMenuPages::PageChanged);
  LX_NAME_CONTROLS(TSMpage1, LBwarituke, Lwarituke, Lwaritukemode, Lwaritukeexp, Bwarituke, Bwaritukecan,
                   Bkaizyo, Binitwarituke, CBtop1, TSMpage2, LsaveSubMenu, CBtop2, BBterminate, TSMpage3, Emokuteki,
                   Lmenuindex, CBtop3);
  LX_NAME_CONTROLS(Lexeexp01, Lexeexp02, Lexeexp03);
}

// Records the page the user turned to. Both tab widgets report here, and PCmenu is looked at
// first, so a change of category tab counts only while the category page is in front.
void TMenuPages::PageChanged() {
  if (settingPage_) return;
  QWidget* page = PCmenu->currentWidget();
  if (page == TSMpage1) {
    state_.options.currentPage = 1;
  } else if (page == TSMpage2) {
    state_.options.currentPage = PCcategory->currentIndex() + 2;
  } else if (page == TSMpage3) {
    state_.options.currentPage = 8;
    Emokuteki->clear();
    // A disabled field cannot take the focus; LayoutMenuTiles disables it while no purpose index
    // is loaded.
    if (Emokuteki->isEnabled()) Emokuteki->setFocus();
  } else {
    emit helpPageShown();  // the page number stays
  }
}

// Turns to a page by number and records it. Page 5, for example, selects the category tab with
// index 3 and then the category page; a number outside 1 to 8 falls back to page 1. The flag is
// needed because the setters emit currentChanged at once, and PageChanged would empty Emokuteki
// and move the focus for page 8. The number is therefore stored by hand at the end.
void TMenuPages::ShowPage(int page) {
  settingPage_ = true;
  if (page >= 2 && page <= 7) {
    PCcategory->setCurrentIndex(page - 2);
    PCmenu->setCurrentWidget(TSMpage2);
  } else if (page == 8) {
    PCmenu->setCurrentWidget(TSMpage3);
  } else {
    PCmenu->setCurrentWidget(TSMpage1);
  }
  settingPage_ = false;
  state_.options.currentPage = page >= 1 && page <= 8 ? page : 1;
}

void TMenuPages::SwitchPage(QWidget* page) {
  settingPage_ = true;
  PCmenu->setCurrentWidget(page);
  settingPage_ = false;
}

void TMenuPages::SwitchCategoryTab(int index) {
  settingPage_ = true;
  PCcategory->setCurrentIndex(index);
  settingPage_ = false;
}

// Copies caption, menu number, enabled state and colour from the catalogue into the buttons.
// TileClick and TileHover read the number back from the button, so this has to run again after the
// catalogue changes.
void TMenuPages::LayoutMenuTiles() {
  const menus::CategoryTiles laid = menus::LayoutMenuTiles(state_.catalogue);
  for (int t = 0; t < menus::kCategoryTabs; ++t)
    for (int i = 0; i < menus::kTilesPerTab; ++i) {
      const menus::Tile& tile = laid[static_cast<size_t>(t)][static_cast<size_t>(i)];
      QPushButton* b = tiles[static_cast<size_t>(t)][static_cast<size_t>(i)];
      b->setText(tile.caption);
      b->setProperty("menuNumber", tile.menuNumber);
      b->setEnabled(tile.enabled);
      b->setStyleSheet(TileStyle(tile.colour));
    }
  LBwarituke->clear();
  LBwarituke->addItems(state_.catalogue.assignmentList);
  Lwarituke->setEnabled(state_.catalogue.menuListPresent);
  Emokuteki->setEnabled(state_.catalogue.purposeIndexLoaded);
  // Has to follow the loop, which sets the enabled state and style of each tile and would undo
  // this.
  if (state_.school.webKind == 0) {  // no web operation: the tile of menu 110 in grey, disabled
    QPushButton* pz07 = tiles[0][6];
    pz07->setEnabled(false);
    pz07->setStyleSheet(TileStyle(menus::TileColour::Gray));
  }
}

void TMenuPages::ApplyStartMenuSettings() {
  const menus::StartMenuOptions& o = state_.options;
  for (int k = 0; k < 12; ++k) {
    const int m = o.buttons[static_cast<size_t>(k)];
    // With a negative number the button keeps the caption, tag and look it has.
    if (m < 0) continue;
    Bl[static_cast<size_t>(k)]->setText(state_.catalogue.NameOf(m));
    blTags[static_cast<size_t>(k)] = m;
    ShowQuickButtonLook(k + 1);
  }
  // The option is not a page number: 1 picks the category page, 2 the purpose page and any other
  // value the quick buttons.
  QCheckBox* top = o.topPage == 1 ? CBtop2 : (o.topPage == 2 ? CBtop3 : CBtop1);
  SetTopChecks(top);
  ShowPage(o.currentPage);
}

// Makes the three boxes act as one choice. A click on the box already checked would uncheck it,
// but TopPageClick ends here and checks it again.
void TMenuPages::SetTopChecks(QCheckBox* checked) {
  for (QCheckBox* b : {CBtop1, CBtop2, CBtop3}) {
    const QSignalBlocker block(b);
    b->setChecked(b == checked);
  }
  LsaveSubMenu->setEnabled(checked == CBtop2);
}

void TMenuPages::TopPageClick(QCheckBox* box, int page) {
  // Row 21 is filled before the signal goes out, because a directly connected receiver runs inside
  // the emit and would otherwise see the old value.
  state_.grid.At(21, 0) = QStringLiteral("21");
  state_.grid.At(21, 1) = menus::TopPageCodeValue(page);
  emit saveSettingsRequested();
  SetTopChecks(box);
}

void TMenuPages::TileClick(int tab, int index) {
  const int menu = tiles[static_cast<size_t>(tab)][static_cast<size_t>(index)]->property("menuNumber").toInt();
  // Menu 408 is started in place only from the first tab; the same number on another tab gets the
  // waiting kind like the rest.
  emit launchRequested(menu, tab == 0 && menu == 408 ? menus::kKindInPlace : menus::kKindWait);
}

void TMenuPages::TileHover(int tab, int index) {
  const int menu = tiles[static_cast<size_t>(tab)][static_cast<size_t>(index)]->property("menuNumber").toInt();
  Lexeexp02->setText(menus::MenuExplanation(state_.catalogue, menu));
}

void TMenuPages::BlHover(int k) {
  const int tag = blTags[static_cast<size_t>(k - 1)];
  Lexeexp01->setText(tag > 0 ? menus::MenuExplanation(state_.catalogue, tag) : QString());
}

// Serves both modes: AssignmentButtonClick decides from the assignment state what the click means,
// and this method acts on the results Freed and Launch. tag is a reference into blTags, so a
// changed binding is already in place when ShowQuickButtonLook and QuickButtonStartable look it
// up; caption is a copy and has to be written back.
void TMenuPages::BlClick(int k) {
  int& tag = blTags[static_cast<size_t>(k - 1)];
  QString caption = Bl[static_cast<size_t>(k - 1)]->text();
  const menus::ButtonClick r = menus::AssignmentButtonClick(assignment, state_.grid, k, tag, caption);
  Bl[static_cast<size_t>(k - 1)]->setText(caption);
  ShowQuickButtonLook(k);
  // The bold face of Bkaizyo marks an armed release, so it goes back to normal once a button has
  // been freed.
  if (r == menus::ButtonClick::Freed) {
    QFont f = Bkaizyo->font();
    f.setBold(false);
    Bkaizyo->setFont(f);
  }
  if (r == menus::ButtonClick::Launch && QuickButtonStartable(k)) emit launchRequested(tag, menus::kKindWait);
}

bool TMenuPages::QuickButtonStartable(int k) const {
  menus::TileColour colour;
  bool startable = false;
  menus::QuickButtonLook(state_.catalogue, blTags[static_cast<size_t>(k - 1)], colour, startable);
  return startable;
}

void TMenuPages::ShowQuickButtonLook(int k) {
  // A button stays clickable, so that the assignment mode can bind it again; a program that is not there is
  // shown in grey and not started.
  menus::TileColour colour;
  bool startable = false;
  menus::QuickButtonLook(state_.catalogue, blTags[static_cast<size_t>(k - 1)], colour, startable);
  QPushButton* b = Bl[static_cast<size_t>(k - 1)];
  // Gray and Red are the only colours shown here; any other result empties the style sheet and
  // gives the button its default look back.
  b->setStyleSheet(colour == menus::TileColour::Gray || colour == menus::TileColour::Red
                       ? QStringLiteral("QPushButton { color: %1; }").arg(TileColourName(colour))
                       : QString());
  b->setProperty("startable", startable);
}

// Turns to page 1 first, as the controls it shows live there. withReset decides whether
// Binitwarituke appears; the link on the page passes true.
void TMenuPages::EnterAssignmentMode(bool withReset) {
  ShowPage(1);
  Lexeexp01->hide();
  LBwarituke->show();
  assignment.modeOn = true;
  Lwarituke->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Lwaritukemode, Lwaritukeexp, Bwarituke, Bwaritukecan, Bkaizyo})
    w->show();
  Binitwarituke->setVisible(withReset);
  QFont f = Bkaizyo->font();
  f.setBold(false);
  Bkaizyo->setFont(f);
}

// Common exit for saving, cancelling, resetting and a click on the first tab. It also disarms a
// pending release, so that the next round of assignments does not begin with one still armed.
void TMenuPages::LeaveAssignmentMode() {
  Lexeexp01->show();
  LBwarituke->hide();
  assignment.modeOn = false;
  assignment.releaseArmed = false;
  Lwarituke->show();
  for (QWidget* w : std::initializer_list<QWidget*>{Lwaritukemode, Lwaritukeexp, Bwarituke, Bwaritukecan, Bkaizyo,
                                                    Binitwarituke})
    w->hide();
  QFont f = Bkaizyo->font();
  f.setBold(false);
  Bkaizyo->setFont(f);
}

void TMenuPages::LBwaritukeClick() {
  QListWidgetItem* item = LBwarituke->currentItem();
  if (!item) return;
  if (menus::ChooseAssignmentEntry(assignment, item->text(), state_.school.webKind) == -2)
    emit message(menus::kWebMenuRefusal);
}

void TMenuPages::BkaizyoClick() {
  menus::ToggleRelease(assignment);
  QFont f = Bkaizyo->font();
  f.setBold(assignment.releaseArmed);
  Bkaizyo->setFont(f);
}

void TMenuPages::BwaritukeClick() {
  emit saveSettingsRequested();
  LeaveAssignmentMode();
  emit assignmentSaved();
}

void TMenuPages::BwaritukecanClick() { LeaveAssignmentMode(); }

// The defaults go into the grid before the save request, which would otherwise go out with the old
// rows. Bl and blTags are not touched here; ApplyStartMenuSettings is the method that fills them
// from the options.
void TMenuPages::BinitwaritukeClick() {
  menus::ApplyDefaultAssignment(state_.grid);
  emit saveSettingsRequested();
  LeaveAssignmentMode();
  emit assignmentReset();
}

}  // namespace lx::start
