/*
 * Reads, edits and writes the log settings: one switch line such as "0,9", then item lines of
 * code, name, mask and level. A dialog's edit runs from LoadLogEnvList through MaskBoxes,
 * BoxesMask and MenuLogItem to SaveLogEnvList, with LogEnvList carrying the state between them.
 * WriteLogPreset and SetLogSuspension bypass that list and change the file directly. Every write
 * goes through RewriteLogSettings, whose callback edits the lines, and a successful one is
 * recorded by LogUpdated.
 */
#include "C_menulog.h"

#include <QFileInfo>

#include "frame/LogSettings.h"
#include "frame/OpLog.h"
#include "frame/SettingsRewrite.h"
#include "menus/MenuCatalogue.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::logs {
namespace {

// Must stay equal to kLogsCode, since both feed EventCode for the same program.
constexpr int kCode = 407;

void LogUpdated(frame::Session& session) {
  frame::AppendOpLog(session, 0, frame::EventCode(kCode, 6), QStringLiteral("更新"), QStringLiteral("ログ設定を変更"));
}

// The field count matters as well as the "0": item lines have four fields and so never match.
bool IsSwitchLine(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  return f.size() == 2 && f[0] == QLatin1String("0");
}

}  // namespace

// The count 47 is part of the return type, so adding an entry means changing it in the declaration
// too. Names are UTF-8 bytes, which LogPresetLines decodes.
const std::array<LogPresetEntry, 47>& LogPresetTable() {
  static const std::array<LogPresetEntry, 47> table{{
      {1, "スタートメニュー", true, true, false},   {2, "学校設定", true, true, true},
      {3, "認証設定", true, true, false},           {5, "システム設定", true, true, true},
      {6, "端末設定", true, true, true},            {7, "個別館環境設定", true, true, false},
      {9, "図書館ダイアリー", true, false, false},  {10, "起動端末確認", true, false, false},
      {11, "排他制御管理", true, true, false},      {12, "WEBメッセージ", true, false, false},
      {13, "複本管理", true, true, false},          {16, "検索端末メニュー", true, true, false},
      {17, "多機能時計", true, false, false},       {101, "書誌登録", true, true, true},
      {102, "書誌検索", true, true, true},          {103, "蔵書目録資料", true, true, true},
      {104, "蔵書廃棄", true, true, true},          {105, "蔵書統計", true, true, true},
      {106, "蔵書点検", true, true, true},          {107, "一括書誌修正", true, true, true},
      {112, "インデックス辞書編集", true, true, false}, {201, "カウンター", true, true, true},
      {202, "貸出状況", true, true, true},          {203, "貸出統計", true, true, true},
      {204, "利用者管理", true, true, true},        {207, "相互貸借", true, true, false},
      {301, "予算管理", true, true, false},         {302, "発注帳簿管理", true, true, false},
      {401, "環境設定", true, true, true},          {402, "データメンテナンス", true, true, false},
      {403, "初期化", true, true, true},            {404, "メニュー管理", true, false, false},
      {405, "バックアップ", true, true, true},      {406, "データ復帰", true, true, true},
      {407, "ログ閲覧", true, false, false},        {408, "インデックス構築", true, false, false},
      {501, "インフォメーション", true, false, false}, {502, "WEB検索", true, false, false},
      {503, "データインポート", true, false, true}, {504, "データエクスポート", true, false, true},
      {506, "バーコード印刷", true, false, false},  {601, "簡単蔵書登録", true, true, true},
      {602, "簡単カウンター", true, true, true},    {603, "Jrインフォメーション", true, false, false},
      {604, "簡単利用者登録", true, true, true},    {605, "WEB検索", true, false, false},
      {606, "簡単貸出状況", true, true, true},
  }};
  return table;
}

QStringList LogPresetLines(LogPreset preset) {
  // Any switch value other than 9 reads back as not suspended, so writing a preset also ends a
  // suspension.
  QStringList lines{QStringLiteral("0,1")};
  const bool max = preset == LogPreset::Maximum;
  for (const LogPresetEntry& e : LogPresetTable()) {
    const bool in = max ? e.maximum : preset == LogPreset::Recommended ? e.recommended : e.minimum;
    if (!in) continue;
    // Code 101 has all three flags set, so it is in every preset: "101,書誌登録,11111111,2" for
    // Maximum and "101,書誌登録,10111000,1" for the other two.
    lines << QString::number(e.code) + QLatin1Char(',') + QString::fromUtf8(e.name) +
                 (max ? QStringLiteral(",11111111,2") : QStringLiteral(",10111000,1"));
  }
  return lines;
}

int LoadLogEnvList(frame::Session& session, LogEnvList& list) {
  QStringList lines;
  if (!QFileInfo::exists(platform::MapPath(frame::kLogSettingsPath)) ||
      platform::LoadTextLines(frame::kLogSettingsPath, lines) != 0) {
    frame::AppendOpLog(session, 1, frame::EventCode(kCode, 9), QStringLiteral("ログ設定リード失敗"), frame::kLogSettingsPath);
    return -1;
  }
  // Reset only after a successful read, so on failure the caller's list keeps its earlier
  // contents.
  list = LogEnvList{};
  // The untouched lines are kept as the baseline that SaveLogEnvList hands to MergeChangedLines.
  // Lines that are neither switch nor item survive only here.
  list.loaded = lines;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() == 2 && f[0] == QLatin1String("0")) list.suspended = f[1] == QLatin1String("9");
    else if (f.size() == 4) list.items << line;
  }
  return 0;
}

int RebuildLogEnvFromMenuList(frame::Session& session, LogEnvList& list) {
  // Emptied before the menu list is read, so after a failure there are no items and SaveLogEnvList
  // refuses with -1. The baseline and the suspended flag are left as they were, which lets a later
  // save still merge against the loaded file.
  list.items.clear();
  QStringList lines;
  if (menus::LoadMenuListLines(lines) != 0) {
    frame::AppendOpLog(session, 1, frame::EventCode(kCode, 7), QStringLiteral("メニューリストリードエラー"), QStringLiteral("不在"));
    return -1;
  }
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Only lines marked "+" with at least eight fields count. One starting "+,101,書誌登録" gives the
    // item "101,書誌登録,10000000,0".
    if (f.size() < 8 || f[0] != QLatin1String("+")) continue;
    list.items << f[1] + QLatin1Char(',') + f[2] + QStringLiteral(",10000000,0");
  }
  return 0;
}

QStringList LogEnvSaveLines(const LogEnvList& list) {
  QStringList lines{list.suspended ? QStringLiteral("0,9") : QStringLiteral("0,0")};
  for (const QString& item : list.items) {
    const QStringList f = platform::SplitCommaText(item);
    bool ok = false;
    const int code = f.value(0).toInt(&ok);
    // Items with a wrong field count or a code outside 1 to 999 are silently left out. Code 0 is
    // excluded because a leading "0" marks the switch line.
    if (f.size() == 4 && ok && code >= 1 && code <= 999) lines << item;
  }
  return lines;
}

int SaveLogEnvList(frame::Session& session, const LogEnvList& list) {
  // Refuses before the file is touched, so an empty list cannot wipe the stored items.
  if (list.items.isEmpty()) return -1;
  const QStringList after = LogEnvSaveLines(list);
  // The callback gets the lines to be rewritten and merges into them, using the loaded baseline
  // and the new lines, rather than simply replacing them.
  const int r = frame::RewriteLogSettings(session, [&](QStringList& lines) {
    lines = frame::MergeChangedLines(lines, list.loaded, after);
    // The switch line stands first, as the file has always had it.
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (IsSwitchLine(lines[i])) {
        const QString s = lines.takeAt(i);
        lines.prepend(s);
        // The loop has to end here, as the list was reordered under its index. SetLogSuspension
        // relies on this order, because it looks for the switch in the first line only.
        break;
      }
    return 0;
  });
  // Passed on unchanged and without a failure entry; other failures are logged and become -2.
  if (r == -999) return r;
  if (r != 0 || !QFileInfo::exists(platform::MapPath(frame::kLogSettingsPath))) {
    frame::AppendOpLog(session, 1, frame::EventCode(kCode, 8), QStringLiteral("ログ設定保存失敗"), frame::kLogSettingsPath);
    return -2;
  }
  LogUpdated(session);
  return 0;
}

int WriteLogPreset(frame::Session& session, LogPreset preset) {
  const int r = frame::RewriteLogSettings(session, [&](QStringList& lines) {
    // Replaces all lines, so earlier per-program masks and levels are lost.
    lines = LogPresetLines(preset);
    return 0;
  });
  if (r == 0) LogUpdated(session);
  return r;
}

int SetLogSuspension(frame::Session& session, bool suspended) {
  const int r = frame::RewriteLogSettings(session, [&](QStringList& lines) {
    // An empty file is refused, so it never ends up holding a switch line alone.
    if (lines.isEmpty()) return -3;
    const QString line = suspended ? QStringLiteral("0,9") : QStringLiteral("0,0");
    // Overwrites the switch whatever its value, so a preset's "0,1" becomes "0,9" or "0,0".
    // Without a switch in front, one is inserted and the items move down.
    if (lines.first().startsWith(QLatin1String("0,"))) lines.first() = line;
    else lines.prepend(line);
    return 0;
  });
  if (r == 0) LogUpdated(session);
  return r;
}

// Box 1 is always on and has no character in the mask; box b reads character b-2. "10111000"
// therefore turns on boxes 1, 2, 4, 5 and 6. Boxes beyond the end of a short mask stay off.
std::array<bool, 8> MaskBoxes(const QString& mask) {
  std::array<bool, 8> boxes{};
  boxes[0] = true;
  for (int box = 2; box <= 8; ++box) boxes[static_cast<size_t>(box - 1)] = mask.size() >= box - 1 && mask[box - 2] == QLatin1Char('1');
  return boxes;
}

// The reverse of MaskBoxes: boxes 2 to 8 give the first seven characters and box 1 is ignored. No
// box shows the eighth character, so it is carried over from the old mask, or is 0 if that was
// shorter. Clearing box 3 of "11111111" gives "10111111".
QString BoxesMask(const std::array<bool, 8>& boxes, const QString& oldMask) {
  QString mask;
  for (int box = 2; box <= 8; ++box) mask += boxes[static_cast<size_t>(box - 1)] ? QLatin1Char('1') : QLatin1Char('0');
  mask += oldMask.size() >= 8 && oldMask[7] == QLatin1Char('1') ? QLatin1Char('1') : QLatin1Char('0');
  return mask;
}

// Keeps the code and name and replaces the rest, giving the four-field form that LoadLogEnvList
// and LogEnvSaveLines accept. Missing fields become empty text, and an item without a code is then
// dropped on saving.
QString MenuLogItem(const QStringList& fields, const QString& mask, const QString& level) {
  return fields.value(0) + QLatin1Char(',') + fields.value(1) + QLatin1Char(',') + mask + QLatin1Char(',') + level;
}

}  // namespace lx::logs
