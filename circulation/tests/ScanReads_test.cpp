// A counter's scans as the page routines make them, on local disk and on a share (lanes whose calls have been
// slow, so that a scan reads its files side by side): both give the same outcome, and nothing read ahead
// outlives the scan.

#include <QDirIterator>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "circulation/CounterDeskSteps.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "circulation/tests/DeskFixture.h"
#include "platform/CallLanes.h"
#include "platform/FilesAhead.h"
#include "platform/Clock.h"
#include "store/lending/LendingPaths.h"
#include "store/collection/CollectionLayout.h"

namespace lx::circulation {
namespace {

using testing::DeskTest;
using testing::Kasi;

const QString kUser = QStringLiteral("1012240005");
const qint64 kUserId = 1012240005;
const QString kOther = QStringLiteral("1012240009");
const qint64 kOtherId = 1012240009;
const QString kNoFile = QStringLiteral("1012240077");  // a pupil without a user file

QString BookCode(int m) { return QStringLiteral("0012%1").arg(m, 6, 10, QLatin1Char('0')); }

// Lanes whose calls have been slow, as on a share.
void MakeSlow(platform::CallLanes& lanes) {
  lanes.Spread(3, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  lanes.Spread(16, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
  ASSERT_TRUE(lanes.sideBySide());
}

class ScanReadsTest : public DeskTest {
 protected:
  // Two pupils with items out (kUser 2, kOther 1) and the school's totals.
  void SetUp() override {
    DeskTest::SetUp();
    PutKasiinfo(2024, 100, 10, 1, 20);
    const struct {
      const QString& id;
      const char *klass, *seat, *name;
      int out;
    } pupils[] = {{kUser, "3", "15", "山田　花子", 2}, {kOther, "1", "4", "佐藤　一郎", 1}};
    for (const auto& p : pupils) {
      PutPupil(p.id, "2", p.klass, p.seat, p.name);
      SetUserkasiWord(p.id, 1, p.out);
    }
  }

  // Item `m` registered at place (0, index) with its holding and basic records and a lending file.
  void Item(int m, int index, const Kasi& k = {}) {
    Scan(m, 0, index, QStringLiteral("はらぺこあおむし"), QStringLiteral("913"));
    PutKasi(0, index, k);
  }
  static Kasi LentTo(qint64 user) { return Kasi{1, 0, 1, 3, 0, user, 20240601, 20240615, 20240601, 0, 0}; }

  // The counter at one terminal, fresh for each run; on a share its lanes run calls side by side.
  std::unique_ptr<CounterState> Counter(bool share) {
    auto s = std::make_unique<CounterState>(201);
    s->session.terminalNumber = 1;
    s->session.lockMode = 3;
    s->session.lockWait = 2;
    s->lending.conditions.periodPupils = 14;
    s->desk.barcode.ownLibraryNumber = 12;
    s->lending.log.detail = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      seen << QStringLiteral("log %1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
    s->lending.log.op = s->lending.log.detail;
    if (share) {
      s->session.lanes = std::make_shared<platform::CallLanes>();
      MakeSlow(*s->session.lanes);
    }
    return s;
  }

  // The item's records were read together (only where calls go side by side).
  static void ExpectReadAheadOnAShare(const CounterState& s) {
    EXPECT_EQ(s.desk.scanReadsAhead, s.session.lanes != nullptr && s.desk.placeFile >= 0);
  }
  // A card scanned on the lending page, then the item `m`.
  void ScanLend(CounterState& s, const QString& user, int m) {
    DeskAction a;
    seen << QStringLiteral("user %1 %2").arg(EnterLendUser(s, user, a)).arg(s.desk.Lkasiuserinfo)
         << QStringLiteral("loans %1").arg(s.desk.userLoanCount);
    if (EnterLendItem(s, BookCode(m), a) == kDeskScanItem && FindScannedItem(s, a, kPageLend) == kItemInHand) {
      ExpectReadAheadOnAShare(s);
      const LendSetResult r = SetLendItem(s.desk, s.desk.scan.currentMaterialNumber);
      seen << QStringLiteral("lend %1 %2 %3 %4").arg(r.added).arg(r.implicitReturn).arg(r.returnFailed).arg(r.line);
    }
    seen << a.messages << s.desk.CLBkasisiryou.texts() << s.counter.Mlsyosi;
  }
  // The item `m` scanned on the return page.
  void ScanReturn(CounterState& s, int m) {
    DeskAction a;
    if (EnterReturnItem(s, BookCode(m), a, {}) == kDeskScanItem) {
      const int found = FindScannedItem(s, a, kPageReturn);
      seen << QStringLiteral("found %1 %2/%3").arg(found).arg(s.desk.placeFile).arg(s.desk.placeRecord);
      if (found == kItemInHand) {
        ExpectReadAheadOnAShare(s);
        const ReturnSetResult r = SetReturnItem(s.desk, s.desk.scan.currentMaterialNumber);
        seen << QStringLiteral("return %1 %2 %3 %4").arg(r.added).arg(r.lentFlag).arg(r.mark).arg(r.line);
      }
    }
    seen << a.messages << s.desk.CLBhensiryou << s.desk.Lhenuserinfo << s.counter.Mlsyosi;
  }

  // Every file of the data folder (the lock folder aside) with its bytes.
  QStringList Files() const {
    QStringList out;
    QDirIterator it(roots.data(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.contains(QStringLiteral("/HAITA/"))) continue;
      out << path + QLatin1Char('=') + QString::fromLatin1(ReadPath(path).toHex());
    }
    out.sort();
    return out;
  }
  // The folders (the empty lock folder too) and files under `from` copied to `to`.
  static void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString target = to + path.mid(from.size());
      if (it.fileInfo().isDir()) QDir().mkpath(target);
      else ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
    }
  }

  // What a scan shows, logs and leaves on disk, run on local disk and then, from the same files, on a share.
  void ExpectSameOnAShare(const std::function<void(CounterState&)>& scan) {
    const QString kept = roots.data() + QStringLiteral("-before");
    CopyFolder(roots.data(), kept);
    QStringList local, share;
    for (const bool onShare : {false, true}) {
      if (onShare) {
        QDir(roots.data()).removeRecursively();
        CopyFolder(kept, roots.data());
      }
      seen.clear();
      {
        const std::unique_ptr<CounterState> s = Counter(onShare);
        scan(*s);
        // Nothing the scan read ahead is kept past it.
        EXPECT_TRUE(platform::TakeOutFilesAhead().isEmpty());
        EXPECT_FALSE(s->desk.scanReadsAhead);
      }
      (onShare ? share : local) = seen + Files();
    }
    QDir(kept).removeRecursively();
    EXPECT_EQ(share, local);
  }

  QStringList seen;
};

// A scan's outcome is the same where its reads go side by side: an item found and not lent, one on loan (its
// borrower's line, or a borrower whose file is missing), an entry slot of a discarded or never registered
// number, and damaged or missing files (a short lending file, a missing one, a short holding record).
TEST_F(ScanReadsTest, AReturnScanOnAShareShowsWhatItShowsOnLocalDisk) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"not lent", [&] { Item(123, 5); }},
      {"lent", [&] { Item(123, 5, LentTo(kUserId)); }},
      {"borrower without a file", [&] { Item(123, 5, LentTo(kNoFile.toLongLong())); }},
      {"reserved and held", [&] { Item(123, 5, Kasi{0, 2, 1, 3, 1, kOtherId, 20240608, 20240615, 20240601, 0, 0}); }},
      {"damaged record", [&] {
         Item(123, 5, LentTo(kUserId));
         PutKasi(0, 500, LentTo(kUserId));
         Write("LXBASEDAT/KASIDASI/KASI_0", Bytes("LXBASEDAT/KASIDASI/KASI_0").left(500 * 32 + 7));
         PutZentory(123, 0, 500, 1);
       }},
      {"no lending file", [&] {
         Item(123, 5);
         QFile::remove(Path("LXBASEDAT/KASIDASI/KASI_0"));
       }},
      {"short holding record", [&] {
         Item(123, 5, LentTo(kUserId));
         Write("LXBASEDAT/ZLDATA/LSYOSI0", Bytes("LXBASEDAT/ZLDATA/LSYOSI0").left(5 * 1024 + 100));
       }},
      {"discarded", [&] {
         Item(123, 5, LentTo(kUserId));
         PutZentory(123, 0, 5, store::kStateDestroyed);
       }},
      {"no entry file", [&] { PutKasi(0, 5, LentTo(kUserId)); }},
  };
  for (const auto& [name, prepare] : cases) {
    SCOPED_TRACE(name);
    TearDown();
    QDir(roots.data()).removeRecursively();
    QDir().mkpath(roots.data());
    SetUp();
    prepare();
    ExpectSameOnAShare([&](CounterState& s) { ScanReturn(s, 123); });
  }
}

// The same for a card and a book scanned for a lend: an item not lent joins the batch; one still on loan to
// another user is returned first (a write: what the scan read before it is not used after it) and then joins.
TEST_F(ScanReadsTest, ALendScanOnAShareShowsWhatItShowsOnLocalDisk) {
  for (const bool stillLent : {false, true}) {
    SCOPED_TRACE(stillLent ? "still lent" : "not lent");
    Item(123, 5, stillLent ? LentTo(kOtherId) : Kasi{});
    ExpectSameOnAShare([&](CounterState& s) { ScanLend(s, kUser, 123); });
  }
  SCOPED_TRACE("no user file");
  ExpectSameOnAShare([&](CounterState& s) { ScanLend(s, kNoFile, 123); });
}

// A lend and its return committed where calls go side by side (the history trees appended to side by side)
// leave every file as on local disk: the record, both history trees, the statistics and the totals.
TEST_F(ScanReadsTest, ALendAndItsReturnCommittedOnAShareLeaveTheFilesOfLocalDisk) {
  Item(123, 5);
  ExpectSameOnAShare([&](CounterState& s) {
    // Local disk's quick calls turn the lanes back: on the share they are slow again before each step.
    const auto slow = [&s] {
      if (s.session.lanes) MakeSlow(*s.session.lanes);
    };
    ScanLend(s, kUser, 123);
    slow();
    const LendCommitResult lent = CommitLendBatch(s.desk);
    seen << QStringLiteral("lent %1 %2").arg(lent.written).arg(lent.failed);
    slow();
    ScanReturn(s, 123);
    slow();
    const ReturnCommitResult back = CommitReturnBatch(s.desk, {});
    seen << QStringLiteral("returned %1").arg(back.returned);
  });
  EXPECT_TRUE(seen.contains(QStringLiteral("lent 1 0")));
  EXPECT_TRUE(seen.contains(QStringLiteral("returned 1")));
  const QDate today = platform::Today();
  for (const QChar tree : {QLatin1Char('A'), QLatin1Char('B')}) {
    const QByteArray bytes = Bytes(store::lending::KirokuFilePath(tree, today).mid(1).replace(u'\\', u'/'));
    const QString history =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(history.startsWith(QStringLiteral("1,")) && history.contains(QStringLiteral("\r\n0,"))) << history.toStdString();
  }
}

// On a share a scan reads each record once: the return set meets the lending record as the scan read it with
// its place's other records. The commit reads it again under its lock and meets the file as it is then: a
// return elsewhere in the meantime is not counted twice.
TEST_F(ScanReadsTest, ACommitAfterAScanOnAShareReadsTheFilesThemselves) {
  Item(123, 5, LentTo(kUserId));
  const std::unique_ptr<CounterState> s = Counter(true);
  DeskAction a;
  ASSERT_EQ(EnterReturnItem(*s, BookCode(123), a, {}), kDeskScanItem);
  ASSERT_EQ(FindScannedItem(*s, a, kPageReturn), kItemInHand);
  PutKasi(0, 5, Kasi{0, 0, 0, 4, 0, 0, 0, 0, 20240601, 0, 0});  // returned at another counter meanwhile
  const ReturnSetResult r = SetReturnItem(s->desk, 123);
  EXPECT_TRUE(r.added);
  EXPECT_EQ(r.lentFlag, 1);
  EXPECT_TRUE(platform::TakeOutFilesAhead().isEmpty());
  MakeSlow(*s->session.lanes);
  const ReturnCommitResult c = CommitReturnBatch(s->desk, {});
  EXPECT_EQ(c.returned, 0);
  EXPECT_EQ(UserkasiWord(kUser, 1), 2);
  EXPECT_EQ(KasiinfoI16(2024, 4), 10);
}

}  // namespace
}  // namespace lx::circulation
