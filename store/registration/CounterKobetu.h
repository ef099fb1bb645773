#pragma once
// The per-library defaults of the counters' registration of unregistered books (the counter's and the simple
// counter's): the values their per-library dialog (counterwindow/TKobetuDialog.h) shows and edits, the code
// lists it picks them from, and their file \LXBASEGYO\LXI\個別館<n>.csv (the counters' fifteen tags;
// store/registration/KobetuDefaultsFile.h).
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"
#include "store/collection/TextUnits.h"

namespace lx::store {

inline const QStringList kDiscountFormulas = {QStringLiteral("0:税と一括計算"), QStringLiteral("1:切り捨て"),
                                              QStringLiteral("2:四捨五入")};
inline const QStringList kTaxFormulas = {QStringLiteral("0:切り捨て"), QStringLiteral("1:四捨五入")};
inline const QStringList kLoanStates = {QStringLiteral("0:可貸"), QStringLiteral("1:禁帯")};
inline const QStringList kWebPublications = {QStringLiteral("0:公開しない"), QStringLiteral("1:表示"),
                                             QStringLiteral("2:閲覧"), QStringLiteral("3:貸出")};
inline const QString kKobetuNotSavedText = QStringLiteral("設定を更新できませんでした！");

// The code lists (the counter's copies of the code tables), each with its default first item.
struct KobetuLists {
  QStringList mise, syubetu, himoku, betu, tana, kyouka, siryou;
  // Per listed shop, in list order: discount rate, discount formula, tax formula (0, 0, 0 for the first).
  QList<std::array<int, 3>> shopNumbers;
};

// One editable box: its text and the item selected (-1 none, or a typed text).
struct KobetuBox {
  QString text;
  int index = -1;
};

// The defaults as the dialog shows them.
struct KobetuValues {
  KobetuBox mise, wsiki, zsiki, syubetu, siryou, himoku, betu, tana, kyouka, kinka, syozou;
  // The rate fields show their up-down's position, 0, until they are emptied.
  QString wari = QStringLiteral("0"), szei = QStringLiteral("0"), ukey, tuika;
  KobetuValues() { kinka.text = QStringLiteral("可貸"); }
};

// The code lists: MISE (table 1), SYUBETU (2), HIMOKU (3), BETU (4), TANA (5), KYOUKA (6), SIRYOU (8).
// One list from its file: the default first item, then "<field 1>:<field 2>" of each line with at least
// `minFields` fields. 0 read, -1 the file is missing, -2 it has no line.
int LoadKobetuList(const QString& file, const QString& firstItem, int minFields, QStringList& list,
                   QList<std::array<int, 3>>* shopNumbers = nullptr);
// The list of table number n (1..6, 8) into `lists`.
int LoadKobetuListOfTable(int table, KobetuLists& lists);
void LoadAllKobetuLists(KobetuLists& lists);

// "呼出": the values of file n over `values`, as the file's lines say. 0, -1 the file is missing.
int LoadKobetuDefaults(int n, KobetuValues& values, const KobetuLists& lists);
// The fifteen lines "記憶" writes, in the file's order.
QStringList KobetuDefaultLines(const KobetuValues& values);
// "記憶": the lines into file n (only the counters' tags), logged 201057 or 201058 (the simple counter:
// 602023 or 602024). The message to show.
QString SaveKobetuDefaults(frame::Session& session, int n, const KobetuValues& values, bool simpleCounter = false);
// "表示初期化".
void ClearKobetuValues(KobetuValues& values);
// A shop chosen (its item index): its discount rate and formulas into the values.
void ChooseShop(KobetuValues& values, const KobetuLists& lists, int index);
// Today as "2024/6/10", the numbers without leading zeros.
QString TodaySlashText();
// The school year of a date text ("2016/3/31" gives 2015; "20160401" gives 2016); 0 when it is no date.
int SchoolYearOfDate(const QString& text);

}  // namespace lx::store
