#pragma once
// What the loan lists' choices are made of: the school's name and number of grades (\LXBASEGYO\LXI\school.txt)
// and the material kinds (\LXBASEGYO\LXI\SIRYOU.csv).
#include <QString>
#include <QStringList>

namespace lx::overdue {

// school.txt code 1 and 2; -1 when the file is missing.
int LoadSchoolGrades(QString& schoolName, int& gradeCount);
// "全資料" and one "<code>:<name>" entry per line of SIRYOU.csv: 0 read; -1 the file is missing; -2 it is empty.
int LoadMaterialKinds(QStringList& entries);
inline const QString kNoMaterialKindsText = QStringLiteral("資料区分データが見つかりませんでした！\n全資料を対象とします。");

}  // namespace lx::overdue
