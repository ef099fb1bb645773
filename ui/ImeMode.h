#pragma once
// The input mode a field asks of the input method: hiragana (names and titles), katakana (readings) or off
// (numbers, codes and scan fields). The mode is kept as the field's property "imeMode".
//
// A field with the input method off takes its keys past the method (Qt::WA_InputMethodEnabled off, kept off
// whenever the field takes the focus), so a scanner's digits and Enter arrive as typed even while the method
// is on. A kana field has the method enabled and switches it on while it has the focus, through the
// controller of a running fcitx5 (its D-Bus interface), and back off when the focus leaves it for another
// field of the window unless it was on already; without fcitx5 the field keeps the hints only. Katakana
// asks for the same switch: the method's own kana mode is not reachable from outside.
class QWidget;

namespace lx::ui {

enum class ImeMode { Off, Hiragana, Katakana };

void SetImeMode(QWidget* field, ImeMode mode);
// The mode set on the field (Hiragana when none was set: the input method is free).
ImeMode ImeModeOf(const QWidget* field);

}  // namespace lx::ui
