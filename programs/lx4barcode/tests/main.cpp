// The barcode program's tests run inside one QApplication that lives as long as main().
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

// The version text the program file carries.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.030 2010.5.2";
