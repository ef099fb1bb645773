// The launch records and close requests on one PC of two on a share: a writer stalled between its new copy
// and the rename, past the take-over age, while the other PC takes the lock over and changes the same file.
// The stalled one renames nothing over the other PC's change and reports the failure.
#include <gtest/gtest.h>

#include <functional>

#include "frame/CloseRequests.h"
#include "frame/KidouRecord.h"
#include "frame/tests/RewriteOnTwoPcs.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

struct Rewrite {
  const char* name;
  QString suitePath;
  QByteArray initial;
  std::function<int(Session&, int pc)> write;
};

const QList<Rewrite>& Rewrites() {
  static const QList<Rewrite> list{
      // PC 1 starts the catalogue search on terminal 1; the launched-menu monitor on PC 2 takes out the line
      // of a program that is no longer running there.
      {"LaunchRecord", KidouRecordPath(1), platform::EncodeLines({QStringLiteral("5,ＬＸＢＡＳＥＶ４　目録")}),
       [](Session& s, int pc) {
         if (pc == 1) return UpdateKidouRecord(s, 1, 102, 1, QStringLiteral("ＬＸＢＡＳＥＶ４　蔵書検索"));
         return FilterKidouRecord(s, 1, [](const QString& line, const QString&) { return !line.startsWith("5,"); });
       }},
      // The monitor on PC 1 asks terminal 5 to close its catalogue search; terminal 5's desk clock on PC 2
      // takes the shutdown request waiting there and carries it out. It must not come back.
      {"CloseRequest", CloseRequestPath(5), "SDWN,SDWN,SDWN\r\n",
       [](Session& s, int pc) {
         if (pc == 1)
           return AppendCloseRequest(s, 5, {QStringLiteral("102"), QStringLiteral("蔵書検索"),
                                            QStringLiteral("ＬＸＢＡＳＥＶ４　蔵書検索")});
         QList<CloseRequest> taken;
         return TakeCloseRequests(s, 5, [](const CloseRequest& r) { return r.IsShutdown(); }, taken) == 1 ? 0 : -1;
       }},
  };
  return list;
}

class LaunchFilesOnTwoPcs : public ::testing::TestWithParam<int> {};

TEST_P(LaunchFilesOnTwoPcs, AWriterStalledPastTheTakeOverAgeKeepsTheOtherPcsChange) {
  const Rewrite& w = Rewrites()[GetParam()];
  frame::test::ExpectStalledRewriteKeepsTheOtherPcsChange(w.suitePath, w.initial, w.write);
}

INSTANTIATE_TEST_SUITE_P(Writers, LaunchFilesOnTwoPcs, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return Rewrites()[p.param].name; });

}  // namespace
}  // namespace lx::frame
