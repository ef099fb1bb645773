#pragma once
// The classification-number search: every basic record whose classification number (the ten units after
// ",$b") contains the entered number, normalised, as exact text. Every hit has the rate 100. Each Sentory
// and BSYOSI file is read once, whole.
#include "search/SearchState.h"

namespace lx::search {

// Full-width digits, "．" and Latin letters to ASCII, then capitals to small letters (Ｅ９１３．６ ->
// e913.6).
QString NormaliseBunrui(const QString& text);
// Drops from state.keyList a key of at most one unit that is kana (U+2FF9..U+30FB, U+FF71..U+FF9D)
// unless one-character keys are allowed.
void FilterMonoKeys(SearchState& state, bool oneCharAllowed);
// Searches for `text` (unless `repeated`: then state.keyList as the caller left it). The number of hit
// rows in state.itiran ("100,<six-digit number>,<title or ［不明］>"), or -1 when there is nothing to
// search. state.hits gets the numbers, "100" and the titles (at most 30 units, no
// surrogate pair split), state.hitKeys the titles.
int SearchByBunrui(SearchState& state, const QString& text, bool repeated);

}  // namespace lx::search
