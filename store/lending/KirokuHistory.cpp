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
// set: the two lines are appended side by side. False, writing nothing, otherwise.
bool AppendBothTogether(LendingContext& ctx, const QDate& today, const QString& lineA, const QString& lineB,
                        int& written) {
  frame::Session& session = *ctx.session;
  const QString a = KirokuLockName(QLatin1Char('A')), b = KirokuLockName(QLatin1Char('B'));
  if (!session.lockSet || !session.lanes || !session.lanes->sideBySide() || !session.lockSet->Holds(a) ||
      !session.lockSet->Holds(b))
    return false;
  const frame::ScopedHaitaLock lockA(session, a, frame::kLockFull), lockB(session, b, frame::kLockFull);
  if (!lockA.held() || !lockB.held()) return false;
  const QList<bool> done = platform::AppendToDataFiles(
      *session.lanes, {{KirokuFilePath(QLatin1Char('A'), today), platform::ToUtf16Le(lineA + QStringLiteral("\r\n"))},
                       {KirokuFilePath(QLatin1Char('B'), today), platform::ToUtf16Le(lineB + QStringLiteral("\r\n"))}});
  written = static_cast<int>(done.count(true));
  return true;
}

}  // namespace

int AppendKirokuTexts(LendingContext& ctx, const QString& lineA, const QString& lineB) {
  const QDate today = platform::Today();
  int written = 0;
  if (!lineA.isEmpty() && !lineB.isEmpty() && AppendBothTogether(ctx, today, lineA, lineB, written)) return written;
  for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')}) {
    const QString& line = tree == QLatin1Char('A') ? lineA : lineB;
    if (line.isEmpty()) continue;
    frame::ScopedHaitaLock lock(*ctx.session, KirokuLockName(tree), frame::kLockFull);
    if (!lock.held()) continue;
    // The month's file, and the year's folder, are made by the first line that finds them missing.
    if (platform::AppendToDataFile(KirokuFilePath(tree, today), platform::ToUtf16Le(line + QStringLiteral("\r\n"))))
      ++written;
  }
  return written;
}

}  // namespace lx::store::lending
