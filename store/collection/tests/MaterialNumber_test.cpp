/*
 * Checks how a registration number, scanned or typed, splits into a material number and a school
 * number under each digit mode, and how the layout behind that split is read from a
 * comma-separated settings line. The tables build layouts either from the defaults with a chosen
 * mode or from such a line.
 */
#include <gtest/gtest.h>

#include "platform/CommaText.h"
#include "platform/TestRoots.h"
#include "store/collection/MaterialNumber.h"

namespace lx::store {
namespace {

MaterialNumberLayout Mode(int mode) {
  MaterialNumberLayout l;  // the record type 4 defaults: total 10, school 2+3, collection 5+6
  l.digitMode = mode;
  return l;
}

TEST(MaterialNumber, EveryModeAndTheFallbacks) {
  platform::TestRoots roots;
  // Positions count from 1: total length 8, identification at 1+2, school at 3+2, collection at
  // 5+4. "AB120042" therefore gives school 12 and material 0042, which is 42.
  MaterialNumberLayout custom = MaterialNumberLayoutFromFields(platform::SplitCommaText("4,4,8,1,2,3,2,5,4,7,/AB/CD/,0,0"));
  const struct {
    const char* name;
    MaterialNumberLayout layout;
    int check;
    QString text;
    int material, school;
    bool shown;
  } cases[] = {
      {"mode 0", Mode(0), 0, "0009123456", 123456, 9, true},
      {"mode 0, first character not 0: layout fields", Mode(0), 0, "1009123456", 123456, 9, true},
      {"mode 0, last five digits", Mode(0), 1, "0009123456", 23456, 9, true},
      {"mode 1", Mode(1), 0, "0123456", 123456, 45, true},
      {"mode 2", Mode(2), 0, "0045012345", 12345, 45, true},
      {"mode 2, character 5 not 0", Mode(2), 0, "0045112345", 112345, 45, true},
      {"mode 3", Mode(3), 0, "012345", 12345, 45, true},
      {"typed short number", Mode(0), 0, "57", 57, 45, false},
      {"typed short number, mode 4", custom, 0, "57", 57, 45, false},
      {"mode 1 code too short is a typed number", Mode(1), 0, "012345", 12345, 45, false},
      {"too long: the digits before the last one", Mode(0), 0, "00091234567", 123456, 0, true},
      {"eight characters", Mode(0), 0, "12345678", 234567, 0, true},
      {"mode 3, seven characters", Mode(3), 0, "0123456", 12345, 0, true},
      {"non-digit typed text", Mode(0), 0, "ABC", 0, 45, false},
      {"non-digit serial", Mode(0), 0, "0009ABCDEF", 0, 9, true},
      {"empty", Mode(0), 0, "", 0, 45, false},
      {"custom layout", custom, 0, "AB120042", 42, 12, true},
      {"custom layout, second identification", custom, 0, "CD990007", 7, 99, true},
      {"custom layout, identification not accepted", custom, 0, "XY120042", 0, 0, false},
      {"custom layout, other length", custom, 0, "AB1200421", 42, 0, true},
  };
  // A number one or more characters too long takes the collection digits that stand before its
  // last character: "00091234567" gives 123456 and, with the custom length of 4, "AB1200421" gives
  // 0042. Its school is 0, not the caller's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 45 is the caller's own school number, which short typed numbers get.
    const RegistrationNumber r = SplitRegistrationNumber(c.text, c.layout, 45, c.check);
    EXPECT_EQ(r.materialNumber, c.material);
    EXPECT_EQ(r.schoolNumber, c.school);
    EXPECT_EQ(r.showInField, c.shown);
  }
}

TEST(MaterialNumber, LayoutFromTheSettingsLine) {
  // The school start is field 5, the collection length field 8 and the accepted identifications
  // field 10, counted from 0.
  const MaterialNumberLayout d = MaterialNumberLayoutFromFields(platform::SplitCommaText("4,0,10,1,1,2,3,5,6,0,0,0,0,0"));
  EXPECT_EQ(d.digitMode, 0);
  EXPECT_EQ(d.totalLength, 10);
  EXPECT_EQ(d.schoolStart, 2);
  EXPECT_EQ(d.collectionLength, 6);
  EXPECT_EQ(d.acceptedIds, "0");
  const MaterialNumberLayout e = MaterialNumberLayoutFromFields(platform::SplitCommaText("4,3,,,,,,,5,"));
  EXPECT_EQ(e.digitMode, 3);
  EXPECT_EQ(e.totalLength, 10);  // empty fields keep the defaults
  EXPECT_EQ(e.collectionLength, 5);
}

}  // namespace
}  // namespace lx::store
