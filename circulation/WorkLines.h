#pragma once
// Reading the lines of the pending lend and return lists (the lines are built by
// store/reservations/WorkList.h):
//   lend    <number>//<title>//<class>,<place file>,<place record>,<mark>[,複本/<group>/<copy>]
//   return  <number>//<title>//<class>//<borrower>,<user ID>,<place file>,<place record>,<mark>[,複本/<group>/<copy>]
// The mark is empty, "引当" (a held item lent to its holder) or "予約あり" (a returned item someone waits
// for). A line's kind is read from its mark field and its copy field, never from a search of the whole line,
// so a title holding "引当", "予約" or "複本" changes nothing.
#include <QString>
#include <QStringList>

namespace lx::circulation {

// The text before the first "//" (the registration number as scanned); the whole line when it has none.
QString WorkLineHead(const QString& line);
// The log detail of a line: the line up to its second "//" with the first "//" shown as " /"; up to the first
// "//" when there is only one; empty when there is none.
QString WorkLineLogHead(const QString& line);
// The classification group of a lend line: the value of the three characters after the second "//" divided
// by 100 (913 gives 9; 007 and "---" give 0); 10 when the line has no second "//".
int WorkLineClassGroup(const QString& line);

struct WorkLineMarks {
  bool held = false;      // the mark field is "引当"
  bool reserved = false;  // the mark field is "予約あり"
  QString copyField;      // "複本/<group>/<copy>", empty when the line is no copy's
  bool copy() const { return !copyField.isEmpty(); }
};
// The marks of a line whose fields are `fields`: the fields from `firstMarkField` on (after the place
// fields) that are exactly a mark or begin "複本/".
WorkLineMarks ReadWorkLineMarks(const QStringList& fields, int firstMarkField);

// A copy-group reference "複本/12/3": every "/" but one in the last position becomes ",", the text is split
// as comma text; with exactly three items the second is the group and the third the copy number (their
// leading digits) and 0 is returned; otherwise -1 and nothing is set.
int ParseCopyGroupRef(const QString& text, int& group, int& copy);

}  // namespace lx::circulation
