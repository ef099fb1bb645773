#pragma once
// The registration transaction: stores the material on the registration form.
//
// In this order:
//   log "101033" 書誌登録 → holding defaults and the missing-data question → both record texts from the form
//   → (real-time web holdings) → the store road (TextRegistration.h): basic record "bsyosi<f>", holding record
//   "lsyosi<f>", entry slot "zentory<k>", place slot "sentory<f>", statistics record "ztoukei<f>", number
//   index "zsx<AA><BB>" → duplicate-copy files "hukubase"/"huku" → index word files "index<a><b>"
//   → control record "ebase" → new-arrivals list → re-registration list → (batch web holdings)
// A failed record, slot or statistics write undoes what the road wrote and stops there: nothing after it is
// written (no group, index words, control record or list entry for a material that is not registered). The
// caller gives its reserved place back for any result that is not Registered().
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "store/collection/EntryState.h"
#include "store/collection/IndexRecordItems.h"
#include "store/registration/EntryValues.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/RegistrationForm.h"

namespace lx::store {

// Messages the window shows for a registration.
extern const QString kBsyosiNotWrittenMessage;     // "書誌データを記録できませんでした！"
extern const QString kEntryNotWrittenMessage;      // "蔵書エントリーデータを記録できませんでした！"
extern const QString kLsyosiNotWrittenMessage;     // "個別館書誌データを記録できませんでした！"
extern const QString kWebQueueFailedMessage;       // "所蔵データを仮保存できませんでした！"
extern const QString kMissingHoldingDataQuestion;  // "個別館データに未入力があります！　このまま登録しますか?"
extern const QString kMissingHoldingDataCaption;   // "登録の確認"
extern const QString kHukuNotWrittenMessage;       // "資料は登録しましたが、複本データを記録できませんでした！"
extern const QString kHukuMarkDroppedMessage;     // a typed group mark the group files do not hold: left out
extern const QString kHukuCopyRenumberedMessage;   // the copy number taken meanwhile: %1 asked, %2 written
extern const QString kChangedElsewhereMessage;     // a corrected record was changed on another terminal
extern const QString kLocksRetakenMessage;         // locks taken over after the records: taken again to finish

// Results.
inline constexpr int kRegistered = 0;
inline constexpr int kRegistrationNotStored = -1;   // basic text too short, or the basic record not written
inline constexpr int kRegistrationEntryFailed = -2; // entry slot, place slot or statistics record not written,
                                                    // or the number registered meanwhile: nothing stays
inline constexpr int kRegistrationLsyosiFailed = -3;// the holding record not written: nothing stays
inline constexpr int kRegistrationChangedElsewhere = -4;  // a correction's record was changed on another
                                                          // terminal since it was loaded: nothing written
inline constexpr int kRegistrationDeclined = -9;    // the user declined to store incomplete holding data
inline constexpr int kRegisteredWithoutGroup = 1;   // the material is registered, its duplicate-copy group not
// True for the results after which the material stands registered.
inline bool Registered(int result) { return result == kRegistered || result == kRegisteredWithoutGroup; }

// What the transaction needs besides the form and the entry state.
struct RegistrationContext {
  frame::Session* session = nullptr;
  IndexSettings indexSettings = IndexSettings::Standard();
  index::RecordIndexCutter* cutter = nullptr;  // with the dictionaries loaded at program start
  // Terminal options: 34 new arrivals, 35 warn on missing holding data, 40 complete holding data.
  bool sintyakuOn = false;
  bool warnMissingHoldingData = false;
  bool completeHoldingData = false;
  // Web holdings mode: 0 none, 1 real time, 2 automatic batch, 3 manual batch.
  int webSyozouMode = 0;
  // Asks kMissingHoldingDataQuestion (Yes/No); unset counts as Yes.
  std::function<bool()> confirmMissingHoldingData;
  // Sends the holding to the shared web holdings (0 registered, -3 failed, other negative: nothing sent).
  std::function<int()> registerWebSyozou;
  // Queues the holding for a batch send (0, or negative when it could not be written).
  std::function<int()> queueWebSyozou;
  // The event code of the "書誌登録" log line (the registration program's; the simple edition's "601016").
  QString logEvent = QStringLiteral("101033");
  // The simple edition: its holding text (BuildLsyosiFromFormSimple) and entry slots written with the two
  // web bytes cleared (it has no web panel).
  bool simpleEdition = false;
};

// What happened, step by step (0 or the step's own code; 1 for a step not run).
struct RegistrationSteps {
  int bsyosi = 1, lsyosi = 1, hukuhon = 1, zentory = 1, sentory = 1, ztoukei = 1;
  int zsx = 1;               // 1 also when the record has no number
  int lsyosiRemarked = 1;    // the holding record written again with the group mark the group files hold
  int indexWordsFailed = 0;  // words not written
  QStringList indexWords;    // the words built
  int ebase = 1, sintyaku = 1, saitouroku = 1, webQueue = 1;
  bool rolledBack = false;   // a failed step undid the records and slots written before it
  bool locksTogether = false;  // its locks were taken at once and its files opened ahead (on a share)
  bool writeFailed = false;  // a record, slot or statistics write failed: nothing stays, the form is kept
  bool bsyosiOverflow = false, lsyosiOverflow = false;
  QStringList messages;      // for the window, in order
};

// Stores the material of the form at state.placeFile/placeRecord. keepForm 0 empties the form afterwards
// (SwitchEntryPage 2); a failed write keeps it, so that the librarian can register it again. Returns kRegistered, kRegisteredWithoutGroup, or the failure codes above; `steps` (optional) tells what was
// written.
int RegisterEntry(RegistrationForm& form, EntryState& state, EntryValues& values, RegistrationContext& context,
                  int keepForm, RegistrationSteps* steps = nullptr);

}  // namespace lx::store
