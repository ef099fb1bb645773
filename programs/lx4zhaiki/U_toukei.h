#pragma once
// The discard statistics dialog (TToukeiDialog, "廃棄統計"): one row per counted school year, one column per
// class, cost item, reason or process, and the row totals beside; written to a CSV file.
#include <QDialog>

#include "HaikiReports.h"
#include "windows/frame/DialogWindowState.h"

class QRadioButton;
class QTableWidget;
class QPushButton;

namespace lx::zhaiki {

class CZhaiki;

class TToukeiDialog : public QDialog {
 public:
  TToukeiDialog(CZhaiki& program, QWidget* parent);
  QRadioButton *RBbunrui = nullptr, *RBhimoku = nullptr, *RBriyuu = nullptr, *RBsyori = nullptr;
  QTableWidget* SGdata = nullptr;
  QTableWidget* SGgk = nullptr;
  QPushButton* BBfile = nullptr;
  QPushButton* BBclose = nullptr;

  // Fills both grids. 0 read; -1 the file is missing (after its message); -2 it cannot be read.
  int LoadHaikiToukeiGrid(int mode);
  // The table as shown, as the file output writes it.
  QStringList TableLines() const;
  void FormActivate();
  void FormCloseQuery();
  void BBfileClick();
  int mode() const { return mode_; }

 private:
  CZhaiki& program_;
  int mode_ = kToukeiClass;
  ToukeiTable table_;
  ui::DialogWindowState place_;
};

}  // namespace lx::zhaiki
