#pragma once
// A hand-built collection for the budget tests: materials with their entry slot and both records, written
// through the collection store's writers.
#include <QString>

#include "frame/Session.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"

namespace lx::budget::test {

inline void AddMaterial(frame::Session& session, int number, int file, int record, const QString& holding,
                        const QString& basic, int state = 1) {
  store::ZentoryWrite w;
  w.placeFile = qint16(file);
  w.placeRecord = qint16(record);
  w.withdrawnMark = state == 2 ? 1 : state == 3 ? 2 : 0;
  store::CreateZentoryFile(store::ZentoryPath(store::EntryFileOf(number)));
  store::WriteZentorySlot(session, number, w);
  store::WriteLsyosiRecord(session, file, record, QStringLiteral(",$v%1").arg(number) + holding + QStringLiteral(",$$"));
  store::WriteBsyosiRecord(session, file, record, QStringLiteral(",$v%1").arg(number) + basic + QStringLiteral(",$$"));
}

}  // namespace lx::budget::test
