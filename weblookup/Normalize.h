#pragma once
// The normalisation of a gathered result: folding, page counts, sizes and prices in the registration's forms,
// duplicate authors removed, subjects joined and the best of the delivered note texts chosen for each memo.
#include <QString>

#include <array>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

// Whose clean-up runs.
//   Registration: every text field is width-folded; two authors count as one when the shorter has fewer
//     than four characters not found in the other; the author details are built from their sources.
//   Counter: only pages, price, publication date and size are width-folded (the OPAC parse folds its own
//     titles and series, WebLookup::ParseNdlOpacDetail); two authors count as one only when they are the
//     same name once blanks and name separators are removed, so short co-authors' names are never dropped;
//     the author details are emptied.
enum class NormalizeStyle { Registration, Counter };
void NormalizeWebResult(WebSyosiResult& r, NormalizeStyle style = NormalizeStyle::Registration);
// 2 when a is empty, 0 when b is empty, 1 when they count as the same author (equal, or fewer than four
// characters of the shorter name not found in the other, each found character counted once), else 0.
int CompareAuthorNames(const QString& a, const QString& b);
// True when a statement of responsibility ("宮沢賢治 作", "宮沢 賢治 著") names only an author already taken
// ("宮沢，賢治，1896-1933"): compared without blanks, separators, brackets, life dates and one role word at
// its end. A statement that names anyone else as well is not a repeat.
bool RepeatsTakenAuthor(const QString& statement, const std::array<QString, 4>& authors);
// The first "‖", else "／", "/", ",", blank becomes "，".
QString MarkAuthorSeparator(const QString& text);
// The text before "</"; the first "--" and then the first "／" become "－".
QString CleanSubjectHeading(const QString& text);

}  // namespace lx::weblookup
