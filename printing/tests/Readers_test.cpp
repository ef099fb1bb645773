// The readers that group or reshape what a print data file holds (the plain lists are read back from their
// printed pages in the programs' own tests).
#include <gtest/gtest.h>

#include "printing/Workbooks.h"

namespace lx::printing {
namespace {

TEST(PrintReaders, AReminderLetterPerPupilWhateverTheOrderOfTheirLines) {
  // Two runs of one pupil apart in the list, another pupil between them.
  const QStringList toku{"1,1,", "東小学校,2026/12/28", "",
                         "0002,1001250001,1年2組15席,山田　太郎,1,1,000043,はらぺこ,913,000044,日本の歴史,210",
                         "0004,1001250002,1年2組16席,佐藤　花子,1,1,000045,ぐりとぐら,913",
                         "0005,1001250001,1年2組15席,山田　太郎,1,1,+000046,本,913"};
  PrintDocument doc;
  ASSERT_EQ(ReadWorkbookLines("LX4fptoku", {toku}, doc), 0);
  EXPECT_TRUE(doc.preview);
  ASSERT_EQ(doc.parts.size(), 1);
  const ReportPart& part = doc.parts[0];
  EXPECT_EQ(part.form, ReportPart::Form::Letters);
  EXPECT_EQ(part.school, "東小学校");
  ASSERT_EQ(part.letters.size(), 2);
  EXPECT_EQ(part.letters[0].name, "山田　太郎");
  EXPECT_EQ(part.letters[0].userClass, "1年2組15席");
  EXPECT_EQ(part.letters[0].items, (QList<QStringList>{{"000043", "はらぺこ"}, {"000044", "日本の歴史"}, {"000046", "本"}}));
  EXPECT_EQ(part.letters[1].items, (QList<QStringList>{{"000045", "ぐりとぐら"}}));
}

TEST(PrintReaders, FirstLinesAndOddFields) {
  PrintDocument doc;
  // A hold notice whose title held "・" is two fields; the deadline is printed as a date.
  ASSERT_EQ(ReadWorkbookLines("lx4fpkasidasi",
                              {{"0,0,2026/4/1", "000057,はらぺこ,あおむし,1001160025,2年3組15席,山田　太郎,20260412"}}, doc),
            0);
  EXPECT_FALSE(doc.preview);
  ASSERT_EQ(doc.parts[0].letters.size(), 1);
  EXPECT_EQ(doc.parts[0].letters[0].items[0], (QStringList{"000057", "はらぺこ・あおむし", "2026/04/12"}));
  // The expenditure list puts the preview flag first.
  ASSERT_EQ(ReadWorkbookLines("LX4FPKAIKEI",
                              {{"1,支出図書一覧,2016/5/10", "予算費目：,1,図書費,合計冊数,1,冊", "購入書店：,1,中央書店,合計金額,1000,円",
                                "  ", "番号,登録番号,書名,価格,受入年月日", "1,1,花の名前,1000,2016/4/20"}},
                              doc),
            0);
  EXPECT_TRUE(doc.preview);
  EXPECT_EQ(doc.parts[0].totals, (QStringList{"合計冊数：1 冊", "合計金額：1000 円"}));
  EXPECT_EQ(doc.parts[0].rows, (QList<QStringList>{{"1", "1", "花の名前", "1000", "2016/4/20"}}));
  // The settlement: one row per item, the user's fields on the first.
  ASSERT_EQ(ReadWorkbookLines("LX4fptien",
                              {{"2,0,", "東小学校,2026/12/28", "",
                                "番号,利用者ID,所属,氏名,貸出残,遅延数,精算額合計,精算資料（貸出残を繰り返す）",
                                "1,1001250001,1年2組15席,山田　太郎,2,2,1500,000042,ぐり,500,000043,ぐら,1000"}},
                              doc),
            0);
  EXPECT_EQ(doc.parts[0].rows.size(), 2);
  EXPECT_EQ(doc.parts[0].rows[1], (QStringList{"", "", "", "", "", "", "", "000043", "ぐら", "1000"}));
  EXPECT_EQ(doc.parts[0].totals, QStringList{"精算額合計　1500 円（1 名）"});
  // Not ours, nothing to print.
  EXPECT_EQ(ReadWorkbookLines("LX4fpother", {{"0,0,"}}, doc), -1);
  EXPECT_EQ(ReadWorkbookLines("LX4fptoku", {{"1,0,", "校,2026/1/1", ""}}, doc), -3);
}

// However many commas the lines hold, a reader keeps no more than the bound of fields: a file past it is
// refused whole, one just within it still read. One workbook of each group of readers, its own first lines.
TEST(PrintReaders, FieldsPastTheBoundAreRefused) {
  const QList<QStringList> firstLines = {
      {"1,1,", "東小学校,2026/12/28", ""},            // reminder letters
      {"0,0,2026/4/1"},                               // hold notices
      {"2,0,全資料,,2026/12/29", "東小学校", "番号,登録番号", ",原簿番号"},  // catalogue
      {"1,0,0,2026/12/29", "利用者一覧,1年,0", "ID,氏名"},  // user list
      {"0,0,東小学校,20261229,", "", "番号,状態"},     // order book
      {"0,1,東小学校,2026年度"},                       // diary
  };
  const QStringList workbooks = {"LX4fptoku", "LX4fpkasidasi", "LX4fpmoku", "LX4fpuser", "lx4fphat", "lx4dialy"};
  for (qsizetype w = 0; w < workbooks.size(); ++w) {
    qsizetype fields = 0;
    for (const QString& l : firstLines[w]) fields += l.count(QLatin1Char(',')) + 1;
    for (const qsizetype commas : {kMaxPrintDataFields - fields - 1, kMaxPrintDataFields - fields}) {
      const QStringList lines = firstLines[w] + QStringList{QString(commas, QLatin1Char(','))};
      PrintDocument doc;
      const int rc = ReadWorkbookLines(workbooks[w], {lines}, doc);
      if (commas + 1 + fields > kMaxPrintDataFields) {
        EXPECT_EQ(rc, -4) << workbooks[w].toStdString();
        EXPECT_TRUE(doc.isEmpty());
      } else {
        EXPECT_NE(rc, -4) << workbooks[w].toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace lx::printing
