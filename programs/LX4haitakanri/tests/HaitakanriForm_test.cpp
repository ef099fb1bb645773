// The lock manager on fresh roots: the grid with numbers, holders and running menus, the release of all that
// keeps live locks, the single delete of a live lock after a question naming its holder, the lock settings
// (record 3) written under the lock, and the login and main-terminal checks.
#include <QApplication>
#include <QScrollBar>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

#include "C_haitakanri.h"
#include "U_haitakanri.h"
#include "frame/OpLog.h"
#include "menus/tests/LoginFiles.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "menus/Login.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.026 2016/08/06";

#include "ui/tests/Events.h"
#include "ui/tests/HeadingsPlaced.h"

namespace lx::haitakanri {
namespace {

using namespace lx::ui::testing;

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;

const QString kSysenv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
QString Kidou(int n) { return QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu") + QString::number(n) + QStringLiteral(".txt"); }
QString Haita(const QString& name) { return QStringLiteral("\\LXBASEGYO\\HAITA\\") + name; }
bool Exists(const QString& path) { return QFileInfo::exists(platform::MapPath(path)); }

class HaitakanriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(kSysenv, Crlf({"1,0,", "3,2,5,", "7,1,", "10,0,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,0"}));
    Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"),
        Crlf({"2026/12/21,000,list,,,,,", "+,101,書誌登録,lx4ztouroku.exe,", "+,201,カウンター,lx4counter.exe,",
              "+,11,排他制御管理,LX4haitakanri.exe,"}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\HAITANAMELIST.csv"),
        Crlf({"1,counter*_H.txt,x,カウンターの貸出処理", "2,ZN*,x,書誌の編集中", "3,school_H.txt,x,学校設定",
              "4,ter,x,途中だけ一致", "short,line"}));
  }
  void TearDown() override { form.reset(); }
  void Create() {
    form = std::make_unique<TMainForm>(program);
    form->show();
    QApplication::processEvents();
  }
  QString Cell(int r, int c) const { return form->SGdata->item(r, c)->text(); }
  QStringList Boxes() const { return script.boxTexts(); }
  int RowOf(const QString& name) const {
    for (int r = 0; r < form->rows().size(); ++r)
      if (form->rows()[r].name == name) return r;
    return -1;
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CHaitakanri program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(HaitakanriTest, GridReleaseOfAllAndTheSingleDeleteOfALiveLock) {
  Put(Kidou(1), Crlf({"201,LXBASEV4・カウンター", "101,LXBASEV4・書誌登録", "201,LXBASEV4・カウンター"}));
  Put(Kidou(2), QByteArray());
  Put(Haita("counter1_H.txt"), "1\r\n");
  Put(Haita("ZN0001000012_H.txt"), "1\r\n");
  Put(Haita("school_H.txt"), "2\r\n");
  Put(Haita("master_H.txt"), "12\r\n");
  Put(Haita("empty_H.txt"), "");
  Create();
  ASSERT_TRUE(form->started());
  EXPECT_EQ(form->CBhaita->currentIndex(), 2);
  EXPECT_EQ(form->Ehaitawait->text(), "5");
  ASSERT_EQ(form->rows().size(), 5);
  const int counter = RowOf("counter1_H.txt");
  EXPECT_EQ(Cell(counter, 0), "1");
  EXPECT_EQ(Cell(counter, 2), "1");
  EXPECT_EQ(Cell(counter, 3), kRunningText);
  EXPECT_EQ(Cell(counter, 4), QStringLiteral("101:書誌登録/201:カウンター/"));
  EXPECT_EQ(Cell(RowOf("ZN0001000012_H.txt"), 0), "2");
  EXPECT_EQ(Cell(RowOf("school_H.txt"), 3), kIdleText);
  EXPECT_EQ(Cell(RowOf("master_H.txt"), 0), "???");  // "ter" only inside the name
  EXPECT_EQ(Cell(RowOf("master_H.txt"), 3), QString());  // holder 12: no terminal row
  ClickCell(form->SGdata, counter, 1);
  EXPECT_EQ(form->Lhaitaexp->text(), QStringLiteral("カウンターの貸出処理"));
  EXPECT_TRUE(form->Bdelhaita->isEnabled());

  // Release of all: the stale ones go, the live ones of terminal 1 stay and are named. On purpose, where the
  // whole folder was emptied (ruling "Locks of dead writers": running writers lost their locks).
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->Ballkaizyo);
  EXPECT_TRUE(Exists(Haita("counter1_H.txt")));
  EXPECT_TRUE(Exists(Haita("ZN0001000012_H.txt")));
  EXPECT_FALSE(Exists(Haita("school_H.txt")));
  EXPECT_FALSE(Exists(Haita("master_H.txt")));
  EXPECT_FALSE(Exists(Haita("empty_H.txt")));
  EXPECT_TRUE(Boxes().last().contains(QStringLiteral("counter1_H.txt（端末1）")));
  ASSERT_EQ(form->rows().size(), 2);

  // A live lock singly: the question names the holder and defaults to No (a question of its own, on purpose,
  // so that a running writer's lock is not deleted unawares).
  ClickCell(form->SGdata, RowOf("counter1_H.txt"), 1);
  script.Push(ui::Answer::No);
  Click(form->Bdelhaita);
  EXPECT_TRUE(script.boxes().last().text.contains(QStringLiteral("起動中の端末1")));
  EXPECT_TRUE(Exists(Haita("counter1_H.txt")));
  EXPECT_FALSE(form->Bdelhaita->isEnabled());
  ClickCell(form->SGdata, RowOf("counter1_H.txt"), 1);
  script.Push(ui::Answer::Yes);
  Click(form->Bdelhaita);
  EXPECT_FALSE(Exists(Haita("counter1_H.txt")));
  EXPECT_EQ(form->rows().size(), 1);
  // A stale one gets the plain question.
  Put(Haita("school_H.txt"), "2\r\n");
  form->Relist();
  ClickCell(form->SGdata, RowOf("school_H.txt"), 1);
  script.Push(ui::Answer::Yes);
  Click(form->Bdelhaita);
  EXPECT_EQ(script.boxes().last().text, kDeleteQuestion);
  EXPECT_FALSE(Exists(Haita("school_H.txt")));
}

// A click on a row without a lock leaves nothing chosen: the delete that follows is asked and deletes no
// lock, not the one chosen before. A lock gone since the listing is asked about and leaves the list. A holder
// line that is no terminal number shows no terminal's state, on purpose, where it read as terminal 0 (this
// main terminal's running programs made a dead lock look held).
// The labels stand over the name, holder, status and menus columns, also with the grid scrolled sideways.
TEST_F(HaitakanriTest, TheHeadingsStandOverTheirColumns) {
  Create();
  const QStringList placed = {QStringLiteral("排他制御ファイル名：@1"), QStringLiteral("制御獲得端末番号：@2"),
                              QStringLiteral("端末起動状況：@3"), QStringLiteral("起動中メニュー：@4")};
  EXPECT_EQ(ui::testing::HeadingsPlaced(form.get()), placed);
  form->SGdata->setColumnWidth(4, 2000);  // long menu lists: the grid scrolls sideways
  QApplication::processEvents();
  QScrollBar* sideways = form->SGdata->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  // The holder column first in view: the name column's heading goes with its column.
  const bool perItem = form->SGdata->horizontalScrollMode() == QAbstractItemView::ScrollPerItem;
  sideways->setValue(perItem ? 2 : form->SGdata->columnViewportPosition(2));
  QApplication::processEvents();
  EXPECT_EQ(ui::testing::HeadingsPlaced(form.get()), placed.mid(1));
}

TEST_F(HaitakanriTest, ADeleteTakesOnlyTheLockOfTheRowClicked) {
  Put(Haita("school_H.txt"), "2\r\n");
  Put(Haita("master_H.txt"), "abc\r\n");
  Create();
  ASSERT_EQ(form->rows().size(), 2);
  const int master = RowOf("master_H.txt");
  EXPECT_EQ(Cell(master, 2), "abc");
  EXPECT_EQ(Cell(master, 3), QString());
  EXPECT_EQ(Cell(master, 4), QString());
  ClickCell(form->SGdata, RowOf("school_H.txt"), 1);
  ClickCell(form->SGdata, 5, 1);
  EXPECT_EQ(form->Lhaitaexp->text(), QString());
  ASSERT_TRUE(form->Bdelhaita->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(form->Bdelhaita);
  EXPECT_EQ(Boxes(), QStringList{kDeleteQuestion});
  EXPECT_TRUE(Exists(Haita("school_H.txt")));
  EXPECT_FALSE(form->Bdelhaita->isEnabled());
  ClickCell(form->SGdata, RowOf("school_H.txt"), 1);
  QFile::remove(platform::MapPath(Haita("school_H.txt")));
  script.Push(ui::Answer::Yes);
  Click(form->Bdelhaita);
  EXPECT_EQ(Boxes(), (QStringList{kDeleteQuestion, kDeleteQuestion}));
  ASSERT_EQ(form->rows().size(), 1);
  EXPECT_EQ(form->rows()[0].name, "master_H.txt");
}

TEST_F(HaitakanriTest, LockSettingsRewriteRecordThreeUnderTheLock) {
  Create();
  Choose(form->CBhaita, 3);
  Retype(form->Ehaitawait, "45");
  script.Push(ui::Answer::OK);
  Click(form->Bsavehaita);
  EXPECT_EQ(Boxes().last(), kSavedText);
  EXPECT_EQ(Read(kSysenv), Crlf({"1,0,", "3,3,45,", "7,1,", "10,0,"}));
  EXPECT_FALSE(Exists(Haita("lsysenv_H.txt")));
  // Another terminal holds the settings lock: nothing is written.
  Put(Haita("lsysenv_H.txt"), "4\r\n");
  program.session.lockWait = 1;
  Choose(form->CBhaita, 1);
  script.Push(ui::Answer::OK);
  Click(form->Bsavehaita);
  EXPECT_EQ(Boxes().last(), kNotSavedText);
  EXPECT_EQ(Read(kSysenv), Crlf({"1,0,", "3,3,45,", "7,1,", "10,0,"}));
  // No settings file: the defaults are written first, then record 3 as the fields hold it.
  QFile::remove(platform::MapPath(Haita("lsysenv_H.txt")));
  QFile::remove(platform::MapPath(kSysenv));
  form->CBhaita->setCurrentIndex(-1);  // no choice shown (a stored mode out of range); no hand can empty it
  Retype(form->Ehaitawait, "x");
  script.Push(ui::Answer::OK);
  Click(form->Bsavehaita);
  EXPECT_EQ(Boxes().last(), kSavedText);
  EXPECT_TRUE(Read(kSysenv).contains("\r\n3,-1,0,\r\n"));
  LockSettings s;
  ASSERT_EQ(ReadLockSettings(s), 0);
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.wait, 5);
}

// The download offer of the help panel: asked, the message, the window closes, and no update line is logged.
TEST_F(HaitakanriTest, TheDownloadOfferClosesTheWindowAndLogsNothing) {
  Create();
  Click(form->Lhelp);
  ASSERT_TRUE(form->Phelp->isVisible());
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form->Bupload);
  EXPECT_EQ(Boxes(), (QStringList{"このメニューは最新版です。Webからダウンロードしますか?",
                                  "実行中のメニューを更新する事はできません。\nこのメッセージボックスを閉じると、実行中のメニューを終了し、\n"
                                  "ダウンロードダイアログが開きますので、\nLX4\\Bin フォルダーに保存して下さい。"}));
  EXPECT_FALSE(form->isVisible());
  QByteArray log;
  for (const QFileInfo& f : QDir(platform::MapPath(frame::kLogFolder)).entryInfoList(QDir::Files)) {
    QFile file(f.filePath());
    if (file.open(QIODevice::ReadOnly)) log += file.readAll();
  }
  EXPECT_TRUE(log.contains("011001"));
  EXPECT_FALSE(log.contains("011888"));
}

// The login and the main-terminal check are made, on purpose, where the window only asked for them (a check
// named and skipped: deleting locks lets two terminals write one file).
TEST_F(HaitakanriTest, ARefusedLoginOrAnotherTerminalEndsIt) {
  lx::testing::PutLoginInForce(kHaitakanriCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  program.askLogin = [](QString&, QString&) { return false; };
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_TRUE(Read(Kidou(0)).isEmpty());
  form.reset();
  lx::testing::PutLoginInForce(kHaitakanriCode, 0, QStringLiteral("admin"), QStringLiteral("pw"), 3);
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_EQ(Boxes().last(), menus::kMainTerminalOnlyText);
  form.reset();
  // The terminal settings file deleted: the login stays and is asked (it turned the login off).
  lx::testing::PutLoginInForce(kHaitakanriCode, 3, QStringLiteral("admin"), QStringLiteral("pw"));
  QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  int asked = 0;
  program.askLogin = [&asked](QString&, QString&) { return ++asked, false; };
  Create();
  EXPECT_FALSE(form->started());
  EXPECT_EQ(asked, 1);
}

// The window state follows the start menu's file: without it the own file is neither applied nor written;
// with it the own file is applied and written at close (created when missing).
TEST_F(HaitakanriTest, TheWindowStateFollowsTheStartMenusFile) {
  const QString own = QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_haita_1.txt");
  Put(own, Crlf({"700", "450", "10", "20"}));
  Create();
  EXPECT_NE(form->size(), QSize(700, 450));
  form->close();
  EXPECT_EQ(Read(own), Crlf({"700", "450", "10", "20"}));
  form.reset();
  QFile::remove(platform::MapPath(own));
  Put(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_start1.txt"), Crlf({"800", "500", "0", "0"}));
  Create();
  form->move(33, 44);
  form->close();
  EXPECT_TRUE(Read(own).endsWith("\r\n33\r\n44\r\n")) << Read(own).constData();
  form.reset();
  Create();
  EXPECT_EQ(form->pos(), QPoint(33, 44));
}

}  // namespace
}  // namespace lx::haitakanri
