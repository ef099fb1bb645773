#include "menus/BuildMarker.h"

#include <gtest/gtest.h>

#include "menus/tests/TestFiles.h"
#include "platform/TestRoots.h"

namespace lx::menus {
namespace {

QByteArray M() { return BuildMarkerBytes(); }

TEST(BuildMarker, ReadsTheBuildAfterTheFirstMarker) {
  struct Case { QByteArray bytes; int build; int installed; };
  const Case cases[] = {
      {QByteArray("\x7f" "ELF") + M() + "258 2026/12/21", 258, 258},
      {M() + "1234", 1234, 123},
      {M() + " 98 2017/01/15", 98, 98},
      {QByteArray("abc") + M() + "xyz " + M() + "258 ", 0, 0},   // a program that searches for the marker
      {QByteArray("no marker at all"), 0, 0},
      {M() + "12", 12, 12},                                       // digits cut by the end of the file
      {M() + QByteArray("7\0\0 x", 5), 7, 7},                     // zero bytes after the digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildFromMarkerBytes(c.bytes), c.build) << c.bytes.toStdString();
    EXPECT_EQ(InstalledBuildFromBytes(c.bytes), c.installed) << c.bytes.toStdString();
  }
}

// The marker is found wherever it lies, also across the 1024-byte boundaries where block reads miss it.
TEST(BuildMarker, FindsMarkersAcrossEveryReadBlockBoundary) {
  platform::TestRoots roots;
  for (int at : {1022, 2046, 3070, 4094, 10 * 1024 - 2, 100000}) {
    QByteArray bytes(at, '\0');
    bytes += M() + "257 2026/12/21";
    bytes += QByteArray(3000, 'x');
    test::PutBytes(QStringLiteral("\\LX4\\Bin\\lx4prog"), bytes);
    EXPECT_EQ(ScanBuildMarker(QStringLiteral("\\LX4\\Bin\\lx4prog")), 257) << at;
    EXPECT_EQ(ScanInstalledBuild(QStringLiteral("lx4prog.exe")), 257) << at;
    EXPECT_EQ(ScanInstalledBuild(QStringLiteral("LX4PROG.EXE")), 257) << at;
  }
}

TEST(BuildMarker, MissingFilesAndUnsafeNames) {
  platform::TestRoots roots;
  EXPECT_EQ(ScanBuildMarker(QStringLiteral("\\LX4\\Bin\\absent")), -1);
  EXPECT_EQ(ScanInstalledBuild(QStringLiteral("absent.exe")), -1);
  EXPECT_EQ(ScanInstalledBuild(QStringLiteral("..\\..\\etc\\passwd")), -1);
  EXPECT_EQ(ScanInstalledBuild(QString()), -1);
}

}  // namespace
}  // namespace lx::menus
