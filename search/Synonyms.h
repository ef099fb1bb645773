#pragma once
// The synonym dictionary: a tree of small text files, one per first UTF-16 unit c of the entry words.
//
//   \LXBASERUIGO\<c div 512>\<c mod 512>     no extension; 図 (22259) -> \LXBASERUIGO\43\243
//
// Text lines (CP932, CR LF; a byte-order mark chooses another encoding on reading):
//   <entry word>/,<synonym>,<synonym>...     図書館/,ライブラリー,図書室
// A line is the entry of word w when it begins with w followed by "/,". Lines stay in the order they were
// first added; a line that was merged holds its synonyms sorted (suite list order) without duplicates.
//
// For a search word w, its file offers the synonyms of w's entry, and every line whose entry word occurs
// inside w offers w with that occurrence replaced by each synonym (図書館/,ライブラリー turns 図書館員 into
// ライブラリー員).
//
// The editor's routines write the operation log (kind 0): 102008 類語辞書初期化, 102009 類語追加,
// 102010 類語エクスポート, 102011 類語辞書追加. Registration and import, which re-read and rewrite the
// files, hold the lock "ruigo" (lock mode 1 and above), so two terminals never merge into one file at once;
// a file that exists but cannot be read makes the write fail rather than be replaced.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::search {

inline const QString kRuigoRoot = QStringLiteral("\\LXBASERUIGO");

// The suite path of the file of a word's first unit; empty for an empty word.
QString RuigoFilePath(const QString& word);

// Adds the synonyms the dictionary offers for `word` to `scratch`. A missing file adds nothing.
void LookupSynonyms(const QString& word, QStringList& scratch);

// Results of the editor's routines.
inline constexpr int kRuigoReadOnly = -1;     // read-only terminal: nothing changed
inline constexpr int kRuigoWriteFailed = -3;  // a dictionary file or the export file could not be written
inline constexpr int kRuigoLockRefused = -4;  // the lock "ruigo" was not obtained: nothing changed
inline constexpr int kRuigoTooLarge = -5;     // the import file is past the chosen-file bounds: nothing changed
inline constexpr char kRuigoLock[] = "ruigo";

// Deletes the whole dictionary (our own recursive removal). 0; logs 102008 only when the root existed.
int InitRuigoZisyo(frame::Session& session);
// Registers the provisional pairs "<flag>,<base word>,<replacement>" (flag 1 also the reverse direction);
// items of fewer than three fields are skipped. *count gets the number of pairs processed (the caller shows
// "終了しました。\n<count> 件処理しました。"). 0; kRuigoReadOnly; kRuigoLockRefused; kRuigoWriteFailed (what
// was written stays).
int RegisterRuigoKaridata(frame::Session& session, const QStringList& items, int* count);
// Every non-empty line of the dictionary, folders and files in numeric order, each file's lines in list
// order. Returns the number of lines.
int ListRuigoLines(QStringList& lines);
// Writes all lines to `nativePath` (nothing when the dictionary is empty) and logs 102010.
// 0; kRuigoReadOnly; kRuigoWriteFailed.
int ExportRuigoZisyo(frame::Session& session, const QString& nativePath);
// Replaces the dictionary by the lines of an exported file, read within the chosen-file bounds
// (platform/ChosenFile.h) and merged with one read and one write per dictionary file. kRuigoReadOnly or -1
// when the file does not exist or cannot be read; kRuigoTooLarge (show platform::kChosenFileTooLargeText) and
// -2 when it holds no line (the dictionary is not touched); kRuigoLockRefused; kRuigoWriteFailed; else the
// number of lines registered. `lastFile` (optional) gets the lines of the dictionary file of the last line.
int ImportRuigoZisyo(frame::Session& session, const QString& nativePath, QStringList* lastFile = nullptr);

}  // namespace lx::search
