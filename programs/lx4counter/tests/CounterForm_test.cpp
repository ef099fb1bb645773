// The counter's main window, headless, on fresh roots with a small hand-made collection, users and lending
// records: start-up and the count check, the lending page, the return page, the privacy countdown, the
// question of a reserved item, and the program started and closed through the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "C_counter.h"
#include "U_counter.h"
#include "CounterWindowFixture.h"
#include "frame/HaitaLock.h"
#include "frame/tests/UnreadableTanmatu.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "store/lending/KasiRecord.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "windows/frame/ProgramWindow.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.290 2026/12/21";

namespace lx::counter {
namespace {

using circulation::testing::Kasi;
using namespace lx::ui::testing;

const QString kUser = QStringLiteral("1012240005");   // 2年3組15席 山田　花子
const QString kOther = QStringLiteral("1012240009");  // 2年1組4席 佐藤　一郎

// Runs `shown` for each window shown while it lives.
class ShownWatch : public QObject {
 public:
  explicit ShownWatch(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) { qApp->installEventFilter(this); }
  ~ShownWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      shown_(static_cast<QWidget*>(o));
    return false;
  }

 private:
  std::function<void(QWidget*)> shown_;
};

class CounterFormTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    // Kasiinfo says 7 items are out, the lending records say 1.
    PutKasiinfo(2024, 100, 7, 0, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    Item(123, 0, 5, "はらぺこあおむし", "913");
    Item(124, 0, 6, "ぐりとぐら", "913");
    Item(125, 0, 7, "星の王子さま", "953");
    PutKasi(0, 7, Kasi{1, 0, 1, 3, 0, kOther.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  }
};

TEST_F(CounterFormTest, StartReadsTheSettingsAndCorrectsTheLoanCounts) {
  Start();
  ASSERT_TRUE(form->started());
  EXPECT_EQ(script.boxes().size(), 0);
  EXPECT_EQ(program->session.terminalNumber, 1);
  EXPECT_EQ(program->session.lockMode, 3);
  EXPECT_EQ(program->desk.barcode.studentPrefix(), "1012");
  EXPECT_EQ(program->lending.gradeCount, 6);
  // The count check found one item out where the summary said seven.
  EXPECT_EQ(form->Lckasinum->text(), "1");
  EXPECT_EQ(KasiinfoI16(2024, 4), 1);
  EXPECT_EQ(form->Lhaita->text(), "排他有効");
  EXPECT_EQ(form->PCcounter->currentIndex(), 0);
  // Every scan field takes a scanner's digits past the input method.
  for (QLineEdit* scan : {form->Ekasiuserbar, form->Ekasisiryoubar, form->Ehensiryoubar, form->Eyoyakuuserbar,
                          form->Eyoyakusiryoubar})
    EXPECT_FALSE(scan->testAttribute(Qt::WA_InputMethodEnabled)) << scan->objectName().toStdString();
  QByteArray record;
  platform::ReadWholeFile(platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt"), record);
  EXPECT_TRUE(platform::FromCp932(record).contains("201,")) << platform::FromCp932(record).toStdString();
}

// A terminal file that cannot be read is kept byte for byte; the start says so and runs on the defaults.
TEST_F(CounterFormTest, UnreadableTerminalFileIsKeptAndSaidSo) {
  const QByteArray bytes = frame::testing::PutUnreadableTanmatu();
  Start();
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, frame::kTanmatuUnreadableText);
  EXPECT_EQ(frame::testing::TanmatuBytes(), bytes);
  EXPECT_NE(program->session.terminalNumber, 0);  // the defaults make no PC the main terminal
}

TEST_F(CounterFormTest, MissingSchoolSettingsRefuseTheStart) {
  QFile::remove(Path("LXBASEGYO/LXI/school.txt"));
  Start();
  EXPECT_FALSE(form->started());
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kSchoolSettingsMissingText);
  QByteArray record;
  platform::ReadWholeFile(platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt"), record);
  EXPECT_FALSE(platform::FromCp932(record).contains("201,"));
}

TEST_F(CounterFormTest, SystemSettingsWithoutDigitSettingsRefuseTheStart) {
  WriteText("LXBASEGYO/LXI/lsysenv.txt", "3,3,2,\r\n4,,10,\r\n7,1,\r\n");
  Start();
  EXPECT_FALSE(form->started());
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, kDigitSettingsMissingText);
  EXPECT_EQ(script.boxes()[1].text, kSystemSettingsMissingText);
}

TEST_F(CounterFormTest, UserAndTwoItemsFillTheListAndTheCommitWritesTheLoans) {
  Start();
  Type(form->Ekasiuserbar, kUser);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年3組15席・山田　花子");
  EXPECT_EQ(form->Luszan->text(), "0");
  EXPECT_TRUE(program->desk.privacy.enabled);
  Type(form->Ekasisiryoubar, Item10(123));
  Type(form->Ekasisiryoubar, Item10(124));
  EXPECT_EQ(Lines(form->CLBkasisiryou),
            QStringList({"000123//はらぺこあおむし//913,0,5,,", "000124//ぐりとぐら//913,0,6,,"}));
  EXPECT_EQ(form->Luszan->text(), "2");
  EXPECT_EQ(Record(0, 5).lent, 0);  // nothing is lent before the commit

  Click(form->Bkasisyori);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_TRUE(form->Lkasiuserinfo->text().isEmpty());
  for (int index : {5, 6}) {
    const store::lending::KasiRecord k = Record(0, index);
    EXPECT_EQ(k.lent, 1);
    EXPECT_EQ(k.userId, kUser.toLongLong());
    EXPECT_EQ(k.lendDate, 20240610);
    EXPECT_EQ(k.dueDate, 20240624);
  }
  // The commit works from the last line to the first.
  const QString history = "1,000124,20240610," + kUser + "\r\n1,000123,20240610," + kUser + "\r\n";
  EXPECT_EQ(History('A', 2024, 6), history);
  EXPECT_TRUE(History('B', 2024, 6).contains("000124"));
  EXPECT_EQ(KasiinfoI16(2024, 4), 3);  // items out now
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  EXPECT_TRUE(Exists("LXBASEGYO/KASITOUKEI/2024/Ktoukei"));
  EXPECT_EQ(form->Lckasinum->text(), "3");
  EXPECT_EQ(script.boxes().size(), 0);
}

// The history's lock is held by another terminal past the lock wait: the lend waits for it before its
// record, under the wait indicator, and then writes nothing of the loan; the line stays in the list and the
// counter says so.
TEST_F(CounterFormTest, AHistoryLockHeldPastTheLockWaitLeavesTheLendUnwritten) {
  Start();
  // Another terminal (a process of its own) holds the history's lock.
  int taken[2];
  ASSERT_EQ(pipe(taken), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    frame::Session other;
    other.terminalNumber = 3;
    other.lockMode = 3;
    frame::LockTake how = frame::LockTake::Shared;
    const char rc = static_cast<char>(frame::TakeHaitaLock(other, QStringLiteral("kasikirokuA"), 3, &how));
    (void)!write(taken[1], &rc, 1);
    pause();
    _exit(0);
  }
  char rc = 0;
  ASSERT_EQ(read(taken[0], &rc, 1), 1);
  ASSERT_EQ(rc, 1);
  const QByteArray before = KasiAt(0, 5);
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  QStringList shown;
  ShownWatch watch([&](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) shown << box->text();
  });
  Click(form->Bkasisyori);

  EXPECT_FALSE(shown.contains(frame::kLockWaitMessageText)) << "nothing to take back: no stop offered";
  EXPECT_EQ(KasiAt(0, 5), before) << "no lending record written";
  EXPECT_EQ(History('A', 2024, 6), "");
  EXPECT_EQ(History('B', 2024, 6), "");
  EXPECT_EQ(KasiinfoI32(2024, 0), 100) << "the loans in all";
  EXPECT_EQ(UserkasiWord(kUser, 0), 0);
  EXPECT_EQ(UserkasiWord(kUser, 1), 0);
  EXPECT_EQ(Lines(form->CLBkasisiryou), QStringList{"000123//はらぺこあおむし//913,0,5,,"});
  EXPECT_TRUE(Texts().contains(QStringLiteral("未処理の貸出データがあります！"))) << Texts().join(" / ").toStdString();
  ::kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(QDir(Path("LXBASEGYO/HAITA")).entryList({"*_H.txt"}, QDir::Files), QStringList{"kasikirokuA_H.txt"})
      << "the lend's locks let go";
}

TEST_F(CounterFormTest, ItemCodeInTheUserFieldReturnsItOnTheReturnPage) {
  Start();
  Type(form->Ekasiuserbar, Item10(125));
  QApplication::processEvents();
  EXPECT_EQ(form->PCcounter->currentIndex(), 1);
  ASSERT_EQ(form->CLBhensiryou->count(), 1);
  EXPECT_TRUE(form->CLBhensiryou->item(0)->text().startsWith("000125//星の王子さま//953//2年1組4席･佐藤　一郎,1012240009,0,7"))
      << form->CLBhensiryou->item(0)->text().toStdString();
  EXPECT_EQ(Record(0, 7).lent, 1);
  Click(form->Bhensiryou);
  EXPECT_EQ(Record(0, 7).lent, 0);
  EXPECT_EQ(form->CLBhensiryou->count(), 0);
  EXPECT_TRUE(History('A', 2024, 6).contains("000125"));
}

TEST_F(CounterFormTest, ReturnPageScanAndTheCommitCode) {
  Start();
  FKey(2);
  EXPECT_EQ(form->PCcounter->currentIndex(), 1);
  Type(form->Ehensiryoubar, "125");  // a short number is the material number
  ASSERT_EQ(form->CLBhensiryou->count(), 1);
  EXPECT_EQ(program->desk.privacy.pageMark, 2);
  Type(form->Ehensiryoubar, "9999999999");
  EXPECT_EQ(form->CLBhensiryou->count(), 0);
  EXPECT_EQ(Record(0, 7).lent, 0);
  // An item that is not on loan joins no list.
  Type(form->Ehensiryoubar, Item10(123));
  EXPECT_EQ(form->CLBhensiryou->count(), 0);
}

TEST_F(CounterFormTest, PrivacyTimeOutCommitsTheBatchAndClearsTheUser) {
  Item(126, 0, 8, "ねないこだれだ", "913");
  Start();
  program->lending.conditions.privacySteps = 25;  // "５秒"
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  ASSERT_EQ(form->CLBkasisiryou->count(), 1);
  // Each item that joins the batch starts the countdown again from its full length.
  for (int t = 0; t < 20; ++t) form->TcheckerTimer();
  Type(form->Ekasisiryoubar, Item10(124));
  ASSERT_EQ(form->CLBkasisiryou->count(), 2);
  EXPECT_TRUE(program->desk.privacy.enabled);
  EXPECT_TRUE(form->Tchecker->isActive());
  EXPECT_EQ(program->desk.privacy.ticks, 0);
  for (int t = 0; t < 24; ++t) form->TcheckerTimer();
  EXPECT_EQ(form->Ltimer->text(), "／1");  // 24 ticks: the fourth mark again, one tick left
  EXPECT_EQ(Record(0, 5).lent, 0);
  form->TcheckerTimer();
  EXPECT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(Record(0, 6).lent, 1);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_TRUE(form->Lkasiuserinfo->text().isEmpty());
  EXPECT_TRUE(form->Luszan->text().isEmpty());
  EXPECT_FALSE(program->desk.privacy.enabled);
  EXPECT_FALSE(form->Tchecker->isActive());
  EXPECT_EQ(form->Ltimer->text(), "／");
  // The next card and book are scanned wherever the time-out left the focus: the user field.
  EXPECT_EQ(QApplication::focusWidget(), form->Ekasiuserbar);
  TypeAtFocus(kOther);
  TypeAtFocus(Item10(126));
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年1組4席・佐藤　一郎");
  EXPECT_EQ(form->CLBkasisiryou->count(), 1);
}

TEST_F(CounterFormTest, TimerSwitchedOffNeverCommits) {
  Start();
  program->lending.conditions.privacySteps = 0;
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  StartPrivacy(*program, 1);
  form->TcheckerTimer();
  EXPECT_FALSE(program->desk.privacy.enabled);
  EXPECT_EQ(form->CLBkasisiryou->count(), 1);
}

TEST_F(CounterFormTest, ItemHeldForAnotherUserAsksAndNoLeavesEverything) {
  const Kasi held{0, 2, 1, 1, 1, kOther.toLongLong(), 20240607, 20240614, 20240501, 0, 0};
  PutKasi(0, 5, held);
  const QString list = "0,0\r\n1,0\r\n2," + kOther + ",2年1組4席・佐藤　一郎\r\n3,20240614\r\n4,123\r\n"
                       "5,はらぺこあおむし\r\n6,0\r\n7,5\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  Type(form->Ekasiuserbar, kUser);
  script.Push(ui::Answer::No);
  Type(form->Ekasisiryoubar, Item10(123));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, circulation::kLendRefusalCaption);
  EXPECT_EQ(script.boxes()[0].answer, ui::Answer::No);
  EXPECT_FALSE(script.boxes()[0].byDefault);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty());
  EXPECT_EQ(KasiAt(0, 5), KasiBytes(held));
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);

  // Yes hands the item to the reservation page.
  script.Push(ui::Answer::Yes);
  Type(form->Ekasisiryoubar, Item10(123));
  EXPECT_EQ(form->PCcounter->currentIndex(), 2);
  EXPECT_EQ(form->Eyoyakuuserbar->text(), kUser);
  EXPECT_EQ(form->Eyoyakusiryoubar->text(), Item10(123));

  // 予約登録 goes back to the lending page; the next card scanned is the next user, not one appended to the
  // card still shown.
  ASSERT_TRUE(form->Byoyakuok->isEnabled());
  Click(form->Byoyakuok);
  EXPECT_EQ(script.boxes().last().text, kReservationDoneText);
  EXPECT_EQ(form->PCcounter->currentIndex(), 0);
  TypeAtFocus(kOther);
  EXPECT_EQ(form->Ekasiuserbar->text(), kOther);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年1組4席・佐藤　一郎");
}

TEST_F(CounterFormTest, CloseCommitsBothBatches) {
  Start();
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  FKey(2);
  Type(form->Ehensiryoubar, Item10(125));
  ASSERT_EQ(form->CLBkasisiryou->count(), 1);
  ASSERT_EQ(form->CLBhensiryou->count(), 1);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(Record(0, 7).lent, 0);
}

TEST(Lx4counterProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4counter");
  ASSERT_TRUE(QFile::exists(exe));
  const auto put = [](const QString& suitePath, const QString& text) {
    const QString path = platform::MapPath(suitePath);
    platform::MakeFolders(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::ToCp932(text));
  };
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), QStringLiteral("0,12\r\n2,6\r\n"));
  put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), QStringLiteral("3,0,5,\r\n4,0,10,\r\n7,1,\r\n"));
  put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), QStringLiteral("0,2\r\n"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, QStringList{});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("201,")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4counter201"), kCounterCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_FALSE(platform::FromCp932(b).contains(QStringLiteral("201,")));
  // The lending folders were made at start.
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\KIROKU-A"))));
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, CancelDropsTheBatchAndLeavesTheHoldAsItWas) {
  // 123 is held for the user, another reserver waits behind.
  const Kasi held{0, 2, 1, 1, 1, kUser.toLongLong(), 20240607, 20240614, 20240501, 0, 0};
  PutKasi(0, 5, held);
  const QString list = "0,0\r\n1,1\r\n2," + kUser + ",2年3組15席・山田　花子\r\n3,20240614\r\n4,123\r\n5,はらぺこあおむし\r\n"
                       "6,0\r\n7,5\r\n9," + kOther + ",2年1組4席・佐藤　一郎\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  Type(form->Ekasisiryoubar, Item10(124));
  ASSERT_EQ(form->CLBkasisiryou->count(), 2);
  ASSERT_TRUE(form->CLBkasisiryou->item(0)->text().contains("引当"));
  const QByteArray ordinary = KasiAt(0, 6);
  FKey(8);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  // The scan changed nothing stored, so the hold is still the user's and nothing needs setting back.
  EXPECT_EQ(KasiAt(0, 5), KasiBytes(held));
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_EQ(KasiAt(0, 6), ordinary);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_EQ(program->desk.userId, 0);
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, ReservationOfALentItemIsWrittenByTheButton) {
  Start();
  FKey(3);
  Type(form->Eyoyakuuserbar, kUser);
  EXPECT_EQ(form->Lyoyakuuserinfo->text(), "2年3組15席・山田　花子");
  EXPECT_EQ(program->desk.privacy.pageMark, 3);
  // An item on the shelf cannot be reserved.
  Type(form->Eyoyakusiryoubar, Item10(123));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kNotLentText);
  EXPECT_FALSE(form->Byoyakuok->isEnabled());

  Type(form->Eyoyakusiryoubar, Item10(125));
  EXPECT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(form->Lyoyakukasiinfo->text(), "2年1組4席・佐藤　一郎");
  EXPECT_TRUE(form->Lyoyakusiryouinfo->text().startsWith("000125//星の王子さま"))
      << form->Lyoyakusiryouinfo->text().toStdString();
  ASSERT_TRUE(form->Byoyakuok->isEnabled());
  Click(form->Byoyakuok);
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].text, kReservationDoneText);
  const QString list = Text("LXBASEDAT/YOYAKU/Y000125.txt");
  EXPECT_TRUE(list.contains("1,1\r\n")) << list.toStdString();
  EXPECT_TRUE(list.contains("4,125\r\n"));
  EXPECT_TRUE(list.contains("9," + kUser + ",2年3組15席・山田　花子\r\n")) << list.toStdString();
  const store::lending::KasiRecord k = Record(0, 7);
  EXPECT_EQ(k.lent, 1);
  EXPECT_EQ(k.mark, 1);
  EXPECT_EQ(k.userId, kOther.toLongLong());
  EXPECT_EQ(KasiinfoI16(2024, 6), 1);  // reservations now
  // The day's first action: its history line names the item and the reserver all the same.
  for (const QChar tree : {u'A', u'B'}) EXPECT_EQ(History(tree, 2024, 6), "2,000125,20240610," + kUser + "\r\n");
  EXPECT_EQ(form->PCcounter->currentIndex(), 0);
  EXPECT_FALSE(form->Byoyakuok->isEnabled());
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, LendingPageCommandCodesAndHandOvers) {
  Start();
  // The cancel code drops the batch unwritten.
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  Type(form->Ekasisiryoubar, "8888888888");
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_EQ(Record(0, 5).lent, 0);
  // The commit code writes it. After either code the next card is scanned where the focus is: the user field.
  EXPECT_EQ(QApplication::focusWidget(), form->Ekasiuserbar);
  TypeAtFocus(kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  Type(form->Ekasisiryoubar, "9999999999");
  EXPECT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_EQ(QApplication::focusWidget(), form->Ekasiuserbar);
  // A user card in the item field commits the batch and serves the new user.
  TypeAtFocus(kUser);
  Type(form->Ekasisiryoubar, Item10(124));
  Type(form->Ekasisiryoubar, kOther);
  QApplication::processEvents();
  EXPECT_EQ(Record(0, 6).lent, 1);
  EXPECT_EQ(form->Ekasiuserbar->text(), kOther);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年1組4席・佐藤　一郎");
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty());
  // Another library's item.
  Type(form->Ekasisiryoubar, "6013000001");
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kOtherLibraryItemText);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form->Ekasiuserbar);
  // Another library's user card in the item field empties the user field and sends the next card there.
  TypeAtFocus(kUser);
  Type(form->Ekasisiryoubar, "1099240005");
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form->Ekasiuserbar);
  // An unregistered material number, with unregistered lending switched off.
  program->lending.conditions.lendUnregistered = false;
  PutZentory(999, -1, -1, 0);  // a blank slot of a new entry file
  TypeAtFocus(kUser);
  Type(form->Ekasisiryoubar, Item10(999));
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].text, kUnregisteredText);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
}

TEST_F(CounterFormTest, ReturnedItemAwaitedByAReserverAsksForTheHold) {
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  const QString list = "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n9," + kOther +
                       ",2年1組4席・佐藤　一郎\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  const QByteArray before = KasiAt(0, 5);
  Start();
  FKey(2);
  script.Push(ui::Answer::No);
  Type(form->Ehensiryoubar, Item10(123));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, circulation::kReturnHoldCaption);
  EXPECT_EQ(script.boxes()[0].text, circulation::kReturnHoldQuestion);
  EXPECT_FALSE(script.boxes()[0].byDefault);
  EXPECT_EQ(form->CLBhensiryou->count(), 0);
  EXPECT_EQ(KasiAt(0, 5), before);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_TRUE(form->Ehensiryoubar->text().isEmpty());
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, ClickOnAReturnLineShowsTheBorrowersLoans) {
  PutKasi(0, 6, Kasi{1, 0, 1, 3, 0, kOther.toLongLong(), 20240603, 20240617, 20240603, 0, 0});
  Start();
  FKey(2);
  Type(form->Ehensiryoubar, Item10(125));
  ASSERT_EQ(form->CLBhensiryou->count(), 1);
  ClickCell(form->CLBhensiryou, 0);
  EXPECT_FALSE(program->desk.privacy.enabled);
  EXPECT_FALSE(form->Pkozinkasi->isHidden());
  EXPECT_TRUE(form->Bkozin_henbook->isHidden());
  ASSERT_EQ(form->LBkozinkasi->count(), 2);
  EXPECT_TRUE(form->LBkozinkasi->item(0)->text().startsWith("124//ぐりとぐら") ||
              form->LBkozinkasi->item(1)->text().startsWith("124//ぐりとぐら"))
      << form->LBkozinkasi->item(0)->text().toStdString();
  Click(form->Label103);
  EXPECT_TRUE(form->Pkozinkasi->isHidden());
  EXPECT_EQ(form->LBkozinkasi->count(), 0);
  // Nothing was returned by looking.
  EXPECT_EQ(Record(0, 7).lent, 1);
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, FunctionKeysOnlyShowAPageAndATabClickCommits) {
  Start();
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  FKey(2);
  EXPECT_EQ(form->PCcounter->currentIndex(), 1);
  EXPECT_EQ(form->CLBkasisiryou->count(), 1);
  EXPECT_EQ(Record(0, 5).lent, 0);
  ChoosePage(form->PCcounter, 0);
  EXPECT_EQ(form->PCcounter->currentIndex(), 0);
  EXPECT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  // F8 on the reservation page carries the lending page's user over.
  Type(form->Ekasiuserbar, kUser);
  FKey(3);
  FKey(8);
  EXPECT_EQ(form->Eyoyakuuserbar->text(), kUser);
  EXPECT_EQ(form->Lyoyakuuserinfo->text(), "2年3組15席・山田　花子");
  // ... and the next scan is the item to reserve for that user.
  TypeAtFocus(Item10(125));
  EXPECT_EQ(form->Eyoyakuuserbar->text(), kUser);
  EXPECT_TRUE(form->Lyoyakusiryouinfo->text().startsWith("000125//")) << form->Lyoyakusiryouinfo->text().toStdString();
  EXPECT_TRUE(form->Byoyakuok->isEnabled());
  // F8 on the lending and return pages starts them again at their first field.
  FKey(1);
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(124));
  FKey(8);
  EXPECT_EQ(QApplication::focusWidget(), form->Ekasiuserbar);
  FKey(2);
  Type(form->Ehensiryoubar, Item10(125));
  FKey(8);
  EXPECT_EQ(QApplication::focusWidget(), form->Ehensiryoubar);
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, CopyWithAFreeCopyOnTheShelfAsksBeforeTheGroupReservation) {
  // 125 and 124 are copies 1 and 2 of group 12; 125 is out, 124 on the shelf.
  PutKasi(0, 7, Kasi{1, 0, 1, 3, 0, kOther.toLongLong(), 20240601, 20240615, 20240601, 12, 1});
  PutHolding(0, 7, QStringLiteral(",$v000125,$T星の王子さま,$R12,$r1,$$"));
  PutHolding(0, 6, QStringLiteral(",$v000124,$Tぐりとぐら,$R12,$r2,$$"));
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt",
            "a,12\r\nb,0\r\nc,k\r\nd,0\r\ne,0\r\n1,125,0,7,1,k,0\r\n2,124,0,6,1,0,0\r\n");
  Start();
  FKey(3);
  Type(form->Eyoyakuuserbar, kUser);
  // No: the page is reset and nothing is written.
  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  Type(form->Eyoyakusiryoubar, Item10(125));
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, kFreeCopiesText);
  EXPECT_EQ(script.boxes()[1].caption, kCopyContinueCaption);
  EXPECT_EQ(script.boxes()[1].text, kCopyContinueQuestion);
  EXPECT_FALSE(script.boxes()[1].byDefault);
  EXPECT_FALSE(form->Byoyakuok->isEnabled());
  EXPECT_TRUE(form->Eyoyakuuserbar->text().isEmpty());
  // Yes: the reservation goes into the group's list; the scanned copy keeps its mark.
  Type(form->Eyoyakuuserbar, kUser);
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  Type(form->Eyoyakusiryoubar, Item10(125));
  ASSERT_TRUE(form->Byoyakuok->isEnabled());
  Click(form->Byoyakuok);
  EXPECT_EQ(script.boxes().last().text, kReservationDoneText);
  const QString list = Text("LXBASEDAT/YOYAKU/H000012.txt");
  EXPECT_TRUE(list.contains("4,12\r\n")) << list.toStdString();
  EXPECT_TRUE(list.contains("6,-1\r\n7,-1\r\n"));
  EXPECT_TRUE(list.contains("9," + kUser + ",")) << list.toStdString();
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  EXPECT_EQ(Record(0, 7).mark, 0);
  EXPECT_TRUE(Text("LXBASEDAT/hukuhon/HUKU12.txt").contains("d,y")) << Text("LXBASEDAT/hukuhon/HUKU12.txt").toStdString();
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

TEST_F(CounterFormTest, ReservationMarksWithoutTheirFilesOfferTheLendingStatusProgramAtStart) {
  // Two items marked reserved, one reservation file.
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  PutKasi(0, 6, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n9," +
                                               kOther + ",2年1組4席・佐藤　一郎\r\n");
  // The lending-status program: a stand-in that notes its argument after a pause, so that a start that did not
  // wait would be seen.
  const QString tien = Path("LX4/Bin/lx4tien");
  Write("LX4/Bin/lx4tien", "#!/bin/sh\nsleep 0.3\nprintf '%s' \"$1\" > \"$LX_DATA_ROOT/tien-args.txt\"\n");
  QFile::setPermissions(tien, QFile::permissions(tien) | QFileDevice::ExeOwner);
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  Start();
  ASSERT_TRUE(form->started());
  ASSERT_EQ(script.boxes().size(), 2) << (script.boxes().isEmpty() ? "" : script.boxes()[0].text.toStdString());
  EXPECT_TRUE(script.boxes()[0].text.startsWith("予約ファイル数と貸出記録データの予約数が一致しません！"));
  EXPECT_EQ(script.boxes()[1].caption, store::lending::kStartTienCaption);
  EXPECT_EQ(Text("tien-args.txt"), QStringLiteral("c"));
  EXPECT_TRUE(TodayLog().contains(QStringLiteral(",予約データ不整合,201126,｛貸出状況｝起動,"))) << TodayLog().toStdString();
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

// Orders of scans at the lending page, each checked against the files it leaves. A step is a field and what
// is typed into it (then Enter), or a command: "F5", "F8", "remove" (check the first line and take it out).
struct ScanStep {
  const char* field;  // "user", "item" or a command
  QString text;
};
struct ScanCase {
  const char* name;
  QList<ScanStep> steps;
  // Expected afterwards: the borrower of each lending record (0 free), the items-out word of each user's
  // summary, the school's items out, boxes shown (their texts contain these), the lines left.
  QList<std::pair<int, qint64>> borrowers;  // place record in KASI_0 -> user ID
  QList<std::pair<QString, int>> itemsOut;
  int schoolItemsOut;
  QStringList boxes;
  int linesLeft = 0;
};

const QString kUnknown = QStringLiteral("1012240077");  // a card with no user file

class ScanSequenceTest : public CounterFormTest {
 protected:
  // A card read into the user field: the field is emptied first, as the operator does before a scan.
  static void Card(QLineEdit* field, const QString& code) {
    field->clear();
    Type(field, code);
  }
  void Run(const ScanCase& c) {
    SCOPED_TRACE(c.name);
    Start();
    for (const ScanStep& s : c.steps) {
      const QString what = QString::fromLatin1(s.field);
      if (what == "user") Card(form->Ekasiuserbar, s.text);
      else if (what == "item") Type(form->Ekasisiryoubar, s.text);
      else if (what == "F5") FKey(5);
      else if (what == "F8") FKey(8);
      else if (what == "remove") {
        ASSERT_GT(form->CLBkasisiryou->count(), 0);
        ClickCheck(form->CLBkasisiryou, 0);
        Click(form->Bremovekasisiryou);
      }
    }
    EXPECT_EQ(form->CLBkasisiryou->count(), c.linesLeft);
    FKey(5);  // whatever is left is committed now
    for (const auto& [record, user] : c.borrowers) {
      const store::lending::KasiRecord k = Record(0, record);
      EXPECT_EQ(k.userId, user) << "record " << record;
      EXPECT_EQ(k.lent, user == 0 ? 0 : 1) << "record " << record;
    }
    for (const auto& [id, out] : c.itemsOut) EXPECT_EQ(UserkasiWord(id, 1), out) << qPrintable(id);
    EXPECT_EQ(KasiinfoI16(2024, 4), c.schoolItemsOut);
    QStringList shown;
    for (const ui::ShownBox& b : script.boxes()) shown << b.text;
    for (const QString& expected : c.boxes)
      EXPECT_FALSE(shown.filter(expected).isEmpty()) << qPrintable(expected) << " not among " << qPrintable(shown.join(" | "));
    if (c.boxes.isEmpty()) EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" | "));
  }
};

QString ItemCode(int material) { return QStringLiteral("0012%1").arg(material, 6, 10, QLatin1Char('0')); }

const QList<ScanCase>& ScanCases() {
  const qint64 a = kUser.toLongLong(), b = kOther.toLongLong();
  static const QList<ScanCase> cases = {
      {"user A with two items, then user B: A's loans stay A's",
       {{"user", kUser}, {"item", ItemCode(123)}, {"item", ItemCode(124)}, {"user", kOther}},
       {{5, a}, {6, a}, {7, b}}, {{kUser, 2}, {kOther, 1}}, 3, {}, 0},
      {"user A, an item, a card with no user file, an item: the second item is refused",
       {{"user", kUser}, {"item", ItemCode(123)}, {"user", kUnknown}, {"item", ItemCode(124)}},
       {{5, a}, {6, 0}}, {{kUser, 1}}, 2, {circulation::kLendNoUserText}, 0},
      {"the same item read twice: one loan",
       {{"user", kUser}, {"item", ItemCode(123)}, {"item", ItemCode(123)}},
       {{5, a}}, {{kUser, 1}}, 2, {}, 1},
      {"an item with the user field empty is refused",
       {{"item", ItemCode(123)}},
       {{5, 0}}, {{kUser, 0}}, 1, {circulation::kLendNoUserText}, 0},
      {"F5 forgets the user: the next item is refused",
       {{"user", kUser}, {"item", ItemCode(123)}, {"F5", {}}, {"item", ItemCode(124)}},
       {{5, a}, {6, 0}}, {{kUser, 1}}, 2, {circulation::kLendNoUserText}, 0},
      {"F8 drops the batch and forgets the user",
       {{"user", kUser}, {"item", ItemCode(123)}, {"F8", {}}, {"item", ItemCode(124)}},
       {{5, 0}, {6, 0}}, {{kUser, 0}}, 1, {circulation::kLendNoUserText}, 0},
      {"a line taken out is not lent; the others are",
       {{"user", kUser}, {"item", ItemCode(123)}, {"item", ItemCode(124)}, {"remove", {}}},
       {{5, 0}, {6, a}}, {{kUser, 1}}, 2, {}, 1},
      {"an item lent to B is returned for B and lent to A",
       {{"user", kUser}, {"item", ItemCode(125)}},
       {{7, a}}, {{kUser, 1}, {kOther, 0}}, 1, {}, 1},
  };
  return cases;
}

class ScanSequence : public ScanSequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScanSequence, LendsToTheRightBorrowerOnce) { Run(ScanCases()[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(Orders, ScanSequence, ::testing::Range(0, 8));

TEST_F(ScanSequenceTest, AReservedItemGoesOnlyToItsReserverAndATakenOutLineLeavesTheReservation) {
  // 123 is reserved for kOther (queue of one); its lending record carries the mark.
  const Kasi reserved{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0};
  PutKasi(0, 5, reserved);
  const QString list = "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n9," + kOther +
                       ",2年1組4席・佐藤　一郎\r\n";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  // Not the reserver: asked, No, nothing changes.
  script.Push(ui::Answer::No);
  Card(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  EXPECT_EQ(KasiAt(0, 5), KasiBytes(reserved));
  // The reserver: the line is added ("引当") and nothing is written yet.
  Card(form->Ekasiuserbar, kOther);
  Type(form->Ekasisiryoubar, Item10(123));
  ASSERT_EQ(form->CLBkasisiryou->count(), 1);
  EXPECT_TRUE(form->CLBkasisiryou->item(0)->text().endsWith(",引当"));
  // Taken out again: the mark and the queue are as they were, and the next user still cannot have it.
  ClickCheck(form->CLBkasisiryou, 0);
  Click(form->Bremovekasisiryou);
  FKey(5);
  EXPECT_EQ(KasiAt(0, 5), KasiBytes(reserved));
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  script.Push(ui::Answer::No);
  Card(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  EXPECT_EQ(form->CLBkasisiryou->count(), 0);
  // The reserver again, committed: lent to him, the list is gone.
  Card(form->Ekasiuserbar, kOther);
  Type(form->Ekasisiryoubar, Item10(123));
  FKey(5);
  EXPECT_EQ(Record(0, 5).userId, kOther.toLongLong());
  EXPECT_EQ(Record(0, 5).mark, 0);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000123.txt"));
}

TEST_F(ScanSequenceTest, AReservationNeedsAUserWhoMayBorrow) {
  Start();
  ChoosePage(form->PCcounter, circulation::kPageReservation);
  ASSERT_EQ(form->PCcounter->currentIndex(), circulation::kPageReservation);
  // An unknown card, then a lent item: nothing is reserved.
  Card(form->Eyoyakuuserbar, kUnknown);
  Type(form->Eyoyakusiryoubar, Item10(125));
  EXPECT_FALSE(form->Byoyakuok->isEnabled());
  Click(form->Byoyakuok);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  // An empty user field likewise.
  program->counter.Eyoyakuuserbar.clear();
  form->Eyoyakuuserbar->clear();
  Type(form->Eyoyakusiryoubar, Item10(125));
  EXPECT_FALSE(form->Byoyakuok->isEnabled());
  Click(form->Byoyakuok);
  EXPECT_FALSE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  // A known user: reserved for him.
  Card(form->Eyoyakuuserbar, kUser);
  Type(form->Eyoyakusiryoubar, Item10(125));
  Click(form->Byoyakuok);
  ASSERT_TRUE(Exists("LXBASEDAT/YOYAKU/Y000125.txt"));
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/Y000125.txt").contains("9," + kUser + ","));
}

}  // namespace
}  // namespace lx::counter

namespace lx::counter {
namespace {

// Keys typed one by one, `gapMs` apart, with the window's timers running in between.
void TypeSlowly(QWidget* field, const QString& text, int gapMs) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < gapMs) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
    }
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QApplication::processEvents();
}

TEST_F(CounterFormTest, ANumberTypedByHandAfterACardIsLent) {
  Start();
  // A countdown of one second: the ten keys take one and a half.
  program->lending.conditions.privacySteps = 5;
  Type(form->Ekasiuserbar, kUser);
  ASSERT_TRUE(form->Tchecker->isActive());
  TypeSlowly(form->Ekasisiryoubar, Item10(123), 150);
  ASSERT_EQ(form->CLBkasisiryou->count(), 1);
  FKey(5);
  EXPECT_EQ(Record(0, 5).userId, kUser.toLongLong());
}

TEST_F(CounterFormTest, RecountOfTheUsersLoansAndAReturnFromThePanel) {
  Start();
  // Nobody in hand: nothing is counted or written.
  const QByteArray before = Bytes("LXBASEGYO/KASIDASI/S24/userkasi.lxi");
  Click(form->Buskakunin);
  EXPECT_FALSE(form->Pkozinkasi->isVisible());
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/S24/userkasi.lxi"), before);

  // kOther has record 7 on loan, but his summary says 5.
  SetUserkasiWord(kOther, 1, 5);
  Type(form->Ekasiuserbar, kOther);
  Click(form->Buskakunin);
  EXPECT_EQ(UserkasiWord(kOther, 1), 1);
  EXPECT_EQ(form->Luszan->text(), "1");
  ASSERT_EQ(form->LBkozinkasi->count(), 1);
  EXPECT_TRUE(form->Bkozin_henbook->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Bkozin_henbook->isEnabled());

  // A line clicked, then returned: for the borrower the record names, with the line's own number.
  ClickCell(form->LBkozinkasi, 0);
  EXPECT_TRUE(form->Bkozin_henbook->isEnabled());
  Click(form->Bkozin_henbook);
  EXPECT_EQ(Record(0, 7).lent, 0);
  EXPECT_EQ(UserkasiWord(kOther, 1), 0);
  EXPECT_EQ(form->Luszan->text(), "0");
  EXPECT_TRUE(History('A', 2024, 6).contains("0,000125,20240610," + kOther));
}

}  // namespace
}  // namespace lx::counter
