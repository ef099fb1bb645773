#pragma once
// The lock manager's project unit: its identity, the lock grid and terminal table as data, the lock-name
// list and the lock settings, owned by main() and handed to the main form.
//
// \LXBASEGYO\LXI\HAITANAMELIST.csv (installed with the data, never written by the suite): one line per kind
// of lock, "<number>,<lock-file name pattern>,<any>,<explanation>"; lines of fewer than four fields are not
// read. The part of the pattern before its first "*" (without one: before its first "_H"; without either: the
// whole field) is the prefix a lock file's name begins with.
//
// A lock is live while its holder runs a program (frame/LockFolder.h); the grid marks it, "排他ロックを全て
// 解除" releases only the stale ones, and a live one is deleted only singly after a question naming its holder.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "frame/LockFolder.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::haitakanri {

inline const QString kHaitakanriCaption = QStringLiteral("LXBASEV4・排他制御管理");
inline constexpr int kHaitakanriCode = 11;
inline const QString kHaitaNameListPath = QStringLiteral("\\LXBASEGYO\\LXI\\HAITANAMELIST.csv");
inline constexpr int kLockRows = 500;
inline constexpr int kTerminals = 10;

inline const QString kLockGoneText = QStringLiteral("排他制御ファイル不在！");
inline const QString kDeleteCaption = QStringLiteral("削除の確認");
inline const QString kDeleteQuestion = QStringLiteral("指定した排他制御ファイルを削除します、よろしいか?");
inline const QString kReleaseCaption = QStringLiteral("排他制御ファイル初期化の確認");
inline const QString kReleaseQuestion = QStringLiteral("全ての排他制御ファイルを削除します?");
inline const QString kSavedText = QStringLiteral("設定を保存しました。");
inline const QString kNotSavedText = QStringLiteral("設定を保存できませんでした！");
inline const QString kRunningText = QStringLiteral("起動中");
inline const QString kIdleText = QStringLiteral("休止");

// Program code 11, single instance "lx4haitakanri000", window state lxz_haita_1.
const frame::ProgramInfo& HaitakanriProgramInfo();

struct HaitaNameEntry {
  QString number;
  QString prefix;
  QString explanation;
};
QString HaitaNamePrefix(const QString& pattern);
QList<HaitaNameEntry> LoadHaitaNameList();
// Field 1 of the first entry whose non-empty prefix begins `fileName`, else "???".
QString LockNumber(const QList<HaitaNameEntry>& list, const QString& fileName);
// The explanation of the first entry of that number (the number matched as a whole field).
QString LockExplanation(const QList<HaitaNameEntry>& list, const QString& number);

// Program names by code (0..999) from the menu list; empty names where there is none.
using ProgramNames = std::vector<QString>;

// One row of the terminal table.
struct TerminalRow {
  QString status;  // "起動中", "休止" or empty (no launch record)
  QString menus;   // "<number>:<name>/" for each program, in the record's lines sorted as text, each once
};
using TerminalTable = std::array<TerminalRow, kTerminals>;
TerminalTable ListRunningMenus(const ProgramNames& names);

// One row of the lock grid.
struct LockRow {
  QString number;
  QString name;
  QString holder;  // line 1, or "排他制御ファイル不在！"
  QString status;
  QString menus;
  bool live = false;  // the holder runs a program now
  frame::HaitaLockFile file;
};
// The lock files of the folder (names containing ".txt"), sorted as text, at most 500.
QList<LockRow> ListHaitaFiles(const QList<HaitaNameEntry>& list, const TerminalTable& terminals, int ownTerminal);

// The lock settings of record 3 as the window shows them: mode 0..3 (else 0), wait 1..30 (0 or less: 5).
// -2 when lsysenv.txt is missing (mode and wait stay -1), else 0.
struct LockSettings {
  int mode = -1;
  int wait = -1;
};
int ReadLockSettings(LockSettings& settings);
// Writes "3,<mode>,<wait>," (the wait as typed, 0 when it is not a number) under the lock "lsysenv" (lock
// mode read at start above 0), creating a missing file with the default set first (logged 011011). 0 written
// (logged 011002), -99 lock not obtained, -2 no type-3 line, -1 not written.
int SaveLockSettings(frame::Session& session, int mode, const QString& waitText);

// The question before deleting one lock: the plain one for a stale lock, one naming the holder and its
// programs for a live one.
QString DeleteQuestion(const LockRow& row);

struct CHaitakanri {
  frame::Session session;
  std::function<bool(QString& user, QString& password)> askLogin;
};

// The activity indicator: the character after `current` in "／", "｜", "＼", "―".
QString NextAnimeText(const QString& current);

}  // namespace lx::haitakanri
