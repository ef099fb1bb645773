// Borrowed items: the register kept whole under its lock, the item and loan files in both forms, and a lend
// and return counted through the lending store's owners.
#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/SougoFiles.h"
#include "store/lending/SougoKasidasiFile.h"
#include "store/lending/SougoLending.h"
#include "store/lending/tests/LendingFixture.h"

namespace lx::store::lending {
namespace {

// Shared helpers for the tests of the borrowed-item files. Each test lays its register or loan
// files down as encoded lines, calls the store functions with the fixture's session or context,
// then compares the resulting files as exact bytes or as decoded lines. Paths handed to the
// helpers are relative ones such as LXBASEDAT/SOUGO/KARIUKE.txt.
class SougoTest : public testing::LendingTest {
 protected:
  void Lines(const QString& rel, const QStringList& lines) { Write(rel, platform::EncodeLines(lines)); }
  // The load result is not checked, so a file that cannot be read shows up as a list that differs
  // from the expected lines.
  QStringList Text(const QString& rel) {
    QStringList l;
    platform::LoadTextLines(Path(rel), l);
    return l;
  }
  // Holds the eight values that follow the number in a register line, in the order of the line:
  // date, material number, ISBN, title, class, school and two dates. An empty material number
  // means "keep the old one" in an update and "make one from the new number" in a registration.
  static KariukeItem Item(const QString& material, const QString& title) {
    return {QStringLiteral("20170610"), material, QStringLiteral("9784000000000"), title, QStringLiteral("913.6"),
            QStringLiteral("5:東小学校"), QStringLiteral("20170710"), QStringLiteral("20170624")};
  }
};

// One update must rewrite the entire register: lines are sorted by key, the empty line is dropped,
// and lines that are not the target keep their text, including the deleted line and the one with
// twelve fields.
TEST_F(SougoTest, TheRegisterIsRewrittenWholeInTheOrderOfItsKeys) {
  const QString twelve = QStringLiteral("3,20170601,0000777,,依頼の本,,7:西小,,,依頼,山田,済");
  QStringList start{QStringLiteral("1,20170601,6000000001,,本 その一,913,5:東小,20170701,20170615"),
                    QStringLiteral("10012,20170601,6000000012,,番号のずれた本,,5:東小,,"),
                    QStringLiteral("*2,20170601,6000000002,,消した本,913,5:東小,20170701,20170615"),
                    QString(),
                    twelve,
                    QStringLiteral("13,20170601,6000000013,,後の本,,5:東小,,")};
  // These ten lines start at index 6 of the list, after the six above, which is why the expected
  // list later reads start[6 + n - 1000].
  for (int n = 1000; n < 1010; ++n)  // past the 999 rows of the window
    start << QStringLiteral("%1,20170601,%2,,本,,5:東小,,").arg(n).arg(6000000000LL + n);
  Lines(QStringLiteral("LXBASEDAT/SOUGO/KARIUKE.txt"), start);

  // The empty material number leaves 6000000001 in the line. The comma in the title must not split
  // the field, so the expected line has the full-width comma in its place.
  ASSERT_EQ(UpdateKariukeItem(session, false, 1, Item(QString(), QStringLiteral("本 その一,改"))), 0);
  // Order by key: 1 gives 0001, *2 gives 0002, 3 gives 0003, 10012 gives 0012 and so stands before
  // 13 with 0013; 1000 to 1009 follow.
  QStringList want{QStringLiteral("1,20170610,6000000001,9784000000000,本 その一，改,913.6,5:東小学校,20170710,20170624"),
                   QStringLiteral("*2,20170601,6000000002,,消した本,913,5:東小,20170701,20170615"),
                   twelve,
                   QStringLiteral("10012,20170601,6000000012,,番号のずれた本,,5:東小,,"),
                   QStringLiteral("13,20170601,6000000013,,後の本,,5:東小,,")};
  for (int n = 1000; n < 1010; ++n) want << start[6 + n - 1000];
  EXPECT_EQ(Bytes(QStringLiteral("LXBASEDAT/SOUGO/KARIUKE.txt")), platform::EncodeLines(want));
  // The item file holds the line's nine fields; a new entry never takes a number given out before.
  EXPECT_EQ(Text(QStringLiteral("LXBASEDAT/SOUGO/6000000001.txt")), want[0].split(QLatin1Char(',')));
  // The highest key is 1009, so the next number is 1010. The line numbered 10012 counts as 12 here
  // and does not push the next number to 10013.
  EXPECT_EQ(NextKariukeNumber(false), 1010);
  // No line carries the number 55, and an update does not add one.
  EXPECT_EQ(UpdateKariukeItem(session, false, 55, Item(QString(), QStringLiteral("x"))), -1);
  // The key is the last four digits of the number, padded with zeros on the left.
  EXPECT_EQ(KariukeSortKey(10012), QStringLiteral("0012"));
  EXPECT_EQ(KariukeSortKey(7), QStringLiteral("0007"));
}

// An update of an item file already there answers -1 when the file could not be written (a folder in its
// place), not 0 because a file of that name exists.
TEST_F(SougoTest, AnItemFileUpdateThatCannotBeWrittenSaysSo) {
  // The third field, the material number, names the item file, so the folder made below under the
  // path of 000123 blocks the second write.
  const QStringList row{QStringLiteral("1"), QStringLiteral("20170610"), QStringLiteral("000123")};
  ASSERT_EQ(WriteSougoItemFile(false, row), 0);
  const QString native = platform::MapPath(SougoItemPath(false, QStringLiteral("000123")));
  ASSERT_TRUE(QFile::remove(native));
  ASSERT_TRUE(QDir().mkdir(native));
  EXPECT_EQ(WriteSougoItemFile(false, row), -1);
}

// Follows one entry through registration, deletion, restoring and a refused deletion. The steps
// build on each other: number 5 and its item file come from the first call.
TEST_F(SougoTest, ReceivingDeletingAndTakingBackTheMark) {
  Lines(QStringLiteral("LXBASEDAT/SOUGO/KARIUKE.txt"), {QStringLiteral("*4,20170601,6000000004,,消した本,,5:東小,,")});
  QString material;
  // The only line is the deleted number 4, and it still counts: the new entry gets 5, not 4 or 1.
  // The material number is then 6000000000 + 5.
  EXPECT_EQ(RegisterKariukeItem(session, false, Item(QString(), QStringLiteral("はらぺこ あおむし")), &material), 5);
  EXPECT_EQ(material, QStringLiteral("6000000005"));
  EXPECT_EQ(Bytes(QStringLiteral("LXBASEDAT/SOUGO/6000000005.txt")),
            platform::EncodeLines({"5", "20170610", "6000000005", "9784000000000", "はらぺこ あおむし", "913.6",
                                   "5:東小学校", "20170710", "20170624"}));
  EXPECT_EQ(ReadSougoItemTitle(false, material), QStringLiteral("はらぺこ あおむし"));
  // The material number becomes a file name, so one holding a path such as ../x is refused with
  // its own code, -3.
  EXPECT_EQ(RegisterKariukeItem(session, false, Item(QStringLiteral("../x"), QStringLiteral("t"))), -3);

  // Deleting changes two places that must agree: the register line gets a leading * and the item
  // file is renamed with the prefix sumi. Taking the mark back undoes both.
  EXPECT_EQ(SetKariukeDeleted(session, false, 5, true), 0);
  EXPECT_TRUE(Text(QStringLiteral("LXBASEDAT/SOUGO/KARIUKE.txt")).last().startsWith(QStringLiteral("*5,20170610,")));
  EXPECT_TRUE(Exists(QStringLiteral("LXBASEDAT/SOUGO/sumi6000000005.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("LXBASEDAT/SOUGO/6000000005.txt")));
  EXPECT_EQ(SetKariukeDeleted(session, false, 5, false), 0);
  EXPECT_TRUE(Exists(QStringLiteral("LXBASEDAT/SOUGO/6000000005.txt")));
  // An item on loan is not deleted.
  Lines(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/6000000005.txt"), {QStringLiteral("odd")});
  // The mere presence of a loan file blocks the deletion, even when its content has no known form,
  // as with the single line "odd". The register line must stay unmarked too.
  EXPECT_EQ(SetKariukeDeleted(session, false, 5, true), -4);
  EXPECT_TRUE(Text(QStringLiteral("LXBASEDAT/SOUGO/KARIUKE.txt")).last().startsWith(QStringLiteral("5,")));
}

// Two lends and one return pass through each file that counts them: the yearly summary, the users'
// summaries, the day statistics and both history trees. The checks after the return depend on the
// counts the lends left behind.
TEST_F(SougoTest, ALendIsWrittenAndCountedAndTheReturnKeepsItsHistory) {
  SetDay(2017, 6, 10);
  // The counter files start at full size and all zero, so each count read below comes from the
  // calls of this test alone.
  Write(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2017"), QByteArray(2416, '\0'));
  Write(QStringLiteral("LXBASEGYO/KASIDASI/T17/userkasi.lxi"), QByteArray(2001 * 512, '\0'));
  Write(QStringLiteral("LXBASEGYO/KASIDASI/S17/userkasi.lxi"), QByteArray(2001 * 512, '\0'));
  Write(QStringLiteral("LXBASEGYO/KASITOUKEI/2017/Ktoukei"), QByteArray(373 * 13112, '\0'));
  QDir().mkpath(Path(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2017")));
  QDir().mkpath(Path(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/2017")));

  // The user number leads to the counters: 2001170005 is record 5 of folder T17, and the pupil's
  // 1001170007 further down is record 7 of S17. Class 913.6 is counted under group 9.
  SougoLendRequest staff{QStringLiteral("6000000001"), QStringLiteral("1"), QStringLiteral("2001170005"),
                         QStringLiteral("職員 鈴木"), QStringLiteral("20170710"), QStringLiteral("20170624"),
                         QStringLiteral("913.6"), 0, 0, SougoLoanForm::kTen};
  ASSERT_EQ(LendSougoItem(ctx, staff), 0);
  EXPECT_EQ(Bytes(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/6000000001.txt")),
            platform::EncodeLines({"6000000001", "1", "1", "0", "2001170005", "職員 鈴木", "2", "20170710",
                                   "2017/06/10", "20170624"}));
  EXPECT_EQ(LendSougoItem(ctx, staff), -2);  // already on loan: nothing is written over it
  SougoLendRequest pupil = staff;
  pupil.materialNumber = QStringLiteral("6000000002");
  pupil.userId = QStringLiteral("1001170007");
  pupil.userText = QStringLiteral("3年2組5席 山田");
  pupil.grade = 3;
  pupil.classNumberOfUser = 2;
  ASSERT_EQ(LendSougoItem(ctx, pupil), 0);

  const QByteArray info = Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2017"));
  EXPECT_EQ(Get32(info, 0), 2);
  EXPECT_EQ(Get16(info, 4), 2);
  EXPECT_EQ(Get16(info, 8), 2);
  // Days are counted in months of 31 slots: 10 June is 5 * 31 + 10 = 165. The lends of a day are
  // words starting at byte 14, the returns words starting at byte 814.
  EXPECT_EQ(Get16(info, 14 + 2 * 165), 2);
  EXPECT_EQ(Get16(info, 12), 0);  // the summary's unused word: no count of its own for borrowed items
  EXPECT_EQ(Get16(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/T17/userkasi.lxi")), 5 * 512 + 2 * 11), 1);
  const QByteArray s17 = Bytes(QStringLiteral("LXBASEGYO/KASIDASI/S17/userkasi.lxi"));
  EXPECT_EQ(Get16(s17, 7 * 512 + 2 * 1), 1);
  EXPECT_EQ(Get16(s17, 7 * 512 + 2 * (3 * 12 + 6)), 1);
  const QByteArray ktk = Bytes(QStringLiteral("LXBASEGYO/KASITOUKEI/2017/Ktoukei"));
  // The day file starts with the first day at record 0, so 10 June is record 164. The staff loan
  // is the word of group 9 at the head of that record.
  EXPECT_EQ(Get16(ktk, 164 * 13112 + 2 * 9), 1);
  // Pupil counts are single bytes after the first 44: 1188 per group, 99 per grade, then the
  // class. Group 9, grade 3, class 2 gives 44 + 9 * 1188 + 2 * 99 + 1 = 10935.
  EXPECT_EQ(static_cast<int>(ktk[164 * 13112 + 44 + 9 * 1188 + 2 * 99 + 1]), 1);

  // The return takes its time stamp from this clock: 12 June 2017, 09:05:07 becomes 20170612090507
  // in the history name, and the day slot becomes 5 * 31 + 12 = 167.
  platform::SetTestClock(QDateTime(QDate(2017, 6, 12), QTime(9, 5, 7)));
  QString history;
  ASSERT_EQ(ReturnSougoItem(ctx, QStringLiteral("6000000001"), &history), 0);
  EXPECT_EQ(history, QStringLiteral("6000000001-20170612090507.txt"));
  EXPECT_TRUE(Exists(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/6000000001-20170612090507.txt")));
  // The first return renamed the loan file, so there is no loan left to return, and the counts
  // below must show one return only.
  EXPECT_EQ(ReturnSougoItem(ctx, QStringLiteral("6000000001")), -1);
  EXPECT_EQ(Get16(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2017")), 4), 1);
  EXPECT_EQ(Get16(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2017")), 814 + 2 * 167), 1);
  // Word 1 of a user's record is the number of items on loan now, so the return takes it back to
  // 0.
  EXPECT_EQ(Get16(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/T17/userkasi.lxi")), 5 * 512 + 2), 0);

  // Both trees get one line per event in the file of the month, 3 for a lend and 4 for a return.
  // Only tree B adds the user number, also on the return, where the caller passes just the
  // material number.
  EXPECT_EQ(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2017/6.txt")),
            platform::ToUtf16Le(QStringLiteral("3,6000000001,2017/06/10\r\n3,6000000002,2017/06/10\r\n"
                                               "4,6000000001,2017/06/12\r\n")));
  EXPECT_EQ(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/2017/6.txt")),
            platform::ToUtf16Le(QStringLiteral("3,6000000001,2017/06/10,2001170005\r\n3,6000000002,2017/06/10,"
                                               "1001170007\r\n4,6000000001,2017/06/12,2001170005\r\n")));

  // A return whose rename fails keeps the loan file and counts nothing.
  Write(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/6000000002-20170612090507.txt"), "x");
  // The file written above already has the name this return would give its history, since the test
  // clock still stands at the same second.
  EXPECT_EQ(ReturnSougoItem(ctx, QStringLiteral("6000000002")), -2);
  EXPECT_TRUE(Exists(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/6000000002.txt")));
  EXPECT_EQ(Get16(Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2017")), 4), 1);
}

// The ten-line form has one more line ahead of the user number than the nine-line form, so the
// reader has to tell the forms apart before it can pick out the user and the dates.
TEST_F(SougoTest, LoansAreListedInBothForms) {
  Lines(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/61.txt"),
        {"61", "3", "1", "0", "1001170007", "3年2組5席 山田", "1", "20170710", "2017/06/10", "20170624"});
  Lines(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/62.txt"),
        {"62", "1", "0", "2001170005", "職員 鈴木", "2", "20170710", "20170611", "20170625"});
  Lines(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/63.txt"), {"63", "odd"});
  Lines(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/61-20170501101010.txt"), {"61"});
  Lines(QStringLiteral("LXBASEDAT/KASIDASI/SOUGO/sumi64.txt"), {"64"});
  // Three of the five files are loans. The returned one with a time stamp in its name and the one
  // prefixed sumi are left out, while 63 is listed although its content cannot be read as either
  // form.
  const QList<SougoLoan> loans = ListSougoLoans(false);
  ASSERT_EQ(loans.size(), 3);
  EXPECT_EQ(loans[0].form, SougoLoanForm::kTen);
  EXPECT_EQ(loans[0].userId, QStringLiteral("1001170007"));
  // The file holds 2017/06/10; the loan carries the date without slashes, so both forms give dates
  // that can be compared.
  EXPECT_EQ(loans[0].lendDate, QStringLiteral("20170610"));
  EXPECT_EQ(loans[0].dueDate, QStringLiteral("20170624"));
  EXPECT_EQ(loans[1].form, SougoLoanForm::kNine);
  EXPECT_EQ(loans[1].userId, QStringLiteral("2001170005"));
  EXPECT_EQ(loans[1].lendDate, QStringLiteral("20170611"));
  EXPECT_EQ(loans[2].form, SougoLoanForm::kOther);
  EXPECT_TRUE(loans[2].userId.isEmpty());
  // The nine-line form is written as the older program writes it.
  EXPECT_EQ(SougoLoanLines(loans[1], SougoLoanForm::kNine),
            (QStringList{"62", "1", "0", "2001170005", "職員 鈴木", "2", "20170710", "20170611", "20170625"}));
  // A name that cannot be a material number gives -1, whereas a well-formed one without a file
  // gives 0, as the read after the deletion shows.
  EXPECT_EQ(ReadSougoLoan(false, QStringLiteral("..")), -1);
  EXPECT_EQ(DeleteSougoLoanFile(false, QStringLiteral("62")), 0);
  EXPECT_EQ(ReadSougoLoan(false, QStringLiteral("62")), 0);
  // The result is the hundreds digit of the class: 913.6 gives 9 and 45, read as 045, gives 0.
  // Without a leading number it is 10, the group for unclassed items.
  EXPECT_EQ(SougoClassDigit(QString()), 10);
  EXPECT_EQ(SougoClassDigit(QStringLiteral("913.6")), 9);
  EXPECT_EQ(SougoClassDigit(QStringLiteral("E")), 10);
  EXPECT_EQ(SougoClassDigit(QStringLiteral("45")), 0);
}

// Two real processes register items in the same register. If reading the next number and writing
// the line were not under one lock, two entries could get the same number or one rewrite could
// drop the other's line.
TEST_F(SougoTest, TwoTerminalsReceivingAtOnceKeepBothLinesWithDistinctNumbers) {
  constexpr int kEach = 12;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      platform::ClearTestClock();  // real waits: a test clock would age the other terminal's lock
      frame::Session s;
      s.lockMode = 3;
      s.lockWait = 30;
      s.terminalNumber = c + 1;
      int ok = 0;
      for (int i = 0; i < kEach; ++i) ok += RegisterKariukeItem(s, false, Item(QString(), QString::number(c))) > 0;
      // The child reports through its exit code because a failed expectation in it would not reach
      // the parent. _exit also keeps it from running the rest of the test and the fixture's
      // clean-up on the shared files.
      _exit(ok == kEach ? 0 : 1);
    }
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  QList<KariukeLine> lines;
  ASSERT_EQ(ReadKariukeRegister(false, lines), 0);
  ASSERT_EQ(lines.size(), 2 * kEach);
  for (int i = 0; i < lines.size(); ++i) {
    // With 24 registrations the numbers must run from 1 to 24 without a gap, and each must have
    // its item file, 6000000001 to 6000000024.
    EXPECT_EQ(lines[i].number, i + 1);
    EXPECT_TRUE(Exists(QStringLiteral("LXBASEDAT/SOUGO/%1.txt").arg(6000000000LL + i + 1)));
  }
}

// A line here carries two numbers that run separately: the record number first, then the loan
// number. Each new one is the highest in its own column plus one, deleted lines included.
TEST_F(SougoTest, LoansToOtherSchoolsKeepTheirNumbersUnderTheLock) {
  Lines(QStringLiteral("LXBASEDAT/SOUGO/KASIDASI.txt"),
        {QStringLiteral("1,1,0000042,本,913,7:西小,2017/06/01,20170615,貸出中,,"),
         QStringLiteral("*7,9,0000043,消,913,7:西小,,,,,"),
         QStringLiteral("3,3,0000044,本,913,7:西小,,,返却/2017/06/05,,spare")});
  // The highest loan number is 9, on the deleted line *7, so the next is 10. The add below then
  // takes record 7 + 1 = 8 with loan 10.
  EXPECT_EQ(NextSougoKasiNumber(false), 10);
  int loan = 0;
  SougoKasidasiEntry e{QStringLiteral("0000045"), QStringLiteral("ぐりとぐら, 改"), QStringLiteral("913"),
                       QStringLiteral("7:西小"), QStringLiteral("2017/06/10"), QStringLiteral("20170624"),
                       QStringLiteral("貸出中"), QString()};
  EXPECT_EQ(AddSougoKasidasi(session, false, e, &loan), 8);
  EXPECT_EQ(loan, 10);
  e.status = QStringLiteral("返却/2017/06/20");
  // The update replaces the fields from the barcode on but keeps the record number, the loan
  // number 3 and the extra last field "spare", as the expected line shows.
  EXPECT_EQ(UpdateSougoKasidasi(session, false, 3, e), 0);
  EXPECT_EQ(SetSougoKasidasiDeleted(session, false, 1, true), 0);
  EXPECT_EQ(Text(QStringLiteral("LXBASEDAT/SOUGO/KASIDASI.txt")),
            (QStringList{"*1,1,0000042,本,913,7:西小,2017/06/01,20170615,貸出中,,",
                         "3,3,0000045,ぐりとぐら， 改,913,7:西小,2017/06/10,20170624,返却/2017/06/20,,spare",
                         "*7,9,0000043,消,913,7:西小,,,,,",
                         "8,10,0000045,ぐりとぐら， 改,913,7:西小,2017/06/10,20170624,貸出中,,"}));

}

// Both processes add the same entry, so only the numbers tell the lines apart. The line count
// shows that no loan was lost, the set of loan numbers that none was given twice.
TEST_F(SougoTest, TwoTerminalsLendingAtOnceKeepEveryLoanWithItsOwnNumbers) {
  const SougoKasidasiEntry e{QStringLiteral("0000045"), QStringLiteral("本"), QString(), QStringLiteral("7:西小"),
                             QString(), QString(), QStringLiteral("貸出中"), QString()};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      platform::ClearTestClock();  // real waits: a test clock would age the other terminal's lock
      frame::Session s;
      s.lockMode = 3;
      s.lockWait = 30;
      s.terminalNumber = c + 1;
      int ok = 0;
      for (int i = 0; i < 10; ++i) ok += AddSougoKasidasi(s, false, e) > 0;
      _exit(ok == 10 ? 0 : 1);
    }
  }
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  QList<KariukeLine> lines;
  ASSERT_EQ(ReadSougoKasidasi(false, lines), 0);
  ASSERT_EQ(lines.size(), 20);
  QSet<int> loans;
  // Field 1 is the loan number. A number used twice would collapse in the set and leave fewer than
  // 20.
  for (const KariukeLine& l : lines) loans.insert(l.Field(1).toInt());
  EXPECT_EQ(loans.size(), 20);
}

}  // namespace
}  // namespace lx::store::lending
