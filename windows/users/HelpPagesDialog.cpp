#include "windows/users/HelpPagesDialog.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/HelpTextPage.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::userforms {

HelpPagesDialog::HelpPagesDialog(QWidget* parent, const QSize& size, const QList<std::pair<QString, QString>>& pages)
    : QDialog(parent), home_(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  resize(size);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  for (const auto& [caption, text] : pages) PageControl1->addTab(ui::HelpTextPage(text, PageControl1), caption);
  layout->addWidget(PageControl1, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  LX_NAME_CONTROLS(PageControl1);
}

void HelpPagesDialog::ShowPage(int page) {
  PageControl1->setCurrentIndex(qBound(0, page, PageControl1->count() - 1));
  // Opened from a modal dialog (説明を表示), it stands in front of that dialog and takes the clicks: it belongs
  // to the dialog while shown; otherwise to the window that made it.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = modal && modal != this && !isAncestorOf(modal) ? modal : home_.data();
  if (owner && parentWidget() != owner) {
    setParent(owner, windowFlags());
    // Back to its window when the dialog closes, so that it is not deleted with a dialog made for one use.
    if (owner != home_) owner->installEventFilter(this);
  }
  // Opened, it stands centred over the window it belongs to (and inside the screen).
  if (!isVisible()) {
    ui::CenterOver(this, owner);
    ui::KeepOnScreen(this);
  }
  show();
  raise();
  activateWindow();
}

bool HelpPagesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && watched != home_ && event->type() == QEvent::Hide) {
    watched->removeEventFilter(this);
    setParent(home_, windowFlags());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lx::userforms
