#include "platform/WriterFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

#include "platform/SystemInfo.h"
#include "platform/FolderListings.h"

namespace lx::platform {

QString WriterHost() {
  QString host = ComputerName();
  for (QChar& c : host) {
    const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    if (!plain) c = QLatin1Char('-');
  }
  return host;
}

qint64 WriterProcess() { return static_cast<qint64>(::getpid()); }

QString PrivateFilePath(const QString& nativeTarget, const QString& kind) {
  const QFileInfo info(nativeTarget);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".~") + kind +
         QLatin1Char('.') + WriterHost() + QLatin1Char('.') + QString::number(WriterProcess()) + QLatin1Char('.') +
         QString::number(QRandomGenerator::system()->generate64(), 36);
}

bool WriterGone(const QString& host, qint64 process) {
  if (process <= 0 || host != WriterHost()) return false;
  if (process == WriterProcess()) return false;
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

bool ParsePrivateFileName(const QString& name, QString* host, qint64* process) {
  const qsizetype mark = name.lastIndexOf(QStringLiteral(".~"));
  if (!name.startsWith(QLatin1Char('.')) || mark <= 0) return false;
  const QStringList tail = name.mid(mark + 2).split(QLatin1Char('.'));
  if (tail.size() != 4) return false;  // kind, host, process, random
  bool ok = false;
  *process = tail[2].toLongLong(&ok);
  *host = tail[1];
  return ok;
}

int CleanDeadWriterFiles(const QString& nativeFolder) {
  // The folder's shared listing (FolderListings.h): a start cleans several folders that it lists again for
  // other reasons.
  QList<ListedEntry> entries;
  ListEntries(nativeFolder, entries);
  return CleanDeadWriterFiles(nativeFolder, entries);
}

int CleanDeadWriterFiles(const QString& nativeFolder, const QList<ListedEntry>& entries) {
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  int deleted = 0;
  for (const ListedEntry& e : entries) {
    QString host;
    qint64 process = 0;
    if (e.kind != EntryKind::File || !ParsePrivateFileName(e.name, &host, &process)) continue;
    const QFileInfo file(nativeFolder + QLatin1Char('/') + e.name);
    if (WriterGone(host, process) || file.lastModified() < hourAgo) {
      if (QFile::remove(file.absoluteFilePath())) ++deleted;
    }
  }
  return deleted;
}

}  // namespace lx::platform
