#pragma once
// The class field of a user file (code 5) holds a number, or a class name from the class-name list
// \LXBASEGYO\LXI\KUMI.csv (lines "<class number>,<class name>", as the settings programs write it). Every
// program that turns the field into a class number (the counters, the kiosk, the overdue lists, the
// statistics) uses ClassNumberOfField, so one loan is counted under one class everywhere.
#include <QString>
#include <QStringList>

namespace lx::store::users {

inline const QString kClassNameListPath = QStringLiteral("\\LXBASEGYO\\LXI\\KUMI.csv");

// The class names and class numbers of the list (second and first field of every line of more than one
// field, in file order).
struct ClassNameList {
  QStringList names;
  QStringList numbers;
  bool isEmpty() const { return names.isEmpty(); }
};
// Reads the list (both lists empty when the file is missing).
ClassNameList LoadClassNameList();

// A field of ASCII digits is the class number itself (0 gives 1). Any other text is a class name: the
// number of the first equal name of the list, 1 when there is none; with no list, the text's integer value
// (0 gives 1).
int ClassNumberOfField(const ClassNameList& classes, const QString& field);

}  // namespace lx::store::users
