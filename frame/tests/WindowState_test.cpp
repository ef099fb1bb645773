/*
 * Checks how a window's bounds are loaded from, saved to and dropped with a text file of four
 * lines: width, height, left, top. The tests load first, even without a file, because loading also
 * gives the state the desktop size and start bounds. Saving and resetting rely on these later
 * without being passed them.
 */
#include "frame/WindowState.h"

#include <QFile>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

constexpr int kW = 1920, kH = 1080;
const Bounds kCurrent{800, 600, 100, 80};

// The name picks the file, so it must match the one in StateFile.
WindowState Named(bool remember = false) {
  WindowState st;
  st.name = "lxz_start1";
  st.remember = remember;
  return st;
}

QString StateFile(const lx::platform::TestRoots& r) { return r.local() + "/LX4LENV/LXZ/lxz_start1.txt"; }

Bounds Loaded(const lx::platform::TestRoots& roots, const char* file) {
  WriteRaw(StateFile(roots), file);
  WindowState st = Named();
  LoadWindowState(st, kCurrent, kW, kH);
  EXPECT_TRUE(st.applyPending);
  EXPECT_TRUE(st.remember);
  return st.loaded;
}

// A value out of range gives way to the current one, not to the nearest limit: width 1921 becomes
// 800, not 1920. Each value is judged by itself, so abc as the width leaves the other three as
// read. Left and top may go up to 50 short of the desktop's size, 1870 and 1030.
TEST(WindowState, LoadedValuesAreClampedToTheDesktop) {
  lx::platform::TestRoots roots;
  EXPECT_EQ(Loaded(roots, "1000\r\n700\r\n10\r\n20\r\n"), (Bounds{1000, 700, 10, 20}));
  EXPECT_EQ(Loaded(roots, "450\r\n99\r\n-1\r\n-5\r\n"), (Bounds{800, 600, 100, 80}));
  EXPECT_EQ(Loaded(roots, "500\r\n100\r\n0\r\n0\r\n"), (Bounds{500, 100, 0, 0}));
  EXPECT_EQ(Loaded(roots, "1921\r\n1081\r\n1880\r\n1031\r\n"), (Bounds{800, 600, 100, 80}));  // beyond - 50
  EXPECT_EQ(Loaded(roots, "1920\r\n1080\r\n1870\r\n1030\r\n"), (Bounds{1920, 1080, 1870, 1030}));
  EXPECT_EQ(Loaded(roots, "abc\r\n700\r\n10\r\n20\r\n"), (Bounds{800, 700, 10, 20}));
}

TEST(WindowState, MissingOrShortFileChangesNothing) {
  lx::platform::TestRoots roots;
  // Starts remembered, so the load itself must clear the choice when there is no file.
  WindowState st = Named(true);
  LoadWindowState(st, kCurrent, kW, kH);
  EXPECT_FALSE(st.remember);
  EXPECT_FALSE(st.applyPending);
  EXPECT_EQ(st.loaded, kCurrent);
  WriteRaw(StateFile(roots), "1000\r\n700\r\n10\r\n");
  WindowState three = Named();
  LoadWindowState(three, kCurrent, kW, kH);
  EXPECT_FALSE(three.applyPending);
  EXPECT_EQ(three.loaded, kCurrent);
}

TEST(WindowState, SaveClampsAndFollowsTheRememberChoice) {
  lx::platform::TestRoots roots;
  WindowState st = Named();
  LoadWindowState(st, kCurrent, kW, kH);
  EXPECT_FALSE(SaveWindowState(st, kCurrent, false));  // remembering off: no file
  EXPECT_FALSE(QFile::exists(StateFile(roots)));
  // Saving, unlike loading, cuts to the nearest limit: 2000 becomes 1920 and -20 becomes 0.
  EXPECT_TRUE(RememberWindowState(st, Bounds{2000, 1200, -20, -3}));
  EXPECT_TRUE(st.remember);
  EXPECT_EQ(ReadRaw(StateFile(roots)), QByteArray("1920\r\n1080\r\n0\r\n0\r\n"));
  EXPECT_TRUE(SaveWindowState(st, Bounds{900, 650, 30, 40}, false));  // on: every close rewrites it
  EXPECT_EQ(ReadRaw(StateFile(roots)), QByteArray("900\r\n650\r\n30\r\n40\r\n"));
}

TEST(WindowState, ApplyAndReset) {
  lx::platform::TestRoots roots;
  WriteRaw(StateFile(roots), "1000\r\n700\r\n10\r\n20\r\n");
  WindowState st = Named();
  LoadWindowState(st, kCurrent, kW, kH);
  EXPECT_EQ(ApplyWindowState(st, kCurrent), (Bounds{1000, 700, 10, 20}));
  // A negative left must not reach the window, whose own 33 stays.
  st.loaded.left = -4;
  EXPECT_EQ(ApplyWindowState(st, Bounds{1000, 700, 33, 20}), (Bounds{1000, 700, 33, 20}));
  // Goes back to the bounds given to LoadWindowState, not to those read from the file.
  EXPECT_EQ(ResetWindowState(st, Bounds{1000, 700, 33, 20}), kCurrent);
  EXPECT_FALSE(QFile::exists(StateFile(roots)));
  EXPECT_FALSE(st.remember);
  // Reset without a file puts the start bounds back and leaves the item unchecked.
  lx::platform::TestRoots fresh;
  WindowState none = Named();
  LoadWindowState(none, kCurrent, kW, kH);
  EXPECT_EQ(ResetWindowState(none, Bounds{1200, 900, 0, 0}), kCurrent);
  EXPECT_FALSE(none.remember);
}

}  // namespace
