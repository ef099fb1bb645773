#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "importing/ImportIndexParts.h"
#include "importing/ImportRun.h"
#include "importing/ImportText.h"
#include "index/IndexRebuild.h"
#include "store/collection/IndexWordFile.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/TwoPcShare.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/PlaceInHand.h"

namespace lx::importing {
namespace {

QByteArray ReadBytes(const QString& native) {
  QFile f(native);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void WriteBytes(const QString& native, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(native).absolutePath());
  QFile f(native);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The bytes of a written record of `units` units: stamp and text, CR LF, zero units, CR LF at the end.
QByteArray RecordBytes(const QString& stampedText, int units) {
  QString u = stampedText + QStringLiteral("\r\n");
  u += QString(units - 2 - u.size(), QChar(0));
  u += QStringLiteral("\r\n");
  return QByteArray(reinterpret_cast<const char*>(u.utf16()), u.size() * 2);
}

class ImportRun : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/LXLGS"));
    platform::SetTestClock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    session.lockMode = 3;
    session.lockWait = 0;
    session.terminalNumber = 1;
    frame::ReadLogSettings(session, 503);
    settings.tagged = true;
  }
  void TearDown() override { platform::ClearTestClock(); }

  ImportRunResult Run(const QList<QStringList>& records) {
    ImportRunResult r;
    ImportSyosiData(session, records, 1, static_cast<int>(records.size()), settings, options, dictionaries, r);
    return r;
  }
  QString Data(const QString& rel) const { return roots.data() + rel; }
  QStringList LogEvents() const {
    QStringList lines, events;
    platform::LoadTextLines(Data(QStringLiteral("/LXBASEGYO/LXLGS/20260401.log")), lines);
    for (const QString& l : lines) events.append(l.section(QLatin1Char(','), 3, 3) + QLatin1Char(' ') +
                                                 l.section(QLatin1Char(','), 4, 4));
    return events;
  }

  platform::TestRoots roots;
  frame::Session session;
  ImportBuildSettings settings;
  ImportRunOptions options;
  index::IndexDictionaries dictionaries;
};

TEST_F(ImportRun, RegistersTaggedLinesOnAnEmptyDriveByteForByte) {
  options.makeIndex = true;
  const ImportRunResult r = Run({SplitImportRecord(QStringLiteral("v;1,T1夏の庭,b1913")),
                                 SplitImportRecord(QStringLiteral("v;2")),
                                 SplitImportRecord(QStringLiteral("v;3,T1西の魔女"))});
  EXPECT_EQ(r.log, QStringList({"1:登録成功", "2:空データ登録中止", "3:登録成功"}));
  EXPECT_EQ(r.imported, 2);
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(r.progress, 3);

  const QByteArray basic = ReadBytes(Data(QStringLiteral("/LXBASEDAT/ZBDATA/BSYOSI0")));
  ASSERT_EQ(basic.size(), 4096000);
  EXPECT_EQ(basic.left(4096), RecordBytes(QStringLiteral("0000/0000,$v1,$T1夏の庭,$b913,$$"), 2048));
  EXPECT_EQ(basic.mid(4096, 4096), RecordBytes(QStringLiteral("0000/0001,$v3,$T1西の魔女,$$"), 2048));
  const QByteArray holding = ReadBytes(Data(QStringLiteral("/LXBASEDAT/ZLDATA/LSYOSI0")));
  EXPECT_EQ(holding.left(1024), RecordBytes(QStringLiteral("0000/0000,$v1,$T夏の庭,$b913,$$"), 512));

  QByteArray zentory(8000, '\0');
  for (int s = 0; s < 1000; ++s) zentory.replace(s * 8, 4, QByteArray("\xff\xff\xff\xff", 4));
  zentory.replace(0, 8, QByteArray("\0\0\0\0\1\0\0\0", 8));
  zentory.replace(16, 8, QByteArray("\0\0\1\0\1\0\0\0", 8));
  EXPECT_EQ(ReadBytes(Data(QStringLiteral("/LXBASEDAT/ZENTORY/Zentory0"))), zentory);
  QByteArray sentory(4000, '\0');
  sentory[0] = 1;
  sentory[4] = 3;
  EXPECT_EQ(ReadBytes(Data(QStringLiteral("/LXBASEDAT/SENTORY/Sentory0"))), sentory);
  QByteArray ebase(128, '\0');
  ebase[0] = 3;
  ebase[6] = 1;  // last place (0, 1)
  EXPECT_EQ(ReadBytes(Data(QStringLiteral("/LXBASEDAT/Ebase"))), ebase);

  // 夏の庭 (U+590F U+306E): \LXBASEIDX\15\96\110
  EXPECT_EQ(ReadBytes(Data(QStringLiteral("/LXBASEIDX/15/96/110"))), platform::ToCp932(QStringLiteral("1,夏の庭,1\r\n")));
  EXPECT_EQ(LogEvents(), QStringList({"503008 開始=1，終了=3", "503010 成功＝2／失敗=0/エラー=0",
                                      "503011 ZentoryErr=0/SentoryErr=0"}));
}

// \LXBASEIDX\<a>\<b>\<c> of a word, from its first two units.
QString IndexFileOf(const QString& word) {
  const int u1 = word.at(0).unicode(), u2 = word.at(1).unicode();
  return QStringLiteral("/LXBASEIDX/%1/%2/%3").arg(u1 % 128).arg(u2 / 128 % 128).arg(u2 % 128);
}

// The records of an import and a rebuild of the same collection give the index the same lines, word file for
// word file: the import cuts by the rebuild's routine (standard items, single kanji as by default), so a search
// finds an imported book by the same words before the next rebuild and after it.
TEST_F(ImportRun, TheIndexOfAnImportIsTheIndexARebuildWrites) {
  options.makeIndex = true;
  dictionaries.tankanzi = QStringList{QStringLiteral("犬")};
  const ImportRunResult r = Run({
      SplitImportRecord(QStringLiteral("v;53,T1１１０番のひみつ,t1ヒャクトオバン ノ ヒミツ,K;１１０番,A1山田，太郎，1900-1980")),
      SplitImportRecord(QStringLiteral("v;7,T1乾パン入門,t1カンパン ニュウモン,S;たべもの文庫/3,i;978-4-00-000000-1")),
      SplitImportRecord(QStringLiteral("v;732,T1数カ月と付き合い,K;歴史 -- 日本 -- 江戸時代,b;E913")),
      SplitImportRecord(QStringLiteral("v;1860,T1数カ所の犬,K;ＳＦ,x;分類キーワード:星座－天体//,N;森の本を読む")),
  });
  ASSERT_EQ(r.log, QStringList({"53:登録成功", "7:登録成功", "732:登録成功", "1860:登録成功"}));
  const auto indexFiles = [&] {
    QMap<QString, QByteArray> files;
    const QString root = Data(QStringLiteral("/LXBASEIDX"));
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      files.insert(path.mid(root.size()), ReadBytes(path));
    }
    return files;
  };
  const QMap<QString, QByteArray> imported = indexFiles();
  ASSERT_FALSE(imported.isEmpty());
  QDir(Data(QStringLiteral("/LXBASEIDX"))).removeRecursively();
  QStringList errors, unadopted;
  index::RebuildCounters counters;
  ASSERT_EQ(index::RebuildIndexRange(session, 1, 2000, index::RebuildOptions{}, dictionaries, errors, unadopted,
                                     counters),
            0);
  const QMap<QString, QByteArray> rebuilt = indexFiles();
  QStringList differ;
  for (const QString& f : imported.keys() + rebuilt.keys())
    if (imported.value(f) != rebuilt.value(f) && !differ.contains(f))
      differ << f + ": " + platform::FromCp932(imported.value(f)).trimmed() + " | " +
                    platform::FromCp932(rebuilt.value(f)).trimmed();
  EXPECT_TRUE(differ.isEmpty()) << differ.join('\n').toStdString();
  // The subject "１１０番" is filed as it stands, full-width, as the rebuild files it (the import folded it).
  EXPECT_TRUE(platform::FromCp932(ReadBytes(Data(IndexFileOf(QStringLiteral("１１０番"))))).contains("53,１１０番,"));
}

TEST(ImportIndexWords, TheCodeOfARegisteredBookReachesItsIndexFile) {
  platform::TestRoots roots;
  index::RecordIndexCutter cutter;
  const QStringList words = ImportIndexWords(
      cutter, QStringLiteral("0000/0000,$v1000007,$T1ねんど,$i4-901234-567894,$$"), QStringLiteral(",$v1000007,$$"));
  ASSERT_EQ(index::WriteIndexWords(1000007, words), 0);
  // 4901234567894: \LXBASEIDX\52\0\57, the number modulo 1000000.
  EXPECT_EQ(ReadBytes(roots.data() + QStringLiteral("/LXBASEIDX/52/0/57")),
            platform::ToCp932(QStringLiteral("7,4901234567894,1\r\n")));
}

TEST_F(ImportRun, ResultCodesAndNothingWrittenOnFailure) {
  options.allowNoTitle = true;
  // The basic record of 6 cannot be written (another terminal holds its file's lock).
  WriteBytes(Data(QStringLiteral("/LXBASEGYO/HAITA/") + store::BsyosiLockName(0) + QStringLiteral("_H.txt")), "7\r\n");
  ImportRunResult r = Run({SplitImportRecord(QStringLiteral("T1番号なし")), SplitImportRecord(QStringLiteral("v;5")),
                           SplitImportRecord(QStringLiteral("v;6,T1ろうそく"))});
  EXPECT_EQ(r.log, QStringList({"0:登録失敗(-1)", "5:登録失敗(-4)", "6:登録失敗(-4)"}));
  QStringList logLines;
  platform::LoadTextLines(Data(QStringLiteral("/LXBASEGYO/LXLGS/20260401.log")), logLines);
  EXPECT_EQ(logLines.filter(QStringLiteral("BSYOSI登録失敗,503018,0/")).size(), 2);
  QFile::remove(Data(QStringLiteral("/LXBASEGYO/HAITA/") + store::BsyosiLockName(0) + QStringLiteral("_H.txt")));
  store::ZentorySlot slot;
  store::ReadZentorySlot(6, slot);
  EXPECT_LT(slot.place(), 0);
  QList<qint32> places;
  store::ReadSentoryFile(0, places);
  EXPECT_EQ(places[0], 0);  // the places reserved were given back
  EXPECT_EQ(places[1], 0);

  // A line longer than its records is cut as the records hold it (basic 2,040 units with the place stamp,
  // holding 500), registered, and named in the result lines.
  const QString longTitle(2100, QChar(u'長'));
  r = Run({SplitImportRecord(QStringLiteral("v;5")), SplitImportRecord(QStringLiteral("v;6,T1") + longTitle)});
  EXPECT_EQ(r.log, QStringList({"5:登録成功", "6:登録成功", "6:文字数超過の書誌を切り詰めて登録"}));
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(r.cut, 1);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(0, 0, units), 0);
  EXPECT_TRUE(units.contains(QStringLiteral(",$T1［未入力資料］,$$")));
  ASSERT_EQ(store::ReadZentorySlot(6, slot), 1);
  ASSERT_GE(slot.place(), 0);
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  const QString basic = units.left(units.indexOf(QStringLiteral("\r\n")));
  EXPECT_EQ(basic.size(), 2040 + 3);
  EXPECT_TRUE(basic.endsWith(QStringLiteral("長長,$$")));
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  const QString holding = units.left(units.indexOf(QStringLiteral("\r\n")));
  EXPECT_EQ(holding.size(), 500 + 3);
  EXPECT_TRUE(holding.endsWith(QStringLiteral("長,$$")));

  // Already registered: refused without overwrite, rewritten at its own place with it.
  options.allowNoTitle = false;
  r = Run({SplitImportRecord(QStringLiteral("v;5,T1上書き"))});
  EXPECT_EQ(r.log, QStringList({"5:上書き中止"}));
  EXPECT_EQ(r.errors, 0);
  options.overwrite = true;
  r = Run({SplitImportRecord(QStringLiteral("v;5,T1上書き"))});
  EXPECT_EQ(r.log, QStringList({"5:登録成功"}));
  ASSERT_EQ(store::ReadBsyosiRecord(0, 0, units), 0);
  EXPECT_EQ(units, QStringLiteral("0000/0000,$v5,$T1上書き,$$\r\n"));

  // A slot whose write is refused (its lock held elsewhere): counted failed, the records undone, the place free.
  WriteBytes(Data(QStringLiteral("/LXBASEGYO/HAITA/zentory0_H.txt")), "7\r\n");
  options.overwrite = false;
  r = Run({SplitImportRecord(QStringLiteral("v;8,T1書けない"))});
  EXPECT_EQ(r.log, QStringList({"8:Zentory記録失敗(-4)"}));
  EXPECT_EQ(r.imported, 0);
  EXPECT_EQ(r.errors, 1);
  store::ReadSentoryFile(0, places);
  EXPECT_EQ(places[2], 0);  // the place after 5 and 6
  ASSERT_EQ(store::ReadBsyosiRecord(0, 2, units), 0);
  EXPECT_FALSE(units.contains(QStringLiteral("書けない")));
  EXPECT_TRUE(LogEvents().contains("503012 成功＝0／失敗=0/エラー=1"));
  QFile::remove(Data(QStringLiteral("/LXBASEGYO/HAITA/zentory0_H.txt")));

  // A damaged entry file: the slot cannot be read, nothing is written.
  WriteBytes(Data(QStringLiteral("/LXBASEDAT/ZENTORY/Zentory1")), QByteArray(10, '\0'));
  r = Run({SplitImportRecord(QStringLiteral("v;1500,T1壊れた"))});
  EXPECT_EQ(r.log, QStringList({"1500:登録失敗(-3)"}));
  EXPECT_EQ(ReadBytes(Data(QStringLiteral("/LXBASEDAT/ZENTORY/Zentory1"))).size(), 10);
}

// A line that would give a record two numbers, or a number past the int range once the offset is added,
// is refused as a whole: nothing of it is written.
TEST_F(ImportRun, RefusesASecondNumberCellAndNumbersOutOfRange) {
  struct Case {
    const char16_t* line;
    int offset;
    const char* log;
  };
  const Case cases[] = {
      {u"v;1,T1夏の庭,v;2", 0, "1:登録失敗(-1)"},
      {u"v;2147483647,T1大きい", 1, "0:登録失敗(-1)"},
      {u"v;-2147483648,T1小さい", -1, "0:登録失敗(-1)"},
      {u"v;999999,T1最後", 1, "1000000:登録失敗(-1)"},
  };
  for (const Case& c : cases) {
    settings.numberOffset = c.offset;
    const ImportRunResult r = Run({SplitImportRecord(QString::fromUtf16(c.line))});
    EXPECT_EQ(r.log, QStringList({QString::fromUtf8(c.log)})) << QString::fromUtf16(c.line).toStdString();
    EXPECT_EQ(r.success, 0);
    EXPECT_EQ(r.failure, 1);
  }
  for (const int n : {1, 2, 999999}) {
    store::ZentorySlot slot;
    store::ReadZentorySlot(n, slot);
    EXPECT_LT(slot.place(), 0) << n;
  }
  // The offset still moves an ordinary number.
  settings.numberOffset = 1;
  EXPECT_EQ(Run({SplitImportRecord(QStringLiteral("v;1,T1夏の庭"))}).log, QStringList({"2:登録成功"}));
}

TEST_F(ImportRun, SlotsReadABlockAtATime) {
  // More lines than one block, a number given twice: places in line order, the second 5 rewritten at its own
  // place, no place left reserved.
  options.overwrite = true;
  QList<QStringList> records;
  for (int n = 1; n <= 300; ++n) records.append(SplitImportRecord(QStringLiteral("v;%1,T1本%1").arg(n)));
  records.append(SplitImportRecord(QStringLiteral("v;5,T1二度目")));
  const ImportRunResult r = Run(records);
  EXPECT_EQ(r.imported, 301);
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(places[i], i + 1) << i;
  EXPECT_EQ(places[300], 0);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(0, 4, units), 0);
  EXPECT_TRUE(units.startsWith(QStringLiteral("0000/0004,$v5,$T1二度目,$$"))) << units.toStdString();

  // The slots object: one read per entry file, updated by its own registrations, read again after Forget.
  ImportSlots cache(session, 0);
  store::ZentorySlot slot;
  for (int n = 1; n <= 1000; ++n) ASSERT_EQ(cache.Entry(n, slot), 1);
  EXPECT_EQ(cache.entryFileReads(), 1);
  ASSERT_EQ(cache.Entry(1001, slot), 1);  // Zentory1 made on the way
  EXPECT_LT(slot.place(), 0);
  EXPECT_EQ(cache.entryFileReads(), 2);
  cache.Registered(1001, 0, 400, 1);
  cache.Entry(1001, slot);
  EXPECT_EQ(slot.place(), 400);
  cache.Forget(1001);
  cache.Entry(1001, slot);
  EXPECT_LT(slot.place(), 0);
  EXPECT_EQ(cache.entryFileReads(), 3);
  // Places reserved for a block and not used go back.
  cache.ReservePlaces({2001, 2002, 2001});
  int pf = -1, pr = -1;
  ASSERT_EQ(cache.TakePlace(2002, pf, pr), 0);
  EXPECT_EQ(pr, 301);
  cache.ReleaseUnused();
  store::ReadSentoryFile(0, places);
  EXPECT_EQ(places[300], 0);
  EXPECT_EQ(places[301], 2002);
}

TEST_F(ImportRun, ControlRecordNeverLowered) {
  QByteArray ebase(128, '\0');
  ebase[0] = char(0xF4);
  ebase[1] = 1;  // 500
  ebase[8] = 42;  // a byte the import does not own
  WriteBytes(Data(QStringLiteral("/LXBASEDAT/Ebase")), ebase);
  Run({SplitImportRecord(QStringLiteral("v;3,T1小さい番号"))});
  store::EbaseRecord e;
  ASSERT_EQ(store::ReadEbase(e), 0);
  EXPECT_EQ(e.lastMaterialNumber, 500);
  EXPECT_EQ(ReadBytes(Data(QStringLiteral("/LXBASEDAT/Ebase"))).at(8), 42);
}

// The control record takes the highest number registered, whatever the order of the lines and whether the
// last line failed (departure: by the last processed line, a run ending in a lower or failed line left the
// control record below numbers in use, for the registration to offer again).
TEST_F(ImportRun, ControlRecordTakesTheHighestNumberRegistered) {
  Run({SplitImportRecord(QStringLiteral("v;9,T1大きい番号")), SplitImportRecord(QStringLiteral("v;4,T1小さい番号")),
       SplitImportRecord(QStringLiteral("v;12,v;13,T1二つの番号"))});
  store::EbaseRecord e;
  ASSERT_EQ(store::ReadEbase(e), 0);
  EXPECT_EQ(e.lastMaterialNumber, 9);
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(12, slot), 1);
  EXPECT_LT(slot.place(), 0);  // the last line was refused
}

TEST_F(ImportRun, TwoImportsAtOnceKeepDistinctPlacesAndEveryIndexLine) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/importing_helper");
  ASSERT_TRUE(QFile::exists(helper));
  const QString go = roots.base() + QStringLiteral("/go");
  QProcess a, b;
  // One writes its index files as the lines go on, the other at its end.
  a.start(helper, {QStringLiteral("import"), QStringLiteral("100"), QStringLiteral("30"), go, QStringLiteral("behind")});
  b.start(helper, {QStringLiteral("import"), QStringLiteral("200"), QStringLiteral("30"), go});
  ASSERT_TRUE(a.waitForStarted(5000) && b.waitForStarted(5000));
  QFile(go).open(QIODevice::WriteOnly);
  ASSERT_TRUE(a.waitForFinished(60000) && b.waitForFinished(60000));
  EXPECT_EQ(a.readAllStandardOutput().trimmed(), "30");
  EXPECT_EQ(b.readAllStandardOutput().trimmed(), "30");
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  QSet<int> used;
  for (int n = 100; n < 130; ++n)
    for (int m : {n, n + 100}) {
      store::ZentorySlot slot;
      ASSERT_EQ(store::ReadZentorySlot(m, slot), 1);
      ASSERT_EQ(slot.placeFile, 0);
      EXPECT_EQ(places[slot.placeRecord], m);
      used.insert(slot.placeRecord);
    }
  EXPECT_EQ(used.size(), 60);
  QMap<QString, QSet<int>> words;
  for (QDirIterator it(Data(QStringLiteral("/LXBASEIDX")), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QStringList lines;
    platform::LoadTextLines(it.next(), lines);
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() == 3) words[f[1]].insert(platform::FieldInt(f[0]));
    }
  }
  ASSERT_TRUE(words.contains(QStringLiteral("共通の本")));
  EXPECT_EQ(words[QStringLiteral("共通の本")].size(), 60);
  int authorWords = 0;
  for (auto it = words.cbegin(); it != words.cend(); ++it)
    if (it.key().startsWith(QStringLiteral("著者"))) authorWords += it.value().size();
  EXPECT_EQ(authorWords, 60);
  store::EbaseRecord e;
  store::ReadEbase(e);
  EXPECT_EQ(e.lastMaterialNumber, 229);
}

// Two PCs importing into one share at once, each writing its index behind its lines (as on any share), many of
// their words under the same locks: every line of either reaches its index file, and no lock is left.
TEST(ImportRunTwoPcs, TwoImportsOnTwoPcsKeepEveryIndexLine) {
  platform::TwoPcShare share;
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/importing_helper");
  ASSERT_TRUE(QFile::exists(helper));
  for (const char* folder : {"/LXBASEGYO/HAITA", "/LXBASEGYO/LXLGS"}) QDir().mkpath(share.back() + QLatin1String(folder));
  const QString go = share.local(1) + QStringLiteral("/go");
  QProcess a, b;
  share.BecomePc(1);
  a.start(helper, {QStringLiteral("import"), QStringLiteral("100"), QStringLiteral("40"), go});
  share.BecomePc(2);
  b.start(helper, {QStringLiteral("import"), QStringLiteral("200"), QStringLiteral("40"), go});
  ASSERT_TRUE(a.waitForStarted(5000) && b.waitForStarted(5000));
  QFile(go).open(QIODevice::WriteOnly);
  ASSERT_TRUE(a.waitForFinished(120000) && b.waitForFinished(120000));
  EXPECT_EQ(a.readAllStandardOutput().trimmed(), "40");
  EXPECT_EQ(b.readAllStandardOutput().trimmed(), "40");
  QMap<QString, QSet<int>> words;
  for (QDirIterator it(share.back() + QStringLiteral("/LXBASEIDX"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QStringList lines;
    platform::LoadTextLines(it.next(), lines);
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() == 3) words[f[1]].insert(platform::FieldInt(f[0]));
    }
  }
  EXPECT_EQ(words.value(QStringLiteral("共通の本")).size(), 80);
  int authorWords = 0;
  for (auto it = words.cbegin(); it != words.cend(); ++it)
    if (it.key().startsWith(QStringLiteral("著者"))) authorWords += it.value().size();
  EXPECT_EQ(authorWords, 80);
  EXPECT_EQ(QDir(share.back() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList{});
}

// An import killed while its index is written behind its lines: every index file it left is whole, line by
// line, and each lock it left is taken at once by the next writer on this PC, as a lock of a writer gone.
TEST_F(ImportRun, AnImportKilledWhileItsIndexIsWrittenBehindLeavesWholeFilesAndNoLockThatStays) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/importing_helper");
  ASSERT_TRUE(QFile::exists(helper));
  const QString go = roots.base() + QStringLiteral("/go");
  QFile(go).open(QIODevice::WriteOnly);
  QProcess run;
  run.start(helper, {QStringLiteral("import"), QStringLiteral("300"), QStringLiteral("600"), go, QStringLiteral("behind"),
                     QStringLiteral("varied")});
  ASSERT_TRUE(run.waitForStarted(10000));
  const QString idx = Data(QStringLiteral("/LXBASEIDX"));
  const auto indexFiles = [&] {
    QStringList files;
    for (QDirIterator it(idx, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) files.append(it.next());
    return files;
  };
  for (int i = 0; i < 3000 && indexFiles().size() < 20; ++i) QThread::msleep(2);
  run.kill();
  ASSERT_TRUE(run.waitForFinished(10000));
  const QStringList files = indexFiles();
  ASSERT_GE(files.size(), 20);
  for (const QString& path : files) {
    const QByteArray bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << qPrintable(path);
    for (const QByteArray& line : bytes.split('\n'))
      if (!line.isEmpty()) EXPECT_EQ(platform::SplitCommaText(platform::FromCp932(line.chopped(1))).size(), 3) << qPrintable(path);
  }
  const QString haita = Data(QStringLiteral("/LXBASEGYO/HAITA"));
  for (const QString& file : QDir(haita).entryList({QStringLiteral("*_H.txt")}, QDir::Files)) {
    const QString name = file.chopped(6);
    frame::LockTake how = frame::LockTake::Fresh;
    EXPECT_EQ(frame::TakeHaitaLock(session, name, 1, &how), 1) << qPrintable(name);
    EXPECT_EQ(how, frame::LockTake::TakenOver) << qPrintable(name);
    frame::AcquireHaitaLock(session, name, 1, 9);
  }
  EXPECT_EQ(QDir(haita).entryList({QStringLiteral("*_H.txt")}, QDir::Files), QStringList{});
}

// An import killed in the middle of its run: the places reserved for its block and never registered are
// given back at the next start of a program that reserves places on this PC; the registered ones stay.
TEST_F(ImportRun, AKilledRunLeavesNoReservedPlaceAfterTheNextStart) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/importing_helper");
  ASSERT_TRUE(QFile::exists(helper));
  // Another terminal holds the entry file of 1001..2000: the run stops at 1001, its records written.
  WriteBytes(Data(QStringLiteral("/LXBASEGYO/HAITA/zentory1_H.txt")), "7\r\n");
  const QString go = roots.base() + QStringLiteral("/go");
  QFile(go).open(QIODevice::WriteOnly);
  QProcess run;
  run.start(helper, {QStringLiteral("import"), QStringLiteral("995"), QStringLiteral("10"), go});
  ASSERT_TRUE(run.waitForStarted(10000));
  const QString mark = Data(QStringLiteral("/LXBASEGYO/HAITA/.lxwait/zentory1_H.txt"));
  for (int i = 0; i < 3000 && !QFile::exists(mark); ++i) QThread::msleep(10);
  ASSERT_TRUE(QFile::exists(mark));
  const QString note = roots.local() + QStringLiteral("/LX4LENV/inport_places.") + QString::number(run.processId()) +
                       QStringLiteral(".txt");
  EXPECT_TRUE(QFile::exists(note));
  run.kill();
  ASSERT_TRUE(run.waitForFinished(10000));
  QFile::remove(Data(QStringLiteral("/LXBASEGYO/HAITA/zentory1_H.txt")));
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places.size() - places.count(0), 10);  // the whole block reserved

  EXPECT_EQ(store::GiveBackPlacesOfEndedImports(session), 4);
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  QList<qint32> held;
  for (qint32 n : places)
    if (n != 0) held.append(n);
  EXPECT_EQ(held, (QList<qint32>{995, 996, 997, 998, 999, 1000}));
  for (int n = 995; n <= 1000; ++n) {
    store::ZentorySlot slot;
    ASSERT_EQ(store::ReadZentorySlot(n, slot), 1);
    EXPECT_EQ(places.value(slot.placeRecord), n);
  }
  EXPECT_FALSE(QFile::exists(note));
  EXPECT_EQ(store::GiveBackPlacesOfEndedImports(session), 0);
}

}  // namespace
}  // namespace lx::importing

namespace lx::importing {
namespace {

TEST(ImportDictionaries, UserFilesStandInAndEveryWordIsKept) {
  platform::TestRoots roots;
  const QString lxi = roots.data() + QStringLiteral("/LXBASEGYO/LXI/");
  WriteBytes(lxi + QStringLiteral("chkana.txt"), platform::ToCp932(QStringLiteral("あ,い,う,え\r\n")));
  WriteBytes(lxi + QStringLiteral("delkotoba.txt"), platform::ToCp932(QStringLiteral("について\r\n")));
  index::IndexDictionaries d;
  index::LoadImportDictionaries(d);
  // The first two words in sorted order are kept too (taking them out lost two words of every dictionary).
  EXPECT_EQ(d.kana, QStringList({"え", "う", "い", "あ"}));
  EXPECT_EQ(d.del, QStringList({"について"}));
  EXPECT_EQ(d.hukugougoStatus, -1);
  // The dictionary itself wins over the user file when both are there.
  WriteBytes(lxi + QStringLiteral("kana_zisyo.txt"), platform::ToCp932(QStringLiteral("あいう,あいうえお\r\n")));
  index::LoadImportDictionaries(d);
  EXPECT_EQ(d.kana, QStringList({"あいうえお"}));
}

// The words of one segment by character class: numbers ended by a counter, kanji runs with the kana after
// them, katakana runs.
TEST(ImportIndexWords, SegmentsAreCutByCharacterClass) {
  const index::IndexDictionaries d;
  QStringList unadopted;
  index::IndexBuildCutter cutter(d, unadopted);
  cutter.SetSingleKanji(false);
  const struct {
    const char* segment;
    QStringList words;
  } cases[] = {
      {"日本の歴史", {"日本の", "歴史"}},
      {"東日本大震災", {"東日本大震災"}},
      {"平成23年度", {"23年", "平成", "年度"}},
      {"2011年3月11日", {"2011年", "2011年3月1", "11日"}},
      {"3月", {}},
      // A lone kanji stays a kanji, as a rebuild without the single-kanji check cuts it (the import shares
      // the index builder's cutter, so both make the same words).
      {"第2版", {"第2版"}},
      {"本を読む", {"本を", "読む"}},
      {"見る", {"見る"}},
      {"おもしろ科学", {"科学"}},
      {"カレーライス", {"カレー", "ライス"}},
      {"ハリー・ポッター", {"ハリー・", "ポッター"}},
      {"コンピュータ入門", {"入門", "コンピュー"}},
      {"走れメロス", {"走れ", "メロス"}},
      {"ｶﾀｶﾅ", {"ｶﾀｶﾅ"}},
      {"ＡＢＣ", {}},
  };
  for (const auto& c : cases) {
    cutter.Clear();
    cutter.CutSegmentWords(QString::fromUtf8(c.segment));
    QStringList got = cutter.words(), want = c.words;
    got.sort();
    want.sort();
    EXPECT_EQ(got, want) << c.segment << ": " << got.join(u' ').toStdString();
  }
}

// An imported record meets the compound-word dictionary and the character classes as a rebuild does: the
// compound before its first "/" found in a title gives the further elements, and a mark such as "※" or "①"
// in a segment is no kanji, so it starts no word.
TEST(ImportIndexWords, CompoundsAndMarksAreReadAsTheIndexBuilderReadsThem) {
  index::IndexDictionaries d;
  d.hukugougo = QStringList{QStringLiteral("特別天然記念物/天然/記念物")};
  index::RecordIndexCutter records(d);
  const QStringList words = ImportIndexWords(records, QStringLiteral("0000/0000,$v1,$T1特別天然記念物のはなし,$$"),
                                             QStringLiteral("0000/0000,$v1,$$"));
  for (const char* w : {"天然", "記念物"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " " << words.join('|').toStdString();
  QStringList unadopted;
  index::IndexBuildCutter cutter(d, unadopted);
  cutter.SetSingleKanji(false);
  cutter.CutSegmentWords(QStringLiteral("※星座と①宇宙"));
  EXPECT_EQ(cutter.words(), (QStringList{QStringLiteral("宇宙"), QStringLiteral("星座と")}));
}

// The lines go under their locks taken once for a run of them: a line whose entry file another terminal holds
// fails alone and leaves nothing, the lines before and after it are registered in their order, and none of
// the run's locks is left behind.
// The index files of the locks no later line adds to are written while the lines after go on (on a share;
// asked for here on local disk): the index is byte for byte what one flush at the end writes, a line another
// terminal wrote in a file before is kept, and no word of a line that failed reaches a file.
TEST_F(ImportRun, TheIndexWrittenBehindTheLinesIsTheIndexWrittenAtTheEnd) {
  options.makeIndex = true;
  const QString haita = Data(QStringLiteral("/LXBASEGYO/HAITA/"));
  QList<QStringList> records;
  for (int n = 941; n <= 1010; ++n)  // 941..1000 registered, 1001..1010 refused (their entry file is held)
    records.append(SplitImportRecord(n <= 1000 ? QStringLiteral("v;%1,T1本%1,K;共通の本,K;星座%2").arg(n).arg(n % 7)
                                               : QStringLiteral("v;%1,T1本%1,K;共通の本,K;消える本").arg(n)));
  const QString common = Data(IndexFileOf(QStringLiteral("共通の本")));
  const auto index = [&](bool behind) {
    QDir(Data(QStringLiteral("/LXBASEDAT"))).removeRecursively();
    QDir(Data(QStringLiteral("/LXBASEIDX"))).removeRecursively();
    WriteBytes(common, platform::ToCp932(QStringLiteral("5,共通の本,1\r\n")));
    WriteBytes(haita + store::ZentoryLockName(1) + QStringLiteral("_H.txt"), "7\r\n");
    options.indexBehind = behind;
    EXPECT_EQ(Run(records).imported, 60);

    QMap<QString, QByteArray> files;
    for (QDirIterator it(Data(QStringLiteral("/LXBASEIDX")), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString path = it.next();
      files.insert(path, ReadBytes(path));
    }
    return files;
  };
  const QMap<QString, QByteArray> atTheEnd = index(false);
  const QMap<QString, QByteArray> behind = index(true);
  EXPECT_EQ(behind, atTheEnd);
  EXPECT_EQ(behind.value(common).count('\n'), 61);
  EXPECT_TRUE(behind.value(common).startsWith(platform::ToCp932(QStringLiteral("5,共通の本,1\r\n"))));
  EXPECT_FALSE(behind.contains(Data(IndexFileOf(QStringLiteral("消える本")))));
  EXPECT_EQ(QDir(haita).entryList(QDir::Files), QStringList{store::ZentoryLockName(1) + QStringLiteral("_H.txt")});
}

// An index lock another terminal holds: its files are left alone and told as failed, by the first number that
// had lines there, in the same words and counts whether the index is written behind the lines or at the end;
// the other files are written and no lock of the run is left behind.
TEST_F(ImportRun, AnIndexLockHeldElsewhereIsToldAsFailedAsAtTheEnd) {
  options.makeIndex = true;
  const QString haita = Data(QStringLiteral("/LXBASEGYO/HAITA/"));
  index::IndexFileKey key;
  ASSERT_TRUE(index::IndexFileKeyOf(QStringLiteral("星座"), &key));
  const QString held = index::IndexLockName(key) + QStringLiteral("_H.txt");
  QList<QStringList> records;
  for (int n = 941; n <= 960; ++n)
    records.append(SplitImportRecord(n % 4 == 2 ? QStringLiteral("v;%1,T1本%1,S;共通の本,K;星座%2").arg(n).arg(n % 3)
                                                : QStringLiteral("v;%1,T1本%1,S;共通の本").arg(n)));
  QList<QStringList> logs;
  for (const bool behind : {false, true}) {
    QDir(Data(QStringLiteral("/LXBASEDAT"))).removeRecursively();
    QDir(Data(QStringLiteral("/LXBASEIDX"))).removeRecursively();
    WriteBytes(haita + held, "7\r\n");
    options.indexBehind = behind;
    const ImportRunResult r = Run(records);
    EXPECT_EQ(r.imported, 20) << behind;
    EXPECT_EQ(r.indexFailed, 1) << behind;
    logs.append(r.log);
    EXPECT_EQ(ReadBytes(Data(IndexFileOf(QStringLiteral("共通の本")))).count('\n'), 20) << behind;
    EXPECT_FALSE(QFileInfo::exists(Data(IndexFileOf(QStringLiteral("星座0"))))) << behind;
    EXPECT_EQ(QDir(haita).entryList(QDir::Files), QStringList{held}) << behind;
  }
  EXPECT_EQ(logs[1], logs[0]);
  EXPECT_TRUE(logs[1].contains(QStringLiteral("インデックス作成失敗！ Num=942")));
}

TEST_F(ImportRun, LinesUnderOneTakeOfTheirLocksFailOnlyWhereAnotherTerminalHoldsOne) {
  const QString haita = Data(QStringLiteral("/LXBASEGYO/HAITA/"));
  WriteBytes(haita + store::ZentoryLockName(1) + QStringLiteral("_H.txt"), "7\r\n");
  QList<QStringList> records;
  QStringList expected;
  for (int n = 941; n <= 1010; ++n) {  // 60 numbers of entry file 0, 10 of entry file 1; 64 lines a take
    records.append(SplitImportRecord(QStringLiteral("v;%1,T1本%1").arg(n)));
    expected.append(QString::number(n) + (n <= 1000 ? QStringLiteral(":登録成功") : QStringLiteral(":Zentory記録失敗")));
  }
  const ImportRunResult r = Run(records);
  QStringList log = r.log;
  for (QString& line : log) line = line.section(QLatin1Char('('), 0, 0);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(r.imported, 60);
  EXPECT_EQ(r.zentoryErrors, 10);
  QList<store::ZentorySlot> first, second;
  ASSERT_EQ(store::ReadZentoryFile(0, first), 0);
  store::ReadZentoryFile(1, second);
  for (int n = 941; n <= 1000; ++n) {
    EXPECT_EQ(first.value(n - 1).placeFile, 0) << n;
    EXPECT_EQ(first.value(n - 1).placeRecord, n - 941) << n;
  }
  for (const store::ZentorySlot& s : std::as_const(second)) EXPECT_LT(s.place(), 0);
  QStringList basic;
  ASSERT_EQ(store::ReadBsyosiFile(0, basic), 0);
  EXPECT_TRUE(basic.value(59).contains(QStringLiteral(",$v1000,")));
  EXPECT_FALSE(basic.value(60).contains(QStringLiteral(",$v")));
  EXPECT_EQ(QDir(haita).entryList(QDir::Files), QStringList{store::ZentoryLockName(1) + QStringLiteral("_H.txt")});
}


// The files under `root`'s collection folder, by their path below it, with their bytes.
QMap<QString, QByteArray> CollectionFiles(const QString& root) {
  QMap<QString, QByteArray> files;
  for (QDirIterator it(root + QStringLiteral("/LXBASEDAT"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString path = it.next();
    files.insert(QDir(root).relativeFilePath(path), ReadBytes(path));
  }
  return files;
}

// On the share the lines of a take are registered together, each step's writes side by side (all records,
// then all entry slots, then all place slots): each line ends as it ends alone. A number given twice in one
// take, a line without a title, an entry file whose lock another terminal holds, and a number given twice
// with overwrite: the same result lines and the same collection files as on local disk.
TEST(ImportRunOnShare, TheLinesOfATakeEndAsEachEndsAlone) {
  platform::SetTestClock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
  QList<QStringList> first;
  for (int n = 941; n <= 1010; ++n) {  // 60 numbers of entry file 0, 10 of entry file 1; 64 lines a take
    if (n == 950) first.append(SplitImportRecord(QStringLiteral("v;943,T1二度目")));
    else if (n == 960) first.append(SplitImportRecord(QStringLiteral("v;960")));
    else first.append(SplitImportRecord(QStringLiteral("v;%1,T1本%1,A1著者%1").arg(n)));
  }
  const QList<QStringList> second = {SplitImportRecord(QStringLiteral("v;945,T1上書き")),
                                     SplitImportRecord(QStringLiteral("v;945,T1また上書き")),
                                     SplitImportRecord(QStringLiteral("v;1100,T1新しい本"))};
  struct Ran {
    ImportRunResult first, second;
    QMap<QString, QByteArray> files;
  };
  const auto run = [&](const QString& root, const QString& haita) {
    QDir().mkpath(haita);
    QDir().mkpath(root + QStringLiteral("/LXBASEGYO/LXLGS"));
    WriteBytes(haita + store::ZentoryLockName(1) + QStringLiteral("_H.txt"), "7\r\n");
    frame::Session session;
    session.lockMode = 3;
    session.lockWait = 0;
    session.terminalNumber = 1;
    frame::ReadLogSettings(session, 503);
    ImportBuildSettings settings;
    settings.tagged = true;
    ImportRunOptions options;
    index::IndexDictionaries dictionaries;
    Ran ran;
    ImportSyosiData(session, first, 1, static_cast<int>(first.size()), settings, options, dictionaries, ran.first);
    QFile::remove(haita + store::ZentoryLockName(1) + QStringLiteral("_H.txt"));
    options.overwrite = true;
    ImportSyosiData(session, second, 1, static_cast<int>(second.size()), settings, options, dictionaries, ran.second);
    ran.files = CollectionFiles(root);
    return ran;
  };
  Ran local;
  {
    platform::TestRoots roots;
    local = run(roots.data(), roots.data() + QStringLiteral("/LXBASEGYO/HAITA/"));
  }
  platform::TwoPcShare share(1000);
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  ASSERT_TRUE(platform::OnNetworkFolder(share.mount(1)));
  const Ran onShare = run(share.mount(1), share.mount(1) + QStringLiteral("/LXBASEGYO/HAITA/"));
  platform::ClearTestClock();

  QStringList expected;
  for (int n = 941; n <= 1010; ++n) {
    if (n == 950) expected.append(QStringLiteral("943:上書き中止"));
    else if (n == 960) expected.append(QStringLiteral("960:空データ登録中止"));
    else expected.append(QString::number(n) + (n <= 1000 ? QStringLiteral(":登録成功") : QStringLiteral(":Zentory記録失敗(-4)")));
  }
  EXPECT_EQ(local.first.log, expected);
  EXPECT_EQ(onShare.first.log, expected);
  EXPECT_EQ(onShare.first.imported, 58);
  EXPECT_EQ(onShare.first.zentoryErrors, 10);
  const QStringList again = {QStringLiteral("945:登録成功"), QStringLiteral("945:登録成功"), QStringLiteral("1100:登録成功")};
  EXPECT_EQ(local.second.log, again);
  EXPECT_EQ(onShare.second.log, again);
  EXPECT_EQ(onShare.files.keys(), local.files.keys());
  for (auto it = local.files.cbegin(); it != local.files.cend(); ++it)
    EXPECT_TRUE(onShare.files.value(it.key()) == it.value()) << qPrintable(it.key());
  // The second of the two overwrites is what stands at the number's place, once.
  const QByteArray basic = onShare.files.value(QDir(share.mount(1)).relativeFilePath(platform::MapPath(store::BsyosiPath(0))));
  const QString units = QString::fromUtf16(reinterpret_cast<const char16_t*>(basic.constData()), basic.size() / 2);
  EXPECT_EQ(units.count(QStringLiteral(",$v945,")), 1);
  EXPECT_TRUE(units.contains(QStringLiteral(",$v945,$T1また上書き,$$")));
  // The lines refused their entry slot took their records and their places back.
  for (int n = 1001; n <= 1010; ++n) EXPECT_FALSE(units.contains(QStringLiteral(",$v%1,").arg(n))) << n;
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places.size() - places.count(0), 59);  // 58 lines and 1100
  EXPECT_EQ(QDir(share.back() + QStringLiteral("/LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace lx::importing
