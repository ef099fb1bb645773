#pragma once
// Narrowing a search by publisher and publication year (the main window's 出版者 field and 出版年 field with
// 以前 / 一致 / 以降). A condition is tested on the hit's own basic record: the publisher text must occur in
// its P tag, the year (1950-2100) is compared with the leading four digits of its p tag.
#include <QHash>
#include <QList>
#include <QString>

#include "search/SearchReaders.h"
#include "search/SearchState.h"
#include "store/collection/RecordText.h"

namespace lx::search {

// The conditions as the window's fields give them: the publisher when not empty; the year only when it lies
// between 1950 and 2100, with mode 1 以前, 2 一致, 3 以降 (any other chosen mode counts as 3).
SearchConditions ReadSearchConditions(const QString& publisherText, const QString& yearText, int chosenMode);
// True when the record passes every condition that is set (always without conditions).
bool PassesConditions(const QString& basicText, const SearchConditions& conditions);

// Reads the records at many places for one search: each place file is opened once and the records it
// holds are read at their places (store::ReadSyosiRecords). Places whose record cannot be read are missing
// from the result; `damaged` counts files shorter than the records asked of them.
QHash<int, QString> ReadRecordsAtPlaces(store::RecordKind kind, const QList<SearchSlot>& places, int* damaged = nullptr);

}  // namespace lx::search
