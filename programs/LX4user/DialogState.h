#pragma once
// The remembered size and position of one dialog (C:\LX4LENV\LXZ\lxz_user_2 .. 4): loaded when the dialog
// is created, applied when it is shown, saved when it closes while remembering is on (the file exists).
// A child of its dialog.
#include <QObject>
#include <QString>

#include "frame/WindowState.h"

class QDialog;

namespace lx::luser {

class DialogState : public QObject {
 public:
  DialogState(QDialog* dialog, const QString& name);
  void Apply();
  void Save();
  bool remembered() const { return state_.remember; }

 private:
  frame::Bounds Current() const;
  QDialog* dialog_;
  frame::WindowState state_;
};

}  // namespace lx::luser
