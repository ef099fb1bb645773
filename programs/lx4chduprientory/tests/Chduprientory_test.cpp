// The duplicate entry check and repair on a hand-built collection, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QHeaderView>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include "DuplicateEntries.h"
#include "U_chduprientory.h"
#include "menus/Login.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "tools/demo/DemoSchool.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::chduprientory {
namespace {

using ui::testing::Click;
using ui::testing::ClickCell;

// The window shown and active, as the librarian works in it.
void Show(QWidget& window) {
  window.show();
  ui::testing::Activate(&window);
}

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}

store::ZentorySlot Slot(int f, int r, quint8 state, quint8 web = 0) {
  store::ZentorySlot s;
  s.placeFile = static_cast<qint16>(f);
  s.placeRecord = static_cast<qint16>(r);
  s.state = state;
  s.webLevel = web;
  return s;
}

// Entry files 0, 1 and 5: numbers 2 and 1001 share place (0, 1); 5003 and 5004 share (0, 2) with 7; place
// (0, 0) is used once by number 1.
class Duplicates : public ::testing::Test {
 protected:
  // The login in force on this PC, with these rights lines.
  static void LoginInForce(const QStringList& rights) {
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,0,0,\r\n20,1,0,\r\n");
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "1,1,0,0,\r\n3,3,5,\r\n");
    platform::SaveTextLines("\\LXBASEGYO\\LXI\\ninsyou.lxi", rights);
  }
  void SetUp() override {
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "1,0,\r\n3,3,5,\r\n");
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,0,0,\r\n");
    platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
    QByteArray z0 = store::NewZentoryFile(), z1 = store::NewZentoryFile(), z5 = store::NewZentoryFile();
    z0.replace(0 * 8, 8, store::EncodeZentorySlot(Slot(0, 0, 1)));
    z0.replace(1 * 8, 8, store::EncodeZentorySlot(Slot(0, 1, 1)));
    z0.replace(6 * 8, 8, store::EncodeZentorySlot(Slot(0, 2, 1)));
    z1.replace(0 * 8, 8, store::EncodeZentorySlot(Slot(0, 1, 2, 20)));  // 1001: withdrawn, web level 20
    z5.replace(2 * 8, 8, store::EncodeZentorySlot(Slot(0, 2, 1)));
    z5.replace(3 * 8, 8, store::EncodeZentorySlot(Slot(0, 2, 1)));
    z5.replace(4 * 8, 8, store::EncodeZentorySlot(Slot(-1, 2, 1)));  // no place: never reported
    Put("\\LXBASEDAT\\ZENTORY\\Zentory0", z0);
    Put("\\LXBASEDAT\\ZENTORY\\Zentory1", z1);
    Put("\\LXBASEDAT\\ZENTORY\\Zentory5", z5);
    Put("\\LXBASEDAT\\ZENTORY\\Zentory6", QByteArray(800, '\0'));  // short: passed over
    QByteArray sentory = store::NewSentoryFile();
    store::PutLe32(sentory.data() + 0, 1);
    store::PutLe32(sentory.data() + 4, 2);
    store::PutLe32(sentory.data() + 8, 7);
    Put("\\LXBASEDAT\\SENTORY\\Sentory0", sentory);
    QByteArray basic = store::NewBsyosiFile(0), holding = store::NewLsyosiFile(0);
    basic.replace(1 * 4096, 4096, store::AssembleBsyosiRecord(0, 1, ",$v2,$T1はらぺこあおむし,$$"));
    holding.replace(1 * 1024, 1024, store::AssembleLsyosiRecord(0, 1, ",$v2,$u20260401,$$"));
    Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", basic);
    Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", holding);
  }
  static QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
  // The column of a number in a result row.
  static int ColumnOf(QTableWidget* g, int row, int number) {
    for (int c = 2; c < 10; ++c)
      if (Cell(g, row, c) == QString::number(number)) return c;
    return -1;
  }
  platform::TestRoots roots;
  ui::TestScript script;
};

TEST_F(Duplicates, FindsEveryNumberOfASharedPlaceOnce) {
  EXPECT_EQ(ListZentoryFiles(), QList<int>({0, 1, 5, 6}));
  int steps = 0;
  const QList<SharedRow> rows = FindSharedEntries(ListZentoryFiles(), [&steps] { ++steps; });
  EXPECT_EQ(steps, 3000);  // one per slot of the three whole files
  ASSERT_EQ(rows.size(), 5);
  auto row = [](const SharedRow& r) { return QList<int>({r.place, r.number}) + r.others; };
  EXPECT_EQ(row(rows[0]), QList<int>({1, 2, 1001}));
  EXPECT_EQ(row(rows[1]), QList<int>({2, 7, 5003, 5004}));
  EXPECT_EQ(row(rows[2]), QList<int>({1, 1001, 2}));
  EXPECT_EQ(row(rows[3]), QList<int>({2, 5003, 7, 5004}));
  EXPECT_EQ(row(rows[4]), QList<int>({2, 5004, 7, 5003}));
}

TEST_F(Duplicates, AssigningTheNewPlace) {
  struct Case {
    QString text;
    AssignResult result;
    bool mismatch;
    QString out;
  } cases[] = {
      {"0000/0001,$v2,$T1a,$$", AssignResult::Done, false, "0003/0004,$v1001,$T1a,$$"},
      {"0000/0001,$v1234567890123,$T1a", AssignResult::Done, false, "0003/0004,$v1001,$T1a"},  // 13 characters
      {"0000/0001,$v12345678901234,$T1a", AssignResult::NumberUnreadable, false, ""},          // 14: not found
      {"0000/0001,$T1a,$$", AssignResult::NoNumberTag, false, ""},
      {"0009/0009,$v2,$$", AssignResult::Done, true, "0003/0004,$v1001,$$"},
  };
  for (const Case& c : cases) {
    const Assigned a = AssignNewPlace(c.text, "0000/0001", "0003/0004", 1001);
    EXPECT_EQ(a.result, c.result) << c.text.toStdString();
    EXPECT_EQ(a.stampMismatch, c.mismatch) << c.text.toStdString();
    if (c.result == AssignResult::Done) {
      EXPECT_EQ(a.text, c.out);
    }
  }
}

TEST_F(Duplicates, RepairWritesEveryFileAndLosesARegistrationOfElsewhere) {
  TMainForm form;
  Show(form);
  Click(form.BstartChEntory);
  EXPECT_FALSE(form.Pkekka->isHidden());
  ASSERT_EQ(Cell(form.SGentory, 0, 1), "2");
  // "エントリー番号：" heads column 0; the other numbers' heading stands whole over columns 2 to 9.
  const QHeaderView* header = form.SGentory->horizontalHeader();
  EXPECT_EQ(form.SGentory->horizontalHeaderItem(0)->text(), "エントリー番号：");
  const auto* span = header->findChild<QLabel*>(QStringLiteral("LsameEntory"));
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->text(), "同じエントリーを使用している登録番号");
  EXPECT_TRUE(span->isVisible());
  EXPECT_EQ(span->x(), header->sectionViewportPosition(2));
  EXPECT_EQ(span->geometry().right() + 1, header->sectionViewportPosition(9) + header->sectionSize(9));
  EXPECT_EQ(ui::CutLabels(form).filter("LsameEntory"), QStringList());
  const int col = ColumnOf(form.SGentory, 0, 1001);
  ASSERT_EQ(col, 2);
  ClickCell(form.SGentory, 0, col);
  EXPECT_EQ(form.Lznum2->text(), "1001");
  EXPECT_EQ(form.Lzentorynum->text(), "0000/0001");
  EXPECT_EQ(form.Lnewzentorynum->text(), "0000/0003");  // the first free place
  EXPECT_TRUE(form.Mbsyosi->toPlainText().startsWith("0000/0001,$v2,$T1はらぺこあおむし"));
  // The place is reserved for 1001 already: a registration on another terminal meanwhile gets the next one.
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places[3], 1001);
  frame::Session other;
  other.lockMode = 3;
  other.terminalNumber = 2;
  int f = -1, s = -1;
  ASSERT_GE(store::AllocateSentorySlot(other, 0, 8, f, s), 0);
  EXPECT_EQ(QList<int>({f, s}), QList<int>({0, 4}));
  ASSERT_EQ(store::WriteBsyosiRecord(other, 0, 4, ",$v8,$T1ぐりとぐら,$$"), 0);

  Click(form.Bsetnewentory);
  EXPECT_TRUE(form.Bsavesyosi->isEnabled());
  EXPECT_TRUE(form.Mbsyosi->toPlainText().startsWith("0000/0003,$v1001,$T1はらぺこあおむし"));
  EXPECT_TRUE(form.Mlsyosi->toPlainText().startsWith("0000/0003,$v1001,$u20260401"));
  Click(form.Bsavesyosi);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes().back().text, "修正しました。");

  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(0, 3, units), 0);
  EXPECT_EQ(units, "0000/0003,$v1001,$T1はらぺこあおむし,$$\r\n");
  ASSERT_EQ(store::ReadLsyosiRecord(0, 3, units), 0);
  EXPECT_EQ(units, "0000/0003,$v1001,$u20260401,$$\r\n");
  ASSERT_EQ(store::ReadBsyosiRecord(0, 4, units), 0);
  EXPECT_EQ(units, "0000/0004,$v8,$T1ぐりとぐら,$$\r\n");  // the other terminal's record is intact
  // The moved number gets only the new place: it keeps its own state (withdrawn) and web level, not those of
  // the row's own number 2, whose slot it would otherwise take whole.
  store::ZentorySlot moved, kept;
  ASSERT_EQ(store::ReadZentorySlot(1001, moved), 1);
  EXPECT_EQ(QList<int>({moved.placeFile, moved.placeRecord, moved.state, moved.webLevel}), QList<int>({0, 3, 2, 20}));
  ASSERT_EQ(store::ReadZentorySlot(2, kept), 1);
  EXPECT_EQ(QList<int>({kept.placeFile, kept.placeRecord, kept.state}), QList<int>({0, 1, 1}));
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(QList<qint32>({places[1], places[3], places[4]}), QList<qint32>({2, 1001, 8}));
  ASSERT_EQ(store::ReadBsyosiRecord(0, 1, units), 0);
  EXPECT_TRUE(units.startsWith("0000/0001,$v2,"));  // the shared place keeps its records
  // A second check finds nothing more at (0, 1).
  script.Clear();
  EXPECT_EQ(FindSharedEntries(ListZentoryFiles()).size(), 3);
}

// A demonstration school where material 5's entry slot was overwritten with material 4's place (bytes 32 to
// 35 of the first entry file: place file and record, two 16-bit values): the check, started by a click,
// shows the pair, and every heading of the result panel stands whole, "同じエントリーを使用している登録番号"
// over columns 2 to 9 at the window's design size.
TEST(DuplicateOnASchool, TheResultHeadingsStandWhole) {
  platform::TestRoots roots;
  ui::TestScript script;
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(20, 1, 0)), QString());
  const QString zentory = platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory0");
  QByteArray z;
  ASSERT_TRUE(platform::ReadWholeFile(zentory, z));
  ASSERT_EQ(z.size(), 8000);
  z.replace(32, 4, z.mid(24, 4));
  platform::WriteFileAtomic(zentory, z);
  store::ZentorySlot four;
  ASSERT_EQ(store::ReadZentorySlot(4, four), 1);
  const int place = four.placeFile * 1000 + four.placeRecord;

  TMainForm form;
  Show(form);
  Click(form.BstartChEntory);
  ASSERT_TRUE(form.Pkekka->isVisible());
  ASSERT_EQ(form.SGentory->item(0, 0)->text(), QString::number(place));
  EXPECT_EQ(form.SGentory->item(0, 1)->text(), "4");
  EXPECT_EQ(form.SGentory->item(0, 2)->text(), "5");
  const QHeaderView* header = form.SGentory->horizontalHeader();
  const auto* span = header->findChild<QLabel*>(QStringLiteral("LsameEntory"));
  ASSERT_NE(span, nullptr);
  EXPECT_TRUE(span->isVisible());
  EXPECT_EQ(span->x(), header->sectionViewportPosition(2));
  EXPECT_EQ(span->geometry().right() + 1, header->sectionViewportPosition(9) + header->sectionSize(9));
  EXPECT_EQ(ui::CutLabels(form), QStringList());
  EXPECT_EQ(ui::CutControls(form), QStringList());
}

TEST_F(Duplicates, ANewChoiceEmptiesTheBoxesAndGivesThePlaceBack) {
  TMainForm form;
  Show(form);
  Click(form.BstartChEntory);
  ClickCell(form.SGentory, 0, 2);  // 1001 on (0, 1)
  EXPECT_FALSE(form.Mbsyosi->toPlainText().isEmpty());
  // 5003 on (0, 2), whose records are blank: nothing of 1001's text stays.
  ClickCell(form.SGentory, 1, ColumnOf(form.SGentory, 1, 5003));
  EXPECT_EQ(form.Lznum2->text(), "5003");
  EXPECT_TRUE(form.Mbsyosi->toPlainText().startsWith("0000/0002 "));
  EXPECT_FALSE(form.Mbsyosi->toPlainText().contains("$v"));
  EXPECT_FALSE(form.Mlsyosi->toPlainText().contains("$v"));
  // Records that cannot be read at all leave the boxes empty.
  QFile::remove(platform::MapPath("\\LXBASEDAT\\ZBDATA\\BSYOSI0"));
  ClickCell(form.SGentory, 1, ColumnOf(form.SGentory, 1, 5003));
  EXPECT_TRUE(form.Mbsyosi->toPlainText().isEmpty());
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places[3], 5003);  // 1001's reservation went back, 5003 took the place
  Click(form.Bsetnewentory);   // no registration number in an empty box
  EXPECT_EQ(script.boxes().back().text, "基本書誌に登録番号タグデータがありません！\n修正後のデータを確認して下さい。");
  EXPECT_FALSE(form.Bsavesyosi->isEnabled());
  form.close();
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places[3], 0);  // closing without saving frees it
}

// The program's process as another run of it would be told: one that has ended, one still running.
qint64 ProcessOf(QProcess& p, bool running) {
  p.start("sleep", {running ? "30" : "0"});
  p.waitForStarted(5000);
  const qint64 id = p.processId();
  if (!running) p.waitForFinished(5000);
  return id;
}

// Each run notes its reservation under its own process: the next start gives back the place of a run that
// was killed, never that of another run of the program still open on the PC.
TEST_F(Duplicates, APlaceReservedByARunThatWasKilledIsGivenBackAtTheNextStart) {
  const QString notes = roots.local() + "/LX4LENV/";
  const QString own = notes + "chduprientory_place." + QString::number(QCoreApplication::applicationPid()) + ".txt";
  QByteArray noted;
  {
    TMainForm form;
    Show(form);
    Click(form.BstartChEntory);
    ClickCell(form.SGentory, 0, 2);  // 1001 gets (0, 3) reserved, and noted
    ASSERT_TRUE(platform::ReadWholeFile(own, noted));
    EXPECT_EQ(noted, "1001,0,3\r\n");
    form.close();  // given back, the note goes
    EXPECT_FALSE(QFile::exists(own));
  }
  // A run killed after its reservation, and another still open with its own: each slot holds its number.
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  ASSERT_EQ(places[3], 0);
  frame::Session s;
  ASSERT_EQ(store::WriteSentorySlot(s, 0, 3, 1001), 0);
  ASSERT_EQ(store::WriteSentorySlot(s, 0, 4, 5003), 0);
  QProcess killed, open;
  const QString killedNote = "chduprientory_place." + QString::number(ProcessOf(killed, false)) + ".txt";
  const QString openNote = "chduprientory_place." + QString::number(ProcessOf(open, true)) + ".txt";
  Put("C:\\LX4LENV\\" + killedNote, noted);
  Put("C:\\LX4LENV\\" + openNote, "5003,0,4\r\n");
  TMainForm next;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places[3], 0);
  EXPECT_FALSE(QFile::exists(notes + killedNote));
  EXPECT_EQ(places[4], 5003);
  EXPECT_TRUE(QFile::exists(notes + openNote));
  open.kill();
  open.waitForFinished(5000);
}

TEST_F(Duplicates, OnlyTheMainTerminalAndALoggedInUserRepair) {
  {
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,2,0,\r\n");
    TMainForm form;
    Show(form);
    Click(form.BstartChEntory);
    ClickCell(form.SGentory, 0, 2);
    EXPECT_EQ(script.boxes().back().text, "この端末はメイン端末ではありません。\n修復は、必ず「メイン端末」で行って下さい。");
    EXPECT_FALSE(form.Bsetnewentory->isEnabled());
  }
  // The login in force on this PC: asked once, refused three times, nothing reserved.
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0,0,\r\n20,1,0,\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "1,1,0,0,\r\n3,3,5,\r\n");
  platform::SaveTextLines("\\LXBASEGYO\\LXI\\ninsyou.lxi", {"1,メニュー,0", "105,蔵書統計,3"});
  platform::SaveTextLines("\\LXBASEGYO\\LXI\\scrt.lxi", {menus::ScrtLine(3, "kanri", "himitsu")});
  TMainForm form;
  Show(form);
  int asked = 0;
  QString password = "wrong";
  form.askLogin = [&](QString& user, QString& pass) {
    ++asked;
    user = "kanri";
    pass = password;
    return true;
  };
  Click(form.BstartChEntory);
  ClickCell(form.SGentory, 0, 2);
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(form.Bsetnewentory->isEnabled());
  password = "himitsu";
  ClickCell(form.SGentory, 0, 2);
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(form.Bsetnewentory->isEnabled());
}

// A deleted terminal or system settings file does not remove the login in force: it is asked.
TEST_F(Duplicates, ADeletedSettingsFileKeepsTheLogin) {
  for (const char* file : {"C:\\LX4LENV\\ltanmatu.txt", "\\LXBASEGYO\\LXI\\lsysenv.txt"}) {
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,0,0,\r\n20,1,0,\r\n");
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "1,1,0,0,\r\n3,3,5,\r\n");
    platform::SaveTextLines("\\LXBASEGYO\\LXI\\ninsyou.lxi", {"1,メニュー,0", "105,蔵書統計,3"});
    platform::SaveTextLines("\\LXBASEGYO\\LXI\\scrt.lxi", {menus::ScrtLine(3, "kanri", "himitsu")});
    QFile::remove(platform::MapPath(QString::fromLatin1(file)));
    TMainForm form;
    Show(form);
    int asked = 0;
    form.askLogin = [&](QString&, QString&) { return ++asked, false; };
    Click(form.BstartChEntory);
    ClickCell(form.SGentory, 0, 2);
    EXPECT_EQ(asked, 1) << file;
    EXPECT_FALSE(form.Bsetnewentory->isEnabled()) << file;
  }
}

// A login file lost on the share while the login is in force keeps the repair closed, as the other tools do:
// no login is asked and nothing is reserved.
TEST_F(Duplicates, ALostLoginFileKeepsTheRepairClosed) {
  LoginInForce({"1,メニュー,0", "105,蔵書統計,3"});
  for (const bool emptied : {false, true}) {
    QFile::remove(platform::MapPath("\\LXBASEGYO\\LXI\\scrt.lxi"));
    if (emptied) Put("\\LXBASEGYO\\LXI\\scrt.lxi", QByteArray());
    TMainForm form;
    Show(form);
    int asked = 0;
    form.askLogin = [&](QString&, QString&) { return ++asked, false; };
    Click(form.BstartChEntory);
    ClickCell(form.SGentory, 0, 2);
    EXPECT_EQ(asked, 0);
    ASSERT_FALSE(script.boxes().isEmpty());
    EXPECT_EQ(script.boxes().back().text, menus::kLoginFilesUnreadableText);
    EXPECT_FALSE(form.Bsetnewentory->isEnabled());
    QList<qint32> places;
    ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
    EXPECT_EQ(places[3], 0);
  }
}

// A rights file that gives the repair's menu twice: the higher level is asked, and the file is named.
TEST_F(Duplicates, ItsMenuGivenTwiceAsksTheHigherLevelAndNamesTheFile) {
  LoginInForce({"1,メニュー,0", "105,蔵書統計,3", "105,蔵書統計,0"});
  platform::SaveTextLines("\\LXBASEGYO\\LXI\\scrt.lxi", {menus::ScrtLine(3, "kanri", "himitsu")});
  TMainForm form;
  Show(form);
  int asked = 0;
  form.askLogin = [&](QString&, QString&) { return ++asked, false; };
  Click(form.BstartChEntory);
  ClickCell(form.SGentory, 0, 2);
  EXPECT_EQ(asked, 1);
  QStringList texts;
  for (const auto& box : script.boxes()) texts << box.text;
  EXPECT_TRUE(texts.contains(menus::kNinsyouGivenTwiceText)) << texts.join('|').toStdString();
  EXPECT_FALSE(form.Bsetnewentory->isEnabled());
}

TEST_F(Duplicates, ANumberMovedMeanwhileIsNotMovedAgain) {
  TMainForm form;
  Show(form);
  Click(form.BstartChEntory);
  ClickCell(form.SGentory, 0, 2);
  Click(form.Bsetnewentory);
  frame::Session other;
  ASSERT_EQ(store::UpdateZentorySlot(other, 1001, [](store::ZentorySlot& s) { s.placeRecord = 9; }), 0);
  Click(form.Bsavesyosi);
  EXPECT_EQ(script.boxes().back().text, "修正できませんでした！ errno=-11");
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(0, 3, units), 0);
  EXPECT_FALSE(units.contains("$v"));  // nothing written at the new place
}

}  // namespace
}  // namespace lx::chduprientory
