#pragma once
// The help dialog "このメニューについて": the meaning of withdraw, destroy and discard and the steps of a bulk
// discard. Modeless. The box "次回から自動表示しない" is kept in the flag file C:\LX4LENV\lx4zhaiki: the dialog
// shows itself at start while the file is missing.
#include <QDialog>

class QCheckBox;

namespace lx::zhaiki {

inline const QString kHelpFlagPath = QStringLiteral("C:\\LX4LENV\\lx4zhaiki");

class THelpDialog : public QDialog {
 public:
  explicit THelpDialog(QWidget* parent);
  QCheckBox* CBnext = nullptr;  // "次回から自動表示しない"
  // At program start: the box from the flag file; shown (modeless) when it is not ticked.
  void ShowAtStart();
  // At close: the flag file follows the box.
  void FormClose();
};

}  // namespace lx::zhaiki
