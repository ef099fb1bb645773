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
#include "store/registration/RegistrationDesk.h"
#include "store/registration/RegistrationSettings.h"
#include "store/registration/RegistrationTransaction.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebSyozou.h"

namespace lx::ztouroku {

inline const QString kZtourokuCaption = QStringLiteral("LXBASEV4・書誌登録");
inline const QString kLendingCorrectionPath = QStringLiteral("C:\\LX4TMP\\貸出一覧修正.txt");
inline const QString kWebKensakuHandoffPath = QStringLiteral("C:\\LX4TMP\\webkensaku1.txt");

// Messages and questions of the window.
inline const QString kCannotCorrectText = QStringLiteral("書誌データを修正できません！");
using store::kNoNumberText;
inline const QString kNotRegisteredText = QStringLiteral("未登録の資料番号です！");
using store::kRegisterCaption;
using store::kRegisterQuestion;
using store::kCancelCaption;
using store::kCancelQuestion;
using store::kSysSettingsMissingText;
inline const QString kHatMissingText = QStringLiteral("発注仮データが取得できない為処理を中止します！");
inline const QString kHatIncompleteText = QStringLiteral(
    "発注帳簿からのデータは完全ではありません。\nこの資料の登録番号を指定した後で、OPACを再検索して下さい。");
inline const QString kHatNextText = QStringLiteral("この資料の登録番号を指定した後で、OPACを再検索して下さい。");

// Program code 101, single instance "lx4ztou101" (shared with the simple registration), build 458.
const frame::ProgramInfo& ZtourokuProgramInfo();

enum class EntryMode { Normal, OrderReceiving, WebHandoff, LendingCorrection, NumberStart };

using store::RegistrationSettings;
using store::kLockHeldText;
using store::kLockContinueCaption;
using store::kLockContinueQuestion;
using store::kBadFormatText;
using store::kOtherSchoolText;
using store::kEntryFileText;
using store::kNoPlaceText;
using store::kBsyosiErrorText;
using store::kExistingText;
using store::EntryResult;
using store::EntryOutcome;
using store::CodeTableButton;
using store::RegistrationDesk;
using store::MaterialNumberEntry;
using store::ReleaseEditLock;
using store::LetGoOfEntry;
using store::AbandonEntry;
using store::LoadKobetuSettings;
using store::SaveKobetuSettings;
using store::SaveTaxRate;
using store::SelectListByCode;
using store::KyoukaEnter;
using store::CodeTableButtonOf;
using store::ReloadCodeTable;
using store::LookUpReferenceRecord;
using store::UseReferenceRecord;
using store::ComputePricesFromTeika;
using store::ComputePricesFromKprice;
using store::SelectMiseByCode;
using store::NameFieldExit;
using store::ReadingFieldOf;
using store::ReadingFieldExit;
using store::BunruiExit;
using store::SubjectAuthorityTerms;
using store::NormalizeSeparator;
using store::MarkNdlResearch;
using store::NextFieldOnEnter;
using store::InputModeOf;
using store::LoadCodeTablesIntoForm;
using store::TakeEditLock;
using store::ShowStoredRecords;
using store::kEntryOpened;
using store::kEntryEmpty;
using store::kEntryCancelled;
using store::kEntryBadFormat;
using store::kEntryOtherSchool;
using store::kEntryLockGivenUp;
using store::kEntrySlotFailed;
using store::kEntryNoPlace;
using store::kEntryBsyosiError;
using store::kEntryLsyosiError;
using store::ZtourokuOptions;
using store::kCustomNumberMissingText;
using store::kNumberFormatIncompleteText;
using store::kTanmatuInitialisedText;
using store::kTaxRatePath;
using store::ReadTaxRateFile;

// The program state: the registration desk (the entry on screen, its settings and the rules the simple
// edition shares, store/registration/RegistrationDesk.h) and what only the full program has.
struct CZtouroku : store::RegistrationDesk {

  // Command line.
  EntryMode mode = EntryMode::Normal;
  int numberStartKind = 0;   // 1 s, 2 m, 3 t/y, 4 d
  bool numberStartFlag = false;
  QString numberText;
  int startNumber = 0;
  QString notice = QStringLiteral("このデータはWEB検索からの登録です。");
  int startFailure = 0;

  // Settings.
  QString today;

  // The entry on screen.
  bool lookupRunning = false;
  weblookup::CascadeOutcome lookup;  // what the last lookup step left: marks, code, several hits waiting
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



  // Hand-off lists.
  QStringList orderQueue;
  QStringList webDataList;
  QStringList lendingList;

  void ReadCommandLine(const QStringList& arguments);  // the arguments after the program name
  bool HandoffMode() const {
    return mode == EntryMode::OrderReceiving || mode == EntryMode::WebHandoff || mode == EntryMode::NumberStart;
  }
};

// Start step 2: loads the hand-off list of the mode; a missing file is logged and sets startFailure.
void LoadHandoffFiles(CZtouroku& p);

// ---- web lookup ------------------------------------------------------------------------------------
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
// the lock released, a failure logged with `failSerial`. Returns the result of RegisterEntry. A failed
// write (steps->writeFailed) keeps the number open, its lock, its place and the form. With `webFailSerial`
// 0 the command sends no holding of its own: RegisterEntry sends it in real time (and logs 101034).
int RunRegistrationSequence(CZtouroku& p, int keep, int webFailSerial, int failSerial,
                            const std::function<bool()>& confirmMissing, store::RegistrationSteps* steps = nullptr);
// The holding of the material on the form as the web holdings service takes it.
weblookup::WebSyozouItem WebSyozouItemOf(const CZtouroku& p);
// Sends the holding in real time: the web-sent mark is set, a confirmed send sets the web-registered mark,
// a send that was not confirmed is logged with `failSerial`. The result of RegisterWebSyozou.
int SendWebSyozou(CZtouroku& p, int failSerial);
// Sets the send mode (0..3) as the mode menu does.
void SetWebSyozouMode(CZtouroku& p, int mode);
// The number start at activation: lock, entry slot, both records. 0 opened; -1 failure (the program ends
// with kCannotCorrectText).
int OpenNumberStart(CZtouroku& p, const std::function<bool()>& continueWhenLocked);
// The lending list's next item for correction (OpenMaterialForEdit): 0 opened, or its failure code.
int OpenNextLendingItem(CZtouroku& p, QString* message);

// ---- duplicate copies ----------------------------------------------------------------------------
inline const QString kHukuhonShownText =
    QStringLiteral("既に複本番号が登録されています。\n付け替える場合は、一度削除して下さい。");
// The choice of CBhukuref: item 0 "新規グループ", else an existing group (its text). Prepares the lists and
// labels and the copy number; nothing is written. 0 prepared, -1 stopped (`message` to show, when any).
// `groupItems` gets a new group's number.
int HukurefChoice(CZtouroku& p, int item, const QString& itemText, QStringList* groupItems, QString* message);
// Enter in Ehukuhon: the member line of the typed copy number in the group of Ehukuref. A new group chosen
// on the page keeps its base lines and header lines (its files do not exist before the registration). False
// when the member file of an existing group is missing (`message` names it; the member line stays).
bool HukuhonEnter(CZtouroku& p, QString* message);
// Bdelhukuhon: removes this copy from its group; the messages to show, one at a time.
QStringList RemoveHukuhon(CZtouroku& p);

// ---- close -------------------------------------------------------------------------------------------
// The caller to start again in this program's place at close (empty name: none); applies the row's change
// to startFailure.
std::pair<QString, QString> RestartTarget(CZtouroku& p);

}  // namespace lx::ztouroku
