// The rules behind the counter's menus.
#include "C_menus.h"

#include <QDir>
#include <QFileInfo>

#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "menus/WebBuildList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "platform/XCopy.h"

namespace lx::counter {

namespace circ = lx::circulation;

// The comparison is exact and case-sensitive. The braces fill program, argument, kind and logEvent
// by position, so the order of the fields in MenuLaunch must not change without changing these
// rows.
MenuLaunch MenuLaunchOf(const QString& item, const QString& userField) {
  using platform::StartKind;
  if (item == QLatin1String("N17")) return {QStringLiteral("lx4tien.exe"), QStringLiteral("c"), StartKind::GoOn, {}};
  if (item == QLatin1String("N18")) return {QStringLiteral("lx4user.exe"), QStringLiteral("c"), StartKind::GoOn, {}};
  if (item == QLatin1String("N20")) return {QStringLiteral("lx32bar.exe"), QStringLiteral("c"), StartKind::GoOn, {}};
  // The inter-library loan program in place of the counter takes one empty argument.
  if (item == QLatin1String("N23"))
    return {QStringLiteral("lx4sougo.exe"), QStringLiteral("\"\""), StartKind::InPlace, QStringLiteral("201049")};
  if (item == QLatin1String("N29"))
    return {QStringLiteral("lx4sougo.exe"), userField.isEmpty() ? QStringLiteral("k") : userField, StartKind::Wait,
            QStringLiteral("201050")};
  if (item == QLatin1String("N30"))
    return {QStringLiteral("lx4sougo.exe"), QStringLiteral("h"), StartKind::Wait, QStringLiteral("201051")};
  // RunMenuLaunch tests for this empty program first, so an unknown item neither logs nor starts
  // anything.
  return {};
}

QString RunMenuLaunch(CCounter& program, const MenuLaunch& launch, const platform::WaitHooks& hooks) {
  if (launch.program.isEmpty()) return {};
  frame::Session& s = program.session;
  // The log line and the launch record come before the start because an InPlace start gives up the
  // counter's place, and code after StartProgram could not be relied on to write them.
  if (!launch.logEvent.isEmpty()) {
    frame::AppendOpLog(s, 0, launch.logEvent, QStringLiteral("終了"), QStringLiteral("－"));
    frame::UpdateKidouRecord(s, s.terminalNumber, circ::kCounterProgramCode, 0, kCounterCaption);
  }
  const int r = platform::StartProgram(launch.program, launch.argument, launch.kind, hooks);
  QString name = launch.program;
  // The message names the program without its extension: "lx4user.exe" becomes "lx4user". The 4 is
  // the length of ".exe".
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
  // Just these two results produce a message; any other value from StartProgram counts as started.
  if (r == platform::kStartNotFound)
    return QStringLiteral("プログラム（") + name + QStringLiteral("）がインストールされていません！");
  if (r == platform::kStartFailed) return QStringLiteral("プログラム（") + name + QStringLiteral("）を起動できませんでした！");
  return {};
}

QString BackupDataImage(CCounter& program, const QString& folder) {
  return circulation::BackupDataImage(program.session, folder, kBackupEventCode);
}

// The switch is kept in two places in memory, the program's state and the log's own copy, and both
// must change together. The new state holds for the running counter whether or not the file is
// written, so the caller learns of a failed write from `written` and not from the return value.
bool ToggleDetailedLogSwitch(CCounter& program, bool* written) {
  const bool on = !program.detailedLendLog;
  program.detailedLendLog = on;
  program.log.detailedSwitch = on;
  const QString path = platform::MapPath(kDetailedLogSwitchPath);
  // The folder may not exist yet. Qt needs the real location, hence the mapped path.
  QDir().mkpath(QFileInfo(path).path());
  const bool ok = platform::SaveTextLines(kDetailedLogSwitchPath, {on ? QStringLiteral("1") : QStringLiteral("0")}) == 0;
  if (written) *written = ok;
  return on;
}

QString UpdateHistoryText() {
  return QStringLiteral(
      "Bld.290\r\n・未登録資料をカウンターでWEB検索して登録し、そのまま貸出できるようにしました。\r\n"
      "・個別館書誌ダイアログ、バーコードの桁数パネル、データのバックアップを追加しました。\r\n"
      "Bld.284\r\n・貸出・返却の確定処理を見直し、他の端末と同時に処理しても記録が失われないようにしました。\r\n"
      "Bld.270\r\n・予約ファイルの編集パネルを追加しました。\r\n"
      "Bld.256\r\n・利用者の新規登録と検索をカウンターから行えるようにしました。\r\n");
}

// Kind 1 gets the .ods workbook; any other value, 0 included, falls to the .xls one.
QString MacroWorkbookAddress(int spreadsheetKind) {
  return menus::MakerWebBase() +
         (spreadsheetKind == 1 ? QStringLiteral("Down/lx4fpkasidasi.ods") : QStringLiteral("share/lx4fpkasidasi.xls"));
}

}  // namespace lx::counter
