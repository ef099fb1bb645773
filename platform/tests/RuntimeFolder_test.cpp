// The private runtime folder a program sets before it creates its application.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/RuntimeFolder.h"
#include "platform/TestRoots.h"

namespace lx::platform {
namespace {

class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldTmp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(roots_.base()));
    qunsetenv("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    if (oldTmp_.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", oldTmp_);
  }
  QString Expected() const { return roots_.base() + QStringLiteral("/lxbase-runtime-") + QString::number(geteuid()); }
  static mode_t Mode(const QString& path) {
    struct stat st {};
    lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
  }
  TestRoots roots_;
  QByteArray oldTmp_;
};

TEST_F(RuntimeFolderTest, UnsetVariableGetsAPrivateFolderOfTheUser) {
  const QString folder = EnsureRuntimeFolder();
  EXPECT_EQ(folder, Expected());
  EXPECT_EQ(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")), Expected());
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(Mode(folder), 0700u);
  // A second start finds it and keeps it; a folder left too open is closed again.
  chmod(QFile::encodeName(folder).constData(), 0755);
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(EnsureRuntimeFolder(), Expected());
  EXPECT_EQ(Mode(folder), 0700u);
}

TEST_F(RuntimeFolderTest, FolderAlreadySetIsKeptAndAForeignOneRefused) {
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(roots_.runtime()));
  EXPECT_EQ(EnsureRuntimeFolder(), roots_.runtime());
  EXPECT_FALSE(QFileInfo::exists(Expected()));
  // A symbolic link planted under the folder's name is not followed.
  qunsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(QFile::link(roots_.data(), Expected()));
  EXPECT_TRUE(EnsureRuntimeFolder().isEmpty());
  EXPECT_TRUE(qgetenv("XDG_RUNTIME_DIR").isEmpty());
}

}  // namespace
}  // namespace lx::platform
