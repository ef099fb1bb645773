#pragma once
// The national library's searches of the web book search: the SRU search by ISBN (dcndl records), the
// OpenURL search that leads to the books page, and the books page parser that fills the still-empty fields
// of the result record from the page's labelled rows.
//
//   SRU      <ndl host>/api/sru?operation=searchRetrieve&query=isbn=<number>&recordSchema=dcndl&onlyBib=true
//   OpenURL  <ndl host>/api/openurl?isbn=<number>
//   books    <ndl host>/books<link piece>   (the piece, "/R…-00", named by the OpenURL page)
#include <QString>

#include "weblookup/KensakuFetch.h"
#include "weblookup/KensakuResult.h"

namespace lx::weblookup {

inline const QString kNdlMaintenanceMessage = QStringLiteral("現在NDL-OPACはメンテナンス中の為利用できません！");
inline const QString kNoBooksLinkMessage = QStringLiteral("書誌へのリンクが見つかりません！");
inline const QString kNoBooksBodyMessage = QStringLiteral("書誌本文が見つかりません！ 1");

// 1 an answer was parsed, -2 the answer was empty, 0 no page arrived.
int SearchNdlSru(PageFetcher& fetcher, const QString& number, KensakuResult& r);
// Reads the first record of a decoded SRU answer: 1, -2 for an empty text, 0 when it gives no title (not found).
int ParseDcndlSummary(const QString& text, KensakuResult& r);
// Mode 1 takes the record id only (1); other modes read the books page too (FillFromNdlBooksPage's result,
// -1 the books page has no body). -3 the service is under maintenance or names no books link. `message`
// receives what to show.
int SearchNdlOpenUrl(PageFetcher& fetcher, const QString& number, int mode, KensakuResult& r, QString& message);
// Fills the still-empty fields from a books page body: 1 the title was empty and the body has its label,
// 0 otherwise, -2 an empty body. The reference note is assembled afterwards.
int FillFromNdlBooksPage(const QString& body, KensakuResult& r);

// The title before " : " (the subtitle returned is the text after it), else the title and an empty subtitle.
QString SplitTitleSubtitle(QString& title);
QString CleanSeriesName(const QString& text);  // without its first "="
// The first "," becomes "，", the next "；", every half-width blank goes.
QString FoldAuthorName(const QString& text);

}  // namespace lx::weblookup
