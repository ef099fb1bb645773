#pragma once
// The entry-file monitor ("LXBASEV4・蔵書書誌エントリー確認"): the entry file of a material number, the place
// file of a record place and one basic record, re-read every two seconds while the monitor runs.
#include <QMainWindow>
#include <QTimer>

#include "frame/ProgramInfo.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace lx::chentory {

inline const QString kCaption = QStringLiteral("LXBASEV4・蔵書書誌エントリー確認");
// The program as the frame knows it: single instance "lx4chentory000", no log.
const frame::ProgramInfo& Info();

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QLineEdit *Eznum = nullptr, *Esfnum = nullptr;
  QLabel *Lzfnum = nullptr, *Lzfname = nullptr, *Lsfname = nullptr, *Lspin = nullptr, *Lver = nullptr;
  QTableWidget *SGzentory = nullptr, *SGsentory = nullptr;
  QPlainTextEdit* Mbsyosi = nullptr;
  QPushButton *Bstart = nullptr, *Bclose = nullptr;
  QTimer Timer;

  int LoadZentoryBlock(int entryFile, int slot);
  int LoadSentoryBlock(int placeFile, int record);
  int LoadBsyosiText(int placeFile, int record);

  void EznumKeyPress();
  void EsfnumKeyPress();
  void SGzentoryClick();
  void SGsentoryClick();
  void BstartClick();
  void TimerTimer();
  void FormActivate();
  void ResizeKit1ExitResize(double horizontal, double vertical);

  int errorCount() const { return errors_; }
  int placeFile() const { return placeFile_; }
  int placeRecord() const { return placeRecord_; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void StopMonitor();
  void Error(const QString& text);
  int number_ = 0;
  int entryFile_ = 0;
  int slot_ = 0;
  int placeFile_ = -1;
  int placeRecord_ = -1;
  int ticks_ = 0;
  int errors_ = 0;
};

}  // namespace lx::chentory
