#pragma once
// The dictionary dialog of the index program. No command shows it: its creation loads the saved list of
// unadopted single kanji (written back by the shutdown path of a rebuild) and reads its window-state file,
// which switches remembering the main window on.
#include <QDialog>

#include "C_mkindex.h"

class QListWidget;

namespace lx::mkindex {

class TZisyoDialog : public QDialog {
  Q_OBJECT
 public:
  TZisyoDialog(CMkindex& program, QWidget* parent = nullptr);
  void FormCreate();

  QListWidget* LBoutTANKAN = nullptr;

 private:
  CMkindex& program_;
};

}  // namespace lx::mkindex
