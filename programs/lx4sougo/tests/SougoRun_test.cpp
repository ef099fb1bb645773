// The whole program, run unattended: an item is received with its slip, lent to a pupil, and the window
// closed. The operation log, the register and the loan file show what happened.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "frame/tests/DayLog.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"

namespace lx::sougo {
namespace {

void Put(const QString& suitePath, const QStringList& lines) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  platform::SaveTextLines(suitePath, lines);
}
// Writes the script files as UTF-8, because they hold Japanese text that is typed into the window.
// Unlike Put it makes no folder, so the target's folder must exist. ASSERT_TRUE needs a void
// function, and a failure leaves only this helper, not the calling test.
void PutUtf8(const QString& suitePath, const QStringList& lines) {
  QFile f(platform::MapPath(suitePath));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lines.join('\n').toUtf8());
}
// The load result is dropped, so callers assert the line count before they index into the list.
QStringList Lines(const QString& suitePath) {
  QStringList l;
  platform::LoadTextLines(suitePath, l);
  return l;
}

TEST(SougoRun, ReceiveLendAndPrintUnattended) {
  platform::TestRoots roots;
  Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1", "19,0", "49,1"});
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,5", "7,1", "9,1"});
  Put("\\LXBASEGYO\\LXI\\school.txt", {"0,3", "1,東小学校", "14,北グループ"});
  Put("\\LXBASEGYO\\LXI\\北グループ.txt", {"x,7,西小学校,北地区,"});
  Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170007", {"4,3", "5,2", "6,5", "7,山田　花子"});
  Put("\\LX4\\Bin\\LX4fpsougo.ods", {"macro"});
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  const QString local = platform::MapPath("C:\\");
  const QString log = local + "/ui.log";
  PutUtf8("C:\\answers.txt", {"OK", "OK", "OK", "OK"});
  // The steps depend on their order: the form is filled before Btouroku registers it, and row 0
  // exists only after that. Enter in Euserid looks the user up, and the first show step logs the
  // name found before BkasiOK lends the item.
  PutUtf8("C:\\input.txt", {"click Bautonum", "type Etitle ぐりとぐら", "type Ebunrui 913", "type Ekariukekou 7:西小学校",
                        "type Ekarikigen 20170710", "type Ehenkigen 20170624", "click Btouroku", "row SGdata 0",
                        "type Euserid 1001170007", "key Euserid Enter", "show Luserinfo", "click BkasiOK",
                        "show SGdata 0", "close"});
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LX_UI_ANSWERS", platform::MapPath("C:\\answers.txt"));
  env.insert("LX_UI_LOG", log);
  env.insert("LX_UI_INPUT", platform::MapPath("C:\\input.txt"));
  // /bin/true takes the place of the spreadsheet and the opener: it ends at once with success, so
  // no real program is started. The offscreen platform lets Qt run without a display.
  env.insert("LX_SPREADSHEET", "/bin/true");
  env.insert("LX_OPENER", "/bin/true");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4sougo", {});
  // If the minute runs out, the assertion leaves the test and the destructor of QProcess kills the
  // program.
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();

  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList shown = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  for (const QString& l : shown) EXPECT_FALSE(l.startsWith("[input]")) << l.toStdString();
  EXPECT_TRUE(shown.contains("[show] Luserinfo\t3年2組5席 山田　花子\t-")) << shown.join('\n').toStdString();
  // Exactly two such messages are expected from a run that registers one item and lends it once.
  EXPECT_EQ(shown.filter("Excelが開いたら").size(), 2);

  const QStringList kariuke = Lines("\\LXBASEDAT\\SOUGO\\KARIUKE.txt");
  ASSERT_EQ(kariuke.size(), 1);
  // The day is taken from the line itself and then checked against the days since the test began,
  // so a run that passes midnight still succeeds.
  const QString day = kariuke[0].section(',', 1, 1);  // the day of the run
  EXPECT_TRUE(frame::test::DaysSince(frame::test::kTestStartDay, "yyyyMMdd").contains(day)) << day.toStdString();
  // The script types no material number; it only clicks Bautonum. It types no JAN either, which
  // leaves the empty field between two commas.
  EXPECT_EQ(kariuke[0], "1," + day + ",6000000001,,ぐりとぐら,913,7:西小学校,20170710,20170624");
  // The loan file is named after the material number. Its fifth line is the user ID and its sixth
  // the same text that Luserinfo showed.
  const QStringList loan = Lines("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001.txt");
  ASSERT_EQ(loan.size(), 10);
  EXPECT_EQ(loan[4], "1001170007");
  EXPECT_EQ(loan[5], "3年2組5席 山田　花子");
  const QStringList print = Lines("C:\\LX4FPTMP\\lx4fpsougodata.$$$");
  ASSERT_EQ(print.size(), 13);
  // A slip without a user leaves this line empty, so the ID shows that the file is the one written
  // for the lend.
  EXPECT_EQ(print[11], "1001170007");
  const QString opLog = frame::test::OpLogSinceStart();
  // The event number is the program code followed by three digits: 207 and 001 for the start, 207
  // and 999 for the end.
  EXPECT_TRUE(opLog.contains(",207,起動,207001,－,")) << opLog.toStdString();
  EXPECT_TRUE(opLog.contains("207999"));
}

// Started by another program with an argument that is no user ID (the counter passes "k"): the list mode asks
// for an item, and the window closes by itself after the lend.
TEST(SougoRun, TheListModeLendsAChosenItemAndCloses) {
  platform::TestRoots roots;
  Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1", "19,0", "49,1"});
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,5", "7,1", "9,1"});
  Put("\\LXBASEGYO\\LXI\\school.txt", {"0,3", "1,東小学校", "14,北グループ"});
  Put("\\LXBASEGYO\\LXI\\北グループ.txt", {"x,7,西小学校,北地区,"});
  Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170007", {"4,3", "5,2", "6,5", "7,山田　花子"});
  // The register and the item file are prepared here because this run receives nothing and goes
  // straight to lending.
  Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt", {"1,20170601,6000000001,,本,913,7:西小学校,20170710,20170624"});
  Put("\\LXBASEDAT\\SOUGO\\6000000001.txt", {"6000000001", "本"});
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  const QString log = platform::MapPath("C:\\") + "/ui.log";
  PutUtf8("C:\\answers.txt", {"OK", "OK", "OK"});
  // No "close": the lend ends the run.
  PutUtf8("C:\\input.txt", {"row SGdata 0", "click CBprint2", "type Euserid 1001170007", "key Euserid Enter",
                             "click BkasiOK"});
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LX_UI_ANSWERS", platform::MapPath("C:\\answers.txt"));
  env.insert("LX_UI_LOG", log);
  env.insert("LX_UI_INPUT", platform::MapPath("C:\\input.txt"));
  env.insert("LX_SPREADSHEET", "/bin/true");
  env.insert("LX_OPENER", "/bin/true");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4sougo", {"k"});
  // With no close step in the script, a window that stayed open after the lend would be noticed
  // here, as a wait that runs out.
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();

  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList shown = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  for (const QString& l : shown) EXPECT_FALSE(l.startsWith("[input]")) << l.toStdString();
  // The prompt must appear at least once; how often is left open.
  EXPECT_FALSE(shown.filter("借受資料リストから、処理する資料を指定して下さい。").isEmpty()) << shown.join('\n').toStdString();
  const QStringList loan = Lines("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001.txt");
  ASSERT_EQ(loan.size(), 10);
  EXPECT_EQ(loan[4], "1001170007");
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("C:\\LX4FPTMP\\lx4fpsougodata.$$$")));  // no slip asked for
  // The end line shows that the program also logs its end when the lend closes the window.
  EXPECT_TRUE(frame::test::OpLogSinceStart().contains(",207,終了,207999,"));
}

}  // namespace
}  // namespace lx::sougo
