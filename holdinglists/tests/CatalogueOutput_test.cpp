// The catalogue's file output and print data, both forms, compared byte for byte.
#include <gtest/gtest.h>

#include <QDir>

#include "holdinglists/CatalogueOrder.h"
#include "holdinglists/CatalogueOutput.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

namespace lx::holdinglists {
namespace {

// The first hit fills every field and carries "_", "/" and a comma, the characters the two forms
// treat specially. The second is nearly empty, with only blanks as its price, to show that empty
// columns are still written.
QList<CatalogueHit> Hits() {
  CatalogueHit a = {"000001", "本_一/上", "叢書", "1", "著者", "出版社", "2010", "913", "ア", "32p", "22cm",
                    "1000", "900", "1:図書費", "2014/1/5", "書店,本店", "1:購入", "1:図書", "10", "978"};
  CatalogueHit b = {"000002", "本二", "", "", "", "", "", "", "", "", "", "", "  ", "", "", "", "", "", "", ""};
  return {a, b};
}

// Converts code page 932 back to UTF-8, so the result can be compared with the literals of the
// tests.
QByteArray Written(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b).toUtf8();
}

TEST(CatalogueOutput, SimpleAndDetailedForms) {
  platform::TestRoots roots;
  const CatalogueOutputHeading h{"1,図書費", true, 3, "2017/4/6", "第一_小学校"};
  const QList<CatalogueHit> hits = Hits();
  // Hit 2 has no ledger number: the ledger order leaves it out of the grid, the output writes it last.
  const QList<int> order = CatalogueOutputOrder(ListCatalogueHits(hits, kKeyLedger, true), int(hits.size()));
  ASSERT_EQ(order, (QList<int>{0, 1}));

  // In the print data "_" and "/" come out as blanks, and the comma in 書店,本店 is written without
  // quotes.
  ASSERT_EQ(OutputCatalogueList(1, kMokuPrintDataPath, true, h, hits, order), 0);
  EXPECT_EQ(Written(kMokuPrintDataPath),
            QByteArray("1,1,1,図書費,,2017 4 6\r\n第一_小学校\r\n"
                       "番号,登録番号,原簿番号,タイトル,著者,出版者,出版年,分類番号,図書記号,サイズ,価格,費目,受入年月日,受入書店\r\n"
                       "000001,10,本 一 上,著者,出版社,2010,913,ア,22cm,900,1:図書費,2014 1 5,書店,本店\r\n"
                       "000002,,本二,,,,,,,  ,,,\r\n"));

  // The folder is made first because the output does not create it, as UnwritableFileIsReported
  // shows.
  QDir().mkpath(roots.data() + "/out");
  const QString file = roots.data() + "/out/目録.csv";
  // The detailed form writes two lines for each hit under a title and two heading lines, and puts
  // a text with a comma in quotes.
  ASSERT_EQ(OutputCatalogueList(0, file, false, h, hits, order), 0);
  EXPECT_EQ(Written(file),
            QByteArray("\"蔵書目録　1,図書費\"\r\n"
                       "番号,登録番号,タイトル,巻次,著者,分類番号,ページ,定価,資料種別,費目,受入書店\r\n"
                       ",原簿番号,シリーズ,出版年,出版者,図書記号,サイズ,価格,受入種別,受入年月日,ISBN\r\n"
                       "000001,本 一 上,1,著者,913,32p,1000,1:図書,1:図書費,\"書店,本店\"\r\n"
                       "10,叢書,2010,出版社,ア,22cm,900,1:購入,2014 1 5,978\r\n"
                       "000002,本二,,,,,,,,\r\n"
                       ",,,,,,  ,,,\r\n"));
}

// The hits and their order are valid, so the missing folder alone causes the -1.
TEST(CatalogueOutput, UnwritableFileIsReported) {
  platform::TestRoots roots;
  const QString file = roots.data() + "/no/such/folder/目録.csv";
  EXPECT_EQ(OutputCatalogueList(0, file, true, {}, Hits(), {0, 1}), -1);
}

}  // namespace
}  // namespace lx::holdinglists
