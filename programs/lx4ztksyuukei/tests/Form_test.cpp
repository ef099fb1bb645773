// The re-tally window, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "U_ztksyuukei.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/WindowPlace.h"
#include "ui/tests/Events.h"

namespace lx::ztksyuukei {
namespace {

using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::JobEnded;
using ui::testing::ShowStarted;

// A failed ASSERT here leaves this helper only; the calling test carries on.
void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  ASSERT_TRUE(platform::WriteFileAtomic(native, bytes));
}

TEST(RetallyForm, RebuildShowsResultsAndWritesTheLists) {
  platform::TestRoots roots;
  ui::TestScript script;
  // /bin/true does nothing and reports success, so writing a list opens no real viewer during the
  // test.
  qputenv("LX_OPENER", "/bin/true");
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,2\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,2,40\r\n");
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  QByteArray ebase(128, '\0');
  // The lowest byte of the last material number, hence the "9" expected below. The total stays 0,
  // which the window shows as an empty label.
  ebase[0] = 9;
  Put("\\LXBASEDAT\\Ebase", ebase);
  // Room for 1000 items of 4096 and 1024 bytes. Only the first gets text; the zero-filled rest
  // have no fields and are left out, so the total is 1.
  QByteArray basic(1000 * 4096, '\0'), holding(1000 * 1024, '\0');
  const QByteArray b0 = platform::ToUtf16Le("0000/0000,$v12,$T本,$$");
  // Cost item 1 is given but no class and no acceptance date, so the class list gets one entry and
  // the cost list none.
  const QByteArray h0 = platform::ToUtf16Le("0000/0000,$v12,$Y1,$$");
  basic.replace(0, b0.size(), b0);
  holding.replace(0, h0.size(), h0);
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", basic);
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", holding);
  CZtksyuukei program;
  TMainForm form(program);
  ASSERT_TRUE(ShowStarted(&form));
  EXPECT_EQ(form.windowTitle(), "LXBASEV4・蔵書統計集計");
  EXPECT_EQ(form.Llastzn->text(), "9");
  EXPECT_TRUE(form.Ltotal->text().isEmpty());
  EXPECT_FALSE(form.Lhaitaexp->isHidden());
  EXPECT_EQ(program.session.terminalNumber, 2);
  Click(form.BsyuukeiOK);
  // The re-tally runs as a job after the click returns, so the labels may be checked only once it
  // has ended.
  ASSERT_TRUE(JobEnded(&form));
  EXPECT_EQ(form.Lkekkatotal->text(), "1");
  EXPECT_EQ(form.Lkekkalastnum->text(), "12");
  EXPECT_EQ(form.Llastzn->text(), "12");
  EXPECT_EQ(form.Lcount[0]->text(), "1");  // class unknown
  EXPECT_EQ(form.Lcount[1]->text(), "0");
  EXPECT_TRUE(form.Bout[0]->isEnabled());
  EXPECT_FALSE(form.Bout[1]->isEnabled());
  EXPECT_FALSE(form.Bikkatu[1]->isEnabled());
  Click(form.Bout[0]);
  QByteArray list;
  platform::ReadWholeFile(platform::MapPath(RetallyListFile(0).path), list);
  EXPECT_EQ(list, "000012\r\n");
  // The answer has to be queued before the call that opens the box. The handler is called directly
  // because the button is disabled.
  script.Push(ui::Answer::OK);
  form.ListOutClick(1);  // the guard of a button that stays disabled while its list is empty
  EXPECT_EQ(script.boxes().last().text, "費目不明リストはありません！");
  // The hand-off file of the batch correction; No starts nothing and keeps the file.
  script.Push(ui::Answer::No);
  Click(form.Bikkatu[0]);
  QByteArray handoff;
  platform::ReadWholeFile(platform::MapPath(kHandoffPath), handoff);
  EXPECT_EQ(handoff, "000012\r\n");
  // An invalid chosen number.
  form.CBlist[0]->addItem("000000");
  // Index 1 is the entry just added; index 0 is the "000012" from the re-tally.
  Choose(form.CBlist[0], 1);
  ASSERT_TRUE(form.Bsyosisyuusei->isEnabled());
  script.Push(ui::Answer::OK);
  Click(form.Bsyosisyuusei);
  EXPECT_EQ(script.boxes().last().text, "選択した登録番号が無効です！");
  // Run again: the window paints while the re-tally goes, the four lists emptied as it begins.
  int listedMidJob = -1;
  QObject::connect(form.PGB, &QProgressBar::valueChanged, [&] {
    // Changes of the bar outside the job are ignored, so the refilled lists are not counted. If no
    // change came during the job, the -1 would remain and fail the check for 0.
    if (!ui::LongJob::Of(&form).running()) return;
    listedMidJob = 0;
    for (QComboBox* list : form.CBlist) listedMidJob += list->count();
  });
  Click(form.BsyuukeiOK);
  ASSERT_TRUE(JobEnded(&form));
  EXPECT_EQ(listedMidJob, 0);
  // Back to one entry: the "000000" added by hand went when the lists were emptied.
  EXPECT_EQ(form.CBlist[0]->count(), 1);
  // The environment belongs to the whole process and would reach the tests that follow.
  qunsetenv("LX_OPENER");
}

// Three windows in turn, each with a new program object, so that what one passes to the next can
// travel only through the state files.
TEST(RetallyForm, WindowStateOnlyWhereTheStatisticsWindowKeepsOne) {
  platform::TestRoots roots;
  ui::TestScript script;
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,2\r\n");
  const QString own = platform::MapPath("C:\\LX4LENV\\LXZ\\lxz_zsyuukei_1.txt");
  {
    CZtksyuukei program;
    TMainForm form(program);
    form.show();
    QCoreApplication::processEvents();
    // Designed size, centred, no minimise or maximise box.
    EXPECT_EQ(form.size(), QSize(746, 330));
    // The horizontal and vertical offsets are added together, and 40 pixels leave room for the
    // frame and rounding.
    EXPECT_LE((form.frameGeometry().center() - ui::WorkArea().center()).manhattanLength(), 40);
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);
    form.close();
  }
  EXPECT_FALSE(QFile::exists(own));
  // This file's presence alone switches remembering on. Its 800 by 600 is not taken over, as the
  // sizes below show.
  Put("C:\\LX4LENV\\LXZ\\lxz_ztoukei_1.txt", "800\r\n600\r\n10\r\n10\r\n");
  {
    // No own state yet: the first activation puts the window at its designed size in the top-left corner.
    CZtksyuukei program;
    TMainForm form(program);
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.size(), QSize(746, 330));
    form.close();
  }
  EXPECT_TRUE(QFile::exists(own));
  // The lines are width, height, left and top, as the two checks below confirm.
  Put("C:\\LX4LENV\\LXZ\\lxz_zsyuukei_1.txt", "700\r\n300\r\n25\r\n35\r\n");
  {
    CZtksyuukei program;
    TMainForm form(program);
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(700, 300));
    EXPECT_EQ(form.pos(), QPoint(25, 35));
    // Moved before closing so that the saved position must differ from the loaded one: 25, 35
    // becomes 40, 50 while the size stays 700 by 300.
    form.move(40, 50);
    form.close();
  }
  QByteArray saved;
  platform::ReadWholeFile(own, saved);
  EXPECT_EQ(saved, "700\r\n300\r\n40\r\n50\r\n");
}

}  // namespace
}  // namespace lx::ztksyuukei
