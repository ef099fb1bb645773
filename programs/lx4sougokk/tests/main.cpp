// The older lending program of borrowed items's tests run inside one QApplication that lives as long as main().
#include <gtest/gtest.h>

#include <QApplication>

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.006 2013/09/23";

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
