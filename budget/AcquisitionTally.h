#pragma once
// The acquisition tally: every basic record of the collection with its holding record, counted per expense
// item, class and bookshop for one fiscal year (or, year 0, for the whole collection), with the books whose
// expense item, acquisition date, class or bookshop is unidentified listed by registration number. Each basic
// and holding record file is read once, whole.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace lx::budget {

struct TallyOptions {
  bool needNumber = false;    // CBznumNE "基本書誌に登録番号が無ければ未登録とする"
  bool needTitle = false;     // CBtitleBNE "基本書誌にタイトルが無ければ未登録とする"
  bool completeDates = true;  // CBukeireNP "不完全な受入年月日を補完して抽出"
};

struct TallyCell {
  qint64 count = 0;
  qint64 amount = 0;
};

struct TallyResult {
  QVector<TallyCell> items;    // index = expense-item code, 0 unidentified
  QVector<TallyCell> classes;  // 0 to 9, 10 unidentified
  QVector<TallyCell> shops;    // index = bookshop code, 0 unidentified
  qint64 counted = 0;
  int highestNumber = 0;
  // "<number>" and "<number>,//<value>" entries of the result panel's lists.
  QStringList numbers, unknownDates, unknownItems, unknownClasses, unknownShops;
};

// The fiscal year of an acquisition date text, 0 when unidentified (or outside 1950 to 2050).
int AcquisitionFiscalYear(const QString& text, bool completeDates);
// The class (0 to 9) of a class number, 10 when unidentified: "E…"/"C…" 7, "K" read as "0".
int ClassCodeOf(const QString& classNumber);
// The code of a "code:name" value (its leading integer, else the name looked up in `list`, 0 when none).
int CodeOfValue(const QString& value, const QStringList& list);

// TallyAcquisitions: `items` and `shops` are the code tables (their sizes bound the codes counted; a code
// beyond them is unidentified). `progress(position, maximum)` is called once per record file. 0.
int TallyAcquisitions(int year, const QStringList& items, const QStringList& shops, const TallyOptions& options,
                      TallyResult& result, const std::function<void(int, int)>& progress = {});

// The last material number of the control record. 0 read; -1 \LXBASEDAT missing; -2 Ebase missing; -3 not
// readable.
int ReadLastMaterialNumber(int& number);
// The basic record files present (numbers 0 to 999), from one listing.
QList<int> ListBsyosiFiles();

}  // namespace lx::budget
