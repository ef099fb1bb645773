// The help-center search, its topics and the purpose search; and the help data the suite ships.
#include "menus/HelpCenter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::menus {
namespace {

// The result is the word count, or -1 when the text is empty. A separator decides how the text is
// cut: with a blank in it, "本 貸出" gives 本 and 貸出, the second left whole.
TEST(HelpCenter, WordsOfTheEnteredText) {
  QStringList w;
  EXPECT_EQ(SplitSearchWords(QString(), w), -1);
  EXPECT_EQ(SplitSearchWords(QStringLiteral("本 貸出"), w), 2);
  EXPECT_EQ(SplitSearchWords(QStringLiteral("貸出"), w), 2);  // no separator: one word per character
  EXPECT_EQ(w, (QStringList{QStringLiteral("貸"), QStringLiteral("出")}));
  // Neighbouring separators are not merged: "a//b" gives a, an empty word and b, so three.
  EXPECT_EQ(SplitSearchWords(QStringLiteral("a//b"), w), 3);
  EXPECT_EQ(SplitSearchWords(QStringLiteral("返却／延滞　督促"), w), 3);
  // Without a separator 300 characters would make 300 words; the count stops at 200.
  EXPECT_EQ(SplitSearchWords(QString(300, QLatin1Char('x')), w), 200);
}

TEST(HelpCenter, TopicsAreRankedByTheShareOfWordsTheyHold) {
  // A topic line holds title, topic number, key word, explanation, glossary and menus. The last
  // line is cut short, and none of the searches below returns it.
  const QStringList index{QStringLiteral("貸出の方法,12,貸出,カウンターで貸し出す,貸出:3/目録:12x/誤り,201/0/700/x/202"),
                          QStringLiteral("本の登録,13,登録,新しい本を登録する,,101"),
                          QStringLiteral("返却と出力,14,返却,返却の操作,,"),
                          QStringLiteral("短い,15,")};
  QStringList results;
  // With two words, 貸出 stands only in topic 12 and 本 only in topic 13, so each rates 1 of 2, which
  // is 50%. The rate replaces the title as first field and is padded to three digits.
  EXPECT_EQ(SearchHelpCenter(index, QStringLiteral("本 貸出"), results), 2);
  // One rate: in descending order of the line text.
  EXPECT_EQ(results[0], QStringLiteral(" 50%,12,貸出,カウンターで貸し出す,貸出:3/目録:12x/誤り,201/0/700/x/202,"));
  EXPECT_EQ(results[1], QStringLiteral(" 50%,13,登録,新しい本を登録する,,101,"));
  // Topic 14 does not hold the word 貸出, but its title 返却と出力 holds 出, one of the two single
  // characters.
  EXPECT_EQ(SearchHelpCenter(index, QStringLiteral("貸出"), results), 2);  // 貸 and 出: 100 and 50
  EXPECT_TRUE(results[0].startsWith(QStringLiteral("100%,12,")));
  EXPECT_TRUE(results[1].startsWith(QStringLiteral(" 50%,14,")));
  EXPECT_EQ(SearchHelpCenter(index, QStringLiteral("予約"), results), 0);
  EXPECT_EQ(SearchHelpCenter(index, QString(), results), -1);

  // Parsing takes a line as the search returns it. "12x" is read as 12, the entry without a colon
  // is dropped, and of 201/0/700/x/202 only 201 and 202 remain.
  HelpTopic t;
  ASSERT_EQ(ParseHelpTopic(QStringLiteral(" 50%,12,貸出,カウンターで貸し出す,貸出:3/目録:12x/誤り,201/0/700/x/202,"), t), 0);
  EXPECT_EQ(t.topicNumber, QStringLiteral("12"));
  ASSERT_EQ(t.glossary.size(), 2);
  EXPECT_EQ(t.glossary[1], (QPair<QString, int>{QStringLiteral("目録"), 12}));
  EXPECT_EQ(t.menus, (QList<int>{201, 202}));
  EXPECT_EQ(ParseHelpTopic(QStringLiteral("1,2,3"), t), -2);
}

TEST(HelpCenter, PurposeSearchOffersUpToNineMenus) {
  // The text 本を matches the first two purposes; the repeated 201 and the numbers 0 and 700 are
  // left out, and the order of the index is kept. An empty text matches every purpose, and the
  // menus then stop at nine.
  const QStringList index{QStringLiteral("本を貸す,201,202,201"), QStringLiteral("本を登録する,101,0,700"),
                          QStringLiteral(",999"), QStringLiteral("利用者を登録する,204,206,207,301,302,303,304,401,402,403")};
  EXPECT_EQ(FilterMenusByPurpose(index, QStringLiteral("本を")), (QList<int>{201, 202, 101}));
  EXPECT_EQ(FilterMenusByPurpose(index, QString()).size(), 9);
  EXPECT_TRUE(FilterMenusByPurpose(index, QStringLiteral("予約")).isEmpty());
}

// The help data installed with the suite: every topic line is usable, names a topic file and glossary
// entries that exist, and the purpose index names menus of the menu list.
TEST(HelpCenter, TheShippedHelpDataIsComplete) {
  const QString data = QStringLiteral(LX_MENUS_DATA_DIR);
  QStringList index;
  ASSERT_EQ(platform::LoadTextLines(data + QStringLiteral("/helpcenter/helpcenter.txt"), index), 0);
  ASSERT_GE(index.size(), 10);
  for (const QString& line : index) {
    const QStringList f = platform::SplitCommaText(line);
    ASSERT_GE(f.size(), 6) << line.toStdString();
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/helpcenter/") + f[1] + QStringLiteral(".txt"))) << line.toStdString();
    HelpTopic t;
    // The title is swapped for a rate, because the parser expects a search result and not a raw
    // index line.
    ASSERT_EQ(ParseHelpTopic(QStringLiteral("100%,") + QStringList(f.mid(1)).join(QLatin1Char(',')), t), 0);
    EXPECT_FALSE(t.menus.isEmpty()) << line.toStdString();
    for (const auto& g : t.glossary)
      EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/helpcenter/YOGO/Y%1.txt").arg(g.second))) << line.toStdString();
  }
  QStringList purposes;
  ASSERT_EQ(platform::LoadTextLines(data + QStringLiteral("/menuindex.csv"), purposes), 0);
  ASSERT_GE(purposes.size(), 10);
  // On an empty result value(0) yields 0, so the test fails here instead of reading past the list.
  EXPECT_EQ(FilterMenusByPurpose(purposes, QStringLiteral("貸出")).value(0), 201);
}

}  // namespace
}  // namespace lx::menus
