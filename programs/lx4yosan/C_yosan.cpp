#include "C_yosan.h"

#include <QFileInfo>

#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

extern const char kLxBuildText[];

namespace lx::yosan {

const frame::ProgramInfo& YosanProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 301;
    i.fileName = QStringLiteral("lx4yosan");
    i.caption = kYosanCaption;
    i.mutexName = QStringLiteral("lx4yosan301");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{kMainWindowState, kKaikeiWindowState};
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual,       frame::HelpItem::Download,
                         frame::HelpItem::WindowMenu,   frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

QString UpdateHistoryText() {
  return QStringLiteral("（７２）年度集計で、予算執行金額を集計する時、「購入価格」で集計\n"
                        "されていたのを、「税込受入価格」で集計するように修正しました。\n"
                        "（７０）購入計画の配分比率をプリセットできるようにしました。セット値は、\n"
                        "「小学校」「中学校」「高等学校」それぞれのSLA標準値です。");
}

int WriteLines(int mode, const QString& path, const QStringList& lines) {
  const QString target = mode == 1 ? platform::MapPath(kPrintDataPath) : path;
  if (target.trimmed().isEmpty()) return -1;
  if (mode == 1) platform::MakeFolders(QFileInfo(target).absolutePath());
  return platform::SaveTextLines(target, lines) == 0 ? 0 : -1;
}

void CYosan::Prepare() {
  const QDate today = platform::Today();
  todayText = QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month()).arg(today.day());
  printDate = todayText;
  InitTables(tables);
  tables.currentYear = FiscalYearOf(today);
  tables.selectedYear = tables.currentYear;
  yearEntries = QStringList{QStringLiteral("通算累計")};
  for (int y = tables.currentYear - 9; y <= tables.currentYear; ++y) yearEntries << QString::number(y);
  MakeBudgetFolders(tables.currentYear);
  LoadItemTable(tables.items);
  LoadShopTable(tables.shops);
  PlaceCodeTables(tables);
  lastNumberResult = ReadLastMaterialNumber(lastMaterialNumber);
  bsyosiFiles = ListBsyosiFiles();
  LoadHaibunFile(tables.targets);
  ShowTargets(tables);
  LoadMaterialTable(tables.materials);
  LoadAcquisitionTable(tables.acquisitions);
}

int CYosan::YearOfEntry(int index) const { return index <= 0 ? 0 : index + tables.currentYear - 10; }

int CYosan::ReadYear(int year) {
  ClearYearNumbers(tables);
  PlaceCodeTables(tables);
  QStringList lines;
  const int rc = ReadYearFile(YearFile::Yosan, year, lines);
  tables.seenYosan = rc == 0 ? lines : QStringList();
  if (rc == 0) PlaceYosan(tables, lines);
  return rc;
}

int CYosan::ReadClassesAndShops(int year) {
  QStringList lines;
  const int b = ReadYearFile(YearFile::Bunrui, year, lines);
  tables.seenBunrui = b == 0 ? lines : QStringList();
  if (b == 0) PlaceBunrui(tables, year, lines);
  const int m = ReadYearFile(YearFile::Mise, year, lines);
  tables.seenMise = m == 0 ? lines : QStringList();
  if (m == 0) PlaceMise(tables, lines);
  return b == 0 && m == 0 ? 0 : -1;
}

namespace {

int Save(CYosan& p, YearFile kind, int year, const QStringList& lines, QStringList& seen) {
  const int rc = WriteYearFile(p.session, kind, year, lines, seen);
  if (rc == 0) ReadYearFile(kind, year, seen);
  return rc;
}

}  // namespace

int CYosan::SaveYosan(int year) { return Save(*this, YearFile::Yosan, year, YosanLines(tables), tables.seenYosan); }
int CYosan::SaveBunrui(int year) { return Save(*this, YearFile::Bunrui, year, BunruiLines(tables), tables.seenBunrui); }
int CYosan::SaveMise(int year) { return Save(*this, YearFile::Mise, year, MiseLines(tables), tables.seenMise); }

void CYosan::Tally(int year, const TallyOptions& options) {
  TallyAcquisitions(year, tables.items, tables.shops, options, tally);
  ApplyTally(tables, year, tally);
  UpdateBudgetTotals(tables, year);
  UpdateClassTotals(tables);
}

}  // namespace lx::yosan
