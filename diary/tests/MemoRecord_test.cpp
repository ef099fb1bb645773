// The memo records of day files and alarm lines: both written forms, quoting of lines that would split.
#include <gtest/gtest.h>

#include "diary/MemoRecord.h"

namespace lx::diary {
namespace {

TEST(MemoRecord, WrittenFormsReadBack) {
  EXPECT_EQ(MemoRecord("Y", {}), "Y,");
  EXPECT_EQ(MemoRecord("N", {"晴れ", "来館者多数"}), "N,晴れ,来館者多数,");
  EXPECT_EQ(OpenMemoRecord("20161210", {"A", "B"}), "20161210,A,B");
  EXPECT_EQ(OpenMemoRecord("20161210", {}), "20161210");
  QString head;
  EXPECT_EQ(MemoLines("20161210,A,B,", &head), QStringList({"A", "B"}));
  EXPECT_EQ(head, "20161210");
  EXPECT_EQ(MemoLines("20161210,A,B"), QStringList({"A", "B"}));
  EXPECT_EQ(MemoLines("Y,"), QStringList());
  EXPECT_EQ(MemoLines("Y,,,,"), QStringList({"", "", ""}));
  EXPECT_EQ(MemoLines(""), QStringList());
}

TEST(MemoRecord, LinesThatWouldSplitAreQuoted) {
  // Older files hold such lines unquoted: they split, as they always did.
  EXPECT_EQ(MemoLines("Y,10:00 会議,"), QStringList({"10:00", "会議"}));
  EXPECT_EQ(MemoLines("Y,10:00　会議,"), QStringList({"10:00　会議"}));
  const QStringList lines = {"10:00 会議", "本,雑誌", "\"引用\"", "", "タブ\tあり", "最後"};
  EXPECT_EQ(MemoRecord("Y", {"10:00 会議"}), "Y,\"10:00 会議\",");
  EXPECT_EQ(MemoLines(MemoRecord("Y", lines)), lines);
  EXPECT_EQ(MemoLines(OpenMemoRecord("20170101", lines)), lines);
  // An empty last line of the open form survives too.
  EXPECT_EQ(MemoLines(OpenMemoRecord("20170101", {"A", ""})), QStringList({"A", ""}));
}

}  // namespace
}  // namespace lx::diary
