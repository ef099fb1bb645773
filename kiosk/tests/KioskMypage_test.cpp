// A pupil's my page on the kiosk: the opening results, a saved page byte for byte, passwords stored and
// compared only as hashes, the merge with reading records added meanwhile, and a
// page saved while another process adds kiosk loans to it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "kiosk/KioskLoan.h"
#include "kiosk/KioskMypage.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/MypageFile.h"
#include "store/users/PasswordHash.h"

namespace lx::kiosk {
namespace {

// The account name doubles as the page's password in these tests: a page stores
// HashMypagePassword(kAccount, kAccount) and is opened with kAccount given twice.
const QString kId = QStringLiteral("1012150034");
const QString kAccount = QStringLiteral("abc");

// gtest builds a new fixture object for each test, so roots and session start afresh and no page
// carries over from one test to the next. The session stands for terminal 1; the child process
// further down uses terminal 2.
class KioskMypageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 30;
    QDir().mkpath(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  }
  QString Path() const { return store::users::MypageFilePath(kAccount, kId); }
  // Goes through the store's own SaveMypage and replaces the whole page, so a test can call it
  // again to change the page under an already opened KioskMypage. The ASSERT leaves only this
  // helper; the calling test goes on.
  void PutPage(const QStringList& lines) {
    QDir().mkpath(platform::MapPath(store::users::MypageFolderOf(kAccount)));
    ASSERT_EQ(store::users::SaveMypage(Path(), lines), 0);
  }
  QStringList Lines() const {
    QStringList lines;
    store::users::LoadMypageFile(Path(), lines);
    return lines;
  }
  // A page that cannot be opened gives an empty array, the same as a page of no bytes.
  QByteArray Bytes() const {
    QFile f(platform::MapPath(Path()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  platform::TestRoots roots;
  frame::Session session;
};

// Ten wrong passwords at the kiosk: each is logged without the password and waited for a second; the
// results stay those of the opening, and a right password then opens at once.
TEST_F(KioskMypageTest, FailedOpeningsAreLoggedAndWaitedFor) {
  PutPage({QStringLiteral("0,0"), QStringLiteral("1,") + kId + QLatin1Char(',') + kAccount + QLatin1Char(',') +
                                      store::users::HashMypagePassword(kAccount, kAccount)});
  const QDateTime start(QDate(2026, 12, 29), QTime(10, 0));
  // With the clock held at a fixed time, the waits show up as exact steps of platform::Now(). The
  // date also names the log file read below, 20261229.log.
  platform::SetTestClock(start);
  frame::ReadLogSettings(session, 1);
  KioskMypage page;
  for (int k = 0; k < 10; ++k) {
    const QString guess = QStringLiteral("guess%1").arg(k);
    // Attempts 0 to 7 have the right id and account but a wrong password (-4), attempt 8 an id
    // without a page (-3), and attempt 9 an unknown account (-2).
    const int expected = k < 8 ? -4 : k == 8 ? -3 : -2;
    const QString id = k == 8 ? QStringLiteral("1012150099") : kId;
    const QString account = k == 9 ? QStringLiteral("zzz") : kAccount;
    EXPECT_EQ(OpenMypageAtKiosk(session, 1, id, account, guess, page), expected) << k;
    // The waits add up: after attempt 0 the clock stands one kMypageFailureWaitMs past the start,
    // after attempt 9 ten.
    EXPECT_EQ(platform::Now(), start.addMSecs((k + 1) * kMypageFailureWaitMs)) << k;
  }
  EXPECT_EQ(page.message, kMypageNotCreated);
  EXPECT_EQ(OpenMypageAtKiosk(session, 1, kId, kAccount, kAccount, page), 1);
  EXPECT_EQ(platform::Now(), start.addMSecs(10 * kMypageFailureWaitMs));  // an opening waits for nothing
  QFile log(roots.data() + "/LXBASEGYO/LXLGS/20261229.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = platform::FromCp932(log.readAll());
  // The three counts follow the loop's split of 8, 1 and 1, so changing the attempts above means
  // changing them here as well.
  EXPECT_EQ(text.count(QStringLiteral("マイページ認証失敗,001099,id=1012150034 user=abc result=-4")), 8) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("マイページ認証失敗,001099,id=1012150099 user=abc result=-3")), 1);
  EXPECT_EQ(text.count(QStringLiteral("マイページ認証失敗,001099,id=1012150034 user=zzz result=-2")), 1);
  // The typed passwords are guess0 to guess9, so this one word finds a leak from whichever
  // attempt.
  EXPECT_FALSE(text.contains(QStringLiteral("guess")));
  // The test clock is shared state outside the fixture; left set, it would still hold for tests
  // run later in the same process.
  platform::ClearTestClock();
}

TEST_F(KioskMypageTest, OpeningResultsAndTheirMessages) {
  KioskMypage page;
  // Nothing has been put yet, not even the account's folder, and that gives -1. Once the folder of
  // abc exists, an unknown account gives -2 instead.
  EXPECT_EQ(OpenMypage(kId, kAccount, kAccount, page), -1);
  EXPECT_EQ(page.message, kMypageNotCreated);
  const QString hash = store::users::HashMypagePassword(kAccount, kAccount);
  PutPage({QStringLiteral("0,0"), QStringLiteral("1,%1,abc,%2").arg(kId, hash), QStringLiteral("2,abc")});
  EXPECT_EQ(OpenMypage(kId, QString(), kAccount, page), -2);
  EXPECT_EQ(OpenMypage(kId, QStringLiteral("zzz"), kAccount, page), -2) << "no folder of that account name";
  // The account exists but holds no page for this id. A damaged page gives -3 too, so only the
  // message tells the two apart.
  EXPECT_EQ(OpenMypage(QStringLiteral("1012150099"), kAccount, kAccount, page), -3);
  EXPECT_EQ(page.message, kMypageNotCreated);
  EXPECT_EQ(OpenMypage(kId, kAccount, QStringLiteral("ABC"), page), -4) << "the case counts";
  EXPECT_EQ(page.message, kMypageWrongAccount);
  EXPECT_TRUE(page.path.isEmpty()) << "a failed opening leaves nothing behind";
  ASSERT_EQ(OpenMypage(kId, kAccount, kAccount, page), 1);
  EXPECT_EQ(page.nickname, QStringLiteral("abc"));

  // The comma in x,y splits the account line into five fields where four are expected, and the
  // page counts as damaged.
  PutPage({QStringLiteral("0,1"), QStringLiteral("1,%1,abc,x,y").arg(kId), QStringLiteral("2,abc")});
  EXPECT_EQ(OpenMypage(kId, kAccount, kAccount, page), -3);
  EXPECT_EQ(page.message, kMypageDamaged);
  // Damaged in another way: the account line is missing altogether.
  PutPage({QStringLiteral("0,1"), QStringLiteral("2,abc")});
  EXPECT_EQ(OpenMypage(kId, kAccount, kAccount, page), -3);
  EXPECT_EQ(page.message, kMypageDamaged);
  // The first state line alone would give result 2; the 0,0 at the end overrides it and gives 1.
  PutPage({QStringLiteral("0,1"), QStringLiteral("1,%1,abc,%2").arg(kId, hash), QStringLiteral("0,0")});
  EXPECT_EQ(OpenMypage(kId, kAccount, kAccount, page), 1) << "a later page-state line counts";
}

TEST_F(KioskMypageTest, ASavedPageByteForByteWithItsRecordsAndANewPasswordHashed) {
  const QString hash = store::users::HashMypagePassword(kAccount, kAccount);
  // The second record stops after its number and has no title field. It is not among the records
  // the opening returns, and the save does not write it back.
  PutPage({QStringLiteral("0,0"), QStringLiteral("1,%1,abc,%2").arg(kId, hash), QStringLiteral("2,たろう"),
           QStringLiteral("9,2024/6/10,001234,星の本,"), QStringLiteral("9,2024/6/11,000077"),
           QStringLiteral("9,2024/6/12,000078,海の本,おもしろかった")});
  KioskMypage page;
  ASSERT_EQ(OpenMypage(kId, kAccount, kAccount, page), 1);
  // In memory a running number takes the place of the leading 9. The numbers count the kept
  // records, so the third record on file becomes 2.
  EXPECT_EQ(page.records, QStringList({QStringLiteral("1,2024/6/10,001234,星の本,"),
                                       QStringLiteral("2,2024/6/12,000078,海の本,おもしろかった")}));
  ASSERT_EQ(SaveMypagePage(session, page), 0);
  // Saving turns the state line from 0,0 into 0,1 and the running numbers back into 9. No new
  // password was set, so the stored hash stays exactly as it was.
  EXPECT_EQ(Bytes(), store::users::EncodeMypageLines({QStringLiteral("0,1"), QStringLiteral("1,%1,abc,%2").arg(kId, hash),
                                                      QStringLiteral("2,たろう"), QStringLiteral("9,2024/6/10,001234,星の本,"),
                                                      QStringLiteral("9,2024/6/12,000078,海の本,おもしろかった")}));
  // The state line now reads 0,1, so the same opening that gave 1 before the save gives 2.
  ASSERT_EQ(OpenMypage(kId, kAccount, kAccount, page), 2);

  page.newPassword = QStringLiteral("himitu");
  ASSERT_EQ(SaveMypagePage(session, page), 0);
  const QString field = Lines().value(1).section(QLatin1Char(','), 3);
  EXPECT_TRUE(store::users::IsPasswordHash(field));
  EXPECT_TRUE(store::users::VerifyPassword(QStringLiteral("himitu"), field));
  EXPECT_FALSE(Lines().join('|').contains(QStringLiteral("himitu")));
  EXPECT_EQ(OpenMypage(kId, kAccount, kAccount, page), -4);
  // This opening also fills page again after the failed one before it, which the save below relies
  // on.
  EXPECT_EQ(OpenMypage(kId, kAccount, QStringLiteral("himitu"), page), 2);

  // A page deleted meanwhile is not made again.
  QFile::remove(platform::MapPath(Path()));
  EXPECT_EQ(SaveMypagePage(session, page), -2);
  EXPECT_FALSE(QFile::exists(platform::MapPath(Path())));
}

// Only a typed password that matches the stored hash opens: an empty one does not, and neither does a field
// that is no hash (an earlier version's clear text, an empty field), whatever is typed.
TEST_F(KioskMypageTest, AnEmptyPasswordOrAFieldThatIsNoHashOpensNothing) {
  const QString hash = store::users::HashMypagePassword(kAccount, kAccount);
  // In order: clear text typed exactly as stored, an empty field with nothing typed, an empty
  // field with something typed, and a real hash with nothing typed.
  struct Case { QString field, typed; } cases[] = {
      {QStringLiteral("secret"), QStringLiteral("secret")}, {QString(), QString()},
      {QString(), QStringLiteral("x")}, {hash, QString()}};
  for (const Case& c : cases) {
    PutPage({QStringLiteral("0,1"), QStringLiteral("1,%1,abc,%2").arg(kId, c.field), QStringLiteral("2,abc")});
    // Taken before the opening to prove that a refused one does not rewrite the page, for instance
    // by hashing a clear-text field.
    const QByteArray before = Bytes();
    KioskMypage page;
    EXPECT_EQ(OpenMypage(kId, kAccount, c.typed, page), -4) << c.field.toStdString() << "/" << c.typed.toStdString();
    EXPECT_EQ(page.message, kMypageWrongAccount);
    EXPECT_EQ(Bytes(), before);
  }
  // Relies on the order of the cases: the last one left the real hash on the page.
  KioskMypage page;
  EXPECT_EQ(OpenMypage(kId, kAccount, kAccount, page), 2);  // the hashed page still opens with its password
}

TEST_F(KioskMypageTest, RecordsAddedMeanwhileStayAndDeletedOnesStayDeleted) {
  const QString hash = store::users::HashMypagePassword(kAccount, kAccount);
  const QStringList head = {QStringLiteral("0,1"), QStringLiteral("1,%1,abc,%2").arg(kId, hash), QStringLiteral("2,abc")};
  PutPage(head + QStringList{QStringLiteral("9,2024/6/10,000001,一の本,"), QStringLiteral("9,2024/6/10,000002,二の本,")});
  KioskMypage page;
  ASSERT_EQ(OpenMypage(kId, kAccount, kAccount, page), 2);
  // The counter lends a book meanwhile; the pupil deletes the first record and writes a memo on the second.
  PutPage(Lines() << QStringLiteral("9,2024/6/11,000003,三の本,"));
  // After this, index 0 is the second book. Its row ends in a comma, an empty memo field, so the
  // text appended next becomes the memo.
  page.records.removeFirst();
  page.records[0] += QStringLiteral("たのしい");
  ASSERT_EQ(SaveMypagePage(session, page), 0);
  // At the save the file holds books 1 and 3, and the page holds neither. Book 1 was there at the
  // opening and was deleted, so it stays away; book 3 came later, so it is kept, after the page's
  // own records.
  const QStringList expected = head + QStringList{QStringLiteral("9,2024/6/10,000002,二の本,たのしい"),
                                                  QStringLiteral("9,2024/6/11,000003,三の本,")};
  EXPECT_EQ(Lines(), expected);
}

TEST(KioskMypageMemoTest, MemosKeepTheirFieldsAndLineBreaks) {
  const QString memo = QStringLiteral("はじめ, おわり\nつぎ\"の\"ぎょう\r\nおしまい");
  const QString stored = MypageMemoForm(memo);
  // A comma becomes ;/ and a straight quote its full-width form, so neither can split or quote the
  // field. Both \n and \r\n become one __.
  EXPECT_EQ(stored, QStringLiteral("はじめ;/おわり__つぎ＂の＂ぎょう__おしまい"));
  const QStringList fields = platform::SplitCommaText(QStringLiteral("1,2024/6/10,000001,本,") + stored);
  ASSERT_EQ(fields.size(), 5) << "the memo is one field";
  // Only the line breaks are turned back, always as \r\n; the ;/ and the full-width quotes stay as
  // stored.
  EXPECT_EQ(MypageMemoShown(fields), QStringLiteral("はじめ;/おわり\r\nつぎ＂の＂ぎょう\r\nおしまい"));
}

// The child side: kiosk loans recorded on the page.
TEST(KioskMypageTerminal, DISABLED_RecordsLoans) {
  // The DISABLED_ prefix keeps this out of a normal run, and the variable stops a run of all
  // disabled tests from recording loans without the parent. It puts no page of its own but adds to
  // the parent's.
  ASSERT_NE(qEnvironmentVariableIntValue("LX_MYPAGE_TERMINAL"), 0) << "started by the test below";
  frame::Session session;
  session.terminalNumber = 2;
  session.lockMode = 3;
  session.lockWait = 30;
  KioskUser user;
  user.idText = kId;
  user.account = kAccount;
  for (int i = 1; i <= 30; ++i) {
    KioskItem item;
    item.materialNumber = i;
    item.holdingText = QStringLiteral(",$T1本%1").arg(i);
    ASSERT_TRUE(RecordKioskLoanOnMypage(session, user, item, 20240610));
  }
}

TEST_F(KioskMypageTest, APageSavedWhileLoansAreRecordedLosesNone) {
  const QString hash = store::users::HashMypagePassword(kAccount, kAccount);
  PutPage({QStringLiteral("0,1"), QStringLiteral("1,%1,abc,%2").arg(kId, hash), QStringLiteral("2,abc")});
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_MYPAGE_TERMINAL"), QStringLiteral("1"));
  p.setProcessEnvironment(env);
  // Starts this same test program again through Linux's /proc, with a filter that picks just the
  // child test.
  p.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), {QStringLiteral("--gtest_filter=KioskMypageTerminal.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  int saves = 0;
  // The second condition guarantees at least one save even if the child ends at once.
  while (p.state() != QProcess::NotRunning || saves == 0) {
    KioskMypage page;
    ASSERT_EQ(OpenMypage(kId, kAccount, kAccount, page), 2);
    page.nickname = QStringLiteral("たろう");
    ASSERT_EQ(SaveMypagePage(session, page), 0);
    ++saves;
    // Paces the loop and lets QProcess notice that the child has ended; no event loop runs here to
    // do that.
    p.waitForFinished(5);
  }
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
  // The child records 30 loans. Fewer lines mean a save overwrote a loan, more mean one was
  // written twice.
  EXPECT_EQ(Lines().filter(QRegularExpression(QStringLiteral("^9,"))).size(), 30) << "after " << saves << " saves";
}

}  // namespace
}  // namespace lx::kiosk
