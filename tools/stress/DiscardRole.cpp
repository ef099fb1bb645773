/*
 * Plays a terminal that keeps discarding random stress items and putting them back while other
 * terminals lend them. Each operation discards one item, waits, looks at its lending record under
 * the counters' lock, and only then writes the item's records and slots again. An item that was
 * not discarded is left as it stands. After the run, the discard archive, the record book and the
 * year's statistics are compared with each other.
 */
#include "DiscardRole.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cstdio>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "programs/lx4zhaiki/DiscardRun.h"
#include "programs/lx4zhaiki/HaikiFiles.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"

namespace lx::stress {

namespace {

// The lending record of place (0, m) as it is now, under the counters' lock: lent flag 1.
bool LentNow(frame::Session& session, int m) {
  namespace lending = store::lending;
  const frame::ScopedHaitaLock lock(session, QStringLiteral("counter0"), frame::kLockFull);
  QByteArray bytes;
  // Records lie back to back from number 0, so item 3 starts at three record sizes. A lock not
  // obtained or a failed read gives false, the same answer as an item not lent.
  if (!lock.held() || store::ReadRangeOf(lending::KasiFilePath(false, 0), qint64(m) * lending::kKasiRecordSize,
                                         lending::kKasiRecordSize, bytes) != 0) {
    return false;
  }
  return lending::DecodeKasiRecord(bytes).lent == 1;
}

// The item in the collection again: its records, its place slot and, last, its entry slot.
void RegisterAgain(frame::Session& session, int m) {
  store::WriteBsyosiRecord(session, 0, m, StressBasicText(m));
  store::WriteLsyosiRecord(session, 0, m, StressHoldingText(m));
  store::WriteSentorySlot(session, 0, m, m);
  // The entry slot is marked registered only once the records and the place slot it points to are
  // written. Resetting it first clears whatever the discard left in its other fields.
  store::UpdateZentorySlot(session, m, [m](store::ZentorySlot& s) {
    s = store::ZentorySlot{};
    s.placeFile = 0;
    s.placeRecord = static_cast<qint16>(m);
    s.state = store::kStateRegistered;
  });
}

}  // namespace

// The number is padded to six digits in both places: item 7 gives $v000007 and 本000007.
QString StressBasicText(int m) { return QStringLiteral(",$v%1,$T1本%1,$b913,$$").arg(m, 6, 10, QLatin1Char('0')); }
QString StressHoldingText(int m) {
  return QStringLiteral(",$v%1,$U0,$Y3,$b913,$u2016.4.12,$c1200,$p2001,$$").arg(m, 6, 10, QLatin1Char('0'));
}

void DiscardOperation(frame::Session& session, std::mt19937& rng, int items) {
  // The remainder is 0 to items - 1, so a draw of 12 with 5 items picks item 3. `items` must be at
  // least 1.
  const int m = 1 + static_cast<int>(rng() % items);
  const QDate today = platform::Today();
  zhaiki::DiscardParams params;
  params.header = QStringLiteral("1,旧版,0,自館で破棄,") + today.toString(QStringLiteral("yyyy/M/d"));
  // CountedDiscards compares the archive with the statistics of this same reason, riyuu[1].
  params.reason = 1;
  params.process = 0;
  params.discardDate = today.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  params.discardYear = store::lending::SchoolYearOf(today);
  const zhaiki::DiscardResult r =
      zhaiki::DiscardOneItem(session, m, params, params.discardDate, [](const QStringList&) { return false; });
  if (!r.notTakenBack.isEmpty())
    fprintf(stderr, "DISCARD NOT TAKEN BACK %d: %s\n", m, qPrintable(r.notTakenBack.join(QLatin1Char(','))));
  if (r.outcome != zhaiki::DiscardOutcome::kDiscarded) {
    QThread::msleep(rng() % 10);
    return;
  }
  // The counters try to lend it meanwhile: none of them may.
  QThread::msleep(rng() % 30);
  // This look must come before RegisterAgain, since a loan written after that would be legitimate.
  if (LentNow(session, m)) {
    fprintf(stderr, "DISCARDED ITEM LENT %d\n", m);
    ADD_FAILURE() << "a loan was written for the discarded item " << m;
  }
  RegisterAgain(session, m);
}

int CountedDiscards(int schoolYear) {
  QByteArray archive, book;
  store::ReadWholeOf(zhaiki::HaikiHozonPath(), archive);
  store::ReadWholeOf(zhaiki::HaikiKirokuPath(), book);
  zhaiki::HaikiToukeiRecord counted;
  zhaiki::ReadHaikiToukeiRecord(schoolYear, counted);
  // The division drops a partial record at the end: three and a half records count as 3, and the
  // remainder check below reports the half.
  const int discards = static_cast<int>(archive.size() / zhaiki::kHozonRecordSize);
  printf("STRESS-DISCARDS archive lines %d, record book lines %d, counted %d\n", discards,
         static_cast<int>(book.size() / zhaiki::kKirokuRecordSize), counted.riyuu[1]);
  fflush(stdout);
  EXPECT_EQ(archive.size() % zhaiki::kHozonRecordSize, 0);
  EXPECT_EQ(book.size(), qint64(discards) * zhaiki::kKirokuRecordSize);
  EXPECT_EQ(counted.riyuu[1], discards);
  return archive.size() == qint64(discards) * zhaiki::kHozonRecordSize &&
                 book.size() == qint64(discards) * zhaiki::kKirokuRecordSize && counted.riyuu[1] == discards
             ? discards
             : -1;
}

}  // namespace lx::stress
