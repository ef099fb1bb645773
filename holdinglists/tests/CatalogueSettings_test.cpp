// The catalogue settings file: default content, how each line is applied, saving, and two terminals saving at
// once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "frame/HaitaLock.h"
#include "holdinglists/CatalogueSettings.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/tests/TestCollection.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"

namespace lx::holdinglists {
namespace {

// Checks how numbered lines such as "3,1" become a CatalogueModes and go back to the file. Loading
// fills both the modes and the list of lines it read, and saving takes that list too, so the tests
// here that save in-process load first. Expected files are compared as bytes, CRLF line ends
// included. The last test leaves the saving to two helper processes and reads the result.
QByteArray FileBytes(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}

class Settings : public ::testing::Test {
 protected:
  // Declared before the session, so the roots are constructed first and destroyed last, around
  // each test.
  platform::TestRoots roots;
  frame::Session session;
};

TEST_F(Settings, MissingFileIsCreatedWithTheDefaults) {
  CatalogueModes m;
  QStringList loaded;
  // With no file there yet the load still answers 0, because it writes the defaults itself.
  EXPECT_EQ(LoadCatalogueSettings(9, 4, m, loaded), 0);
  EXPECT_EQ(FileBytes(kCatalogueSettingsPath),
            QByteArray("0,1\r\n1,0,0\r\n2,0,0\r\n3,0\r\n4,0\r\n5,0\r\n6,0\r\n7,1,1\r\n8,0\r\n9,1\r\n"));
  EXPECT_TRUE(m.entrySlots);
  // The default line "1,0,0" has no kind chosen and index 0, which loads as all kinds; "1,0,7" has
  // the same middle value but loads as one kind, index 7.
  EXPECT_TRUE(m.allKinds);
  EXPECT_TRUE(m.allAccept);
  EXPECT_FALSE(m.reextractOnClose);
  EXPECT_TRUE(m.takeUnset);
  EXPECT_EQ(CatalogueSettingsLines(m), kDefaultCatalogueSettings);
}

TEST_F(Settings, LinesAppliedInOrder) {
  struct Case {
    QStringList lines;
    std::function<bool(const CatalogueModes&)> check;
    const char* what;
  };
  const Case cases[] = {
      {{"1,101,0"}, [](auto& m) { return !m.allKinds && m.tosyo && !m.av && m.zassi && m.kindIndex == -1; }, "101"},
      {{"1,0,7"}, [](auto& m) { return !m.allKinds && !m.tosyo && !m.av && !m.zassi && m.kindIndex == 7; }, "0,7"},
      {{"1,111,6"}, [](auto& m) { return m.allKinds && m.kindIndex == 6; }, "111,6"},
      {{"1,0,12"}, [](auto& m) { return !m.allKinds && m.kindIndex == -1; }, "beyond the list"},
      {{"2,0,4"}, [](auto& m) { return !m.allAccept && !m.kounyuu && m.acceptIndex == -1; }, "beyond accept list"},
      {{"2,0,3"}, [](auto& m) { return !m.allAccept && !m.kounyuu && m.acceptIndex == 3; }, "2,0,3"},
      {{"0,0", "5,1"}, [](auto& m) { return m.budgetMatch == 0; }, "5 after statistics"},
      {{"0,1", "5,1"}, [](auto& m) { return m.budgetMatch == 1; }, "5 after entry slots"},
      {{"0,1", "5,2", "0,0"}, [](auto& m) { return m.budgetMatch == 0; }, "statistics resets"},
      {{"7,0"}, [](auto& m) { return !m.switch71 && m.switch72; }, "7,0"},
      {{"7,1,0"}, [](auto& m) { return m.switch71 && !m.switch72; }, "7,1,0"},
      {{"3", "x,1", "4,abc", "3,1"}, [](auto& m) { return m.simpleForm && m.priceBasis == 0; }, "malformed"},
      {{"4,2", "6,1", "8,0", "9,1"},
       [](auto& m) { return m.priceBasis == 2 && !m.takeWithdrawn && !m.reextractOnClose && m.takeUnset; },
       "4 6 8 9"},
  };
  for (const Case& c : cases) {
    // A new object for each case, since settings a case doesn't mention would otherwise carry over
    // from the one before.
    CatalogueModes m;
    ApplyCatalogueSettings(c.lines, 9, 4, m);
    EXPECT_TRUE(c.check(m)) << c.what;
  }
}

TEST_F(Settings, SaveAndLoadGiveTheSameChoices) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/LXI");
  CatalogueModes m;
  QStringList loaded;
  LoadCatalogueSettings(9, 4, m, loaded);
  m.allKinds = false;
  m.kindIndex = 7;
  m.allAccept = false;
  m.kounyuu = true;
  m.acceptIndex = -1;
  m.simpleForm = true;
  m.priceBasis = 3;
  m.budgetMatch = 2;
  m.takeWithdrawn = false;
  m.switch72 = false;
  m.reextractOnClose = true;
  m.takeUnset = false;
  ASSERT_EQ(SaveCatalogueSettings(session, m, loaded), 0);
  EXPECT_EQ(FileBytes(kCatalogueSettingsPath),
            QByteArray("0,1\r\n1,0,7\r\n2,1,-1\r\n3,1\r\n4,3\r\n5,2\r\n6,1\r\n7,1,0\r\n8,1\r\n9,0\r\n"));
  CatalogueModes again;
  QStringList reloaded;
  LoadCatalogueSettings(9, 4, again, reloaded);
  EXPECT_EQ(again, m);
}

TEST_F(Settings, UnwritableFileIsReported) {
  CatalogueModes m;
  QStringList loaded;
  LoadCatalogueSettings(9, 4, m, loaded);
  // A file in its place that is a folder: it can be neither read nor replaced, and the save says so.
  const QString path = platform::MapPath(kCatalogueSettingsPath);
  // The file has to go first, as a folder cannot be made under a name a file still holds.
  QFile::remove(path);
  QDir().mkpath(path);
  m.simpleForm = true;
  const int rc = SaveCatalogueSettings(session, m, loaded);
  EXPECT_EQ(rc, -1);
  EXPECT_TRUE(QFileInfo(path).isDir());
  // The list still says "3,0" although simpleForm was set, so it goes on describing the last
  // content loaded and not the failed save.
  EXPECT_EQ(loaded, kDefaultCatalogueSettings);
}

TEST_F(Settings, TwoTerminalsSavingAtOnceLeaveOneWholeFile) {
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + "/holdinglists_helper";
  QProcess a, b;
  a.start(helper, {"save-settings", "1", "200"});
  b.start(helper, {"save-settings", "2", "200"});
  // Every save syncs its file: on a disk busy with other writers the saves take many seconds together.
  ASSERT_TRUE(a.waitForFinished(240000));
  ASSERT_TRUE(b.waitForFinished(240000));
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(kCatalogueSettingsPath, lines), 0);
  // Stops here on a wrong count, because the loop below indexes ten lines.
  ASSERT_EQ(lines.size(), 10);
  // Either process may save last, so the values are left open and just the shape is checked: line
  // i starts with its own number.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(lines[i].startsWith(QString::number(i) + ",")) << lines[i].toStdString();
}

}  // namespace
}  // namespace lx::holdinglists
