// The whole programs, run unattended: lx4ztenken prepares and writes a check medium to drive E:, then the
// portable checker copied onto it is started from the medium, scans two items and closes.
#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QProcess>

#include "frame/tests/DayLog.h"
#include "platform/CodePage.h"
#include "platform/Drives.h"
#include "inventory/tests/TenkenFixture.h"

namespace lx::ztenken {
namespace {

using tenken::testing::TenkenFixture;

class ZtenkenRun : public TenkenFixture {
 protected:
  int Run(const QString& program, const QStringList& input, QString* errors = nullptr,
          const QList<std::pair<QString, QString>>& extra = {}) {
    const QString inputFile = roots.base() + "/input.txt";
    PutFile(inputFile, input.join('\n').toUtf8());
    PutFile(roots.base() + "/answers.txt", "OK\nOK\nOK\nOK\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
    env.insert("LX_UI_LOG", roots.base() + "/ui.log");
    env.insert("LX_UI_INPUT", inputFile);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : extra) env.insert(name, value);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(roots.base());
    p.start(program, {});
    if (!p.waitForFinished(60000)) return -100;
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitCode();
  }
  // The steps that choose drive E: in a drive box that starts with no choice.
  QStringList ChooseE(const QString& box) {
    QStringList steps;
    const int index = static_cast<int>(platform::PresentDriveLetters().indexOf(QChar('E')));
    for (int i = 0; i <= index; ++i) steps << "key " + box + " Down";
    return steps;
  }
};

TEST_F(ZtenkenRun, CreateTheMediumThenScanWithThePortableChecker) {
  Build({{1, 0, 0, store::kStateRegistered, ",$Tねこ,$b913,$", 0, 0, QString()},
         {5, 0, 1, store::kStateRegistered, ",$Tいぬ,$b400,$", 1, 0, QString()}});
  PutFile(Data("LXBASEGYO/LXI/school.txt"), platform::ToCp932(QStringLiteral("0,12\r\n1,東小学校\r\n")));
  PutFile(Data("LXBASEGYO/LXI/lsysenv.txt"), "3,0,5\r\n4,0,10,1,1,2,3,5,6\r\n7,1\r\n");
  PutFile(roots.local() + "/LX4LENV/ltanmatu.txt", "0,3\r\n49,0\r\n");
  const QString bin = qEnvironmentVariable("LX_TEST_BIN_DIR");
  PutFile(Data("LX4/Bin/lx4tenken"), GetFile(bin + "/lx4tenken"));
  QFile::setPermissions(Data("LX4/Bin/lx4tenken"), QFile::permissions(bin + "/lx4tenken"));

  QString errors;
  // The medium is written while the window goes on painting: the hands wait for its bar to fill (one block,
  // 2 × 1 + 2 steps) before they close the window.
  ASSERT_EQ(Run(bin + "/lx4ztenken", QStringList{"click Bcheck"} + ChooseE("CBdrive") +
                                         QStringList{"click BBok", "until PBdata 4/4", "show Ltourokunum", "close"},
                &errors),
            0)
      << errors.toStdString();
  const QString opLog = frame::test::OpLogSinceStart();
  EXPECT_TRUE(opLog.contains("106001")) << opLog.toStdString();
  const QString ui = QString::fromUtf8(GetFile(roots.base() + "/ui.log"));
  EXPECT_TRUE(ui.contains("[show] Ltourokunum\t2\t-")) << ui.toStdString();
  EXPECT_TRUE(ui.contains("点検作業ディスクを作成しました。")) << ui.toStdString();
  EXPECT_FALSE(ui.contains("[input]")) << ui.toStdString();
  EXPECT_EQ(MediumFile("tenkenentory.txt"), "0\r\n");
  EXPECT_EQ(MediumFile("LX4TENKEN.0").size(), 32000);
  ASSERT_TRUE(QFile::exists(Drive() + "/LX4TENKEN.exe"));
  // The libraries under the names the loader asks for, and the platform plugin.
  EXPECT_TRUE(QFile::exists(Drive() + "/LX4TENKEN.lib/libQt6Core.so.6"));
  EXPECT_TRUE(QFile::exists(Drive() + "/LX4TENKEN.lib/libQt6Widgets.so.6"));
  EXPECT_TRUE(QFile::exists(Drive() + "/LX4TENKEN.lib/platforms/libqoffscreen.so"));

  // Started with no library path of its own, the checker loads every Qt library and its platform plugin
  // from the medium, not the PC's.
  ASSERT_EQ(Run(Drive() + "/LX4TENKEN.exe", {"close"}, &errors, {{"LD_DEBUG", "libs"}, {"LD_LIBRARY_PATH", ""}}), 0);
  const QString lib = QFileInfo(Drive()).canonicalFilePath() + "/LX4TENKEN.lib/";
  QStringList fromPc, fromMedium;
  for (const QString& line : errors.split('\n')) {
    const qsizetype at = line.indexOf("calling init: ");
    if (at < 0) continue;
    const QString path = QFileInfo(line.mid(at + 14).trimmed()).canonicalFilePath();
    if (!path.contains("libQt6") && !path.contains("/platforms/")) continue;
    (path.startsWith(lib) ? fromMedium : fromPc) << path;
  }
  EXPECT_TRUE(fromPc.isEmpty()) << fromPc.join('\n').toStdString();
  EXPECT_TRUE(fromMedium.contains(lib + "libQt6Core.so.6")) << fromMedium.join('\n').toStdString();
  EXPECT_TRUE(fromMedium.contains(lib + "platforms/libqoffscreen.so")) << fromMedium.join('\n').toStdString();

  // The portable checker, started from the medium.
  ASSERT_EQ(Run(Drive() + "/LX4TENKEN.exe", ChooseE("DCBdrive") + QStringList{"click Bloadbase", "type Ebookbar 1",
                                                                            "key Ebookbar Enter", "type Ebookbar 5",
                                                                            "key Ebookbar Enter", "show Lsumi", "close"},
                &errors),
            0)
      << errors.toStdString();
  const QString ui2 = QString::fromUtf8(GetFile(roots.base() + "/ui.log"));
  EXPECT_TRUE(ui2.contains("[show] Lsumi\t2\t-")) << ui2.toStdString();
  const QString base = platform::FromCp932(MediumFile("tenkenbase.txt"));
  EXPECT_TRUE(base.contains("\r\n6,2\r\n7,1,0,2,0,0\r\n10,")) << base.toStdString();
  EXPECT_EQ(MediumFile("LX4TENKEN.0")[30], 1);
  EXPECT_EQ(MediumFile("LX4TENKEN.0")[4 * 32 + 30], 1);
  // The history line and the work log carry the day of the check (the next one after midnight).
  const QByteArray rireki = MediumFile("tenkenrireki.txt");
  EXPECT_TRUE(rireki.startsWith("1::")) << rireki.constData();
  const QString day = QString::fromLatin1(rireki.mid(3, 8));
  EXPECT_TRUE(frame::test::DaysSince(frame::test::kTestStartDay, "yyyyMMdd").contains(day)) << rireki.constData();
  const QByteArray tlog = MediumFile("tlog-" + day + ".txt");
  EXPECT_TRUE(tlog.startsWith("Start tenken//")) << tlog.constData();
  EXPECT_TRUE(tlog.contains("End tenken//")) << tlog.constData();
}

}  // namespace
}  // namespace lx::ztenken
