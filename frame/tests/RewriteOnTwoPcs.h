#pragma once
// For two-PC tests of a writer that rewrites a whole file under a lock it takes itself: PC 1 (terminal 1)
// writes and stands still between its new copy of the file and the rename, past the take-over age, while
// PC 2 (terminal 2) takes the lock over and writes the same file; then PC 1 goes on.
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

struct TwoPcRewrite {
  int pc1 = 0;           // PC 1's answer; TwoPcShare::kNotStalled when it made no new copy
  int pc2 = 0;           // PC 2's answer
  QByteArray leftByPc2;  // the file as PC 2 left it ("<missing>" when there is none)
  QByteArray after;      // the file once PC 1 went on
};

// `write(session, pc)` is the writer as PC `pc` runs it, at lock mode 3 with a lock wait of 30 s; `initial`
// is the file before (none when null).
inline TwoPcRewrite RewriteOnTwoPcs(const platform::TwoPcShare& share, const QString& suitePath,
                                    const QByteArray& initial, const std::function<int(Session&, int)>& write) {
  const QString file = share.back() + platform::MapPath(suitePath).mid(platform::DataRoot().size());
  QDir().mkpath(QFileInfo(file).path());
  QDir().mkpath(share.back() + QStringLiteral("/LXBASEGYO/HAITA"));
  if (!initial.isNull()) WriteRaw(file, initial);
  Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 1;
  TwoPcRewrite r;
  r.pc1 = share.StalledAtNewCopyWhilePc2Writes(
      QFileInfo(file).path(), [&] { return write(s, 1); },
      [&] {
        s.terminalNumber = 2;
        r.pc2 = write(s, 2);
        r.leftByPc2 = ReadRaw(file);
      });
  r.after = ReadRaw(file);
  return r;
}

}  // namespace lx::frame::test
