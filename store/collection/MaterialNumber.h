#pragma once
// Material numbers from scanned or typed codes, by the material-number layout of the system settings
// (record type 4: "4,<mode>,<total>,<id start>,<id length>,<school start>,<school length>,<collection start>,
// <collection length>,<custom code>,<accepted ids>,…"). Positions are 1-based characters of the code.
//
//   mode 0 standard 10 digits   "0" + school 2-4 + serial 5-10
//   mode 1 standard 7 digits    "0" + serial 2-7 (this school's number)
//   mode 2 older 10 digits      school 2-4, character 5 "0", serial 6-10
//   mode 3 older 6 digits       "0" + serial 2-6 (this school's number)
//   mode 4 custom layout        total length; the identification part, in slashes, must occur in the
//                               accepted-ids text ("/A/B/"); school and collection parts by the layout
#include <QString>
#include <QStringList>

namespace lx::store {

struct MaterialNumberLayout {
  int digitMode = 0;
  int totalLength = 10;
  int idStart = 1;
  int idLength = 1;
  int schoolStart = 2;
  int schoolLength = 3;
  int collectionStart = 5;
  int collectionLength = 6;
  QString acceptedIds;  // field 10
};

// The layout from the split fields of a type-4 line (field 0 the type); a field that is absent or empty keeps
// the default above.
MaterialNumberLayout MaterialNumberLayoutFromFields(const QStringList& fields);

// The terminal's school-number check (terminal setting 33).
enum SchoolCheck {
  kSchoolCheckLastSix = 0,   // "0,検査しない（下6桁を利用）"
  kSchoolCheckLastFive = 1,  // "1,検査しない（下5桁を利用）"
  kSchoolCheckRefuse = 2,    // "2,検査する（他校を除外）"
};

struct RegistrationNumber {
  int materialNumber = 0;  // 0: the text is no material code
  int schoolNumber = 0;
  bool showInField = false;  // the number is written back into the number field (a layout matched, or the
                             // long fallback); false for short typed numbers, which keep the typed text
};

// SplitRegistrationNumber: the material number and school number of a code.
RegistrationNumber SplitRegistrationNumber(const QString& text, const MaterialNumberLayout& layout,
                                           int ownSchoolNumber, int schoolCheck);

}  // namespace lx::store
