#pragma once
// The bibliographic data initialisation: a range of material numbers listed with what the collection files
// hold for each, rows marked, and the marked items returned to the unregistered state (blank basic and
// holding records, an empty entry slot, a freed place slot) through store::ClearRegisteredItems. An item
// that is lent or reserved is refused: its lending record stays at the place, which a later registration
// would otherwise take over with the loan.
//
// The list keeps its rows here, not in the grid's cells; the dialog draws the grid from it.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"

namespace lx::init {

inline constexpr int kSyosiRows = 1000;
inline constexpr int kSyosiColumns = 10;

inline const QString kMarkChosen = QStringLiteral("ﾚ");
inline const QString kUnregisteredWord = QStringLiteral("未登録");
inline const QString kSyosiWarningText = QStringLiteral(
    "書誌データの初期化を実行しようとしています。\nもしバックアップを行っていないなら\n"
    "ここで中断して、まず書誌データのバックアップを行って下さい。");
inline const QString kSyosiQuestion = QStringLiteral("選択した書誌ﾃﾞｰﾀを初期化します。\nよろしいか?");
inline const QString kSyosiQuestionCaption = QStringLiteral("書誌ﾃﾞｰﾀ初期化の確認");

// Refusals of the lending check (nothing of the item written).
inline constexpr int kSyosiItemLent = -11;
inline constexpr int kSyosiItemReserved = -12;
inline constexpr int kSyosiLendingLockRefused = -998;

// One row of the list (columns 0 to 9; column 7 is never filled).
struct SyosiRow {
  QString mark;      // 0: "ﾚ", empty, or the result mark
  int number = 0;    // 1: the material number; 0 for an empty row
  QString state;     // 2: registration words, the reason of a bad entry, or the result
  QString title;     // 3
  QString bookshop;  // 4
  QString budget;    // 5
  QString date;      // 6
  int placeFile = -1, placeRecord = -1;  // 8, 9: -1 when empty
  bool empty() const { return number == 0; }
  bool hasPlace() const { return placeFile >= 0 && placeRecord >= 0; }
  QString cell(int column) const;
};

// This program's reader of an entry slot, which creates nothing. 1 read (the slot has a record place); -1
// \LXBASEDAT missing, -2 \LXBASEDAT\ZENTORY missing, -3 the entry file missing, -4 cannot be opened, -5
// the slot cannot be read, -6 the slot has no record place. The state outside 0..3 is given as 4, the
// provisional flag outside 0..1 as 0.
int ReadZentorySlotForInit(int materialNumber, store::ZentorySlot& slot);
// Column 2 for a slot: "本登録"/"仮登録", "/", "未登録"/"登録"/"除籍"/"不明"/"登録ﾌﾗｸﾞ不正".
QString RegistrationStateWords(int provisional, int state);
// Column 2 for a failed read: "エントリー不正/" and the reason ("dir不在1" … "その他err"); "未登録" for -6.
QString EntryFaultWords(int code);
// The title: the value after "T1" of the first non-empty title field of a basic record text.
QString TakeTitleFromBsyosi(const QString& text);
// The bookshop (M), the budget item (Y) and the acceptance date (u) of a holding record text, the last
// field of each tag winning.
void TakeHoldingFieldsFromLsyosi(const QString& text, QString& bookshop, QString& budget, QString& date);

// The outcome of one processed row.
struct SyosiRowResult {
  int row = 0;
  int basic = 0, holding = 0, entry = 0, place = 0;
  int refused = 0;  // 0, a store refusal (store/collection/ItemClearing.h) or a lending refusal above
  bool failed() const { return refused != 0 || basic != 0 || holding != 0 || entry != 0 || place != 0; }
};
// Result word and mark of a row ("初期化成功"/"◎", "全て失敗"/"×", "ｴﾝﾄﾘｰ失敗"/"×e", "失敗"/"×?",
// "書誌失敗"/"×s", or the reason of a refusal with "×").
QString SyosiResultWord(const SyosiRowResult& r);
QString SyosiResultMark(const SyosiRowResult& r);
// Column 2 after a run: "初期化成功", the four "o"/"x" marks ("基o個x蔵o書o"), or the refusal's word.
QString SyosiResultState(const SyosiRowResult& r);
// The longest text column 2 can show after a run (for its width).
QString LongestSyosiResultText();
// The log line of the drop-down list: "<n>：<word>/<B>/<L>/<Z>/<S>".
QString SyosiLogLine(int number, const SyosiRowResult& r);

class SyosiList {
 public:
  SyosiList();

  const SyosiRow& row(int index) const { return rows_[index]; }  // index 0..999: data row index + 1
  int extracted() const { return extracted_; }
  int marked() const { return marked_; }

  // Empties every row and fills rows from `start` to `end` (start <= end), at most 1000; each entry file
  // and each record file is read once. The number of rows filled.
  int Extract(qint64 start, qint64 end);
  // Empties every row and the counts.
  void Clear();

  // A click on a row: nothing on a "未登録" row, otherwise the mark toggles.
  void Toggle(int index);
  void SelectAll();    // every filled row that is not "未登録"
  void DeselectAll();  // every filled row
  // The rows an initialisation takes: marked, not "未登録", with a record place.
  QList<int> RowsToInitialise() const;

  // Initialises the rows RowsToInitialise gives, in order: the lending record of each place is read under
  // the lock "counter<place file>" (the counters' lock of its lending file), held while the place file's
  // items are cleared. The rows' marks and column 2 show the results.
  QList<SyosiRowResult> Initialise(frame::Session& session);

 private:
  QList<SyosiRow> rows_;
  int extracted_ = 0;
  int marked_ = 0;
};

}  // namespace lx::init
