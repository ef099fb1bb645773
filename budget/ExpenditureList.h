#pragma once
// The expenditure list: the acquired books of a number range that match a fiscal year, expense item,
// bookshop, date range and material kinds, with their data from the holding and basic records, for paying a
// bookshop; its sorting, selection, outputs, and the processed marks that keep listed books off the next list.
//
// \LXBASEGYO\KAIKEI\kaikei<k>.txt (KaikeiMarkFile): 1000 lines, line j the number of times material
// k×1000+j+1 was recorded as listed ("0" never). A missing file is created exclusively (never over one another
// terminal made meanwhile) with 1000 lines "0"; a short file reads as if its missing lines were "0".
// Recording holds the lock "kaikei" whenever the lock mode asks for any lock, re-reads each file under it and
// replaces it through a new file renamed over it.
//
// \LXBASEGYO\LXI\会計抽出.csv: "1,<kinds>" (111 all, else 1 books + 10 AV + 100 magazines), "2,<re-extract>",
// "3,<unidentified kinds>".
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "frame/Session.h"

namespace lx::budget {

inline constexpr int kListColumns = 21;
inline constexpr int kListCap = 3000;
inline const QString kListCapText = QStringLiteral("一度に抽出できる資料は3000件までです！");

// The 21 captions of the list's columns.
const QStringList& ListCaptions();

struct ListRow {
  QStringList cells;  // kListColumns
  QString source;     // the cells joined by "," as extracted
  bool selected = true;
};

struct ExpenditureList {
  QVector<ListRow> rows;
  // The last extraction stopped at a material number of more than six digits ("蔵書番号が許容範囲外です！").
  bool numberOutOfRange = false;
};

struct ExtractRequest {
  int shopCode = 0, itemCode = 0;  // 0: no filter
  int start = 1, end = 0;          // material numbers
  int startDate = 0, endDate = 0;  // yyyymmdd; startDate 0: no date filter
  int year = 0;                    // fiscal year, 0 none
  QString itemName, shopName;      // the chosen entries' names
  bool books = true, av = true, magazines = true, unknownKinds = false;
  bool includeProcessed = false;   // "処理済みの資料も抽出"
  int highestBsyosiFile = 0;
};

// ParseListDate: yyyymmdd; -1 not a date form; -2 outside 20000101 to 20501212. *fiscal gets the fiscal year
// when one was read (else it is left).
int ParseListDate(const QString& text, int* fiscal = nullptr);
int ItemCodeOfRecord(const QString& value, int chosenCode, const QString& chosenName);
int ShopCodeOfRecord(const QString& value, int chosenCode, const QString& chosenName);
int MaterialKindOfRecord(const QString& value);
QString NormalisePrice(const QString& text);
// The name of a list entry: after its first ",", else after its first ":", else the whole text.
QString EntryName(const QString& entry);

// ExtractExpenditureList: the rows listed (every one selected), or -1 when the range starts beyond the
// collection or the scan met a material number of more than six digits (numberOutOfRange; the rows before it
// stay). `capped` is set when the 3000-row cap ended the list.
int ExtractExpenditureList(const ExtractRequest& request, ExpenditureList& list, bool* capped = nullptr,
                           const std::function<void(int)>& progress = {});

// Sorting: key rules of a column, the rows with their marks moved as whole rows.
enum class SortRule { Plain, Class, Year, Date, Raw };
QString SortKeyOf(const QString& value, SortRule rule);
QString SanitiseLine(const QString& text, int mode);
// Column 0 番号 (plain), 1 登録番号 (plain), 7 出版年 (year), 8 分類番号 (class), 15 受入日 (date), 19 原簿番号 (raw).
void SortExpenditureList(ExpenditureList& list, int column, bool descending);

// The count and price total of the selected rows (the purchase price, else the list price).
void SelectionTotals(const ExpenditureList& list, int& count, qint64& price);

// The output lines: the list's head and one line per selected row.
QStringList ExpenditureOutputLines(const ExpenditureList& list, const QString& itemText, const QString& shopText,
                                   const QString& printDate, bool printData, bool preview);

// The mark file of block k: 1000 lines (created exclusively when missing). 0; -1 could not be created or read.
int ReadMarkFile(int block, QStringList& marks);
// RecordListedItems: every selected row with 0 < number <= lastNumber counted once more. 0; -999 lock refused;
// -3 a mark file could not be read or written (the files written before it keep their counts).
int RecordListedItems(frame::Session& session, const ExpenditureList& list, int lastNumber);

struct KaikeiSettings {
  bool all = true, books = false, av = false, magazines = false;
  bool reextract = false, unknownKinds = false;
};
inline const QString kKaikeiSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\会計抽出.csv");
int LoadKaikeiSettings(KaikeiSettings& s);  // 0; -1 missing
int SaveKaikeiSettings(const KaikeiSettings& s);  // 0; -1 not written

}  // namespace lx::budget
