#include "index/IndexFileBatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/IndexWordFile.h"

namespace {

using namespace lx::index;

QString FileOf(const IndexFileKey& k) {
  return lx::platform::MapPath(kIndexRoot) + QStringLiteral("/%1/%2/%3").arg(k.a).arg(k.b).arg(k.c);
}

// A writer beside other terminals takes each lock "index<a><b>" once for all its files: the files of a lock
// another terminal holds are left as they were and told as failed (every one of them), the others written,
// and no lock of this writer is left behind.
TEST(IndexFileBatch, WritesLockByLockAndLeavesAHeldLocksFilesAlone) {
  lx::platform::TestRoots roots;
  // Two words of two files under one lock, and one under another.
  QString held1, held2, free;
  IndexFileKey k1, k2, k3;
  for (ushort a = 0x3042; a < 0x3094 && free.isEmpty(); ++a)
    for (ushort b = 0x3042; b < 0x3094 && free.isEmpty(); ++b) {
      const QString w = QString(QChar(a)) + QChar(b);
      IndexFileKey k;
      if (!IndexFileKeyOf(w, &k)) continue;
      if (held1.isEmpty()) held1 = w, k1 = k;
      else if (held2.isEmpty() && IndexLockName(k) == IndexLockName(k1) && k.c != k1.c) held2 = w, k2 = k;
      else if (!held2.isEmpty() && IndexLockName(k) != IndexLockName(k1)) free = w, k3 = k;
    }
  ASSERT_FALSE(free.isEmpty());
  const QString haita = roots.data() + QStringLiteral("/LXBASEGYO/HAITA/");
  QDir().mkpath(haita);
  {
    QFile lock(haita + IndexLockName(k1) + QStringLiteral("_H.txt"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("7\r\n");
  }
  lx::frame::Session session;
  session.lockMode = lx::frame::kLockAutomatic;
  session.lockWait = 0;
  session.terminalNumber = 1;
  IndexFileBatch batch(&session);
  batch.Add(5, QStringList{free, held2});
  batch.Add(3, QStringList{held1});
  EXPECT_EQ(batch.Flush(), (QList<int>{3, 5}));
  EXPECT_FALSE(QFile::exists(FileOf(k1)));
  EXPECT_FALSE(QFile::exists(FileOf(k2)));
  QFile written(FileOf(k3));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), lx::platform::ToCp932(IndexLine(QStringLiteral("5"), free)) + "\r\n");
  EXPECT_EQ(QDir(haita).entryList(QDir::Files), QStringList{IndexLockName(k1) + QStringLiteral("_H.txt")});
}

}  // namespace
