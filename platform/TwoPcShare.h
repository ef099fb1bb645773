#pragma once
// For tests: two PCs on one share. One backing folder mounted twice through the share stand-in (slowfs, a FUSE
// pass-through whose binary SLOWFS names, default /tmp/slowfs), each mount with its own kernel cache of names
// and sizes kept for a second, as two PCs' share clients keep them; each PC has its own local root and
// computer name. A test process is PC 1 (LX_DATA_ROOT, LX_LOCAL_ROOT, LX_COMPUTER_NAME set as TestRoots sets
// them); a child it forks calls BecomePc(2). Where FUSE or the stand-in is missing, ready() is false and
// why() says what is missing, for the test to skip with.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lx::platform {

class TwoPcShare {
 public:
  // `backFolder`: the folder both mounts show (empty: a new folder of its own, back()).
  explicit TwoPcShare(int delayMicros = 200, const QString& backFolder = {}) : back_(backFolder) {
    if (back_.isEmpty()) back_ = dir_.path() + QStringLiteral("/back");
    for (const char* name : kVars) old_.append(qgetenv(name));
    const QString slowfs = qEnvironmentVariableIsSet("SLOWFS") ? qEnvironmentVariable("SLOWFS") : QStringLiteral("/tmp/slowfs");
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
      why_ = QStringLiteral("no /dev/fuse: two PCs on one share need FUSE");
      return;
    }
    if (!QFileInfo(slowfs).isExecutable()) {
      why_ = QStringLiteral("no share stand-in at %1 (SLOWFS; see tools/bench/share.sh)").arg(slowfs);
      return;
    }
    QDir base(dir_.path());
    for (const char* sub : {"pc1", "pc2", "local1", "local2", "run"}) base.mkpath(QString::fromLatin1(sub));
    base.mkpath(back_);
    QFile::setPermissions(dir_.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (int pc = 1; pc <= 2; ++pc) {
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p->start(slowfs, {back(), mount(pc), QString::number(delayMicros), QStringLiteral("-f"), QStringLiteral("-o"),
                        QStringLiteral("default_permissions")});
      mounts_[pc - 1] = std::move(p);
    }
    QElapsedTimer t;
    t.start();
    while (!(Mounted(1) && Mounted(2)) && t.elapsed() < 5000) QThread::msleep(20);
    if (!(Mounted(1) && Mounted(2))) {
      why_ = QStringLiteral("the share stand-in did not mount (fuse permissions?)");
      return;
    }
    BecomePc(1);
  }
  ~TwoPcShare() {
    // A mount a failed test left stalled would hang every call on it, the unmount's look first.
    for (int pc = 1; pc <= 2; ++pc) Stall(pc, false);
    for (int pc = 1; pc <= 2; ++pc) {
      if (!mounts_[pc - 1]) continue;
      if (Mounted(pc)) QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), mount(pc)});
      if (!mounts_[pc - 1]->waitForFinished(3000)) mounts_[pc - 1]->kill();
      mounts_[pc - 1]->waitForFinished(1000);
    }
    for (qsizetype i = 0; i < old_.size(); ++i) {
      if (old_[i].isNull()) qunsetenv(kVars[i]);
      else qputenv(kVars[i], old_[i]);
    }
  }
  TwoPcShare(const TwoPcShare&) = delete;
  TwoPcShare& operator=(const TwoPcShare&) = delete;

  bool ready() const { return why_.isEmpty(); }
  const QString& why() const { return why_; }
  // The folder both mounts show (for setting files up and checking them past every cache).
  QString back() const { return back_; }
  // PC `pc`'s view of the share (1 or 2).
  QString mount(int pc) const { return dir_.path() + QStringLiteral("/pc") + QString::number(pc); }
  QString local(int pc) const { return dir_.path() + QStringLiteral("/local") + QString::number(pc); }
  // Stalls PC `pc`'s share (its client stops answering: every call on its mount waits, as while a PC loses
  // the share for seconds) or lets it go on.
  void Stall(int pc, bool stalled) const {
    if (mounts_[pc - 1]) ::kill(static_cast<pid_t>(mounts_[pc - 1]->processId()), stalled ? SIGSTOP : SIGCONT);
  }
  // Waits (up to `waitMs`) until a writer's new copy of a file (a hidden file) is in `folder` of the backing
  // folder, as the share's server holds it, then stalls PC `pc`: a writer stopped between its new copy and
  // its rename. True when the copy was seen.
  bool StallAtNewCopy(int pc, const QString& folder, int waitMs = 20000) const {
    const auto seen = [&] {
      const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
      return std::any_of(names.cbegin(), names.cend(), [](const QString& n) { return n.startsWith(QLatin1Char('.')); });
    };
    QElapsedTimer t;
    t.start();
    while (!seen() && t.elapsed() < waitMs) QThread::usleep(200);
    Stall(pc, true);
    return seen();
  }
  // Waits (up to `waitMs`) until file `native` is there (a mark a writer leaves on its local disk, say once it
  // holds its locks), then stalls PC `pc`. True when the file was seen.
  bool StallOnceThere(int pc, const QString& native, int waitMs = 20000) const {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(native) && t.elapsed() < waitMs) QThread::usleep(200);
    Stall(pc, true);
    return QFile::exists(native);
  }
  // Waits for forked child `child` (a PC's writer) to end: its exit code, -1 when it did not exit.
  static int ExitOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  // Marks `native` (for StallOnceThere).
  static void Mark(const QString& native) {
    QFile f(native);
    f.open(QIODevice::WriteOnly);
  }
  // A writer on PC 1 stalled between its new copy of a file and the rename while PC 2 writes: `onPc1` runs in
  // a child forked from this process (PC 1), whose share is stalled once a new copy is in `folder` (of the
  // backing folder, StallAtNewCopy); then this process becomes PC 2 and runs `onPc2` (after the take-over
  // age, it takes PC 1's lock over), and PC 1 goes on. The child's exit code, its `onPc1` answer (0 to 255),
  // -1 when it did not exit; -2 when no new copy was seen.
  int StalledAtNewCopyWhilePc2Writes(const QString& folder, const std::function<int()>& onPc1,
                                     const std::function<void()>& onPc2) const {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(onPc1());
    const bool seen = StallAtNewCopy(1, folder);
    BecomePc(2);
    if (seen) onPc2();
    Stall(1, false);
    const int rc = ExitOf(child);
    return seen ? rc : -2;
  }
  // Points this process at PC `pc`: its mount, its local root, its computer name.
  void BecomePc(int pc) const {
    qputenv("LX_DATA_ROOT", QFile::encodeName(mount(pc)));
    qputenv("LX_LOCAL_ROOT", QFile::encodeName(local(pc)));
    qputenv("LX_COMPUTER_NAME", "PC" + QByteArray::number(pc));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path() + QStringLiteral("/run")));
  }

 private:
  static constexpr const char* kVars[] = {"LX_DATA_ROOT", "LX_LOCAL_ROOT", "LX_COMPUTER_NAME", "XDG_RUNTIME_DIR"};
  bool Mounted(int pc) const {
    struct stat m {}, parent {};
    return ::stat(QFile::encodeName(mount(pc)).constData(), &m) == 0 &&
           ::stat(QFile::encodeName(dir_.path()).constData(), &parent) == 0 && m.st_dev != parent.st_dev;
  }
  QTemporaryDir dir_;
  QString back_;
  QList<QByteArray> old_;
  std::unique_ptr<QProcess> mounts_[2];
  QString why_;
};

// Looks at files (native paths) every 5 ms while it lives, as a program's memo of its settings and its keeper
// of names look: each look keeps the size the share's client holds fresh for another second.
class KeepLookingAt {
 public:
  explicit KeepLookingAt(const QStringList& natives)
      : looker_([this, natives] {
          while (!done_) {
            for (const QString& n : natives) {
              struct stat st {};
              (void)::stat(QFile::encodeName(n).constData(), &st);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  ~KeepLookingAt() {
    done_ = true;
    looker_.join();
  }
  KeepLookingAt(const KeepLookingAt&) = delete;
  KeepLookingAt& operator=(const KeepLookingAt&) = delete;

 private:
  std::atomic<bool> done_ = false;
  std::thread looker_;
};

}  // namespace lx::platform
