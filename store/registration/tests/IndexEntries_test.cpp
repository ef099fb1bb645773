#include "store/registration/IndexEntries.h"

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "store/registration/SubjectWords.h"
#include "store/registration/tests/TestFiles.h"

namespace {

using lx::store::IndexRecordItems;
using lx::store::IndexSettings;

IndexSettings Only(std::initializer_list<int> codes) {
  IndexSettings s;
  for (int c : codes) s.on[static_cast<size_t>(c)] = true;
  return s;
}

QStringList Sorted(QStringList l) {
  std::sort(l.begin(), l.end());
  return l;
}

TEST(IndexEntries, RecordsAndTheWordsTheyGive) {
  struct Case {
    const char* what;
    IndexRecordItems items;
    IndexSettings settings;
    QStringList words;
  };
  auto items = [](auto fill) {
    IndexRecordItems it;
    fill(it);
    return it;
  };
  const Case cases[] = {
      {"title: the joined text and its kanji words, prefixes dropped",
       items([](IndexRecordItems& it) { it.T1 = QStringLiteral("日本の歴史"); }), IndexSettings::Standard(),
       {QStringLiteral("日本の歴史"), QStringLiteral("歴史")}},
      {"title with a subtitle",
       items([](IndexRecordItems& it) { it.T1 = QStringLiteral("昆虫図鑑　:　身近な虫"); }), Only({0}),
       {QStringLiteral("昆虫図鑑"), QStringLiteral("身近な虫")}},
      {"series marks are stripped",
       items([](IndexRecordItems& it) { it.S = QStringLiteral("(岩波-文庫)"); }), Only({2}),
       {QStringLiteral("岩波文庫")}},
      {"author: family, given and joined name; years dropped",
       items([](IndexRecordItems& it) { it.A[0] = QStringLiteral("夏目，漱石，1867-1916"); }), Only({4}),
       {QStringLiteral("夏目漱石"), QStringLiteral("漱石")}},
      {"author: family and given name at the ideographic space, and joined, as the index builder takes them",
       items([](IndexRecordItems& it) {
         it.A[0] = QStringLiteral("大川　翠");
         it.a[0] = QStringLiteral("オオカワ　ミドリ");
       }),
       Only({4, 5}), {QStringLiteral("オオカワミドリ"), QStringLiteral("ミドリ"), QStringLiteral("大川翠"), QStringLiteral("翠")}},
      {"author items are off", items([](IndexRecordItems& it) { it.A[0] = QStringLiteral("夏目，漱石"); }),
       Only({0, 5}), {}},
      {"subject subdivisions and the whole heading cut to 13",
       items([](IndexRecordItems& it) { it.K = QStringLiteral("日本 -- 歴史 -- 江戸時代"); }), Only({6}),
       {QStringLiteral("日本 -- 歴史 -- 江"), QStringLiteral("歴史"), QStringLiteral("江戸時代")}},
      {"subject part slashes", items([](IndexRecordItems& it) { it.K = QStringLiteral("数学／算数／問題集"); }),
       Only({6}), {QStringLiteral("問題集"), QStringLiteral("数学"), QStringLiteral("算数")}},
      {"keyword text: a full-width hyphen separates while one is left",
       items([](IndexRecordItems& it) { it.classKeywords = QStringLiteral("犬／猫－動物∥その他"); }), Only({6}),
       {QStringLiteral("動物"), QStringLiteral("犬／猫")}},
      {"keyword text taken from the related items when none is held",
       items([](IndexRecordItems& it) { it.m = QStringLiteral("動物－犬／猫"); }), Only({6}),
       {QStringLiteral("動物"), QStringLiteral("犬"), QStringLiteral("猫")}},
      {"class number E", items([](IndexRecordItems& it) { it.b = QStringLiteral("E"); }), Only({9}),
       {QStringLiteral("726.6")}},
      {"class number C913", items([](IndexRecordItems& it) { it.b = QStringLiteral("C913"); }), Only({9}),
       {QStringLiteral("779.8")}},
      {"class number K913", items([](IndexRecordItems& it) { it.b = QStringLiteral("K913"); }), Only({9}),
       {QStringLiteral("913")}},
      {"class number 913.6", items([](IndexRecordItems& it) { it.b = QStringLiteral("913.6"); }), Only({9}),
       {QStringLiteral("913.6")}},
      {"ISBN before its bracketed remark, without hyphens",
       items([](IndexRecordItems& it) { it.i = QStringLiteral("4-8340-0082-X(ハードカバー)"); }), Only({10}),
       {QStringLiteral("483400082X")}},
      {"publisher whole and its reading as a number",
       items([](IndexRecordItems& it) {
         it.P = QStringLiteral("偕成社");
         it.V = QStringLiteral("2013.4");
       }),
       Only({8}), {QStringLiteral("201304"), QStringLiteral("偕成社")}},
      {"acceptance date", items([](IndexRecordItems& it) { it.u = QStringLiteral("2016/09/21"); }), Only({18}),
       {QStringLiteral("20160921")}},
      {"acceptance date of year and month only", items([](IndexRecordItems& it) { it.u = QStringLiteral("2016/09"); }),
       Only({18}), {}},
      {"national bibliography number and ledger number, folded",
       items([](IndexRecordItems& it) {
         it.L = QStringLiteral("２０１２３４５６");
         it.G = QStringLiteral("ＡＢ１２");
       }),
       Only({11, 17}), {QStringLiteral("20123456"), QStringLiteral("ab12")}},
      {"every item off", items([](IndexRecordItems& it) {
         it.T1 = QStringLiteral("日本の歴史");
         it.L = QStringLiteral("20123456");
       }),
       IndexSettings{}, {}},
  };
  for (const Case& c : cases) {
    lx::store::IndexWordCutter cutter;
    EXPECT_EQ(Sorted(lx::store::BuildIndexWords(c.items, c.settings, cutter)), Sorted(c.words)) << c.what;
  }
}

// The form as typed, half-width blanks and all: the words are those of the values as the record keeps them.
TEST(IndexEntries, TheFormsTypedBlanksGiveTheWordsOfTheRecordsValues) {
  lx::store::RegistrationForm form;
  form.EbookN = QStringLiteral("昆虫図鑑 : 身近な虫");
  form.EwriterN = QStringLiteral("大川 翠");
  form.EwriterY = QStringLiteral("オオカワ ミドリ");
  lx::store::EntryValues values;
  lx::store::IndexWordCutter cutter;
  EXPECT_EQ(Sorted(lx::store::BuildIndexWords(lx::store::IndexItemsFromForm(form, values), Only({0, 4, 5}), cutter)),
            Sorted({QStringLiteral("昆虫図鑑"), QStringLiteral("身近な虫"), QStringLiteral("オオカワミドリ"),
                    QStringLiteral("ミドリ"), QStringLiteral("大川翠"), QStringLiteral("翠")}));
}

TEST(IndexEntries, SubjectHelpers) {
  QString x = QStringLiteral("a -- b -- c -- d -- e -- f -- g -- h");
  lx::store::SubjectSlots parts;
  EXPECT_EQ(lx::store::SplitKeywordSeparators(x, parts), 6);
  EXPECT_EQ(parts[4], QStringLiteral("e"));
  EXPECT_EQ(parts[5], QString());
  EXPECT_EQ(x, QStringLiteral("f -- g -- h"));
  QString lead = QStringLiteral(" -- a");
  EXPECT_EQ(lx::store::SplitKeywordSeparators(lead, parts), 0);
  EXPECT_EQ(lx::store::ExtractBunruiKeywords(QStringLiteral("前置き分類キーワード:昆虫//後")), QStringLiteral("昆虫"));
  EXPECT_EQ(lx::store::ExtractBunruiKeywords(QStringLiteral("分類キーワード:昆虫")), QString());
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
