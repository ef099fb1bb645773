// A book as the registration window stores it is found by the catalogue search at once, by the same index
// lines a rebuild of the index gives it.
#include <gtest/gtest.h>

#include <QDirIterator>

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

  // Registers material 1 with the form's title and reading as typed (half-width blanks and all).
  void Register(const QString& title, const QString& reading) {
    store::EntryState st;
    ASSERT_EQ(store::ReadEbase(st), 0);
    st.materialNumber = 1;
    ASSERT_GE(store::ReadZentorySlot(st, 1), 0);
    ASSERT_GE(store::AllocateSentorySlot(desk.session, st, st.lastPlaceFile), 0);
    store::RegistrationForm& f = desk.form;
    f.Eznum = QStringLiteral("1");
    f.EbookN = title;
    f.EbookY = reading;
    f.EwriterN = QStringLiteral("山田 太郎");
    f.Ebunrui = QStringLiteral("913");
    f.CBsiryou.text = QStringLiteral("1:一般書");
    f.CBhimoku.text = QStringLiteral("1:図書費");
    f.Ekprice = QStringLiteral("1000");
    f.Eukey = QStringLiteral("2016/09/21");
    store::RegistrationContext context = store::DeskRegistrationContext(desk, {});
    store::RegistrationSteps steps;
    ASSERT_EQ(store::RegisterEntry(f, st, desk.values, context, 0, &steps), store::kRegistered);
    EXPECT_EQ(steps.indexWordsFailed, 0);
    frame::WaitForLocksLetGo();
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
  index::IndexDictionaries dictionaries;
  index::LoadIndexDictionaries(dictionaries);
  QStringList errors, unadopted;
  index::RebuildCounters counters;
  index::ClearSearchIndex(desk.session);
  index::RebuildIndexRange(desk.session, 1, 1, index::RebuildOptions{}, dictionaries, errors, unadopted, counters);
  EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(registered, IndexLines());
}

}  // namespace
}  // namespace lx::search
