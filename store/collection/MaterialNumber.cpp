/*
 * Reads the numbering layout from a split settings line, then uses it to split a scanned or typed
 * code into a material number and a school number. A code is first tried against the one shape its
 * digit mode allows. Failing that, it is read by length alone, as a short typed number or as a
 * longer text.
 */
#include "store/collection/MaterialNumber.h"

#include "platform/CommaText.h"
#include "store/collection/TextUnits.h"

namespace lx::store {
namespace {

// An explicit "0" is not empty, so it replaces the default rather than falling back to it.
int FieldOr(const QStringList& fields, int i, int fallback) {
  const QString f = platform::FieldAt(fields, i);
  return f.isEmpty() ? fallback : platform::FieldInt(f);
}

}  // namespace

MaterialNumberLayout MaterialNumberLayoutFromFields(const QStringList& fields) {
  MaterialNumberLayout l;
  l.digitMode = FieldOr(fields, 1, l.digitMode);
  l.totalLength = FieldOr(fields, 2, l.totalLength);
  l.idStart = FieldOr(fields, 3, l.idStart);
  l.idLength = FieldOr(fields, 4, l.idLength);
  l.schoolStart = FieldOr(fields, 5, l.schoolStart);
  l.schoolLength = FieldOr(fields, 6, l.schoolLength);
  l.collectionStart = FieldOr(fields, 7, l.collectionStart);
  l.collectionLength = FieldOr(fields, 8, l.collectionLength);
  const QString ids = platform::FieldAt(fields, 10);
  if (!ids.isEmpty()) l.acceptedIds = ids;
  return l;
}

RegistrationNumber SplitRegistrationNumber(const QString& text, const MaterialNumberLayout& l, int ownSchoolNumber,
                                           int schoolCheck) {
  RegistrationNumber out;
  const qsizetype n = text.size();
  // A position outside the text yields a null character, which never equals '0'.
  const auto at = [&text](int pos1) { return pos1 >= 1 && pos1 <= text.size() ? text[pos1 - 1] : QChar(); };
  const QChar zero(u'0');

  bool matched = false;
  QString school;
  QString collection;
  bool ownSchool = false;
  const auto take = [&](int schoolStart, int schoolLength, int collectionStart, int collectionLength) {
    matched = true;
    ownSchool = schoolLength == 0;
    school = MidUnits(text, schoolStart, schoolLength);
    collection = MidUnits(text, collectionStart, collectionLength);
  };
  switch (l.digitMode) {
    case 0:
      if (n == 10 && at(1) == zero) take(2, 3, 5, 6);
      break;
    case 1:
      if (n == 7 && at(1) == zero) take(0, 0, 2, 6);
      break;
    case 2:
      if (n == 10 && at(5) == zero) take(2, 3, 6, 5);
      break;
    case 3:
      if (n == 6 && at(1) == zero) take(0, 0, 2, 5);
      break;
    case 4:
      if (n == l.totalLength) {
        const QString id = QLatin1Char('/') + MidUnits(text, l.idStart, l.idLength) + QLatin1Char('/');
        // Returns at once with both numbers 0, so a code with a foreign identification never
        // reaches the length-based fallbacks below.
        if (!l.acceptedIds.contains(id)) return out;  // no material code of this school's kind
        take(l.schoolStart, l.schoolLength, l.collectionStart, l.collectionLength);
        // Mode 4 takes the school number from the code even when the layout's school length is 0.
        ownSchool = false;
      }
      break;
    default:
      break;
  }

  if (matched && !collection.isEmpty()) {
    out.schoolNumber = ownSchool ? ownSchoolNumber : LeadingInt(school);
    // The remainder keeps the last digits: "0123004567" in mode 0 gives school 123 and number
    // 4567, while a serial of 123456 becomes 23456 under kSchoolCheckLastFive.
    out.materialNumber = LeadingNumberMod(collection, schoolCheck == kSchoolCheckLastFive ? 100000 : 1000000);
    out.showInField = true;
    return out;
  }

  if (n <= l.collectionLength) {
    out.materialNumber = LeadingNumberMod(text, 1000000);
    out.schoolNumber = ownSchoolNumber;
    return out;
  }
  // Reached when no shape matched; the school number stays 0 if the school part is empty.
  if (n == l.totalLength) {
    collection = MidUnits(text, l.collectionStart, l.collectionLength);
    school = MidUnits(text, l.schoolStart, l.schoolLength);
    if (!school.isEmpty()) out.schoolNumber = LeadingInt(school);
  } else {
    collection = MidUnits(text, n - l.collectionLength, l.collectionLength);
  }
  out.materialNumber = LeadingNumberMod(collection, 1000000);
  out.showInField = true;
  return out;
}

}  // namespace lx::store
