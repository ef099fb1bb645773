#pragma once
// The remembered size and place of one of a program's dialogs, in a window-state file of its own
// (lxz_sougo_2, lxz_ztenken_3, …): loaded when the dialog is created, applied when it opens and saved when
// it closes, while the program remembers window states. A program has one remember flag for all its windows
// (ProgramFrame::remembering()); the dialog asks it each time.
#include <QObject>
#include <QString>

#include <functional>

#include "frame/WindowState.h"

class QWidget;

namespace lx::frame {

class DialogWindowState : public QObject {
  Q_OBJECT

 public:
  DialogWindowState(QWidget* dialog, const QString& name, std::function<bool()> remembering);

  // At opening: the loaded bounds, once, when remembering.
  void Apply();
  // At closing: the dialog's bounds, when remembering (the file is created when missing).
  void Save();
  // A state file was found when the dialog was created.
  bool loaded() const { return loaded_; }
  const WindowState& state() const { return state_; }

 private:
  QWidget* dialog_;
  WindowState state_;
  std::function<bool()> remembering_;
  bool loaded_ = false;
};

}  // namespace lx::frame
