#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderPlaces.h"

namespace lx::platform {
namespace {

QByteArray ReadFd(int fd) {
  QByteArray bytes(64, '\0');
  const ssize_t n = ::pread(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
  ::close(fd);
  return n < 0 ? QByteArray("(unreadable)") : bytes.left(n);
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Places kept on local disk too, where a removed folder can be tried as a share's would be.
struct PlacesTest : ::testing::Test {
  QTemporaryDir dir;
  FolderPlaces places{[](int) { return true; }};
  QString folder() const { return dir.filePath(QStringLiteral("KASIDASI")); }
  QByteArray In(const char* name) const { return QFile::encodeName(folder() + QLatin1Char('/') + QLatin1String(name)); }
  void MakeFolderAgain(const QByteArray& kasiinfo) {
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder()));
    Write(folder() + QStringLiteral("/kasiinfo.2026"), kasiinfo);
  }
};

TEST_F(PlacesTest, AFileOpenedThroughItsFoldersPlaceIsTheOneItsPathNames) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  Write(folder() + QStringLiteral("/kasiinfo.2026"), "first");
  EXPECT_EQ(ReadFd(places.Open(In("kasiinfo.2026"), O_RDONLY | O_CLOEXEC, 0)), "first");
  EXPECT_EQ(places.size(), 1);

  // A file that is not there, in a folder that is: not found, and the place stays.
  errno = 0;
  EXPECT_EQ(places.Open(In("kasiinfo.2025"), O_RDONLY | O_CLOEXEC, 0), -1);
  EXPECT_EQ(errno, ENOENT);
  struct stat st {};
  EXPECT_EQ(places.Stat(In("kasiinfo.2025"), &st), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(places.LookAtName(In("kasiinfo.2025")), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(places.size(), 1);

  // The folder removed and made again (a restore): its new file is met, and so is the next one.
  MakeFolderAgain("second");
  EXPECT_EQ(places.LookAtName(In("kasiinfo.2026")), 0);  // the new folder's file, as its path names it
  EXPECT_EQ(ReadFd(places.Open(In("kasiinfo.2026"), O_RDONLY | O_CLOEXEC, 0)), "second");
  ASSERT_EQ(places.Stat(In("kasiinfo.2026"), &st), 0);
  EXPECT_EQ(st.st_size, 6);
  EXPECT_EQ(places.size(), 1);

  // Again, and a file made through the place lands in the new folder; one looked at is the new one's.
  MakeFolderAgain("third!!");
  const int made = places.Open(In("userkasi.lxi"), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(made, 0);
  EXPECT_EQ(::write(made, "u", 1), 1);
  ::close(made);
  EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/userkasi.lxi")));
  MakeFolderAgain("fourth");
  ASSERT_EQ(places.Stat(In("kasiinfo.2026"), &st), 0);
  EXPECT_EQ(st.st_size, 6);
  EXPECT_EQ(ReadFd(places.Open(In("kasiinfo.2026"), O_RDONLY | O_CLOEXEC, 0)), "fourth");

  // A folder that is not there yet is no place; once made, it is.
  const QByteArray later = QFile::encodeName(dir.filePath(QStringLiteral("KIROKU-A/2027/01.txt")));
  EXPECT_EQ(places.Open(later, O_RDONLY | O_CLOEXEC, 0), -1);
  EXPECT_EQ(errno, ENOENT);
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("KIROKU-A/2027"))));
  Write(QString::fromUtf8(later), "1,");
  EXPECT_EQ(ReadFd(places.Open(later, O_RDONLY | O_CLOEXEC, 0)), "1,");
  EXPECT_EQ(places.size(), 2);
}

// A lock taken by a link of a private file and let go by a remove, through the folders' places: a name
// taken stays refused, and a lock folder removed and made again is met as its path meets it.
TEST_F(PlacesTest, ALinkAndARemoveThroughPlacesMeetTheFoldersTheirPathsName) {
  const QString haita = dir.filePath(QStringLiteral("HAITA"));
  const QString own = haita + QStringLiteral("/.lxlink");
  ASSERT_TRUE(QDir().mkpath(own));
  Write(own + QStringLiteral("/.counter0.mine"), "1\r\n");
  const QByteArray mine = QFile::encodeName(own + QStringLiteral("/.counter0.mine"));
  const QByteArray lock = QFile::encodeName(haita + QStringLiteral("/counter0_H.txt"));
  ASSERT_EQ(places.Link(mine, lock), 0);
  errno = 0;
  EXPECT_EQ(places.Link(mine, lock), -1);
  EXPECT_EQ(errno, EEXIST);
  ASSERT_EQ(places.Unlink(lock), 0);
  EXPECT_EQ(places.Unlink(lock), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(places.size(), 2);

  // The lock folder removed and made again (its private folder with it).
  ASSERT_TRUE(QDir(haita).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(own));
  Write(own + QStringLiteral("/.counter0.mine"), "2\r\n");
  ASSERT_EQ(places.Link(mine, lock), 0);
  EXPECT_TRUE(QFile::exists(QString::fromUtf8(lock)));
  ASSERT_TRUE(QDir(haita).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(haita));
  Write(QString::fromUtf8(lock), "3\r\n");
  ASSERT_EQ(places.Unlink(lock), 0);
  EXPECT_FALSE(QFile::exists(QString::fromUtf8(lock)));
}

TEST(FolderPlaces, FoldersNotKeptAreOpenedByTheirPaths) {
  QTemporaryDir dir;
  FolderPlaces places{[](int) { return false; }};
  Write(dir.filePath(QStringLiteral("a.txt")), "local");
  EXPECT_EQ(ReadFd(places.Open(QFile::encodeName(dir.filePath(QStringLiteral("a.txt"))), O_RDONLY | O_CLOEXEC, 0)), "local");
  EXPECT_EQ(ReadFd(OpenInPlace(QFile::encodeName(dir.filePath(QStringLiteral("a.txt"))), O_RDONLY | O_CLOEXEC)), "local");
  EXPECT_EQ(places.size(), 0);
}

}  // namespace
}  // namespace lx::platform
