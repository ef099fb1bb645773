/*
 * Copies the two data roots to a backup drive and reports the first copy that fails. The options
 * choose the folder names, ExitBackupTargets builds them, BackupTargetsExist lets a caller warn
 * before anything is overwritten, and RunExitBackup does the copying and logging. Its result feeds
 * BackupFailedText, which makes sense only after a failure.
 */
#include "menus/ExitBackup.h"

#include <QFileInfo>

#include "frame/OpLog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/XCopy.h"

namespace lx::menus {
namespace {
// In xcopy's terms: newer files only, subfolders that are not empty, go on after errors, take the
// target as a folder, ask nothing.
const QString kSwitches = QStringLiteral(" /D /S /C /I /Y");
}

void LoadExitBackupOptions(ExitBackupOptions& o) {
  QStringList lines;
  if (platform::LoadTextLines(kExitBackupOptionsPath, lines) != 0 || lines.isEmpty()) return;
  // An option is off only where its off text occurs; other text turns it on.
  o.dateNames = !lines[0].contains(QLatin1String("0,0"));
  o.warnOverwrite = !lines[0].contains(QLatin1String("1,0"));
  // A second line overrules what the first said about the warning.
  if (lines.size() > 1) o.warnOverwrite = !lines[1].contains(QLatin1String("1,0"));
}

int SaveExitBackupOptions(const ExitBackupOptions& o) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(kExitBackupOptionsPath,
                                 {o.dateNames ? QStringLiteral("0,1") : QStringLiteral("0,0"),
                                  o.warnOverwrite ? QStringLiteral("1,1") : QStringLiteral("1,0")}) == 0
             ? 0
             : -1;
}

QString BackupDateSuffix(const QDate& date) {
  return QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0')) + QString::number(date.month()) +
         QString::number(date.day());
}

BackupTargets ExitBackupTargets(QChar drive, bool dateNames, const QDate& date) {
  const QString suffix = dateNames ? BackupDateSuffix(date) : QString();
  const QString root = QString(drive) + QStringLiteral(":\\");
  return {root + QStringLiteral("LXBASEDBK") + suffix, root + QStringLiteral("LXBASEGBK") + suffix};
}

bool BackupTargetsExist(const BackupTargets& t) {
  return QFileInfo::exists(platform::MapPath(t.data)) || QFileInfo::exists(platform::MapPath(t.gyo));
}

BackupResult RunExitBackup(frame::Session& session, const BackupTargets& t) {
  frame::AppendOpLog(session, 0, kEventBackup, QStringLiteral("バックアップ実行"), QStringLiteral("－"));
  BackupResult r;
  const QString pairs[2][2] = {{QStringLiteral("\\LXBASEDAT"), t.data}, {QStringLiteral("\\LXBASEGYO"), t.gyo}};
  for (const auto& p : pairs) {
    const int code = platform::XCopy(p[0], p[1], kSwitches);
    // Nothing to copy is a success: with /D an unchanged root has no newer files.
    if (code == platform::kXCopyOk || code == platform::kXCopyNoFiles) continue;
    r.exitCode = code;
    r.failedSource = p[0];
    r.failedTarget = p[1];
    frame::AppendOpLog(session, 1, kEventBackup, QStringLiteral("バックアップ失敗"),
                       p[1] + QStringLiteral(" xcopy=") + QString::number(code));
    // The second root is not tried after a failure, so the result names one pair.
    break;
  }
  return r;
}

QString BackupFailedText(const BackupResult& r) {
  return QStringLiteral("バックアップできませんでした！（") + r.failedSource + QStringLiteral(" → ") + r.failedTarget +
         QStringLiteral("、コード ") + QString::number(r.exitCode) +
         QStringLiteral("）\nバックアップドライブを確認して、もう一度＜バックアップして終了＞をクリックするか、\n"
                        "＜バックアップ中止＞で終了して下さい。");
}

}  // namespace lx::menus
