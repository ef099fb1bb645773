#include "ui/CutText.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>

namespace lx::ui {

QStringList CutLabels(const QWidget& window) {
  QStringList out;
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (l->window() != &window || !l->isVisible() || l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->movie())
      continue;
    const int m = l->margin();
    const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
    // What the label shows of itself: the panels and the window around it may cut it off.
    // In a scroll area the label's own room counts: the view shows a part of what it holds by design.
    bool scrolled = false;
    for (const QWidget* p = l->parentWidget(); p && p != &window && !scrolled; p = p->parentWidget())
      scrolled = qobject_cast<const QAbstractScrollArea*>(p) != nullptr;
    const QRect shown = scrolled ? room : room & l->visibleRegion().boundingRect();
    // Nothing of it shown (under another control whole): not cut.
    if (shown.isEmpty()) continue;
    QSize needed;
    const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      if (l->wordWrap()) doc.setTextWidth(room.width());
      needed = QSize(int(doc.idealWidth() + 0.99), int(doc.size().height() + 0.99));
      if (l->wordWrap()) needed.setWidth(std::min(needed.width(), room.width()));
    } else {
      const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
      const QRect bounds(0, 0, l->wordWrap() ? room.width() : 1 << 20, 1 << 20);
      needed = l->fontMetrics().boundingRect(bounds, flags, l->text()).size();
    }
    if (needed.width() <= shown.width() && needed.height() <= shown.height()) continue;
    const QString name = l->objectName().isEmpty() ? QString::fromLatin1(l->metaObject()->className()) : l->objectName();
    QString text = l->text();
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out << name + QLatin1Char('\t') + text + QLatin1Char('\t') +
               QStringLiteral("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(shown.width()).arg(shown.height());
  }
  return out;
}

}  // namespace lx::ui
