#pragma once
// The normalisation of a gathered result: folding, page counts, sizes and prices in the registration's forms,
// duplicate authors removed, subjects joined and the best of the delivered note texts chosen for each memo.
#include <QString>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

void NormalizeWebResult(WebSyosiResult& r);
// 2 when a is empty, 0 when b is empty, 1 when they count as the same author, else 0.
int CompareAuthorNames(const QString& a, const QString& b);
// The first "‖", else "／", "/", ",", blank becomes "，".
QString MarkAuthorSeparator(const QString& text);
// The text before "</"; the first "--" and then the first "／" become "－".
QString CleanSubjectHeading(const QString& text);

}  // namespace lx::weblookup
