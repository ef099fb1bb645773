// The discarding program's appends and its statistics count on a PC that stood still right after it took the
// file's lock, past the take-over age, while another PC took the lock over: nothing is written, the writer
// reports the failure, and the other PC's lock file stays where it is.
#include <gtest/gtest.h>

#include <functional>

#include "HaikiFiles.h"
#include "ZhaikiFixture.h"
#include "frame/tests/LockLostOnceTaken.h"
#include "platform/Clock.h"

namespace lx::zhaiki {
namespace {

struct LockedWrite {
  const char* name;
  QString lock;
  QString file;  // the file written, which holds one record already
  QByteArray before;
  std::function<int(frame::Session&)> write;
};

HaikiKirokuRecord Kiroku(int material) {
  HaikiKirokuRecord r;
  r.materialNumber = material;
  r.discardYear = 2016;
  r.discardDate = "20170331";
  return r;
}

QByteArray Toukei() {
  HaikiToukeiRecord r;
  r.year = 2016;
  r.himoku[3] = 2;
  QByteArray all(kToukeiFileSize, '\0');
  all.replace(ToukeiRecordIndex(2016) * kToukeiRecordSize, kToukeiRecordSize, EncodeHaikiToukei(r));
  return all;
}

const QList<LockedWrite>& Writes() {
  static const QList<LockedWrite> list{
      {"ArchiveAppend", kHaikiHozonLock, HaikiHozonPath(), EncodeHaikiHozonRecord(QStringLiteral("$n1,旧版,$$")),
       [](frame::Session& s) { return AppendHaikiHozon(s, QStringLiteral("$n2,旧版,$$")); }},
      {"RecordBookAppend", kHaikiKirokuLock, HaikiKirokuPath(), EncodeHaikiKiroku(Kiroku(101)),
       [](frame::Session& s) { return AppendHaikiKiroku(s, Kiroku(102)); }},
      {"StatisticsCount", kHaikiToukeiLock, HaikiToukeiPath(), Toukei(),
       [](frame::Session& s) {
         HaikiCount c;
         c.himoku = 3;
         return CountHaikiToukei(s, 2016, c, 1);
       }},
  };
  return list;
}

class HaikiLockLost : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { platform::SetTestClock(QDateTime(QDate(2017, 3, 31), QTime(10, 0))); }
  void TearDown() override { platform::ClearTestClock(); }
  platform::TestRoots roots;
};

TEST_P(HaikiLockLost, AWriterThatStoodStillPastTheTakeOverAgeWritesNothing) {
  const LockedWrite& w = Writes()[GetParam()];
  frame::Session s = testing::LockedSession();
  testing::Put(w.file, w.before);
  const frame::test::LockLostOnceTaken lost(s, w.lock);
  EXPECT_LT(w.write(s), 0) << "the failed write is reported";
  ASSERT_TRUE(lost.happened());
  EXPECT_EQ(testing::Read(w.file), w.before) << "nothing written";
  EXPECT_EQ(lost.lockFile(), lost.otherLines()) << "the other PC's lock kept";
}

INSTANTIATE_TEST_SUITE_P(Writes, HaikiLockLost, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return Writes()[p.param].name; });

}  // namespace
}  // namespace lx::zhaiki
