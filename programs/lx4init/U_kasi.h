#pragma once
// "初期化・貸出データ": one lending statistics file chosen from its list and set back to empty, after a
// question and the login of this menu's line.
#include <QDialog>

#include "C_init.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace lx::init {

class TKasiDialog : public QDialog {
 public:
  explicit TKasiDialog(CInit& program, QWidget* parent = nullptr);

  void FormActivate();  // refills every list
  void CBttkDirChange();
  void SelectLendingYear(const QString& yearText);
  // The four "初期化" buttons: 0 summary, 1 daily, 2 per item, 3 per user.
  void BuserkasiInitClick(int kind);

  QComboBox* CBkasiinfo = nullptr;
  QComboBox* CBktoukei = nullptr;
  QComboBox* CBttkDir = nullptr;
  QComboBox* CBttk = nullptr;
  QComboBox* CBuserkasi = nullptr;
  QComboBox* CBnendo = nullptr;
  QCheckBox* CBruikei = nullptr;
  QPushButton* initButtons[4] = {};

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QComboBox* List(int kind) const;
  CInit& program_;
};

}  // namespace lx::init
