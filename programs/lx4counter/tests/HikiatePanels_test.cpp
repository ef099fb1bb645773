// The hold panels of the main window, headless: the notice list shown at start and printed (each print marks
// the notices), and an expired hold listed at start and released from the panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "C_counter.h"
#include "Hikiate.h"
#include "CounterWindowFixture.h"
#include "HikiatePanels.h"
#include "U_counter.h"
#include "UserPanels.h"
#include "YoyakuPanels.h"
#include "windows/counter/DueDatePanel.h"
#include "windows/counter/TMenuPanels.h"
#include "windows/counter/TKenvDialog.h"
#include <QComboBox>
#include "circulation/tests/DeskFixture.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/reservations/HikiateNotices.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::counter {

using namespace lx::counterwindow;
namespace {

using circulation::testing::Kasi;
using namespace lx::ui::testing;

class HikiatePanelsTest : public testing::CounterWindowTest {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    PutKasiinfo(2024, 100, 0, 0, 20);
  }
  void Start() {
    CounterWindowTest::Start();
    panels = form->HikiatePanels;
  }
  QString PrintData() const {
    QFile f(platform::MapPath(store::reservations::kHikiatePrintDataPath));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return platform::FromCp932(f.readAll());
  }

  // 123 held for a reserver until 7 June (today is 10 June), nobody else waiting; expired holds kept.
  void PutExpiredHold(const QString& holder = QStringLiteral("佐藤　一郎")) {
  PutPupil("1012240009", "2", "1", "4", holder);
  PutZentory(123, 0, 5, 1);
  PutSentory(0, 5, 123);
  PutHolding(0, 5, QStringLiteral(",$v000123,$Tはらぺこあおむし,$$"));
  PutKasi(0, 5, Kasi{0, 2, 1, 3, 1, 1012240009LL, 20240603, 20240607, 20240601, 0, 0});
  Write("LXBASEGYO/KASIDASI/KASIENV.csv", "18,0\r\n");
  }

  THikiatePanels* panels = nullptr;
};

// The notice strip, closed, covers no field, list or button of any page, and stays inside the window; opened
// and closed again, it is back at its place.
TEST_F(HikiatePanelsTest, TheClosedNoticeStripCoversNothingOfAnyPage) {
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", "000123,はらぺこあおむし,1012240009,2年1組4席,佐藤　一郎,20240612\r\n");
  Start();
  ASSERT_TRUE(form->started());
  QWidget* central = form->centralWidget();
  const auto covered = [&] {
    QStringList names;
    const QRect strip = panels->Phikiaterenraku->geometry();
    if (!central->rect().contains(strip)) names << "outside the window";
    for (QWidget* w : form->PCcounter->currentWidget()->findChildren<QWidget*>()) {
      if (!w->isVisible() || (qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->text().isEmpty())) continue;
      if (QRect(w->mapTo(central, QPoint(0, 0)), w->size()).intersects(strip)) names << w->objectName();
    }
    return names;
  };
  for (int page = 0; page < 3; ++page) {
    ChoosePage(form->PCcounter, page);
    QApplication::processEvents();
    ASSERT_TRUE(panels->Phikiaterenraku->isVisible());
    EXPECT_EQ(covered(), QStringList()) << "page " << page;
  }
  const QRect closed = panels->Phikiaterenraku->geometry();
  Click(panels->Lhikiatesyori);
  EXPECT_GT(panels->Phikiaterenraku->height(), closed.height());
  EXPECT_TRUE(central->rect().contains(panels->Phikiaterenraku->geometry()));
  Click(panels->Lhikiatesyori);
  EXPECT_EQ(panels->Phikiaterenraku->geometry(), closed);
}

TEST_F(HikiatePanelsTest, NoticesShowAtStartAndAPrintMarksThem) {
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt",
            "000123,はらぺこあおむし,1012240009,2年1組4席,佐藤　一郎,20240612\r\n"
            "000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613\r\n");
  Start();
  ASSERT_TRUE(form->started());
  EXPECT_FALSE(panels->Phikiaterenraku->isHidden());
  EXPECT_EQ(panels->Lhikiatenum->text(), "2 件");
  ASSERT_EQ(panels->CLBhikiaterenraku->count(), 2);
  EXPECT_FALSE(panels->Bprintsel->isEnabled());

  Click(panels->Bprintall);
  EXPECT_TRUE(PrintData().contains("000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613\r\n"));
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"),
            "*000123,はらぺこあおむし,1012240009,2年1組4席,佐藤　一郎,20240612\r\n"
            "*000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613\r\n");
  // Every notice is printed now: the second run finds none.
  Click(panels->Bprintall);
  EXPECT_EQ(script.boxes().last().text, kHikiateSlipFailedText + "-1");

  // A checked notice is printed again and gets a second mark.
  ClickCheck(panels->CLBhikiaterenraku, 1);
  EXPECT_TRUE(panels->Bprintsel->isEnabled());
  Click(panels->Bprintsel);
  EXPECT_TRUE(Text("LXBASEDAT/YOYAKU/引当連絡.txt").contains("\r\n**000124,"));

  // Folding the panel by its link puts the focus on the first field of the page in front.
  if (panels->Lhikiatesyori->text() == kNoticeShowText) Click(panels->Lhikiatesyori);
  form->Bkasisyori->setFocus();
  Click(panels->Lhikiatesyori);
  EXPECT_EQ(panels->Lhikiatesyori->text(), kNoticeShowText);
  EXPECT_TRUE(form->Ekasiuserbar->hasFocus());
}

TEST_F(HikiatePanelsTest, ExpiredHoldIsListedAndReleasedByTheButton) {
  // Held for a reserver until 7 June; today is 10 June. Nobody else waits.
  PutExpiredHold();
  Start();
  ASSERT_TRUE(form->started());
  ASSERT_EQ(panels->CLBhikiatekigengire->count(), 1);
  EXPECT_EQ(panels->CLBhikiatekigengire->item(0)->text(), "0,5,1012240009,20240607");
  EXPECT_FALSE(panels->Phikiatekigen->isHidden());
  EXPECT_FALSE(panels->BkaizyoOK->isHidden());
  EXPECT_TRUE(panels->Lkigengire->isHidden());
  EXPECT_EQ(panels->Lkigenenv->text(), "自動削除しない");

  ClickCell(panels->CLBhikiatekigengire, 0);
  EXPECT_EQ(panels->Lhikizn->text(), "123");
  EXPECT_EQ(panels->Lhikititle->text(), "はらぺこあおむし");
  EXPECT_EQ(panels->Lhikiuserinfo->text(), "1012240009 2年1組4席･佐藤　一郎");
  EXPECT_EQ(panels->Lhikikigen->text(), "2024/06/07");
  EXPECT_EQ(ReadExpiredHoldDetails(*program, "0,5,9012240009,20240607").Lhikiuserinfo, "利用者不明");
  EXPECT_TRUE(ReadExpiredHoldDetails(*program, "0,5,1012240009").Lhikizn.isEmpty());

  // The option changed in the lending-conditions dialog (opened from the panel) switches the button for the note.
  TKenvDialog* kenv = form->KenvDialog;
  bool shown = false;
  InDialog(
      kenv, [&] { Click(panels->Bkigenenv); },
      [&] {
        shown = true;
        Choose(kenv->CBhikiatekigengire, 1);
        EXPECT_TRUE(panels->BkaizyoOK->isHidden());
        EXPECT_FALSE(panels->Lkigengire->isHidden());
        EXPECT_EQ(panels->Lkigenenv->text(), "確認して自動削除");
        Choose(kenv->CBhikiatekigengire, 0);
        Click(kenv->BBclose);
      });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(kenv->isVisible());
  EXPECT_FALSE(panels->BkaizyoOK->isHidden());

  Click(panels->BkaizyoOK);
  EXPECT_EQ(panels->CLBhikiatekigengire->count(), 0);
  const store::lending::KasiRecord r = store::lending::DecodeKasiRecord(KasiAt(0, 5));
  EXPECT_EQ(r.mark, 0);
  EXPECT_EQ(r.userId, 0);
  EXPECT_EQ(script.boxes().last().text, "1 件の｢期限切れ予約引当｣を解除しました。");
}

// A holder with the longest name a pupil file keeps (ten full-width characters each side) is shown whole in
// the detail row of the expired-holds panel.
TEST_F(HikiatePanelsTest, TheExpiredHoldDetailsShowALongHolderNameWhole) {
  PutExpiredHold(QStringLiteral("イゼトベゴビッチ長谷　ウィルヘルミナ真理子"));
  Start();
  ASSERT_TRUE(form->started());
  ClickCell(panels->CLBhikiatekigengire, 0);
  ASSERT_EQ(panels->Lhikiuserinfo->text(), "1012240009 2年1組4席･イゼトベゴビッチ長谷　ウィルヘルミナ真理子");
  QApplication::processEvents();
  const QStringList cut = ui::CutLabels(*panels->Phikiatekigen);
  EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
  // Whole inside the panel, and apart from every other text of the panel.
  QLabel* holder = panels->Lhikiuserinfo;
  const QRect r(holder->mapTo(panels->Phikiatekigen, QPoint(0, 0)), holder->size());
  EXPECT_TRUE(panels->Phikiatekigen->rect().contains(r));
  EXPECT_GE(r.width(), holder->sizeHint().width());
  for (QLabel* other : panels->Phikiatekigen->findChildren<QLabel*>())
    if (other != holder && other->isVisible() && !other->text().isEmpty())
      EXPECT_FALSE(QRect(other->mapTo(panels->Phikiatekigen, QPoint(0, 0)), other->size()).intersects(r))
          << other->text().toStdString();
}

// What a hand reaches: the control at its own centre is that control (or one of its parts), not a panel over it.
bool Reachable(QWidget* w) {
  QWidget* window = w->window();
  QWidget* at = window->childAt(w->mapTo(window, w->rect().center()));
  return at && (at == w || w->isAncestorOf(at));
}

// The expired-holds panel and the notice strip shown together at start: the panel, open over the strip, has
// its buttons reached by a hand; the strip, opened, shows its texts whole.
TEST_F(HikiatePanelsTest, TheExpiredHoldsPanelStaysOverTheNoticeStrip) {
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", "000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613\r\n");
  PutExpiredHold();
  Start();
  ASSERT_TRUE(form->started());
  ASSERT_TRUE(panels->Phikiatekigen->isVisible());
  ASSERT_TRUE(panels->Phikiaterenraku->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{panels->Lphikiclose, panels->BkaizyoOK, panels->Bkigenenv,
                                                    panels->Bsavekigengire})
    EXPECT_TRUE(Reachable(w)) << w->objectName().toStdString();
  Click(panels->Lphikiclose);
  EXPECT_FALSE(panels->Phikiatekigen->isVisible());
  EXPECT_TRUE(Reachable(panels->Lhikiatesyori));  // the strip, under the panel while it was open
  // 予約確認's hint panels leave the strip's count in view.
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", "2,0\r\n3,0\r\n4,124\r\n5,ぐりとぐら\r\n6,-1\r\n7,-1\r\n");
  FKey(4);
  ASSERT_TRUE(form->YoyakuPanels->Padd2->isVisible());
  for (QWidget* hint : {form->YoyakuPanels->Padd1, form->YoyakuPanels->Padd2})
    EXPECT_FALSE(hint->geometry().intersects(panels->Phikiaterenraku->geometry()))
        << hint->objectName().toStdString();
  Click(panels->Lhikiatesyori);
  QApplication::processEvents();
  const QStringList cut = ui::CutLabels(*panels->Phikiaterenraku);
  EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
  for (QWidget* w : panels->Phikiaterenraku->findChildren<QWidget*>())
    if (w->isVisible() && qobject_cast<QAbstractButton*>(w))
      EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
}

// A holder borrowing the held book takes its notice off the strip at once; a tick then given in the strip
// marks the notice of its own line, and saving keeps the notice still to be given.
TEST_F(HikiatePanelsTest, ALoanToTheHolderTakesItsNoticeOffTheStrip) {
  PutPupil("1012240005", "2", "3", "15", "山田　花子");
  Item(123, 0, 5, "はらぺこあおむし", "913");
  PutKasi(0, 5, Kasi{0, 2, 1, 1, 1, 1012240005LL, 20240607, 20240614, 20240501, 0, 0});
  const QString fulfilled = "000123,はらぺこあおむし,1012240005,2年3組15席,山田　花子,20240614";
  const QString dealtWith = "*000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613";
  const QString pending = "000126,ねないこだれだ,1012240009,2年1組4席,佐藤　一郎,20240614";
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", fulfilled + "\r\n" + dealtWith + "\r\n" + pending + "\r\n");
  Start();
  ASSERT_TRUE(form->started());
  ASSERT_EQ(panels->Lhikiatenum->text(), "3 件");
  Type(form->Ekasiuserbar, "1012240005");
  Type(form->Ekasisiryoubar, Item10(123));
  Click(form->Bkasisyori);
  ASSERT_EQ(Record(0, 5).lent, 1);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"), dealtWith + "\r\n" + pending + "\r\n");
  EXPECT_EQ(panels->Lhikiatenum->text(), "2 件");
  Click(panels->Lhikiatesyori);
  ASSERT_EQ(Lines(panels->CLBhikiaterenraku), QStringList({dealtWith, pending}));
  ClickCheck(panels->CLBhikiaterenraku, 0);
  Click(panels->Bdelrenraku);
  Click(panels->Bdelsave);
  EXPECT_EQ(Text("LXBASEDAT/YOYAKU/引当連絡.txt"), pending + "\r\n");
}

// 予約確認's file panel and its two hints, shown, cover no field or button of the reservation page nor the
// notice strip's link: a hand reaches each of them, 変更を保存 after a removal too.
TEST_F(HikiatePanelsTest, TheReservationFilePanelAndItsHintsCoverNoControlOfThePage) {
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", "000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613\r\n");
  Item(124, 0, 6, "ぐりとぐら", "913");
  PutKasi(0, 6, Kasi{1, 1, 1, 3, 1, 1012240009LL, 20240601, 20240615, 20240601, 0, 0});
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt",
            "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,124\r\n5,ぐりとぐら\r\n6,0\r\n7,6\r\n9,2012000003,職員室・鈴木　一\r\n");
  Start();
  ASSERT_TRUE(form->started());
  FKey(4);
  TYoyakuPanels* y = form->YoyakuPanels;
  ASSERT_TRUE(y->Pyoyakukakunin->isVisible());
  QApplication::processEvents();
  QList<QWidget*> controls{panels->Lhikiatesyori};
  for (QWidget* w : form->TSyoyaku->findChildren<QWidget*>())
    if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QListWidget*>(w)))
      controls << w;
  for (QWidget* over : {static_cast<QWidget*>(y->Pyoyakukakunin), static_cast<QWidget*>(y->Padd1),
                        static_cast<QWidget*>(y->Padd2)}) {
    const QRect r = over->geometry();
    for (QWidget* w : controls)
      EXPECT_FALSE(QRect(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size()).intersects(r))
          << over->objectName().toStdString() << " over " << w->objectName().toStdString();
  }
  ClickCell(y->LByoyakufile, 0);
  ASSERT_EQ(form->CLByoyakudata->count(), 1);
  Click(y->Byoyakuallcheck2);
  Click(y->Bremoveyoyakusiryou2);
  ASSERT_TRUE(y->Bhozon2->isEnabled());
  for (QWidget* w : controls) EXPECT_TRUE(Reachable(w)) << w->objectName().toStdString();
  // The page, narrowed by the column, still shows its texts whole, and so do the two hints.
  QApplication::processEvents();
  for (QLabel* hint : {y->Padd1, y->Padd2}) EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
  const QStringList cut = ui::CutLabels(*form->TSyoyaku) + ui::CutControls(*form->TSyoyaku);
  EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
  Click(y->Bcloseykaku);
  EXPECT_FALSE(y->Pyoyakukakunin->isVisible());
}

// The floating panels opened from the menus and the strip's link do not stack: each closes the one shown before.
TEST_F(HikiatePanelsTest, AFloatingPanelClosesTheOneShownBefore) {
  WriteText("LXBASEDAT/YOYAKU/引当連絡.txt", "000124,ぐりとぐら,2012000003,職員室,鈴木　一,20240613\r\n");
  Start();
  ASSERT_TRUE(form->started());
  QWidget* barcodes = form->MenuPanels->Pbarcodeformat;
  QWidget* search = form->UserPanels->Puskensaku;
  Click(panels->Lhikiatesyori);
  ASSERT_EQ(panels->Lhikiatesyori->text(), kNoticeCloseText);
  ChooseMenu(form->N8);
  EXPECT_TRUE(barcodes->isVisible());
  EXPECT_EQ(panels->Lhikiatesyori->text(), kNoticeShowText);  // the strip folded back
  ClickMenuBarItem(form->UserPanels->N31);
  EXPECT_TRUE(search->isVisible());
  EXPECT_FALSE(barcodes->isVisible());
  Click(panels->Lhikiatesyori);
  EXPECT_EQ(panels->Lhikiatesyori->text(), kNoticeCloseText);
  EXPECT_FALSE(search->isVisible());
  ChooseMenu(form->N8);
  EXPECT_TRUE(barcodes->isVisible());
  EXPECT_EQ(panels->Lhikiatesyori->text(), kNoticeShowText);
  // The due-date calendar and the strip take turns too.
  TDueDatePanel* calendar = form->DueDatePanel;
  Click(panels->Lhikiatesyori);
  Click(calendar->Lcal);
  EXPECT_EQ(calendar->Pcal->height(), kPcalOpenHeight);
  EXPECT_EQ(panels->Lhikiatesyori->text(), kNoticeShowText);
  EXPECT_FALSE(barcodes->isVisible());
  Click(panels->Lhikiatesyori);
  EXPECT_EQ(panels->Lhikiatesyori->text(), kNoticeCloseText);
  EXPECT_EQ(calendar->Pcal->height(), kPcalClosedHeight);
}

}  // namespace
}  // namespace lx::counter
