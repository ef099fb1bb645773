#pragma once
// What the kiosk shows of a material's records: the detail fields of the basic and holding record, the
// shelving codes of the holding record, and one row of the kiosk's result list.
#include <QString>
#include <QStringList>

#include "search/HitRows.h"

namespace lx::search {

// The kiosk's detail from a basic record text: the fields as the catalogue search fills them (HitRows.h),
// except that T1/t1/A1/a1 fill the first fields and T2/t2/A2/a2 the second ones without their digit, other
// T and t values and A and a values (not those beginning with "3" or "4") fill the first fields as they
// stand, the size (z) is not read and authors are not split. 0, -1 when the text has no tag.
struct KioskDetail {
  DetailFields fields;
  QString title;     // the T1 value: the kept title and the my-page title
  QString author;    // the A1 value: the my-page author
  QString contents;  // the N value: the my-page contents
};
int ShowBsyosiDetail(const QString& basicText, KioskDetail& detail);
// The holding record's fields (commas as ":"), as ShowSearchHolding. The found flag of the mode.
int ShowLsyosiDetail(const QString& holdingText, int mode, DetailFields& fields);

// Tags B (separate-shelving code), b (class number of the library) and q (material kind) of a holding text.
struct ShelvingCodes {
  QString betu, bunrui, kind;
};
// 0, -1 when the text has no tag.
int ReadShelvingCodes(const QString& holdingText, ShelvingCodes& codes);

// Every comma to "/".
QString CommasToSlashes(const QString& text);

// Columns of the kiosk's result list (TItiranDialog's SGitiran).
inline constexpr int kKioskItiranColumns = 12;
// Fills columns 2-6 (mode 0, from a basic record text: title, series, first author, class, year) or 7
// (mode 1, from a holding record text: acceptance date) of `row`; row == nullptr only looks for the title.
// Mode 0: 0, -1 the text holds no field, -2 no title field. Mode 1: 0.
int AddItiranRow(int mode, const QString& recordText, QStringList* row);

// The result list's records from the kiosk's hit lines, in their order: for each hit whose entry slot gives a
// record place and whose basic record has a title, the texts of columns 1 to 9 (material number, title,
// series, first author, class, year, acceptance date, place file, place record). Entry files, basic and
// holding records are read from their files in bulk, once each. `withSlot` gets the number of hits that
// had an entry slot (the list shows nothing when none had).
QList<QStringList> KioskItiranRecords(const QStringList& hitLines, int* withSlot = nullptr);
// The same for material numbers at given record places (each basic and holding file read once).
QList<QStringList> KioskItiranRecordsAt(const QList<int>& numbers, const QList<SearchSlot>& places);

}  // namespace lx::search
