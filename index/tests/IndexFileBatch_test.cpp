#include "index/IndexFileBatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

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

// The lock folder, where terminal 7 holds the lock of `held`.
QString HeldByAnother(const lx::platform::TestRoots& roots, const IndexFileKey& held) {
  const QString haita = roots.data() + QStringLiteral("/LXBASEGYO/HAITA/");
  QDir().mkpath(haita);
  QFile lock(haita + IndexLockName(held) + QStringLiteral("_H.txt"));
  if (lock.open(QIODevice::WriteOnly)) lock.write("7\r\n");
  return haita;
}

// Terminal 1 in the automatic lock mode, taking a lock once.
lx::frame::Session OneTry() {
  lx::frame::Session session;
  session.lockMode = lx::frame::kLockAutomatic;
  session.lockWait = 0;
  session.terminalNumber = 1;
  return session;
}

// Two words whose files lie under two different locks.
struct TwoWords {
  QString first, second;
  IndexFileKey kFirst, kSecond;
};
TwoWords UnderTwoLocks() {
  TwoWords t;
  for (ushort a = 0x3042; a < 0x3094 && t.second.isEmpty(); ++a) {
    const QString w = QString(QChar(a)) + QChar(0x3093);
    IndexFileKey k;
    if (!IndexFileKeyOf(w, &k)) continue;
    if (t.first.isEmpty()) t.first = w, t.kFirst = k;
    else if (IndexLockName(k) != IndexLockName(t.kFirst)) t.second = w, t.kSecond = k;
  }
  return t;
}

// A file another terminal wrote with one line for `word`; the line.
QByteArray WrittenBefore(const IndexFileKey& k, const QString& word) {
  QDir().mkpath(QFileInfo(FileOf(k)).absolutePath());
  const QByteArray other = lx::platform::ToCp932(IndexLine(QStringLiteral("9"), word)) + "\r\n";
  QFile before(FileOf(k));
  if (before.open(QIODevice::WriteOnly)) before.write(other);
  return other;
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
  const QString haita = HeldByAnother(roots, k1);
  lx::frame::Session session = OneTry();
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

// The index builder meets a file that another terminal made after the clearing (a registration during a
// rebuild): it merges it only under the file's lock, so while another terminal holds that lock the file keeps
// what it holds and is told as failed; once the lock is free the merge keeps the other terminal's line. The
// files it makes itself need no lock.
TEST(IndexFileBatch, TheBuildersMergeIntoAFileMadeMeanwhileWaitsForItsLock) {
  lx::platform::TestRoots roots;
  const auto [there, made, kThere, kMade] = UnderTwoLocks();
  ASSERT_FALSE(made.isEmpty());
  const QString haita = HeldByAnother(roots, kThere);
  const QByteArray other = WrittenBefore(kThere, there);
  lx::frame::Session session = OneTry();
  for (const bool lockFree : {false, true}) {
    if (lockFree) QFile::remove(haita + IndexLockName(kThere) + QStringLiteral("_H.txt"));
    IndexFileBatch batch;
    batch.ExpectAbsentFiles();
    batch.LockMergesWith(&session);
    batch.Add(5, QStringList{there, made});
    EXPECT_EQ(batch.Flush(), lockFree ? QList<int>{} : QList<int>{5}) << lockFree;
    QFile f(FileOf(kThere));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray five = lx::platform::ToCp932(IndexLine(QStringLiteral("5"), there)) + "\r\n";
    EXPECT_EQ(f.readAll(), lockFree ? other + five : other) << lockFree;
    EXPECT_TRUE(QFile::exists(FileOf(kMade)));
    QFile::remove(FileOf(kMade));
  }
  EXPECT_TRUE(QDir(haita).entryList(QDir::Files).isEmpty());
}

// Written behind the caller: the files of a lock handed over are written before the flush, merged with the
// lines another terminal wrote there; lines that come for it afterwards are written at the flush; a lock another
// terminal holds leaves its files alone and tells them as failed; no lock of this writer is left behind.
TEST(IndexFileBatch, LocksHandedOverAreWrittenBehindAndWhatComesLaterAtTheFlush) {
  lx::platform::TestRoots roots;
  const auto [early, held, kEarly, kHeld] = UnderTwoLocks();
  ASSERT_FALSE(held.isEmpty());
  const QString haita = HeldByAnother(roots, kHeld);
  const QByteArray other = WrittenBefore(kEarly, early);
  lx::frame::Session session = OneTry();
  IndexFileBatch batch(&session);
  batch.SetWritesBehind(true);
  ASSERT_TRUE(batch.WritesBehind());
  batch.Add(5, QStringList{early});
  batch.Add(6, QStringList{held});
  RecordIndexLines lines;
  EncodeIndexLines(5, QStringList{early}, lines);
  batch.LocksComplete({IndexLockNumber(lines.pieces.value(0).key)});
  const QByteArray five = lx::platform::ToCp932(IndexLine(QStringLiteral("5"), early)) + "\r\n";
  QByteArray bytes;
  for (int i = 0; i < 500 && bytes != other + five; ++i) {
    QThread::msleep(10);
    QFile f(FileOf(kEarly));
    bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  EXPECT_EQ(bytes, other + five);
  batch.Add(7, QStringList{early});
  EXPECT_EQ(batch.Flush(), QList<int>{6});
  QFile written(FileOf(kEarly));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), other + five + lx::platform::ToCp932(IndexLine(QStringLiteral("7"), early)) + "\r\n");
  EXPECT_FALSE(QFile::exists(FileOf(kHeld)));
  EXPECT_EQ(QDir(haita).entryList(QDir::Files), QStringList{IndexLockName(kHeld) + QStringLiteral("_H.txt")});
}

}  // namespace

namespace {

// Lines of a lock handed over and lines of that lock added after it, flushed at once: the threads writing
// behind take the lock's two turns one after the other, never side by side under one take of this terminal,
// so every file another terminal wrote before keeps that line and gains both.
TEST(IndexFileBatch, ALockHandedOverTwiceIsWrittenByOneThreadAtATime) {
  lx::platform::TestRoots roots;
  QStringList words;
  QList<IndexFileKey> keys;
  for (ushort c = 0x3041; c < 0x3080; ++c) {  // one lock's folder: the first character, the second's high bits
    const QString w = QStringLiteral("あ") + QChar(c);
    IndexFileKey k;
    if (!IndexFileKeyOf(w, &k)) continue;
    if (!keys.isEmpty() && (IndexLockName(k) != IndexLockName(keys[0]) || k.c == keys.last().c)) continue;
    words.append(w);
    keys.append(k);
  }
  ASSERT_GE(words.size(), 20);
  const auto other = [](const QString& w) { return lx::platform::ToCp932(IndexLine(QStringLiteral("9"), w)) + "\r\n"; };
  for (qsizetype i = 0; i < words.size(); ++i) {
    QDir().mkpath(QFileInfo(FileOf(keys[i])).absolutePath());
    QFile f(FileOf(keys[i]));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(other(words[i]));
  }
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  lx::frame::Session session = OneTry();
  RecordIndexLines lines;
  EncodeIndexLines(1, QStringList{words[0]}, lines);
  const qint64 lock = IndexLockNumber(lines.pieces.value(0).key);
  int number = 10;
  for (int round = 0; round < 8; ++round) {
    IndexFileBatch batch(&session);
    batch.SetWritesBehind(true);
    const int first = number++, second = number++;
    batch.Add(first, words);
    batch.LocksComplete({lock});
    batch.Add(second, words);
    EXPECT_EQ(batch.Flush(), QList<int>{});
    for (qsizetype i = 0; i < words.size(); ++i) {
      QFile f(FileOf(keys[i]));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      for (const int n : {first, second})
        ASSERT_TRUE(bytes.contains(lx::platform::ToCp932(IndexLine(QString::number(n), words[i])) + "\r\n"))
            << "round " << round << " file " << i << " lost the line of " << n;
      ASSERT_TRUE(bytes.startsWith(other(words[i])));
    }
  }
  EXPECT_EQ(QDir(roots.data() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList{});
}

}  // namespace
