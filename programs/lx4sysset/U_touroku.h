#pragma once
// The explanation dialog of the system settings: registration numbers and, on its lock-mode face, the
// lock modes.
#include <QDialog>

class QFrame;
class QPushButton;

namespace lx::sysset {

class TTourokuDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TTourokuDialog(QWidget* parent = nullptr);

  // The face the next showing takes: true the lock modes (panel Phaita shown), false the registration numbers.
  void SetLockFace(bool lockFace) { lockFace_ = lockFace; }
  void FormActivate();

  QFrame* Phaita = nullptr;
  QPushButton* Bclose = nullptr;

 private:
  bool lockFace_ = false;
};

}  // namespace lx::sysset
