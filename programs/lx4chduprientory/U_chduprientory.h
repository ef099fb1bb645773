#pragma once
// The duplicate entry check and repair ("LXBASEV4  書誌の重複エントリー修復"): the numbers that share one record
// place, and the repair that moves one of them to a place of its own.
#include <QMainWindow>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "ui/LoginDialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace lx::chduprientory {

inline const QString kCaption = QStringLiteral("LXBASEV4  書誌の重複エントリー修復");
// The program as the frame knows it: no code, no single instance, no log.
const frame::ProgramInfo& Info();
// The login asked before a repair is that of the collection statistics menu, from which the tool is started.
inline constexpr int kLoginMenuCode = 105;

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  QProgressBar* PGBentory = nullptr;
  QFrame* Pkekka = nullptr;
  QTableWidget* SGentory = nullptr;
  QLabel *Lznum1 = nullptr, *Lznum2 = nullptr, *Lzentorynum = nullptr, *Lnewzentorynum = nullptr;
  QPlainTextEdit *Mbsyosi = nullptr, *Mlsyosi = nullptr;
  QPushButton *BstartChEntory = nullptr, *Bsetnewentory = nullptr, *Bsavesyosi = nullptr, *Bclose = nullptr;
  QLabel *Lver = nullptr, *Lweb = nullptr;

  void FormCreate();
  void BstartChEntoryClick();
  void SGentoryClick(int row, int column);
  void BsetnewentoryClick();
  void BsavesyosiClick();

  // Tests answer the login here (unset: the login dialog).
  ui::LoginAsk askLogin;
  int newPlaceFile() const { return newFile_; }
  int newPlaceRecord() const { return newRecord_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool RepairAllowed();
  void ReleaseReservation();
  frame::Session session_;
  QList<int> LBzentorynum;  // the entry files there are
  bool loggedIn_ = false;
  int chosen_ = 0;           // the number to move (Lznum2)
  int oldFile_ = -1, oldRecord_ = -1;
  int newFile_ = -1, newRecord_ = -1;  // reserved for chosen_ until saved or given back
  bool saved_ = false;
};

}  // namespace lx::chduprientory
