// The discarding windows, headless with scripted boxes, and the program run unattended.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "HaikiFiles.h"
#include "U_help.h"
#include "U_kobetu.h"
#include "U_rireki.h"
#include "U_zhaiki.h"
#include "frame/HaitaLock.h"
#include "frame/tests/DayLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "store/registration/HukuhonGroups.h"
#include "tests/ZhaikiFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::zhaiki {
namespace {

using namespace lx::zhaiki::testing;
using ui::testing::Child;
using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::Scan;
using ui::testing::Retype;

class ZhaikiForms : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 4, 5), QTime(10, 0)));
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n19,0\r\n49,0\r\n");
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,5\r\n7,1\r\n9,1\r\n");
    Put(kHelpFlagPath, "lx4zhaiki_helpdialog\r\n");
    PutLines(kHimokuPath, {"1,図書費", "2,消耗品", "3,寄贈"});
    session = LockedSession();
    AddItem(session, 101, 0, 1, Basic(101, "はらぺこ", "913.6"), Holding(101, "913"));
    AddItem(session, 102, 0, 2, Basic(102, "ぐりとぐら", "E"), Holding(102, "E", ",$R12,$r3"));
    AddItem(session, 103, 0, 3, Basic(103, "ことわざ", "C"), Holding(103, "C"));
    PutLines(store::HukubasePath(12), store::NewHukubaseLines(12, "", "", "ぐりとぐら", ""));
    PutLines(store::HukuhonPath(12), {"a,12", "b,0", "c,0", "d,0", "e,0", "3,102,0,2,1,0,0"});
  }
  void TearDown() override { platform::ClearTestClock(); }
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
};

// A text typed into a field and ended with Enter, as a scanner or the keyboard ends it.
void TypeAndEnter(QLineEdit* field, const QString& text) {
  Retype(field, text);
  ui::testing::Enter(field);
  QCoreApplication::processEvents();
}

QStringList Items(const QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

TEST_F(ZhaikiForms, PrepareAListPrintDocumentsAndDiscardInBulk) {
  CZhaiki program;
  TMainForm form(program);
  EXPECT_EQ(form.windowTitle(), "LXBASEV4・蔵書廃棄・破棄");
  EXPECT_EQ(program.today.defaultName, "HK20170405");
  EXPECT_EQ(Read(HaikiToukeiPath()).size(), kToukeiFileSize);  // made at start
  form.show();
  QCoreApplication::processEvents();
  // Step 1: its bar opened, the reason and way chosen, the date typed.
  Click(Child(&form, "PriyuuBar"));
  ASSERT_TRUE(form.Priyuu.open);
  Choose(Child<QComboBox>(&form, "CBhaikiriyuu"), 1);
  Choose(Child<QComboBox>(&form, "CBhaikisyori"), 0);
  Retype(Child(&form, "Ehaikidate"), "2017/3/31");
  Click(Child(&form, "BriyuuOK"));
  EXPECT_EQ(form.Priyuu.head->text(), "廃棄理由と期日：旧版/自館で破棄/2017/3/31");
  EXPECT_TRUE(form.Psiryou.open);
  // Step 2: one number scanned as ten digits, then a range; an unknown number is refused.
  auto* first = Child<QLineEdit>(&form, "Estznum");
  Scan(first, "1234000101");
  EXPECT_EQ(form.Ltitle->text(), "はらぺこ");
  TypeAndEnter(first, "101");
  TypeAndEnter(Child<QLineEdit>(&form, "Eedznum"), "103");
  Click(Child(&form, "Bhani"));
  EXPECT_EQ(Items(form.LBsiryou), QStringList({"000101", "000102", "000103"}));
  script.Push(ui::Answer::OK);
  Scan(first, "999");
  EXPECT_EQ(script.boxes().last().text, "不正な資料です！");
  Click(Child(&form, "BsiryouOK"));
  EXPECT_EQ(form.Psiryou.head->text(), "廃棄資料一覧：　廃棄資料数　3");
  // Step 3: a typed name with a separator is refused; the default name is taken.
  script.Push(ui::Answer::OK);
  TypeAndEnter(Child<QLineEdit>(&form, "Ehaikifile"), "../x");
  EXPECT_EQ(form.chosenFile(), QString());
  Click(Child(&form, "Bfilename"));
  EXPECT_EQ(form.chosenFile(), "HK20170405.hik");
  Click(Child(&form, "BfileOK"));
  EXPECT_EQ(Read("\\LXBASEDAT\\廃棄\\HK20170405.hik"),
            platform::ToCp932("1,旧版,0,自館で破棄,2017/3/31\r\n000101\r\n000102\r\n000103\r\n"));
  EXPECT_TRUE(form.Psakusei.open);
  EXPECT_EQ(Items(form.LBselsiryou), QStringList({"000101", "000102", "000103"}));
  // Step 4: the documents, then the run.
  qputenv("LX_SPREADSHEET", "/bin/true");
  Click(Child(&form, "CBpre"));
  ASSERT_TRUE(form.CBpre->isChecked());
  script.Push(ui::Answer::OK);  // the workbook is not there
  Click(Child(&form, "Bukagai"));
  EXPECT_EQ(Read("C:\\LX4FPTMP\\lxfphaikidata1.$$$"),
            platform::ToCp932("0,1,2017.4.5\r\n0,101,,はらぺこ,913.6,3,2016.4.12\r\n1,102,,ぐりとぐら,E,3,2016.4.12\r\n"
                              "2,103,,ことわざ,C,3,2016.4.12\r\n"));
  EXPECT_EQ(platform::FromCp932(Read("C:\\LX4FPTMP\\lxfphaikidata2.$$$")).toStdString(),
            QString::fromUtf8("0,1,2017.4.5\r\n2017/3/31,旧版,自館で破棄,3\r\n9:文学,1,分類不明,2,\r\n"
                              "3:寄贈,3,\r\n2016,3,\r\n").toStdString());
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(Child(&form, "Bhaiki"));
  EXPECT_EQ(script.boxes().last().text, "3 件廃棄しました。");
  EXPECT_EQ(Items(form.LBselsiryou), QStringList({"*000101", "*000102", "*000103"}));
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 3 * kHozonRecordSize);
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.bunrui[9], 1);
  EXPECT_EQ(t.bunrui[7], 2);  // "E" and, in the bulk discard, "C"
  QStringList group;
  platform::LoadTextLines(store::HukuhonPath(12), group);
  EXPECT_EQ(group.size(), 5);
  // A second run passes over the marked entries and discards nothing.
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(Child(&form, "Bhaiki"));
  EXPECT_EQ(script.boxes().last().text, "0 件廃棄しました。");
  // The documents pass over them too: nothing left to print.
  script.Push(ui::Answer::OK);
  Click(Child(&form, "Bukagai"));
  EXPECT_EQ(script.boxes().last().text, "仮ファイルを出力できませんでした！");
  const QByteArray log = Read("\\LXBASEGYO\\LXLGS\\20170405.log");
  for (const char* code : {",104001,", ",104004,", ",104007,"}) EXPECT_TRUE(log.contains(code)) << code;
}

// A first line of fewer than five pieces sets the fields of the pieces it has and leaves the others as they
// were (a reason or process index outside 0-3 puts the next piece in as typed text, when there is one).
TEST_F(ZhaikiForms, AShortHeaderSetsTheFieldsOfItsPiecesOnly) {
  CZhaiki program;
  TMainForm form(program);
  const QString before = QStringLiteral("1,旧版,0,自館で破棄,2017/1/1");
  PutLines("\\LXBASEDAT\\廃棄\\full.hik", {before});
  const struct {
    const char* header;
    const char* fields;  // the header the fields give afterwards
  } cases[] = {{"", "1,旧版,0,自館で破棄,2017/1/1"},
               {"9", "1,旧版,0,自館で破棄,2017/1/1"},
               {"2", "2,所在不明,0,自館で破棄,2017/1/1"},
               {"9,私の理由", "-1,私の理由,0,自館で破棄,2017/1/1"},
               {"1,旧版,3", "1,旧版,3,その他,2017/1/1"},
               {"0,x,7,寄付", "0,破損・修復不能,-1,寄付,2017/1/1"}};
  for (const auto& c : cases) {
    ASSERT_EQ(form.LoadYotei("full.hik"), 0);
    ASSERT_EQ(BuildYoteiHeader(form.CurrentHeader()), before);
    PutLines("\\LXBASEDAT\\廃棄\\short.hik", {QString::fromUtf8(c.header), "000101"});
    EXPECT_EQ(form.LoadYotei("short.hik"), 1) << c.header;
    EXPECT_EQ(BuildYoteiHeader(form.CurrentHeader()), QString::fromUtf8(c.fields)) << c.header;
  }
  EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(ZhaikiForms, LoadingABadListAndTheDateChecks) {
  PutLines("\\LXBASEDAT\\廃棄\\ok.hik", {"1,旧版,0,自館で破棄,2017/4", "000101", "abc", "000102"});
  CZhaiki program;
  TMainForm form(program);
  EXPECT_EQ(form.LBhaikifile->count(), 1);
  EXPECT_EQ(form.LoadYotei("ok.hik"), 3);
  EXPECT_EQ(form.CBhaikiriyuu->currentIndex(), 1);
  // The file list is in the file step, which opens after the materials step.
  form.show();
  QCoreApplication::processEvents();
  Click(Child(&form, "PsiryouBar"));
  TypeAndEnter(Child<QLineEdit>(&form, "Estznum"), "101");
  Click(Child(&form, "BsiryouOK"));
  ASSERT_TRUE(form.LBhaikifile->isVisible());
  const auto ok = form.LBhaikifile->findItems("ok.hik", Qt::MatchExactly);
  ASSERT_EQ(ok.size(), 1);
  ClickCell(Child<QListWidget>(&form, "LBhaikifile"), form.LBhaikifile->row(ok.first()));
  Click(Child(&form, "BfileOK"));
  script.Push(ui::Answer::OK);
  Click(Child(&form, "Bhaiki"));
  EXPECT_EQ(script.boxes().last().text, "廃棄年月日が不正です！");
  // A line that is no material number ends the run there with the conversion error, without the closing
  // message and log line; the entries before it are discarded, those after it are not.
  Click(Child(&form, "PriyuuBar"));  // back to the first step for the date
  Retype(form.Ehaikidate, "2017/4/1");
  Click(Child(&form, "PriyuuBar"));
  const qsizetype boxes = script.boxes().size();
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(Child(&form, "Bhaiki"));
  ASSERT_EQ(script.boxes().size(), boxes + 2);
  EXPECT_EQ(script.boxes().last().text, "'abc' は整数ではありません。");
  EXPECT_EQ(Items(form.LBselsiryou), QStringList({"*000101", "abc", "000102"}));
  EXPECT_FALSE(Read("\\LXBASEGYO\\LXLGS\\20170405.log").contains(",104007,"));
}

// The tester's run: a range of which one item is lent and one reserved. Those two stay in the collection and
// are named, the others are discarded, and the count says so.
TEST_F(ZhaikiForms, ABulkRunLeavesTheLentAndReservedItemsAndNamesThem) {
  AddItem(session, 104, 0, 4, Basic(104, "みどり", "4"), Holding(104, "4"));
  PutKasi(0, 2, 1, 0);
  PutKasi(0, 3, 0, 1);
  PutLines("\\LXBASEDAT\\廃棄\\run.hik", {"1,旧版,0,自館で破棄,2017/3/31", "000101", "000102", "000103", "000104"});
  CZhaiki program;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  Click(Child(&form, "PsiryouBar"));
  TypeAndEnter(Child<QLineEdit>(&form, "Estznum"), "101");
  Click(Child(&form, "BsiryouOK"));
  ClickCell(Child<QListWidget>(&form, "LBhaikifile"), 0);
  Click(Child(&form, "BfileOK"));
  const qsizetype boxes = script.boxes().size();
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK).Push(ui::Answer::OK);
  Click(Child(&form, "Bhaiki"));
  ASSERT_EQ(script.boxes().size(), boxes + 3);
  EXPECT_EQ(script.boxes()[boxes + 1].text, "貸出中・予約中の資料は廃棄しませんでした！\n000102：貸出中\n000103：予約中");
  EXPECT_EQ(script.boxes().last().text, "2 件廃棄しました。");
  EXPECT_EQ(Items(form.LBselsiryou), QStringList({"*000101", "000102", "000103", "*000104"}));
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 2 * kHozonRecordSize);
  for (int n : {102, 103}) {
    DiscardItem kept;
    EXPECT_EQ(ReadZentoryEntry(n, kept), 0) << n;
    EXPECT_EQ(kept.state, 1) << n;
  }
  EXPECT_TRUE(Read("\\LXBASEGYO\\LXLGS\\20170405.log").contains(",104024,"));
}

// An item the operator stops after a failed write, whose archive line cannot be taken back while another
// terminal keeps the archive's lock: the run names it at its end and logs it.
TEST_F(ZhaikiForms, ABulkRunNamesAnItemWhoseArchiveLineCannotBeTakenBack) {
  PutLines("\\LXBASEDAT\\廃棄\\run.hik", {"1,旧版,0,自館で破棄,2017/3/31", "000101"});
  CZhaiki program;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ClickCell(Child<QListWidget>(&form, "LBhaikifile"), 0);
  Click(Child(&form, "BfileOK"));
  // Terminal 2 keeps the record book's lock, then, once the record book's wait has failed, the archive's.
  frame::Session other = LockedSession();
  other.terminalNumber = 2;
  std::optional<frame::ScopedHaitaLock> kept;
  kept.emplace(other, kHaikiKirokuLock, frame::kLockFull);
  bool archiveKept = false;
  program.session.lockWait = 0;
  program.session.lockWaitIndicator = [&](bool waiting) {
    if (waiting || archiveKept) return;
    kept.emplace(other, kHaikiHozonLock, frame::kLockFull);
    archiveKept = true;
  };
  const qsizetype boxes = script.boxes().size();
  script.Push(ui::Answer::Yes).Push(ui::Answer::No).Push(ui::Answer::OK).Push(ui::Answer::OK);
  Click(Child(&form, "Bhaiki"));
  ASSERT_EQ(script.boxes().size(), boxes + 4);
  EXPECT_EQ(script.boxes()[boxes + 1].text, "廃棄記録データを記録できませんでした！\n廃棄処理を実行してよろしいか？");
  EXPECT_EQ(script.boxes()[boxes + 2].text, "廃棄しなかった資料の廃棄データを取り消せませんでした！\n000101：廃棄保存");
  EXPECT_EQ(script.boxes().last().text, "0 件廃棄しました。");
  EXPECT_EQ(Read(HaikiHozonPath()).size(), kHozonRecordSize);  // the line the archive still holds
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2016, t), 0);
  EXPECT_EQ(t.riyuu[1], 0);  // the count taken back
  EXPECT_TRUE(Read("\\LXBASEGYO\\LXLGS\\20170405.log").contains(",104025,"));
  program.session.lockWaitIndicator = nullptr;
}

TEST_F(ZhaikiForms, SimpleDiscardDestroyAndWithdrawInTheDialog) {
  CZhaiki program;
  TMainForm form(program);
  TKobetuDialog& d = *form.KobetuDialog;
  ASSERT_TRUE(ui::testing::ShowActive(&form));
  // The dialog opened from its menu item, worked once its activation has reset it, and left with Escape.
  const auto inDialogOf = [&](const char* item, const std::function<void()>& steps) {
    ui::FormEvents* events = ui::FormEvents::Of(&d);
    const int before = events->activations();
    ui::testing::InDialog(&d, [&] { ui::testing::ChooseMenu(Child<QAction>(&form, item)); }, [&] {
      ui::testing::Until([&] { return events->activations() > before; });
      steps();
    });
    EXPECT_FALSE(d.isVisible());
  };
  // 101 on loan: neither the simple discard nor the destroy with a move takes it, and each says why.
  PutKasi(0, 1, 1, 0);
  inDialogOf("N11", [&] {
    Scan(d.Ebar, "101");
    Choose(d.CBriyuu, 0);
    Choose(d.CBsyori, 2);
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BhaikiOK);
    EXPECT_EQ(script.boxes().last().text, "この資料は貸出中のため廃棄できません！zn=000101");
  });
  inDialogOf("N8", [&] {
    Scan(d.Ebar, "101");
    Scan(d.Eidounum, "500");
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BhakiidouOK);
    EXPECT_EQ(script.boxes().last().text, "この資料は貸出中のため破棄できません！zn=000101");
  });
  DiscardItem stays;
  EXPECT_EQ(ReadZentoryEntry(101, stays), 0);
  EXPECT_EQ(ReadZentoryEntry(500, stays), -3);
  EXPECT_FALSE(Exists(HaikiHozonPath()));
  PutKasi(0, 1, 0, 0);  // returned
  // Simple discard of the copy: its own header, its group line removed, class C counted under 10.
  inDialogOf("N11", [&] {
    EXPECT_EQ(d.Ehaikinendo->text(), "2017");
    Scan(d.Ebar, "102");
    EXPECT_FALSE(d.Lhukuhon->isHidden());
    EXPECT_TRUE(d.BhaikiOK->isEnabled());
    Choose(d.CBriyuu, 0);
    Choose(d.CBsyori, 2);
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BhaikiOK);
    EXPECT_EQ(script.boxes().last().text, "1 件廃棄しました。");
    QList<QString> archive;
    ReadHaikiHozonFile(archive);
    ASSERT_EQ(archive.size(), 1);
    EXPECT_TRUE(archive[0].startsWith("$n0_破損・修復不能_2_他所に寄贈_2017.4.5,$v102,"));
    QStringList group;
    platform::LoadTextLines(store::HukuhonPath(12), group);
    EXPECT_EQ(group.size(), 5);
    // A second item in the same opening needs the year again.
    Scan(d.Ebar, "103");
    script.Push(ui::Answer::OK);
    Click(d.BhaikiOK);
    EXPECT_EQ(script.boxes().last().text, "廃棄年度が不正です！");
    Click(d.Bhaikitoday);
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BhaikiOK);
  });
  HaikiToukeiRecord t;
  ASSERT_EQ(ReadHaikiToukeiRecord(2017, t), 0);
  EXPECT_EQ(t.bunrui[10], 1);
  EXPECT_EQ(t.bunrui[7], 1);
  EXPECT_EQ(t.riyuu[0], 2);
  EXPECT_EQ(t.syori[2], 2);

  // Withdraw 101 and back.
  inDialogOf("N12", [&] {
    Scan(d.Ebar, "101");
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BzyosekiOK);
    EXPECT_EQ(script.boxes()[script.boxes().size() - 2].caption, "除籍の確認");
    Scan(d.Ebar, "101");
    EXPECT_EQ(d.Lstate->text(), "除籍");
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BzyosekiOK);
    EXPECT_EQ(script.boxes()[script.boxes().size() - 2].caption, "除籍の解除確認");
  });
  EXPECT_EQ(Read(store::ZentoryPath(0)).at(100 * 8 + 4), char(1));

  // Destroy 101 with a move to 500: a registered destination is refused, a changed one must be checked.
  inDialogOf("N8", [&] {
    Scan(d.Ebar, "101");
    script.Push(ui::Answer::OK);
    AddItem(session, 104, 0, 4, Basic(104, "別の本", "4"), Holding(104, "4"));
    Scan(d.Eidounum, "104");
    EXPECT_EQ(script.boxes().last().text, "既登録の番号です！");
    EXPECT_FALSE(d.BhakiidouOK->isEnabled());
    // The refused number stays in its field, selected: the next scan replaces it.
    EXPECT_EQ(d.Eidounum->text(), "104");
    Scan(d.Eidounum, "500");
    EXPECT_EQ(d.Eidounum->text(), "500");
    EXPECT_EQ(d.Lidoudata->text(), "未登録の資料です。");
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BhakiidouOK);
    EXPECT_EQ(script.boxes().last().text, "1 件破棄しました。");
    DiscardItem moved;
    ASSERT_EQ(LookupDiscardItem(500, moved), 0);
    EXPECT_EQ(moved.title, "はらぺこ");
    DiscardItem gone;
    EXPECT_EQ(ReadZentoryEntry(101, gone), -3);
    EXPECT_EQ(gone.state, 4);
    // Destroy 500 without a move: its records are marked.
    Scan(d.Ebar, "500");
    Click(d.BidouNO);
    script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
    Click(d.BhakiidouOK);
    EXPECT_EQ(script.boxes().last().text, "1 件破棄しました。");
  });
  QString units;
  store::ReadLsyosiRecord(0, 1, units);
  EXPECT_TRUE(units.contains(",$U9"));
  // Destroy writes nothing into the discard files.
  QList<QString> archive;
  ReadHaikiHozonFile(archive);
  EXPECT_EQ(archive.size(), 2);
}

// The program run unattended: the start line, then a bulk discard of a prepared list.
TEST_F(ZhaikiForms, UnattendedBulkDiscardOfAPreparedList) {
  platform::ClearTestClock();
  PutLines("\\LXBASEDAT\\廃棄\\spring.hik", {"1,旧版,0,自館で破棄,2017/3/31", "000101", "000103"});
  QTemporaryDir dir;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4zhaiki");
  ASSERT_TRUE(QFile::exists(exe));
  QFile input(dir.path() + "/input.txt");
  ASSERT_TRUE(input.open(QIODevice::WriteOnly));
  // As a person goes: the materials step (a material keyed, then its OK) opens the file step with its list.
  input.write("click PsiryouBar\ntype Estznum 101\nkey Estznum Enter\nclick BsiryouOK\n"
              "row LBhaikifile 0\nclick BfileOK\nclick Bhaiki\nwait 300\nshow LBselsiryou 0\nclose\n");
  input.close();
  QFile answers(dir.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("Yes\nOK\n");
  answers.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_INPUT", dir.path() + "/input.txt");
  env.insert("LX_UI_ANSWERS", dir.path() + "/answers.txt");
  env.insert("LX_UI_LOG", dir.path() + "/ui.log");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  QFile uiLog(dir.path() + "/ui.log");
  ASSERT_TRUE(uiLog.open(QIODevice::ReadOnly));
  const QString shown = QString::fromUtf8(uiLog.readAll());
  EXPECT_TRUE(shown.contains("2 件廃棄しました。")) << shown.toStdString();
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 2 * kHozonRecordSize);
  EXPECT_TRUE(frame::test::OpLogSinceStart().contains(",104001,"));
}

TEST_F(ZhaikiForms, EnterInTheItemAndHistoryDialogsFieldsPressesNoButton) {
  CZhaiki program;
  TMainForm form(program);
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter({form.KobetuDialog, form.RirekiDialog});
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

// The help menu top down: about, manual, download, the window submenu, the update notes, version; the
// window items with their hints.
TEST_F(ZhaikiForms, HelpMenuItemsInTheirOrder) {
  CZhaiki program;
  TMainForm form(program);
  const QMenu* help = form.findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N4 このメニューについて", "Web1 Webマニュアルを見る", "N13 このメニューの最新版をダウンロードする",
                         "Mwindow 起動時のウィンドウ表示", "  N16 オリジナルに戻す", "  N17 終了時の状態を保存",
                         "N18 このメニューの更新情報", "N6 バージョン情報"}));
  EXPECT_EQ(help->findChild<QAction*>(QStringLiteral("N16"))->statusTip(), "ウィンドウサイズを規定値に戻します。");
  EXPECT_EQ(help->findChild<QAction*>(QStringLiteral("N17"))->toolTip(), "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
}

}  // namespace
}  // namespace lx::zhaiki
