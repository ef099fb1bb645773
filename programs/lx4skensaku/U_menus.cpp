// The main window's menu bar: "メニュー" with the search settings and the tools, "類語検索設定", the three
// commands of the bar itself, and "ヘルプ".
#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>

#include <initializer_list>

#include "U_skensaku.h"
#include "menus/MakerPages.h"
#include "platform/ShellOpen.h"
#include "ui/NamedControls.h"
#include "windows/frame/ProgramWindow.h"

namespace lx::skensaku {

namespace {

// A menu of the bar or a submenu, named (the menu and the item that opens it) and showing its items' hints.
template <class Parent>
QMenu* SubMenu(Parent* parent, const QString& caption, const char* name) {
  // Serves both the menu bar and a menu, since QMenuBar and QMenu each have an addMenu that takes
  // a caption and returns the new QMenu.
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(QLatin1String(name));
  // The action that opens the menu is an object of its own, so it gets the name too; a lookup by
  // name tells the two apart by the type asked for.
  m->menuAction()->setObjectName(QLatin1String(name));
  // QMenu shows no action tooltips by default, so without this the hints set through Item would
  // stay unseen.
  m->setToolTipsVisible(true);
  return m;
}

// With an empty hint the tooltip is left alone, and Qt then falls back on the item's own text.
QAction* Item(QMenu* menu, const QString& caption, const char* name, const QString& hint = QString()) {
  QAction* a = ui::Named(menu->addAction(caption), name);
  if (!hint.isEmpty()) a->setToolTip(hint);
  return a;
}

// A QActionGroup is exclusive by default, so checking one item unchecks its neighbour. The caller
// connects triggered, which a user's choice emits and setChecked does not; SyncOptionControls can
// therefore tick items without running their handlers.
QAction* RadioItem(QMenu* menu, QActionGroup* group, const QString& caption, const char* name) {
  QAction* a = Item(menu, caption, name);
  a->setCheckable(true);
  group->addAction(a);
  return a;
}

}  // namespace

// Needs frame_ to exist, because BuildHelpMenu asks it for the common items. No tick is set here:
// that waits for SyncOptionControls, once the settings have been read.
void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* n1 = SubMenu(bar, QStringLiteral("メニュー"), "N1");
  BuildSettingsMenu(SubMenu(n1, QStringLiteral("資料検索の環境設定"), "N4"));
  n1->addSeparator();
  connect(Item(n1, QStringLiteral("*インデックスの再構築"), "N10",
               QStringLiteral("｛書誌検索｝を終了して、｛インデックス｝メニューを開きます。")),
          &QAction::triggered, this, &TMainForm::N10Click);
  connect(Item(n1, QStringLiteral("･インデックス辞書の編集"), "N46",
               QStringLiteral("｛インデックス辞書編集｝を開き、単語登録や削除が行えます。")),
          &QAction::triggered, this, &TMainForm::N46Click);
  n1->addSeparator();
  connect(Item(n1, QStringLiteral("このメニューの終了"), "N5"), &QAction::triggered, this, &QWidget::close);

  QMenu* n33 = SubMenu(bar, QStringLiteral("類語検索設定"), "N33");
  QMenu* n34 = SubMenu(n33, QStringLiteral("類語検索の実行"), "N34");
  auto* synonymGroup = new QActionGroup(this);
  QAction* n36 = RadioItem(n34, synonymGroup, QStringLiteral("有効にする"), "N36");
  // Filed by switch number, so that SyncOptionControls finds the item and ticks it from the stored
  // setting.
  switchItems_.insert(static_cast<int>(SearchSwitch::Synonyms), n36);
  // Goes straight to SwitchClick: the caption overrides that MenuSwitchClick keeps concern
  // automatic and word splitting alone.
  connect(n36, &QAction::triggered, this, [this](bool on) { SwitchClick(SearchSwitch::Synonyms, on); });
  N37 = RadioItem(n34, synonymGroup, QStringLiteral("無効にする"), "N37");
  connect(N37, &QAction::triggered, this, &TMainForm::N37Click);
  n34->addSeparator();
  connect(Item(n34, QStringLiteral("設定を保存"), "N38"), &QAction::triggered, this, &TMainForm::N38Click);
  connect(Item(n33, QStringLiteral("・類語辞書の編集"), "N35"), &QAction::triggered, this, &TMainForm::N35Click);

  connect(ui::Named(bar->addAction(QStringLiteral("登録番号で検索")), "N2"), &QAction::triggered, this, &TMainForm::N2Click);
  connect(ui::Named(bar->addAction(QStringLiteral("分類番号で検索")), "N40"), &QAction::triggered, this, &TMainForm::N40Click);
  connect(ui::Named(bar->addAction(QStringLiteral("Ｗｅｂ書誌検索")), "N8"), &QAction::triggered, this, &TMainForm::N8Click);

  BuildHelpMenu(SubMenu(bar, QStringLiteral("ヘルプ"), "N3"));
}

void TMainForm::BuildSettingsMenu(QMenu* n4) {
  // The limits: radio items carrying their values.
  struct Limit {
    const char* caption;
    const char* name;
    // Also kept as the action's data; 0 means no limit.
    int value;
  };
  // Builds one submenu of limits. The actions are collected in items for SyncOptionControls, and
  // click is the member function that receives the chosen value.
  const auto limitMenu = [this, n4](const QString& caption, const char* name, std::initializer_list<Limit> limits,
                                    QList<QAction*>& items, void (TMainForm::*click)(int)) {
    QMenu* menu = SubMenu(n4, caption, name);
    auto* group = new QActionGroup(this);
    for (const Limit& m : limits) {
      QAction* a = RadioItem(menu, group, QString::fromUtf8(m.caption), m.name);
      a->setData(m.value);
      items.append(a);
      // The value is copied into the lambda because m refers to an element of the caller's list,
      // which is gone by the time the item is clicked.
      connect(a, &QAction::triggered, this, [this, click, v = m.value] { (this->*click)(v); });
    }
  };
  // Choosing N18 calls MaxHitClick(500), and the following sync ticks the item whose data is 500.
  // A stored limit that matches no item, such as 200, leaves all of them unticked.
  limitMenu(QStringLiteral("最大検索数"), "N11",
            {{"５０冊", "N22", 50}, {"１００冊", "N17", 100}, {"５００冊", "N18", 500}, {"１０００冊", "N10001", 1000},
             {"制限なし", "N19", 0}},
            maxHitItems, &TMainForm::MaxHitClick);
  limitMenu(QStringLiteral("一致度制限"), "N12",
            {{"１００％のみ", "N13", 100}, {"７５％以上", "N14", 75}, {"６６％以上", "N45", 66}, {"５０％以上", "N15", 50},
             {"３３％以上", "N331", 33}, {"２５％以上", "N23", 25}, {"すべて", "N16", 0}},
            ittidoItems, &TMainForm::IttidoClick);

  QMenu* n29 = SubMenu(n4, QStringLiteral("起動時の検索モード"), "N29");
  // The hint belongs to the item that opens the submenu, so it is set on menuAction and shown by
  // n4.
  n29->menuAction()->setToolTip(QStringLiteral(
      "メニューバーの設定は、フォームの現在の設定になっていますが、「設定を保存」をクリックしなければ、起動時の設定は以前のままです。"));
  auto* startGroup = new QActionGroup(this);
  N30 = RadioItem(n29, startGroup, QStringLiteral("インデックス検索"), "N30");
  N32 = RadioItem(n29, startGroup, QStringLiteral("全文検索"), "N32");
  // The lambdas drop triggered's own flag and pass the mode instead, true standing for full text.
  connect(N30, &QAction::triggered, this, [this] { StartModeClick(false); });
  connect(N32, &QAction::triggered, this, [this] { StartModeClick(true); });
  // The switches, by the search they tune.
  const auto switchItem = [this](QMenu* menu, SearchSwitch which, const char* caption, const char* name) {
    QAction* a = Item(menu, QString::fromUtf8(caption), name);
    a->setCheckable(true);
    switchItems_.insert(static_cast<int>(which), a);
    connect(a, &QAction::triggered, this, [this, which](bool on) { MenuSwitchClick(which, on); });
    return a;
  };
  n29->addSeparator();
  QMenu* n57 = SubMenu(n29, QStringLiteral("共通・詳細モード"), "N57");
  switchItem(n57, SearchSwitch::AutoSplit, "自動区切り", "N43");
  switchItem(n57, SearchSwitch::WordSplit, "単語区切り", "N44");
  switchItem(n57, SearchSwitch::OneCharWords, "1語の検索キー", "N110");
  QMenu* n51 = SubMenu(n29, QStringLiteral("インデックス検索・詳細モード"), "N51");
  switchItem(n51, SearchSwitch::KanaDictionary, "かな語辞書", "N31");
  switchItem(n51, SearchSwitch::CompoundDictionary, "複合語辞書", "N42");
  switchItem(n51, SearchSwitch::SingleKanjiDictionary, "単漢字辞書", "N52");
  QMenu* n50 = SubMenu(n29, QStringLiteral("全文検索・詳細モード"), "N50");
  switchItem(n50, SearchSwitch::HoldingRecords, "個別館も検索", "N56");

  // The kana extension: on, or the typed characters only.
  QMenu* n53 = SubMenu(n4, QStringLiteral("カナ拡張検索"), "N53");
  auto* kanaGroup = new QActionGroup(this);
  // In the exclusive group a click cannot uncheck N54, so its handler receives true each time; the
  // other choice is made through N55.
  kanaGroup->addAction(switchItem(n53, SearchSwitch::KanaExtension, "全角半角の両方で検索", "N54"));
  N55 = RadioItem(n53, kanaGroup, QStringLiteral("入力文字のみで検索"), "N55");
  connect(N55, &QAction::triggered, this, &TMainForm::N55Click);
  n4->addSeparator();
  connect(Item(n4, QStringLiteral("設定を保存"), "N21"), &QAction::triggered, this, &TMainForm::N21Click);
}

// The three actions get n3 as parent for ownership, which does not put them in the menu; they are
// handed to AddHelpItems as a list for that.
void TMainForm::BuildHelpMenu(QMenu* n3) {
  // The spreadsheet macro manual's item is there but hidden.
  QAction* excel = ui::Named(new QAction(QStringLiteral("Excelの設定について"), n3), "Excel1");
  excel->setVisible(false);
  connect(excel, &QAction::triggered, this,
          [] { platform::ShellOpen(QStringLiteral("IExplore"), menus::MakerManualAddress(QStringLiteral("lx4excel"))); });
  N27 = ui::Named(new QAction(QStringLiteral("印刷マクロのダウンロード"), n3), "N27");
  N27->setToolTip(QStringLiteral("このメニューで使用する［印刷用Excelマクロファイル」をダウンロードします。"));
  connect(N27, &QAction::triggered, this, &TMainForm::N27Click);
  N58 = ui::Named(new QAction(QStringLiteral("このメニューの更新履歴"), n3), "N58");
  connect(N58, &QAction::triggered, this, &TMainForm::N58Click);
  // The frame's version, download, manual and window items, named and placed as this window has them.
  frame_->AddHelpItems(n3, {excel, N27, N58});
  // The window submenu is reached by its name in the menu, as its items are.
  if (auto* window = n3->findChild<QMenu*>(QStringLiteral("N47"))) window->menuAction()->setObjectName(QStringLiteral("N47"));
  // Looked up after AddHelpItems, since the item is the frame's and not made here; if the menu
  // holds none by this name, the hint is skipped.
  if (auto* download = n3->findChild<QAction*>(QStringLiteral("N26")))
    download->setToolTip(QStringLiteral("QVNさいとから、このメニューをダウンロードします。ダウンロード前に、このメニューを終了します。"));
}

}  // namespace lx::skensaku
