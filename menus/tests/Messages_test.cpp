// Messages between schools without a window: time stamps, listings, addresses, replies, register fields.
#include "menus/Messages.h"

#include <gtest/gtest.h>

namespace lx::menus {
namespace {

// A stamp is two digits of year, three of day and four of minutes since midnight. The day counts
// 31 for each earlier month: 31 December is 11 * 31 + 31 = 372, not 365, and 10:30 is 10 * 60 + 30
// = 630.
TEST(Messages, TimeStampsAndTheirDates) {
  struct Case {
    QDateTime when;
    const char* stamp;
    const char* date;
  } cases[] = {
      {QDateTime(QDate(2017, 1, 15), QTime(10, 30)), "170150630", "17/01/15/10:30"},
      {QDateTime(QDate(2017, 1, 31), QTime(23, 59)), "170311439", "17/01/31/23:59"},
      {QDateTime(QDate(2017, 12, 31), QTime(0, 0)), "173720000", "17/12/31/00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeMessageTimeStamp(c.when), QString::fromLatin1(c.stamp));
    EXPECT_EQ(MessageDateText(QString::fromLatin1(c.stamp)), QString::fromLatin1(c.date));
  }
  EXPECT_EQ(MessageDateText(QStringLiteral("99999")), QStringLiteral("00/00/00/00:00"));
  // Day 373 lies past the highest possible 372, so month, day and time all become zero although
  // the year 99 is still shown.
  EXPECT_EQ(MessageDateText(QStringLiteral("993730001")), QStringLiteral("99/00/00/00:00"));
}

// A name ends at its first ".txt" and one that could leave its folder is passed over: a departure, listed in
// docs/ARCHITECTURE.md (ruling "Names from outside").
TEST(Messages, ListingsGiveEntriesAndPassOverNamesThatCouldLeaveTheirFolder) {
  // The first field is matched as a number with the six digits that open a file name, so 000007
  // finds school 7.
  const QStringList schools{QStringLiteral("1,東小学校,1,北,"), QStringLiteral("7,西小学校,1,北,")};
  const QString listing = QStringLiteral(
      "<li>000007msg170150630A.txt</li>\r\n000001msg170150631Q.txt\r\n000000msg170150600.txt\r\n"
      "000009msg170150601.txt\r\n../a/msg170150600.txt\r\nreadme.html\r\n");
  EXPECT_EQ(ParseMessageListing(listing, false, schools),
            (QStringList{QStringLiteral("17/01/15/10:30,西小学校,000007,貸与回答,000007msg170150630A.txt"),
                         QStringLiteral("17/01/15/10:31,東小学校,000001,借受照会,000001msg170150631Q.txt"),
                         QStringLiteral("17/01/15/10:00,ＱＶＮから,000000,通常連絡,000000msg170150600.txt"),
                         QStringLiteral("17/01/15/10:01,???,000009,通常連絡,000009msg170150601.txt")}));
  // Every message of the all-users folder is a notice to everybody.
  EXPECT_TRUE(ParseMessageListing(QStringLiteral("000001msg170150631Q.txt"), true, schools)[0].contains(
      QStringLiteral(",全体連絡,")));
  // The name holds no plain slash, but %2F would turn into one once decoded, so it is refused as
  // well.
  EXPECT_FALSE(IsSafeMessageName(QStringLiteral("..%2Fmsg.txt")));
  // Values are percent-encoded in every address.
  EXPECT_EQ(MessageAddress(QStringLiteral("http://s/"), QStringLiteral("000005"), QStringLiteral("a b.txt")),
            QStringLiteral("http://s/msg/000005/a%20b.txt"));
  // An "&" must become %26, or it could be taken for a separator in the address.
  EXPECT_EQ(SchoolListAddress(QStringLiteral("http://s/"), QStringLiteral("みどり&1")),
            QStringLiteral("http://s/user/%E3%81%BF%E3%81%A9%E3%82%8A%261.txt"));
  EXPECT_EQ(UploadAddress(QStringLiteral("http://s/"), QStringLiteral("000001"), QStringLiteral("000005"),
                          QStringLiteral("170150630A")),
            QStringLiteral("http://s/upldmessagefile.php?ruser=000001&suser=000005&dtm=170150630A"));
  EXPECT_EQ(SixDigits(QStringLiteral("001")), QStringLiteral("000001"));
  // Seven digits do not fit, and the result is empty rather than cut, since a cut number could
  // name another school.
  EXPECT_EQ(SixDigits(QStringLiteral("1234567")), QString());
}

TEST(Messages, RepliesAndTheTextAfterALabel) {
  const QStringList m{QStringLiteral("借受のお願い"), QStringLiteral("対象資料：ぐりとぐらのえんそくとおおきなかぶとはらぺこあおむし"),
                      QStringLiteral("分類番号：E")};
  // With the heading wanted, the first line of the message is replaced by it and the others are
  // quoted. Without it, the first line is quoted too.
  EXPECT_EQ(ReplyLines(m, true, QStringLiteral("みどり小"), QStringLiteral("東小")),
            (QStringList{QStringLiteral("みどり小から東小への返信です。"), QStringLiteral(" > ") + m[1],
                         QStringLiteral(" > 分類番号：E")}));
  EXPECT_EQ(ReplyLines(m, false, QString(), QString())[0], QStringLiteral(" > 借受のお願い"));
  // The label is 5 characters long, and the text after it is cut to 20 characters to suit a
  // register field.
  EXPECT_EQ(TextAfterLabel(m, QStringLiteral("対象資料：")), m[1].mid(5, 20));
  EXPECT_EQ(TextAfterLabel(m, QStringLiteral("分類番号：")), QStringLiteral("E"));
  EXPECT_EQ(TextAfterLabel(m, QStringLiteral("登録番号：")), QString());
}

}  // namespace
}  // namespace lx::menus
