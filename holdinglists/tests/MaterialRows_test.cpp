// Material lines: the fields, every rejection code, the size categories and the ten orders.
#include <gtest/gtest.h>

#include "holdinglists/MaterialRows.h"

namespace lx::holdinglists {
namespace {

// Builds material lines from a holding record and a basic record under a MaterialRowRequest, then
// checks their fields, the codes for rejected materials and the sorted orders. Most tests vary the
// request over the two shared records below; others pass short records of their own. The sorting
// test gets its input from the same row builder, so it depends on the field layout checked first.
const QString kHolding = u",$v12,$Y1:図書費,$u2011/4/1,$q1:図書,$y1:購入,$B2:参考,$M3:丸善,$Z4:国語,$F5:A棚,"
                         u"$o1:可貸,$G77,$b913,$R9,$r2,$$"_qs;
const QString kBasic = u",$v12,$T1はらぺこ あおむし,$T2別,$A1カール,$A2別人,$a1カ-ル,$P偕成社,$p1976.5,$b933,$z22cm,"
                       u"$tハラペコ,$$"_qs;

// Gives one result for both outcomes: the split fields when the row is built, or a single entry
// holding the code when it is refused. Entry 0 is therefore either the material number or the
// rejection code.
QStringList Fields(const MaterialRowRequest& r, const QString& holding = kHolding, const QString& basic = kBasic) {
  QString line;
  const int rc = BuildMaterialRow(r, holding, basic, line);
  return rc == 0 ? line.split(u',') : QStringList{QString::number(rc)};
}

TEST(MaterialRows, FieldsOfOneMaterial) {
  MaterialRowRequest r;
  r.materialNumber = 12;
  r.stateMark = 1;
  const QStringList f = Fields(r);
  ASSERT_EQ(f.size(), kMaterialLineFields);
  EXPECT_EQ(f[0], "000012");
  EXPECT_EQ(f[1], u"はらぺこ_あおむし"_qs);
  EXPECT_EQ(f[3], u"カール"_qs);
  // The month is padded, so that 1976.5 becomes 1976.05.
  EXPECT_EQ(f[5], "1976.05");
  EXPECT_EQ(f[6], "933");
  EXPECT_EQ(f[7], u"1:図書費"_qs);
  EXPECT_EQ(f[8], "2011/04/01");
  EXPECT_EQ(f[10], u"除籍"_qs);
  EXPECT_EQ(f[11], u"ハラペコ"_qs);
  EXPECT_EQ(f[14], u"カ-ル"_qs);
  EXPECT_EQ(f[25], "22cm");
  // The holding record's own $b value; field 6 above has the 933 of the basic record.
  EXPECT_EQ(f[31], "913");
  EXPECT_EQ(f[36], "77");
  EXPECT_EQ(f[46], "9");
  EXPECT_EQ(f[47], "2");
  r.materialNumber = 1000000;
  // The field stays six digits wide even for a seven-digit number.
  EXPECT_EQ(Fields(r)[0], "000000");
}

TEST(MaterialRows, RejectionCodes) {
  struct Case {
    std::function<void(MaterialRowRequest&)> set;
    int code;
  };
  // The shared holding has budget item 1:図書費. With budgetMatch 1 an equal code and a different
  // name are refused (-15); with 2 an equal name is enough although the codes are 3 and 1, and -16
  // means neither agreed.
  const Case cases[] = {
      {[](auto& r) { r.criteria.acceptYearFrom = 2012; r.criteria.acceptYearTo = 2013; }, -1},
      {[](auto& r) { r.criteria.acceptYearFrom = 2010; r.criteria.acceptYearTo = 2012; }, 0},
      {[](auto& r) { r.criteria.acceptKind = 2; }, -2},
      {[](auto& r) { r.criteria.separateShelving = 1; }, -3},
      {[](auto& r) { r.criteria.bookshop = 1; }, -4},
      {[](auto& r) { r.criteria.subject = 1; }, -5},
      {[](auto& r) { r.criteria.shelf = 1; }, -6},
      {[](auto& r) { r.criteria.loanCode = 2; }, -7},
      {[](auto& r) { r.kinds = 10; }, -10},
      {[](auto& r) { r.budgetCode = "2"; r.budgetName = "学級費"; }, -14},
      {[](auto& r) { r.budgetCode = "1"; r.budgetName = "学級費"; r.budgetMatch = 1; }, -15},
      {[](auto& r) { r.budgetCode = "3"; r.budgetName = "図書費"; r.budgetMatch = 2; }, 0},
      {[](auto& r) { r.budgetCode = "5"; r.budgetName = "雑誌費"; r.budgetMatch = 2; }, -16},
      {[](auto& r) { r.criteria.classFrom = 0; r.criteria.classTo = 900; }, -17},
      {[](auto& r) { r.criteria.publicationFrom = 1980; r.criteria.publicationTo = 2000; }, -18},
      {[](auto& r) { r.criteria.sizeCategory = 4; }, 0},
      {[](auto& r) { r.criteria.sizeCategory = 5; }, -25},
      {[](auto& r) { r.criteria.sizeCategory = 0; }, -19},
      {[](auto& r) { r.criteria.sizeCategory = 7; }, -20},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A new request each time, so a single case's settings are in force.
    MaterialRowRequest r;
    r.materialNumber = 12;
    c.set(r);
    EXPECT_EQ(Fields(r)[0], c.code == 0 ? QString("000012") : QString::number(c.code)) << "case " << i++;
  }
  // Unknown kind and budget item: left out of a run, kept when added by the user or when unknowns are taken.
  MaterialRowRequest r;
  // The kind is tested before the budget item: with neither known the answer is -8, and once $q1
  // is given the uncoded budget item brings -9.
  EXPECT_EQ(Fields(r, u",$Y図書費,$$"_qs)[0], "-8");
  EXPECT_EQ(Fields(r, u",$Y図書費,$q1,$$"_qs)[0], "-9");
  r.takeUnknown = true;
  EXPECT_EQ(Fields(r, u",$Y図書費,$$"_qs).size(), kMaterialLineFields);
  r.takeUnknown = false;
  r.mode = 1;
  EXPECT_EQ(Fields(r, u",$Y図書費,$$"_qs)[7], u"図書費"_qs);
  // Back to an extraction run, since mode 1 let the unknown kind through.
  r.mode = 0;
  r.kinds = 1;
  // The code tells which kind was refused: -10 for $q1 in the table above, then -11, -12 and -13
  // for $q2 to $q4.
  EXPECT_EQ(Fields(r, u",$Y1:a,$q2,$$"_qs)[0], "-11");
  EXPECT_EQ(Fields(r, u",$Y1:a,$q3,$$"_qs)[0], "-12");
  EXPECT_EQ(Fields(r, u",$Y1:a,$q4,$$"_qs)[0], "-13");
}

TEST(MaterialRows, SizeCategoriesAsTheStatisticsCountThem) {
  // Each category admits the sizes the collection statistics put under it; 99-style irregular sizes only 7.
  const std::tuple<int, const char*, int> cases[] = {
      {1, "13cm", 0}, {1, "14cm", -21}, {2, "15cm", 0}, {3, "18cm", 0}, {4, "19cm", 0}, {4, "23cm", -24},
      {5, "25cm", 0}, {6, "26cm", 0},   {6, "25cm", -26}, {7, "20*25cm", 0}, {6, "30×40", -26}, {0, "", 0}};
  // For categories 1 to 6 the refusals shown are -20 minus the category, so 23cm under 4 gives
  // -24.
  for (const auto& [d, z, code] : cases) EXPECT_EQ(CheckSizeCategory(d, QString::fromUtf8(z)), code) << d << " " << z;
}

TEST(MaterialRows, TenOrders) {
  QStringList lines;
  for (int n : {3, 1, 2}) {
    MaterialRowRequest r;
    r.materialNumber = n;
    QString line;
    // Number 3 gets 2014/1/1 and $G7; numbers 1 and 2 share 2014/1/5, with $G9 and $G8. The shared
    // date makes a tie, which order 2 settles by the lower number and order 3 by the higher. $Y1
    // and $q1 are needed because a default request refuses unknown kinds and budget items.
    BuildMaterialRow(r, QStringLiteral(",$Y1:a,$q1,$u2014/1/%1,$G%2,$$").arg(n == 3 ? 1 : 5).arg(10 - n), "", line);
    lines << line;
  }
  auto numbers = [](const QStringList& l) {
    QStringList out;
    // Six characters are the whole number field, which is zero-padded.
    for (const QString& s : l) out << s.left(6);
    return out;
  };
  EXPECT_EQ(numbers(SortExtractList(lines, 0)), (QStringList{"000001", "000002", "000003"}));
  EXPECT_EQ(numbers(SortExtractList(lines, 1)), (QStringList{"000003", "000002", "000001"}));
  EXPECT_EQ(numbers(SortExtractList(lines, 2)), (QStringList{"000003", "000001", "000002"}));
  EXPECT_EQ(numbers(SortExtractList(lines, 3)), (QStringList{"000002", "000001", "000003"}));  // higher first
  EXPECT_EQ(numbers(SortExtractList(lines, 8)), (QStringList{"000003", "000002", "000001"}));
}

}  // namespace
}  // namespace lx::holdinglists
