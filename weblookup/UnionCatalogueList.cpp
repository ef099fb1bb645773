#include "weblookup/UnionCatalogueList.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "weblookup/KensakuText.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// The value as the system code page holds it (a character it lacks becomes its replacement), encoded.
QString EncodeValue(const QString& value) {
  return QString::fromLatin1(EncodeUrlUtf8(platform::FromCp932(platform::ToCp932(value))));
}

bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

const char* const kLanguages[] = {"&l=jpn", "",      "&l=eng", "&l=chi", "&l=kor", "&l=ger", "&l=fre",
                                  "&l=rus", "&l=spa", "&l=ita", "&l=lat", "&l=por", "&l=o"};

}  // namespace

QString BuildListQuery(const ListQuery& q) {
  if (!AllDigits(q.yearFrom) || !AllDigits(q.yearTo)) return {};
  const QString key = EncodeValue(q.keyword);
  QString out = q.item == 1 ? QStringLiteral("t=") + key : q.item == 2 ? QStringLiteral("c=") + key : QStringLiteral("q=") + key;
  if (!q.yearFrom.isEmpty()) out += QStringLiteral("&ps=") + q.yearFrom + QStringLiteral("&pe=") + q.yearTo;
  if (!q.publisher.isEmpty()) out += QStringLiteral("&p=") + EncodeValue(q.publisher);
  out += QString::fromLatin1(q.language >= 0 && q.language <= 12 ? kLanguages[q.language] : kLanguages[0]);
  switch (q.sort) {
    case 1: out += QStringLiteral("&o=ya"); break;
    case 2: out += QStringLiteral("&o=ta"); break;
    case 3: out += QStringLiteral("&o=td"); break;
    default: out += QStringLiteral("&o=yd"); break;
  }
  return out;
}

QString UnionCatalogueList::ListAddress(int start) const {
  return fetcher_.hosts().unionCatalogue + QStringLiteral("/pro/?") + query_ + QStringLiteral("&s=") +
         QString::number(start) + QStringLiteral("&n=150&lang=ja");
}

QString UnionCatalogueList::readText() const {
  return QString::number(rows_.size()) + QStringLiteral(" 件読み込み済み");
}

int UnionCatalogueList::SearchUnionCatalogue(const ListQuery& q) {
  if (q.keyword.isEmpty()) return -1;
  const QString query = BuildListQuery(q);
  if (query.isEmpty()) return -3;
  // A new search starts on an empty list: no row of a longer earlier list stays.
  query_ = query;
  rows_.clear();
  hitCount_.clear();
  pagesRead_ = 0;
  lastPage_ = 0;
  if (fetcher_.FetchWebPageQuiet(ListAddress(0)) != 0) return -2;
  if (ParseResultListPage(fetcher_.FetchedPageText, true) < 0) return -2;
  ++pagesRead_;
  return int(rows_.size());
}

int UnionCatalogueList::LoadNextResultPage() {
  if (lastPage_ < pagesRead_) return -9;
  if (query_.isEmpty()) return -1;
  if (fetcher_.FetchWebPageQuiet(ListAddress(pagesRead_ * kListPageBooks + 1)) != 0) return -2;
  ParseResultListPage(fetcher_.FetchedPageText, false);
  ++pagesRead_;
  return 0;
}

int UnionCatalogueList::ParseResultListPage(const QString& page, bool first) {
  static const QString kResult = QStringLiteral("検索結果");
  static const QString kBook = QStringLiteral("/details/book/");
  static const QString kTitle = QStringLiteral("webcatplus\">");
  static const QString kTitleEnd = QStringLiteral("</a></div>");
  static const QString kDesc = QStringLiteral("<div class=\"d");
  static const QString kDescEnd = QStringLiteral("  </div>\n</li>");
  const qsizetype result = page.indexOf(kResult);
  if (first && result >= 0) {
    bool found = false;
    const QString count = Before(Take(page, result + 5, 10), QStringLiteral("件中"), &found);
    if (found) {
      hitCount_ = count;
      lastPage_ = (platform::FieldInt(count) - 1) / kListPageBooks;
    }
  }
  const qsizetype drill = page.indexOf(QStringLiteral("drilldowns"));
  if (result < 0 || drill < 0) return -2;
  QString block = page.mid(result + 15, drill - (result + 15));
  int count = 0;
  while (count < kListPageBooks && rows_.size() <= kListRowCap) {
    const qsizetype at = block.indexOf(kBook);
    if (at < 0) break;
    Consume(block, at);
    const qsizetype next = block.indexOf(kBook);
    QString piece = next >= 0 ? Take(block, at + 14, next - at - 20) : Take(block, at + 14, 500);
    const qsizetype html = piece.indexOf(QStringLiteral(".html"));
    if (html < 0) continue;
    ListRow row;
    row.bookId = piece.left(html);
    Consume(piece, html);
    const qsizetype t = piece.indexOf(kTitle);
    if (t < 0) continue;
    const qsizetype te = piece.indexOf(kTitleEnd);
    row.title = te >= 0 ? piece.mid(t + 12, te - (t + 12)) : Take(piece, t + 12, 20);
    Consume(piece, t);
    if (te >= 0) Consume(piece, te);
    const qsizetype d = piece.indexOf(kDesc);
    const qsizetype de = piece.indexOf(kDescEnd);
    if (d >= 0 && de >= 0) {
      // The items as text: the page's markup and its doubled blanks are not the book's.
      const QString text = PlainListText(piece.mid(d + 15, de - (d + 15)));
      const QStringList items = platform::SplitCommaText(ReplaceBlanks(text, QStringLiteral("　")));
      for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        if (i == 0)
          row.description = item;
        else if (item.endsWith(u'p') && item.count(u'p') == 1)
          row.pages = item;
        else
          row.description += QStringLiteral("　／　") + item;
      }
    }
    row.number = QString::number(rows_.size() + 1);
    rows_.append(row);
    ++count;
  }
  return count;
}

}  // namespace lx::weblookup
