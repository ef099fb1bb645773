#pragma once
// The backup panel of the start menu (Pbkup): shown when the start menu closes with a backup due.
#include <QFrame>

#include "menus/ExitBackup.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lx::start {

class TBackupPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TBackupPanel(QWidget* parent = nullptr);

  void SetOptions(const menus::ExitBackupOptions& options);
  menus::ExitBackupOptions Options() const;

  QLabel* Lbkdrv = nullptr;
  QRadioButton* RBkotei = nullptr;
  QRadioButton* RBdate = nullptr;
  QCheckBox* CBuwagaki = nullptr;
  QLabel* Lbkset = nullptr;
  QPushButton* Bbkup = nullptr;
  QPushButton* Bnobkup = nullptr;

 signals:
  void BbkupClick();
  void BnobkupClick();
  void LbksetClick();
};

}  // namespace lx::start
