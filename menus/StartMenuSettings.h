#pragma once
// The start menu's part of the terminal settings file C:\LX4LENV\ltanmatu.txt.
//
// Held as a grid of 200 rows by 20 columns: the row is the code, column 0 the code as text, columns 1..19 its
// values. Codes of the start menu:
//   0 terminal number   1..12 menus of the simple-launch buttons   19 touch mode   20 login on this terminal
//   21 top page (0 simple launch, 2 purpose page, 11..16 category page with tab 1..6)   22 backup set 0..5
//   23..25 kept for other programs   61 clock at start   62..66 drive plan of backup sets 1..5 (Monday..Sunday)
// Code 20 is read through the terminal file's one login reader and never written here: only the terminal
// settings program writes it. Every other code is kept (codes 0..99, at most ten values each). Other programs write their own codes of
// the same file while the start menu runs, so a save changes only the lines whose text differs from what the
// start menu last read or wrote, re-reading the file under the file's own lock "ltanmatu".
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "frame/Session.h"

namespace lx::menus {

inline const QString kStartTanmatuPath = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");
inline const QString kLocalSettingsFolder = QStringLiteral("C:\\LX4LENV");

inline constexpr int kLoginSwitchCode = 20;
inline constexpr int kGridRows = 200;
inline constexpr int kGridColumns = 20;

struct TanmatuGrid {
  std::array<std::array<QString, kGridColumns>, kGridRows> cells;
  // The line of each code 0..99 as the start menu last read (as it stands in the file) or wrote it; empty
  // when there was none.
  std::array<QString, 100> savedLines;
  QString& At(int row, int col) { return cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  const QString& At(int row, int col) const { return cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  QString Value(int code) const { return At(code, 1); }
  void Clear() {
    for (auto& r : cells) for (auto& c : r) c.clear();
    for (auto& l : savedLines) l.clear();
  }
  // The line that row `code` (0..99) writes, or an empty text when the row is empty.
  QString LineOf(int code) const;
};

struct StartMenuOptions {
  int terminalNumber = -1;
  int touchMode = 0;
  bool terminalAuthentication = false;
  bool fileUnreadable = false;  // the file is there but could not be read: defaults, nothing written back
  int topPage = 0;      // 0 simple launch, 1 category page, 2 purpose page
  int categoryTab = 1;  // 1..6
  int currentPage = 1;  // 1..8
  int backupSet = 0;
  bool backupDue = false;
  QChar backupDrive;
  QString backupLabel;     // Lbkup
  QString backupDriveLabel;  // Lbkdrv
  QString backupSchedule;  // hint of Lbkup
  bool clockAtStart = false;
  std::array<int, 12> buttons{};  // menu number of Bl01..Bl12, -1 keeps the button's design state
  bool backupVersionMessage = false;  // show "バックアップ設定が新バージョンになりました！…"
  bool changed = false;
  int saveResult = 0;  // of the write-back after repairs
};

// The set names: "しない", "セット１" .. "セット５".
QString BackupSetName(int set);

// mode 0: only the terminal number; mode 1: everything, with repairs and the write-back when changed.
// `startArgument` above 0 chooses the first page instead of code 21. `driveExists` tells whether a drive
// letter exists (the backup drive of the day). 0, or -1 when C:\LX4LENV (then created) or the file is missing.
// A file that is there but cannot be read (frame ReadTanmatuFile) gives 0 with `fileUnreadable`: the options
// of an empty file, the login on, and nothing written.
int LoadStartMenuSettings(frame::Session& session, int mode, int startArgument, TanmatuGrid& grid,
                          StartMenuOptions& options, const std::function<bool(QChar)>& driveExists);

// The lines the grid writes.
QStringList StartMenuSettingsLines(const TanmatuGrid& grid);
// Writes the rows that changed since the last reading or writing into the file (frame ReplaceTanmatuLines),
// code 20 never:
// lines of other codes, and lines other programs changed meanwhile that the start menu did not, stay.
// 0, -999 when the lock is not obtained (nothing written), -1 write failed.
int SaveStartMenuOptions(frame::Session& session, TanmatuGrid& grid);

// The value of code 21 that a top-page check box writes: page 1 "0", pages 2..7 "11".."16", page 8 "2".
QString TopPageCodeValue(int page);

}  // namespace lx::menus
