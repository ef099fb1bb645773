/*
 * Supplies the fixed identity of the program, the school values it works with and the tests made
 * before maintenance work. School values and launch records are read afresh at each call and
 * handed back to the caller; only the program description is kept, built on the first call and
 * shared by reference afterwards. The remaining functions wrap a backup list write and a file
 * presence test.
 */
#include "C_datamente.h"

#include <QDate>
#include <QFileInfo>

#include "backup/BackupList.h"
#include "frame/KidouRecord.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::datamente {

const frame::ProgramInfo& DatamenteProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 402;
    i.fileName = QStringLiteral("lx4datamente");
    i.caption = kDatamenteCaption;
    i.mutexName = QStringLiteral("lx4datamente000");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
    i.helpItems.versionName = "Mversion";  // N7 is an item of the program's own menus
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

int SchoolYearOf(const QDate& date) { return date.month() <= 3 ? date.year() - 1 : date.year(); }

int ReadSchoolGradesAndClasses(SchoolRunValues& out) {
  // The year and the two fixed groups are filled in before the file is touched, so a caller that
  // gets -1 still has usable values and nothing left from an earlier read.
  out = SchoolRunValues();
  out.currentSchoolYear = SchoolYearOf(platform::Today());
  out.groups = {{QStringLiteral("一般"), QStringLiteral("E00"), 3}, {QStringLiteral("職員"), QStringLiteral("T00"), 2}};
  QStringList lines;
  if (!QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"))) ||
      platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), lines) < 0)
    return -1;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    // Lines may come in any order; a repeated code overwrites the earlier value and an unknown
    // code is ignored.
    if (f[0] == QLatin1String("0")) out.schoolNumber = f[1];
    else if (f[0] == QLatin1String("1")) out.schoolName = f[1];
    else if (f[0] == QLatin1String("2")) out.grades = platform::FieldInt(f[1]);
    else if (f[0] == QLatin1String("3")) out.classes = platform::FieldInt(f[1]);
    else if (f[0] == QLatin1String("4")) out.pupilsPerClass = platform::FieldInt(f[1]);
  }
  // Runs after all lines are read because the grade count may stand on any of them; a count of 0
  // adds no groups.
  for (int g = 1; g <= out.grades; ++g) {
    // On 10 February 2025 the school year is 2024, so grade 1 gets folder S24 and grade 3, with
    // 2024 - 2 = 2022, gets S22. Padding keeps two digits, as in S05 for 2005.
    const int admission = out.currentSchoolYear - (g - 1);
    out.groups.append({QString::number(g) + QStringLiteral(" 年"),
                       QStringLiteral("S") + QString::number(((admission % 100) + 100) % 100).rightJustified(2, u'0'), 1});
  }
  return 0;
}

int BackupToukeiData(int kind, const QString& path) {
  return backup::WriteBackupList(path, kind, QStringLiteral("統計データのバックアップ"));
}

QString MaintenanceRefusal(const frame::Session& session) {
  if (session.terminalNumber != 0)
    return QStringLiteral("この処理はメイン端末でのみ実行できます。\nメイン端末で実行して下さい。");
  QStringList running;
  for (const frame::RunningProgram& p : frame::ReadAllKidouRecords()) {
    // Only terminal 0 gets this far, so this skips the main terminal's own programs, and start
    // menus (code 1) on any terminal.
    if (p.terminalNumber == session.terminalNumber || p.programCode == 1) continue;
    running.append(QStringLiteral("端末") + QString::number(p.terminalNumber) + QStringLiteral("：") + p.caption);
  }
  if (running.isEmpty()) return {};
  return QStringLiteral("他の端末でメニューが実行中です。他の端末を停止してから実行して下さい。\n") +
         running.join(u'\n');
}

bool HimokuPresent() {
  QStringList lines;
  if (platform::LoadTextLines(kHimokuPath, lines) < 0) return false;
  return !lines.isEmpty();
}

}  // namespace lx::datamente
