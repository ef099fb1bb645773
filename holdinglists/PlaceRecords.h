#pragma once
// Reading the records of many materials at once: the places are grouped by place file, and each holding
// file is read once, whole; a basic file is read once, whole, only when a holding record of it was taken.
#include <QList>
#include <QStringView>

#include <functional>

namespace lx::holdinglists {

struct RecordPlace {
  int number = 0;
  int placeFile = -1, placeRecord = -1;
};

// `holding(i, text)` sees the holding record text of place i and says whether its basic record is wanted;
// `basic(i, text)` then sees that basic record text. Places outside the files' records, of missing files or
// of invalid places are passed over. Files come in ascending order, the places of a file in list order.
void VisitPlaceRecords(const QList<RecordPlace>& places, const std::function<bool(int, QStringView)>& holding,
                       const std::function<void(int, QStringView)>& basic);

}  // namespace lx::holdinglists
