#pragma once
// Cell splitters of the national library's OPAC detail table that every OPAC parser of the suite uses (the
// registration's lookup and the web book search's record lookup). Each writes its parts into the record.
#include <QString>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

// The `n` characters from `skip` after the start of `label` in `text`; false (and `out` unchanged) when the
// label is missing. `mark` overwrites the label's first character with "_", so that the next search finds the
// label's next row.
bool LabelWindow(QString& text, const QString& label, qsizetype skip, qsizetype n, QString& out, bool mark = false);

// "main : sub": split at the first " :" (else ":"): `before` the text before it, `after` the text after the
// colon (after a bare ":" the character that follows is dropped too). Without either the whole text is
// `before` and `after` is not touched.
void SplitAtOpacColon(const QString& text, QString& before, QString& after);

// The price cell (20 characters after "left"): the text before "</td>" (else "円"); without either the
// number of the leading digits of its first five characters ("0" when there are none).
QString OpacPriceCell(const QString& cell);

// The title reading cell split at its colon into title reading and subtitle reading.
void SplitOpacTitleReading(const QString& text, WebSyosiResult& r);

// The publication statement "place : publisher, year": with ":" the text after the first ":" is used: a
// "," (else a ";") ends the publisher, the year is the 7 characters after it and its blanks; with neither the part is the
// year when it holds "." and the publisher otherwise. Without ":" the publisher ends at the first "," and
// the year is the rest. Publisher and year are kept without the blanks around them.
void SplitOpacPublication(const QString& text, WebSyosiResult& r);

}  // namespace lx::weblookup
