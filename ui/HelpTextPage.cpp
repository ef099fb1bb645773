/*
 * Places a word-wrapped label over a whole page widget, top-aligned because a label taller than
 * its text would otherwise centre it vertically.
 */
#include "ui/HelpTextPage.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace lx::ui {

QWidget* HelpTextPage(const QString& text, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(text, page);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(label, 1);
  return page;
}

}  // namespace lx::ui
