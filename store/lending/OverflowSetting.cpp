/*
 * Loads and saves one shared number, passing it through the same list of limits both ways, so the
 * only other value returned or stored is 5000.
 */
#include "store/lending/OverflowSetting.h"

#include <QStringList>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::store::lending {

bool IsOverflowLimit(int v) { return v == 10 || v == 20 || v == 30 || v == 50 || v == 100 || v == 200 || v == 250; }

int LoadOverflowSetting() {
  QStringList lines;
  if (platform::LoadTextLines(platform::MapPath(kOverflowSettingPath), lines) < 0 || lines.isEmpty())
    return kNoOverflowLimit;
  // Just the first line is read; a file holding 40 loads as 5000, because 40 is not in the list.
  const int v = platform::FieldInt(lines.first());
  return IsOverflowLimit(v) ? v : kNoOverflowLimit;
}

int SaveOverflowSetting(int value) {
  if (!IsOverflowLimit(value)) value = kNoOverflowLimit;
  const QString native = platform::MapPath(kOverflowSettingPath);
  return platform::WriteFileAtomic(native, platform::EncodeLines({QString::number(value)})) ? 0 : -1;
}

}  // namespace lx::store::lending
