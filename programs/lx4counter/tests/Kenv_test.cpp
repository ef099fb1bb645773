// The lending-conditions dialog, headless: it shows KASIENV.csv as the start read it, a changed limit is
// saved with every other line as it was, the option boxes follow the options, and a refused lock keeps the
// file and the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <functional>
#include <memory>

#include "C_counter.h"
#include "U_counter.h"
#include "windows/counter/TKenvDialog.h"
#include "circulation/tests/DeskFixture.h"
#include "platform/CodePage.h"
#include "store/lending/MonthCalendar.h"
#include "frame/HaitaLock.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::counter {

using namespace lx::counterwindow;
namespace {

using circulation::testing::DeskTest;
using namespace lx::ui::testing;

// The magazine lines 12 and 13 are the simple counter's: this counter neither reads nor shows them.
const QByteArray kKasienv =
    "1,3\r\n2,10\r\n3,0\r\n4,3\r\n5,14\r\n6,14\r\n7,21\r\n8,4\r\n9,12\r\n10,12\r\n11,21\r\n12,5\r\n13,1\r\n"
    "14,0\r\n15,1\r\n16,1\r\n17,2\r\n18,2\r\n19,0\r\n";

class KenvDialogTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    qputenv("LX_OPENER", "/bin/true");
    WriteText("LXBASEGYO/LXI/school.txt", "0,12\r\n1,テスト小学校\r\n2,6\r\n");
    WriteText("LXBASEGYO/LXI/lsysenv.txt", "3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n7,1,\r\n9,1,\r\n");
    QDir().mkpath(Path("LXBASEGYO/KIDOU"));
    const QString local = roots.local() + QStringLiteral("/LX4LENV/ltanmatu.txt");
    QDir().mkpath(QFileInfo(local).path());
    QFile f(local);
    f.open(QIODevice::WriteOnly);
    f.write("0,1\r\n19,0\r\n23,1,0,0,1\r\n24,0,0,0,0,1,0\r\n25,1\r\n34,1\r\n49,0\r\n");
    f.close();
    PutKasiinfo(2024, 100, 0, 0, 20);
    Write("LXBASEGYO/KASIDASI/KASIENV.csv", kKasienv);
  }
  void TearDown() override {
    form.reset();
    program.reset();
    DeskTest::TearDown();
  }
  void Start() {
    program = std::make_unique<CCounter>();
    form = std::make_unique<TMainForm>(*program);
    ASSERT_TRUE(ShowStarted(form.get()));
    dialog = form->KenvDialog;
  }
  // The dialog opened from the menu ("カウンターの環境設定"), `steps` worked in it, and closed by "閉じる".
  void Open(const std::function<void()>& steps) {
    bool shown = false;
    InDialog(
        dialog, [this] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N13"))); },
        [&] {
          shown = true;
          steps();
          Click(dialog->BBclose);
          EXPECT_FALSE(dialog->isVisible());
        });
    EXPECT_TRUE(shown);
  }

  ui::TestScript script;
  std::unique_ptr<CCounter> program;
  std::unique_ptr<TMainForm> form;
  TKenvDialog* dialog = nullptr;
};

TEST_F(KenvDialogTest, ShowsTheFileAndSavesAChangedLimitKeepingEveryOtherLine) {
  Start();
  ASSERT_TRUE(form->started());
  const int limitBefore = program->lending.conditions.limits[1];
  Open([&] {
    EXPECT_EQ(dialog->CBseitokasimax1->currentText(), "3 冊");
    EXPECT_EQ(dialog->CBsyokukasimax->currentText(), "0 制限しない");
    EXPECT_EQ(dialog->CBgaibukikan->currentText(), "21 日");
    EXPECT_TRUE(dialog->RBopacNO->isChecked());
    EXPECT_TRUE(dialog->RBmitourokuOK->isChecked());
    EXPECT_TRUE(dialog->CBsatday->isChecked());
    EXPECT_EQ(dialog->CBtimer->currentIndex(), 2);
    EXPECT_EQ(dialog->CBhikiatekigengire->currentIndex(), 2);
    EXPECT_TRUE(dialog->RBsougoNO->isChecked());
    EXPECT_FALSE(dialog->RBzassinewNO->isChecked());
    EXPECT_FALSE(dialog->RBzassinewOK->isChecked());
    Retype(dialog->CBseitokasimax1, QStringLiteral("4 冊"));
    Click(dialog->Bkasisave);
  });
  QByteArray expected = kKasienv;
  expected.replace("1,3\r\n2,", "1,4\r\n2,");
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/KASIENV.csv").toStdString(), expected.toStdString());
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, kKenvSavedText);
  // The lend checks keep the limit read at start.
  EXPECT_EQ(program->lending.conditions.limits[1], limitBefore);
}

TEST_F(KenvDialogTest, TypedNumbersAreSavedUpToTheirFirstBlank) {
  Start();
  Open([&] {
    Retype(dialog->CBnatu, QStringLiteral("15 日／休み"));
    Retype(dialog->CBhuyu, QStringLiteral("abc"));
    Click(dialog->Bkasisave);
  });
  const QByteArray saved = Bytes("LXBASEGYO/KASIDASI/KASIENV.csv");
  EXPECT_TRUE(saved.contains("\r\n9,15\r\n10,0\r\n11,21\r\n")) << saved.toStdString();
}

TEST_F(KenvDialogTest, OptionBoxesFollowTheOptionsAndStateChecksToggleBack) {
  Start();
  Open([&] {
    EXPECT_TRUE(dialog->CBbkhyouji->isChecked());
    EXPECT_FALSE(dialog->CBbkprint->isChecked());
    EXPECT_FALSE(dialog->CBushyouji->isChecked());
    EXPECT_TRUE(dialog->CBusprint->isChecked());
    EXPECT_TRUE(dialog->CBkasibtn->isChecked());
    EXPECT_EQ(dialog->CBchbooks->item(4)->text(), "ﾚ 仮登録資料･返却");
    EXPECT_EQ(dialog->CBchbooks->item(0)->text(), "  禁帯資料");
  });
  // Opening again changes nothing.
  Open([&] {
    EXPECT_EQ(program->options.hideTitles, 1);
    EXPECT_EQ(program->options.showLoanCheckButton, 1);

    ClickCell(dialog->CBchbooks, 0);
    EXPECT_EQ(dialog->CBchbooks->item(0)->text(), "ﾚ 禁帯資料");
    EXPECT_EQ(program->options.checkStates[0], 1);
    ClickCell(dialog->CBchbooks, 0);
    EXPECT_EQ(dialog->CBchbooks->item(0)->text(), "  禁帯資料");
    EXPECT_EQ(program->options.checkStates[0], 0);
    EXPECT_EQ(dialog->CBchbooks->currentRow(), -1);
    EXPECT_EQ(dialog->CBchbooksText->text(), kStateCheckCaption);

    Click(dialog->CBkasibtn);
    EXPECT_FALSE(dialog->CBkasibtn->isChecked());
    EXPECT_EQ(program->options.showLoanCheckButton, 0);
    EXPECT_TRUE(form->Buskakunin->isHidden());
    Click(dialog->RBmitourokuNO);
    EXPECT_FALSE(program->lending.conditions.lendUnregistered);
    EXPECT_EQ(form->LmitourokuOK->text(), "未登録貸出=NO");
    Choose(dialog->CBtimer, 0);
    EXPECT_EQ(program->lending.conditions.privacySteps, 0);
  });
}

// A 1280x800 screen less a task bar and the window's title bar: the dialog at its smallest fits there and
// still shows every control whole: the calendar's weeks and the six state checks without scrolling, the
// save and close buttons inside the window.
TEST_F(KenvDialogTest, TheDialogFitsA1280By800Screen) {
  Start();
  Open([&] {
    const QSize smallest = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
    EXPECT_LE(smallest.width(), 1280);
    EXPECT_LE(smallest.height(), 800 - 40 - 30) << smallest.height();
    dialog->resize(smallest);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->SGentyouCal->verticalScrollBar()->isVisible());
    EXPECT_FALSE(dialog->CBchbooks->verticalScrollBar()->isVisible());
    for (QLabel* l : dialog->findChildren<QLabel*>())
      if (l->wordWrap() && l->isVisible()) EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
    for (const char* name : {"Bkasisave", "BBclose", "CBchbooks", "SBhelp"}) {
      QWidget* w = Child(dialog, name);
      EXPECT_TRUE(dialog->rect().contains(QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()))) << name;
    }
  });
}

TEST_F(KenvDialogTest, ALockHeldElsewhereKeepsTheFileAndTheDialog) {
  Start();
  bool stillOpen = false;
  Open([&] {
    Retype(dialog->CBseitokasimax1, QStringLiteral("4 冊"));
    frame::Session other;
    other.terminalNumber = 2;
    other.lockMode = 3;
    other.lockWait = 1;
    frame::ScopedHaitaLock held(other, QStringLiteral("kasienv"), 2);
    EXPECT_TRUE(held.held());
    Click(dialog->Bkasisave);
    stillOpen = dialog->isVisible();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/KASIENV.csv"), kKasienv);
  ASSERT_GE(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[script.boxes().size() - 2].text, store::lending::kKasienvLockRefusedText);
  EXPECT_EQ(script.boxes().last().text, kKenvSaveFailedText + "-999");
}

// The grid cell that holds a day of the month shown.
std::pair<int, int> CellOf(const TKenvDialog& d, int day) {
  for (int r = 1; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      if (store::lending::CellDayNumber(d.calendarGrid()[r][c]) == day) return {r, c};
  return {-1, -1};
}

TEST_F(KenvDialogTest, DaysToggledInTheCalendarAreSavedForTheMonthShown) {
  Start();
  const auto at = [](int month, int day) { return 8 + month * 32 + day; };
  const auto click = [&](int day) {
    const auto [r, c] = CellOf(*dialog, day);
    EXPECT_GE(r, 1) << day;
    if (r >= 1) ClickCell(dialog->SGentyouCal, r, c);
  };
  QByteArray before, expected;
  Open([&] {  // today is 10 June 2024, a Monday
    EXPECT_EQ(dialog->calendarYear(), 2024);
    EXPECT_EQ(dialog->calendarMonth(), 6);
    EXPECT_EQ(dialog->Lcaldate2->text(), "2024年6月");
    before = Bytes("LXBASEGYO/KASIDASI/ENTYOU2024");
    if (before.size() != 512) return ADD_FAILURE() << before.size();
    EXPECT_EQ(before[at(6, 12)], 2);   // Wednesday
    EXPECT_EQ(before[at(6, 15)], 5);   // Saturday, open by KASIENV
    EXPECT_EQ(before[at(6, 16)], 16);  // Sunday

    click(12);
    EXPECT_EQ(dialog->calendarGrid()[CellOf(*dialog, 12).first][CellOf(*dialog, 12).second], "12 ");
    click(13);
    click(13);
    click(16);  // the Sunday opened
    // Nothing is written before the save.
    EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2024"), before);
    Click(dialog->Bentyousave);
    EXPECT_EQ(script.boxes().last().text, kCalendarSavedText);
    expected = before;
    expected[at(6, 12)] = 12;
    expected[at(6, 16)] = 6;
    EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2024"), expected);

    // Marks not saved are lost when another month is shown.
    click(20);
    Click(dialog->Bnextmon);
    EXPECT_EQ(dialog->calendarMonth(), 7);
    Click(dialog->Nbeformon);
    EXPECT_EQ(dialog->calendarGrid()[CellOf(*dialog, 20).first][CellOf(*dialog, 20).second], "20");
    EXPECT_EQ(dialog->calendarGrid()[CellOf(*dialog, 12).first][CellOf(*dialog, 12).second], "12 ");
  });
  EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2024"), expected);
}

TEST_F(KenvDialogTest, SaturdayOptionRewritesTheMonthAndAYearIsCreatedAnew) {
  Start();
  Open([&] {
    const auto [r, c] = CellOf(*dialog, 12);
    ClickCell(dialog->SGentyouCal, r, c);
    Click(dialog->Bentyousave);
    // Saturdays closed: the shown month's Saturdays become marked (15 June).
    Click(dialog->CBsatday);
    EXPECT_FALSE(dialog->CBsatday->isChecked());
    EXPECT_FALSE(program->lending.conditions.saturdayOpen);
    EXPECT_EQ(dialog->calendarGrid()[CellOf(*dialog, 15).first][CellOf(*dialog, 15).second], "15 ");

    // The year list is made when the dialog is created, before this year's file existed.
    const QByteArray saved = Bytes("LXBASEGYO/KASIDASI/ENTYOU2024");
    EXPECT_EQ(saved[8 + 6 * 32 + 12], 12);
    dialog->CBsaisakusei->addItem(QStringLiteral("2024"));
    script.Push(ui::Answer::No);
    Choose(dialog->CBsaisakusei, dialog->CBsaisakusei->count() - 1);
    EXPECT_EQ(Bytes("LXBASEGYO/KASIDASI/ENTYOU2024"), saved);
    script.Push(ui::Answer::Yes);
    Choose(dialog->CBsaisakusei, dialog->CBsaisakusei->count() - 1);
    EXPECT_EQ(script.boxes()[script.boxes().size() - 2].text, "2024年の延長ファイルを再作成してよろしいか？");
    EXPECT_EQ(script.boxes().last().text, "再作成しました。");
    const QByteArray made = Bytes("LXBASEGYO/KASIDASI/ENTYOU2024");
    EXPECT_EQ(made[8 + 6 * 32 + 12], 2);   // the mark is gone
    EXPECT_EQ(made[8 + 6 * 32 + 15], 15);  // Saturdays closed now
    EXPECT_EQ(dialog->calendarGrid()[CellOf(*dialog, 12).first][CellOf(*dialog, 12).second], "12");
  });
}

TEST_F(KenvDialogTest, SummerStartMovedMarksItsDaysAndWritesTheYear) {
  Start();
  Open([&] {
    EXPECT_EQ(dialog->Lnatumemo, "12 日");
    Retype(dialog->CBnatu, QStringLiteral("15 日"));
    // Meanwhile another terminal marks 1 October (a Tuesday) as an extension day.
    QByteArray other = Bytes("LXBASEGYO/KASIDASI/ENTYOU2024");
    if (other.size() <= 8 + 10 * 32 + 1) return ADD_FAILURE() << other.size();
    other[8 + 10 * 32 + 1] = 11;
    Write("LXBASEGYO/KASIDASI/ENTYOU2024", other);
    Click(dialog->BnatuOK);
    EXPECT_EQ(dialog->Lnatumemo, "15 日");
  });
  const QByteArray file = Bytes("LXBASEGYO/KASIDASI/ENTYOU2024");
  EXPECT_EQ(static_cast<int>(file[8 + 10 * 32 + 1]), 11);  // kept
  const auto type = [&](int day) { return static_cast<int>(file[8 + 7 * 32 + day]); };
  // 1 July 2024 is a Monday: the 13th a Saturday, the 14th a Sunday.
  EXPECT_EQ(type(12), 4);
  EXPECT_EQ(type(13), 5);  // Saturdays are open days here
  EXPECT_EQ(type(14), 16);
  EXPECT_EQ(type(15), 10);
  EXPECT_EQ(type(25), 13);
  EXPECT_EQ(type(26), 4);
}

}  // namespace
}  // namespace lx::counter
