#pragma once
// The withdrawn and missing list (TZyosekiDialog, "除籍･不明資料一覧"): every item in the state withdrawn or
// missing, or one of the two, written to a CSV file or printed; the state of a chosen item is changed through
// the individual processing dialog.
#include <QDialog>

#include "HaikiReports.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lx::zhaiki {

class TMainForm;

class TZyosekiDialog : public QDialog {
 public:
  TZyosekiDialog(TMainForm& main, QWidget* parent);
  QRadioButton *RBboth = nullptr, *RBzyoseki = nullptr, *RBhumei = nullptr;
  QTableWidget* SGdata = nullptr;
  QLabel* Lzsuu = nullptr;
  QPushButton *BzyosekiHK = nullptr, *BBfile = nullptr, *BBprint = nullptr, *Bup = nullptr, *Bdown = nullptr,
              *BBclose = nullptr;
  QCheckBox* CBpre = nullptr;

  // Scans the collection and fills the grid; the number of items found.
  int ScanZyosekiHumei(int kind);
  // 0 written; -2 not written.
  int SaveZyosekiList(int mode, const QString& nativePath);
  const QList<ZyosekiRow>& rows() const { return rows_; }
  int kind() const { return kind_; }

  void FormActivate();
  void FormCloseQuery();
  void KindClicked(int kind);
  void BzyosekiHKClick();
  void BBfileClick();
  void BBprintClick();

 private:
  TMainForm& main_;
  int kind_ = 0;
  QList<ZyosekiRow> rows_;
  ui::DialogWindowState place_;
};

}  // namespace lx::zhaiki
