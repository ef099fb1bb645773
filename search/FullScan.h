#pragma once
// The full scan (全文検索): every basic record of the collection (and, with 個別館も検索, every holding
// record) tested against the search words. Each Sentory, BSYOSI and LSYOSI file is read once, in one read
// each (store/collection/SyosiFileBlocks.h); a large collection's place files in a few runs side by side
// (platform/Parts.h).
//
// Full-scan hit line: "<six-digit number>,<four-digit rate>,<word>,<title of at most 10 units>". The hit
// entries and the ordering are those of the index search (IndexSearch.h).
#include <functional>

#include "search/IndexSearch.h"
#include "search/SearchState.h"

namespace lx::search {

inline constexpr int kScanNoWords = -1;         // no word left after CountSearchWords
inline constexpr int kScanNoLongWords = -2;     // none left after removing one-character words
inline const QString kScanUnknownTitle = QStringLiteral("タイトル不明");

// Runs the full scan on state.keyList over state.sentoryList (SearchReaders.h ListSentoryFiles).
// `progress` (optional) is called on the calling thread with (done, total) files, rising to (total, total).
// The number of hit entries, kScanNoWords or kScanNoLongWords. Places whose slot holds no material number
// (0, or the discard mark -9) give no hit.
int ScanCollection(SearchState& state, const std::function<void(int, int)>& progress = {},
                   SearchReport* report = nullptr);
// The title of a record text: the value of the first ",$T" without its title digit, at most 10 units
// (a surrogate pair the cut would split is left out).
// 0, or -1 when the text has no ",$T".
int ReadScanTitle(QStringView text, QString& title);
// The same title as a view into `text`; false when the text has no ",$T".
bool ScanTitleView(QStringView text, QStringView* title);
// The place of the first ",$<tag>" in a record text, -1 without one.
qsizetype FindRecordTag(QStringView text, char16_t tag);

}  // namespace lx::search
