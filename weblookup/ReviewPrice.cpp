/*
 * Fetches a review site's item page, cuts out the item block and reads the list price from it by
 * markers.
 */
#include "weblookup/ReviewPrice.h"

#include "platform/UrlText.h"
#include "weblookup/KensakuText.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

int LookupReviewSitePrice(PageFetcher& fetcher, const QString& isbn, KensakuResult& r) {
  r.Isbn = isbn;
  QString page;
  if (fetcher.FetchWebPageQuiet(fetcher.hosts().review + QStringLiteral("/item/1/") + platform::EncodeAddressValue(isbn)) == 0)
    page = fetcher.FetchedPageText;
  // The markers are tried in this order, whatever their position. A failed fetch leaves page
  // empty, so it also ends in -1.
  qsizetype start = -1;
  for (const char16_t* m : {u"item hproduct", u"mainArea", u"グローバルメニュー"})
    if ((start = page.indexOf(QString::fromUtf16(m))) >= 0) break;
  if (start < 0) return -1;
  qsizetype end = page.indexOf(QStringLiteral("参考価格"));
  if (end < 0) end = page.indexOf(QStringLiteral("詳細ページ"));
  if (end < 0) end = page.size();
  // The end marker is searched from the top of the page and may lie before the block; the length
  // is then 0, as mid would take a length of -1 as "all the rest".
  ParseReviewSiteItem(page.mid(start + 15, qMax<qsizetype>(0, end - (start + 15))), r);
  return 0;
}

int ParseReviewSiteItem(const QString& item, KensakuResult& r) {
  const qsizetype label = item.indexOf(QStringLiteral("価格："));
  if (label < 0) return 0;
  const QString near = Take(item, label + 8, 100);
  const qsizetype yen = near.indexOf(QStringLiteral(" ￥ "));
  if (yen < 0) return 0;
  const QString amount = Take(near, yen + 3, 20);
  const qsizetype blanks = amount.indexOf(QStringLiteral("  "));
  if (blanks < 0) return 0;
  // With "1,500円" before the double blank, blanks is 6, left(5) drops the "円", and the price
  // becomes "1500".
  r.Price = RemoveCommas(amount.left(qMax<qsizetype>(0, blanks - 1)));
  return 0;
}

}  // namespace lx::weblookup
