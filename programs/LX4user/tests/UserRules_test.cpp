// The rules of user management on fresh roots, with user files built by hand: reading a folder into the
// grid, registering, updating and deleting by hand, the list and its print data, roster registration and
// roster updates (a roster that does not fit its mapping refused whole), the search by name, and the repair of
// not-updated pupils.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <gtest/gtest.h>

#include "C_user.h"
#include "frame/OpLog.h"
#include "V32NameFile.h"
#include "platform/tests/SuiteFiles.h"
#include "PupilFiles.h"
#include "store/users/tests/UserFileLines.h"
#include "platform/LittleEndian.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/MypageFile.h"
#include "store/users/UserIndex.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.144 2017/04/06";

namespace lx::luser {
namespace {

using lx::testing::Put;
using lx::testing::Crlf;
using lx::testing::Read;

using store::users::test::kTail;
using store::users::test::UserPath;
using test::Pupil;

class UserRules : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 4, 6), QTime(9, 0)));
    Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,5", "1,青葉小学校", "2,6", "3,4", "4,40"}));
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,1,5,", "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "7,1,", "9,1,"}));
    Put("\\LXBASEGYO\\LXI\\kyouka.csv", Crlf({"1:国語", "2:数学"}));
    Put(UserPath("S17", "1005170001"), Crlf(Pupil("1005170001", "1", "1", "2", "15", "山田　太郎")));
    Put(UserPath("S17", "1005170002"),
        Crlf(Pupil("1005170002", "2,未更新", "1", "2", "16", "佐藤　花子", {"81,hanako"})));
    Put(UserPath("S17", "1005170003"), Crlf(Pupil("1005170003", "0", "1", "2", "17", "田中　一")));
    Put(UserPath("S17", "userkasi.lxi"), QByteArray(64, '\0'));
    QString message;
    LoadUserSettings(p, message);
    EXPECT_EQ(message, QString());
  }

  platform::TestRoots roots;
  CUser p;
};

TEST_F(UserRules, AFolderIsListedInNameOrderWithoutDeletedUsers) {
  EXPECT_EQ(p.folders, QStringList{"S17"});
  EXPECT_EQ(p.folderChoices.first(), QStringLiteral("S17::1年生"));
  EXPECT_EQ(OpenUserFolder(p, "S17"), 4);  // 0001..0003 have files (0003 deleted, its number stays taken)
  EXPECT_EQ(p.kind, 1);
  EXPECT_EQ(p.folderGrade, 1);
  EXPECT_EQ(p.userCount, 2);
  EXPECT_EQ(p.grid.cell(0, 1), QStringLiteral("1005170001"));
  EXPECT_EQ(p.grid.cell(0, 2), QStringLiteral("山田　太郎"));
  EXPECT_EQ(p.grid.cell(1, 6), QStringLiteral("?未更新"));
  EXPECT_EQ(p.grid.cell(1, 14), QStringLiteral("hanako"));
  EXPECT_EQ(p.grid.cell(2, 1), QString());
  EXPECT_EQ(ProposedId(p, 4), QStringLiteral("1005170004"));
  EXPECT_EQ(KindOfFolderName("T00"), 2);
  EXPECT_EQ(KindOfFolderName("E00"), 3);
  // A new-folder entry of a missing year creates the folder and proposes number 1.
  EXPECT_EQ(OpenNewFolderEntry(p, "T00::職員"), 1);
  EXPECT_TRUE(QFileInfo(platform::MapPath("\\LXBASEGYO\\KASIDASI\\T00")).isDir());
  EXPECT_EQ(ProposedId(p, 1), QStringLiteral("2005000001"));
  EXPECT_EQ(OpenNewFolderEntry(p, "S17 1年生"), 0);
}

TEST(UserNavigation, TopRowsOfTheNavigationLabels) {
  store::users::UserGrid grid;
  for (int r = 0; r < 30; ++r) grid.row(r)[1] = QString::number(r);
  EXPECT_EQ(NavigatedTopRow(3, 0, grid), 15);
  EXPECT_EQ(NavigatedTopRow(2, 1990, grid), 2000);
  EXPECT_EQ(NavigatedTopRow(1, 10, grid), 0);
  EXPECT_EQ(NavigatedTopRow(0, 500, grid), 0);
  store::users::UserGrid few;
  for (int r = 0; r < 3; ++r) few.row(r)[1] = QString::number(r);
  EXPECT_EQ(NavigatedTopRow(3, 0, few), 0);
}

// A new ID that another terminal registers between the look and the write: the file that came first stays
// and the operator is told (an entry placed there after the look, here a link the look does not see).
TEST_F(UserRules, ARegistrationByHandNeverReplacesAUserThatAppearedMeanwhile) {
  OpenUserFolder(p, "S17");
  const QString native = platform::MapPath(UserPath("S17", "")) + "/1005170009";
  ASSERT_TRUE(QFile::link(native + ".elsewhere", native));
  const int listed = p.grid.CountListed();
  const HandResult r = SaveUserByHand(p, {"1005170009", "1", "3", "9", "佐藤 三郎", {}, {}});
  EXPECT_EQ(r.result, -4);
  EXPECT_FALSE(r.registered);
  EXPECT_TRUE(QFileInfo(native).isSymLink());  // left as it was
  EXPECT_TRUE(AlreadyRegisteredMessage(r.id).contains(QStringLiteral("1005170009")));
  EXPECT_EQ(p.grid.CountListed(), listed);  // no row for it
}

TEST_F(UserRules, RegisteringByHandWritesTheNewUserLines) {
  OpenUserFolder(p, "S17");
  const HandResult r = SaveUserByHand(p, {"1005170004", "1", "3", "8", "佐藤 次郎  ", {}, {}});
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(r.registered);
  EXPECT_EQ(r.nextId, QStringLiteral("1005170005"));
  EXPECT_EQ(Read(UserPath("S17", "1005170004")),
            Crlf(QStringList{"0,1", "1,1005170004", "2,0", "3,1", "4,1", "5,3", "6,8", "7,佐藤　次郎", "10,佐藤　次郎"} + kTail));
  EXPECT_EQ(p.grid.cell(2, 0), QStringLiteral("3"));
  EXPECT_EQ(p.grid.cell(2, 2), QStringLiteral("佐藤　次郎"));

  // Staff: the affiliation as shown, the name as typed.
  OpenNewFolderEntry(p, "T00::職員");
  const HandResult s = SaveUserByHand(p, {"2005000001", "1:国語", {}, {}, "鈴木 先生", {}, {}});
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(Read(UserPath("T00", "2005000001")),
            Crlf(QStringList{"0,1", "1,2005000001", "2,0", "3,2", "4,1:国語", "7,鈴木 先生", "10,鈴木 先生"} + kTail));
  // General users: an address with a comma cannot add a field to its line.
  OpenNewFolderEntry(p, "E00::一般");
  SaveUserByHand(p, {"3005000001", {}, {}, {}, "高橋　京子", "東京都港区1-2,3", "03-1234"});
  EXPECT_EQ(Read(UserPath("E00", "3005000001")),
            Crlf(QStringList{"0,1", "1,3005000001", "2,0", "3,3", "7,高橋　京子", "8,東京都港区1-2，3", "9,03-1234",
                             "10,高橋　京子"} +
                 kTail));
}

TEST_F(UserRules, NoFreeIdAfter2001AndTheLockIsHonoured) {
  OpenUserFolder(p, "S17");
  const HandResult r = SaveUserByHand(p, {"1005172001", "1", "1", "1", "木村　拓", {}, {}});
  EXPECT_TRUE(r.registered);
  EXPECT_EQ(r.nextId, QString());
  // Lock mode 3 with the user's lock held by another terminal: nothing written.
  p.session.lockMode = 3;
  p.session.lockWait = 1;
  Put("\\LXBASEGYO\\HAITA\\1005170009_H.txt", Crlf({"7"}));
  EXPECT_EQ(SaveUserByHand(p, {"1005170009", "1", "1", "1", "木村　拓", {}, {}}).result, -999);
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(UserPath("S17", "1005170009"))));
}

TEST_F(UserRules, UpdatingRewritesTheKindsLinesAndDeletingKeepsTheFile) {
  Put(UserPath("S17", "1005170001"), Crlf({"0,1", "1,1005170001", "2,0", "3,1", "4,1", "5,2", "7,山田　太郎", "81,taro"}));
  OpenUserFolder(p, "S17");
  p.selectedRow = 0;
  const HandResult r = SaveUserByHand(p, {"1005170001", "1", "3", "9", "山田 太郎", {}, {}});
  EXPECT_EQ(r.result, 0);
  EXPECT_FALSE(r.registered);
  EXPECT_EQ(Read(UserPath("S17", "1005170001")),
            Crlf({"0,1", "1,1005170001", "2,0", "3,1", "4,1", "5,3", "7,山田　太郎", "81,taro", "6,9", "10,山田　太郎"}));
  EXPECT_EQ(p.grid.cell(0, 4), QStringLiteral("3"));
  EXPECT_EQ(p.grid.cell(0, 5), QStringLiteral("9"));

  EXPECT_EQ(DeleteListedUser(p, 0), 0);
  EXPECT_TRUE(Read(UserPath("S17", "1005170001")).startsWith("0,0\r\n1,1005170001\r\n"));
  EXPECT_EQ(p.grid.cell(0, 0), QStringLiteral("1"));
  EXPECT_EQ(p.grid.cell(0, 1), QStringLiteral("1005170002"));
  EXPECT_EQ(p.grid.cell(1, 1), QString());
  EXPECT_EQ(DeleteListedUser(p, 5), -2);
}

TEST_F(UserRules, TheListAndItsPrintData) {
  OpenUserFolder(p, "S17");
  EXPECT_EQ(OutputUserList(p, 1, kPrintDataPath), 0);
  EXPECT_EQ(Read(kPrintDataPath), Crlf({"0,0,1,2017/4/6", "17年度入学生の生徒の一覧,S17,1", "番号,ID,氏名,年,組,席,アカウント",
                                        "1,1005170001,山田　太郎,1,2,15,", "2,1005170002,佐藤　花子,1,2,16,hanako"}));
  EXPECT_EQ(OutputUserList(p, 4, kPrintDataPath), 0);
  EXPECT_TRUE(Read(kPrintDataPath).startsWith("1,1,1,2017/4/6\r\n"));

  // General users: the list file quotes an address holding a comma (a departure, listed in
  // docs/ARCHITECTURE.md: ruling "Unquoted CSV"), the print data keeps it as it is.
  Put(UserPath("E00", "3005000001"), Crlf(QStringList{"0,1", "1,3005000001", "2,0", "3,3", "7,高橋　京子",
                                                     "8,\"港区1-2,3\"", "9,03-1234", "10,高橋　京子"} +
                                         kTail));
  OpenUserFolder(p, "E00");
  const QString list = roots.base() + "/list.csv";
  EXPECT_EQ(OutputUserList(p, 0, list), 0);
  QByteArray b;
  platform::ReadWholeFile(list, b);
  EXPECT_EQ(b, Crlf({"利用者一覧,2017/4/6", "一般利用者の一覧,E00,2", "番号,ID,氏名,住所,連絡先",
                     "1,3005000001,高橋　京子,\"港区1-2,3\",03-1234"}));
  EXPECT_EQ(OutputUserList(p, 2, kPrintDataPath), 0);
  EXPECT_EQ(Read(kPrintDataPath), Crlf({"0,1,3,2017/4/6", "一般利用者の一覧,E00,2", "番号,ID,氏名,住所,連絡先",
                                        "1,3005000001,高橋　京子,港区1-2,3,03-1234"}));
  CUser none;
  EXPECT_EQ(OutputUserList(none, 1, kPrintDataPath), -1);
}

TEST_F(UserRules, RosterRegistrationNumbersTheLinesAndRefusesAMismatch) {
  QStringList lines;
  Put("C:\\LX4TMP\\roster.csv", Crlf({"番号,氏名,学年,組,席", "1,鈴木　一郎,1,3,5", "2,伊藤  さくら,1,\"3,A\",6", ""}));
  ASSERT_EQ(LoadRosterFile("C:\\LX4TMP\\roster.csv", lines), 0);
  EXPECT_EQ(lines.size(), 3);
  RosterRegistration run;
  run.kindItem = 0;
  run.admissionYear = "2017";
  run.start = 1;
  run.end = 2;
  run.mapping.field = {0, 0, 2, 3, 4, 5, 0, 0, 0};
  run.startNumber = 10;
  const RosterOutcome o = RegisterFromRoster(p, lines, run);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.successes, 2);
  EXPECT_EQ(o.log, (QStringList{"成功：1005170010", "成功：1005170011"}));
  EXPECT_EQ(Read(UserPath("S17", "1005170010")),
            Crlf(QStringList{"0,1", "1,1005170010", "2,0", "3,1", "4,1", "5,3", "6,5", "10,鈴木　一郎", "7,鈴木　一郎"} + kTail));
  EXPECT_EQ(Read(UserPath("S17", "1005170011")),
            Crlf(QStringList{"0,1", "1,1005170011", "2,0", "3,1", "4,1", "5,3，A", "6,6", "10,伊藤さくら", "7,伊藤さくら"} +
                 kTail));
  // Again without overwriting: both refused, nothing changed.
  const RosterOutcome again = RegisterFromRoster(p, lines, run);
  EXPECT_EQ(again.failures, 2);
  EXPECT_EQ(again.log.first(), QStringLiteral("上書中止：1005170010"));

  // A roster of two fields under a mapping of five: refused whole, no file written (a departure, listed in
  // docs/ARCHITECTURE.md: such lines gave users with empty or shifted fields).
  const QStringList shortLines{"20,中村　光", "21,小林　空,1,1,1"};
  run.start = 0;
  run.end = 1;
  run.startNumber = 20;
  const RosterOutcome bad = RegisterFromRoster(p, shortLines, run);
  EXPECT_EQ(bad.result, -1);
  EXPECT_EQ(bad.badLine, 0);
  EXPECT_TRUE(RosterRefusalMessage(bad).contains(QStringLiteral("一致しない")));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(UserPath("S17", "1005170020"))));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(UserPath("S17", "1005170021"))));
  run.end = 5;
  EXPECT_EQ(RegisterFromRoster(p, shortLines, run).result, -2);
}

TEST_F(UserRules, RosterLinesWithControlCharactersAreRefusedWithTheirLine) {
  RosterRegistration run;
  run.kindItem = 0;
  run.admissionYear = "2017";
  run.start = 0;
  run.end = 2;
  run.mapping.field = {0, 0, 2, 3, 4, 5, 0, 0, 0};
  run.startNumber = 30;
  for (const QString& bad : {QStringLiteral("2,伊藤\u0000さくら,1,3,6"), QStringLiteral("2,伊藤\tさくら,1,3,6"),
                             QStringLiteral("2,伊藤\u001bさくら,1,3,6")}) {
    const QStringList lines{"1,鈴木　一郎,1,3,5", bad, "3,中村　光,1,3,7"};
    const RosterOutcome o = RegisterFromRoster(p, lines, run);
    EXPECT_EQ(o.result, -4);
    EXPECT_EQ(o.badLine, 1);
    EXPECT_TRUE(RosterRefusalMessage(o).contains(QStringLiteral("1 番目の行に、制御文字"))) << RosterRefusalMessage(o).toStdString();
    EXPECT_FALSE(QFileInfo::exists(platform::MapPath(UserPath("S17", "1005170030"))));  // nothing written
  }
}

// Two terminals import overlapping rosters into one folder at the same moment: every pupil is registered by
// exactly one of them or reported by the other, and no file holds a mix.
TEST_F(UserRules, TwoProcessesImportingIntoOneFolderKeepOrReportEveryPupil) {
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  const QString bin = QCoreApplication::applicationFilePath();
  struct Side {
    const char* name;
    int first, count, terminal;
    QProcess process;
    QStringList log;
  } sides[2] = {{"甲", 17010, 150, 1, {}, {}}, {"乙", 17100, 150, 2, {}, {}}};
  const QString go = platform::MapPath("C:\\LX4TMP\\go");
  for (Side& side : sides) {
    QStringList lines;
    for (int n = side.first; n < side.first + side.count; ++n)
      lines << QStringLiteral("%1,%2%3").arg(n).arg(QString::fromUtf8(side.name)).arg(n);
    const QString roster = QStringLiteral("C:\\LX4TMP\\roster%1.csv").arg(side.terminal);
    Put(roster, Crlf(lines));
    side.process.start(bin, {"--roster-helper", platform::MapPath(roster), QString::number(side.terminal), go});
    ASSERT_TRUE(side.process.waitForStarted(5000));
  }
  Put("C:\\LX4TMP\\go", "go");
  QHash<QString, QString> registeredBy;
  int reported = 0;
  for (Side& side : sides) {
    ASSERT_TRUE(side.process.waitForFinished(60000));
    side.log = QString::fromUtf8(side.process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(side.log.size(), side.count) << side.name;  // every line is registered or reported
    for (const QString& l : side.log) {
      if (l.startsWith(QStringLiteral("成功："))) {
        const QString id = l.mid(3);
        EXPECT_FALSE(registeredBy.contains(id)) << id.toStdString();
        registeredBy.insert(id, QString::fromUtf8(side.name));
      } else {
        EXPECT_TRUE(l.startsWith(QStringLiteral("上書中止："))) << l.toStdString();
        ++reported;
      }
    }
  }
  EXPECT_EQ(registeredBy.size(), 240);  // 17010..17249
  EXPECT_EQ(reported, 60);              // the overlap 17100..17159, reported by whichever came second
  for (auto it = registeredBy.cbegin(); it != registeredBy.cend(); ++it) {
    const QString text = platform::FromCp932(Read(UserPath("S17", it.key())));
    EXPECT_TRUE(text.contains("\r\n7," + it.value())) << it.key().toStdString() << " " << text.toStdString();
  }
  // Nothing but user files in the folder, and no lock left behind.
  EXPECT_EQ(QDir(platform::MapPath(UserPath("S17", ""))).entryList(QDir::Files | QDir::Hidden).size(), 240 + 4);
  EXPECT_TRUE(QDir(platform::MapPath("\\LXBASEGYO\\HAITA")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(UserRules, RosterRegistrationByIdsOfTheFile) {
  RosterRegistration run;
  run.kindItem = 0;
  run.admissionYear = "2017";
  run.start = 0;
  run.end = 1;
  run.mapping.field = {0, 1, 2, 0, 0, 0, 0, 0, 0};
  run.idSampleNonEmpty = true;
  // The last five digits of the ID field: year and number; the file lies in its ID's folder.
  RosterOutcome o = RegisterFromRoster(p, {"17012,木村　拓", "12345678,森　星"}, run);
  EXPECT_EQ(o.log, (QStringList{"成功：1005170012", "成功：1005450678"}));
  EXPECT_EQ(Read(UserPath("S17", "1005170012")),
            Crlf(QStringList{"0,1", "1,1005170012", "2,0", "3,1", "10,木村　拓", "7,木村　拓"} + kTail));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(UserPath("S45", "1005450678"))));
  // A whole ID is taken whole (not cut to its last five digits); one of another school or kind is refused.
  run.end = 2;
  o = RegisterFromRoster(p, {"1005161234,森　海", "1009170099,他校　生", "2005000031,鈴木　先生"}, run);
  EXPECT_EQ(o.log, (QStringList{"成功：1005161234", "ID不正：1009170099,他校　生", "ID不正：2005000031,鈴木　先生"}));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(UserPath("S16", "1005161234"))));
  run.end = 1;

  // Kinds given by the file: staff and general users by their standard IDs; a line of another form is refused.
  run.kindItem = 3;
  run.mapping.field = {0, 1, 2, 3, 0, 0, 0, 0, 0};
  run.end = 2;
  o = RegisterFromRoster(p, {"2005000007,鈴木　先生,1", "3005000002,高橋　京子,0", "17013,木村　海,1"}, run);
  EXPECT_EQ(o.log, (QStringList{"成功：2005000007", "成功：3005000002", "ID不正：17013,木村　海,1"}));
  EXPECT_EQ(Read(UserPath("T00", "2005000007")),
            Crlf(QStringList{"0,1", "1,2005000007", "2,0", "3,2", "4,1:国語", "10,鈴木　先生", "7,鈴木　先生"} + kTail));
  EXPECT_TRUE(Read(UserPath("E00", "3005000002")).contains("3,3\r\n4,0\r\n"));
  run.mapping.field[1] = 0;
  EXPECT_EQ(RosterRefusalMessage(RegisterFromRoster(p, {"2005000007,a,1"}, run)),
            QStringLiteral("利用者IDデータへの対応が指定されていません！"));
  // An empty range registers nothing.
  run.kindItem = 0;
  run.start = 1;
  run.end = 0;
  o = RegisterFromRoster(p, {"1,a", "2,b"}, run);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.successes, 0);
}

TEST_F(UserRules, RosterUpdatesByIdAndByName) {
  KousinRun run;
  run.method = QStringLiteral("IDで更新");
  run.start = 0;
  run.end = 3;
  run.field = {0, 1, 2, 3, 4, 5};
  // A pupil and a staff member are updated (the staff member's line 4 takes the grade, as the file says); a
  // general user's ID is passed over; a pupil without a user file fails and the log says so.
  Put(UserPath("T00", "2005000001"), Crlf(QStringList{"0,1", "1,2005000001", "2,0", "3,2", "4,1:国語", "7,鈴木　先生"} + kTail));
  frame::ReadLogSettings(p.session, 204);
  const QStringList lines{"1005170001,山田太郎,2,1,7", "3005000001,高橋京子,2,1,8", "2005000001,鈴木先生,2,1,8",
                          "1005170099,木村海,2,1,9"};
  const KousinOutcome o = UpdateFromRoster(p, lines, run);
  ASSERT_EQ(o.result, 0) << o.message.toStdString();
  EXPECT_EQ(o.updated, 2);
  EXPECT_EQ(o.log, (QStringList{"不正ID！ n=1", "ユーザーファイル不在！ id=1005170099", "更新失敗！ n=3"}));
  EXPECT_EQ(o.marked, (QStringList{"o ,1005170001,山田太郎,2,1,7", "3005000001,高橋京子,2,1,8", "o ,2005000001,鈴木先生,2,1,8",
                                   "x ,1005170099,木村海,2,1,9"}));
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "2", "1", "7", "山田　太郎")));
  EXPECT_EQ(Read(UserPath("T00", "2005000001")),
            Crlf(QStringList{"0,1", "1,2005000001", "2,0", "3,2", "4,2", "7,鈴木　先生"} + kTail));
  const QString opLog = lx::testing::AllLogText(roots.data());
  EXPECT_TRUE(opLog.contains(QStringLiteral(",更新失敗,204019,3,"))) << opLog.toStdString();
  run.end = 2;
  ShowHandledFiles(p, o.handled);
  EXPECT_EQ(p.grid.cell(0, 1), QStringLiteral("1005170001"));
  EXPECT_EQ(p.grid.cell(0, 3), QStringLiteral("2"));

  // By name in S17: 佐藤花子 matches 佐藤　花子; the unmatched line is logged.
  run.method = QStringLiteral("S17");
  run.field = {0, 0, 2, 3, 4, 5};
  // Only a part of the name (藤花, or 佐藤 alone) matches nobody; the first line holding the whole name, or
  // both of its parts, is taken.
  run.end = 1;
  const QByteArray hanako = Read(UserPath("S17", "1005170002"));
  EXPECT_EQ(UpdateFromRoster(p, {"x,藤花,2,4,9", "x,佐藤,2,4,9"}, run).updated, 0);
  EXPECT_EQ(Read(UserPath("S17", "1005170002")), hanako);
  // A roster name matches a user only as the whole name (or its standard form in the variant mode): a
  // longer name that holds the user's is another pupil.
  const struct {
    const char *match, *standard, *family, *given;
    bool matches;
  } names[] = {
      {"佐藤花子", "", "佐藤", "花子", true},
      {"佐藤花子子", "", "佐藤", "花子", false},
      {"花子佐藤", "", "佐藤", "花子", false},
      {"佐藤一郎", "", "佐藤", "花子", false},
      {"髙橋京子", "高橋京子", "高橋", "京子", true},
      {"山田一郎", "", "山田", "一", false},
      {"山田", "", "山田", "", true},
  };
  for (const auto& n : names)
    EXPECT_EQ(store::users::RosterNameMatches(QString::fromUtf8(n.match), QString::fromUtf8(n.standard),
                                              QString::fromUtf8(n.family), QString::fromUtf8(n.given)),
              n.matches)
        << n.match;
  const KousinOutcome n = UpdateFromRoster(p, {"x,佐藤花子,2,4,9", "x,無名,2,4,1"}, run);
  ASSERT_EQ(n.result, 0);
  EXPECT_EQ(n.updated, 1);
  EXPECT_EQ(Read(UserPath("S17", "1005170002")),
            Crlf(Pupil("1005170002", "2,未更新", "2", "4", "9", "佐藤　花子", {"81,hanako"})));
  EXPECT_TRUE(n.log.contains(QStringLiteral("更新成功　 n=0")));
  EXPECT_TRUE(n.log.contains(QStringLiteral("更新失敗！ n=1")));

  // A line without the class and seat fields is refused and marked "x ,"; the other lines are run.
  const QByteArray before = Read(UserPath("S17", "1005170002"));
  run.method = QStringLiteral("IDで更新");
  run.field = {0, 1, 2, 3, 4, 5};
  const KousinOutcome bad = UpdateFromRoster(p, {"1005170001,山田太郎,3,1,7", "1005170002,佐藤花子,3"}, run);
  EXPECT_EQ(bad.result, 0);
  EXPECT_EQ(bad.updated, 1);
  EXPECT_EQ(bad.marked, (QStringList{"o ,1005170001,山田太郎,3,1,7", "x ,1005170002,佐藤花子,3"}));
  EXPECT_EQ(Read(UserPath("S17", "1005170002")), before);
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "3", "1", "7", "山田　太郎")));
  run.field[4] = 0;
  EXPECT_EQ(UpdateFromRoster(p, lines, run).message, QStringLiteral("利用者｢組｣データへの対応が指定されていません！"));

  // The mapping file keeps the numbers of the five items.
  EXPECT_EQ(SaveKousinMapping({0, 1, 2, 3, 0, 5}), 0);
  EXPECT_EQ(Read(kRosterMappingPath), Crlf({"1", "2", "3", "", "5"}));
  std::array<int, 6> loaded{};
  EXPECT_EQ(LoadKousinMapping(loaded), 0);
  EXPECT_EQ(loaded, (std::array<int, 6>{0, 1, 2, 3, 0, 5}));
}

TEST_F(UserRules, SearchByPartOfANameAndById) {
  QStringList lines;
  EXPECT_EQ(SearchUsersByName(p, QStringLiteral("山田"), "111", lines), -1);  // no index yet
  QStringList log;
  ASSERT_EQ(store::users::IndexUserFolder("S17", log), 0);
  EXPECT_EQ(SearchUsersByName(p, QStringLiteral("山田"), "111", lines), 1);
  EXPECT_EQ(lines, QStringList{"1005170001,山田　太郎,1,2,15,生徒,有効,1005170001,0,,,山田　太郎"});
  EXPECT_EQ(SearchUsersByName(p, QStringLiteral("花子"), "111", lines), 1);
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("1005170002,佐藤　花子,1,2,16,生徒,未更新,")));
  EXPECT_EQ(SearchUsersByName(p, QStringLiteral("山田"), "011", lines), 0);
  EXPECT_EQ(SearchUsersByName(p, QString(), "111", lines), -2);
  const UserDetails d = DetailsOfSearchLine(p, QStringLiteral("1005170001,山田　太郎,1,2,15,生徒,有効,1005170001,0,,,山田　太郎"));
  EXPECT_EQ(d.affiliation, QStringLiteral("1年2組15席"));
  EXPECT_EQ(d.name, QStringLiteral("山田　太郎"));
  UserDetails byId;
  EXPECT_EQ(ShowUserDetails(p, QStringLiteral("1005170002"), byId), 1);
  EXPECT_EQ(byId.state, QStringLiteral("未更新"));
  EXPECT_EQ(ShowUserDetails(p, QStringLiteral("1005179999"), byId), -2);
  EXPECT_EQ(UserSearchLine("1005179999"), QStringLiteral("1005179999,利用者情報を取得できません！"));
}

TEST_F(UserRules, NotUpdatedPupilsAreListedAndRepaired) {
  Put(UserPath("S16", "1005160001"), Crlf(Pupil("1005160001", "1", "1", "1", "1", "井上　陽")));
  Put(UserPath("S16", "1005160002"), Crlf(Pupil("1005160002", "2,未更新", "1", "1", "2", "木下　月")));
  Put(UserPath("S16", "1005160003"), Crlf(Pupil("1005160003", "2,未更新", "2", "1", "3", "森　星")));
  Put(UserPath("S16", "1005160004"), Crlf(Pupil("1005160004", "1", "2", "1", "4", "林　空")));
  OpenUserFolder(p, "S16");
  EXPECT_EQ(p.folderGrade, 2);
  EXPECT_EQ(p.grid.cell(0, 6), QStringLiteral("*未更新"));
  EXPECT_EQ(p.grid.cell(1, 6), QStringLiteral("未更新"));
  EXPECT_EQ(p.grid.cell(2, 6), QStringLiteral("?未更新"));
  EXPECT_EQ(NotUpdatedIds(p), (QStringList{"1005160001", "1005160002", "1005160003"}));

  EXPECT_EQ(CorrectNotUpdatedGrades(p, "2"), 1);
  EXPECT_EQ(Read(UserPath("S16", "1005160001")), Crlf(Pupil("1005160001", "1", "2", "1", "1", "井上　陽")));
  EXPECT_EQ(p.grid.cell(0, 3), QStringLiteral("2"));
  EXPECT_EQ(p.grid.cell(0, 7), QStringLiteral("更新済み"));
  EXPECT_EQ(MarkNotUpdatedProcessed(p), 1);
  EXPECT_EQ(Read(UserPath("S16", "1005160003")), Crlf(Pupil("1005160003", "1", "2", "1", "3", "森　星")));
  EXPECT_EQ(NotUpdatedIds(p), QStringList{"1005160002"});

  // Deleting the folder's files: users, their my pages, the lending summary. One pupil has an account and
  // a my page; the page goes with the folder.
  std::vector<store::users::MypageRow> rows(1);
  rows[0].selected = true;
  rows[0].userId = "1005160004";
  rows[0].accountName = "abc";
  store::users::CreateMypageAccounts(rows, "S16", {});
  const QString page = platform::MapPath(store::users::MypageFilePath("abc", "1005160004"));
  ASSERT_TRUE(QFileInfo::exists(page));
  ASSERT_TRUE(Read(UserPath("S16", "1005160004")).contains("81,abc"));
  Put(UserPath("S16", "userkasi.lxi"), QByteArray(8, '\0'));
  int errors = -1;
  EXPECT_EQ(DeleteUserFolderFiles("S16", &errors), 5);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(QDir(platform::MapPath("\\LXBASEGYO\\KASIDASI\\S16")).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(page));
}

QByteArray V32Record(qint32 value, char mark, const QString& name) {
  QByteArray r(kV32RecordSize, '\0');
  platform::PutLe32(r.data() + kV32ValueOffset, value);
  r[kV32DeletedOffset] = mark;
  const QByteArray n = platform::ToCp932(name).left(kV32NameSize);
  r.replace(kV32NameOffset, n.size(), n);
  return r;
}

TEST(V32Import, NameFilesBecomeUserFiles) {
  platform::TestRoots roots;
  QByteArray file = QByteArray(kV32RecordSize, 'H');  // header
  file += V32Record(10203, ' ', QStringLiteral("青木  一郎     "));
  file += V32Record(30215, '*', QStringLiteral("消去  済"));
  file += V32Record(20101, ' ', QStringLiteral("井上 二郎_a,b"));
  file += QByteArray(10, '\0');  // a short last record is not read
  const QString path = roots.base() + QStringLiteral("/名前.05");
  ASSERT_TRUE(platform::WriteFileAtomic(path, file));
  EXPECT_EQ(V32YearOfPath(QStringLiteral("名前.05")), 5);
  EXPECT_EQ(V32YearText(5), QStringLiteral("05"));
  EXPECT_EQ(V32KindOfYear(88), 1);
  EXPECT_EQ(V32KindOfYear(89), 2);
  EXPECT_EQ(V32YearOfPath(QStringLiteral("名前")), -1);
  QStringList lines;
  ASSERT_EQ(ImportV3Users(path, 0, "05", lines), 0);
  EXPECT_EQ(lines, (QStringList{
                       "1050001,0_1,1_1050001,2_0,3_1,4_1,5_2,6_3,7_青木　一郎,11_0,12_0,13_0_0_0_0_0,14_0_0_0_0_0_0_0_0_0_0_0",
                       "1050003,0_1,1_1050003,2_0,3_1,4_2,5_1,6_1,7_井上　二郎＿a，b,11_0,12_0,13_0_0_0_0_0,14_0_0_0_0_0_0_0_0_0_0_0"}));
  frame::Session session;
  const QStringList written = WriteV3Import(session, lines, 0, "05");
  ASSERT_EQ(written.size(), 2);
  EXPECT_EQ(Read(UserPath("S05", "1050001")),
            Crlf(QStringList{"0,1", "1,1050001", "2,0", "3,1", "4,1", "5,2", "6,3", "7,青木　一郎"} + kTail));
  ASSERT_EQ(ImportV3Users(path, 1, "88", lines), 0);
  EXPECT_EQ(lines.first(), QStringLiteral("2880001,0_1,1_2880001,2_0,3_2,4_1,7_青木　一郎"));
  EXPECT_EQ(ImportV3Users(roots.base() + "/none.05", 0, "05", lines), -1);
  EXPECT_TRUE(lines.isEmpty());
}

}  // namespace
}  // namespace lx::luser
