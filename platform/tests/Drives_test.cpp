/*
 * Points drive letters at temporary folders through environment variables, then checks which
 * letters count as present, their free space and the root each path falls under.
 */
#include "platform/Drives.h"

#include <QDir>

#include <gtest/gtest.h>

#include "platform/TestRoots.h"

using namespace lx::platform;

namespace {

TEST(Drives, PresentLettersAndFreeSpace) {
  TestRoots roots;
  QDir().mkpath(roots.base() + "/usb");
  qputenv("LX_DRIVE_E", (roots.base() + "/usb").toLocal8Bit());
  // This folder is never made, so F is set yet not present, and its free space is -1.
  qputenv("LX_DRIVE_F", (roots.base() + "/absent").toLocal8Bit());
  const QList<QChar> drives = PresentDriveLetters();
  EXPECT_TRUE(drives.contains(QLatin1Char('C')));
  EXPECT_TRUE(drives.contains(QLatin1Char('E')));
  EXPECT_FALSE(drives.contains(QLatin1Char('F')));
  EXPECT_TRUE(DriveExists(QLatin1Char('e')));
  EXPECT_FALSE(DriveExists(QLatin1Char('1')));
  EXPECT_GT(FreeSpaceBytes("E:\\"), 0);
  EXPECT_GT(FreeSpaceBytes("E:\\LXBASEDBK\\not\\made\\yet"), 0);  // the nearest existing folder counts
  EXPECT_GT(FreeSpaceBytes("\\LXBASEDAT"), 0);
  EXPECT_EQ(FreeSpaceBytes("F:\\"), -1);
  EXPECT_EQ(DriveRootOf("e:\\x"), roots.base() + "/usb");
  EXPECT_EQ(DriveRootOf("\\LXBASEGYO"), roots.data());
  EXPECT_EQ(DriveRootOf("C:\\LX4LENV"), roots.local());
  // The environment belongs to the whole process, so later tests would still see these letters.
  qunsetenv("LX_DRIVE_E");
  qunsetenv("LX_DRIVE_F");
}

}  // namespace
