#pragma once
// The keyword search of the add panels over the search index (store/collection/IndexWordFile.h): the index file chosen
// by the keyword's first two characters is read whole, the numbers of its words that contain the keyword are
// looked up, and one line per found material is added to the caller's list.
#include <QString>
#include <QStringList>

#include "holdinglists/ListLookup.h"

namespace lx::holdinglists {

enum class SearchTarget {
  FoundList,  // the material list's found list: number, "<classification>/<title>", place file, place record
  AddList,    // the new-arrivals editor's add list: NbookAddLine (SintyakuList.h)
};

inline constexpr int kKeywordTooShort = -3;

// The found-list line of a material: "1234,913.6/山の本,1,233".
QString FoundListLine(const FoundMaterial& m);

// Removes every "-" from the keyword, then searches. -1 the keyword's index file does not exist;
// kKeywordTooShort fewer than two characters are left (nothing is searched); otherwise the number of lines of
// `list` afterwards (lines it held before count too). Numbers not in the entry slots, or whose basic record
// cannot be read, add nothing; a number found under several words adds one line.
int SearchIndexByKeyword(const QString& keyword, SearchTarget target, QStringList& list);

}  // namespace lx::holdinglists
