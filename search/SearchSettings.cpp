/*
 * Reads the search's rows of the terminal settings file into a string table and typed options, and
 * writes changed options back. Loading fills the table, puts defaults into empty cells, keeps a
 * snapshot in loadedLines and then derives the options. Saving runs the other way: options go into
 * the table, the table becomes lines, and what differs from the snapshot is merged into a freshly
 * read copy of the file. A save therefore counts on an earlier load of the same table. The mode
 * line is built from the table alone, so a changed option shows up there only after a save has
 * copied it.
 */
#include "search/SearchSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "frame/SettingsRewrite.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::search {
namespace {

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Fills an empty cell only, so a value read from the file wins. Field 0 is left alone, and
// SettingsLines skips rows without it, so a default for a code absent from the file creates no
// line.
void Default(SearchSettingsTable& t, int code, int field, const char* value) {
  if (t.cell(code, field).isEmpty()) t.set(code, field, QLatin1String(value));
}

}  // namespace

int AllowedMaxHits(int v) { return v == 50 || v == 100 || v == 500 || v == 1000 || v == 0 ? v : 1000; }
// Values are not rounded to the nearest allowed one: 90 becomes 50, not 100.
int AllowedThreshold(int v) {
  return v == 100 || v == 75 || v == 66 || v == 50 || v == 33 || v == 25 || v == 0 ? v : 50;
}

int LoadSkensakuTerminalSettings(SearchSettingsTable& table, SearchOptions& o) {
  QStringList lines;
  if (platform::LoadTextLines(frame::kTanmatuSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    // The comma every field is followed by leaves one empty field at the end.
    while (f.size() > 1 && f.last().isEmpty()) f.removeLast();
    bool ok = false;
    const int code = f[0].toInt(&ok);
    // The field count is tested after the trailing empty fields are gone, so a line of ten fields
    // with its closing comma still fits the table.
    if (!ok || code < 0 || code >= kSettingsRows || f.size() > kSettingsColumns) {
      table.otherLines.append(line);
      continue;
    }
    // A code that occurs twice shares one row: the later line overwrites field by field, and
    // fields that only the earlier line had remain.
    for (qsizetype i = 0; i < f.size(); ++i) table.set(code, static_cast<int>(i), f[i]);
  }
  for (int code : {0, 19, 20, 21, 22, 23, 24, 25}) Default(table, code, 1, "0");
  for (int code : {46, 47, 48}) Default(table, code, 2, "0");
  Default(table, 45, 2, "1");
  Default(table, 45, 3, "1");
  Default(table, 45, 4, "0");
  Default(table, 45, 5, "0");

  // Taken after the defaults, so that a default added to an existing row does not look like a
  // change at the next save.
  table.loadedLines = SettingsLines(table);
  o.terminalNumber = platform::FieldInt(table.cell(0, 1));
  // Tests field 0, the code itself, because field 1 has just received a default and is no longer
  // empty. Codes 41 and 42 have no default, so there an empty field 1 keeps the value the caller
  // passed in.
  if (!table.cell(19, 0).isEmpty()) o.touchMode = platform::FieldInt(table.cell(19, 1));
  if (!table.cell(41, 1).isEmpty()) o.maxHits = platform::FieldInt(table.cell(41, 1));
  if (!table.cell(42, 1).isEmpty()) o.threshold = platform::FieldInt(table.cell(42, 1));
  o.maxHits = AllowedMaxHits(o.maxHits);
  o.threshold = AllowedThreshold(o.threshold);
  o.fullTextStart = table.cell(43, 1) != QStringLiteral("0");
  if (!table.on(44, 1)) table.set(44, 1, QStringLiteral("0"));
  o.synonyms = table.on(44, 1);
  o.holdingRecords = table.on(45, 1);
  o.kanaDictionary = table.on(45, 2);
  o.compoundDictionary = table.on(45, 3);
  o.singleKanjiDictionary = table.on(45, 4);
  o.kanaExtension = table.on(45, 5);
  o.autoSplit = table.on(46, 1);
  o.wordSplit = table.on(47, 1);
  o.oneCharWords = table.on(48, 1);
  o.printWorkbook = table.on(49, 1) ? 1 : 0;
  return 0;
}

QStringList SettingsLines(const SearchSettingsTable& table) {
  QStringList lines;
  for (int code = 0; code < kSettingsRows; ++code) {
    const QStringList& row = table.rows[code];
    if (row[0].isEmpty()) continue;
    // Trailing empty fields are cut and inner ones kept, since a field is known by its position: a
    // row holding "45", "1", "" and "1" gives "45,1,,1,".
    int last = kSettingsColumns - 1;
    while (last > 0 && row[last].isEmpty()) --last;
    QString line;
    for (int f = 0; f <= last; ++f) line += row[f] + QLatin1Char(',');
    lines.append(line);
  }
  lines += table.otherLines;
  return lines;
}

int SaveSkensakuTerminalSettings(frame::Session& session, SearchSettingsTable& t, const SearchOptions& o) {
  if (session.readOnly) return -1;
  const bool lock = session.lockMode > 0;
  if (lock && frame::AcquireHaitaLock(session, QLatin1String(frame::kTanmatuSettingsLock), o.terminalNumber, 1) != 1)
    return -1;
  // Gives each of these rows its field 0, without which SettingsLines would leave out a code the
  // file did not have before.
  for (int code = 41; code <= 48; ++code) t.set(code, 0, QString::number(code));
  t.set(41, 1, QString::number(o.maxHits));
  t.set(42, 1, QString::number(o.threshold));
  t.set(43, 1, Flag(o.fullTextStart));
  t.set(44, 1, Flag(o.synonyms));
  t.set(45, 1, Flag(o.holdingRecords));
  t.set(45, 2, Flag(o.kanaDictionary));
  t.set(45, 3, Flag(o.compoundDictionary));
  t.set(45, 4, Flag(o.singleKanjiDictionary));
  t.set(45, 5, Flag(o.kanaExtension));
  t.set(46, 1, Flag(o.autoSplit));
  t.set(47, 1, Flag(o.wordSplit));
  t.set(48, 1, Flag(o.oneCharWords));
  // The file as it is now, with only the lines of the codes this save changed: the other programs of the PC
  // write their own codes into the same file.
  const QString native = platform::MapPath(frame::kTanmatuSettingsPath);
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  QStringList current;
  // A missing file counts as an empty one and is created. A file that exists but cannot be read
  // leaves this false, so it is not replaced and the save returns -2.
  bool written = platform::LoadTextLines(native, current) == 0 || !QFileInfo::exists(native);
  // The lock is confirmed before the rename (a lock is a lease, frame/HaitaLock.h).
  const auto confirmed = [&] {
    return !lock || frame::ConfirmHaitaLocks(session, {QLatin1String(frame::kTanmatuSettingsLock)}, o.terminalNumber,
                                             frame::kLockSettings);
  };
  if (written)
    written = platform::SaveTextLines(native, frame::MergeChangedLines(current, t.loadedLines, SettingsLines(t)),
                                      platform::Encoding::Cp932, confirmed) == 0;
  // The snapshot moves on only after a successful write; after a failure the differences remain
  // and the next save tries them again.
  if (written) t.loadedLines = SettingsLines(t);
  // Reached after a failed write too, so the lock taken above is not left held.
  if (lock) frame::AcquireHaitaLock(session, QLatin1String(frame::kTanmatuSettingsLock), o.terminalNumber, 9);
  if (!written) return -2;
  frame::AppendOpLog(session, 0, QStringLiteral("102004"), QStringLiteral("端末環境設定保存"), QStringLiteral("-"));
  return 0;
}

QString ShowSearchModes(const SearchSettingsTable& t) {
  QString s;
  auto part = [&](int code, int field, const char* text) {
    if (t.on(code, field)) s += QString::fromUtf8(text);
  };
  // Each mode lists only its own switches: the three dictionaries appear for the index search, 個別館
  // for the full-text search. With 43 at "0" and only 44 and 46 on, the line is
  // "ｲﾝﾃﾞｯｸｽ検索/類語検索/自動区切り/".
  if (t.cell(43, 1) == QStringLiteral("0")) {
    s = QStringLiteral("ｲﾝﾃﾞｯｸｽ検索/");
    part(44, 1, "類語検索/");
    part(46, 1, "自動区切り/");
    part(47, 1, "単語区切り/");
    part(48, 1, "１語の検索/");
    part(45, 2, "単語辞書/");
    part(45, 3, "複合語辞書/");
    part(45, 4, "単漢字辞書/");
    part(45, 5, "カナ拡張/");
  } else {
    s = QStringLiteral("全文検索/");
    part(44, 1, "類語検索/");
    part(46, 1, "自動区切り/");
    part(47, 1, "単語区切り/");
    part(48, 1, "１語の検索/");
    part(45, 1, "個別館/");
    part(45, 5, "カナ拡張/");
  }
  return s;
}

}  // namespace lx::search
