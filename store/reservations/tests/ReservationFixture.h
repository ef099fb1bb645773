#pragma once
// A fresh data root, a session, a lending context and a counter context with a test clock for every test;
// files are built by hand as bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/lending/LendingContext.h"
#include "store/reservations/CounterContext.h"

namespace lx::store::reservations::testing {

class CounterTest : public ::testing::Test {
 protected:
  CounterTest() : lending(session), ctx(lending) {}
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 1;
    session.lockWait = 2;
    SetDay(2024, 4, 8);
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    lending.log.detail = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      logged << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
    lending.log.op = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      opLogged << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
  }
  void TearDown() override { platform::ClearTestClock(); }

  static void SetDay(int y, int m, int d) { platform::SetTestClock(QDateTime(QDate(y, m, d), QTime(10, 0))); }

  QString Path(const QString& rel) const { return roots.data() + QLatin1Char('/') + rel; }
  QString Local(const QString& rel) const { return roots.local() + QLatin1Char('/') + rel; }
  static QByteArray ReadPath(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  QByteArray Bytes(const QString& rel) const { return ReadPath(Path(rel)); }
  // The file's text (CP932).
  QString Text(const QString& rel) const { return platform::FromCp932(Bytes(rel)); }
  static void WritePath(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void Write(const QString& rel, const QByteArray& bytes) const { WritePath(Path(rel), bytes); }
  // Writes text as CP932 (the test sources are UTF-8).
  void WriteText(const QString& rel, const QString& text) const { Write(rel, platform::ToCp932(text)); }
  bool Exists(const QString& rel) const { return QFileInfo::exists(Path(rel)); }

  // A lending file of 1,001 records with record `index` set.
  static void PutRecord(QByteArray& file, int index, int lent, int mark, qint64 user, int lendDate, int due) {
    char* r = file.data() + index * 32;
    r[0] = static_cast<char>(lent);
    r[1] = static_cast<char>(mark);
    r[3] = static_cast<char>(user / 1000000000);
    for (int i = 0; i < 8; ++i) r[8 + i] = static_cast<char>((user >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) r[16 + i] = static_cast<char>((lendDate >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) r[20 + i] = static_cast<char>((due >> (8 * i)) & 0xff);
  }

  // A holding record file ZLDATA\LSYOSI<f> of 1000 blank 1,024-byte records with `text` at record `index`
  // (the place stamp 0012/0005, the text, CR LF, UTF-16LE).
  void WriteHolding(int file, int index, const QString& text) {
    QByteArray bytes(1000 * 1024, '\0');
    const QString units = QStringLiteral("%1/%2").arg(file, 4, 10, QLatin1Char('0')).arg(index, 4, 10, QLatin1Char('0')) +
                          text + QStringLiteral("\r\n");
    const QByteArray u = platform::ToUtf16Le(units);
    bytes.replace(index * 1024, u.size(), u);
    Write(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(file), bytes);
  }

  platform::TestRoots roots;
  frame::Session session;
  lending::LendingContext lending;
  CounterContext ctx;
  QStringList logged;
  QStringList opLogged;
};

}  // namespace lx::store::reservations::testing
