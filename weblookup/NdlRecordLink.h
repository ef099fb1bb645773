#pragma once
// The national library's record addresses as its answers carry them, in the older and in today's form:
//
//   older   https://iss.ndl.go.jp/books/R100000002-I000008881234-00        (the books page, Parts of 2017)
//   today   https://ndlsearch.ndl.go.jp/books/R100000002-I026975592         (since 2024-01, no "-00")
//           https://ndlsearch.ndl.go.jp/books/R100000002-I026975592#material (an SRU record's resource)
//
// The record ID is what follows "-I": letters and digits, up to the first other character ("-00", "#...",
// the quote or "<" after the address), at most 20. One routine for every reader of these addresses.
#include <QString>

namespace lx::weblookup {

inline constexpr qsizetype kMaxNdlRecordIdLength = 20;

// The record ID that starts at `from` in `text` (just after "-I"); empty when none does.
QString NdlRecordIdAt(const QString& text, qsizetype from);
// The record ID of an address text that holds "-I" (the first one); empty when it has none.
QString NdlRecordIdOf(const QString& address);

// A books link of an OpenURL answer, from the "/R" before the provider code: the path part to ask the books
// page for ("/R100000002-I026975592", or "/R100000002-I000008881234-00" in the older form, which keeps its
// "-00") and its record ID. False when the text holds no "-I" with an ID after "/R".
bool NdlBooksLinkPart(const QString& fromSlashR, QString& part, QString& recordId);

}  // namespace lx::weblookup
