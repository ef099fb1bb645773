#pragma once
// The entry data analysis dialog "書誌データ検査　－　エントリーデータ分析": one entry file slot by slot with
// its verdicts, stepped through with "▲" and "▼", and written to a file for the maker's support.
#include <QDialog>

#include "C_datamente.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lx::datamente {

class TEntoryDialog : public QDialog {
  Q_OBJECT

 public:
  TEntoryDialog(CDatamente& program, QWidget* parent = nullptr);

  void FormActivate();
  void BupClick();
  void BdownClick();
  void BexportClick();
  void LallBTNClick();
  // The 1005 lines of the export: rows 0..1004, columns 0..9, each cell followed by a comma.
  QStringList ExportLines() const;

  int fileNumber = 0;
  QLineEdit* Ezfni = nullptr;
  QLabel* Lzentoryname = nullptr;
  QTableWidget* SGentorydata = nullptr;
  QPushButton* Bentry[5] = {};

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  CDatamente& program_;
};

}  // namespace lx::datamente
