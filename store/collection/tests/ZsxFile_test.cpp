#include "store/collection/ZsxFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "platform/WriterFiles.h"

namespace {

QByteArray ReadBytes(const QString& native) {
  QFile f(native);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Slot {
  int slot;
  quint32 number;
  quint32 material;
};

// A number file built by hand: 8,000 zero bytes with the given slots filled.
QByteArray Fixture(std::initializer_list<Slot> filled) {
  QByteArray b(8000, '\0');
  for (const Slot& s : filled) {
    char* p = b.data() + s.slot * 8;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((s.number >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<char>((s.material >> (8 * i)) & 0xff);
  }
  return b;
}

TEST(ZsxFile, PathsSlotsAndLockNames) {
  struct Case {
    qint64 number;
    QString path;
    int slot;
    QString lock;
  } cases[] = {
      {20123456, QStringLiteral("\\LXBASEZSX\\56\\34\\2"), 201, QStringLiteral("zsx5634")},
      {21234567, QStringLiteral("\\LXBASEZSX\\67\\45\\3"), 212, QStringLiteral("zsx6745")},
      {4501, QStringLiteral("\\LXBASEZSX\\01\\45\\0"), 0, QStringLiteral("zsx0145")},
      {99999999, QStringLiteral("\\LXBASEZSX\\99\\99\\9"), 999, QStringLiteral("zsx9999")},
  };
  for (const auto& c : cases) {
    lx::index::ZsxKey key;
    ASSERT_TRUE(lx::index::ZsxKeyOf(c.number, &key));
    EXPECT_EQ(lx::index::ZsxFilePath(key), c.path);
    EXPECT_EQ(key.slot, c.slot);
    EXPECT_EQ(lx::index::ZsxLockName(key), c.lock);
  }
  lx::index::ZsxKey key;
  EXPECT_FALSE(lx::index::ZsxKeyOf(0, &key));
  EXPECT_FALSE(lx::index::ZsxKeyOf(100000000, &key));
  EXPECT_FALSE(lx::index::ZsxKeyOf(-5, &key));
}

TEST(ZsxFile, WritesSlotsIntoSharedFilesAndTheLastWriteWins) {
  lx::platform::TestRoots roots;
  const QString file = roots.data() + QStringLiteral("/LXBASEZSX/56/34/2");
  ASSERT_EQ(lx::index::WriteZsxEntry(nullptr, 20123456, 11), 0);
  EXPECT_EQ(ReadBytes(file), Fixture({{201, 20123456, 11}}));
  ASSERT_EQ(lx::index::WriteZsxEntry(nullptr, 30123456, 12), 0);
  ASSERT_EQ(lx::index::WriteZsxEntry(nullptr, 20123456, 13), 0);
  EXPECT_EQ(ReadBytes(file), Fixture({{201, 20123456, 13}, {301, 30123456, 12}}));
}

// A writer killed while it created a number file left its private half, holding the folder's lock: the
// next creation in that folder without a fresh take of the lock removes it (a live writer's stays).
TEST(ZsxFile, TheNextCreationInAFolderRemovesWhatAKilledWriterLeft) {
  for (const bool lockLeft : {false, true}) {
    SCOPED_TRACE(lockLeft ? "lock left by this terminal's killed run" : "no lock mode");
    lx::platform::TestRoots roots;
    lx::frame::Session session;
    session.terminalNumber = 1;
    session.lockWait = 1;
    session.lockMode = lockLeft ? 3 : 1;
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    if (lockLeft) {
      QFile f(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/zsx5634_H.txt"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("1\r\n");
    }
    const QString folder = roots.data() + QStringLiteral("/LXBASEZSX/56/34");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString host = lx::platform::WriterHost();
    const QString dead = folder + QStringLiteral("/.9.~new.%1.1073741823.abc").arg(host);
    const QString alive = folder + QStringLiteral("/.8.~new.%1.%2.abc").arg(host).arg(lx::platform::WriterProcess());
    for (const QString& f : {dead, alive}) {
      QFile file(f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(lx::index::WriteZsxEntry(&session, 20123456, 11), 0);
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_TRUE(QFile::exists(alive));
  }
}

// The files are made as spelt; a number folder spelt otherwise on disk (the root in small letters) is found
// and used, never made a second time.
TEST(ZsxFile, AFolderSpeltOtherwiseOnDiskIsUsed) {
  lx::platform::TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + QStringLiteral("/lxbasezsx/56/34")));
  ASSERT_EQ(lx::index::WriteZsxEntry(nullptr, 20123456, 11), 0);
  ASSERT_EQ(lx::index::WriteZsxEntry(nullptr, 20133456, 12), 0);
  EXPECT_FALSE(QDir(roots.data() + QStringLiteral("/LXBASEZSX")).exists());
  EXPECT_EQ(ReadBytes(roots.data() + QStringLiteral("/lxbasezsx/56/34/2")), Fixture({{201, 20123456, 11}}));
  EXPECT_EQ(ReadBytes(roots.data() + QStringLiteral("/lxbasezsx/56/34/3")), Fixture({{201, 20133456, 12}}));
}

TEST(ZsxFile, RefusesNumbersWithoutASlotAndFailsCleanly) {
  lx::platform::TestRoots roots;
  // Departure, listed in docs/ARCHITECTURE.md: a record without a number writes nothing, not (0, material)
  // into slot 0, and nine digits would lie past the 1000 slots.
  EXPECT_EQ(lx::index::WriteZsxEntry(nullptr, 0, 5), lx::index::kZsxNumberRefused);
  EXPECT_EQ(lx::index::WriteZsxEntry(nullptr, 123456789, 5), lx::index::kZsxNumberRefused);
  EXPECT_FALSE(QDir(roots.data() + QStringLiteral("/LXBASEZSX")).exists());
  // A folder where the number file should be: the file cannot be opened.
  ASSERT_TRUE(QDir().mkpath(roots.data() + QStringLiteral("/LXBASEZSX/56/34/2")));
  EXPECT_EQ(lx::index::WriteZsxEntry(nullptr, 20123456, 5), lx::index::kZsxOpenFailed);
}

TEST(ZsxFile, TakesTheGroupLockAboveLockMode1) {
  lx::platform::TestRoots roots;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockWait = 2;
  session.lockMode = 2;
  const QString lock = roots.data() + QStringLiteral("/LXBASEGYO/HAITA/zsx5634_H.txt");
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  {
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("4\r\n");
  }
  EXPECT_EQ(lx::index::WriteZsxEntry(&session, 20123456, 5), lx::index::kZsxLockRefused);
  EXPECT_FALSE(QFile::exists(roots.data() + QStringLiteral("/LXBASEZSX/56/34/2")));
  QFile::remove(lock);
  EXPECT_EQ(lx::index::WriteZsxEntry(&session, 20123456, 5), 0);
  EXPECT_FALSE(QFile::exists(lock));
  EXPECT_EQ(ReadBytes(roots.data() + QStringLiteral("/LXBASEZSX/56/34/2")), Fixture({{201, 20123456, 5}}));
  lx::platform::ClearTestClock();
}

}  // namespace
