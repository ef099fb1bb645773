#include "store/users/ClassField.h"

#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::store::users {
namespace {

bool AllAsciiDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

int AtLeastOne(int n) { return n == 0 ? 1 : n; }

}  // namespace

ClassNameList LoadClassNameList() {
  ClassNameList list;
  QStringList lines;
  if (platform::LoadTextLines(kClassNameListPath, lines) != 0) return list;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 1) continue;
    list.names << f[1];
    list.numbers << f[0];
  }
  return list;
}

int ClassNumberOfField(const ClassNameList& classes, const QString& field) {
  if (AllAsciiDigits(field) || classes.isEmpty()) return AtLeastOne(platform::FieldInt(field));
  const qsizetype i = classes.names.indexOf(field);
  return i < 0 ? 1 : platform::FieldInt(classes.numbers.value(i));
}

}  // namespace lx::store::users
