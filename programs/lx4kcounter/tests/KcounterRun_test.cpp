// The whole program, run unattended: a pupil is scanned, two items are lent, F5 commits them and the window
// closes. The operation log, the lending records and the summaries show what happened. Beside a running
// counter the simple counter only says that one of the two is already running.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "store/lending/LendingDate.h"

namespace lx::kcounter {
namespace {

// The folder is made first because opening a file for writing does not create its parents.
// SaveTextLines does the encoding here, the writer the code table editor also saves with, whereas
// PutUtf8 encodes by itself.
void Put(const QString& suitePath, const QStringList& lines) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  platform::SaveTextLines(suitePath, lines);
}
void PutBytes(const QString& suitePath, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  QFile f(platform::MapPath(suitePath));
  // A failed assertion returns from this helper, not from the test, so the test runs on with the
  // failure recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
void PutUtf8(const QString& suitePath, const QStringList& lines) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  QFile f(platform::MapPath(suitePath));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Lines are joined without a final line end, so an empty list gives a file of zero bytes.
  f.write(lines.join('\n').toUtf8());
}
// A file that cannot be opened comes back as an empty array, so a caller has to check the size
// before reading at an offset.
QByteArray Bytes(const QString& suitePath) {
  QFile f(platform::MapPath(suitePath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two registered items at place file 0, records 3 and 4, and a pupil with an empty summary.
void School() {
  Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1", "19,0", "23,0,0,0,0", "24,0,0,0,0,0,0", "25,0", "34,1", "49,0"});
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,2,", "4,0,10,", "5,0,10,", "7,1,", "9,1,"});
  Put("\\LXBASEGYO\\LXI\\school.txt", {"0,12", "1,テスト小学校", "2,6"});
  // Codes 4, 5 and 6 are year 2, class 3 and seat 15; the first test expects them on screen as
  // 2年3組15席 in front of the name.
  Put("\\LXBASEGYO\\KASIDASI\\S24\\1012240005", {"0,1", "1,1012240005", "3,1", "4,2", "5,3", "6,15", "7,山田　花子", "8,"});
  // 2001 records of 512 bytes, zero-filled, so the 2s that the first test reads from record 5 must
  // come from its own run.
  PutBytes("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi", QByteArray(2001 * 512, '\0'));
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  QByteArray zentory(8000, '\0'), sentory(4000, '\0');
  QByteArray holding(1000 * 1024, '\0'), basic(1000 * 4096, '\0');
  for (int m : {1, 2}) {
    // Items 1 and 2 go to places 3 and 4. Zentory leads from an item to its place and Sentory back
    // again, so both must agree: item 2 has its 8-byte entry at offset 8 with place 4 at offset
    // 10, and place 4 has the number 2 at offset 16 of Sentory.
    const int place = m + 2;
    qToLittleEndian<qint16>(0, zentory.data() + (m - 1) * 8);
    qToLittleEndian<qint16>(static_cast<qint16>(place), zentory.data() + (m - 1) * 8 + 2);
    zentory[(m - 1) * 8 + 4] = 1;
    qToLittleEndian<qint32>(m, sentory.data() + place * 4);
    const QString title = m == 1 ? QStringLiteral("はらぺこあおむし") : QStringLiteral("ぐりとぐら");
    // For item 1 this gives 0000/0003,$v000001,$Tはらぺこあおむし,$$ and a line end, in UTF-16LE.
    const QByteArray h = platform::ToUtf16Le(QStringLiteral("0000/%1,$v%2,$T%3,$$\r\n").arg(place, 4, 10, QLatin1Char('0'))
                                                 .arg(m, 6, 10, QLatin1Char('0')).arg(title));
    holding.replace(place * 1024, h.size(), h);
    const QByteArray b = platform::ToUtf16Le(QStringLiteral("0000/%1,$TX,$b913,$$\r\n").arg(place, 4, 10, QLatin1Char('0')));
    basic.replace(place * 4096, b.size(), b);
  }
  PutBytes("\\LXBASEDAT\\ZENTORY\\Zentory0", zentory);
  PutBytes("\\LXBASEDAT\\SENTORY\\Sentory0", sentory);
  PutBytes("\\LXBASEDAT\\ZLDATA\\LSYOSI0", holding);
  PutBytes("\\LXBASEDAT\\ZBDATA\\BSYOSI0", basic);
}

// Both script files have fixed names, so a second call overwrites what the first one wrote. The
// log path comes from the caller, so two programs running side by side can keep separate logs.
QProcessEnvironment Unattended(const QStringList& input, const QString& log) {
  PutUtf8("C:\\answers.txt", {});
  PutUtf8("C:\\input.txt", input);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LX_UI_ANSWERS", platform::MapPath("C:\\answers.txt"));
  env.insert("LX_UI_LOG", log);
  env.insert("LX_UI_INPUT", platform::MapPath("C:\\input.txt"));
  env.insert("LX_OPENER", "/bin/true");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

TEST(KcounterRun, APupilBorrowsTwoItemsUnattended) {
  platform::TestRoots roots;
  School();
  const QString log = platform::MapPath("C:\\") + "/ui.log";
  QProcess p;
  p.setProcessEnvironment(Unattended({"type Ekasiuserbar 1012240005", "key Ekasiuserbar Enter", "show Lkasiuserinfo",
                                      "type Ekasisiryoubar 0012000001", "key Ekasisiryoubar Enter",
                                      "type Ekasisiryoubar 0012000002", "key Ekasisiryoubar Enter",
                                      "show CLBkasisiryou 1", "key Ekasisiryoubar F5", "wait 300", "show CLBkasisiryou", "close"},
                                     log));
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4kcounter", {});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();

  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList shown = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  for (const QString& l : shown) EXPECT_FALSE(l.startsWith("[input]")) << l.toStdString();
  EXPECT_TRUE(shown.contains("[show] Lkasiuserinfo\t2年3組15席・山田　花子\t-")) << shown.join('\n').toStdString();

  const QDate today = QDate::currentDate();
  const int year = store::lending::SchoolYearOf(today);
  const QByteArray kasi = Bytes("\\LXBASEDAT\\KASIDASI\\KASI_0");
  // Records of 32 bytes: place 3 starts at 96, with its borrower at 104 and its date, yyyyMMdd as
  // one number, at 112. The size is asserted first so that these offsets lie inside the array.
  ASSERT_EQ(kasi.size(), 1001 * 32);
  for (int place : {3, 4}) {
    EXPECT_EQ(kasi.at(place * 32), 1) << place;
    EXPECT_EQ(qFromLittleEndian<qint64>(kasi.constData() + place * 32 + 8), 1012240005LL);
    EXPECT_EQ(qFromLittleEndian<qint32>(kasi.constData() + place * 32 + 16), today.toString("yyyyMMdd").toInt());
  }
  const QByteArray userkasi = Bytes("\\LXBASEGYO\\KASIDASI\\S24\\userkasi.lxi");
  EXPECT_EQ(qFromLittleEndian<qint16>(userkasi.constData() + 5 * 512), 2);      // loans in all
  EXPECT_EQ(qFromLittleEndian<qint16>(userkasi.constData() + 5 * 512 + 2), 2);  // items out now
  const QByteArray info = Bytes(QString("\\LXBASEGYO\\KASIDASI\\kasiinfo.%1").arg(year));
  ASSERT_EQ(info.size(), 2416);
  EXPECT_EQ(qFromLittleEndian<qint16>(info.constData() + 4), 2);
  // The folder carries the school year, but the file the calendar month without a leading zero.
  // The borrower's number is expected once for each item lent, hence 2.
  const QString history = platform::FromUtf16Le(
      Bytes(QString("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\%1\\%2.txt").arg(year).arg(today.month())));
  EXPECT_EQ(history.count("1012240005"), 2) << history.toStdString();

  QFile op(platform::MapPath("\\LXBASEGYO\\LXLGS\\" + today.toString("yyyyMMdd") + ".log"));
  ASSERT_TRUE(op.open(QIODevice::ReadOnly));
  const QString opLog = platform::Decode(op.readAll(), platform::Encoding::Cp932);
  EXPECT_TRUE(opLog.contains(",602,起動,602001,－,")) << opLog.toStdString();
  EXPECT_TRUE(opLog.contains(",602,終了,602011,－,"));
}

TEST(KcounterRun, BesideTheCounterItSaysOneIsAlreadyRunning) {
  platform::TestRoots roots;
  School();
  const QString log = platform::MapPath("C:\\") + "/ui.log";
  QProcess counter;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  // The 60-second wait keeps the counter open past the 30 seconds allowed to the simple counter
  // below.
  counter.setProcessEnvironment(Unattended({"wait 60000", "close"}, platform::MapPath("C:\\") + "/counter.log"));
  counter.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4counter", {});
  ASSERT_TRUE(counter.waitForStarted());
  // The counter holds the shared name once its window is up (its launch-record line is written then).
  ASSERT_TRUE(lx::testing::WaitForFileText(platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt"), "201,"));
  QProcess simple;
  simple.setProcessEnvironment(Unattended({"close"}, log));
  simple.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4kcounter", {});
  ASSERT_TRUE(simple.waitForFinished(30000));
  EXPECT_EQ(simple.exitCode(), 255);
  // Closing the window ends the counter now instead of after its scripted wait.
  lx::testing::CloseProgramWindow(QStringLiteral("lx4counter201"), QStringLiteral("LXBASEV4・カウンター"));
  counter.waitForFinished(30000);
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // One log line holds caption, text and answer with tabs between them; the line break inside the
  // text is written as a backslash and an n. answers.txt is empty, and the box closed with its
  // default.
  EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), "確認\t既に起動しています！\\n｛カウンター｝or｛簡単カウンター｝\tOK (default)");
}

}  // namespace
}  // namespace lx::kcounter
