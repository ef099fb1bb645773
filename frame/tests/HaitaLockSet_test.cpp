#include "frame/HaitaLockSet.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::WriteRaw;

namespace {

class HaitaLockSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    session.lockMode = 3;
    session.lockWait = 0;
    session.terminalNumber = 1;
  }
  bool Held(const QString& name) const { return QFile::exists(roots.data() + "/LXBASEGYO/HAITA/" + name + "_H.txt"); }
  static QStringList Order() { return {"counter*", "kasikirokuA", "kasitoukei*", "kasiinfo*"}; }
  lx::platform::TestRoots roots;
  Session session;
};

// A commit's routines each take the lock of the file they write: inside a set the lock is taken at the first
// of them and stays held across the others (one routine's end must not let go of it under the next), and
// goes at the set's end.
TEST_F(HaitaLockSetTest, ALockTakenByEachWriterIsHeldOnceAcrossThemAll) {
  {
    HaitaLockSet set(session, Order());
    EXPECT_EQ(session.lockSet, &set);
    for (int writer = 0; writer < 2; ++writer) {
      ScopedHaitaLock statistics(session, "kasitoukei2026", kLockFull);
      EXPECT_TRUE(statistics.held());
    }
    EXPECT_TRUE(Held("kasitoukei2026"));
    EXPECT_TRUE(set.Holds("kasitoukei2026"));
    // A name outside the order is taken and let go by its own writer, as without a set.
    { ScopedHaitaLock other(session, "mypageabc", kLockFull); EXPECT_TRUE(Held("mypageabc")); }
    EXPECT_FALSE(Held("mypageabc"));
    // A set made inside takes its locks in the outer one.
    { HaitaLockSet inner(session, Order()); EXPECT_TRUE(inner.Take("kasiinfo2026", kLockFull)); }
    EXPECT_TRUE(Held("kasiinfo2026"));
  }
  EXPECT_EQ(session.lockSet, nullptr);
  EXPECT_FALSE(Held("kasitoukei2026"));
  EXPECT_FALSE(Held("kasiinfo2026"));
}

// Never waiting for a lock while holding one after it in the order: taking an earlier lock lets go of the
// later ones first; names of one stem go by their number.
TEST_F(HaitaLockSetTest, AnEarlierLockLetsGoOfTheLaterOnesFirst) {
  HaitaLockSet set(session, Order());
  ASSERT_TRUE(set.Take("counter2", kLockFull));
  ASSERT_TRUE(set.Take("kasikirokuA", kLockFull));
  ASSERT_TRUE(set.Take("kasiinfo2026", kLockFull));
  ASSERT_TRUE(set.Take("counter10", kLockFull));  // after counter2, before the history
  EXPECT_TRUE(Held("counter2"));
  EXPECT_TRUE(Held("counter10"));
  EXPECT_FALSE(Held("kasikirokuA"));
  EXPECT_FALSE(Held("kasiinfo2026"));
  ASSERT_TRUE(set.Take("kasiinfo2026", kLockFull));
  ASSERT_TRUE(set.Take("counter1", kLockFull));
  EXPECT_FALSE(Held("counter2"));
  EXPECT_FALSE(Held("counter10"));
  EXPECT_FALSE(Held("kasiinfo2026"));
  // The operator is asked with only the item's lock held; the locks taken meanwhile are the dialog's own.
  ASSERT_TRUE(set.Take("kasitoukei2026", kLockFull));
  set.KeepOnly("counter1");
  EXPECT_FALSE(Held("kasitoukei2026"));
  set.Aside([&] {
    { ScopedHaitaLock dialog(session, "kasiinfo2026", kLockFull); EXPECT_TRUE(Held("kasiinfo2026")); }
    EXPECT_FALSE(Held("kasiinfo2026"));
  });
  EXPECT_TRUE(Held("counter1"));
  EXPECT_EQ(session.lockSet, &set);
}

// A lock another terminal holds is not taken, and the set holds nothing of it; the lock mode decides as
// for a single lock.
TEST_F(HaitaLockSetTest, ALockHeldElsewhereOrNotNeededIsNotTaken) {
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/kasiinfo2026_H.txt", "4\r\n");
  HaitaLockSet set(session, Order());
  EXPECT_FALSE(set.Take("kasiinfo2026", kLockFull));
  EXPECT_FALSE(set.Holds("kasiinfo2026"));
  session.lockMode = 2;
  EXPECT_TRUE(set.Take("counter1", kLockFull));
  EXPECT_FALSE(Held("counter1"));
}

}  // namespace
