// The entry-file tally dialog: entry files, the title-less check panel, the entry-slot correction and
// "未登録にする".
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "Collection.h"
#include "EntryTools.h"
#include "RepairRuns.h"
#include "U_zsyuukei.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "ui/WindowChecks.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::datamente {
namespace {

using test::Put;
using test::Read;
using ui::testing::Click;
using ui::testing::ClickCell;

class TallyDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", test::RecordFile(4096, {{0, "0000/0000,$v1,$T1本,$b913,$C500,$$"},
                                                                {5, "0000/0005,$v123,$b913,$$"}}));
    Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", test::RecordFile(1024, {{0, "0000/0000,$v1,$T本,$b913,$$"},
                                                                {5, "0000/0005,$v123,$U2,$b913,$$"}}));
    Put("\\LXBASEDAT\\SENTORY\\Sentory0", test::Int32s({1, 0, 0, 0, 0, 123}));
    Put("\\LXBASEDAT\\ZENTORY\\Zentory0", test::EntryFile({{0, test::Slot(0, 0)}, {122, test::Slot(-1, -1, 0, 20, 1)}}));
    Put("\\LXBASEDAT\\ZENTORY\\Zentory3", store::NewZentoryFile());
    session().lockMode = 3;
    session().lockWait = 20;
  }
  frame::Session& session() { return program.session; }
  // The dialog on the screen and active, as the librarian works in it.
  void Show() {
    dialog.show();
    ui::testing::Activate(&dialog);
  }
  platform::TestRoots roots;
  ui::TestScript script;
  CDatamente program;
  TZsyuukeiDialog dialog{program};
};

TEST_F(TallyDialog, EntryFilesAndTheDeletionOfAnUnusedOne) {
  Show();
  ASSERT_EQ(dialog.LBzentoryList->count(), 2);
  // The mouse over "検査" previews its panel while none is open.
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QCoreApplication::sendEvent(dialog.BsyosiZkensa, &enter);
  EXPECT_FALSE(dialog.PsyosiZkensa->isHidden());
  QCoreApplication::sendEvent(dialog.BsyosiZkensa, &leave);
  EXPECT_TRUE(dialog.PsyosiZkensa->isHidden());
  Click(dialog.BsyosiZkensa);
  EXPECT_FALSE(dialog.Bzsyuukei->isEnabled());
  // Open, it stands under the sections, over none of their controls.
  QCoreApplication::processEvents();
  EXPECT_EQ(ui::PanelsOver(dialog), QStringList());
  ClickCell(dialog.LBzentoryList, 0);
  EXPECT_EQ(dialog.Lusednum->text(), "1");
  EXPECT_EQ(dialog.Lnousednum->text(), "999");
  EXPECT_EQ(dialog.LBzentory->item(0)->text(), "1,0,0");
  EXPECT_FALSE(dialog.BdelZetrFile->isEnabled());
  ClickCell(dialog.LBzentoryList, 1);
  EXPECT_EQ(dialog.Lnousednum->text(), "1000");
  EXPECT_FALSE(dialog.LnoZentory->isHidden());
  ASSERT_TRUE(dialog.BdelZetrFile->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(dialog.BdelZetrFile);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory3")));
  EXPECT_EQ(dialog.LBzentoryList->count(), 1);
  Click(dialog.PsyosiZkensa->findChild<QWidget*>("LpZkensaClose"));
  EXPECT_TRUE(dialog.PsyosiZkensa->isHidden());
  EXPECT_TRUE(dialog.Bzsyuukei->isEnabled());
}

// The deletion of an entry file the view showed unused is refused, on purpose, where the dialog would delete
// it at once: on a sub terminal, while another terminal runs a menu, and when a slot was used since the view
// (a registration meanwhile); the file and its line stay each time.
TEST_F(TallyDialog, AnUnusedEntryFileIsDeletedOnlyOnTheMainTerminalAndWhileStillUnused) {
  const QString zentory3 = "\\LXBASEDAT\\ZENTORY\\Zentory3";
  const QString kidou2 = "\\LXBASEGYO\\KIDOU\\kidoumenu2.txt";
  Show();
  Click(dialog.BsyosiZkensa);
  ClickCell(dialog.LBzentoryList, 1);
  ASSERT_TRUE(dialog.BdelZetrFile->isEnabled());
  const struct {
    const char* what;
    std::function<void()> meanwhile;
    std::function<void()> after;
    QString says;
  } cases[] = {
      {"sub terminal", [this] { session().terminalNumber = 1; }, [this] { session().terminalNumber = 0; },
       "この処理はメイン端末でのみ実行できます。"},
      {"another terminal's menu", [&] { Put(kidou2, "403,LXBASEV4・初期化\r\n"); },
       [&] { QFile::remove(platform::MapPath(kidou2)); }, "他の端末でメニューが実行中です。"},
      {"slot used since the view", [&] { Put(zentory3, test::EntryFile({{7, test::Slot(0, 9)}})); }, [] {},
       "使用中のエントリーがあるので、削除できません！"},
  };
  for (const auto& c : cases) {
    c.meanwhile();
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(dialog.BdelZetrFile);
    EXPECT_TRUE(script.boxes().last().text.startsWith(c.says)) << c.what;
    EXPECT_TRUE(QFile::exists(platform::MapPath(zentory3))) << c.what;
    EXPECT_EQ(dialog.LBzentoryList->count(), 2) << c.what;
    c.after();
  }
}

TEST_F(TallyDialog, TitlelessLineDetailCorrectionAndUnregistering) {
  Show();
  Click(dialog.BsyosiSkensa);
  ASSERT_TRUE(ui::testing::JobEnded(&dialog));
  ASSERT_EQ(dialog.CLBdata->count(), 1);
  EXPECT_EQ(dialog.CLBdata->item(0)->text(), "123,0,5,123");
  ClickCell(dialog.CLBdata, 0);
  EXPECT_EQ(dialog.Lznum->text(), "123");
  EXPECT_EQ(dialog.LerrBsyosi->text(), "タイトルなし/定価なし/");
  EXPECT_EQ(dialog.LerrLsyosi->text(), "タイトルなし/予算費目なし/購入書店なし/受入年月日なし/購入価格なし/");
  EXPECT_TRUE(dialog.Bsyosisyuusei->isEnabled());
  EXPECT_EQ(dialog.Lzfn->text(), "-1");
  ASSERT_TRUE(dialog.BwriteZetry->isEnabled());
  EXPECT_FALSE(dialog.BsyosiMsyuuhuku->isEnabled());
  // The entry-slot correction: the place of the line, the state of the holding record (",$U2" missing), the
  // web bytes kept.
  script.Push(ui::Answer::Yes);
  Click(dialog.BwriteZetry);
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(123, slot), 1);
  EXPECT_EQ(slot, test::Slot(0, 5, store::kStateMissing, 20, 1));
  EXPECT_EQ(dialog.Lzfn->text(), "0");
  EXPECT_EQ(dialog.Lzdn->text(), "5");
  // "未登録にする" of the checked line, after a backup.
  const QByteArray basic = Read("\\LXBASEDAT\\ZBDATA\\BSYOSI0");
  ui::testing::ClickCheck(dialog.CLBdata, 0);
  ASSERT_EQ(dialog.CLBdata->item(0)->checkState(), Qt::Checked);
  ASSERT_TRUE(dialog.BsyosiMsyuuhuku->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(dialog.BsyosiMsyuuhuku);
  EXPECT_EQ(script.boxes().last().text, "1件を未登録の状態にしました。");
  ASSERT_EQ(store::ReadZentorySlot(123, slot), 1);
  EXPECT_EQ(slot, store::ZentorySlot());
  QList<qint32> places;
  store::ReadSentoryFile(0, places);
  EXPECT_EQ(places.value(5), 0);
  QString units;
  store::ReadBsyosiRecord(0, 5, units);
  EXPECT_FALSE(units.contains(",$"));
  EXPECT_TRUE(store::ReadBsyosiRecord(0, 0, units) == 0 && units.contains(",$v1,"));
  const QStringList backups = QDir(platform::MapPath(kBackupArea)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(backups.size(), 1);
  EXPECT_EQ(Read(kBackupArea + "\\" + backups[0] + "\\BSYOSI0"), basic);
  EXPECT_EQ(dialog.CLBdata->count(), 0);
}

// The check of many record files (a record each) runs while the dialog paints and keeps its timers: a timer of the dialog fires
// under the wait cursor while the bar shows the check under way, and every file's findings are listed.
TEST_F(TallyDialog, TheDialogKeepsItsTimersWhileTheTitlelessCheckReads) {
  for (int f = 1; f < 300; ++f)
    Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI%1").arg(f), test::RecordFile(4096, {{0, "0000/0000,$v7,$b913,$$"}}).left(4096));
  Show();
  // Firings while the bar stands under the wait cursor (the job under way), and the bar moved before the end;
  // apart, since the bar's last move and the job's end may come in one pass of the loop.
  int waitingFirings = 0, moved = 0;
  QTimer timer(&dialog);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const QCursor* c = QApplication::overrideCursor();
    if (dialog.PBsel->isVisible() && c && c->shape() == Qt::WaitCursor) ++waitingFirings;
  });
  QObject::connect(dialog.PBsel, &QProgressBar::valueChanged, [&](int v) {
    if (dialog.PBsel->isVisible()) moved = std::max(moved, v);
  });
  timer.start(0);
  Click(dialog.BsyosiSkensa);
  ASSERT_TRUE(ui::testing::JobEnded(&dialog));
  timer.stop();
  EXPECT_GT(waitingFirings, 0);
  EXPECT_GT(moved, 0);
  EXPECT_FALSE(dialog.PBsel->isVisible());
  ASSERT_EQ(dialog.CLBdata->count(), 300);
  EXPECT_EQ(dialog.CLBdata->item(299)->text(), "7,299,0,-3");
}

TEST(EntryTools, MissingFields) {
  EXPECT_EQ(ListMissingBsyosiItems("0000/0001 no fields"), "書誌が未登録");
  EXPECT_EQ(ListMissingBsyosiItems(",$v1,$T1本,$$"), "分類なし/定価なし/");
  EXPECT_EQ(ListMissingBsyosiItems(",$v1,$T1本,$b9,$C1,$$"), "");
  EXPECT_EQ(ListMissingLsyosiItems(",$v1,$T本,$Y1,$M2,$u2012/1/1,$d100,$b9,$$"), "");
  EXPECT_EQ(ListMissingLsyosiItems(""), "書誌が未登録");
}

}  // namespace
}  // namespace lx::datamente
