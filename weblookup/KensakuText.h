#pragma once
// The small text routines of the web book search's page parsers (beside those of WebText.h).
#include <QString>

namespace lx::weblookup {

// Every half-width blank replaced by `by`.
QString ReplaceBlanks(const QString& text, const QString& by);
// Only the characters of "0123456789.KECkec", in order (classification numbers).
QString KeepClassChars(const QString& text);
// Mode 0: every "," becomes "，". Mode 1: the first ",&nbsp;" becomes "∥", then the first ", " a full-width
// blank, then the next ", " "／". Other modes: unchanged.
QString ConvertListSeparators(const QString& text, int mode);
// The first half-width blank becomes "，", then the first "," "，"; the other half-width blanks go.
QString FoldNameSeparators(const QString& text);
// When `volume` holds " (": volume becomes the text before it, and the note (at most 200 characters after
// it, cut before ")") is returned; otherwise the volume stays and the note is empty.
QString SplitVolumeNote(QString& volume);

}  // namespace lx::weblookup

namespace lx::weblookup {

// Every run of 8, then 4, then 3, then 2 half-width blanks deleted (each step until none is left), then
// every LF, CR, TAB, FF, double quote and apostrophe.
QString SqueezeWebText(const QString& text);
// Every "<li>" and "</li>" deleted.
QString RemoveListTags(const QString& text);
// The text of a piece of a list page as a reader sees it, in one pass: every tag ("<" to the next ">")
// deleted, each run of blanks (half- or full-width) made one half-width blank, and no blank left at either end
// or beside a comma or a control character.
QString PlainListText(const QString& html);
QString RemoveCommas(const QString& text);
// Empty stays empty. Mode 0 (text): half-width blank to full-width, "," to "，". Mode 1 (code): half-width
// blanks removed, "," to ";".
QString NormalizeFieldText(const QString& text, int mode);

}  // namespace lx::weblookup
