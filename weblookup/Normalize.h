#pragma once
// The normalisation of a gathered result: folding, page counts, sizes and prices in the registration's forms,
// duplicate authors removed, subjects joined and the best of the delivered note texts chosen for each memo.
#include <QString>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

// How two author texts count as the same author: Similar, when the shorter one has fewer than four
// characters not found in the other (the registration's rule); WholeName, when both are the same name once
// blanks and name separators are removed (the counter's: short co-authors' names are never dropped).
enum class AuthorMatch { Similar, WholeName };
void NormalizeWebResult(WebSyosiResult& r, AuthorMatch match = AuthorMatch::Similar);
// 2 when a is empty, 0 when b is empty, 1 when they count as the same author, else 0.
int CompareAuthorNames(const QString& a, const QString& b);
int CompareWholeAuthorNames(const QString& a, const QString& b);
// The first "‖", else "／", "/", ",", blank becomes "，".
QString MarkAuthorSeparator(const QString& text);
// The text before "</"; the first "--" and then the first "／" become "－".
QString CleanSubjectHeading(const QString& text);

}  // namespace lx::weblookup
