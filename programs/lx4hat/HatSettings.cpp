/*
 * Reads, labels and writes the two order settings, the lookup switch and the input mode. The two
 * depend on each other when read, so the order of the lines in the file matters, and saving writes
 * them in the order that reading relies on.
 */
#include "HatSettings.h"

#include <QStringList>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::hat {

int ReadOrderSettings(OrderSettings& s) {
  QStringList lines;
  if (platform::LoadTextLines(kOrderSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("1")) {
      s.lookupOn = f[1] == QLatin1String("1");
      // Switched off, the ISBN-first mode stands until a mode line says otherwise.
      if (!s.lookupOn) s.inputMode = 3;
    } else if (f[0] == QLatin1String("2")) {
      // Mode 3 turns the lookup on even after a "1,0" line, and an unknown value falls back to
      // mode 0.
      if (f[1] == QLatin1String("1")) s.inputMode = 1;
      else if (f[1] == QLatin1String("2")) s.inputMode = 2;
      else if (f[1] == QLatin1String("3")) {
        s.inputMode = 3;
        s.lookupOn = true;
      } else s.inputMode = 0;
    }
  }
  return 0;
}

// A mode outside 0 to 3 is shown as the standard one, which keeps the index inside the table.
QString InputModeLabel(const OrderSettings& s) {
  static const char16_t* const kModes[] = {u"入力項目標準", u"入力項目簡易", u"入力項目詳細", u"入力項目 ISBN優先"};
  const int m = s.inputMode >= 0 && s.inputMode <= 3 ? s.inputMode : 0;
  return (s.lookupOn ? QStringLiteral("NDL利用する；") : QStringLiteral("NDL利用しない；")) + QString::fromUtf16(kModes[m]);
}

int SaveOrderSettings(frame::Session& session, const OrderSettings& s) {
  const bool locking = session.lockMode > 2;
  if (locking && frame::AcquireHaitaLock(session, QStringLiteral("hatenv"), session.terminalNumber, 1) != 1)
    return -999;
  // The switch line goes first: "1,0" sets mode 3 on reading, and the mode line after it puts the
  // real mode back.
  const QStringList lines{s.lookupOn ? QStringLiteral("1,1") : QStringLiteral("1,0"),
                          QStringLiteral("2,") + QString::number(s.inputMode)};
  const int rc = platform::SaveTextLines(kOrderSettingsPath, lines) == 0 ? 0 : -1;
  // Runs after a failed write too, so the lock call above always has its counterpart.
  if (locking) frame::AcquireHaitaLock(session, QStringLiteral("hatenv"), session.terminalNumber, 9);
  return rc;
}

}  // namespace lx::hat
