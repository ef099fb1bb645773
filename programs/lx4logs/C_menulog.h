#pragma once
// The log settings editor's rules: the list of menu lines, the presets, the suspension and the save, all
// written through frame::RewriteLogSettings (under the lock "logenv").
//
// The column mask is the log writer's (frame/OpLog.h): position 1 time, 2 program code, 3 message (the call
// position), 4 event code, 5 detail, 6 computer name, 7 user name; position 8 is not read. The dialog's boxes
// are mapped onto it by their captions: box 1 "日付" (the log's file name, always on) has no position, box n
// (2 to 8: "時刻" … "起動ユーザー名") is position n − 1. The presets' "10111000" therefore records the time,
// the message, the event code and the detail, and leaves out the program code, the computer and the user.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"

namespace lx::logs {

struct LogPresetEntry {
  int code;
  const char* name;  // UTF-8
  bool maximum, recommended, minimum;
};
// The programs of the suite in the order the presets write them.
const std::array<LogPresetEntry, 47>& LogPresetTable();

enum class LogPreset { Maximum, Recommended, Minimum };
// "0,1" and one line per program of the preset.
QStringList LogPresetLines(LogPreset preset);

// The dialog's list as loaded: the four-field menu lines as they stand, and the suspension.
struct LogEnvList {
  QStringList items;
  bool suspended = false;
  QStringList loaded;  // the file's lines as read, for the save's merge
};
// 0 loaded; -1 the file is missing (logged 407009; the list untouched).
int LoadLogEnvList(frame::Session& session, LogEnvList& list);
// The "+" programs of the menu list as unmarked items "<code>,<name>,10000000,0". 0, or -1 when the menu list
// is missing (logged 407007; the list emptied).
int RebuildLogEnvFromMenuList(frame::Session& session, LogEnvList& list);

// The lines a save writes: "0,9" or "0,0", then every item of four fields with a code 1..999.
QStringList LogEnvSaveLines(const LogEnvList& list);
// Saves the list: under the lock the file is read again, the lines this dialog changed since it loaded
// replace theirs, and the switch line stands first. 0 written (logged 407006); -1 an empty list (nothing
// written); -2 not written (logged 407008); -999 the lock was not obtained.
int SaveLogEnvList(frame::Session& session, const LogEnvList& list);
// Writes a preset as the whole file (a suspension ends). 0 written (logged 407006), else negative.
int WriteLogPreset(frame::Session& session, LogPreset preset);
// Sets the switch line to "0,9" or "0,0" (inserted before the first line when there is none). 0 written
// (logged 407006); -3 the file is missing or empty (nothing written); other negatives as RewriteLogSettings.
int SetLogSuspension(frame::Session& session, bool suspended);

// The eight boxes of a mask (box 1 always on); the mask of eight boxes, position 8 kept from `oldMask`.
std::array<bool, 8> MaskBoxes(const QString& mask);
QString BoxesMask(const std::array<bool, 8>& boxes, const QString& oldMask);
// An item with a new mask and level: "<code>,<name>,<mask>,<level>".
QString MenuLogItem(const QStringList& fields, const QString& mask, const QString& level);

inline const QString kLogEnvUpdatedText = QStringLiteral("ログ設定ファイルを更新しました。");
inline const QString kLogEnvMissingText = QStringLiteral("ログ設定ファイルは未作成です！");

}  // namespace lx::logs
