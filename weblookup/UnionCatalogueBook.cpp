#include "weblookup/UnionCatalogueBook.h"

#include "platform/UrlText.h"
#include "weblookup/KensakuText.h"
#include "weblookup/NdlKensaku.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

QString CutAt(const QString& s, const QString& marker) {
  const qsizetype at = s.indexOf(marker);
  return at < 0 ? s : s.left(at);
}
QString CutAtEither(const QString& s, const QString& a, const QString& b) {
  return s.contains(a) ? CutAt(s, a) : CutAt(s, b);
}
// The window of `n` characters right after the first `marker` (its end), or false.
bool After(const QString& s, const QString& marker, qsizetype n, QString& out) {
  const qsizetype at = s.indexOf(marker);
  if (at < 0) return false;
  out = Take(s, at + marker.size(), n);
  return true;
}
// The text before `marker` only when it holds one.
bool CutBeforeOnlyMarker(const QString& s, const QString& marker, QString& out) {
  const qsizetype at = s.indexOf(marker);
  if (at < 0) return false;
  out = s.left(at);
  return true;
}

}  // namespace

QString CleanWebHtmlTextOld(const QString& text) {
  QString out = text;
  for (const char* t : {"&#38;", " </A>", "</a>", "<br />", "<strong>", "</strong>", "<span>", "</span>", "</p>",
                        "<p>", "&nbsp;", "&rsquo;"})
    out = RemoveAllText(out, QString::fromLatin1(t));
  return out;
}

QString UnionCatalogueBook::BookPageAddress(const QString& isbn) const {
  return fetcher_.hosts().unionCatalogue + QStringLiteral("/webcatplus/details/book/isbn/") +
         platform::EncodeAddressValue(isbn) + QStringLiteral(".html");
}

QString UnionCatalogueBook::SplitTitleAtHyphen(const QString& whole, int which) {
  const QString text = whole;  // `whole` may be the field written below
  const qsizetype at = text.indexOf(u'-');
  if (at < 0) return {};
  (which == 0 ? r_.Title : r_.TitleReading) = text.left(at);
  return text.mid(at + 1);
}

void UnionCatalogueBook::ReadAuthors() {
  for (int k = 0; k < 3; ++k)
    if (!r_.AuthorPages[k].isEmpty()) r_.AuthorReading[k] = ReadAuthorPage(r_.AuthorPages[k]);
  r_.AuthorDetails = r_.AuthorNotes[0] + r_.AuthorNotes[1] + r_.AuthorNotes[2];
}

int UnionCatalogueBook::LookupUnionCatalogueBook(const QString& isbn, int mode) {
  if (isbn.isEmpty()) return -1;
  // A failed fetch is -8 and parses nothing: no value of an earlier book's page is taken again.
  if (fetcher_.FetchWebPageQuiet(BookPageAddress(isbn)) != 0) return -8;
  int result = ParseUnionCatalogueDetail(SqueezeWebText(CleanWebHtmlTextOld(fetcher_.FetchedPageText)));
  if (mode == 0 || mode == 1) ReadAuthors();
  if (mode == 0 && !r_.BooksLink.isEmpty()) result = FollowNdlBooksLink(r_.BooksLink);
  return result;
}

int UnionCatalogueBook::OpenUnionCatalogueBook(const QString& bookId) {
  if (bookId.isEmpty()) return -9;
  QString page;
  if (fetcher_.FetchWebPageQuiet(fetcher_.hosts().unionCatalogue + QStringLiteral("/webcatplus/details/book/") +
                                 platform::EncodeAddressValue(bookId) + QStringLiteral(".html")) == 0)
    page = SqueezeWebText(CleanWebHtmlTextOld(fetcher_.FetchedPageText));
  if (page.isEmpty()) return -2;
  int result = ParseUnionCatalogueDetail(page);
  ReadAuthors();
  if (!r_.BooksLink.isEmpty()) result = FollowNdlBooksLink(r_.BooksLink);
  return result;
}

QString UnionCatalogueBook::ReadAuthorPage(const QString& address) {
  QString reading;
  if (fetcher_.FetchWebPageQuiet(address) != 0) return reading;
  const QString page = fetcher_.FetchedPageText;
  QString description;
  const qsizetype meta = page.indexOf(QStringLiteral("meta elements"));
  const qsizetype link = page.indexOf(QStringLiteral("link elements"));
  if (meta >= 0 && link >= 0) {
    const QString block = page.mid(meta + 13, link - (meta + 13));
    const qsizetype q = block.indexOf(QStringLiteral("&#034;("));
    if (q >= 0) description = CutAt(Take(block, q + 6, 2000), QStringLiteral(" /"));
  }
  if (description.isEmpty()) {
    const qsizetype d = page.indexOf(QStringLiteral("detailMainText"));
    if (d >= 0) {
      const QString w = Take(page, d + 18, 2000);
      qsizetype at = w.indexOf(u'>');
      if (at < 0) at = w.indexOf(u'(');
      if (at >= 0) description = CutAt(Take(w, at + 1, 2000), QStringLiteral("</"));
    }
  }
  if (!description.isEmpty()) {
    for (int k = 0; k < 3; ++k)
      if (r_.AuthorNotes[k].isEmpty()) {
        r_.AuthorNotes[k] = (k == 0 ? QString() : QStringLiteral("∥")) + description;
        break;
      }
  }
  const qsizetype y = page.indexOf(QStringLiteral(">人物名ヨミ<"));
  if (y >= 0) {
    const QString piece = Take(page, y + 7, 200);
    QString v;
    if (After(piece, QStringLiteral("<td>"), 100, v)) reading = CutAt(v, QStringLiteral("</"));
  }
  return reading;
}

int UnionCatalogueBook::FollowNdlBooksLink(const QString& address) {
  if (fetcher_.FetchWebPageQuiet(address) != 0) return -2;
  const QString page = fetcher_.FetchedPageText;
  const qsizetype from = page.indexOf(QStringLiteral("詳細情報"));
  if (from < 0) return -1;
  const qsizetype to = page.indexOf(QStringLiteral("本文ここまで"), from);
  const QString body = to >= 0 ? page.mid(from + 4, to - (from + 4)) : QString();
  FillFromNdlBooksPage(SqueezeWebText(body), r_);
  return 0;
}

int UnionCatalogueBook::ParseUnionCatalogueDetail(const QString& page) {
  int result = 0;
  QString w, v;
  // 1-2 the publisher's description and the table of contents
  if (r_.ContentsNote.isEmpty() && After(page, QStringLiteral("detailMainText"), 2000, w) &&
      After(w, QStringLiteral("A>"), 2000, v)) {
    r_.ContentsNote = CutAtEither(v, QStringLiteral(" <"), QStringLiteral("<p"));
    if (!r_.ContentsNote.isEmpty()) r_.ContentsNote += QStringLiteral("（BOOKデータベースより）");
  }
  if (r_.TableOfContents.isEmpty()) {
    const qsizetype at = page.indexOf(QStringLiteral("[目次]"));
    if (at >= 0 && After(Take(page, at + 5, 2000), QStringLiteral("<li>"), 2000, v)) {
      r_.TableOfContents = CutAtEither(v, QStringLiteral(" <"), QStringLiteral("</"));
      if (!r_.TableOfContents.isEmpty()) r_.TableOfContents += QStringLiteral("（BOOKデータベースより）");
    }
  }
  // 3 the table block
  qsizetype start = page.indexOf(QStringLiteral("この本の情報"));
  if (start < 0) start = page.indexOf(QStringLiteral("sElements-002"));
  qsizetype end = -1;
  for (const char16_t* m : {u">言語<", u">出版国<", u"書棚を選択して下さい"})
    if ((end = page.indexOf(QString::fromUtf16(m))) >= 0) break;
  if (end < 0) end = page.size();
  QString block = start >= 0 ? page.mid(start + 5, qMax<qsizetype>(0, end - (start + 5))) : page;
  block = RemoveAllText(block, QStringLiteral("<td>"));
  block.remove(u'\n');
  // 4 ISBN
  r_.Isbn.clear();
  if (After(block, QStringLiteral(">ISBN/ISSN<"), 50, w) || After(block, QStringLiteral(">ISBN<"), 50, w)) {
    qsizetype d = w.indexOf(QStringLiteral("978"));
    if (d < 0) d = w.indexOf(u'4');
    if (d >= 0) {
      const QString digits = Take(w, d, 20);
      r_.Isbn = digits.contains(u'<') ? CutAt(digits, QStringLiteral("<")) : digits.left(17);
    }
  }
  // 5-6 title and reading
  if (After(block, QStringLiteral(">書名<"), 300, w)) {
    result = 1;
    if (After(w, QStringLiteral(">"), 300, v)) {
      r_.Title = CutAt(v, QStringLiteral("<"));
      if (!r_.Title.isEmpty()) r_.Title2 = SplitTitleAtHyphen(r_.Title, 0);
    }
  }
  if (After(block, QStringLiteral(">書名ヨミ<"), 500, w) && After(w, QStringLiteral(">"), 300, v)) {
    r_.TitleReading = CutAt(v, QStringLiteral("<"));
    if (!r_.TitleReading.isEmpty()) r_.Title2Reading = SplitTitleAtHyphen(r_.TitleReading, 1);
  }
  // 7 alternative title
  if (After(block, QStringLiteral(">書名別名<"), 500, w) &&
      (After(w, QStringLiteral("AltText> "), 500, v) || After(w, QStringLiteral("AltText>"), 500, v))) {
    const qsizetype e = v.contains(QStringLiteral(" </td")) ? v.indexOf(QStringLiteral(" </td")) : v.indexOf(QStringLiteral("</td"));
    if (e >= 0) r_.AltTitle = CleanSeparatorMarkup(v.left(e));
  }
  // 8 authors and their pages
  if (After(block, QStringLiteral(">著作者等<"), 800, w) || After(block, QStringLiteral(">著作者名<"), 800, w)) {
    for (int k = 0; k < 3; ++k) {
      const qsizetype at = w.indexOf(QStringLiteral("/webcatplus"));
      if (at < 0) break;
      const QString piece = Take(w, at, 300);
      Consume(w, at);
      const qsizetype h = piece.indexOf(QStringLiteral(".html>"));
      if (h < 0) continue;
      const QString path = piece.left(h + 5);
      r_.AuthorPages[k] = fetcher_.hosts().unionCatalogue + path;  // always a page of the catalogue's own host
      QString name;
      if (CutBeforeOnlyMarker(Take(piece, h + 6, 200), QStringLiteral("<"), name)) r_.Author[k] = FoldNameSeparators(name);
    }
  }
  // 9 the simple rows
  struct Row {
    const char16_t* label;
    const char16_t* other;
    qsizetype window, skip, value;
    const char16_t* cut;
    const char16_t* cutOther;
    bool mustCut;
    QString* field;
  };
  const Row rows[] = {
      {u">シリーズ名<", nullptr, 500, 0, 300, u"<", nullptr, false, &r_.Series},
      {u">巻冊次<", nullptr, 300, 1, 300, u"<", nullptr, true, &r_.Volume},
      {u">出版元<", nullptr, 500, 0, 200, u"<", nullptr, false, &r_.Publisher},
      {u">刊行年月<", nullptr, 100, 0, 50, u"<", nullptr, true, &r_.PubDate},
      {u">版表示<", u">版<", 200, -1, 200, u".<", u"<", false, &r_.Edition},
      {u">ページ数<", nullptr, 100, 0, 200, u"p<", u"</", false, &r_.Pages},
      {u">大きさ<", nullptr, 100, 0, 20, u"</", u"<", false, &r_.Size},
  };
  for (const Row& row : rows) {
    QString label = QString::fromUtf16(row.label);
    qsizetype at = block.indexOf(label);
    if (at < 0 && row.other) at = block.indexOf(label = QString::fromUtf16(row.other));
    if (at < 0) continue;
    // The window starts right after the label, one character after it, or (-1) five after its start.
    const qsizetype from = row.skip < 0 ? at + 5 : at + label.size() + row.skip;
    const QString win = Take(block, from, row.window);
    if (win.contains(QStringLiteral("-</td>"))) continue;
    const qsizetype gt = win.indexOf(u'>');
    if (gt < 0) continue;
    const QString value = Take(win, gt + 1, row.value);
    const QString cut = QString::fromUtf16(row.cut);
    if (row.mustCut) {
      if (!value.contains(cut)) continue;
      *row.field = CutAt(value, cut);
    } else {
      *row.field = row.cutOther ? CutAtEither(value, cut, QString::fromUtf16(row.cutOther)) : CutAt(value, cut);
    }
    if (row.field == &r_.Volume) r_.VolumeNote = SplitVolumeNote(r_.Volume);
  }
  // 10 NCID
  if (After(block, QStringLiteral(">NCID<"), 500, w) && After(w, QStringLiteral("ncid>"), 50, v)) {
    const qsizetype e = v.contains(QStringLiteral("<a")) ? v.indexOf(QStringLiteral("<a")) : v.indexOf(u'<');
    if (e >= 0) {
      r_.Ncid = v.left(e);
      r_.NcidLink = ncidBase + platform::EncodeAddressValue(r_.Ncid);
    }
  }
  // 11 national bibliography number and the books link
  if (r_.JpNumber.isEmpty() && After(block, QStringLiteral(">全国書誌番号<"), 700, w)) {
    if (After(w, QStringLiteral("nbn>"), 50, v)) {
      const qsizetype e = v.contains(QStringLiteral("<a")) ? v.indexOf(QStringLiteral("<a")) : v.indexOf(u'<');
      if (e >= 0) r_.JpNumber = v.left(e);
    }
    if (After(w, QStringLiteral("books/"), 500, v)) {
      qsizetype e = v.indexOf(QStringLiteral(" target"));
      if (e < 0) e = v.indexOf(u' ');
      if (e >= 0) {
        const QString id = v.left(e);
        r_.BooksLink = fetcher_.hosts().ndlSearch + QStringLiteral("/books/") +
                       platform::EncodeAddressValue(id).replace(QStringLiteral("%2F"), QStringLiteral("/"));
        const qsizetype i = id.indexOf(QStringLiteral("-I"));
        if (r_.RecordId.isEmpty() && i >= 0) {
          const QString rest = Take(id, i + 2, 20);
          if (rest.contains(u'-')) r_.RecordId = CutAt(rest, QStringLiteral("-"));
        }
      }
    }
  }
  // 12 contents note from the description's own text
  if (r_.ContentsNote.isEmpty()) {
    const qsizetype d = page.indexOf(QStringLiteral("detailMainText"));
    if (d >= 0) {
      const QString win = Take(page, d + 17, 1000);
      const qsizetype gt = win.indexOf(u'>');
      const qsizetype lt = win.indexOf(u'<');
      QString contents;
      if (gt >= 0 && lt >= 0)
        contents = lt > gt ? win.mid(gt + 1, lt - gt - 1) : QString();
      else if (gt >= 0)
        contents = Take(win, gt + 1, 200);
      if (!contents.isEmpty()) r_.ContentsNote = RemoveAllText(contents, QStringLiteral("&#034;"));
    }
  }
  // 13 included works
  if (r_.IncludedWorks.isEmpty()) {
    const qsizetype a = page.indexOf(QStringLiteral("[目次]"));
    const qsizetype b = page.indexOf(QStringLiteral(">「BOOKデータ"));
    if (a >= 0 && b >= 0) {
      const QString part = page.mid(a + 10, qMax<qsizetype>(0, b - (a + 10)));
      const qsizetype li = part.indexOf(QStringLiteral("<li>"));
      if (li >= 0) {
        const QString rest = part.mid(li + 4);
        const qsizetype e = rest.indexOf(QStringLiteral("</li> </ul>"));
        r_.IncludedWorks = RemoveListTags(e >= 0 ? rest.left(e) : rest.left(200));
      }
    }
  }
  return result;
}

}  // namespace lx::weblookup
