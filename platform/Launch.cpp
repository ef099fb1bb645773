/*
 * Finds an executable in the program folder by its bare name and starts it: waiting for it,
 * leaving it to run, or replacing the caller with it. StartProgram resolves the name and splits
 * the argument text, then hands both to StartProgramFile, which tests the file and picks the kind
 * of start. The arguments travel as a ready list, with no shell between. Failures are negative
 * codes, so they never collide with an exit code or a process id.
 */
#include "platform/Launch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/CommandLine.h"
#include "platform/Paths.h"

extern char** environ;

namespace lx::platform {
namespace {

bool IsExecutableFile(const QFileInfo& fi) { return fi.isFile() && fi.isExecutable(); }

// argv as the C library wants it; the byte strings live in `store`.
std::vector<char*> MakeArgv(const QByteArray& path, const QStringList& args, std::vector<QByteArray>& store) {
  store.clear();
  store.push_back(path);
  for (const QString& a : args) store.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  // By reference, so that each pointer leads into an element of `store`, not into a loop copy;
  // `store` must outlive argv unchanged.
  for (QByteArray& s : store) argv.push_back(s.data());
  argv.push_back(nullptr);
  return argv;
}

int WaitFor(const QByteArray& path, const QStringList& args) {
  std::vector<QByteArray> store;
  std::vector<char*> argv = MakeArgv(path, args, store);

  // The child starts with default signal handling and nothing blocked, whatever the caller set up.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  // The two signal sets take effect only with these flags.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, path.constData(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return kStartFailed;

  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, 0);
    if (r == pid) break;
    // A signal handler interrupted the wait while the child still runs: waiting again keeps its
    // exit code and reaps it.
    if (r < 0 && errno == EINTR) continue;
    return kStartFailed;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kStartKilled;
}

int GoOn(const QString& path, const QStringList& args) {
  // Detached: the program outlives no bookkeeping of ours and leaves no zombie behind.
  qint64 pid = 0;
  if (!QProcess::startDetached(path, args, QString(), &pid)) return kStartFailed;
  return pid > 0 ? int(pid) : kStartFailed;
}

int InPlace(const QByteArray& path, const QStringList& args) {
  std::vector<QByteArray> store;
  std::vector<char*> argv = MakeArgv(path, args, store);
  // Exec discards whatever still sits in the stdio buffers, so it is written out first.
  std::fflush(nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigset_t old;
  // The signal mask survives exec, so it is emptied for the new program.
  sigprocmask(SIG_SETMASK, &none, &old);
  execv(path.constData(), argv.data());
  sigprocmask(SIG_SETMASK, &old, nullptr);  // the start failed: the caller goes on as it was
  return kStartFailed;
}

}  // namespace

QString FindProgram(const QString& fileName) {
  if (!IsSafeName(fileName)) return {};
  QString stem = fileName;
  // "LX4START.EXE" gives the stem "LX4START"; a bare ".exe" stays whole, as its stem would be
  // empty.
  if (stem.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && stem.size() > 4) stem.chop(4);
  const QString bin = MapPath(QStringLiteral("\\LX4\\Bin"));
  if (!QFileInfo(bin).isDir()) return {};
  // The exact spelling first (no listing needed), then one listing of the folder.
  for (const QString& name : {stem, fileName}) {
    const QFileInfo fi(bin + QLatin1Char('/') + name);
    if (IsExecutableFile(fi)) return fi.filePath();
  }
  const QStringList entries = QDir(bin).entryList(QDir::Files | QDir::Executable | QDir::Hidden, QDir::Name);
  // The stem is tried against the whole listing before the full name, so "lx4start" wins over
  // "lx4start.exe".
  for (const QString& wanted : {stem, fileName}) {
    for (const QString& e : entries) {
      if (e.compare(wanted, Qt::CaseInsensitive) == 0) {
        const QFileInfo fi(bin + QLatin1Char('/') + e);
        if (IsExecutableFile(fi)) return fi.filePath();
      }
    }
  }
  return {};
}

int StartProgram(const QString& fileName, const QString& argument, StartKind kind, const WaitHooks& hooks) {
  const QString path = FindProgram(fileName);
  if (path.isEmpty()) return kStartNotFound;
  return StartProgramFile(path, SplitCommandLine(argument), kind, hooks);
}

int StartProgramFile(const QString& nativePath, const QStringList& args, StartKind kind, const WaitHooks& hooks) {
  const QFileInfo fi(nativePath);
  if (!fi.exists()) return kStartNotFound;
  if (!IsExecutableFile(fi)) return kStartFailed;
  const QByteArray path = QFile::encodeName(fi.absoluteFilePath());
  switch (kind) {
    case StartKind::Wait: {
      if (hooks.beforeWait) hooks.beforeWait();
      const int rc = WaitFor(path, args);
      // Also called when the start failed, so that whatever beforeWait did is undone on either
      // outcome.
      if (hooks.afterWait) hooks.afterWait();
      return rc;
    }
    case StartKind::GoOn:
      return GoOn(fi.absoluteFilePath(), args);
    case StartKind::InPlace:
      return InPlace(path, args);
  }
  return kStartFailed;
}

}  // namespace lx::platform
