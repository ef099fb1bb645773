#pragma once
// From hits to what the detail and the result list show: the tags of the basic and holding record texts
// read into named fields, and the rows of the result grid.
//
// Tags are read as the search reads them: from each ",$" the next unit is the tag letter and the value runs
// to the next ",$" or, after the last one, to the first CR LF. Basic texts are read up to 2047 units,
// holding texts up to 511.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "search/SearchReaders.h"
#include "search/SearchState.h"

namespace lx::search {

struct RecordTag {
  QChar tag;
  QString value;
};
QList<RecordTag> ReadRecordTags(const QString& text);

// Detail fields by the detail dialog's field names (EbookN, EwriterY, CBmise, ...).
using DetailFields = QHash<QString, QString>;

// Fills the basic-record fields from a basic record text. 0, or -1 when the text has no tag.
int ShowSearchDetail(const QString& basicText, DetailFields& fields);

// What a holding record gives.
struct HoldingTags {
  QString title;            // the T tag without its digit ("" when none)
  QString acquisitionDate;  // the u tag
};
// Fills the holding-record fields (commas in values become ":"). Mode 1 stops at the first T tag, mode 2
// at the first u tag, mode 0 reads all. Returns 1 when the tag the mode seeks was found, else 0.
int ShowSearchHolding(const QString& holdingText, int mode, DetailFields* fields, HoldingTags& found);

// The title a hit shows from its holding record: the value of the first T tag as ShowSearchHolding mode 1
// finds it (commas to ":", a leading title digit dropped), with its blanks turned into "/". 1 when the record
// has a T tag, else 0 (title untouched).
int HoldingTitle(QStringView holdingText, QString& title);

// The columns of the result grid.
inline constexpr int kItiranColumns = 15;
inline constexpr int kItiranPageRows = 1000;
// Columns 2-6 and 10-11 of a row from a basic record text.
void FillResultRow(const QString& basicText, QStringList& row);

// The material number field of a shown hit line for a sort order (second field for 0, first for 1, third
// for 2; the fourth and then the fifth when that is not six units long). 0 when none.
int HitListNumber(const QString& line, int order);

// One page of the result grid from the shown hit list, from line `first` (at most 1000 lines): lines whose
// number is 0, whose entry slot gives no place or whose basic record cannot be read are skipped.
void FillResultList(const QStringList& itiran, int order, qsizetype first, QList<QStringList>& rows);

// Everything the detail dialog shows for one material number.
struct SearchResultDetail {
  SearchSlot slot;
  DetailFields fields;
  HoldingTags holding;
  QString mark;  // Lzyoseki: "除籍資料", "不明資料" or empty
};
inline const QString kNoEntryText = QStringLiteral("蔵書エントリーが登録されていません！");
// 0; -1 when the entry slot gives no record place (the caller shows kNoEntryText). A record that cannot be
// read leaves its fields out.
int OpenSearchResult(int materialNumber, SearchResultDetail& detail);

// "除籍資料" for withdrawn flag 1, "不明資料" for 2, else empty.
QString WithdrawnMarkText(int flag);

}  // namespace lx::search
