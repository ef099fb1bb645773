// The catalogue of a demonstration school, printed and read back from its PDF pages.
#include <gtest/gtest.h>

#include "holdinglists/CatalogueExtraction.h"
#include "holdinglists/CatalogueOrder.h"
#include "holdinglists/CatalogueOutput.h"
#include "holdinglists/CatalogueSettings.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/MaterialOutput.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"

namespace lx::holdinglists {
namespace {

TEST(CataloguePrint, EveryItemWithItsFieldsUnderTheHeadingsOfEveryPage) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(80, 2, 0)),
            QString());
  CatalogueRequest request;
  LoadHimokuItems(request.budgetItems);
  LoadSiryouItems(request.kindItems);
  LoadSyubetuItems(request.acceptItems);
  request.lastNumber = 80;
  ApplyCatalogueSettings(kDefaultCatalogueSettings, int(request.kindItems.size()), int(request.acceptItems.size()),
                         request.modes);
  CatalogueSelection s;
  ASSERT_EQ(BuildCatalogueSelection(request, s), 0);
  QList<CatalogueHit> hits;
  ASSERT_EQ(ExtractCatalogueByNumber(s, hits), 80);
  const QList<int> order = CatalogueOutputOrder(ListCatalogueHits(hits, kKeyLedger, true), int(hits.size()));
  const CatalogueOutputHeading h{request.budgetItems.value(0), false, 0, "2026/12/28", "みどり市立みどり小学校"};
  ASSERT_EQ(OutputCatalogueList(1, kMokuPrintDataPath, true, h, hits, order), 0);

  const QStringList pages = ui::PrintWorkbookPages(kMokuWorkbook, roots.base() + "/moku.pdf");
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages)
    EXPECT_TRUE(ui::Squeezed(page).contains("登録番号")) << page.toStdString();
  const QString all = ui::Squeezed(pages.join("\n"));
  EXPECT_TRUE(all.contains("蔵書目録"));
  EXPECT_TRUE(all.contains("みどり市立みどり小学校"));
  for (const CatalogueHit& hit : hits) {
    EXPECT_TRUE(all.contains(hit[0])) << hit.join(",").toStdString();
    EXPECT_TRUE(all.contains(ui::Squeezed(QString(hit[1]).replace('_', ' ').replace('/', ' ')).left(6)))
        << hit.join(",").toStdString();
  }
  EXPECT_TRUE(all.contains("件数：80"));
  EXPECT_TRUE(script.boxes().isEmpty());
}

}  // namespace
}  // namespace lx::holdinglists
