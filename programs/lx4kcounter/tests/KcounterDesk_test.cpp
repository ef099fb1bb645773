// The simple counter's window on fresh roots, headless, with scripted boxes: the pages, their messages and
// the files a lend, a return and a new user at the desk write.
#include "KcounterFixture.h"
#include "frame/tests/UnreadableTanmatu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QLineEdit>
#include <QTableWidget>

#include "circulation/CounterBarcodePanel.h"
#include "windows/counter/DueDatePanel.h"
#include "windows/counter/TMenuPanels.h"
#include "frame/BuildCheck.h"
#include "platform/CodePage.h"
#include "ui/InputScript.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.104 2017/02/07";

namespace lx::kcounter {
namespace {

using testing::KcounterWindowTest;
using testing::kOther;
using testing::kUser;
using namespace lx::ui::testing;

TEST_F(KcounterWindowTest, LendsTwoItemsWithF5AndTakesThemBackOnTheReturnPage) {
  Start();
  EXPECT_EQ(form->windowTitle(), kKcounterCaption);
  EXPECT_TRUE(form->Buskakunin->isVisible() || !form->isVisible());  // terminal record 25 shows "確認"
  Type(form->Ekasiuserbar, kUser);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年3組15席・山田　花子");
  Type(form->Ekasisiryoubar, Item10(1));
  Type(form->Ekasisiryoubar, Item10(2));
  EXPECT_EQ(Lines(form->CLBkasisiryou),
            QStringList({"000001//はらぺこあおむし//913,0,3,,", "000002//ぐりとぐら//E,0,4,,"}));
  EXPECT_EQ(form->Luszan->text(), "2");
  FKey(5);
  EXPECT_TRUE(Lines(form->CLBkasisiryou).isEmpty());
  EXPECT_EQ(Record(0, 3).lent, 1);
  EXPECT_EQ(Record(0, 4).userId, kUser.toLongLong());
  // The start-up count check found no loan in the lending files (the totals said 10).
  EXPECT_EQ(form->Lckasinum->text(), "2");
  EXPECT_EQ(form->Ekasiuserbar->text(), "");

  // The return page: each item joins the list with its borrower; F5 writes them.
  FKey(2);
  Type(form->Ehensiryoubar, Item10(1));
  Type(form->Ehensiryoubar, Item10(2));
  ASSERT_EQ(Lines(form->CLBhensiryou).size(), 2);
  EXPECT_EQ(Lines(form->CLBhensiryou)[0].toStdString(), std::string("000001//はらぺこあおむし//913//2年3組15席･山田　花子,") + kUser.toStdString() + ",0,3,,");
  FKey(5);
  EXPECT_EQ(Record(0, 3).lent, 0);
  EXPECT_EQ(Record(0, 4).lent, 0);
  EXPECT_EQ(UserkasiWord(kUser, 1), 0);
  EXPECT_EQ(UserkasiWord(kUser, 0), 2);
  EXPECT_EQ(KasiinfoI16(2024, 4), 0);
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();

  // An item not on loan is refused on the return page.
  Type(form->Ehensiryoubar, Item10(1));
  EXPECT_EQ(form->Lhenuserinfo->text(), circulation::kNotLentItemText);
  EXPECT_TRUE(Lines(form->CLBhensiryou).isEmpty());
}

// A terminal file that cannot be read is kept byte for byte; the start says so and runs on the defaults.
TEST_F(KcounterWindowTest, UnreadableTerminalFileIsKeptAndSaidSo) {
  const QByteArray bytes = frame::testing::PutUnreadableTanmatu();
  Start();
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, frame::kTanmatuUnreadableText);
  EXPECT_EQ(frame::testing::TanmatuBytes(), bytes);
  EXPECT_NE(program->session.terminalNumber, 0);  // the defaults make no PC the main terminal
}

TEST_F(KcounterWindowTest, APageChangeCommitsTheLendListFirst) {
  Start();
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(1));
  FKey(2);
  EXPECT_EQ(Record(0, 3).lent, 1);
  EXPECT_EQ(form->PCcounter->currentIndex(), 1);
  // F8 on the lending page drops what is pending.
  FKey(1);
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(2));
  FKey(8);
  EXPECT_EQ(Record(0, 4).lent, 0);
  EXPECT_TRUE(Lines(form->CLBkasisiryou).isEmpty());
}

TEST_F(KcounterWindowTest, DamagedEntryFileAndUnregisteredItemAreRefusedWithTheirMessages) {
  Write("LXBASEDAT/ZENTORY/Zentory1", QByteArray(10, '\0'));  // material 1500 lies past its end
  PutZentory(3, -1, -1, 0);                                    // 3 has no record place
  Start();
  program->lending.conditions.lendUnregistered = false;  // "未登録資料：貸し出さない"
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(1500));
  Type(form->Ekasisiryoubar, Item10(3));
  EXPECT_EQ(Texts(), QStringList({kEntryFileFaultText, kUnregisteredText}));
  EXPECT_TRUE(Lines(form->CLBkasisiryou).isEmpty());
  EXPECT_TRUE(Text("LXBASEGYO/LXLGS/20240610.log").contains("602007"));
}

TEST_F(KcounterWindowTest, ItemsLockedElsewhereStayInTheListAndTheOperatorIsTold) {
  Write("LXBASEGYO/HAITA/counter0_H.txt", "2\r\n");
  Start();
  program->session.lockWait = 1;
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(1));
  Click(form->Bkasisyori);
  EXPECT_EQ(Texts(), QStringList({circulation::kLendLeftOverText}));
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_0"));
  EXPECT_EQ(Lines(form->CLBkasisiryou).size(), 1);
}

TEST_F(KcounterWindowTest, ACardWithoutAUserFileRegistersTheUserAtTheDesk) {
  Start();
  const QString id = QStringLiteral("1012240020");
  Type(form->Ekasiuserbar, id);
  ASSERT_TRUE(program->mkuser.shown);
  EXPECT_EQ(program->mkuser.caption, "新規登録　生徒");
  ui::testing::Retype(form->Enen, "1");
  ui::testing::Retype(form->Ekumi, "2");
  ui::testing::Retype(form->Eseki, "7");
  // A tab or a leading quote would cut or unquote the name when the user file is read back; a tab reaches
  // the field only pasted (Ctrl+V).
  QApplication::clipboard()->setText("\"田中\t一郎");
  ui::testing::Retype(form->Ename, {});
  ui::testing::Key(form->Ename, Qt::Key_V, {}, Qt::ControlModifier);
  ASSERT_EQ(form->Ename->text(), "\"田中\t一郎");
  Click(form->Buseradd);
  EXPECT_FALSE(program->mkuser.shown);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "1年2組7席・”田中　一郎");
  const QString file = Text("LXBASEGYO/KASIDASI/S24/" + id);
  EXPECT_TRUE(file.startsWith("0,1\r\n1," + id + "\r\n")) << file.toStdString();
  EXPECT_TRUE(file.contains("7,”田中　一郎\r\n"));

  // A second desk that meets the same new card finds the file made meanwhile and never replaces it.
  program->mkuser.shown = true;
  program->mkuser.mode = 1;
  program->mkuser.userId = id;
  program->mkuser.Ename = "別人";
  int r = 0;
  RegisterNewUser(*program, &r);
  EXPECT_EQ(r, store::users::kUserFileExists);
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/S24/" + id), file);
}

// A file of codes 1 to 19 as the counter writes it: the simple counter's save writes what its dialog changed
// and every other line as the file held it, its magazine lines 12 and 13 and the counter's 18 and 19 too.
TEST_F(KcounterWindowTest, TheConditionsSaveCodesOneToSeventeenAndKeepTheCountersLines) {
  const QStringList before = {"1,5",   "2,10",  "3,0",  "4,3",  "5,14", "6,14", "7,21",
                              "8,4",   "9,12",  "10,12", "11,21", "12,5", "13,1", "14,0",
                              "15,0",  "16,1",  "17,1",  "18,2",  "19,0"};
  WriteText("LXBASEGYO/KASIDASI/KASIENV.csv", before.join("\r\n") + "\r\n");
  Start();
  counterwindow::TKenvDialog* d = form->KenvDialog;
  bool shown = false;
  InDialog(d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N13"))); }, [&] {
    shown = true;
    // The rows of reservations, holds, magazines and inter-library loan are not the simple counter's.
    for (QWidget* w : std::initializer_list<QWidget*>{d->CBhikiatekigengire, d->RBsougoOK, d->CByoyakukikan,
                                                      d->CBzassikikan, d->RBzassinewOK})
      EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(d->CBzassikikan->currentText(), "5 日");
    EXPECT_TRUE(d->RBzassinewOK->isChecked());
    EXPECT_EQ(d->Lopacmode->text(), "0:NDL軽データを検索");  // no depth in the system settings
    // This PC's options under the simple counter's own captions.
    const std::pair<const char*, const char*> captions[] = {
        {"Lprivacy", "プライバシー保護："}, {"Lkasibtn", "貸出状況の表示："}, {"Lchbooks", "スキャン資料の状態"}};
    for (const auto& [name, text] : captions) {
      auto* l = ui::testing::Child<QLabel>(d, name);
      EXPECT_EQ(l->text(), QString::fromUtf8(text));
      EXPECT_TRUE(l->isVisible()) << name;
    }
    Retype(d->CBseitokasimax1, "3 冊");
    Click(d->RBmitourokuNO);
    EXPECT_EQ(form->LmitourokuOK->text(), "未登録貸出=NO");
    EXPECT_FALSE(program->lending.conditions.lendUnregistered);
    Click(d->Bkasisave);
    EXPECT_FALSE(d->isVisible());  // a saved dialog closes
  });
  EXPECT_TRUE(shown);
  QStringList after = before;
  after[0] = "1,3";
  after[13] = "14,1";
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/KASIENV.csv").split("\r\n", Qt::SkipEmptyParts), after);
  EXPECT_EQ(Texts(), QStringList({counterwindow::kKenvSavedText}));
  EXPECT_TRUE(Text("LXBASEGYO/LXLGS/20240610.log").contains("602019"));
}

// The fourth loan period is the magazine period of code 12, counted from today as the others are.
TEST_F(KcounterWindowTest, TheFourthDueDateTakesTheMagazinePeriod) {
  WriteText("LXBASEGYO/KASIDASI/KASIENV.csv", "5,7\r\n12,3\r\n");
  Start();
  EXPECT_EQ(program->lending.dueDates.kind(4).dateNumber, 20240613);
  EXPECT_EQ(program->lending.dueDates.kind(1).dateNumber, 20240617);
}

// Without a conditions file the simple counter runs without a privacy timer, shows "7 日" and "貸し出さない" for
// the magazines, and its Saturday box changes nothing before a save and the next start.
TEST_F(KcounterWindowTest, WithoutAConditionsFileNoCountdownRunsAndTheSaturdayBoxWaitsForTheNextStart) {
  Start();
  EXPECT_TRUE(form->Ltimer->isHidden());
  EXPECT_EQ(program->lending.dueDates.kind(4).dateNumber, 20240617);
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(1));
  Type(form->Ekasisiryoubar, Item10(2));
  for (int t = 0; t < 400 && form->Tchecker->isActive(); ++t) form->TcheckerTimer();
  EXPECT_FALSE(form->Tchecker->isActive());
  EXPECT_EQ(Lines(form->CLBkasisiryou).size(), 2);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年3組15席・山田　花子");
  FKey(8);

  counterwindow::TKenvDialog* d = form->KenvDialog;
  bool shown = false;
  InDialog(d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N13"))); }, [&] {
    shown = true;
    EXPECT_EQ(d->CBtimer->currentText(), "使用しない");
    EXPECT_EQ(d->CBzassikikan->currentText(), "7 日");
    EXPECT_TRUE(d->RBzassinewNO->isChecked());
    EXPECT_TRUE(d->RBmitourokuOK->isChecked());
    EXPECT_TRUE(d->RBopacOK->isChecked());
    EXPECT_FALSE(d->CBsatday->isChecked());
    QStringList cells;
    for (int r = 0; r < d->SGentyouCal->rowCount(); ++r)
      for (int c = 0; c < d->SGentyouCal->columnCount(); ++c)
        cells << (d->SGentyouCal->item(r, c) ? d->SGentyouCal->item(r, c)->text() : QString());
    Click(d->CBsatday);
    EXPECT_TRUE(d->CBsatday->isChecked());
    EXPECT_FALSE(program->lending.conditions.saturdayOpen);
    QStringList cellsAfter;
    for (int r = 0; r < d->SGentyouCal->rowCount(); ++r)
      for (int c = 0; c < d->SGentyouCal->columnCount(); ++c)
        cellsAfter << (d->SGentyouCal->item(r, c) ? d->SGentyouCal->item(r, c)->text() : QString());
    EXPECT_EQ(cellsAfter, cells);
    Click(d->Bkasisave);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Text("LXBASEGYO/KASIDASI/KASIENV.csv").split("\r\n", Qt::SkipEmptyParts).mid(11),
            QStringList({"12,7", "13,0", "14,0", "15,0", "16,1", "17,0"}));
}

// With "５秒" the lend batch is committed and the user cleared 25 ticks after the user scan, however many items
// were scanned since; on the return page each scan starts the countdown again.
TEST_F(KcounterWindowTest, ThePrivacyCountdownRunsFromTheUserScanAndFromEachReturnScan) {
  WriteText("LXBASEGYO/KASIDASI/KASIENV.csv", "17,1\r\n");
  Start();
  EXPECT_FALSE(form->Ltimer->isHidden());
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(1));
  for (int t = 0; t < 20; ++t) form->TcheckerTimer();
  Type(form->Ekasisiryoubar, Item10(2));
  ASSERT_EQ(Lines(form->CLBkasisiryou).size(), 2);
  for (int t = 0; t < 4; ++t) form->TcheckerTimer();
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_0"));
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年3組15席・山田　花子");
  form->TcheckerTimer();
  ASSERT_TRUE(Exists("LXBASEDAT/KASIDASI/KASI_0"));
  EXPECT_EQ(Record(0, 3).lent, 1);
  EXPECT_EQ(Record(0, 4).lent, 1);
  EXPECT_TRUE(Lines(form->CLBkasisiryou).isEmpty());
  EXPECT_TRUE(form->Lkasiuserinfo->text().isEmpty());
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
  EXPECT_FALSE(form->Tchecker->isActive());
  const QString history = platform::FromUtf16Le(Bytes("LXBASEGYO/KASIDASI/KIROKU-A/2024/6.txt"));
  EXPECT_TRUE(history.contains("1,000001,20240610," + kUser)) << history.toStdString();

  FKey(2);
  Type(form->Ehensiryoubar, Item10(1));
  for (int t = 0; t < 20; ++t) form->TcheckerTimer();
  Type(form->Ehensiryoubar, Item10(2));
  for (int t = 0; t < 24; ++t) form->TcheckerTimer();
  EXPECT_EQ(Lines(form->CLBhensiryou).size(), 2);
  EXPECT_EQ(Record(0, 3).lent, 1);
  form->TcheckerTimer();
  EXPECT_TRUE(Lines(form->CLBhensiryou).isEmpty());
  EXPECT_EQ(Record(0, 3).lent, 0);
  EXPECT_EQ(Record(0, 4).lent, 0);
}

// The due-date calendar, opened, covers no text, field or button of the window: neither the red notice nor
// the three totals.
TEST_F(KcounterWindowTest, TheOpenedCalendarCoversNoControlOfTheWindow) {
  Start();
  QWidget* cal = form->DueDatePanel->Pcal;
  Click(form->DueDatePanel->Lcal);
  ASSERT_EQ(cal->height(), counterwindow::kPcalOpenHeight);
  QWidget* central = form->centralWidget();
  const QRect r = cal->geometry();
  EXPECT_TRUE(central->rect().contains(r));
  for (QWidget* w : central->findChildren<QWidget*>()) {
    if (!w->isVisible() || cal->isAncestorOf(w) || w == cal) continue;
    const auto* label = qobject_cast<QLabel*>(w);
    if (!(label && !label->text().isEmpty()) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
        !qobject_cast<QListWidget*>(w))
      continue;
    EXPECT_FALSE(QRect(w->mapTo(central, QPoint(0, 0)), w->size()).intersects(r))
        << w->objectName().toStdString() << " " << (label ? label->text().toStdString() : std::string());
  }
}

TEST_F(KcounterWindowTest, PerLibrarySetTwoIsWrittenThroughItsOwnTags) {
  // The registration program's own tag stays.
  WriteText("LXBASEGYO/LXI/個別館2.csv", "$w,10\r\n$K,registration's own\r\n");
  Start();
  counterwindow::TKobetuDialog* d = form->KobetuDialog;
  bool shown = false;
  InDialog(d, [&] { ChooseMenu(form->findChild<QAction*>(QStringLiteral("N15"))); }, [&] {
    shown = true;
    Click(d->RBkobetu2);
    Retype(d->Ewari, "15");
    Click(d->Bsave);
    EXPECT_EQ(Texts(), QStringList({"個別館２ファイルを更新しました。"}));
    // Depth 3 in the dialog shows in the main window's status line.
    Choose(d->CBopac, 3);
    EXPECT_EQ(form->Lopacmode->text(), "OPAC全てのデータ");
  });
  EXPECT_TRUE(shown);
  const QString file = Text("LXBASEGYO/LXI/個別館2.csv");
  EXPECT_TRUE(file.contains("$w,15\r\n")) << file.toStdString();
  EXPECT_TRUE(file.contains("$K,registration's own\r\n"));
  EXPECT_TRUE(Text("LXBASEGYO/LXLGS/20240610.log").contains("602023"));
}

// The simple counter's per-library dialog shows no new-arrivals item until one is chosen, at each opening, and
// then keeps the one chosen.
TEST_F(KcounterWindowTest, TheNewArrivalsChoiceShowsNoItemUntilOneIsChosen) {
  Start();
  counterwindow::TKobetuDialog* d = form->KobetuDialog;
  QAction* menu = form->findChild<QAction*>(QStringLiteral("N15"));
  int opened = 0;
  InDialog(d, [&] { ChooseMenu(menu); }, [&] {
    ++opened;
    EXPECT_EQ(d->CBnbook->currentIndex(), -1);
    Choose(d->CBnbook, 1);
    EXPECT_EQ(form->LsintyakuOK->text(), "新着追加=OK");
  });
  InDialog(d, [&] { ChooseMenu(menu); }, [&] {
    ++opened;
    EXPECT_EQ(d->CBnbook->currentIndex(), 1);
  });
  EXPECT_EQ(opened, 2);
}

// The lookup depth of the system settings is the whole value: one that is not a single digit 0-3, or none at
// all, asks every service.
TEST_F(KcounterWindowTest, TheLookupDepthIsReadFromTheWholeValue) {
  const std::pair<const char*, int> cases[] = {{"6,2,", 2}, {"6", 3},      {"6,0,", 0}, {"6,12,", 3},
                                               {"6,,", 3},  {"6,x,", 3},   {"6,-1,", 3}};
  Start();
  for (const auto& [line, depth] : cases) {
    WriteText("LXBASEGYO/LXI/lsysenv.txt", QStringLiteral("3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n%1\r\n").arg(line));
    QString refusal;
    ASSERT_EQ(circulation::LoadCounterSettings(*program, refusal, true), 0) << line;
    EXPECT_EQ(program->webLookupDepth, depth) << line;
  }
}

TEST_F(KcounterWindowTest, TheTailOptionActsAtOnceAndIsWrittenAsTypeEight) {
  Start();
  counterwindow::TMenuPanels* panels = form->MenuPanels;
  ChooseMenu(form->findChild<QAction*>(QStringLiteral("N8")));
  Click(panels->CBbkawsnum);
  EXPECT_TRUE(panels->CBbkawsnum->isChecked());
  EXPECT_EQ(program->desk.barcode.tailRule, 6);
  // A code outside the rules is read by its last six digits at once.
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, QStringLiteral("9912345000001"));
  EXPECT_EQ(Lines(form->CLBkasisiryou).size(), 1) << Texts().join('|').toStdString();
  Click(panels->Bbkforceok);
  EXPECT_TRUE(Text("LXBASEGYO/LXI/lsysenv.txt").contains("8,6")) << Text("LXBASEGYO/LXI/lsysenv.txt").toStdString();
  EXPECT_EQ(Texts().last(), circulation::kSystemSettingsUpdatedText);
}


// The download item of the help menu, through the menu: the build list is read when it is chosen.
TEST_F(KcounterWindowTest, TheDownloadItemAnswersByTheBuildList) {
  qputenv("LX_OPENER", "true");
  WriteText("LXBASEGYO/LXI/lsysenv.txt", "3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n9,0,\r\n");  // maker web allowed
  WriteText("LXBASEGYO/LXI/menubldlist.txt", "602,lx4kcounter.exe,104,104\r\n");
  Start();
  form->show();
  const QString item = QStringLiteral("menu このメニューの最新版をダウンロード");
  ASSERT_EQ(ui::RunInputStep(item), 0);
  EXPECT_EQ(Texts(), QStringList{"お使いのBldは最新版です。"});
  EXPECT_TRUE(form->isVisible());

  // A newer build the start saw, and a list that cannot be read now: nothing to fetch.
  program->session.updateAvailable = true;
  QFile::remove(Path("LXBASEGYO/LXI/menubldlist.txt"));
  script.Clear();
  ASSERT_EQ(ui::RunInputStep(item), 0);
  EXPECT_EQ(Texts(), QStringList{"このメニューは現在更新できません！"});
  EXPECT_TRUE(form->isVisible());

  WriteText("LXBASEGYO/LXI/menubldlist.txt", "602,lx4kcounter.exe,105,105\r\n");
  script.Clear();
  ASSERT_EQ(ui::RunInputStep(item), 0);
  EXPECT_EQ(Texts(), QStringList{frame::kUpdateRunningText});
  EXPECT_TRUE(Text("LXBASEGYO/LXLGS/20240610.log").contains("アップデート実行,602016"));
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace lx::kcounter

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
