#pragma once
// What the duplicate-copy group editor shows of a group and what it saves: the group list, the base file's
// five values (blanks shown as "_"), the member file's head choices and copy rows, and the edits a save
// hands to the group files' owner (store/registration/HukuhonGroups.h), which re-reads the files under their
// locks and changes only what the editor changed.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/registration/HukuhonGroups.h"

namespace lx::hukuhon {

// "HUKUBASE<n>.txt//<title up to its first blank>" per base file, in the listing's order.
QStringList ListHukubaseFiles();
// The group number of a list entry (its file name up to "//"); 0 when none.
int GroupOfEntry(const QString& entry);

// A line with every blank but one in the last position turned into "_".
QString ProtectBlanks(const QString& line);
// The base values by code 0-4 (a later line of a code wins).
QStringList ParseHukubase(const QStringList& lines);

struct CopyRow {
  QString copy, number, file, record;
  QString state;  // "利用可", "利用不可" or as typed
  QString lend;   // "貸出中", "未貸出"
  QString hold;   // "引当中" or empty
  QString loaded; // the member line this row was read from ("" for none)
};
struct GroupView {
  QStringList head;       // the file's first four lines as read
  bool lent = false;      // "貸出あり"
  bool reserved = false;  // "予約あり"
  bool held = false;      // "引当あり"
  QList<CopyRow> rows;
  QStringList lines;      // the file as read
};
GroupView ParseHukuhonGroup(const QStringList& lines);
// The member line of a row: copy, number, file, record, "1"/"0", "k"/"0", "h"/"0".
QString ComposeCopyLine(const CopyRow& row);
// The edits from the view as loaded to the view as the editor holds it: the changed head choices, the
// changed, removed and new copy lines.
QList<store::HukuhonLineEdit> GroupEdits(const GroupView& loaded, const GroupView& now);

// The reservations of a group in its reservation file (lines beginning with "9", three fields or more and
// longer than 10 characters); -1 when the file is missing. `lines` and `path` get the file.
int CountGroupReservations(int group, QStringList* lines, QString* path);

}  // namespace lx::hukuhon
