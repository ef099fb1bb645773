// The input script of whole runs: steps find controls by name in the active window, click, type, press
// keys, pick rows, draw gestures and log what a control shows; a file of steps runs on its own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "ui/Gestures.h"
#include "ui/InputScript.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;

class KeyCatcher : public QObject {
 public:
  QStringList keys;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) keys.append(static_cast<QKeyEvent*>(e)->text());
    return false;
  }
};

TEST(InputScriptTest, StepsDriveTheControlsOfTheShownWindowsAndLogWhatTheyShow) {
  App();
  lx::platform::TestRoots roots;
  const QString log = roots.local() + QStringLiteral("/ui.log");
  qputenv("LX_UI_LOG", log.toLocal8Bit());

  QWidget form;
  form.setWindowTitle(QStringLiteral("検索"));
  auto* layout = new QVBoxLayout(&form);
  auto* Ekey1 = new QLineEdit;
  Ekey1->setObjectName(QStringLiteral("Ekey1"));
  auto* Bkey = new QPushButton(QStringLiteral("かｶ"));
  Bkey->setObjectName(QStringLiteral("Bkey8"));
  auto* LBdata = new QListWidget;
  LBdata->setObjectName(QStringLiteral("LBdata"));
  LBdata->addItems({QStringLiteral("000001/1000/ガイド"), QStringLiteral("000002/1000/図書")});
  auto* Lhitnum = new QLabel(QStringLiteral("2"));
  Lhitnum->setObjectName(QStringLiteral("Lhitnum"));
  auto* CBgroup = new QComboBox;
  CBgroup->setObjectName(QStringLiteral("CBgroup"));
  CBgroup->addItems({QStringLiteral("新規グループ"), QStringLiteral("1"), QStringLiteral("2")});
  for (QWidget* w : {static_cast<QWidget*>(Ekey1), static_cast<QWidget*>(Bkey), static_cast<QWidget*>(LBdata),
                     static_cast<QWidget*>(Lhitnum), static_cast<QWidget*>(CBgroup)})
    layout->addWidget(w);
  form.resize(300, 400);
  form.show();
  KeyCatcher catcher;
  Ekey1->installEventFilter(&catcher);
  int clicks = 0, picked = -1, gestures = 0;
  QObject::connect(Bkey, &QPushButton::clicked, [&] { ++clicks; });
  QObject::connect(LBdata, &QListWidget::itemClicked, [&](QListWidgetItem* i) { picked = LBdata->row(i); });
  GestureArea area(&form, {sgiCheck});
  QObject::connect(&area, &GestureArea::Gesture, [&](int) { ++gestures; });

  EXPECT_EQ(RunInputStep(QStringLiteral("type Ekey1 ガイド 本")), 0);
  EXPECT_EQ(Ekey1->text(), QStringLiteral("ガイド 本"));
  EXPECT_EQ(RunInputStep(QStringLiteral("key Ekey1 Enter")), 0);
  EXPECT_EQ(catcher.keys.last(), QStringLiteral("\r"));
  EXPECT_EQ(RunInputStep(QStringLiteral("click Bkey8")), 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("press かｶ")), 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(RunInputStep(QStringLiteral("row LBdata 1")), 0);
  EXPECT_EQ(picked, 1);
  // A combo box's item chosen from its opened list: the choice a hand makes (activated), the list closed.
  int chosen = -1;
  QObject::connect(CBgroup, &QComboBox::activated, [&](int i) { chosen = i; });
  EXPECT_EQ(RunInputStep(QStringLiteral("row CBgroup 2")), 0);
  RunUntil([&] { return chosen == 2; });
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(CBgroup->currentText(), QStringLiteral("2"));
  EXPECT_FALSE(CBgroup->view()->isVisible());
  EXPECT_EQ(RunInputStep(QStringLiteral("row CBgroup 3")), -3);
  EXPECT_EQ(RunInputStep(QStringLiteral("gesture LBdata check")), 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("gesture LBdata left")), -3);
  EXPECT_EQ(gestures, 1);
  area.setActive(true);
  EXPECT_EQ(RunInputStep(QStringLiteral("stroke LBdata 10,50 40,90 120,10")), 0);
  EXPECT_EQ(gestures, 2) << "a check drawn by hand";
  area.setActive(false);
  EXPECT_EQ(RunInputStep(QStringLiteral("show Lhitnum")), 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("show LBdata 0")), 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("click Nothing")), -2);
  // A control that is not shown is not reached, headless as on a desktop.
  Bkey->hide();
  EXPECT_EQ(RunInputStep(QStringLiteral("click Bkey8")), -5);
  EXPECT_EQ(clicks, 2);
  Bkey->show();
  EXPECT_EQ(RunInputStep(QStringLiteral("juggle Ekey1")), -1);
  QByteArray bytes;
  ASSERT_TRUE(lx::platform::ReadWholeFile(log, bytes));
  EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("[show] Lhitnum\t2\t-\n[show] LBdata\t000001/1000/ガイド\t-\n"));
  // After a combo box's list has been open, "close" still closes the shown window.
  EXPECT_EQ(RunInputStep(QStringLiteral("close")), 0);
  EXPECT_FALSE(form.isVisible());
  qunsetenv("LX_UI_LOG");
}

TEST(InputScriptTest, AScriptFileRunsStepByStepAlsoInsideAModalDialog) {
  App();
  lx::platform::TestRoots roots;
  const QString script = roots.local() + QStringLiteral("/input.txt");
  ASSERT_TRUE(lx::platform::WriteFileAtomic(
      script, QStringLiteral("# open the dialog, type into it, close it by its button\nclick Bopen\n\n"
                             "wait 100\ntype Ename 図書　\r\nclick BBclose\n")
                  .toUtf8()));
  qputenv("LX_UI_INPUT", script.toLocal8Bit());
  QWidget form;
  auto* Bopen = new QPushButton(QStringLiteral("開く"), &form);
  Bopen->setObjectName(QStringLiteral("Bopen"));
  QString typed;
  bool closed = false;
  QObject::connect(Bopen, &QPushButton::clicked, [&] {
    QDialog dialog(&form);
    auto* Ename = new QLineEdit(&dialog);
    Ename->setObjectName(QStringLiteral("Ename"));
    auto* BBclose = new QPushButton(QStringLiteral("閉じる"), &dialog);
    BBclose->setObjectName(QStringLiteral("BBclose"));
    BBclose->move(0, 40);
    QObject::connect(BBclose, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
    typed = Ename->text();
    closed = true;
  });
  form.show();
  StartInputScript();
  qunsetenv("LX_UI_INPUT");
  EXPECT_TRUE(RunUntil([&] { return closed; }, 5000));
  EXPECT_EQ(typed, QStringLiteral("図書　"));  // the full-width space typed too
}

// A window opened while a modal dialog is open that the dialog keeps from the mouse (a help its main window
// owns) is named once; one the dialog owns, and one shown before the dialog opened (blocked as the main window
// is), are not, also when it comes back from being minimised while the dialog is open.
TEST(InputScriptTest, AWindowOpenedUnderTheModalDialogItCameFromIsNamed) {
  App();
  lx::platform::TestRoots roots;
  const QString script = roots.local() + QStringLiteral("/input.txt");
  const QString log = roots.local() + QStringLiteral("/ui.log");
  ASSERT_TRUE(lx::platform::WriteFileAtomic(
      script, QStringLiteral("click Bopen\nwait 100\nwait 100\nwait 100\nwait 100\nclick BBclose\n").toUtf8()));
  qputenv("LX_UI_INPUT", script.toLocal8Bit());
  qputenv("LX_UI_LOG", log.toLocal8Bit());
  QWidget form;
  form.setObjectName(QStringLiteral("TMainForm"));
  auto* Bopen = new QPushButton(QStringLiteral("開く"), &form);
  Bopen->setObjectName(QStringLiteral("Bopen"));
  const auto window = [](const char* name, QWidget* parent) {
    auto* w = new QWidget(parent, Qt::Window);
    w->setObjectName(QLatin1String(name));
    w->resize(200, 100);
    return w;
  };
  QWidget* before = window("TListBefore", &form);
  bool closed = false;
  QObject::connect(Bopen, &QPushButton::clicked, [&] {
    QDialog dialog(&form);
    dialog.setObjectName(QStringLiteral("TKousinDialog"));
    auto* BBclose = new QPushButton(QStringLiteral("閉じる"), &dialog);
    BBclose->setObjectName(QStringLiteral("BBclose"));
    QObject::connect(BBclose, &QPushButton::clicked, &dialog, &QDialog::accept);
    QTimer::singleShot(0, &dialog, [&] {
      window("THelpOfForm", &form)->show();
      window("THelpOfDialog", &dialog)->show();
      before->setWindowState(Qt::WindowMinimized);
      before->setWindowState(Qt::WindowNoState);
    });
    dialog.exec();
    closed = true;
  });
  form.show();
  before->show();
  StartInputScript();
  qunsetenv("LX_UI_INPUT");
  EXPECT_TRUE(RunUntil([&] { return closed; }, 5000));
  qunsetenv("LX_UI_LOG");
  QByteArray bytes;
  ASSERT_TRUE(lx::platform::ReadWholeFile(log, bytes));
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n')).filter(QStringLiteral("[input]"));
  ASSERT_EQ(lines.size(), 1) << bytes.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[input] blocked THelpOfForm []\topened while TKousinDialog [] is open")))
      << lines[0].toStdString();
}

// One look counts: a page shown for one check with a cut label is found, and one shown for three checks is found
// once; a label cut only until the layout its last change queued has run is not.
TEST(InputScriptTest, TheScreenCheckCountsWhatOneLookSeesOnceTheLayoutHasRun) {
  App();
  QWidget form;
  form.setObjectName(QStringLiteral("TMainForm"));
  form.resize(400, 200);
  auto* pages = new QTabWidget(&form);
  pages->setGeometry(0, 0, 400, 200);
  pages->addTab(new QWidget, QStringLiteral("基本"));
  auto* page = new QWidget;
  auto* cut = new QLabel(QStringLiteral("点検データをマージします。"), page);
  cut->setObjectName(QStringLiteral("Lmerge"));
  cut->setGeometry(0, 0, 40, 20);
  pages->addTab(page, QStringLiteral("活用"));
  auto* grows = new QLabel(QStringLiteral("短い"));
  grows->setObjectName(QStringLiteral("Lgrows"));
  auto* row = new QHBoxLayout(pages->widget(0));
  row->addWidget(grows);
  row->addStretch();
  form.show();
  QApplication::processEvents();
  QSet<QString> reported;
  // The label's text made longer: its layout widens it once the request it queued has run.
  grows->setText(QStringLiteral("貸出期限を過ぎた資料があります"));
  EXPECT_EQ(CheckScreen(reported), QStringList());
  pages->setCurrentIndex(1);
  const QStringList once = CheckScreen(reported);
  pages->setCurrentIndex(0);
  EXPECT_EQ(once, QStringList{QStringLiteral("[input] text TMainForm [] Lmerge")});
  EXPECT_EQ(CheckScreen(reported), QStringList());
  reported.clear();
  pages->setCurrentIndex(1);
  QStringList thrice;
  for (int i = 0; i < 3; ++i) thrice += CheckScreen(reported);
  EXPECT_EQ(thrice, QStringList{QStringLiteral("[input] text TMainForm [] Lmerge")});
}

// A page its layout fills, shown first by a tab click: its wrapped paragraphs squeezed by the page's height are
// found at the first check after the click, as a person sees them.
TEST(InputScriptTest, TheScreenCheckFindsAPageOfWrappedParagraphsSqueezedByItsLayout) {
  App();
  QDialog help;
  help.setObjectName(QStringLiteral("HelpDialog"));
  auto* top = new QVBoxLayout(&help);
  auto* pages = new QTabWidget(&help);
  pages->setObjectName(QStringLiteral("PageControl1"));
  top->addWidget(pages);
  pages->addTab(new QWidget, QStringLiteral("蔵書点検のすすめ方"));
  auto* use = new QWidget;
  auto* row = new QHBoxLayout(use);
  for (int c = 0; c < 3; ++c) {
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    for (int i = 0; i < 12; ++i) {
      auto* l = new QLabel(QStringLiteral("ファイルをマージする場合は、全ての点検ファイルが、同じデータ範囲のものでなければなりません。"));
      l->setObjectName(QStringLiteral("L%1_%2").arg(c).arg(i));
      l->setWordWrap(true);
      column->addWidget(l);
    }
    column->addStretch(1);
  }
  pages->addTab(use, QStringLiteral("点検データの活用"));
  help.resize(760, 520);
  help.show();
  QApplication::processEvents();
  QSet<QString> reported;
  EXPECT_EQ(CheckScreen(reported), QStringList());
  ASSERT_EQ(RunInputStep(QStringLiteral("tab PageControl1 点検データの活用")), 0);
  const QStringList found = CheckScreen(reported);
  EXPECT_FALSE(found.isEmpty());
  for (const QString& f : found) EXPECT_TRUE(f.startsWith(QStringLiteral("[input] text HelpDialog"))) << f.toStdString();
}

TEST(InputScriptTest, ATabStepClicksThePageOfThatCaption) {
  App();
  QTabWidget pages;
  pages.setObjectName(QStringLiteral("PCtoukei"));
  pages.addTab(new QWidget, QStringLiteral("分類別"));
  pages.addTab(new QWidget, QStringLiteral("自由集計"));
  pages.addTab(new QWidget, QStringLiteral("費目別"));
  pages.addTab(new QWidget, QStringLiteral("図書貸出統計"));
  pages.addTab(new QWidget, QStringLiteral("図書貸出統計　"));  // ends in a full-width space
  pages.setTabEnabled(2, false);
  pages.show();
  ASSERT_TRUE(RunUntil([&] { return pages.isVisible(); }));
  EXPECT_EQ(RunInputStep(QStringLiteral("tab PCtoukei 自由集計")), 0);
  EXPECT_EQ(pages.currentIndex(), 1);
  EXPECT_EQ(RunInputStep(QStringLiteral("tab PCtoukei 費目別")), -3);  // a disabled page is not picked
  EXPECT_EQ(RunInputStep(QStringLiteral("tab PCtoukei 月別")), -3);
  EXPECT_EQ(pages.currentIndex(), 1);
  EXPECT_EQ(RunInputStep(QStringLiteral("tab PCtoukei 図書貸出統計　\r")), 0);
  EXPECT_EQ(pages.currentIndex(), 4);
  EXPECT_EQ(RunInputStep(QStringLiteral("tab PCtoukei 図書貸出統計")), 0);
  EXPECT_EQ(pages.currentIndex(), 3);
}

// A cell step types into the cell's editor as a person does: the double click opens it, the text goes in key
// by key (its blanks too) and Enter ends the edit; a grid that opens no editor cannot take the step.
TEST(InputScriptTest, ACellStepTypesIntoTheCellsEditorAndEndsItWithEnter) {
  App();
  QTableWidget grid(3, 2);
  grid.setObjectName(QStringLiteral("SGdata"));
  grid.show();
  ASSERT_TRUE(RunUntil([&] { return grid.isVisible(); }));
  int ended = 0;
  QObject::connect(grid.itemDelegate(), &QAbstractItemDelegate::closeEditor, [&] { ++ended; });
  EXPECT_EQ(RunInputStep(QStringLiteral("cell SGdata 1 1 A書店 本町")), 0);
  ASSERT_TRUE(RunUntil([&] { return ended == 1; }));
  ASSERT_NE(grid.item(1, 1), nullptr);
  EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("A書店 本町"));
  EXPECT_EQ(RunInputStep(QStringLiteral("cell SGdata 5 0 x")), -3);
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(RunInputStep(QStringLiteral("cell SGdata 0 0 x")), -3);
  EXPECT_EQ(grid.item(0, 0), nullptr);
}

TEST(InputScriptTest, AnUntilStepHoldsTheScriptTillTheControlShowsTheText) {
  App();
  lx::platform::TestRoots roots;
  const QString log = roots.local() + QStringLiteral("/ui.log");
  const QString script = roots.local() + QStringLiteral("/steps.txt");
  ASSERT_TRUE(lx::platform::WriteFileAtomic(script, QByteArray("until Ltaskmsg 終了しました\nclick Bnext\n")));
  qputenv("LX_UI_LOG", log.toLocal8Bit());
  qputenv("LX_UI_INPUT", script.toLocal8Bit());
  QWidget form;
  auto* Ltaskmsg = new QLabel(QStringLiteral("再構築中"), &form);
  Ltaskmsg->setObjectName(QStringLiteral("Ltaskmsg"));
  auto* Bnext = new QPushButton(QStringLiteral("次へ"), &form);
  Bnext->setObjectName(QStringLiteral("Bnext"));
  Bnext->move(0, 40);
  bool clickedAfterDone = false;
  QObject::connect(Bnext, &QPushButton::clicked, [&] { clickedAfterDone = Ltaskmsg->text().contains("終了"); });
  form.show();
  StartInputScript();
  qunsetenv("LX_UI_INPUT");
  // The work ends well after several steps' time.
  QTimer::singleShot(5 * kStepMs, [&] { Ltaskmsg->setText(QStringLiteral("再構築を終了しました。")); });
  EXPECT_TRUE(RunUntil([&] { return clickedAfterDone; }, 10000));
  qunsetenv("LX_UI_LOG");
}

}  // namespace
}  // namespace lx::ui
