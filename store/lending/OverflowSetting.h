#pragma once
// The overflow value of the lending statistics, shared by every terminal: \LXBASEGYO\LXI\kasi_overF.txt, one
// line holding 10, 20, 30, 50, 100, 200 or 250. Any other value, an empty or a missing file mean no limit
// (5000). While a limit is set, every day record summed is cleaned first (ClampKtoukeiOverflow,
// KtoukeiSums.h). The file is replaced whole (a new file renamed over it); the last terminal to save wins.
#include <QString>

namespace lx::store::lending {

inline const QString kOverflowSettingPath = QStringLiteral("\\LXBASEGYO\\LXI\\kasi_overF.txt");
inline constexpr int kNoOverflowLimit = 5000;

// The value of the file (LoadOverflowSetting).
int LoadOverflowSetting();
// Writes the value as the file's only line (SaveOverflowSetting); a value that is no limit value is written
// as 5000. 0 written; -1 the file cannot be written.
int SaveOverflowSetting(int value);
// True for 10, 20, 30, 50, 100, 200 and 250.
bool IsOverflowLimit(int value);

}  // namespace lx::store::lending
