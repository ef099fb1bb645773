#include "store/lending/KirokuHistory.h"

#include "frame/HaitaLock.h"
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

int AppendKirokuTexts(LendingContext& ctx, const QString& lineA, const QString& lineB) {
  const QDate today = platform::Today();
  int written = 0;
  for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')}) {
    frame::ScopedHaitaLock lock(*ctx.session, KirokuLockName(tree), frame::kLockFull);
    if (!lock.held()) continue;
    // The month's file, and the year's folder, are made by the first line that finds them missing.
    const QString& line = tree == QLatin1Char('A') ? lineA : lineB;
    if (platform::AppendToDataFile(KirokuFilePath(tree, today), platform::ToUtf16Le(line + QStringLiteral("\r\n"))))
      ++written;
  }
  return written;
}

}  // namespace lx::store::lending
