#pragma once
// The titles of the index search's hits, read from their holding records when something needs them (a row
// shown, a sort by title, an output), not for every hit at the search: on a school's share each title is a
// few round trips, and a common word finds thousands of hits of which a person sees a page.
//
// SearchIndexFiles leaves each title it has not read empty and notes where it comes from in
// SearchHits::titleFrom; ReadHitTitles reads the ones asked for (their entry slots, then their holding
// records, each file opened once per call) and keeps them. The hit list lines made while a title was
// unread end with the comma before it; ShownLines gives such lines whole.
#include <QString>
#include <QStringList>

#include <vector>

#include "search/SearchState.h"

namespace lx::search {

// The rows a list reads titles for at once (at least the rows in view).
inline constexpr qsizetype kTitlesPage = 40;

// SearchHits::titleFrom values besides a holding record's place (file * 1000 + record, >= 0).
inline constexpr int kTitleRead = -1;      // the title is in SearchHits::title
inline constexpr int kTitleUnlooked = -2;  // the entry slot is not read yet

// Reads the titles still unread among the hits `which` (indices into `hits`, any order, repeats allowed).
// The damaged files met (holding files shorter than a record asked for).
int ReadHitTitles(SearchHits& hits, std::vector<qsizetype> which);
// The same for every hit.
int ReadAllHitTitles(SearchHits& hits);
// True while some hit's title is unread.
bool TitlesToRead(const SearchHits& hits);

// Lines [first, first + count) of `lines` (the hit list SortSearchResults made by `order`, or a list kept from
// it), each with its hit's title: a line made before its title was read gets it now (read with the others
// of the range at once).
QStringList ShownLines(SearchHits& hits, const QStringList& lines, int order, qsizetype first, qsizetype count);

}  // namespace lx::search
