#pragma once
// For two-PC tests of a writer that rewrites a whole file under a lock it takes itself: PC 1 (terminal 1)
// writes and stands still between its new copy of the file and the rename, past the take-over age, while
// PC 2 (terminal 2) takes the lock over and writes the same file; then PC 1 goes on. PC 1 must write nothing
// under the lock it lost and report its failure, and PC 2's change stays.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <functional>

#include "frame/Session.h"
#include "frame/tests/TestFiles.h"
#include "platform/Paths.h"
#include "platform/TwoPcShare.h"

namespace lx::frame::test {

// `write(session, pc)` is the writer as PC `pc` runs it, at lock mode 3 with a lock wait of 30 s, answering 0
// when it wrote; `initial` is the file before (none when null). Skipped where the share stand-in is missing.
inline void ExpectStalledRewriteKeepsTheOtherPcsChange(const QString& suitePath, const QByteArray& initial,
                                                        const std::function<int(Session&, int)>& write) {
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString file = share.back() + platform::MapPath(suitePath).mid(platform::DataRoot().size());
  QDir().mkpath(QFileInfo(file).path());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  if (!initial.isNull()) WriteRaw(file, initial);
  Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 1;
  int pc2 = 0;
  QByteArray leftByPc2;
  const int pc1 = share.StalledAtNewCopyWhilePc2Writes(
      QFileInfo(file).path(), [&] { return write(s, 1); },
      [&] {
        s.terminalNumber = 2;
        pc2 = write(s, 2);
        leftByPc2 = ReadRaw(file);
      });
  ASSERT_NE(pc1, platform::TwoPcShare::kNotStalled) << "PC 1 made no new copy";
  EXPECT_EQ(pc2, 0) << "PC 2's write";
  EXPECT_LT(pc1, 0) << "PC 1 reports its failed write";
  EXPECT_EQ(ReadRaw(file), leftByPc2) << "PC 2's change kept, nothing of PC 1's landed";
}

}  // namespace lx::frame::test
