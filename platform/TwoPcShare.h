#pragma once
// For tests: two PCs on one share. One backing folder mounted twice through the share stand-in (slowfs, the FUSE
// pass-through of tools/slowfs, built beside the tests; SLOWFS names another binary), each mount with its own kernel cache of names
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
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lx::platform {

class TwoPcShare {
 public:
  // `backFolder`: the folder both mounts show (empty: a new folder of its own, back()).
  explicit TwoPcShare(int delayMicros = 200, const QString& backFolder = {}) : back_(backFolder) {
    if (back_.isEmpty()) back_ = dir_.path() + QStringLiteral("/back");
    for (const char* name : kVars) old_.append(qgetenv(name));
    const QString slowfs = StandInPath();
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
      why_ = QStringLiteral("no /dev/fuse: two PCs on one share need FUSE");
      return;
    }
    if (!QFileInfo(slowfs).isExecutable()) {
      why_ = QStringLiteral("no share stand-in at %1 (build the slowfs target, tools/slowfs; or set SLOWFS)").arg(slowfs);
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

  // The stand-in's binary: SLOWFS, else the one built beside the tests (LX_TEST_BIN_DIR, as ctest sets it, or
  // the test binary's own folder).
  static QString StandInPath() {
    if (qEnvironmentVariableIsSet("SLOWFS")) return qEnvironmentVariable("SLOWFS");
    QString dir = qEnvironmentVariable("LX_TEST_BIN_DIR");
    if (dir.isEmpty()) dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return dir + QStringLiteral("/slowfs");
  }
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
  // For a forked child (a PC's writer), first thing: lets the parent stop it at a call (StallAtNewCopy). It
  // stands still until the parent runs it on.
  static void LetStop() {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
  }
  // Runs child `child`, which called LetStop, until its thread is about to put on the disk a writer's new copy
  // (a hidden file) in `folder`, a folder of the share ("LXBASEGYO/LXI"), and stops it there, and PC `pc`'s
  // share with it: a writer standing still between its new copy and its rename, before it confirms its locks,
  // however slowly the machine runs. Go() lets both go on. False when the child ended first or did not get
  // there within `waitMs` (it is killed then). With `of` given, only a new copy of the file of that name.
  bool StallAtNewCopy(pid_t child, int pc, const QString& folder, int waitMs = 60000, const QString& of = {}) const {
    int status = 0;
    if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return false;
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
      ::kill(child, SIGKILL);
      return false;  // not traced: no ptrace here
    }
    const QString in = QDir(mount(pc)).canonicalPath() + QLatin1Char('/') + folder;
    // A child that does not get there in time is killed, which ends the wait for its next stop.
    std::mutex m;
    std::condition_variable wake;
    bool done = false;
    std::thread watch([&] {
      std::unique_lock<std::mutex> hold(m);
      if (!wake.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return done; })) ::kill(child, SIGKILL);
    });
    const auto stop = [&](bool there) {
      {
        std::lock_guard<std::mutex> hold(m);
        done = true;
      }
      wake.notify_all();
      watch.join();
      return there;
    };
    int signal = 0;
    for (;;) {
      if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0 || ::waitpid(child, &status, 0) != child ||
          !WIFSTOPPED(status))
        return stop(false);  // it ended (or was killed)
      signal = 0;
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal = WSTOPSIG(status);  // a signal for the child: passed on
        continue;
      }
      __ptrace_syscall_info call {};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0 || call.op != PTRACE_SYSCALL_INFO_ENTRY ||
          call.entry.nr != SYS_fsync)
        continue;
      const QFileInfo file(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(child).arg(call.entry.args[0])));
      const QString copyOf = of.isEmpty() ? QString() : QLatin1Char('.') + of + QLatin1String(".~new.");
      if (file.path() == in && file.fileName().startsWith(QLatin1Char('.')) && file.fileName().contains(QLatin1String(".~new.")) &&
          (copyOf.isEmpty() || file.fileName().startsWith(copyOf))) {
        Stall(pc, true);
        return stop(true);
      }
    }
  }
  // For a forked child (a PC's writer): stands still where it calls this until StallOnceStill runs it on.
  static void StandStill() { ::raise(SIGSTOP); }
  // Waits until child `child` stands still (StandStill), stalls PC `pc`'s share and runs the child on: its
  // next call on the share waits. False when the child ended instead.
  bool StallOnceStill(pid_t child, int pc) const {
    int status = 0;
    if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return false;
    Stall(pc, true);
    ::kill(child, SIGCONT);
    return true;
  }
  // Lets child `child`, stopped by StallAtNewCopy, and PC `pc`'s share go on.
  void Go(pid_t child, int pc) const {
    Stall(pc, false);
    ::ptrace(PTRACE_DETACH, child, nullptr, 0);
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
  // Ends forked child (a PC's writer) with `answer`, what its call answered, for AnswerOf to give.
  [[noreturn]] void EndWith(int answer) const {
    QFile f(answerPath());
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(answer));
    f.close();
    ::_exit(0);
  }
  // Waits for forked child `child` to end: the answer it ended with (EndWith), or kNoAnswer when it gave none.
  static constexpr int kNoAnswer = -100000;
  int AnswerOf(pid_t child) const {
    (void)ExitOf(child);
    QFile f(answerPath());
    bool ok = false;
    const int answer = f.open(QIODevice::ReadOnly) ? f.readAll().toInt(&ok) : 0;
    f.close();
    QFile::remove(answerPath());
    return ok ? answer : kNoAnswer;
  }
  // A writer on PC 1 stalled between its new copy of a file and the rename while PC 2 writes: `onPc1` runs in
  // a child forked from this process (PC 1), which is stopped, its share stalled, as it puts a new copy in
  // `folder` (of the backing folder) on the disk (StallAtNewCopy); then this process becomes PC 2 and runs
  // `onPc2` (after the take-over age, it takes PC 1's lock over), and PC 1 goes on. What `onPc1` answered,
  // kNoAnswer when the child gave none, kNotStalled when it never made such a new copy. With `of` given,
  // PC 1 stalls at its new copy of the file of that name in `folder`.
  static constexpr int kNotStalled = kNoAnswer - 1;
  int StalledAtNewCopyWhilePc2Writes(const QString& folder, const std::function<int()>& onPc1,
                                     const std::function<void()>& onPc2, const QString& of = {}) const {
    const pid_t child = ::fork();
    if (child < 0) return kNoAnswer;
    if (child == 0) {
      LetStop();
      EndWith(onPc1());
    }
    const bool stalled = StallAtNewCopy(child, 1, QDir(back()).relativeFilePath(folder), 60000, of);
    BecomePc(2);
    if (stalled) {
      onPc2();
      Go(child, 1);
    }
    const int answer = AnswerOf(child);
    return stalled ? answer : kNotStalled;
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
  QString answerPath() const { return dir_.path() + QStringLiteral("/answer"); }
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
