/*
 * Runs UpdateKidouRecord against real files under temporary data roots and compares the raw bytes
 * left behind. A fourth argument of 1 records a program's line, 0 removes it, and the return code
 * tells success from a refused lock or a failed write. Each test builds on the file left by its
 * previous call, so the order of the calls matters.
 */
#include "frame/KidouRecord.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

// Expected text goes through CP932 because the comparisons are on bytes, so a wrong encoding or
// line ending fails too.
QByteArray Sjis(const char* utf8) { return lx::platform::ToCp932(QString::fromUtf8(utf8)); }

TEST(KidouRecord, AddAndRemoveKeepOtherProgramsLines) {
  lx::platform::TestRoots roots;
  const QString file = roots.data() + "/LXBASEGYO/KIDOU/kidoumenu3.txt";
  WriteRaw(file, Sjis("201,カウンター\r\n101,古い行\r\n1,スタート\r\n101,もう一つ\r\n"));
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  Session s;
  s.lockMode = 1;
  // Both old 101 lines go and one new line is added at the end, not in their place; 201 and 1 keep
  // their order.
  EXPECT_EQ(UpdateKidouRecord(s, 3, 101, 1, QString::fromUtf8("LXBASEV4・書誌登録")), 0);
  EXPECT_EQ(ReadRaw(file), Sjis("201,カウンター\r\n1,スタート\r\n101,LXBASEV4・書誌登録\r\n"));
  // The lock file must be gone after a successful update.
  EXPECT_FALSE(QFile::exists(roots.data() + "/LXBASEGYO/HAITA/kidoumenu_H.txt"));
  EXPECT_EQ(UpdateKidouRecord(s, 3, 101, 0, QString()), 0);
  EXPECT_EQ(ReadRaw(file), Sjis("201,カウンター\r\n1,スタート\r\n"));
  EXPECT_EQ(UpdateKidouRecord(s, 3, 201, 0, QString()), 0);
  EXPECT_EQ(UpdateKidouRecord(s, 3, 1, 0, QString()), 0);
  EXPECT_EQ(ReadRaw(file), QByteArray());  // the last program leaves an empty file
}

TEST(KidouRecord, NewFileAndRefusedLock) {
  lx::platform::TestRoots roots;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(8, 0)));
  QDir().mkpath(roots.data() + "/LXBASEGYO/KIDOU");
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  Session s;
  s.lockMode = 2;
  s.lockWait = 5;
  EXPECT_EQ(UpdateKidouRecord(s, 0, 1, 1, "A"), 0);
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt"), QByteArray("1,A\r\n"));
  // A lock file already present makes the removal return -999, and the record must keep its line.
  WriteRaw(roots.data() + "/LXBASEGYO/HAITA/kidoumenu_H.txt", "7\r\n");
  EXPECT_EQ(UpdateKidouRecord(s, 0, 1, 0, QString()), -999);
  EXPECT_EQ(ReadRaw(roots.data() + "/LXBASEGYO/KIDOU/kidoumenu0.txt"), QByteArray("1,A\r\n"));
  lx::platform::ClearTestClock();
  // Without the KIDOU folder the record cannot be written; the caller goes on.
  lx::platform::TestRoots bare;
  Session t;
  // A failed write gives -1, distinct from the -999 of a refused lock.
  EXPECT_EQ(UpdateKidouRecord(t, 0, 1, 1, "A"), -1);
}

}  // namespace
