// The discard engine and one discard of an item, on a hand-built collection, checked byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QtEndian>

#include <optional>

#include "DiscardRun.h"
#include "HaikiEngine.h"
#include "HaikiFiles.h"
#include "HaikiYotei.h"
#include "LendingGuard.h"
#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "store/registration/HukuhonGroups.h"
#include "tests/ZhaikiFixture.h"

namespace lx::zhaiki {
namespace {

using namespace lx::zhaiki::testing;

const QString kHeader = QStringLiteral("1,旧版,0,自館で破棄,2017/3/31");

DiscardParams BulkParams() {
  DiscardParams p;
  p.header = kHeader;
  p.reason = 1;
  p.process = 0;
  p.discardDate = "20170331";
  p.discardYear = 2016;
  return p;
}

QByteArray Le16(int v) {
  QByteArray b(2, '\0');
  qToLittleEndian<qint16>(qint16(v), b.data());
  return b;
}
QByteArray Le32(int v) {
  QByteArray b(4, '\0');
  qToLittleEndian<qint32>(v, b.data());
  return b;
}
QByteArray Digits(const char* d) { return QByteArray(d).leftJustified(10, '\0'); }

// The record-book record as the format states it.
QByteArray Kiroku(int n, int price, int dy, int ay, int py, int f, int r, int cls, int himoku, const char* accept,
                  const char* discard, const char* today, int reason, int process) {
  QByteArray b = Le32(n) + Le32(price) + Le16(dy) + Le16(ay) + Le16(py) + Le16(f) + Le16(r) + QByteArray(2, '\0');
  b += char(cls);
  b += char(himoku);
  b += Digits(accept) + Digits(discard) + Digits(today);
  b += char(reason);
  b += char(process);
  b += QByteArray(8, '\0');
  b += "\r\n";
  return b;
}

QByteArray HozonRecord(const QString& text) {
  QByteArray b = platform::ToUtf16Le(text);
  return b.leftJustified(1024, '\0');
}

QString Units(store::RecordKind kind, int f, int r) {
  QString u;
  store::ReadSyosiRecord(kind, f, r, u);
  return u;
}

class Discarding : public ::testing::Test {
 protected:
  void SetUp() override {
    session = LockedSession();
    AddItem(session, 101, 0, 1, Basic(101, QStringLiteral("はらぺこ"), QStringLiteral("913.6")),
            Holding(101, QStringLiteral("913")));
    AddItem(session, 102, 0, 2, Basic(102, QStringLiteral("ぐりとぐら"), QStringLiteral("E")),
            Holding(102, QStringLiteral("E"), QStringLiteral(",$R12,$r3")));
    AddItem(session, 103, 0, 3, Basic(103, QStringLiteral("ことわざ"), QString()), Holding(103, QStringLiteral("K12")));
    PutLines(store::HukubasePath(12), store::NewHukubaseLines(12, QString(), QString(), QStringLiteral("ぐりとぐら"), QString()));
    PutLines(store::HukuhonPath(12), {"a,12", "b,0", "c,0", "d,0", "e,0", "1,100,0,0,1,0,0", "3,102,0,2,1,0,0"});
  }
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(Discarding, ThreeItemsLeaveArchiveRecordBookStatisticsAndMarks) {
  const auto never = [](const QStringList&) { return false; };
  for (int n : {101, 102, 103}) {
    const DiscardResult r = DiscardOneItem(session, n, BulkParams(), "20170405", never);
    EXPECT_EQ(r.outcome, DiscardOutcome::kDiscarded) << n;
  }
  // Archive: header with underscores, the holding pieces as read, the closing field.
  const QString tail = QStringLiteral(",$U0,$Y3,$b%1,$u2016.4.12,$c1200,$p2001");
  const QString head = QStringLiteral("$n1_旧版_0_自館で破棄_2017/3/31,$v");
  EXPECT_EQ(Read(HaikiHozonPath()),
            HozonRecord(head + "101" + tail.arg("913") + ",$$") +
                HozonRecord(head + "102" + tail.arg("E") + ",$R12,$r3,$$") +
                HozonRecord(head + "103" + tail.arg("K12") + ",$$"));
  // Record book: class 9 (913.6), 7 (E), 9 (K from the holding record, the basic one has none).
  EXPECT_EQ(Read(HaikiKirokuPath()),
            Kiroku(101, 1200, 2016, 2016, 2001, 0, 1, 9, 3, "20160412", "20170331", "20170405", 1, 0) +
                Kiroku(102, 1200, 2016, 2016, 2001, 0, 2, 7, 3, "20160412", "20170331", "20170405", 1, 0) +
                Kiroku(103, 1200, 2016, 2016, 2001, 0, 3, 9, 3, "20160412", "20170331", "20170405", 1, 0));
  // Statistics: only record 16 (bytes 4096-4351) changed.
  QByteArray stats(kToukeiFileSize, '\0');
  QByteArray rec(256, '\0');
  rec.replace(0, 4, Le32(2016));
  rec.replace(4 + 2 * 3, 2, Le16(3));     // cost item 3
  rec.replace(206 + 2 * 9, 2, Le16(2));   // class 9
  rec.replace(206 + 2 * 7, 2, Le16(1));   // class 7
  rec.replace(228 + 2 * 1, 2, Le16(3));   // reason 1
  rec.replace(238 + 2 * 0, 2, Le16(3));   // process 0
  stats.replace(16 * 256, 256, rec);
  EXPECT_EQ(Read(HaikiToukeiPath()), stats);
  // Marks: ",$U9" in front of the basic fields, the holding U digit turned to 9; place -9; entry state 4.
  EXPECT_TRUE(Units(store::RecordKind::Basic, 0, 1).startsWith(QStringLiteral("0000/0001,$U9,$v101,$T1はらぺこ")));
  EXPECT_TRUE(Units(store::RecordKind::Holding, 0, 2).startsWith(QStringLiteral("0000/0002,$v102,$U9,$Y3")));
  const QByteArray sentory = Read(store::SentoryPath(0));
  for (int r : {1, 2, 3}) EXPECT_EQ(sentory.mid(r * 4, 4), Le32(-9)) << r;
  const QByteArray zentory = Read(store::ZentoryPath(0));
  for (int n : {101, 102, 103}) EXPECT_EQ(zentory.mid((n - 1) * 8, 8), Le16(-1) + Le16(-1) + QByteArray("\x04\0\0\0", 4)) << n;
  // The copy's line left its group; the others stay.
  QStringList lines;
  platform::LoadTextLines(store::HukuhonPath(12), lines);
  EXPECT_EQ(lines, QStringList({"a,12", "b,0", "c,0", "d,0", "e,0", "1,100,0,0,1,0,0"}));
  // A second discard of the same item finds no place and writes nothing.
  const DiscardResult again = DiscardOneItem(session, 101, BulkParams(), "20170405", never);
  EXPECT_EQ(again.outcome, DiscardOutcome::kNotFound);
  EXPECT_EQ(again.lookup, -3);
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 3 * 1024);
}

TEST_F(Discarding, AFailedMarkTakesEverythingBack) {
  // A holding text at its capacity cannot take the ",$U9" field: the holding mark fails (3).
  QString full = QStringLiteral(",$v201,$Y3,$x");
  full += QString(499 - full.size() - 3, QChar(u'あ')) + QStringLiteral(",$$");
  ASSERT_EQ(full.size(), 499);
  AddItem(session, 201, 1, 0, Basic(201, QStringLiteral("長い"), QStringLiteral("4")), full);
  const QString basicBefore = Units(store::RecordKind::Basic, 1, 0);
  const QByteArray entryBefore = Read(store::ZentoryPath(0)).mid(200 * 8, 8);
  EnsureHaikiToukeiFile();
  const DiscardResult r = DiscardOneItem(session, 201, BulkParams(), "20170405", [](const QStringList&) { return true; });
  EXPECT_EQ(r.outcome, DiscardOutcome::kMarkFailed);
  EXPECT_EQ(r.mark, 300);
  EXPECT_EQ(Units(store::RecordKind::Basic, 1, 0), basicBefore);
  EXPECT_EQ(Read(store::ZentoryPath(0)).mid(200 * 8, 8), entryBefore);
  EXPECT_EQ(Read(store::SentoryPath(1)).left(4), Le32(201));
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 0);
  EXPECT_EQ(Read(HaikiKirokuPath()).size(), 0);
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.himoku[3], 0);
  EXPECT_EQ(t.bunrui[4], 0);
}

TEST_F(Discarding, AFailedWriteAsksAndStoppingTakesTheOthersBack) {
  // The record book cannot be opened: a folder stands in its place.
  QDir().mkpath(platform::MapPath(HaikiKirokuPath()));
  QStringList asked;
  const DiscardResult r = DiscardOneItem(session, 101, BulkParams(), "20170405", [&](const QStringList& q) {
    asked = q;
    return false;
  });
  EXPECT_EQ(r.outcome, DiscardOutcome::kStopped);
  EXPECT_EQ(r.kiroku, -2);
  EXPECT_EQ(asked, QStringList{"廃棄記録データを記録できませんでした！\n廃棄処理を実行してよろしいか？"});
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 0);
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.riyuu[1], 0);
  EXPECT_TRUE(Units(store::RecordKind::Holding, 0, 1).contains(QStringLiteral(",$U0")));
  // Going on discards the item without its record-book entry.
  const DiscardResult on = DiscardOneItem(session, 101, BulkParams(), "20170405", [](const QStringList&) { return true; });
  EXPECT_EQ(on.outcome, DiscardOutcome::kDiscarded);
}

// A take-back whose lock another terminal keeps is tried again under the lock taken again: the statistics
// lose the count once the lock is free by then; while it is still kept, the result names the statistics,
// which still count the item, and the archive line is taken back all the same.
TEST_F(Discarding, ATakeBackThatCannotBeMadeIsTriedAgainAndNamed) {
  QDir().mkpath(platform::MapPath(HaikiKirokuPath()));  // the record book cannot be written: the operator is asked
  session.lockWait = 0;
  for (const bool freeAgain : {true, false}) {
    frame::Session other = LockedSession();
    other.terminalNumber = 2;
    std::optional<frame::ScopedHaitaLock> kept;
    session.lockWaitIndicator = [&](bool waiting) {
      if (!waiting && freeAgain) kept.reset();  // let go once the take-back's first wait has failed
    };
    const DiscardResult r = DiscardOneItem(session, 101, BulkParams(), "20170405", [&](const QStringList&) {
      kept.emplace(other, kHaikiToukeiLock, frame::kLockFull);
      return false;
    });
    EXPECT_EQ(r.outcome, DiscardOutcome::kStopped) << freeAgain;
    EXPECT_EQ(r.notTakenBack, freeAgain ? QStringList() : QStringList{"廃棄統計"});
    EXPECT_EQ(Read(HaikiHozonPath()).size(), 0) << freeAgain;
    kept.reset();
    HaikiToukeiRecord t;
    ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
    EXPECT_EQ(t.riyuu[1], freeAgain ? 0 : 1);
    session.lockWaitIndicator = nullptr;
  }
  EXPECT_EQ(NotTakenBackText({"000101：廃棄保存・廃棄統計"}),
            "廃棄しなかった資料の廃棄データを取り消せませんでした！\n000101：廃棄保存・廃棄統計\n"
            "廃棄統計は、廃棄履歴の「廃棄統計の再集計」で直して下さい。");
  EXPECT_EQ(NotTakenBackText({"000101：廃棄記録"}), "廃棄しなかった資料の廃棄データを取り消せませんでした！\n000101：廃棄記録");
}

// An item lent, reserved or held for its reserver stays in the collection, whichever way it would leave: a
// discard, a destroy or a destroy with renumbering writes nothing for it. Once returned it is discarded.
TEST_F(Discarding, AnItemLentOrReservedIsNeitherDiscardedNorDestroyed) {
  const QByteArray entryBefore = Read(store::ZentoryPath(0)).mid(100 * 8, 8);
  const QString holdingBefore = Units(store::RecordKind::Holding, 0, 1);
  const auto never = [](const QStringList&) { return false; };
  const struct {
    int lent, mark, code;
  } cases[] = {{1, 0, kItemLent}, {0, 1, kItemReserved}, {0, 2, kItemReserved}, {1, 1, kItemLent}};
  for (const auto& c : cases) {
    PutKasi(0, 1, c.lent, c.mark);
    const DiscardResult r = DiscardOneItem(session, 101, BulkParams(), "20170405", never);
    EXPECT_EQ(r.outcome, DiscardOutcome::kKeptForLending) << c.lent << c.mark;
    EXPECT_EQ(r.lending, c.code) << c.lent << c.mark;
    DiscardItem item;
    ASSERT_EQ(ReadItemTexts(101, item), 0);
    int marks = -1;
    EXPECT_EQ(DestroyItem(session, false, item, &marks), c.code);
    EXPECT_EQ(MoveRecordsToNumber(session, false, item, 500), c.code);
  }
  EXPECT_FALSE(Exists(HaikiHozonPath()));
  EXPECT_FALSE(Exists(HaikiKirokuPath()));
  EXPECT_EQ(Read(store::ZentoryPath(0)).mid(100 * 8, 8), entryBefore);
  EXPECT_EQ(Read(store::ZentoryPath(0)).mid(499 * 8, 8), store::NewZentoryFile().left(8));
  EXPECT_EQ(Units(store::RecordKind::Holding, 0, 1), holdingBefore);
  PutKasi(0, 1, 0, 0);
  EXPECT_EQ(DiscardOneItem(session, 101, BulkParams(), "20170405", never).outcome, DiscardOutcome::kDiscarded);
}

// The counter's lock is let go while the operator is asked about a failed write: an item lent meanwhile is
// kept and what was written for it is taken back. A lock another terminal keeps refuses the discard.
TEST_F(Discarding, AnItemLentWhileTheOperatorIsAskedIsKeptAndALockedLendingFileRefuses) {
  QDir().mkpath(platform::MapPath(HaikiKirokuPath()));  // the record book cannot be written
  const DiscardResult r = DiscardOneItem(session, 101, BulkParams(), "20170405", [](const QStringList&) {
    PutKasi(0, 1, 1, 0);
    return true;
  });
  EXPECT_EQ(r.outcome, DiscardOutcome::kKeptForLending);
  EXPECT_EQ(r.lending, kItemLent);
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 0);
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.riyuu[1], 0);
  EXPECT_TRUE(Units(store::RecordKind::Holding, 0, 1).contains(QStringLiteral(",$U0")));

  frame::Session other = LockedSession();
  other.terminalNumber = 2;
  const frame::ScopedHaitaLock counter(other, QStringLiteral("counter0"), frame::kLockFull);
  ASSERT_TRUE(counter.held());
  session.lockWait = 0;
  const DiscardResult locked = DiscardOneItem(session, 102, BulkParams(), "20170405", [](const QStringList&) { return true; });
  EXPECT_EQ(locked.outcome, DiscardOutcome::kKeptForLending);
  EXPECT_EQ(locked.lending, kLendingLockRefused);
}

TEST_F(Discarding, MarkCodesAndLookupsOfDamagedFiles) {
  DiscardItem item;
  ASSERT_EQ(LookupDiscardItem(101, item), 0);
  EXPECT_EQ(item.title, QStringLiteral("はらぺこ"));
  EXPECT_EQ(item.acceptDigits, QByteArray("20160412"));
  // Only the holding file missing: 100, and the entry slot is put back.
  QFile::rename(platform::MapPath(store::LsyosiPath(0)), platform::MapPath(store::LsyosiPath(0)) + ".x");
  EXPECT_EQ(MarkItemDiscarded(session, item), 100);
  DiscardItem again;
  EXPECT_EQ(ReadZentoryEntry(101, again), 0);
  EXPECT_EQ(again.state, 1);
  EXPECT_FALSE(Units(store::RecordKind::Basic, 0, 1).contains(QStringLiteral("$U9")));
  // A look-up makes a missing entry file (never-registered slots) and fails; number 0 is refused; a short
  // entry file cannot be read.
  EXPECT_EQ(LookupDiscardItem(5001, item), -1);
  EXPECT_EQ(Read(store::ZentoryPath(5)), store::NewZentoryFile());
  EXPECT_EQ(LookupDiscardItem(5001, item), -3);
  EXPECT_EQ(LookupDiscardItem(0, item), -2);
  QFile::rename(platform::MapPath(store::LsyosiPath(0)) + ".x", platform::MapPath(store::LsyosiPath(0)));
  Put(store::ZentoryPath(0), Read(store::ZentoryPath(0)).left(102 * 8));
  EXPECT_EQ(LookupDiscardItem(101, item), 0);
  EXPECT_EQ(LookupDiscardItem(103, item), -2);
  // A damaged archive (a length that is no whole number of records) gives its whole records.
  Put(HaikiHozonPath(), HozonRecord("$nx,$v1,$$") + QByteArray(100, 'z'));
  QList<QString> texts;
  EXPECT_EQ(ReadHaikiHozonFile(texts), -2);
  EXPECT_EQ(texts, QList<QString>{"$nx,$v1,$$"});
}

TEST_F(Discarding, DestroyWithAndWithoutAMoveAndWithdraw) {
  DiscardItem item;
  ASSERT_EQ(LookupDiscardItem(101, item), 0);
  // A registered destination is refused; a free one gets the records.
  EXPECT_EQ(MoveRecordsToNumber(session, false, item, 102), -3);
  EXPECT_EQ(MoveRecordsToNumber(session, false, item, 123456789 % 1000000), 0);
  EXPECT_TRUE(Units(store::RecordKind::Basic, 0, 1).startsWith(QStringLiteral("0000/0001,$v456789,$T1")));
  EXPECT_TRUE(Units(store::RecordKind::Holding, 0, 1).startsWith(QStringLiteral("0000/0001,$v456789,$U0")));
  DiscardItem moved;
  EXPECT_EQ(ReadZentoryEntry(456789, moved), 0);
  EXPECT_EQ(moved.place(), 1);
  EXPECT_EQ(Read(store::SentoryPath(0)).mid(4, 4), Le32(456789));
  EXPECT_EQ(Read(store::EbasePath()).left(4), Le32(456789));
  // A "v" value of nine or more characters is kept with "&" in front; one of eight is replaced.
  const struct {
    const char* v;
    const char* expected;
  } values[] = {{"123456789", ",$v&123456789,$T1"}, {"12345678", ",$v456791,$T1"}};
  int place = 10;
  for (const auto& c : values) {
    AddItem(session, 200 + place, 0, place, QStringLiteral(",$v%1,$T1長い番号,$$").arg(c.v),
            QStringLiteral(",$v%1,$U0,$$").arg(c.v));
    DiscardItem longer;
    ASSERT_EQ(ReadItemTexts(200 + place, longer), 0);
    EXPECT_EQ(MoveRecordsToNumber(session, false, longer, 456790 + place - 10), 0);
    EXPECT_TRUE(Units(store::RecordKind::Basic, 0, place).mid(9).startsWith(QString::fromUtf8(c.expected)))
        << Units(store::RecordKind::Basic, 0, place).toStdString();
    ++place;
  }
  // 101 itself: the move set only its entry slot to 4 (a refused move left it as it was); the records now
  // carry 456789. A second move of the item as it was looked up finds it gone.
  EXPECT_EQ(Read(store::ZentoryPath(0)).mid(100 * 8, 8), Le16(-1) + Le16(-1) + QByteArray("\x04\0\0\0", 4));
  EXPECT_EQ(MoveRecordsToNumber(session, false, item, 456800), -6);
  EXPECT_FALSE(Units(store::RecordKind::Basic, 0, 1).contains(QStringLiteral("$U9")));
  int marks = -1;
  DiscardItem second;
  ASSERT_EQ(LookupDiscardItem(103, second), 0);
  EXPECT_EQ(DestroyItem(session, false, second, &marks), 0);
  EXPECT_EQ(marks, 0);
  EXPECT_TRUE(Units(store::RecordKind::Holding, 0, 3).contains(QStringLiteral(",$U9")));
  EXPECT_EQ(Read(store::SentoryPath(0)).mid(12, 4), Le32(-9));
  // Withdraw and back, only while the state is the one shown.
  EXPECT_EQ(SetZentoryState(session, 102, 1, 2), 0);
  EXPECT_EQ(SetZentoryState(session, 102, 1, 2), -3);
  EXPECT_EQ(SetZentoryState(session, 102, 2, 1), 0);
  EXPECT_EQ(Read(store::ZentoryPath(0)).at(101 * 8 + 4), char(1));
}

TEST(DiscardTexts, DatesNamesAndClassCodes) {
  struct D {
    const char* text;
    int index;
    bool ok;
  } dates[] = {{"2016.3.31", 65, true}, {"2016/4/1", 66, true}, {"20160331", 65, true}, {"2016/11", 0, true},
               {"1949.5.1", 0, true},   {"2051.4.1", 0, true},  {"20x6/4/1", 0, false}};
  for (const D& d : dates) {
    bool ok = true;
    EXPECT_EQ(SchoolYearIndexOfDate(QString::fromUtf8(d.text), &ok), d.index) << d.text;
    EXPECT_EQ(ok, d.ok) << d.text;
  }
  QByteArray digits;
  int year = 0;
  EXPECT_EQ(ParseDiscardDate("2017/3/31", &digits, &year), 0);
  EXPECT_EQ(digits, QByteArray("20170331"));
  EXPECT_EQ(year, 2016);
  EXPECT_EQ(ParseDiscardDate("2017.4.1", &digits, &year), 0);
  EXPECT_EQ(year, 2017);
  EXPECT_EQ(ParseDiscardDate("2017/4", &digits, &year), -2);
  EXPECT_EQ(ParseDiscardDate("", &digits, &year), -1);
  EXPECT_EQ(YoteiFileName("ab.cd"), QString("ab.hik"));
  EXPECT_EQ(YoteiFileName("HK20170331"), QString("HK20170331.hik"));
  for (const char* bad : {"", "../x", "a/b", "a\\b", "C:x"}) EXPECT_EQ(YoteiFileName(QString::fromUtf8(bad)), QString()) << bad;
  for (auto [cls, bulk, code] : std::initializer_list<std::tuple<const char*, bool, int>>{
           {"913.6", true, 9}, {"E", true, 7}, {"C12", true, 7}, {"C12", false, 10}, {"K", false, 9}, {"X1", true, 10},
           {"", true, 10}}) {
    EXPECT_EQ(ClassCodeOf(QString::fromUtf8(cls), bulk), code) << cls;
  }
  // School years 100 apart share one statistics record; unknown years go to record 100.
  EXPECT_EQ(ToukeiRecordIndex(1950), ToukeiRecordIndex(2050));
  EXPECT_EQ(ToukeiRecordIndex(9999), 100);
  // A long archive text is cut and keeps its closing field; a blank ends a value; a bare tag is dropped.
  const HozonText long_ = BuildHaikiHozonText(kHeader, ",$x" + QString(600, QChar(u'あ')) + ",$$");
  EXPECT_EQ(long_.text.size(), 510);
  EXPECT_TRUE(long_.text.endsWith(",$$"));
  EXPECT_EQ(BuildHaikiHozonText("-1,私の理由,2,他所に寄贈,2017/03/31", "0000/0001,$xA B,$y,$z1,$$\r\n").text,
            QString("$n-1_私の理由_2_他所に寄贈_2017/03/31,$xA,$z1,$$"));
}

TEST(PlannedLists, SaveLoadAndRefuseBadInput) {
  platform::TestRoots roots;
  frame::Session session = LockedSession();
  YoteiHeader h;
  h.reasonIndex = 4;
  h.reasonText = QStringLiteral("その他");
  h.processIndex = 1;
  h.processText = QStringLiteral("業者委託破棄");
  h.date = "2016/11/19";
  EXPECT_EQ(SaveHaikiYoteiFile(session, "ab.hik", BuildYoteiHeader(h), {"000123", "", "000124"}), 0);
  EXPECT_EQ(Read(HaikiYoteiPath("ab.hik")),
            platform::ToCp932(QStringLiteral("4,その他,1,業者委託破棄,2016/11/19\r\n000123\r\n000124\r\n")));
  EXPECT_EQ(ListHaikiYoteiFiles(), QStringList{"ab.hik"});
  QStringList lines;
  EXPECT_EQ(LoadHaikiYoteiFile("ab.hik", lines), 2);
  const YoteiHeader back = ParseYoteiHeader(lines[0]);
  EXPECT_EQ(back.processIndex, 1);
  EXPECT_EQ(back.reasonText, QStringLiteral("その他"));
  // Bad input: an empty file, a name leaving the folder. A first line of one piece is still the header.
  Put(HaikiYoteiPath("empty.hik"), QByteArray());
  EXPECT_EQ(LoadHaikiYoteiFile("empty.hik", lines), -2);
  Put(HaikiYoteiPath("bad.hik"), "000123\r\n000124\r\n");
  EXPECT_EQ(LoadHaikiYoteiFile("bad.hik", lines), 1);
  EXPECT_EQ(LoadHaikiYoteiFile("../x.hik", lines), -1);
  EXPECT_EQ(SaveHaikiYoteiFile(session, "../x.hik", "h", {}), -1);
  QStringList list{"000001", "000001", "000002", "000001"};
  RemoveAdjacentDuplicates(list);
  EXPECT_EQ(list, QStringList({"000001", "000002", "000001"}));
}

// Two processes discard into one statistics record, record book and archive under the locks of mode 3.
TEST(ConcurrentDiscards, TwoProcessesLoseNothing) {
  platform::TestRoots roots;
  frame::Session session = LockedSession();
  constexpr int kEach = 30;
  for (int n = 1; n <= 2 * kEach; ++n) {
    AddItem(session, n, 0, n, Basic(n, QStringLiteral("本"), QStringLiteral("4")), Holding(n, QStringLiteral("4")));
  }
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/zhaiki_discard_helper");
  ASSERT_TRUE(QFile::exists(helper));
  QProcess a, b;
  a.start(helper, {"1", QString::number(kEach), "2"});
  b.start(helper, {QString::number(kEach + 1), QString::number(2 * kEach), "3"});
  ASSERT_TRUE(a.waitForFinished(60000));
  ASSERT_TRUE(b.waitForFinished(60000));
  EXPECT_EQ(a.exitCode(), 0);
  EXPECT_EQ(b.exitCode(), 0);
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 2 * kEach * kHozonRecordSize);
  EXPECT_EQ(Read(HaikiKirokuPath()).size(), 2 * kEach * kKirokuRecordSize);
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.himoku[3], 2 * kEach);
  EXPECT_EQ(t.bunrui[4], 2 * kEach);
  EXPECT_EQ(t.riyuu[1], 2 * kEach);
}

}  // namespace
}  // namespace lx::zhaiki
