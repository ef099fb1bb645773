/*
 * Turns a text into bars by way of a table of element patterns. PaintNw7 checks the text first,
 * measures it in narrow units, derives the narrow width from the box and then walks the same
 * patterns again to draw. Measuring and drawing must agree on element widths and gaps, or the
 * symbol would no longer sit centred between its quiet zones.
 */
#include "ui/Nw7.h"

#include <QPainter>

namespace lx::ui {

namespace {
constexpr double kWide = 2.5;
constexpr double kQuiet = 10.0;

// Seven elements each, bar first; 1 wide, 0 narrow.
const char* PatternText(QChar c) {
  switch (c.toUpper().unicode()) {
    case '0': return "0000011";
    case '1': return "0000110";
    case '2': return "0001001";
    case '3': return "1100000";
    case '4': return "0010010";
    case '5': return "1000010";
    case '6': return "0100001";
    case '7': return "0100100";
    case '8': return "0110000";
    case '9': return "1001000";
    case '-': return "0001100";
    case '$': return "0011000";
    case ':': return "1000101";
    case '/': return "1010001";
    case '.': return "1010100";
    case '+': return "0010101";
    case 'A': return "0011010";
    case 'B': return "0101001";
    case 'C': return "0001011";
    case 'D': return "0001110";
    // Null marks an unknown character: Nw7Pattern turns it into an empty list, IsNw7Text into
    // false.
    default: return nullptr;
  }
}
bool IsStartStop(QChar c) {
  const char16_t u = c.toUpper().unicode();
  return u >= 'A' && u <= 'D';
}
}  // namespace

QList<bool> Nw7Pattern(QChar c) {
  QList<bool> p;
  if (const char* t = PatternText(c)) {
    for (int i = 0; i < 7; ++i) p.append(t[i] == '1');
  }
  return p;
}

bool IsNw7Text(const QString& text) {
  if (text.size() < 2 || !IsStartStop(text.front()) || !IsStartStop(text.back())) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!PatternText(text[i])) return false;
    // Start/stop characters may stand only at the ends, so "a1b2a" is refused.
    if (i > 0 && i + 1 < text.size() && IsStartStop(text[i])) return false;
  }
  return true;
}

double Nw7Units(const QString& text) {
  double units = 0;
  for (const QChar c : text) {
    for (bool wide : Nw7Pattern(c)) units += wide ? kWide : 1.0;
  }
  return units + (text.size() - 1);
}

double Nw7Narrow(double width, const QString& text, double maxNarrow) {
  // For "a0a" the characters take 11.5 + 10 + 11.5 units and the gaps 2, together 35, or 55 with
  // quiet zones; a width of 110 then gives 2, if maxNarrow allows it.
  return std::min(maxNarrow, width / (Nw7Units(text) + 2 * kQuiet));
}

double Nw7WidthWithQuietZones(const QString& text, double narrow) { return (Nw7Units(text) + 2 * kQuiet) * narrow; }

bool PaintNw7(QPainter& painter, const QRectF& box, const QString& text, double maxNarrow) {
  if (!IsNw7Text(text) || box.width() <= 0 || box.height() <= 0) return false;
  const double units = Nw7Units(text);
  const double narrow = Nw7Narrow(box.width(), text, maxNarrow);
  // The box has a width by now, so this catches a maxNarrow of zero or less.
  if (narrow <= 0) return false;
  double x = box.left() + (box.width() - units * narrow) / 2;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QList<bool> p = Nw7Pattern(text[i]);
    for (int e = 0; e < 7; ++e) {
      const double w = (p[e] ? kWide : 1.0) * narrow;
      // Odd elements are spaces: nothing is drawn, but x still moves on.
      if (e % 2 == 0) painter.drawRect(QRectF(x, box.top(), w, box.height()));
      x += w;
    }
    x += narrow;
  }
  painter.restore();
  return true;
}

}  // namespace lx::ui
