/*
 * Asks for the records of one code and picks title and NDC class out of one of them by plain text
 * search. LookupTitleByIsbn fetches, decodes and splits the answer, then hands the last record to
 * ParseDcndlTitleNdc. It works on the page text and record slots of the WebLookup it is given, so
 * what an earlier lookup left there is lost.
 */
#include "weblookup/TitleLookup.h"

#include "platform/UrlText.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

int ParseDcndlTitleNdc(const QString& record, TitleLookupResult& r) {
  r = TitleLookupResult{};
  if (record.isEmpty()) return -2;
  static const QString kTitle = QStringLiteral("<dcterms:title>");
  qsizetype at = record.indexOf(kTitle);
  if (at >= 0) {
    const QString block = Take(record, at + kTitle.size(), 2000);
    bool closed = false;
    r.title = Before(block, QStringLiteral("</dcterms"), &closed);
    if (!closed) r.title = block;
  }
  // Only when the first form gave no title is the nested one tried, where the text sits in an
  // rdf:value inside dc:title.
  if (r.title.isEmpty()) {
    static const QString kDcTitle = QStringLiteral("<dc:title>");
    at = record.indexOf(kDcTitle);
    if (at >= 0) {
      const QString block = Take(record, at + kDcTitle.size(), 2000);
      bool closed = false;
      QString inner = Before(block, QStringLiteral("</dc:title"), &closed);
      if (!closed) inner = block.left(500);
      static const QString kValue = QStringLiteral("<rdf:value>");
      const qsizetype v = block.indexOf(kValue);
      if (!inner.isEmpty() && v >= 0) {
        const QString after = Take(block, v + kValue.size(), 500);
        bool found = false;
        const QString value = Before(after, QStringLiteral("</"), &found);
        // Without an end tag in the window the title is limited to 100 characters, so that a
        // damaged record does not fill it with markup.
        r.title = found ? value : after.left(100);
      }
    }
  }
  if (!r.title.isEmpty()) r.title = ReplaceAllText(r.title, QStringLiteral(" "), QString(QChar(0x3000)));
  static const QString kNdc = QStringLiteral(".jp/class/ndc");
  at = record.indexOf(kNdc);
  if (at >= 0) {
    const QString fifty = Take(record, at + kNdc.size(), 50);
    // The slash ends what follows "ndc": in "ndc9/913" the 9 is passed over and the class starts
    // at 913. Without "/>" in the window its first three characters are taken.
    const qsizetype slash = fifty.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
      const QString twenty = Take(fifty, slash + 1, 20);
      bool found = false;
      const QString cls = Before(twenty, QStringLiteral("/>"), &found);
      r.ndc = found ? cls : twenty.left(3);
    }
  }
  return 1;
}

int LookupTitleByIsbn(WebLookup& web, const QString& code, TitleLookupResult& result) {
  result = TitleLookupResult{};
  for (QString& s : web.SruRecords) s.clear();
  const QString address = web.settings().NdlSearchBaseAddress +
                          QStringLiteral("api/sru?operation=searchRetrieve&query=isbn=") +
                          QString::fromLatin1(platform::PercentEncode(code.toUtf8())) +
                          QStringLiteral("&recordSchema=dcndl&onlyBib=true");
  if (web.FetchWebPage(address) != 0) return -8;
  // Entities are decoded before the split because the parser searches for literal tags such as
  // "<dcterms:title>".
  const int n = web.SplitSruRecords(WebLookup::DecodeXmlEntities(web.WebPageText));
  // Also keeps the index n - 1 below from becoming negative.
  if (n <= 0) return -7;
  return ParseDcndlTitleNdc(web.SruRecords[static_cast<size_t>(n - 1)], result);
}

}  // namespace lx::weblookup
