// The kiosk's new arrivals on a hand-built collection: class digits of class numbers, the list read and
// counted, the books of a class, the rebuild byte for byte (a duplicate, a moved material, an untitled
// record, a material gone), and a rebuild while the registration appends in another process.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "kiosk/KioskNewBooks.h"
#include "search/tests/SearchFixture.h"
#include "store/registration/RegistrationLists.h"

namespace lx::kiosk {
namespace {

class KioskNewBooksTest : public search::test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 30;
    QDir().mkpath(Data(QStringLiteral("LXBASEGYO/HAITA")));
  }
  // Builds one 32-byte list record: the material number in 4 bytes, then file, record, class,
  // shelf and kind in 2 bytes each. Bytes 14 to 31 stay zero, which matters where whole lists are
  // compared.
  static QByteArray Record(int n, int f, int r, int c, int shelf, int kind) {
    QByteArray b(32, '\0');
    PutLe(b, 0, n, 4);
    PutLe(b, 4, f, 2);
    PutLe(b, 6, r, 2);
    PutLe(b, 8, c, 2);
    PutLe(b, 10, shelf, 2);
    PutLe(b, 12, kind, 2);
    return b;
  }
  QString List() const { return Data(QStringLiteral("LXBASEDAT/新着.lxi")); }
  frame::Session session;
};

TEST(KioskClassDigitTest, ClassNumbersGiveTheirDigit) {
  // The digit is that of the hundreds: 440 gives 4, 12 gives 0 and 1000 gives 10. A leading K is
  // passed over, E and C alone give 7, and an empty text gives 10, outside the ten classes.
  const struct {
    const char* text;
    int digit;
  } cases[] = {{"913.6", 9}, {"K210", 2}, {"K913", 9}, {"E", 7}, {"C", 7}, {"12", 0}, {"", 10}, {"1000", 10},
               {"-5", 0}, {"abc", 0}, {"440", 4}};
  for (const auto& c : cases) EXPECT_EQ(ClassDigitOf(QString::fromUtf8(c.text)), c.digit) << c.text;
  EXPECT_EQ(ShelfCodeOf(QString()), 0);
  EXPECT_EQ(ShelfCodeOf(QStringLiteral("3")), 3);
  // Codes out of range fall back to 0, the value that also stands for no code.
  EXPECT_EQ(KindCodeOf(QStringLiteral("1000")), 0);
  EXPECT_EQ(KindCodeOf(QStringLiteral("-1")), 0);
  EXPECT_EQ(KindCodeOf(QStringLiteral("02")), 2);
}

TEST_F(KioskNewBooksTest, TheListIsCountedByClassShelfAndKindAndAClassListsItsBooks) {
  NewBooks books;
  EXPECT_EQ(LoadSintyakuByClass(books), -1) << "no list";
  AddItem(1, 0, 0, QStringLiteral(",$T1ほしのほん,$A1山田,$b913"), QStringLiteral(",$T1ほしのほん,$u20240401,$b913"));
  AddItem(2, 0, 1, QStringLiteral(",$T1うみのほん,$b916"), QStringLiteral(",$T1うみのほん,$b916"));
  AddItem(3, 0, 2, QStringLiteral(",$A1だれか"), QStringLiteral(",$b915"));  // no title
  // Four whole records and 20 stray bytes, 148 in all. The third has class 10 and names a material
  // that was never added, yet it is still loaded and counted.
  Put(List(), Record(1, 0, 0, 9, 0, 0) + Record(2, 0, 1, 9, 2, 0) + Record(1234, 1, 234, 10, 0, 2) +
                  Record(3, 0, 2, 9, 0, 0) + QByteArray(20, '\1'));
  ASSERT_EQ(LoadSintyakuByClass(books), 4) << "the partial last record is ignored";
  EXPECT_EQ(books.lines[2], QStringLiteral("000002,001234,0001,0234,C10/,B00/,S02/,"));
  // Indexes 0 to 9 are the classes; shelf code 2 lands at 11 and kind code 2 at 14. Codes of 0 are
  // not counted.
  EXPECT_EQ(books.counts[9], 3);
  EXPECT_EQ(books.counts[11], 1) << "shelf code 2";
  EXPECT_EQ(books.counts[14], 1);
  int all = 0;
  for (int c : books.counts) all += c;
  // Three for class 9, one for the shelf and one for the kind; the class 10 record adds only its
  // kind.
  EXPECT_EQ(all, 5) << "class 10 is counted nowhere";
  // The key is the very piece of text that stands in a loaded line, comma and slash included, as
  // ,C10/ does in the line above.
  EXPECT_EQ(NewBooksClassKey(9), QStringLiteral(",C09/"));
  EXPECT_EQ(NewBooksClassKey(11), QStringLiteral(",B02/"));

  const QList<QStringList> rows = NewBooksOfClass(books, NewBooksClassKey(9));
  // The count for class 9 is 3, so a count can be higher than the number of rows shown.
  ASSERT_EQ(rows.size(), 2) << "the untitled record gives no row";
  EXPECT_EQ(rows[0].value(0), QStringLiteral("1"));
  EXPECT_EQ(rows[0].value(1), QStringLiteral("ほしのほん"));
  EXPECT_EQ(rows[1].value(1), QStringLiteral("うみのほん"));
  EXPECT_TRUE(NewBooksOfClass(books, NewBooksClassKey(0)).isEmpty());
}

TEST_F(KioskNewBooksTest, TheRebuildKeepsOneCurrentRecordPerMaterialOfTheCollection) {
  EXPECT_EQ(RebuildSintyaku(session), -1) << "no list";
  // The two texts disagree on purpose: 913 in the first, E in the second. The rebuilt record has
  // class 7, shelf 2 and kind 3, all from the second.
  AddItem(1, 0, 0, QStringLiteral(",$T1ほしのほん,$b913"), QStringLiteral(",$T1ほしのほん,$bE,$B2,$q3"));
  AddItem(2, 1, 7, QStringLiteral(",$T1うみのほん,$bK210"), QStringLiteral(",$T1うみのほん,$bK210"));  // moved here
  AddItem(3, 0, 2, QStringLiteral(",$A1だれか"), QStringLiteral(",$b915"));                            // untitled
  AddItem(4, 0, 3, QStringLiteral(",$T1そらのほん,$b440"), QStringLiteral(",$T1そらのほん,$b440,$q2"));
  Put(List(), Record(4, 0, 3, 4, 0, 0) + Record(1, 0, 0, 9, 0, 0) + Record(2, 0, 5, 2, 0, 0) + Record(3, 0, 2, 9, 0, 0) +
                  Record(1, 0, 0, 9, 0, 0) + Record(77, 0, 9, 1, 0, 0));
  SintyakuRebuild report;
  ASSERT_EQ(RebuildSintyaku(session, &report), 0);
  // The result is in order of material number, not of the old list. Place and codes are taken anew
  // from the collection: book 2 goes from 0,5 to 1,7 and book 4 gains kind 2.
  EXPECT_EQ(Get(List()), Record(1, 0, 0, 7, 2, 3) + Record(2, 1, 7, 2, 0, 0) + Record(4, 0, 3, 4, 0, 2));
  // The figures add up: 6 read are 1 duplicate, 2 dropped (the untitled 3 and the missing 77) and
  // 3 written. A moved record is among the written ones.
  EXPECT_EQ(report.read, 6);
  EXPECT_EQ(report.duplicates, 1);
  EXPECT_EQ(report.dropped, 2);
  EXPECT_EQ(report.moved, 1);
  EXPECT_EQ(report.written, 3);
  NewBooks books;
  LoadSintyakuByClass(books);
  EXPECT_EQ(NewBooksOfClass(books, NewBooksClassKey(7)).size(), 1) << "each remaining book listed once";
  EXPECT_TRUE(QDir(Data(QStringLiteral("LXBASEGYO/HAITA"))).entryList(QDir::Files).isEmpty()) << "no lock left";
}

// The child side: the registration appends new arrivals.
TEST(KioskNewBooksTerminal, DISABLED_Appends) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_SINTYAKU_TERMINAL"), 0) << "started by the test below";
  frame::Session session;
  session.terminalNumber = 2;
  session.lockMode = 3;
  session.lockWait = 30;
  for (int n = 1; n <= 200; ++n) {
    store::SintyakuRecord r;
    r.materialNumber = n;
    r.placeFile = 0;
    // File 0 and record n match where the parent added material n, so a rebuild finds each record
    // in its right place.
    r.placeRecord = static_cast<qint16>(n);
    r.ndcClass = 4;
    ASSERT_EQ(store::AppendSintyakuList(session, r), 0);
  }
}

TEST_F(KioskNewBooksTest, ARebuildDuringTheRegistrationsAppendsLosesNone) {
  // The whole collection is there before the child starts. A rebuild drops records whose material
  // is missing, which would look like a lost append.
  for (int n = 1; n <= 200; ++n)
    AddItem(n, 0, n, QStringLiteral(",$T1本%1,$b440").arg(n), QStringLiteral(",$T1本%1,$b440").arg(n));
  // The list has to exist, if only empty: without one the rebuild returns -1 and the loop below
  // fails.
  Put(List(), QByteArray());
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_SINTYAKU_TERMINAL"), QStringLiteral("1"));
  p.setProcessEnvironment(env);
  p.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), {QStringLiteral("--gtest_filter=KioskNewBooksTerminal.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  int rebuilds = 0;
  while (p.state() != QProcess::NotRunning || rebuilds == 0) {
    EXPECT_EQ(RebuildSintyaku(session), 0);
    ++rebuilds;
    // The wait is what counts here: up to 5 ms between rebuilds, in which QProcess can notice the
    // child's end.
    if (!p.waitForFinished(5)) continue;
  }
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
  // Run once more with the child gone, so that appends made after the loop's last rebuild are in
  // order too before the bytes are compared.
  ASSERT_EQ(RebuildSintyaku(session), 0);
  QByteArray expected;
  for (int n = 1; n <= 200; ++n) expected += Record(n, 0, n, 4, 0, 0);
  EXPECT_EQ(Get(List()), expected) << "every append kept, after " << rebuilds << " rebuilds";
}

}  // namespace
}  // namespace lx::kiosk
