#pragma once
// The mark of an index rebuild in progress, \LXBASEIDX\mkindex_run.txt: written when a rebuild starts and
// deleted once it has finished. Its lines (CP932, CR LF): the builder's PC (platform::WriterHost), its
// process id, the start "yyyy/MM/dd hh:mm:ss" and the range "<start>/<end>". A mark whose builder no longer
// runs tells of a rebuild that was cut off: the index files are whole, but the words of every record after
// the cut are missing, so the index builder says so at its next start until a rebuild finishes.
#include <QString>

namespace lx::index {

inline const QString kRebuildMarkPath = QStringLiteral("\\LXBASEIDX\\mkindex_run.txt");
inline const QString kRebuildUnfinishedText =
    QStringLiteral("前回のインデックス作成は途中で終了しています！\n"
                   "インデックスが不完全ですので、インデックスを再作成して下さい。");

// Writes the mark for a rebuild of start..end. 0, or -1 when it could not be written.
int MarkRebuildStarted(int start, int end);
// Deletes the mark.
void MarkRebuildFinished();
// True when a mark is there whose builder is not a running process of this PC (another PC's builder is
// never waited for: the rebuild runs on the main terminal alone). *range gets its "<start>/<end>".
bool RebuildLeftUnfinished(QString* range = nullptr);

}  // namespace lx::index
