// The entry-file monitor on a hand-built collection, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "EntryBlocks.h"
#include "U_chentory.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "ui/FormScaler.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

namespace lx::chentory {
namespace {

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}

class Chentory : public ::testing::Test {
 protected:
  void SetUp() override {
    // Material 2 at place (0, 4); material 3 without a place; place file 0 knows material 2.
    QByteArray zentory = store::NewZentoryFile();
    store::ZentorySlot slot;
    slot.placeFile = 0;
    slot.placeRecord = 4;
    slot.state = 1;
    slot.provisional = 1;
    zentory.replace(1 * 8, 8, store::EncodeZentorySlot(slot));
    Put("\\LXBASEDAT\\ZENTORY\\Zentory0", zentory);
    Put("\\LXBASEDAT\\ZENTORY\\Zentory1", QByteArray(7999, '\0'));
    QByteArray sentory(4000, '\0');
    store::PutLe32(sentory.data() + 4 * 4, 2);
    Put("\\LXBASEDAT\\SENTORY\\Sentory0", sentory);
    QByteArray basic = store::NewBsyosiFile(0);
    basic.replace(4 * 4096, 4096, store::AssembleBsyosiRecord(0, 4, ",$v2,$T1ぐりとぐら"));
    Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", basic);
    ASSERT_TRUE(ui::testing::ShowActive(&form));
  }
  // A number typed into the field over what it held, and Enter.
  static void Number(QLineEdit* field, const QString& typed) {
    ui::testing::Retype(field, typed);
    ui::testing::Enter(field);
  }
  QStringList Row(QTableWidget* g, int r) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c) cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return cells;
  }
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
};

TEST_F(Chentory, MaterialNumberShowsItsFileAndPlace) {
  Number(form.Eznum, "2");
  EXPECT_EQ(script.boxes().size(), 0);
  EXPECT_EQ(form.Lzfnum->text(), "0");
  EXPECT_EQ(form.Lzfname->text(), "\\LXBASEDAT\\ZENTORY\\Zentory0");
  EXPECT_EQ(Row(form.SGzentory, 0), QStringList({"1", "-1", "-1", "-1", "0", "0"}));
  EXPECT_EQ(Row(form.SGzentory, 1), QStringList({"2", "0", "4", "5", "1", "1"}));
  EXPECT_EQ(Row(form.SGzentory, 999)[0], "1000");
  EXPECT_EQ(Row(form.SGsentory, 4), QStringList({"5", "2"}));
  // A click on the row shows the basic record.
  ui::testing::ClickCell(ui::testing::Child<QTableWidget>(&form, "SGzentory"), 1, 0);
  EXPECT_TRUE(form.Mbsyosi->toPlainText().startsWith("0000/0004,$v2,$T1ぐりとぐら"));
}

TEST_F(Chentory, ErrorsOfTheFields) {
  struct Case {
    const char* typed;
    QString message;
  } cases[] = {
      {"0", "蔵書エントリーファイルエラー！ Err=-1\n蔵書エンタリーファイルが見つかりません。"},
      {"abc", "蔵書エントリーファイルエラー！ Err=-1\n蔵書エンタリーファイルが見つかりません。"},
      {"1001", "蔵書エントリーファイルエラー！ Err=-4\n蔵書エンタリーファイルが見つかりません。"},  // short file
      {"5001", "蔵書エントリーファイルエラー！ Err=-2\n蔵書エンタリーファイルが見つかりません。"},  // missing
      {"3", "書誌エントリーファイルエラー！ Err=-1\n書誌エンタリーファイルが見つかりません。"},      // no place
  };
  for (const Case& c : cases) {
    script.Clear();
    Number(form.Eznum, QString::fromUtf8(c.typed));
    ASSERT_EQ(script.boxes().size(), 1) << c.typed;
    EXPECT_EQ(script.boxes()[0].text, c.message) << c.typed;
  }
  // From ten million and one the entry file number would pass 9999: nothing happens.
  script.Clear();
  Number(form.Eznum, "10000001");
  EXPECT_EQ(script.boxes().size(), 0);
}

TEST_F(Chentory, RecordPlaceFindsItsMaterial) {
  Number(form.Esfnum, "5");
  EXPECT_EQ(script.boxes().size(), 0);
  EXPECT_EQ(form.Eznum->text(), "2");
  EXPECT_EQ(Row(form.SGzentory, 1)[3], "5");
  Number(form.Esfnum, "2001");
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "書誌エントリーファイルエラー！ Err=-2");
}

TEST_F(Chentory, MonitorRereadsAndStopsAfterTenErrors) {
  Number(form.Eznum, "2");
  ui::testing::Click(form.Bstart);
  EXPECT_EQ(form.Bstart->text(), "監視停止");
  // A registration elsewhere: material 3 gets place (0, 5).
  QByteArray zentory;
  platform::ReadWholeFile(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory0"), zentory);
  store::ZentorySlot slot;
  slot.placeFile = 0;
  slot.placeRecord = 5;
  slot.state = 1;
  zentory.replace(2 * 8, 8, store::EncodeZentorySlot(slot));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", zentory);
  for (int i = 0; i < 10; ++i) form.TimerTimer();
  EXPECT_EQ(Row(form.SGzentory, 2)[3], "6");
  EXPECT_EQ(form.Lspin->text(), "＼");  // tick 10
  // The entry file disappears: every reading fails; after eleven the monitor stops by itself.
  QFile::remove(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory0"));
  for (int i = 0; i < 200 && form.Timer.isActive(); ++i) form.TimerTimer();
  EXPECT_FALSE(form.Timer.isActive());
  EXPECT_EQ(script.boxes().size(), 11);
  EXPECT_EQ(script.boxes()[0].text, "蔵書エントリーファイルエラー！ Err=-2");
  EXPECT_EQ(form.Bstart->text(), "監視開始");
  // The file is back: a new start runs again, its error count starting afresh. This departs on purpose from
  // a count kept for the whole run, which stopped every later start at its first tick (a monitor that could
  // never run again).
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", zentory);
  ui::testing::Click(form.Bstart);
  EXPECT_EQ(form.Eznum->text(), "2");
  for (int i = 0; i < 10; ++i) form.TimerTimer();
  EXPECT_TRUE(form.Timer.isActive());
  EXPECT_EQ(form.errorCount(), 0);
  ui::testing::Click(form.Bstart);
  EXPECT_FALSE(form.Timer.isActive());
}

// At the end of a resize the entry grid's columns and rows follow the window's scale (74 and 24 at the design
// size, a column never narrower than its title).
TEST_F(Chentory, EntryGridFollowsTheWindowsScale) {
  EXPECT_EQ(form.SGzentory->rowHeight(0), 24);
  form.resize(884 * 3 / 2, 562 * 2);
  ui::testing::Settle();
  auto* scaler = form.findChild<ui::FormScaler*>();
  ASSERT_NE(scaler, nullptr);
  scaler->FinishResize();
  EXPECT_EQ(form.SGzentory->rowHeight(0), 48);
  EXPECT_EQ(form.SGzentory->columnWidth(0), std::max(111, form.SGzentory->horizontalHeader()->sectionSizeHint(0)));
}

}  // namespace
}  // namespace lx::chentory
