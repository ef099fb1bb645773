#pragma once
// The system settings program's project unit: its identity, the settings table holding the whole system
// settings file while the program runs, and the rules of its form (loading, saving, the barcode formats,
// the connection test and the lock-folder reset), owned by main() and handed to the main form.
//
// The settings table: row r holds the record of type r (0..199), cell j its field j, field 0 being the
// first value after the type. Loading puts an empty item as "0"; saving writes rows 0..99 whose field 0 is
// set, each field followed by a comma, fields 0..16, stopping before the first empty field.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "menus/WebBuildList.h"
#include "platform/Http.h"

namespace lx::sysset {

inline const QString kSyssetCaption = QStringLiteral("LXBASEV4・システム設定");
inline const QString kInitialisedText = QStringLiteral("システム設定ファイルを初期化しました。");
inline const QString kSavedText = QStringLiteral("更新しました。");
inline const QString kLockRefusedText = QStringLiteral("他の端末により排他抑制されました！");
inline const QString kSaveFailedText = QStringLiteral("システム設定ファイルを書き込めませんでした！");
inline const QString kReceiveFailedText = QStringLiteral("受信できませんでした!");
inline const QString kLockFolder = QStringLiteral("\\LXBASEGYO\\HAITA");

inline constexpr int kTableRows = 200;
inline constexpr int kTableCells = 20;
inline constexpr int kSavedRows = 100;
inline constexpr int kSavedCells = 17;

// Program code 5, single instance "lx4system005" (a second start ends silently), window state lxz_system_1.
const frame::ProgramInfo& SyssetProgramInfo();

struct SettingsTable {
  std::array<std::array<QString, kTableCells>, kTableRows> cells;
  QString& At(int type, int field) { return cells[static_cast<size_t>(type)][static_cast<size_t>(field)]; }
  const QString& At(int type, int field) const {
    return cells[static_cast<size_t>(type)][static_cast<size_t>(field)];
  }
  void Clear();
};

struct CSysset {
  CSysset();
  CSysset(const CSysset&) = delete;
  CSysset& operator=(const CSysset&) = delete;

  frame::ProgramInfo info;  // SyssetProgramInfo(), the build check switched off in a run that created the file
  frame::Session session;
  platform::HttpSession web;
  menus::HttpGet get;       // the maker's service over `web`
  SettingsTable table;
  SettingsTable loaded;     // the table as read at start (or at the last save): a save changes only what differs
  bool createdFile = false; // this run wrote the default set
  bool changed = false;
};

// Puts the lines of the file into the table (which is not emptied): empty lines skipped, the row is the
// integer value of item 0 (a non-numeric item gives row 0; rows outside 0..199 are skipped), item k goes to
// field k-1 (at most 20 fields), an empty item is stored as "0".
void ParseSystemLines(const QStringList& lines, SettingsTable& table);

// Reads the file into the (emptied) table, record 1's login switch as menus::SystemLoginSwitch reads it
// ("1" or "0"). 0 read, -2 missing, -1 present but unreadable.
int LoadSystemTable(SettingsTable& table);

// The lines a save writes.
QStringList SystemTableLines(const SettingsTable& table);

// Writes the table under the lock "lsysenv" (loaded lock mode above 0, retries = the session's wait count).
// 0 written, -999 lock not obtained (nothing written), -1 the file could not be written (the old file stays).
int SaveSystemTable(CSysset& program);

// Writes the default set into a missing file. 0 written, 1 it exists, -1 failure.
int WriteDefaultSystemFile();

// Record 6 as shown: "0".."3" that item, "4" item 0, anything else item 2.
int LookupDepthItem(const QString& field0);

// The wait count a choice of the wait box gives: its integer value limited to 1..30.
int ChosenWaitCount(const QString& text);

// Barcode formats. A layout is the fields 1.. of record 4 (total, then start/length pairs A, s, z) or of
// record 5 (total, then start/length pairs A, identification, s, y, u).
struct FormatExample {
  QString pattern;
  QString sample;
};
// Mode 0..4 of record 4: the layout fields 1..7 it sets (mode 4 keeps the total: an empty first entry).
QStringList RegistrationModeLayout(int mode);
// Mode 0..3 of record 5: the layout fields 1..11 it sets.
QStringList UserIdModeLayout(int mode);
// The fixed example of a standard or older mode (mode 4 / 3, the custom modes, give none).
FormatExample RegistrationModeExample(int mode);
FormatExample UserIdModeExample(int mode);
// The example of a custom layout (`layout` as RegistrationModeLayout gives it, values as texts). False when
// the total is below 5: the caller keeps what it showed.
bool RegistrationCustomExample(const QStringList& layout, FormatExample& example);
bool UserIdCustomExample(const QStringList& layout, FormatExample& example);
// The mode a loaded field 0 selects (unknown values: standard 10 digits, mode 0).
int RegistrationModeOf(const QString& field0);
int UserIdModeOf(const QString& field0);

// The connection test: GET <maker web base>lx4/qvnwebtest.txt. 0 received, negative when nothing came (no
// connection, a time-out, an error status).
int RunConnectionTest(const menus::HttpGet& get);

}  // namespace lx::sysset
