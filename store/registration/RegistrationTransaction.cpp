#include "store/registration/RegistrationTransaction.h"

#include <optional>

#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "platform/WritesTogether.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/Prices.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"
#include "store/collection/ZsxFile.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/IndexEntries.h"
#include "store/registration/RegistrationLists.h"
#include "frame/HaitaLock.h"
#include "store/registration/RegistrationLocks.h"
#include "store/registration/TextRegistration.h"

namespace lx::store {

const QString kBsyosiNotWrittenMessage = QStringLiteral("書誌データを記録できませんでした！");
const QString kEntryNotWrittenMessage = QStringLiteral("蔵書エントリーデータを記録できませんでした！");
const QString kLsyosiNotWrittenMessage = QStringLiteral("個別館書誌データを記録できませんでした！");
const QString kWebQueueFailedMessage = QStringLiteral("所蔵データを仮保存できませんでした！");
const QString kMissingHoldingDataQuestion =
    QStringLiteral("個別館データに未入力があります！　このまま登録しますか?");
const QString kMissingHoldingDataCaption = QStringLiteral("登録の確認");
const QString kHukuNotWrittenMessage = QStringLiteral("資料は登録しましたが、複本データを記録できませんでした！");
const QString kHukuMarkDroppedMessage =
    QStringLiteral("複本データに登録されていない複本番号のため、複本番号なしで登録しました。");
const QString kHukuCopyRenumberedMessage =
    QStringLiteral("複本番号%1は他の資料に使われていたため、複本番号%2で登録しました。");
const QString kLocksRetakenMessage =
    QStringLiteral("他の端末に排他を引き継がれたため、排他を取り直して登録を続けました。");
const QString kChangedElsewhereMessage = QStringLiteral(
    "この資料は、呼び出した後に他の端末で変更されました！\n上書きせずに登録（修正）を中止しました。\n"
    "資料を呼び出し直してから修正して下さい。");

namespace {

quint8 Byte(int v) { return static_cast<quint8>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

ZtoukeiRecord StatisticsOf(const RegistrationForm& form, const EntryState& state) {
  ZtoukeiRecord z;
  z.materialNumber = state.materialNumber;
  z.publicationYear = static_cast<qint16>(LeadingInt(form.EpubY) > 32767 ? 0 : LeadingInt(form.EpubY));
  z.acceptYear = static_cast<qint16>(state.acceptYear);
  z.acceptMonth = Byte(state.acceptMonth);
  z.acceptDay = Byte(state.acceptDay);
  z.kindCode = Byte(LeadingInt(form.CBsiryou.text));
  z.ndcClass = Byte(state.ndcClass);
  z.classCode = Byte(BunruiClassCode(form.Ebunrui));
  z.sizeCode = Byte(SizeClassCode(form.Esize));
  z.acceptKind = Byte(LeadingInt(form.CBsyubetu.text));
  z.spendingCode = Byte(state.spendingCode);
  z.bookshopCode = Byte(LeadingInt(form.CBmise.text));
  z.withdrawnCode = Byte(state.withdrawnCode);
  return z;
}

}  // namespace

namespace {

// Holding defaults, then the missing-data question (false: the user declined), the reasons for a later
// re-registration, and the values that building the records sets, started afresh.
bool PrepareEntry(RegistrationForm& form, EntryState& state, const RegistrationContext& context,
                  bool& holdingDataMissing) {
  if (context.completeHoldingData) {
    for (ListField* l : {&form.CBsiryou, &form.CBhimoku, &form.CBsyubetu})
      if (l->text.isEmpty()) l->Select(1);
  }
  holdingDataMissing = false;
  if (context.warnMissingHoldingData &&
      (form.CBhimoku.text.isEmpty() || form.CBsiryou.text.isEmpty() || form.CBsyubetu.text.isEmpty() ||
       form.Eszei.isEmpty() || form.Eukey.isEmpty())) {
    if (context.confirmMissingHoldingData && !context.confirmMissingHoldingData()) return false;
    holdingDataMissing = true;
  }
  state.forthcomingMark = static_cast<int>(form.Etokki.indexOf(QStringLiteral("近刊図書"))) + 1;
  state.noBibliographyMark = static_cast<int>(form.Etokki.indexOf(QStringLiteral("書誌なし図書"))) + 1;
  state.researchMark = static_cast<int>(form.Etokki.indexOf(QStringLiteral("NDL再検索"))) + 1;
  state.spendingCode = 0;
  state.acceptSchoolYear = 0;
  state.ndcClass = 10;
  state.acceptYear = state.acceptMonth = state.acceptDay = 0;
  state.statistics = ZtoukeiRecord{};
  return true;
}

// What the store road writes, from the form.
TextRegistration RoadOf(const RegistrationForm& form, const EntryState& state, const RegistrationContext& context) {
  TextRegistration t;
  t.materialNumber = state.materialNumber;
  t.placeFile = state.placeFile;
  t.placeRecord = state.placeRecord;
  t.basicText = form.Mbsyosi;
  t.holdingText = form.Mlsyosi;
  t.entry.withdrawnMark = form.CBzyoseki;
  t.entry.provisional = static_cast<quint8>(state.provisional);
  t.entry.webPanelShown = form.PwebVisible;
  t.entry.webLevel =
      static_cast<quint8>(form.CBsyozou.itemIndex >= 0 ? form.CBsyozou.itemIndex * 10 : state.webLevel);
  t.entry.webRegistered = form.LwebsyozouTag == 1;
  if (context.simpleEdition) {
    t.entry.webPanelShown = true;  // so that both web bytes are written, as 0
    t.entry.webLevel = 0;
    t.entry.webRegistered = false;
  }
  t.statistics = StatisticsOf(form, state);
  t.bibliographicNumber = NationalNumberOf(form.Ezenkoku, form.EsyosiID);
  t.expect = state.correctionMode ? EntryExpectation::kThisPlace : EntryExpectation::kNoPlace;
  // A correction overwrites only the records it loaded: one changed meanwhile on another terminal is kept.
  if (state.correctionMode && !state.basicRecord.isEmpty()) {
    t.seenBasic = state.basicRecord;
    t.seenHolding = state.holdingRecord;
  }
  return t;
}

// The records, the slots and the statistics record through the store road: a failed step leaves nothing
// (and keeps the entry on the form, so that the librarian can register it again). kRegistered or the
// failure's result.
int StoreRecords(RegistrationForm& form, EntryState& state, const RegistrationContext& context,
                 RegistrationSteps& steps) {
  TextRegistration t = RoadOf(form, state, context);
  TextRegistrationSteps road;
  const int stored = RegisterRecordTexts(*context.session, t, &road);
  steps.bsyosi = road.bsyosi;
  steps.lsyosi = road.lsyosi;
  steps.zentory = road.zentory;
  steps.sentory = road.sentory;
  steps.ztoukei = road.ztoukei;
  steps.zsx = t.bibliographicNumber > 0 ? road.zsx : 1;
  steps.rolledBack = road.rolledBack;
  if (stored != kTextRegistered) {
    form.LwebsyozouTag = 0;
    steps.writeFailed = true;
    if (stored == kTextChangedElsewhere) {
      steps.messages << kChangedElsewhereMessage;
      return kRegistrationChangedElsewhere;
    }
    if (stored == kTextRecordFailed && steps.bsyosi != 0) {
      steps.messages << kBsyosiNotWrittenMessage;
      return kRegistrationNotStored;
    }
    steps.messages << (stored == kTextRecordFailed ? kLsyosiNotWrittenMessage : kEntryNotWrittenMessage);
    return stored == kTextRecordFailed ? kRegistrationLsyosiFailed : kRegistrationEntryFailed;
  }
  state.statistics = *t.statistics;
  // What the place holds now is what a further save of the same entry compares with: the records as this
  // registration wrote them (a change another terminal makes after it is then found by that save).
  state.basicRecord = SyosiRecordUnits(RecordKind::Basic, state.placeFile, state.placeRecord, form.Mbsyosi);
  state.holdingRecord = SyosiRecordUnits(RecordKind::Holding, state.placeFile, state.placeRecord, form.Mlsyosi);
  return kRegistered;
}

// Duplicate copies: the group names only a registered material. The holding record is written again when
// its group mark is not what the group files hold (no files written, or another copy number). False when
// the group was not written.
// `retake` (RetakeLost) before each write; the group files are saved again when a lock found lost refused them.
// The write check refuses every write of the registration once one of its locks is found lost, the group's
// own locks still held: such a write fails as a write, and is made again too when the locks were lost.
bool SaveGroup(RegistrationForm& form, EntryState& state, HukuhonSave& huku, frame::Session& session,
               const std::function<bool()>& buildLsyosi, const std::function<bool()>& retake,
               RegistrationSteps& steps) {
  const int pf = state.placeFile, pr = state.placeRecord;
  int copy = 0;
  retake();
  steps.hukuhon = SaveHukuhonFiles(session, huku, &copy);
  if ((steps.hukuhon == kHukuLockRefused || steps.hukuhon == kHukuWriteFailed) && retake())
    steps.hukuhon = SaveHukuhonFiles(session, huku, &copy);
  const bool groupFailed = steps.hukuhon != kHukuSaved;
  bool remark = false;
  if (groupFailed) {
    form.Ehukuref.clear();
    form.Ehukuhon.clear();
    remark = true;
  } else if (copy > 0 && copy != platform::FieldInt(form.Ehukuhon)) {
    steps.messages << kHukuCopyRenumberedMessage.arg(form.Ehukuhon.trimmed()).arg(copy);
    form.Ehukuhon = QString::number(copy);
    form.Lhukuhondata = HukuhonMemberLine(copy, state.materialNumber, pf, pr);
    remark = true;
  }
  if (remark) {
    buildLsyosi();
    retake();
    steps.lsyosiRemarked = WriteLsyosiRecord(session, pf, pr, form.Mlsyosi);
    if (steps.lsyosiRemarked == 0) state.holdingRecord = SyosiRecordUnits(RecordKind::Holding, pf, pr, form.Mlsyosi);
  }
  return !groupFailed;
}

// The control record, then the index words: the last number it held before tells a number registered for
// the first time, whose index lines are only appended.
// `words`: the index words built before the locks were chosen (the writes do not change the form's index
// fields).
void WriteControlAndIndex(EntryState& state, const RegistrationContext& context, const QStringList& words,
                          RegistrationSteps& steps) {
  frame::Session& session = *context.session;
  int lastBefore = 0;
  {
    const TimedLockTake timed(session, kEbaseLockName, frame::kLockAutomatic);
    steps.ebase = WriteEbase(session, state.materialNumber, state.lastPlaceFile, state.lastPlaceRecord,
                             state.correctionMode, state.ebase, &lastBefore);
  }
  if (!context.cutter) return;
  steps.indexWords = words;
  steps.indexWordsFailed =
      WriteIndexEntries(session, state.materialNumber, steps.indexWords, steps.ebase == 0 ? lastBefore : 0);
}

// The new-arrivals and re-registration lists, and the batch web holdings' queue.
void WriteLists(const RegistrationForm& form, const EntryState& state, const RegistrationContext& context,
                bool holdingDataMissing, RegistrationSteps& steps) {
  frame::Session& session = *context.session;
  const auto pf = static_cast<qint16>(state.placeFile), pr = static_cast<qint16>(state.placeRecord);
  if (context.sintyakuOn) {
    steps.sintyaku = AppendSintyakuList(session, {state.materialNumber, pf, pr, static_cast<qint16>(state.ndcClass),
                                                  static_cast<qint16>(state.shelvingCode),
                                                  static_cast<qint16>(state.kindCode)});
  }
  if (state.forthcomingMark > 0 || state.noBibliographyMark > 0 || state.researchMark > 0 || holdingDataMissing) {
    steps.saitouroku = AppendSaitourokuList(session, state.materialNumber, pf, pr, static_cast<qint16>(state.ndcClass),
                                            holdingDataMissing, state.forthcomingMark, state.noBibliographyMark,
                                            state.researchMark, form.Eisbn);
  }
}

// The holding queued for a batch send of the web holdings.
void QueueWebHolding(const RegistrationContext& context, RegistrationSteps& steps) {
  if (context.webSyozouMode == 2 || context.webSyozouMode == 3) {
    steps.webQueue = context.queueWebSyozou ? context.queueWebSyozou() : -1;
    if (steps.webQueue < 0) steps.messages << kWebQueueFailedMessage;
  }
}

// The locks the writes take, in their order, and the files they open (RegistrationLocks.h).
QList<LeveledLock> LocksOf(const RegistrationForm& form, const EntryState& state, const RegistrationContext& context,
                           const HukuhonSave& huku, const QStringList& indexWords, bool listed) {
  QStringList groupLocks;
  if (!huku.baseLines.isEmpty() && !huku.basePath.isEmpty()) groupLocks << kHukubaseLockName;
  if (!huku.memberLines.isEmpty() && !huku.memberPath.isEmpty() && !huku.memberLine.isEmpty()) groupLocks << kHukuLockName;
  return RegistrationLockNames(state.materialNumber, state.placeFile, true, true,
                               NationalNumberOf(form.Ezenkoku, form.EsyosiID), groupLocks, indexWords,
                               context.sintyakuOn, listed);
}

QList<platform::AheadFile> FilesOf(const RegistrationForm& form, const EntryState& state,
                                   const RegistrationContext& context, const QStringList& indexWords) {
  return RegistrationFiles(state.materialNumber, state.placeFile, state.placeRecord, true, true,
                           NationalNumberOf(form.Ezenkoku, form.EsyosiID), indexWords, context.sintyakuOn);
}

// The files of the writes held back to the registration's end (RegisterEntry), by writer.
struct LastWrites {
  QString zsx;  // the number index file, empty when the record files no number
  QList<IndexEntryFile> index;
  bool sintyaku = false;
  QStringList paths() const {
    QStringList all{EbasePath()};
    for (const IndexEntryFile& f : index) all << f.path;
    if (!zsx.isEmpty()) all << zsx;
    if (sintyaku) all << kSintyakuListPath;
    return all;
  }
};

LastWrites LastWritesOf(const RegistrationForm& form, const RegistrationContext& context,
                        const QStringList& indexWords) {
  LastWrites w;
  index::ZsxKey key;
  if (index::ZsxKeyOf(NationalNumberOf(form.Ezenkoku, form.EsyosiID), &key)) w.zsx = index::ZsxFilePath(key);
  w.index = IndexEntryFiles(indexWords);
  w.sintyaku = context.sintyakuOn;
  return w;
}

// A held-back write that failed is told as its writer tells one it made itself (an index file's words count
// as not written).
void NoteLastWritesFailed(const QStringList& failed, const LastWrites& writes, RegistrationSteps& steps) {
  for (const QString& path : failed) {
    if (path == EbasePath()) steps.ebase = -2;
    else if (path == kSintyakuListPath) steps.sintyaku = -1;
    else if (path == writes.zsx) steps.zsx = index::kZsxWriteFailed;
    for (const IndexEntryFile& f : writes.index)
      if (path == f.path) steps.indexWordsFailed += f.words;
  }
}

}  // namespace

int RegisterEntry(RegistrationForm& form, EntryState& state, EntryValues& values, RegistrationContext& context,
                  int keepForm, RegistrationSteps* stepsOut) {
  RegistrationSteps local;
  RegistrationSteps& steps = stepsOut ? *stepsOut : local;
  steps = RegistrationSteps{};
  frame::Session& session = *context.session;
  const QString detail = QStringLiteral("%1/%2/%3/%4")
                             .arg(state.materialNumber).arg(state.placeFile).arg(state.placeRecord).arg(keepForm);
  frame::AppendOpLog(session, 0, context.logEvent, QStringLiteral("書誌登録"), detail);
  bool holdingDataMissing = false;
  if (!PrepareEntry(form, state, context, holdingDataMissing)) return kRegistrationDeclined;

  steps.bsyosiOverflow = BuildBsyosiFromForm(form, state, values);
  if (steps.bsyosiOverflow) steps.messages << kRecordOverflowMessage;
  if (form.Mbsyosi.size() < 10) return kRegistrationNotStored;
  // A group mark names a group whose files hold the material: either this registration writes them (a
  // group chosen on the page), or the member file lists it already. (The simple edition keeps the marks
  // typed by hand; its groups are kept with the group editor.)
  HukuhonSave huku{form.LBhukubase, form.Lhukubasefnm, form.LBhukuhon, form.Lhukuhonfnm, form.Lhukuhondata,
                   form.Ehukuhon};
  const bool groupPrepared = (!huku.baseLines.isEmpty() && !huku.basePath.isEmpty()) ||
                             (!huku.memberLines.isEmpty() && !huku.memberPath.isEmpty() && !huku.memberLine.isEmpty());
  if (!context.simpleEdition && !groupPrepared && !form.Ehukuhon.trimmed().isEmpty() &&
      !HukuhonMemberListed(HukuGroupNumber(form.Ehukuref), platform::FieldInt(form.Ehukuhon), state.materialNumber)) {
    form.Ehukuref.clear();
    form.Ehukuhon.clear();
    steps.messages << kHukuMarkDroppedMessage;
  }
  const std::function<bool()> buildLsyosi = [&] {
    return context.simpleEdition ? BuildLsyosiFromFormSimple(form, state, values)
                                 : BuildLsyosiFromForm(form, state, values);
  };
  steps.lsyosiOverflow = buildLsyosi();
  if (steps.lsyosiOverflow) steps.messages << kRecordOverflowMessage;

  // Web holdings in real time.
  if (context.webSyozouMode == 1 && form.BwebtourokuTag != 1) {
    form.LwebsyozouTag = 0;
    const int rc = context.registerWebSyozou ? context.registerWebSyozou() : -1;
    if (rc == -3) frame::AppendOpLog(session, 1, QStringLiteral("101034"), QStringLiteral("Web所蔵登録失敗"), detail);
    if (rc == 0) form.LwebsyozouTag = 1;
  }
  form.BwebtourokuTag = 0;

  const QStringList indexWords =
      context.cutter ? BuildIndexWords(form, context.indexSettings, *context.cutter)
                     : QStringList();
  const bool listed = state.forthcomingMark > 0 || state.noBibliographyMark > 0 || state.researchMark > 0 ||
                      holdingDataMissing;
  RegistrationLocks locks(
      session, [&] { return LocksOf(form, state, context, huku, indexWords, listed); },
      [&] { return FilesOf(form, state, context, indexWords); });
  steps.locksTogether = locks.together();
  // With the locks held together (a share), the writes after the records and the slots (the number index,
  // the control record, the index word files, the list of new books) wait on none of one another: they are
  // held back and made side by side before the locks go. The records and the slots still go before them.
  LastWrites last;
  std::optional<platform::WritesTogether> together;
  if (locks.together()) {
    last = LastWritesOf(form, context, indexWords);
    together.emplace(session.lanes.get(), last.paths());
  }
  // Nothing is written under locks another terminal took over while this one stood still.
  if (!locks.Confirm()) {
    steps.messages << frame::kLockLostText;
    return kRegistrationNotStored;
  }
  const int stored = StoreRecords(form, state, context, steps);
  if (stored != kRegistered) return stored;
  // The records and the slots stand written: a lock found taken over after them is taken again. The set is
  // let go and what is left is written as on local disk, each write taking its own lock (waiting for it) and
  // reading its file again under it; the number index entry held back beside the records is written again.
  // What stays open is a stop between the look at the locks and the write itself.
  bool retaken = false;
  const auto retake = [&] {
    if (retaken || !locks.Lost()) return false;
    retaken = true;
    if (together) NoteLastWritesFailed(together->Finish(), last, steps);
    together.reset();
    locks.Release();
    const qint64 number = NationalNumberOf(form.Ezenkoku, form.EsyosiID);
    if (number > 0) steps.zsx = index::WriteZsxEntry(&session, number, state.materialNumber);
    steps.messages << kLocksRetakenMessage;
    return true;
  };
  const bool groupWritten = !groupPrepared || SaveGroup(form, state, huku, session, buildLsyosi, retake, steps);
  retake();
  WriteControlAndIndex(state, context, indexWords, steps);
  WriteLists(form, state, context, holdingDataMissing, steps);
  if (together) NoteLastWritesFailed(together->Finish(), last, steps);
  locks.Release();
  QueueWebHolding(context, steps);
  // The material stands registered; only its group was not written: a partial success of its own.
  int result = kRegistered;
  if (!groupWritten) {
    steps.messages << kHukuNotWrittenMessage;
    result = kRegisteredWithoutGroup;
  }
  form.LwebsyozouTag = 0;
  if (keepForm == 0) SwitchEntryPage(form, state, 2);
  return result;
}

}  // namespace lx::store
