#pragma once
// The two settings files of the material list, shared by all terminals:
//
// \LXBASEGYO\LXI\資料抽出.csv, the extraction settings, seven comma lines keyed by their first field:
//   0  "0,1" entry mode, "0,0," number mode
//   1  kinds: 111 all kinds, else 1 books + 10 AV + 100 magazines (0 none)
//   2  budget item: "2,<match 0 code|1 name|2 both>,<code>,<name>"; code 0 and an empty name for all items
//   3  price basis 0 list price, 1 without tax, 2 with tax, 3 blank
//   4  withdrawn and missing materials: 1 extracted, 0 left out
//   8  1 extract again when the panel closes
//   9  1 materials of unknown kind or budget item are listed
// \LXBASEGYO\LXI\資料出力.csv, the output items, one line per output column in order: the two-digit item
// number, a comma and the item name; the one sort item has "A" (ascending) or "D" (descending) in front.
//
// Both are written whole under their own lock, to a new file renamed over the old one. CP932, CR LF.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::holdinglists {

inline const QString kExtractSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\資料抽出.csv");
inline constexpr char kExtractSettingsLock[] = "siryouset";
inline const QString kOutputItemsPath = QStringLiteral("\\LXBASEGYO\\LXI\\資料出力.csv");
inline constexpr char kOutputItemsLock[] = "siryououtset";

// The extraction-mode panel's saved part, with its design values.
struct ExtractSettings {
  bool entryMode = false;
  bool allKinds = true, tosyo = false, av = false, zassi = false;
  int budgetMatch = 0;              // 0 code, 1 name, 2 both
  QString budgetCode = QStringLiteral("0");
  QString budgetName;               // empty (with code "0"): all budget items
  int priceBasis = 0;
  bool takeWithdrawn = true;
  bool reextract = true;
  bool takeUnknown = false;
};

// The kinds value of the kind boxes: 111 when "全資料" is checked, else the sum of the chosen kinds.
int KindsValue(const ExtractSettings& s);

// The loader of the window's creation: applies the file's lines in order. Kinds are only checked (checking a
// kind unchecks "全資料", "111" checks "全資料" only); a budget line of fewer than four fields gives code "0"
// and name "--" and sets `budgetShort`. Line 0 is passed over. 0 applied; -1 no file; -2 five lines or
// fewer (nothing applied); -3 a line of fewer than two fields stopped the reading (the lines before it stay).
int LoadExtractSettings(ExtractSettings& s, bool* budgetShort = nullptr);
// The panel's restore after the loader: every line with two fields or more, line 0 (entry mode) included;
// kinds other than 111 set the three kind boxes exactly (a value of 0 leaves "全資料" as it was).
void ApplyExtractSettings(ExtractSettings& s);
// The seven lines the panel saves.
QStringList ExtractSettingsLines(const ExtractSettings& s);
// Writes them. 0 written; -1 not written (the old file stays); -999 the lock was not obtained.
int SaveExtractSettings(frame::Session& session, const ExtractSettings& s);

// The budget-item choice's text split into code and name: true for exactly two comma-text fields.
bool SplitBudgetChoice(const QString& text, QString& code, QString& name);

inline const QStringList kDefaultOutputItems = {QStringLiteral("01,登録番号"), QStringLiteral("02,タイトル")};
// The output items of the file: 0 loaded; -1 no file (`items` left as they are).
int LoadOutputItems(QStringList& items);
// 0 written; -1 not written (the old file stays); -999 the lock was not obtained.
int SaveOutputItems(frame::Session& session, const QStringList& items);

}  // namespace lx::holdinglists
