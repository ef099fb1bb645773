#pragma once
// Two read-only views of the entry slots (ZENTORY\Zentory<k>):
//   the entry block survey: the slots of the entry files of a range of 10,000 numbers counted by state, and the
//     unused ones sorted into consistent and inconsistent kinds, per entry file and in total;
//   the entry analysis: one entry file slot by slot, each completed from the basic record at the slot's
//     record place and from the SENTORY entry of that place, with a verdict.
// Each entry file, place file and basic file is read once, whole.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace lx::datamente {

// The eleven counts of the survey, in this order.
enum SurveyCount {
  kRegistered, kWithdrawn, kFull, kProvisional, kRegisteredOk, kUnusedOk,
  kMismatch1, kMismatch2, kMismatch3, kMismatch4, kMismatch5, kSurveyCounts
};
using SurveyCounts = std::array<int, kSurveyCounts>;

struct SurveyResult {
  QList<int> files;               // the entry files read, in order
  QList<SurveyCounts> perFile;    // their counts
  SurveyCounts totals{};
};

// Surveys the entry files v × 10 .. v × 10 + 9 (range v: material numbers v × 10000 + 1 .. (v + 1) × 10000).
// A missing or unreadable entry file is left out.
SurveyResult RunEntryCheck(int range);

inline const QString kVerdictMismatch = QStringLiteral("番号不一致：対策③");
inline const QString kVerdictNoPlaceEntry = QStringLiteral("書誌エントリー不正：対策③");

// The analysis rows of entry file k, 1000 rows of ten cells: slot number 1..1000, material number, SENTORY
// entry of the slot's place ("no file" / "no data"), material-number text of the basic record there, place
// file, place record, state, provisional flag, verdict, title. Rows of slots the file does not hold are empty.
// The number of slots read; -1 the file is missing; -2 it cannot be read.
int AnalyseEntryFile(int entryFile, QList<QStringList>& rows);

// The material-number text and title the analysis takes out of a basic record text: the number only when
// ",$v" is followed by a comma within 20 characters; the title of ",$T" (at most 50 characters, cut before a
// comma, a leading "1" or "2" dropped).
QString AnalysisNumberText(const QString& text);
QString AnalysisTitle(const QString& text);

}  // namespace lx::datamente
