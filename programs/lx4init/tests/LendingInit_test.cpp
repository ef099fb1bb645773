// The lending statistics initialisation writers on fresh roots: the empty contents byte for byte, the kept
// cumulative total, a missing summary created, names outside the lists refused and a held lock respected.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "LendingInit.h"
#include "U_kasi.h"
#include "menus/tests/LoginFiles.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/KasiinfoFormat.h"

namespace lx::init {
namespace {

using lx::testing::Put;
using lx::testing::Read;

// Each test gets its own roots and session, so files put by one test are not there for the next.
class LendingInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder of the lock files, where the held-lock test below puts its own.
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    // A school without the login: a missing system file would keep it on.
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), QByteArray("1,0,\r\n"));
  }
  // Declared before session, so the roots exist when the session is constructed and outlast it.
  platform::TestRoots roots;
  frame::Session session;
};

// The record starts with a total of 4321 and one count of 7. With the flag false only the 4321
// survives, and the expected bytes come from a fresh record holding nothing else; with the flag
// true the total goes too, leaving 2416 zero bytes.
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
  // The flag was false here as well, but without an earlier file there is no total to carry over.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2023")), QByteArray(2416, '\0'));
}

// The old sizes differ from the new ones in both directions. Ktoukei must grow from 100 bytes to
// 4890776, while ttk3 must shrink from 20000 to 12000: a writer that only overwrote the start
// would leave 8000 old bytes behind and fail the comparison.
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

// Covers names that are well formed but have a year outside the list (1999, 2050), names that
// climb out with .. and a folder name that is too short (S2). The three writers in the table share
// one signature; the summary writer takes an extra flag and is checked on its own below.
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

// The lock file carries the year of the statistics file it guards, here 2024. Comparing the 20 old
// bytes as well as the return code shows that the refusal comes before any write.
TEST_F(LendingInitTest, AHeldLockLeavesTheFileAlone) {
  session.lockMode = 3;
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\kasitoukei2024_H.txt"), "4\r\n");
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3"), QByteArray(20, 'x'));
  EXPECT_EQ(InitTtkFile(session, QStringLiteral("2024\\ttk3")), kInitLockRefused);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk3")), QByteArray(20, 'x'));
}

// Walks one dialog through listing, a change of year, a declined run and a confirmed one. The
// files differ in kind and year so that each list has a count of its own to check.
TEST_F(LendingInitTest, TheDialogListsChoosesAndInitialisesAfterTheQuestion) {
  Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.2024"), QByteArray(2416, 'x'));
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei"), QByteArray(10, 'x'));
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\ttk2"), QByteArray(10, 'x'));
  Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\T00\\userkasi.lxi"), QByteArray(10, 'x'));
  Put(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S23\\userkasi.lxi"), QByteArray(10, 'x'));
  // An empty year folder: it makes the folder list hold two entries while only one Ktoukei file is
  // found.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2023")));
  ui::TestScript script;
  CInit program;
  TKasiDialog d(program);
  d.show();  // its activation lists the files
  ui::testing::Activate(&d);
  // A school year typed into the year list and ended with Enter.
  const auto year = [&d](const QString& y) {
    ui::testing::Retype(d.CBnendo, y);
    ui::testing::Enter(d.CBnendo->lineEdit());
  };
  EXPECT_EQ(d.CBktoukei->count(), 1);
  EXPECT_EQ(d.CBttkDir->count(), 2);
  EXPECT_EQ(d.CBuserkasi->itemText(0), QStringLiteral("T00\\userkasi.lxi"));
  EXPECT_EQ(d.CBuserkasi->count(), 2);
  year(QStringLiteral("1999"));
  EXPECT_EQ(d.CBkasiinfo->count(), 0);
  EXPECT_EQ(d.CBkasiinfo->placeholderText(), QStringLiteral("見つかりません！"));
  EXPECT_EQ(d.CBuserkasi->count(), 2);  // the per-user list does not depend on the year
  year(QStringLiteral("2024"));
  EXPECT_EQ(d.CBttk->itemText(0), QStringLiteral("2024\\ttk2"));
  // Button 1 belongs to the Ktoukei list and button 2 to the per-item list. With the year set, the
  // first is ready at once, the second waits for a choice.
  EXPECT_FALSE(d.initButtons[2]->isEnabled());  // a per-item file is still to be chosen
  EXPECT_TRUE(d.initButtons[1]->isEnabled());
  // No: the file stays and the button is disabled.
  script.Push(ui::Answer::No);
  ui::testing::Click(d.initButtons[1]);
  EXPECT_FALSE(d.initButtons[1]->isEnabled());
  // Still the ten old bytes, so declining wrote nothing.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei")), QByteArray(10, 'x'));
  // The file chosen again offers the button again.
  ui::testing::Choose(d.CBktoukei, 0);
  ASSERT_TRUE(d.initButtons[1]->isEnabled());
  // Answers are queued before the click because the boxes open during it: Yes for the question, OK
  // for the closing notice.
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ui::testing::Click(d.initButtons[1]);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei")).size(), 4890776);
  // The three boxes are the declined question, the confirmed question and the closing notice, so
  // no further box appeared on the way.
  ASSERT_EQ(script.boxes().size(), 3);
  EXPECT_EQ(script.boxes().last().text, kLendingInitDoneText);
}

// The question is answered with Yes, so that the login alone stands between the click and the
// file.
TEST_F(LendingInitTest, ARefusedLoginStopsTheInitialisation) {
  lx::testing::PutLoginInForce(kInitCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  Put(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei"), QByteArray(10, 'x'));
  ui::TestScript script;
  CInit program;
  // Returning false stands for a login that was not given.
  program.askLogin = [](QString&, QString&) { return false; };
  TKasiDialog d(program);
  d.show();
  ui::testing::Activate(&d);
  ui::testing::Choose(d.CBktoukei, 0);
  script.Push(ui::Answer::Yes);
  // Spare answers for notices that may follow the refusal; their number is not checked, only the
  // file is.
  for (int i = 0; i < 3; ++i) script.Push(ui::Answer::OK);
  ui::testing::Click(d.initButtons[1]);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\2024\\Ktoukei")), QByteArray(10, 'x'));
}

}  // namespace
}  // namespace lx::init
