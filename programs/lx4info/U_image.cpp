/*
 * Shows one of three bitmaps, chosen in the combo box and scaled to the window. Choosing an entry
 * runs CBimageClick, which turns the index into a suite path with PicturePath, has it mapped for
 * this machine and loads the file. The close button only hides the dialog, so the object and its
 * current picture stay ready for the next time it is shown.
 */
#include "U_image.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Paths.h"

namespace lx::info {

TJpegDialog::TJpegDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TJpegDialog"));
  setWindowTitle(QStringLiteral("表示編集の画像"));
  resize(897, 600);
  auto* top = new QVBoxLayout(this);
  ImageSet = new QLabel;
  ImageSet->setObjectName(QStringLiteral("ImageSet"));
  ImageSet->setMinimumSize(200, 120);
  ImageSet->setScaledContents(true);
  top->addWidget(ImageSet, 1);
  auto* bottom = new QHBoxLayout;
  CBimage = new QComboBox;
  CBimage->setObjectName(QStringLiteral("CBimage"));
  CBimage->addItems({QStringLiteral("図書検索画面"), QStringLiteral("新着図書画面"), QStringLiteral("貸出画面")});
  bottom->addWidget(CBimage);
  bottom->addStretch();
  bottom->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  BBclose->setObjectName(QStringLiteral("BBclose"));
  top->addLayout(bottom);
  connect(CBimage, &QComboBox::activated, this, &TJpegDialog::CBimageClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::hide);
}

QString TJpegDialog::PicturePath(int item) {
  // The order must match the combo box entries, whose index arrives here unchanged: entry 1 gives
  // infosin.bmp.
  static const char* names[] = {"infoken.bmp", "infosin.bmp", "infokasi.bmp"};
  if (item < 0 || item > 2) return QString();
  return QStringLiteral("\\LXBASEGYO\\LXI\\") + QString::fromLatin1(names[item]);
}

bool TJpegDialog::CBimageClick(int item) {
  const QString path = PicturePath(item);
  if (path.isEmpty()) return false;
  QPixmap picture;
  if (!picture.load(platform::MapPath(path))) return false;
  ImageSet->setPixmap(picture);
  return true;
}

}  // namespace lx::info
