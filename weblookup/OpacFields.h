#pragma once
// Cell splitters of the national library's OPAC detail table that every OPAC parser of the suite uses (the
// registration's lookup and the web book search's record lookup). Each writes its parts into the record.
#include <QString>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

// The title reading cell: split at its first " :" (else ":"): the title reading before it, the subtitle
// reading after the colon (after a bare ":" the character that follows is dropped too). Without either
// the whole text is the title reading and the subtitle reading is not touched.
void SplitOpacTitleReading(const QString& text, WebSyosiResult& r);

// The publication statement "place : publisher, year": with ":" the text after the first ":" is used: a
// "," (else a ";") ends the publisher, the year is the 7 characters after it; with neither the part is the
// year when it holds "." and the publisher otherwise. Without ":" the publisher ends at the first "," and
// the year is the rest. Publisher and year are kept without the blanks around them.
void SplitOpacPublication(const QString& text, WebSyosiResult& r);

}  // namespace lx::weblookup
