#pragma once
// The input mode a field asks of the input method: hiragana (names and titles), katakana (readings) or off
// (numbers and codes). Qt has no kana modes of its own: a kana field leaves the input method free and keeps
// its mode as the property "imeMode" (the platform's input method reads the field's hints only); a field
// with the input method off asks for direct Latin input.
class QWidget;

namespace lx::ui {

enum class ImeMode { Off, Hiragana, Katakana };

void SetImeMode(QWidget* field, ImeMode mode);
// The mode set on the field (Hiragana when none was set: the input method is free).
ImeMode ImeModeOf(const QWidget* field);

}  // namespace lx::ui
