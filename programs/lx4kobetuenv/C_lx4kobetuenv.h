#pragma once
// The code table editor's project unit: its identity, the grid of the open table and the rules of its form
// (reading a table into the grid, the fixed rows, the next code, cleaning typed text, building the lines
// and writing the table under its lock), owned by main() and handed to the main form.
//
// A code table file (\LXBASEGYO\LXI\<file>, CP932, CR LF): one entry per line, its fields each followed by a
// comma ("<code>,<name>," or, for the bookshops, "<code>,<name>,<rate>,<discount>,<tax>,"). Lines follow the
// grid rows from row 1 down to the first row without a name; a line holds the cells from column 0 up to
// the first empty one.
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "frame/HaitaLock.h"
#include "frame/ProgramInfo.h"
#include "frame/SchoolSettings.h"
#include "frame/Session.h"
#include "platform/Http.h"

namespace lx::kobetuenv {

inline const QString kKobetuCaption = QStringLiteral("LXBASEV4・個別館データ設定");
inline const QString kHeadingText = QStringLiteral("個別館データのリストを作成します。");
inline const QString kLockRefusedText = QStringLiteral("排他制御により処理が抑制されました！");
inline const QString kFixedRowText = QStringLiteral("選択項目は、固定値のため変更できません！");
inline const QString kSavedText = QStringLiteral("変更を保存しました。");
inline const QString kSaveQuestion = QStringLiteral("変更を保存しますか？");
inline const QString kSaveCaption = QStringLiteral("保存の確認");
inline const QString kChooseTitle = QStringLiteral("項目を選択して下さい。");
inline const QString kChoiceStateTitle = QStringLiteral("個別館設定");
inline const QString kChooseExplanation = QStringLiteral("▼をクリックして、設定する個別館項目を指定して下さい。");
inline const QString kChoiceStateExplanation =
    QStringLiteral("▼をクリックして、設定する個別館項目を撰んで下さい。");

inline constexpr int kGridRows = 500;  // heading row 0 and rows 1..499
inline constexpr int kGridCols = 6;    // columns 0..5 are kept and written
inline constexpr int kTableCount = 9;

// Program code 7, single instance "lx4kobetuenv007" (a second start ends silently), window state
// lxz_kenv_1.
const frame::ProgramInfo& KobetuProgramInfo();

// What each table shows: its title, the heading of column 1 and its explanation (empty for table 9).
struct TableText {
  QString title;
  QString heading;
  QString explanation;
};
// Tables 1..9; nullptr for any other number.
const TableText* TableTextByNumber(int table);
// The discount-calculation and tax-fraction list items of the bookshop table.
QStringList SekisanItems();
QStringList SikiItems();

using Row = std::array<QString, kGridCols>;
using Grid = std::vector<Row>;  // kGridRows rows, row 0 the heading (unused here)

// The fixed names of a table's first rows: "購入" for table 2, "図書", "AV資料", "雑誌" for table 8.
QStringList FixedNames(int table);

// The table number of the command line: the decimal value of the first argument when it is 1..9, otherwise
// 0 (the table choice).
int TableNumberFromArguments(const QStringList& args);

struct CKobetuenv {
  CKobetuenv();
  CKobetuenv(const CKobetuenv&) = delete;
  CKobetuenv& operator=(const CKobetuenv&) = delete;

  frame::ProgramInfo info;
  frame::Session session;
  int table = 0;               // 0 none chosen, 1..9
  bool startedWithNumber = false;
  bool changed = false;
  int lastLoad = -1;           // negative: nothing loaded
  bool lockHeld = false;       // this program holds the open table's lock
  // Keeps the held lock fresh while the operator edits, so no other terminal takes it over as a lock of a
  // writer that died.
  std::unique_ptr<frame::HaitaLockKeeper> lockKeeper;
  Grid grid;
  Grid loaded;                 // the table as last read or written by this program
  bool webPriority = false;    // code 16 of the school settings is 1
  platform::HttpSession web;
};

// Text typed into a cell as the table can hold it: half-width commas, blanks and double quotes become their
// full-width forms and control characters are dropped, so a value never splits into more fields.
QString CleanCellText(const QString& text);

// Loads table program.table into the (cleared) grid, taking its lock when the lock mode is above 1.
// 0 loaded, -2 empty file, -1 missing file (empty table), -999 lock not obtained (nothing loaded).
// A missing table 2 or 8 is first created with its default lines.
int LoadCodeTable(CKobetuenv& program);

// Releases the open table's lock when this program holds it.
void ReleaseTableLock(CKobetuenv& program);

// Writes the fixed names into column 1 of the fixed rows.
void ApplyFixedRows(int table, Grid& grid);

// The row that receives the next code: the first row from `from` down with an empty name; its code cell is
// set to the highest code of rows 1.. above it plus 1. Returns the row (0 when every row is named).
int PrepareNextEntry(Grid& grid, int from = 1);

// The bookshop rows as they are saved: rate as its leading number, the two modes as list items.
void NormalizeMiseRows(Grid& grid);

// The lines a save writes for the grid (at most `maxFields` fields a line).
QStringList CodeTableLines(const Grid& grid, int maxFields = kGridCols);

// Saves the open table: fixed rows, bookshop normalisation, lines, written atomically under the table's lock
// (lock mode 2 or 3), the lock released afterwards, the result logged. Under the lock the file is read
// again: when another writer changed it since this program read it, the rows edited here are laid over the
// file's rows, so neither side's changes are lost. 0 written, -1 table number outside 1..9, -2 not written, -999 lock not obtained (nothing written).
int SaveCodeTable(CKobetuenv& program);

// Clears columns 1..4 and deletes KUMI.csv (table 7), under the table's lock where the lock mode asks for it
// (as SaveCodeTable). 0 done, -999 the lock is another terminal's (nothing changed).
int DeleteClassTable(CKobetuenv& program);

// The region table and the group's shared copy on the group service (school settings codes 13, 14, 16).
inline const QString kWebTiikiPath = QStringLiteral("C:\\LX4WEBTMP\\webtiiki.txt");
inline const QString kUploadTiikiPath = QStringLiteral("C:\\LX4WEBTMP\\TIIKI.txt");
inline const QString kNoGroupText = QStringLiteral("ユーザーグループ名は不明です!");

// Reads code 16 of the school settings into program.webPriority.
void ReadWebPriority(CKobetuenv& program);
// The group's copy: <address>user/<group name>_TIIKI.txt (the name percent-encoded).
QString GroupRegionAddress(const frame::Session& session);
// The upload page: <address>upldtiikifile.php?gpname=<group name> (the name percent-encoded).
QString RegionUploadAddress(const frame::Session& session);
// Fetches the group's copy into the work file and the (cleared) grid; a line goes to its row only when it
// splits into two or three fields. 0 read, -1 empty, -9 no group name, 9 the fetch or the work file failed.
// The table is then held without its lock. *lines (optional) gets the number of lines of the copy.
int DownloadGroupRegions(CKobetuenv& program, int* lines = nullptr);
// Writes the grid's lines (at most five fields) to C:\LX4WEBTMP\TIIKI.txt for the upload. 0 written, -9 no
// group name, -1 no line, -2 the file is not there afterwards.
int PrepareRegionUpload(CKobetuenv& program);

}  // namespace lx::kobetuenv
