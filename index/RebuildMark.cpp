/*
 * Keeps a small file that tells whether an index rebuild came to its end, judged by whether the
 * process named in it still runs. The reader takes the lines by position, so their order must
 * match what MarkRebuildStarted writes.
 */
#include "index/RebuildMark.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/WriterFiles.h"

namespace lx::index {

int MarkRebuildStarted(int start, int end) {
  const QString native = platform::MapPath(kRebuildMarkPath);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  const QStringList lines{platform::WriterHost(), QString::number(platform::WriterProcess()),
                          platform::Now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
                          QString::number(start) + QLatin1Char('/') + QString::number(end)};
  return platform::SaveTextLines(native, lines) == 0 ? 0 : -1;
}

void MarkRebuildFinished() { QFile::remove(platform::MapPath(kRebuildMarkPath)); }

bool RebuildLeftUnfinished(QString* range) {
  QStringList lines;
  if (platform::LoadTextLines(kRebuildMarkPath, lines) != 0) return false;
  // The range is filled in even when the result is false; a mark cut short gives an empty text.
  if (range) *range = lines.value(3);
  const QString host = lines.value(0);
  const qint64 process = lines.value(1).toLongLong();
  // A mark with our own process id counts as unfinished, and so does one whose id is missing or
  // not a number, since that reads as 0.
  const bool running = host == platform::WriterHost() && process != platform::WriterProcess() &&
                       !platform::WriterGone(host, process) && process > 0;
  return !running;
}

}  // namespace lx::index
