#include "ui/CutText.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include "ui/PanelSlide.h"

namespace lx::ui {

namespace {

QString NameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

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
    const QString name = NameOf(l);
    QString text = l->text();
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out << name + QLatin1Char('\t') + text + QLatin1Char('\t') +
               QStringLiteral("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(shown.width()).arg(shown.height());
  }
  return out;
}

namespace {

// The room QLineEdit leaves on each side of its text inside its contents rectangle.
constexpr int kSideMargin = 2;

// Where `e` draws its text when it has the size `size`: inside its frame, margins and text margins.
QRect EditTextRoom(const QLineEdit& e, const QSize& size) {
  QStyleOptionFrame option;
  option.initFrom(&e);
  option.rect = QRect(QPoint(0, 0), size);
  option.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &e) : 0;
  const QMargins m = e.textMargins();
  return e.style()->subElementRect(QStyle::SE_LineEditContents, &option, &e)
      .adjusted(m.left() + kSideMargin, m.top(), -m.right() - kSideMargin, -m.bottom());
}

}  // namespace

int LineEditWidthFor(const QLineEdit& e, const QString& sample) {
  const QSize probe(1000, e.height());
  return e.fontMetrics().horizontalAdvance(sample) + probe.width() - EditTextRoom(e, probe).width();
}

namespace {

// Sizes its field again whenever the field's font changes.
class WidthKeeper : public QObject {
 public:
  WidthKeeper(QLineEdit* e, QString sample, bool fixed) : QObject(e), edit_(e), sample_(std::move(sample)), fixed_(fixed) {
    e->installEventFilter(this);
    Apply();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && event->type() == QEvent::FontChange) Apply();
    return false;
  }

 private:
  void Apply() {
    const int w = LineEditWidthFor(*edit_, sample_);
    if (fixed_) edit_->setFixedWidth(w);
    else edit_->setMinimumWidth(w);
  }
  QLineEdit* edit_;
  QString sample_;
  bool fixed_;
};

}  // namespace

void KeepWidthFor(QLineEdit* e, const QString& sample, bool fixed) { new WidthKeeper(e, sample, fixed); }

QStringList CutLineEdits(const QWidget& window) {
  QStringList out;
  for (const QLineEdit* e : window.findChildren<QLineEdit*>()) {
    if (e->window() != &window || !e->isVisible()) continue;
    // What its panels and its window leave of the field, in the field's own coordinates.
    QRect shown = e->rect();
    bool ownedView = false;
    for (const QWidget* p = e->parentWidget(); p && !ownedView; p = p->parentWidget()) {
      ownedView = qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
                  qobject_cast<const QAbstractSpinBox*>(p) || p->property(kSlidingProperty).toBool();
      shown &= QRect(e->mapFrom(p, QPoint(0, 0)), p->size());
      if (p == &window) break;
    }
    if (ownedView) continue;
    const QRect room = EditTextRoom(*e, e->size());
    const QString text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
    const QSize needed(e->fontMetrics().horizontalAdvance(text), e->fontMetrics().height());
    // A field without a text needs only the height of a line (a narrow field kept for the focus is no cut).
    const bool textCut = (!text.isEmpty() && needed.width() > room.width()) || needed.height() > room.height();
    if (!textCut && shown == e->rect()) continue;
    QString shownText = text;
    shownText.replace(QLatin1Char('\t'), QLatin1Char(' '));
    out << NameOf(e) + QLatin1Char('\t') + shownText + QLatin1Char('\t') +
               (textCut ? QStringLiteral("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height())
                        : QStringLiteral("frame %1x%2 shown %3x%4")
                              .arg(e->width()).arg(e->height()).arg(std::max(shown.width(), 0)).arg(std::max(shown.height(), 0)));
  }
  return out;
}

}  // namespace lx::ui
