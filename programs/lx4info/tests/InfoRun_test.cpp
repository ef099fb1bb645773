// The whole kiosk program, run unattended in both modes: touches type a keyword on the keys, a hit opens,
// its pages are swiped, the check gesture closes it, the list is sorted and closed, and staff end the kiosk
// through the hidden corner. The log shows what the screens showed and the start line.
#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QtEndian>

#include "frame/tests/DayLog.h"
#include "platform/CodePage.h"
#include "store/users/MypageFile.h"

#include "tests/InfoFixture.h"

namespace lx::info {
namespace {

// Each test starts the built lx4info binary as a child process and judges it from outside, by the
// lines of its UI log and by the data files it leaves behind. A test first puts its books, pupils
// and settings on disk, then hands its steps to Run, which writes them to the input script, waits
// for the process to end and returns the log. Nothing can be asked of the program afterwards, so a
// value to be checked needs a "show" step at the moment it is on the screen. Each step list ends
// with the double click on Lterm, since Run expects the program to exit by itself.
class InfoRunTest : public test::InfoTest {
 protected:
  // The checks in here are EXPECTs, so a run that fails still returns its log and the caller can
  // print it. One log path serves all runs of a test: a second call would drop the first log.
  QStringList Run(const QStringList& args, const QStringList& steps) {
    const QString log = Local(QStringLiteral("ui.log"));
    // A log left from an earlier run could otherwise satisfy the checks of a run that wrote none.
    QFile::remove(log);
    Put(Local(QStringLiteral("answers.txt")), QByteArray());
    Put(Local(QStringLiteral("input.txt")), steps.join(QLatin1Char('\n')).toUtf8());
    QProcess p;
    // The child inherits the test's own environment, and the inserts below replace or add just the
    // script paths and the Qt platform, which lets it run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LX_UI_ANSWERS"), Local(QStringLiteral("answers.txt")));
    env.insert(QStringLiteral("LX_UI_LOG"), log);
    env.insert(QStringLiteral("LX_UI_INPUT"), Local(QStringLiteral("input.txt")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4info"), args);
    // Steps that never end the program fail here after 60 seconds instead of hanging the test.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromUtf8(Get(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

// The order matters, because each "show" logs the state left by the steps before it. The stroke
// goes from x 700 to x 100 with only 10 pixels of drift in y, a swipe to the left, and "show
// PCbase" right after it tells which page came up. "show SGitiran 0" likewise follows both clicks
// on Ls2.
const QStringList kSteps = {
    // か ゛ い と ゛: "ガイド", searched from the third key on.
    "click Bkey8", "click Bkey67", "click Bkey2", "click Bkey26", "click Bkey67",
    "show Lkey0", "show Lhitnum", "show LBdata 2",
    "row LBdata 2", "show Lkasidasi", "stroke TSyousaiDialog 700,300 400,305 100,310", "show PCbase", "show EbookN", "gesture TSyousaiDialog check",
    "click BBitiran2", "click Ls2", "click Ls2", "show SGitiran 0", "gesture TItiranDialog down",
    "gesture TItiranDialog chevrondown",
    "dblclick Lterm"};

TEST_F(InfoRunTest, AWholeRunByTouchAndGesture) {
  // No argument starts the normal mode; the Jr mode below takes "j".
  const QStringList log = Run({}, kSteps);
  // QStringList::contains compares whole entries, so the control's name, its text and the last
  // field must all match exactly.
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Lkey0\tガイド\t-"))) << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Lhitnum\t3\t-")));
  EXPECT_TRUE(log.contains(QStringLiteral("[show] LBdata\t000003/0500/図書館ガイド\t-")));
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Lkasidasi\t貸し出し中！ 返却予定日：2024/4/5\t-")));
  EXPECT_TRUE(log.contains(QStringLiteral("[show] EbookN\t図書館ガイド\t-")));
  EXPECT_TRUE(log.contains(QStringLiteral("[show] PCbase\t詳細基本書誌\t-"))) << "the swipe to the left showed the next page";
  bool sorted = false;
  // Only the start of the row is fixed here, hence a prefix search instead of contains.
  for (const QString& l : log) sorted |= l.startsWith(QStringLiteral("[show] SGitiran\t1 | "));
  EXPECT_TRUE(sorted);
  for (const QString& l : log) EXPECT_FALSE(l.startsWith(QStringLiteral("[input]"))) << l.toStdString();

  const QString opLog = frame::test::OpLogSinceStart();
  EXPECT_TRUE(opLog.contains(QStringLiteral(",501,起動,501001,－,"))) << opLog.toStdString();
  EXPECT_FALSE(opLog.contains(QStringLiteral("501999"))) << "no end line";
  // The filter looks for the text anywhere in a line, not just at its start.
  EXPECT_EQ(GetLines(Data(QStringLiteral("LXBASEGYO/KIDOU/kidoumenu1.txt"))).filter(QStringLiteral("501,")).size(), 0);
}

TEST_F(InfoRunTest, TheJrModeRunsWithItsTexts) {
  const QStringList log = Run({QStringLiteral("j")}, {"show TMainForm", "show BBkasi", "show Bdelall", "dblclick Lterm"});
  EXPECT_TRUE(log.contains(QStringLiteral("[show] BBkasi\tかしだし\t-"))) << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Bdelall\tえらびなおし\t-")));
}

TEST_F(InfoRunTest, PupilsBorrowAndReturnAtTheLendingPage) {
  AddItem(4, 0, 3, QStringLiteral(",$T1ほしのほん,$b440"), QStringLiteral(",$T1ほしのほん,$b440"));
  const QStringList pupil = {QStringLiteral("0,1"), QStringLiteral("1,1012150034"), QStringLiteral("2,15"), QStringLiteral("3,"),
                             QStringLiteral("4,3"), QStringLiteral("5,2"), QStringLiteral("6,34"), QStringLiteral("7,山田太郎")};
  Put(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/1012150034")), platform::ToCp932(pupil.join("\r\n") + "\r\n"));
  // The 81 line gives the pupil the account abc, the name typed into Euser later on.
  Put(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/1012150034")),
      platform::ToCp932(pupil.join("\r\n") + "\r\n81,abc\r\n"));
  // The folder is the code of the account's first character modulo 512: "a" is 97, so 97. It has
  // to exist before the page is saved into it.
  QDir().mkpath(Data(QStringLiteral("LXBASEMYPG/97")));
  const QString page = store::users::MypageFilePath(QStringLiteral("abc"), QStringLiteral("1012150034"));
  ASSERT_EQ(store::users::SaveMypage(page, {QStringLiteral("0,1"),
                                            QStringLiteral("1,1012150034,abc,") +
                                                store::users::HashMypagePassword(QStringLiteral("abc"), QStringLiteral("abc")),
                                            QStringLiteral("2,たろう")}),
            0);
  // Book 4 is a new arrival of class 4.
  QByteArray arrival(32, '\0');
  // PutLe takes offset, value and width. The number 4 fills bytes 0 to 3, the 3 also given to
  // AddItem bytes 6 and 7, and class 4 bytes 8 and 9, which is why L04 must show 1.
  PutLe(arrival, 0, 4, 4);
  PutLe(arrival, 6, 3, 2);
  PutLe(arrival, 8, 4, 2);
  Put(Data(QStringLiteral("LXBASEDAT/新着.lxi")), arrival);
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("5,1"), QStringLiteral("12,1")});  // messages 1 s
  // Book 1 is entered twice: the first time it is lent together with book 4, so Ltkasinum shows 2,
  // and the second time it comes back, so Lthennum shows 1. The wait of 1500 ms outlasts the
  // one-second messages set above.
  const QStringList log = Run({QStringLiteral("j")},
                              {"click BBkasi", "type Ebarcode 1012150034", "key Ebarcode Enter", "show Luserinfo",
                               "type Ebarcode 1", "key Ebarcode Enter", "type Ebarcode 4", "key Ebarcode Enter",
                               "show Pkasimsg", "show Ltkasinum", "wait 1500", "type Ebarcode 1", "key Ebarcode Enter",
                               "show Lthennum", "click BBnew", "show L04", "click BB04", "show SGitiran 0",
                               "click BBclose", "click BBmypage", "type Eid 1012150034", "type Euser abc",
                               "type Epass abc", "click Bmypageok", "show Lusername", "show LBkiroku", "row LBkiroku 1",
                               "type Mmemo たのしい", "click Bmemook", "click Bsaveexit", "dblclick Lterm"});
  QStringList lines;
  store::users::LoadMypageFile(page, lines);
  EXPECT_EQ(lines.value(0), QStringLiteral("0,1"));
  EXPECT_EQ(lines.value(2), QStringLiteral("2,たろう"));
  EXPECT_EQ(lines.size(), 5) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.value(4).startsWith(QStringLiteral("9,"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.value(4).endsWith(QStringLiteral(",ほしのほん,たのしい"))) << lines.join('|').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Lusername\tたろうさんのマイページ\t-")));
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Luserinfo\t3 ねん 2 くみ 34 ばん ・ 山田太郎\t-"))) << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Ltkasinum\t2\t-")));
  EXPECT_TRUE(log.contains(QStringLiteral("[show] L04\t1\t-"))) << log.join('\n').toStdString();
  bool listed = false;
  for (const QString& l : log) listed |= l.startsWith(QStringLiteral("[show] SGitiran\t1 | 4 | ほしのほん"));
  EXPECT_TRUE(listed) << "the class button listed its book";
  EXPECT_TRUE(log.contains(QStringLiteral("[show] Lthennum\t1\t-")));
  for (const QString& l : log) EXPECT_FALSE(l.startsWith(QStringLiteral("[input]"))) << l.toStdString();
  const QByteArray kasi = Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")));
  EXPECT_EQ(kasi[0], 0) << "book 1 was returned";
  EXPECT_EQ(kasi[4], 1);
  // Records are 32 bytes and start with book 1, so book 4 is at (4 - 1) * 32 = 96 and its
  // borrower's ID at 96 + 8 = 104.
  EXPECT_EQ(kasi[3 * 32], 1) << "book 4 is lent";
  EXPECT_EQ(qFromLittleEndian<qint64>(kasi.constData() + 3 * 32 + 8), 1012150034LL);
  const QString opLog = frame::test::OpLogSinceStart();
  EXPECT_TRUE(opLog.contains(QStringLiteral(",501,起動,501001,－,"))) << opLog.toStdString();
}

}  // namespace
}  // namespace lx::info
