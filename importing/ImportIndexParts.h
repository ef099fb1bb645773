#pragma once
// The index words of an imported record: read from its basic and holding texts and cut by the index builder's
// own routine (index::RecordIndexCutter, the cutting the registrations share with a rebuild), so that an
// imported book is found by the words a rebuild of the collection gives it, before the next rebuild and after.
// The items are the builder's standard set and single kanji are taken as a rebuild takes them by default.
#include <QString>
#include <QStringList>

#include "store/collection/IndexRecordItems.h"

namespace lx::importing {

// The words of one record, ready for index::IndexFileBatch. `stage`, when given, follows the steps for the
// run's failure log: 61 cutting, 69 the list finished.
QStringList ImportIndexWords(index::RecordIndexCutter& cutter, const QString& basicText, const QString& holdingText,
                             int* stage = nullptr);

}  // namespace lx::importing
