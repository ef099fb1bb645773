#pragma once
// The login panel Pninsyou of the start menu's main form.
#include <QFrame>

class QLabel;
class QLineEdit;

namespace lx::start {

class TLoginPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TLoginPanel(QWidget* parent = nullptr);

  // Shows the panel with empty fields and the focus on the user field.
  void Open();
  // Empties the fields and hides the panel.
  void Close();

  QLineEdit* Euser = nullptr;
  QLineEdit* Epass = nullptr;
  QLabel* Lninclose = nullptr;

  // The pending start: menu, start kind and page (all 0 for the start menu's own login).
  int pendingMenu = 0;
  int pendingKind = 0;
  int pendingPage = 0;
  int requiredLevel = 0;

 signals:
  void EuserEnter();
  void EpassEnter();
  void LnincloseClick();
};

}  // namespace lx::start
