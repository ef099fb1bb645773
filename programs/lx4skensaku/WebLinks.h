#pragma once
// The detail dialog's links to outside services: the national library's name-authority search for an
// author or subject, and the works of the free e-text site whose titles resemble the record's.
//
// Free e-text list \LXBASEGYO\aozora.txt (put there by the setup): comma lines, one work each; field 0 a
// title, field 2 the author number, field 3 the work number. Only lines of four fields or more are offered.
#include <QString>
#include <QStringList>

namespace lx::skensaku {

inline const QString kAozoraListPath = QStringLiteral("\\LXBASEGYO\\aozora.txt");
inline const QString kAozoraChooseText = QStringLiteral("選択して下さい。");

// The authority-search page for a term: <base>auth/ndla/?qw=<term>&g=all, the term in EUC-JP, at most its
// first 100 bytes (never cut inside a character), every byte written as "%" and two lower-case hex digits.
// Empty for an empty term. The base comes from the web lookup's settings (LX_WEB_NDLAUTH).
QString AuthoritySearchAddress(const QString& base, const QString& term);
QString AuthoritySearchAddress(const QString& term);
// The part of a subject heading the authority search takes: before the first "/", or else before the
// first "--"; the whole heading when it has neither.
QString SubjectAuthorityTerm(const QString& heading);

// Reads the free e-text list (a missing file gives an empty list).
QStringList LoadAozoraList();
// The lines of the list offered for a title, in list order: a line whose text holds the title, or else the
// short form of the title (its first five characters, cut before a blank, then before "_"), or whose field
// 0's first five characters occur in the title. Empty texts never match.
QStringList AozoraChoices(const QStringList& list, const QString& title);
// The card page of a chosen line: <site>cards/<author number, six digits>/card<work number>.html; empty for
// a line that does not have exactly four fields. The site is https://www.aozora.gr.jp/ (LX_WEB_AOZORA).
QString AozoraCardAddress(const QString& line);

}  // namespace lx::skensaku
