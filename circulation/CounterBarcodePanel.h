#pragma once
// The rules of the counters' barcode-format panel (Pbarcodeformat): the formats in force and the tail rule
// for codes outside them, which acts at once and is written into the system settings as type 8.
#include <QString>

namespace lx::circulation {

struct CounterState;

inline const QString kSystemSettingsNotFoundText =
    QStringLiteral("システム設定ファイルが見つかりません!\n｛システム管理｝メニューで復原して下さい。");
inline const QString kSystemSettingsUpdatedText = QStringLiteral("システム設定データを更新しました。");
inline const QString kSystemSettingsLockedText =
    QStringLiteral("システム設定ファイルが他の端末で使用中です！\nもう一度お試し下さい。");
inline const QString kSystemSettingsNotWrittenText = QStringLiteral("システム設定データを更新できませんでした！");

// A click on one of the tail-rule boxes: `six` tells which box, `checked` its new state. Returns the new
// states of both boxes (the other one unchecked when this one is checked) and sets the running tail rule.
struct TailRuleBoxes {
  bool six = false;
  bool five = false;
};
TailRuleBoxes ClickTailRuleBox(CounterState& program, bool six, bool checked, TailRuleBoxes boxes);
// "設定登録": the system settings' type-8 line becomes "8,6", "8,5" or "8,0" (replacing the first type-8
// line or appended), under the settings lock. The message to show.
QString WriteTailRule(CounterState& program, const TailRuleBoxes& boxes);
// The texts of the panel's labels for the digit modes in force.
QString UserDigitModeName(int mode);
QString ItemDigitModeName(int mode);

}  // namespace lx::circulation
