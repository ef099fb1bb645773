#pragma once
// For the collection tests: files of a temporary data root by their paths below it, a lock of another
// terminal, and the little-endian and UTF-16LE bytes the expected records are built from by hand.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include "frame/Session.h"
#include "platform/TestRoots.h"

namespace lx::store::testing {

class CollectionFixture : public ::testing::Test {
 protected:
  QString Native(const QString& rel) const { return roots.data() + "/" + rel; }
  QByteArray Bytes(const QString& rel) const {
    QFile f(Native(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Put(const QString& rel, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(Native(rel)).absolutePath());
    QFile f(Native(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A lock of another terminal (number 7).
  void ForeignLock(const QString& name) const { Put("LXBASEGYO/HAITA/" + name + "_H.txt", "7\r\n"); }

  platform::TestRoots roots;
  frame::Session session;
};

inline QByteArray Le16(int v) { return QByteArray() + char(v & 0xff) + char((v >> 8) & 0xff); }
inline QByteArray Le32(qint64 v) { return Le16(int(v & 0xffff)) + Le16(int((v >> 16) & 0xffff)); }
inline QByteArray Units(const QString& s) {
  QByteArray b;
  for (QChar c : s) b += Le16(c.unicode());
  return b;
}
inline QByteArray Repeat(const QByteArray& b, int n) {
  QByteArray out;
  for (int i = 0; i < n; ++i) out += b;
  return out;
}

}  // namespace lx::store::testing
