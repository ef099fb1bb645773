#pragma once
// The national library's catalogue lookup by ISBN: the OpenURL search, the record link in its answer, the
// record page and the ten fields of its detail section.
//
//   <base>api/openurl?isbn=<ISBN, percent-encoded>
//   <base>books/R100000002-I<record id>-00
// <base> is the national-library search address of the web lookup settings (LX_WEB_NDLSEARCH overrides it);
// both fetches have the web lookup's time-outs and size limit; bodies are UTF-8. Nothing is logged.
#include <QString>

#include "C_hat.h"
#include "platform/Http.h"
#include "weblookup/WebLookup.h"

namespace lx::hat {

inline const QString kOpacMaintenanceText = QStringLiteral("現在NDL-OPACはメンテナンス中の為利用できません！");
inline const QString kOpacNoLinkText = QStringLiteral("書誌へのリンクが見つかりません！");
inline const QString kOpacNoDetailText = QStringLiteral("書誌本文が見つかりません！ 1");

// The lookup. Fills `book` (the caller empties it first); `message` gets the text to show, if any.
// 1 read with a title; 0 read without; -1 a fetch failed or the page was empty (no message) or no detail
// section; -2 the detail section is empty; -3 the maintenance page or no record link.
int LookupOpacByIsbn(platform::HttpSession& http, const weblookup::WebLookupSettings& settings, const QString& isbn,
                     LookedUpBook& book, QString* message);

// The record page's markup taken out of the detail section.
QString StripOpacTags(const QString& text);
// Reads the fields from the cleaned detail section: 1 (title found), 0, or -2 for an empty section.
int ParseOpacDetail(const QString& section, LookedUpBook& book);

}  // namespace lx::hat
