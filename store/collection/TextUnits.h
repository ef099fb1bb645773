#pragma once
// Small text helpers of the collection store. Texts are UTF-16 (QString units); a cut never falls inside a
// surrogate pair.
#include <QString>
#include <QtGlobal>

namespace lx::store {

// At most the first `n` units of `text`; a surrogate pair that the cut would split is left out whole.
QString LeftUnits(const QString& text, qsizetype n);
// The first `n` characters of `text`, a surrogate pair counting as one character.
QString LeftCharacters(const QString& text, qsizetype n);
// Units `start` (1-based) .. start + length - 1 of `text`, empty where the text is shorter; a surrogate
// pair split at either end is left out.
QString MidUnits(const QString& text, qsizetype start1, qsizetype length);
// The number made of the leading ASCII decimal digits of `text`; 0 when it starts with no digit. Saturates
// at the qint64 range.
qint64 LeadingNumber(const QString& text);
// The same, as an int (saturating).
int LeadingInt(const QString& text);
// The leading digits taken modulo `modulus` (exact for any length of digits when modulus is a power of 10).
int LeadingNumberMod(const QString& text, int modulus);

// The length of a field value in units, 0 for the empty text.
inline int FieldValueLength(const QString& value) { return static_cast<int>(value.size()); }

}  // namespace lx::store
