#pragma once
// Text steps of the index word cutting (store/collection/IndexWordCutting.h) that are rules of their own:
// the folding of widths and case, the marking of word breaks, the bracket phrases, the split of an author's
// name, and the list a word dictionary becomes for the catalogue search.
//
// Lengths and positions count UTF-16 units; a cut never falls inside a surrogate pair.
#include <QString>
#include <QStringList>

namespace lx::store {

// Full-width digits, "．" and Latin letters to ASCII, the ASCII comma to "，", then A-Z to a-z.
QString FoldAsciiCase(const QString& text);

// An author's name as the index takes it, one rule for the registrations and the index builder: the name
// ends at "‖" (or "∥") or " ("; family and given name are split at the first of "　", "／", "，", "．", " _",
// "_" and two blanks, the given name cut to 100 units and at a further "，", and dropped when it holds "-"
// (a span of years). The index words are the family name, the given name and the two joined.
struct AuthorIndexName {
  QString family, given;
};
AuthorIndexName SplitAuthorIndexName(QString name);

// Breaks marked with "／" (blanks, "/", ";", brackets and the Japanese punctuation), other punctuation and
// signs deleted so that their neighbours join; ".", "，" and "／" stay.
QString MarkWordBreaks(const QString& text);
// The phrases between corner brackets (「」, ｢｣, 『』, any closing one ending the phrase) of 1 to 14 units, a
// bracket inside shown as "_"; an opening bracket without a closing one after it ends the scan.
QStringList BracketPhrases(const QString& text);

// The list the catalogue search makes of a dictionary's words: sorted, words that merely begin the next
// word and words beginning with "*" dropped, descending, without the two lowest words.
QStringList DictionaryList(const QStringList& words);

}  // namespace lx::store
