// The simple edition's holding text and registration, and two terminals registering at once.
#include "store/registration/SimpleRegistration.h"

#include <QDirIterator>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Clock.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using namespace lx;
using store::EntryState;
using store::EntryValues;
using store::RegistrationForm;

// Each test gets its own fixture, and so its own data root, session and cutter. The context keeps
// plain pointers to the last two, so they have to stay members that live as long as it does.
class SimpleRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is pinned before a test body runs, so what reads it does not depend on the day of
    // the run; TearDown releases it for the tests that follow.
    platform::SetTestClock(QDateTime(QDate(2016, 9, 21), QTime(10, 0)));
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 1;
    context.session = &session;
    context.cutter = &cutter;
  }
  void TearDown() override { platform::ClearTestClock(); }
  // Gives the state a registration starts from. A place is reserved only when the slot names none,
  // so a number that already has one keeps it. The check is an EXPECT because an ASSERT cannot be
  // used in a function that returns a value.
  EntryState Open(int number) {
    EntryState st;
    store::ReadEbase(st);
    st.materialNumber = number;
    store::ReadZentorySlot(st, number);
    if (st.place < 0) EXPECT_GE(store::AllocateSentorySlot(session, st, st.lastPlaceFile), 0);
    return st;
  }
  platform::TestRoots roots;
  frame::Session session;
  index::RecordIndexCutter cutter;
  store::RegistrationContext context;
};

TEST_F(SimpleRegistration, HoldingTextEntrySlotAndReadingBack) {
  // The slot had a web publication level from the full program; the edition writes both web bytes as 0.
  store::ZentorySlot probe;
  store::ReadZentorySlot(1, probe);
  QByteArray entries = regtest::ReadBytes(roots.data() + "/LXBASEDAT/ZENTORY/Zentory0");
  // Place file and place record are both -1 here, so Open reserves a place. The length is given
  // because the bytes include zeros, at which a plain C string would end.
  entries.replace(0, 8, QByteArray("\xff\xff\xff\xff\x01\x00\x14\x01", 8));  // material 1
  regtest::WriteBytes(roots.data() + "/LXBASEDAT/ZENTORY/Zentory0", entries);
  EntryState st = Open(1);
  RegistrationForm f;
  EntryValues v;
  f.Eznum = QStringLiteral("1");
  f.CBzyoseki = 1;
  f.EbookN = QStringLiteral("はらぺこあおむし");
  f.Ebunrui = QStringLiteral("913");
  f.CBsiryou.text = QStringLiteral("1:図書");
  f.CBhimoku.text = QStringLiteral("1:図書費");
  f.CBzsiki.items = RegistrationForm::ZsikiItems();
  f.CBzsiki.Select(1);
  f.Eszei = QStringLiteral("8");
  f.Ekprice = QStringLiteral("999");
  f.Ewari = QStringLiteral("1 0");
  f.Eukey = QStringLiteral("2016/09/21");
  f.Etuika = QStringLiteral("メモ");
  f.Ehukuref = QStringLiteral("3");
  f.Ehukuhon = QStringLiteral("2");
  store::RegistrationSteps steps;
  ASSERT_EQ(store::RegisterMaterial(f, st, v, context, 1, &steps), store::kRegistered);
  // The tax-inclusive price is worked out from 999 at 8 percent: 1078.92, rounded half up to 1079.
  // The discount of 10 does not enter into it, and its text "1 0" is stored without the blank. The
  // whole string is compared, so the order of the tags counts too.
  const QString holding = QStringLiteral(",$v1,$U1,$q1:図書,$b913,$w10,$E8,$c999,$d1079,$Y1:図書費,$u2016/09/21,"
                                         "$e1:四捨五入,$Oメモ,$R3,$r2,$Tはらぺこあおむし,$$");
  EXPECT_EQ(f.Mlsyosi, holding);
  QString units;
  ASSERT_EQ(store::ReadLsyosiRecord(0, 0, units), 0);
  EXPECT_EQ(store::RecordBody(units), holding);
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(1, slot), 1);
  const QByteArray written = regtest::ReadBytes(roots.data() + "/LXBASEDAT/ZENTORY/Zentory0").mid(0, 8);
  // Place 0/0 has replaced the two -1 values, and the state byte went from 1 to 2 because
  // CBzyoseki was 1.
  EXPECT_EQ(written, QByteArray("\x00\x00\x00\x00\x02\x00\x00\x00", 8));  // withdrawn, not provisional, web 0

  // Reading back: the discount rounding "0:切り捨て" shows as "0:税と一括処理", other values as stored; no web
  // publication list.
  RegistrationForm g;
  g.Mlsyosi = QStringLiteral(",$v1,$X0:切り捨て,$e1:四捨五入,$w5,$$");
  EntryState shown;
  const store::ShownRates rates = store::ShowLsyosiOnFormSimple(g, shown);
  EXPECT_EQ(g.CBwsiki.text, "0:税と一括処理");
  EXPECT_EQ(g.CBzsiki.text, "1:四捨五入");
  EXPECT_EQ(rates.discountRate, 5);
  EXPECT_TRUE(g.CBsyozou.items.isEmpty());
  // The same form is shown again, so this also checks that the text left by the first showing is
  // replaced.
  g.Mlsyosi = QStringLiteral(",$X1:切り捨て,$$");
  store::ShowLsyosiOnFormSimple(g, shown);
  EXPECT_EQ(g.CBwsiki.text, "1:切り捨て");
}

TEST_F(SimpleRegistration, AFailedWriteLeavesNothingAndSaysSo) {
  EntryState st = Open(5);
  RegistrationForm f;
  EntryValues v;
  f.Eznum = QStringLiteral("5");
  f.EbookN = QStringLiteral("書けない本");
  // The lock is put down after Open has reserved the place, under a terminal number other than the
  // session's 1, so it is the holding text's write that fails.
  regtest::HoldLock(roots.data(), QStringLiteral("lsyosi0"));
  store::RegistrationSteps steps;
  EXPECT_EQ(store::RegisterMaterial(f, st, v, context, 1, &steps), store::kRegistrationLsyosiFailed);
  EXPECT_EQ(steps.messages, QStringList{store::kLsyosiNotWrittenMessage});
  EXPECT_EQ(f.EbookN, "書けない本");  // kept for another try
  store::ZentorySlot slot;
  store::ReadZentorySlot(5, slot);
  // The entry slot still names no place, so the number does not point at a record that was never
  // written.
  EXPECT_LT(slot.placeFile, 0);
}

TEST_F(SimpleRegistration, TwoTerminalsRegisteringAtOnceLoseNothing) {
  // Separate processes are used so that the two terminals share nothing but the files. Without the
  // environment variable the path leads nowhere and the next check stops the test.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  ASSERT_TRUE(QFile::exists(helper));
  const QString go = roots.base() + QStringLiteral("/go");
  QProcess a, b;
  a.start(helper, {QStringLiteral("simple"), QStringLiteral("100"), QStringLiteral("20"), go});
  b.start(helper, {QStringLiteral("simple"), QStringLiteral("200"), QStringLiteral("20"), go});
  ASSERT_TRUE(a.waitForStarted(5000) && b.waitForStarted(5000));
  // The file is created only once both processes have started; each was given its path.
  QFile(go).open(QIODevice::WriteOnly);
  ASSERT_TRUE(a.waitForFinished(60000) && b.waitForFinished(60000));
  EXPECT_EQ(a.readAllStandardOutput().trimmed(), "0");
  EXPECT_EQ(b.readAllStandardOutput().trimmed(), "0");
  QList<int> numbers;
  // Gives 100 to 119 for the first process and 200 to 219 for the second, forty numbers in all.
  for (int n = 100; n < 120; ++n) numbers << n << n + 100;
  // Every material has a place of its own, and the place file names it there.
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  QSet<int> used;
  for (int n : numbers) {
    store::ZentorySlot slot;
    ASSERT_EQ(store::ReadZentorySlot(n, slot), 1) << n;
    ASSERT_EQ(slot.placeFile, 0) << n;
    EXPECT_EQ(places[slot.placeRecord], n);
    used.insert(slot.placeRecord);
  }
  // A record place given to two materials would be counted once in the set and leave fewer than
  // 40.
  EXPECT_EQ(used.size(), 40);
  // Every index word lists all forty materials.
  QMap<QString, QSet<int>> words;
  for (QDirIterator it(roots.data() + "/LXBASEIDX", QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QStringList lines;
    platform::LoadTextLines(it.next(), lines);
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      // Lines are grouped by their second field, the word, with the material number from the
      // first. A line lost when both processes wrote the same file would leave that word with
      // fewer than 40 numbers.
      if (f.size() == 3) words[f[1]].insert(platform::FieldInt(f[0]));
    }
  }
  // With no words at all the loop below would check nothing and pass.
  ASSERT_FALSE(words.isEmpty());
  for (auto it = words.cbegin(); it != words.cend(); ++it) EXPECT_EQ(it.value().size(), 40) << it.key().toStdString();
}

}  // namespace
