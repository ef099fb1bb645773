#pragma once
// The short lookup of the inter-library loan: one SRU request to the national library for a JAN or ISBN,
// one record (the last usable one of the answer), and of it only the title and the NDC class number.
#include <QString>

#include "weblookup/WebLookup.h"

namespace lx::weblookup {

struct TitleLookupResult {
  QString title;  // half-width blanks made full-width, so the title never splits a comma record
  QString ndc;
};

// 1 found (either value may be empty); -2 the record taken is empty; -7 no usable record in the answer;
// -8 the request failed (time-outs included; the fetch logs "Web検索エラー"). The code is percent-encoded
// into the address.
int LookupTitleByIsbn(WebLookup& web, const QString& code, TitleLookupResult& result);
// The parsing step alone, on a decoded record: 1, or -2 for an empty record.
int ParseDcndlTitleNdc(const QString& record, TitleLookupResult& result);

}  // namespace lx::weblookup
