#pragma once
// The list price of a book from a book-review site's item page: <review host>/item/1/<ISBN>.
#include <QString>

#include "weblookup/KensakuFetch.h"
#include "weblookup/KensakuResult.h"

namespace lx::weblookup {

// The ISBN becomes the record's ISBN; the price is taken from the page's item block. -1 the page has no
// item block (the price stays), else 0.
int LookupReviewSitePrice(PageFetcher& fetcher, const QString& isbn, KensakuResult& r);
// The price of an item block: after "価格：", " ￥ ", up to the character before the first double blank,
// without commas. 0 (the price stays when a marker is missing).
int ParseReviewSiteItem(const QString& item, KensakuResult& r);

}  // namespace lx::weblookup
