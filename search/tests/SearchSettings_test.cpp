#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include "search/SearchSettings.h"
#include "search/tests/SearchFixture.h"
#include "frame/TanmatuSettings.h"
#include "platform/TwoPcShare.h"

namespace lx::search {
namespace {

class SearchSettingsTest : public test::SearchTest {
 protected:
  QString File() { return Local("LX4LENV/ltanmatu.txt"); }
};

TEST_F(SearchSettingsTest, LoadDefaultsAndAllowedValues) {
  SearchSettingsTable t;
  SearchOptions o;
  EXPECT_EQ(LoadSkensakuTerminalSettings(t, o), -1);

  PutLines(File(), {QStringLiteral("0,7,"), QStringLiteral("19,1,"), QStringLiteral("45,1,"), QStringLiteral("41,200,"),
                    QStringLiteral("42,66,")});
  ASSERT_EQ(LoadSkensakuTerminalSettings(t, o), 0);
  EXPECT_EQ(o.terminalNumber, 7);
  EXPECT_EQ(o.touchMode, 1);
  EXPECT_EQ(o.maxHits, 1000);  // 200 is not offered
  EXPECT_EQ(o.threshold, 66);
  EXPECT_TRUE(o.fullTextStart);  // no line 43
  EXPECT_FALSE(o.synonyms);
  EXPECT_TRUE(o.holdingRecords);
  EXPECT_TRUE(o.kanaDictionary);
  EXPECT_TRUE(o.compoundDictionary);
  EXPECT_FALSE(o.singleKanjiDictionary);
  EXPECT_FALSE(o.kanaExtension);
  EXPECT_EQ(ShowSearchModes(t), QStringLiteral("全文検索/個別館/"));

  SearchSettingsTable t2;
  SearchOptions o2;
  PutLines(File(), {QStringLiteral("0,1,"), QStringLiteral("43,0,"), QStringLiteral("44,1,"), QStringLiteral("46,1,"),
                    QStringLiteral("45,0,1,0,1,1,")});
  ASSERT_EQ(LoadSkensakuTerminalSettings(t2, o2), 0);
  EXPECT_EQ(o2.maxHits, 0);
  EXPECT_EQ(o2.threshold, 0);
  EXPECT_FALSE(o2.fullTextStart);
  EXPECT_EQ(ShowSearchModes(t2), QStringLiteral("ｲﾝﾃﾞｯｸｽ検索/類語検索/自動区切り/単語辞書/単漢字辞書/カナ拡張/"));
}

TEST_F(SearchSettingsTest, SaveKeepsOtherLinesAndWritesTheSwitches) {
  PutLines(File(), {QStringLiteral("0,3,"), QStringLiteral("12,a,,b,"), QStringLiteral("45,1,"), QStringLiteral("46,1,"),
                    QStringLiteral("48,1,"), QStringLiteral("250,other,"), QStringLiteral("30,1,2,3,4,5,6,7,8,9,10,11,")});
  SearchSettingsTable t;
  SearchOptions o;
  ASSERT_EQ(LoadSkensakuTerminalSettings(t, o), 0);
  o.oneCharWords = false;
  // Meanwhile the terminal settings program changes the terminal number and the touch mode.
  PutLines(File(), {QStringLiteral("0,4,"), QStringLiteral("12,a,,b,"), QStringLiteral("45,1,"), QStringLiteral("46,1,"),
                    QStringLiteral("48,1,"), QStringLiteral("250,other,"), QStringLiteral("30,1,2,3,4,5,6,7,8,9,10,11,"),
                    QStringLiteral("19,1,")});
  ASSERT_EQ(SaveSkensakuTerminalSettings(session_, t, o), 0);
  // The codes the save changed are rewritten in place or appended; every other line stays as it is now.
  EXPECT_EQ(GetLines(File()),
            (QStringList{QStringLiteral("0,4,"), QStringLiteral("12,a,,b,"), QStringLiteral("45,1,"),
                         QStringLiteral("46,1,"), QStringLiteral("48,0,0,"), QStringLiteral("250,other,"),
                         QStringLiteral("30,1,2,3,4,5,6,7,8,9,10,11,"), QStringLiteral("19,1,"), QStringLiteral("41,0,"),
                         QStringLiteral("42,0,"), QStringLiteral("43,1,"), QStringLiteral("44,0,"), QStringLiteral("47,0,0,")}))
      << GetLines(File()).join('|').toStdString();

  session_.readOnly = true;
  EXPECT_EQ(SaveSkensakuTerminalSettings(session_, t, o), -1);
}

// A save of the search switches by a program of terminal 1 whose share stalls between its new copy of the
// terminal file and the rename, past the take-over age, while another program (terminal 2, on the other
// mount of one folder) takes the lock over and saves its own: terminal 1 writes nothing and the file keeps
// the other's bytes.
TEST(SearchSettingsOnTwoPcs, ASaveStalledPastTheTakeOverAgeKeepsTheOthersFile) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  QDir().mkpath(share.back() + QStringLiteral("/terminal/LX4LENV"));
  const QString file = share.back() + QStringLiteral("/terminal/LX4LENV/ltanmatu.txt");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0,1,\r\n41,1000,\r\n");
  }
  // The terminal file on the share too, so that the stall stops its write.
  const auto become = [&](int pc) {
    share.BecomePc(pc);
    qputenv("LX_LOCAL_ROOT", QFile::encodeName(share.mount(pc) + QStringLiteral("/terminal")));
  };
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  const auto save = [&](int terminal, int maxHits) {
    s.terminalNumber = terminal;
    SearchSettingsTable t;
    SearchOptions o;
    LoadSkensakuTerminalSettings(t, o);
    o.terminalNumber = terminal;
    o.maxHits = maxHits;
    return SaveSkensakuTerminalSettings(s, t, o);
  };
  become(1);
  QFile f(file);
  QByteArray other;
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      share.back() + QStringLiteral("/terminal/LX4LENV"), [&] { return save(1, 100); },
      [&] {
        become(2);
        EXPECT_EQ(save(2, 50), 0);  // after the take-over age
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        other = f.readAll();
        f.close();
      });
  EXPECT_EQ(pc1, -2);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), other);
  EXPECT_TRUE(other.contains("\r\n41,50,\r\n")) << other.constData();
}

}  // namespace
}  // namespace lx::search
