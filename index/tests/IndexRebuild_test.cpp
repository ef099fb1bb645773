#include "platform/TestNeeds.h"
#include "index/IndexRebuild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <random>

#include "frame/OpLog.h"
#include "index/IndexRangeDelete.h"
#include "index/RebuildMark.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "platform/TwoPcShare.h"

namespace {

using namespace lx::index;

QByteArray ReadBytes(const QString& native) {
  QFile f(native);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& native, const QByteArray& bytes) {
  QDir().mkpath(native.section(QLatin1Char('/'), 0, -2));
  QFile f(native);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void Le16(QByteArray& b, int at, int v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char((v >> 8) & 0xFF);
}

// An entry file of 1000 slots (8 bytes: int16 place file, int16 place record, state, 3 flag bytes), every
// slot without place except those given.
QByteArray ZentoryFile(const QMap<int, std::pair<int, int>>& places) {
  QByteArray b;
  for (int s = 0; s < 1000; ++s) {
    QByteArray slot(8, '\0');
    const auto p = places.value(s, {-1, -1});
    Le16(slot, 0, p.first);
    Le16(slot, 2, p.second);
    slot[4] = char(p.first < 0 ? 0 : 1);
    b += slot;
  }
  return b;
}

// A record file of 1000 records of `units` UTF-16 units: place stamp "ffff/rrrr", the text, CR LF, zeros.
QByteArray SyosiFile(int placeFile, int units, const QMap<int, QString>& texts) {
  QByteArray b;
  for (int r = 0; r < 1000; ++r) {
    QString u = QStringLiteral("%1/%2").arg(placeFile, 4, 10, QLatin1Char('0')).arg(r, 4, 10, QLatin1Char('0'));
    if (texts.contains(r)) u += texts[r] + QStringLiteral("\r\n");
    QByteArray rec(units * 2, '\0');
    for (int i = 0; i < u.size(); ++i) Le16(rec, i * 2, u.at(i).unicode());
    b += rec;
  }
  return b;
}

// The suite path of a word's index file, by the rule of the format (low bits of the first two units).
QString IndexPath(const QString& data, const QString& word) {
  const int u1 = word.at(0).unicode(), u2 = word.at(1).unicode();
  return data + QStringLiteral("/LXBASEIDX/%1/%2/%3").arg(u1 & 127).arg((u2 >> 7) & 127).arg(u2 & 127);
}

// Every index file under the root with its content decoded.
QMap<QString, QString> IndexFiles(const QString& data) {
  QMap<QString, QString> out;
  QDirIterator it(data + QStringLiteral("/LXBASEIDX"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    out.insert(p, lx::platform::FromCp932(ReadBytes(p)));
  }
  return out;
}

class IndexRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7)));
    const QString d = roots.data();
    WriteBytes(d + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory0"),
               ZentoryFile({{0, {0, 0}}, {1, {0, 1}}, {3, {0, 2}}}));
    WriteBytes(d + QStringLiteral("/LXBASEDAT/ZBDATA/BSYOSI0"),
               SyosiFile(0, 2048, {{0, QStringLiteral(",$v1,$T1日本の歴史,$A1山田　太郎,$$")},
                                   {1, QStringLiteral(",$v2,$T1犬と猫,$b913,$$")},
                                   {2, QStringLiteral(",$v4,$T1未登録資料,$$")}}));
    WriteBytes(d + QStringLiteral("/LXBASEDAT/ZLDATA/LSYOSI0"),
               SyosiFile(0, 512, {{1, QStringLiteral(",$G123,$u2013-04-01,$b726,$$")}}));
    // Single-kanji dictionary: 犬 (CP932 8C A2).
    WriteBytes(d + QStringLiteral("/LXBASEGYO/LXI/tankanji_zisyo.txt"), QByteArray("\x8c\xa2\r\n"));
    LoadIndexDictionaries(dictionaries);
  }
  void TearDown() override { lx::platform::ClearTestClock(); }

  int Run(int start, int end, const RebuildOptions& options = {}) {
    return RebuildIndexRange(session, start, end, options, dictionaries, errors, unadopted, counters);
  }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
  IndexDictionaries dictionaries;
  QStringList errors, unadopted;
  RebuildCounters counters;
};

TEST_F(IndexRebuildTest, RebuildWritesExactlyTheExpectedLinesAndErrorLines) {
  ASSERT_EQ(Run(1, 4), 0);
  const QString d = roots.data();
  const QMap<QString, QString> expected = {
      {IndexPath(d, QStringLiteral("太郎")), QStringLiteral("1,太郎,1\r\n")},
      {IndexPath(d, QStringLiteral("山田")), QStringLiteral("1,山田太郎,1\r\n")},
      {IndexPath(d, QStringLiteral("日本")), QStringLiteral("1,日本の歴史,1\r\n")},
      {IndexPath(d, QStringLiteral("歴史")), QStringLiteral("1,歴史,1\r\n")},
      {IndexPath(d, QStringLiteral("72")), QStringLiteral("2,726,1\r\n")},
      {IndexPath(d, QStringLiteral("91")), QStringLiteral("2,913,1\r\n")},
      {IndexPath(d, QStringLiteral("犬と")), QStringLiteral("2,犬と猫,1\r\n")},
  };
  EXPECT_EQ(IndexFiles(d), expected);
  EXPECT_EQ(IndexPath(d, QStringLiteral("日本")), d + QStringLiteral("/LXBASEIDX/101/78/44"));
  EXPECT_EQ(errors, QStringList({QStringLiteral("基本書誌リードエラー：-1/-1"),
                                 QStringLiteral("未登録資料（中止）：0/2")}));
  EXPECT_EQ(counters.processed, 2);
  EXPECT_EQ(counters.indexCount, 7);
  EXPECT_EQ(unadopted, QStringList{QStringLiteral("猫")});

  // Chosen items: ledger number and acceptance date only.
  errors.clear();
  ClearSearchIndex(session);
  RebuildOptions chosen;
  chosen.selectItems = true;
  chosen.items.fill(false);
  chosen.items[kItemLedger] = chosen.items[kItemAcceptDate] = true;
  Run(2, 2, chosen);
  EXPECT_EQ(IndexFiles(d), (QMap<QString, QString>{{IndexPath(d, QStringLiteral("12")), QStringLiteral("2,123,1\r\n")},
                                                    {IndexPath(d, QStringLiteral("20")), QStringLiteral("2,20130401,1\r\n")}}));
}

TEST_F(IndexRebuildTest, ABlockSpreadOverManyRecordFilesIsWrittenAndReportedInNumberOrder) {
  // Numbers 941 to 1060 over two entry files; the places of the first spread over 11 record files (basic
  // file 10 and holding file 9 missing), some slots empty, one placeholder record. The titles share words,
  // so most index files gather lines of many numbers.
  const int first = 941, last = 1060;
  const QString d = roots.data();
  const QString kana = QStringLiteral("アイウエオカキクケコ");
  const QString kanji = QStringLiteral("山川犬猫空海森");
  QMap<int, std::pair<int, int>> places[2];
  QMap<int, QString> basics[11], holdings[11];
  QStringList expectedErrors, expectedTitles;
  for (int n = first; n <= last; ++n) {
    const int s = (n - 1) % 1000;
    if (n % 17 == 5) {  // an empty slot
      expectedErrors << QStringLiteral("基本書誌リードエラー：-1/-1");
      continue;
    }
    const int f = n <= 1000 ? n % 11 : 3, r = n <= 1000 ? n / 11 : 500 + s;
    const QString place = QStringLiteral("%1/%2").arg(f).arg(r);
    places[(n - 1) / 1000][s] = {f, r};
    QString word;
    for (int v = n; v > 0; v /= 10) word.prepend(kana.at(v % 10));
    const QString title = n == 960 ? QStringLiteral("未登録資料")
                                   : QStringLiteral("ネコノホン") + word + QStringLiteral("　") + kanji.at(n % 7) +
                                         QStringLiteral("の本");
    basics[f][r] = QStringLiteral(",$v1,$T1") + title + QStringLiteral(",$A1作者　") + kanji.at(n % 5) +
                   QStringLiteral(",$b91") + QString::number(n % 4) + QStringLiteral(",$$");
    holdings[f][r] = QStringLiteral(",$G") + QString::number(n) + QStringLiteral(",$$");
    if (f == 10) expectedErrors << QStringLiteral("基本書誌リードエラー：") + place;
    else if (n == 960) expectedErrors << QStringLiteral("未登録資料（中止）：") + place;
    else {
      if (f == 9) expectedErrors << QStringLiteral("個別館書誌リードエラー：") + place;
      expectedTitles << title;
    }
  }
  WriteBytes(d + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory0"), ZentoryFile(places[0]));
  WriteBytes(d + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory1"), ZentoryFile(places[1]));
  for (int f = 0; f < 11; ++f) {
    if (f != 10) WriteBytes(d + QStringLiteral("/LXBASEDAT/ZBDATA/BSYOSI%1").arg(f), SyosiFile(f, 2048, basics[f]));
    if (f != 9) WriteBytes(d + QStringLiteral("/LXBASEDAT/ZLDATA/LSYOSI%1").arg(f), SyosiFile(f, 512, holdings[f]));
  }
  QList<int> numbers, countsSeen;
  QStringList titles;
  RebuildProgress progress;
  progress.number = [&](int n) { numbers << n; };
  progress.title = [&](const QString& t) { titles << t; };
  progress.counts = [&](qint64, int processed) { countsSeen << processed; };
  ASSERT_EQ(RebuildIndexRange(session, first, last, {}, dictionaries, errors, unadopted, counters, progress), 0);
  const QMap<QString, QString> atOnce = IndexFiles(d);
  EXPECT_EQ(errors, expectedErrors);
  // What was shown: every number once, in order; the title and the counts of each record indexed.
  QList<int> all, upward;
  for (int n = first; n <= last; ++n) all << n;
  for (int i = 1; i <= expectedTitles.size(); ++i) upward << i;
  EXPECT_EQ(numbers, all);
  EXPECT_EQ(titles, expectedTitles);
  EXPECT_EQ(countsSeen, upward);
  // The word all titles share: one line per record indexed, in number order.
  const QStringList shared =
      atOnce.value(IndexPath(d, QStringLiteral("ネコ"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(shared.size(), expectedTitles.size());
  int before = 0;
  for (const QString& line : shared) {
    EXPECT_GT(line.section(QLatin1Char(','), 0, 0).toInt(), before) << line.toStdString();
    before = line.section(QLatin1Char(','), 0, 0).toInt();
  }

  // The same numbers one at a time, each run adding to what the runs before wrote: the same files, bytes,
  // reports and unadopted kanji.
  const QStringList unadoptedAtOnce = unadopted;
  const RebuildCounters countersAtOnce = counters;
  ClearSearchIndex(session);
  errors.clear();
  unadopted.clear();
  counters = {};
  for (int n = first; n <= last; ++n) Run(n, n);
  EXPECT_EQ(IndexFiles(d), atOnce);
  EXPECT_EQ(errors, expectedErrors);
  EXPECT_EQ(unadopted, unadoptedAtOnce);
  EXPECT_FALSE(unadopted.isEmpty());
  EXPECT_EQ(counters.processed, countersAtOnce.processed);
  EXPECT_EQ(counters.indexCount, countersAtOnce.indexCount);
}

// Numbers 1 to 24, each in a record file of its own, so the runs after the first (eight files each) are read
// ahead on the reading thread: the files missing there (basic 12 and 20, holding 14) are told as they are
// when each number is read alone, and the rest is indexed the same.
TEST_F(IndexRebuildTest, RecordFilesThatCannotBeReadAheadAreToldAsWhenReadAlone) {
  const QString d = roots.data();
  const QString kana = QStringLiteral("アイウエオカキクケコ");
  QMap<int, std::pair<int, int>> places;
  for (int n = 1; n <= 24; ++n) {
    const int f = n - 1;
    places[n - 1] = {f, 0};
    const QString word = QString(kana.at(n % 10)) + kana.at(n / 10) + QStringLiteral("ノホン");
    if (f != 12 && f != 20)
      WriteBytes(d + QStringLiteral("/LXBASEDAT/ZBDATA/BSYOSI%1").arg(f),
                 SyosiFile(f, 2048, {{0, QStringLiteral(",$v1,$T1") + word + QStringLiteral(",$$")}}));
    if (f != 14)
      WriteBytes(d + QStringLiteral("/LXBASEDAT/ZLDATA/LSYOSI%1").arg(f),
                 SyosiFile(f, 512, {{0, QStringLiteral(",$G") + QString::number(1000 + n) + QStringLiteral(",$$")}}));
  }
  WriteBytes(d + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory0"), ZentoryFile(places));
  const QStringList expectedErrors = {QStringLiteral("基本書誌リードエラー：12/0"),
                                      QStringLiteral("個別館書誌リードエラー：14/0"),
                                      QStringLiteral("基本書誌リードエラー：20/0")};
  ASSERT_EQ(Run(1, 24), 0);
  EXPECT_EQ(errors, expectedErrors);
  EXPECT_EQ(counters.processed, 22);
  const QMap<QString, QString> atOnce = IndexFiles(d);
  EXPECT_TRUE(atOnce.value(IndexPath(d, QStringLiteral("カイ"))).contains(QStringLiteral("15,カイノホン,1")));

  ClearSearchIndex(session);
  errors.clear();
  counters = {};
  for (int n = 1; n <= 24; ++n) Run(n, n);
  EXPECT_EQ(errors, expectedErrors);
  EXPECT_EQ(IndexFiles(d), atOnce);
}

TEST_F(IndexRebuildTest, MissingEntryFilesSkipTheirBlockAndAMissingCollectionIndexesNothing) {
  const QString d = roots.data();
  WriteBytes(d + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory1"), ZentoryFile({}));
  Run(1, 3500);
  QStringList missing;
  for (const QString& e : errors)
    if (e.startsWith(QStringLiteral("書誌不在"))) missing << e;
  EXPECT_EQ(missing, QStringList({QStringLiteral("書誌不在（未登録）：2001"), QStringLiteral("書誌不在（未登録）：3001")}));

  // No collection at all: one line per block, nothing indexed, the index folder untouched.
  QDir(d + QStringLiteral("/LXBASEDAT")).removeRecursively();
  QDir(d + QStringLiteral("/LXBASEIDX")).removeRecursively();
  errors.clear();
  counters = {};
  EXPECT_EQ(Run(1, 1500), 0);
  EXPECT_EQ(errors, QStringList({QStringLiteral("書誌不在（未登録）：1"), QStringLiteral("書誌不在（未登録）：1001")}));
  EXPECT_EQ(counters.processed, 0);
  EXPECT_FALSE(QDir(d + QStringLiteral("/LXBASEIDX")).exists());
}

TEST_F(IndexRebuildTest, WithoutClearingExistingLinesAreRefreshedInPlaceAndLocksAreNotWaitedFor) {
  const QString d = roots.data();
  const QString f726 = IndexPath(d, QStringLiteral("72"));
  WriteBytes(f726, QByteArray("9,726,1\r\n2,726,0\r\n"));
  // Another terminal holds the lock of that index file: the rebuild takes no locks and does not wait.
  WriteBytes(d + QStringLiteral("/LXBASEGYO/HAITA/index550_H.txt"), QByteArray("5\r\n"));
  session.lockMode = 3;
  session.lockWait = 30;
  const auto t0 = std::chrono::steady_clock::now();
  Run(2, 2);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(ReadBytes(f726), QByteArray("9,726,1\r\n2,726,1\r\n"));

  // Clearing removes the numbered files only; folders and other files stay.
  const QString other = d + QStringLiteral("/LXBASEIDX/55/0/readme.txt");
  WriteBytes(other, "x");
  WriteBytes(d + QStringLiteral("/LXBASEIDX/55/0/007"), "x");  // not a number's own name
  ASSERT_TRUE(QDir().mkpath(d + QStringLiteral("/LXBASEIDX/55/0/9")));
  EXPECT_EQ(ClearSearchIndex(session), 3);
  EXPECT_FALSE(QFile::exists(f726));
  EXPECT_TRUE(QFile::exists(other));
  EXPECT_TRUE(QFile::exists(d + QStringLiteral("/LXBASEIDX/55/0/007")));
  EXPECT_TRUE(QDir(d + QStringLiteral("/LXBASEIDX/55/0/9")).exists());
  EXPECT_TRUE(QDir(d + QStringLiteral("/LXBASEIDX/55/0")).exists());
}

TEST_F(IndexRebuildTest, SummaryUnadoptedKanjiAndLogLines) {
  lx::frame::ReadLogSettings(session, 408);
  Run(1, 2);
  const QString out = roots.base() + QStringLiteral("/out_tankanzi.txt");
  ASSERT_EQ(WriteUnadoptedKanji(out, unadopted), 0);
  EXPECT_EQ(ReadBytes(out), QByteArray("\x94\x4c\r\n"));  // 猫
  WriteBytes(out, "keep");
  EXPECT_EQ(WriteUnadoptedKanji(out, {}), 0);
  EXPECT_EQ(ReadBytes(out), QByteArray("keep"));

  BuildSummary s;
  s.startTime = BuildTimeStamp();
  s.endTime = QStringLiteral("09:10:00");
  s.startText = QStringLiteral("1");
  s.endText = QStringLiteral("2");
  s.initial = true;
  s.indexCountText = QString::number(counters.indexCount);
  s.processedText = QString::number(counters.processed);
  s.errorLines = 3;
  ASSERT_EQ(WriteBuildSummary(session, s), 0);
  const QString summary =
      lx::platform::FromCp932(ReadBytes(roots.data() + QStringLiteral("/LXBASEGYO/LXLGS/make_indexs.txt")));
  EXPECT_EQ(summary, QStringLiteral(
                         "インデックス構築・開始時刻//09:05:07\r\nインデックス構築・終了時刻//09:10:00\r\n"
                         "インデックス構築・開始番号//1\r\nインデックス構築・終了番号//2\r\n"
                         "インデックス構築・初期化実行//有効\r\nインデックス構築・範囲指定//無効\r\n"
                         "インデックス構築・シャットダウン//無効\r\nインデックス構築・全国初期化実行//無効\r\n"
                         "インデックス構築・作成インデックス//7\r\nインデックス構築・処理資料//2\r\n"
                         "インデックス構築・ログ数//3\r\n"));
  const QString log = lx::platform::FromCp932(ReadBytes(roots.data() + QStringLiteral("/LXBASEGYO/LXLGS/20261221.log")));
  EXPECT_TRUE(log.contains(QStringLiteral("インデックス再構築,408004,1/2"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("インデックス構築・ログ数,408015,3")));
  EXPECT_TRUE(log.contains(QStringLiteral("インデックス構築・終了,408016,,")));
}

// A collection of 3000 materials with titles and authors of random kanji, so that a rebuild makes thousands
// of index word files.
void PutRandomCollection(const QString& data) {
  std::mt19937 rng(408);
  const auto kanji = [&rng](int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(char16_t(0x4E00 + rng() % 2000));
    return s;
  };
  for (int f = 0; f < 3; ++f) {
    QMap<int, std::pair<int, int>> places;
    QMap<int, QString> texts;
    for (int r = 0; r < 1000; ++r) {
      places.insert(r, {f, r});
      texts.insert(r, QStringLiteral(",$v%1,$T1%2,$A1%3,$$").arg(f * 1000 + r + 1).arg(kanji(8), kanji(4)));
    }
    WriteBytes(data + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory%1").arg(f), ZentoryFile(places));
    WriteBytes(data + QStringLiteral("/LXBASEDAT/ZBDATA/BSYOSI%1").arg(f), SyosiFile(f, 2048, texts));
  }
}

// The child of the kill test below: the index builder's rebuild (marked, cleared, built), again and again
// until it is killed; so the mark stays.
TEST(IndexRebuildTerminal, DISABLED_RebuildsAgainAndAgain) {
  ASSERT_TRUE(qEnvironmentVariableIsSet("LX_REBUILD_CHILD")) << "started by the kill test";
  lx::frame::Session session;
  IndexDictionaries dictionaries;
  LoadIndexDictionaries(dictionaries);
  MarkRebuildStarted(1, 3000);
  std::printf("REBUILD running\n");
  std::fflush(stdout);
  for (;;) {
    ClearSearchIndex(session);
    QStringList errors, unadopted;
    RebuildCounters counters;
    RebuildIndexRange(session, 1, 3000, {}, dictionaries, errors, unadopted, counters);
  }
}

// Rebuilds killed (SIGKILL) at random moments: every index word file left holds whole lines (none empty,
// none cut), and the next start of the index builder finds the rebuild unfinished.
TEST(IndexRebuildKill, ARebuildKilledPartWayLeavesWholeFilesAndIsReportedAtTheNextStart) {
  lx::platform::TestRoots roots;
  PutRandomCollection(roots.data());
  EXPECT_FALSE(RebuildLeftUnfinished());
  std::mt19937 rng(2026);
  for (int k = 0; k < 12; ++k) {
    lx::platform::TestTerminal child;
    ASSERT_TRUE(child.Start(QStringLiteral("IndexRebuildTerminal.*"), QStringLiteral("LX_REBUILD_CHILD"), "REBUILD running"))
        << child.said().constData();
    QThread::msleep(50 + rng() % 400);
    ASSERT_TRUE(child.Kill());
    SCOPED_TRACE("kill " + std::to_string(k));
    EXPECT_TRUE(RebuildLeftUnfinished());
    int files = 0;
    QDirIterator it(roots.data() + QStringLiteral("/LXBASEIDX"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      bool numbered = false;
      it.fileName().toInt(&numbered);
      if (!numbered) continue;  // the rebuild's mark
      ++files;
      const QByteArray bytes = ReadBytes(path);
      EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString() << " " << bytes.size() << " bytes";
    }
    std::printf("kill %d: %d index word files\n", k, files);
  }
}

// On a share the clearing and the rebuild go side by side on lanes (the folders taken as lanes come free,
// the record files of the next run read while this one is cut): over an index left by an older build, with
// a word file no build writes and files that are no word files, they leave exactly the files a rebuild on
// local disk writes, and the others as they were.
TEST(IndexRebuildOnAShare, ClearingAndRebuildingWriteWhatTheyWriteOnLocalDisk) {
  const auto relative = [](const QString& data) {
    QMap<QString, QString> out;
    const QMap<QString, QString> files = IndexFiles(data);
    for (auto it = files.cbegin(); it != files.cend(); ++it) out.insert(QDir(data).relativeFilePath(it.key()), it.value());
    return out;
  };
  QMap<QString, QString> local;
  QTemporaryDir back;
  {
    lx::platform::TestRoots roots;
    PutRandomCollection(roots.data());
    lx::frame::Session session;
    IndexDictionaries dictionaries;
    QStringList errors, unadopted;
    RebuildCounters counters;
    // What the share holds: the collection and an index without the first record (with a word file of no
    // word and files that are no word files, put below).
    RebuildIndexRange(session, 2, 3000, {}, dictionaries, errors, unadopted, counters);
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), roots.data() + QStringLiteral("/."), back.path()}), 0);
    ClearSearchIndex(session);
    RebuildIndexRange(session, 1, 3000, {}, dictionaries, errors, unadopted, counters);
    local = relative(roots.data());
    ASSERT_GT(local.size(), 1000);
  }
  lx::platform::TwoPcShare share(200, back.path());
  LX_REQUIRE_OR_SKIP(share.ready(), share.why());
  WriteBytes(back.path() + QStringLiteral("/LXBASEIDX/5/6/7"), QByteArray("9,古い,1\r\n"));
  WriteBytes(back.path() + QStringLiteral("/LXBASEIDX/5/6/memo.txt"), QByteArray("memo"));
  WriteBytes(back.path() + QStringLiteral("/LXBASEIDX/5/x/7"), QByteArray("memo"));
  lx::frame::Session session;
  IndexDictionaries dictionaries;
  QStringList errors, unadopted, told;
  RebuildCounters counters;
  RebuildProgress progress;
  progress.folder = [&](const QString& f) { told << f; };
  EXPECT_GT(ClearSearchIndex(session, progress), 1000);
  ASSERT_FALSE(told.isEmpty());
  EXPECT_TRUE(told.first().startsWith(QStringLiteral("\\LXBASEIDX\\"))) << told.first().toStdString();
  RebuildOptions cleared;
  cleared.cleared = true;
  // The window's messages run while the word files are written too, after the last record's title.
  QString steps;
  RebuildProgress writing;
  writing.title = [&](const QString&) { steps += QLatin1Char('t'); };
  writing.pump = [&] { steps += QLatin1Char('p'); };
  RebuildIndexRange(session, 1, 3000, cleared, dictionaries, errors, unadopted, counters, writing);
  EXPECT_TRUE(steps.mid(steps.lastIndexOf(QLatin1Char('t'))).contains(QLatin1Char('p'))) << steps.right(40).toStdString();
  QMap<QString, QString> onShare = relative(back.path());
  EXPECT_EQ(onShare.take(QStringLiteral("LXBASEIDX/5/6/memo.txt")), QStringLiteral("memo"));
  EXPECT_EQ(onShare.take(QStringLiteral("LXBASEIDX/5/x/7")), QStringLiteral("memo"));
  EXPECT_EQ(onShare.size(), local.size());
  EXPECT_TRUE(onShare == local);
}

TEST(IndexRangeDelete, RemovesTheRangeAndMalformedLinesAndSortsWhatStays) {
  lx::platform::TestRoots roots;
  lx::frame::Session session;
  const QString d = roots.data();
  const QString a = d + QStringLiteral("/LXBASEIDX/101/78/44");
  const QString b = d + QStringLiteral("/LXBASEIDX/97/0/98");
  const QString c = d + QStringLiteral("/LXBASEIDX/57/0/55");
  WriteBytes(a, lx::platform::ToCp932(QStringLiteral("250,日本,1\r\n400,日本,1\r\n0001,日本,1\r\n12,日本 語,1\r\n")));
  WriteBytes(b, QByteArray("210,ab,1\r\n300,abc,1\r\n"));
  WriteBytes(c, QByteArray("9,97,1\r\n10,970,1\r\n"));
  int removed = -5;
  EXPECT_EQ(DeleteIndexRange(session, 200, 300, {}, &removed), 3);
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(lx::platform::FromCp932(ReadBytes(a)), QStringLiteral("0001,日本,1\r\n400,日本,1\r\n"));
  EXPECT_TRUE(QFile::exists(b));
  EXPECT_EQ(ReadBytes(b), QByteArray());
  EXPECT_EQ(ReadBytes(c), QByteArray("10,970,1\r\n9,97,1\r\n"));  // ascending text order
  EXPECT_EQ(DeleteIndexRange(session, 1, 1), 1);                  // "0001" reads as 1
  EXPECT_EQ(lx::platform::FromCp932(ReadBytes(a)), QStringLiteral("400,日本,1\r\n"));
}

}  // namespace
