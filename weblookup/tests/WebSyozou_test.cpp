/*
 * Checks how holdings are registered with the web service: the preparation of the request address,
 * the pending list on disk, the real-time request with its confirmation, and the settings written
 * back to school.txt. Prepared() turns fixed school values into a WebSyozouState, which
 * RegisterWebSyozou then takes together with an `open` function that only records addresses, so a
 * test can count and compare what would have been opened. Confirmations are read from pages the
 * test puts on the fixture's server, and the result code depends on whether the expected line is
 * found there.
 */
#include <QDir>
#include <QFile>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SettingsText.h"
#include "weblookup/WebSyozou.h"
#include "weblookup/tests/WebFixture.h"

namespace lx::weblookup::test {
namespace {

class WebSyozouTest : public WebFixture {
 protected:
  // The one-second wait after opening the request passes at once on the test clock.
  WebSyozouTest() { platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0))); }
  // The test clock is set outside this object, so it has to be cleared here or later tests would
  // run on it too.
  ~WebSyozouTest() override { platform::ClearTestClock(); }
  // `confirm` decides what RegisterWebSyozou does after opening the request: 1 makes it look for
  // the registered line on the server, 0 lets it return without looking.
  WebSyozouState Prepared(int confirm) {
    frame::SchoolValues school;
    school.schoolNumberText = QStringLiteral("0123");
    school.webId = QStringLiteral("WEBID9");
    school.webAddress = server.Url(QStringLiteral("/syozou/"));
    school.webIdPresent = school.webAddressPresent = true;
    school.groupName = QStringLiteral("北区 小学校");
    school.webMode = QStringLiteral("1");
    school.webConfirm = confirm;
    WebSyozouState s;
    EXPECT_EQ(PrepareWebSyozouUrl(school, s), 0);
    return s;
  }
  // Gives the raw bytes of the pending list, so that the comparison also covers the CR LF at each
  // line's end.
  QByteArray Pending() const {
    QByteArray b;
    platform::ReadWholeFile(roots.local() + QStringLiteral("/lx4webtmp/websyozou.txt"), b);
    return b;
  }
};

TEST_F(WebSyozouTest, PrepareReadsTheModeAndNeedsIdAndAddress) {
  const WebSyozouState s = Prepared(1);
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.confirm, 1);
  EXPECT_EQ(s.schoolCode, u"0123,WEBID9");
  EXPECT_EQ(s.baseUrl, server.Url(QStringLiteral("/syozou/websyozou.cgi?&fn1=")));
  // An address without a web ID is refused with -1, and the state keeps its mode 0.
  frame::SchoolValues school;
  school.webAddress = QStringLiteral("http://x/");
  school.webAddressPresent = true;
  WebSyozouState none;
  EXPECT_EQ(PrepareWebSyozouUrl(school, none), -1);
  EXPECT_EQ(none.mode, 0);
  EXPECT_EQ(WebSyozouModeForKind(3), 3);
  EXPECT_EQ(WebSyozouModeForKind(4), 0);
}

TEST_F(WebSyozouTest, QueueAppendsOneLinePerHolding) {
  int level = -1;
  EXPECT_EQ(QueueWebSyozou({QStringLiteral("7601234"), QString(), QStringLiteral("000123"), QStringLiteral("30")}, level), 0);
  EXPECT_EQ(level, 30);
  EXPECT_EQ(QueueWebSyozou({QString(), QStringLiteral("000012345678"), QStringLiteral("000124"), QString()}, level), 0);
  EXPECT_EQ(level, 0);
  // A holding with neither ID still returns 0 but adds no line: the list below ends with 000124,
  // and 000125 is missing.
  EXPECT_EQ(QueueWebSyozou({QString(), QString(), QStringLiteral("000125"), QStringLiteral("10")}, level), 0);
  EXPECT_EQ(Pending(), "034,7601234,000123,30\r\n078,000012345678,000124,\r\n");
}

TEST_F(WebSyozouTest, RealTimeRequestAndConfirmation) {
  const WebSyozouState s = Prepared(1);
  QStringList opened;
  auto open = [&](const QString& a) { opened << a; };
  int level = -1;
  QString message, sendUrl;
  const WebSyozouItem item{QStringLiteral("76012345"), QString(), QStringLiteral("000123"), QStringLiteral("30")};

  // The wanted line stands second, behind another school's, so the search must go past lines that
  // do not match. The folder follows the ID: eight digits use 045, while the seven digits in the
  // queue test use 034.
  Serve("/syozou/data/045/76012345.txt", QStringLiteral("0999,X,000001,10\r\n0123,WEBID9,000123,30\r\n"));
  EXPECT_EQ(RegisterWebSyozou(web, s, item, open, level, message, sendUrl), 0);
  EXPECT_EQ(level, 30);
  EXPECT_EQ(sendUrl, server.Url(QStringLiteral("/syozou/data/045/76012345.txt")));
  ASSERT_EQ(opened.size(), 1);
  // The comma of the school code and the blank of the group name are percent-encoded (%2C, %20).
  EXPECT_EQ(opened[0], s.baseUrl + QStringLiteral("045&id=76012345&schtch=0123%2CWEBID9&dn=000123&dt=30&ugroup=") +
                           QStringLiteral("%E5%8C%97%E5%8C%BA%20%E5%B0%8F%E5%AD%A6%E6%A0%A1"));

  pages.clear();
  EXPECT_EQ(RegisterWebSyozou(web, s, item, open, level, message, sendUrl), -3);  // the service did not take it

  WebSyozouState unreachable = s;
  // Only webAddress changes; baseUrl still holds the old address. The request is therefore opened
  // as before, and it is the confirmation that ends in -4.
  unreachable.webAddress = QStringLiteral("ftp://x/");
  EXPECT_EQ(RegisterWebSyozou(web, unreachable, item, open, level, message, sendUrl), -4);

  EXPECT_EQ(RegisterWebSyozou(web, s, {QStringLiteral("7601234"), QString(), QStringLiteral("1"), QString()}, open,
                              level, message, sendUrl), -1);
  EXPECT_EQ(message, u"全国書誌IDの値が不正のため\nWebに登録できません！");
  EXPECT_EQ(RegisterWebSyozou(web, s, {QString(), QString(), QStringLiteral("1"), QString()}, open, level, message,
                              sendUrl), -2);
  EXPECT_EQ(message, u"OPACに書誌IDがないため\nWebに登録できません！");
  // The three are the confirmed request, the one not taken (-3) and the one that could not be
  // confirmed (-4): opening comes before the confirmation, and the ID checks come before opening.
  EXPECT_EQ(opened.size(), 3);  // the refused ones opened nothing

  // Without confirmation the request is only opened.
  const WebSyozouState quiet = Prepared(0);
  // No page is served since the clear above, so a confirmation would give -3; the 0 shows that
  // none was tried.
  EXPECT_EQ(RegisterWebSyozou(web, quiet, {QString(), QStringLiteral("000012345678"), QStringLiteral("1"), QString()},
                              open, level, message, sendUrl), 0);
  EXPECT_TRUE(opened.last().contains(QStringLiteral("fn1=078&id=000012345678&"))) << opened.last().toStdString();
  EXPECT_TRUE(opened.last().contains(QStringLiteral("&dt=&ugroup=")));
  EXPECT_EQ(level, 0);
}

TEST_F(WebSyozouTest, SavingTheModeRewritesOrAppendsCodes11And15) {
  // With no school.txt there yet, the update fails with -1.
  EXPECT_EQ(UpdateSchoolTxtRecords(session, 2, 1), -1);
  QDir(roots.data()).mkpath(QStringLiteral("LXBASEGYO/LXI"));
  const QString path = roots.data() + QStringLiteral("/LXBASEGYO/LXI/school.txt");
  ASSERT_EQ(platform::SaveTextLines(path, {QStringLiteral("0,0123"), QStringLiteral("11,1"), QStringLiteral("13,http://x/")}), 0);
  EXPECT_EQ(UpdateSchoolTxtRecords(session, 2, 1), 0);
  QStringList lines;
  platform::LoadTextLines(path, lines);
  // Code 11 is rewritten in its place from 1 to 2, code 13 stays as it was, and the absent code 15
  // is appended at the end.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("0,0123"), QStringLiteral("11,2"), QStringLiteral("13,http://x/"),
                                QStringLiteral("15,1")}));
}

}  // namespace
}  // namespace lx::weblookup::test
