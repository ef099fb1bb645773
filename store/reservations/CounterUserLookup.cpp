/*
 * Finds users by name and turns their files into display lines. SearchUsersByName asks the user
 * index for IDs, reads each ID's file with ReadUserForCounterLookup and formats the outcome with
 * CounterUserSearchLine. The affiliation list and the variant table come in with the caller's
 * lists, so the search does not load them itself.
 */
#include "store/reservations/CounterUserLookup.h"

#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/reservations/CounterContext.h"
#include "store/users/UserFile.h"
#include "store/users/UserIndex.h"
#include "store/users/UserPaths.h"

namespace lx::store::reservations {

QString AffiliationName(const QString& line) {
  if (!line.contains(QLatin1Char(','))) return line;
  const QStringList f = platform::SplitCommaText(line);
  return f.size() > 1 ? f[1] : QString();
}

QString StaffDepartment(const CounterUser& user, const QStringList& affiliations) {
  const int n = user.gradeNumber;
  // The number counts from 1 and the list from 0, so grade 2 picks affiliations[1]; a number out
  // of range falls back to the grade text as stored.
  return n >= 1 && n <= affiliations.size() ? affiliations[n - 1] : user.grade;
}

QStringList LoadCounterAffiliations() {
  QStringList lines;
  // A failed load still yields one entry, so the fallback to entry 0 in CounterUserSearchLine has
  // something to show.
  if (platform::LoadTextLines(kCounterAffiliationPath, lines) != 0) return {kNoAffiliationEntry};
  for (QString& line : lines) line = AffiliationName(line);
  return lines;
}

int ReadUserForCounterLookup(const QString& userId, CounterLookupFields& fields) {
  fields = CounterLookupFields{};
  const QChar first = userId.isEmpty() ? QChar() : userId[0];
  // The folder letter follows the ID's first character, and anything but 3 or 2, an empty ID
  // included, is looked for among the pupils.
  const QChar letter = first == QLatin1Char('3')   ? QLatin1Char('E')
                       : first == QLatin1Char('2') ? QLatin1Char('T')
                                                   : QLatin1Char('S');
  const QString path = users::UserFilePathIn(letter + userId.mid(4, 2), userId);
  QStringList lines;
  if (path.isEmpty() || users::LoadUserFile(path, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& v = f[1];
    switch (platform::FieldInt(f[0])) {
      case 1: fields.id = v; break;
      case 3:
        fields.kind = v == QLatin1String("3")   ? QStringLiteral("一般")
                      : v == QLatin1String("2") ? QStringLiteral("職員")
                                                : QStringLiteral("生徒");
        break;
      case 4: fields.grade = v; break;
      case 5: fields.className = v; break;
      case 6: fields.seat = v; break;
      case 7: fields.name = v; break;
      case 9: fields.contact = v; break;
      default: break;
    }
  }
  // An empty file gives 0, which SearchUsersByName treats like the -1 of a missing one.
  return static_cast<int>(lines.size());
}

QString StandardizeNameAtCounter(const users::IzitaiTable& table, const QString& text) {
  return users::ReplaceVariantCharacters(table, text);
}

QString CounterUserSearchLine(const QString& userId, const CounterLookupFields& f, const QStringList& affiliations) {
  const QString head = userId + QLatin1Char(',') + f.name + QLatin1Char(',');
  if (f.kind == QStringLiteral("一般")) return head + QStringLiteral("一般,") + f.contact + QLatin1Char(',');
  if (f.kind == QStringLiteral("職員")) {
    qsizetype n = platform::FieldInt(f.grade);
    if (n < 0 || n >= affiliations.size()) n = 0;
    return head + QStringLiteral("職員,") + affiliations.value(n) + QLatin1Char(',') + f.grade + QLatin1Char(',');
  }
  // Also reached when the file had no code 3 line and the kind stayed empty. Grade 2, class 3 and
  // seat 15 give 生徒,2年3組15席, after the name.
  return head + QStringLiteral("生徒,") + f.grade + QStringLiteral("年") + f.className + QStringLiteral("組") + f.seat +
         QStringLiteral("席,");
}

int SearchUsersByName(const QString& text, const QString& kindFilter, const CounterLookupLists& lists,
                      QStringList& results) {
  if (text.isEmpty()) return -2;
  const QString term = lists.variantMode ? StandardizeNameAtCounter(lists.variants, text) : text;
  results.clear();
  QStringList ids;
  users::SearchUserIndex(term, kindFilter, ids);  // no index: no IDs
  for (const QString& id : ids) {
    CounterLookupFields fields;
    // An ID whose file cannot be read still gets a line, so the count returned matches the number
    // of IDs the index gave.
    if (ReadUserForCounterLookup(id, fields) > 0) results << CounterUserSearchLine(id, fields, lists.affiliations);
    else results << id + QLatin1Char(',') + kUserInfoMissingText;
  }
  return static_cast<int>(results.size());
}

}  // namespace lx::store::reservations
