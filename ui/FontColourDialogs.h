#pragma once
// The font dialog and the colour dialog. Scriptable like a box (Script.h): "Cancel", or the chosen value —
// a colour as "#rrggbb", a font as "<family>,<point size>" or, with its colour, "<family>,<point size>,#rrggbb"
// — recorded as a box with the dialog's caption and the text "[colour]" or "[font]".
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace lx::ui {

// A scripted "Show" shows the colour dialog (and the font dialog) all the same, for a hand to answer (a test's events, or the input
// script of a walk): the widget library's own dialog, named `name` (the form's name of its colour dialog),
// whose colour name field ("HTML:") takes a typed "#rrggbb" and whose OK button takes the colour.
inline constexpr char kShowDialogAnswer[] = "Show";

// True when the user chose; *colour / *font then hold the choice (they start as the dialog's value).
bool ChooseColour(QWidget* owner, QColor* colour, const QString& name = QString());
// With `colour` the font dialog also offers the font's colour ("色："), as the form library's font dialog does.
bool ChooseFont(QWidget* owner, QFont* font, QColor* colour = nullptr);

}  // namespace lx::ui
