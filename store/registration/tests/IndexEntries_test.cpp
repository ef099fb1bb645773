#include "store/registration/IndexEntries.h"

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::IndexSettings;
using lx::store::RegistrationForm;

IndexSettings Only(std::initializer_list<int> codes) {
  IndexSettings s;
  for (int c : codes) s.on[static_cast<size_t>(c)] = true;
  return s;
}

QStringList Sorted(QStringList l) {
  std::sort(l.begin(), l.end());
  return l;
}

// The settings file's codes choose the index builder's items by caption; just the standard items (with or
// without ISBN) are the builder's standard set, with its filter of short ASCII words.
TEST(IndexEntries, TheSettingsChooseTheStandardOrTheChosenItems) {
  using namespace lx::index;
  const RecordCutting standard = lx::store::RecordCuttingOf(IndexSettings::Standard());
  EXPECT_FALSE(standard.selectItems);
  EXPECT_TRUE(standard.items[kItemIsbn]);
  IndexSettings noIsbn = IndexSettings::Standard();
  noIsbn.on[lx::store::kIndexIsbn] = false;
  const RecordCutting withoutIsbn = lx::store::RecordCuttingOf(noIsbn);
  EXPECT_FALSE(withoutIsbn.selectItems);
  EXPECT_FALSE(withoutIsbn.items[kItemIsbn]);
  const RecordCutting chosen = lx::store::RecordCuttingOf(Only({lx::store::kIndexPublisher, lx::store::kIndexContents}));
  EXPECT_TRUE(chosen.selectItems);
  BuildItemSwitches expected{};
  expected[kItemPublisher] = expected[kItemContents] = true;
  EXPECT_EQ(chosen.items, expected);
  EXPECT_TRUE(chosen.singleKanji);
}

// The words of the record texts the form's values give, typed blanks and all (the texts hold them
// full-width): katakana words are cut out of a reading as a rebuild cuts them.
TEST(IndexEntries, TheFormsRecordTextsGiveTheirWords) {
  struct Case {
    const char* what;
    void (*fill)(RegistrationForm&);
    IndexSettings settings;
    QStringList words;
  };
  const Case cases[] = {
      {"title: the joined text and its kanji words, prefixes dropped",
       [](RegistrationForm& f) { f.EbookN = QStringLiteral("日本の歴史"); }, IndexSettings::Standard(),
       {QStringLiteral("日本の歴史"), QStringLiteral("歴史")}},
      {"reading typed with blanks: each katakana word",
       [](RegistrationForm& f) { f.EbookY = QStringLiteral("ミドリ ノ モリ ノ フシギ"); }, IndexSettings::Standard(),
       {QStringLiteral("フシギ"), QStringLiteral("ミドリノモリノフシギ"), QStringLiteral("モリ")}},
      {"title with a subtitle, authors split at the typed blank",
       [](RegistrationForm& f) {
         f.EbookN = QStringLiteral("昆虫図鑑 : 身近な虫");
         f.EwriterN = QStringLiteral("大川 翠");
         f.EwriterY = QStringLiteral("オオカワ ミドリ");
       },
       Only({0, 4, 5}),
       {QStringLiteral("オオカワミドリ"), QStringLiteral("ミドリ"), QStringLiteral("大川翠"), QStringLiteral("昆虫図鑑"),
        QStringLiteral("身近な虫")}},
      {"chosen items: the publisher as one segment, the class number normalised",
       [](RegistrationForm& f) {
         f.EbookN = QStringLiteral("日本の歴史");
         f.EpubN = QStringLiteral("偕成社");
         f.Ebunrui = QStringLiteral("K913");
       },
       Only({8, 9}), {QStringLiteral("913"), QStringLiteral("偕成社")}},
      {"every item off", [](RegistrationForm& f) { f.EbookN = QStringLiteral("日本の歴史"); }, IndexSettings{}, {}},
  };
  for (const Case& c : cases) {
    RegistrationForm form;
    c.fill(form);
    lx::store::EntryState state;
    lx::store::EntryValues values;
    lx::store::BuildBsyosiFromForm(form, state, values);
    lx::store::BuildLsyosiFromForm(form, state, values);
    lx::index::RecordIndexCutter cutter;
    EXPECT_EQ(Sorted(lx::store::BuildIndexWords(form, c.settings, cutter)), Sorted(c.words)) << c.what;
  }
}

TEST(IndexEntries, KeywordsAndTheNumberIndexsNumber) {
  EXPECT_EQ(lx::index::ExtractBunruiKeywords(QStringLiteral("前置き分類キーワード:昆虫//後")), QStringLiteral("昆虫"));
  EXPECT_EQ(lx::index::ExtractBunruiKeywords(QStringLiteral("分類キーワード:昆虫")), QString());
  EXPECT_EQ(lx::store::NationalNumberOf(QStringLiteral("20123456"), QStringLiteral("7")), 20123456);
  EXPECT_EQ(lx::store::NationalNumberOf(QString(), QStringLiteral("7")), 7);
  EXPECT_EQ(lx::store::NationalNumberOf(QString(), QString()), 0);
}

TEST(IndexEntries, ANewNumberIsAppendedAndANumberRegisteredBeforeIsMergedInPlace) {
  using regtest::ReadBytes;
  using regtest::WriteBytes;
  lx::platform::TestRoots roots;
  lx::frame::Session session;
  session.lockMode = 1;
  const QString file = roots.data() + QStringLiteral("/LXBASEIDX/97/0/98");
  QByteArray ebase(128, '\0');
  ebase[0] = 10;  // last material number 10
  WriteBytes(roots.data() + QStringLiteral("/LXBASEDAT/Ebase"), ebase);
  // A last line without its break: the appended line starts on a line of its own.
  WriteBytes(file, "5,abc,0\r\n7,ab,1");
  EXPECT_EQ(lx::store::WriteIndexEntries(session, 11, {QStringLiteral("abd"), QStringLiteral("abd")}), 0);
  EXPECT_EQ(ReadBytes(file), QByteArray("5,abc,0\r\n7,ab,1\r\n11,abd,1\r\n"));
  // Number 5 was registered before: its line is refreshed where it stands, a new word appended.
  EXPECT_EQ(lx::store::WriteIndexEntries(session, 5, {QStringLiteral("abc"), QStringLiteral("abe")}), 0);
  EXPECT_EQ(ReadBytes(file), QByteArray("5,abc,1\r\n7,ab,1\r\n11,abd,1\r\n5,abe,1\r\n"));
  EXPECT_EQ(lx::store::WriteIndexEntries(session, 5, {QStringLiteral("abc"), QStringLiteral("abe")}), 0);
  EXPECT_EQ(ReadBytes(file), QByteArray("5,abc,1\r\n7,ab,1\r\n11,abd,1\r\n5,abe,1\r\n"));
  // A new number in a folder that does not exist yet.
  EXPECT_EQ(lx::store::WriteIndexEntries(session, 12, {QStringLiteral("日本")}), 0);
  EXPECT_TRUE(QFile::exists(roots.data() + QStringLiteral("/LXBASEIDX/101/78/44")));
}

}  // namespace
