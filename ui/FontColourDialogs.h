#pragma once
// The font dialog and the colour dialog. Scriptable like a box (Script.h): "Cancel", or the chosen value —
// a colour as "#rrggbb", a font as "<family>,<point size>" — recorded as a box with the dialog's caption and
// the text "[colour]" or "[font]".
#include <QColor>
#include <QFont>

class QWidget;

namespace lx::ui {

// True when the user chose; *colour / *font then hold the choice (they start as the dialog's value).
bool ChooseColour(QWidget* owner, QColor* colour);
bool ChooseFont(QWidget* owner, QFont* font);

}  // namespace lx::ui
