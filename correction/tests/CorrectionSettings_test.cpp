// The correction program's settings readers, date texts and tax-included price.
#include <gtest/gtest.h>

#include "correction/CorrectionSettings.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

#include <QDir>
#include "platform/TestRoots.h"

namespace lx::correction {
namespace {

// Replaces the whole system settings file, then reads it into `s` without resetting it. EXPECT is
// used because gtest's ASSERT macros cannot return from a function with a result.
int ReadWith(const QStringList& lines, IkkatuSettings& s, QString* message) {
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\LXI"));
  EXPECT_EQ(platform::SaveTextLines(platform::MapPath("\\LXBASEGYO\\LXI\\lsysenv.txt"), lines), 0);
  return ReadIkkatuSystemSettings(s, message);
}

TEST(CorrectionSettings, SystemAndSchoolSettings) {
  platform::TestRoots roots;
  IkkatuSettings s;
  QString message;
  // Must run before the first ReadWith, while neither settings file exists yet.
  EXPECT_EQ(ReadIkkatuSystemSettings(s, &message), -1);
  EXPECT_EQ(ReadIkkatuSchoolSettings(s), -1);
  // The empty last field of the type 4 line leaves seven numbers, just enough; the empty retry
  // count gives 5 and range 4 becomes 0.
  EXPECT_EQ(ReadWith({"3,2,", "4,0,10,1,1,2,3,5,", "6,4", "7,1"}, s, &message), 0);
  EXPECT_EQ(s.lockMode, 2);
  EXPECT_EQ(s.lockRetry, 5);
  EXPECT_EQ(s.webDataRange, 0);
  EXPECT_TRUE(s.makerWebDisabled);
  EXPECT_EQ(s.numberModeText, "標準10桁モード");
  EXPECT_EQ(s.serialStart, 5);
  // The reader never clears flags or texts, so each case starts from defaults.
  s = {};
  // Two empty fields leave six numbers, one too few. The range line is still applied, because the
  // count is checked after all lines.
  EXPECT_EQ(ReadWith({"4,0,10,1,,2,3,5,", "6,x"}, s, &message), -2);
  EXPECT_TRUE(message.startsWith("蔵書登録番号の桁数設定が取得できません！"));
  EXPECT_EQ(s.webDataRange, 2);
  s = {};
  // All eight numbers are there but field 9 is not, so the mode text is already set when the read
  // is refused.
  EXPECT_EQ(ReadWith({"4,4,8,1,1,2,3,5,6"}, s, &message), -3);
  EXPECT_EQ(s.numberModeText, "カスタム設定");
  s = {};
  EXPECT_EQ(ReadWith({"3,1,99", "4,4,8,1,1,2,3,5,6,123"}, s, &message), 0);
  EXPECT_EQ(s.lockRetry, 30);
  EXPECT_EQ(s.customNumber, "123");

  // The repeated code 1 shows that the last line wins; code 0 is ignored.
  ASSERT_EQ(platform::SaveTextLines(platform::MapPath("\\LXBASEGYO\\LXI\\school.txt"),
                                    {"0,123", "1,青葉小学校", "1,若葉小学校", "13,https://example.org/"}),
            0);
  EXPECT_EQ(ReadIkkatuSchoolSettings(s), 0);
  EXPECT_EQ(s.schoolName, "若葉小学校");
  EXPECT_EQ(s.webAddress, "https://example.org/");

  const TodayTexts t = MakeTodayDateTexts(QDate(2016, 8, 5));
  EXPECT_EQ(t.slash, "2016/8/5");
  EXPECT_EQ(t.compact, "201685");
}

// In the fourth case the way is 0, so the zero list price decides and the purchase price of 500 is
// not used.
TEST(CorrectionSettings, TaxIncludedPrice) {
  struct Case {
    const char *list, *purchase, *discount, *tax;
    int wsiki, zsiki;
    const char* expected;
  } cases[] = {
      {"1000", "", "10", "8", 0, 0, "972"},   // from the list price, discount and tax together
      {"", "999", "", "8", 1, 1, "1079"},    // 1078.92 rounded half up
      {"", "999", "", "8", 1, 0, "1078"},
      {"0", "500", "10", "8", 0, 1, "0"},    // no list price
      {"", "abc", "", "10", 2, 0, "0"},      // a purchase price that is no number
  };
  for (const Case& c : cases) {
    CorrectionEditor e;
    e.form.CBwsiki.items = store::RegistrationForm::WsikiItems();
    e.form.CBzsiki.items = store::RegistrationForm::ZsikiItems();
    // The calculation reads the selected index, not the item's text.
    e.form.CBwsiki.Select(c.wsiki);
    e.form.CBzsiki.Select(c.zsiki);
    e.form.Eteika = c.list;
    e.form.Ekprice = c.purchase;
    e.form.Ewari = c.discount;
    e.form.Eszei = c.tax;
    ComputeZeikomiPrice(e);
    EXPECT_EQ(e.form.Ezprice, c.expected) << c.list << "/" << c.purchase;
    // The rounding choice must be remembered in the editor as well, since the holding text is
    // built from it later.
    EXPECT_EQ(e.zsikiIndex, c.zsiki);
  }
}

}  // namespace
}  // namespace lx::correction
