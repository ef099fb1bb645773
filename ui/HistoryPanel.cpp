#include "ui/HistoryPanel.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/ClickLabel.h"
#include "ui/WindowPlace.h"

namespace lx::ui {
namespace {

// The panel's frame, centred over its window, moved beside the first of the window's other small windows shown
// that it would cover (to its right, left, below or above, the first place inside the work area that covers
// none of them), so that one never hides another. Left centred when no such place is free.
void BesideTheOthers(QWidget* panel, QWidget* owner) {
  QList<QRect> others;
  for (QWidget* w : owner->findChildren<QWidget*>())
    if (w != panel && w->isWindow() && w->windowType() == Qt::Tool && w->isVisible()) others << w->frameGeometry();
  const QMargins margins = FrameMargins(panel);
  const QRect frame(panel->pos(), panel->size().grownBy(margins));
  const QRect area = WorkArea();
  const auto free = [&](const QRect& f) {
    return area.contains(f) && std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(f); });
  };
  if (free(frame)) return;
  for (const QRect& o : others) {
    if (!o.intersects(frame)) continue;
    for (const QPoint at : {QPoint(o.right() + 1, frame.top()), QPoint(o.left() - frame.width(), frame.top()),
                            QPoint(frame.left(), o.bottom() + 1), QPoint(frame.left(), o.top() - frame.height())}) {
      if (!free(QRect(at, frame.size()))) continue;
      panel->move(at);
      return;
    }
  }
}

// Centres the panel over the window it belongs to each time it is shown, beside that window's other small windows,
// and closes it when that window is closed or hidden by the program (not when it is only minimised), so that it
// is never left on the screen alone.
class CentreWhenShown : public QObject {
 public:
  explicit CentreWhenShown(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panel_) {
      if (event->type() == QEvent::Show && panel_->parentWidget()) {
        QWidget* owner = panel_->parentWidget()->window();
        owner->installEventFilter(this);
        CenterOver(panel_, owner);
        BesideTheOthers(panel_, owner);
      }
    } else if (event->type() == QEvent::Hide && !event->spontaneous() && panel_->parentWidget() &&
               watched == panel_->parentWidget()->window()) {
      panel_->hide();
    }
    return false;
  }

 private:
  QWidget* panel_;
};

}  // namespace

void OpenAsWindow(QWidget* panel, const QString& title) {
  const bool hidden = panel->isHidden();
  panel->setWindowFlags(Qt::Tool);
  panel->setWindowTitle(title);
  new CentreWhenShown(panel);
  if (hidden) panel->hide();
}

void OpenAsHistoryWindow(QWidget* panel) { OpenAsWindow(panel, QStringLiteral("このメニューの更新履歴")); }

QFrame* UpdateHistoryPanel(QWidget* parent, const QString& notes) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), panel));
  layout->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), panel));
  auto* memo = new QPlainTextEdit(panel);
  memo->setObjectName(QStringLiteral("Mrireki"));
  memo->setReadOnly(true);
  memo->setPlainText(notes);
  // As wide as the notes' longest line (they are broken where they should be), at least 30 characters, at most
  // three quarters of the screen (longer lines wrap).
  int longest = 30 * memo->fontMetrics().horizontalAdvance(QChar(0x3042));
  for (const QString& line : notes.split(QLatin1Char('\n')))
    longest = std::max(longest, memo->fontMetrics().horizontalAdvance(line));
  const int edges = 2 * memo->frameWidth() + 2 * int(memo->document()->documentMargin()) +
                    memo->verticalScrollBar()->sizeHint().width() + 4;
  memo->setMinimumSize(std::min(longest + edges, WorkArea().width() * 3 / 4),
                       8 * memo->fontMetrics().lineSpacing() + 2 * memo->frameWidth() + 8);
  layout->addWidget(memo, 1);
  auto* close = new ClickLabel(QStringLiteral("このパネルを閉じる"), panel);
  close->setObjectName(QStringLiteral("LclosePrireki"));
  close->setLinkStyle();
  layout->addWidget(close, 0, Qt::AlignRight);
  QObject::connect(close, &ClickLabel::clicked, panel, &QWidget::hide);
  OpenAsHistoryWindow(panel);
  panel->hide();
  return panel;
}

}  // namespace lx::ui
