#pragma once
// The keyword, title and author search of the web book search: the union catalogue's book-content list
// pages, 150 books a page, read page by page into the rows of the result list (at most 2001 rows).
//
// List address: <union host>/pro/?<query>&s=<start>&n=150&lang=ja, the first page from s=0, the next ones
// from s=151, s=301 and so on. The query is the item part ("q=", "t=" or "c=" and the keyword), the years,
// the publisher, the language and the sort order; keyword and publisher are percent-encoded UTF-8 of their
// system code page form, the years are digits only.
#include <QList>
#include <QString>

#include "weblookup/KensakuFetch.h"

namespace lx::weblookup {

inline constexpr int kListPageBooks = 150;
inline constexpr int kListRowCap = 2000;  // the row past this one is the last written

struct ListRow {
  QString number;       // column 0: running number
  QString title;        // column 1
  QString description;  // column 2: the description items joined by "　／　"
  QString pages;        // column 3: the item that ends with "p"
  QString bookId;       // column 6: the page name under "/details/book/"
};

struct ListQuery {
  QString keyword, publisher, yearFrom, yearTo;
  int item = 0;      // 0 keyword, 1 title, 2 author
  int language = 0;  // index of the language list (0 Japanese, 1 every language, ...)
  int sort = 0;      // 0 newest first, 1 oldest first, 2 title ascending, 3 title descending
};

// The query part of a search, or an empty text when a year holds anything but digits.
QString BuildListQuery(const ListQuery& q);

class UnionCatalogueList {
 public:
  explicit UnionCatalogueList(PageFetcher& fetcher) : fetcher_(fetcher) {}

  // Rows written (may be 0); -1 empty keyword; -2 no page arrived or it lacked its markers; -3 a year that
  // is no number. The rows of an earlier search are cleared first.
  int SearchUnionCatalogue(const ListQuery& q);
  // 0 read, -9 every page of the hit count is read, -1 no current query, -2 no page arrived.
  int LoadNextResultPage();
  // Rows added from `page`, or -2 when the page lacks its markers. With `first` the hit count is read too.
  int ParseResultListPage(const QString& page, bool first);

  const QList<ListRow>& rows() const { return rows_; }
  QString hitCount() const { return hitCount_; }  // Lhitnum
  QString readText() const;                       // Lreadsumi
  int lastPage() const { return lastPage_; }
  int pagesRead() const { return pagesRead_; }
  const QString& currentQuery() const { return query_; }
  QString ListAddress(int start) const;

 private:
  PageFetcher& fetcher_;
  QString query_;
  QString hitCount_;
  QList<ListRow> rows_;
  int pagesRead_ = 0;
  int lastPage_ = 0;
};

}  // namespace lx::weblookup
