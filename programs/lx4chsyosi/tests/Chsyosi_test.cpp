// The entry file viewer: its rows, lists and labels on a hand-built collection, and the real program's log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include "EntryView.h"
#include "U_chsyosi.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "store/collection/CollectionLayout.h"
#include "ui/tests/Events.h"

namespace lx::chsyosi {
namespace {

// Takes a suite path and maps it to the test's own folders; the parent folder is made first so
// that the write has somewhere to go.
void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}

// The files are written before a test body runs, so a form made in the body already finds them
// when its constructor lists the folders.
class Chsyosi : public ::testing::Test {
 protected:
  void SetUp() override {
    QByteArray zentory = store::NewZentoryFile();
    store::ZentorySlot slot;
    slot.placeFile = 5;
    slot.placeRecord = 3;
    slot.state = 1;
    // Slots are 8 bytes, so this is the second one of Zentory2: material 2 * 1000 + 1 + 1 = 2002,
    // at place file 5, record 3.
    zentory.replace(1 * 8, 8, store::EncodeZentorySlot(slot));
    Put("\\LXBASEDAT\\ZENTORY\\Zentory2", zentory);
    Put("\\LXBASEDAT\\ZENTORY\\Zentory150", store::NewZentoryFile());
    // A full entry file takes 1000 * 8 = 8000 bytes; these 100 make the short file of the error
    // cases.
    Put("\\LXBASEDAT\\ZENTORY\\Zentory3", QByteArray(100, '\0'));
    QByteArray sentory(4000, '\0');
    // Place numbers are 4 bytes each. The fourth one, place 5003, holds 2002 and so points back at
    // the entry slot above.
    store::PutLe32(sentory.data() + 3 * 4, 2002);
    Put("\\LXBASEDAT\\SENTORY\\Sentory5", sentory);
  }
  platform::TestRoots roots;
};

TEST_F(Chsyosi, EntryAndPlaceRows) {
  EntryRows rows;
  ASSERT_EQ(ShowZentoryFile(2, rows), 0);
  ASSERT_EQ(rows.rows.size(), 1000);
  EXPECT_EQ(rows.used, 1);
  EXPECT_EQ(rows.rows[0], QStringList({"2001", "-1", "-1", "--"}));
  EXPECT_EQ(rows.rows[1], QStringList({"2002", "5", "3", "5003"}));
  EXPECT_EQ(ShowZentoryFile(3, rows), -3);  // short file
  EXPECT_EQ(ShowZentoryFile(4, rows), -1);  // missing
  ASSERT_EQ(ShowSentoryFile(5, rows), 0);
  EXPECT_EQ(rows.used, 1);
  EXPECT_EQ(rows.rows[3], QStringList({"5003", "5", "4", "2002"}));
  EXPECT_EQ(rows.rows[4], QStringList({"5004", "5", "5", "--"}));
}

TEST_F(Chsyosi, WindowListsEveryFileAndKeepsGridOnError) {
  TMainForm form;
  // No control record: the design text stays.
  EXPECT_EQ(form.Llastzn->text(), "00000000");
  QStringList items;
  for (int i = 0; i < form.LBzousyo->count(); ++i) items << form.LBzousyo->item(i)->text();
  // The order is by number: sorted as text, "Zentory150" would come first.
  EXPECT_EQ(items, QStringList({"Zentory2", "Zentory3", "Zentory150"}));  // files past 99 are offered too
  ASSERT_TRUE(ui::testing::ShowActive(&form));
  ui::testing::ClickCell(ui::testing::Child<QListWidget>(&form, "LBzousyo"), 0);
  EXPECT_EQ(form.Ezousyo->text(), "2");
  EXPECT_EQ(form.Lzentorynum->text(), "1");
  EXPECT_EQ(form.SGzousyo->item(1, 3)->text(), "5003");
  // The second item is Zentory3, the short file. The label takes the error while the grid keeps
  // the rows of Zentory2.
  ui::testing::ClickCell(form.LBzousyo, 1);
  EXPECT_EQ(form.Lzentorynum->text(), "蔵書エントリーエラーerr=-3");
  EXPECT_EQ(form.SGzousyo->item(1, 3)->text(), "5003");
  ui::testing::ClickCell(ui::testing::Child<QListWidget>(&form, "LBsyosi"), 0);
  EXPECT_EQ(form.SGsyosi->item(3, 3)->text(), "2002");
}

TEST_F(Chsyosi, LastMaterialNumber) {
  store::EbaseRecord e;
  e.lastMaterialNumber = 4321;
  // Written before the form is made, since the number is read only once, during construction.
  Put("\\LXBASEDAT\\Ebase", store::EncodeEbase(e));
  TMainForm form;
  EXPECT_EQ(form.Llastzn->text(), "4321");
}

// The real program logs its start and its end (015001, 015002) into the day's operation log.
TEST_F(Chsyosi, RealProgramLogsStartAndEnd) {
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\LXLGS"));
  QTemporaryDir ui;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets the program open its window on a machine without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_SCREENSHOT", ui.path() + "/shot.png");
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4chsyosi", {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(20000));
  // Every file in the log folder is joined, so the test does not depend on the name of the day's
  // log.
  QByteArray all;
  for (const QFileInfo& f : QDir(platform::MapPath("\\LXBASEGYO\\LXLGS")).entryInfoList(QDir::Files)) {
    QByteArray b;
    platform::ReadWholeFile(f.filePath(), b);
    all += b;
  }
  // The log is in code page 932 and has to be decoded before Japanese text can be searched for.
  const QString text = platform::FromCp932(all);
  EXPECT_TRUE(text.contains(",15,起動,015001,－,")) << text.toStdString();
  EXPECT_TRUE(text.contains(",15,終了,015002,－,")) << text.toStdString();
  // indexOf gives -1 for a missing text, so this order check means something only together with
  // the two checks above.
  EXPECT_LT(text.indexOf("015001"), text.indexOf("015002"));
}

}  // namespace
}  // namespace lx::chsyosi
