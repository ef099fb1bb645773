/*
 * Groups the places by file number in an ordered map, so that a file's records are fetched in one
 * read, and hands each text to the callbacks with the place's index in `places`.
 */
#include "holdinglists/PlaceRecords.h"

#include <QMap>

#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"

namespace lx::holdinglists {

void VisitPlaceRecords(const QList<RecordPlace>& places, const std::function<bool(int, QStringView)>& holding,
                       const std::function<void(int, QStringView)>& basic) {
  QMap<int, QList<int>> byFile;
  for (int i = 0; i < places.size(); ++i)
    if (store::ValidPlace(places[i].placeFile, places[i].placeRecord)) byFile[places[i].placeFile].append(i);
  QByteArray holdingBytes, basicBytes;
  QString copy;
  for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
    int status = 0;
    const int holdings = store::ReadSyosiFileBytes(store::RecordKind::Holding, it.key(), holdingBytes, &status);
    if (holdings <= 0) continue;
    QList<int> wanted;
    for (int i : it.value()) {
      const int r = places[i].placeRecord;
      // The text is a view and the buffers behind it are reused for the following records, so a
      // callback must copy what it wants to keep.
      if (r < holdings && holding(i, store::RecordUnitsAt(store::RecordKind::Holding, holdingBytes, r, copy)))
        wanted.append(i);
    }
    if (wanted.isEmpty()) continue;
    const int basics = store::ReadSyosiFileBytes(store::RecordKind::Basic, it.key(), basicBytes, &status);
    for (int i : wanted) {
      const int r = places[i].placeRecord;
      // With a missing or shorter basic file the `basic` call is simply left out, although
      // `holding` has already accepted the place; callers cannot count on the pair.
      if (r < basics) basic(i, store::RecordUnitsAt(store::RecordKind::Basic, basicBytes, r, copy));
    }
  }
}

}  // namespace lx::holdinglists
