#pragma once
// The font dialog and the colour dialog. Scriptable like a box (Script.h): "Cancel", or the chosen value —
// a colour as "#rrggbb", a font as "<family>,<point size>" or, with its colour, "<family>,<point size>,#rrggbb"
// — recorded as a box with the dialog's caption and the text "[colour]" or "[font]".
#include <QColor>
#include <QFont>
#include <QStringList>

class QWidget;

namespace lx::ui {

// True when the user chose; *colour / *font then hold the choice (they start as the dialog's value).
bool ChooseColour(QWidget* owner, QColor* colour);
// With `colour` the font dialog also offers the font's colour ("色："), as the form library's font dialog does.
bool ChooseFont(QWidget* owner, QFont* font, QColor* colour = nullptr);

}  // namespace lx::ui
