// The user management tests run inside one QApplication that lives as long as main(). Started with
// --roster-helper the binary is instead one terminal of the two-process roster test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "RosterHelper.h"

int main(int argc, char** argv) {
  if (argc > 1 && QByteArray(argv[1]) == "--roster-helper") {
    QCoreApplication app(argc, argv);
    return lx::luser::test::RunRosterHelper(app.arguments());
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
