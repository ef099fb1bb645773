#pragma once
// The small window a printer program shows while its job runs: the job's lines above the version text,
// centred on the screen.
#include <QString>

class QLabel;
class QListWidget;
class QMainWindow;

namespace lx::ui {

struct JobWindowParts {
  QListWidget* list = nullptr;
  QLabel* version = nullptr;
};
JobWindowParts BuildJobWindow(QMainWindow* form, const QString& caption, const QString& versionText);

}  // namespace lx::ui
