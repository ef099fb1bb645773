/*
 * Fills the caller's main window with a list above a version label and returns both as plain
 * pointers; the window owns them through its central widget, so they die with it.
 */
#include "ui/JobWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include "ui/WindowPlace.h"

namespace lx::ui {

JobWindowParts BuildJobWindow(QMainWindow* form, const QString& caption, const QString& versionText) {
  form->setWindowTitle(caption);
  auto* central = new QWidget(form);
  auto* layout = new QVBoxLayout(central);
  JobWindowParts parts;
  parts.list = new QListWidget(central);
  parts.version = new QLabel(versionText, central);
  layout->addWidget(parts.list);
  layout->addWidget(parts.version);
  form->setCentralWidget(central);
  form->resize(360, 240);
  CenterOnScreen(form);
  return parts;
}

}  // namespace lx::ui
