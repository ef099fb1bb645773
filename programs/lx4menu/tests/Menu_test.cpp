// The program list headless on fresh roots: the build markers of the program files, the grid filled from the
// local list, the merge of a web list served on 127.0.0.1 with its comparison copy, the recount and the
// choices, the downloads, the menu-list update (an error page and a time-out change nothing), the list
// rebuild, the return to the start menu, and the real program started unattended.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QStyle>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "C_menu.h"
#include "U_menu.h"
#include "frame/tests/DayLog.h"
#include "menus/BuildMarker.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/tests/TestServer.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "frame/TanmatuSettings.h"
#include "ui/Gestures.h"
#include "ui/GridScroll.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.082 2016/10/20";

namespace lx::menu {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using platform::test::Answer;
using platform::test::HttpAnswer;
using ui::testing::Click;

// A program file in \LX4\Bin holding `marker` after some bytes (zero bytes included).
void Program(const QString& name, const QByteArray& marker, int before = 40) {
  QByteArray bytes(before, '\0');
  bytes += marker;
  bytes += QByteArray(60, '\0');
  Put(QStringLiteral("\\LX4\\Bin\\") + name, bytes);
}
QByteArray M(const char* rest) { return menus::BuildMarkerBytes() + rest; }

const QStringList kLocalList{
    QStringLiteral("2016/10/01"),
    QStringLiteral("+,404,メニュー管理,lx4menu.exe,085,説明,2016/11/01,Bld.082"),
    QStringLiteral("+,110,ＷＥＢ所蔵登録,lx4websyozou.exe,048,説明,2015/08/29,Bld.048"),
    QStringLiteral("*,120,未実装メニュー,lx4none.exe,010,説明,2015/01/01,Bld.010"),
    QStringLiteral("-,130,抑制メニュー,lx4gone.exe,020,説明,2015/02/02,Bld.020"),
    QStringLiteral("?,140,印なし,lx4odd.exe,030,説明,2015/03/03,Bld.030"),
    QStringLiteral("+,150,後のメニュー,lx4after.exe,040,説明,2015/04/04,Bld.040"),
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("no_proxy", "127.0.0.1,localhost");
    qputenv("LX_MAKER_WEB_BASE", server.Url(QStringLiteral("/")).toUtf8());
    platform::SetTestClock(QDateTime(QDate(2026, 12, 27), QTime(9, 0, 0)));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({QStringLiteral("0,3")}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({QStringLiteral("3,1,1,")}));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"), Crlf(kLocalList));
    Program(QStringLiteral("lx4menu.exe"), M("082 2016/10/20"));
    Program(QStringLiteral("lx4websyozou.exe"), M("048 2015.08.29"));
    program.openAddress = [this](const QString& a) {
      opened.append(a);
      return 0;
    };
    program.startInPlace = [this](const QString& file, const QString& arg) {
      started.append(file + QLatin1Char(' ') + arg);
      return 0;
    };
    program.startFolder = QDir::currentPath();
  }
  void TearDown() override {
    platform::ClearTestClock();
    qunsetenv("LX_MAKER_WEB_BASE");
  }
  std::unique_ptr<TMainForm> Open() { return std::make_unique<TMainForm>(program); }
  // The form in front, as its start shows it.
  std::unique_ptr<TMainForm> OpenShown() {
    auto f = Open();
    EXPECT_TRUE(ui::testing::ShowStarted(f.get()));
    return f;
  }
  // The menu bar's item named `name` clicked.
  static void Command(TMainForm* f, const char* name) {
    QAction* item = f->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(item, nullptr) << name;
    ui::testing::ChooseMenu(item);
  }

  platform::TestRoots roots;
  QByteArray webBody = platform::ToCp932(QStringList{
      QStringLiteral("2016/12/01,2"),
      QStringLiteral("+,404,メニュー管理,lx4menu.exe,086,説明,2016/12/01,Bld.086"),
      QStringLiteral("-,110,ＷＥＢ所蔵登録,lx4websyozou.exe,049,説明,2016/12/02,Bld.049"),
      QStringLiteral("?,140,印なし,lx4odd.exe,031,説明,2016/12/03,Bld.031"),
      QStringLiteral("*,150,後のメニュー,lx4after.exe,041,説明,2016/12/04"),  // 7 fields: no change
  }.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  int status = 200;
  bool silent = false;
  platform::test::TestServer server{[this](const platform::test::SeenRequest&) {
    Answer a;
    a.silent = silent;
    a.raw = HttpAnswer(status, status == 200 ? webBody : QByteArray("<html>error</html>"));
    return a;
  }};
  CMenu program;
  QStringList opened, started;
  ui::TestScript script;
};

TEST(ReadBuildMarker, MarkersOfProgramFiles) {
  platform::TestRoots roots;
  struct Case {
    QByteArray bytes;
    int result;
    const char* text;
    const char* date;
  } cases[] = {
      {M("082 2016/10/20"), 82, "082", "2016/10/20"},
      {M("134 2016.08.04"), 134, "134", "2016/08/04"},
      // A first marker without the blank is passed over; the next one counts (also across 1024 bytes).
      {M("12345 yy") + QByteArray(1200, 'a') + M("007 2001/02/03"), 7, "007", "2001/02/03"},
      {QByteArray("no marker at all"), 0, "不在", ""},
      {M("000 2001/01/01"), 0, "不在", ""},
  };
  for (const Case& c : cases) {
    Put(QStringLiteral("\\LX4\\Bin\\p.exe"), c.bytes);
    InstalledBuild b{QStringLiteral("x"), QStringLiteral("y")};
    EXPECT_EQ(ReadBuildMarker(QStringLiteral("p.exe"), b), c.result) << c.bytes.left(20).constData();
    EXPECT_EQ(b.text, QString::fromUtf8(c.text));
    EXPECT_EQ(b.date, QString::fromUtf8(c.date));
  }
  InstalledBuild b{QStringLiteral("x"), QStringLiteral("y")};
  EXPECT_EQ(ReadBuildMarker(QStringLiteral("missing.exe"), b), -1);
  EXPECT_EQ(ReadBuildMarker(QStringLiteral("..\\p.exe"), b), -1);
  EXPECT_EQ(b.text, u"x");
}

TEST_F(MenuTest, FillMarksOldAndMissingProgramsAndEndsAtARowWithoutState) {
  MenuGrid g;
  ASSERT_EQ(LoadMenuList(g), 0);
  FillMenuGrid(g);
  EXPECT_EQ(g.listDate, u"2016/10/01");
  EXPECT_EQ(g.At(1, 0), u"実装");
  EXPECT_EQ(g.At(1, 4), u"085 2016/11/01");
  EXPECT_EQ(g.At(1, 5), u"082 2016/10/20");
  EXPECT_EQ(g.At(1, 6), u"必要");
  EXPECT_EQ(g.At(2, 5), u"048 2015/08/29");
  EXPECT_EQ(g.At(2, 6), u"");
  EXPECT_EQ(g.At(3, 0), u"未実装");
  EXPECT_EQ(g.At(3, 6), u"") << "a program not implemented never needs an update";
  EXPECT_EQ(g.At(4, 0), u"抑制");
  EXPECT_EQ(g.At(4, 5), u"　不在 ");
  EXPECT_EQ(g.At(4, 6), u"必要") << "a missing program file needs an update";
  EXPECT_EQ(g.At(5, 0), u"");
  EXPECT_EQ(g.PassEnd(), 5);
  EXPECT_EQ(g.updateCount, 4) << "the fill counts every row it filled";
  RecountUpdates(g);
  EXPECT_EQ(g.updateCount, 2) << "the recount stops at the row without state";
  EXPECT_FALSE(ToggleChoice(g, 2));
  EXPECT_TRUE(ToggleChoice(g, 1));
  EXPECT_EQ(CountChosenUpdates(g), 1);
  EXPECT_TRUE(ToggleChoice(g, 1));
  EXPECT_EQ(CountChosenUpdates(g), 0);
  MarkAllUpdates(g, true);
  EXPECT_EQ(CountChosenUpdates(g), 2);
}

// The list installed beside the programs: its head is no program line, so the grid's first row is its first
// program and every pass (the recount, the choices, the downloads) reaches its last.
TEST_F(MenuTest, TheInstalledListFillsARowForEachOfItsPrograms) {
  QFile installed(QStringLiteral(LX_BUILD_DIR "/menus/lx4menulist.csv"));
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  const QByteArray bytes = installed.readAll();
  Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"), bytes);
  const int programs = static_cast<int>(bytes.count("\r\n+,") + bytes.count("\r\n-,") + bytes.count("\r\n*,"));
  ASSERT_GT(programs, 40);
  MenuGrid g;
  ASSERT_EQ(LoadMenuList(g), 0);
  FillMenuGrid(g);
  EXPECT_EQ(g.At(1, 0), u"実装");
  EXPECT_EQ(g.PassEnd(), programs + 1);
  EXPECT_EQ(g.downloadIndex, 0);
}

TEST_F(MenuTest, StartMergesTheWebListAndWritesTheComparisonCopy) {
  auto f = OpenShown();
  EXPECT_EQ(f->webLabelShown(), 1);
  const MenuGrid& g = f->grid();
  EXPECT_EQ(g.listDate, u"2016/12/01,2");
  EXPECT_EQ(g.downloadIndex, 2);
  EXPECT_EQ(g.At(1, 4), u"086 2016/12/01");
  EXPECT_EQ(g.At(2, 0), u"抑制");
  EXPECT_EQ(g.At(2, 6), u"必要");
  EXPECT_EQ(g.At(5, 0), u"実装") << "another marker of the web list reads as implemented";
  EXPECT_EQ(g.At(6, 4), u"040 2015/04/04") << "a web line of seven fields changes nothing";
  EXPECT_EQ(g.updateCount, 5) << "the implemented row 5 lets the pass go on to row 6";
  EXPECT_EQ(Read(QStringLiteral("\\LX4\\Bin\\lx4menulist2.csv")),
            Crlf({
                QStringLiteral("2016/12/01,2"),
                QStringLiteral("+,404,メニュー管理,lx4menu.exe,085,説明,85,082"),
                QStringLiteral("-,110,ＷＥＢ所蔵登録,lx4websyozou.exe,048,説明,48,048"),
                QStringLiteral("*,120,未実装メニュー,lx4none.exe,010,説明,10,　不在"),
                QStringLiteral("-,130,抑制メニュー,lx4gone.exe,020,説明,20,　不在"),
                QStringLiteral("?,140,印なし,lx4odd.exe,030,説明,30,　不在"),
                QStringLiteral("+,150,後のメニュー,lx4after.exe,040,説明,40,　不在"),
            }));
  EXPECT_EQ(f->Lsummary->text(), u"更新が必要なメニューは　5　あります。");

  // Choose all, run: one box and one browser start per program, at the third base address, each "終了".
  Click(f->Lselall);
  EXPECT_EQ(f->Lselall->text(), u"全て解除する");
  Click(f->Bupdate);
  ASSERT_EQ(opened.size(), 5);
  EXPECT_EQ(opened[0], server.Url(QStringLiteral("/lx4/bin3/lx4menu.exe")));
  EXPECT_EQ(f->grid().At(1, 6), u"終了");
  EXPECT_EQ(script.boxes().size(), 5);
  // A browser that does not start leaves the row marked.
  program.openAddress = [](const QString&) { return -1; };
  Click(f->Bchagain);
  ui::testing::ClickCell(f->SGmenu, 0);
  EXPECT_TRUE(f->Bupdate->isEnabled()) << "the row is chosen";
  Click(f->Bupdate);
  EXPECT_EQ(f->grid().At(1, 6), u"必要");
}

// A list head naming a download place the program does not know (index 7) ends the run once, before any
// address is opened: one message for all the chosen rows, which stay to be done.
TEST_F(MenuTest, AnUnknownDownloadPlaceEndsTheRunOnce) {
  webBody.replace("2016/12/01,2", "2016/12/01,7");
  auto f = OpenShown();
  ASSERT_EQ(f->grid().downloadIndex, 7);
  Click(f->Lselall);
  Click(f->Bupdate);
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes().back().text, u"ダウンロード先を決められません（配布先の番号が正しくありません）。");
  EXPECT_EQ(f->grid().At(1, 6), u"必要");
}

TEST_F(MenuTest, ErrorPageAndTimeOutLeaveTheLocalListAlone) {
  status = 500;
  auto f = OpenShown();
  EXPECT_EQ(f->webLabelShown(), 2);
  EXPECT_EQ(f->grid().listDate, u"2016/10/01");
  EXPECT_EQ(Read(QStringLiteral("\\LX4\\Bin\\lx4menulist2.csv")), QByteArray());
  Command(f.get(), "N102");  // メニューリストの更新
  EXPECT_EQ(script.boxes().last().text, u"ダウンロードできませんでした！");
  EXPECT_EQ(Read(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv")), Crlf(kLocalList));
  f.reset();

  silent = true;
  program.get = {};
  program.httpTimeoutMs = 500;
  QElapsedTimer t;
  t.start();
  f = Open();
  EXPECT_EQ(f->webLabelShown(), 2);
  EXPECT_LT(t.elapsed(), 10000);
  f.reset();

  silent = false;
  status = 200;
  program.get = {};
  f = OpenShown();
  Command(f.get(), "N102");  // メニューリストの更新
  EXPECT_EQ(script.boxes().last().text, u"最新のメニューリストをダウンロードしました。");
  EXPECT_EQ(Read(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv")), webBody);
  EXPECT_EQ(f->grid().listDate, u"2016/12/01,2");
}

TEST_F(MenuTest, RebuildWritesTheListAndTheBuildList) {
  auto f = OpenShown();
  QTemporaryDir cur;
  const QString old = QDir::currentPath();
  QDir::setCurrent(cur.path());
  ui::testing::DoubleClick(f->Label2);
  QDir::setCurrent(old);
  EXPECT_EQ(script.boxes().last().text, u"メニューリストを更新しました。");
  QByteArray builds;
  platform::ReadWholeFile(cur.path() + QStringLiteral("/lx4bldlist.txt"), builds);
  EXPECT_EQ(builds, Crlf({"404,082", "110,048", "120,10", "130,20", "140,30", "150,40"}));
  const QStringList list = platform::FromCp932(Read(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"))).split(QStringLiteral("\r\n"));
  EXPECT_EQ(list[0], u"2026/12/27");
  EXPECT_EQ(list[1], u"+,404,メニュー管理,lx4menu.exe,082,説明,2016/10/20,082");
  EXPECT_EQ(list[4], u"-,130,抑制メニュー,lx4gone.exe,　不在,説明,20,　不在");
  EXPECT_EQ(f->grid().At(4, 4), u"-1") << "a missing program file";
}

// The help menu top down: manual, download, the window submenu, the sharing site, the update history (its
// panel shown), then the version.
TEST_F(MenuTest, HelpMenuItemsInTheirOrder) {
  auto f = OpenShown();
  EXPECT_EQ(ui::testing::MenuItems(f->findChild<QMenu*>(QStringLiteral("herupu1"))),
            (QStringList{"Web1 WEBマニュアルを見る", "N29 このメニューの最新版をダウンロード", "N32 起動時のウィンドウ表示",
                         "  N33 オリジナルに戻す", "  N34 終了時の状態を保存", "N105 LXBASEV4メニュー更新サイト(iDiskサイト)",
                         "N106 このメニューの更新情報", "N7 バージョン情報"}));
  Command(f.get(), "N106");
  EXPECT_TRUE(f->Prireki->isVisible());
}

// The grid shows its headed columns and the working columns 8 to 19 at least at their design widths, each
// heading whole over its column and every value whole in its cell (in the bold of a marked row): at the design
// size, after a scale and after the list rebuild (which puts the scanned dates into column 18).
TEST_F(MenuTest, TheGridShowsItsColumnsEachValueWhole) {
  const int design[20] = {62, 72, 130, 130, 145, 145, 39, 39, 38, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
  auto f = OpenShown();
  const QHeaderView* header = f->SGmenu->horizontalHeader();
  const auto check = [&](const char* when, double scale) {
    for (int c = 0; c < 20; ++c) {
      EXPECT_FALSE(f->SGmenu->isColumnHidden(c)) << when << " column " << c;
      EXPECT_GE(f->SGmenu->columnWidth(c), int(design[c] * scale) - 1) << when << " column " << c;
      const QString heading = f->SGmenu->horizontalHeaderItem(c) ? f->SGmenu->horizontalHeaderItem(c)->text() : QString();
      const int room = header->sectionSize(c) - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      EXPECT_LE(header->fontMetrics().horizontalAdvance(heading), room) << when << " " << heading.toStdString();
      for (int r = 0; r < f->SGmenu->rowCount(); ++r) {
        const QString text = f->SGmenu->item(r, c) ? f->SGmenu->item(r, c)->text() : QString();
        if (text.isEmpty()) continue;
        EXPECT_LE(ui::CellWidthFor(*f->SGmenu, c, text, true), f->SGmenu->columnWidth(c))
            << when << " column " << c << " row " << r << " " << text.toStdString();
      }
    }
  };
  check("at start", 1.0);
  EXPECT_EQ(f->SGmenu->item(1, 12)->text(), u"ＷＥＢ所蔵登録");  // the working copy of the menu name
  f->ResizeKit1ExitResize(1.3, 1.3);
  check("scaled", 1.3);
  QTemporaryDir cur;
  const QString old = QDir::currentPath();
  QDir::setCurrent(cur.path());
  ui::testing::DoubleClick(f->Label2);
  QDir::setCurrent(old);
  EXPECT_EQ(f->SGmenu->item(0, 18)->text(), u"2016/10/20");
  check("rebuilt", 1.3);
  f->close();
}

// The program file column shows the longest file name of the list whole, at the design size and rescaled.
TEST_F(MenuTest, TheProgramFileColumnShowsTheLongestFileName) {
  QStringList list = kLocalList;
  list << QStringLiteral("+,160,検索端末,LX4kensakutanmatu.exe,050,説明,2016/01/01,Bld.050");
  Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"), Crlf(list));
  auto f = OpenShown();
  for (const double scale : {1.0, 1.3}) {
    f->ResizeKit1ExitResize(scale, scale);
    EXPECT_LE(static_cast<const QAbstractItemView*>(f->SGmenu)->sizeHintForColumn(3), f->SGmenu->columnWidth(3)) << scale;
  }
  f->close();
}

// The second box of 一括更新 and 全ファイル更新 names the start folder's drive as the extraction target: its
// letter and a colon, or the data drive's folder, which has no letter here.
TEST_F(MenuTest, TheUpdatesNameTheStartFoldersDrive) {
  const struct {
    QString folder;
    QString drive;
  } cases[] = {
      {QStringLiteral("D:\\LX4\\Bin"), QStringLiteral("D:")},
      {platform::LocalRoot() + QStringLiteral("/LX4/Bin"), QStringLiteral("C:")},
      {platform::MapPath(QStringLiteral("\\LX4\\Bin")), QDir::toNativeSeparators(QDir::cleanPath(platform::DataRoot()))},
  };
  for (const auto& c : cases)
    for (const char* item : {"N103", "N104"}) {
      program.startFolder = c.folder;
      auto f = OpenShown();
      script.Clear();
      Command(f.get(), item);
      ASSERT_GE(script.boxes().size(), 2) << item;
      EXPECT_EQ(script.boxes()[1].text, QStringLiteral("実行を選んだ後、ファイルの解凍先表示の画面で、解凍先を\n　　") + c.drive +
                                            QStringLiteral("\nに指定して下さい。"))
          << item;
    }
}

TEST_F(MenuTest, CloseReturnsToTheStartMenuUnlessStartedByIt) {
  ReadStartArguments({QStringLiteral("3")}, program);
  Click(OpenShown()->BBclose);
  EXPECT_EQ(started, QStringList{QStringLiteral("lx4start.exe 3")});
  started.clear();
  const int before = int(server.requests().size());
  ReadStartArguments({QStringLiteral("w")}, program);
  auto f = OpenShown();
  EXPECT_EQ(f->webLabelShown(), 0);
  EXPECT_EQ(int(server.requests().size()), before) << "no web fetch in \"w\" mode";
  Command(f.get(), "N101");  // このメニューを閉じる
  EXPECT_TRUE(started.isEmpty());
}

// A missing terminal settings file is created and said so; in touch mode the gesture space is shown, the
// gestures scroll the grid and the space names a gesture; the grid follows a resize.
TEST_F(MenuTest, TerminalFileTouchGesturesAndRescaling) {
  QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  ReadStartArguments({QStringLiteral("w")}, program);
  {
    auto f = Open();
    ASSERT_FALSE(script.boxes().empty());
    EXPECT_EQ(script.boxes().front().text, frame::kTanmatuInitialisedText);
    // Made without a main-terminal number and with the login on.
    EXPECT_FALSE(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).startsWith("0,"));
    EXPECT_TRUE(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).contains("20,1\r\n"));
    EXPECT_FALSE(f->gestures->active());
    f->close();
  }
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({QStringLiteral("0,3"), QStringLiteral("19,1")}));
  auto f = Open();
  f->show();
  QApplication::processEvents();
  EXPECT_TRUE(f->Image1->isVisibleTo(f.get()));
  f->gestures->Inject(ui::sgiDown);
  EXPECT_EQ(ui::TopRow(f->SGmenu), 7);
  f->gestures->Inject(ui::sgiUp);
  f->gestures->Inject(ui::sgiUp);
  EXPECT_EQ(ui::TopRow(f->SGmenu), 0);
  const QSize start = f->size();
  f->gestures->Inject(ui::sgiSemiCircleLeft);
  EXPECT_EQ(f->size(), start) << "never below the size at start";
  const std::size_t shown = script.boxes().size();
  script.Push(ui::Answer::OK).Push(ui::Answer::OK);
  f->image1Gestures->Inject(ui::sgiCheck);
  f->Image1Gesture(99);
  ASSERT_EQ(script.boxes().size(), shown + 2);
  EXPECT_EQ(script.boxes()[shown].text, u"sgiCheck");
  EXPECT_EQ(script.boxes()[shown + 1].text, u"Could not translate gesture identifier");
  // The window made half as wide again and twice as high; the grid follows once the resizing ends.
  ASSERT_EQ(start.width() % 2, 0);
  f->resize(start.width() * 3 / 2, start.height() * 2);
  EXPECT_TRUE(ui::testing::Until([&] { return f->SGmenu->columnWidth(0) == 93; }, 5000)) << f->SGmenu->columnWidth(0);
  EXPECT_EQ(f->SGmenu->columnWidth(6), 59);  // 39 x 1.5 = 58.5, halves up
  EXPECT_EQ(f->SGmenu->columnWidth(20), 0);
  EXPECT_EQ(f->SGmenu->verticalHeader()->defaultSectionSize(), 42);
  f->close();
}

// The real program, unattended, without "w": its start line, the comparison copy from the list served on
// 127.0.0.1, and on closing the start menu (a stand-in writing down its arguments) started with "0".
TEST_F(MenuTest, RealProgramUnattendedReturnsToTheStartMenu) {
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4menu");
  ASSERT_TRUE(QFile::exists(exe));
  Put(QStringLiteral("\\LX4\\Bin\\lx4start"), "#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/start-started.txt\"\n");
  QFile::setPermissions(platform::MapPath(QStringLiteral("\\LX4\\Bin\\lx4start")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
  env.insert("LX_UI_LOG", roots.base() + "/ui.log");
  Put(QStringLiteral("\\input.txt"), "wait 300\nshow Lsummary\nshow Lweb\nclick BBclose\n");
  env.insert("LX_UI_INPUT", platform::MapPath(QStringLiteral("\\input.txt")));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {});
  ASSERT_TRUE(p.waitForFinished(30000));
  QByteArray ui;
  platform::ReadWholeFile(roots.base() + "/ui.log", ui);
  EXPECT_TRUE(QString::fromUtf8(ui).contains(QStringLiteral("[show] Lsummary\t更新が必要なメニューは　5　あります。")))
      << ui.constData() << p.readAllStandardError().constData();
  EXPECT_TRUE(QString::fromUtf8(ui).contains(QStringLiteral("QVNのWEBサイトから"))) << ui.constData();
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(Read(QStringLiteral("\\LX4\\Bin\\lx4menulist2.csv")).startsWith("2016/12/01,2\r\n"));
  for (int i = 0; i < 200 && !QFile::exists(platform::MapPath(QStringLiteral("\\start-started.txt"))); ++i)
    QThread::msleep(100);  // a started program may take seconds on a busy machine
  EXPECT_EQ(Read(QStringLiteral("\\start-started.txt")), QByteArray("0\n"));
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(QStringLiteral(",404,起動,404001,－,"))) << log.toStdString();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")), QByteArray());
}

// An answer past the bound is no menu list, and a line is split only as far as the fields the check needs.
TEST(MenuListAnswer, BoundedAndSplitOnlySoFar) {
  const QByteArray line = "+,404,メニュー管理,lx4menu.exe,085,説明,85,082\r\n";
  const QByteArray big = line + QByteArray(kMaxMenuListBytes, ',');
  const menus::HttpGet get = [&big](const QString&, QByteArray& body) {
    body = big;
    return 200;
  };
  EXPECT_EQ(DownloadMenuList(get), -1);
  QStringList web;
  EXPECT_EQ(FetchWebMenuList(get, false, web), 0);
  EXPECT_TRUE(web.isEmpty());
  EXPECT_TRUE(IsMenuList({QString(qsizetype(4) << 20, QLatin1Char(','))}));
  EXPECT_FALSE(IsMenuList({QStringLiteral("a,b,c,d,e,f,g")}));
}

}  // namespace
}  // namespace lx::menu
