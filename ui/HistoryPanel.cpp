#include "ui/HistoryPanel.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/ClickLabel.h"
#include "ui/WindowPlace.h"

namespace lx::ui {
namespace {

// Centres the panel over the window it belongs to each time it is shown, and closes it when that window is
// closed or hidden by the program (not when it is only minimised), so that it is never left on the screen alone.
class CentreWhenShown : public QObject {
 public:
  explicit CentreWhenShown(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panel_) {
      if (event->type() == QEvent::Show && panel_->parentWidget()) {
        QWidget* owner = panel_->parentWidget()->window();
        owner->installEventFilter(this);
        CenterOver(panel_, owner);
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
  memo->setMinimumSize(30 * memo->fontMetrics().horizontalAdvance(QChar(0x3042)),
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
