#pragma once
// Colours and fonts as the layout files name them.
//
// Colours are the 32-bit colour values of the form library: red in the low byte, green in the second, blue
// in the third; negative values are system colours (the window colour for a background, the window text
// colour for text). Fonts are named; a name that is not installed is replaced by an installed face of the
// same kind from fonts-ipafont-gothic (the Windows "ＭＳ Ｐ明朝" and other Mincho faces by IPA P明朝, everything
// else by IPA Pゴシック), so the Japanese texts always print.
#include <QColor>
#include <QFont>
#include <QString>

namespace lx::ui {

QColor ColourOfValue(int value, bool background);
int ValueOfColour(const QColor& c);
// The font of that name and point size (a size of 0 or less: 9 points), sized in report pixels (96 to the
// inch) so that it scales with a page drawn in report pixels.
QFont ResolveFont(const QString& name, double pointSize, bool bold = false);

}  // namespace lx::ui
