// The simple user registration's tests run inside one QApplication that lives as long as main(). Started
// with --kousin-helper the binary is instead the other terminal of the two-process test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "KousinHelper.h"

int main(int argc, char** argv) {
  if (argc > 1 && QByteArray(argv[1]) == "--kousin-helper") {
    QCoreApplication app(argc, argv);
    return lx::kuser::test::RunKousinHelper(app.arguments());
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
