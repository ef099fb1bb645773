#include "store/lending/KirokuHistory.h"

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/CallLanes.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DataFile.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {

QString KirokuLineText(int kind, const QString& registrationNumber, int dateNumber, const QString& userId) {
  return QString::number(kind) + QLatin1Char(',') + registrationNumber + QLatin1Char(',') +
         QString::number(dateNumber) + QLatin1Char(',') + userId;
}

int AppendKirokuLine(LendingContext& ctx, int kind, int* written) {
  if (written) *written = 0;
  ctx.log.Detail(9, QStringLiteral("201125"), QStringLiteral("貸出記録保存：開始"), QString::number(kind));
  if (ctx.registrationNumber.isEmpty()) return -1;
  if (ctx.userId.isEmpty()) ctx.userId = ctx.userIdMemo;
  const QString line = KirokuLineText(kind, ctx.registrationNumber, DateNumber(platform::Today()), ctx.userId);
  const int n = AppendKirokuTexts(ctx, line, line);
  if (written) *written = n;
  ctx.log.Detail(9, QStringLiteral("201125"), QStringLiteral("貸出記録保存：終了"), line);
  return 0;
}

QString KirokuLockName(QChar tree) { return QStringLiteral("kasikiroku") + tree; }

namespace {

// On a share (the session's lanes run calls side by side), with both trees' locks held by the commit's lock
// set: the two lines are appended side by side, `done` telling which were. False, writing nothing, otherwise.
bool AppendBothTogether(LendingContext& ctx, const QDate& today, const QString& lineA, const QString& lineB,
                        bool (&done)[2]) {
  frame::Session& session = *ctx.session;
  const QString a = KirokuLockName(QLatin1Char('A')), b = KirokuLockName(QLatin1Char('B'));
  if (!session.lockSet || !session.lanes || !session.lanes->sideBySide() || !session.lockSet->Holds(a) ||
      !session.lockSet->Holds(b))
    return false;
  const frame::ScopedHaitaLock lockA(session, a, frame::kLockFull), lockB(session, b, frame::kLockFull);
  if (!lockA.held() || !lockB.held()) return false;
  const QList<bool> appended = platform::AppendToDataFiles(
      *session.lanes, {{KirokuFilePath(QLatin1Char('A'), today), platform::ToUtf16Le(lineA + QStringLiteral("\r\n"))},
                       {KirokuFilePath(QLatin1Char('B'), today), platform::ToUtf16Le(lineB + QStringLiteral("\r\n"))}});
  done[0] = appended.value(0);
  done[1] = appended.value(1);
  return true;
}

}  // namespace

int AppendKirokuTexts(LendingContext& ctx, const QString& lineA, const QString& lineB) {
  const QDate today = platform::Today();
  const QString lines[2] = {lineA, lineB};
  bool done[2] = {lineA.isEmpty(), lineB.isEmpty()};
  // A line refused for a lock found lost while its commit finishes its step is appended again under the lock
  // taken again (frame::WriteAgainAfterLoss), after what the other terminal appended meanwhile.
  bool again = true;
  if (!done[0] && !done[1] && AppendBothTogether(ctx, today, lineA, lineB, done))
    again = !(done[0] && done[1]) && frame::WriteAgainAfterLoss(*ctx.session);
  for (int t = 0; t < 2 && again; ++t) {
    const QChar tree = t == 0 ? QLatin1Char('A') : QLatin1Char('B');
    while (!done[t]) {
      frame::ScopedHaitaLock lock(*ctx.session, KirokuLockName(tree), frame::kLockFull);
      if (!lock.held()) break;
      // The month's file, and the year's folder, are made by the first line that finds them missing.
      done[t] = platform::AppendToDataFile(KirokuFilePath(tree, today), platform::ToUtf16Le(lines[t] + QStringLiteral("\r\n")));
      if (!done[t] && !frame::WriteAgainAfterLoss(*ctx.session)) break;
    }
  }
  return (done[0] && !lineA.isEmpty() ? 1 : 0) + (done[1] && !lineB.isEmpty() ? 1 : 0);
}

}  // namespace lx::store::lending
