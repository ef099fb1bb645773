/*
 * Keeps the two tail-rule boxes and the desk's rule number in step at each click, and stores the
 * choice in the system settings only when WriteTailRule is called. Two plain lookups give the
 * digit modes their display names.
 */
#include "circulation/CounterBarcodePanel.h"

#include "circulation/CounterSettings.h"
#include "frame/SystemSettings.h"

namespace lx::circulation {

// Ticking one box clears the other, and unticking sets the rule to 0. With five ticked, ticking
// six leaves six alone and rule 6.
TailRuleBoxes ClickTailRuleBox(CounterState& program, bool six, bool checked, TailRuleBoxes boxes) {
  int& rule = program.desk.barcode.tailRule;
  if (six) {
    boxes.six = checked;
    if (checked) boxes.five = false;
    rule = checked ? 6 : 0;
  } else {
    boxes.five = checked;
    if (checked) boxes.six = false;
    rule = checked ? 5 : 0;
  }
  return boxes;
}

QString WriteTailRule(CounterState& program, const TailRuleBoxes& boxes) {
  const QString value = boxes.six ? QStringLiteral("6") : boxes.five ? QStringLiteral("5") : QStringLiteral("0");
  // The whole file is read again and only the type-8 line changed, under the settings lock, so that
  // another terminal's change of another line is kept.
  const int r = frame::RewriteSystemRecord(program.session, 8, value);
  // Any other nonzero result is reported as not written.
  if (r == -2) return kSystemSettingsNotFoundText;
  if (r == -999) return kSystemSettingsLockedText;
  if (r != 0) return kSystemSettingsNotWrittenText;
  return kSystemSettingsUpdatedText;
}

QString UserDigitModeName(int mode) {
  switch (mode) {
    case 0: return QStringLiteral("標準10桁モード");
    case 1: return QStringLiteral("標準7桁モード");
    case 2: return QStringLiteral("V3互換6桁モード");
    case 3: return QStringLiteral("カスタム設定");
    default: return {};
  }
}

// Numbered differently from the user modes: custom is 4 here but 3 there.
QString ItemDigitModeName(int mode) {
  switch (mode) {
    case 0: return QStringLiteral("標準10桁モード");
    case 1: return QStringLiteral("標準7桁モード");
    case 2: return QStringLiteral("V3互換10桁モード");
    case 3: return QStringLiteral("V3互換6桁モード");
    case 4: return QStringLiteral("カスタム設定");
    default: return {};
  }
}

}  // namespace lx::circulation
