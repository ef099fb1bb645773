#pragma once
// The remembered sizes and places of the program's dialogs (lxz_ztenken_2 result dialog, _3 scanning
// window, _4 detail viewer): loaded when a dialog is created, applied when it opens and saved when it
// closes, while the program remembers window states.
#include <QObject>
#include <QString>

#include "frame/WindowState.h"

class QWidget;

namespace lx::ztenken {

class DialogState : public QObject {
  Q_OBJECT

 public:
  // `remember` is the program's one flag for all its windows.
  DialogState(QWidget* dialog, const QString& name, const bool& remember);
  void Apply();
  void Save();
  bool loaded() const { return state_.applyPending; }

 private:
  QWidget* dialog_;
  frame::WindowState state_;
  const bool& remember_;
};

}  // namespace lx::ztenken
