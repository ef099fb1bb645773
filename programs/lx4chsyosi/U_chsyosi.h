#pragma once
// The entry file viewer ("ＬＸＢＡＳＥＶ４　書誌データ検査"): one entry file and one place file side by side,
// with the last material number given out.
#include <QMainWindow>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace lx::chsyosi {

inline const QString kCaption = QStringLiteral("ＬＸＢＡＳＥＶ４　書誌データ検査");
inline constexpr int kProgramCode = 15;
// The program as the frame knows it: code 015, single instance "lx4chsyosi015".
const frame::ProgramInfo& Info();

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QLabel* Llastzn = nullptr;
  QLineEdit *Ezousyo = nullptr, *Esyosi = nullptr;
  QListWidget *LBzousyo = nullptr, *LBsyosi = nullptr;
  QTableWidget *SGzousyo = nullptr, *SGsyosi = nullptr;
  QLabel *Lzentorynum = nullptr, *Lsentorynum = nullptr, *Lver = nullptr;

  void FormCreate();
  void LBzousyoClick();
  void LBsyosiClick();
  void FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  frame::Session session_;
  bool closed_ = false;
};

}  // namespace lx::chsyosi
