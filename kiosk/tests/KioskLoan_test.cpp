// Self-service loans and returns on the kiosk, on a hand-built data root: every file a loan and a return
// touch, byte for byte; the kiosk's counting rules; refusals that write nothing; two processes lending at
// once; the lending day and due date; the pupil's card and user file; the item line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include "frame/Session.h"
#include "kiosk/KioskLoan.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/MypageFile.h"

namespace lx::kiosk {
namespace {

constexpr int kMaterial = 1234;
// As one place number this is 2 * 1000 + 5 = 2005, the detail seen in the log lines.
constexpr int kFile = 2, kRecord = 5;
// Pupil digit 1, school 012, year 15, number 0034. The year names the folder S15 and the number
// picks the record in userkasi.lxi.
const QString kPupil = QStringLiteral("1012150034");

// Builds a small data root with one item and one pupil, and reads the files back as raw bytes. The
// helpers write the stored layouts by hand instead of through the store's own code, so that a
// change in a layout shows up as a failure.
class KioskLoanTest : public ::testing::Test {
 protected:
  KioskLoanTest() : k(session) {}
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 5;
    SetDay(2024, 6, 10);
    // The lock files go here; tests look into this folder afterwards to see that none is left.
    QDir().mkpath(Path(QStringLiteral("LXBASEGYO/HAITA")));
    // Joins each log call into one string with bars between the parts, so a test can compare the
    // whole call at once.
    k.opLog = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      logged << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
    // There is no KASIENV.csv in this root, so pupils get the default period of 14 days: a loan on
    // 10 June is due on 24 June.
    LoadKioskLending(k.lending);
    PutItem(kMaterial, kFile, kRecord, QStringLiteral(",$T1星の本,$b440"));
    PutPupil(kPupil, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"));
    // One block of 13112 bytes per day. The file is made here because a loan does not create it
    // when it is missing.
    Put(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei"), QByteArray(373 * 13112, '\0'));
  }
  void TearDown() override { platform::ClearTestClock(); }
  static void SetDay(int y, int m, int d) { platform::SetTestClock(QDateTime(QDate(y, m, d), QTime(10, 0))); }

  QString Path(const QString& rel) const { return roots.data() + QLatin1Char('/') + rel; }
  void Put(const QString& rel, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(Path(rel)).path());
    QFile f(Path(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file and an empty one both give an empty array, so tests for absence ask
  // QFileInfo::exists instead.
  QByteArray Get(const QString& rel) const {
    QFile f(Path(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Writes the low byte first. The shift keeps the sign, so -1 fills the field with FF bytes. The
  // array must already reach to the end of the field.
  static void Le(QByteArray& b, int at, qint64 v, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // Makes an item findable: its entry in the Zentory file points to the place, and the LSYOSI
  // record at that place holds the text. Both files are read first when present, so several items
  // can share them.
  void PutItem(int n, int f, int r, const QString& holding) {
    const QString zentory = QStringLiteral("LXBASEDAT/ZENTORY/Zentory%1").arg((n - 1) / 1000);
    QByteArray z = Get(zentory);
    if (z.isEmpty()) {
      z = QByteArray(8000, '\0');
      // File and record of an unused entry are -1, because 0 is a real value for both: tests here
      // use place file 0 and record 0.
      for (int s = 0; s < 1000; ++s) Le(z, s * 8, -1, 2), Le(z, s * 8 + 2, -1, 2);
    }
    // An entry takes 8 bytes and numbering starts at 1. Material 1234 is in Zentory1, entry 233,
    // byte 1864.
    const int at = ((n - 1) % 1000) * 8;
    Le(z, at, f, 2);
    Le(z, at + 2, r, 2);
    z[at + 4] = 1;
    Put(zentory, z);
    const QString lsyosi = QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(f);
    QByteArray l = Get(lsyosi);
    if (l.isEmpty()) l = QByteArray(1024 * 1000, '\0');
    // The record begins with its own place in four digits each, "0002/0005", followed by the
    // holding text and a line end.
    const QString units = QStringLiteral("%1/%2").arg(f, 4, 10, QLatin1Char('0')).arg(r, 4, 10, QLatin1Char('0')) +
                          holding + QStringLiteral("\r\n");
    // Records are 1024 bytes of UTF-16, two bytes per unit, so record 5 starts at byte 5120.
    for (qsizetype i = 0; i < units.size(); ++i) Le(l, static_cast<int>(r * 1024 + i * 2), units[i].unicode(), 2);
    Put(lsyosi, l);
  }
  // Writes the user file as lines of code and value: 0 status, 1 ID, 4 grade, 5 class, 7 name, 81
  // account. Every pupil gets the account yamada and the year 15, so IDs passed in should be of
  // that year.
  void PutPupil(const QString& id, const QString& status, const QString& grade, const QString& klass) {
    const QStringList lines = {QStringLiteral("0,") + status, QStringLiteral("1,") + id, QStringLiteral("2,15"),
                               QStringLiteral("3,"),  QStringLiteral("4,") + grade, QStringLiteral("5,") + klass,
                               QStringLiteral("6,7"), QStringLiteral("7,山田太郎"), QStringLiteral("81,yamada")};
    Put(QStringLiteral("LXBASEGYO/KASIDASI/S%1/%2").arg(id.mid(4, 2), id), platform::ToCp932(lines.join("\r\n") + "\r\n"));
  }
  // Follows the order of a card scan: the ID is checked first, then the user file fills in the
  // rest. Class names come from k.classes, so a test with a class table has to load it before
  // calling this.
  KioskUser Pupil(const QString& id = kPupil) {
    KioskUser u;
    EXPECT_EQ(CheckStudentId(id, 12, u), 1);
    EXPECT_GE(ReadKioskUserFile(1, id, k.classes, u), 0);
    return u;
  }
  KioskItem Item() {
    KioskItem item;
    EXPECT_EQ(LookUpKioskItem(kMaterial, QString(), item), 1);
    return item;
  }
  // Builds one lending record: lent flag at byte 0, mark at 1, kind at 3, number of loans at 4,
  // user at 8, then lending, due and last loan dates at 16, 20 and 24. Bytes not named stay zero,
  // so a comparison also catches stray writes.
  QByteArray Kasi(int lent, int kind, int times, qint64 user, int lend, int due, int last, int mark = 0) const {
    QByteArray b(32, '\0');
    b[0] = static_cast<char>(lent);
    b[1] = static_cast<char>(mark);
    b[3] = static_cast<char>(kind);
    Le(b, 4, times, 2);
    Le(b, 8, user, 8);
    Le(b, 16, lend, 4);
    Le(b, 20, due, 4);
    Le(b, 24, last, 4);
    return b;
  }
  static int I16(const QByteArray& b, int at) { return qFromLittleEndian<qint16>(b.constData() + at); }
  static int I32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

  platform::TestRoots roots;
  frame::Session session;
  KioskLending k;
  QStringList logged;
};

// Follows one item through a loan and its return, and compares whole files instead of single
// fields, so a count written in the wrong place fails as well. The expected arrays are kept and
// changed for the return, which shows exactly what a return alters.
TEST_F(KioskLoanTest, ALoanAndAReturnWriteEveryFileTheyTouch) {
  const KioskUser pupil = Pupil();
  const KioskItem item = Item();
  ASSERT_EQ(CommitKioskLoan(k, pupil, &item), 0);

  const QByteArray kasi = Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"));
  // The first loan creates the file at its full length, 1001 records of 32 bytes.
  ASSERT_EQ(kasi.size(), 1001 * 32);
  QByteArray expected(1001 * 32, '\0');
  expected.replace(kRecord * 32, 32, Kasi(1, 1, 1, 1012150034LL, 20240610, 20240624, 20240610));
  EXPECT_EQ(kasi, expected);

  const QByteArray info = Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"));
  QByteArray infoExpected(2416, '\0');
  Le(infoExpected, 0, 1, 4);          // kasirui
  Le(infoExpected, 4, 1, 2);          // ckasi
  Le(infoExpected, 8, 1, 2);          // nkasi
  // The day index counts 31 for every earlier month: 5 * 31 + 10 = 165, stored at byte 14 + 330 =
  // 344.
  Le(infoExpected, 14 + 165 * 2, 1, 2);  // tkasi of 10 June (day index 165)
  EXPECT_EQ(info, infoExpected);

  QByteArray ktoukei(373 * 13112, '\0');
  // The day's block is the index less one, 164. Inside it come 44 bytes of totals, then 1188 bytes
  // per class group, 99 per grade and one per class. Group 4, grade 3, class 2 lands at 44 + 4752
  // + 198 + 1 = 4995.
  ktoukei[164 * 13112 + 44 + 4 * 1188 + 2 * 99 + 1] = 1;  // group 4, grade 3, class 2
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei")), ktoukei);
  QByteArray ttk(12000, '\0');
  // Twelve bytes per record, one for each month from January as 0: record 5 in June is byte 65.
  ttk[kRecord * 12 + 5] = 1;  // June
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/ttk2")), ttk);

  QByteArray userkasi(2001 * 512, '\0');
  const int u = 34 * 512;
  Le(userkasi, u + 0, 1, 2);            // loans
  Le(userkasi, u + 2, 1, 2);            // out now
  Le(userkasi, u + 4 + 4 * 2, 1, 2);    // group 4
  // Each grade has a row of twelve months: (36 + 6) * 2 = byte 84. The row of grade 1 starts at
  // byte 26, directly after class group 10 at byte 24.
  Le(userkasi, u + (12 * 3 + 6) * 2, 1, 2);  // grade 3, June
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")), userkasi);

  // The leading 1 marks a loan and 0 a return. The same line goes to both record folders, in the
  // file of the month.
  const QByteArray lendLine = platform::Encode(QStringLiteral("1,001234,20240610,1012150034\r\n"), platform::Encoding::Utf16Le);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt")), lendLine);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/2024/6.txt")), lendLine);

  SetDay(2024, 6, 12);
  ASSERT_EQ(ReturnKioskItem(k, kFile, kRecord, pupil.id, kMaterial), 0);
  // The return clears borrower, kind and both loan dates, but the number of loans and the date of
  // the last loan stay with the item.
  expected.replace(kRecord * 32, 32, Kasi(0, 0, 1, 0, 0, 0, 20240610));
  EXPECT_EQ(Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2")), expected);
  // The count of items out goes back to 0, while the total and the day's loans keep their 1. The
  // pupil's own summary below follows the same pattern.
  Le(infoExpected, 4, 0, 2);
  Le(infoExpected, 814 + 167 * 2, 1, 2);  // then of 12 June
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024")), infoExpected);
  Le(userkasi, u + 2, 0, 2);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")), userkasi);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei")), ktoukei) << "returns are not counted there";
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/ttk2")), ttk);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt")),
            lendLine + platform::Encode(QStringLiteral("0,001234,20240612,1012150034\r\n"), platform::Encoding::Utf16Le));
  // Neither a loan nor a return that succeeds writes to the operation log.
  EXPECT_TRUE(logged.isEmpty());
  EXPECT_TRUE(QDir(Path(QStringLiteral("LXBASEGYO/HAITA"))).entryList(QDir::Files).isEmpty()) << "no lock left";
}

// Covers the cases where a loan is recorded but some counts stay as they are: a repeated loan, a
// pupil without a grade, and a missing statistics file.
TEST_F(KioskLoanTest, TheKiosksOwnCountingRules) {
  // The same pupil scanning a book he has: lent again, counted as a loan, not again as out.
  const KioskUser pupil = Pupil();
  const KioskItem item = Item();
  ASSERT_EQ(CommitKioskLoan(k, pupil, &item), 0);
  SetDay(2024, 6, 11);
  ASSERT_EQ(CommitKioskLoan(k, pupil, &item), 0);
  const QByteArray kasi = Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2")).mid(kRecord * 32, 32);
  EXPECT_EQ(I16(kasi, 4), 2);
  EXPECT_EQ(I32(kasi, 16), 20240611);
  // The due date is counted again from the second loan: 11 June plus 14 days.
  EXPECT_EQ(I32(kasi, 20), 20240625);
  const QByteArray info = Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"));
  EXPECT_EQ(I32(info, 0), 2);
  EXPECT_EQ(I16(info, 4), 1) << "ckasi unchanged";
  const QByteArray summary = Get(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")).mid(34 * 512, 512);
  EXPECT_EQ(I16(summary, 0), 2);
  EXPECT_EQ(I16(summary, 2), 1) << "the pupil's count unchanged";

  // A pupil without a grade counts as kind 2 (staff) in the day's statistics; the grade row is not touched.
  const QString other = QStringLiteral("1012150035");
  PutPupil(other, QStringLiteral("1"), QString(), QStringLiteral("2"));
  // Class number E belongs to group 7, and record 0 is an ordinary place.
  PutItem(77, 3, 0, QStringLiteral(",$T1えほん,$bE"));
  KioskItem book;
  ASSERT_EQ(LookUpKioskItem(77, QString(), book), 1);
  EXPECT_EQ(book.classGroup, 7);
  ASSERT_EQ(CommitKioskLoan(k, Pupil(other), &book), 0);
  // The clock still stands at 11 June, index 166, so the block is 165, one after that of the first
  // loan.
  const QByteArray day = Get(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei")).mid(165 * 13112, 13112);
  EXPECT_EQ(I16(day, 7 * 2), 1) << "Tkt[7]";

  // Without the day's statistics file the kiosk counts nothing there and creates nothing.
  QFile::remove(Path(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei")));
  // Return and loan both succeed without the file: the statistics do not decide whether a loan
  // counts as done.
  ASSERT_EQ(ReturnKioskItem(k, 3, 0, Pupil(other).id, 77), 0);
  ASSERT_EQ(CommitKioskLoan(k, Pupil(other), &book), 0);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei"))));
}

// A school whose class table names its classes, as the settings programs write it ("1組", "2組", "3組", and
// one more named class): a class field of digits is the class number, a name is looked up, a name the table
// does not hold is class 1; the kiosk counts each loan under that class in the day's statistics, as the
// counters do.
TEST_F(KioskLoanTest, TheClassOfALoanIsTheClassNumberOfTheUserFileWithAClassTableOfNames) {
  Put(QStringLiteral("LXBASEGYO/LXI/KUMI.csv"), platform::ToCp932(QStringLiteral("1,1組,\r\n2,2組,\r\n3,3組,\r\n4,ひまわり,\r\n")));
  // Loaded after the table is written, because Pupil() hands k.classes to the user file reader.
  k.classes = store::users::LoadClassNameList();
  const struct {
    const char* id;
    const char* field;
    // Covers a plain number, two names found in the table, and 5組, which the table lacks and which
    // therefore becomes class 1 and not 5.
    int klass;
  } cases[] = {{"1012150051", "3", 3}, {"1012150052", "2組", 2}, {"1012150053", "ひまわり", 4}, {"1012150054", "5組", 1}};
  int material = 600;
  for (const auto& c : cases) {
    const QString id = QString::fromUtf8(c.id);
    PutPupil(id, QStringLiteral("1"), QStringLiteral("2"), QString::fromUtf8(c.field));
    const KioskUser pupil = Pupil(id);
    EXPECT_EQ(pupil.classNumber, c.klass) << c.field;
    // The field is kept as written even when the number came from the table.
    EXPECT_EQ(pupil.classText, QString::fromUtf8(c.field));
    ++material;
    // Materials 601 to 604 take records 1 to 4 of place file 4, so each pupil borrows a different
    // book.
    PutItem(material, 4, material - 600, QStringLiteral(",$T1えほん,$b913"));
    KioskItem book;
    ASSERT_EQ(LookUpKioskItem(material, QString(), book), 1);
    ASSERT_EQ(CommitKioskLoan(k, pupil, &book), 0) << c.field;
  }
  // Skt[class group 9][grade 2][class]: one loan of each class; none counted as staff.
  const QByteArray day = Get(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/Ktoukei")).mid(164 * 13112, 13112);
  // Grade 2 is row 1 and class 1 is column 0, so class 1 lies at 44 + 10692 + 99 = byte 10835 of
  // the day's block.
  const auto skt = [&day](int klass) { return static_cast<int>(day.at(44 + 9 * 1188 + 1 * 99 + klass - 1)); };
  EXPECT_EQ(skt(1), 1);
  EXPECT_EQ(skt(2), 1);
  EXPECT_EQ(skt(3), 1);
  EXPECT_EQ(skt(4), 1);
  // Shows that 5組 was not counted by the digit in its name.
  EXPECT_EQ(skt(5), 0);
  EXPECT_EQ(I16(day, 9 * 2), 0) << "Tkt[9]";
}

// Checks the two refusals that depend on the state of the item, lent to someone else and reserved,
// and that a refusal leaves the files alone.
TEST_F(KioskLoanTest, ItemsOfOthersAreReturnedFirstAndReservedItemsAreRefused) {
  // An item out to another pupil: the screen returns it for him first, then lends it.
  const QString first = QStringLiteral("1012150036");
  PutPupil(first, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
  const KioskItem item = Item();
  ASSERT_EQ(CommitKioskLoan(k, Pupil(first), &item), 0);
  EXPECT_EQ(CommitKioskLoan(k, Pupil(), &item), kKioskLentElsewhere) << "refused while out to another";
  // The return names the first pupil, not the one now at the kiosk, so that his summary is the one
  // that goes down.
  ASSERT_EQ(ReturnKioskItem(k, kFile, kRecord, first.toLongLong(), kMaterial), 0);
  ASSERT_EQ(CommitKioskLoan(k, Pupil(), &item), 0);
  const QByteArray info = Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"));
  // One loan, one return and one more loan leave one item out; the refused attempt in between adds
  // nothing.
  EXPECT_EQ(I16(info, 4), 1);
  EXPECT_EQ(I16(info, 814 + 165 * 2), 1);
  // The pupil with number 36 has record 36; bytes 2 and 3 hold his items out.
  EXPECT_EQ(I16(Get(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")).mid(36 * 512, 4), 2), 0);

  // Reserved or held for someone: refused with 8 and a log line; nothing written.
  QByteArray kasi = Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"));
  ASSERT_EQ(ReturnKioskItem(k, kFile, kRecord, kPupil.toLongLong(), kMaterial), 0);
  kasi = Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"));
  // Sets the mark byte of an item that is not lent. Mark 2 gives the status text checked below.
  kasi[kRecord * 32 + 1] = 2;
  Put(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"), kasi);
  // Taken after the return above, which changes this file itself, so that a difference could come
  // from the refused loan alone.
  const QByteArray infoBefore = Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"));
  EXPECT_EQ(CommitKioskLoan(k, Pupil(), &item), kKioskReserved);
  EXPECT_EQ(Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2")), kasi);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024")), infoBefore);
  EXPECT_EQ(logged.last(), QStringLiteral("1|501006|貸出中止：予約資料|2005"));
  lx::store::lending::KasiRecord rec;
  EXPECT_EQ(ReadKioskKasiRecord(k.lending, kFile, kRecord, &rec), 0);
  EXPECT_EQ(KioskLendingStatusText(0, rec), QStringLiteral("予約引当中！ しばらく利用できません。"));

  // A return of an item someone waits for reports 8; the mark stays.
  kasi.replace(kRecord * 32, 32, Kasi(1, 1, 3, kPupil.toLongLong(), 20240601, 20240615, 20240601, 1));
  Put(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"), kasi);
  EXPECT_EQ(ReturnKioskItem(k, kFile, kRecord, kPupil.toLongLong(), kMaterial), kKioskReserved);
  EXPECT_EQ(Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"))[kRecord * 32 + 1], 1);
}

TEST_F(KioskLoanTest, AShortLendingOrSummaryFileGivesItsCodeAndNothingIsWritten) {
  // 100 bytes end before record 5, which starts at byte 160.
  Put(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2"), QByteArray(100, '\0'));
  const KioskItem item = Item();
  EXPECT_EQ(CommitKioskLoan(k, Pupil(), &item), -4);
  EXPECT_EQ(Get(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2")), QByteArray(100, '\0'));
  // A failed lending record ends the loan, so none of the summaries or statistics may appear for a
  // loan that did not happen.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/ttk2"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi"))));
  EXPECT_EQ(logged.last(), QStringLiteral("1|501005|貸出記録失敗|2005"));
  EXPECT_EQ(ReturnKioskItem(k, kFile, kRecord, kPupil.toLongLong(), kMaterial), -3);

  // A short summary is never written over.
  QFile::remove(Path(QStringLiteral("LXBASEDAT/KASIDASI/KASI_2")));
  Put(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"), QByteArray(10, '\x01'));
  Put(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi"), QByteArray(1000, '\x02'));
  // The loan succeeds although both summaries are too short to take it. Pupil 34 would need byte
  // 17408 of a file that has 1000.
  EXPECT_EQ(CommitKioskLoan(k, Pupil(), &item), 0);
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024")), QByteArray(10, '\x01'));
  EXPECT_EQ(Get(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")), QByteArray(1000, '\x02'));
  EXPECT_EQ(CommitKioskLoan(k, Pupil(), nullptr), kKioskNoItem);
}

// Checks that a loan also reaches the pupil's own page, and that the first line of the page
// decides: "0,1" keeps reading records, "0,0" does not.
TEST_F(KioskLoanTest, ALoanGoesOntoTheMyPageThatKeepsReadingRecords) {
  // The path comes from account and ID together, so the name must be the one PutPupil writes under
  // code 81.
  const QString page = store::users::MypageFilePath(QStringLiteral("yamada"), kPupil);
  ASSERT_FALSE(page.isEmpty());
  QDir().mkpath(QFileInfo(platform::MapPath(page)).path());
  ASSERT_EQ(store::users::SaveMypage(page, {QStringLiteral("0,1"), QStringLiteral("1,x")}), 0);
  const KioskItem item = Item();
  ASSERT_EQ(CommitKioskLoan(k, Pupil(), &item), 0);
  QStringList lines;
  ASSERT_EQ(store::users::LoadMypageFile(page, lines), 0);
  ASSERT_EQ(lines.size(), 3);
  // The date has no leading zeros, the material number has six digits, and the title comes from
  // the $T1 part of the holding text.
  EXPECT_EQ(lines[2], QStringLiteral("9,2024/6/10,001234,星の本"));
  // A page that keeps no records is left alone.
  ASSERT_EQ(store::users::SaveMypage(page, {QStringLiteral("0,0")}), 0);
  ASSERT_EQ(CommitKioskLoan(k, Pupil(), &item), 0);
  ASSERT_EQ(store::users::LoadMypageFile(page, lines), 0);
  EXPECT_EQ(lines, QStringList({QStringLiteral("0,0")}));
}

TEST_F(KioskLoanTest, CardsUserFilesAndItemLines) {
  KioskUser u;
  // The three refusals in order: not ten characters, a first digit that is no pupil's, and school
  // 099 where 12 is expected.
  EXPECT_EQ(CheckStudentId(QStringLiteral("123"), 12, u), -1);
  EXPECT_EQ(CheckStudentId(QStringLiteral("4012150034"), 12, u), -2);
  EXPECT_EQ(CheckStudentId(QStringLiteral("1099150034"), 12, u), -3);
  EXPECT_EQ(CheckStudentId(kPupil, 12, u), 1);
  EXPECT_EQ(u.year, 15);
  EXPECT_EQ(u.number, 34);
  EXPECT_EQ(ReadKioskUserFile(1, kPupil, {}, u), 0);
  EXPECT_EQ(u.name, QStringLiteral("山田太郎"));
  EXPECT_EQ(u.account, QStringLiteral("yamada"));
  EXPECT_EQ(u.grade, 3);
  EXPECT_EQ(ReadKioskUserFile(1, QStringLiteral("1012159999"), {}, u), -4);
  EXPECT_TRUE(u.name.isEmpty()) << "the fields start empty for each card";
  // Kind 2 does not fit an ID that begins with 1, so the file is not accepted although it exists.
  EXPECT_EQ(ReadKioskUserFile(2, kPupil, {}, u), -2);
  EXPECT_EQ(ReadKioskUserFile(1, QStringLiteral("12"), {}, u), -1);
  // Status 0 refuses the pupil, while status 2 below gives the positive result 8, which Pupil()
  // would accept.
  PutPupil(QStringLiteral("1012150040"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"));
  EXPECT_EQ(ReadKioskUserFile(1, QStringLiteral("1012150040"), {}, u), -6);
  PutPupil(QStringLiteral("1012150041"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"));
  EXPECT_EQ(ReadKioskUserFile(1, QStringLiteral("1012150041"), {}, u), 8);
  // Written directly because PutPupil adds a name and an account to every file; here there are
  // just status and grade.
  Put(QStringLiteral("LXBASEGYO/KASIDASI/S15/1012150042"), "0,1\r\n4,1\r\n");
  EXPECT_EQ(ReadKioskUserFile(1, QStringLiteral("1012150042"), {}, u), -5);

  // The line is serial, title and class number between double slashes, then place file and record.
  // The title ends at a space, a missing class shows as "---", and a missing title gives the fixed
  // text without a class, though the group is still 9. K counts as group 10 here, while
  // ClassDigitOf puts it in class 0.
  const struct {
    const char* holding;
    const char* serial;
    const char* line;
    int group;
  } cases[] = {
      {",$T1星の本,$b440", "", "//星の本//440,2,5,,", 4},
      {",$T1星 の本,$bE12", "001234", "001234//星//E12,2,5,,", 7},
      {",$T1星の本", "", "//星の本//---,2,5,,", 10},
      {",$b913", "001234", "001234なまえのわからない本//,2,5,,", 9},
      {",$T1本,$bK1", "", "//本//K1,2,5,,", 10},
      {",$T1本,$bX1", "", "//本//X1,2,5,,", 10},
  };
  for (const auto& c : cases) {
    KioskItem item;
    item.placeFile = kFile;
    item.placeRecord = kRecord;
    item.holdingText = QString::fromUtf8(c.holding);
    BuildLoanItemLine(item, QString::fromLatin1(c.serial));
    EXPECT_EQ(item.line, QString::fromUtf8(c.line)) << c.holding;
    EXPECT_EQ(item.classGroup, c.group) << c.holding;
  }
}

// The child side of the two-process test.
TEST(KioskLoanTerminal, DISABLED_LendsAndReturns) {
  // The DISABLED_ prefix keeps this out of a normal run. Without the variable the number is 0 and
  // the test stops before touching data.
  const int terminal = qEnvironmentVariableIntValue("LX_KIOSK_TERMINAL");
  ASSERT_NE(terminal, 0) << "started by the two-process test";
  frame::Session session;
  session.terminalNumber = terminal;
  session.lockMode = 3;
  // Longer than the fixture's wait of 5, since two processes compete for the same locks
  // throughout.
  session.lockWait = 30;
  KioskLending k(session);
  LoadKioskLending(k.lending);
  KioskUser pupil;
  CheckStudentId(kPupil, 12, pupil);
  ReadKioskUserFile(1, kPupil, {}, pupil);
  int loans = 0;
  for (int i = 0; i < 40; ++i) {
    // Steps of 7 modulo 10 reach all ten items in ten rounds. Terminal 1 starts with 2, 9, 6 and
    // terminal 2 with 3, 10, 7, so both use the same items in a shifted order.
    const int m = 1 + (i * 7 + terminal) % 10;
    KioskItem item;
    LookUpKioskItem(m, QString(), item);
    // Counts just the loans that succeeded. The return's result is ignored, as the other process
    // may already have brought the item back.
    if (CommitKioskLoan(k, pupil, &item) == 0) ++loans;
    ReturnKioskItem(k, item.placeFile, item.placeRecord, pupil.id, m);
  }
  printf("KIOSK loans=%d\n", loans);
}

TEST_F(KioskLoanTest, TwoProcessesLendingInOnePlaceFileToOnePupilLoseNoCount) {
  // The child processes run on the real date, so the parent must read the files of that date too.
  platform::ClearTestClock();
  // All ten items lie in place file 0, so both processes write to the same lending and count
  // files.
  for (int m = 1; m <= 10; ++m) PutItem(m, 0, m, QStringLiteral(",$T1本%1,$b%2").arg(m).arg(m % 10));
  QList<QProcess*> terminals;
  for (int t = 1; t <= 2; ++t) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LX_KIOSK_TERMINAL"), QString::number(t));
    p->setProcessEnvironment(env);
    // Starts this test program again. The filter picks the child test, and the second option is
    // needed because that test is disabled.
    p->start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), {QStringLiteral("--gtest_filter=KioskLoanTerminal.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    terminals << p;
  }
  int loans = 0;
  for (QProcess* p : terminals) {
    // Both children were started before the first wait, so they run at the same time.
    ASSERT_TRUE(p->waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("KIOSK loans="));
    ASSERT_GE(at, 0) << qPrintable(out);
    // Skips the twelve characters of "KIOSK loans=" and reads up to the line end.
    loans += out.mid(at + 12).section(QLatin1Char('\n'), 0, 0).toInt();
    delete p;
  }
  const QDate today = platform::Today();
  // January to March belong to the school year that began the April before.
  const int year = today.month() < 4 ? today.year() - 1 : today.year();
  const QByteArray info = Get(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.%1").arg(year));
  EXPECT_GT(loans, 0);
  EXPECT_EQ(I32(info, 0), loans) << "every loan counted once";
  EXPECT_EQ(I16(info, 4), 0) << "every item back";
  const QByteArray summary = Get(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi")).mid(34 * 512, 512);
  EXPECT_EQ(I16(summary, 0), loans);
  EXPECT_EQ(I16(summary, 2), 0);
  int ttk = 0;
  const QByteArray t = Get(QStringLiteral("LXBASEGYO/KASITOUKEI/%1/ttk0").arg(year));
  // Each byte is a count of its own; the cast keeps values above 127 from turning negative where
  // char is signed.
  for (char c : t) ttk += static_cast<unsigned char>(c);
  EXPECT_EQ(ttk, loans);
  EXPECT_TRUE(QDir(Path(QStringLiteral("LXBASEGYO/HAITA"))).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace lx::kiosk
