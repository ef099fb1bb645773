#pragma once
// Looking materials up for the lists by registration number (the number boxes, the keyword search, the
// new-arrivals list): the record place from the entry slot, then the holding and basic records at that place.
// Read only: a missing entry file is never created.
#include <QList>
#include <QString>

#include "holdinglists/RecordFields.h"

namespace lx::holdinglists {

struct ListPlace {
  int placeFile = -1;
  int placeRecord = -1;
  int state = 0;  // the slot's state byte (0 unused, 1 in the collection, 2 withdrawn, 3 missing, 4 discarded)
};

// The slot of material number n (1 or more) of \LXBASEDAT\ZENTORY\Zentory<(n-1)/1000>. 1 read (an unused slot
// gives the place it holds, -1/-1 when never used); -1 the entry file does not exist; -2 it cannot be read,
// or n is below 1; -4 the slot is in state 4. Every result but 1 leaves the place at -1/-1.
int ReadZentorySlotForLists(int materialNumber, ListPlace& place);
// The state mark of the material rows: 1 withdrawn (state 2), 2 missing (state 3), else 0.
int StateMarkOf(int state);

struct FoundMaterial {
  int number = 0;
  int lookup = 0;  // the result of the slot lookup (1 found)
  ListPlace place;
  bool holdingRead = false;
  bool basicRead = false;
  QString holding;  // record texts, blanks as "_"
  QString basic;
  RecordFieldSet fields;  // cleared, then decoded from the records that were read
};

// Looks every number up and reads the records of those found, in the order given: each entry file is read
// once, whole, and each record file opened once for all the records asked of it.
QList<FoundMaterial> LookupMaterials(const QList<int>& numbers);
// Only the slot lookups of LookupMaterials (no record is read).
QList<FoundMaterial> LookupPlaces(const QList<int>& numbers);
// Reads the records at known places (place file, place record) the same way; `number` is left 0.
QList<FoundMaterial> ReadMaterialsAt(const QList<ListPlace>& places);

}  // namespace lx::holdinglists
