#pragma once
// The register of items borrowed from other schools of the group: <lending root>\SOUGO\KARIUKE.txt
// (LendingPaths.h), CP932 text with CR LF, one line per item in order of its receiving number, fields joined
// by commas (values never hold a comma):
//   0 receiving number 1..999 ("*" in front: deleted, the number stays taken)   1 receiving date yyyymmdd
//   2 material number of the borrowed item   3 JAN or ISBN   4 title   5 class number
//   6 lending school "<number>:<name>"   7 date due back to the lending school   8 due date for the user
// The register is changed under the lock "kariuke", held from the reading to the writing; a new entry takes
// the first free number under that lock.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::store::lending {

inline constexpr int kKariukeMaxNumber = 999;

QString KariukeFolder(bool moved);  // <root>\SOUGO
QString KariukePath(bool moved);

// An item to be borrowed, as a message between schools announces it.
struct KariukeRequest {
  QString date;            // yyyymmdd
  QString materialNumber;  // the lending school's registration number; empty: 6000000000 + receiving number
  QString jan;
  QString title;
  QString classNumber;
  QString schoolNumber;
  QString schoolName;
};

// The first receiving number from 1 to 999 that no line uses; 0 when the register is missing or full.
int NextKariukeNumber(bool moved);

// Adds the request as a new line. The receiving number given (1..999), -1 when every number is taken,
// -2 when the register could not be written, -999 when the lock was not obtained (nothing written).
int AddKariukeEntry(frame::Session& session, bool moved, const KariukeRequest& request);

// The receiving number of a register line (its deletion mark aside); 0 when it has none.
int KariukeNumberOf(const QString& line);

}  // namespace lx::store::lending
