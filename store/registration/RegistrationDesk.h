#pragma once
// The registration desk: one registration window's entry as plain values (the form, the material, its
// record-edit lock and reserved place), the settings it works with, and the rules the holdings registration
// program and its simple edition share: the material-number entry, the per-library defaults and the tax
// rate, the code lists, the reference to another record, the prices, the readings and separators of the
// fields and the field chain. The windows copy their controls into `form` and back; everything here runs
// without widgets.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "frame/SchoolSettings.h"
#include "frame/Session.h"
#include "store/collection/EntryState.h"
#include "store/collection/IndexRecordItems.h"
#include "store/registration/EntryValues.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationForm.h"
#include "store/registration/RegistrationSettings.h"
#include "store/registration/RegistrationTransaction.h"

namespace lx::store {

inline const QString kBadFormatText = QStringLiteral("資料バーコードのフォーマットが不正です!");
inline const QString kOtherSchoolText =
    QStringLiteral("他校の資料です！\n他校検査が不用の場合は、\n他館検査の設定を変更して下さい。");
inline const QString kEntryFileText = QStringLiteral("書誌エントリーファイルを作成できません！");
inline const QString kNoPlaceText = QStringLiteral("登録書誌エントリーデータが正しく取得できません！");
inline const QString kBsyosiErrorText = QStringLiteral("基本書誌エラー！");
inline const QString kExistingText = QStringLiteral("既登録の蔵書です。上書き修正が可能です。");

inline const QString kLockHeldText = QStringLiteral(
    "この資料は、他の端末で登録・修正中の可能性があります。\n他の端末を確認して作業の重複があれば、\n登録（修正）を中止して下さい。");
inline const QString kLockContinueCaption = QStringLiteral("登録（修正）の継続確認");
inline const QString kLockContinueQuestion = QStringLiteral("作業を継続しますか?");

// The questions and refusals of the registering commands, and the start refusal without system settings.
inline const QString kNoNumberText = QStringLiteral("登録番号が指定されていません！");
inline const QString kRegisterCaption = QStringLiteral("登録の確認");
inline const QString kRegisterQuestion = QStringLiteral("現在のデータを登録しますか?");
inline const QString kCancelCaption = QStringLiteral("登録中止の確認");
inline const QString kCancelQuestion = QStringLiteral("現在のデータを登録しません。よろしいか?");
inline const QString kSysSettingsMissingText =
    QStringLiteral("システム設定ファイルが見つかりません！\n｛システム設定｝メニューを起動します。");

struct RegistrationDesk : RegistrationSettings {
  frame::Session session;
  // The program code of the log lines (101 the registration program, 601 the simple edition).
  int programCode = 101;
  // The simple edition: its holding record reader (ShowLsyosiOnFormSimple).
  bool simpleEdition = false;
  // The serials of the log lines of a new number without a free place ("書誌エントリー取得失敗") and of a copied
  // reference ("他書誌参照"); the simple edition logs 7 and 13.
  int noPlaceLogSerial = 11;
  int referenceLogSerial = 26;
  // Receiving an order: the defaults leave the budget item and the bookshop alone.
  bool receivingOrder = false;

  ZtourokuOptions options;
  int rememberedTaxRate = -1;
  frame::MiseTable mise;
  std::array<QStringList, 6> codeLists;  // SYUBETU, HIMOKU, BETU, TANA, KYOUKA, SIRYOU

  // The index words of a registered material: the index settings and the word cutter with its dictionaries.
  IndexSettings indexSettings = IndexSettings::Standard();
  IndexSettings indexSettingsSaved = IndexSettings::Standard();  // the file as read at start or last saved
  index::RecordIndexCutter cutter;

  // The entry on screen.
  RegistrationForm form;
  EntryState state;
  EntryValues values;
  int editLockState = 0;
  int editLockNumber = 0;          // the material number the record-edit lock guards (0: none held)
  PlaceInHand placeInHand;         // the record place reserved for the new number on the form
  bool unsavedEntry = false;
  // The form as a registered material was called up and shown (NoteCalledUp): while the form is still the
  // same, there is nothing to register although the unsaved-entry flag is set.
  std::optional<RegistrationForm> calledUpForm;
  bool cancelPending = false;
  bool showNdlResearch = false;    // the last lookup's first national-library source found nothing (Bndlsai)
  int lastEnteredNumber = 0;
  // Messages a rule left for the window to show, in order.
  QStringList messages;
  // The per-library defaults as last read, and whether a read found the file.
  QStringList kobetuLines;
  bool kobetuLoaded = false;
  // The record looked up on the reference panel (-1: none).
  int referenceFile = -1;
  int referenceRecord = -1;

  // Appends a log line with the event code <programCode><serial>.
  void Log(int kind, int serial, const QString& message, const QString& detail);
  // "<material number>/<place file>/<place record>".
  QString LogDetail() const;
};

// Start step: the word cutter's dictionaries and the index settings.
void LoadIndexWordSettings(RegistrationDesk& p);
// What a registration of the desk's entry works with: its session, index settings and cutter and the terminal
// options (new arrivals, missing holding data warned and completed); `confirmMissing` asks before a material
// without holding data is registered.
RegistrationContext DeskRegistrationContext(RegistrationDesk& p, const std::function<bool()>& confirmMissing);

// ▲ / ▼: the next free material number above or below the last one entered (none below 1), which becomes the
// last one entered. 0 when there is none.
int StepToFreeNumber(RegistrationDesk& p, bool up);
// What a registration left to show, in order: the desk's messages (taken) and then the steps' messages.
QStringList TakeRegistrationMessages(RegistrationDesk& p, const RegistrationSteps& steps);

// Once a called-up material is on screen and copied back into the form: remembers the form as called up
// (nothing when the entry is a new number).
void NoteCalledUp(RegistrationDesk& p);
// Whether closing or cancelling has unregistered data to ask about: the unsaved-entry flag, unless the form
// still shows a called-up material exactly as it was called up.
bool EntryNeedsRegistering(const RegistrationDesk& p);

// Takes the record-edit lock of the current material in lock mode 3; a lock held elsewhere is taken over
// when `continueWhenLocked` says so. False when the user gave the record up.
bool TakeEditLock(RegistrationDesk& p, const std::function<bool()>& continueWhenLocked);
// Puts the current basic and holding records (state.basicRecord/holdingRecord) on an emptied form.
void ShowStoredRecords(RegistrationDesk& p);

// Start step 10: the bookshop list and code tables 1..6 into the form's lists.
void LoadCodeTablesIntoForm(RegistrationDesk& p);

// ---- material-number entry ---------------------------------------------------------------------------
enum EntryResult {
  kEntryOpened = 0,       // a new number with a place, or a stored material shown
  kEntryEmpty = 1,        // nothing typed
  kEntryCancelled = 2,    // a pending cancel was cleared
  kEntryBadFormat = -1,
  kEntryOtherSchool = -2,
  kEntryLockGivenUp = -3,
  kEntrySlotFailed = -4,
  kEntryNoPlace = -5,
  kEntryBsyosiError = -6,
  kEntryLsyosiError = -7,
};
struct EntryOutcome {
  int result = kEntryEmpty;
  bool existing = false;
  QString message;  // to show (empty: none)
};
// MaterialNumberEntry on `text` (the field's text; form.Eznum gets what the field shows afterwards).
// `continueWhenLocked` asks the two questions of a lock held elsewhere: true takes the lock over.
EntryOutcome MaterialNumberEntry(RegistrationDesk& p, const QString& text, const std::function<bool()>& continueWhenLocked);

// Releases the record-edit lock of the number it guards, when it is held in lock mode 3.
void ReleaseEditLock(RegistrationDesk& p);
// The number on the form leaves it unregistered: its record-edit lock is released and the record place
// reserved for it given back.
void LetGoOfEntry(RegistrationDesk& p);
// Abandons the entry (after the question was answered): lock and place let go, the form emptied.
void AbandonEntry(RegistrationDesk& p);
// ---- per-library defaults and tax rate ------------------------------------------------------------
// Mode 0 reads the defaults file, 1 reads and applies it, 2 applies what was read. A missing file switches
// automatic loading off.
void LoadKobetuSettings(RegistrationDesk& p, int mode);
// Full save (all twenty fields) and the save of the four framed fields (受入年月日, 支出費目, 受入種別,
// 資料種別). The message to show.
QString SaveKobetuSettings(RegistrationDesk& p, bool framedOnly);
// Saves the tax-rate field as the school's tax rate and remembers it. The message to show.
QString SaveTaxRate(RegistrationDesk& p);

// ---- code-table fields ---------------------------------------------------------------------------
// Applies the code typed in a code list (its leading number; a chosen item reads as its own code): code 0
// empties the list's text (1; 0 with `zeroIsChoice`), a code beyond the list is refused (-1, the text
// emptied), any other selects the item at that position (0).
int SelectListByCode(ListField& list, bool zeroIsChoice = false);
// Enter in CBkyouka: "0a"/"0b" select the two library items; any other text stays.
void KyoukaEnter(ListField& list);
// The settings button of a code list: the table editor's argument and the list reload (0 bookshops).
struct CodeTableButton {
  const char* list;
  const char* argument;
  int reload;
};
const CodeTableButton* CodeTableButtonOf(const QString& list);
// Reloads one list after its table was edited; the list shows no selection afterwards.
void ReloadCodeTable(RegistrationDesk& p, const QString& list);

// ---- referring to another record ---------------------------------------------------------------
// Looks up the item typed on the reference panel: 0 found (`basicText` its basic record), -1 not found
// ("指定した書誌が見つかりません！"), -2 its basic record cannot be read.
int LookUpReferenceRecord(RegistrationDesk& p, const QString& text, QString* basicText);
// Puts the looked-up record's texts on the emptied form (the material on screen keeps its number, place
// and entry-slot state). 0, or -1 when a record could not be read.
int UseReferenceRecord(RegistrationDesk& p);

// ---- prices ------------------------------------------------------------------------------------------
void ComputePricesFromTeika(RegistrationForm& f);
void ComputePricesFromKprice(RegistrationForm& f);
// SelectMiseByCode: applies the bookshop code of form.CBmise.text. 0 applied, -1 refused.
int SelectMiseByCode(RegistrationDesk& p);

// ---- readings and separators ---------------------------------------------------------------------
// A name field is left with the captured reading (empty: none): the reading goes into the pair's empty
// reading field, or after "　" into a filled one; then the field's separators "｜" and "／" apply.
void NameFieldExit(RegistrationForm& f, const QString& field, const QString& reading);
// The reading field of a name field ("EbookN" -> "EbookY"), empty for other fields.
QString ReadingFieldOf(const QString& nameField);
// A reading field is left: the book symbol from the readings (EbookY, EwriterY), then its "｜" separator.
void ReadingFieldExit(RegistrationDesk& p, const QString& field);

// ---- classification, authority search ------------------------------------------------------------
// Ebunrui is left: "e…"/"E…" becomes "E726" and "c…"/"C…" "C779.8" while its option is on; with the option
// off `ask`(caption, question) decides: Yes switches the option on (and saves the terminal settings), No
// empties the field. Returns true when the field was emptied (the focus goes back into it).
bool BunruiExit(RegistrationDesk& p, const std::function<bool(const QString&, const QString&)>& ask);
// The terms of a subject for the authority search: separators "/", "--", "／", "－" become commas, then the
// text is split as comma text.
QStringList SubjectAuthorityTerms(const QString& subject);

// ---- record page buttons ------------------------------------------------------------------------
// Leaving EpageExit/EsizeExit/EpubYExit: the first separator found (in the field's order) has its first
// occurrence replaced by the field's own ("+", "X", ".").
QString NormalizeSeparator(const QString& field, const QString& text);
// "NDL再検索": marks the record for a later national-library search in the special note.
void MarkNdlResearch(RegistrationForm& f);

// ---- field chain ------------------------------------------------------------------------------------
// Where Enter in a field moves the focus (empty: no move), and the input method mode the field opens with
// (the chain's fields and the lists and fields beside it): 'h' hiragana, 'k' katakana, 'c' off, 0 not set.
QString NextFieldOnEnter(const QString& field);
char InputModeOf(const QString& field);
// Whether any key in the field raises the unsaved-entry flag: the record fields of the chain and the
// shelving lists do; the prices, the tax and discount, the bookshop and the other code lists, the
// acceptance date, the second classification, the book symbol, the publisher reading and the extra data
// do not.
bool KeyRaisesUnsavedEntry(const QString& field);


}  // namespace lx::store
