#pragma once
// Where the lending store keeps its files (all suite paths, mapped with platform::MapPath).
//
// Lending root: \LXBASEDAT, or \LXBASEGYO once the lending data has been moved there, which the marker file
// \LXBASEGYO\kasi_dir_idou.txt says (its content is not read). The lending root holds
//   KASIDASI\KASI_<n>     lending records                          (KasiRecord.h)
//   YOYAKU\               reservations and holds
//   hukuhon\              duplicate-copy groups
// Always under \LXBASEGYO, wherever the lending root is:
//   KASIDASI\KIROKU-A\<school year>\<month>.txt, KIROKU-B\...    lending history   (KirokuHistory.h)
//   KASIDASI\kasiinfo.<school year>                               lending summary   (Kasiinfo.h)
//   KASIDASI\<S|T|E><yy>\userkasi.lxi                             users' summaries  (Userkasi.h)
//   KASIDASI\KASIENV.csv                                          lending conditions (Kasienv.h)
//   KASIDASI\ENTYOU<year>                                         extension calendars (EntyouCalendar.h)
//   KASITOUKEI\<school year>\Ktoukei, ttk<n>                      lending statistics (LendingStatistics.h)
//
// Every program of the suite that reads or writes lending files takes the root from CheckKasiDirIdou and
// LendingRoot here.
#include <QDate>
#include <QString>

namespace lx::store::lending {

inline const QString kBusinessRoot = QStringLiteral("\\LXBASEGYO");
inline const QString kCollectionRoot = QStringLiteral("\\LXBASEDAT");
inline const QString kKasiDirIdouMarker = QStringLiteral("\\LXBASEGYO\\kasi_dir_idou.txt");
// The lending folder under \LXBASEGYO that never moves.
inline const QString kGyoKasidasi = QStringLiteral("\\LXBASEGYO\\KASIDASI");
inline const QString kKasitoukeiFolder = QStringLiteral("\\LXBASEGYO\\KASITOUKEI");

// 1 when the marker exists (the lending root is \LXBASEGYO), else 0. Programs read it once at start and keep
// the result as their lending-root flag.
int CheckKasiDirIdou();
// The lending root for a lending-root flag.
QString LendingRoot(bool moved);
QString KasidasiFolder(bool moved);  // <root>\KASIDASI
QString YoyakuFolder(bool moved);    // <root>\YOYAKU
QString HukuhonFolder(bool moved);   // <root>\hukuhon
QString SougoFolder(bool moved);     // <root>\KASIDASI\SOUGO: lending files of items borrowed from other libraries
QString KasiFilePath(bool moved, int fileNumber);

// tree 'A' or 'B'; the school year and the month of `date`.
QString KirokuFolder(QChar tree, int schoolYear);
QString KirokuFilePath(QChar tree, const QDate& date);
QString KasiinfoPath(int schoolYear);
QString KasitoukeiYearFolder(int schoolYear);
QString KtoukeiPath(int schoolYear);
QString TtkPath(int schoolYear, int fileNumber);
QString KasienvPath();
QString EntyouPath(int year);

// Native path of a suite path (platform::MapPath).
QString Native(const QString& suitePath);
// Creates a folder (and its parents) when missing; true when it exists afterwards.
bool EnsureFolder(const QString& suitePath);

// The two history file names that ResolveLendingFolders reports (the counter's Lkk0fnm and Lkk1fnm).
struct KirokuFileNames {
  QString treeA, treeB;
};
// Creates, each only when missing: <root>\KASIDASI, <root>\YOYAKU, \LXBASEGYO\KASITOUKEI, KIROKU-A and its
// school-year folder, KIROKU-B and its school-year folder (for `date`); gives the month's history files.
KirokuFileNames ResolveLendingFolders(bool moved, const QDate& date);

}  // namespace lx::store::lending
