#pragma once
// The terminal settings program's project unit: its identity, the settings table of this PC's terminal
// settings file and the rules of the form, owned by main() and handed to the main form.
//
// The settings table holds the whole file C:\LX4LENV\ltanmatu.txt: row n the values of code n (0..199),
// cell 0 the first value after the code; an empty cell ends a row's values. Codes 100..199 are read but
// never written back.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "frame/WindowState.h"

namespace lx::tanmatu {

inline const QString kTanmatuCaption = QStringLiteral("LXBASEV4・端末設定");
inline const QString kLoginUserPath = QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi");
inline const QString kMenuRightsPath = QStringLiteral("\\LXBASEGYO\\LXI\\ninsyou.lxi");

inline const QString kSubTerminalInitialisedText =
    QStringLiteral("この端末をサブ端末として初期化しました。\n正しい端末番号に変更して下さい。");
inline const QString kMainTerminalReadonlyText = QStringLiteral("メイン端末が書き込み禁止の可能性があります。");
inline const QString kSavedText = QStringLiteral("端末設定を更新しました。");
inline const QString kLockRefusedText = QStringLiteral("排他抑制の為に更新できません！");
inline const QString kSaveFailedText = QStringLiteral("端末設定ファイルを書き込めませんでした！");

inline constexpr int kTableRows = 200;
inline constexpr int kTableCells = 10;

// Program code 6, single instance "lx4tanmatu006", window state lxz_tanmatu_1.
const frame::ProgramInfo& TanmatuProgramInfo();

struct TanmatuTable {
  std::array<std::array<QString, kTableCells>, kTableRows> cells;
  QString& At(int code, int cell) { return cells[static_cast<size_t>(code)][static_cast<size_t>(cell)]; }
  const QString& At(int code, int cell) const {
    return cells[static_cast<size_t>(code)][static_cast<size_t>(cell)];
  }
  // The integer value of cell 0 of `code`.
  int Int(int code) const;
  void Clear();
};

// What the three authentication labels show.
struct AuthenticationState {
  bool loginUserFile = false;  // "ユーザーファイル・確認済"
  bool menuRightsFile = false; // "認証ファイル・確認済"
  bool systemSwitch = false;   // "システム設定・認証有効": menus::SystemLoginOn
};

struct CTanmatu {
  frame::Session session;
  int startCode = 0;        // the start situation: 101, 110, 111, anything else the main terminal
  QString startFolder;      // the current folder at start
  TanmatuTable table;
  TanmatuTable loaded;  // the table as read at start (or at the last save): a save changes only what differs
  AuthenticationState authentication;
  int chosenSlot = 0;       // quick-start slot 1..12 chosen for the next list click, 0 none
  bool changed = false;

  void ReadCommandLine(const QStringList& arguments);
};

// The lines a missing file is created with for start situation `startCode`.
QStringList TanmatuDefaultSet(int startCode);

// Puts the accepted lines into the table: 2..10 fields, field 0 a code 0..199; a later line of a code
// overwrites the cells it has.
void ParseTanmatuLines(const QStringList& lines, TanmatuTable& table);

// Reads the file into the table (emptied first), creating C:\LX4LENV. A missing file is created from the
// default set of the start situation (no lock) and `createdMessage` gets the text to show. 0 read, 1 created,
// -1 the file could not be read or created (the table then holds the default set). Code 20 holds the switch as
// frame::TanmatuLoginOn reads it ("1" or "0").
int ReadTanmatuTable(CTanmatu& program, QString& createdMessage);

// Reads the authentication labels' state and the system settings (lock mode and wait, maker web, build
// check). 0, or -2 when the system settings file is missing.
int CheckAuthenticationState(CTanmatu& program);

// Writes the table back (codes 0..99 whose first cell is set, each value followed by a comma, up to the
// first empty cell) under the lock "ltanmatu" (lock mode above 0; owner the terminal number).
// 0 written, -1 lock not obtained (nothing written), -2 the file could not be written (the old file stays).
int SaveTanmatuTable(CTanmatu& program);

// The quick-start entries "<menu number>,<menu name>" of the menu list's lines that have more than two
// fields and "+" as field 1. Empty when the list is missing.
QStringList LoadQuickMenuList();
// The entry whose menu number is `menuNumber`, or an empty text.
QString MenuSlotCaption(const QStringList& entries, int menuNumber);
// Stores the menu number of `entry` as the value of slot `slot` (code 1..12).
void AssignMenuSlot(TanmatuTable& table, int slot, const QString& entry);

// Top page: the item of CBtoppage for the stored value (1 counts as 11; unknown values give item 0) and the
// value an item stores (empty text: the item is ignored).
inline const QStringList kTopPageItems = {
    QStringLiteral("0:簡単起動メニュー"), QStringLiteral("1:カテゴリーメニュー"), QStringLiteral("2:目的でメニューを検索"),
    QStringLiteral("11:蔵書管理"),       QStringLiteral("12:業務管理"),         QStringLiteral("13:事務管理"),
    QStringLiteral("14:システム管理"),   QStringLiteral("15:補助機能"),         QStringLiteral("16:簡単運用メニュー")};
int TopPageItem(const QString& value);
QString TopPageValue(const QString& itemText);

// Backup sets. The drive box items: "バックアップしない" and the present drive letters C..Z.
QStringList BackupDriveItems();
using WeekdayCells = std::array<QString, 7>;  // Monday .. Sunday
// The weekday drives of set 1..5 (code 61 + set), a stored "0" as an empty cell.
WeekdayCells BackupSetDrives(const TanmatuTable& table, int set);
// Fills the cells of weekday pattern `pattern` (the index of CBbksuke; outside 0..10 counts as 0) with
// `drive`; pattern 0 empties all seven.
void FillWeekdayPattern(WeekdayCells& cells, int pattern, const QString& drive);
// "このセットを有効にする": value 1 of code 22 = set; for sets 1..5 the seven cells as values 1..7 of code
// 61 + set, an empty cell as "0".
void ApplyBackupSet(TanmatuTable& table, int set, const WeekdayCells& cells);
// The set shown for the stored value 1 of code 22: 0..5 as it is, anything else 0. For set 0 values 2 and 3
// of code 22 become "0".
int ShownBackupSet(TanmatuTable& table);

// Touch gestures of the tab pages (touch mode only), by their ids.
enum Gesture {
  kGestureLeft = 1,
  kGestureRight = 2,
  kGestureUp = 3,
  kGestureDown = 4,
  kGestureCheck = 24,
  kGestureSemicircleLeft = 29,
  kGestureSemicircleRight = 30,
  kGestureChevronDown = 32,
};
struct GestureAction {
  bool close = false;    // check, chevron down
  int tab = -1;          // the page to turn to (right: next, left: previous, round)
  double scale = 0;      // semicircle right 1.2, left 0.8
};
GestureAction TabPageGesture(int gesture, int currentTab, int tabCount);
// The window `scale` times as wide and as high around its centre, not smaller than `minimum`.
frame::Bounds ScaledAroundCentre(const frame::Bounds& b, double scale, int minWidth, int minHeight);

}  // namespace lx::tanmatu
