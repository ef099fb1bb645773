#pragma once
// The operation-log events of the shared circulation code that the two counter editions log under codes
// and texts of their own. The desk logs through its edition's table (CirculationDesk::codes()); an event with
// an empty code is one that edition does not log.
#include <QString>

namespace lx::circulation {

struct LogEvent {
  int kind = 8;
  const char* code = "";     // empty: not logged
  const char* message = "";  // UTF-8
  QString Code() const { return QString::fromLatin1(code); }
  QString Message() const { return QString::fromUtf8(message); }
};

struct CounterLogCodes {
  LogEvent returnStart;     // a single return begins: the place
  LogEvent returnData;      // the single return's place, borrower and kind
  LogEvent returnRecord;    // a single return's record write: its result
  LogEvent returnSummary;   // the borrower's summary after a single return
  LogEvent returnTotals;    // the school's totals after a single return
  LogEvent returnEnd;       // the single return's end
  LogEvent returnSetEnd;    // an item added to the return list
  LogEvent historyLine;     // the history line of a lend or return: its result, "(1)" lend or "(0)" return
  LogEvent lookupRecordFailed;  // registration from a web lookup: the records could not be written
  LogEvent lookupEntryFailed;   // registration from a web lookup: the entry could not be written
  LogEvent emptyRecordFailed;   // registration of a book without data: the records
  LogEvent emptyEntryFailed;    // registration of a book without data: the entry
  bool returnTotalsNameBorrower = false;  // the totals' detail goes on "//" and the borrower's ID
  bool returnRecordNamesPlace = false;    // the record's detail goes on "//", place file, "/", place record
  // A registration failure's detail is the write's status (a book without data: the material number, "/"
  // and the status for its entry) instead of the material number.
  bool registrationDetailIsStatus = false;
};

inline const CounterLogCodes kFullCounterLogCodes{
    .returnStart = {8, "201068", "④返却処理実行:開始"},
    .returnData = {9, "201069", "処理：データ"},
    .returnRecord = {9, "201070", "貸出記録結果"},
    .returnSummary = {9, "201071", "貸出残変更:再計算"},
    .returnTotals = {9, "201072", "貸INFO更新:返却"},
    .returnEnd = {8, "201073", "返却処理実行:終了"},
    .returnSetEnd = {8, "201025", "返却処理セット：終了"},
    .historyLine = {8, "", ""},
    .lookupRecordFailed = {1, "201014", "書誌登録記録エラー"},
    .lookupEntryFailed = {1, "201015", "蔵書エントリー記録エラー"},
    .emptyRecordFailed = {1, "201012", "書誌登録記録エラー"},
    .emptyEntryFailed = {1, "201013", "蔵書エントリー記録エラー"},
    .returnTotalsNameBorrower = false,
    .returnRecordNamesPlace = false,
    .registrationDetailIsStatus = false,
};

inline const CounterLogCodes kSimpleCounterLogCodes{
    .returnStart = {8, "", ""},
    .returnData = {9, "", ""},
    .returnRecord = {8, "201026", "貸出記録結果"},
    .returnSummary = {8, "602028", "userkasi記録結果"},
    .returnTotals = {8, "602029", "Kasiinfo記録結果"},
    .returnEnd = {8, "", ""},
    .returnSetEnd = {8, "", ""},
    .historyLine = {8, "201025", "貸記録(AB)結果"},
    .lookupRecordFailed = {1, "602014", "書誌登録記録エラー"},
    .lookupEntryFailed = {1, "602015", "蔵書エントリー記録エラー"},
    .emptyRecordFailed = {1, "201012", "書誌登録記録エラー"},
    .emptyEntryFailed = {1, "201013", "蔵書エントリー記録エラー"},
    .returnTotalsNameBorrower = true,
    .returnRecordNamesPlace = true,
    .registrationDetailIsStatus = true,
};

}  // namespace lx::circulation
