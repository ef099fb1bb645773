/*
 * Builds the program's description and carries out its start. CZtoukei::Start takes today's date,
 * writes the grid headings, loads the code tables, reads the control record and the year tallies,
 * and last fills the class grid from them. A missing settings file or cost-item table does not
 * stop it: the event is logged and a message is collected for the window. LineCounts and Axes read
 * what Start left behind, so they belong after it.
 */
#include "C_ztoukei.h"

#include <QFile>

#include "YearViews.h"
#include "frame/OpLog.h"
#include "frame/SchoolSettings.h"
#include "frame/WindowHints.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::ztoukei {

const frame::ProgramInfo& ZtoukeiProgramInfo() {
  // The static is built on the first call and reused afterwards, so the returned reference stays
  // valid for the rest of the run.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 105;
    i.fileName = QStringLiteral("lx4ztoukei");
    i.caption = kZtoukeiCaption;
    i.mutexName = QStringLiteral("lx4ztoukei105");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_ztoukei_1")};
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("Ｗｅｂマニュアルを見る");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    frame::UseWindowHints(i.helpItems);
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::WindowMenu,
                         frame::HelpItem::ProgramItems, frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

ZtoukeiDates MakeZtoukeiDates() {
  // The clock is read once, so the year, month, day and school year belong to the same day even
  // around midnight.
  const QDate today = platform::Now().date();
  ZtoukeiDates d;
  d.year = today.year();
  d.month = today.month();
  d.day = today.day();
  d.todayText = QStringLiteral("%1/%2/%3").arg(d.year).arg(d.month).arg(d.day);
  d.currentNendo = SchoolYearOf(d.year, d.month);
  d.yearChoices << kAllYearsText;
  // Both ends are included: a currentNendo of 2016 adds 2006 to 2016, eleven entries after 通算年度.
  for (int y = d.currentNendo - 10; y <= d.currentNendo; ++y) d.yearChoices << QString::number(y);
  return d;
}

int LoadCodeList(const QString& fileName, QStringList& lines) {
  lines.clear();
  if (platform::LoadTextLines(frame::CodeTablePath(fileName), lines) < 0) return -1;
  return lines.isEmpty() ? -2 : 0;
}

QStringList SiryouChoices(const QStringList& siryouLines) {
  QStringList out{QStringLiteral("全資料")};
  for (const QString& line : siryouLines) {
    const QStringList f = platform::SplitCommaText(line);
    // Shorter lines are left out, so an entry's position here can differ from its line's position
    // in the table.
    if (f.size() >= 2) out << f[0] + u',' + f[1];
  }
  return out;
}

CZtoukei::CZtoukei() { session.programCode = 105; }

QStringList CZtoukei::Start() {
  QStringList messages;
  dates = MakeZtoukeiDates();
  if (!QFile::exists(platform::MapPath(frame::kSchoolSettingsPath))) {
    frame::AppendOpLog(session, 1, QStringLiteral("105001"), QStringLiteral("学校設定ファイル不在！"),
                       QStringLiteral("－"));
    messages << QStringLiteral("学校設定ファイルが見つかりませんでした！");
  } else {
    WriteBunruiHeadings(bunrui);
  }
  // An empty table returns -2 and takes the same branch as a missing one, so WriteHimokuHeadings
  // gets at least one line.
  if (LoadCodeList(QStringLiteral("HIMOKU.csv"), himokuLines) < 0) {
    frame::AppendOpLog(session, 1, QStringLiteral("105001"), QStringLiteral("費目設定ファイル不在！"),
                       QStringLiteral("－"));
    messages << QStringLiteral("費目設定ファイルが見つかりませんでした！");
  } else {
    WriteHimokuHeadings(himoku, himokuLines);
  }
  LoadCodeList(QStringLiteral("SIRYOU.csv"), siryouLines);
  LoadCodeList(QStringLiteral("SYUBETU.csv"), syubetuLines);
  LoadCodeList(QStringLiteral("BETU.csv"), betuLines);
  LoadCodeList(QStringLiteral("MISE.csv"), miseLines);
  LoadCodeList(QStringLiteral("KYOUKA.csv"), kyoukaLines);
  collectionTotal = ReadEbaseForCheck(ebase);
  LoadZtoukeiTallies(tables, 0, false);
  // Has to come last: it needs the tallies just loaded and the school year set in the first step.
  ShowBunruiTable(bunrui, tables, dates.currentNendo);
  return messages;
}

TableLineCounts CZtoukei::LineCounts() const {
  TableLineCounts n;
  n.himoku = static_cast<int>(himokuLines.size());
  n.siryou = static_cast<int>(siryouLines.size());
  n.syubetu = static_cast<int>(syubetuLines.size());
  n.betu = static_cast<int>(betuLines.size());
  n.mise = static_cast<int>(miseLines.size());
  n.kyouka = static_cast<int>(kyoukaLines.size());
  return n;
}

AxisSources CZtoukei::Axes(const QStringList& kindItems) const {
  AxisSources a;
  // Row 0 of the grid holds the headings; column c becomes list index c - 1, the offset
  // SetKoumokuAxis counts from.
  for (int c = 1; c <= 11; ++c) a.bunruiHeadings << bunrui.at(0, c);
  for (int c = 1; c <= 51; ++c) a.himokuHeadings << himoku.at(0, c);
  a.kindItems = kindItems;
  return a;
}

}  // namespace lx::ztoukei
