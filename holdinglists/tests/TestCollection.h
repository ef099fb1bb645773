/*
 * Builds test materials directly in the collection files and makes the tables and records that
 * tests need beside them. A Material carries the texts and state, and AddMaterial spreads them
 * over the entry slot, the two text records and the statistics record, which share one place. The
 * writers' results are not checked, so a failed write shows only in a later expectation.
 */
#pragma once
// A small hand-built collection on the test roots: materials with their entry slot, both records and their
// statistics record, through the collection store's writers.
#include <QDir>
#include <QString>

#include "frame/Session.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"

namespace lx::holdinglists::test {

struct Material {
  int number = 0;
  int placeFile = 0, placeRecord = 0;
  int state = 1;         // entry state: 1 in collection, 2 withdrawn, 3 missing
  QString holding;       // holding items after ",$v<number>", e.g. ",$Y1:図書費,$u2014/1/5"
  QString basic;         // basic items, e.g. ",$T1タイトル,$b913"
  store::ZtoukeiRecord toukei;  // materialNumber filled in
};

// The leading $v number and closing $$ are added here, so the texts hold only the items between,
// each starting with its comma.
inline void AddMaterial(frame::Session& session, const Material& m) {
  store::ZentoryWrite w;
  w.placeFile = qint16(m.placeFile);
  w.placeRecord = qint16(m.placeRecord);
  // Entry states become stored marks: 2 gives 1, 3 gives 2, any other gives 0.
  w.withdrawnMark = m.state == 2 ? 1 : m.state == 3 ? 2 : 0;
  const QString zpath = store::ZentoryPath(store::EntryFileOf(m.number));
  store::CreateZentoryFile(zpath);
  store::WriteZentorySlot(session, m.number, w);
  store::WriteLsyosiRecord(session, m.placeFile, m.placeRecord,
                           QStringLiteral(",$v%1").arg(m.number) + m.holding + QStringLiteral(",$$"));
  store::WriteBsyosiRecord(session, m.placeFile, m.placeRecord,
                           QStringLiteral(",$v%1").arg(m.number) + m.basic + QStringLiteral(",$$"));
  // A copy, so the number always comes from m.number.
  store::ZtoukeiRecord z = m.toukei;
  z.materialNumber = m.number;
  store::WriteZtoukeiEntry(session, m.placeFile, m.placeRecord, z);
}

inline void SetLastNumber(frame::Session& session, int last) {
  store::EbaseRecord out;
  store::WriteEbase(session, last, 0, 0, false, out);
}

inline void WriteTable(const QString& file, const QStringList& lines) {
  QDir().mkpath(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
  platform::SaveTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + file, lines);
}

// All but the year are stored in 8 bits, so a value above 255 would wrap.
inline store::ZtoukeiRecord Toukei(int year, int month, int day, int kind, int accept, int budget, int status) {
  store::ZtoukeiRecord z;
  z.acceptYear = qint16(year);
  z.acceptMonth = quint8(month);
  z.acceptDay = quint8(day);
  z.kindCode = quint8(kind);
  z.acceptKind = quint8(accept);
  z.spendingCode = quint8(budget);
  z.withdrawnCode = quint8(status);
  return z;
}

}  // namespace lx::holdinglists::test
