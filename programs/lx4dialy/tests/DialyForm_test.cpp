// The diary's windows headless on fresh roots with a test clock, and the real executable unattended.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "C_dialy.h"
#include "U_alarm.h"
#include "U_dialy.h"
#include "U_entyou.h"
#include "U_nissi.h"
#include "U_yotei.h"
#include "diary/AlarmList.h"
#include "frame/tests/DayLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/KasiinfoFormat.h"
#include "store/lending/LendingPaths.h"
#include "ui/Script.h"
#include "ui/WindowPlace.h"
#include "ui/FormEvents.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

namespace lx::dialy {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using namespace lx::ui::testing;
namespace lending = store::lending;

bool Exists(const QString& p) { return QFileInfo::exists(platform::MapPath(p)); }

class DialyFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2016, 12, 10), QTime(9, 0)));
    for (const char* f : {"\\LXBASEGYO\\KIDOU", "\\LXBASEGYO\\HAITA"}) platform::MakeFolders(platform::MapPath(f));
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,3,1,", "7,1,"}));
    Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,1234", "1,みどり小学校"}));
    Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,2"}));
  }
  void TearDown() override {
    form.reset();
    program.reset();
    platform::ClearTestClock();
  }
  // The program started: its window shown in front (unless a dialog it opens at start takes the front).
  void Create(bool inFront = true) {
    form.reset();
    program = std::make_unique<CDialy>();
    form = std::make_unique<TMainForm>(*program);
    ASSERT_TRUE(form->started());
    if (!inFront) return form->show();
    ASSERT_TRUE(ShowStarted(form.get()));
  }
  QStringList BoxTexts() const { return script.boxTexts(); }
  int Activations() const { return ui::FormEvents::Of(form.get())->activations(); }
  // The window activated again, as when a person comes back to it from a dialog: the alarm dialog opened and
  // left with Escape.
  void ComeBack() {
    const int before = Activations();
    InDialog(form->AlarmDialog, [this] { Click(form->Balarmset); }, [] {});
    ASSERT_TRUE(Until([&] { return Activations() > before; }));
  }
  // A menu bar item of the window chosen by a click on it.
  void Menu(const char* name) { ChooseMenu(Child<QAction>(form.get(), QString::fromLatin1(name))); }
  // Lines written into a memo after what it holds, as a person clicks into it and types on.
  static void Write(QPlainTextEdit* memo, const QStringList& lines) {
    Click(memo->viewport());
    Key(memo, Qt::Key_End, QString(), Qt::ControlModifier);
    for (const QString& line : lines) {
      if (!memo->toPlainText().isEmpty()) Enter(memo);
      Type(memo, line);
    }
  }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<CDialy> program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(DialyFormTest, StartShowsTheMonthsTodayAndItsFigures) {
  lending::KasiinfoRecord r;
  r.tkasi[(12 - 1) * 31 + 10] = 12;
  r.then[(12 - 1) * 31 + 10] = 8;
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016", lending::EncodeKasiinfo(r));
  Create();
  EXPECT_EQ(form->Lbefour->text(), "11 月");
  EXPECT_EQ(form->Lcurrent->text(), "12 月");
  EXPECT_EQ(form->Lnext->text(), "1 月");
  EXPECT_EQ(form->MCnext->yearShown(), 2017);
  EXPECT_EQ(form->Lyoteititle->text(), "今日のスケジュール：");
  EXPECT_TRUE(form->Lnewyotei->isVisible());
  EXPECT_EQ(form->Mnikki->toPlainText(), "今日の貸出数：12/今日の返却数：8/今日の予約数：0");
  // The keys go to today's schedule, which waits for typing, not to a calendar.
  EXPECT_EQ(QApplication::focusWidget(), form->Myotei);
  // The year files of the three months are there, and the launch record holds the diary.
  EXPECT_TRUE(Exists(lending::EntyouPath(2016)));
  EXPECT_TRUE(Exists(lending::EntyouPath(2017)));
  EXPECT_EQ(Read("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"), Crlf({"9,LXBASEV4・図書館スケジュール"}));
  const QString log = platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\20161210.log"));
  EXPECT_TRUE(log.contains(",9,起動,009001,－,")) << log.toStdString();
}

TEST_F(DialyFormTest, PickingADaySavingAndTypingKeptOverActivation) {
  Put("\\LXBASEGYO\\Dialy\\2016\\20161220", Crlf({"Y,会議,", "N,晴れ,"}));
  Create();
  ClickDate(Child<QCalendarWidget>(form.get(), "MCcurrent"), QDate(2016, 12, 20));
  EXPECT_EQ(form->Lyoteititle->text(), "2016/12/20 のスケジュール：");
  EXPECT_EQ(form->Lnikkititle->text(), "2016/12/20 の図書館日誌：");
  EXPECT_FALSE(form->Bkasiinfo->isVisible());
  EXPECT_EQ(form->Myotei->toPlainText(), "会議");
  EXPECT_FALSE(form->Lnewyotei->isVisible());
  // Typing, then the window is activated again (a dialog closed): the typing stays.
  Write(form->Mnikki, {"来館者 多数"});
  ComeBack();
  EXPECT_EQ(form->Mnikki->toPlainText(), "晴れ\n来館者 多数");
  Click(Child<QPushButton>(form.get(), "Bsave"));
  EXPECT_EQ(BoxTexts(), QStringList{"更新しました。"});
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20161220"), Crlf({"Y,会議,", "N,晴れ,\"来館者 多数\","}));
  // Saved: activation shows the file again.
  ComeBack();
  EXPECT_EQ(form->Mnikki->toPlainText(), "晴れ\n来館者 多数");
  // A day of the left calendar always offers the figures.
  ClickDate(form->MCbefour, QDate(2016, 11, 3));
  EXPECT_TRUE(form->Bkasiinfo->isVisible());
  EXPECT_TRUE(form->Lnewnikki->isVisible());
}

TEST_F(DialyFormTest, CalendarsMoveTogether) {
  Create();
  Click(form->MCnext->findChild<QToolButton*>("qt_calendar_nextmonth"));  // the right calendar's own arrow
  EXPECT_EQ(form->Lbefour->text(), "12 月");
  EXPECT_EQ(form->Lcurrent->text(), "1 月");
  EXPECT_EQ(form->Lnext->text(), "2 月");
  EXPECT_EQ(program->dates.ShownKey, "20161210");
  Click(form->Bbefour);
  Click(form->Bbefour);
  EXPECT_EQ(form->Lcurrent->text(), "11 月");
  for (int i = 0; i < 3; ++i) Click(Child<QPushButton>(form.get(), "Bnext"));
  EXPECT_EQ(form->Lbefour->text(), "1 月");
  EXPECT_EQ(form->Lnext->text(), "3 月");
  EXPECT_EQ(form->MCcurrent->yearShown(), 2017);
}

TEST_F(DialyFormTest, LockRefusedSaveSaysSo) {
  Create();
  Put("\\LXBASEGYO\\HAITA\\dialy_H.txt", Crlf({"7"}));
  Write(form->Myotei, {"会議"});
  Click(form->Bsave);
  EXPECT_EQ(BoxTexts(), QStringList{kLockRefusedText});
  EXPECT_FALSE(Exists("\\LXBASEGYO\\Dialy\\2016\\20161210"));
}

TEST_F(DialyFormTest, PhrasePanel) {
  Create();
  const QSize size = form->size();
  Click(form->Myotei->viewport());
  EXPECT_TRUE(form->PyoteiBTN->isVisible());
  EXPECT_EQ(form->size(), size) << "the memos make room; the window keeps its size";
  // It opens beside the schedule memo it writes into, covering none of the window's controls.
  EXPECT_EQ(ui::PanelsOver(*form).join('\n').toStdString(), "");
  // Every instruction of the panel is whole: each wrapped text as high as its lines at its width, and the
  // panel inside the window's central area.
  EXPECT_EQ(form->PyoteiBTN->width(), 268);
  EXPECT_TRUE(form->PyoteiBTN->parentWidget()->rect().contains(form->PyoteiBTN->geometry()));
  for (const QLabel* l : form->PyoteiBTN->findChildren<QLabel*>()) {
    if (!l->wordWrap()) continue;
    EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
    EXPECT_LE(l->geometry().bottom(), form->PyoteiBTN->contentsRect().bottom()) << l->text().toStdString();
  }
  auto* phrases = Child<QComboBox>(form.get(), "CByotei");
  Choose(phrases, 2);
  EXPECT_EQ(phrases->currentText(), "");
  EXPECT_FALSE(form->BokList->isEnabled());
  Choose(phrases, 1);
  Click(Child<QPushButton>(form.get(), "BokList"));
  EXPECT_EQ(form->Myotei->toPlainText(), "[職員会議]");
  EXPECT_FALSE(form->BokList->isEnabled());
  EXPECT_FALSE(form->BaddList->isEnabled());
  Retype(phrases, "読書週間");
  Enter(phrases->lineEdit());
  Click(Child<QPushButton>(form.get(), "BaddList"));
  EXPECT_EQ(phrases->count(), 9);
  EXPECT_EQ(Read(kYoteiListPath), Crlf(BuiltInPhrases() << "読書週間"));
  Click(Child<QLabel>(form.get(), "LinitList"));
  EXPECT_FALSE(Exists(kYoteiListPath));
  EXPECT_EQ(phrases->count(), 9);
  Click(Child<QPlainTextEdit>(form.get(), "Mnikki")->viewport());
  EXPECT_FALSE(form->PyoteiBTN->isVisible());
}

TEST_F(DialyFormTest, AlarmDialogSetsAndClears) {
  Create();
  TAlarmDialog* d = form->AlarmDialog;
  Write(form->Myotei, {"10:00 会議", "準備"});
  script.Push(ui::Answer::OK);
  const int before = Activations();
  InDialog(d, [this] { Click(Child<QPushButton>(form.get(), "Balarmset")); },
           [d] { Click(Child<QPushButton>(d, "Bsetalarm")); });
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Read(diary::kAlarmListPath), Crlf({"20161210,\"10:00 会議\",準備,"}));
  EXPECT_EQ(d->Lyoteidate->text(), "2016/12/10 のスケジュールアラーム");
  // The schedule typed stays after the dialog closed and the window is active again.
  ASSERT_TRUE(Until([&] { return Activations() > before; }));
  EXPECT_EQ(form->Myotei->toPlainText(), "10:00 会議\n準備");
  // Opening again shows the stored message; clearing the only alarm deletes the file.
  Retype(form->Myotei, "別の予定");
  InDialog(d, [this] { Click(form->Balarmset); }, [d] {
    EXPECT_EQ(d->Mmsg->toPlainText(), "10:00 会議\n準備");
    Click(Child<QPushButton>(d, "Balarmkaizyo"));
  });
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(Exists(diary::kAlarmListPath));
  EXPECT_EQ(BoxTexts(), QStringList({"アラームを設定しました。", "解除しました。"}));
}

TEST_F(DialyFormTest, TodaysAlarmIsShownOnceAtStart) {
  Put(diary::kAlarmListPath, Crlf({"20161209,X,", "20161210,A,B"}));
  bool shown = false;
  // The dialog opens when the form is first activated, which on a busy machine may come late: look for it
  // until it is there rather than once at a guessed moment.
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* d = qobject_cast<TAlarmDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    look.stop();
    shown = true;
    EXPECT_EQ(d->Lyoteidate->text(), "2016/12/10 のスケジュール");
    EXPECT_EQ(d->Mmsg->toPlainText(), "A\nB");
    Click(Child<QLabel>(d, "Lclose"));
  });
  look.start();
  Create(false);
  ui::testing::RunUntil([&] { return shown; }, 20000);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(form->AlarmDialog->isVisible());
  EXPECT_FALSE(program->showTodaysAlarm);
  // The alarm closed: the diary is the active window, its keys in today's schedule.
  EXPECT_TRUE(ui::testing::Until([&] { return form->isActiveWindow(); }));
  EXPECT_EQ(QApplication::focusWidget(), form->Myotei);
}

TEST_F(DialyFormTest, AlarmListEditsAndViewerSwitch) {
  Put(diary::kAlarmListPath, Crlf({"20161208,X,", "20161209,A,B"}));
  Create();
  TYoteiDialog* d = form->YoteiDialog;
  form->move(0, 0);  // the list stands in the middle of the screen, not over the diary
  Menu("N3");
  ASSERT_TRUE(Until([d] { return d->isActiveWindow(); }));
  EXPECT_LE((d->frameGeometry().center() - ui::WorkArea().center()).manhattanLength(), 8);
  auto* list = Child<QListWidget>(d, "LBalarm");
  ASSERT_EQ(list->count(), 2);
  ClickCell(list, 1);
  EXPECT_EQ(d->Ealdate->text(), "20161209");
  EXPECT_EQ(d->Mmsg->toPlainText(), "A\nB");
  auto* date = Child<QLineEdit>(d, "Ealdate");
  Retype(date, "20161211");
  Enter(date);  // the date ended with Enter, as people do: it presses none of the dialog's buttons
  EXPECT_EQ(list->count(), 2);
  Retype(Child<QPlainTextEdit>(d, "Mmsg"), "C");
  Click(Child<QPushButton>(d, "Bhenkou"));
  EXPECT_EQ(list->item(1)->text(), "20161211,C");
  Click(Child<QPushButton>(d, "Bsaveyotei"));
  EXPECT_EQ(Read(diary::kAlarmListPath), Crlf({"20161208,X,", "20161211,C"}));
  for (int i = 0; i < 2; ++i) {  // each line picked, then deleted
    ClickCell(list, 0);
    Click(Child<QPushButton>(d, "Bdel"));
  }
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(Exists(diary::kAlarmListPath));
  EXPECT_EQ(BoxTexts(), QStringList({"更新しました。", "stop"}));
  EXPECT_FALSE(d->Bsavesysenv->isEnabled());
  Click(Child<QCheckBox>(d, "CBchyoteikidou"));
  EXPECT_TRUE(d->Bsavesysenv->isEnabled());
  Click(d->Bsavesysenv);
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,3,1,", "7,1,", "15,1,"}));
  Click(Child<QPushButton>(d, "BBclose"));
  EXPECT_FALSE(d->isVisible());
}

// The update notes open in front of the window as a window of their own, beside the phrase panel too: they
// cover none of the calendars and memos.
TEST_F(DialyFormTest, TheUpdateNotesLieOverNothing) {
  Create();
  Click(form->Myotei->viewport());
  ChooseMenu(Child<QAction>(form.get(), "N14"));
  ASSERT_TRUE(form->Pkousinrireki->isVisible() && form->PyoteiBTN->isVisible());
  EXPECT_TRUE(form->Pkousinrireki->isWindow());
  EXPECT_EQ(ui::PanelsOver(*form).join('\n').toStdString(), "");
}

// The help menu top down, with the hints of the window items shown as tips and in the status bar.
TEST_F(DialyFormTest, HelpMenuItemsAndTheWindowItemsHints) {
  Create();
  auto* help = Child<QMenu>(form.get(), "N5");
  EXPECT_EQ(MenuItems(help), (QStringList{"N6 WEBマニュアルを見る", "N8 このメニューの最新版をダウンロード", "N11 起動時のウィンドウ表示",
                                          "  N12 オリジナルに戻す", "  N13 終了時の状態を保存", "N14 このメニューの更新情報",
                                          "N7 バージョン情報"}));
  EXPECT_TRUE(help->toolTipsVisible());
  EXPECT_EQ(Child<QMenu>(form.get(), "N11")->menuAction()->statusTip(),
            "このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。");
  EXPECT_EQ(Child<QAction>(form.get(), "N12")->statusTip(), "ウィンドウサイズを規定値に戻します。");
  EXPECT_EQ(Child<QAction>(form.get(), "N13")->toolTip(), "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
}

// The last row deleted after its file went meanwhile (another terminal cleared its last alarm): nothing is left
// to delete, so no "stop" is shown and no empty file is made (the start menu starts the viewer while one exists).
TEST_F(DialyFormTest, DeletingTheLastRowOfAFileGoneMeanwhileMakesNoFile) {
  Put(diary::kAlarmListPath, Crlf({"20161208,X,"}));
  Create();
  TYoteiDialog* d = form->YoteiDialog;
  Menu("N3");
  ASSERT_TRUE(Until([d] { return d->isActiveWindow(); }));
  QFile::remove(platform::MapPath(diary::kAlarmListPath));
  ClickCell(d->LBalarm, 0);
  Click(Child<QPushButton>(d, "Bdel"));
  EXPECT_EQ(d->LBalarm->count(), 0);
  EXPECT_FALSE(Exists(diary::kAlarmListPath));
  EXPECT_EQ(BoxTexts(), QStringList());
  Click(Child<QPushButton>(d, "BBclose"));
}

// An edit of the alarm list not yet saved stays while the person goes over to the diary window and back, on
// purpose, where each activation took the list afresh and dropped it.
TEST_F(DialyFormTest, AnUnsavedAlarmListEditSurvivesGoingToTheDiaryAndBack) {
  Put(diary::kAlarmListPath, Crlf({"20161208,X,"}));
  Create();
  TYoteiDialog* d = form->YoteiDialog;
  Menu("N3");
  ASSERT_TRUE(Until([d] { return d->isActiveWindow(); }));
  ClickCell(d->LBalarm, 0);
  Retype(d->Mmsg, "Y");
  Click(d->Bhenkou);
  ASSERT_EQ(d->LBalarm->item(0)->text(), "20161208,Y");
  ASSERT_TRUE(Activate(form.get()));
  ASSERT_TRUE(Activate(d));
  EXPECT_EQ(d->LBalarm->item(0)->text(), "20161208,Y");
  Click(Child<QPushButton>(d, "BBclose"));
}

TEST_F(DialyFormTest, AlarmListRefusesEmptyAndDamagedLines) {
  Put(diary::kAlarmListPath, Crlf({"", "   ", "20161208,X,"}));
  Create();
  TYoteiDialog* d = form->YoteiDialog;
  Menu("N3");
  ASSERT_TRUE(Until([d] { return d->isActiveWindow(); }));
  for (int row : {0, 1}) ClickCell(d->LBalarm, row);
  EXPECT_EQ(BoxTexts(), QStringList({"スケジュールデータがありません！", "スケジュールデータは不正です！"}));
  EXPECT_TRUE(d->Bdel->isEnabled());
  EXPECT_TRUE(d->Ealdate->text().isEmpty());
  Click(Child<QPushButton>(d, "BBclose"));
}

TEST_F(DialyFormTest, DiaryListCorrectsAndPutsOut) {
  Put("\\LXBASEGYO\\Dialy\\2016\\20160804", Crlf({"Y,会議,", "N,晴れ,"}));
  Put("\\LXBASEGYO\\Dialy\\2016\\20161201", Crlf({"Y,,", "N,雨,"}));
  Create();
  TNissiDialog* d = form->NissiDialog;
  Menu("N4");
  ASSERT_TRUE(Until([d] { return d->isActiveWindow(); }));
  auto* list = Child<QListWidget>(d, "LBlist");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(d->CBnendo->currentText(), "2016 年度");
  EXPECT_EQ(d->Ldate->text(), "") << "no day is chosen yet";
  EXPECT_FALSE(Child<QLabel>(d, "Label2")->isVisible()) << "no \" の日誌\" without its day";
  Click(Child<QPushButton>(d, "Bstart"));
  ClickCell(list, 0);
  EXPECT_EQ(d->Ldate->text(), "2016/08/04");
  EXPECT_TRUE(Child<QLabel>(d, "Label2")->isVisible());
  EXPECT_EQ(d->Mnissi->toPlainText(), "晴れ");
  Retype(Child<QPlainTextEdit>(d, "Mnissi"), "晴れ のち 雨");
  Click(Child<QPushButton>(d, "Btouroku"));
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20160804"), Crlf({"Y,会議,", "N,\"晴れ のち 雨\","}));
  EXPECT_FALSE(d->Bfilesel->isEnabled());
  Click(Child<QPushButton>(d, "Bend"));
  ClickCell(list, 1);
  EXPECT_TRUE(d->Bfilesel->isEnabled());
  const QString out = roots.base() + "/nissi.txt";
  script.PushPath(out).Push(ui::Answer::OK);
  Click(Child<QPushButton>(d, "Bfilesel"));
  EXPECT_EQ(script.dialogs().value(0).fileName, "図書館日誌(20160804-20161201)");
  QByteArray b;
  platform::ReadWholeFile(out, b);
  EXPECT_EQ(b, Crlf({QString(30, '-'), "◇2016年08月04日木曜日", "予定：", "会議", "", "日誌：", "晴れ のち 雨", "",
                     QString(30, '-'), "◇2016年12月01日木曜日", "予定：", "", "", "日誌：", "雨", ""}));
  EXPECT_FALSE(d->Bfilesel->isEnabled());
  Click(Child<QPushButton>(d, "BBclose"));
  // Opened again: no day chosen and its memo empty, so "登録" has nothing to write.
  Menu("N4");
  ASSERT_TRUE(Until([d] { return d->isActiveWindow(); }));
  EXPECT_EQ(d->Mnissi->toPlainText(), QString());
  EXPECT_EQ(d->Ldate->text(), "");
  EXPECT_FALSE(Child<QLabel>(d, "Label2")->isVisible());
  Click(Child<QPushButton>(d, "Btouroku"));
  EXPECT_EQ(Read("\\LXBASEGYO\\Dialy\\2016\\20160804"), Crlf({"Y,会議,", "N,\"晴れ のち 雨\","}));
  Click(Child<QPushButton>(d, "BBclose"));
}

TEST_F(DialyFormTest, ExtensionCalendarMarksAndSaturdays) {
  Create();
  TEntyouDialog* d = form->EntyouDialog;
  bool worked = false;
  InDialog(d, [this] { Menu("N10"); }, [&] {
    worked = true;
    ASSERT_TRUE(Until([d] { return ui::FormEvents::Of(d)->activations() > 0; }));  // the month shown
    EXPECT_EQ(d->Lcaldate2->text(), "2016年12月");
    // 1 December 2016 is a Thursday: row 1, column 3. Mark it closed and save.
    auto* grid = Child<QTableWidget>(d, "SGentyouCal");
    EXPECT_EQ(QSize(grid->columnWidth(0), grid->rowHeight(0)), QSize(25, 22));
    ClickCell(grid, 1, 3);
    EXPECT_EQ(d->grid()[1][3], "1 ");
    const QString weekday = d->grid()[0][3];
    ClickCell(grid, 0, 3);  // the weekday row does nothing
    EXPECT_EQ(d->grid()[0][3], weekday);
    Click(Child<QCheckBox>(d, "CBsatday"));
    EXPECT_TRUE(d->CBsatday->isChecked());
    script.Push(ui::Answer::OK);
    Click(Child<QPushButton>(d, "Bentyousave"));
  });
  EXPECT_TRUE(worked);
  EXPECT_FALSE(d->isVisible());
  lending::EntyouCalendar cal(Read(lending::EntyouPath(2016)));
  EXPECT_EQ(cal.dayType(12, 1), 13);
  EXPECT_EQ(cal.dayType(12, 3), 5);   // this month's Saturdays are open now
  EXPECT_EQ(cal.dayType(11, 5), 15);  // other months keep theirs
  EXPECT_TRUE(platform::FromCp932(Read(lending::KasienvPath())).contains("16,1"));
  EXPECT_TRUE(BoxTexts().contains("保存しました。")) << BoxTexts().join("|").toStdString();
}

// The real program, unattended: the start line, the launch record and the year files of the shown months.
TEST(Lx4dialyProgram, StartsUnattendedAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  for (const char* f : {"\\LXBASEGYO\\KIDOU", "\\LXBASEGYO\\HAITA"}) platform::MakeFolders(platform::MapPath(f));
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,0,5,", "7,1,"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,0"}));  // the main terminal, as installed
  // The program takes its day as it starts: the day before the start or, just across midnight, the next.
  const QDate before = QDate::currentDate();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4dialy", roots.base(), logs.path()));
  const QString record = platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt");
  ASSERT_TRUE(lx::testing::WaitForFileText(record, "9,LXBASEV4・図書館スケジュール"));
  // The extension years of the three months around the program's day.
  const auto yearsMade = [](const QDate& day) {
    for (const QDate& d : {day.addMonths(-1), day, day.addMonths(1)})
      if (!Exists(lending::EntyouPath(d.year()))) return false;
    return true;
  };
  QElapsedTimer waited;
  waited.start();
  while (!yearsMade(before) && !yearsMade(QDate::currentDate()) && waited.elapsed() < 10000) QThread::msleep(50);
  EXPECT_TRUE(yearsMade(before) || yearsMade(QDate::currentDate()));
  EXPECT_EQ(lx::testing::CloseProgramWindow("lx4dialy009", kDialyCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(Read("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"), QByteArray());
  const QString log = frame::test::OpLogSince(before);
  EXPECT_TRUE(log.contains(",9,起動,009001,－,")) << log.toStdString();
}

}  // namespace
}  // namespace lx::dialy
