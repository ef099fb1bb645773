#pragma once
// The lines of an import file as the import reads them.
//
// A half-width blank inside a line would end a comma-text field, so before a line is split every blank but
// a last one becomes the placeholder unit U+FDD0 (WidenBlanks), a Unicode noncharacter that no text for
// interchange holds and no code page maps to, so a placeholder is never mistaken for data; the placeholders are deleted again
// from each value taken (RemoveWideBlanks), so blanks neither split fields nor reach the records. Full-width
// blanks (U+3000) are ordinary characters throughout; the import window shows a placeholder as one.
//
// A file of tagged lines (as the export writes them) may spread one record over several lines: a line that
// holds "v;" (the material number's tag) starts a record and the lines after it join it (LoadImportColumns).
#include <QString>
#include <QStringList>

namespace lx::importing {

inline constexpr char16_t kBlankPlaceholder = 0xFDD0;

QString RemoveWideBlanks(const QString& text);
QString WidenBlanks(const QString& text);

// The import records of a file's lines: with "v;" anywhere, lines are widened and gathered into records
// (a "v;" line starts one, other lines join it, each followed by ","; lines before the first "v;" line make
// one record of their own); otherwise each line is one record, unchanged, an empty line an empty record. The
// file is read whole, whatever its number of lines.
QStringList LoadImportColumns(const QStringList& lines);

// The cells of one import record: widened, then split as comma text (at most 100 cells are kept).
inline constexpr int kImportCellCount = 100;
QStringList SplitImportRecord(const QString& record);

// Leading integer of a text: optional blanks, an optional sign, the decimal digits up to the first other
// character, as a 32-bit integer (saturating); 0 without digits.
int ImportLeadingInt(const QString& text);

}  // namespace lx::importing
