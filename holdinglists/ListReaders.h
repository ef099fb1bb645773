#pragma once
// What the holdings lists read of the collection and its code tables besides the records themselves. The
// lists never write the collection.
#include <QString>
#include <QStringList>

namespace lx::holdinglists {

// The last registered material number of the control record \LXBASEDAT\Ebase. 0 read; -1 \LXBASEDAT
// missing; -2 Ebase missing; -3 cannot be read.
int ReadEbaseLastNumber(int& lastNumber);

// The numbers k of the existing files <folder>\<prefix><k> (k = 0..999, ascending), from one listing of the
// folder (names compared without regard to case, no leading zeros).
QList<int> ListNumberedFiles(const QString& suiteFolder, const QString& prefix);
// "Sentory<k>" / "Zentory<k>" for each existing place or entry file, ascending.
QStringList ListSentoryFiles();
QStringList ListZentoryFiles();
// The number of used record places over all place files (every place counted), -1
// when there is none; `files` gets the numbers of the existing place files, descending.
int CountUsedPlaces(QList<int>* files = nullptr);

// The choices of the catalogue window filled from the code tables \LXBASEGYO\LXI\<table>:
// budget items: "通算目録（全費目）" then "<code>,<name>" of every HIMOKU.csv line with two fields or more;
// 0, -1 missing, -2 empty. `lines` (optional) gets the table's lines.
int LoadHimokuItems(QStringList& items, QStringList* lines = nullptr);
// material kinds: "全資料", the separator, the SIRYOU.csv lines as they stand; 0, -1 missing.
int LoadSiryouItems(QStringList& items);
// acceptance kinds: "全種別", the separator, the SYUBETU.csv lines as they stand; 0, -1 missing, -2 empty.
int LoadSyubetuItems(QStringList& items, QStringList* lines = nullptr);
inline const QString kAllBudgetItems = QStringLiteral("通算目録（全費目）");
inline const QString kAllMaterialKinds = QStringLiteral("全資料");
inline const QString kAllAcceptKinds = QStringLiteral("全種別");
inline const QString kKindSeparator = QStringLiteral("------------------");

// The bookshop table MISE.csv as lines: 0 read with at least one line, -2 empty (lines emptied), -1 missing
// (lines left as they were).
int LoadMiseList(QStringList& lines);

}  // namespace lx::holdinglists
