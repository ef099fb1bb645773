// The desk's rules that the two registration windows share.
#include "store/registration/RegistrationDesk.h"

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

TEST(RegistrationDesk, TheNumberButtonsStepToTheNextFreeNumberAndKeepIt) {
  lx::platform::TestRoots roots;
  QByteArray entries;
  for (int i = 0; i < 1000; ++i) entries += QByteArray("\xff\xff\xff\xff\0\0\0\0", 8);
  entries[4 * 8 + 4] = 1;  // number 5 registered
  regtest::WriteBytes(roots.data() + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory0"), entries);
  lx::store::RegistrationDesk desk;
  desk.lastEnteredNumber = 4;
  EXPECT_EQ(lx::store::StepToFreeNumber(desk, true), 6);
  EXPECT_EQ(desk.lastEnteredNumber, 6);
  EXPECT_EQ(lx::store::StepToFreeNumber(desk, false), 4);
  EXPECT_EQ(desk.lastEnteredNumber, 4);
  desk.lastEnteredNumber = 1;  // nothing below number 1
  EXPECT_EQ(lx::store::StepToFreeNumber(desk, false), 0);
  EXPECT_EQ(desk.lastEnteredNumber, 1);
}

}  // namespace
