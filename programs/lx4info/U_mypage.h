#pragma once
// The pupil's my page: the reading records with their memos, saved on leaving.
#include <QDialog>

#include "C_info.h"
#include "kiosk/KioskMypage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace lx::info {

class TMypageDialog : public QDialog {
  Q_OBJECT

 public:
  TMypageDialog(CInfo& program, QWidget* parent = nullptr);

  // The page opened by OpenMypage; `first` is the notice shown first (empty: none).
  void SetPage(const kiosk::KioskMypage& page, const QString& first);
  void LBkirokuClick();
  void BmemookClick();
  void BdelClick();
  void BsaveexitClick();
  bool FormCloseQuery();
  void BnickokClick();
  // Enter in the password fields: 0 the old one, 1 and 2 the new one typed twice.
  void PassFieldEnter(int field);
  void BpassokClick();
  const kiosk::KioskMypage& page() const { return page_; }
  bool changed() const { return mypageChanged_; }

  QLabel* Lusername = nullptr;
  QListWidget* LBkiroku = nullptr;
  QPushButton* Bdel = nullptr;
  QWidget* Pmemo = nullptr;
  QLabel* Ltitle = nullptr;
  QPlainTextEdit* Mmemo = nullptr;
  QPushButton* Bmemook = nullptr;
  QPushButton* Bmemocan = nullptr;
  QPushButton* Bzdel = nullptr;
  QWidget* Pfirst = nullptr;
  QLabel* Lfirst = nullptr;
  QWidget* Pnickname = nullptr;
  QLineEdit* Enickname = nullptr;
  QPushButton* Bnickok = nullptr;
  QWidget* Ppass = nullptr;
  QLineEdit* Eoldpass = nullptr;
  QLineEdit* Enewpass1 = nullptr;
  QLineEdit* Enewpass2 = nullptr;
  QPushButton* Bpassok = nullptr;
  QPushButton* Bsaveexit = nullptr;
  QPushButton* BBclose = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRecords();

  CInfo& program_;
  kiosk::KioskMypage page_;
  bool mypageChanged_ = false;
};

}  // namespace lx::info
