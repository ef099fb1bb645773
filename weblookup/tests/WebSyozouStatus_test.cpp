/*
 * Follows the holdings of other schools from the served texts to the rows shown, and a borrowing
 * request from its stamp to its files. The first test fetches a region list and one title's
 * holdings from a local server, then joins the holdings with a member table built by hand, once
 * for all regions and once for one. The second test needs no server: it checks stamp and address,
 * then writes the request's text and reads it back.
 */
#include "weblookup/WebSyozouStatus.h"

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/tests/TestServer.h"

namespace lx::weblookup {
namespace {

TEST(WebSyozouStatus, RegionsAndHoldingsFromTheService) {
  platform::test::TestServer server([](const platform::test::SeenRequest& r) {
    // The names go out in CP932, so the comparisons further down hold only if the fetch decodes
    // them.
    if (r.target == "/user/g1_TIIKI.txt")
      return platform::test::Answer{platform::test::HttpAnswer(200, platform::ToCp932(QStringLiteral("1,北地区,\r\n2,南地区,\r\n")))};
    if (r.target == "/data/067/20000067.txt")
      return platform::test::Answer{platform::test::HttpAnswer(
          200, "101,x,000012,3\r\n057,x,000099,0\r\n000,x,1,3\r\n157,x,000034,2\r\n999,x,000077,3\r\n"
               "057,x,000056,1\r\n102,x\r\n")};
    return platform::test::Answer{platform::test::HttpAnswer(404, "")};
  });
  const QString base = server.Url("/");
  QString text;
  ASSERT_EQ(FetchWebSyozouText(RegionListAddress(base, "g1"), text), 0);
  const QList<Region> regions = RegionsOfAnswer(text);
  // Two regions are served, but the list has three: `kAllRegions` comes first, which puts region 1
  // at index 1 and region 2 at index 2.
  ASSERT_EQ(regions.size(), 3);
  EXPECT_EQ(regions[0].name, kAllRegions);
  EXPECT_EQ(regions[2].name, QStringLiteral("南地区"));
  EXPECT_EQ(FetchWebSyozouText(RegionListAddress(base, "nobody"), text), -1);

  // Members: school 57 in region 1, 157 in region 2, 101 (the own school) in region 1. The first line of
  // the file is skipped; "57" must not be found inside "157".
  const QStringList memberLines = {QStringLiteral("head"), QStringLiteral("157,東小,2,南地区,"), QStringLiteral("57,西小,1,北地区,"),
                                   QStringLiteral("101,本校,1,北地区,")};
  GroupMembers members;
  members.insert(57, {QStringLiteral("西小"), "057", "1"});
  members.insert(157, {QStringLiteral("東小"), "157", "2"});
  members.insert(101, {QStringLiteral("本校"), "101", "1"});
  int index = -1;
  EXPECT_EQ(SelectRegion(memberLines, "57", regions, index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(SelectRegion(memberLines, "", regions, index), -1);
  // "5" is only the beginning of "57" and must not select that school either.
  EXPECT_EQ(SelectRegion(memberLines, "5", regions, index), -2);

  EXPECT_EQ(HoldingsAddress(base, "20000067"), base + "data/067/20000067.txt");
  ASSERT_EQ(FetchWebSyozouText(HoldingsAddress(base, "20000067"), text), 0);
  QString own;
  // Rows keep the order of the file: 101, 157, 057. The own school is marked with "*", and its
  // material number 000012 goes to `own`.
  const QList<HoldingRow> all = HoldingRows(text, members, 101, &regions[0], own);
  // The deleted line, school 0, the short line and school 999, which has no member line, give no row.
  ASSERT_EQ(all.size(), 3);
  EXPECT_EQ(all[0].school, "*101");
  EXPECT_EQ(all[0].status, QStringLiteral("貸出可能"));
  EXPECT_EQ(own, "000012");
  EXPECT_EQ(all[1].school, "157");
  EXPECT_EQ(all[1].status, QStringLiteral("閲覧のみ"));
  EXPECT_EQ(all[2].status, QStringLiteral("非公開"));
  // Region 1 drops school 157, which belongs to region 2, and leaves 101 and 057.
  const QList<HoldingRow> north = HoldingRows(text, members, 101, &regions[1], own);
  ASSERT_EQ(north.size(), 2);
  EXPECT_EQ(north[1].name, QStringLiteral("西小"));
}

TEST(WebSyozouStatus, StampsAndTheBorrowingRequest) {
  const QDateTime t(QDate(2014, 3, 5), QTime(9, 30));
  // The stamp is 14 for the year, 067 for the day with months counted as 31 days (2 * 31 + 5,
  // where the calendar has 64), and 0570 for the minutes (9 * 60 + 30).
  EXPECT_EQ(RequestStamp(t, true), "140670570Q");
  EXPECT_EQ(TodayText(t.date()), "2014/3/5");
  EXPECT_EQ(BorrowRequestAddress("http://h/", "057", "101&x=1", "140670570Q"),
            "http://h/upldmessagefile.php?ruser=057&suser=101%26x%3D1&dtm=140670570Q");
  platform::TestRoots roots;
  const QStringList text = BorrowRequestText(QStringLiteral("本校"), QStringLiteral("西小"), QStringLiteral("宇宙"), "000056", "2014/3/5");
  EXPECT_EQ(text[0], QStringLiteral("本校 から 西小様への借受依頼です。"));
  ASSERT_EQ(WriteWebMessageFile("101", "140670570Q", text), 0);
  QStringList back;
  ASSERT_EQ(platform::LoadTextLines(RequestFilePath("101", "140670570Q"), back), 0);
  EXPECT_EQ(back, text);
  // The school number becomes part of the file name, so one that holds a path is refused.
  EXPECT_EQ(WriteWebMessageFile("../x", "1", text), -1);
  EXPECT_EQ(KeepSentRequest("101", "140670570Q", text), 0);
  EXPECT_EQ(platform::LoadTextLines(QStringLiteral("C:\\LX4WEBTMP\\sendBOX\\101msg140670570Q.txt"), back), 0);
}

}  // namespace
}  // namespace lx::weblookup
