#pragma once
// The picture window: the screen pictures the settings dialog shows (search, new arrivals, lending).
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace lx::info {

class TJpegDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TJpegDialog(QWidget* parent = nullptr);
  // Loads picture `item` (0 infoken.bmp, 1 infosin.bmp, 2 infokasi.bmp of \LXBASEGYO\LXI). False when the
  // file is missing or no picture: the window keeps its previous picture.
  bool CBimageClick(int item);
  // The suite path of picture `item`.
  static QString PicturePath(int item);

  QLabel* ImageSet = nullptr;
  QComboBox* CBimage = nullptr;
  QPushButton* BBclose = nullptr;
};

}  // namespace lx::info
