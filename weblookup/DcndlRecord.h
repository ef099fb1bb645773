#pragma once
// The national library's RDF/XML bibliographic record (dcndl), read into a web result record.
//
// The record arrives as text with its attribute quotes removed and its escapes undone, so an identifier
// reads rdf:datatype=…/terms/JPNO> followed by its value. The reader is a text cutter, not an XML parser:
// it finds fixed tag texts, takes a window of characters after a tag and cuts the value at a stop marker.
// Tags it has used are consumed (one character overwritten with "_") so that the next search for the same
// tag finds the next occurrence; the buffer is changed that way.
//
// Today's answers carry the administration record (dcndl:BibAdminResource, with a description of its own)
// before the bibliographic resource, whose rdf:about ends in "#material"; the record ID stops at "#" or "-",
// and the note is the first description of the bibliographic resource.
#include <QString>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

// Reads `buffer` into `r`: a field is assigned when its tag is found, whatever it held. 1 read; -2 the
// buffer is empty (nothing changed but the part, note and abstract counters); kDcndlNoTitle the record gave
// no title (what it gave stays, but the book counts as not found, so the cascade asks the next source).
inline constexpr int kDcndlNoTitle = -8;
int ParseDcndlRecord(QString& buffer, WebSyosiResult& r);

// An author name or reading from a creator element: the first blank and the first "," become "，", the other
// blanks go, and "，，" becomes "，" once.
QString FoldAuthorSeparators(const QString& text);

// The cutting helpers the record readers share. A value is the window of `window` characters after
// position `start`, cut before `stop`, else its first `fallback` characters.
QString CutValue(const QString& text, qsizetype start, qsizetype window, const QString& stop, qsizetype fallback);
// The value after the first `tag` of `element` (from `skip` characters after the tag's start). False when
// the tag is absent: `out` keeps its value.
bool CutSubValue(const QString& element, const QString& tag, qsizetype skip, qsizetype window, const QString& stop,
                 qsizetype fallback, QString& out);

}  // namespace lx::weblookup
