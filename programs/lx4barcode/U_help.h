#pragma once
// The help dialog "このメニューについて": label printing, card printing and the barcodes, with links to the
// manual pages. Not modal; only a close box and "閉じる".
#include <QDialog>

class QLabel;

namespace lx::barcode {

// The addresses of the links (settings of the maker's web service, LX_MAKER_WEB_BASE).
QString ManualAddress();
QString FontManualAddress();
QString FontDownloadAddress(bool smallFont);

class THelpDialog : public QDialog {
  Q_OBJECT
 public:
  explicit THelpDialog(QWidget* parent = nullptr);
  QLabel* Lmanual1;
  QLabel* Lmanual3;
  QLabel* Lfont1;
  QLabel* Lfont2;
};

}  // namespace lx::barcode
