#include "ui/HistoryPanel.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/ClickLabel.h"

namespace lx::ui {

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
  // Three lines, the rest scrolled: the panel opened in the window's layout does not make the window taller
  // than the screen, and one floating over the window asks that room for its memo.
  memo->setFixedHeight(3 * memo->fontMetrics().lineSpacing() + 2 * memo->frameWidth() + 8);
  memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(memo);
  auto* close = new ClickLabel(QStringLiteral("このパネルを閉じる"), panel);
  close->setObjectName(QStringLiteral("LclosePrireki"));
  close->setLinkStyle();
  layout->addWidget(close, 0, Qt::AlignRight);
  QObject::connect(close, &ClickLabel::clicked, panel, &QWidget::hide);
  panel->hide();
  return panel;
}

}  // namespace lx::ui
