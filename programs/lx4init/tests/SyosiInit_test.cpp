// The bibliographic data initialisation on fresh roots: what the list shows for each kind of entry, the
// number fields and the marks, an initialisation with its results, loans and reservations refused, the
// backup of the four folders and a refused login.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QFile>

#include "ui/CutText.h"
#include "SyosiInit.h"
#include "U_syosi.h"
#include "menus/tests/LoginFiles.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/SyosiRecords.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::init {
namespace {

using lx::testing::Put;
using lx::testing::Read;
using ui::testing::Click;
using ui::testing::ClickCell;

// A number typed into a range field in place of what it held, ended with Enter.
void TypeNumber(QLineEdit* field, const QString& number) {
  ui::testing::Retype(field, number);
  ui::testing::Enter(field);
}

// The dialog on the screen and active, as the librarian works in it.
void Show(QWidget& dialog) {
  dialog.show();
  ui::testing::Activate(&dialog);
}

QByteArray Slot(int placeFile, int placeRecord, int state, int provisional) {
  store::ZentorySlot s;
  s.placeFile = static_cast<qint16>(placeFile);
  s.placeRecord = static_cast<qint16>(placeRecord);
  s.state = static_cast<quint8>(state);
  s.provisional = static_cast<quint8>(provisional);
  return store::EncodeZentorySlot(s);
}

class SyosiInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    // A school without the login: a missing system file would keep it on.
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), QByteArray("1,0,\r\n"));
    QByteArray entries = store::NewZentoryFile();
    QByteArray places = store::NewSentoryFile();
    // 100 registered at (0, 3); 101 never registered; 102 provisional with a place but state 0; 103 a state
    // outside the table; 104 lent, 105 reserved, 106 withdrawn.
    const struct {
      int number, record, state, provisional;
    } items[] = {{100, 3, 1, 0}, {102, 5, 0, 1}, {103, 6, 9, 7}, {104, 7, 1, 0}, {105, 8, 1, 0}, {106, 9, 2, 0}};
    QByteArray basic = store::NewBsyosiFile(0), holding = store::NewLsyosiFile(0);
    for (const auto& it : items) {
      entries.replace((it.number - 1) * 8, 8, Slot(0, it.record, it.state, it.provisional));
      store::PutLe32(places.data() + it.record * 4, it.number);
      const QString v = QStringLiteral(",$v%1").arg(it.number);
      basic.replace(it.record * 4096, 4096,
                    store::AssembleBsyosiRecord(0, it.record, v + QStringLiteral(",$T,$T1本%1,$T1別,$$").arg(it.number)));
      holding.replace(it.record * 1024, 1024,
                      store::AssembleLsyosiRecord(0, it.record, v + QStringLiteral(",$M書店,$Y図書費,$u2024/5/1,$M二番目,$$")));
    }
    Put(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"), entries);
    Put(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory1"), QByteArray(100, '\xff'));  // damaged: 12 slots
    Put(QStringLiteral("\\LXBASEDAT\\SENTORY\\Sentory0"), places);
    Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), basic);
    Put(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), holding);
    QByteArray kasi(1001 * 32, '\0');
    kasi[7 * 32] = 1;      // 104 lent
    kasi[8 * 32 + 1] = 1;  // 105 reserved
    Put(QStringLiteral("\\LXBASEDAT\\KASIDASI\\KASI_0"), kasi);
  }
  QStringList Boxes() const { return script.boxTexts(); }
  int RowOf(const SyosiList& list, int number) const {
    for (int i = 0; i < kSyosiRows; ++i)
      if (list.row(i).number == number) return i;
    return -1;
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CInit program;
};

TEST(SyosiRules, WordsOfTheListAndTheResults) {
  EXPECT_EQ(RegistrationStateWords(0, 1), QStringLiteral("本登録/登録"));
  EXPECT_EQ(RegistrationStateWords(1, 0), QStringLiteral("仮登録/未登録"));
  EXPECT_EQ(RegistrationStateWords(0, 3), QStringLiteral("本登録/不明"));
  EXPECT_EQ(RegistrationStateWords(0, 4), QStringLiteral("本登録/登録ﾌﾗｸﾞ不正"));
  EXPECT_EQ(EntryFaultWords(-2), QStringLiteral("エントリー不正/dir不在2"));
  EXPECT_EQ(EntryFaultWords(-5), QStringLiteral("エントリー不正/RD失敗"));
  EXPECT_EQ(EntryFaultWords(-9), QStringLiteral("エントリー不正/その他err"));
  EXPECT_EQ(EntryFaultWords(-6), QStringLiteral("未登録"));
  // The title: empty fields passed over, the first T1 wins, a last field without ",$" after it is not read.
  EXPECT_EQ(TakeTitleFromBsyosi(QStringLiteral("0000/0001,$v1,$T,$T2副,$T1主題,$T1後,$$")), QStringLiteral("主題"));
  EXPECT_EQ(TakeTitleFromBsyosi(QStringLiteral("0000/0001,$v1,$T1終わりなし")), QString());
  QString shop, budget, date;
  TakeHoldingFieldsFromLsyosi(QStringLiteral(",$M一,$Y費,$u2024/4/1,$M二,$$"), shop, budget, date);
  EXPECT_EQ(shop, QStringLiteral("二"));
  EXPECT_EQ(budget, QStringLiteral("費"));
  EXPECT_EQ(date, QStringLiteral("2024/4/1"));

  const struct {
    int b, l, z, s;
    const char* word;
    const char* mark;
    const char* state;
  } cases[] = {
      {0, 0, 0, 0, "初期化成功", "◎", "初期化成功"},
      {-1, -1, -2, -4, "全て失敗", "×", "基x個x蔵x書x"},
      {0, 0, 0, -1, "ｴﾝﾄﾘｰ失敗", "×e", "基o個o蔵o書x"},
      {-3, 0, -1, -4, "失敗", "×?", "基x個o蔵x書x"},
      {0, -1, 0, 0, "書誌失敗", "×s", "基o個x蔵o書o"},
  };
  for (const auto& c : cases) {
    SyosiRowResult r;
    r.basic = c.b, r.holding = c.l, r.entry = c.z, r.place = c.s;
    EXPECT_EQ(SyosiResultWord(r), QString::fromUtf8(c.word));
    EXPECT_EQ(SyosiResultMark(r), QString::fromUtf8(c.mark));
    EXPECT_EQ(SyosiResultState(r), QString::fromUtf8(c.state));
  }
  SyosiRowResult r;
  r.basic = -3, r.place = -4;
  EXPECT_EQ(SyosiLogLine(12, r), QStringLiteral("12：失敗/-3/0/0/-4"));
  r = {};
  r.refused = kSyosiItemLent;
  EXPECT_EQ(SyosiLogLine(12, r), QStringLiteral("12：貸出中のため中止/-11"));
  EXPECT_EQ(SyosiResultMark(r), QStringLiteral("×"));
}

TEST_F(SyosiInitTest, TheListShowsEachKindOfEntry) {
  SyosiList list;
  EXPECT_EQ(list.Extract(100, 1014), 915);
  EXPECT_EQ(list.row(0).state, QStringLiteral("本登録/登録"));
  EXPECT_EQ(list.row(0).title, QStringLiteral("本100"));
  EXPECT_EQ(list.row(0).bookshop, QStringLiteral("二番目"));
  EXPECT_EQ(list.row(0).budget, QStringLiteral("図書費"));
  EXPECT_EQ(list.row(0).date, QStringLiteral("2024/5/1"));
  EXPECT_EQ(list.row(0).cell(8), "0");
  EXPECT_EQ(list.row(0).cell(9), "3");
  EXPECT_EQ(list.row(1).state, QStringLiteral("未登録"));
  EXPECT_EQ(list.row(1).cell(8), QString());
  EXPECT_EQ(list.row(2).state, QStringLiteral("仮登録/未登録"));
  EXPECT_EQ(list.row(3).state, QStringLiteral("本登録/登録ﾌﾗｸﾞ不正"));
  EXPECT_EQ(list.row(6).state, QStringLiteral("本登録/除籍"));
  EXPECT_EQ(list.row(RowOf(list, 1012)).state, QStringLiteral("未登録"));  // the twelfth slot of the short file
  EXPECT_EQ(list.row(RowOf(list, 1013)).state, QStringLiteral("エントリー不正/RD失敗"));
  // A range of 1500 numbers gives its first 1000; numbers of missing entry files and above 32767.
  EXPECT_EQ(list.Extract(40001, 41500), 1000);
  EXPECT_EQ(list.row(999).number, 41000);
  EXPECT_EQ(list.row(0).state, QStringLiteral("エントリー不正/ﾌｧｲﾙ不在"));
  QDir(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY"))).removeRecursively();
  list.Extract(1, 1);
  EXPECT_EQ(list.row(0).state, QStringLiteral("エントリー不正/dir不在2"));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY"))));  // nothing created
}

TEST_F(SyosiInitTest, NumberFieldsAndMarks) {
  TSyosiDialog d(program, nullptr, [] { return false; });
  Show(d);
  TypeNumber(d.Estnum, "120");
  EXPECT_FALSE(d.Bchdata->isEnabled());
  TypeNumber(d.Eednum, "100");
  EXPECT_EQ(d.Estnum->text(), "100");
  EXPECT_EQ(d.Eednum->text(), "120");
  ASSERT_TRUE(d.Bchdata->isEnabled());
  Click(d.Bchdata);
  EXPECT_EQ(d.Lcyusyutu->text(), QStringLiteral("抽出数：21"));
  EXPECT_EQ(d.SGsyosi->item(0, 3)->text(), QStringLiteral("本100"));
  ClickCell(d.SGsyosi, 1, 1);  // "未登録": nothing
  EXPECT_EQ(d.list().row(1).mark, QString());
  EXPECT_FALSE(d.Binitsyosi->isEnabled());
  ClickCell(d.SGsyosi, 500, 1);  // an empty row is marked too
  EXPECT_EQ(d.SGsyosi->item(500, 0)->text(), kMarkChosen);
  Click(d.Lselallkihon);  // 100 and 102 .. 106 (the 未登録 rows 101, 107 .. 120 are left)
  EXPECT_EQ(d.list().marked(), 6);
  EXPECT_EQ(d.Ltaisyou->text(), QStringLiteral("初期化対象数：6"));
  EXPECT_TRUE(d.Binitsyosi->isEnabled());
  Click(d.Ldelallkihon);
  EXPECT_EQ(d.list().marked(), 0);
  EXPECT_FALSE(d.Binitsyosi->isEnabled());
  EXPECT_EQ(d.list().row(500).mark, kMarkChosen);  // an empty row keeps its mark, but counts for nothing
  Click(d.Bselagain);
  EXPECT_EQ(d.Estnum->text(), QString());
  EXPECT_EQ(d.SGsyosi->item(0, 1)->text(), QString());
  EXPECT_EQ(d.list().row(500).mark, QString());
}

TEST_F(SyosiInitTest, MarkedItemsAreInitialisedAndLoansAndReservationsRefused) {
  const QByteArray basic5 = Read(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0")).mid(7 * 4096, 2 * 4096);
  TSyosiDialog d(program, nullptr, [] { return false; });
  Show(d);
  TypeNumber(d.Estnum, "100");
  TypeNumber(d.Eednum, "106");
  Click(d.Bchdata);
  Click(d.Lselallkihon);
  // No: nothing written.
  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  Click(d.Binitsyosi);
  EXPECT_EQ(Boxes(), (QStringList{kSyosiWarningText, kSyosiQuestion}));
  EXPECT_EQ(d.list().row(0).mark, kMarkChosen);
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  Click(d.Binitsyosi);
  EXPECT_EQ(d.Lsyori->text(), QStringLiteral("処理数：6"));
  EXPECT_EQ(d.Lerror->text(), QStringLiteral("エラー：2"));
  EXPECT_FALSE(d.Binitsyosi->isEnabled());
  EXPECT_EQ(d.SGsyosi->item(0, 0)->text(), QStringLiteral("◎"));
  EXPECT_EQ(d.SGsyosi->item(0, 2)->text(), QStringLiteral("初期化成功"));
  EXPECT_EQ(d.SGsyosi->item(4, 0)->text(), QStringLiteral("×"));
  EXPECT_EQ(d.SGsyosi->item(4, 2)->text(), QStringLiteral("貸出中のため中止"));
  EXPECT_EQ(d.SGsyosi->item(5, 2)->text(), QStringLiteral("予約中のため中止"));
  // The refusals read whole in their column, the longest one too.
  EXPECT_EQ(ui::CutCells(d), QStringList());
  d.SGsyosi->item(5, 2)->setText(LongestSyosiResultText());
  EXPECT_EQ(ui::CutCells(d), QStringList());
  d.SGsyosi->item(5, 2)->setText(QStringLiteral("予約中のため中止"));
  ASSERT_EQ(d.CBlog->count(), 6);
  EXPECT_EQ(d.CBlog->itemText(0), QStringLiteral("100：初期化成功/0/0/0/0"));
  // The lent and reserved items keep everything, on purpose (ruling "Materials that go away": a later
  // registration at the place would take over the loan); the others are blank, unregistered, their places
  // free.
  const QByteArray entries = Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"));
  const QByteArray places = Read(QStringLiteral("\\LXBASEDAT\\SENTORY\\Sentory0"));
  const QByteArray empty("\xff\xff\xff\xff\0\0\0\0", 8);
  for (const int n : {100, 102, 103, 106}) EXPECT_EQ(entries.mid((n - 1) * 8, 8), empty) << n;
  EXPECT_EQ(entries.mid(103 * 8, 8), Slot(0, 7, 1, 0));
  EXPECT_EQ(store::GetLe32(places.constData() + 3 * 4), 0);
  EXPECT_EQ(store::GetLe32(places.constData() + 8 * 4), 105);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0")).mid(7 * 4096, 2 * 4096), basic5);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0")).mid(3 * 4096, 4096), store::BlankBsyosiRecord(0, 3));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0")).mid(6 * 1024, 1024), store::BlankLsyosiRecord(0, 6));
  // The rows keep their result marks: initialising again processes them again and writes the same.
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  d.BinitsyosiClick();  // disabled after a run: the routine itself goes over the rows again
  EXPECT_EQ(d.CBlog->count(), 12);
  EXPECT_EQ(d.CBlog->itemText(6), QStringLiteral("100：初期化成功/0/0/0/0"));
}

TEST_F(SyosiInitTest, RowsWithoutAUsableEntryArePassedOver) {
  SyosiList list;
  list.Extract(1013, 1014);  // both past the end of the damaged entry file
  list.Toggle(0);
  list.Toggle(1);
  EXPECT_EQ(list.marked(), 2);
  EXPECT_TRUE(list.RowsToInitialise().isEmpty());
  frame::Session session;
  EXPECT_TRUE(list.Initialise(session).isEmpty());
}

TEST_F(SyosiInitTest, WhileACounterHoldsTheLendingFileNothingIsWritten) {
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\counter0_H.txt"), "7\r\n");  // terminal 7 lends from place file 0
  const QByteArray entries = Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"));
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 1;
  platform::SetTestClock(QDateTime::currentDateTime());  // the lock waits pass on the test clock
  SyosiList list;
  list.Extract(100, 100);
  list.SelectAll();
  const QList<SyosiRowResult> out = list.Initialise(session);
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(out[0].refused, kSyosiLendingLockRefused);
  EXPECT_EQ(list.row(0).state, QStringLiteral("排他中のため中止"));
  platform::ClearTestClock();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")), entries);
}

// The lending file's lock taken over by terminal 7 while the initialisation waits for a record lock (this
// program stood still past the take-over age): no item is cleared, that terminal may lend them. Either the
// initialisation's refresher finds the lock another's during the wait, or the program stood still after its
// last refresh and then got the record lock at once, so only the item's check, which confirms the lending
// lock, sees the loss.
TEST_F(SyosiInitTest, ALendingLockTakenOverMeanwhileClearsNothing) {
  for (const bool refreshed : {true, false}) {
    SCOPED_TRACE(refreshed ? "the refresher ran" : "stood still");
    Put(QStringLiteral("\\LXBASEGYO\\HAITA\\zentory0_H.txt"), "7\r\n");  // terminal 7 registers a moment
    const QByteArray entries = Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"));
    frame::Session session;
    session.lockMode = 3;
    session.lockWait = 3;
    session.lockWaitIndicator = [refreshed](bool on) {
      const QString lock = platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\zentory0_H.txt"));
      if (!on || !QFileInfo::exists(lock)) return;
      if (!refreshed) platform::Sleep((frame::kShortLockSeconds + 2) * 1000);  // no refresh runs meanwhile
      Put(QStringLiteral("\\LXBASEGYO\\HAITA\\counter0_H.txt"), "7\r\npc07\r\n4711\r\n2026/12/21 10:00:00\r\n");
      QFile::remove(lock);
      if (refreshed) QThread::msleep(frame::kLockRefreshMs + 500);  // the initialisation's refresh finds it terminal 7's
    };
    platform::SetTestClock(QDateTime::currentDateTime());  // the lock waits pass on the test clock
    SyosiList list;
    list.Extract(100, 100);
    list.SelectAll();
    const QList<SyosiRowResult> out = list.Initialise(session);
    platform::ClearTestClock();
    ASSERT_EQ(out.size(), 1);
    EXPECT_NE(out[0].refused, 0);
    EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")), entries);
    EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\HAITA\\counter0_H.txt")).startsWith("7\r\n"));
    QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\counter0_H.txt")));
  }
}

TEST_F(SyosiInitTest, TheBackupCopiesTheFourFoldersWithItsList) {
  TSyosiDialog d(program, nullptr, [] { return false; });
  Show(d);
  const QString folder = roots.local() + "/usb/BK";
  QDir().mkpath(folder);
  script.Push(ui::Answer::OK).Push(ui::Answer::Cancel);
  Click(d.LbkSyosi);
  EXPECT_FALSE(QFileInfo::exists(folder + "/BKinfo.txt"));
  script.Push(ui::Answer::OK).PushPath(folder + "/BKinfo.txt").Push(ui::Answer::OK);
  Click(d.LbkSyosi);
  EXPECT_EQ(Boxes().last(), kBackupDoneText);
  QByteArray list;
  platform::ReadWholeFile(folder + "/BKinfo.txt", list);
  EXPECT_EQ(list, "\r\n" + platform::ToCp932(QStringLiteral("0,書誌データのバックアップ")) + "\r\n");
  for (const char* file : {"ZBDATA/BSYOSI0", "ZLDATA/LSYOSI0", "ZENTORY/Zentory0", "SENTORY/Sentory0"})
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + file)) << file;
  EXPECT_FALSE(QFileInfo::exists(folder + "/KASIDASI"));
}

TEST_F(SyosiInitTest, TheWindowStateIsKeptWhileTheProgramRemembers) {
  bool remembering = false;
  TSyosiDialog d(program, nullptr, [&] { return remembering; });
  const QString file = QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_init_2.txt");
  d.show();
  d.accept();
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(file)));
  remembering = true;
  d.show();
  d.resize(750, 520);
  d.accept();
  EXPECT_EQ(Read(file).split('\n').first().trimmed(), "750");
}

TEST_F(SyosiInitTest, ARefusedLoginWritesNothing) {
  lx::testing::PutLoginInForce(kInitCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  program.askLogin = [](QString&, QString&) { return false; };
  const QByteArray entries = Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"));
  TSyosiDialog d(program, nullptr, [] { return false; });
  Show(d);
  TypeNumber(d.Estnum, "100");
  TypeNumber(d.Eednum, "100");
  Click(d.Bchdata);
  Click(d.Lselallkihon);
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  for (int i = 0; i < 3; ++i) script.Push(ui::Answer::OK);
  Click(d.Binitsyosi);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")), entries);
  EXPECT_EQ(d.CBlog->count(), 0);
}

}  // namespace
}  // namespace lx::init
