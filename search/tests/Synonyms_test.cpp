#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "search/Synonyms.h"
#include "search/tests/SearchFixture.h"

namespace lx::search {
namespace {

class SynonymsTest : public test::SearchTest {};

TEST_F(SynonymsTest, RegistrationWritesBothDirectionsAndMerges) {
  EXPECT_EQ(RuigoFilePath(QStringLiteral("図書館")), QStringLiteral("\\LXBASERUIGO\\43\\243"));
  EXPECT_EQ(RuigoFilePath(QStringLiteral("Ａ")), QStringLiteral("\\LXBASERUIGO\\127\\289"));
  int count = -1;
  ASSERT_EQ(RegisterRuigoKaridata(session_, {QStringLiteral("1,図書館,ライブラリー"), QStringLiteral("1,二つだけ")}, &count), 0);
  EXPECT_EQ(count, 1);  // one pair counts once; the two-field item is skipped
  EXPECT_EQ(GetLines(Data("LXBASERUIGO/43/243")), QStringList{QStringLiteral("図書館/,ライブラリー")});
  EXPECT_EQ(GetLines(Data("LXBASERUIGO/24/233")), QStringList{QStringLiteral("ライブラリー/,図書館")});

  ASSERT_EQ(RegisterRuigoKaridata(session_, {QStringLiteral("0,図書館,図書室"), QStringLiteral("0,図書館,図書室")}, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(GetLines(Data("LXBASERUIGO/43/243")), QStringList{QStringLiteral("図書館/,ライブラリー,図書室")});

  PutLines(Data("LXBASERUIGO/24/66"), {QStringLiteral("ああ/,挨拶")});
  ASSERT_EQ(RegisterRuigoKaridata(session_, {QStringLiteral("0,あ,亜")}, &count), 0);
  EXPECT_EQ(GetLines(Data("LXBASERUIGO/24/66")), (QStringList{QStringLiteral("ああ/,挨拶"), QStringLiteral("あ/,亜")}));

  session_.readOnly = true;
  EXPECT_EQ(RegisterRuigoKaridata(session_, {QStringLiteral("1,本,書物")}, &count), kRuigoReadOnly);
  EXPECT_EQ(ExportRuigoZisyo(session_, Local("export.txt")), kRuigoReadOnly);
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("export.txt")), -1);
}

TEST_F(SynonymsTest, AnUnreadableFileOrAnotherTerminalsLockChangesNothing) {
  // The dictionary file of 図 cannot be read (here: a folder stands in its place): it is not replaced.
  QDir().mkpath(Data("LXBASERUIGO/43/243"));
  int count = -1;
  EXPECT_EQ(RegisterRuigoKaridata(session_, {QStringLiteral("0,図書館,図書室")}, &count), kRuigoWriteFailed);
  EXPECT_TRUE(QFileInfo(Data("LXBASERUIGO/43/243")).isDir());
  // Another terminal holds the dictionary's lock: nothing is written.
  session_.lockMode = 1;
  session_.lockWait = 1;
  PutLines(Data("LXBASEGYO/HAITA/ruigo_H.txt"), {QStringLiteral("7")});
  EXPECT_EQ(RegisterRuigoKaridata(session_, {QStringLiteral("0,本,書物")}, &count), kRuigoLockRefused);
  EXPECT_FALSE(QFileInfo::exists(Data("LXBASERUIGO/51/300")));
  PutLines(Local("import.txt"), {QStringLiteral("本/,書物")});
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("import.txt")), kRuigoLockRefused);
  EXPECT_TRUE(QFileInfo(Data("LXBASERUIGO/43/243")).isDir());  // the dictionary was not initialised
}

TEST_F(SynonymsTest, LookupOffersEntriesAndRewritesLongerWords) {
  PutLines(Data("LXBASERUIGO/43/243"), {QStringLiteral("図書/,本"), QStringLiteral("図書館/,ライブラリー")});
  QStringList scratch;
  LookupSynonyms(QStringLiteral("図書館員"), scratch);
  EXPECT_EQ(scratch, (QStringList{QStringLiteral("本館員"), QStringLiteral("ライブラリー員")}));
  scratch.clear();
  LookupSynonyms(QStringLiteral("図"), scratch);
  EXPECT_TRUE(scratch.isEmpty());
  LookupSynonyms(QStringLiteral("犬"), scratch);  // no file
  EXPECT_TRUE(scratch.isEmpty());
}

TEST_F(SynonymsTest, ListExportImportAndInitialise) {
  // Empty dictionary: the export writes nothing.
  EXPECT_EQ(ExportRuigoZisyo(session_, Local("empty.txt")), 0);
  EXPECT_FALSE(QFile::exists(Local("empty.txt")));

  PutLines(Data("LXBASERUIGO/43/243"), {QStringLiteral("図書館/,ライブラリー"), QStringLiteral("図書/,本")});
  PutLines(Data("LXBASERUIGO/0/65"), {QStringLiteral("AI/,人工知能")});
  PutLines(Data("LXBASERUIGO/9/5"), {QStringLiteral("x/,y")});  // folder 9 before folder 43
  QStringList lines;
  EXPECT_EQ(ListRuigoLines(lines), 4);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("AI/,人工知能"), QStringLiteral("x/,y"), QStringLiteral("図書/,本"),
                                QStringLiteral("図書館/,ライブラリー")}));
  ASSERT_EQ(ExportRuigoZisyo(session_, Local("ruigo.txt")), 0);
  EXPECT_EQ(GetLines(Local("ruigo.txt")), lines);

  // Import replaces the dictionary; lines merge into their entries.
  PutLines(Local("import.txt"), {QStringLiteral("図書館/,図書室,ライブラリー"), QStringLiteral("図書館/,文庫"),
                                 QStringLiteral("ひとつ")});
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("import.txt")), 2);
  EXPECT_FALSE(QFile::exists(Data("LXBASERUIGO/0/65")));
  EXPECT_EQ(GetLines(Data("LXBASERUIGO/43/243")), QStringList{QStringLiteral("図書館/,ライブラリー,図書室,文庫")});

  PutLines(Local("none.txt"), {QStringLiteral("ひとつ"), QStringLiteral("ふたつ")});
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("none.txt")), 0);
  EXPECT_FALSE(QFile::exists(Data("LXBASERUIGO/43/243")));
  Put(Local("zero.txt"), QByteArray());
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("zero.txt")), -2);
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("missing.txt")), -1);

  EXPECT_EQ(InitRuigoZisyo(session_), 0);
  EXPECT_FALSE(QDir(Data("LXBASERUIGO")).exists());
  EXPECT_EQ(InitRuigoZisyo(session_), 0);
}

// An import file past the chosen-file bounds is refused before it is read, and the dictionary stays; the
// largest file within them (16 MB) merges with one read and one write per dictionary file, so that 64,000
// lines of one file take no longer than a moment (each line re-read and rewrote its whole file before).
TEST_F(SynonymsTest, ImportFilesOfAnySize) {
  PutLines(Data("LXBASERUIGO/43/243"), {QStringLiteral("図書館/,ライブラリー")});
  Put(Local("big.txt"), QByteArray(64 << 20, 'a'));
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("big.txt")), kRuigoTooLarge);
  Put(Local("empty-lines.txt"), QByteArray(16 << 20, '\n'));
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("empty-lines.txt")), kRuigoTooLarge);
  EXPECT_EQ(GetLines(Data("LXBASERUIGO/43/243")), QStringList{QStringLiteral("図書館/,ライブラリー")});

  // 64,000 lines into one file: 16,000 entry words, each given four times with its own synonym.
  QByteArray one;
  for (int i = 0; i < 64000; ++i) one += "w" + QByteArray::number(i % 16000) + "/,s" + QByteArray::number(i) + "\r\n";
  Put(Local("one-file.txt"), one);
  QElapsedTimer timer;
  timer.start();
  QStringList last;
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("one-file.txt"), &last), 64000);
  EXPECT_LT(timer.elapsed(), 20000);
  const QStringList lines = GetLines(Data("LXBASERUIGO/0/119"));
  ASSERT_EQ(lines.size(), 16000);
  EXPECT_EQ(last, lines);
  EXPECT_EQ(lines[7], QStringLiteral("w7/,s16007,s32007,s48007,s7"));

  // The largest accepted file: 16 MB in 199,000 lines over 500 dictionary files.
  QByteArray large;
  for (int i = 0; large.size() < (16 << 20) - 100; ++i) {
    const QString word = QChar(0x4E00 + i % 500) + QString::number(i);
    large += platform::ToCp932(word + QStringLiteral("/,") + QString(30, QChar(0x3042 + i % 80))) + "\r\n";
    if (i == 198999) break;
  }
  Put(Local("large.txt"), large);
  timer.restart();
  EXPECT_GT(ImportRuigoZisyo(session_, Local("large.txt")), 100000);
  EXPECT_LT(timer.elapsed(), 60000);
}

// An entry word in quotes that holds a comma is no entry word of a dictionary line (which ends its own at the
// first comma): its line is added as it stands, so that 100,000 of them in one file take a moment too (each
// scanned the whole file before).
TEST_F(SynonymsTest, QuotedEntryWordsWithACommaAreAddedAsTheyStand) {
  QByteArray quoted;
  for (int i = 0; i < 100000; ++i) quoted += "\"w," + QByteArray::number(i) + "\",s" + QByteArray::number(i) + "\r\n";
  quoted += "\"w,7\",t\r\n";
  Put(Local("quoted.txt"), quoted);
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(ImportRuigoZisyo(session_, Local("quoted.txt")), 100001);
  EXPECT_LT(timer.elapsed(), 10000);
  const QStringList lines = GetLines(Data("LXBASERUIGO/0/119"));
  ASSERT_EQ(lines.size(), 100001);
  EXPECT_EQ(lines[7], QStringLiteral("w,7,s7"));
  EXPECT_EQ(lines.last(), QStringLiteral("w,7,t"));
}

}  // namespace
}  // namespace lx::search
