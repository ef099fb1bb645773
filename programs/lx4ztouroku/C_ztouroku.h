#pragma once
// The holdings registration program's project unit: its identity, the program state of one registration
// window and the rules of the window, owned by main() and handed to the main form. The window copies its
// controls into `form` and back; everything here works on that plain model, so the rules run without widgets.
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

#include "frame/ProgramInfo.h"
#include "frame/SchoolSettings.h"
#include "frame/Session.h"
#include "platform/Http.h"
#include "store/collection/EntryState.h"
#include "store/collection/IndexWords.h"
#include "store/collection/MaterialNumber.h"
#include "store/registration/EntryValues.h"
#include "store/registration/HatReceiving.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationForm.h"
#include "store/registration/RegistrationSettings.h"
#include "store/registration/RegistrationTransaction.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebSyozou.h"

namespace lx::ztouroku {

inline const QString kZtourokuCaption = QStringLiteral("LXBASEV4・書誌登録");
inline const QString kLendingCorrectionPath = QStringLiteral("C:\\LX4TMP\\貸出一覧修正.txt");
inline const QString kWebKensakuHandoffPath = QStringLiteral("C:\\LX4TMP\\webkensaku1.txt");

// Messages and questions of the window.
inline const QString kLockHeldText = QStringLiteral(
    "この資料は、他の端末で登録・修正中の可能性があります。\n他の端末を確認して作業の重複があれば、\n登録（修正）を中止して下さい。");
inline const QString kLockContinueCaption = QStringLiteral("登録（修正）の継続確認");
inline const QString kLockContinueQuestion = QStringLiteral("作業を継続しますか?");
inline const QString kBadFormatText = QStringLiteral("資料バーコードのフォーマットが不正です!");
inline const QString kOtherSchoolText =
    QStringLiteral("他校の資料です！\n他校検査が不用の場合は、\n他館検査の設定を変更して下さい。");
inline const QString kEntryFileText = QStringLiteral("書誌エントリーファイルを作成できません！");
inline const QString kNoPlaceText = QStringLiteral("登録書誌エントリーデータが正しく取得できません！");
inline const QString kBsyosiErrorText = QStringLiteral("基本書誌エラー！");
inline const QString kExistingText = QStringLiteral("既登録の蔵書です。上書き修正が可能です。");
inline const QString kCannotCorrectText = QStringLiteral("書誌データを修正できません！");
inline const QString kNoNumberText = QStringLiteral("登録番号が指定されていません！");
inline const QString kNotRegisteredText = QStringLiteral("未登録の資料番号です！");
inline const QString kRegisterCaption = QStringLiteral("登録の確認");
inline const QString kRegisterQuestion = QStringLiteral("現在のデータを登録しますか?");
inline const QString kCancelCaption = QStringLiteral("登録中止の確認");
inline const QString kCancelQuestion = QStringLiteral("現在のデータを登録しません。よろしいか?");
inline const QString kSysSettingsMissingText =
    QStringLiteral("システム設定ファイルが見つかりません！\n｛システム設定｝メニューを起動します。");
inline const QString kHatMissingText = QStringLiteral("発注仮データが取得できない為処理を中止します！");
inline const QString kHatIncompleteText = QStringLiteral(
    "発注帳簿からのデータは完全ではありません。\nこの資料の登録番号を指定した後で、OPACを再検索して下さい。");
inline const QString kHatNextText = QStringLiteral("この資料の登録番号を指定した後で、OPACを再検索して下さい。");

// Program code 101, single instance "lx4ztou101" (shared with the simple registration), build 458.
const frame::ProgramInfo& ZtourokuProgramInfo();

enum class EntryMode { Normal, OrderReceiving, WebHandoff, LendingCorrection, NumberStart };

using store::RegistrationSettings;
using store::ZtourokuOptions;
using store::kCustomNumberMissingText;
using store::kNumberFormatIncompleteText;
using store::kTanmatuInitialisedText;
using store::kTaxRatePath;
using store::ReadTaxRateFile;

// The program state; its settings of the system and terminal settings files are the registration
// settings (store/registration/RegistrationSettings.h).
struct CZtouroku : RegistrationSettings {
  frame::Session session;

  // Command line.
  EntryMode mode = EntryMode::Normal;
  int numberStartKind = 0;   // 1 s, 2 m, 3 t/y, 4 d
  bool numberStartFlag = false;
  QString numberText;
  int startNumber = 0;
  QString notice = QStringLiteral("このデータはWEB検索からの登録です。");
  int startFailure = 0;

  // Settings.
  ZtourokuOptions options;
  int rememberedTaxRate = -1;
  QString today;
  frame::MiseTable mise;
  std::array<QStringList, 6> codeLists;  // SYUBETU, HIMOKU, BETU, TANA, KYOUKA, SIRYOU

  // The entry on screen.
  store::RegistrationForm form;
  store::EntryState state;
  store::EntryValues values;
  store::IndexSettings indexSettings = store::IndexSettings::Standard();
  store::IndexWordCutter cutter;
  int editLockState = 0;
  int editLockNumber = 0;          // the material number the record-edit lock guards (0: none held)
  store::PlaceInHand placeInHand;  // the record place reserved for the new number on the form
  bool unsavedEntry = false;
  bool cancelPending = false;
  bool lookupRunning = false;
  bool showNdlResearch = false;  // the last lookup's first national-library source found nothing (Bndlsai)
  weblookup::CascadeOutcome lookup;  // what the last lookup step left: marks, code, several hits waiting
  int lastEnteredNumber = 0;
  int webSyozouMode = 0;
  bool webSentMark = false;
  bool webRegisteredMark = false;

  // The web lookup of the ISBN field.
  platform::HttpSession http;
  weblookup::WebLookup web{http, session, weblookup::WebLookupSettings::FromEnvironment()};
  // The shared web holdings: mode, confirmation and addresses from the school settings.
  weblookup::WebSyozouState webState;
  // Opens an address in the web browser (the real-time holdings request).
  std::function<void(const QString&)> openAddress;
  // Messages a rule left for the window to show, in order.
  QStringList messages;

  // The per-library defaults as last read, and whether a read found the file.
  QStringList kobetuLines;
  bool kobetuLoaded = false;

  // The record looked up on the reference panel (-1: none).
  int referenceFile = -1;
  int referenceRecord = -1;

  // Hand-off lists.
  QStringList orderQueue;
  QStringList webDataList;
  QStringList lendingList;

  void ReadCommandLine(const QStringList& arguments);  // the arguments after the program name
  bool HandoffMode() const {
    return mode == EntryMode::OrderReceiving || mode == EntryMode::WebHandoff || mode == EntryMode::NumberStart;
  }
  // Appends a log line with the program's event code 101<serial>.
  void Log(int kind, int serial, const QString& message, const QString& detail);
  // "<material number>/<place file>/<place record>".
  QString LogDetail() const;
};

// Start step 2: loads the hand-off list of the mode; a missing file is logged and sets startFailure.
void LoadHandoffFiles(CZtouroku& p);

// Start step 10: the bookshop list and code tables 1..6 into the form's lists.
void LoadCodeTablesIntoForm(CZtouroku& p);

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
EntryOutcome MaterialNumberEntry(CZtouroku& p, const QString& text, const std::function<bool()>& continueWhenLocked);

// The web lookup of a code (the lookup field's text, else the ISBN field's) at `depth` (the web search
// depth, or 3 for the re-search), its result put on the form and the book symbol made from the readings.
// p.lookup keeps the outcome (the source marks, the normalised code). Returns the message to show (the
// forthcoming notice, or "検索できませんでした！"), empty when none. When the first source finds several
// records, nothing reaches the form: the rows wait on the several-hits panel (p.web.SruHitRows) for
// UseLookupHit.
QString RunWebLookup(CZtouroku& p, const QString& code, int depth);
// "この書誌を利用" of row `row` (1-5): that record, then the other sources by the web search depth unless
// `onlyNdl` (CBndlNO) and the record was read. The message to show, as RunWebLookup.
QString UseLookupHit(CZtouroku& p, int row, bool onlyNdl);
// The web search depth the lookup uses (2 when the setting is out of range).
int LookupDepth(const CZtouroku& p);
// The caption of the search-range label Lndltype for a range item ("０,基本データのみ取得" gives
// "基本データのみ取得"): the item's text from its third character, at most 20 characters.
QString SearchRangeCaption(const QString& item);

// ---- web holdings send mode for the session -------------------------------------------------------
// The next mode of the temporary mode button: 1 → 2 → 3 → 0 → 1.
int NextSessionWebMode(int mode);
// The button's caption for a mode: "ﾘｱﾙ", "自一括", "手一括", "×".
QString SessionWebModeCaption(int mode);
// The web book search's hand-off list on an emptied form. 0, or -1 when the list is too short.
int ShowWebDataPage(CZtouroku& p);

// ---- registration ------------------------------------------------------------------------------------
// The registration sequence around RegisterEntry: web holdings (real time), the transaction with `keep`,
// the lock released, a failure logged with `failSerial`. Returns the result of RegisterEntry.
int RunRegistrationSequence(CZtouroku& p, int keep, int webFailSerial, int failSerial,
                            const std::function<bool()>& confirmMissing, store::RegistrationSteps* steps = nullptr);
// The holding of the material on the form as the web holdings service takes it.
weblookup::WebSyozouItem WebSyozouItemOf(const CZtouroku& p);
// Sends the holding in real time: the web-sent mark is set, a confirmed send sets the web-registered mark,
// a send that was not confirmed is logged with `failSerial`. The result of RegisterWebSyozou.
int SendWebSyozou(CZtouroku& p, int failSerial);
// Sets the send mode (0..3) as the mode menu does.
void SetWebSyozouMode(CZtouroku& p, int mode);
// Releases the record-edit lock of the number it guards, when it is held in lock mode 3.
void ReleaseEditLock(CZtouroku& p);
// The number on the form leaves it unregistered: its record-edit lock is released and the record place
// reserved for it given back.
void LetGoOfEntry(CZtouroku& p);
// Abandons the entry (after the question was answered): lock and place let go, the form emptied.
void AbandonEntry(CZtouroku& p);
// The number start at activation: lock, entry slot, both records. 0 opened; -1 failure (the program ends
// with kCannotCorrectText).
int OpenNumberStart(CZtouroku& p, const std::function<bool()>& continueWhenLocked);
// The lending list's next item for correction (OpenMaterialForEdit): 0 opened, or its failure code.
int OpenNextLendingItem(CZtouroku& p, QString* message);

// ---- per-library defaults and tax rate ------------------------------------------------------------
// Mode 0 reads the defaults file, 1 reads and applies it, 2 applies what was read. A missing file switches
// automatic loading off.
void LoadKobetuSettings(CZtouroku& p, int mode);
// Full save (all twenty fields) and the save of the four framed fields (受入年月日, 支出費目, 受入種別,
// 資料種別). The message to show.
QString SaveKobetuSettings(CZtouroku& p, bool framedOnly);
// Saves the tax-rate field as the school's tax rate and remembers it. The message to show.
QString SaveTaxRate(CZtouroku& p);

// ---- code-table fields ---------------------------------------------------------------------------
// Applies the code typed in a code list (its leading number; a chosen item reads as its own code): code 0
// empties the list's text (1; 0 with `zeroIsChoice`), a code beyond the list is refused (-1, the text
// emptied), any other selects the item at that position (0).
int SelectListByCode(store::ListField& list, bool zeroIsChoice = false);
// Enter in CBkyouka: "0a"/"0b" select the two library items; any other text stays.
void KyoukaEnter(store::ListField& list);
// The settings button of a code list: the table editor's argument and the list reload (0 bookshops).
struct CodeTableButton {
  const char* list;
  const char* argument;
  int reload;
};
const CodeTableButton* CodeTableButtonOf(const QString& list);
// Reloads one list after its table was edited; the list shows no selection afterwards.
void ReloadCodeTable(CZtouroku& p, const QString& list);

// ---- referring to another record ---------------------------------------------------------------
// Looks up the item typed on the reference panel: 0 found (`basicText` its basic record), -1 not found
// ("指定した書誌が見つかりません！"), -2 its basic record cannot be read.
int LookUpReferenceRecord(CZtouroku& p, const QString& text, QString* basicText);
// Puts the looked-up record's texts on the emptied form (the material on screen keeps its number, place
// and entry-slot state). 0, or -1 when a record could not be read.
int UseReferenceRecord(CZtouroku& p);

// ---- prices ------------------------------------------------------------------------------------------
void ComputePricesFromTeika(store::RegistrationForm& f);
void ComputePricesFromKprice(store::RegistrationForm& f);
// SelectMiseByCode: applies the bookshop code of form.CBmise.text. 0 applied, -1 refused.
int SelectMiseByCode(CZtouroku& p);

// ---- readings and separators ---------------------------------------------------------------------
// A name field is left with the captured reading (empty: none): the reading goes into the pair's empty
// reading field, or after "　" into a filled one; then the field's separators "｜" and "／" apply.
void NameFieldExit(store::RegistrationForm& f, const QString& field, const QString& reading);
// The reading field of a name field ("EbookN" -> "EbookY"), empty for other fields.
QString ReadingFieldOf(const QString& nameField);
// A reading field is left: the book symbol from the readings (EbookY, EwriterY), then its "｜" separator.
void ReadingFieldExit(CZtouroku& p, const QString& field);

// ---- classification, authority search ------------------------------------------------------------
// Ebunrui is left: "e…"/"E…" becomes "E726" and "c…"/"C…" "C779.8" while its option is on; with the option
// off `ask`(caption, question) decides: Yes switches the option on (and saves the terminal settings), No
// empties the field. Returns true when the field was emptied (the focus goes back into it).
bool BunruiExit(CZtouroku& p, const std::function<bool(const QString&, const QString&)>& ask);
// The terms of a subject for the authority search: separators "/", "--", "／", "－" become commas, then the
// text is split as comma text.
QStringList SubjectAuthorityTerms(const QString& subject);

// ---- duplicate copies ----------------------------------------------------------------------------
inline const QString kHukuhonShownText =
    QStringLiteral("既に複本番号が登録されています。\n付け替える場合は、一度削除して下さい。");
// The choice of CBhukuref: item 0 "新規グループ", else an existing group (its text). Prepares the lists and
// labels and the copy number; nothing is written. 0 prepared, -1 stopped (`message` to show, when any).
// `groupItems` gets a new group's number.
int HukurefChoice(CZtouroku& p, int item, const QString& itemText, QStringList* groupItems, QString* message);
// Enter in Ehukuhon: the member line of the typed copy number in the group of Ehukuref.
void HukuhonEnter(CZtouroku& p);
// Bdelhukuhon: removes this copy from its group; the messages to show, one at a time.
QStringList RemoveHukuhon(CZtouroku& p);

// ---- record page buttons ------------------------------------------------------------------------
// Leaving EpageExit/EsizeExit/EpubYExit: the first separator found (in the field's order) has its first
// occurrence replaced by the field's own ("+", "X", ".").
QString NormalizeSeparator(const QString& field, const QString& text);
// "NDL再検索": marks the record for a later national-library search in the special note.
void MarkNdlResearch(store::RegistrationForm& f);

// ---- field chain ------------------------------------------------------------------------------------
// Where Enter in a field moves the focus (empty: no move), and the input method mode the field opens with:
// 'h' hiragana, 'k' katakana, 'c' off, 0 not set.
QString NextFieldOnEnter(const QString& field);
char InputModeOf(const QString& field);

// ---- close -------------------------------------------------------------------------------------------
// The caller to start again in this program's place at close (empty name: none); applies the row's change
// to startFailure.
std::pair<QString, QString> RestartTarget(CZtouroku& p);

}  // namespace lx::ztouroku
