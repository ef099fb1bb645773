#pragma once
// The entry-file tools of the tally dialog: the entry files and their used and unused slots, the fields one
// basic and one holding record lack, and "未登録にする", which frees the numbers of records without a title.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::datamente {

// The numbers of the existing basic files and entry files, ascending, from one listing each.
QList<int> ListBsyosiFiles();
QList<int> ListZentoryFiles();

// The slot lines of entry file k ("<material number>,<place file>,<place record>" per slot read) and the
// counts of used and unused slots (unused: both place values negative). The number of slots read; -9 when
// every slot read is unused (also none); -1 \LXBASEDAT or its ZENTORY folder is missing; -2 the file is
// missing or cannot be read.
int ShowZentoryFile(int entryFile, QStringList& lines, int& used, int& unused);

// The field check of a basic record text ("登録番号なし/タイトルなし/分類なし/定価なし/" as far as absent;
// "書誌が未登録" without any field) and of a holding record text.
QString ListMissingBsyosiItems(const QString& text);
QString ListMissingLsyosiItems(const QString& text);

// One checked line of the title-less check lists: material number, place file, place record; false when the
// line has fewer than three fields.
struct CheckedLine {
  int materialNumber = 0;
  int placeFile = 0;
  int placeRecord = 0;
};
bool ParseCheckedLine(const QString& line, CheckedLine& out);

struct UnregisterOutcome {
  int code = 0;           // 0 done; -1 the backup failed (nothing changed)
  QString backupFolder;
  QString failedCopy;
  int freed = 0;          // numbers made unregistered
  QStringList failed;     // "<number>: <reason>" of those that could not be
};

// "未登録にする": after backing up the files concerned (RepairRuns' RunBackup), each number is made
// unregistered: its entry slot becomes blank (when it points at the listed place or at none), the place entry
// of the listed place is freed (when it still holds the number), and the basic and holding records at that
// place are left without fields (only the place stamp), so that no check finds them again. Each write goes
// through the locked store writers.
UnregisterOutcome UnregisterNumbers(frame::Session& session, const QList<CheckedLine>& lines);

}  // namespace lx::datamente
