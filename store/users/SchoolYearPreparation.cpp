#include "store/users/SchoolYearPreparation.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/FileWork.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/CommaText.h"
#include "store/users/FolderListing.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {
namespace {

const QString kNotUpdatedLine = QStringLiteral("0,2,未更新");
// The pupils marked at once under their locks.
constexpr qsizetype kLockedStripes = 16;

enum class Verdict { NotCurrent, Skip, Faulty, Mark };

// Looks at the lines of one pupil file; `stateLine` receives the index of its "0,1" line.
Verdict Judge(const QStringList& lines, int newGrade, int& stateLine) {
  stateLine = -1;
  int grade = -1;
  bool gradeSeen = false;
  for (int i = 0; i < lines.size() && (stateLine < 0 || !gradeSeen); ++i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    if (f.size() < 2) continue;
    if (stateLine < 0 && f[0] == QLatin1String("0") && f[1] == QLatin1String("1")) stateLine = i;
    else if (!gradeSeen && f[0] == QLatin1String("4")) {
      gradeSeen = true;
      grade = platform::FieldInt(f[1]);
    }
  }
  if (stateLine < 0) return Verdict::NotCurrent;
  if (!gradeSeen) return Verdict::Faulty;
  return grade == newGrade ? Verdict::Skip : Verdict::Mark;
}

bool IsPupilFileOf(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + 4 || !name.startsWith(prefix)) return false;
  for (int i = prefix.size(); i < name.size(); ++i)
    if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9')) return false;
  return true;
}

// Marks a pupil found to need it: lines[stateLine] becomes the not-updated line and the file is written whole.
// 1 marked, -1 not written.
int WriteMark(const QString& path, QStringList& lines, int stateLine) {
  lines[stateLine] = kNotUpdatedLine;
  return SaveUserFile(path, lines) == 0 ? 1 : -1;
}

// The pupils' locks of one lane, one at a time: the lock of the pupil marked last is kept until the next
// pupil that needs the mark, and then moved on to that pupil's lock in one rename in the lock folder (in
// place of a release and a take, which the lock folder answers one after another), or let go and the next
// one taken where it cannot be moved (another terminal holds it). A lock kept is never left standing
// unrefreshed: once it is due for a refresh (and could no longer be moved on) it is let go before the next
// pupil is read, so a lane reading on through pupils that need no mark holds no lock.
class PupilLockInTurn {
 public:
  explicit PupilLockInTurn(frame::Session& session) : session_(session) {}
  ~PupilLockInTurn() { LetGo(); }
  PupilLockInTurn(const PupilLockInTurn&) = delete;
  PupilLockInTurn& operator=(const PupilLockInTurn&) = delete;
  // Holds the lock `name` (and no other): true when held.
  bool Take(const QString& name) {
    const int owner = session_.terminalNumber;
    const qint64 asked = platform::SteadyMs();
    if (!held_.isEmpty()) {
      const QString from = std::exchange(held_, QString());
      qint64 writtenMsAgo = 0;
      if (frame::MoveHaitaLock(session_, from, name, owner, &writtenMsAgo) == 1) {
        held_ = name;
        writtenAt_ = platform::SteadyMs() - writtenMsAgo;
        return true;
      }
      frame::AcquireHaitaLock(session_, from, owner, 9);
    }
    frame::LockTake how = frame::LockTake::Shared;
    if (frame::TakeHaitaLock(session_, name, owner, &how) != 1) return false;
    held_ = name;
    writtenAt_ = asked;
    return true;
  }
  // Before the write under the lock held: false when it is no longer this terminal's.
  bool Confirm() { return frame::ConfirmHaitaLocks(session_, {held_}, session_.terminalNumber, frame::kLockFull); }
  // Lets go of the lock kept once its file was written a refresh period ago or longer.
  void LetGoWhenDue() {
    const qint64 ms = platform::SteadyMs() - writtenAt_;
    if (ms >= frame::kLockRefreshMs || ms < 0) LetGo();
  }
  void LetGo() {
    if (!held_.isEmpty()) frame::AcquireHaitaLock(session_, std::exchange(held_, QString()), session_.terminalNumber, 9);
  }

 private:
  frame::Session& session_;
  QString held_;
  qint64 writtenAt_ = 0;  // when the file of the lock held was written (or a moment before), on the steady clock
};

}  // namespace

int MarkUsersNotUpdated(frame::Session& session, int year, int grades, const QString& schoolNumberText,
                        SchoolYearCounts* counts) {
  struct Pupil {
    QString name, path;
    int newGrade = 0;
    Verdict verdict = Verdict::NotCurrent;
    int outcome = 0;  // after the mark: 1 marked, 0 no longer needed, -1 failed
  };
  // The pupils of each year folder, then taken in turn from every folder: on a share a folder makes one
  // change at a time (a file made, one renamed), so the marks of five folders go on side by side.
  QList<QList<Pupil>> years;
  for (int i = 1; i < grades; ++i) {
    const QString yy = QStringLiteral("%1").arg((year - i) % 100, 2, 10, QLatin1Char('0'));
    const QString folder = QStringLiteral("S") + yy;
    const QString prefix = QStringLiteral("1") + schoolNumberText + yy;
    bool exists = false;
    const QStringList names = ListPlainFiles(UserFolderPath(folder), &exists);
    if (!exists) continue;
    QList<Pupil>& inYear = years.emplace_back();
    for (const QString& name : names) {
      if (!IsPupilFileOf(name, prefix)) continue;
      const QString path = UserFilePathIn(folder, name);
      if (!path.isEmpty()) inYear.append(Pupil{name, path, i + 1});
    }
  }
  QList<Pupil> pupils;
  for (qsizetype k = 0, left = 1; left > 0; ++k) {
    left = 0;
    for (const QList<Pupil>& inYear : std::as_const(years)) {
      if (k < inYear.size()) pupils.append(inYear[k]);
      left += inYear.size() > k + 1 ? 1 : 0;
    }
  }
  // Each pupil is read and judged, and one that needs the mark is marked at once: where the lock mode takes
  // the users' locks, under the pupil's lock, in which the file is read again (another terminal may have
  // written it since); otherwise the moment it is read, which leaves another writer's change in between no
  // more room. On a share the pupils go side by side on lanes, each a few round trips, so the first locks
  // are taken while the other files are still being read; on local disk one after another.
  const bool locks = session.lockMode >= frame::kLockFull;
  // The lock wait mark is the window's: the marks made on lanes show none.
  const auto indicator = std::exchange(session.lockWaitIndicator, nullptr);
  if (session.lockWait > 30) session.lockWait = 30;  // the lock take's own bound, set before the lanes share it
  platform::FileWork work(platform::MapPath(QStringLiteral("\\LXBASEGYO")));
  // Under the users' locks every mark waits for the lock folder, which moves, takes or lets go of one lock at a
  // time: sixteen pupils at once keep it busy, more would only put their reads and writes before its calls.
  const qsizetype stripes = locks ? std::min<qsizetype>(kLockedStripes, pupils.size()) : pupils.size();
  // Reads the pupil's file and judges it. A file gone since the listing needs nothing; one still there but
  // unreadable is a pupil not marked, and said as such.
  const auto readAndJudge = [](Pupil& p, QStringList& lines, int& stateLine) {
    if (LoadUserFile(p.path, lines) == 0) {
      p.verdict = Judge(lines, p.newGrade, stateLine);
      return p.verdict == Verdict::Mark;
    }
    const bool there = QFileInfo::exists(platform::MapPath(p.path));
    p.verdict = there ? Verdict::Mark : Verdict::NotCurrent;
    p.outcome = there ? -1 : 0;
    return false;
  };
  const auto markOne = [&](Pupil& p, PupilLockInTurn& lock) {
    QStringList lines;
    int stateLine = -1;
    if (!readAndJudge(p, lines, stateLine)) return;
    if (!locks) {
      p.outcome = WriteMark(p.path, lines, stateLine);
      return;
    }
    if (!lock.Take(p.name)) {
      p.outcome = -1;
      return;
    }
    // Judged again as the file is under the lock: moved up meanwhile, it is skipped; its grade line gone, faulty.
    if (!readAndJudge(p, lines, stateLine)) return;
    p.outcome = lock.Confirm() ? WriteMark(p.path, lines, stateLine) : -1;
  };
  work.Run(stripes, [&](qsizetype j) {
    PupilLockInTurn lock(session);
    for (qsizetype x = j; x < pupils.size(); x += stripes) {
      lock.LetGoWhenDue();
      markOne(pupils[x], lock);
    }
  });
  session.lockWaitIndicator = indicator;
  SchoolYearCounts c;
  for (const Pupil& p : std::as_const(pupils)) {
    if (p.verdict == Verdict::NotCurrent) continue;
    ++c.examined;
    if (p.verdict == Verdict::Skip) ++c.skipped;
    else if (p.verdict == Verdict::Faulty) ++c.faulty;
    else if (p.outcome > 0) ++c.marked;
    else if (p.outcome < 0) ++c.failed;
  }
  if (counts) *counts = c;
  if (c.faulty > 0) return -1;
  if (c.failed > 0) return -2;
  return c.marked;
}

}  // namespace lx::store::users
