#pragma once
// NW-7 (Codabar) bars drawn by our own code, so no barcode font is needed.
//
// Every character is seven elements, bar and space in turn beginning with a bar, each narrow or wide;
// characters are separated by a narrow space. The data characters are 0-9 - $ : / . + and the start and stop
// characters A B C D (written a b c d as well). Wide elements are 2.5 times the narrow width, within the
// 2 to 3 the symbology allows. The suite frames a number by "a" as start and stop character and adds no
// check digit: "a0000000123a".
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace lx::ui {

// The element pattern of one character: seven flags, true for a wide element; empty for a character the
// symbology does not have.
QList<bool> Nw7Pattern(QChar c);
// True when every character of `text` can be drawn, and it begins and ends with a start/stop character.
bool IsNw7Text(const QString& text);
// The width of the symbol in narrow units (wide = 2.5, the gaps between characters 1).
double Nw7Units(const QString& text);

// The narrow width with which `text` and its quiet zones fit `width`, but no wider than `maxNarrow`; and the
// width of the symbol with its quiet zones (ten narrow units each side) at a narrow width.
double Nw7Narrow(double width, const QString& text, double maxNarrow);
double Nw7WidthWithQuietZones(const QString& text, double narrow);

// Draws `text` as bars into `box`, centred, with the narrow width chosen so that the symbol and a quiet
// zone of ten narrow units on each side fit the box, but no wider than `maxNarrow`. False when the text
// cannot be drawn (nothing is drawn then).
bool PaintNw7(QPainter& painter, const QRectF& box, const QString& text, double maxNarrow);

}  // namespace lx::ui
