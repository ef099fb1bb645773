/*
 * Exercises the index word cutter from single segments up to whole records, along with the record
 * parsers that feed it and the loaders of its dictionaries. A cutter works on an IndexDictionaries
 * and on a caller's list that receives the unadopted single characters; its results are read back
 * through words(), segments() and dictionaryWords(). Words pile up over successive calls, so the
 * tests call Clear() between unrelated inputs. Most tests fill the dictionaries in memory, while
 * the loader test writes real files below a temporary root.
 */
#include "store/collection/IndexWordCutting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "store/collection/IndexDictionaries.h"
#include "store/collection/IndexRecordItems.h"
#include "store/collection/IndexWordFile.h"
#include "platform/TestRoots.h"

namespace {

using namespace lx::index;

QStringList L(std::initializer_list<const char16_t*> items) {
  QStringList out;
  for (const char16_t* s : items) out << QString::fromUtf16(s);
  return out;
}

// The words one segment gives, in emitting order (the cutter keeps them sorted: compare as sets).
QStringList Cut(const QString& segment, bool singleKanji, QStringList* unadopted) {
  IndexDictionaries d;
  d.tankanzi = L({u"犬"});
  QStringList out;
  // The cutter writes unadopted characters straight into the caller's list, so they are still
  // there for the test after the cutter is gone.
  IndexBuildCutter c(d, *unadopted);
  c.SetSingleKanji(singleKanji);
  c.CutSegmentWords(segment);
  out = c.words();
  std::sort(out.begin(), out.end());
  return out;
}

// With single kanji on, a lone kanji missing from tankanzi (円, 年, 猫) is no word and lands in the
// unadopted list. A kanji run keeps the hiragana after it (日本の), and a long mark closes a katakana
// word, so データ gives デー and the lone タ disappears. Overlapping words are expected too: 2013年3月号
// gives 2013年, 月号 and the whole.
TEST(IndexWordCutting, SegmentsAreCutByCharacterClassInFourPasses) {
  struct Case {
    const char16_t* segment;
    QStringList words;
    QStringList unadopted;
  } cases[] = {
      {u"日本の歴史", L({u"日本の", u"歴史"}), {}},
      {u"図書館ガイドブック", L({u"図書館", u"ガイドブック"}), {}},
      {u"コーヒー", L({u"コー", u"ヒー"}), {}},
      {u"データ", L({u"デー"}), {}},
      {u"100円ショップ", L({u"100円", u"ショップ"}), L({u"円"})},
      {u"2013年3月号", L({u"2013年", u"2013年3月号", u"月号"}), L({u"年"})},
      {u"犬と猫", L({u"犬と"}), L({u"猫"})},
      {u"読むこと", L({u"読むこと"}), {}},
  };
  for (const Case& c : cases) {
    QStringList unadopted;
    QStringList expected = c.words;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Cut(QString::fromUtf16(c.segment), true, &unadopted), expected) << QString::fromUtf16(c.segment).toStdString();
    EXPECT_EQ(unadopted, c.unadopted) << QString::fromUtf16(c.segment).toStdString();
  }
  QStringList unadopted;
  // The same word comes out twice because duplicates are kept, which is why the lists are compared
  // with their repeats. With single kanji off, nothing is reported as unadopted.
  EXPECT_EQ(Cut(QStringLiteral("第3章"), false, &unadopted), L({u"第3章", u"第3章"}));
  EXPECT_TRUE(unadopted.isEmpty());
}

TEST(IndexWordCutting, WordsAuthorsDictionariesAndExcludedWords) {
  IndexDictionaries d;
  d.kana = L({u"としょかん", u"えほん"});
  // A compound entry is the compound followed by the words it stands for, separated by slashes.
  d.hukugougo = L({u"特別天然記念物/天然/記念物"});
  d.del = L({u"について"});
  QStringList unadopted;
  IndexBuildCutter c(d, unadopted);

  // A lone hiragana is dropped and a lone kanji kept. The 20-character word is cut to its first
  // 13, and "*" and the full-width blank vanish from 山*田. The words come back in code order, not
  // in the order they were added.
  c.AddIndexWord(QStringLiteral("あ"));
  c.AddIndexWord(QStringLiteral("犬"));
  c.AddIndexWord(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
  c.AddIndexWord(QStringLiteral("山*田　"));
  EXPECT_EQ(c.words(), L({u"一二三四五六七八九十一二三", u"山田", u"犬"}));
  c.SetSingleKanji(false);
  c.Clear();
  // Once single kanji are off, 犬 is refused, yet a null string still enters as an empty word.
  c.AddIndexWord(QStringLiteral("犬"));
  c.AddIndexWord(QString());
  EXPECT_EQ(c.words(), QStringList{QString()});

  c.Clear();
  // Everything from the full-width comma on, here the birth year, is left out. The blank then
  // splits the name into two words, while the returned name is joined without it.
  EXPECT_EQ(c.SplitAuthorNameForIndex(QStringLiteral("山田　太郎，1950-")), QStringLiteral("山田太郎"));
  EXPECT_EQ(c.words(), L({u"太郎", u"山田"}));
  c.Clear();
  // A half-width comma keeps the name whole, as one word with its blank. The next name is split at
  // its blanks, and since there is no Clear() between the two calls the words of both are expected
  // together.
  EXPECT_EQ(c.SplitAuthorNameForIndex(QStringLiteral("Smith, John")), QStringLiteral("Smith, John"));
  EXPECT_EQ(c.SplitAuthorNameForIndex(QStringLiteral("Smith  John")), QStringLiteral("SmithJohn"));
  EXPECT_EQ(c.words(), L({u"John", u"Smith", u"Smith, John"}));
  // Every kanji of a name stays itself, U+8140 too (the Shift_JIS code of "　", no blank in UTF-16).
  c.Clear();
  EXPECT_EQ(c.SplitAuthorNameForIndex(QStringLiteral("腀田　太郎")), QStringLiteral("腀田太郎"));

  c.Clear();
  c.IndexSlashParts(QStringLiteral("特別天然記念物の犬についての本／天然記念物"));
  c.ApplySegmentDictionaries();
  // Only the parts after the first slash of the compound entry become dictionary words; 特別天然記念物
  // itself is not among them.
  EXPECT_EQ(c.dictionaryWords(), L({u"天然", u"記念物"}));
  // The excluded word becomes "*" before the cutting.
  EXPECT_EQ(c.segments(), L({u"天然記念物", u"特別天然記念物の犬*の本"}));
  for (const QString& w : c.words()) EXPECT_FALSE(w.contains(QStringLiteral("について"))) << w.toStdString();

  // Fixed words: taken whole from the item text and from its segments.
  c.Clear();
  // Brackets turn into full-width slashes in the returned text, with none added at the end. The
  // whole text without its brackets is also a word, and としょかん is found twice.
  EXPECT_EQ(c.TreatItemText(QStringLiteral("はじめての「としょかん」えほん"), true),
            QStringLiteral("はじめての／としょかん／えほん"));
  EXPECT_EQ(c.words(), L({u"えほん", u"としょかん", u"としょかん", u"はじめてのとしょかんえほん"}));
  c.ApplySegmentDictionaries();
  EXPECT_EQ(c.dictionaryWords(), L({u"えほん", u"としょかん"}));
}

TEST(IndexWordCutting, RecordItemsAndTheStandardAndChosenSets) {
  IndexBuildItems it;
  ParseBasicRecordForIndex(QStringLiteral(",$T1日本の歴史,$A1山田　太郎,$bE726.6,$bK913,$$"), it);
  EXPECT_EQ(it.T1, QStringLiteral("日本の歴史"));
  EXPECT_EQ(it.A[0], QStringLiteral("山田　太郎"));
  EXPECT_EQ(it.b1, QStringLiteral("726.6"));
  EXPECT_EQ(it.b2, QStringLiteral("K913"));
  IndexBuildItems lost;
  // A field counts only when another ",$" follows it, so without the closing ",$$" the author is
  // lost.
  ParseBasicRecordForIndex(QStringLiteral(",$T1日本の歴史,$A1山田　太郎"), lost);
  EXPECT_TRUE(lost.A[0].isEmpty());
  IndexBuildItems two;
  // T tags without a number fill T1 first and then T2, in the order they appear.
  ParseBasicRecordForIndex(QStringLiteral(",$Tx一,$Tx二,$Tx三,$$"), two);
  EXPECT_EQ(two.T1, QStringLiteral("一"));
  EXPECT_EQ(two.T2, QStringLiteral("二"));
  ParseHoldingRecordForIndex(QStringLiteral(",$b100,$G77,$u2013-04-01,$O追加,$$"), it);
  EXPECT_EQ(it.b2, QStringLiteral("K913"));  // both classifications set: the holding's is ignored

  IndexDictionaries d;
  QStringList unadopted;
  IndexBuildCutter c(d, unadopted);
  IndexBuildItems r;
  r.T1 = QStringLiteral("ab");
  r.b1 = QStringLiteral("1");
  r.u = QStringLiteral("2013-04-01");
  r.G = QStringLiteral("Ｇ12");
  // The standard set yields nothing from this record, although the chosen set below takes "ab"
  // from the same title, so the two functions must be checked apart.
  CutStandardItemWords(c, r, StandardBuildItems());
  EXPECT_TRUE(c.words().isEmpty()) << c.words().join(u'|').toStdString();
  BuildItemSwitches on{};
  // The classification switch stays off, so "1" must not appear. The date is expected without its
  // hyphens and the ledger number in half-width lower case.
  on[kItemTitle] = on[kItemAcceptDate] = on[kItemLedger] = true;
  CutSelectedItemWords(c, r, on);
  EXPECT_EQ(c.words(), L({u"20130401", u"ab", u"g12"}));
  // A date without a day gives no word. The earlier 20130401 is gone without a Clear(), so each
  // call starts from an empty word list.
  r.u = QStringLiteral("2013-04");
  CutSelectedItemWords(c, r, on);
  EXPECT_EQ(c.words(), L({u"ab", u"g12"}));

  // A title of brackets only gives an empty word, which the clean-up removes.
  IndexBuildItems b;
  b.T1 = QStringLiteral("「」");
  CutStandardItemWords(c, b, StandardBuildItems());
  EXPECT_TRUE(c.words().isEmpty());

  // The box names jump after index 11: 0 to 11 give CB01 to CB12, and 12 to 19 go on from CB21.
  EXPECT_EQ(BuildItemBoxName(0), QStringLiteral("CB01"));
  EXPECT_EQ(BuildItemBoxName(11), QStringLiteral("CB12"));
  EXPECT_EQ(BuildItemBoxName(12), QStringLiteral("CB21"));
  EXPECT_EQ(BuildItemBoxName(19), QStringLiteral("CB28"));
  EXPECT_EQ(BuildItemCaption(8), QStringLiteral("分類番号"));
  EXPECT_EQ(BuildItemCaption(12), QStringLiteral("出版者"));
}

// A subject heading's subdivisions are words of their own, whether its separators hold half-width blanks
// or, as in a record text, where typed and looked-up blanks are full-width, full-width ones.
TEST(IndexWordCutting, SubjectSubdivisionsAreWordsAlsoWithTheBlanksOfARecordText) {
  IndexDictionaries d;
  QStringList unadopted;
  IndexBuildCutter c(d, unadopted);
  for (const QString& heading : {QStringLiteral("日本 -- 歴史 -- 江戸時代／史料"),
                                 QStringLiteral("日本　--　歴史　--　江戸時代／史料")}) {
    c.Clear();
    c.AddSubjectItemWords(heading);
    for (const char16_t* word : {u"日本", u"歴史", u"江戸時代", u"史料"})
      EXPECT_TRUE(c.words().contains(QString::fromUtf16(word))) << heading.toStdString() << " " << c.words().join(u'|').toStdString();
  }
  c.Clear();
  // With nothing in front of it the separator does not split; only the blanks go, and the dashes
  // stay on the word.
  c.AddSubjectItemWords(QStringLiteral("　--　日本"));
  EXPECT_EQ(c.words(), L({u"--日本"}));
}

TEST(IndexDictionaries, LoadersSortDropPrefixesAndReportMissingFiles) {
  lx::platform::TestRoots roots;
  const QString folder = roots.data() + QStringLiteral("/LXBASEGYO/LXI/");
  QDir().mkpath(folder);
  // The lambda has to return void, because ASSERT_TRUE expands to a bare return.
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(folder + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // ことば,ことばあそび　としょかん in CP932; the full-width blank (81 40) does not separate.
  write("kana_zisyo.txt", QByteArray("\x82\xb1\x82\xc6\x82\xce,\x82\xb1\x82\xc6\x82\xce\x82\xa0\x82\xbb\x82\xd1"
                                     "\x81\x40\x82\xc6\x82\xb5\x82\xe5\x82\xa9\x82\xf1\r\n"));
  write("hukugougo_zisyo.txt", QByteArray("\x8a\x77\x8d\x5a\x8b\xb3\x88\xe7/\x8b\xb3\x88\xe7\r\n"));  // 学校教育/教育
  write("tankanji_zisyo.txt", QByteArray("\x8c\xa2\r\n\x94\x4c\r\n\x8c\xa2\r\n"));                      // 犬 猫 犬
  write("del_zisyo.txt", QByteArray());
  IndexDictionaries d;
  LoadIndexDictionaries(d);
  // ことば is dropped as a prefix of the longer entry.
  EXPECT_EQ(d.kana, L({u"ことばあそび　としょかん"}));
  EXPECT_EQ(d.hukugougo, L({u"学校教育/教育"}));
  // The second 犬 in the file is dropped as a duplicate.
  EXPECT_EQ(d.tankanzi, L({u"犬", u"猫"}));
  // An empty file is reported like a missing one, with -1 and an empty list.
  EXPECT_EQ(d.delStatus, -1);
  EXPECT_TRUE(d.del.isEmpty());
  EXPECT_EQ(d.kanaStatus, 0);
  // The list for the index runs in the opposite order: か comes before あ.
  EXPECT_EQ(DictionaryListForIndex(L({u"あいう", u"かきく"})), L({u"かきく", u"あいう"}));
  QFile::remove(folder + QStringLiteral("kana_zisyo.txt"));
  EXPECT_EQ(LoadKanaZisyo(d), -1);
}

}  // namespace
