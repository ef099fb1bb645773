#pragma once
// The remembered size and position of one dialog (C:\LX4LENV\LXZ\<name>.txt): loaded when the dialog
// is created, applied when it is shown, saved when it closes while remembering is on (the file exists).
// A child of its dialog.
#include <QObject>
#include <QString>

#include "frame/WindowState.h"

class QDialog;

namespace lx::frame {

class DialogState : public QObject {
 public:
  DialogState(QDialog* dialog, const QString& name);
  void Apply();
  void Save();
  bool remembered() const { return state_.remember; }

 private:
  Bounds Current() const;
  QDialog* dialog_;
  WindowState state_;
};

}  // namespace lx::frame
