// The hold dialog, headless: opened from the return of a reserved item, the holder changed, the hold written
// into the reservation file, the lending record and the notice list; the forced stop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>

#include "C_counter.h"
#include "Hikiate.h"
#include "U_counter.h"
#include "CounterWindowFixture.h"
#include "platform/CodePage.h"
#include "store/lending/KasiRecordFormat.h"
#include "platform/Paths.h"
#include "store/reservations/HikiateNotices.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::counter {
namespace {

using circulation::testing::Kasi;
using namespace lx::ui::testing;

const QString kBorrower = QStringLiteral("1012240005");
const QString kFirst = QStringLiteral("1012240009");
const QString kStaff = QStringLiteral("2012000003");
const QString kThird = QStringLiteral("1012240010");

class HikiateDialogTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    PutKasiinfo(2024, 100, 1, 1, 20);
    PutPupil(kBorrower, "2", "3", "15", "山田　花子");
    Item(123, 0, 5, "はらぺこあおむし", "913");
    // Lent to the borrower and reserved.
    PutKasi(0, 5, Kasi{1, 1, 1, 3, 1, kBorrower.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  }
  // The item returned: F2, its scan, "返却処理"; the hold dialog opens modally on the commit and `steps` work it.
  void ReturnItem(std::function<void(THikiateDialog&)> steps) {
    THikiateDialog* d = form->HikiateDialog;
    bool shown = false;
    WhenShown(d, [&] {
      shown = true;
      // In front, as the librarian sees it: the focus has come into the dialog.
      EXPECT_TRUE(Until([d] { return d->isActiveWindow() && d->isAncestorOf(QApplication::focusWidget()); }));
      steps(*d);
      if (!d->isVisible()) return;
      ADD_FAILURE() << "the hold dialog was left open";
      d->reject();
    });
    FKey(2);
    Type(form->Ehensiryoubar, Item10(123));
    Click(form->Bhensiryou);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(d->isVisible());
  }
  // An item on the shelf, reserved, scanned on the return page: the question answered Yes opens the dialog;
  // `meanwhile` happens before "引き当て実行", which must write nothing, say `said` and keep the dialog.
  // What a hold asked for at the return page came to: whether the dialog showed, what "引き当て実行" said, and
  // whether the dialog stayed open without a hold.
  struct AskedHold {
    bool shown = false;
    bool stillOpen = false;
    QString said;
  };
  // Returns `item` at the return page, answers its hold question yes, and in the dialog that opens runs
  // `meanwhile` and clicks "引き当て実行", stopping the dialog when it stays.
  AskedHold ExecuteAskedHold(int item, const std::function<void()>& meanwhile = {}) {
    THikiateDialog* d = form->HikiateDialog;
    AskedHold out;
    WhenShown(d, [&] {
      out.shown = true;
      if (meanwhile) meanwhile();
      Click(d->BhikiateOK);
      out.stillOpen = d->isVisible() && !d->executed;
      out.said = script.boxes().isEmpty() ? QString() : script.boxes().last().text;
      if (d->isVisible()) {
        script.Push(ui::Answer::Yes);
        Click(d->Bcan);
      }
    });
    FKey(2);
    script.Push(ui::Answer::Yes);
    Type(form->Ehensiryoubar, Item10(item));
    return out;
  }
  void AskedHoldRefused(const std::function<void()>& meanwhile, const QString& said) {
    PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
    const QString list = List({kFirst + ",2年1組4席・佐藤　一郎"});
    WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
    Start();
    program->session.lockWait = 1;
    const AskedHold hold = ExecuteAskedHold(123, meanwhile);
    EXPECT_TRUE(hold.stillOpen);
    EXPECT_EQ(hold.said, said);
    EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
    EXPECT_NE(store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark, 2);
    EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/引当連絡.txt")));
  }
  static QString List(const QStringList& waiting) {
    QString text = "0,0\r\n1," + QString::number(waiting.size()) +
                   "\r\n2,0\r\n3,0\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n";
    for (const QString& w : waiting) text += "9," + w + "\r\n";
    return text;
  }
};

TEST_F(HikiateDialogTest, ReturnOpensTheDialogAndTheChosenReserverGetsTheHold) {
  const QString first = kFirst + ",2年1組4席・佐藤　一郎";
  const QString staff = kStaff + ",職員室・鈴木　一";
  const QString third = kThird + ",2年1組5席・田中　三郎";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({first, staff, third}));
  Start();
  ASSERT_TRUE(form->started());
  const int deadline = program->lending.dueDates.hold().dateNumber;
  ASSERT_GT(deadline, 20240610);
  ReturnItem([&](THikiateDialog& d) {
    EXPECT_EQ(d.Lhikiatesiryounum->text(), "000123");
    EXPECT_EQ(d.Lhikiatesiryouinfo->text(), "はらぺこあおむし");
    EXPECT_EQ(d.Lhikiateuserid->text(), kFirst);
    EXPECT_EQ(d.LByoyakulist->count(), 3);
    // In front, with the focus where the dialog puts it, no reserver is taken up until one is clicked.
    ASSERT_TRUE(Until([&] { return d.isActiveWindow() && d.focusWidget(); }));
    EXPECT_FALSE(d.Bhikiatehenkou->isEnabled());
    EXPECT_TRUE(d.Ehensyuu->text().isEmpty());
    // The first reserver made holder; a click on that line, still the current one, takes it up again.
    ClickCell(d.LByoyakulist, 0);
    EXPECT_EQ(d.Ehensyuu->text(), first);
    EXPECT_TRUE(d.Bhikiatehenkou->isEnabled());
    Click(d.Bhikiatehenkou);
    EXPECT_FALSE(d.Bhikiatehenkou->isEnabled());
    ClickCell(d.LByoyakulist, 0);
    EXPECT_EQ(d.Ehensyuu->text(), first);
    EXPECT_TRUE(d.Bhikiatehenkou->isEnabled());
    // Then the staff member instead.
    ClickCell(d.LByoyakulist, 1);
    EXPECT_EQ(d.Ehensyuu->text(), staff);
    EXPECT_TRUE(d.Bhikiatehenkou->isEnabled());
    Click(d.Bhikiatehenkou);
    EXPECT_EQ(d.Lhikiateuserid->text(), kStaff);
    EXPECT_EQ(d.Lhikiateuserinfo->text(), "職員室・鈴木　一");
    EXPECT_TRUE(d.Ehensyuu->text().isEmpty());
    EXPECT_FALSE(d.Bdel->isEnabled());
    Click(d.BhikiateOK);
  });
  ASSERT_TRUE(form->HikiateDialog->executed);
  EXPECT_EQ(form->HikiateDialog->outcome.left, 2);

  const QString d = QString::number(deadline);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"),
            "0,0\r\n1,2\r\n2," + staff + "\r\n3," + d + "\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n8,123\r\n9," +
                first + "\r\n9," + third + "\r\n");
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 5));
  EXPECT_EQ(r.lent, 0);
  EXPECT_EQ(r.mark, 2);
  EXPECT_EQ(r.userId, kStaff.toLongLong());
  EXPECT_EQ(r.userKind, 2);
  EXPECT_EQ(r.dueDate, deadline);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"),
            "000123,はらぺこあおむし," + kStaff + ",職員室,鈴木　一," + d + "\r\n");
  // The history holds the return alone: the hold is no loan, of the borrower or of the holder.
  for (const QChar tree : {u'A', u'B'}) EXPECT_EQ(History(tree, 2024, 6), "0,000123,20240610," + kBorrower + "\r\n");
  // The last box is the hold message.
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text,
            "予約を引き当てました。\n" + staff + "\n　に連絡して下さい。");
}

TEST_F(HikiateDialogTest, AStaffReserverFromTheDepartmentTableGetsTheHoldUnderTheDepartmentsName) {
  // The department table as the code-table editor writes it, and a staff member's file as the user
  // program writes it (the chosen table line after "4,").
  WriteText("LXBASEGYO/LXI/KYOUKA.csv", "1,国語,\r\n2,数学,\r\n3,社会,\r\n4,理科,\r\n");
  const QString staffId = QStringLiteral("2012000004");
  WriteText("LXBASEGYO/KASIDASI/T00/" + staffId,
            "0,1\r\n1," + staffId + "\r\n3,2\r\n4,4,理科,\r\n7,興津　喜男\r\n8,\r\n10,興津　喜男\r\n");
  Write("LXBASEGYO/KASIDASI/T00/userkasi.lxi", QByteArray(2001 * 512, '\0'));
  PutKasi(0, 5, Kasi{1, 0, 1, 3, 1, kBorrower.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  Start();
  // Reserved at the reservation page by scans.
  FKey(3);
  Type(form->Eyoyakuuserbar, staffId);
  EXPECT_EQ(form->Lyoyakuuserinfo->text(), "理科・興津　喜男");
  Type(form->Eyoyakusiryoubar, Item10(123));
  ASSERT_TRUE(form->Byoyakuok->isEnabled());
  Click(form->Byoyakuok);
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/Y000123.txt").contains("9," + staffId + ",理科・興津　喜男\r\n"));
  ReturnItem([&](THikiateDialog& d) {
    EXPECT_EQ(d.Lhikiateuserid->text(), staffId);
    EXPECT_EQ(d.Lhikiateuserinfo->text(), "理科・興津　喜男");
    ClickCell(d.LByoyakulist, 0);
    Click(d.Bhikiatehenkou);
    EXPECT_EQ(d.Lhikiateuserinfo->text(), "理科・興津　喜男");
    Click(d.BhikiateOK);
  });
  ASSERT_TRUE(form->HikiateDialog->executed);
  const QString d = QString::number(program->lending.dueDates.hold().dateNumber);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"),
            "000123,はらぺこあおむし," + staffId + ",理科,興津　喜男," + d + "\r\n");
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).userId, staffId.toLongLong());
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "予約を引き当てました。\n" + staffId + ",理科・興津　喜男\n　に連絡して下さい。");
}

TEST_F(HikiateDialogTest, OneReserverDeletesTheFileAndLowersTheCount) {
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  Start();
  const int before = program->lending.reservationsNowShown;
  int afterHold = -1;
  ReturnItem([&](THikiateDialog& dialog) {
    Click(dialog.BhikiateOK);
    afterHold = program->lending.reservationsNowShown;
  });
  ASSERT_TRUE(form->HikiateDialog->executed);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/Y000123.txt")));
  // The figure goes down with the deleted file (the commit's summary then shows its own count).
  EXPECT_EQ(afterHold, std::max(0, before - 1));
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark, 2);
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/引当連絡.txt").startsWith("000123,はらぺこあおむし," + kFirst + ",2年1組4席,佐藤　一郎,"));
}

TEST_F(HikiateDialogTest, TheNextStartAfterAHoldThatTookTheLastReserverRaisesNoAlarm) {
  // Two other books lent and reserved, and one held for a pupil with a second pupil waiting behind the hold.
  Item(124, 0, 6, "ぐりとぐら", "913");
  Item(125, 0, 7, "ちいさいおうち", "913");
  Item(126, 0, 8, "ねないこだれだ", "913");
  PutKasi(0, 6, Kasi{1, 1, 1, 3, 1, kBorrower.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  PutKasi(0, 7, Kasi{1, 1, 1, 3, 1, kBorrower.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  PutKasi(0, 8, Kasi{0, 2, 0, 1, 1, kThird.toLongLong(), 20240608, 20240615, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  WriteText("LXBASEDAT/YOYAKU/Y000125.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  WriteText("LXBASEDAT/YOYAKU/Y000126.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  const auto alarmed = [this] {
    for (const ui::ShownBox& b : script.boxes())
      if (b.text.startsWith(QStringLiteral("予約ファイル数と貸出記録データの予約数が一致しません！"))) return true;
    return false;
  };
  Start();
  EXPECT_FALSE(alarmed());
  ReturnItem([](THikiateDialog& d) { Click(d.BhikiateOK); });
  ASSERT_TRUE(form->HikiateDialog->executed);
  ASSERT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/Y000123.txt")));
  // The counter closed and started again: its start-up check finds the lists as the holds left them.
  form.reset();
  program.reset();
  script.Push(ui::Answer::No);
  Start();
  EXPECT_FALSE(alarmed()) << Texts().join('|').toStdString();
}

TEST_F(HikiateDialogTest, AHoldFromTheReturnPagesQuestionWritesNoHistory) {
  // On the shelf, reserved: the scan on the return page asks for the hold. Another book of the borrower is
  // returned first.
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({kFirst + ",2年1組4席・佐藤　一郎", kThird + ",2年1組5席・田中　三郎"}));
  Item(124, 0, 6, "ぐりとぐら", "913");
  PutKasi(0, 6, Kasi{1, 0, 1, 3, 0, kBorrower.toLongLong(), 20240601, 20240615, 20240601, 0, 0});
  Start();
  THikiateDialog* d = form->HikiateDialog;
  bool shown = false;
  WhenShown(d, [&] {
    shown = true;
    Click(d->BhikiateOK);
  });
  FKey(2);
  Type(form->Ehensiryoubar, Item10(124));
  Click(form->Bhensiryou);
  script.Push(ui::Answer::Yes);
  Type(form->Ehensiryoubar, Item10(123));
  ASSERT_TRUE(shown);
  ASSERT_TRUE(d->executed);
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 5));
  EXPECT_EQ(r.mark, 2);
  EXPECT_EQ(r.userId, kFirst.toLongLong());
  // The return's line alone: the hold names neither the returned book nor its borrower as a loan.
  for (const QChar tree : {u'A', u'B'}) EXPECT_EQ(History(tree, 2024, 6), "0,000124,20240610," + kBorrower + "\r\n");
}

// A copy on the shelf whose group is reserved: its own record carries no reservation mark (a group's
// reservation marks none of its copies), the question comes from the group, and the hold is made for the
// group's first reserver.
TEST_F(HikiateDialogTest, AHoldFromTheReturnPagesQuestionForACopyOfAReservedGroupIsMade) {
  Item(124, 0, 6, "星の王子さま", "953");
  PutKasi(0, 6, Kasi{0, 0, 0, 1, 0, 0, 0, 0, 20240501, 12, 2});
  WriteText("LXBASEDAT/hukuhon/HUKU12.txt", "a,12\r\nc,0\r\nd,y\r\ne,0\r\n1,125,0,5,1,0,0\r\n2,124,0,6,0,0,0\r\n");
  WriteText("LXBASEDAT/YOYAKU/H000012.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,12\r\n5,星の王子さま\r\n6,-1\r\n7,-1\r\n9," +
                                                kFirst + ",2年1組4席・佐藤　一郎\r\n");
  Start();
  const AskedHold hold = ExecuteAskedHold(124);
  ASSERT_TRUE(hold.shown);
  EXPECT_TRUE(form->HikiateDialog->executed) << hold.said.toStdString();
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 6));
  EXPECT_EQ(r.mark, 2);
  EXPECT_EQ(r.userId, kFirst.toLongLong());
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/H000012.txt")));
}

// The return page's question opens the dialog for an item on the shelf, with no lock held: the allotment takes
// the item's lending-file lock and writes nothing when another terminal holds it, or when the record changed
// after the question (another terminal lent the item meanwhile).
TEST_F(HikiateDialogTest, AHoldFromTheReturnPagesQuestionIsRefusedUnderAnotherTerminalsLendingLock) {
  AskedHoldRefused([&] { WriteText("LXBASEGYO/HAITA/counter0_H.txt", "2\r\npc02\r\n4711\r\n2024/06/10 10:00:00\r\n"); },
                   kHikiateLockRefusedText);
}

TEST_F(HikiateDialogTest, AHoldFromTheReturnPagesQuestionIsRefusedWhenTheItemWasLentMeanwhile) {
  AskedHoldRefused([&] { PutKasi(0, 5, Kasi{1, 1, 1, 3, 1, kThird.toLongLong(), 20240610, 20240624, 20240610, 0, 0}); },
                   kHikiateRecordChangedText);
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).userId, kThird.toLongLong());
}

// A dialog opened on a list that names nobody waiting (its last reserver taken off before the question was
// answered) proposes no holder: the allotment makes no hold for nobody.
TEST_F(HikiateDialogTest, AHoldFromTheReturnPagesQuestionOnAListWithNobodyWaitingMakesNoHold) {
  PutKasi(0, 5, Kasi{0, 1, 0, 1, 1, 0, 0, 0, 20240501, 0, 0});
  const QString list = List({});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  const AskedHold hold = ExecuteAskedHold(123);
  ASSERT_TRUE(hold.shown);
  EXPECT_FALSE(form->HikiateDialog->executed);
  EXPECT_EQ(hold.said, kHikiateQueueChangedText);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark, 1);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/引当連絡.txt")));
}

TEST_F(HikiateDialogTest, PrintCheckedWritesTheSlipOfTheNewNotice) {
  qputenv("LX_SPREADSHEET", "/bin/true");
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  Start();
  ReturnItem([](THikiateDialog& dialog) {
    Click(dialog.CBprint);
    EXPECT_TRUE(dialog.CBprint->isChecked());
    Click(dialog.BhikiateOK);
  });
  ASSERT_TRUE(form->HikiateDialog->executed);
  QFile f(platform::MapPath(store::reservations::kHikiatePrintDataPath));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString data = platform::FromCp932(f.readAll());
  EXPECT_TRUE(data.startsWith("0,1,2024/6/10\r\n")) << data.toStdString();
  EXPECT_TRUE(data.contains(form->HikiateDialog->outcome.noticeLine)) << data.toStdString();
  // Printed by the suite itself (the slip's preview), so no macro note is shown.
  bool macroShown = false, previewShown = false;
  for (const ui::ShownBox& b : script.boxes()) {
    macroShown |= b.text == kHikiateMacroText;
    previewShown |= b.caption == QStringLiteral("印刷プレビュー");
  }
  EXPECT_FALSE(macroShown);
  EXPECT_TRUE(previewShown);
}

TEST_F(HikiateDialogTest, QueueEditsOfTheDialogAreWrittenWithTheHold) {
  const QString first = kFirst + ",2年1組4席・佐藤　一郎";
  const QString staff = kStaff + ",職員室・鈴木　一";
  const QString third = kThird + ",2年1組5席・田中　三郎";
  const QString late = QStringLiteral("1012240011,2年1組6席・木村　四郎");
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({first, staff, third}));
  Start();
  ReturnItem([&](THikiateDialog& d) {
    // The third reserver is deleted, the staff member's line corrected.
    ClickCell(d.LByoyakulist, 2);
    Click(d.Bdel);
    ClickCell(d.LByoyakulist, 1);
    Click(d.Ehensyuu);
    Key(d.Ehensyuu, Qt::Key_End);
    Type(d.Ehensyuu, QStringLiteral("郎"));
    EXPECT_EQ(d.Ehensyuu->text(), kStaff + ",職員室・鈴木　一郎");
    Click(d.Bhensyuu);
    EXPECT_EQ(d.LByoyakulist->count(), 2);
    // Meanwhile another terminal adds a reservation: it is kept.
    WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({first, staff, third, late}));
    Click(d.BhikiateOK);
  });
  ASSERT_TRUE(form->HikiateDialog->executed);
  EXPECT_EQ(form->HikiateDialog->outcome.left, 2);
  const QString d = QString::number(program->lending.dueDates.hold().dateNumber);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"),
            "0,0\r\n1,2\r\n2," + first + "\r\n3," + d + "\r\n4,123\r\n5,はらぺこあおむし\r\n6,0\r\n7,5\r\n8,123\r\n"
            "9," + kStaff + ",職員室・鈴木　一郎\r\n9," + late + "\r\n");
  EXPECT_FALSE(QFile::exists(Path("LXBASEGYO/HAITA/yoyakuY000123_H.txt")));
}

TEST_F(HikiateDialogTest, ARefusedFileLockMakesNoHoldAndKeepsTheDialog) {
  const QString list = List({kFirst + ",2年1組4席・佐藤　一郎"});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  program->session.lockWait = 1;
  bool stillOpen = false;
  int left = 0;
  QString said;
  ReturnItem([&](THikiateDialog& d) {
    WriteText("LXBASEGYO/HAITA/yoyakuY000123_H.txt", "7\r\n");
    Click(d.BhikiateOK);
    stillOpen = d.isVisible() && !d.executed;
    left = d.outcome.left;
    said = script.boxes().isEmpty() ? QString() : script.boxes().last().text;
    script.Push(ui::Answer::Yes);  // then stopped by hand
    Click(d.Bcan);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(left, -999);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark, 1);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/引当連絡.txt")));
  EXPECT_EQ(said, kHikiateLockRefusedText);
}

// While the dialog waits, another terminal takes the item's lending file over (this counter stood still past
// the take-over age): the allotment writes nothing, says so, and that terminal's lock stays.
TEST_F(HikiateDialogTest, ALendingLockTakenOverWhileTheDialogWaitsMakesNoHold) {
  const QString list = List({kFirst + ",2年1組4席・佐藤　一郎"});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  const QString other = "2\r\npc02\r\n4711\r\n2024/06/10 10:00:00\r\n";
  bool stillOpen = false;
  QString said;
  ReturnItem([&](THikiateDialog& d) {
    WriteText("LXBASEGYO/HAITA/counter0_H.txt", other);
    Click(d.BhikiateOK);
    stillOpen = d.isVisible() && !d.executed;
    said = script.boxes().isEmpty() ? QString() : script.boxes().last().text;
    script.Push(ui::Answer::Yes);
    Click(d.Bcan);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(said, kHikiateLockLostText);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark, 1);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/引当連絡.txt")));
  EXPECT_EQ(Text("LXBASEGYO/HAITA/counter0_H.txt"), other);
}

// While the dialog waits, another terminal takes the proposed holder's reservation off the list: the hold is
// not made for a user who no longer waits, the dialog says so and shows the list as it is now, whose first
// reserver then gets the hold.
TEST_F(HikiateDialogTest, AHolderWhoLeftTheListMeanwhileGetsNoHold) {
  const QString first = kFirst + ",2年1組4席・佐藤　一郎";
  const QString third = kThird + ",2年1組5席・田中　三郎";
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({first, third}));
  Start();
  QString said, proposed;
  int kasiMark = -1;
  ReturnItem([&](THikiateDialog& d) {
    WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({third}));
    Click(d.BhikiateOK);
    said = script.boxes().isEmpty() ? QString() : script.boxes().last().text;
    proposed = d.Lhikiateuserid->text();
    kasiMark = store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark;
    if (d.isVisible()) Click(d.BhikiateOK);
  });
  EXPECT_EQ(said, kHikiateQueueChangedText);
  EXPECT_EQ(proposed, kThird);
  EXPECT_EQ(kasiMark, 1);
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 5));
  EXPECT_EQ(r.mark, 2);
  EXPECT_EQ(r.userId, kThird.toLongLong());
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/Y000123.txt")));
}

// Another terminal ended the list meanwhile (it held the last reserver on another copy): nobody is left to
// propose, so the dialog keeps refusing, writes nothing, and only the forced stop ends it.
TEST_F(HikiateDialogTest, AListEndedMeanwhileMakesNoHoldForNobody) {
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", List({kFirst + ",2年1組4席・佐藤　一郎"}));
  Start();
  QStringList said;
  ReturnItem([&](THikiateDialog& d) {
    QFile::remove(Path("LXBASEDAT/YOYAKU/Y000123.txt"));
    for (int i = 0; i < 2; ++i) {
      Click(d.BhikiateOK);
      said << (script.boxes().isEmpty() ? QString() : script.boxes().last().text);
    }
    script.Push(ui::Answer::Yes);
    Click(d.Bcan);
  });
  EXPECT_EQ(said, QStringList({kHikiateQueueChangedText, kHikiateQueueChangedText}));
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 5));
  EXPECT_EQ(r.mark, 1);
  EXPECT_EQ(r.userId, 0);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/引当連絡.txt")));
}

TEST_F(HikiateDialogTest, ForcedStopAsksAndWritesNothing) {
  const QString list = List({kFirst + ",2年1組4席・佐藤　一郎"});
  WriteText("LXBASEDAT/YOYAKU/Y000123.txt", list);
  Start();
  int stopsAsked = 0;
  ReturnItem([&](THikiateDialog& dialog) {
    script.Push(ui::Answer::No);
    Click(dialog.Bcan);
    EXPECT_TRUE(dialog.isVisible());
    script.Push(ui::Answer::Yes);
    Click(dialog.Bcan);
    for (const ui::ShownBox& b : script.boxes()) stopsAsked += b.caption == kHikiateStopCaption;
  });
  EXPECT_EQ(stopsAsked, 2);
  EXPECT_FALSE(form->HikiateDialog->executed);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/Y000123.txt"), list);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/引当連絡.txt")));
  EXPECT_EQ(store::lending::DecodeKasiRecord(KasiAt(0, 5)).mark, 1);
}

TEST_F(HikiateDialogTest, EnterInTheHoldDialogsFieldsPressesNoButton) {
  Start();
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(form->HikiateDialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::counter
