// The lending statistics window and the other-years dialog, headless with scripted boxes over hand-built
// statistics, lending and user files; the report lines; the program run unattended.
#include <gtest/gtest.h>

#include "ui/tests/Events.h"
#include "ui/CutText.h"
#include "ui/WindowChecks.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include "windows/lendingviews/StatisticsGrids.h"
#include "StatisticsReport.h"
#include "U_ktoukei.h"
#include "U_tanendo.h"
#include "platform/Clock.h"
#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/SystemInfo.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/LendingStatistics.h"
#include "ui/ClickLabel.h"
#include "ui/Gestures.h"
#include "ui/Script.h"

namespace lx::ktoukei {
namespace {

using namespace store::lending;
using namespace lendingviews;

using lx::ui::testing::Child;
using lx::ui::testing::Choose;
using lx::ui::testing::ChooseMenu;
using lx::ui::testing::ChoosePage;
using lx::ui::testing::ChoosePageOf;
using lx::ui::testing::Click;
using lx::ui::testing::ClickCell;
using lx::ui::testing::ClickDate;
using lx::ui::testing::Enter;
using lx::ui::testing::InDialog;
using lx::ui::testing::PageTo;
using lx::ui::testing::Retype;
using lx::ui::testing::Scan;
using lx::ui::testing::ShowStarted;
using lx::ui::testing::TypeInCell;
using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
void Put16(QByteArray& b, int off, int v) { qToLittleEndian<qint16>(qint16(v), b.data() + off); }
void Put32(QByteArray& b, int off, qint32 v) { qToLittleEndian<qint32>(v, b.data() + off); }
int Get16(const QByteArray& b, int off) { return qFromLittleEndian<qint16>(b.constData() + off); }

// A school of 3 grades and 4 classes in school year 2016 (today 2017/3/15), with statistics, lending
// records, titles and users.
void School() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,123", "1,青葉小学校", "2,3", "3,4"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,3", "19,0", "49,0"}));
  QByteArray info(kKasiinfoSize, '\0');
  Put32(info, 0, 500);
  Put16(info, 4, 12);
  Put16(info, 6, 2);
  Put16(info, 8, 120);
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016", info);
  QByteArray k(kKtoukeiRecords * kKtkSize, '\0');
  k[97 * kKtkSize + ktk::SktOffset(9, 1, 2)] = 4;    // 5 April, grade 1 class 2, literature
  k[122 * kKtkSize + ktk::SktOffset(4, 1, 1)] = 1;   // 30 April
  k[124 * kKtkSize + ktk::SktOffset(4, 1, 1)] = 7;   // 1 May
  k[(66 - 1) * kKtkSize + ktk::SktOffset(0, 1, 3)] = 2;  // 4 March
  Put16(k, (66 - 1) * kKtkSize + 2 * 0, 3);          // staff
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei", k);
  // Items 101 (place 0/1) and 102 (0/2).
  QByteArray z(8000, '\0');
  for (int s = 0; s < 1000; ++s) Put16(z, s * 8, -1), Put16(z, s * 8 + 2, -1);
  Put16(z, 100 * 8, 0), Put16(z, 100 * 8 + 2, 1), z[100 * 8 + 4] = 1;
  Put16(z, 101 * 8, 0), Put16(z, 101 * 8 + 2, 2), z[101 * 8 + 4] = 1;
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", z);
  QByteArray sent(4000, '\0');
  Put32(sent, 4, 101);
  Put32(sent, 8, 102);
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", sent);
  QByteArray bs(1000 * 4096, '\0');
  for (auto [r, text] : {std::pair{1, QStringLiteral("0000/0001,$v101,$T1はらぺこあおむし,$$")},
                         std::pair{2, QStringLiteral("0000/0002,$v102,$T1ぐりとぐら,$$")}}) {
    const QByteArray u = platform::ToUtf16Le(text);
    bs.replace(r * 4096, u.size(), u);
  }
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", bs);
  QByteArray kasi(1001 * 32, '\0');
  Put16(kasi, 1 * 32 + 4, 9);
  Put16(kasi, 1 * 32 + 6, 2);
  Put32(kasi, 1 * 32 + 24, 20170301);
  Put16(kasi, 2 * 32 + 4, 5);
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", kasi);
  QByteArray ttk(12000, '\0');
  ttk[1 * 12 + 3] = 2;  // April
  ttk[1 * 12 + 2] = 1;  // March
  ttk[2 * 12 + 4] = 6;  // May
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0", ttk);
  QByteArray u(2001 * 512, '\0');
  Put16(u, 7 * 512, 30);
  Put16(u, 7 * 512 + 2 * (12 * 1 + 5), 4);  // May, grade 1
  Put("\\LXBASEGYO\\KASIDASI\\S16\\userkasi.lxi", u);
  Put("\\LXBASEGYO\\KASIDASI\\S16\\1123160007", Crlf({"0,1123160007", "4,1", "5,2", "6,7", "7,勘解由小路五百旗頭院　寿限無寿限無五劫擦切"}));
}

class KtoukeiForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 3, 15), QTime(9, 0)));
    qputenv("LX_SPREADSHEET", "/bin/true");
    School();
    Start();
  }
  void Start() {
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ShowStarted(form.get()));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  static QString Cell(QTableWidget* g, int row, int col) { return CellText(g, row, col); }
  QString LastBox() const { return script.boxes().isEmpty() ? QString() : script.boxes().last().text; }
  // The menu item of that name chosen through the menu bar.
  void Menu(const char* name) { ChooseMenu(Child<QAction>(form.get(), QString::fromLatin1(name))); }
  // A number typed over a field's text and Enter pressed.
  static void TypeEnter(QLineEdit* field, const QString& text) {
    Retype(field, text);
    Enter(field);
  }
  platform::TestRoots roots;
  ui::TestScript script;
  CKtoukei program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(KtoukeiForm, StartShowsTotalsTablesAndRankings) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・貸出統計");
  EXPECT_EQ(QApplication::focusWidget(), form->CBcmonth);  // not the totals, which are typed only to correct them
  EXPECT_EQ(program.dates.schoolYear, 2016);
  EXPECT_EQ(form->Ltyear->text(), "2017");
  EXPECT_EQ(form->CBcmonth->currentIndex(), 12);  // March
  EXPECT_EQ(form->Etkasirui->text(), "500");
  EXPECT_EQ(form->Enkasirui->text(), "120");
  EXPECT_EQ(form->Eckasinum->text(), "12");
  EXPECT_EQ(form->Lschool->text(), "123：青葉小学校");
  ASSERT_EQ(form->CBcuser->count(), 7);
  EXPECT_EQ(form->CBcuser->currentText(), "1 年");
  EXPECT_EQ(form->LoverF->text(), "制限しない");
  EXPECT_TRUE(form->N17->isChecked());
  // March, grade 1: class 3 has two loans of class group 0.
  EXPECT_EQ(Cell(form->SGctoukei, 0, 1), "0:総記");
  EXPECT_EQ(Cell(form->SGctoukei, 3, 0), "3 組");
  EXPECT_EQ(Cell(form->SGctoukei, 3, 1), "2");
  EXPECT_EQ(Cell(form->SGctoukei, 5, 0), "");
  EXPECT_EQ(form->LkasiGK->text(), "2");
  // The whole year for all users.
  Choose(form->CBcmonth, 0);
  Choose(form->CBcuser, 0);
  EXPECT_EQ(Cell(form->SGctoukei, 1, 0), " 全体");
  EXPECT_EQ(Cell(form->SGctoukei, 1, 1), "5");
  EXPECT_EQ(Cell(form->SGctoukei, 1, 5), "8");
  EXPECT_EQ(Cell(form->SGctoukei, 1, 12), "17");
  // Title rankings: times lent, and this year's counters.
  EXPECT_EQ(Cell(form->SGtuusan, 1, 2), " はらぺこあおむし");
  EXPECT_EQ(Cell(form->SGtuusan, 1, 3), "9");
  EXPECT_EQ(Cell(form->SGtuusan, 2, 1), "102");
  EXPECT_EQ(Cell(form->SGtnendo, 1, 1), "102");
  EXPECT_EQ(Cell(form->SGtnendo, 1, 3), "6");
  ChoosePageOf(form->CBtmonth);
  Choose(form->CBtmonth, 12);  // March
  EXPECT_EQ(Cell(form->SGtnendo, 1, 1), "101");
  EXPECT_EQ(Cell(form->SGtnendo, 2, 0), "");
  // User page: the school year of grade 1, by the school year's loans.
  EXPECT_EQ(Cell(form->SGktoukei, 1, 1), " 1123160007");
  EXPECT_EQ(Cell(form->SGktoukei, 1, 2), " 1年2組7席");
  EXPECT_EQ(Cell(form->SGktoukei, 1, 4), " 4");
  ChoosePageOf(form->CBkmonth);
  // The longest name the user index keeps reads whole.
  EXPECT_FALSE(ui::CutCells(*form).join("\n").contains("SGktoukei:column 3\t")) << ui::CutCells(*form).join("\n").toStdString();
  Choose(form->CBkmonth, 0);  // all time
  EXPECT_EQ(form->period, 99);
  EXPECT_EQ(Cell(form->SGktoukei, 1, 4), " 30");
  Choose(form->CBkmonth, 13);
  EXPECT_EQ(form->period, 3);
  EXPECT_EQ(Cell(form->SGktoukei, 1, 1), "");
}

// The calendar and the update notes open in front of the window as windows of their own: they cover none of the
// class table.
TEST_F(KtoukeiForm, TheCalendarAndTheNotesLieOverNothing) {
  Click(form->Bclhani);
  Menu("N21");
  ASSERT_TRUE(form->Pcal->isVisible() && form->Pkousinrireki->isVisible());
  EXPECT_TRUE(form->Pcal->isWindow());
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
}

// A day field is entered when the focus comes to it from another field, whatever window was active in
// between: back from another program's window by a click in the start field, the calendar's day goes to that
// field. The window given back its focus as it had it enters nothing.
TEST_F(KtoukeiForm, TheCalendarFillsTheFieldTheFocusCameTo) {
  QWidget other;  // another program's window
  auto* otherField = new QLineEdit(&other);
  const auto visitOther = [&] {
    other.show();
    other.activateWindow();
    otherField->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), otherField);
  };
  const auto backToTheWindow = [&] {
    form->activateWindow();
    QApplication::processEvents();
  };
  Click(form->Bclhani);
  backToTheWindow();  // from the calendar, where a headless desktop puts the focus
  Click(form->Ecleddate);
  visitOther();
  Click(form->Eclstdate);  // the click that brings the window back to the front
  backToTheWindow();
  ASSERT_EQ(QApplication::focusWidget(), form->Eclstdate);
  ClickDate(form->CALdate, QDate(2017, 3, 10));
  EXPECT_EQ(form->Eclstdate->text(), "0310");
  EXPECT_EQ(form->Ecleddate->text(), "");
  ClickDate(form->CALdate, QDate(2017, 3, 14));
  EXPECT_EQ(form->Ecleddate->text(), "0314");
  ASSERT_FALSE(form->Pcal->isVisible());
  // The end field given its focus back: the calendar, closed by the end day, stays closed.
  visitOther();
  backToTheWindow();
  ASSERT_EQ(QApplication::focusWidget(), form->Ecleddate);
  EXPECT_FALSE(form->Pcal->isVisible());
}

TEST_F(KtoukeiForm, DayRangeSumAndItsChecks) {
  Click(form->Bclhani);
  EXPECT_TRUE(form->Pclhani->isVisible());
  EXPECT_TRUE(form->Pcal->isVisible());
  PageTo(form->CALdate, QDate(2016, 4, 1));  // from this month back to April
  ClickDate(form->CALdate, QDate(2016, 4, 5));
  EXPECT_EQ(form->Eclstdate->text(), "0405");
  ClickDate(form->CALdate, QDate(2016, 4, 30));
  EXPECT_EQ(form->Ecleddate->text(), "0430");
  EXPECT_FALSE(form->Pcal->isVisible());
  Click(form->BclSUM);
  EXPECT_EQ(form->firstDay, 98);
  EXPECT_EQ(form->lastDay, 123);
  EXPECT_EQ(Cell(form->SGctoukei, 2, 10), "4");
  EXPECT_EQ(Cell(form->SGctoukei, 1, 5), "1");
  const QStringList lines = StatisticsReportLines(form->Report(), 1);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], "0,0,2017/3/15");
  EXPECT_EQ(lines[1], "月別分類別貸出統計,2017/3/15");
  EXPECT_EQ(lines[2], "04月05日～04月30日,1 年");
  EXPECT_EQ(lines[3], ",0:総記,1:哲学,2:歴史,3:社会,4:自然,5:工学,6:産業,7:芸術,8:言語,9:文学,不明,　合計");
  EXPECT_EQ(lines.size(), 8);  // headings and the four classes
  // "画面更新" keeps the range.
  Click(form->Bcsaihyouzi);
  EXPECT_EQ(Cell(form->SGctoukei, 2, 10), "4");
  for (auto [start, message] : {std::pair{"", "開始月日を指定して下さい！"}, std::pair{"0000", "開始月が正しくありません！"},
                                std::pair{"1232", "開始日が正しくありません！"}}) {
    Retype(form->Eclstdate, QString::fromUtf8(start));
    Click(form->BclSUM);
    EXPECT_EQ(LastBox(), QString::fromUtf8(message));
  }
  Retype(form->Eclstdate, "0405");
  Retype(form->Ecleddate, "1301");
  Click(form->BclSUM);
  EXPECT_EQ(LastBox(), "終了月が正しくありません！");
  // An end before the start sums no day: headings only.
  Retype(form->Eclstdate, "1201");
  Retype(form->Ecleddate, "0131");
  Click(form->BclSUM);
  EXPECT_EQ(Cell(form->SGctoukei, 1, 0), "1 組");
  EXPECT_EQ(Cell(form->SGctoukei, 2, 10), "");
  Click(form->Lclkaizyo);
  EXPECT_FALSE(form->Pclhani->isVisible());
  EXPECT_EQ(form->lastDay, 93);  // March again
}

TEST_F(KtoukeiForm, ItemPanelAndItsCorrections) {
  ChoosePage(form->PCtoukei, 1);
  // Both rankings show their four columns side by side, to the count, without scrolling sideways.
  QApplication::processEvents();
  for (QTableWidget* g : {form->SGtuusan, form->SGtnendo})
    EXPECT_LE(g->columnViewportPosition(3) + g->columnWidth(3), g->viewport()->width()) << g->objectName().toStdString();
  ClickCell(form->SGtuusan, 1, 1);
  EXPECT_EQ(form->Esiryoubar->text(), "101");
  EXPECT_EQ(form->Ekobetukasirui->text(), "9");
  EXPECT_EQ(form->Ekobetuyoyaku->text(), "2");
  EXPECT_EQ(form->Ekobetulast->text(), "20170301");
  EXPECT_EQ(Cell(form->SGkobetunendomonth, 0, 0), "４月");
  EXPECT_EQ(Cell(form->SGkobetunendomonth, 0, 1), "2");
  EXPECT_EQ(Cell(form->SGkobetunendomonth, 5, 2), "３月");
  EXPECT_EQ(Cell(form->SGkobetunendomonth, 5, 3), "1");
  EXPECT_EQ(form->Lkobetunendo2->text(), "3");
  // Clicking a row without places does nothing.
  ClickCell(form->SGtuusan, 5, 1);
  EXPECT_EQ(form->itemPlaceRecord, 1);
  // Lending counters: Enter enables "修正", a value past the field is refused.
  EXPECT_FALSE(form->BkasikirokuHK->isEnabled());
  TypeEnter(form->Ekobetukasirui, "40000");
  EXPECT_TRUE(form->BkasikirokuHK->isEnabled());
  Click(form->BkasikirokuHK);
  EXPECT_EQ(LastBox(), kCorrectionRangeText);
  EXPECT_EQ(Get16(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), 32 + 4), 9);
  TypeEnter(form->Ekobetukasirui, "11");
  Click(form->BkasikirokuHK);
  EXPECT_EQ(Get16(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), 32 + 4), 11);
  EXPECT_EQ(Cell(form->SGtuusan, 1, 3), "11");
  // Monthly counts: a count past 255 is refused; a count changed at a counter meanwhile too.
  EXPECT_FALSE(form->BttkHK->isEnabled());
  EXPECT_TRUE(TypeInCell(form->SGkobetunendomonth, 1, 1, "300"));  // May: the click on the cell enables "修正"
  EXPECT_TRUE(form->BttkHK->isEnabled());
  Click(form->BttkHK);
  EXPECT_EQ(LastBox(), kCorrectionRangeText);
  QByteArray ttk = Read("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0");
  ttk[1 * 12 + 3] = 3;  // another terminal counted an April loan
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0", ttk);
  EXPECT_TRUE(TypeInCell(form->SGkobetunendomonth, 1, 1, "5"));
  Click(form->BttkHK);
  EXPECT_EQ(LastBox(), kCorrectionChangedText);
  EXPECT_EQ(Cell(form->SGkobetunendomonth, 0, 1), "3");  // shown again as stored
  EXPECT_TRUE(TypeInCell(form->SGkobetunendomonth, 1, 1, "5"));
  Click(form->BttkHK);
  EXPECT_EQ(static_cast<int>(Read("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0")[1 * 12 + 4]), 5);
  Click(form->Lsumagain);
  EXPECT_EQ(form->Lkobetunendo2->text(), "9");
  // A material number typed or a ten-digit label scanned: found through its entry slot (the leading number,
  // its last six digits); an unknown one clears the field.
  Click(form->Btagain);
  EXPECT_EQ(form->Ekobetukasirui->text(), "");
  Scan(form->Esiryoubar, "102");
  EXPECT_EQ(form->Ekobetukasirui->text(), "5");
  Click(form->Btagain);
  Scan(form->Esiryoubar, "0012000102");
  EXPECT_EQ(form->Esiryoubar->text(), "102");
  EXPECT_EQ(form->Ekobetukasirui->text(), "5");
  Scan(form->Esiryoubar, "5000");
  EXPECT_EQ(form->Esiryoubar->text(), "");
}

// A correction of an item's counters that is not written (here another terminal holds the item's lending
// file and the year's statistics past the lock wait) says so, and the stored values are shown again.
TEST_F(KtoukeiForm, AnItemCorrectionThatIsNotWrittenSaysSo) {
  ChoosePage(form->PCtoukei, 1);
  ClickCell(form->SGtuusan, 1, 1);
  program.session.lockMode = 3;
  program.session.lockWait = 1;
  for (const char* lock : {"counter0", "kasitoukei2016"})
    Put(QStringLiteral("\\LXBASEGYO\\HAITA\\%1_H.txt").arg(lock), Crlf({"7", "PC07", "4711", "2017/03/15 09:00:00"}));
  TypeEnter(form->Ekobetukasirui, "11");
  Click(form->BkasikirokuHK);
  EXPECT_EQ(LastBox(), kCorrectionFailedText);
  EXPECT_EQ(Get16(Read("\\LXBASEDAT\\KASIDASI\\KASI_0"), 32 + 4), 9);
  EXPECT_EQ(form->Ekobetukasirui->text(), "9");
  EXPECT_TRUE(TypeInCell(form->SGkobetunendomonth, 1, 1, "5"));
  Click(form->BttkHK);
  EXPECT_EQ(LastBox(), kCorrectionFailedText);
  EXPECT_EQ(static_cast<int>(Read("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0")[1 * 12 + 4]), 0);
  EXPECT_EQ(Cell(form->SGkobetunendomonth, 1, 1), "0");
}

TEST_F(KtoukeiForm, TotalsCorrectionAndRetally) {
  TypeEnter(form->Ecyoyakunum, "3");
  EXPECT_EQ(LastBox(), "変更しました。");
  QByteArray info = Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016");
  EXPECT_EQ(Get16(info, 6), 3);
  EXPECT_EQ(Get16(info, 8), 120);
  Put16(info, 8, 121);  // a loan elsewhere
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016", info);
  TypeEnter(form->Enkasirui, "100");
  EXPECT_EQ(LastBox(), kCorrectionChangedText);
  EXPECT_EQ(form->Enkasirui->text(), "121");
  // Re-tally from the history and the lending records, then the commit.
  // A line of the history with an impossible date is logged as one field of the seven the log viewer splits.
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2016\\4.txt",
      platform::ToUtf16Le("1,101,20160405,1123160007\r\n0,101,20161340,1123160007\r\n"));
  Click(form->Bktk_saisyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  const QStringList log = lx::testing::AllLogText(platform::MapPath("\\LXBASEGYO")).split("\r\n");
  const auto skipped = std::find_if(log.begin(), log.end(), [](const QString& l) { return l.contains("203010"); });
  ASSERT_NE(skipped, log.end());
  const QStringList fields = platform::SplitCommaText(*skipped);
  ASSERT_EQ(fields.size(), 7) << skipped->toStdString();
  EXPECT_EQ(fields[4], frame::LogDetail("0,101,20161340,1123160007"));
  EXPECT_EQ(fields[5], platform::ComputerName());
  EXPECT_EQ(form->Bktk_saisyuukei->text(), "修正登録");
  EXPECT_EQ(form->Etkasirui->text(), "1");
  EXPECT_EQ(form->Eckasinum->text(), "0");
  Click(form->Bktk_saisyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(LastBox(), "更新しました。");
  EXPECT_EQ(form->Bktk_saisyuukei->text(), "再集計");
  info = Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016");
  EXPECT_EQ(Get16(info, 8), 1);
  EXPECT_EQ(Get16(info, 14 + 2 * 98), 1);
  // A recount that a loan overtakes is not stored.
  Click(form->Bktk_saisyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  Put16(info, 8, 2);
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016", info);
  Click(form->Bktk_saisyuukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(LastBox().contains("もう一度＜再集計＞"));
  EXPECT_EQ(Get16(Read("\\LXBASEGYO\\KASIDASI\\kasiinfo.2016"), 8), 2);
}

TEST_F(KtoukeiForm, ReportsOverflowMenuGesturesAndTheRebuildStart) {
  // Title page: side by side for the print, two blocks for a file.
  ChoosePage(form->PCtoukei, 1);
  QStringList print = StatisticsReportLines(form->Report(), 1);
  ASSERT_GE(print.size(), 7);
  EXPECT_EQ(print[0], "1,0,2017/3/15");
  EXPECT_EQ(print[2], "年間");
  EXPECT_EQ(print[3], " ");
  EXPECT_EQ(print[4], "通算貸出累計,,,,,年度内貸出累計");
  EXPECT_EQ(print[5], "順位,登録番号,    書名,回数,,順位,登録番号,    書名,回数");
  EXPECT_EQ(print[6], "1,101, はらぺこあおむし,9,,1,102, ぐりとぐら,6");
  const QStringList file = StatisticsReportLines(form->Report(), 0);
  EXPECT_EQ(file.mid(1, 3), (QStringList{"年間", " ", "通算貸出累計"}));
  EXPECT_TRUE(file.contains("年度内貸出累計"));
  // File output replaces a chosen file; a folder that cannot be written keeps the old file and says so.
  const QString out = roots.base() + "/out.csv";
  script.PushPath(out).Push(ui::Answer::OK);
  Menu("N10");
  ASSERT_FALSE(script.dialogs().isEmpty());
  EXPECT_EQ(script.dialogs().last().filter, "CSVファイル|*.csv|テキストファイル|*.txt");
  EXPECT_TRUE(LastBox().endsWith(" に保存しました。"));
  EXPECT_TRUE(platform::FromCp932(Read(out)).startsWith("月別図書貸出統計,2017/3/15\r\n"));
  Put(roots.base() + "/blocker", "x");  // a file where the folder would be
  script.PushPath(roots.base() + "/blocker/x.csv").Push(ui::Answer::OK);
  Menu("N10");
  EXPECT_EQ(LastBox(), "保存できませんでした！");
  // The print data file, then the workbook.
  script.Push(ui::Answer::OK);
  Menu("N11");
  EXPECT_TRUE(platform::FromCp932(Read(kKtoukeiPrintDataPath)).startsWith("1,0,2017/3/15\r\n"));
  EXPECT_EQ(StatisticsReportLines(ReportInputs{.page = 3}, 1), QStringList());

  // Overflow value: saved for every terminal.
  ChooseMenu(form->N502);
  EXPECT_EQ(form->LoverF->text(), "50");
  EXPECT_TRUE(form->N502->isChecked());
  EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\kasi_overF.txt"), QByteArray("50\r\n"));
  // Page and grid gestures as their areas report them, and the shrink never below the design size.
  ChoosePage(form->PCtoukei, 0);
  ASSERT_TRUE(form->PCgestures->Inject(ui::sgiLeft));
  EXPECT_EQ(form->PCtoukei->currentIndex(), 2);
  ASSERT_TRUE(form->PCgestures->Inject(ui::sgiLeft));
  EXPECT_EQ(form->PCtoukei->currentIndex(), 1);
  ASSERT_TRUE(form->PCgestures->Inject(ui::sgiRight));
  EXPECT_EQ(form->PCtoukei->currentIndex(), 2);
  ASSERT_TRUE(form->Image4->Inject(ui::sgiDown));
  EXPECT_EQ(form->SGktoukei->verticalScrollBar()->value(), 16);
  ASSERT_TRUE(form->Image4->Inject(ui::sgiUp));
  EXPECT_EQ(form->SGktoukei->verticalScrollBar()->value(), 1);
  ASSERT_TRUE(form->Image3->Inject(ui::sgiLeft));  // the year ranking: left scrolls down by 17
  EXPECT_EQ(form->SGtnendo->verticalScrollBar()->value(), 17);
  const QSize size = form->size();
  ASSERT_TRUE(form->Image1->Inject(ui::sgiSemiCircleLeft));
  EXPECT_GE(form->width(), std::min(size.width(), 884));
  // The rebuild program is not installed here.
  Menu("N22");
  EXPECT_EQ(LastBox(), "｛貸出統計再構成｝メニューは未実装です！");
}

TEST_F(KtoukeiForm, OtherYearsDialog) {
  Put("\\LXBASEGYO\\KASITOUKEI\\2012\\Ktoukei", QByteArray(kKtoukeiRecords * kKtkSize, '\0'));
  QByteArray k(kKtoukeiRecords * kKtkSize, '\0');
  k[200 * kKtkSize + ktk::SktOffset(9, 3, 1)] = 5;
  Put("\\LXBASEGYO\\KASITOUKEI\\2014\\Ktoukei", k);
  QByteArray ttk(12000, '\0');
  ttk[1 * 12 + 5] = 3;
  ttk[2 * 12 + 5] = 3;
  Put("\\LXBASEGYO\\KASITOUKEI\\2014\\ttk0", ttk);
  Start();  // the dialog lists the years there are when the window is made
  TTanendoDialog& dialog = *form->tanendo;
  InDialog(&dialog, [&] { Menu("N4"); }, [&] {
    // The year box opens on its prompt, shown whole: from its first to its last character without scrolling.
    QLineEdit* year = dialog.CBktknendo->lineEdit();
    EXPECT_EQ(year->text(), "選んで下さい");
    const QRect room = year->contentsRect();
    year->end(false);
    EXPECT_EQ(year->cursorPositionAt(QPoint(room.left() + 1, room.center().y())), 0);
    year->home(false);
    EXPECT_EQ(year->cursorPositionAt(QPoint(room.right() - 1, room.center().y())), year->text().size());
    QStringList years;
    for (int i = 0; i < dialog.CBktknendo->count(); ++i) years << dialog.CBktknendo->itemText(i);
    EXPECT_EQ(years, (QStringList{"2012", "2014", "2016"}));
    EXPECT_EQ(dialog.CBcuser->currentText(), "全生徒");
    Retype(dialog.CBktknendo, "2014");
    Click(dialog.Bcsaihyouzi);
    ASSERT_TRUE(ui::testing::JobEnded(&dialog));
    EXPECT_EQ(program.otherYear, 2014);
    EXPECT_EQ(CellText(dialog.SGctoukei, 1, 10), "5");
    EXPECT_EQ(CellText(dialog.SGctoukei, 0, 1), "0:総記");
    EXPECT_EQ(CellText(dialog.SGtnendo, 1, 0), "1");
    EXPECT_EQ(CellText(dialog.SGtnendo, 2, 0), "1");  // dense
    EXPECT_EQ(CellText(dialog.SGtuusan, 2, 0), "2");
    // Grade 3 of 2014 are the pupils admitted in 2012.
    Choose(dialog.CBcuser, 6);
    EXPECT_EQ(CellText(dialog.SGctoukei, 1, 10), "5");
    dialog.ResizeKit1ExitResize(1.5, 2.0);
    EXPECT_EQ(dialog.SGctoukei->columnWidth(1), 84);
    Click(dialog.BBclose);
  });
  EXPECT_FALSE(dialog.isVisible());
  // Shown again: the selectors start over, the grids keep what they showed.
  InDialog(&dialog, [&] { Menu("N4"); }, [&] {
    EXPECT_EQ(dialog.CBcuser->currentIndex(), 3);
    EXPECT_EQ(CellText(dialog.SGctoukei, 1, 10), "5");
  });
}

TEST(Lx4ktoukeiProgram, RunsUnattendedAndWritesPrintData) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4ktoukei");
  ASSERT_TRUE(QFile::exists(exe));
  School();
  Put("\\LXBASEGYO\\LXI\\logenv.txt", Crlf({"203,1,11111111,2"}));
  QFile input(logs.path() + "/input.txt");
  ASSERT_TRUE(input.open(QIODevice::WriteOnly));
  input.write("click PCtoukei\nmenu 印刷実行\nwait 300\nclick BBclose\n");
  input.close();
  QFile answers(logs.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("OK\n");
  answers.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_INPUT", logs.path() + "/input.txt");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  env.insert("LX_SPREADSHEET", "/bin/true");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  QDir logDir(platform::MapPath("\\LXBASEGYO\\LXLGS"));
  const QStringList logsFound = logDir.entryList({"*.log"});
  ASSERT_EQ(logsFound.size(), 1);
  EXPECT_TRUE(platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\" + logsFound[0])).contains(",起動,203001,"));
  const QString data = platform::FromCp932(Read(kKtoukeiPrintDataPath));
  EXPECT_TRUE(data.startsWith("0,0,")) << data.toStdString();
  EXPECT_TRUE(data.contains("\r\n月別分類別貸出統計,")) << data.toStdString();
}

// The help menu top down: manual, download, the window submenu, the rebuild, the update notes, version; the
// window items with their hints.
TEST_F(KtoukeiForm, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("N3"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 ホームページのマニュアルを見る", "N8 このメニューの最新版をダウンロードする",
                         "N18 起動時のウィンドウ表示", "  N19 オリジナルに戻す", "  N20 終了時の状態を保存",
                         "N22 ･貸出統計の再構成", "N21 このメニューの更新情報", "N6 バージョン情報"}));
  EXPECT_EQ(help->findChild<QAction*>(QStringLiteral("N19"))->statusTip(), "ウィンドウサイズを規定値に戻します。");
  EXPECT_EQ(help->findChild<QAction*>(QStringLiteral("N20"))->toolTip(), "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
}

}  // namespace
}  // namespace lx::ktoukei
