// The lending statistics initialisation writers on fresh roots: the empty contents byte for byte, the kept
// cumulative total, a missing summary created, names outside the lists refused and a held lock respected.
#include <gtest/gtest.h>

#include "LendingInit.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/KasiinfoFormat.h"

namespace lx::init {
namespace {

using lx::testing::Put;
using lx::testing::Read;

class LendingInitTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA"))); }
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(LendingInitTest, SummaryKeepsOrClearsTheCumulativeTotal) {
  store::lending::KasiinfoRecord r;
  r.kasirui = 4321;
  r.tkasi[5] = 7;
  Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2024"), store::lending::EncodeKasiinfo(r));
  ASSERT_EQ(InitKasiinfoFile(session, QStringLiteral("kasiinfo.2024"), false), 0);
  store::lending::KasiinfoRecord kept;
  kept.kasirui = 4321;
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2024")), store::lending::EncodeKasiinfo(kept));
  ASSERT_EQ(InitKasiinfoFile(session, QStringLiteral("kasiinfo.2024"), true), 0);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2024")), QByteArray(2416, '\0'));
  // A missing summary is created as a zero record.
  ASSERT_EQ(InitKasiinfoFile(session, QStringLiteral("kasiinfo.2023"), false), 0);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2023")), QByteArray(2416, '\0'));
}

TEST_F(LendingInitTest, StatisticsFilesBecomeZeroRecordsByteForByte) {
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei"), QByteArray(100, 'x'));
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3"), QByteArray(20000, 'x'));
  Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi"), QByteArray(10, 'x'));
  EXPECT_EQ(InitKtoukeiFile(session, QStringLiteral("2024\\Ktoukei")), 0);
  EXPECT_EQ(InitTtkFile(session, QStringLiteral("2024\\ttk3")), 0);
  EXPECT_EQ(InitUserkasiFile(session, QStringLiteral("S24\\userkasi.lxi")), 0);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei")), QByteArray(4890776, '\0'));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3")), QByteArray(12000, '\0'));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi")), QByteArray(1024512, '\0'));
}

TEST_F(LendingInitTest, NamesOutsideTheListsAreRefused) {
  struct Case {
    int (*run)(frame::Session&, const QString&);
    const char* item;
  };
  const Case cases[] = {
      {InitKtoukeiFile, "1999\\Ktoukei"},        {InitKtoukeiFile, "2024\\..\\..\\LXI\\Ktoukei"},
      {InitTtkFile, "2024\\ttk3\\..\\..\\x"},    {InitTtkFile, "2050\\ttk1"},
      {InitUserkasiFile, "..\\userkasi.lxi"},    {InitUserkasiFile, "S2\\userkasi.lxi"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(session, QString::fromUtf8(c.item)), kInitItemRefused) << c.item;
  EXPECT_EQ(InitKasiinfoFile(session, QStringLiteral("kasiinfo.2024\\..\\x"), true), kInitItemRefused);
  EXPECT_EQ(InitKasiinfoFile(session, QStringLiteral("kasiinfo.abcd"), true), kInitItemRefused);
}

TEST_F(LendingInitTest, AHeldLockLeavesTheFileAlone) {
  session.lockMode = 3;
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\kasitoukei2024_H.txt"), "4\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3"), QByteArray(20, 'x'));
  EXPECT_EQ(InitTtkFile(session, QStringLiteral("2024\\ttk3")), kInitLockRefused);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3")), QByteArray(20, 'x'));
}

}  // namespace
}  // namespace lx::init
