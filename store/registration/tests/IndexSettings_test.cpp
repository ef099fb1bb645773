#include "store/registration/IndexSettings.h"

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::IndexSettings;

QString SettingsFile(const lx::platform::TestRoots& roots) { return roots.data() + QStringLiteral("/LXBASEGYO/LXI/indexset.txt"); }

TEST(IndexSettings, ReadingTheFileSwitchesOnlyWhatItNames) {
  struct Case {
    const char* file;
    std::vector<int> on;
  } cases[] = {
      {"6,1\r\n", {6}},
      {"3,1,x\r\n6,1\r\n", {6}},            // three fields: ignored
      {"abc,1\r\n", {0}},                   // a code that is no number reads as 0
      {"25,1\r\n2,0\r\n7,1\r\n", {7}},      // a code outside 0..19 is ignored
      {"garbage\r\n", {}},                  // no valid line: everything off
      // The index builder's standard file: codes 0..11 on, 12..19 off.
      {"0,1\r\n1,1\r\n2,1\r\n3,1\r\n4,1\r\n5,1\r\n6,1\r\n7,1\r\n8,1\r\n9,1\r\n10,1\r\n11,1\r\n12,0\r\n13,0\r\n"
       "14,0\r\n15,0\r\n16,0\r\n17,0\r\n18,0\r\n19,0\r\n",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    regtest::WriteBytes(SettingsFile(roots), c.file);
    IndexSettings s = IndexSettings::Standard();
    EXPECT_EQ(lx::store::ReadIndexSettings(s), 0);
    IndexSettings want;
    for (int code : c.on) want.on[static_cast<size_t>(code)] = true;
    EXPECT_EQ(s, want) << c.file;
  }
}

TEST(IndexSettings, WithoutAFileTheSwitchesStayAndSavingWritesTwentyLines) {
  lx::platform::TestRoots roots;
  IndexSettings s = IndexSettings::Standard();
  lx::store::ReadIndexSettings(s);
  EXPECT_EQ(s, IndexSettings::Standard());
  ASSERT_EQ(lx::store::SaveIndexSettings(s), 0);
  EXPECT_EQ(regtest::ReadBytes(SettingsFile(roots)),
            QByteArray("0,1\r\n1,1\r\n2,1\r\n3,1\r\n4,1\r\n5,1\r\n6,1\r\n7,1\r\n8,0\r\n9,1\r\n10,1\r\n11,1\r\n12,0\r\n"
                       "13,0\r\n14,0\r\n15,1\r\n16,0\r\n17,0\r\n18,0\r\n19,0\r\n"));
  EXPECT_EQ(lx::store::IndexItemCaption(10), QStringLiteral("ISBN・JAN"));
  EXPECT_EQ(lx::store::IndexItemCaption(19), QStringLiteral("追加データ"));
}

TEST(IndexSettings, ASaveThatCannotBeWrittenSaysSo) {
  lx::platform::TestRoots roots;
  QDir().mkpath(SettingsFile(roots));  // a folder where the file should be
  EXPECT_EQ(lx::store::SaveIndexSettings(IndexSettings::Standard()), -1);
}

}  // namespace
