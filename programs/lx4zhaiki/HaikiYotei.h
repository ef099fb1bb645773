#pragma once
// Planned-discard lists \LXBASEDAT\廃棄\<name>.hik (CP932, CR LF, read and written whole):
//   line 1   <reason index>,<reason text>,<process index>,<process text>,<discard date>
//            indexes 0-3 of the two lists, -1 for a typed text or none chosen (the text is then the typed text
//            or the list's prompt); the date as typed (YYYY/MM/DD, or y.m.d from the today button)
//   line 2…  one material number per line, at least six digits
// A list is written under the lock named after the file without ".hik" (lock mode 3). Names are typed by
// the operator: a name with a separator, a drive or ".." is refused.
#include <QDate>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::zhaiki {

inline const QString kReasonPrompt = QStringLiteral("廃棄理由を選択して下さい");
inline const QString kProcessPrompt = QStringLiteral("廃棄後の処理を選択して下さい");

struct YoteiHeader {
  int reasonIndex = -1;
  QString reasonText;
  int processIndex = -1;
  QString processText;
  QString date;
  int pieces = 0;  // how many pieces the line had: a missing piece leaves its field as it is
};
QString BuildYoteiHeader(const YoteiHeader& h);
YoteiHeader ParseYoteiHeader(const QString& line);

// The file name of a typed name: its first 99 characters up to the first "." with ".hik" added; empty when
// the name is empty or unsafe.
QString YoteiFileName(const QString& typed);
// The suite path of a list, empty for an unsafe name.
QString HaikiYoteiPath(const QString& fileName);
// The lock of a list: the name without ".hik".
QString YoteiLockName(const QString& fileName);

// The names (with ".hik") of the lists in \LXBASEDAT\廃棄, from one listing, in the listing's order.
QStringList ListHaikiYoteiFiles();

// Loads a list: `lines` gets all lines. The number of material lines; -1 missing (or an unsafe name); -2 empty.
int LoadHaikiYoteiFile(const QString& fileName, QStringList& lines);
// Writes header and numbers under the list's lock. `dropEmpty` leaves out empty number lines (the save of the
// file bar; the rewrite after a removal keeps every entry). 0 saved; -1 not written (or an unsafe name);
// -999 lock refused.
int SaveHaikiYoteiFile(frame::Session& session, const QString& fileName, const QString& header,
                       const QStringList& numbers, bool dropEmpty = true);

// Deletes every entry that equals the one before it.
void RemoveAdjacentDuplicates(QStringList& list);
// A typed or scanned material number: its value modulo 1,000,000 (a ten-digit scan keeps its last six
// digits); -1 when the text is not a whole number.
int ScannedMaterialNumber(const QString& text);
// A material number as listed: six digits at least.
QString MaterialText(int n);

struct TodayTexts {
  int schoolYear = 0;
  QString dateText;     // y.m.d without leading zeros
  QString defaultName;  // HK<yyyymmdd>
};
TodayTexts MakeTodayTexts(const QDate& today);

// The school year of a date text, as an index from 1950 (0-100): "2016.3.31", "2016/4/1", "20160331".
// Years outside 1950-2050 and texts without year and month give 0. `ok` false for a year or month that is
// not a whole number.
int SchoolYearIndexOfDate(const QString& text, bool* ok);

}  // namespace lx::zhaiki
