// The desk clock's windows headless with a test clock: start, chimes and alarms by the sounds they ask for,
// midnight, memos, the timer, close and shutdown requests, and the real program.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <QScreen>

#include <QGuiApplication>

#include <memory>

#include "C_tokei.h"
#include "U_alarm.h"
#include "U_help.h"
#include "U_memo.h"
#include "U_message.h"
#include "U_tokei.h"
#include "U_zikanwari.h"
#include "frame/CloseRequests.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PowerOff.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/Sound.h"
#include "ui/WindowPlace.h"
#include "ui/ImeMode.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

namespace lx::tokei {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using ui::testing::Child;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::InDialog;
using ui::testing::Key;
using ui::testing::PointerTo;
using ui::testing::Retype;
using ui::testing::Type;

bool Exists(const QString& p) { return QFileInfo::exists(platform::MapPath(p)); }

// A cell's text typed as a person types it: the cell clicked, the first key opens its editor, the rest
// typed there, Enter.
void TypeInCell(QTableWidget* grid, int row, int col, const QString& text) {
  ClickCell(grid, row, col);
  Key(grid, 0, text.left(1));
  QWidget* editor = grid->window()->focusWidget();
  ASSERT_NE(editor, grid);
  Type(editor, text.mid(1));
  Enter(editor);
}

// A time typed into the timer's field: the click into it clears it, the text, Enter.
void TypeTimer(QLineEdit* field, const QString& text) {
  Click(field);
  Type(field, text);
  Enter(field);
}

void PutAlarm(int n, const ClockAlarm& a, const QStringList& message) {
  AlarmTable t;
  LoadAlarmTable(t);
  t.alarms[static_cast<size_t>(n)] = a;
  ASSERT_EQ(SaveAlarm(t, n, message), 0);
}

class TokeiFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2016, 8, 6), QTime(2, 59, 58)));
    ui::SetSoundRecorderForTests([this](const QString& name, const QString&) { sounds << name; });
    platform::SetPowerOffHandlerForTests([this](QString* error) {
      ++powerOffs;
      if (error) *error = QStringLiteral("認証されませんでした");
      return powerRefused ? -1 : 0;
    });
    for (const char* f : {"\\LXBASEGYO\\KIDOU", "\\LXBASEGYO\\HAITA"}) platform::MakeFolders(platform::MapPath(f));
    Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,4"}));
  }
  void TearDown() override {
    form.reset();
    program.reset();
    ui::SetSoundRecorderForTests({});
    platform::SetPowerOffHandlerForTests({});
    platform::ClearTestClock();
  }
  void Create() {
    program = std::make_unique<CTokei>();
    form = std::make_unique<TMainForm>(*program);
    form->foldMs = 0;
    form->show();
    ui::testing::Settle();
  }
  void TickAt(const QTime& t, const QDate& d = QDate(2016, 8, 6)) {
    platform::SetTestClock(QDateTime(d, t));
    form->TtokeiTimer();
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  QStringList sounds;
  int powerOffs = 0;
  bool powerRefused = false;
  std::unique_ptr<CTokei> program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TokeiFormTest, StartTodayLaunchRecordAndChimes) {
  Create();
  EXPECT_EQ(Read("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt"), Crlf({"17,時計"}));
  EXPECT_EQ(form->Lweek->text(), "土");
  EXPECT_EQ(form->Lmonth->text(), " 8");
  EXPECT_EQ(form->Ldate->text(), " 8/ 6");
  // See-through without a compositor: the window's shape is what is not drawn in the see-through colour.
  EXPECT_TRUE(form->mask().contains(QPoint(234, 40)));
  EXPECT_FALSE(form->mask().contains(QPoint(100, 60)));
  for (int s = 58; s < 60; ++s) TickAt(QTime(2, 59, s));
  for (int s = 0; s < 10; ++s) TickAt(QTime(3, 0, s));
  EXPECT_EQ(sounds, QStringList({"notify.wav", "notify.wav", "notify.wav"}));
  sounds.clear();
  program->settings.sounds[kHalfSound] = "half.wav";
  TickAt(QTime(3, 30, 0));
  TickAt(QTime(3, 30, 1));
  EXPECT_EQ(sounds, QStringList({"half.wav"}));
  // The opening sweep ends after 51 steps of 100 ms: the hands show and both panels fold.
  for (int i = 0; i < 51; ++i) form->TdousaTimer();
  EXPECT_TRUE(form->handsShown);
  EXPECT_FALSE(form->Pdate->isVisible());
  EXPECT_TRUE(form->Ldate->isVisible());
  form->close();
  EXPECT_EQ(Read("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt"), QByteArray());
  EXPECT_EQ(Read(kSettingsPath).size(), 2000);
}

// The date and time panels fold away and unfold as a person clicks ">>", the small date and "<<": while they
// move their texts are not cut, only not yet shown; at rest each is whole.
TEST_F(TokeiFormTest, PanelsInMotionCutNoTextAtRest) {
  Create();
  form->foldMs = 400;
  const auto restWhole = [this] {
    ASSERT_TRUE(ui::testing::Until([&] { return ui::CutLabels(*form).isEmpty(); }, 2000))
        << ui::CutLabels(*form).join('\n').toStdString();
  };
  const auto inMotionWhole = [this] {
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 20) QApplication::processEvents(QEventLoop::AllEvents, 5);
      EXPECT_EQ(ui::CutLabels(*form).join('\n').toStdString(), "");
    }
  };
  restWhole();
  ui::testing::Click(form->findChild<QWidget*>(QStringLiteral("Ldatedown")));
  inMotionWhole();
  restWhole();
  ASSERT_TRUE(ui::testing::Until([&] { return form->Ldate->isVisible() && form->Pdate->isHidden(); }, 2000));
  ui::testing::Click(form->Ldate);
  inMotionWhole();
  restWhole();
  ui::testing::Click(form->findChild<QWidget*>(QStringLiteral("Ltimedown")));
  inMotionWhole();
  restWhole();
}

TEST_F(TokeiFormTest, AlarmsFireOnceBySoundAndMessageAndAgainAfterMidnight) {
  PutAlarm(1, ClockAlarm{1, 0, 0, 0, 0, 0, 0, 1, 1}, {"毎日の確認"});   // every day, all day
  PutAlarm(2, ClockAlarm{1, 2016, 8, 6, 10, 15, 0, 0, 1}, {"会議"});    // today 10:15
  PutAlarm(3, ClockAlarm{1, 2016, 8, 7, 9, 0, 0, 0, 1}, {"明日"});      // tomorrow 9:00
  Create();
  ui::testing::Settle();
  EXPECT_EQ(sounds, QStringList({"notify.wav"}));  // the all-day alarm at start
  EXPECT_TRUE(form->HalarmDialog->isVisible());
  EXPECT_EQ(form->HalarmDialog->Mdata->toPlainText(), "毎日の確認");
  EXPECT_EQ(form->L[9]->toolTip(), "アラーム１設定あり//0/0/0 0:0:0");
  sounds.clear();
  program->settings.sounds[kAlarm2Sound] = "alarm2.wav";
  TickAt(QTime(10, 14, 59));
  TickAt(QTime(10, 15, 0));
  TickAt(QTime(10, 15, 1));
  EXPECT_EQ(sounds, QStringList({"alarm2.wav"}));
  sounds.clear();
  // Past midnight the new day's alarms take part: the all-day one fires again, tomorrow's at its time.
  TickAt(QTime(23, 59, 59));
  sounds.clear();
  TickAt(QTime(0, 0, 0), QDate(2016, 8, 7));
  EXPECT_EQ(sounds, QStringList({"notify.wav", "notify.wav"}));  // the all-day alarm, the first stroke of twelve
  EXPECT_EQ(form->Lday->text(), " 7");
  EXPECT_EQ(form->Lweek->text(), "日");
  program->settings.sounds[kAlarm3Sound] = "alarm3.wav";
  TickAt(QTime(8, 59, 59), QDate(2016, 8, 7));
  sounds.clear();
  TickAt(QTime(9, 0, 0), QDate(2016, 8, 7));
  EXPECT_EQ(sounds, QStringList({"alarm3.wav", "notify.wav"}));
}

TEST_F(TokeiFormTest, AlarmDialogSavesOnlyWhenBothFilesAreWritten) {
  Create();
  TAlarmDialog* d = form->AlarmDialogs[1];
  InDialog(d, [this] { Click(form->L[9]); }, [&] {
    Retype(d->Eyear, "2016");
    Retype(d->Emon, "8");
    Retype(d->Eday, "6");
    Retype(d->Ehour, "9");
    Retype(d->Emin, "30");
    Enter(d->Emin);  // the Enter after a typed number stays in its field: nothing is saved yet
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(d->isVisible());
    Click(d->CBalarm);
    Type(d->Mdata, "朝の会");
    Click(Child(d, "Btouroku"));
    EXPECT_EQ(BoxTexts(), QStringList{"保存しました。"});
    EXPECT_EQ(form->L[9]->toolTip(), "アラーム１設定あり//2016/8/6 9:30:0");
    // With the alarm file not writable the save is no success, though the settings file was written.
    QFile::remove(platform::MapPath(kAlarmPath));
    QDir().mkpath(platform::MapPath(kAlarmPath));
    Click(Child(d, "Btouroku"));
    EXPECT_EQ(BoxTexts().last(), "保存できませんでした！");
    Click(d->CBdate);
    EXPECT_EQ(d->Eyear->value(), 0);
    EXPECT_FALSE(d->Eyear->isEnabled());
  });
  EXPECT_FALSE(d->isVisible());
}

// Enter walks the alarm's fields in the order they are filled in: year, month, day, hour (or the message text
// when there is no time), minute, second, message text. The dialog stands in the middle of the screen.
TEST_F(TokeiFormTest, EnterWalksTheAlarmFields) {
  Create();
  TAlarmDialog* d = form->AlarmDialogs[2];
  InDialog(d, [this] { Click(form->L[10]); }, [&] {
    // Centred before it is first framed: the frame's own few pixels may be off.
    EXPECT_LE((d->frameGeometry().center() - ui::WorkArea().center()).manhattanLength(), 8);
    const QList<QPair<QWidget*, QWidget*>> steps = {{d->Eyear, d->Emon}, {d->Emon, d->Eday}, {d->Eday, d->Ehour},
                                                    {d->Ehour, d->Emin}, {d->Emin, d->Esec}, {d->Esec, d->Mdata}};
    Click(d->Eyear);
    for (const auto& [from, to] : steps) {
      ASSERT_EQ(d->focusWidget(), from) << from->objectName().toStdString();
      Enter(from);
      EXPECT_EQ(d->focusWidget(), to) << from->objectName().toStdString();
    }
    Click(d->CBtime);
    Click(d->Eday);
    Enter(d->Eday);
    EXPECT_EQ(d->focusWidget(), d->Mdata);
  });
}

TEST_F(TokeiFormTest, MemosMarkTheirNumerals) {
  Create();
  TMemoDialog* memo = form->MemoDialog;
  const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
  InDialog(memo, [this] { Click(form->L[7]); }, [memo, middle] {
    // In the middle of the screen, not at the clock's corner.
    EXPECT_LE((memo->geometry().center() - middle).manhattanLength(), 4) << memo->geometry().x() << "," << memo->geometry().y();
    Type(memo->Mdata, "牛乳を買う");
    Click(Child(memo, "Bsave"));
  });
  EXPECT_EQ(Read(MemoPath(3)), Crlf({"牛乳を買う"}));
  EXPECT_EQ(form->L[7]->toolTip(), "メモ３：保存中");
  EXPECT_EQ(memo->openMemo, 0);
  InDialog(memo, [this] { Click(form->L[7]); }, [memo] {
    EXPECT_EQ(memo->Mdata->toPlainText(), "牛乳を買う");
    Click(Child(memo, "Bdel"));
  });
  EXPECT_FALSE(Exists(MemoPath(3)));
  EXPECT_EQ(form->L[7]->toolTip(), "メモ３");
}

TEST_F(TokeiFormTest, TimetableFromAShortFileAndTodaysColumn) {
  QStringList lines;
  for (int i = 0; i < 47; ++i) lines << "x";
  Put(kTimetablePath, Crlf(lines));
  platform::SetTestClock(QDateTime(QDate(2016, 8, 10), QTime(8, 0)));  // a Wednesday
  Create();
  TZikanwariDialog* d = form->ZikanwariDialog;
  Click(form->L[4]);
  ASSERT_TRUE(d->isVisible());
  EXPECT_LE((d->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(), 4);
  EXPECT_TRUE(d->Lsetumei->text().startsWith("時間割を入力して保存して下さい。"));
  EXPECT_TRUE(d->Cells().join("").isEmpty());
  TypeInCell(d->SGdata, 0, 0, "国語");
  TypeInCell(d->SGdata, 0, 2, "算数");
  TypeInCell(d->SGdata, 1, 2, "理科");
  EXPECT_TRUE(d->SGdata->item(0, 2)->font().bold());
  EXPECT_FALSE(d->SGdata->item(1, 2)->font().bold());  // its Monday cell is empty
  Click(Child(d, "Bsave"));
  QStringList cells;
  ASSERT_EQ(LoadTimetable(cells), 0);
  EXPECT_EQ(cells[2], "算数");
  EXPECT_EQ(cells[8], "理科");
  // Shown again, the input method entry takes the focus in hiragana; "閉じる" turns the input method off.
  Click(Child(d, "BBclose"));
  Click(form->L[4]);
  ASSERT_TRUE(ui::testing::Activate(d));
  QWidget* ime = Child(d, "Eimemode");
  EXPECT_EQ(d->focusWidget(), ime);
  EXPECT_EQ(ui::ImeModeOf(ime), ui::ImeMode::Hiragana);
  Click(Child(d, "BBclose"));
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(ui::ImeModeOf(ime), ui::ImeMode::Off);
}

TEST_F(TokeiFormTest, TimerCountsDownAndUpThenSounds) {
  Create();
  program->settings.sounds[kTimerSound] = "timer.wav";
  Click(form->L[2]);
  EXPECT_EQ(form->ClockPanelMode, 2);
  TypeTimer(form->Etime, "3");
  EXPECT_EQ(form->Etime->text(), "00:03");
  Click(Child(form.get(), "Pstart"));
  QStringList shown;
  for (int i = 0; i < 3; ++i) {
    form->TanaTimer();
    shown << form->Lmin->text() + ":" + form->Lsec->text();
  }
  EXPECT_EQ(shown, QStringList({"00:02", "00:01", "00:00"}));
  EXPECT_EQ(sounds, QStringList({"timer.wav"}));
  EXPECT_EQ(BoxTexts(), QStringList{"時間ですよ！"});
  // Nothing confirmed since the reset: stepping the minutes and starting does nothing.
  Click(Child(form.get(), "Preset"));
  Click(form->Lhun);
  Click(form->Lhun);
  Click(Child(form.get(), "Pstart"));
  EXPECT_FALSE(form->Tana->isActive());
  Click(form->Ptmode);
  TypeTimer(form->Etime, "0:2");
  Click(Child(form.get(), "Pstart"));
  form->TanaTimer();
  form->TanaTimer();
  EXPECT_EQ(form->Lsec->text(), "02");
  EXPECT_EQ(sounds.size(), 2);
  Click(form->L[2]);
  EXPECT_EQ(form->ClockPanelMode, 0);
  // The stopwatch at 1 h 2 min 3.4 s.
  Click(form->L[1]);
  form->tickCount = 36000 + 2 * 600 + 34 - 1;
  form->handsShown = true;
  form->TdousaTimer();
  EXPECT_EQ(form->Lhour->text() + form->Lmin->text() + form->Lsec->text(), "010203");
}

// Numeral 1 and the start button clicked while the hands still sweep: the stopwatch counts on through the
// sweep's end, and the stop button stops it.
TEST_F(TokeiFormTest, StopwatchStartedDuringTheOpeningSweepKeepsCounting) {
  Create();
  ASSERT_FALSE(form->handsShown);
  ui::testing::Click(form->L[1]);
  ASSERT_EQ(form->ClockPanelMode, 1);
  ui::testing::Click(form->findChild<QWidget*>("Pstart"));
  ASSERT_TRUE(ui::testing::RunUntil([&] { return form->handsShown; }, 60000));
  ASSERT_TRUE(ui::testing::RunUntil([&] { return form->Lsec->text() != "00"; }, 60000));
  EXPECT_TRUE(form->Ptime->isVisible());
  ui::testing::Click(form->findChild<QWidget*>("Pstop"));
  EXPECT_FALSE(form->Tdousa->isActive());
  const QString stopped = form->Lmin->text() + form->Lsec->text();
  ui::testing::RunUntil([] { return false; }, 300);
  EXPECT_EQ(form->Lmin->text() + form->Lsec->text(), stopped);
}

// The power-off is asked of the system as a plain request that the system may refuse, never forced, so that
// other programs may still save; a refusal shows "Error ExitWindowEx" with the system's reason.
TEST_F(TokeiFormTest, MonitorClosesWindowsAndAsksForAPlainPowerOff) {
  // A shutdown asked for while the clock was not running is dropped at start.
  frame::Session monitor;
  ASSERT_EQ(frame::AppendCloseRequest(monitor, 4, frame::ShutdownRequest()), 0);
  Create();
  QList<frame::CloseRequest> left;
  EXPECT_EQ(frame::TakeCloseRequests(monitor, 4, [](const frame::CloseRequest&) { return true; }, left), 0);
  ASSERT_EQ(frame::AppendCloseRequest(monitor, 4, {"102", "蔵書検索", "LXBASEV4・蔵書検索"}), 0);
  ASSERT_EQ(frame::AppendCloseRequest(monitor, 4, frame::ShutdownRequest()), 0);
  powerRefused = true;
  form->TtatanmatuTimer();
  EXPECT_FALSE(Exists(frame::CloseRequestPath(4)));
  EXPECT_EQ(powerOffs, 1);
  EXPECT_TRUE(program->shutdownRequested);
  EXPECT_EQ(BoxTexts(), QStringList{"Error ExitWindowEx\n認証されませんでした"});
  EXPECT_EQ(Read("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt"), QByteArray());
}

TEST_F(TokeiFormTest, ShortSettingsFileAndTheSettingsDialog) {
  Put(kSettingsPath, QByteArray(1999, '\0'));
  Create();
  EXPECT_EQ(program->settings.face, QColor(Qt::white));
  THelpDialog* help = form->HelpDialog;
  form->move(0, 0);  // the dialog stands in the middle of the screen, not over the clock
  InDialog(help, [this] { Click(form->L[12]); }, [&] {
    EXPECT_LE((help->frameGeometry().center() - ui::WorkArea().center()).manhattanLength(), 8);
    script.PushPath("#123456");  // the colour the dialog answers
    Click(Child(help, "Bcolzisin"));
    EXPECT_EQ(program->settings.hourHand, QColor(0x12, 0x34, 0x56));
    Click(help->CBtatanmatu);
    Click(Child(help, "Bok"));
    EXPECT_TRUE(form->Ttatanmatu->isActive());
    EXPECT_EQ(BoxTexts(), QStringList{"登録しました。"});
    Click(help->CBtatanmatu);
    Click(Child(help, "Bok"));
    EXPECT_FALSE(form->Ttatanmatu->isActive());
  });
  // "バージョン情報": the clock's own first two lines.
  script.Clear();
  InDialog(help, [this] { Click(form->L[12]); }, [&] { ui::testing::ClickLink(Child<QLabel>(help, "Lver")); });
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_TRUE(script.boxes().last().text.startsWith("Bld.042 2016.08.06 LXBASE Ver4\n多機能時計(LX41TOKEI.exe)\n"));
  form->close();
  ClockSettings back;
  ASSERT_EQ(LoadClockSettings(back), 0);
  EXPECT_EQ(back.hourHand, QColor(0x12, 0x34, 0x56));
}

// The guide's text follows the pointer as a hand moves it: an item's text over the item, the left panel's
// own text once the pointer is back on the panel between the items, and the next item's text after that.
TEST_F(TokeiFormTest, TheGuideTextComesBackWhenThePointerReturnsToThePanel) {
  Create();
  THelpDialog* help = form->HelpDialog;
  InDialog(help, [this] { Click(form->L[12]); }, [&] {
    QWidget* panel = Child(help, "Panel1");
    const auto item = [panel](const QString& text) {
      for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->text() == text) return static_cast<QWidget*>(l);
      return static_cast<QWidget*>(nullptr);
    };
    QWidget* ending = item("☆終了方法");
    QWidget* timer = item("２時････タイマー");
    ASSERT_TRUE(ending && timer);
    const QString first = "マウスカーソルを、ヘルプの項目に合わせて下さい。";
    EXPECT_EQ(help->Lsetumei->text(), first);
    PointerTo(ending);
    EXPECT_TRUE(help->Lsetumei->text().startsWith("文字盤中央の小さな丸"));
    PointerTo(panel, QPoint(3, 3));  // the panel's margin, beside no item
    EXPECT_EQ(help->Lsetumei->text(), first);
    PointerTo(timer);
    EXPECT_EQ(help->Lsetumei->text(), "減算・加算タイマーを表示します。");
    PointerTo(help->CBtatanmatu);  // out of the panel onto the settings: that switch's own text
    EXPECT_TRUE(help->Lsetumei->text().startsWith("多端末モニターとして"));
    PointerTo(panel, QPoint(3, 3));
    EXPECT_EQ(help->Lsetumei->text(), first);
  });
}

// A sound button opens the file dialog in the sound folder \LX4\Waves of the data drive, on purpose (the folder
// written with doubled separators named a network server "LX4"); a cancelled dialog changes nothing.
TEST_F(TokeiFormTest, TheSoundDialogStartsInTheSoundFolder) {
  Create();
  THelpDialog* help = form->HelpDialog;
  const QString before = program->settings.sounds[0];
  InDialog(help, [this] { Click(form->L[12]); }, [&] {
    script.Push(ui::Answer::Cancel);
    Click(Child(help, "Bseiji"));
  });
  ASSERT_EQ(script.dialogs().size(), 1);
  EXPECT_EQ(QDir::cleanPath(script.dialogs()[0].folder), QDir::cleanPath(platform::MapPath("\\LX4\\Waves")));
  EXPECT_EQ(program->settings.sounds[0], before);
  EXPECT_EQ(help->soundEdits[0]->text(), before);
}

TEST_F(TokeiFormTest, DraggingStopsAtTheEdges) {
  EXPECT_EQ(TMainForm::DraggedTo(QPoint(1, 5), -200, 0), QPoint(0, 5));
  EXPECT_EQ(TMainForm::DraggedTo(QPoint(1, 5), -150, -10), QPoint(-149, 0));
  ClockSettings minimised;
  minimised.startMinimised = true;
  ASSERT_EQ(SaveClockSettings(minimised), 0);
  Create();
  ASSERT_EQ(form->size(), QSize(32, 32));
  Click(form->SBtan);
  EXPECT_EQ(form->size(), QSize(430, 154));
  Click(form->SBtan);
  EXPECT_EQ(form->size(), QSize(32, 32));
}

// A clock started minimised and opened by its button is the whole clock: the button goes, the face is drawn
// (its fill in the face colour beside the centre), and the centre disc closes it.
TEST_F(TokeiFormTest, AClockOpenedFromItsButtonShowsItsFaceAndClosesAtItsCentre) {
  ClockSettings minimised;
  minimised.startMinimised = true;
  ASSERT_EQ(SaveClockSettings(minimised), 0);
  Create();
  Click(form->SBtan);
  ui::testing::Settle();
  ASSERT_EQ(form->size(), QSize(430, 154));
  EXPECT_FALSE(form->SBtan->isVisible());
  const QImage shown = form->grab().toImage();
  EXPECT_EQ(shown.pixelColor(215, 90), program->settings.face);
  Click(form->centralWidget(), QPoint(234, 72));
  ui::testing::Settle();
  EXPECT_FALSE(form->isVisible());
}

TEST_F(TokeiFormTest, CalculatorMissingSaysSo) {
  qputenv("LX_CALCULATOR", "/nonexistent/calculator");
  Create();
  Click(form->L[3]);
  qunsetenv("LX_CALCULATOR");
  EXPECT_EQ(BoxTexts(), QStringList{"電卓が見つかりません！"});
}

// The real program: its launch-record line, a second start refused, closed by its caption.
TEST(Lx41tokeiProgram, StartsOnceAndClosesThroughTheChannel) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx41tokei";
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, exe, roots.base(), logs.path()));
  ASSERT_TRUE(lx::testing::WaitForFileText(platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"), "17,時計"));
  QProcess second;
  ASSERT_TRUE(lx::testing::StartOffscreen(second, exe, roots.base(), logs.path()));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 255);
  EXPECT_EQ(lx::testing::CloseProgramWindow("lx41tokei", kTokeiCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(Read("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"), QByteArray());
  EXPECT_EQ(Read(kSettingsPath).size(), 2000);
  QFile shown(logs.path() + "/ui.log");
  ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(shown.readAll());
  EXPECT_TRUE(log.contains("端末設定ファイルが見つかりません！")) << log.toStdString();
  EXPECT_TRUE(log.contains("多機能時計は既に起動しています！")) << log.toStdString();
}

}  // namespace
}  // namespace lx::tokei
