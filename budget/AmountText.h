#pragma once
// The number texts of the budget program's tables and the lookups of code-table names.
//
// Amounts are shown with thousands separators right-aligned in ten characters, counts right-aligned in six,
// percentages with one decimal (FormatTenths) and sometimes an explicit sign (PadNumber mode 2). Every
// computation of the program reads its cells back with ParseAmount, so these routines decide what the tables
// and the budget files hold.
#include <QString>
#include <QStringList>

namespace lx::budget {

// Groups of three digits separated by "," (when `separators` and at least four digits; a sign stays in
// front), then blanks in front up to `width` (a longer text stays whole). An empty text stays empty.
QString FormatAmount(const QString& text, int width, bool separators);
inline QString FormatAmount(qint64 value, int width, bool separators) {
  return FormatAmount(QString::number(value), width, separators);
}
// Mode 0 zeros, 1 blanks, 2 blanks and an explicit sign, in front of the digits up to `width`.
QString PadNumber(const QString& text, int width, int mode);
// Mode 0: the leading integer after "," and blanks are dropped (at most 15 characters); mode 1: a decimal in
// hundredths ("12.3" gives 1230, "-2.7" gives -270).
qint64 ParseAmount(const QString& text, int mode);
// v in hundredths of a percent as one decimal ("12.3"), "-" for a negative value, blanks in front up to
// `width`.
QString FormatTenths(qint64 v, int width);
// The leading integer of a text (optional blanks and sign, then digits), 0 without digits.
qint64 LeadingInteger(const QString& text);

// The code of `name` in a code list ("<code>,<name>" entries): an entry whose name equals it, else the
// first entry whose name begins with it; 0 when none.
int LookupCode(const QStringList& list, const QString& name);

}  // namespace lx::budget
