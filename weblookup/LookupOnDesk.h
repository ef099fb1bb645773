#pragma once
// The end of a lookup step on a registration desk, as the holdings registration program and its simple edition
// take it: the research button and the normalised code kept; a found result on the form, then the record
// preview, the per-library defaults (or the remembered tax rate), the second classification and the book symbol.
#include <QString>

#include "store/registration/RegistrationDesk.h"
#include "weblookup/WebLookup.h"

namespace lx::weblookup {

// Takes `o` onto the desk's form; `result` is the lookup's gathered record, `tosyoMode` the book-symbol rule of
// the program (the simple edition: 2). Returns the message to show (empty: none).
QString TakeLookupOutcome(store::RegistrationDesk& desk, WebSyosiResult& result, const CascadeOutcome& o, int tosyoMode);

// The lookup depth of the terminal's web data range (0-3; another value counts as 2).
inline int LookupDepthOf(int webSearchDepth) { return webSearchDepth >= 0 && webSearchDepth <= 3 ? webSearchDepth : 2; }

}  // namespace lx::weblookup
