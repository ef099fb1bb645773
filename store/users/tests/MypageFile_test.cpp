#include "store/users/MypageFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/ChosenFile.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/TestRoots.h"
#include "store/users/PasswordHash.h"
#include "store/users/UserFile.h"
#include "store/users/tests/TestFiles.h"

using namespace lx::store::users;
using lx::platform::TestRoots;
using lx::store::users::test::Exists;
using lx::store::users::test::ReadRaw;
using lx::store::users::test::WriteRaw;

namespace {

const QString kUserPath = "\\LXBASEGYO\\KASIDASI\\S21\\1012110001";

std::vector<MypageRow> OneRow(const QString& id, const QString& account) {
  MypageRow r;
  r.selected = true;
  r.userId = id;
  r.accountName = account;
  return {r};
}

TEST(PasswordHash, HashesAreSaltedAndVerified) {
  const QString a = HashPassword("abc", 1000);
  const QString b = HashPassword("abc", 1000);
  EXPECT_TRUE(QRegularExpression("^pbkdf2\\$1000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$").match(a).hasMatch()) << a.toStdString();
  EXPECT_NE(a, b);
  EXPECT_TRUE(VerifyPassword("abc", a));
  EXPECT_TRUE(VerifyPassword("abc", b));
  EXPECT_FALSE(VerifyPassword("abd", a));
  EXPECT_FALSE(VerifyPassword("abc", "abc"));  // a text in the clear is no hash
  QString tampered = a;
  tampered[tampered.size() - 1] = tampered.back() == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
  EXPECT_FALSE(VerifyPassword("abc", tampered));
  EXPECT_FALSE(IsPasswordHash("pbkdf2$1$00$00"));
  EXPECT_TRUE(IsPasswordHash(HashPassword(QString::fromUtf8("パス"))));

  // The state recorded beside the hash: the hash stays the same and still verifies.
  const QString initial = MarkPasswordState(a, true);
  EXPECT_EQ(initial, a + "$i");
  EXPECT_EQ(MarkPasswordState(initial, false), a + "$o");
  EXPECT_TRUE(VerifyPassword("abc", initial));
  EXPECT_EQ(PasswordStateMark(initial), 1);
  EXPECT_EQ(PasswordStateMark(a + "$o"), 0);
  EXPECT_EQ(PasswordStateMark(a), -1);
  EXPECT_FALSE(IsPasswordHash(a + "$x"));
  EXPECT_EQ(PasswordStateMark(a + "$x"), -1);
}

TEST(MypageFile, StoredFormIsScrambledUtf16) {
  EXPECT_EQ(MypageFilePath("abc", "1012110001"), "\\LXBASEMYPG\\97\\abc1012110001");
  // One unit for one unit, reversible, and never a comma, a low line, CR or LF.
  QString all;
  for (int u = 0x20; u <= 0xFFFF; ++u) all += QChar(static_cast<char16_t>(u));
  const QString s = ScrambleMypageText(all);
  ASSERT_EQ(s.size(), all.size());
  EXPECT_EQ(UnscrambleMypageText(s), all);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const bool keep = all[i] == QLatin1Char(',') || all[i] == QLatin1Char('_');
    EXPECT_EQ(s[i] == QLatin1Char(','), all[i] == QLatin1Char(','));
    EXPECT_EQ(s[i] == QLatin1Char('_'), all[i] == QLatin1Char('_'));
    EXPECT_TRUE(keep || s[i] != all[i]);
    EXPECT_FALSE(s[i] == QLatin1Char('\n') || s[i] == QLatin1Char('\r'));
  }
  // Lines end in one LF; empty lines are not written, short lines not read back, long lines cut.
  const QByteArray bytes = EncodeMypageLines({"0,0", "", "9,x", "ab"});
  EXPECT_EQ(bytes.size(), (4 + 4 + 3) * 2);
  EXPECT_EQ(bytes.mid(6, 2), QByteArray("\n\0", 2));
  EXPECT_EQ(DecodeMypageBytes(bytes), (QStringList{"0,0", "9,x"}));
  QString longLine = "9," + QString(986, QLatin1Char('a')) + QString::fromUtf8("𠀋");  // pair at 988/989
  const QStringList back = DecodeMypageBytes(EncodeMypageLines({longLine}));
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(back[0].size(), 988);
}

TEST(MypageFile, AccountsAreCreatedReadResetAndDeleted) {
  TestRoots roots;
  // The pupil's user file already names an old account; a line whose later field is 81 stays.
  WriteRaw(kUserPath, "0,1\r\n1,1012110001\r\n3,1\r\n7,x\r\n13,81,0,0,0,0\r\n81,old\r\n11,0\r\n");
  auto rows = OneRow("1012110001", "abc");
  int asked = 0;
  ASSERT_EQ(CreateMypageAccounts(rows, "S21", [&] { ++asked; return false; }), 0);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(rows[0].selected);
  EXPECT_EQ(rows[0].state, "作成済／新規");
  const QString page = "\\LXBASEMYPG\\97\\abc1012110001";
  QStringList lines;
  ASSERT_EQ(LoadMypageFile(page, lines), 0);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "0,0");
  EXPECT_EQ(lines[2], "2,abc");
  const QStringList account = lx::platform::SplitCommaText(lines[1]);
  ASSERT_EQ(account.size(), 4);
  EXPECT_EQ(account[1], "1012110001");
  EXPECT_EQ(account[2], "abc");
  EXPECT_TRUE(IsPasswordHash(account[3]));
  EXPECT_TRUE(VerifyPassword("abc", account[3]));
  EXPECT_EQ(PasswordStateMark(account[3]), 1);
  EXPECT_FALSE(ReadRaw(page).contains(lx::platform::ToUtf16Le(account[3])));  // scrambled on disk
  EXPECT_EQ(ReadRaw(kUserPath), "0,1\r\n1,1012110001\r\n3,1\r\n7,x\r\n13,81,0,0,0,0\r\n11,0\r\n81,abc\r\n");
  EXPECT_EQ(AccountStateText(ReadAccountState("1012110001", "abc")), "作成済／無効");

  // The kiosk sets the pupil's own password and adds reading records; a reset keeps them.
  lines[0] = "0,1";
  lines[1] = "1,1012110001,abc," + HashPassword("secret", 1000);
  lines[2] = "2,nick";
  lines << "9,20260501,123,title,memo";
  ASSERT_EQ(SaveMypage(page, lines), 0);
  EXPECT_EQ(AccountStateText(ReadAccountState("1012110001", "abc")), "作成済／有効");
  ASSERT_EQ(ResetMypagePassword("1012110001", "abc"), 0);
  QStringList after;
  LoadMypageFile(page, after);
  ASSERT_EQ(after.size(), 4);
  EXPECT_EQ(after[0], "0,1");
  EXPECT_EQ(after[2], "2,nick");
  EXPECT_EQ(after[3], "9,20260501,123,title,memo");
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), 0);
  // The state is read from the mark alone: a mark that disagrees with the hash wins (no hash is made).
  after[1] = "1,1012110001,abc," + MarkPasswordState(HashPassword("abc", 1000), false);
  ASSERT_EQ(SaveMypage(page, after), 0);
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), 1);
  after[1] = "1,1012110001,abc," + HashMypagePassword("secret", "abc");
  ASSERT_EQ(SaveMypage(page, after), 0);
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), 1);
  after[1] = "1,1012110001,abc," + HashMypagePassword("abc", "abc");
  ASSERT_EQ(SaveMypage(page, after), 0);
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), 0);

  // Creating it again asks before the existing page is replaced.
  rows = OneRow("1012110001", "abc");
  CreateMypageAccounts(rows, "S21", [&] { ++asked; return false; });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rows[0].state, "エラー！重複");
  EXPECT_TRUE(rows[0].selected);

  MypageWork work;
  after.append("9,20260502,124,title2,");
  ASSERT_EQ(SaveMypage(page, after), 0);
  ASSERT_EQ(EditMypageRecords(1, "1012110001", "abc", work), 2);
  EXPECT_EQ(work.lines, QStringList({"0,1", after[1], "2,nick"}));
  EXPECT_EQ(EditMypageRecords(1, "1012110001", "abc", work), 2) << "nothing saved yet: the file keeps both";
  // A mode it does not know changes nothing, and the page stays.
  for (const int mode : {4, -1}) {
    EXPECT_EQ(EditMypageRecords(mode, "1012110001", "abc", work), 0) << mode;
    EXPECT_TRUE(Exists(page)) << mode;
  }
  // Mode 3 (a user folder deleted) deletes the page as mode 2 does.
  EXPECT_EQ(EditMypageRecords(3, "1012110001", "abc", work), 0);
  EXPECT_FALSE(Exists(page));
  ASSERT_EQ(SaveMypage(page, after), 0);
  EXPECT_EQ(EditMypageRecords(2, "1012110001", "abc", work), 0);
  EXPECT_FALSE(Exists(page));
  EXPECT_EQ(EditMypageRecords(3, "1012110001", "abc", work), -9);
  EXPECT_EQ(EditMypageRecords(0, "1012110001", "abc", work), -9);
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), -1);
  EXPECT_EQ(RemoveAccountLine(kUserPath), 0);
  EXPECT_EQ(RemoveAccountLine(kUserPath), -2);
  EXPECT_EQ(RemoveAccountLine("\\LXBASEGYO\\KASIDASI\\S21\\1012119999"), -1);
}

TEST(MypageFile, AccountLinesOfOtherFormsGiveNoState) {
  TestRoots roots;
  const QString page = MypageFilePath("abc", "1012110001");
  QDir().mkpath(roots.data() + "/LXBASEMYPG/97");
  for (const char* line : {"1,1012110001,abc", "1,1012110001,abc,abc,x"}) {
    ASSERT_EQ(SaveMypage(page, {"0,0", line}), 0);
    EXPECT_EQ(ReadAccountState("1012110001", "abc"), -1) << line;
  }
  // A page of the earlier form (password in the scrambled text) still tells its state.
  ASSERT_EQ(SaveMypage(page, {"0,0", "1,1012110001,abc,abc"}), 0);
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), 0);
  ASSERT_EQ(SaveMypage(page, {"0,0", "1,1012110001,abc,mine"}), 0);
  EXPECT_EQ(ReadAccountState("1012110001", "abc"), 1);
  EXPECT_EQ(SaveMypage(page, {}), -1);
  EXPECT_EQ(ReadAccountState("1012110001", ""), -1);
}

TEST(MypageFile, NamesThatWouldLeaveTheFolderAreRefused) {
  TestRoots roots;
  WriteRaw(kUserPath, "0,1\r\n1,1012110001\r\n");
  const QString tooLong(kMaxAccountNameLength + 1, QLatin1Char('a'));
  for (const QString& bad : {QString("a b"), QString("a,b"), QString("a\\b"), QString("..\\..\\x"), QString("../x"),
                             QString::fromUtf8("ａｂ"), QString(""), tooLong}) {
    auto rows = OneRow("1012110001", bad);
    CreateMypageAccounts(rows, "S21", [] { return true; });
    EXPECT_EQ(rows[0].state, "エラー！") << bad.toStdString();
    EXPECT_TRUE(rows[0].selected);
    EXPECT_EQ(MypageFilePath(bad, "1012110001"), "");
    MypageWork work;
    EXPECT_EQ(EditMypageRecords(0, "1012110001", bad, work), -2);
  }
  for (const QString& bad : {QString("../1012110001"), QString("10121100011"), QString(""), QString("1/2")}) {
    auto rows = OneRow(bad, "abc");
    CreateMypageAccounts(rows, "S21", [] { return true; });
    EXPECT_EQ(rows[0].state, "エラー！");
    MypageWork work;
    EXPECT_EQ(EditMypageRecords(2, bad, "abc", work), -1);
  }
  auto rows = OneRow("1012110001", "abc");
  CreateMypageAccounts(rows, "..", [] { return true; });
  EXPECT_EQ(rows[0].state, "エラー！");
  EXPECT_FALSE(Exists("\\LXBASEMYPG\\97\\abc1012110001"));
  EXPECT_EQ(ReadRaw(kUserPath), "0,1\r\n1,1012110001\r\n");
}

TEST(MypageFile, WordsAreDealtAndNamesImported) {
  TestRoots roots;
  QStringList words;
  EXPECT_EQ(LoadAccountWords(words), -1);
  QByteArray list;
  for (int i = 1; i <= 600; ++i) list += "w" + QByteArray::number(i) + "\r\n";
  WriteRaw(kAccountWordsPath, list);
  ASSERT_EQ(LoadAccountWords(words), 600);

  std::vector<MypageRow> rows(650);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].userId = QString::number(1012110001 + i);
  rows[3].accountName = "kept";
  AccountWordDealer dealer(12345);
  dealer.Assign(words, rows);
  EXPECT_EQ(rows[3].accountName, "kept");
  EXPECT_FALSE(rows[3].selected);
  QSet<QString> firstRun;
  std::vector<QString> dealt;
  for (const MypageRow& r : rows)
    if (r.selected) dealt.push_back(r.accountName);
  ASSERT_EQ(dealt.size(), 649u);
  for (size_t i = 0; i < 500; ++i) firstRun.insert(dealt[i]);
  EXPECT_EQ(firstRun.size(), 500);            // every word once before any repeats
  EXPECT_FALSE(firstRun.contains("w501"));    // only the first 500 words are used
  EXPECT_EQ(dealt[500], dealt[0]);            // then the same order again

  WriteRaw("\\import.txt", "1012110002 , alpha\r\n1012110004,beta\r\n9999999999,none\r\nlonely\r\n1012110002,again\r\n");
  std::vector<MypageRow> grid(3);
  grid[0].userId = "1012110002";
  grid[1].userId = "1012110004";
  grid[1].accountName = "have";
  grid[2].userId = "1012110005";
  EXPECT_EQ(ImportAccountNames("\\import.txt", grid), 0);
  EXPECT_EQ(grid[0].accountName, "alpha");
  EXPECT_TRUE(grid[0].selected);
  EXPECT_EQ(grid[1].accountName, "have");
  EXPECT_FALSE(grid[1].selected);
  EXPECT_EQ(ImportAccountNames("\\none.txt", grid), -1);

  // A file past the bounds of a chosen file is not read at all.
  WriteRaw("\\large.txt", "1012110005,late\r\n" + QByteArray(lx::platform::kChosenFileMaxLines, '\n'));
  EXPECT_EQ(ImportAccountNames("\\large.txt", grid), -2);
  EXPECT_TRUE(grid[2].accountName.isEmpty());
}

// The lines are matched to the grid through its IDs, not row by row: a full grid and a file of the most lines
// a chosen file may have take well under a second; of two rows with one ID only the first takes the name.
TEST(MypageFile, AccountNamesOfALargeFileAreMatchedAtOnce) {
  TestRoots roots;
  std::vector<MypageRow> grid(2001);
  for (size_t i = 0; i < 2000; ++i) grid[i].userId = QString::number(1012110000 + qint64(i));
  grid[1999].userId = grid[0].userId;
  grid[2000].userId = "1012119999";  // past the 2000 rows the file is matched to
  QByteArray text;
  for (int k = 0; k < int(lx::platform::kChosenFileMaxLines) - 2; ++k) text += "1012130000,x\r\n";
  text += "1012110000,first\r\n1012119999,late\r\n";
  WriteRaw("\\names.txt", text);
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(ImportAccountNames("\\names.txt", grid), 0);
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_EQ(grid[0].accountName, "first");
  EXPECT_TRUE(grid[1999].accountName.isEmpty());
  EXPECT_TRUE(grid[2000].accountName.isEmpty());
}

}  // namespace
