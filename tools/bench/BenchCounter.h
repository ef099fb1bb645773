#pragma once
// The counter desk and the plain index search as the benchmarks run them.
#include <QString>
#include <QStringList>

#include "circulation/CirculationDesk.h"
#include "frame/Session.h"
#include "search/SearchState.h"
#include "store/lending/LendingContext.h"
#include "store/reservations/CounterContext.h"
#include "store/reservations/CounterUserFile.h"

namespace lx::bench {

// The counter desk of terminal 1 with every lock taken.
struct BenchCounter {
  frame::Session session;
  store::lending::LendingContext lending{session};
  store::reservations::CounterContext counter{lending};
  circulation::CirculationDesk desk{counter};
  BenchCounter() {
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 5;
    lending.log.detail = [](int, const QString&, const QString&, const QString&) {};
    lending.log.op = [](int, const QString&, const QString&, const QString&) {};
    lending.conditions.periodPupils = 14;
    lending.gradeCount = 6;
    desk.barcode.ownLibraryNumber = 12;
  }
  void TakeUser(const QString& id) {
    desk.Ekasiuserbar = id;
    desk.userKind = 1;
    store::reservations::ReadCounterUserFile(counter, 1, id);
    desk.userId = id.toLongLong();
    desk.userGrade = counter.user.gradeNumber;
    desk.userClassNumber = counter.user.classNumber;
  }
  // The item scanned: material m at its place ((m - 1) / 1000, (m - 1) % 1000).
  void ScanItem(int m, QString* field) {
    desk.placeFile = (m - 1) / 1000;
    desk.placeRecord = (m - 1) % 1000;
    *field = QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0'));
    counter.scannedNumber = QStringLiteral("%1").arg(m, 6, 10, QLatin1Char('0'));
    counter.materialNumber = m;
    counter.Mlsyosi = QStringLiteral(",$v%1,$T本の題名%2,$b913,$$").arg(counter.scannedNumber).arg(m);
  }
};

// A search state without dictionaries, kana variants or synonyms, over `sentories`, for `words`.
inline search::SearchState PlainSearch(const QStringList& sentories, const QStringList& words = {}) {
  search::SearchState s;
  s.switches.kanaDictionary = false;
  s.switches.compoundDictionary = false;
  s.switches.singleKanjiDictionary = false;
  s.switches.kanaExtension = false;
  s.switches.synonyms = false;
  s.sentoryList = sentories;
  s.keyList = words;
  return s;
}

}  // namespace lx::bench
