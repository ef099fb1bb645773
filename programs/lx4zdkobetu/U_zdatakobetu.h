#pragma once
// The per-item data check window ("LXBASEV4　登録データ個別検査"): an item looked up by its material number and
// by its record place, side by side, and its forced return.
#include <QDate>
#include <QMainWindow>

#include "frame/Session.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lx::zdkobetu {

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  QLineEdit *Eznum = nullptr, *Ezfn = nullptr, *Ezdn = nullptr;
  QPlainTextEdit *Mzsyosi = nullptr, *Mesyosi = nullptr;
  QLabel *Lzfn = nullptr, *Lzdn = nullptr, *Lzkasi = nullptr, *Lznum = nullptr, *Lekasi = nullptr, *Lkasidir = nullptr;
  QPushButton *Bhenkyaku = nullptr, *Bchagain = nullptr, *Bclose = nullptr;

  void FormCreate();
  void EznumKeyPress();
  void EzfnKeyPress();
  void EzdnKeyPress();
  void LookUpByEntry();
  void BhenkyakuClick();
  void BchagainClick();
  int zfn() const { return zfn_; }
  int zdn() const { return zdn_; }
  frame::Session& session() { return session_; }

 private:
  void ShowKasi(QLabel* label);
  void EntryEntered(QLineEdit* own, QLineEdit* other);
  frame::Session session_;
  int zfn_ = -1;
  int zdn_ = -1;
  QString registrationNumber_;
  bool rootMoved_ = false;
  QDate today_;
};

}  // namespace lx::zdkobetu
