/*
 * Holds the state behind the loans window and turns it into lists, letters and log entries.
 * LoadSettings comes first, since Collect needs its dates, classes and rootMoved; Collect then
 * fills totals, scan and grid. The scan's table stays whole, while grid is a narrowed and sorted
 * copy of it that carries the marks. ApplyFilter rebuilds grid from that table, ToggleTick changes
 * the marks in it, and the two writers read it, so an output follows the present choice, order and
 * marks.
 */
#include "C_ktien.h"

#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/lending/LendingPaths.h"

extern const char kLxBuildText[];

namespace lx::ktien {

const frame::ProgramInfo& KtienProgramInfo() {
  // Built once, on the first call; callers share this one object through the reference, so it has
  // to be complete when the lambda returns.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 606;
    i.fileName = QStringLiteral("lx4ktien");
    i.caption = kKtienCaption;
    i.mutexName = QStringLiteral("lx4ktien606");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{kKtienWindowState};
    // Events are logged behind the program code in three digits: start 1 under code 606 appears as
    // 606001, end 999 as 606999.
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.manualName = "N4";
    i.helpItems.downloadName = "N7";
    i.helpItems.resetName = "N13";
    i.helpItems.rememberName = "N14";
    i.helpItems.versionName = "N5";
    i.helpItems.order = {frame::HelpItem::Manual,       frame::HelpItem::Download,     frame::HelpItem::WindowMenu,
                         frame::HelpItem::Separator,    frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

void EnsureHistoryFolders(int schoolYear) {
  for (const QString& part : {QStringLiteral("KIROKU-A"), QStringLiteral("KIROKU-B")})
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + part + QLatin1Char('\\') +
                                            QString::number(schoolYear)));
}

QStringList KtienUserChoices(bool schoolRead, int gradeCount) {
  QStringList e{QStringLiteral("全利用者"), QStringLiteral("生徒")};
  // Without the school's grades the list ends here with two entries, and the staff entry is left
  // out too. With six grades read it has nine: the first two, six grades, then staff.
  if (!schoolRead) return e;
  // The grade-name table has 100 places; more grades than that are not offered.
  for (int g = 1; g <= qMin(gradeCount, 100); ++g)
    e << QStringLiteral("    ") + (g <= 12 ? QStringLiteral("%1年生").arg(g) : QString());
  e << QStringLiteral("職員");
  return e;
}

void CKtien::LoadSettings() {
  schoolRead = LoadSchoolGrades(schoolName, gradeCount) == 0;
  dates = MakeOverdueDates();
  EnsureHistoryFolders(dates.schoolYear);
  classes = LoadClassTable();
  rootMoved = store::lending::CheckKasiDirIdou() == 1;
  filter.schoolYear2 = dates.schoolYear2;
}

void CKtien::Log(int kind, const QString& event, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, event, message, frame::LogDetail(detail));
}

OpLogSink CKtien::LogSink() {
  return [this](int kind, const QString& e, const QString& m, const QString& d) { Log(kind, e, m, d); };
}

// Runs off the window's thread (see TMainForm::FormCreate), so it may change this object's data
// but must touch no widget.
void CKtien::Collect() {
  TotalsEvents events;
  events.allTime = events.schoolYear = events.writeFailed = QStringLiteral("606002");
  totalsResult = ShowKasiinfoTotals(session, totals, 0, LogSink(), events);
  ScanInput in;
  in.rootMoved = rootMoved;
  in.today = dates.today;
  in.classes = classes;
  in.simpleEdition = true;
  // Totals that say 9 against 5 scanned loans log 貸出残=9 and 実貸出=5; totals that were not read are
  // not compared.
  scan = CollectLoanStatus(in);
  // The count is compared with the totals; this program corrects nothing, so the log says only that they differ.
  if (totals.read && totals.record.ckasi != scan.currentLoanCount)
    Log(1, QStringLiteral("606002"), QStringLiteral("貸出状況取得"),
        QStringLiteral("不一致（貸出残=%1 実貸出=%2）").arg(totals.record.ckasi).arg(scan.currentLoanCount));
  filter.schoolYear2 = dates.schoolYear2;
  grid = GridOfTable(scan.table);
}

// Works from scan.table, not from the present grid, so rows hidden by an earlier choice can come
// back.
void CKtien::ApplyFilter(int sortKey, bool ascending) {
  filter.schoolYear2 = dates.schoolYear2;
  filter.ignoreCase = true;
  RefillLoanGrid(grid, scan.table, filter, sortKey, ascending);
}

void CKtien::ToggleTick(int r) { ToggleLoanTick(grid, r); }

QStringList CKtien::TotalsTexts() const {
  // Three empty texts keep the indexes 0 to 2 valid for the caller.
  if (!totals.read) return {QString(), QString(), QString()};
  return {QString::number(totals.record.kasirui), QString::number(totals.record.nkasi),
          QString::number(totals.record.ckasi)};
}

int CKtien::WriteOverdueList(int mode, const QString& path, const ListHead& head, bool selectedOnly, bool preview) {
  Log(0, QStringLiteral("606003"), QStringLiteral("貸出遅延一覧出力"), QString::number(mode) + QLatin1Char('/') + path);
  ListHead h = head;
  h.withReservations = false;
  return WriteListFile(path, OverdueListLines(grid, h, mode, selectedOnly, preview));
}

int CKtien::WriteReminderLetters(const QString& path, bool preview) {
  Log(0, QStringLiteral("606005"), QStringLiteral("督促状個別印刷"), path);
  return WriteListFile(path, TokusokuLines(grid, schoolName, dates.todayText, preview));
}

}  // namespace lx::ktien
