#pragma once
// The column-mapping file (TaiouFile) of the import and the import program's log settings.
//
// TaiouFile: a text file at a path the user chooses, CR LF, exactly 50 lines: line k holds the mapping
// cell of item k - 1 (ImportRecordBuilder.h), empty when the item is not mapped, else three blanks and the
// 0-based column number ("   12"). Items after the 50th are not stored. Written whole through a new file
// renamed over the old one; read in CP932 unless a byte-order mark says otherwise (a file edited by hand).
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"
#include "importing/ImportRecordBuilder.h"

namespace lx::importing {

inline constexpr int kTaiouLineCount = 50;

// Writes the first 50 cells of `row` (missing cells empty). 0 written; -1 not written (log line 503007
// "f_SaveTaiou" "書誌対応保存失敗"; an old file stays as it was).
int f_SaveTaiou(frame::Session& session, const QString& path, const QStringList& row);
// Puts the file's lines into `row` (line i into cell i, cells beyond the last line kept; the row grows to
// hold them). 0 loaded; -1 the file does not exist or cannot be read (log line 503006 "f_LoadTaiou"
// "書誌対応データ不在"; `row` unchanged).
int f_LoadTaiou(frame::Session& session, const QString& path, QStringList& row);

// The mapping grid's cell of an item mapped to a column: three blanks and the column number.
QString TaiouCellText(int column);
// ReadTaiouGrid: the 60 slots from the mapping cells (leading integer of each non-empty cell, -1 for the
// others). 0 when at least one slot was set, -1 when none.
int ReadTaiouGrid(const QStringList& row, std::array<int, kImportItemCount>& map);

// ReadImportLogSettings: the log settings of `programCode` (frame::ReadLogSettings), and today's date as the
// "今日" button puts it into the receipt-date field: yyyy/mm/dd.
QString ReadImportLogSettings(frame::Session& session, int programCode);
QString ImportTodayText();

}  // namespace lx::importing
