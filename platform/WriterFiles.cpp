/*
 * Names the private files of writers and removes those left by dead ones. PrivateFilePath puts
 * host and process into the name, and ParsePrivateFileName reads them back. CleanDeadWriterFiles
 * first asks WriterGone, which can only answer for this PC, and otherwise goes by the file's age
 * on the ShareClock.
 */
#include "platform/WriterFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemInfo.h"
#include "platform/FolderListings.h"

namespace lx::platform {

QString WriterHost() {
  QString host = ComputerName();
  // Dots are replaced too: they separate the parts of a private name, and a host such as "pc.07"
  // would give five parts where the parser accepts four.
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
  // Signal 0 delivers nothing and only tests that the process exists. Only ESRCH proves it gone;
  // EPERM means it runs under another user.
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

bool ParsePrivateFileName(const QString& name, QString* host, qint64* process) {
  // The last mark is taken since the target's own name may contain ".~". From
  // ".S1234.lxi.~new.pc07.4711.k3j9x" the tail is new, pc07, 4711 and k3j9x.
  const qsizetype mark = name.lastIndexOf(QStringLiteral(".~"));
  if (!name.startsWith(QLatin1Char('.')) || mark <= 0) return false;
  const QStringList tail = name.mid(mark + 2).split(QLatin1Char('.'));
  if (tail.size() != 4) return false;  // kind, host, process, random
  bool ok = false;
  *process = tail[2].toLongLong(&ok);
  *host = tail[1];
  return ok;
}

bool ShareClock::Now(const QString& nativeFolder, qint64* nanos) {
  if (!tried_) {
    // Set before the attempt, so a failure is remembered as well and no second probe is made.
    // Later calls get the first reading, whatever folder they name.
    tried_ = true;
    const QByteArray probe = QFile::encodeName(PrivateFilePath(nativeFolder + QStringLiteral("/clock"), QStringLiteral("now")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      struct stat st {};
      ok_ = ::fstat(fd, &st) == 0;
      now_ = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      ::close(fd);
      ::unlink(probe.constData());
    }
  }
  *nanos = now_;
  return ok_;
}

int CleanDeadWriterFiles(const QString& nativeFolder, int otherPcSeconds) {
  // The folder's shared listing (FolderListings.h): a start cleans several folders that it lists again for
  // other reasons.
  QList<ListedEntry> entries;
  ListEntries(nativeFolder, entries);
  return CleanDeadWriterFiles(nativeFolder, entries, otherPcSeconds);
}

int CleanDeadWriterFiles(const QString& nativeFolder, const QList<ListedEntry>& entries, int otherPcSeconds,
                         ShareClock* clock) {
  ShareClock own;
  if (!clock) clock = &own;
  const QString host = WriterHost();
  int deleted = 0;
  for (const ListedEntry& e : entries) {
    QString writer;
    qint64 process = 0;
    if (e.kind != EntryKind::File || !ParsePrivateFileName(e.name, &writer, &process)) continue;
    const QString path = nativeFolder + QLatin1Char('/') + e.name;
    bool dead = WriterGone(writer, process);
    if (!dead) {
      // A process number can be in use again by another program, which makes a dead writer of this
      // PC look alive. Its files therefore go by age too, after 3600 seconds.
      const qint64 age = writer == host ? kOtherPcWriterFileSeconds : otherPcSeconds;
      struct stat st {};
      qint64 now = 0;
      // The clock comes after the file tests, so the probe is made only for a regular file that
      // needs aging. If any step fails the file is kept. The ages are compared in nanoseconds, and
      // a file exactly at the limit stays.
      dead = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
             clock->Now(nativeFolder, &now) &&
             now - (static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) > age * 1000000000;
    }
    // A file that could not be removed is not counted.
    if (dead && QFile::remove(path)) ++deleted;
  }
  return deleted;
}

}  // namespace lx::platform
