// The catalogue of a demonstration school, printed and read back from its PDF pages and its laid-out pages.
#include <gtest/gtest.h>

#include <QHash>
#include <QMap>

#include "holdinglists/CatalogueExtraction.h"
#include "holdinglists/CatalogueOrder.h"
#include "holdinglists/CatalogueOutput.h"
#include "holdinglists/CatalogueSettings.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/ListText.h"
#include "holdinglists/MaterialOutput.h"
#include "platform/TestRoots.h"
#include "printing/Workbooks.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/WorkbookPages.h"

namespace lx::holdinglists {
namespace {

// The cells of the laid-out pages, row by row from the first page on: each body cell under the heading
// whose column it lies in. A heading of two lines heads the item's first line with its first line and the
// second with its second.
QList<QHash<QString, QString>> CellsUnderHeadings(const QList<ui::LaidOutPage>& pages, int linesPerItem) {
  QList<QHash<QString, QString>> rows;
  for (const ui::LaidOutPage& page : pages) {
    QMap<qreal, QString> headingAt;  // left edge of a heading cell -> its text
    qreal headingBottom = 0;
    QMap<qreal, QHash<QString, QString>> pageRows;  // top edge -> heading -> text
    for (const ui::PageItem& item : page)  // the heading row: the one whose first cell is "番号"
      if (item.kind == ui::PageItem::Text && item.font == 1 && item.text.startsWith(QStringLiteral("番号")))
        headingBottom = item.rect.bottom();
    for (const ui::PageItem& item : page)
      if (item.kind == ui::PageItem::Text && item.font == 1 && qAbs(item.rect.bottom() - headingBottom) < 0.5)
        headingAt.insert(item.rect.left(), item.text);
    for (const ui::PageItem& item : page) {
      if (item.kind != ui::PageItem::Text || item.font != 0 || item.rect.top() < headingBottom) continue;
      if (!headingAt.contains(item.rect.left())) continue;
      pageRows[item.rect.top()].insert(headingAt.value(item.rect.left()), item.text);
    }
    for (auto it = pageRows.cbegin(); it != pageRows.cend(); ++it) {
      const int line = static_cast<int>(rows.size() % linesPerItem);
      QHash<QString, QString> cells;
      for (auto c = it->cbegin(); c != it->cend(); ++c) cells.insert(c.key().split(u'\n').value(line), c.value());
      rows << cells;
    }
  }
  return rows;
}

struct Form {
  bool simple;
  QList<QList<std::pair<const char*, int>>> lines;  // per data line: heading, hit field shown under it
};

TEST(CataloguePrint, EveryCellStandsUnderItsHeadingOnEveryPage) {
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

  const Form forms[] = {
      {true,
       {{{"登録番号", 0}, {"原簿番号", 18}, {"タイトル", 1}, {"著者", 4}, {"出版者", 5}, {"出版年", 6},
         {"分類番号", 7}, {"図書記号", 8}, {"サイズ", 10}, {"価格", 12}, {"費目", 13}, {"受入年月日", 14},
         {"受入書店", 15}}}},
      {false,
       {{{"登録番号", 0}, {"タイトル", 1}, {"巻次", 3}, {"著者", 4}, {"分類番号", 7}, {"ページ", 9}, {"定価", 11},
         {"資料種別", 17}, {"費目", 13}, {"受入書店", 15}},
        {{"原簿番号", 18}, {"シリーズ", 2}, {"出版年", 6}, {"出版者", 5}, {"図書記号", 8}, {"サイズ", 10},
         {"価格", 12}, {"受入種別", 16}, {"受入年月日", 14}, {"ISBN", 19}}}},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.simple ? "simple form" : "detailed form");
    ASSERT_EQ(OutputCatalogueList(1, kMokuPrintDataPath, form.simple, h, hits, order), 0);

    const QStringList pages = ui::PrintWorkbookPages(kMokuWorkbook, roots.base() + "/moku.pdf");
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages)
      EXPECT_TRUE(ui::Squeezed(page).contains("登録番号")) << page.toStdString();
    const QString all = ui::Squeezed(pages.join("\n"));
    EXPECT_TRUE(all.contains("蔵書目録"));
    EXPECT_TRUE(all.contains("みどり市立みどり小学校"));
    EXPECT_TRUE(all.contains("件数：80"));

    // Each item's cells under their own headings, the items numbered in their order.
    printing::PrintDocument doc;
    ASSERT_EQ(printing::ReadWorkbookDocument(kMokuWorkbook, doc), 0);
    const int lines = static_cast<int>(form.lines.size());
    const QList<QHash<QString, QString>> rows =
        CellsUnderHeadings(ui::LayOutDocument(doc, QSizeF(1050, 700)), lines);
    ASSERT_EQ(rows.size(), hits.size() * lines);
    for (qsizetype i = 0; i < order.size(); ++i) {
      const CatalogueHit& hit = hits[order[i]];
      EXPECT_EQ(rows[i * lines].value("番号"), QString::number(i + 1));
      for (int l = 0; l < lines; ++l)
        for (const auto& [heading, field] : form.lines[l])
          EXPECT_EQ(rows[i * lines + l].value(heading), NormalizeSlashes(hit.value(field)))
              << heading << " of " << hit.join(",").toStdString();
    }
  }
  EXPECT_TRUE(script.boxes().isEmpty());
}

}  // namespace
}  // namespace lx::holdinglists
