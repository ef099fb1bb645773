// Pictures read for the place they are stretched over: a picture larger than its place is decoded only as
// large as the place needs, in its own proportions and with its look; a small one as it is; a file that is no
// picture (or a cut one) is refused and the place keeps what it showed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/TestRoots.h"
#include "ui/BackgroundPicture.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

// A picture whose left half is red and right half blue.
QString PutPicture(const QString& folder, const char* name, QSize size, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::red);
  QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
  const QString path = folder + QLatin1Char('/') + QLatin1String(name);
  EXPECT_TRUE(image.save(path, format));
  return path;
}

TEST(BackgroundPictureTest, ReadAtThePlacesSizeInItsProportions) {
  lx::ui::testing::App();
  platform::TestRoots roots;
  const QString wide = PutPicture(roots.local(), "wide.jpg", QSize(4000, 3000), "JPG");
  const QString square = PutPicture(roots.local(), "square.png", QSize(3000, 3000), "PNG");
  const QString small = PutPicture(roots.local(), "small.bmp", QSize(100, 50), "BMP");

  EXPECT_EQ(ReadPictureAtSize(wide, QSize(400, 300)).size(), QSize(400, 300));
  const QImage covered = ReadPictureAtSize(square, QSize(400, 200));
  EXPECT_EQ(covered.size(), QSize(400, 400));  // covers the place, which stretches it as it would the whole
  EXPECT_EQ(QColor(covered.pixel(100, 200)), QColor(Qt::red));
  EXPECT_EQ(QColor(covered.pixel(300, 200)), QColor(Qt::blue));
  EXPECT_EQ(ReadPictureAtSize(small, QSize(400, 300)).size(), QSize(100, 50));  // never enlarged at the read

  // What cannot be decoded: a cut file, a text, a folder, nothing.
  QFile cut(roots.local() + "/cut.png");
  QFile source(square);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
  cut.write(source.read(60));
  cut.close();
  QFile text(roots.local() + "/text.png");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture\r\n");
  text.close();
  QDir().mkpath(roots.local() + "/folder.png");
  for (const QString& path : {cut.fileName(), text.fileName(), roots.local() + "/folder.png",
                              roots.local() + "/missing.png", QString()})
    EXPECT_TRUE(ReadPictureAtSize(path, QSize(400, 300)).isNull()) << path.toStdString();
}

TEST(BackgroundPictureTest, APlaceKeepsAPictureAsLargeAsItIsShownAtMost) {
  lx::ui::testing::App();
  platform::TestRoots roots;
  const QString square = PutPicture(roots.local(), "square.png", QSize(3000, 3000), "PNG");
  QWidget place;
  place.resize(300, 200);
  BackgroundPicture picture(&place);
  ASSERT_TRUE(picture.SetPicture(square));
  const QSize screen = place.screen()->size() * place.screen()->devicePixelRatio();
  ASSERT_LT(screen.width(), 3000);
  EXPECT_EQ(picture.pictureSize(), QSize(screen.width(), screen.width()).expandedTo(QSize(screen.height(), screen.height())));
  EXPECT_FALSE(picture.SetPicture(roots.local() + "/missing.png"));
  EXPECT_EQ(picture.path(), square);  // the place keeps what it showed
  EXPECT_TRUE(picture.hasPicture());
}

}  // namespace
}  // namespace lx::ui
