// The self-service lending page: a card and two books lent with every lending file checked byte for byte, a
// book alone returned, another pupil's book returned for him and lent, cards that do not lend, the page's
// resets after its ticks, and the error panel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "C_info.h"
#include "U_info.h"
#include "U_kasidasi.h"
#include "platform/CodePage.h"
#include "tests/InfoFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::info {
namespace {

// In these ten-digit codes the first digit tells the kind (1 a pupil, 2 staff, 0 a book) and the
// next three the school, 012 here. For a pupil, two digits then pick the folder and the last four
// are his number, so 1012150034 lies under S15 and is record 34 of userkasi.lxi.
const QString kPupil = QStringLiteral("1012150034");
const QString kOther = QStringLiteral("1012150035");

// Runs the real page over the files of the base fixture. The tests scan codes and call the two
// timer handlers themselves, so nothing waits for real time, and they judge the result by the
// widgets, the scripted message boxes and the bytes on disk.
class InfoKasiTest : public test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    // The fixed date lets the expected bytes be written as constants: it decides the due date two
    // weeks later, the dates in the records, the year and month in the file names and the day
    // slots of the counters.
    platform::SetTestClock(QDateTime(QDate(2024, 6, 10), QTime(10, 0)));
    ui_ = std::make_unique<ui::TestScript>();
    // Material 4 gets record 3 of KASI_0, which the tests find at byte 3 * 32. Its class number
    // 440 makes the loan count in class group 4.
    AddItem(4, 0, 3, QStringLiteral(",$T1ほしのほん,$b440"), QStringLiteral(",$T1ほしのほん,$b440"));
    PutPupil(kPupil, QStringLiteral("山田太郎"));
    PutPupil(kOther, QStringLiteral("川村花子"));
  }
  void TearDown() override {
    // The form goes first, while the message box script and the test clock it was built under are
    // still in place.
    form_.reset();
    ui_.reset();
    platform::ClearTestClock();
    InfoTest::TearDown();
  }
  void PutPupil(const QString& id, const QString& name) {
    const QStringList lines = {QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,15"), QStringLiteral("3,"),
                               QStringLiteral("4,3"), QStringLiteral("5,2"), QStringLiteral("6,") + id.right(2),
                               QStringLiteral("7,") + name};
    Put(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/") + id), platform::ToCp932(lines.join("\r\n") + "\r\n"));
  }
  // Builds the main form and hands out its lending page. The settings must be on disk before the
  // form is constructed, and the page stays valid only as long as form_ holds that form.
  TKasiDialog& Page(const QStringList& settings = {}) {
    if (!settings.isEmpty()) PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), settings);
    form_ = std::make_unique<TMainForm>(program_, QStringList{QStringLiteral("j")});
    EXPECT_NE(form_->kasi, nullptr);
    return *form_->kasi;
  }
  // One 32-byte lending record: the lent flag in byte 0, the loan count at 4, the pupil at 8, the
  // lending and due dates at 16 and 20 and the last loan's date at 24. Dates are numbers such as
  // 20240610. Byte 1, the reservation mark, stays 0 here.
  static QByteArray Kasi(int lent, qint64 user, int lend, int due, int last, int times = 1) {
    QByteArray b(32, '\0');
    b[0] = static_cast<char>(lent);
    b[3] = static_cast<char>(lent ? 1 : 0);
    PutLe(b, 4, times, 2);
    PutLe(b, 8, user, 8);
    PutLe(b, 16, lend, 4);
    PutLe(b, 20, due, 4);
    PutLe(b, 24, last, 4);
    return b;
  }
  static QByteArray Lines(const QString& text) { return platform::Encode(text, platform::Encoding::Utf16Le); }
  // The texts in the order the boxes were shown, so last() is the newest one and mid(n) skips
  // those already checked.
  QStringList Boxes() const {
    QStringList texts;
    for (const ui::ShownBox& b : ui_->boxes()) texts << b.text;
    return texts;
  }
  QString OpLog() {
    return platform::Decode(Get(Data(QStringLiteral("LXBASEGYO/LXLGS/20240610.log"))), platform::Encoding::Cp932);
  }

  // Declared before form_, which is constructed with it, so it is destroyed after the form.
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(InfoKasiTest, ACardAndTwoBooksAreLentAndABookAloneIsReturned) {
  // Taken before any scan and patched record by record later. Comparing the whole file also
  // catches a write to a record that should stay untouched.
  const QByteArray kasiBefore = Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")));
  TKasiDialog& k = Page();
  EXPECT_EQ(k.windowTitle(), QStringLiteral("インフォメーション　貸出（かしだし）"));
  EXPECT_EQ(k.Ltoday->text(), QStringLiteral("2024/6/10(月)"));
  EXPECT_EQ(k.Lhenday->text(), QStringLiteral("2024/6/24(月)"));

  ui::testing::Scan(k.Ebarcode, kPupil);
  EXPECT_EQ(k.state(), kKasiPupil);
  EXPECT_FALSE(k.Puserinfo->isHidden());
  EXPECT_EQ(k.Luserinfo->text(), QStringLiteral("3 ねん 2 くみ 34 ばん ・ 山田太郎"));
  EXPECT_EQ(k.Ebarcode->text(), QString());
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1"));
  EXPECT_EQ(k.Ebarcode->text(), QStringLiteral("0012000001")) << "the field shows the ten-digit form";
  EXPECT_FALSE(k.Pkasimsg->isHidden());
  EXPECT_EQ(k.Lhendatemsg->text(), QStringLiteral("2024/6/24(月)"));
  EXPECT_TRUE(k.Lbookinfo->text().contains(QStringLiteral("ガイドブック")));
  // The second book needs no new card scan: the pupil stays scanned in after a loan until the
  // ticks clear him.
  ui::testing::Scan(k.Ebarcode, QStringLiteral("0012000004"));
  EXPECT_EQ(k.Lckasinum->text(), QStringLiteral("2"));
  EXPECT_EQ(k.Ltkasinum->text(), QStringLiteral("2"));
  EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('|').toStdString();

  QByteArray kasi = kasiBefore;
  kasi.replace(0, 32, Kasi(1, 1012150034LL, 20240610, 20240624, 20240610));
  kasi.replace(3 * 32, 32, Kasi(1, 1012150034LL, 20240610, 20240624, 20240610));
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0"))), kasi);
  QByteArray info(2416, '\0');
  PutLe(info, 0, 2, 4);              // all-time loans
  PutLe(info, 4, 2, 2);              // out now
  PutLe(info, 8, 2, 2);              // loans this year
  // The day slots allow 31 days for every month: 10 June is 5 * 31 + 10 = 165, two bytes each, so
  // the count lies at 14 + 330 = 344. The returns use the same slot in a second table that starts
  // at 814.
  PutLe(info, 14 + 165 * 2, 2, 2);   // loans of 10 June
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"))), info);
  QByteArray userkasi(2001 * 512, '\0');
  const int u = 34 * 512;
  PutLe(userkasi, u + 0, 2, 2);            // loans
  PutLe(userkasi, u + 2, 2, 2);            // out now
  PutLe(userkasi, u + 4 + 10 * 2, 1, 2);   // no class number in the holding record: group 10
  PutLe(userkasi, u + 4 + 4 * 2, 1, 2);    // class group 4 (440)
  // The month table has twelve two-byte slots for a grade: 12 * 3 + 6 = 42, so byte 84 of the
  // pupil's 512-byte record.
  PutLe(userkasi, u + (12 * 3 + 6) * 2, 2, 2);  // grade 3, June
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi"))), userkasi);
  QByteArray ttk(12000, '\0');
  // Twelve one-byte months for each material, counted from 0, so June is column 5. Materials 1 and
  // 4 are rows 0 and 3, as in KASI_0.
  ttk[0 * 12 + 5] = 1;
  ttk[3 * 12 + 5] = 1;
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASITOUKEI/2024/ttk0"))), ttk);
  const QByteArray lent = Lines(QStringLiteral("1,000001,20240610,1012150034\r\n1,000004,20240610,1012150034\r\n"));
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt"))), lent);
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-B/2024/6.txt"))), lent);

  // The page clears itself 21 ticks after the last scan; a book then is a return.
  for (int i = 0; i < 20; ++i) k.TimersyoriTimer();
  EXPECT_FALSE(k.Puserinfo->isHidden());
  k.TimersyoriTimer();
  EXPECT_TRUE(k.Puserinfo->isHidden());
  EXPECT_TRUE(k.Pkasimsg->isHidden());
  // An hour later on the same date, so the return falls into the same day slot and the same
  // month's record file.
  platform::SetTestClock(QDateTime(QDate(2024, 6, 10), QTime(11, 0)));
  ui::testing::Scan(k.Ebarcode, QStringLiteral("4"));
  EXPECT_FALSE(k.Phenmsg->isHidden());
  EXPECT_TRUE(k.Pkasimsg->isHidden());
  // A return clears the flag, the pupil and both dates but keeps the loan count of 1 and the date
  // of the last loan.
  kasi.replace(3 * 32, 32, Kasi(0, 0, 0, 0, 20240610));
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0"))), kasi);
  // Only the number out now falls, from 2 to 1; the all-time and yearly loan counts at 0 and 8
  // stay at 2.
  PutLe(info, 4, 1, 2);
  PutLe(info, 814 + 165 * 2, 1, 2);  // returns of 10 June
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"))), info);
  EXPECT_EQ(k.Lckasinum->text(), QStringLiteral("1"));
  EXPECT_EQ(k.Lthennum->text(), QStringLiteral("1"));
  PutLe(userkasi, u + 2, 1, 2);
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/S15/userkasi.lxi"))), userkasi);
  // No card was scanned for this return, so the pupil's ID in the new line has to come from the
  // lending record, read before the return clears it.
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt"))),
            lent + Lines(QStringLiteral("0,000004,20240610,1012150034\r\n")));

  // A book that is not lent shows the return message and writes nothing.
  for (int i = 0; i < 21; ++i) k.TimersyoriTimer();
  EXPECT_TRUE(k.Phenmsg->isHidden());
  ui::testing::Scan(k.Ebarcode, QStringLiteral("4"));
  EXPECT_FALSE(k.Phenmsg->isHidden());
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0"))), kasi);
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"))), info);
  EXPECT_TRUE(Boxes().isEmpty());
}

// The second pupil's single scan does both steps: it closes the first loan under the first pupil's
// ID and opens a new one under his own.
TEST_F(InfoKasiTest, AnotherPupilsBookIsReturnedForHimThenLent) {
  TKasiDialog& k = Page();
  ui::testing::Scan(k.Ebarcode, kPupil);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1"));
  for (int i = 0; i < 21; ++i) k.TimersyoriTimer();
  ui::testing::Scan(k.Ebarcode, kOther);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1"));
  EXPECT_FALSE(k.Pkasimsg->isHidden());
  EXPECT_TRUE(k.Phenmsg->isHidden()) << "one loan message, no return message";
  const QByteArray rec = Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0"))).left(32);
  // The loan count is 2 because the return in between keeps it and the new loan adds one.
  EXPECT_EQ(rec, Kasi(1, 1012150035LL, 20240610, 20240624, 20240610, 2));
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt"))),
            Lines(QStringLiteral("1,000001,20240610,1012150034\r\n0,000001,20240610,1012150034\r\n"
                                 "1,000001,20240610,1012150035\r\n")));
  // One book is out: the return takes one off and the new loan adds it again.
  EXPECT_EQ(k.Lckasinum->text(), QStringLiteral("1"));
}

TEST_F(InfoKasiTest, AReservedBookReturnedForAnotherPupilAndNotLentIsCountedAsReturned) {
  TKasiDialog& k = Page();
  ui::testing::Scan(k.Ebarcode, kPupil);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1"));
  ASSERT_EQ(k.Lckasinum->text(), QStringLiteral("1"));
  for (int i = 0; i < 21; ++i) k.TimersyoriTimer();
  // Someone reserves the book while it is out.
  QByteArray kasi = Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")));
  // The mark is set straight in the file while the page is open, so the page has to read the
  // record at the scan and cannot rely on what it saw when lending.
  kasi[1] = 1;
  Put(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")), kasi);
  ui::testing::Scan(k.Ebarcode, kOther);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1"));
  ASSERT_EQ(Boxes().size(), 1);
  EXPECT_TRUE(Boxes()[0].startsWith(QStringLiteral("予約中！"))) << Boxes()[0].toStdString();
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")))[0], 0) << "returned, not lent";
  // The three counters part here: nothing is out any more, yet the day still has one loan and one
  // return. A refused loan must not hide the return made just before it.
  EXPECT_EQ(k.Lckasinum->text(), QStringLiteral("0"));
  EXPECT_EQ(k.Ltkasinum->text(), QStringLiteral("1"));
  EXPECT_EQ(k.Lthennum->text(), QStringLiteral("1"));
}

TEST_F(InfoKasiTest, CardsThatDoNotLendAndCodesThatAreNoBooks) {
  TKasiDialog& k = Page();
  const QByteArray kasi = Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0")));
  const QString right = QStringLiteral("正しいバーコードを、よみとってください！");
  const QString book = QStringLiteral("本のバーコード」を、よみとってください！");
  ui::testing::Scan(k.Ebarcode, QStringLiteral("8888888888"));   // the staff card
  ui::testing::Scan(k.Ebarcode, QStringLiteral("2012000045"));   // a staff member's card
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1456150012"));   // another school's pupil
  EXPECT_EQ(Boxes(), QStringList({right, right, right}));
  EXPECT_TRUE(k.Puserinfo->isHidden());
  ui::testing::Scan(k.Ebarcode, QStringLiteral("1012159999"));   // no user file
  EXPECT_TRUE(Boxes().last().endsWith(QStringLiteral("先生をよんでください。(-4)"))) << Boxes().last().toStdString();

  // Scanned in, a card or another school's book is not a book to lend.
  ui::testing::Scan(k.Ebarcode, kPupil);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("9999999999"));
  ui::testing::Scan(k.Ebarcode, QStringLiteral("0456000001"));
  ui::testing::Scan(k.Ebarcode, QStringLiteral("12A"));
  // Four boxes were shown before the pupil's card, three refusals and the missing user file. From
  // index 4 on, a card code gets the hint to scan a book, and a foreign or malformed code the
  // general one.
  EXPECT_EQ(Boxes().mid(4), QStringList({book, right, right}));
  EXPECT_FALSE(k.Puserinfo->isHidden()) << "the pupil stays scanned in";
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0"))), kasi);

  // A book held for a reserver is not lent, and the pupil is told why.
  ui::testing::Scan(k.Ebarcode, QStringLiteral("2"));
  EXPECT_EQ(Boxes().last(), QStringLiteral("予約引当中！ しばらく利用できません。"));
  EXPECT_TRUE(k.Pkasimsg->isHidden());
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_0"))), kasi);

  // A scanned-in pupil without a book is cleared after 41 ticks (10.25 s).
  ui::testing::Scan(k.Ebarcode, kPupil);
  for (int i = 0; i < 40; ++i) k.TimersyoriTimer();
  EXPECT_FALSE(k.Puserinfo->isHidden());
  EXPECT_EQ(k.LspinS->text(), QStringLiteral("｜"));
  k.TimersyoriTimer();
  EXPECT_TRUE(k.Puserinfo->isHidden());
  EXPECT_EQ(k.state(), kKasiIdle);
  EXPECT_TRUE(k.Timerbase->isActive());
}

TEST_F(InfoKasiTest, AFailedLoanShowsTheErrorPanelAndAFailedLookupStopsThePage) {
  // A lending file too short for the record: nothing lent, the error panel instead of the loan message.
  AddItem(5, 1, 3, QStringLiteral(",$T1みずのほん,$b450"), QStringLiteral(",$T1みずのほん,$b450"));
  // Records are 32 bytes, so 40 bytes hold just the first one and material 5's record lies beyond
  // the end.
  Put(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_1")), QByteArray(40, '\0'));
  TKasiDialog& k = Page();
  ui::testing::Scan(k.Ebarcode, kPupil);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("5"));
  EXPECT_FALSE(k.Perrmsg->isHidden());
  EXPECT_TRUE(k.Pkasimsg->isHidden());
  // A failed loan is a passing error: the panel goes away with the usual 21 ticks. The failed
  // lookup further down sets the error state instead, which no tick ends.
  EXPECT_FALSE(k.errorState());
  EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_1"))), QByteArray(40, '\0'));
  // The year's counters are not even created, so a loan that fails at its record leaves no count
  // behind.
  EXPECT_FALSE(QFile::exists(Data(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.2024"))));
  for (int i = 0; i < 21; ++i) k.TimersyoriTimer();
  EXPECT_TRUE(k.Perrmsg->isHidden());
  EXPECT_TRUE(OpLog().contains(QStringLiteral("501005"))) << OpLog().toStdString();

  // No entry file for the material number: logged, and the page stays in the error state.
  ui::testing::Scan(k.Ebarcode, kPupil);
  ui::testing::Scan(k.Ebarcode, QStringLiteral("5000"));
  EXPECT_TRUE(k.errorState());
  EXPECT_FALSE(k.Perrmsg->isHidden());
  EXPECT_FALSE(k.Ebarcode->isEnabled());
  EXPECT_FALSE(k.BBkensaku->isEnabled());
  // Well past both limits, 21 ticks after a book and 41 after a card, so neither reset may clear
  // the panel in the error state.
  for (int i = 0; i < 100; ++i) k.TimersyoriTimer();
  EXPECT_FALSE(k.Perrmsg->isHidden());
  EXPECT_TRUE(OpLog().contains(QStringLiteral("書誌エントリーファイルの不正,501004,5000"))) << OpLog().toStdString();
}

TEST_F(InfoKasiTest, TheIdleTimerLeavesForTheStartPageAndTheSearchPageOpensTheLendingPage) {
  TKasiDialog& k = Page({QStringLiteral("3,0")});  // lending page timer choice 0: no seconds
  TMainForm& f = *form_;
  f.show();
  ui::testing::Click(f.BBkasi);
  EXPECT_TRUE(k.isVisible());
  EXPECT_TRUE(k.Timerbase->isActive());
  // Called by hand in place of waiting. With a choice of 0 seconds the first tick is already
  // enough to close the page.
  k.TimerbaseTimer();
  EXPECT_FALSE(k.isVisible()) << "back to the search page on the first tick";
  EXPECT_FALSE(f.isMinimized());
  EXPECT_EQ(program_.openerPage, 2);
}

// Setting 0 with the value 2 opens the lending page as the start page, without a click. The timer
// is not started, and ticks forced by hand must not close the page either, even with 0 seconds
// chosen.
TEST_F(InfoKasiTest, AsStartPageTheLendingPageNeverClosesByItself) {
  TKasiDialog& k = Page({QStringLiteral("0,2"), QStringLiteral("3,0")});
  EXPECT_TRUE(k.isVisible());
  EXPECT_FALSE(k.Timerbase->isActive());
  for (int i = 0; i < 5; ++i) k.TimerbaseTimer();
  EXPECT_TRUE(k.isVisible());
}

}  // namespace
}  // namespace lx::info
