#pragma once
// The bulk registration's own catalogue clients: the national library's OPAC ("Process" pages, EUC-JP) and
// a bookseller's search page (Shift-JIS), each filling what a text line lacks.
//
// OPAC lookup by ISBN: a session page (its "LS" value), a registration request, a search request, the hit
// list; with exactly one hit its detail page is fetched and its labelled rows are copied into the lookup
// fields. Results: 1 one hit parsed; 0 no hit; n >= 2 n hits (nothing changed); -1 the session page gave
// nothing (no connection, time-out, empty answer); -2 "maintenance"; -3 no session value; -4 "見つかりません";
// -5 one hit without link; -6 one hit whose detail failed (-1 "URLは存在しません", -9 no "タイトル").
//
// Bookseller lookup by ISBN (its first 17 characters without "-"): the author introduction and the book
// description of the answer's detail page. -1 the answer gave nothing, else 0.
//
// Every fetch has connect and total time-outs and a size limit (4 MB); bodies are decoded whole and
// searched whole (the first 19,998 characters, as the pages were always read). Query values are
// percent-encoded (the Japanese words of the OPAC's query as their Shift-JIS bytes, as the service has
// always received them). The base addresses are settings (LX_WEB_IMPORT_OPAC, LX_WEB_BOOKSELLER).
#include <QString>

#include <functional>

#include "platform/Http.h"

namespace lx::weblookup {

struct ImportLookupSettings {
  QString opacBaseAddress = QStringLiteral("https://ndlopac.ndl.go.jp/");           // ends with "/"
  QString booksellerAddress = QStringLiteral("https://www.kinokuniya.co.jp/guest/cgi-bin/wshosea.cgi");
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;
  static ImportLookupSettings FromEnvironment();
};

// The lookup fields of the main window that the detail parse writes (a missing row leaves its field).
struct ImportLookupFields {
  QString EbookN, EbookY, EpubN, Ehanb, EpubY, Epage, Esize, EsrN, EsrY, Egensyo, Eisbn, Eteika, Ezenkoku,
      EwriterN, EkenmeiN, EkenmeiY, EsyosiID, Ebunrui, Mtyuuki, Msyuuroku;
  QString Mtyosya, Mnaiyou;  // the bookseller's author introduction and description
  QString keptZenkoku;       // the national bibliography number for the web holdings list
};

inline constexpr int kImportSearchWindow = 19998;

class ImportLookup {
 public:
  ImportLookup(platform::HttpSession& http, ImportLookupSettings settings,
               std::function<void(const QString&)> workLog = {})
      : http_(http), settings_(std::move(settings)), workLog_(std::move(workLog)) {}

  int SearchNdlOpacForImport(const QString& isbn, ImportLookupFields& fields);
  // The hit list of `text` into the rows from `firstRow`; returns firstRow + hits.
  int ParseOpacHitListForImport(const QString& text, int firstRow);
  int FetchOpacDetailForImport(const QString& link, ImportLookupFields& fields);
  static int ParseOpacDetailForImport(const QString& detail, ImportLookupFields& fields);

  int SearchBooksellerForImport(const QString& isbn, ImportLookupFields& fields);
  static int ParseBooksellerDetailForImport(const QString& text, ImportLookupFields& fields);
  static QString CleanBooksellerText(const QString& text);

  struct HitRow {
    QString number, title, link;
  };
  const QList<HitRow>& hits() const { return hits_; }  // SGlist

 private:
  // The body of one GET (empty when nothing came), decoded whole.
  QByteArray Get(const QString& address);
  void Log(const QString& line) {
    if (workLog_) workLog_(line);
  }

  platform::HttpSession& http_;
  ImportLookupSettings settings_;
  std::function<void(const QString&)> workLog_;
  QList<HitRow> hits_;
};

}  // namespace lx::weblookup
