/*
 * Holds the run-wide state of the lending statistics program and the index conversions that its
 * windows build their selectors on. The entry lists and the functions that turn an entry index
 * into a month or period code belong together: the code relies on positions, so an entry inserted
 * in one place shifts the meaning of the others. ReadSchoolGrades fills the school shape, which
 * SumDays and RankUsers then hand to the lending store. The dates, overflow value and school shape
 * therefore have to be set before the first sum or ranking is asked for.
 */
#include "C_ktoukei.h"

#include <QDir>

#include "frame/SchoolSettings.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/OverflowSetting.h"

extern const char kLxBuildText[];

namespace lx::ktoukei {

using namespace store::lending;

const frame::ProgramInfo& KtoukeiProgramInfo() {
  // Built once, at the first call; later calls return a reference to the same object.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 203;
    i.fileName = QStringLiteral("lx4ktoukei");
    i.caption = kKtoukeiCaption;
    i.mutexName = QStringLiteral("lx4ktoukei203");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_ktoukei_1"), QStringLiteral("lxz_ktoukei_2")};
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("ホームページのマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.manualName = "N5";
    i.helpItems.downloadName = "N8";
    i.helpItems.windowMenuName = "N18";
    i.helpItems.resetName = "N19";
    i.helpItems.rememberName = "N20";
    i.helpItems.versionName = "N6";
    i.helpItems.resetHint = QStringLiteral("ウィンドウサイズを規定値に戻します。");
    i.helpItems.rememberHint = QStringLiteral("変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::WindowMenu,
                         frame::HelpItem::ProgramItems, frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

KtoukeiDates MakeKtoukeiDates(const QDate& today) {
  KtoukeiDates d;
  d.year = today.year();
  d.month = today.month();
  d.day = today.day();
  d.todayText = QStringLiteral("%1/%2/%3").arg(d.year).arg(d.month).arg(d.day);
  d.schoolYear = SchoolYearOf(today);
  // School-year order counted from April: April gives 4 - 3 = 1, December 9, January 1 + 9 = 10
  // and March 12. The result is an index into MonthEntries, whose entry 0 is the whole year.
  d.monthEntry = d.month >= 4 ? d.month - 3 : d.month + 9;
  return d;
}

QStringList MonthEntries() {
  return {QStringLiteral("年間"), QStringLiteral("４月"), QStringLiteral("５月"), QStringLiteral("６月"),
          QStringLiteral("７月"), QStringLiteral("８月"), QStringLiteral("９月"), QStringLiteral("10月"),
          QStringLiteral("11月"), QStringLiteral("12月"), QStringLiteral("１月"), QStringLiteral("２月"),
          QStringLiteral("３月")};
}

QStringList PeriodEntries() {
  QStringList e = MonthEntries();
  e[0] = QStringLiteral("年間･今年度");
  // The added first entry pushes April from index 1 to index 2, which is why PeriodOfEntry uses
  // other offsets than MonthOfEntry.
  e.prepend(QStringLiteral("通算"));
  return e;
}

int MonthOfEntry(int i) {
  if (i <= 0 || i > 12) return 0;
  // Entry 9 gives 12; entry 10 would give 13, so it wraps to 10 - 9 = 1, January.
  return i + 3 > 12 ? i - 9 : i + 3;
}

int PeriodOfEntry(int i) {
  if (i <= 0) return 99;
  if (i == 1) return 88;
  // Entry 2 gives April and entry 10 December; entry 11 would give 13 and wraps to 1. There is no
  // upper check here, so the index must come from PeriodEntries.
  return i + 2 > 12 ? i - 10 : i + 2;
}

QStringList UserGroupEntries(int grades) {
  QStringList e{QStringLiteral("全利用者"), QStringLiteral("一般利用者"), QStringLiteral("職員"), QStringLiteral("全生徒")};
  // Grade g lands at index g + 3, behind the four fixed groups.
  for (int g = 1; g <= std::min(grades, kMaxGrades); ++g) e << QString::number(g) + QStringLiteral(" 年");
  return e;
}

int CheckMonthDay(const QString& text, int& month, int& day) {
  if (text.trimmed().isEmpty()) return 1;
  const int v = platform::FieldInt(text);
  // "0405" is read as 405, giving month 4 and day 5. Empty text leaves both outputs untouched,
  // while codes 2 and 3 return with them already written. The day is checked against 31 in
  // whichever month, so "0231" passes.
  month = v / 100;
  day = v % 100;
  if (month < 1 || month > 12) return 2;
  if (day < 1 || day > 31) return 3;
  return 0;
}

CKtoukei::CKtoukei() {
  session.programCode = 203;
  programFolder = QDir::currentPath();
}

int CKtoukei::ReadSchoolGrades() {
  QStringList lines;
  if (platform::LoadTextLines(platform::MapPath(frame::kSchoolSettingsPath), lines) < 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Short lines are skipped, and when a key comes twice the later line wins.
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) schoolNumber = f[1];
    else if (f[0] == QLatin1String("1")) schoolName = f[1];
    else if (f[0] == QLatin1String("2")) shape.grades = platform::FieldInt(f[1]);
    else if (f[0] == QLatin1String("3")) shape.classes = platform::FieldInt(f[1]);
  }
  return 0;
}

int CKtoukei::LoadTotals() { return ReadKasiinfoTotals(dates.schoolYear, shownTotals); }

int CKtoukei::SumDays(int year, int userGroup, int firstDay, int lastDay, ClassGroupTable& table) const {
  // Copies for the clamping function, so that it does not reach back into this object while the
  // days are summed.
  const int value = overflowValue;
  const SchoolShape s = shape;
  return SumKtoukeiDays(KtoukeiPath(year), userGroup, firstDay, lastDay, shape,
                        [value, s](QByteArray& r) { ClampKtoukeiOverflow(r, value, s); }, table);
}

std::vector<UserRow> CKtoukei::RankUsers(int year, int userGroup, int period, bool* ok) const {
  std::vector<UserFolderRef> folders;
  const bool valid = UserRankingFolders(userGroup, year, shape, folders);
  if (ok) *ok = valid;
  std::vector<UserRankEntry> entries;
  for (const auto& f : folders) CollectUserkasiFile(f, period, entries);
  SortUserEntries(entries);
  return UserRowsOf(entries, schoolNumber, UserPositions::Sequential);
}

}  // namespace lx::ktoukei
