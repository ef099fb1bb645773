#pragma once
// The catalogue search's project unit: its identity, the state of one run (owned by main() and handed to
// the forms) and the rules of the windows: the search flows, the second search inside the hits and the
// list and detail outputs.
#include <QList>
#include <QString>

#include "platform/CommaText.h"
#include <QStringList>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "search/SearchReaders.h"
#include "search/SearchSettings.h"
#include "search/SearchState.h"

namespace lx::skensaku {

inline const QString kSkensakuCaption = QStringLiteral("LXBASEV4・書誌検索");

// Program code 102, build 232, several copies may run; on a read-only terminal the log goes to C:\LX4LGS
// and no lock is taken. Window states lxz_skensaku_1 to _4.
const frame::ProgramInfo& SkensakuProgramInfo();

// The print data read by the print workbook LX4fpsyosiken.
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\syosikensakudata.$$$");
inline const QString kPrintWorkbook = QStringLiteral("LX4fpsyosiken");

// The state of one run.
struct CSkensaku {
  frame::Session session;
  search::SearchState state;
  search::SearchSettingsTable settings;   // SGtanmatu
  search::SearchOptions options;
  search::RegistrationNumberFormat numberFormat;
  QString startFolder;      // Lsyspath
  QString todayText;        // Ltoday: the date text of the start (yyyy/mm/dd)
  int lastMaterialNumber = 0;
  int singleHit = 0;
  QStringList memo;         // LBmemo: the list of the last search of at least two hits
  bool rememberWindows = false;  // window states are remembered (a state file of any window was found)
  bool lendingRootMoved = false; // the lending records lie under \LXBASEGYO (store/lending/LendingPaths.h)
};

// The switches of the engine from the option state.
void ApplySearchOptions(const search::SearchOptions& options, search::SearchSwitches& switches);
// The terminal settings of the search (missing file: defaults): the table, the options, the engine's
// switches, the terminal number, touch mode and print workbook of the session.
void ReadSkensakuSettings(CSkensaku& program);
// What the start reads after the frame's start order: the last material number, the Sentory list, the school
// and system settings, the word dictionaries and today's date text.
void PrepareSkensaku(CSkensaku& program);

// ---- search flows ----
struct SearchOutcome {
  int found = 0;           // n: hits before the match-rate limit (negative: no usable word)
  int shown = 0;           // c: rows of the shown list
  QString hitCountText;    // Lhitnum
  QString message;         // a message to show (empty: none)
  int singleHit = 0;       // the material number to open at once (0: none)
  bool offerSecond = false;  // more than 10 hits: the second search is offered
};
// "１文字の検索語を許可するか、検索語を変更して下さい！" or "検索語を変更して下さい！".
QString NoWordsMessage(bool oneCharWords);
// "4(9)" when the limit left 4 of 9, else "9".
QString HitCountText(int shown, int found);
// The keyword search: index search (PrepareSearch) or full scan (BuildSearchKeyList, ScanCollection), then
// the order of `order`. `repeated`: a re-search after words were removed keeps the word list.
SearchOutcome RunKeywordSearch(CSkensaku& program, const QString& text, bool fullScan, int order, bool repeated,
                               const std::function<void(int, int)>& progress = {});
// The classification search of `text`.
SearchOutcome RunBunruiSearch(CSkensaku& program, const QString& text);
// What a result of c hits does (also keeps the list in memo when c >= 2).
void ShowResultOutcome(CSkensaku& program, int c, int order, SearchOutcome& outcome);

// 0 when the item's basic record (or, failing that, its holding record) contains `key` (its first 98
// units), -1 otherwise (no record place, basic record unreadable, key in neither).
int CheckSecondKeyword(int materialNumber, const QString& key);
// Keeps the rows of state.itiran whose item contains `key`. When none remains, the list of memo comes back.
// True when rows remain.
bool RunSecondSearch(CSkensaku& program, const QString& key, int order);

// ---- outputs ----
// A field of a CSV file: quoted (quotes doubled) when it holds a comma, a quote or a line break.
using platform::CsvField;
// Blanks masked in the first `maxUnits` units up to the first NUL: U+0020 -> "_", U+3000 -> "＿".
QString MaskRecordBlanks(const QString& text, int maxUnits);
// The field lines of a masked record text: every comma-text item of 6 units or more as its first two units,
// a comma and the rest (quoted for a CSV file when `csv`).
QStringList RecordFieldLines(const QString& maskedText, bool csv);

struct ListOutput {
  QString searchText;
  QString date;
  bool preview = false;
  QList<QStringList> rows;  // the result grid (cells 0-7 used)
};
struct DetailOutput {
  QString searchText;
  QString materialNumber;   // Lznum
  QString place;            // Lsentory
  QString date;
  bool preview = false;
  QString basicText;        // Mbsyosi
  QString holdingText;      // Mlsyosi
};
// The lines of the list and detail outputs for mode 0 (file) or 1 (print data).
QStringList SearchListLines(int mode, const ListOutput& out);
QStringList SearchDetailLines(int mode, const DetailOutput& out);
// Write the lines (CP932, CR LF, replacing the file; `file` a suite or native path) and log 102006 / 102007
// with the detail "<mode>/<file>". 0 written; -1 the file could not be written (nothing logged).
int OutputSearchList(frame::Session& session, int mode, const QString& file, const ListOutput& out);
int OutputSearchDetail(frame::Session& session, int mode, const QString& file, const DetailOutput& out);

// ---- options, limits, settings and tools ----
inline const QString kReadOnlyRefusal =
    QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！");
inline constexpr int kRefusedReadOnly = -8;

enum class SearchSwitch { AutoSplit, WordSplit, OneCharWords, HoldingRecords, KanaDictionary, CompoundDictionary,
                          SingleKanjiDictionary, KanaExtension, Synonyms };
// The settings cell of a switch (code, field) and its captions when on and off (empty: none).
struct SwitchCell {
  int code;
  int field;
  QString onCaption;
  QString offCaption;
};
SwitchCell CellOfSwitch(SearchSwitch which);
// Sets a switch: the option, the engine's switch and the settings cell ("1" or "0").
void SetSearchSwitch(CSkensaku& program, SearchSwitch which, bool on);
bool SearchSwitchOn(const CSkensaku& program, SearchSwitch which);
// The limits (values outside the lists are taken as the settings reader takes them), written into cells 41
// and 42 and the engine's switches.
void SetMaxHits(CSkensaku& program, int value);
void SetThreshold(CSkensaku& program, int value);
// The label of a limit: the value, "--" for 0.
QString LimitLabelText(int value);
// Choosing a search mode: the mode's basic switches (automatic splitting on; word splitting, one-character
// words, the three dictionaries and the holding records off) and the mode as the start mode (cell 43).
void SetSearchModeDefaults(CSkensaku& program, bool fullScan);
// Saves the settings; kRefusedReadOnly on a read-only terminal (nothing written), else the result of the
// settings writer (0 saved).
int SaveSearchSettings(CSkensaku& program);
// The index rebuild in place of this program ("102"): kRefusedReadOnly, or the failed start's result (on
// success the program is replaced). The log line and the launch record come first.
int CallIndexRebuild(CSkensaku& program);
// A dictionary editor (lx4dictionary, "8" for the synonyms), waited for: kRefusedReadOnly or its result.
int CallDictionaryEditor(CSkensaku& program, bool synonyms, const std::function<void()>& beforeWait = {},
                         const std::function<void()>& afterWait = {});

// The union catalogue's book page of an ISBN (the ISBN percent-encoded as one path component).
QString WebCatAddress(const QString& isbn);
// The discard program (lx4zhaiki) or the registration program (lx4ztouroku) for the item on show, with its
// number and "s", waited for: kNoMaterialNumber when the number text gives no number above 0 (nothing
// started), else the started program's result. The log line 102012 comes first.
inline constexpr int kNoMaterialNumber = -10;
int CallRecordProgram(CSkensaku& program, const QString& numberText, bool discard,
                      const std::function<void()>& beforeWait = {}, const std::function<void()>& afterWait = {});

// The due date shown for a lent item: 20141128 -> "2014年11月28日" (empty for 0).
QString DueDateText(int yyyymmdd);
// The material number typed in the detail dialog's number mode: the part the registration-number format
// gives when the text has its digit count, else the number mod 1,000,000. 0 when below 1.
int TypedMaterialNumber(const QString& typed, const search::RegistrationNumberFormat& format);

}  // namespace lx::skensaku
