// The main window and the check dialog, headless with scripted boxes, and the real program unattended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "Collection.h"
#include "U_datamente.h"
#include "U_ktoukei.h"
#include "U_entory.h"
#include "U_syosi.h"
#include "U_zsyuukei.h"
#include "backup/ImageBackup.h"
#include "frame/KidouRecord.h"
#include "platform/Clock.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/CutText.h"
#include "ui/Hints.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"

namespace lx::datamente {
namespace {

using test::Put;
using test::Read;
using ui::testing::Click;
using ui::testing::ClickCell;

class DatamenteForm : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n");
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,2,40\r\n9,1\r\n");
    Put("\\LXBASEGYO\\LXI\\school.txt", "0,1234\r\n1,みどり小学校\r\n2,3\r\n3,2\r\n");
    Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", "1,図書費,\r\n");
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  }
  std::unique_ptr<TMainForm> Open() {
    auto form = std::make_unique<TMainForm>(program);
    form->show();
    QCoreApplication::processEvents();
    ui::testing::Activate(form.get());
    return form;
  }
  // The task label pointed at and clicked, `work` done in the dialog it opens, which "閉じる" then closes.
  template <class Work>
  static void InTask(QWidget* task, QDialog* dialog, Work work) {
    ui::testing::WhenShown(dialog, [dialog, work] {
      work();
      QPushButton* close = dialog->findChild<QPushButton*>("Bclose");
      Click(close ? close : dialog->findChild<QPushButton*>("BBclose"));
    });
    ui::testing::MouseEnter(task);
    Click(task);
    EXPECT_FALSE(dialog->isVisible());
  }
  platform::TestRoots roots;
  ui::TestScript script;
  CDatamente program;
};

TEST_F(DatamenteForm, StartShowsTheWarningAndReadsTheSchool) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・データメンテナンス");
  EXPECT_FALSE(form->Lhaitaexp->isHidden());
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_EQ(program.school.grades, 3);
  ASSERT_EQ(program.school.groups.size(), 5);
  EXPECT_EQ(program.school.groups[2].folder,
            "S" + QString::number(SchoolYearOf(platform::Today()) % 100).rightJustified(2, u'0'));
  EXPECT_TRUE(Read(frame::KidouRecordPath(0)).contains("402,"));
  ui::testing::MouseEnter(form->L1);
  EXPECT_TRUE(form->Lsetumei->text().startsWith("登録されている書誌情報に基づき"));
  ui::testing::MouseLeave(form->L1);
  EXPECT_EQ(form->Lsetumei->text(), "実行する作業を選んで下さい。");
  EXPECT_EQ(form->task, 1);
  form->close();
  EXPECT_FALSE(Read(frame::KidouRecordPath(0)).contains("402,"));
}

// The menu bar: "メニュー", "･システム検査", and the help menu with manual, download and version in that order.
TEST_F(DatamenteForm, MenuBarAndHelpItemsInTheirOrder) {
  auto form = Open();
  QStringList bar, help;
  for (QAction* a : form->menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"メニュー", "･システム検査", "ヘルプ"}));
  for (QAction* a : form->menuBar()->actions().last()->menu()->actions())
    if (!a->isSeparator()) help << a->text();
  EXPECT_EQ(help, (QStringList{"Wenマニュアルを表示", "このメニューの最新版をダウンロード", "バージョン情報"}));
}

TEST_F(DatamenteForm, TheImageBackupHintIsReadWholeInTheStatusBar) {
  auto form = Open();
  ui::testing::MouseEnter(form->Limgbkup);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->SBhint->text(),
            "場所を指定して<LXBASEDAT>フォルダーと<LXBASEGYO>フォルダーをバックアップします。主要なデータは全てバックアップされます。");
  EXPECT_GT(form->SBhint->fontMetrics().horizontalAdvance(form->SBhint->text()), form->width());
  for (const QString& cut : ui::CutLabels(*form)) EXPECT_FALSE(cut.startsWith("SBhint")) << cut.toStdString();
}

TEST_F(DatamenteForm, AnEmptyBudgetTableIsReported) {
  Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", "");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,0,45\r\n9,1\r\n");
  auto form = Open();
  EXPECT_TRUE(form->Lhaitaexp->isHidden());
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "費目設定ファイルが見つかりませんでした！");
  EXPECT_EQ(program.session.lockWait, 30);
}

TEST_F(DatamenteForm, ImageBackupIntoAChosenFolder) {
  auto form = Open();
  const QString medium = roots.local() + "/medium";
  qputenv("LX_DRIVE_E", medium.toLocal8Bit());
  QDir().mkpath(medium + "/BK 2");
  Put("\\LXBASEDAT\\Ebase", QByteArray(128, 'e'));
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(medium + "/BK 2/BKinfo.txt");
  Click(form->Limgbkup);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(Read(medium + "/BK 2/LXBASEDAT/Ebase"), QByteArray(128, 'e'));
  EXPECT_EQ(Read(medium + "/BK 2/LXBASEGYO/LXI/school.txt"), Read("\\LXBASEGYO\\LXI\\school.txt"));
  QStringList list;
  ASSERT_EQ(platform::LoadTextLines(medium + "/BK 2/BKinfo.txt", list), 0);
  EXPECT_EQ(list, QStringList({"", "9,貸出統計統計データのバックアップ"}));
  EXPECT_TRUE(script.boxes().last().text.startsWith("イメージバックアップを完了しました。"));
  // A folder inside the data folders is refused before anything is written there.
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(platform::MapPath("\\LXBASEGYO\\BKinfo.txt"));
  Click(form->Limgbkup);
  EXPECT_TRUE(script.boxes().last().text.startsWith("データフォルダーの中にはバックアップできません！"));
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEGYO\\BKinfo.txt")));
  qunsetenv("LX_DRIVE_E");
}

// The copy of many files runs while the window paints and keeps its timers: a timer of the window fires under
// the wait cursor before the closing message, and every file is copied.
TEST_F(DatamenteForm, TheWindowKeepsItsTimersWhileTheImageBackupCopies) {
  auto form = Open();
  const QString medium = roots.local() + "/medium";
  qputenv("LX_DRIVE_E", medium.toLocal8Bit());
  QDir().mkpath(medium + "/BK");
  for (int k = 0; k < 300; ++k) Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI%1").arg(k), QByteArray(4096, 'b'));
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(medium + "/BK/BKinfo.txt");
  int waitingFirings = 0;
  QTimer timer(form.get());
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const QCursor* c = QApplication::overrideCursor();
    if (script.boxes().size() == 2 && c && c->shape() == Qt::WaitCursor) ++waitingFirings;
  });
  timer.start(0);
  Click(form->Limgbkup);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  timer.stop();
  EXPECT_GT(waitingFirings, 0);
  EXPECT_TRUE(script.boxes().last().text.startsWith("イメージバックアップを完了しました。"));
  EXPECT_EQ(Read(medium + "/BK/LXBASEDAT/ZBDATA/BSYOSI299"), QByteArray(4096, 'b'));
  qunsetenv("LX_DRIVE_E");
}

// A save list that cannot be written (a folder stands in its place) stops the image backup before anything is
// copied and says so, where the list's result went unread and the backup went on without its list.
TEST_F(DatamenteForm, ABackupWhoseListCannotBeWrittenCopiesNothing) {
  auto form = Open();
  const QString target = roots.local() + "/medium/BK";
  QDir().mkpath(target + "/BKinfo.txt");
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(target + "/BKinfo.txt").Push(ui::Answer::OK);
  Click(form->Limgbkup);
  EXPECT_TRUE(script.boxes().last().text.startsWith("保存リストファイルを作成できませんでした！"));
  EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"BKinfo.txt"});
}

TEST_F(DatamenteForm, CheckDialogChecksAndRepairsOnTheMainTerminalOnly) {
  test::HandBuiltCollection();
  auto form = Open();
  TSyosiDialog& d = *form->syosiDialog;
  InTask(form->L4, &d, [&] {
    EXPECT_EQ(d.Llastzn->text(), "9");
    Click(d.Bcheck[4]);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_EQ(d.LBchdata->count(), 4);
    EXPECT_EQ(d.Lcount[4]->text(), "4");
    EXPECT_TRUE(d.Brepair[4]->isEnabled());
    Click(d.Bcheck[2]);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_FALSE(d.Brepair[4]->isEnabled());
    EXPECT_TRUE(d.Brepair[2]->isEnabled());
    // Another terminal runs a program: the repair is refused.
    platform::SaveTextLines(frame::KidouRecordPath(3), {"101,LXBASEV4・蔵書登録"});
    Click(d.Brepair[2]);
    EXPECT_TRUE(script.boxes().last().text.startsWith("他の端末でメニューが実行中です。")) << script.boxes().last().text.toStdString();
    EXPECT_TRUE(script.boxes().last().text.contains("端末3：LXBASEV4・蔵書登録"));
    QFile::remove(platform::MapPath(frame::KidouRecordPath(3)));
    Click(d.Brepair[2]);
    EXPECT_EQ(d.LBchdata->count(), 0);
    EXPECT_EQ(d.Lokcount->text(), "1");
    EXPECT_EQ(script.boxes().last().text, "修復が必要なデータは見つかりませんでした。");
    EXPECT_FALSE(d.Brepair[2]->isEnabled());
    // SE: the direction must be chosen; excluding lines updates the count.
    Click(d.Bcheck[3]);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    ASSERT_EQ(d.LBchdata->count(), 2);
    Click(d.Brepair[3]);
    EXPECT_EQ(script.boxes().last().text, "どちらの値を変更するか選択して下さい。");
    ClickCell(d.LBchdata, 0);
    Click(d.Bdelsel);
    EXPECT_EQ(d.Lcount[3]->text(), "1");
    Click(d.RBsyosiY);
    Click(d.Brepair[3]);
    EXPECT_EQ(d.LBchdata->count(), 0);
    EXPECT_FALSE(d.Pkekka->isHidden());
    // Off the main terminal nothing is repaired.
    program.session.terminalNumber = 2;
    Click(d.Bcheck[1]);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    Click(d.Brepair[1]);
    EXPECT_TRUE(script.boxes().last().text.startsWith("この処理はメイン端末でのみ実行できます。"));
  });
}

// A check of many record files (a record each) runs while the dialog paints and keeps its timers: a timer of
// the dialog fires under the wait cursor while the bar shows the check under way, and the findings are listed.
TEST_F(DatamenteForm, TheCheckDialogKeepsItsTimersWhileACheckReads) {
  test::HandBuiltCollection();
  for (int f = 1; f < 300; ++f)
    Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI%1").arg(f), test::RecordFile(4096, {{0, "0000/0000,$T本,$$"}}).left(4096));
  auto form = Open();
  TSyosiDialog& d = *form->syosiDialog;
  InTask(form->L4, &d, [&] {
    // Firings while the bar stands under the wait cursor (the job under way), and the bar moved before the end;
    // apart, since the bar's last move and the job's end may come in one pass of the loop.
    int waitingFirings = 0, moved = 0;
    QTimer timer(&d);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const QCursor* c = QApplication::overrideCursor();
      if (d.PBsyosi->isVisible() && c && c->shape() == Qt::WaitCursor) ++waitingFirings;
    });
    QObject::connect(d.PBsyosi, &QProgressBar::valueChanged, [&](int v) {
      if (d.PBsyosi->isVisible()) moved = std::max(moved, v);
    });
    timer.start(0);
    Click(d.Bcheck[1]);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    timer.stop();
    EXPECT_GT(waitingFirings, 0);
    EXPECT_GT(moved, 0);
    EXPECT_FALSE(d.PBsyosi->isVisible());
    EXPECT_GT(d.LBchdata->count(), 0);
    EXPECT_EQ(d.Lcount[1]->text(), QString::number(d.LBchdata->count()));
  });
}

TEST(DatamenteProgram, RunsUnattended) {
  const QString program = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4datamente";
  ASSERT_TRUE(QFile::exists(program));
  platform::TestRoots roots;
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,0,5\r\n9,1\r\n");
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  QTemporaryDir logs;
  Put(logs.path() + "/input.txt", "wait 1500\nclose\n");
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_DATA_ROOT", roots.data());
  env.insert("LX_LOCAL_ROOT", roots.local());
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_INPUT", logs.path() + "/input.txt");
  env.insert("LX_OPENER", "/bin/true");
  run.setProcessEnvironment(env);
  run.start(program, {});
  ASSERT_TRUE(run.waitForStarted(10000));
  bool listed = false;
  for (int i = 0; i < 400 && !listed; ++i) {  // up to 20 s: a busy machine starts programs slowly
    QStringList lines;
    platform::LoadTextLines(frame::KidouRecordPath(0), lines);
    listed = lines.contains("402,LXBASEV4・データメンテナンス");
    if (!listed) QThread::msleep(50);
  }
  EXPECT_TRUE(listed);
  ASSERT_TRUE(run.waitForFinished(30000));
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_FALSE(Read(frame::KidouRecordPath(0)).contains("402,"));
  EXPECT_TRUE(QString::fromUtf8(Read(logs.path() + "/ui.log")).contains("費目設定ファイルが見つかりませんでした！"))
      << Read(logs.path() + "/ui.log").toStdString() << run.readAllStandardError().toStdString();
  QString oplog;
  QDirIterator it(platform::MapPath("\\LXBASEGYO\\LXLGS"), QDir::Files);
  while (it.hasNext()) oplog += QString::fromUtf8(Read(it.next()));
  EXPECT_TRUE(oplog.contains("402001")) << oplog.toStdString();
  EXPECT_TRUE(oplog.contains("402002"));
}


// Every control with a hint, in the main window and in every dialog it opens, shows it where a person sees it:
// the dialogs have no status bar, so there it comes with the tool tip.
TEST_F(DatamenteForm, EveryHintIsSeen) {
  auto form = Open();
  EXPECT_EQ(ui::UnseenHints(form.get()), QStringList());
  form->syosiDialog->show();
  form->zsyuukeiDialog->show();
  for (QDialog* dialog : {static_cast<QDialog*>(form->syosiDialog), static_cast<QDialog*>(form->zsyuukeiDialog),
                          static_cast<QDialog*>(form->syosiDialog->entoryDialog)})
    EXPECT_EQ(ui::UnseenHints(dialog), QStringList()) << dialog->windowTitle().toStdString();
}

// The explanation of the record places opens in front of the check dialog as a window of its own: it covers
// none of the sections' buttons nor the list of findings.
TEST_F(DatamenteForm, TheRecordPlaceExplanationLiesOverNothing) {
  auto form = Open();
  TSyosiDialog& d = *form->syosiDialog;
  InTask(form->L4, &d, [&] {
    Click(ui::testing::Child<QWidget>(&d, QStringLiteral("LopenPsetumei")));
    ASSERT_TRUE(d.Psetumei->isVisible());
    EXPECT_EQ(ui::PanelsOver(d), QStringList());
  });
}

TEST_F(DatamenteForm, CheckDialogPanelsFloatAtTheirPlacesAndFollowADrag) {
  test::HandBuiltCollection();
  auto form = Open();
  TSyosiDialog& d = *form->syosiDialog;
  // The result panel opens at its section's place, outside the dialog's layout.
  InTask(form->L4, &d, [&] {
      Click(d.Bcheck[4]);
      ASSERT_TRUE(ui::testing::JobEnded(&d));
      Click(d.Brepair[4]);
      EXPECT_FALSE(d.Pkekka->isHidden());
      EXPECT_EQ(d.Pkekka->parentWidget(), &d);
      EXPECT_EQ(d.Pkekka->pos(), ResultPanelPosition(4));
  });
  d.show();
  EXPECT_EQ(ResultPanelPosition(4), QPoint(192, 215));
  // The same for the statistics dialog's day and result panels,
  // which lie over their dialogs outside the layouts.
  form->ktoukeiDialog->show();
  for (QWidget* panel : {d.Pkekka, d.Psetumei, d.Ptaisyo,
                         form->ktoukeiDialog->PdayKTK, form->ktoukeiDialog->Pkozinsum}) {
    for (QLayout* l : panel->parentWidget()->findChildren<QLayout*>(Qt::FindDirectChildrenOnly))
      EXPECT_EQ(l->indexOf(panel), -1) << panel->objectName().toStdString();
    panel->show();
    const QPoint start = panel->pos();
    auto mouse = [](QEvent::Type type, QPoint global) {
      return QMouseEvent(type, QPointF(5, 5), QPointF(global), Qt::LeftButton,
                         type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    };
    QMouseEvent press = mouse(QEvent::MouseButtonPress, {200, 200});
    QCoreApplication::sendEvent(panel, &press);
    QMouseEvent move = mouse(QEvent::MouseMove, {230, 190});
    QCoreApplication::sendEvent(panel, &move);
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, {240, 195});
    QCoreApplication::sendEvent(panel, &release);
    EXPECT_EQ(panel->pos(), start + QPoint(40, -5)) << panel->objectName().toStdString();
  }
}

}  // namespace
}  // namespace lx::datamente
