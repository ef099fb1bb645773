#pragma once
// The launched-menu monitor's project unit: its identity, the terminal grid as data and the rules of the
// form, owned by main() and handed to the main form.
//
// The grid is built from the launch records \LXBASEGYO\KIDOU\kidoumenu<0..9>.txt (frame/KidouRecord.h) and
// the menu names of \LX4\Bin\lx4menulist.csv; requests go to the terminals' close-request files
// (frame/CloseRequests.h).
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "frame/CloseRequests.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::kidoutan {

inline const QString kKidoutanCaption = QStringLiteral("LXBASEV4・起動メニュー一覧");
inline constexpr int kKidoutanCode = 10;
inline constexpr int kOwnTerminal = 0;  // the monitor records itself on the main terminal
inline constexpr int kTerminals = 10;
inline constexpr int kFirstProgramRow = 2;
inline constexpr int kGridRows = 99;  // rows 0..98: header, status, programs
inline const QString kMenuListPath = QStringLiteral("\\LX4\\Bin\\lx4menulist.csv");
inline const QString kStartWindowStatePath = QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_start1.txt");

inline const QString kRunningText = QStringLiteral("起動中");
inline const QString kIdleText = QStringLiteral("休止中");
inline const QString kMainTerminalText = QStringLiteral("メイン端末には、シャットダウンコードの送信はできません！");
inline const QString kNotRecordedText = QStringLiteral("このメニューの起動を記録できませんでした！");
inline const QString kTanmatuCreatedText =
    QStringLiteral("この端末の端末設定ファイルを初期化しました。\n設定変更は｛端末設定｝で行って下さい。");
inline const QString kRequestNotWrittenText = QStringLiteral("コマンドを送信できませんでした！");

// Program code 10, single instance "lx4kidoutanmatu000" (a second start ends silently), window state
// lxz_kidoutan_1.
const frame::ProgramInfo& KidoutanProgramInfo();

// The terminal settings written when the PC has none.
QStringList KidoutanTanmatuDefaultSet();

// Menu names by menu number 0..999: the third field of each menu-list line of more than three fields whose
// second and third fields are not empty, under the number of the second; entry 0 "　　休止". 0, or -1 when
// the menu list is missing (only entry 0 is then set).
using MenuNames = std::vector<QString>;
int LoadMenuNames(MenuNames& names);
QString MenuName(const MenuNames& names, int number);

// One launch-record line the grid shows.
struct KidouEntry {
  int number = 0;
  QString caption;
  bool blanked = false;  // "起動情報削除" emptied its cell
};

// One known terminal: a column of the grid.
struct TerminalColumn {
  int terminal = 0;
  bool running = false;  // the launch record has a line
  QList<KidouEntry> entries;
};

// A launch-record line is shown when it splits into exactly two fields (comma-text rule: a caption with a
// blank splits further) and its first field begins with a number other than 0.
bool IsShownKidouLine(const QString& line);

// The grid of all known terminals (those whose launch record exists), in terminal order. Empty lines and a
// line equal to the one before it are passed over (never the first line); then the shown lines are taken.
QList<TerminalColumn> ReadTerminalGrid();

// The text of a cell: row 0 "端末 <n>", row 1 "起動中"/"休止中", program rows "<number>:<menu name>" (empty
// when blanked or past the entries).
QString CellText(const QList<TerminalColumn>& grid, const MenuNames& names, int column, int row);

// The selection made by a click on a cell.
struct Selection {
  bool valid = false;
  int terminal = -1;
  frame::CloseRequest request;
};
enum class ClickResult { Cleared, MainTerminal, Unchanged, Selected };
// Rules of a click at (column, row): an empty cell clears the selection; the status cell of column 0 is the
// main terminal's (refused, cleared); "休止中" and the header change nothing; "起動中" prepares the shutdown of that
// terminal; a program cell prepares the close of that program.
ClickResult ClickCell(const QList<TerminalColumn>& grid, const MenuNames& names, int column, int row,
                      Selection& selection);

// Appends the selected request to the terminal's close-request file. The result of AppendCloseRequest.
int SendSelectedRequest(frame::Session& session, const Selection& selection);
// The message after a request was sent.
QString RequestSentText(const Selection& selection);

// Writes the launch records back as the grid shows them: under the launch-record lock each record is read
// again, and its lines that the grid does not show (empty, repeated, not of two fields, menu 0) and those
// whose cell was blanked go; a line another program wrote meanwhile stays. 0 done, -999 a lock was not
// obtained, -1 a record could not be written.
int RewriteKidouRecords(frame::Session& session, const QList<TerminalColumn>& grid);

// The activity indicator: the character after `current` in "／", "｜", "＼", "―".
QString NextAnimeText(const QString& current);

}  // namespace lx::kidoutan
