#include "store/collection/IndexWordFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "platform/WriterFiles.h"

namespace {

using lx::index::IndexFileKey;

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

// 日本語 in CP932: 93 FA  96 7B  8C EA; 日本: 93 FA 96 7B.
const QByteArray kNihongoSjis("\x93\xfa\x96\x7b\x8c\xea");
const QByteArray kNihonSjis("\x93\xfa\x96\x7b");

TEST(IndexWordFile, PathsAndLockNamesFollowTheLowBitsOfTheFirstTwoUnits) {
  struct Case {
    QString word;
    QString path;
    QString lock;
  } cases[] = {
      {QStringLiteral("日本"), QStringLiteral("\\LXBASEIDX\\101\\78\\44"), QStringLiteral("index10178")},
      {QStringLiteral("ab"), QStringLiteral("\\LXBASEIDX\\97\\0\\98"), QStringLiteral("index970")},
      {QStringLiteral("97"), QStringLiteral("\\LXBASEIDX\\57\\0\\55"), QStringLiteral("index570")},
      {QStringLiteral("犬＊"), QStringLiteral("\\LXBASEIDX\\44\\126\\10"), QStringLiteral("index44126")},
  };
  for (const Case& c : cases) {
    IndexFileKey key;
    ASSERT_TRUE(lx::index::IndexFileKeyOf(c.word, &key)) << c.word.toStdString();
    EXPECT_EQ(lx::index::IndexWordFilePath(key), c.path) << c.word.toStdString();
    EXPECT_EQ(lx::index::IndexLockName(key), c.lock) << c.word.toStdString();
  }
  IndexFileKey key;
  EXPECT_FALSE(lx::index::IndexFileKeyOf(u"犬", &key));
  EXPECT_EQ(lx::index::IndexEntryNumberText(1234567), QStringLiteral("234567"));
  EXPECT_EQ(lx::index::IndexEntryNumberText(1000000), QStringLiteral("0"));
}

TEST(IndexWordFile, FirstWriteCreatesTheFileAndASecondWriteKeepsOneLine) {
  lx::platform::TestRoots roots;
  const QString file = roots.data() + QStringLiteral("/LXBASEIDX/101/78/44");
  ASSERT_EQ(lx::index::WriteIndexWords(1234, {QStringLiteral("日本語")}), 0);
  EXPECT_EQ(ReadBytes(file), "1234," + kNihongoSjis + ",1\r\n");
  ASSERT_EQ(lx::index::WriteIndexWords(1234, {QStringLiteral("日本語")}), 0);
  EXPECT_EQ(ReadBytes(file), "1234," + kNihongoSjis + ",1\r\n");
  ASSERT_EQ(lx::index::WriteIndexWords(1234567, {QStringLiteral("日本語")}), 0);
  EXPECT_EQ(ReadBytes(file), "1234," + kNihongoSjis + ",1\r\n234567," + kNihongoSjis + ",1\r\n");
}

// An append whose number folder is missing makes it where the index folder lies, whatever its case, and
// never makes a second index folder.
TEST(IndexWordFile, AnAppendMakesAMissingNumberFolderInTheIndexFolderAsItLies) {
  struct Case {
    const char* present;  // folders there before
    const char* file;     // where the line goes
  } cases[] = {
      {nullptr, "LXBASEIDX/101/78/44"},
      {"LXBASEIDX/101", "LXBASEIDX/101/78/44"},
      {"lxbaseidx", "lxbaseidx/101/78/44"},
      {"lxbaseidx/101", "lxbaseidx/101/78/44"},
  };
  IndexFileKey key;
  ASSERT_TRUE(lx::index::IndexFileKeyOf(QStringLiteral("日本語"), &key));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present ? c.present : "nothing");
    lx::platform::TestRoots roots;
    if (c.present) ASSERT_TRUE(QDir().mkpath(roots.data() + QLatin1Char('/') + QLatin1String(c.present)));
    ASSERT_EQ(lx::index::WriteIndexFileWords(key, QStringLiteral("5"), {QStringLiteral("日本語")},
                                             lx::index::IndexWrite::NewNumber, lx::index::IndexTail::Whole),
              lx::index::kIndexWritten);
    EXPECT_EQ(ReadBytes(roots.data() + QLatin1Char('/') + QLatin1String(c.file)), "5," + kNihongoSjis + ",1\r\n");
    EXPECT_EQ(QDir(roots.data()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
  }
}

TEST(IndexWordFile, MergeRefreshesInPlaceMatchesWholeFieldsAndKeepsOtherLines) {
  // Lines of other numbers and of longer words that begin alike stay as they are; the pair's own line is
  // refreshed where it stands; a last line without a line break gets one before the append.
  QByteArray bytes = "11234," + kNihonSjis + ",1\r\n" + "1234," + kNihongoSjis + ",1\r\n" + "1234," + kNihonSjis +
                     ",0\r\n" + "77,ab,1";
  EXPECT_TRUE(lx::index::MergeIndexLines(bytes, QStringLiteral("1234"), {QStringLiteral("日本")}));
  EXPECT_EQ(bytes, "11234," + kNihonSjis + ",1\r\n" + "1234," + kNihongoSjis + ",1\r\n" + "1234," + kNihonSjis +
                       ",1\r\n" + "77,ab,1");
  EXPECT_TRUE(lx::index::MergeIndexLines(bytes, QStringLiteral("77"), {QStringLiteral("abc")}));
  EXPECT_TRUE(bytes.endsWith("77,ab,1\r\n77,abc,1\r\n"));
  EXPECT_FALSE(lx::index::MergeIndexLines(bytes, QStringLiteral("77"), {QStringLiteral("abc")}));
  // A line ended by a lone LF (a file edited by hand) is found as well.
  QByteArray lf = "5,ab,0\n6,ab,1\n";
  EXPECT_TRUE(lx::index::MergeIndexLines(lf, QStringLiteral("6"), {QStringLiteral("ab")}) == false);
  EXPECT_TRUE(lx::index::MergeIndexLines(lf, QStringLiteral("5"), {QStringLiteral("ab")}));
  EXPECT_EQ(lf, QByteArray("5,ab,1\n6,ab,1\n"));
  // A character CP932 cannot hold is written as "?".
  QByteArray q;
  lx::index::MergeIndexLines(q, QStringLiteral("9"), {QStringLiteral("a\U0001F600")});
  EXPECT_EQ(q, QByteArray("9,a?,1\r\n"));
}

TEST(IndexWordFile, FinishAndPrepareTheBuildersWordList) {
  QStringList words{QStringLiteral("日本"), QStringLiteral("日本語")};
  lx::index::FinishIndexWordList(words, {QStringLiteral("日本語")});
  EXPECT_EQ(words, QStringList{QStringLiteral("日本語")});

  const QString list = QStringLiteral("山\r\n犬\r\n川");
  EXPECT_EQ(lx::index::PrepareIndexWords({QStringLiteral("犬")}, true, list), QStringList{QStringLiteral("犬＊")});
  EXPECT_TRUE(lx::index::PrepareIndexWords({QStringLiteral("犬")}, false, list).isEmpty());
  EXPECT_TRUE(lx::index::PrepareIndexWords({QStringLiteral("猫")}, true, list).isEmpty());
  const QString sixty(60, QChar(0x3042));
  EXPECT_EQ(lx::index::PrepareIndexWords({sixty}, false, list), QStringList{QString(50, QChar(0x3042))});
}

TEST(IndexWordFile, AFileThatCannotBeWrittenFailsAndTheOtherFilesAreWritten) {
  lx::platform::TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.data() + QStringLiteral("/LXBASEIDX/101/78/44")));  // a folder in its place
  EXPECT_EQ(lx::index::WriteIndexWords(5, {QStringLiteral("日本"), QStringLiteral("ab")}), -1);
  EXPECT_EQ(ReadBytes(roots.data() + QStringLiteral("/LXBASEIDX/97/0/98")), QByteArray("5,ab,1\r\n"));
  IndexFileKey key;
  lx::index::IndexFileKeyOf(u"日本", &key);
  EXPECT_EQ(lx::index::WriteIndexFileWords(key, QStringLiteral("5"), {QStringLiteral("日本")}),
            lx::index::kIndexFileFailed);
}

// An index word file made a link to a file outside: the append is refused and the outside file stays as it was.
TEST(IndexWordFile, AnAppendNeverWritesThroughALink) {
  lx::platform::TestRoots roots;
  const QString outside = roots.base() + QStringLiteral("/outside.txt");
  WriteBytes(outside, "secret");
  const QString file = roots.data() + QStringLiteral("/LXBASEIDX/101/78/44");
  ASSERT_TRUE(QDir().mkpath(roots.data() + QStringLiteral("/LXBASEIDX/101/78")));
  ASSERT_TRUE(QFile::link(outside, file));
  EXPECT_EQ(lx::index::WriteIndexWords(5, {QStringLiteral("日本")}), -1);
  IndexFileKey key;
  lx::index::IndexFileKeyOf(u"日本", &key);
  EXPECT_EQ(lx::index::WriteIndexFileWords(key, QStringLiteral("5"), {QStringLiteral("日本")}),
            lx::index::kIndexFileFailed);
  EXPECT_EQ(ReadBytes(outside), QByteArray("secret"));
  EXPECT_TRUE(QFileInfo(file).isSymLink());
}

TEST(IndexWordFile, ALockHeldByAnotherTerminalWritesNothing) {
  lx::platform::TestRoots roots;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockWait = 2;
  IndexFileKey key;
  lx::index::IndexFileKeyOf(u"日本", &key);
  WriteBytes(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/index10178_H.txt"), "7\r\n");

  session.lockMode = 2;
  EXPECT_EQ(lx::index::WriteIndexFileWordsLocked(session, key, QStringLiteral("5"), {QStringLiteral("日本")}),
            lx::index::kIndexLockRefused);
  EXPECT_FALSE(QFile::exists(roots.data() + QStringLiteral("/LXBASEIDX/101/78/44")));
  // Lock mode 1 takes no index lock.
  session.lockMode = 1;
  EXPECT_EQ(lx::index::WriteIndexFileWordsLocked(session, key, QStringLiteral("5"), {QStringLiteral("日本")}), 0);
  EXPECT_EQ(ReadBytes(roots.data() + QStringLiteral("/LXBASEIDX/101/78/44")), "5," + kNihonSjis + ",1\r\n");
  // With the lock free, the writer takes and releases it.
  QFile::remove(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/index10178_H.txt"));
  session.lockMode = 3;
  EXPECT_EQ(lx::index::WriteIndexFileWordsLocked(session, key, QStringLiteral("6"), {QStringLiteral("日本")}), 0);
  EXPECT_FALSE(QFile::exists(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/index10178_H.txt")));
  lx::platform::ClearTestClock();
}

// A file can end inside a line only after a writer died appending under its lock. After a take-over from a
// writer that is gone every file of the lock is cut back to its whole lines (the cut may be in any of them);
// a take that cannot tell (or no lock at all) gives the cut line its break; a merge reads the end itself.
TEST(IndexWordFile, AnAppendAfterADeadWriterNeverJoinsItsCutLine) {
  const QByteArray host = lx::platform::WriterHost().toLatin1();
  const QByteArray whole = "4," + kNihonSjis + ",1\r\n";
  const QByteArray cut = whole + "5," + kNihonSjis;
  const QByteArray added = "6," + kNihonSjis + ",1\r\n";
  struct Case {
    const char* name;
    int lockMode;
    QByteArray lockLeft;  // the lock file a dead writer left; QByteArray() for none
    lx::index::IndexWrite mode;
    QByteArray file, neighbour;  // 101\78\44 and 101\78\45 afterwards
    bool seenEarlier = false;    // the writer found the lock held and unchanged once before, long enough ago
  } cases[] = {
      {"own run gone", 3, "1\r\n" + host + "\r\n1073741823\r\n2026/12/21 10:00:00\r\n", lx::index::IndexWrite::NewNumber,
       whole + added, whole},
      // Another PC's lock is old only once it has stood unchanged on this PC's clock, whatever its line 4 says.
      {"other terminal gone", 2, "7\r\nPC7\r\n1\r\n2026/12/21 09:50:00\r\n", lx::index::IndexWrite::NewNumber,
       whole + added, whole, true},
      {"own, holder unknown", 3, "1\r\n", lx::index::IndexWrite::NewNumber, cut + "\r\n" + added, cut},
      {"no lock mode", 1, QByteArray(), lx::index::IndexWrite::NewNumber, cut + "\r\n" + added, cut},
      {"merge reads the end", 3, QByteArray(), lx::index::IndexWrite::Merge, cut + "\r\n" + added, cut},
  };
  const QDateTime start(QDate(2026, 12, 21), QTime(10, 0));
  IndexFileKey key;
  lx::index::IndexFileKeyOf(u"日本", &key);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::platform::SetTestClock(start);
    lx::platform::TestRoots roots;
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    lx::frame::Session session;
    session.terminalNumber = 1;
    session.lockMode = c.lockMode;
    session.lockWait = 1;
    const QString file = roots.data() + QStringLiteral("/LXBASEIDX/101/78/44");
    const QString neighbour = roots.data() + QStringLiteral("/LXBASEIDX/101/78/45");
    WriteBytes(file, cut);
    WriteBytes(neighbour, cut);
    if (!c.lockLeft.isNull()) WriteBytes(roots.data() + QStringLiteral("/LXBASEGYO/HAITA/index10178_H.txt"), c.lockLeft);
    if (c.seenEarlier) {
      session.lockWait = 0;
      EXPECT_EQ(lx::index::WriteIndexFileWordsLocked(session, key, QStringLiteral("6"), {QStringLiteral("日本")}, c.mode),
                lx::index::kIndexLockRefused);
      EXPECT_EQ(ReadBytes(file), cut);
      lx::platform::SetTestClock(start.addSecs(lx::frame::kShortLockSeconds + 1));
      session.lockWait = 1;
    }
    EXPECT_EQ(lx::index::WriteIndexFileWordsLocked(session, key, QStringLiteral("6"), {QStringLiteral("日本")}, c.mode), 0);
    EXPECT_EQ(ReadBytes(file), c.file);
    EXPECT_EQ(ReadBytes(neighbour), c.neighbour);
  }
  lx::platform::ClearTestClock();
}

}  // namespace
