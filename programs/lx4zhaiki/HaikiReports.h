#pragma once
// What the report dialogs show, built from the discard files and the collection without a window: the
// statistics table (one row per counted school year), the discard history rows of the archive with their
// filters and tidy-ups, the re-tally of the statistics from history rows, and the withdrawn and missing
// list of the collection.
#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>

#include "HaikiFiles.h"
#include "frame/Session.h"

namespace lx::zhaiki {

// ---- statistics table ------------------------------------------------------------------------------------
enum ToukeiMode { kToukeiClass = 0, kToukeiHimoku = 1, kToukeiReason = 2, kToukeiProcess = 3 };
struct ToukeiTable {
  QStringList headings;        // the count columns' headings (empty when no row was filled)
  struct Row {
    QString label;             // "2016年", "不明" for 9999
    QList<int> counts;
    int total = 0;
  };
  QList<Row> rows;             // in the file's record order, records of year 0 left out
};
ToukeiTable BuildToukeiTable(const QList<HaikiToukeiRecord>& records, int mode, const QStringList& himokuChoices);
// The CSV lines of a table: the title and today's date, the headings line ("" first, "合計" last), one line per
// row ("<label>,<counts>,<total>").
QStringList ToukeiTableLines(const ToukeiTable& table, int mode, const QString& todayText);

// ---- history ---------------------------------------------------------------------------------------------
struct RirekiRow {
  QString number, title, series, author, publisher, year, cls, himoku, accept, isbn;
  QString reason, process, date;  // "<index>:<text>", "<index>:<text>", the discard date
  int reasonNo = 0;
  int processNo = 0;
  QString text;                   // the archive text
  int record = -1;                // its record number in the archive
};
RirekiRow ParseRirekiText(const QString& text);
int RirekiClassOf(const RirekiRow& row);   // class number's leading digits / 100, outside 0-10 → 10
int RirekiHimokuOf(const RirekiRow& row);  // Y's leading digits, outside 0-99 → 0
// A date "y/m/d" or "y.m.d" as yyyymmdd, 0 unless exactly three pieces.
int ParseYmdText(const QString& text);

// Listing kinds: 0 none, 1 acceptance date in range, 2 discard date in range, 3 leave out discards dated on
// or before `tidy`, 4 the first record of each number only.
struct RirekiFilter {
  int kind = 0;
  int cls = 0, himoku = 0, reason = 0, process = 0;  // selector indexes, 0 all
  int start = 0, end = 0, tidy = 0;
};
struct RirekiListing {
  QList<RirekiRow> rows;   // every matching record (the window shows them all)
  int read = 0;            // records read from the archive
  QHash<int, QString> leftOut;  // record → text of the records a tidy-up listing (kind 3 or 4) left out
};
// Lists the archive. 0; -1 the archive is missing or cannot be read.
int ListHaikiRireki(const RirekiFilter& filter, RirekiListing& out);

// The archive update after a tidy-up: under "haikihozon" the archive is read again and every record is kept
// except those the tidy-up left out (the records appended since stay), each rewritten with CR LF in units
// 510-511, through a new file renamed over the old one. 0 written (`kept` gets the count); -999 lock refused;
// -1 the archive cannot be read or written; -3 the archive was rewritten by another terminal since the listing
// (a left-out record is no longer where it was): nothing written.
int SaveHaikiHozon(frame::Session& session, const RirekiListing& listing, int* kept = nullptr);

// The statistics rebuilt from history rows (every record replaced), under "haikitoukei". 0 written; -1 the
// statistics file does not exist; -999 lock refused; -2 not written.
QList<HaikiToukeiRecord> RetallyRows(const QList<RirekiRow>& rows);
int WriteHaikiToukeiAll(frame::Session& session, const QList<HaikiToukeiRecord>& records);

// ---- withdrawn and missing -----------------------------------------------------------------------------
struct ZyosekiRow {
  int number = 0;
  QString title, author, publisher, year, cls, accept;
  int state = 0;          // 2 withdrawn, 3 missing
  int placeFile = -1;
  int placeRecord = -1;
  QString stateText() const { return state == 2 ? QStringLiteral("除籍") : QStringLiteral("不明"); }
};
// Kind 0 both states, 1 withdrawn only, 2 missing only. Every entry file is read once whole, and each record
// file that holds a listed item once (the records asked for in one pass). Rows in ascending number.
QList<ZyosekiRow> ScanZyosekiHumei(int kind);
// The list as CSV (mode 0) or print data (mode 1: first field 2, the preview flag) lines.
QStringList ZyosekiLines(const QList<ZyosekiRow>& rows, int mode, bool preview, const QString& todayText);

}  // namespace lx::zhaiki
