// A book as the registration window stores it is found by the catalogue search at once, by the same index
// lines a rebuild of the index gives it.
#include <gtest/gtest.h>

#include <QDirIterator>

#include <functional>
#include <vector>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "search/IndexSearch.h"
#include "search/tests/SearchFixture.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/EntryState.h"
#include "store/registration/RegistrationDesk.h"
#include "index/IndexRebuild.h"

namespace lx::search {
namespace {

class RegisteredBook : public test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    platform::SetTestClock(QDateTime(QDate(2016, 9, 21), QTime(10, 0)));
    QDir().mkpath(Data(QStringLiteral("LXBASEGYO/HAITA")));
    // Three fixed words; a registration and a rebuild both take every one of them.
    PutLines(Data(QStringLiteral("LXBASEGYO/LXI/kana_zisyo.txt")),
             {QStringLiteral("ふしぎ,みどり,わくわく")});
    desk.session.terminalNumber = 1;
    desk.session.lockMode = 3;
    desk.session.lockWait = 1;
    store::LoadIndexWordSettings(desk);
  }
  void TearDown() override {
    platform::ClearTestClock();
    SearchTest::TearDown();
  }

  // Registers material `number` with the form `fill` gives it, over the school's usual code tables.
  void Register(int number, const std::function<void(store::RegistrationForm&)>& fill) {
    store::EntryState st;
    ASSERT_EQ(store::ReadEbase(st), 0);
    st.materialNumber = number;
    ASSERT_GE(store::ReadZentorySlot(st, number), 0);
    if (st.place < 0) ASSERT_GE(store::AllocateSentorySlot(desk.session, st, st.lastPlaceFile), 0);
    else st.correctionMode = true;
    store::RegistrationForm& f = desk.form;
    f = store::RegistrationForm{};
    f.Eznum = QString::number(number);
    f.CBsiryou.text = QStringLiteral("1:一般書");
    f.CBhimoku.text = QStringLiteral("1:図書費");
    f.Ekprice = QStringLiteral("1000");
    f.Eukey = QStringLiteral("2016/09/21");
    fill(f);
    store::RegistrationContext context = store::DeskRegistrationContext(desk, {});
    store::RegistrationSteps steps;
    ASSERT_EQ(store::RegisterEntry(f, st, desk.values, context, 0, &steps), store::kRegistered);
    EXPECT_EQ(steps.indexWordsFailed, 0);
    frame::WaitForLocksLetGo();
  }
  // Registers material 1 with the form's title and reading as typed (half-width blanks and all).
  void Register(const QString& title, const QString& reading) {
    Register(1, [&](store::RegistrationForm& f) {
      f.EbookN = title;
      f.EbookY = reading;
      f.EwriterN = QStringLiteral("山田 太郎");
      f.Ebunrui = QStringLiteral("913");
    });
  }

  // The index as a rebuild of materials 1..last leaves it, after clearing it.
  std::string RebuiltLines(int last, const index::RebuildOptions& options = {}) {
    index::IndexDictionaries dictionaries;
    index::LoadIndexDictionaries(dictionaries);
    QStringList errors, unadopted;
    index::RebuildCounters counters;
    index::ClearSearchIndex(desk.session);
    index::RebuildIndexRange(desk.session, 1, last, options, dictionaries, errors, unadopted, counters);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return IndexLines();
  }

  // Every line of every index word file, with its file, sorted.
  std::string IndexLines() {
    QStringList lines;
    QDirIterator it(Data(QStringLiteral("LXBASEIDX")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      for (const QString& l : GetLines(path)) lines << path.mid(Data(QString()).size()) + QLatin1Char(' ') + l;
    }
    lines.sort();
    return lines.join(QLatin1Char('\n')).toStdString();
  }

  // The numbers the index search finds for a word, as one text.
  std::string Found(const QString& word) {
    SearchState s = test::PlainState();
    PrepareSearch(s, word, false);
    return s.hits.zn.join(QLatin1Char(',')).toStdString();
  }

  store::RegistrationDesk desk;
};

TEST_F(RegisteredBook, IsFoundByEachWordOfItsTitleAndReadingAndHoldsTheLinesOfARebuild) {
  Register(QStringLiteral("みどりの森のふしぎ"), QStringLiteral("ミドリ ノ モリ ノ フシギ"));
  for (const QString& word : {QStringLiteral("フシギ"), QStringLiteral("モリ"), QStringLiteral("ミドリノモリ"),
                              QStringLiteral("山田太郎"), QStringLiteral("太郎")})
    EXPECT_EQ(Found(word), "000001") << word.toStdString();

  const std::string registered = IndexLines();
  EXPECT_EQ(registered, RebuiltLines(1));
}

// Record shapes of a school's collection, each word kind and dictionary in play: a book registered twice
// (a correction), its words merged into the lines already there.
const std::vector<std::function<void(store::RegistrationForm&)>>& SchoolBooks() {
  static const std::vector<std::function<void(store::RegistrationForm&)>> books = {
      [](store::RegistrationForm& f) {  // two authors with readings, an NDC class, an ISBN, a national number
        f.EbookN = QStringLiteral("はらぺこあおむし : 改訂版");
        f.EbookY = QStringLiteral("ハラペコ アオムシ");
        f.EwriterN = QStringLiteral("カール，エリック");
        f.EwriterY = QStringLiteral("カール，エリック");
        f.Ewriter2N = QStringLiteral("森　比左志");
        f.Ewriter2Y = QStringLiteral("モリ　ヒサシ");
        f.Ebunrui = QStringLiteral("E");
        f.Eisbn = QStringLiteral("978-4-03-328010-1");
        f.Ezenkoku = QStringLiteral("21234567");
        f.EpubN = QStringLiteral("偕成社");
        f.EpubY = QStringLiteral("1976.5");
      },
      [](store::RegistrationForm& f) {  // subject headings and classification keywords in the related items
        f.EbookN = QStringLiteral("昆虫図鑑について");
        f.EbookY = QStringLiteral("コンチュウ ズカン ニ ツイテ");
        f.EkenmeiN = QStringLiteral("昆虫 -- 標本／写真");
        f.EkenmeiY = QStringLiteral("コンチュウ -- ズカン");
        f.Ekanren = QStringLiteral("分類キーワード:昆虫－動物//");
        f.Ebunrui = QStringLiteral("K486");
        f.Ebunrui2 = QStringLiteral("486.1");
      },
      [](store::RegistrationForm& f) {  // a series, contents with bracket phrases, numbers with counters, a lone kanji
        f.EbookN = QStringLiteral("犬と猫の本");
        f.Ebook2N = QStringLiteral("2016年3月の本");
        f.EsrN = QStringLiteral("かがくのとも (123)");
        f.EsrY = QStringLiteral("カガク ノ トモ");
        f.Mnaiyou = QStringLiteral("「ふしぎな犬」の話。2016年3月号から。虫");
        f.Mtyuuki = QStringLiteral("注記の文");
        f.EwriterN = QStringLiteral("夏目，漱石，1867-1916");
        f.Egenbo = QStringLiteral("A123");
        f.Etuika = QStringLiteral("追加の情報");
      },
  };
  return books;
}

TEST_F(RegisteredBook, EveryShapeOfBookHoldsTheLinesOfARebuildAlsoWhenRegisteredAgain) {
  PutLines(Data(QStringLiteral("LXBASEGYO/LXI/hukugougo_zisyo.txt")), {QStringLiteral("昆虫図鑑/図鑑")});
  PutLines(Data(QStringLiteral("LXBASEGYO/LXI/del_zisyo.txt")), {QStringLiteral("について")});
  PutLines(Data(QStringLiteral("LXBASEGYO/LXI/tankanji_zisyo.txt")), {QStringLiteral("犬"), QStringLiteral("虫")});
  store::LoadIndexWordSettings(desk);
  const auto& books = SchoolBooks();
  for (size_t i = 0; i < books.size(); ++i) Register(static_cast<int>(i) + 1, books[i]);
  Register(1, books[0]);
  const std::string registered = IndexLines();
  EXPECT_EQ(registered, RebuiltLines(static_cast<int>(books.size())));
  for (const QString& word : {QStringLiteral("図鑑"), QStringLiteral("標本"), QStringLiteral("写真")})
    EXPECT_EQ(Found(word), "000002") << word.toStdString();
  for (const char* line : {" 1,9784033280101,1", " 1,726.6,1", " 2,486.1,1", " 2,動物,1", " 3,2016年3月号,1", " 3,虫＊,1"})
    EXPECT_NE(registered.find(line), std::string::npos) << line;
}

TEST_F(RegisteredBook, WithItemsSwitchedOnAndOffHoldsTheLinesOfARebuildOfTheChosenItems) {
  store::IndexSettings& on = desk.indexSettings;
  on.on[store::kIndexTitleReading] = false;
  on.on[store::kIndexAuthorReading] = false;
  on.on[store::kIndexIsbn] = false;
  on.on[store::kIndexPublisher] = true;
  on.on[store::kIndexNote] = true;
  on.on[store::kIndexLedger] = true;
  on.on[store::kIndexAcceptDate] = true;
  on.on[store::kIndexAdditional] = true;
  const auto& books = SchoolBooks();
  for (size_t i = 0; i < books.size(); ++i) Register(static_cast<int>(i) + 1, books[i]);
  const std::string registered = IndexLines();
  // The builder's panel with the same items ticked, named by its own codes.
  index::RebuildOptions chosen;
  chosen.selectItems = true;
  chosen.items[index::kItemTitleReading] = false;
  chosen.items[index::kItemAuthorReading] = false;
  chosen.items[index::kItemIsbn] = false;
  for (const int item : {index::kItemPublisher, index::kItemNote, index::kItemLedger, index::kItemAcceptDate,
                         index::kItemAdditional})
    chosen.items[static_cast<size_t>(item)] = true;
  EXPECT_EQ(registered, RebuiltLines(static_cast<int>(books.size()), chosen));
  for (const char* line : {" 1,偕成社,1", " 1,197605,1", " 3,20160921,1", " 3,a123,1", " 3,注記の,1"})
    EXPECT_NE(registered.find(line), std::string::npos) << line;
  for (const char* word : {",ハラペコアオムシ,", ",9784033280101,", ",モリヒサシ,"})
    EXPECT_EQ(registered.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace lx::search
