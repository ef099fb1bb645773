#pragma once
// The union catalogue's book pages in the web book search: the book page of an ISBN or of a list row's book
// id, parsed into the result record from its label-and-value table, its publisher's description and its
// table of contents; the authors' pages for their readings and descriptions; and the national library's
// books page the book page links to.
//
//   book page of an ISBN   <union host>/webcatplus/details/book/isbn/<ISBN>.html
//   book page of an id     <union host>/webcatplus/details/book/<book id>.html
//   author pages           <union host>/webcatplus/… as the book page names them
// The NCID link is <ncid base><NCID> (LX_WEBKEN_NCID), the books link <ndl host>/books/<identifier>.
#include <QString>

#include "weblookup/KensakuFetch.h"
#include "weblookup/KensakuResult.h"

namespace lx::weblookup {

// Removes "&#38;", " </A>", "</a>", "<br />", then "<strong>", "</strong>", "<span>", "</span>", "</p>",
// "<p>", "&nbsp;" and "&rsquo;"; nothing else changes.
QString CleanWebHtmlTextOld(const QString& text);

class UnionCatalogueBook {
 public:
  UnionCatalogueBook(PageFetcher& fetcher, KensakuResult& r) : fetcher_(fetcher), r_(r) {}

  // Mode 0 parse, author pages and the books link; 1 parse and author pages; 2 parse only. -1 empty ISBN;
  // -8 a page that did not arrive (nothing is parsed); else the parser's result, in mode 0 with a books link
  // FollowNdlBooksLink's.
  int LookupUnionCatalogueBook(const QString& isbn, int mode);
  // -9 empty book id, -2 no page, else the last step's status.
  int OpenUnionCatalogueBook(const QString& bookId);
  // 1 the "書名" row was found, else 0.
  int ParseUnionCatalogueDetail(const QString& page);
  // The author's name reading (empty when none); a description goes into the first empty author note.
  QString ReadAuthorPage(const QString& address);
  // 0 parsed, -1 no "詳細情報", -2 no page.
  int FollowNdlBooksLink(const QString& address);

  QString BookPageAddress(const QString& isbn) const;
  QString ncidBase = QStringLiteral("https://ci.nii.ac.jp/ncid/");

 private:
  QString SplitTitleAtHyphen(const QString& text, int which);
  void ReadAuthors();

  PageFetcher& fetcher_;
  KensakuResult& r_;
};

}  // namespace lx::weblookup
