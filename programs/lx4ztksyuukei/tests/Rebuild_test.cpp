// The statistics-record rebuild on a hand-built collection, checked byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include "ZtoukeiRebuild.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/SyosiRecords.h"

namespace lx::ztksyuukei {
namespace {

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  ASSERT_TRUE(platform::WriteFileAtomic(native, bytes));
}
QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}
QByteArray Syosi(const QStringList& texts, int size, int count = 1000) {
  QByteArray b(count * size, '\0');
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QByteArray t = platform::ToUtf16Le(texts[i]);
    b.replace(int(i * size), t.size(), t);
  }
  return b;
}
QByteArray Ebase(int last, int f, int r, int total) {
  QByteArray b(128, '\0');
  qToLittleEndian<qint32>(last, b.data());
  qToLittleEndian<qint16>(qint16(f), b.data() + 4);
  qToLittleEndian<qint16>(qint16(r), b.data() + 6);
  qToLittleEndian<qint32>(total, b.data() + 8);
  b[120] = 'k';
  return b;
}
// A statistics record as bytes: number, pub year, year, month, day, kind, class, mark, size, accept kind,
// cost, bookshop, status.
QByteArray Z(int n, int pub, int y, int m, int d, int kind, int cls, int mark, int size, int ak, int cost, int shop,
             int status) {
  QByteArray b(20, '\0');
  qToLittleEndian<qint32>(n, b.data());
  qToLittleEndian<qint16>(qint16(pub), b.data() + 4);
  qToLittleEndian<qint16>(qint16(y), b.data() + 6);
  b[8] = char(m);
  b[9] = char(d);
  b[10] = char(kind);
  b[11] = char(cls);
  b[12] = char(mark);
  b[13] = char(size);
  b[14] = char(ak);
  b[15] = char(cost);
  b[16] = char(shop);
  b[17] = char(status);
  return b;
}

TEST(RebuildRules, DatesNamesAndDerivedFields) {
  struct D {
    const char* text;
    int fy, y, m, d;
  } dates[] = {{"2011/3/31", 2010, 2011, 3, 31}, {"2011.03.31", 2010, 2011, 3, 31}, {"20110331", 2010, 2011, 3, 31},
               {"2011/4", 2011, 2011, 4, 31},    {"1949/5/1", 0, 1949, 5, 1},       {"2011/13/1", 2011, 0, 0, 0},
               {"2051/5/1", 0, 2051, 5, 1},      {"", 0, 0, 0, 0}};
  for (const D& c : dates) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(ParseAcceptDate(QString::fromUtf8(c.text), y, m, d), c.fy) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
    EXPECT_EQ(d, c.d) << c.text;
  }
  const QStringList himoku{"1,図書費,", "2,消耗品", "3,寄贈図書,"};
  EXPECT_EQ(LookupCodeByName(himoku, "図書費"), 1);
  EXPECT_EQ(LookupCodeByName(himoku, "寄贈"), 3);      // begins with
  EXPECT_EQ(LookupCodeByName(himoku, "消耗品費"), 2);  // the name begins with the field
  EXPECT_EQ(LookupCodeByName(himoku, ""), 0);
  EXPECT_EQ(LookupCodeByName(himoku, "雑誌"), 0);

  RebuildTables t;
  t.himoku = himoku;
  struct S {
    const char* size;
    int code;
  } sizes[] = {{"21cm", 0}, {"30", 3}, {"15", 1}, {"16", 2}, {"10", 5}, {"18×25", 4}, {"なし", 5}, {"1", 5}};
  for (const S& s : sizes) {
    ItemOutcome o;
    ASSERT_TRUE(BuildStatisticsRecord(",$v1,$$", ",$z" + QString::fromUtf8(s.size) + ",$$", t, o));
    EXPECT_EQ(o.record.sizeCode, s.code) << s.size;
  }
  struct C {
    const char* cls;
    int c, mark;
  } classes[] = {{"913.6", 9, 0}, {"E", 7, 1}, {"K210", 2, 2}, {"C", 7, 3}, {"1200", 10, 0}, {"X12", 0, 0}};
  for (const C& c : classes) {
    ItemOutcome o;
    ASSERT_TRUE(BuildStatisticsRecord(",$v1,$$", ",$b" + QString::fromUtf8(c.cls) + ",$$", t, o));
    EXPECT_EQ(o.record.ndcClass, c.c) << c.cls;
    EXPECT_EQ(o.record.classCode, c.mark) << c.cls;
  }
  ItemOutcome o;
  ASSERT_TRUE(BuildStatisticsRecord(",$v1,$b210,$$", ",$Y300:図書費,$$", t, o));
  EXPECT_EQ(o.record.ndcClass, 2);  // from the basic record
  EXPECT_EQ(o.record.spendingCode, 1);
  ASSERT_TRUE(BuildStatisticsRecord(",$v1,$$", ",$Y3:図書費,$q,$$", t, o));
  EXPECT_EQ(o.record.spendingCode, 3);
  EXPECT_EQ(o.record.kindCode, 1);  // the default
  t.defaultKindBook = false;
  ASSERT_TRUE(BuildStatisticsRecord(",$v1,$$", ",$Y3,$$", t, o));
  EXPECT_EQ(o.record.kindCode, 0);
}

class RebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", platform::ToCp932("1,図書費,\r\n2,消耗品費,\r\n"));
    tables.himoku = {"1,図書費,", "2,消耗品費,"};
    tables.siryou = {"1,図書,", "2,AV資料,"};
    tables.mise = {"1,青葉書店,"};
    tables.syubetu = {"1,購入,", "2,寄贈,"};
    const QString s0 = "0000/0000";
    Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0",
        Syosi({"0000/0000,$v1,$T本,$b913,$$",
               "0000/0001,$v2,$T除籍,$U9,$$",       // left out in the basic record
               "0000/0002,$v3,$T破棄,$$",           // left out in the holding record
               "0000/0003,$v4,$T分類なし,$$",
               "0000/0004,$v0,$T番号なし,$$",       // number below 1
               "0000/0005,$T番号も分類もなし,$$",
               "0000/0006,$v1500,$T最後,$$"},
              4096));
    Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0",
        Syosi({"0000/0000,$v1,$b913.6,$Y1:図書費,$u2011/3/31,$q2:AV資料,$yこうにゅう,$U1,$p1999.5,$M青葉書店,$z21cm,$$",
               "0000/0001,$v2,$Y1,$$",
               "0000/0002,$v3,$U4,$Y1,$$",
               "0000/0003,$v4,$Y消耗品費,$u2012/5/6,$$",
               "0000/0004,$v0,$b500,$Y2,$u2012/5/6,$$",
               "0000/0005,$$",
               "0000/0006,$v1500,$b E1,$Y2,$u1949/5/1,$U2,$$"},
              1024));
    Put("\\LXBASEDAT\\Ebase", Ebase(2000, 1, 6, 99));
    session.lockMode = 3;
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  }
  platform::TestRoots roots;
  frame::Session session;
  RebuildTables tables;
};

TEST_F(RebuildTest, EveryFileByteForByte) {
  // A basic file without its holding file: the older statistics file stays as it is.
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI2", Syosi({"0002/0000,$v2001,$$"}, 4096));
  Put("\\LXBASEDAT\\ZTOUKEI\\Ztoukei2", QByteArray(20000, 'o'));
  const RebuildResult r = RebuildZtoukeiFiles(session, tables);
  QByteArray expected(20000, '\0');
  expected.replace(0, 20, Z(1, 1999, 2011, 3, 31, 2, 9, 0, 0, 1, 1, 1, 1));
  expected.replace(60, 20, Z(4, 0, 2012, 5, 6, 1, 10, 0, 0, 1, 2, 0, 0));
  expected.replace(80, 20, Z(0, 0, 2012, 5, 6, 1, 5, 0, 0, 1, 2, 0, 0));
  expected.replace(100, 20, Z(0, 0, 0, 0, 0, 1, 10, 0, 0, 1, 0, 0, 0));
  expected.replace(120, 20, Z(1500, 0, 1949, 5, 1, 1, 0, 0, 0, 1, 2, 0, 2));  // "_E1": not an E class
  EXPECT_EQ(Read("\\LXBASEDAT\\ZTOUKEI\\Ztoukei0"), expected);
  EXPECT_EQ(Read("\\LXBASEDAT\\ZTOUKEI\\Ztoukei2"), QByteArray(20000, 'o'));
  EXPECT_EQ(r.total, 5);
  EXPECT_EQ(r.highest, 1500);
  EXPECT_EQ(r.bunruiUnknown, (QStringList{"000004", "000000"}));
  EXPECT_EQ(r.himokuUnknown, (QStringList{"000000"}));
  EXPECT_EQ(r.ukeireUnknown, (QStringList{"000000", "001500"}));
  EXPECT_EQ(r.numberErrors, (QStringList{"0,4"}));
  EXPECT_TRUE(r.problems.isEmpty());
  // The last number never goes back; the total is the count stored; the other bytes stay.
  EXPECT_EQ(r.ebaseResult, 0);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(2000, 1, 6, 5));
  Put("\\LXBASEDAT\\Ebase", Ebase(1000, 1, 6, 99));
  RebuildZtoukeiFiles(session, tables);
  EXPECT_EQ(Read("\\LXBASEDAT\\Ebase"), Ebase(1500, 1, 6, 5));
}

TEST_F(RebuildTest, BadInputIsReported) {
  // A short holding file: the items past its end are not stored.
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", Syosi({"0000/0000,$v1,$b913,$Y1,$u2011/5/1,$$"}, 1024, 1));
  RebuildResult r = RebuildZtoukeiFiles(session, tables);
  EXPECT_EQ(r.total, 1);
  EXPECT_EQ(r.numberErrors, (QStringList{"0,4"}));
  // A statistics file held by another terminal is reported, not replaced.
  Put("\\LXBASEGYO\\HAITA\\ztoukei0_H.txt", "7\r\n");
  const QByteArray before = Read("\\LXBASEDAT\\ZTOUKEI\\Ztoukei0");
  r = RebuildZtoukeiFiles(session, tables);
  ASSERT_EQ(r.problems.size(), 1);
  EXPECT_TRUE(r.problems[0].startsWith("\\LXBASEDAT\\ZTOUKEI\\Ztoukei0")) << r.problems[0].toStdString();
  EXPECT_EQ(Read("\\LXBASEDAT\\ZTOUKEI\\Ztoukei0"), before);
  QFile::remove(platform::MapPath("\\LXBASEGYO\\HAITA\\ztoukei0_H.txt"));
  // A control record that is missing.
  QFile::remove(platform::MapPath("\\LXBASEDAT\\Ebase"));
  r = RebuildZtoukeiFiles(session, tables);
  EXPECT_EQ(r.ebaseResult, -2);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\Ebase")));
}

TEST_F(RebuildTest, ARegistrationOnAnotherTerminalBesideTheRebuildIsKept) {
  // Another terminal (a second process) registers items 5 .. 64 at places (0, 7) .. (0, 66) while this one
  // rebuilds again and again: basic and holding record first, then its statistics record under
  // "ztoukei0". Whatever the order, every item is in Ztoukei0 at the end, without a last rebuild.
  // The other terminal stops after 30 items until a rebuild has counted them (5 stored before + 30), so
  // that at least one rebuild meets the registration half done even when one process runs far ahead.
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_collection_helper");
  ASSERT_TRUE(QFile::exists(helper));
  const QString go = roots.base() + QStringLiteral("/go");
  QProcess other;
  other.start(helper, {QStringLiteral("register"), QStringLiteral("5"), QStringLiteral("60"), go,
                       QStringLiteral("30")});
  ASSERT_TRUE(other.waitForStarted(30000));
  QFile(go).open(QIODevice::WriteOnly);
  bool metHalfway = false;
  while (!other.waitForFinished(0)) {
    if (RebuildZtoukeiFiles(session, tables).total == 35 && !metHalfway) {
      metHalfway = true;
      QFile(go + QStringLiteral(".more")).open(QIODevice::WriteOnly);
    }
    // A rebuild is started by hand, never back to back: one poll of the other terminal's lock wait between
    // two keeps it from starving on a lock that is free only for an instant.
    QThread::msleep(20);
  }
  EXPECT_EQ(other.readAllStandardOutput().trimmed(), "0");
  EXPECT_TRUE(metHalfway);
  QList<store::ZtoukeiRecord> records;
  ASSERT_EQ(store::ReadZtoukeiFile(0, records), 0);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(records[7 + i].materialNumber, 5 + i) << i;
  EXPECT_EQ(records[0].materialNumber, 1);
}

}  // namespace
}  // namespace lx::ztksyuukei
