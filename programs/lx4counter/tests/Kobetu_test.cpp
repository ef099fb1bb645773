// The counter's per-library settings dialog headless on fresh roots: the code lists and the defaults file
// loaded at creation, "呼出", "記憶" (only the counter's tags), "表示初期化", the shop choice, the code-table
// editor, the switches of the running counter, the school year of a date and the dialog's window state.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "store/registration/CounterKobetu.h"
#include "CounterWindowFixture.h"
#include "windows/counter/TKobetuDialog.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/Gestures.h"

#include "ui/tests/Events.h"

namespace lx::counter {

using namespace lx::counterwindow;
using namespace lx::ui::testing;
namespace {

class KobetuTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    WriteText("LXBASEGYO/LXI/MISE.csv", "1,あおば書店,10,1:切り捨て,1:四捨五入,\r\n2,みどり書店,5,2,0,\r\n"
                                         "3,ひかり書店,,,,\r\n4,短い行,\r\n");
    WriteText("LXBASEGYO/LXI/SYUBETU.csv", "1,購入,\r\n2,寄贈,\r\n");
    WriteText("LXBASEGYO/LXI/HIMOKU.csv", "1,図書費,\r\n");
    WriteText("LXBASEGYO/LXI/SIRYOU.csv", "1,図書,\r\n2,紙芝居,\r\n");
  }
  TKobetuDialog* Dialog() { return form->KobetuDialog; }
  // The dialog opened from the menu ("個別館書誌"), `steps` worked in it, and closed with Escape.
  void Open(const std::function<void()>& steps) {
    bool shown = false;
    InDialog(form->KobetuDialog, [this] { ChooseMenu(form->N15); }, [&] {
      shown = true;
      steps();
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form->KobetuDialog->isVisible());
  }
  QString Kobetu(int n) const { return Text(QStringLiteral("LXBASEGYO/LXI/個別館%1.csv").arg(n)); }
};

TEST_F(KobetuTest, CreationLoadsTheListsAndTheFirstFile) {
  WriteText("LXBASEGYO/LXI/個別館1.csv",
            "$w,7\r\n$E,10\r\n$u,2024/4/1\r\n$X,1:切り捨て\r\n$e,1:四捨五入\r\n$M,3:ほかの書店\r\n$Y,1:図書費\r\n"
            "$y,2:寄贈\r\n$q,1:図書\r\n$F,3:書棚\r\n$o,1:禁帯\r\n$x,2:閲覧\r\n$B,1:別置,余分\r\n$Z,理科 室\r\n$O,追加　データ\r\n");
  Start();
  TKobetuDialog* d = Dialog();
  // Lists: the default first item, then one item per line (shops: lines of five fields or more).
  ASSERT_EQ(d->CBmise->count(), 4);
  EXPECT_EQ(d->CBmise->itemText(0), "0:書店未設定");
  EXPECT_EQ(d->CBmise->itemText(3), "3:ひかり書店");
  EXPECT_EQ(d->CBsyubetu->itemText(0), "0:種別未設定");
  EXPECT_EQ(d->CBsiryou->itemText(2), "2:紙芝居");
  EXPECT_EQ(d->CBtana->count(), 1);  // TANA.csv is missing
  const KobetuValues& v = program->kobetu;
  // The stored shop selects the item at its code's position, then shows the stored text.
  EXPECT_EQ(v.mise.index, 3);
  EXPECT_EQ(d->CBmise->currentText(), "3:ほかの書店");
  EXPECT_EQ(d->Ewari->text(), "7");
  EXPECT_EQ(d->Eszei->text(), "10");
  EXPECT_EQ(d->CBwsiki->currentIndex(), 1);
  EXPECT_EQ(d->CBzsiki->currentIndex(), 1);
  EXPECT_EQ(d->CBkinka->currentText(), "1:禁帯");
  EXPECT_EQ(d->CBsyozou->currentText(), "2:閲覧");
  EXPECT_EQ(d->Eukey->text(), "2024/4/1");
  EXPECT_EQ(d->CBhimoku->currentText(), "1:図書費");
  // Three fields, and a value with an ASCII blank, are ignored; a full-width blank stays in the value.
  EXPECT_EQ(d->CBbetu->currentText(), "");
  EXPECT_EQ(d->CBkyouka->currentText(), "");
  EXPECT_EQ(d->Etuika->text(), "追加　データ");
  // The registration panel shows the bookshop and the acceptance date.
  EXPECT_EQ(program->panelMise, "3:ほかの書店");
  EXPECT_EQ(program->panelUkey, "2024/4/1");
}

TEST_F(KobetuTest, ClearThenLoadRestoresAllButTheRates) {
  WriteText("LXBASEGYO/LXI/個別館1.csv", "$w,7\r\n$E,10\r\n$u,2024/4/1\r\n$y,2:寄贈\r\n");
  Start();
  TKobetuDialog* d = Dialog();
  Open([&] {
    Click(d->Bcls);
    EXPECT_EQ(d->Ewari->text(), "");
    EXPECT_EQ(d->CBsyubetu->currentText(), "");
    EXPECT_EQ(d->CBwsiki->currentText(), "0:税と一括計算");
    Click(d->Bload);
    EXPECT_EQ(d->Eukey->text(), "2024/4/1");
    EXPECT_EQ(d->CBsyubetu->currentText(), "2:寄贈");
    EXPECT_EQ(d->Ewari->text(), "");  // filled only when not empty
    EXPECT_EQ(d->Eszei->text(), "");
    // A missing file changes nothing and says nothing.
    Click(d->RBkobetu3);
    EXPECT_TRUE(d->RBkobetu3->isChecked());
    Click(d->Bload);
    EXPECT_EQ(d->Eukey->text(), "2024/4/1");
  });
  EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(KobetuTest, SaveWritesTheCountersTagsOnlyAndReportsTheFile) {
  // The registration program's own tags in file 1 stay as they are.
  WriteText("LXBASEGYO/LXI/個別館1.csv", "$b,913\r\n$u,2024/4/1\r\n$h,棚\r\n");
  Start();
  TKobetuDialog* d = Dialog();
  Open([&] {
    Choose(d->CBmise, 1);
    EXPECT_EQ(d->Ewari->text(), "10");
    EXPECT_EQ(d->CBwsiki->currentText(), "1:切り捨て");
    EXPECT_EQ(d->CBzsiki->currentText(), "1:四捨五入");
    Retype(d->Eukey, "2025/4/1");
    Click(d->Bsave);
    EXPECT_EQ(script.boxes().last().text, "個別館１ファイルを更新しました。");
    EXPECT_EQ(Kobetu(1),
              "$b,913\r\n$u,2025/4/1\r\n$h,棚\r\n$w,10\r\n$E,0\r\n$O,\r\n$X,1:切り捨て\r\n$e,1:四捨五入\r\n"
              "$M,1:あおば書店\r\n$Y,\r\n$y,\r\n$q,\r\n$F,\r\n$Z,\r\n$B,\r\n$o,可貸\r\n$x,\r\n");
    Click(d->RBkobetu2);
    Click(d->Bsave);
    EXPECT_EQ(script.boxes().last().text, "個別館２ファイルを更新しました。");
    EXPECT_TRUE(Kobetu(2).startsWith("$w,10\r\n$E,0\r\n$u,2025/4/1\r\n"));
    EXPECT_TRUE(TodayLog().contains("個別館設定ファイル更新：成功,201057,2")) << TodayLog().toStdString();
    // The "no shop" item sets the discount to 0 and both formulas to their first item.
    Choose(d->CBmise, 0);
    EXPECT_EQ(d->Ewari->text(), "0");
    EXPECT_EQ(d->CBwsiki->currentIndex(), 0);
    EXPECT_EQ(d->CBzsiki->currentIndex(), 0);
  });
  // The close copies the shop and the date to the registration panel.
  EXPECT_EQ(program->panelMise, "0:書店未設定");
  EXPECT_EQ(program->panelUkey, "2025/4/1");
}

TEST_F(KobetuTest, CodeTableEditorRunsWithTheTableNumberAndTheListIsReadAgain) {
  const QString fake = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/lx4kobetuenv");
  QDir().mkpath(QFileInfo(fake).path());
  QFile f(fake);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/kobetuenv.txt\"\n"
          "printf '1,購入,\\r\\n2,寄贈,\\r\\n3,移管,\\r\\n' > \"$LX_DATA_ROOT/LXBASEGYO/LXI/SYUBETU.csv\"\n");
  f.close();
  QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  Start();
  TKobetuDialog* d = Dialog();
  Open([&] {
    Choose(d->CBsyubetu, 2);
    EXPECT_EQ(d->CBsyubetu->currentText(), "2:寄贈");
    Click(d->Bsyubetu);
    EXPECT_EQ(Text("kobetuenv.txt"), "2\n");
    EXPECT_EQ(d->CBsyubetu->count(), 4);
    EXPECT_EQ(d->CBsyubetu->currentText(), "2:寄贈");
    Click(d->Bmise);
    EXPECT_EQ(Text("kobetuenv.txt"), "1\n");
    const std::pair<QPushButton*, const char*> others[] = {
        {d->Bhimoku, "3\n"}, {d->Bbetu, "4\n"}, {d->Btana, "5\n"}, {d->Bkyouka, "6\n"}, {d->Bsiryou, "8\n"}};
    for (const auto& [button, argument] : others) {
      Click(button);
      EXPECT_EQ(Text("kobetuenv.txt"), argument);
    }
  });
}

TEST_F(KobetuTest, TodayAndTheRateFieldsAndTheRegistrationPanelFollowTheDialog) {
  Start();
  TKobetuDialog* d = Dialog();
  Open([&] {
    Click(d->Btoday);
    EXPECT_EQ(d->Eukey->text(), TodaySlashText());
    // Each rate field is read when the focus leaves it (Tab).
    Retype(d->Ewari, QStringLiteral("15%"));
    Key(d->Ewari, Qt::Key_Tab);
    EXPECT_FALSE(d->Ewari->hasFocus());
    EXPECT_EQ(d->UDwari->value(), 15);
    Retype(d->Eszei, QStringLiteral("abc"));
    Key(d->Eszei, Qt::Key_Tab);
    EXPECT_EQ(d->UDzei->value(), 0);
    for (int i = 0; i < 5; ++i) Key(d->UDwari, Qt::Key_Up);  // 15 up to 20
    EXPECT_EQ(d->Ewari->text(), "20");
  });
}

TEST_F(KobetuTest, RunningSwitchesChangeTheCounterOnly) {
  Start();
  TKobetuDialog* d = Dialog();
  Open([&] {
    Choose(d->CBopac, 2);
    EXPECT_EQ(program->webLookupDepth, 2);
    EXPECT_EQ(form->Lopacmode->text(), "NDL詳細データ");
    EXPECT_EQ(d->CBnbook->currentIndex(), program->addNewArrivals == 1 ? 1 : 0);  // the switch in force
    Choose(d->CBnbook, 0);
    EXPECT_EQ(program->addNewArrivals, 0);
    EXPECT_EQ(form->LsintyakuOK->text(), "新着追加=NO");
  });
  // Opened again, it shows the switch now in force.
  program->addNewArrivals = 1;
  Open([&] { EXPECT_EQ(d->CBnbook->currentIndex(), 1); });
  EXPECT_EQ(Text("LXBASEGYO/LXI/lsysenv.txt").contains("6,2"), false);
  // A check gesture closes the dialog and saves its state while states are remembered.
  ChooseMenu(form->N27);
  EXPECT_TRUE(form->N27->isChecked());
  bool closed = false;
  InDialog(d, [&] { ChooseMenu(form->N15); }, [&] {
    d->resize(880, 570);
    d->GMtouch3->Inject(ui::sgiCheck);
    closed = !d->isVisible();
  });
  EXPECT_TRUE(closed);
  EXPECT_TRUE(QFile::exists(roots.local() + "/LX4LENV/LXZ/lxz_counter_3.txt"));
}

TEST(SchoolYearOfDate, AprilStartsTheYear) {
  const struct {
    const char* text;
    int year;
  } cases[] = {{"2016/3/31", 2015}, {"2016/4/1", 2016}, {"20160401", 2016}, {"20160331", 2015},
               {"2016.4", 0},       {"2016:12:1", 2016}, {"1899/5/1", 0},   {"2016/13/1", 0},
               {"", 0},             {"平成28年", 0}};
  for (const auto& c : cases) EXPECT_EQ(SchoolYearOfDate(QString::fromUtf8(c.text)), c.year) << c.text;
}

}  // namespace
}  // namespace lx::counter
