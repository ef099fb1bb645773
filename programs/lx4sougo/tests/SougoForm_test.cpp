// The main window headless with scripted boxes: receiving an item, lending it, taking it back, printing.
#include <algorithm>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>

#include "U_kasi.h"
#include "U_sougo.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/CutText.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridScroll.h"
#include "ui/Script.h"
#include "ui/WindowPlace.h"
#include "ui/tests/Events.h"

namespace lx::sougo {
namespace {

using ui::testing::ChooseMenu;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::InDialog;
using ui::testing::Retype;
using ui::testing::Scan;
using ui::testing::Type;

void Put(const QString& suitePath, const QStringList& lines) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  platform::SaveTextLines(suitePath, lines);
}
void PutBytes(const QString& suitePath, const QByteArray& b) {
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  QFile f(platform::MapPath(suitePath));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}
QStringList Lines(const QString& suitePath) {
  QStringList l;
  platform::LoadTextLines(suitePath, l);
  return l;
}
bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

class SougoForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 6, 10), QTime(10, 0)));
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1", "19,0", "49,1"});
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,5", "7,1", "9,1"});
    Put("\\LXBASEGYO\\LXI\\school.txt", {"0,3", "1,東小学校", "2,6", "14,北グループ"});
    Put("\\LXBASEGYO\\LXI\\北グループ.txt", {"x,5,中央小学校,北地区,", "x,7,西小学校,北地区,"});
    Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170007", {"4,3", "5,2", "6,5", "7,山田　花子"});
    PutBytes("\\LX4\\Bin\\LX4fpsougo.ods", "macro");
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    PutBytes("\\LXBASEGYO\\KASIDASI\\kasiinfo.2017", QByteArray(2416, '\0'));
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2017"));
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2017"));
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  QStringList BoxTexts() const { return script.boxTexts(); }
  void Receive(const QString& title) {
    // The receiving number by its button, then the fields typed as the librarian types them.
    Click(form->Bautonum);
    for (const auto& [field, text] : {std::pair{form->Etitle, title}, std::pair{form->Ebunrui, QString("913.6")},
                                      std::pair{form->Ekariukekou, QString("７：西小学校")}}) {
      Retype(field, text);
      Enter(field);
    }
    for (const auto& [field, text] : {std::pair{form->Ekarikigen, QString("20170710")}, std::pair{form->Ehenkigen, QString("20170624")}}) {
      Retype(field, text);
    }
    Click(form->Btouroku);
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CSougo program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(SougoForm, StartShowsTheSchoolTheGroupAndTheNextNumber) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・相互貸借　受入・貸出・返却");
  EXPECT_EQ(form->Lschool->text(), "3:東小学校");
  EXPECT_EQ(form->CBuser->count(), 2);
  EXPECT_EQ(form->Lkariukenum->text(), "1");
  EXPECT_EQ(form->Eukedate->text(), "20170610");
  EXPECT_EQ(form->SGdata->horizontalHeaderItem(4)->text(), "タイトル");
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join('|').toStdString();
}

// Both grids head every column, the ones past the Part's headings empty, never with Qt's numbers ("11" to
// "20"); the lending dialog opens with the focus in its material-number field, as the main window does.
TEST_F(SougoForm, EveryColumnHasAHeadingOfItsOwnAndTheScanFieldsTakeTheFocus) {
  const auto numbered = [](const QTableWidget* grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
      if (!grid->horizontalHeaderItem(c)) out << QString::number(c);
    return out.join(' ').toStdString();
  };
  EXPECT_EQ(numbered(form->SGdata), "");
  EXPECT_EQ(QApplication::focusWidget(), form->Ebookbar);
  TKasiDialog* d = form->KasiDialog;
  ASSERT_NE(d, nullptr);
  InDialog(d, [&] { ChooseMenu(form->N15); }, [&] {
    EXPECT_EQ(numbered(d->SGdata), "");
    EXPECT_EQ(QApplication::focusWidget(), d->Ebookbar)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    d->reject();
  });
}

TEST_F(SougoForm, ReceiveLendAndReturnAnItem) {
  Click(form->CBprint);  // no receiving slip (the lending slip follows it off)
  ASSERT_FALSE(form->CBprint->isChecked());
  Receive("ぐりとぐら, 改");
  ASSERT_EQ(form->rows().size(), 1);
  EXPECT_EQ(Lines("\\LXBASEDAT\\SOUGO\\KARIUKE.txt"),
            QStringList{"1,20170610,6000000001,,ぐりとぐら， 改,913.6,7:西小学校,20170710,20170624"});
  EXPECT_TRUE(Exists("\\LXBASEDAT\\SOUGO\\6000000001.txt"));
  EXPECT_EQ(form->Lkariukenum->text(), "2");

  ClickCell(form->SGdata, 0, 0);
  ASSERT_TRUE(form->Pkasi->isVisible());
  EXPECT_FALSE(form->BkasiOK->isEnabled());
  Click(form->CBprint2);  // the lending slip on again
  ASSERT_TRUE(form->CBprint2->isChecked());
  // An ID without a user file leaves no earlier text behind.
  form->Luserinfo->setText("前の利用者");
  Retype(form->Euserid, {});
  Scan(form->Euserid, "1001179999");
  EXPECT_EQ(form->Luserinfo->text(), "");
  Retype(form->Euserid, {});
  Scan(form->Euserid, "1001170007");
  EXPECT_EQ(form->Luserinfo->text(), "3年2組5席 山田　花子");
  ASSERT_TRUE(form->BkasiOK->isEnabled());
  Click(form->BkasiOK);
  EXPECT_EQ(Lines("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001.txt"),
            (QStringList{"6000000001", "1", "1", "0", "1001170007", "3年2組5席 山田　花子", "1", "20170710",
                         "2017/06/10", "20170624"}));
  EXPECT_TRUE(BoxTexts().contains(kOpenMacroText));
  EXPECT_EQ(Lines("C:\\LX4FPTMP\\lx4fpsougodata.$$$").mid(11), (QStringList{"1001170007", "3年2組5席 山田　花子"}));
  ASSERT_EQ(form->rows().size(), 1);
  EXPECT_EQ(form->rows()[0].Cell(9), "貸出中");
  EXPECT_EQ(form->rows()[0].Cell(11), "3年2組5席 山田　花子");

  // A row on loan cannot be deleted or lent again; it can be taken back.
  ClickCell(form->SGdata, 0, 0);
  EXPECT_FALSE(form->BBdel->isEnabled());
  EXPECT_TRUE(form->BhenOK->isEnabled());
  EXPECT_EQ(form->Euserid->text(), "1001170007");
  platform::SetTestClock(QDateTime(QDate(2017, 6, 12), QTime(15, 4, 3)));
  Click(form->BhenOK);
  EXPECT_FALSE(Exists("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001.txt"));
  EXPECT_TRUE(Exists("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001-20170612150403.txt"));
  EXPECT_EQ(form->rows()[0].Cell(9), "");
  EXPECT_EQ(platform::Decode(QByteArray([] {
              QFile f(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2017\\6.txt"));
              return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }()),
                             platform::Encoding::Utf16Le),
            "3,6000000001,2017/06/10,1001170007\r\n4,6000000001,2017/06/12,1001170007\r\n");

  // Deleted, the item disappears from the view and its item file is finished.
  ClickCell(form->SGdata, 0, 0);
  script.Push(ui::Answer::Yes);
  Click(form->BBdel);
  EXPECT_TRUE(form->rows().isEmpty());
  EXPECT_TRUE(Exists("\\LXBASEDAT\\SOUGO\\sumi6000000001.txt"));
  EXPECT_EQ(form->Lkariukenum->text(), "2");  // a deleted number is not given again
  Click(form->CBdelhyouzi);
  ASSERT_EQ(form->rows().size(), 1);
  ClickCell(form->SGdata, 0, 0);
  EXPECT_TRUE(form->Bdeltorikesi->isEnabled());
  Click(form->Bdeltorikesi);
  EXPECT_TRUE(Exists("\\LXBASEDAT\\SOUGO\\6000000001.txt"));
  EXPECT_EQ(Lines("\\LXBASEDAT\\SOUGO\\KARIUKE.txt")[0].left(2), "1,");
}

// The lending panel grows to show the user's whole text once it is set, and stays inside the window: the
// demonstration school's longest pupil, and names of ten full-width characters each.
TEST_F(SougoForm, TheLendingPanelShowsALongPupilNameWholeInsideTheWindow) {
  Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170008", {"4,6", "5,2", "6,8", "7,イゼトベゴビッチ　涼香"});
  Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170009",
      {"4,6", "5,2", "6,18", "7,長谷川小比類巻勅使河原　左衛門三郎太夫之助"});
  Receive("ぐりとぐら");
  ClickCell(form->SGdata, 0, 0);
  ASSERT_TRUE(form->Pkasi->isVisible());
  for (const char* id : {"1001170007", "1001170008", "1001170009"}) {
    Retype(form->Euserid, {});
    Scan(form->Euserid, id);
    QCoreApplication::processEvents();
    SCOPED_TRACE(form->Luserinfo->text().toStdString());
    ASSERT_TRUE(form->Luserinfo->text().contains(QStringLiteral("席 ")));
    EXPECT_FALSE(ui::CutLabels(*form).join("\n").contains("Luserinfo")) << ui::CutLabels(*form).join("\n").toStdString();
    EXPECT_TRUE(form->centralWidget()->rect().contains(form->Pkasi->geometry())) << form->Pkasi->x() << "," << form->Pkasi->width();
  }
}

// A school whose class table names its classes, as the settings programs write it: the pupil's class field
// "ひまわり" is class 4 of the table, so a lend scanned at the window counts under class 4 in the day's
// statistics (the integer of the text gave 0, read as class 1); a field of digits stays the class number.
TEST_F(SougoForm, TheClassOfALoanIsTheClassNumberOfTheUserFileWithAClassTableOfNames) {
  Put("\\LXBASEGYO\\LXI\\KUMI.csv", {"1,1組,", "2,2組,", "3,3組,", "4,ひまわり,"});
  Put("\\LXBASEGYO\\KASIDASI\\S17\\1001170008", {"4,3", "5,ひまわり", "6,6", "7,川口　一郎"});
  PutBytes("\\LXBASEGYO\\KASITOUKEI\\2017\\Ktoukei", QByteArray(373 * 13112, '\0'));
  form.reset();
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  Click(form->CBprint);  // no slips
  ASSERT_FALSE(form->CBprint->isChecked());
  const auto skt = [](int klass) {
    QFile f(platform::MapPath("\\LXBASEGYO\\KASITOUKEI\\2017\\Ktoukei"));
    const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return static_cast<int>(b.at((165 - 1) * 13112 + 44 + 9 * 1188 + 2 * 99 + klass - 1));
  };
  const struct {
    const char* id;
    int klass;
  } loans[] = {{"1001170008", 4}, {"1001170007", 2}};
  for (const auto& l : loans) {
    Receive("ぐりとぐら");
    const int row = static_cast<int>(form->rows().size()) - 1;
    ui::testing::Click(form->SGdata->viewport(), form->SGdata->visualRect(form->SGdata->model()->index(row, 0)).center());
    ASSERT_TRUE(form->Pkasi->isVisible());
    ui::testing::Type(form->Euserid, QString::fromUtf8(l.id));
    ui::testing::Enter(form->Euserid);
    ASSERT_TRUE(form->BkasiOK->isEnabled()) << l.id;
    ui::testing::Click(form->BkasiOK);
    EXPECT_EQ(skt(l.klass), 1) << l.id;
  }
  EXPECT_EQ(skt(1), 0);
}

TEST_F(SougoForm, TheListWithoutARegisterReportsTheCode) {
  Put("C:\\LX4FPTMP\\lx4fpsougodata.$$$", {"0,0,", "OLDSLIP"});  // the last slip printed
  ChooseMenu(form->N8);
  EXPECT_EQ(BoxTexts(), QStringList{"仮ﾌｧｲﾙを作成できませんでした！ ercode=-1"});
  EXPECT_FALSE(Exists("C:\\LX4FPTMP\\lx4fpsougodata.$$$"));
  ASSERT_TRUE(form->CBprint->isChecked());  // the slip is printed
  Receive("本");
  EXPECT_EQ(Lines("C:\\LX4FPTMP\\lx4fpsougodata.$$$").mid(0, 4), (QStringList{"0,0,", "2017/06/10", "1", "6000000001"}));
  ChooseMenu(form->N13);
  EXPECT_TRUE(form->N13->isChecked());
  ChooseMenu(form->N8);
  EXPECT_EQ(Lines("C:\\LX4FPTMP\\lx4fpsougodata.$$$")[0], "1,1,");
}

TEST_F(SougoForm, OwnItemsLentToOtherSchools) {
  // One item of the collection: material number 45 at place (0, 3), its holding record with title and class.
  QByteArray zentory(1000 * 8, '\0');
  for (int i = 0; i < 1000; ++i) zentory[i * 8] = zentory[i * 8 + 1] = zentory[i * 8 + 2] = zentory[i * 8 + 3] = char(0xff);
  zentory[44 * 8] = 0;
  zentory[44 * 8 + 1] = 0;
  zentory[44 * 8 + 2] = 3;
  zentory[44 * 8 + 3] = 0;
  zentory[44 * 8 + 4] = 1;
  PutBytes("\\LXBASEDAT\\ZENTORY\\Zentory0", zentory);
  QByteArray lsyosi(4 * 1024, '\0');
  const QString text = "0000045,$Tぐりとぐら,$b913,$q1,$";
  for (int i = 0; i < text.size(); ++i) {
    lsyosi[3 * 1024 + 2 * i] = char(text[i].unicode() & 0xff);
    lsyosi[3 * 1024 + 2 * i + 1] = char(text[i].unicode() >> 8);
  }
  PutBytes("\\LXBASEDAT\\ZLDATA\\LSYOSI0", lsyosi);

  ChooseMenu(form->findChild<QAction*>(QStringLiteral("N18")));  // window states are remembered, the dialog's too
  TKasiDialog* d = form->KasiDialog;
  ASSERT_NE(d, nullptr);
  bool shown = false;
  InDialog(d, [&] { ChooseMenu(form->N15); }, [&] {
    shown = true;
    // The list without a register: the last slip's print data goes, so the workbook cannot print it again.
    Put("C:\\LX4FPTMP\\lx4fpsougodata.$$$", {"2,0,", "OLDSLIP"});
    Click(d->BBprint2);
    EXPECT_TRUE(BoxTexts().contains("仮ﾌｧｲﾙを作成できませんでした！ ercode=-1"));
    EXPECT_FALSE(Exists("C:\\LX4FPTMP\\lx4fpsougodata.$$$"));
    EXPECT_EQ(d->Lkasinum->text(), "1");
    Scan(d->Ebookbar, "0000045");
    EXPECT_EQ(d->Etitle->text(), "ぐりとぐら");
    EXPECT_EQ(d->Ebunrui->text(), "913");
    Click(d->Bkasi);
    Retype(d->Ekasidasikou, "7:西小学校");
    Retype(d->Ekasikigen, "20170624");
    Click(d->Btouroku);
    EXPECT_EQ(Lines("\\LXBASEDAT\\SOUGO\\KASIDASI.txt"),
              QStringList{"1,1,0000045,ぐりとぐら,913,7:西小学校,2017/06/10,20170624,貸出中,,"});
    EXPECT_EQ(Lines("C:\\LX4FPTMP\\lx4fpsougodata.$$$").mid(0, 5),
              (QStringList{"2,0,", "2017/06/10", "3:東小学校", "1", "0000045"}));
    EXPECT_EQ(d->Lkasinum->text(), "2");
    EXPECT_EQ(d->rows().size(), 1);
    // Returned: select, mark, update.
    ClickCell(d->SGdata, 0, 0);
    Click(d->Bhen);
    Click(d->Btouroku);
    EXPECT_EQ(Lines("\\LXBASEDAT\\SOUGO\\KASIDASI.txt").value(0).section(',', 8, 8), "返却/2017/06/10");
    Retype(d->Ebookbar, {});
    Scan(d->Ebookbar, "0000999");
    EXPECT_TRUE(BoxTexts().contains("未登録の資料です！\n先に登録を行って下さい。"));
    Retype(d->Ebookbar, {});
    Scan(d->Ebookbar, "0001234567");
    EXPECT_TRUE(BoxTexts().contains("蔵書エントリーの問題があります！ err=-1"));
    EXPECT_TRUE(d->isVisible());  // no Enter went on to a button that closes the dialog
    // Closed, the dialog keeps its own window state.
    Click(d->BBclose);
  });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Lines("C:\\LX4LENV\\LXZ\\lxz_sougo_2.txt").size(), 4);
}

TEST_F(SougoForm, AUserStartOpensTheLendingPanelAndGesturesWorkInTouchMode) {
  form.reset();
  script.Clear();
  Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1", "19,1", "49,1"});
  Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt", {"1,20170601,6000000001,,本,913,7:西小学校,20170710,20170624"});
  CSougo user;
  user.arguments = QStringList{"1001170007"};
  form = std::make_unique<TMainForm>(user);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  EXPECT_TRUE(form->Pkasi->isVisible());
  EXPECT_EQ(form->Luserinfo->text(), "3年2組5席 山田　花子");
  EXPECT_FALSE(form->BkasiOK->isEnabled());
  EXPECT_EQ(BoxTexts(), QStringList{kChooseToLendText});
  // Choosing the item enables the lend; the lend closes the window.
  ClickCell(form->SGdata, 0, 0);
  EXPECT_TRUE(form->BkasiOK->isEnabled());
  if (form->CBprint2->isChecked()) Click(form->CBprint2);
  ASSERT_FALSE(form->CBprint2->isChecked());
  Click(form->BkasiOK);
  EXPECT_EQ(Lines("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001.txt").value(4), "1001170007");
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  form->show();
  ui::GestureArea* g = ui::GestureArea::Of(form.get());
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->active());
  const QSize before = form->size();
  EXPECT_TRUE(g->Inject(30));  // semicircle right: 1.2 times as large, as far as the screen's work area holds
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(form.get()));
  EXPECT_EQ(form->width(), std::max(before.width(), std::min(static_cast<int>(before.width() * 1.2), room.width())));
  EXPECT_TRUE(g->Inject(24));  // check: closes
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
}

QStringList RegisterOf(int lines) {
  QStringList l;
  for (int n = 1; n <= lines; ++n)
    l << QString("%1,20170601,%2,,本%1,913,7:西小学校,20170710,20170624").arg(n).arg(6000000000LL + n);
  return l;
}

QMouseEvent Mouse(QEvent::Type type, QPoint global, Qt::MouseButtons held) {
  return QMouseEvent(type, QPointF(5, 5), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                     held, Qt::NoModifier);
}

// The scroll buttons and the row and column gestures move the grid by ten rows or columns within the
// register; the end of a resize scales the columns and rows to the nearest pixel; the lending panel can be
// dragged aside and stays where it was put.
TEST_F(SougoForm, ScrollingGesturesRescalingAndTheDraggedLendingPanel) {
  form.reset();
  Put("C:\\LX4LENV\\ltanmatu.txt", {"0,1", "19,1", "49,1"});
  Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt", RegisterOf(120));
  form = std::make_unique<TMainForm>(program);
  form->resize(700, 640);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  QTableWidget* g = form->SGdata;
  ASSERT_EQ(g->rowCount(), 120);
  Click(form->Bdown);
  EXPECT_EQ(ui::TopRow(g), 10);
  ui::GestureArea* gestures = ui::GestureArea::Of(form.get());
  ASSERT_TRUE(gestures->Inject(ui::sgiDown));
  EXPECT_EQ(ui::TopRow(g), 20);
  gestures->Inject(ui::sgiUp);
  EXPECT_EQ(ui::TopRow(g), 10);
  Click(form->Bup);
  Click(form->Bup);
  EXPECT_EQ(ui::TopRow(g), 0);  // not above the first line
  gestures->Inject(ui::sgiRight);
  // Column 9 first, or as far as the grid scrolls (its last columns then end at the right edge).
  EXPECT_EQ(g->horizontalScrollBar()->value(), std::min(9, g->horizontalScrollBar()->maximum()));
  EXPECT_GT(ui::LeftCol(g), 0);
  gestures->Inject(ui::sgiLeft);
  EXPECT_EQ(ui::LeftCol(g), 0);
  // The lending dialog shows where it takes gestures in touch mode.
  form->KasiDialog->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->KasiDialog->Image1->isVisible());
  form->KasiDialog->hide();

  form->ResizeKit1ExitResize(1.25, 1.5);
  EXPECT_EQ(g->columnWidth(0), 75);
  EXPECT_EQ(g->columnWidth(3), 125);
  EXPECT_EQ(g->columnWidth(5), 75);
  EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 27);
  // The scaler reports the end of a real resize the same way; back at the design size the design returns.
  form->resize(form->scaler()->designSize());
  form->scaler()->FinishResize();
  EXPECT_EQ(g->columnWidth(4), 220);
  EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 18);

  ClickCell(form->SGdata, 0, 0);
  ASSERT_TRUE(form->Pkasi->isVisible());
  const QPoint at = form->Pkasi->pos();
  QMouseEvent press = Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
  QCoreApplication::sendEvent(form->Pkasi, &press);
  QMouseEvent move = Mouse(QEvent::MouseMove, {260, 250}, Qt::LeftButton);
  QCoreApplication::sendEvent(form->Pkasi, &move);
  QMouseEvent release = Mouse(QEvent::MouseButtonRelease, {250, 240}, Qt::NoButton);
  QCoreApplication::sendEvent(form->Pkasi, &release);
  EXPECT_EQ(form->Pkasi->pos(), at + QPoint(-50, -60));
  form->resize(form->width() + 40, form->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Pkasi->pos(), at + QPoint(-50, -60)) << "the window's layout leaves the panel where it was put";
}

// The dialog of own items lent out: its gestures move its grid by twelve rows, its rescale scales the columns it
// was made with; a reset of the window states stops it remembering its own.
TEST_F(SougoForm, TheLendingToOtherSchoolsDialogScrollsRescalesAndForgetsItsState) {
  QStringList lines;
  for (int n = 1; n <= 60; ++n)
    lines << QString("%1,%1,%2,本,913,7:西小学校,2017/06/01,20170624,貸出中,,").arg(n).arg(n, 7, 10, QChar('0'));
  Put("\\LXBASEDAT\\SOUGO\\KASIDASI.txt", lines);
  TKasiDialog* d = form->KasiDialog;
  d->resize(700, 500);
  d->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(d->rows().size(), 60);
  d->FormGesture(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(d->SGdata), 12);
  d->FormGesture(ui::sgiUp);
  d->FormGesture(ui::sgiUp);
  EXPECT_EQ(ui::TopRow(d->SGdata), 0);
  // "∨" and "∧" scroll ten rows; "カレンダー非表示" hides the calendar a date label opened.
  EXPECT_EQ(d->Bup->text(), "∧");
  Click(d->Bdown);
  EXPECT_EQ(ui::TopRow(d->SGdata), 10);
  Click(d->Bup);
  EXPECT_EQ(ui::TopRow(d->SGdata), 0);
  Click(d->Lkasikigen);
  ASSERT_TRUE(d->Pcal->isVisible());
  EXPECT_EQ(d->Bcalclose->text(), "カレンダー非表示");
  Click(d->Bcalclose);
  EXPECT_FALSE(d->Pcal->isVisible());
  EXPECT_FALSE(d->Image1->isVisible());  // no touch mode
  const int design = d->SGdata->columnWidth(3);
  d->ResizeKit1ExitResize(1.5, 1.25);
  EXPECT_EQ(d->SGdata->columnWidth(3), static_cast<int>(std::floor(design * 1.5 + 0.5)));
  EXPECT_EQ(d->SGdata->verticalHeader()->defaultSectionSize(), 23);
  d->ResizeKit1ExitResize(1.0, 1.0);
  EXPECT_EQ(d->SGdata->columnWidth(3), design);

  ChooseMenu(form->findChild<QAction*>(QStringLiteral("N18")));
  Click(d->BBclose);
  EXPECT_TRUE(Exists("C:\\LX4LENV\\LXZ\\lxz_sougo_2.txt"));
  ChooseMenu(form->findChild<QAction*>(QStringLiteral("N17")));  // "オリジナルに戻す": both files go, and the dialog writes none at its next close
  EXPECT_FALSE(Exists("C:\\LX4LENV\\LXZ\\lxz_sougo_1.txt"));
  EXPECT_FALSE(Exists("C:\\LX4LENV\\LXZ\\lxz_sougo_2.txt"));
  d->show();
  Click(d->BBclose);
  EXPECT_FALSE(Exists("C:\\LX4LENV\\LXZ\\lxz_sougo_2.txt"));
}

// The registers' material numbers, hyphenated ISBN-13s, dates, states, partner schools and borrowers' IDs read
// whole in both windows, at the opening size and at each size a zoom gives them (fonts grow at once, columns
// once the resize has ended), also before the grids are rescaled.
TEST_F(SougoForm, BoundedValuesShowWholeAtEachSizeTheProgramSets) {
  form.reset();
  Put("\\LXBASEDAT\\SOUGO\\KARIUKE.txt",
      {"1,20170601,6000000001,978-4-8340-0082-0,本,913.6,102:みどり市立ひがし小学校,20170710,20170624"});
  Put("\\LXBASEDAT\\SOUGO\\KASIDASI.txt",
      {"1,1,0101000042,本,913,103:みどり市立にし小学校,2017/06/01,20170624,返却/2017/06/20,,"});
  // Lent to a pupil: the lending mark and the ten-digit user ID.
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\6000000001.txt",
      {"6000000001", "1", "1", "0", "1001250001", "1年2組15席 山田　太郎", "1", "20170710", "2017/06/10", "20170624"});
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  TKasiDialog* d = form->KasiDialog;
  d->show();
  QCoreApplication::processEvents();
  auto cut = [](QWidget* w) { return ui::CutCells(*w).join('\n').toStdString(); };
  ASSERT_EQ(form->SGdata->item(0, 10)->text(), "1001250001");
  EXPECT_EQ(cut(form.get()), "");
  EXPECT_EQ(cut(d), "");
  for (int zoom = 1; zoom <= 3; ++zoom) {
    for (QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(d)}) {
      w->resize(w->size() * 1.2);
      QCoreApplication::processEvents();
      EXPECT_EQ(cut(w), "") << "zoom " << zoom << ", before the grid is rescaled";
      w->findChild<ui::FormScaler*>()->FinishResize();
      EXPECT_EQ(cut(w), "") << "zoom " << zoom;
    }
  }
}

// The help menu's items read as this program's menu has them.
TEST_F(SougoForm, TheHelpMenuReadsAsTheProgramsMenu) {
  QStringList captions;
  for (QAction* top : form->menuBar()->actions())
    if (top->menu())
      for (QAction* a : top->menu()->actions()) {
        captions << a->text();
        if (a->menu())
          for (QAction* b : a->menu()->actions()) captions << b->text();
      }
  for (const char* c : {"WEBマニュアルを見る", "このメニューの最新版をダウンロードする", "バージョン情報", "オリジナルに戻す",
                        "終了時の状態を保存", "他館への貸出", "このメニューの更新情報"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
}

TEST_F(SougoForm, EnterInTheLendingDialogsFieldsPressesNoButton) {
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(form->KasiDialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

// The help menu with the common items, the window submenu's items named after their handlers, then the
// update notes.
TEST_F(SougoForm, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N7 バージョン情報", "N29 このメニューの最新版をダウンロードする", "Web1 WEBマニュアルを見る",
                         "N32 起動時のウィンドウ表示", "  N17 オリジナルに戻す", "  N18 終了時の状態を保存",
                         "N19 このメニューの更新情報"}));
}

}  // namespace
}  // namespace lx::sougo
