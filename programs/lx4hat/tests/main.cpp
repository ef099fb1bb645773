// The order book's tests run inside one QApplication that lives as long as main(); a run with
// "--hat-save-loop" is the second order book of the concurrency test (HatRun_test.cpp).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

// The version text the program file carries.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.122 2016/08/03";
