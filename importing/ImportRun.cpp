#include "importing/ImportRun.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <fcntl.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>
#include <typeinfo>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "frame/OpLog.h"
#include "platform/FilesAhead.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "importing/ImportIndexParts.h"
#include "index/IndexFileBatch.h"
#include "store/collection/IndexRecordItems.h"
#include "store/collection/IndexWordCutting.h"
#include "store/collection/IndexWordFile.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/TextUnits.h"
#include "store/registration/TextRegistration.h"

namespace lx::importing {
namespace {

const QString kTerminator = QStringLiteral(",$$");
constexpr int kImportBlock = 256;  // lines whose places are reserved together
constexpr int kLinesPerTake = 64;  // lines registered under one take of their locks (a divisor of kImportBlock)

// The locks a line's registration takes, in the order it takes them.
QStringList RegistrationLockOrder() {
  return {QStringLiteral("bsyosi*"), QStringLiteral("lsyosi*"), QStringLiteral("zentory*"), QStringLiteral("sentory*"),
          QStringLiteral("ztoukei*")};
}

// The ranges in ascending order, those that meet or overlap joined into one.
QList<platform::AheadRange> Joined(QList<platform::AheadRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  QList<platform::AheadRange> out;
  for (const platform::AheadRange& r : std::as_const(ranges)) {
    if (!out.isEmpty() && r.offset <= out.back().offset + out.back().size)
      out.back().size = std::max(out.back().size, static_cast<qsizetype>(r.offset + r.size - out.back().offset));
    else out.append(r);
  }
  return out;
}

// The files a line writes at place file `pf` with its number in entry file `k`, and their locks, in the
// order of the lock set.
QStringList FilesOfPlace(int pf, int k) {
  return {store::BsyosiPath(pf), store::LsyosiPath(pf), store::ZentoryPath(k), store::SentoryPath(pf)};
}
QStringList LocksOfPlace(int pf, int k) {
  return {store::BsyosiLockName(pf), store::LsyosiLockName(pf), store::ZentoryLockName(k), store::SentoryLockName(pf)};
}

}  // namespace

namespace {

// The first `units` units of `text`, not inside a surrogate pair, without a field mark left open at the end.
QString CutText(const QString& text, int units) {
  if (text.size() <= units) return text;
  QString cut = text.left(units);
  if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
  if (cut.endsWith(QStringLiteral(",$"))) cut.chop(2);
  else if (cut.endsWith(QLatin1Char(','))) cut.chop(1);
  return cut;
}

}  // namespace

bool CutImportTexts(ImportBuiltLine& built) {
  const QString basic = CutText(built.basicText, kImportBasicUnits - kPlaceStampUnits);
  const QString holding = CutText(built.holdingText, kImportHoldingUnits - kPlaceStampUnits);
  const bool cut = basic.size() != built.basicText.size() || holding.size() != built.holdingText.size();
  built.basicText = basic;
  built.holdingText = holding;
  return cut;
}

namespace {

// A line's registration as the run's slots give it, or the status it ends with before any write (below 0).
// *placed: the number stands at a place already (rewritten there).
int PrepareImportedRegistration(ImportBuiltLine& built, bool overwrite, bool numberIndex, ImportSlots& slotCache,
                                int& placeFile, int& placeRecord, bool& placed, store::TextRegistration& t) {
  const int n = built.materialNumber;
  store::ZentorySlot slot;
  if (slotCache.Entry(n, slot) < 0) return -3;
  placed = slot.place() >= 0;
  if (placed && !overwrite) return -2;
  if (placed) {
    placeFile = slot.placeFile;
    placeRecord = slot.placeRecord;
  } else if (slotCache.TakePlace(n, placeFile, placeRecord) < 0) {
    placeFile = placeRecord = -1;
    return -4;
  }
  t = store::TextRegistration{};
  t.materialNumber = n;
  t.placeFile = placeFile;
  t.placeRecord = placeRecord;
  t.basicText = built.basicText + kTerminator;
  t.holdingText = built.holdingText + kTerminator;
  t.writesBasic = !built.holdingsOnly;
  t.entry.provisional = built.provisional >= 0 ? static_cast<quint8>(built.provisional) : slot.provisional;
  t.entry.webPanelShown = true;  // an imported record starts outside the shared web holdings
  t.entry.webLevel = 0;
  t.entry.webRegistered = false;
  t.expect = placed ? store::EntryExpectation::kThisPlace : store::EntryExpectation::kNoPlace;
  if (numberIndex) {
    const qint64 z = store::LeadingNumber(built.zenkokuNo);
    t.bibliographicNumber = z != 0 ? z : store::LeadingNumber(built.ndlId);
  }
  return 0;
}

constexpr int kTryAgain = 1;

// What a registration's result makes of the line: 0 registered, kTryAgain on the first attempt when another
// terminal registered the number between the look and the write, else the line's status.
int AfterImportedRegistration(frame::Session& session, const store::TextRegistration& t, int r,
                              const store::TextRegistrationSteps& steps, bool placed, int attempt, bool overwrite,
                              ImportSlots& slotCache, int& placeFile, int& placeRecord, int* failedSlot,
                              bool* newPlace) {
  const int n = t.materialNumber;
  if (r == store::kTextRegistered) {
    slotCache.Registered(n, placeFile, placeRecord, t.entry.provisional);
    if (newPlace) *newPlace = !placed;
    return 0;
  }
  slotCache.Forget(n);
  const QString place = QStringLiteral("%1/%2").arg(placeFile).arg(placeRecord);
  if (!placed) placeFile = placeRecord = -1;
  if (r == store::kTextNumberTaken) {
    if (attempt == 0) return kTryAgain;
    return overwrite ? -3 : -2;
  }
  if (steps.bsyosi != 0 && steps.bsyosi != 1) {
    frame::AppendOpLog(session, 1, QStringLiteral("503018"), QStringLiteral("BSYOSI登録失敗"), place);
    return steps.bsyosi;
  }
  if (steps.lsyosi != 0 && steps.lsyosi != 1) {
    frame::AppendOpLog(session, 1, QStringLiteral("503018"), QStringLiteral("LSYOSI登録失敗"), place);
    return steps.lsyosi;
  }
  if (steps.zentory != 0 && steps.zentory != 1) {
    if (failedSlot) *failedSlot = 1;
    return steps.zentory;
  }
  if (steps.sentory != 0 && steps.sentory != 1) {
    if (failedSlot) *failedSlot = 2;
    return steps.sentory;
  }
  return -3;  // the entry slot could not be read again
}

int WriteImportedRecordFrom(frame::Session& session, ImportBuiltLine& built, bool overwrite, bool numberIndex,
                            ImportSlots& slotCache, int& placeFile, int& placeRecord, int* failedSlot, bool* newPlace,
                            int firstAttempt) {
  CutImportTexts(built);
  if (failedSlot) *failedSlot = 0;
  if (newPlace) *newPlace = false;
  placeFile = placeRecord = -1;
  const int n = built.materialNumber;
  if (n < 1 || n > 999999) return -1;
  // A second try only when another terminal registered the number between the look and the write.
  for (int attempt = firstAttempt;; ++attempt) {
    store::TextRegistration t;
    bool placed = false;
    const int prepared = PrepareImportedRegistration(built, overwrite, numberIndex, slotCache, placeFile, placeRecord, placed, t);
    if (prepared < 0) return prepared;
    store::TextRegistrationSteps steps;
    const int r = store::RegisterRecordTexts(session, t, &steps);
    const int status = AfterImportedRegistration(session, t, r, steps, placed, attempt, overwrite, slotCache, placeFile,
                                                 placeRecord, failedSlot, newPlace);
    if (status != kTryAgain) return status;
  }
}

}  // namespace

int WriteImportedRecord(frame::Session& session, ImportBuiltLine& built, bool overwrite, bool numberIndex,
                        ImportSlots& slotCache, int& placeFile, int& placeRecord, int* failedSlot, bool* newPlace) {
  return WriteImportedRecordFrom(session, built, overwrite, numberIndex, slotCache, placeFile, placeRecord, failedSlot,
                                 newPlace, 0);
}

void WriteImportedRecords(frame::Session& session, QList<ImportedWrite>& writes, bool overwrite, bool numberIndex,
                          ImportSlots& slotCache, const ImportPlacesReady& ready) {
  QList<store::TextRegistration> ts;
  QList<qsizetype> of;  // the write of each registration
  QList<char> placed;
  QList<QPair<int, int>> places;  // place file and entry file of each registration, each pair once
  for (qsizetype i = 0; i < writes.size(); ++i) {
    ImportedWrite& w = writes[i];
    ImportBuiltLine& built = *w.built;
    CutImportTexts(built);
    w.failedSlot = 0;
    w.newPlace = false;
    w.placeFile = w.placeRecord = -1;
    const int n = built.materialNumber;
    if (n < 1 || n > 999999) {
      w.status = -1;
      continue;
    }
    store::TextRegistration t;
    bool wasPlaced = false;
    w.status = PrepareImportedRegistration(built, overwrite, numberIndex, slotCache, w.placeFile, w.placeRecord, wasPlaced, t);
    if (w.status < 0) continue;
    ts.append(std::move(t));
    of.append(i);
    placed.append(wasPlaced ? 1 : 0);
    const QPair<int, int> pk(w.placeFile, store::EntryFileOf(n));
    if (!places.contains(pk)) places.append(pk);
  }
  if (ts.isEmpty()) return;
  QList<store::TextRegistrationSteps> steps(ts.size());
  QList<int> rs(ts.size(), 1);
  const auto together = [&](const QList<qsizetype>& which) {
    QList<store::TextRegistration> some;
    for (const qsizetype j : which) some.append(ts[j]);
    QList<store::TextRegistrationSteps> someSteps;
    const QList<int> someResults = store::RegisterRecordTextsTogether(session, some, someSteps);
    for (qsizetype x = 0; x < which.size(); ++x) {
      rs[which[x]] = someResults[x];
      steps[which[x]] = someSteps[x];
    }
  };
  // A place whose files are not there yet: its first line goes alone and makes them, the others after it.
  const QList<QPair<int, int>> notReady = ready ? ready(places) : QList<QPair<int, int>>{};
  QList<qsizetype> first, rest;
  for (qsizetype j = 0; j < ts.size(); ++j) {
    const QPair<int, int> pk(ts[j].placeFile, store::EntryFileOf(ts[j].materialNumber));
    bool firstOfPlace = notReady.contains(pk);
    for (const qsizetype f : std::as_const(first))
      if (ts[f].placeFile == pk.first && store::EntryFileOf(ts[f].materialNumber) == pk.second) firstOfPlace = false;
    (firstOfPlace ? first : rest).append(j);
  }
  for (const qsizetype j : std::as_const(first)) together({j});
  if (!first.isEmpty() && ready) ready(notReady);
  if (!rest.isEmpty()) together(rest);
  for (qsizetype j = 0; j < ts.size(); ++j) {
    ImportedWrite& w = writes[of[j]];
    bool newPlace = false;
    w.status = AfterImportedRegistration(session, ts[j], rs[j], steps[j], placed[j] != 0, 0, overwrite, slotCache,
                                         w.placeFile, w.placeRecord, &w.failedSlot, &newPlace);
    w.newPlace = newPlace;
    // Registered meanwhile by another terminal: the line's second try is its own.
    if (w.status == kTryAgain)
      w.status = WriteImportedRecordFrom(session, *w.built, overwrite, numberIndex, slotCache, w.placeFile, w.placeRecord,
                                         &w.failedSlot, &w.newPlace, 1);
  }
}

namespace {

// For each line, the index locks (index::IndexLockNumber) whose files no line after it adds to, were every line
// registered: the words of every line as the run would cut them, with a cutter of their own. A line that fails
// only hands its locks over sooner than needed, and one that adds all the same is written at the flush.
QHash<int, QList<qint64>> LastLinesOfIndexLocks(const ImportRows& records, int first, int last,
                                               const ImportBuildSettings& settings, const ImportRunOptions& options,
                                               const index::IndexDictionaries& dictionaries) {
  index::RecordIndexCutter cutter(dictionaries);
  QHash<qint64, int> lastLine;
  index::RecordIndexLines lines;
  for (int n = first; n <= last; ++n) {
    try {
      ImportBuiltLine built = BuildImportSyosiTexts(records(n), settings);
      if (built.refused || (built.titleFlag == 0 && !options.allowNoTitle)) continue;
      if (built.titleFlag == 0) {
        built.basicText += QStringLiteral(",$T1［未入力資料］");
        built.holdingText += QStringLiteral(",$T［未入力資料］");
      }
      CutImportTexts(built);
      index::EncodeIndexLines(built.materialNumber,
                              ImportIndexWords(cutter, built.basicText + kTerminator, built.holdingText + kTerminator),
                              lines);
    } catch (const std::exception&) {
      continue;
    }
    for (const index::RecordIndexLines::Piece& piece : std::as_const(lines.pieces))
      lastLine[index::IndexLockNumber(piece.key)] = n;
  }
  QHash<int, QList<qint64>> doneAfter;
  for (auto it = lastLine.cbegin(); it != lastLine.cend(); ++it) doneAfter[it.value()].append(it.key());
  return doneAfter;
}

}  // namespace

int ImportSyosiData(frame::Session& session, const ImportRows& records, int first, int last,
                    const ImportBuildSettings& settings, const ImportRunOptions& options,
                    const index::IndexDictionaries& dictionaries, ImportRunResult& result,
                    const ImportRunProgress& progress, const std::function<void(const ImportedLine&)>& registered) {
  frame::AppendOpLog(session, 0, QStringLiteral("503008"), QStringLiteral("書誌インポート"),
                     QStringLiteral("開始=%1，終了=%2").arg(first).arg(last));
  store::EbaseRecord ebase;
  store::ReadEbase(ebase);  // a failure is not reported: the run starts at place file 0
  int lastPlaceFile = ebase.lastPlaceFile;
  int lastPlaceRecord = ebase.lastPlaceRecord;
  bool newPlace = false;

  index::RecordIndexCutter cutter(dictionaries);
  index::IndexFileBatch batch(&session);
  if (options.indexBehind) batch.SetWritesBehind(true);
  // Writing the index behind the lines: the lines after which each lock gets no more index lines.
  const QHash<int, QList<qint64>> locksDoneAfter =
      options.makeIndex && batch.WritesBehind() ? LastLinesOfIndexLocks(records, first, last, settings, options, dictionaries)
                                                : QHash<int, QList<qint64>>{};

  // The lines go a block at a time: the block's records are built first, and the places of its new
  // numbers reserved together; then each line is registered in turn.
  ImportSlots slotCache(session, lastPlaceFile);
  struct Prepared {
    ImportBuiltLine built;
    QString error;  // the type of an exception met while building
  };
  std::vector<Prepared> block;
  int blockFirst = first;
  const auto prepare = [&](int from) {
    blockFirst = from;
    block.clear();
    QList<int> newNumbers;
    for (int n = from; n <= last && n < from + kImportBlock; ++n) {
      Prepared p;
      try {
        p.built = BuildImportSyosiTexts(records(n), settings);
        store::ZentorySlot slot;
        const int m = p.built.materialNumber;
        if (!p.built.refused && (p.built.titleFlag != 0 || options.allowNoTitle) && slotCache.Entry(m, slot) > 0 &&
            slot.place() < 0)
          newNumbers.append(m);
      } catch (const std::exception& e) {
        p.error = QString::fromLatin1(typeid(e).name());
      }
      block.push_back(std::move(p));
    }
    slotCache.ReservePlaces(newNumbers);
  };

  // On a share each take and each release of a lock is a round trip or two, and every line's registration
  // takes the locks of its place file and entry file: the lines go under one lock set for up to kLinesPerTake
  // of them (a terminal waiting for one of the locks gets its turn between), kept fresh meanwhile. The
  // registrations themselves, their order and their rollbacks are as one by one.
  std::optional<frame::HaitaLockSet> locks;
  QElapsedTimer fresh;
  // On a share, the files of a place and an entry file are opened once their locks are held, and kept open
  // for the lines that follow under them, with the parts of them those lines will read: each open, close and
  // read is a round trip or two of its own. They are closed before any of those locks is let go.
  const bool onShare = platform::OnNetworkFolder(platform::MapPath(store::kCollectionRoot));
  QSet<QString> openedAhead;
  QHash<QString, QList<platform::AheadRange>> aheadReads;  // what the lines under the set will read of each file
  const auto planReads = [&](int from, int to) {
    aheadReads.clear();
    for (int x = from; x <= to; ++x) {
      const Prepared& p = block[static_cast<size_t>(x - blockFirst)];
      const int m = p.built.materialNumber;
      int pf = -1, pr = -1;
      if (!p.error.isEmpty() || !store::ValidMaterialNumber(m) || !slotCache.ReservedPlace(m, pf, pr)) continue;
      aheadReads[store::BsyosiPath(pf)].append({qint64(pr) * store::kBsyosiRecordSize, store::kBsyosiRecordSize});
      aheadReads[store::LsyosiPath(pf)].append({qint64(pr) * store::kLsyosiRecordSize, store::kLsyosiRecordSize});
      aheadReads[store::ZentoryPath(store::EntryFileOf(m))].append(
          {qint64(store::EntrySlotOf(m)) * store::kZentorySlotSize, store::kZentorySlotSize});
      aheadReads[store::SentoryPath(pf)].append({qint64(pr) * store::kSentorySlotSize, store::kSentorySlotSize});
    }
  };
  const auto openAhead = [&](int pf, int k) {
    if (!locks || !onShare) return;
    // Below the full lock mode the collection files are written under no lock.
    if (session.lockMode >= frame::kLockFull)
      for (const QString& name : LocksOfPlace(pf, k))
        if (!locks->Holds(name)) return;
    QList<platform::AheadFile> files;
    for (const QString& path : FilesOfPlace(pf, k))
      if (!openedAhead.contains(path)) {
        openedAhead.insert(path);
        files.append(platform::AheadFile{path, O_RDWR, Joined(aheadReads.value(path))});
      }
    if (!files.isEmpty()) platform::OpenFilesAhead(locks->lanes(), files);
  };
  const auto letGo = [&] {
    if (!openedAhead.isEmpty()) platform::CloseFilesAhead(session.lanes.get());
    locks.reset();
    openedAhead.clear();
  };
  const auto keepFresh = [&] {
    if (locks && fresh.elapsed() < frame::kLockRefreshMs) return;
    // A lock another terminal took over meanwhile: the set goes, and the lines after take their locks anew.
    if (locks && !locks->RefreshHeld()) letGo();
    if (!locks) locks.emplace(session, RegistrationLockOrder());
    fresh.start();
  };

  // Before a batch's writes: the locks of the files its lines write, taken together where they are free, and
  // those files opened ahead, so that each step's writes of the batch are held and made side by side.
  const auto ready = [&](const QList<QPair<int, int>>& places) -> QList<QPair<int, int>> {
    if (!locks || !onShare) return {};
    if (session.lockMode >= frame::kLockFull) {
      QStringList names;
      for (const auto& [pf, k] : places)
        for (const QString& name : LocksOfPlace(pf, k))
          if (!names.contains(name) && !locks->Holds(name)) names.append(name);
      // One held by another terminal: the writes take them one by one, in the order, as they come to them.
      if (!names.isEmpty()) locks->TakeTogether(names, frame::kLockFull, {}, true);
    }
    QList<QPair<int, int>> notOpened;
    for (const auto& [pf, k] : places) {
      openAhead(pf, k);
      // A file not there yet (a new place file) is opened ahead once a write has made it.
      bool all = true;
      for (const QString& path : FilesOfPlace(pf, k)) {
        if (!openedAhead.contains(path)) continue;
        const int fd = platform::BorrowFileAhead(path, O_RDWR, nullptr);
        if (fd >= 0) platform::ReturnFileAhead(fd);
        else {
          openedAhead.remove(path);
          all = false;
        }
      }
      if (!all) notOpened.append({pf, k});
    }
    return notOpened;
  };

  // One line of a batch: the lines of a take go together (WriteImportedRecords) and are then told in their
  // order, each as it would be alone.
  struct Line {
    int row = 0;
    ImportBuiltLine built;
    QString error;      // an exception met while building
    bool registers = false;
    bool cut = false;
    ImportedWrite write;
    QString thrown;     // an exception met while registering
  };
  int n = first;
  while (n <= last) {
    const bool newBlock = n == first || n >= blockFirst + kImportBlock;
    if (newBlock || (n - blockFirst) % kLinesPerTake == 0) letGo();
    if (newBlock) prepare(n);
    const int takeLast = std::min(last, n + kLinesPerTake - 1 - (n - blockFirst) % kLinesPerTake);
    if (!locks && onShare) planReads(n, takeLast);
    keepFresh();

    // The batch: up to the take's end, or up to a number met twice (its second line goes in the next one).
    std::vector<Line> lines;
    QSet<int> numbers;
    for (int x = n; x <= takeLast; ++x) {
      Prepared& prepared = block[static_cast<size_t>(x - blockFirst)];
      Line line;
      line.row = x;
      if (!prepared.error.isEmpty()) line.error = prepared.error;
      else {
        const ImportBuiltLine& b = prepared.built;
        line.registers = !b.refused && (b.titleFlag != 0 || options.allowNoTitle);
        if (line.registers && numbers.contains(b.materialNumber)) break;
        if (line.registers) numbers.insert(b.materialNumber);
        line.built = std::move(prepared.built);
        if (line.registers && line.built.titleFlag == 0) {
          line.built.basicText += QStringLiteral(",$T1［未入力資料］");
          line.built.holdingText += QStringLiteral(",$T［未入力資料］");
          line.built.titleFlag = 1;
        }
        if (line.registers) line.cut = CutImportTexts(line.built);
      }
      lines.push_back(std::move(line));
    }
    QList<ImportedWrite> writes;
    for (Line& line : lines)
      if (line.registers) writes.append(ImportedWrite{&line.built});
    try {
      WriteImportedRecords(session, writes, options.overwrite, options.numberIndex, slotCache, ready);
    } catch (const std::exception& e) {
      for (Line& line : lines)
        if (line.registers) line.thrown = QString::fromLatin1(typeid(e).name());
    }
    qsizetype w = 0;
    for (Line& line : lines)
      if (line.registers) line.write = writes[w++];

    for (Line& line : lines) {
      const int row = line.row;
      int stage = 0;
      int number = 0;
      try {
        if (row > first && !locksDoneAfter.isEmpty()) batch.LocksComplete(locksDoneAfter.value(row - 1));
        if (progress.pump) progress.pump();
        ++result.progress;
        if (progress.bar) progress.bar(result.progress);
        if (progress.row) progress.row(row);
        if (!line.error.isEmpty()) {
          frame::AppendOpLog(session, 1, QStringLiteral("503009"), QStringLiteral("書誌変換失敗"),
                             QStringLiteral("0/Epos=0/Err=%1").arg(line.error));
          ++result.errors;
          continue;
        }
        ImportBuiltLine& built = line.built;
        number = built.materialNumber;
        const QString num = QString::number(number);
        if (built.titleFlag == 0 && !options.allowNoTitle) {
          result.log.append(num + QStringLiteral(":空データ登録中止"));
          ++result.emptyCancelled;
          continue;
        }
        if (progress.material) progress.material(number);
        stage = 1;
        if (!line.thrown.isEmpty()) {
          frame::AppendOpLog(session, 1, QStringLiteral("503009"), QStringLiteral("書誌変換失敗"),
                             QStringLiteral("%1/Epos=%2/Err=%3").arg(number).arg(stage).arg(line.thrown));
          ++result.errors;
          continue;
        }
        const int pf = line.write.placeFile, pr = line.write.placeRecord, failedSlot = line.write.failedSlot;
        const bool tookPlace = line.write.newPlace;
        const int status = built.refused ? -1 : line.write.status;
        if (status == -2) {
          result.log.append(num + QStringLiteral(":上書き中止"));
          ++result.overwriteCancelled;
          continue;
        }
        if (status == 0) {
          result.log.append(num + QStringLiteral(":登録成功"));
          if (line.cut) {
            result.log.append(num + kImportCutText);
            ++result.cut;
          }
          ++result.success;
          ++result.imported;
          if (number > result.highestNumber) result.highestNumber = number;
          if (tookPlace) {
            newPlace = true;
            lastPlaceRecord = pr;
          }
          if (registered) registered(ImportedLine{row, number, pf, pr, built});
          if (options.makeIndex) {
            stage = 6;
            const QString stamped = built.basicText + kTerminator;
            const QStringList words = ImportIndexWords(cutter, stamped, built.holdingText + kTerminator, &stage);
            stage = 7;
            for (const int bad : batch.Add(number, words)) {
              result.log.append(QStringLiteral("インデックス作成失敗！ Num=%1").arg(bad));
              ++result.indexFailed;
            }
          }
          stage = 8;
          continue;
        }
        if (failedSlot == 1) {
          stage = 5;
          ++result.zentoryErrors;
          ++result.slotErrors;
          result.log.append(num + QStringLiteral(":Zentory記録失敗(%1)").arg(status));
        } else if (failedSlot == 2) {
          stage = 4;
          ++result.sentoryErrors;
          ++result.slotErrors;
          result.log.append(num + QStringLiteral(":Sentory記録失敗(%1)").arg(status));
        } else {
          ++result.failure;
          result.log.append(num + QStringLiteral(":登録失敗(%1)").arg(status));
        }
        ++result.errors;
        stage = 8;
      } catch (const std::exception& e) {
        frame::AppendOpLog(session, 1, QStringLiteral("503009"), QStringLiteral("書誌変換失敗"),
                           QStringLiteral("%1/Epos=%2/Err=%3").arg(number).arg(stage).arg(QString::fromLatin1(typeid(e).name())));
        ++result.errors;
      }
    }
    n += static_cast<int>(lines.size());
  }
  letGo();
  slotCache.ReleaseUnused();
  lastPlaceFile = slotCache.lastPlaceFile();
  if (options.makeIndex)
    for (const int bad : batch.Flush()) {
      result.log.append(QStringLiteral("インデックス作成失敗！ Num=%1").arg(bad));
      ++result.indexFailed;
    }

  // The control record: raised to the highest number registered, never lowered; the place moves on only
  // when this run took a new place.
  store::EbaseRecord written;
  store::WriteEbase(session, result.highestNumber, lastPlaceFile, lastPlaceRecord, !newPlace, written);

  const QString s = QStringLiteral("成功＝%1／失敗=%2/エラー=%3").arg(result.success).arg(result.failure).arg(result.slotErrors);
  const QString z = QStringLiteral("ZentoryErr=%1/SentoryErr=%2").arg(result.zentoryErrors).arg(result.sentoryErrors);
  frame::AppendOpLog(session, 0, QStringLiteral("503010"), QStringLiteral("インポート結果"), s);
  frame::AppendOpLog(session, 1, QStringLiteral("503011"), QStringLiteral("エラー内容"), z);
  if (result.slotErrors > 0) {
    frame::AppendOpLog(session, 1, QStringLiteral("503012"), QStringLiteral("f_inportsyosi()"), s);
    frame::AppendOpLog(session, 1, QStringLiteral("503013"), QStringLiteral("f_inportsyosi()"), z);
  }
  return 0;
}

}  // namespace lx::importing
