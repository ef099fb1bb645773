// The sweep opens what a person can open in a program's window: menu items, tabs and the buttons that open
// something, once more inside each dialog; it closes boxes and dialogs again, leaves alone what acts on data,
// triggers the ending items last, and writes what it opened and saw, and what it never saw shown, to the log.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "ui/MessageBox.h"
#include "ui/Sweep.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  parent->layout()->addWidget(b);
  return b;
}

TEST(SweepTest, OpensEachWindowPanelTabAndBoxOnceAndLeavesWhatActsAlone) {
  App();
  lx::platform::TestRoots roots;
  const QString log = roots.local() + QStringLiteral("/sweep.log");
  const QString rules = roots.local() + QStringLiteral("/rules.sweep");
  ASSERT_TRUE(lx::platform::WriteFileAtomic(rules, QByteArrayLiteral("last 終了\nskip 表示設定(重い)\nin TSetDialog click Bnext\n")));
  qputenv("LX_UI_LOG", log.toLocal8Bit());
  qputenv("LX_SWEEP_RULES", rules.toLocal8Bit());
  qunsetenv("LX_UI_ANSWERS");  // boxes shown, as to a person

  QMainWindow form;
  form.setObjectName(QStringLiteral("TMainForm"));
  auto* central = new QWidget(&form);
  central->setLayout(new QVBoxLayout);
  form.setCentralWidget(central);
  auto* pages = new QTabWidget(central);
  pages->setObjectName(QStringLiteral("PCmain"));
  pages->addTab(new QWidget, QStringLiteral("基本"));
  pages->addTab(new QWidget, QStringLiteral("詳細"));
  central->layout()->addWidget(pages);
  auto* Pdetail = new QWidget(central);
  Pdetail->setObjectName(QStringLiteral("Pdetail"));
  Pdetail->setLayout(new QVBoxLayout);
  Button(QStringLiteral("パネルを閉じる"), "Bpclose", Pdetail);
  central->layout()->addWidget(Pdetail);
  Pdetail->hide();
  QObject::connect(Button(QStringLiteral("一覧表示"), "Blist", central), &QPushButton::clicked, Pdetail, &QWidget::show);
  // A panel nothing opens, and a label that shows the hand (a link) opening a second one.
  auto* Pnever = new QWidget(central);
  Pnever->setObjectName(QStringLiteral("Pnever"));
  new QLabel(QStringLiteral("-"), Pnever);
  Pnever->hide();
  auto* Phelp = new QWidget(central);
  Phelp->setObjectName(QStringLiteral("Phelp"));
  new QLabel(QStringLiteral("ヘルプです。"), Phelp);
  Phelp->hide();
  auto* Lhelp = new QLabel(QStringLiteral("ヘルプ"), central);
  Lhelp->setObjectName(QStringLiteral("Lhelp"));
  Lhelp->setCursor(Qt::PointingHandCursor);
  central->layout()->addWidget(Lhelp);
  struct Opener : QObject {
    QWidget* panel;
    explicit Opener(QWidget* p) : panel(p) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonRelease) panel->show();
      return false;
    }
  } opener(Phelp);
  Lhelp->installEventFilter(&opener);
  int deleted = 0, ended = 0, heavy = 0, boxesClosed = 0;
  QObject::connect(Button(QStringLiteral("削除"), "Bdel", central), &QPushButton::clicked, [&] { ++deleted; });
  QMenu* menu = form.menuBar()->addMenu(QStringLiteral("メニュー(&M)"));
  QDialog* opened = nullptr;
  QObject::connect(menu->addAction(QStringLiteral("表示設定")), &QAction::triggered, [&] {
    QDialog dialog(&form);
    dialog.setObjectName(QStringLiteral("TSetDialog"));
    dialog.setLayout(new QVBoxLayout);
    opened = &dialog;
    // Its help opens a box; its register button is not pressed.
    QObject::connect(Button(QStringLiteral("説明を表示"), "Bhelp", &dialog), &QPushButton::clicked, [&] {
      ShowMessage(&dialog, QStringLiteral("説明です。"));
      ++boxesClosed;
    });
    QObject::connect(Button(QStringLiteral("登録"), "Btouroku", &dialog), &QPushButton::clicked, [&] { ++deleted; });
    // Its next page, shown by a button whose caption says nothing of opening: a step of the rules presses it.
    auto* Ppage2 = new QWidget(&dialog);
    Ppage2->setObjectName(QStringLiteral("Ppage2"));
    Ppage2->setLayout(new QVBoxLayout);
    Button(QStringLiteral("戻る"), "Bback", Ppage2);
    dialog.layout()->addWidget(Ppage2);
    Ppage2->hide();
    QObject::connect(Button(QStringLiteral("次へ"), "Bnext", &dialog), &QPushButton::clicked, Ppage2, &QWidget::show);
    dialog.exec();
    opened = nullptr;
  });
  QObject::connect(menu->addAction(QStringLiteral("表示設定(重い)")), &QAction::triggered, [&] { ++heavy; });
  QObject::connect(menu->addAction(QStringLiteral("終了")), &QAction::triggered, [&] {
    ++ended;
    form.close();
  });
  form.show();
  StartSweep(QString());
  EXPECT_TRUE(RunUntil([&] { return !SweepRunning(); }, 20000));
  qunsetenv("LX_SWEEP_RULES");

  EXPECT_EQ(opened, nullptr);        // the dialog was closed again
  EXPECT_EQ(boxesClosed, 1);         // its box shown and closed
  EXPECT_EQ(deleted, 0);             // neither 削除 nor 登録 pressed
  EXPECT_EQ(heavy, 0);               // a skipped item
  EXPECT_EQ(ended, 1);               // the ending item, last
  EXPECT_FALSE(form.isVisible());
  QByteArray bytes;
  ASSERT_TRUE(lx::platform::ReadWholeFile(log, bytes));
  const QString text = QString::fromUtf8(bytes);
  for (const char* line : {"[sweep] window TSetDialog", "[sweep] box ", "[sweep] panel Pdetail\t", "[sweep] panel Phelp\t", "[sweep] tab PCmain 詳細",
                           "[sweep] act step click Bnext\tTSetDialog", "[sweep] panel Ppage2\tTSetDialog",
                           "[sweep] act button Bhelp 説明を表示", "[sweep] act menu メニュー>終了"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("[sweep] done\twindows 2 panels 3 tabs 2 boxes 1 dialogs 0"))) << text.toStdString();
  // What the window holds but nothing opened is told.
  EXPECT_TRUE(text.contains(QStringLiteral("[sweep] unseen\tPnever\t"))) << text.toStdString();
  const QString seen = text.section(QStringLiteral("[sweep] seen\t"), 1).section(QLatin1Char('\t'), 0, 0);
  for (const char* name : {"TMainForm", "TSetDialog", "Pdetail"}) EXPECT_TRUE(seen.split(QLatin1Char(' ')).contains(QLatin1String(name))) << seen.toStdString();
  // The ending item came after everything else.
  EXPECT_GT(text.indexOf(QStringLiteral("act menu メニュー>終了")), text.indexOf(QStringLiteral("act button Blist")));
}

// The sweep reads each box it closes: a failure box with its error code is a finding unless the rules name the
// item as failing there, an English sentence is one, and a box naming the spreadsheet program is none.
TEST(SweepTest, EachBoxTextIsReadForErrorCodesAndLatinWords) {
  App();
  struct Case {
    const char* rules;
    const char* text;
    bool found;
  };
  const Case cases[] = {
      {"", "仮ﾌｧｲﾙを作成できませんでした！ ercode=-1", true},
      {"failure 一覧表示 a print before a folder is chosen\n", "仮ﾌｧｲﾙを作成できませんでした！ ercode=-1", false},
      {"", "Excelが開いたら、印刷して下さい。", false},
      {"", "The file could not be read.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lx::platform::TestRoots roots;
    const QString log = roots.local() + QStringLiteral("/sweep.log");
    const QString rules = roots.local() + QStringLiteral("/rules.sweep");
    ASSERT_TRUE(lx::platform::WriteFileAtomic(rules, QByteArray(c.rules)));
    qputenv("LX_UI_LOG", log.toLocal8Bit());
    qputenv("LX_SWEEP_RULES", rules.toLocal8Bit());
    qunsetenv("LX_UI_ANSWERS");
    QWidget form;
    form.setObjectName(QStringLiteral("TMainForm"));
    form.setLayout(new QVBoxLayout);
    QObject::connect(Button(QStringLiteral("一覧表示"), "Blist", &form), &QPushButton::clicked,
                     [&] { ShowMessage(&form, QString::fromUtf8(c.text)); });
    form.show();
    qunsetenv("LX_SWEEP_SWEPT");  // a sweep before in this process marked it as one a swept program started
    StartSweep(QString());
    EXPECT_TRUE(RunUntil([&] { return !SweepRunning(); }, 20000));
    qunsetenv("LX_SWEEP_RULES");
    QByteArray bytes;
    ASSERT_TRUE(lx::platform::ReadWholeFile(log, bytes));
    EXPECT_EQ(QString::fromUtf8(bytes).contains(QStringLiteral("[input] box ")), c.found) << bytes.toStdString();
  }
}

TEST(SweepTest, ACaptionSaysWhetherItsButtonOpensSomething) {
  const struct {
    const char* caption;
    bool opens;
  } cases[] = {{"一覧表示", true},   {"設定...", true},      {"&ヘルプ", true},  {"削除データを表示", false},
               {"登録", false},       {"印刷プレビュー", false}, {"閉じる", false}, {"メニューの終了", false},
               {"ファイル出力", false}, {"次へ", false}};
  for (const auto& c : cases) EXPECT_EQ(CaptionOpens(QString::fromUtf8(c.caption)), c.opens) << c.caption;
}

}  // namespace
}  // namespace lx::ui
