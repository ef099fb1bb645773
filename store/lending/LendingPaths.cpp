/*
 * Builds the suite paths of the lending files and creates the folders they need. Paths that move
 * with the lending data take the flag `moved` and start from LendingRoot, while the history,
 * summary, statistics, conditions and calendar paths start under \LXBASEGYO whatever the flag. The
 * path builders return suite paths, so a caller maps the result with Native before using it on
 * disk; EnsureFolder and CheckKasiDirIdou do that mapping themselves.
 */
#include "store/lending/LendingPaths.h"

#include <QFileInfo>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/lending/LendingDate.h"

namespace lx::store::lending {

QString Native(const QString& suitePath) { return platform::MapPath(suitePath); }

bool EnsureFolder(const QString& suitePath) {
  const QString native = Native(suitePath);
  if (QFileInfo(native).isDir()) return true;
  return platform::MakeFolders(native);
}

// Existence alone decides, so an empty marker, or even a folder of that name, gives 1.
int CheckKasiDirIdou() { return QFileInfo::exists(Native(kKasiDirIdouMarker)) ? 1 : 0; }

QString LendingRoot(bool moved) { return moved ? kBusinessRoot : kCollectionRoot; }
QString KasidasiFolder(bool moved) { return LendingRoot(moved) + QStringLiteral("\\KASIDASI"); }
QString YoyakuFolder(bool moved) { return LendingRoot(moved) + QStringLiteral("\\YOYAKU"); }
QString HukuhonFolder(bool moved) { return LendingRoot(moved) + QStringLiteral("\\hukuhon"); }
QString SougoFolder(bool moved) { return KasidasiFolder(moved) + QStringLiteral("\\SOUGO"); }
QString KasiFilePath(bool moved, int fileNumber) {
  return KasidasiFolder(moved) + QStringLiteral("\\KASI_") + QString::number(fileNumber);
}

QString KirokuFolder(QChar tree, int schoolYear) {
  return kGyoKasidasi + QStringLiteral("\\KIROKU-") + tree + QLatin1Char('\\') +
         QString::number(schoolYear).rightJustified(4, QLatin1Char('0'));
}
// The month is not padded: April ends in "\4.txt", December in "\12.txt". ForEachHistoryLend in
// LoanCountCheck.cpp joins the same names itself, so the two must change together.
QString KirokuFilePath(QChar tree, const QDate& date) {
  return KirokuFolder(tree, SchoolYearOf(date)) + QLatin1Char('\\') + QString::number(date.month()) +
         QStringLiteral(".txt");
}
QString KasiinfoPath(int schoolYear) {
  return kGyoKasidasi + QStringLiteral("\\kasiinfo.") + QString::number(schoolYear);
}
QString KasitoukeiYearFolder(int schoolYear) {
  return kKasitoukeiFolder + QLatin1Char('\\') + QString::number(schoolYear).rightJustified(4, QLatin1Char('0'));
}
QString KtoukeiPath(int schoolYear) { return KasitoukeiYearFolder(schoolYear) + QStringLiteral("\\Ktoukei"); }
QString TtkPath(int schoolYear, int fileNumber) {
  return KasitoukeiYearFolder(schoolYear) + QStringLiteral("\\ttk") + QString::number(fileNumber);
}
QString KasienvPath() { return kGyoKasidasi + QStringLiteral("\\KASIENV.csv"); }
QString EntyouPath(int year) { return kGyoKasidasi + QStringLiteral("\\ENTYOU") + QString::number(year); }

// One date supplies the school year of both trees and the month of both files, so the names
// returned lie in the folders made here.
KirokuFileNames ResolveLendingFolders(bool moved, const QDate& date) {
  const int year = SchoolYearOf(date);
  EnsureFolder(KasidasiFolder(moved));
  EnsureFolder(YoyakuFolder(moved));
  EnsureFolder(kKasitoukeiFolder);
  EnsureFolder(KirokuFolder(QLatin1Char('A'), year));
  EnsureFolder(KirokuFolder(QLatin1Char('B'), year));
  return {KirokuFilePath(QLatin1Char('A'), date), KirokuFilePath(QLatin1Char('B'), date)};
}

}  // namespace lx::store::lending
