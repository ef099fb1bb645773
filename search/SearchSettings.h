#pragma once
// The catalogue search's settings in the terminal settings file C:\LX4LENV\ltanmatu.txt.
//
// Lines "<code>,<field 1>,...", split as comma text; the program writes every field followed by a comma.
// The table holds codes 0..199 with fields 0..9; lines that do not fit it (another code, more fields) are
// kept as read and written back after the table's lines.
//   0 terminal number   19 touch mode   41 maximum hits   42 match-rate limit
//   43 start mode ("0" index search, else full-text search)   44 synonym search
//   45 個別館も検索, 単語辞書, 複合語辞書, 単漢字辞書, カナ拡張   46 自動区切り   47 単語区切り
//   48 1語の検索キー   49 print workbook (1 .ods)
// A switch is on when its field holds exactly "1".
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::search {

inline constexpr int kSettingsRows = 200;
inline constexpr int kSettingsColumns = 10;

struct SearchSettingsTable {
  QList<QStringList> rows = QList<QStringList>(kSettingsRows, QStringList(kSettingsColumns));
  QStringList otherLines;  // lines the table cannot hold, kept as read
  QStringList loadedLines; // SettingsLines as loaded (or last saved): a save writes only the lines that differ
  QString cell(int code, int field) const { return rows[code][field]; }
  void set(int code, int field, const QString& v) { rows[code][field] = v; }
  bool on(int code, int field) const { return rows[code][field] == QStringLiteral("1"); }
};

// The option state of the search window.
struct SearchOptions {
  int terminalNumber = 0;
  int touchMode = 0;
  int maxHits = 0;          // 50, 100, 500, 1000, 0 no limit
  int threshold = 0;        // 100, 75, 66, 50, 33, 25, 0 all
  bool fullTextStart = false;  // 全文検索 at start (N32)
  bool synonyms = false;       // N36
  bool holdingRecords = false; // N56 個別館も検索
  bool kanaDictionary = true;      // N31
  bool compoundDictionary = true;  // N42
  bool singleKanjiDictionary = false;  // N52
  bool kanaExtension = false;  // N54
  bool autoSplit = false;      // N43
  bool wordSplit = false;      // N44
  bool oneCharWords = false;   // N110
  int printWorkbook = 0;       // 1: LX4fpsyosiken.ods
};

// A maximum-hits value outside 50, 100, 500, 1000, 0 counts as 1000; a limit outside 100, 75, 66, 50, 33,
// 25, 0 as 50.
int AllowedMaxHits(int value);
int AllowedThreshold(int value);

// Reads the file into the table and the options. 0, or -1 when the file does not exist (nothing changed).
int LoadSkensakuTerminalSettings(SearchSettingsTable& table, SearchOptions& options);
// Copies the options into the table and, under the lock "ltanmatu" (lock mode above 0), reads the file again
// and rewrites the lines of the codes whose values changed (41..48), keeping every other line as it is now;
// then logs 102004 端末環境設定保存. 0 saved; -1 read-only terminal or lock not taken (nothing written);
// -2 the file could not be written (the old file stays).
int SaveSkensakuTerminalSettings(frame::Session& session, SearchSettingsTable& table, const SearchOptions& options);
// The lines the save writes.
QStringList SettingsLines(const SearchSettingsTable& table);
// The mode line (Lkenmode) from the table: "ｲﾝﾃﾞｯｸｽ検索/類語検索/..." or "全文検索/...".
QString ShowSearchModes(const SearchSettingsTable& table);

}  // namespace lx::search
