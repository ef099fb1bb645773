#pragma once
// The preview "Webページ" of the page builder: the page being edited, shown from its file, with the notes on
// characters and colours and "再読み込み", which shows the file again as it is now.
#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace lx::siryou {

class TBrowzaDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TBrowzaDialog(QWidget* parent);

  QTextBrowser* CWBpage;
  QPushButton* Bsaiyoumikomi;

  // Shows the page file (a suite or native path), read as the public-catalogue files are read.
  void Navigate(const QString& path);
  void BsaiyoumikomiClick();
  const QString& shownPath() const { return path_; }

 private:
  QString path_;
};

}  // namespace lx::siryou
