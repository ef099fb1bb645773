/*
 * Gives lending tests a base class that runs them against a data root of their own, at a fixed
 * time, with log calls collected as text. SetUp prepares the session, clock and lock folder before
 * the test body, which then changes the lock mode or the day as it needs. Tests write and read
 * files by paths relative to the root, and build or check binary records with the static field
 * helpers.
 */
#pragma once
// A fresh data root, a session without locks, a lending context and a test clock for every lending test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "store/lending/LendingContext.h"

namespace lx::store::lending::testing {

class LendingTest : public ::testing::Test {
 protected:
  LendingTest() : ctx(session) {}
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 1;
    session.lockWait = 2;
    // March 2017 still belongs to school year 2016, which is why tests look for this day's files
    // under 2016.
    SetDay(2017, 3, 5);
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));  // the lock folder of every data drive
    // An entry reads like "9|201125|貸出記録保存：開始|1". Both log kinds share this list, so it keeps
    // their common order.
    ctx.log.detail = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      logged << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
    ctx.log.op = ctx.log.detail;
  }
  // The test clock is set outside the fixture object and would otherwise carry over into the next
  // test.
  void TearDown() override { platform::ClearTestClock(); }

  static void SetDay(int y, int m, int d) { platform::SetTestClock(QDateTime(QDate(y, m, d), QTime(10, 0))); }

  QString Path(const QString& rel) const { return roots.data() + QLatin1Char('/') + rel; }
  QByteArray Bytes(const QString& rel) const {
    QFile f(Path(rel));
    // A missing file and an empty one both give no bytes; Exists tells them apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  void Write(const QString& rel, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(Path(rel)).path());
    QFile f(Path(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  bool Exists(const QString& rel) const { return QFileInfo::exists(Path(rel)); }


 public:
  // Little-endian fields of a hand-built fixture.
  static void Put16(QByteArray& b, int off, int v) {
    b[off] = static_cast<char>(v & 0xff);
    b[off + 1] = static_cast<char>((v >> 8) & 0xff);
  }
  static void Put32(QByteArray& b, int off, qint64 v) {
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  }
  // User IDs such as 3001000001 exceed a signed 32-bit field.
  static void Put64(QByteArray& b, int off, qint64 v) {
    for (int i = 0; i < 8; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  }
  static int Get16(const QByteArray& b, int off) {
    // The unsigned casts stop a byte of 0x80 or more from spreading its sign over the other byte;
    // the final cast makes FF FF read as -1.
    return static_cast<qint16>(static_cast<quint8>(b[off]) | (static_cast<quint8>(b[off + 1]) << 8));
  }
  static qint64 Get32(const QByteArray& b, int off) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<quint8>(b[off + i]);
    return static_cast<qint32>(v);
  }
  static qint64 Get64(const QByteArray& b, int off) {
    quint64 v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<quint8>(b[off + i]);
    return static_cast<qint64>(v);
  }


 protected:
  platform::TestRoots roots;
  // Must stay declared before ctx, which is constructed from it.
  frame::Session session;
  LendingContext ctx;
  QStringList logged;
};

}  // namespace lx::store::lending::testing
