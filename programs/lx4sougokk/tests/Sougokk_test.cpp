// The older lending program: scanned user codes, the hand-off modes (lend in the nine-line form, return),
// and the list with its deletion marks, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QApplication>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtEndian>

#include "U_sougokk.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::sougokk {
namespace {

void Put(const QString& suitePath, const QStringList& lines) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  platform::SaveTextLines(suitePath, lines);
}
QStringList Lines(const QString& suitePath) {
  QStringList l;
  platform::LoadTextLines(suitePath, l);
  return l;
}
bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

TEST(SougokkRules, ScannedUserCodes) {
  struct Case {
    const char* scan;
    int kind;
    const char* id;
  } cases[] = {
      {"1123120045", 1, "1123120045"}, {"1120045", 1, "1123120045"}, {"988123", 2, "2123000123"},
      {"989007", 3, "3123000007"},     {"912045", 1, "1123120045"},  {"4123120045", 9, ""},
      {"12345", 8, ""},                {"812045", 8, ""},
  };
  for (const Case& c : cases) {
    const ScannedUser u = NormalizeUserCode(QString::fromLatin1(c.scan), QStringLiteral("123"));
    EXPECT_EQ(u.kind, c.kind) << c.scan;
    EXPECT_EQ(u.userId, QString::fromLatin1(c.id)) << c.scan;
  }
  QString id;
  EXPECT_EQ(CheckUserScan("12a4567", "123", id), -1);
  EXPECT_EQ(CheckUserScan("12345", "123", id), -2);
  EXPECT_EQ(CheckUserScan("988123", "123", id), 0);
  EXPECT_EQ(id, "2123000123");
  EXPECT_EQ(HandoffPath(4), "");
}

class SougokkForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 6, 10), QTime(10, 0)));
    Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1"});
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,5", "7,1", "9,1"});
    Put("\\LXBASEGYO\\LXI\\school.txt", {"0,123", "1,東小学校", "14,北グループ"});
    Put("\\LXBASEGYO\\KASIDASI\\S12\\1123120045", {"4,3", "5,2", "6,5", "7,山田　花子"});
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt", {"*3,20170601,6000000003,,消した本,,5:中央小,,",
                                            "4,20170605,6000000004,,ぐりとぐら,913.6,7:西小学校,20170710,20170624",
                                            "5,20170605,6000000005,,はじめてのおつかい,913,7:西小学校,20170710,20170624"});
    Put("\\LXBASEDAT\\SOUGO\\6000000004.txt", {"4", "20170605", "6000000004", "", "ぐりとぐら", "913.6",
                                               "7:西小学校", "20170710", "20170624"});
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Start(const QStringList& args) {
    program.arguments = args;
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));  // in front, as the program's start shows it
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CSougokk program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(SougokkForm, ModeTwoLendsInTheNineLineFormAndRefusesALentItem) {
  Put("C:\\LX4TMP\\sougo_uke.$$$", {"6000000004"});
  Start({"2"});
  EXPECT_EQ(form->Ltitle->text(), "ぐりとぐら");
  ASSERT_TRUE(form->SPkariuke->isVisible());
  ui::testing::Scan(form->Euserid2, "912045");
  EXPECT_EQ(form->Euserid2->text(), "1123120045");
  EXPECT_EQ(form->Luserinfo2->text(), "3年2組5席：山田　花子");
  ASSERT_TRUE(form->BkasiOK2->isEnabled());
  ui::testing::Click(form->BkasiOK2);
  EXPECT_EQ(Lines("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000004.txt"),
            (QStringList{"6000000004", "1", "0", "1123120045", "3年2組5席：山田　花子", "1", "20170710", "20170610",
                         "20170624"}));
  EXPECT_FALSE(Exists("C:\\LX4TMP\\sougo_uke.$$$"));

  // Started again for the same item, the loan on file is refused, not overwritten.
  form.reset();
  Put("C:\\LX4TMP\\sougo_uke.$$$", {"6000000004"});
  Start({"2"});
  ui::testing::Scan(form->Euserid2, "1123120045");
  ui::testing::Click(form->BkasiOK2);
  EXPECT_TRUE(BoxTexts().contains(kLentText));
  EXPECT_EQ(Lines("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000004.txt")[7], "20170610");
  EXPECT_TRUE(Exists("C:\\LX4TMP\\sougo_uke.$$$"));
  // A scan that is no user code is logged and emptied.
  ui::testing::Retype(form->Euserid2, QString());  // the last code deleted by hand
  ui::testing::Scan(form->Euserid2, "12345");
  EXPECT_EQ(form->Euserid2->text(), "");
}

// A school whose class table names its classes, as the settings programs write it: the pupil's class field
// "ひまわり" is class 4 of the table, and the lend counts under class 4 in the day's statistics (the integer
// of the text gave 0, a pupil counted as staff).
TEST_F(SougokkForm, TheClassOfALoanIsTheClassNumberOfTheUserFileWithAClassTableOfNames) {
  Put("\\LXBASEGYO\\LXI\\KUMI.csv", {"1,1組,", "2,2組,", "3,3組,", "4,ひまわり,"});
  Put("\\LXBASEGYO\\KASIDASI\\S12\\1123120046", {"4,3", "5,ひまわり", "6,6", "7,川口　一郎"});
  const QString ktoukei = platform::MapPath("\\LXBASEGYO\\KASITOUKEI\\2017\\Ktoukei");
  QDir().mkpath(QFileInfo(ktoukei).path());
  {
    QFile f(ktoukei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(373 * 13112, '\0'));
  }
  Put("C:\\LX4TMP\\sougo_uke.$$$", {"6000000004"});
  Start({"2"});
  ui::testing::Type(form->Euserid2, "1123120046");
  ui::testing::Enter(form->Euserid2);
  EXPECT_EQ(form->Luserinfo2->text(), "3年ひまわり組6席：川口　一郎");
  ASSERT_TRUE(form->BkasiOK2->isEnabled());
  ui::testing::Click(form->BkasiOK2);
  ASSERT_TRUE(Exists("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000004.txt"));
  QFile f(ktoukei);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray day = f.readAll().mid((165 - 1) * 13112, 13112);
  const auto skt = [&day](int klass) { return static_cast<int>(day.at(44 + 9 * 1188 + 2 * 99 + klass - 1)); };
  EXPECT_EQ(skt(4), 1);
  EXPECT_EQ(skt(1), 0);
  EXPECT_EQ(day.at(9 * 2), 0) << "not counted as staff";
}

TEST_F(SougokkForm, ModeThreeTakesTheItemBack) {
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000004.txt",
      {"6000000004", "1", "0", "1123120045", "3年2組5席：山田　花子", "1", "20170710", "20170601", "20170615"});
  Put("C:\\LX4TMP\\sougo_hen.$$$", {"6000000004"});
  platform::SetTestClock(QDateTime(QDate(2017, 6, 10), QTime(10, 11, 12)));
  Start({"3"});
  EXPECT_EQ(form->Luserid3->text(), "1123120045");
  ui::testing::Click(form->BhenOK2);
  EXPECT_FALSE(Exists("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000004.txt"));
  EXPECT_TRUE(Exists("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000004-20170610101112.txt"));
  EXPECT_FALSE(Exists("C:\\LX4TMP\\sougo_hen.$$$"));
}

TEST_F(SougokkForm, HandOffFilesThatNameNothingEndTheRun) {
  for (const QStringList& handoff : {QStringList{"../../LXBASEGYO/LXI/school"}, QStringList{}}) {
    script.Clear();
    Put("C:\\LX4TMP\\sougo_uke.$$$", handoff);
    Start({"2"});
    EXPECT_EQ(BoxTexts(), QStringList{kNoHandoffText});
    form.reset();
  }
  Start({"3"});  // no sougo_hen.$$$
  EXPECT_TRUE(BoxTexts().contains(kNoHandoffText));
}

TEST_F(SougokkForm, TheListDeletesMarkedLinesAndKeepsDeletedOnes) {
  Start({});
  ASSERT_EQ(form->listed().size(), 2);
  EXPECT_EQ(form->SGdata->item(0, 4)->text(), "ぐりとぐら");
  ui::testing::Click(form->CBdelmode);
  ASSERT_TRUE(form->CBdelmode->isChecked());
  ui::testing::ClickCell(form->SGdata, 1, 0);
  EXPECT_EQ(form->SGdata->item(1, 19)->text(), "*");
  script.Push(ui::Answer::Yes);
  ui::testing::Click(form->BBdel);
  EXPECT_EQ(Lines("\\LXBASEDAT\\SOUGO\\KARIUKE.txt"),
            (QStringList{"*3,20170601,6000000003,,消した本,,5:中央小,,",
                         "4,20170605,6000000004,,ぐりとぐら,913.6,7:西小学校,20170710,20170624"}));
  EXPECT_EQ(form->listed().size(), 1);
}

// The list opens with the focus in the grid a person picks rows from (not on the check box 削除選択,
// which a key would tick), and every column past the headed ones is headed empty, not with Qt's numbers.
TEST_F(SougokkForm, TheListStartsInTheGridUnderHeadingsOfItsOwn) {
  Start({});
  EXPECT_EQ(QApplication::focusWidget(), form->SGdata)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
  for (int c = 0; c < form->SGdata->columnCount(); ++c) {
    const QTableWidgetItem* heading = form->SGdata->horizontalHeaderItem(c);
    EXPECT_NE(heading, nullptr) << "column " << c << " under Qt's number";
  }
}

// A hyphenated ISBN-13, the partner school and the lending state with the longest name the user index keeps
// read whole in the list.
TEST_F(SougokkForm, TheListShowsItsValuesWhole) {
  Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt",
      {"4,20170605,6000000004,978-4-8340-0082-0,本,913.6,102:みどり市立ひがし小学校,20170710,20170624"});
  Put("\\LXBASEGYO\\KASIDASI\\S12\\1123120045", {"4,3", "5,2", "6,5", "7,勘解由小路五百旗頭院　寿限無寿限無五劫擦切"});
  QByteArray record(32, '\0');
  record[0] = 1;
  record[3] = 1;
  qToLittleEndian<qint64>(1123120045, record.data() + 8);
  QDir().mkpath(platform::MapPath("\\LXBASEDAT\\KASIDASI"));
  QFile kasi(platform::MapPath("\\LXBASEDAT\\KASIDASI\\SOUGO_0"));
  ASSERT_TRUE(kasi.open(QIODevice::WriteOnly));
  kasi.write(record);
  kasi.close();
  Start({});
  ASSERT_EQ(form->SGdata->item(0, 12)->text(), "貸出中：3年2組5席 勘解由小路五百旗頭院　寿限無寿限無五劫擦切");
  EXPECT_EQ(ui::CutCells(*form).join('\n').toStdString(), "");
}

// The menu: the two items without an action are greyed; the download logs 208888 while the start line is 207's.
TEST_F(SougokkForm, TheMenuDownloadIsLoggedUnderTheProgramsOwnCode) {
  Put("\\LXBASEGYO\\LXI\\logenv.txt", {"0,2", "207,x,11111111,2"});
  qputenv("LX_OPENER", "/bin/true");
  Start({});
  QHash<QString, QAction*> items;
  for (QAction* top : form->menuBar()->actions())
    if (top->menu())
      for (QAction* a : top->menu()->actions()) items.insert(a->text(), a);
  for (const char* idle : {"借受資料一括処理", "ソート"}) {
    ASSERT_TRUE(items.contains(QString::fromUtf8(idle))) << idle;
    EXPECT_FALSE(items[QString::fromUtf8(idle)]->isEnabled());
  }
  // The help items by their names: N4 manual, N6 version, N11 download.
  const struct {
    const char* name;
    const char* caption;
  } help[] = {{"N4", "WEBマニュアルを見る"}, {"N6", "バージョン情報"}, {"N11", "このメニューの最新版をダウンロードする"}};
  for (const auto& h : help) {
    const QList<QAction*> named = form->findChildren<QAction*>(QLatin1String(h.name));
    ASSERT_EQ(named.size(), 1) << h.name;
    EXPECT_EQ(named[0]->text(), QString::fromUtf8(h.caption)) << h.name;
  }
  ASSERT_TRUE(items.contains("このメニューの最新版をダウンロードする"));
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ui::testing::ChooseMenu(items["このメニューの最新版をダウンロードする"]);
  QFile log(platform::MapPath("\\LXBASEGYO\\LXLGS\\20170610.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = platform::Decode(log.readAll(), platform::Encoding::Cp932);
  EXPECT_TRUE(text.contains(",207,起動,207001,")) << text.toStdString();
  EXPECT_TRUE(text.contains(",アップデート実行,208888,")) << text.toStdString();
  qunsetenv("LX_OPENER");
}

}  // namespace
}  // namespace lx::sougokk
