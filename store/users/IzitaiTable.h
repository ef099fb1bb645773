#pragma once
// The variant-character table \LXBASEGYO\LXI\izitai.txt (and the dictionary editor's izitai_zisyo.txt of the
// same form).
//
// A settings text file (CP932, CR LF). One line per standard character: the standard character first, then
// each of its variants, every character a field of its own, comma-separated, no blanks ("崎,埼,碕,﨑").
// A valid line has at least two fields; the lines are kept in the suite's list order, one per standard
// character.
//
// When the variant mode of the system settings is on (record 11, "1"), names are stored and searched with
// every variant replaced by its standard character.
#include <QHash>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::store::users {

inline const QString kIzitaiPath = QStringLiteral("\\LXBASEGYO\\LXI\\izitai.txt");
inline const QString kIzitaiZisyoPath = QStringLiteral("\\LXBASEGYO\\LXI\\izitai_zisyo.txt");

// The table in memory, in table order, with a lookup built once.
class IzitaiTable {
 public:
  IzitaiTable() = default;
  explicit IzitaiTable(const QStringList& lines) { SetLines(lines); }
  void SetLines(const QStringList& lines);
  const QStringList& lines() const { return lines_; }
  bool empty() const { return lines_.isEmpty(); }
  // The standard character of `c`: the first character of the first line (in table order) that holds `c`
  // anywhere; `c` itself when no line does. Characters are code points: one beyond the basic plane is one
  // character, never its two UTF-16 units apart.
  char32_t StandardOf(char32_t c) const;
  QChar StandardOf(QChar c) const;

 private:
  QStringList lines_;
  QHash<char32_t, char32_t> standard_;
};

// Loads the table file at program start: its lines, or an empty table when the file is missing.
IzitaiTable LoadIzitaiTable(const QString& path = kIzitaiPath);

// Every character of the text replaced by its standard character; commas, half-width and full-width blanks
// are left as they are. The text keeps its number of characters.
QString ReplaceVariantCharacters(const IzitaiTable& table, const QString& text);

// The table line of a typed text: its characters, comma-separated, up to the end or the first "*".
QString IzitaiEntryFromText(const QString& text);

// Removes empty lines, lines of fewer than two fields and duplicate standard characters (the line with more
// variants stays; of two equal in size the earlier), then sorts in the suite's list order. Returns the number
// of lines.
int TidyIzitaiTable(QStringList& lines);

// Writes the lines over the table file. 0 written, -1 failure (the old file stays).
int SaveIzitaiTable(const QStringList& lines, const QString& path = kIzitaiPath);

// The dictionary editor's save of izitai_zisyo.txt (results as the word dictionaries', index/IndexDictionaries.h:
// 0 saved, -2 read-only terminal, -3 lock refused, -4 write failed). Under the lock "izitai_zisyo" (when the
// lock mode asks for locks) the file is read again; when another terminal saved it since `opened` was read,
// only this editor's added and removed lines are applied to it, then the table is tidied. On 0 `edited`
// holds what was written.
inline const QString kIzitaiZisyoLock = QStringLiteral("izitai_zisyo");
int SaveIzitaiZisyo(frame::Session& session, const QStringList& opened, QStringList& edited);

}  // namespace lx::store::users
