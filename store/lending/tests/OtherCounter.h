#pragma once
// The other counter of a two-terminal test (the second process of the test program, started with
// platform::TestTerminal): terminal 2 at lock mode 3, which writes a loan into a lending record as a lend
// commit does while it holds the file's lock, and can wait until the test's terminal waits for that lock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "frame/Session.h"
#include "platform/Paths.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending::testing {

inline frame::Session OtherCounterSession(int lockWait) {
  frame::Session s;
  s.terminalNumber = 2;
  s.lockMode = 3;
  s.lockWait = lockWait;
  return s;
}

struct Loan {
  int userKind = 1;
  qint64 userId = 0;
  int lendDate = 0;
  int dueDate = 0;
};

// Record `index` of KASI_<file> lent as `loan` says: the lent flag, the borrower and the dates, times lent one
// up and the last lend date the lend date; the rest of the record (when the file holds it) kept. The caller
// holds the file's lock "counter<file>".
inline void WriteLoanRecord(int file, int index, const Loan& loan) {
  const QString path = platform::MapPath(QStringLiteral("\\LXBASEDAT\\KASIDASI\\KASI_%1").arg(file));
  const qint64 at = static_cast<qint64>(index) * kKasiRecordSize;
  QByteArray bytes;
  KasiRecord r;
  if (ReadRecordAt(path, at, kKasiRecordSize, bytes) == RecordIo::Done) r = DecodeKasiRecord(bytes);
  r.lent = 1;
  r.userKind = loan.userKind;
  r.userId = loan.userId;
  r.lendDate = loan.lendDate;
  r.dueDate = loan.dueDate;
  r.timesLent += 1;
  r.lastLendDate = loan.lendDate;
  ASSERT_EQ(WriteRecordAt(path, at, EncodeKasiRecord(r)), RecordIo::Done);
}

// Waits, at most `ms` milliseconds, until another terminal waits for the lock `name` (its wait mark in the
// lock folder); true when one does.
inline bool AnotherTerminalWaitsFor(const QString& name, int ms) {
  const QString mark = platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\.lxwait\\%1_H.txt").arg(name));
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(mark) && waited.elapsed() < ms) QThread::msleep(20);
  return QFileInfo::exists(mark);
}

}  // namespace lx::store::lending::testing
