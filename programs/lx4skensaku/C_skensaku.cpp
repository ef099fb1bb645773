/*
 * Runs the catalogue search program behind its window: it loads settings, runs keyword and
 * classification searches, narrows a result list, writes lists and details to files, and starts
 * companion programs. Settings live in three forms that the setters keep in step: the options, the
 * settings grid that is saved, and the switches the search engine reads. A search leaves its rows
 * in p.state.itiran, a copy of two or more rows in p.memo and a lone hit in p.singleHit; the
 * second search then works on those rows. PrepareSkensaku has to run before the companion programs
 * are started, because they are launched from the folder it records.
 */
#include "C_skensaku.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/WindowHints.h"
#include "platform/Launch.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "search/BunruiSearch.h"
#include "search/FullScan.h"
#include "search/HitRows.h"
#include "search/IndexSearch.h"
#include "search/SearchConditions.h"
#include "search/SearchWords.h"
#include "search/WordDictionaries.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/LendingPaths.h"

extern const char kLxBuildText[];

namespace lx::skensaku {

const frame::ProgramInfo& SkensakuProgramInfo() {
  // Built once, on the first call, by the lambda; later calls return a reference to the same
  // constant object.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 102;
    i.fileName = QStringLiteral("lx4skensaku");
    i.caption = kSkensakuCaption;
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_skensaku_1"), QStringLiteral("lxz_skensaku_2"),
                                     QStringLiteral("lxz_skensaku_3"), QStringLiteral("lxz_skensaku_4")};
    // The search reads its own terminal settings (codes 0 to 49) and never creates the file: the data
    // drive or the settings folder may refuse writes on a search terminal.
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsReadonlyFlag = true;
    i.logsLocallyWhenReadOnly = true;
    i.skipsLocksWhenReadOnly = true;
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("ＷＥＢマニュアルを見る");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    frame::UseWindowHints(i.helpItems);
    // Manual, the spreadsheet note, the window submenu, download, the print macros, the history, version.
    i.helpItems.order = {frame::HelpItem::Manual,       frame::HelpItem::ProgramItems, frame::HelpItem::WindowMenu,
                         frame::HelpItem::Download,     frame::HelpItem::ProgramItems, frame::HelpItem::ProgramItems,
                         frame::HelpItem::Version};
    i.helpItems.manualName = "N6";
    i.helpItems.windowMenuName = "N47";
    i.helpItems.resetName = "N48";
    i.helpItems.rememberName = "N49";
    i.helpItems.downloadName = "N26";
    i.helpItems.versionName = "N7";
    return i;
  }();
  return info;
}

// Copies the options that steer the engine into the switches it reads. A change to p.options has
// no effect on the next search until this has run, which is why the setters below end with it.
// fullTextStart is not copied, as it has no counterpart here.
void ApplySearchOptions(const search::SearchOptions& o, search::SearchSwitches& s) {
  s.autoSplit = o.autoSplit;
  s.wordSplit = o.wordSplit;
  s.oneCharWords = o.oneCharWords;
  s.kanaDictionary = o.kanaDictionary;
  s.compoundDictionary = o.compoundDictionary;
  s.singleKanjiDictionary = o.singleKanjiDictionary;
  s.kanaExtension = o.kanaExtension;
  s.synonyms = o.synonyms;
  s.holdingRecords = o.holdingRecords;
  s.maxHits = o.maxHits;
  s.threshold = o.threshold;
}

void ReadSkensakuSettings(CSkensaku& p) {
  if (search::LoadSkensakuTerminalSettings(p.settings, p.options) != 0) {
    // No settings file: the grid carries the default options, so the mode line and a save show them.
    SetMaxHits(p, p.options.maxHits);
    SetThreshold(p, p.options.threshold);
    // Passing each switch its own current value changes no option; the call is made for its side
    // effect of writing that value into the grid cell.
    for (SearchSwitch w : {SearchSwitch::AutoSplit, SearchSwitch::WordSplit, SearchSwitch::OneCharWords,
                           SearchSwitch::HoldingRecords, SearchSwitch::KanaDictionary, SearchSwitch::CompoundDictionary,
                           SearchSwitch::SingleKanjiDictionary, SearchSwitch::KanaExtension, SearchSwitch::Synonyms})
      SetSearchSwitch(p, w, SearchSwitchOn(p, w));
    p.settings.set(43, 1, p.options.fullTextStart ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // Needed when the settings file was read, because the setters above, which also copy the options
  // across, are skipped in that case.
  ApplySearchOptions(p.options, p.state.switches);
  p.session.terminalNumber = p.options.terminalNumber;
  p.session.touchMode = p.options.touchMode;
  p.session.spreadsheet = p.options.printWorkbook;
}

void PrepareSkensaku(CSkensaku& p) {
  // Recorded at start because the process may change its current folder later; the companion
  // programs are started by bare file name after going back here.
  p.startFolder = QDir::currentPath();
  p.todayText = platform::Today().toString(QStringLiteral("yyyy/MM/dd"));
  p.lastMaterialNumber = 0;
  search::ReadLastMaterialNumber(&p.lastMaterialNumber);
  search::ListSentoryFiles(p.state.sentoryList);
  search::ReadSearchSchoolSettings(p.session);
  search::ReadSearchSystemSettings(p.session, p.numberFormat);
  search::LoadWordDictionaries(p.state.dictionaries);
  p.lendingRootMoved = store::lending::CheckKasiDirIdou() == 1;
}

// ---- search flows ----

QString NoWordsMessage(bool oneCharWords) {
  // When one-character words are already allowed, changing the words is the only advice left;
  // otherwise allowing them is offered as well.
  return oneCharWords ? QStringLiteral("検索語を変更して下さい！")
                      : QStringLiteral("１文字の検索語を許可するか、検索語を変更して下さい！");
}

QString HitCountText(int shown, int found) {
  // The total is added in brackets only when it differs from the rows listed: 3000 shown of 4521
  // found gives "3000(4521)", while 12 of 12 gives "12".
  if (shown == found) return QString::number(shown);
  return QString::number(shown) + QLatin1Char('(') + QString::number(found) + QLatin1Char(')');
}

// Turns a count into what the window should do next: a message for none, the material number for a
// single hit, and an offer of a second search from 11 hits up. It never clears p.singleHit or
// p.memo, so callers reset both before searching. The order must be the one the list was sorted
// with, since it is handed on to read the number out of the row.
void ShowResultOutcome(CSkensaku& p, int c, int order, SearchOutcome& o) {
  if (c <= 0) {
    o.message = QStringLiteral("一致するデータは見つかりません！");
    return;
  }
  // The count can come from the search rather than from the list, so the list is checked too. A
  // row with fewer than two commas carries no number to read, and singleHit then stays 0.
  if (c == 1 && !p.state.itiran.isEmpty() && p.state.itiran.first().count(QLatin1Char(',')) >= 2) {
    o.singleHit = search::HitListNumber(p.state.itiran.first(), order);
    p.singleHit = o.singleHit;
  }
  if (c > 10) o.offerSecond = true;
  // Keeps the full list so that a second search that matches nothing can put it back.
  if (c >= 2) p.memo = p.state.itiran;
}

// Searches through the index or by scanning the whole collection, then sorts and reports. With
// repeated set, the scan reuses the key list of the previous search instead of building it from
// the text, so that search must have run first. The progress callback is used by the scan alone.
SearchOutcome RunKeywordSearch(CSkensaku& p, const QString& text, bool fullScan, int order, bool repeated,
                               const std::function<void(int, int)>& progress) {
  SearchOutcome o;
  p.singleHit = 0;
  p.memo.clear();
  search::SearchState& s = p.state;
  int n = 0;
  if (!fullScan) {
    n = search::PrepareSearch(s, text, repeated);
  } else {
    if (!repeated) {
      s.keyList.clear();
      search::BuildSearchKeyList(s, text);
    }
    n = search::ScanCollection(s, progress);
  }
  o.found = n;
  // A negative count means the text gave no usable search words, which differs from 0, a valid
  // search without hits. Sorting is skipped and hitCountText stays empty.
  if (n < 0) {
    o.message = NoWordsMessage(s.switches.oneCharWords);
    return o;
  }
  if (repeated) {
    // The re-search counts what it found, as the list shows it after the order.
    o.hitCountText = QString::number(n);
    if (n >= 1) search::SortSearchResults(s, order);
    else s.itiran.clear();
    o.shown = static_cast<int>(s.itiran.size());
    ShowResultOutcome(p, n, order, o);
    return o;
  }
  // Sorting comes before the count, because the number shown is taken from the list as it stands
  // afterwards and may be lower than n.
  search::SortSearchResults(s, order);
  o.shown = static_cast<int>(s.itiran.size());
  o.hitCountText = HitCountText(o.shown, n);
  ShowResultOutcome(p, o.shown, order, o);
  return o;
}

// Classification search: the old keyword list is dropped first, so no words from an earlier search
// remain. The rows are not sorted here, and order 0 is passed on for reading a single hit.
SearchOutcome RunBunruiSearch(CSkensaku& p, const QString& text) {
  SearchOutcome o;
  p.singleHit = 0;
  p.memo.clear();
  p.state.keyList.clear();
  const int n = search::SearchByBunrui(p.state, text, false);
  o.found = n;
  o.shown = n > 0 ? n : 0;
  o.hitCountText = n > 0 ? QString::number(n) : QStringLiteral("0");
  ShowResultOutcome(p, n, 0, o);
  return o;
}

namespace {
// Cuts the text at the first NUL, so that whatever follows it in a fixed-size record cannot match
// a keyword or reach an output.
QString UpToNul(const QString& t) {
  const qsizetype z = t.indexOf(QChar(0));
  return z < 0 ? t : t.left(z);
}
}  // namespace

// Tests one material for the second keyword: 0 when its basic or holding record contains the key,
// -1 when neither does or when a slot or record cannot be read. The holding record is read only if
// the basic one does not match, and the holding-records switch is not consulted.
int CheckSecondKeyword(int materialNumber, const QString& key) {
  search::SearchSlot slot;
  if (search::ReadSearchSlot(materialNumber, slot) != search::kSlotPlace) return -1;
  // The key is limited to 98 UTF-16 units; RunSecondSearch applies the same cut, and both must
  // change together to keep giving the same answer.
  const QString k = key.left(98);
  QString basic;
  if (store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, basic) != 0) return -1;
  if (UpToNul(basic).contains(k)) return 0;
  QString holding;
  if (store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, holding) != 0) return -1;
  return UpToNul(holding).contains(k) ? 0 : -1;
}

// Narrows the current list to rows whose records contain the key, keeping their order. If none
// match it restores p.memo, the list of the last full search, and returns false. After narrowing
// 40 rows to 6, a further key without matches therefore brings back all 40, not the 6.
bool RunSecondSearch(CSkensaku& p, const QString& key, int order) {
  // The same test as CheckSecondKeyword, with each entry and record file read once for the whole list.
  const QStringList rows = p.state.itiran;
  p.state.itiran.clear();
  const QString k = key.left(98);
  search::SlotCache cache;
  QList<search::SearchSlot> places;
  // Parallel to rows: the place found for each row, or -1 for a row that has no number or no slot
  // with a place. Such rows are dropped from the result.
  QList<int> placeOfRow(rows.size(), -1);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows[i].count(QLatin1Char(',')) < 2) continue;
    search::SearchSlot slot;
    if (cache.Read(search::HitListNumber(rows[i], order), slot) != search::kSlotPlace) continue;
    placeOfRow[i] = slot.place;
    places.append(slot);
  }
  const QHash<int, QString> basic = search::ReadRecordsAtPlaces(store::RecordKind::Basic, places);
  // Holding records are fetched only for places whose basic record was read but lacks the key,
  // which keeps the second round of reading small.
  QList<search::SearchSlot> second;
  for (const search::SearchSlot& s : places)
    if (basic.contains(s.place) && !UpToNul(basic.value(s.place)).contains(k)) second.append(s);
  const QHash<int, QString> holding = search::ReadRecordsAtPlaces(store::RecordKind::Holding, second);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const int place = placeOfRow[i];
    // A row whose basic record could not be read is dropped, just as CheckSecondKeyword returns -1
    // for it.
    if (place < 0 || !basic.contains(place)) continue;
    if (UpToNul(basic.value(place)).contains(k) ||
        (holding.contains(place) && UpToNul(holding.value(place)).contains(k)))
      p.state.itiran.append(rows[i]);
  }
  if (!p.state.itiran.isEmpty()) return true;
  p.state.itiran = p.memo;
  return false;
}

// ---- outputs ----

QString MaskRecordBlanks(const QString& text, int maxUnits) {
  // The length limit is applied first and the NUL cut second, so a NUL beyond maxUnits plays no
  // part.
  QString t = UpToNul(text.left(maxUnits));
  for (QChar& c : t) {
    // Half-width blanks become "_" and full-width blanks the full-width low line, so blanks stay
    // visible and the text keeps its length and character widths.
    if (c == QChar(0x20)) c = QChar(0x5F);
    else if (c == QChar(0x3000)) c = QChar(0xFF3F);
  }
  return t;
}

// Splits a record into its comma-separated items and writes each as a two-character head and the
// rest. "AB1234" becomes "AB,1234" for printing, while CSV passes both parts through CsvField.
QStringList RecordFieldLines(const QString& maskedText, bool csv) {
  QStringList lines;
  for (const QString& item : platform::SplitCommaText(maskedText)) {
    // An item needs its two-character head and at least four more characters; "AB123", with five
    // in all, is left out.
    if (item.size() < 6) continue;
    const QString head = item.left(2), rest = item.mid(2);
    lines.append(csv ? CsvField(head) + QLatin1Char(',') + CsvField(rest) : head + QLatin1Char(',') + rest);
  }
  return lines;
}

namespace {
QString Join(const QStringList& fields, bool csv) {
  if (!csv) return fields.join(QLatin1Char(','));
  QStringList q;
  for (const QString& f : fields) q.append(CsvField(f));
  return q.join(QLatin1Char(','));
}

// Writes the lines as CP932 text, each ended by CR LF, and logs the output only once the file is
// in place. Returns 0 on success and -1 on failure, in which case nothing is logged. The log
// detail holds the path as given, not the mapped one, for example "1/" followed by the file.
int WriteOutput(frame::Session& session, int mode, const QString& file, const QStringList& lines,
                const QString& event, const QString& message) {
  const QString detail = QString::number(mode) + QLatin1Char('/') + file;
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  const QString native = platform::MapPath(file);
  if (!platform::WriteFileAtomic(native, platform::ToCp932(text)) || !QFileInfo::exists(native)) return -1;
  frame::AppendOpLog(session, 0, event, message, detail);
  return 0;
}
}  // namespace

// Builds the list as print data (mode 1) or as CSV with a title and a heading line. The print
// header starts with 0 for a list, where SearchDetailLines puts 1, followed by 1 for preview or 0
// for none.
QStringList SearchListLines(int mode, const ListOutput& out) {
  const bool print = mode == 1;
  QStringList lines;
  if (print) {
    lines.append(QStringLiteral("0,") + (out.preview ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char(',') +
                 out.searchText + QLatin1Char(',') + out.date);
  } else {
    lines.append(Join({QStringLiteral("書誌検索結果一覧："), out.searchText, out.date}, true));
    lines.append(QStringLiteral("番号,登録番号,タイトル,シリーズ,著者,分類番号,出版年,受入年月日"));
  }
  // Output stops at 3000 rows, or earlier at the first row whose first cell is empty; rows after
  // such a gap are not written.
  for (qsizetype r = 0; r < out.rows.size() && r < 3000; ++r) {
    const QStringList& row = out.rows[r];
    if (row.isEmpty() || row[0].isEmpty()) break;
    QStringList cells;
    // Eight cells are taken from each row, whatever its length, to line up with the eight headings
    // above.
    for (int c = 0; c < 8; ++c) cells.append(platform::FieldAt(row, c));
    lines.append(Join(cells, !print));
  }
  return lines;
}

// Builds the detail of one material: the header, then the items of the basic record, then those of
// the holding record. Blanks are masked before the text is split, so they count towards the
// minimum item length.
QStringList SearchDetailLines(int mode, const DetailOutput& out) {
  const bool print = mode == 1;
  QStringList lines;
  if (print) {
    lines.append(QStringLiteral("1,") + (out.preview ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char(',') +
                 out.materialNumber + QLatin1Char(',') + out.place + QLatin1Char(',') + out.date);
  } else {
    lines.append(Join({QStringLiteral("書誌検索結果詳細："), out.date}, true));
    lines.append(Join({QStringLiteral("検索情報："), out.searchText, out.materialNumber, out.place}, true));
  }
  lines += RecordFieldLines(MaskRecordBlanks(out.basicText, 2047), !print);
  lines += RecordFieldLines(MaskRecordBlanks(out.holdingText, 511), !print);
  return lines;
}

int OutputSearchList(frame::Session& session, int mode, const QString& file, const ListOutput& out) {
  // Any mode other than 1 is treated as 0, so the log and the line builder see only these two
  // values.
  const int m = mode == 1 ? 1 : 0;
  return WriteOutput(session, m, file, SearchListLines(m, out), QStringLiteral("102006"), QStringLiteral("検索一覧出力"));
}

int OutputSearchDetail(frame::Session& session, int mode, const QString& file, const DetailOutput& out) {
  const int m = mode == 1 ? 1 : 0;
  return WriteOutput(session, m, file, SearchDetailLines(m, out), QStringLiteral("102007"), QStringLiteral("検索詳細出力"));
}

// ---- options, limits, settings and tools ----

SwitchCell CellOfSwitch(SearchSwitch w) {
  switch (w) {
    case SearchSwitch::AutoSplit: return {46, 1, QStringLiteral("自動区切り 有効"), QStringLiteral("自動区切り 無効")};
    case SearchSwitch::WordSplit: return {47, 1, QStringLiteral("単語区切り 有効"), QStringLiteral("単語区切り 無効")};
    case SearchSwitch::OneCharWords:
      return {48, 1, QStringLiteral("1語の検索キー 有効"), QStringLiteral("1語の検索キー 無効")};
    case SearchSwitch::HoldingRecords:
      return {45, 1, QStringLiteral("個別館も検索 有効"), QStringLiteral("個別館も検索 無効")};
    case SearchSwitch::KanaDictionary: return {45, 2, QStringLiteral("単語辞書 有効"), QStringLiteral("単語辞書 無効")};
    case SearchSwitch::CompoundDictionary:
      return {45, 3, QStringLiteral("複合語辞書 有効"), QStringLiteral("複合語辞書 無効")};
    case SearchSwitch::SingleKanjiDictionary:
      return {45, 4, QStringLiteral("単漢字辞書 有効"), QStringLiteral("単漢字辞書 無効")};
    case SearchSwitch::KanaExtension: return {45, 5, QString(), QString()};
    case SearchSwitch::Synonyms: return {44, 1, QString(), QString()};
  }
  return {0, 0, QString(), QString()};
}

namespace {
// Maps a switch to its member in the options, so reading and writing a switch share one table. The
// pointer is valid only as long as the options object passed in.
bool* OptionOf(search::SearchOptions& o, SearchSwitch w) {
  switch (w) {
    case SearchSwitch::AutoSplit: return &o.autoSplit;
    case SearchSwitch::WordSplit: return &o.wordSplit;
    case SearchSwitch::OneCharWords: return &o.oneCharWords;
    case SearchSwitch::HoldingRecords: return &o.holdingRecords;
    case SearchSwitch::KanaDictionary: return &o.kanaDictionary;
    case SearchSwitch::CompoundDictionary: return &o.compoundDictionary;
    case SearchSwitch::SingleKanjiDictionary: return &o.singleKanjiDictionary;
    case SearchSwitch::KanaExtension: return &o.kanaExtension;
    case SearchSwitch::Synonyms: return &o.synonyms;
  }
  return &o.autoSplit;
}
}  // namespace

// Changes a switch in the options, the grid and the engine switches at once, so the next search
// uses it immediately. Nothing reaches the settings file until SaveSearchSettings runs.
void SetSearchSwitch(CSkensaku& p, SearchSwitch which, bool on) {
  *OptionOf(p.options, which) = on;
  const SwitchCell c = CellOfSwitch(which);
  p.settings.set(c.code, c.field, on ? QStringLiteral("1") : QStringLiteral("0"));
  ApplySearchOptions(p.options, p.state.switches);
}

bool SearchSwitchOn(const CSkensaku& p, SearchSwitch which) {
  // OptionOf needs options it may modify, so a local copy is used to keep p constant.
  search::SearchOptions o = p.options;
  return *OptionOf(o, which);
}

void SetMaxHits(CSkensaku& p, int value) {
  // The value passes through AllowedMaxHits first, and the grid gets the stored result rather than
  // the argument, so both agree even when the value was adjusted.
  p.options.maxHits = search::AllowedMaxHits(value);
  p.settings.set(41, 1, QString::number(p.options.maxHits));
  ApplySearchOptions(p.options, p.state.switches);
}

void SetThreshold(CSkensaku& p, int value) {
  // Same order as in SetMaxHits: adjust, store, then write the stored value to the grid.
  p.options.threshold = search::AllowedThreshold(value);
  p.settings.set(42, 1, QString::number(p.options.threshold));
  ApplySearchOptions(p.options, p.state.switches);
}

// A limit of 0 is shown as "--" instead of a number.
QString LimitLabelText(int value) { return value == 0 ? QStringLiteral("--") : QString::number(value); }

// Resets the switches for the chosen mode: automatic splitting on, six others off. Kana extension,
// synonyms and both limits keep their values.
void SetSearchModeDefaults(CSkensaku& p, bool fullScan) {
  SetSearchSwitch(p, SearchSwitch::AutoSplit, true);
  for (SearchSwitch w : {SearchSwitch::WordSplit, SearchSwitch::OneCharWords, SearchSwitch::KanaDictionary,
                         SearchSwitch::CompoundDictionary, SearchSwitch::SingleKanjiDictionary,
                         SearchSwitch::HoldingRecords})
    SetSearchSwitch(p, w, false);
  // The start mode is not one of the switches, so its option and its cell, code 43 field 1, are
  // set by hand here.
  p.options.fullTextStart = fullScan;
  p.settings.set(43, 1, fullScan ? QStringLiteral("1") : QStringLiteral("0"));
}

int SaveSearchSettings(CSkensaku& p) {
  if (p.session.readOnly) return kRefusedReadOnly;
  return search::SaveSkensakuTerminalSettings(p.session, p.settings, p.options);
}

int CallIndexRebuild(CSkensaku& p) {
  if (p.session.readOnly) return kRefusedReadOnly;
  QDir::setCurrent(p.startFolder);
  frame::AppendOpLog(p.session, 0, QStringLiteral("102999"), QStringLiteral("インデックス再構築コール"), QString());
  // The log entry and this record have to be written before the launch, because the new program
  // takes this one's place and the lines after the call run only if that did not happen.
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 102, 0, QString());
  const int r = platform::StartProgram(QStringLiteral("lx4mkindex.exe"), QStringLiteral("102"), platform::StartKind::InPlace);
  // The index program could not take this program's place: this program goes on and is listed again.
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 102, 1, kSkensakuCaption);
  return r;
}

// Starts the dictionary editor and waits for it, with the two callbacks handed over as wait hooks.
// The argument "8" selects synonyms; otherwise none is passed. The start record is left alone
// because this program keeps running.
int CallDictionaryEditor(CSkensaku& p, bool synonyms, const std::function<void()>& beforeWait,
                         const std::function<void()>& afterWait) {
  if (p.session.readOnly) return kRefusedReadOnly;
  QDir::setCurrent(p.startFolder);
  frame::AppendOpLog(p.session, 0, QStringLiteral("102999"), QStringLiteral("辞書編集コール"), QString());
  platform::WaitHooks hooks;
  hooks.beforeWait = beforeWait;
  hooks.afterWait = afterWait;
  return platform::StartProgram(QStringLiteral("lx4dictionary.exe"), synonyms ? QStringLiteral("8") : QString(),
                                platform::StartKind::Wait, hooks);
}

QString WebCatAddress(const QString& isbn) {
  // Percent-encoding keeps typed characters from changing the shape of the address: a "/" becomes
  // "%2F", while digits and hyphens pass unchanged.
  return QStringLiteral("http://webcatplus.nii.ac.jp/webcatplus/details/book/isbn/") +
         QString::fromLatin1(QUrl::toPercentEncoding(isbn)) + QStringLiteral(".html");
}

// Starts the discard or the registration program for one material and waits for it to end. Text
// that does not give a positive number is refused before the folder is changed or anything is
// logged. The log keeps the text as given with "_s" added, while the program receives the parsed
// number followed by " s".
int CallRecordProgram(CSkensaku& p, const QString& numberText, bool discard, const std::function<void()>& beforeWait,
                      const std::function<void()>& afterWait) {
  const int m = platform::FieldInt(numberText);
  if (m <= 0) return kNoMaterialNumber;
  QDir::setCurrent(p.startFolder);
  frame::AppendOpLog(p.session, 0, QStringLiteral("102012"),
                     discard ? QStringLiteral("書誌破棄コール") : QStringLiteral("書誌登録コール"),
                     numberText + QStringLiteral("_s"));
  platform::WaitHooks hooks;
  hooks.beforeWait = beforeWait;
  hooks.afterWait = afterWait;
  return platform::StartProgram(discard ? QStringLiteral("lx4zhaiki.exe") : QStringLiteral("lx4ztouroku.exe"),
                                QString::number(m) + QStringLiteral(" s"), platform::StartKind::Wait, hooks);
}

QString DueDateText(int d) {
  if (d <= 0) return QString();
  const QString t = QString::number(d);
  // Both the year and the month and day are cut by position, so eight digits are needed: 20240305
  // gives 2024年03月05日, and a shorter number gives an empty text.
  if (t.size() < 8) return QString();
  return t.left(4) + QStringLiteral("年") + t.mid(4, 2) + QStringLiteral("月") + t.mid(6, 2) + QStringLiteral("日");
}

// Turns typed or scanned text into a material number, or 0 when there is none. Leading digits are
// read up to the first other character, so text that starts with a letter gives 0.
int TypedMaterialNumber(const QString& typed, const search::RegistrationNumberFormat& f) {
  qint64 n = 0;
  for (QChar c : typed) {
    // The bound stops reading before another digit could overflow 64 bits: n is at most
    // 100000000000000 when it is multiplied by ten.
    if (c < QLatin1Char('0') || c > QLatin1Char('9') || n > 100000000000000LL) break;
    n = n * 10 + (c.unicode() - '0');
  }
  if (n < 1) return 0;
  // Text of exactly the configured length is a registration number with the material number inside
  // it. pairs[4] is the start counted from 1 and pairs[5] the length: with 10 digits, start 3 and
  // length 6, "4912345678" gives 123456. A start or length below 1 gives 0.
  if (f.digits > 0 && typed.size() == f.digits) {
    const int start = f.pairs[4], length = f.pairs[5];
    return start >= 1 && length >= 1 ? platform::FieldInt(typed.mid(start - 1, length)) : 0;
  }
  // For any other length the last six digits of the number read are used: 1234567 gives 234567,
  // and 1000000 gives 0.
  return static_cast<int>(n % 1000000);
}

}  // namespace lx::skensaku
