// The duplicate-copy group editor, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "U_hukuhon.h"
#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowChecks.h"

namespace lx::hukuhon {
namespace {

using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::ClickCell;

void PutLines(const QString& suitePath, const QStringList& lines) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::SaveTextLines(native, lines);
}
QStringList Lines(const QString& suitePath) {
  QStringList l;
  platform::LoadTextLines(suitePath, l);
  return l;
}

const QStringList kGroup{"a,12", "b,0", "c,k", "d,0", "e,h", "1,101,0,1,1,k,0", "2,102,0,2,1,0,h"};

class HukuhonEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    PutLines("C:\\LX4LENV\\ltanmatu.txt", {"0,1"});
    PutLines("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,30", "7,1", "9,1"});
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    PutLines("\\LXBASEDAT\\hukuhon\\HUKUBASE12.txt", {"0,12", "1,4834000111", "2,", "3,はらぺこ あおむし", "4,E"});
    PutLines("\\LXBASEDAT\\hukuhon\\HUKU12.txt", kGroup);
  }
  TMainForm& Open() {
    form = std::make_unique<TMainForm>(program);
    form->show();
    ui::testing::Activate(form.get());
    ClickCell(form->LBhukufile, 0);
    return *form;
  }
  platform::TestRoots roots;
  ui::TestScript script;
  CHukuhon program;
  std::unique_ptr<TMainForm> form;
};

// The help menu top down: the note on copies, manual, download, the window submenu, version.
TEST_F(HukuhonEditor, HelpMenuItemsInTheirOrder) {
  Open();
  EXPECT_EQ(ui::testing::MenuItems(form->findChild<QMenu*>(QStringLiteral("Mhelp"))),
            (QStringList{"N103 複本の扱いについて", "Web1 WEBのマニュアルを見る", "N29 このメニューの最新版をダウンロードする",
                         "N32 起動時のウィンドウ表示", "  N33 オリジナルに戻す", "  N34 終了時の状態を保存", "N7 バージョン情報"}));
}

TEST_F(HukuhonEditor, ShowsAGroupAndSavesItUnchanged) {
  TMainForm& f = Open();
  EXPECT_EQ(f.LBhukufile->item(0)->text(), "HUKUBASE12.txt//はらぺこ");
  EXPECT_EQ(f.Etitle->text(), "はらぺこ_あおむし");
  ASSERT_EQ(f.SGhukuhon->rowCount(), 2);
  EXPECT_EQ(f.SGhukuhon->item(0, 6)->text(), "貸出中");
  EXPECT_EQ(f.SGhukuhon->item(0, 7)->text(), "");
  EXPECT_EQ(f.SGhukuhon->item(1, 6)->text(), "未貸出");
  EXPECT_EQ(f.SGhukuhon->item(1, 7)->text(), "引当中");
  EXPECT_EQ(f.CBkasidasi->currentText(), "貸出あり");
  EXPECT_EQ(f.CByoyaku->currentText(), "予約無し");
  EXPECT_EQ(f.CBhikiate->currentText(), "引当あり");
  // Nothing changed, nothing to save; the lend choice taken again as it stands offers the save.
  EXPECT_FALSE(f.Bsavehuku->isEnabled());
  Choose(f.CBkasidasi, f.CBkasidasi->currentIndex());
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(f.Bsavehuku);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "複本データファイルを更新しました。");
  EXPECT_EQ(Lines("\\LXBASEDAT\\hukuhon\\HUKU12.txt"), kGroup);
  // The base data: only the corrected line changes; the blank stays "_" as shown.
  ui::testing::Retype(f.Eisbn, "4834000222");
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(f.Bsavekiso);
  EXPECT_EQ(script.boxes().last().text, "複本基礎データファイルを更新しました。");
  EXPECT_EQ(Lines("\\LXBASEDAT\\hukuhon\\HUKUBASE12.txt"),
            QStringList({"0,12", "1,4834000222", "2,", "3,はらぺこ あおむし", "4,E"}));
}

// The file panels float over the window where they are opened, as they are movable.
TEST_F(HukuhonEditor, FilePanelsFloatOverTheWindow) {
  TMainForm& f = Open();
  Click(f.findChild<QWidget*>(QStringLiteral("Lkisoshow")));
  Click(f.findChild<QWidget*>(QStringLiteral("Lhukushow")));
  ASSERT_TRUE(f.Pkiso->isVisible());
  ASSERT_TRUE(f.Phuku->isVisible());
  EXPECT_EQ(ui::PanelsOver(f).join('\n').toStdString(), "");
}

// A save writes only the window's edits into the group file as it is now, under its lock, and the head's lend
// marks follow the file's copy lines, not the window's older choice.
TEST_F(HukuhonEditor, ASaveBesideACounterLendKeepsTheLendFlag) {
  TMainForm& f = Open();
  QStringList items;
  for (const QAction* a : f.findChildren<QAction*>()) items << a->text();
  EXPECT_TRUE(items.contains("WEBのマニュアルを見る")) << items.join(' ').toStdString();
  // The counter lends copy 2 after the group was shown.
  PutLines("\\LXBASEDAT\\hukuhon\\HUKU12.txt", {"a,12", "b,0", "c,k", "d,0", "e,h", "1,101,0,1,1,k,0", "2,102,0,2,1,k,h"});
  // The librarian marks copy 1 unusable and returns it by hand.
  ClickCell(f.SGhukuhon, 0, 1);
  Choose(f.CBhstate, f.CBhstate->findText("利用不可"));
  Choose(f.CBhkasi, f.CBhkasi->findText("未貸出"));
  Click(f.Bhanei);
  EXPECT_EQ(f.CBkasidasi->currentText(), "未貸出");  // from the grid, which does not know the counter's lend
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(f.Bsavehuku);
  EXPECT_EQ(Lines("\\LXBASEDAT\\hukuhon\\HUKU12.txt"),
            QStringList({"a,12", "b,0", "c,k", "d,0", "e,h", "1,101,0,1,0,0,0", "2,102,0,2,1,k,h"}));  // head agrees with copy 2
}

TEST_F(HukuhonEditor, DeleteACopyCheckReservationsAndALockHeldElsewhere) {
  PutLines("\\LXBASEDAT\\hukuhon\\HUKU12.txt", kGroup + QStringList{"3,103,0,3,1,0,0"});
  TMainForm& f = Open();
  ClickCell(f.SGhukuhon, 0, 1);
  Click(f.Bdelhuku);
  EXPECT_EQ(f.SGhukuhon->rowCount(), 2);
  EXPECT_EQ(f.SGhukuhon->item(0, 1)->text(), "2");
  // Two reservations in the group's reservation file.
  PutLines("\\LXBASEDAT\\YOYAKU\\H000012.txt", {"0,0", "1,2", "9,2001230001,20270101", "9,2001230002,20270102", "9,x"});
  Click(f.Bchyoyaku);
  EXPECT_EQ(f.CByoyaku->currentText(), "予約あり");
  EXPECT_FALSE(f.Pyoyaku->isHidden());
  // Another terminal holds the group files' lock: nothing is written.
  frame::Session other = program.session;
  other.terminalNumber = 2;
  other.lockWait = 1;
  ASSERT_EQ(frame::AcquireHaitaLock(other, "huku", 2, 1), 1);
  program.session.lockWait = 1;
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(f.Bsavehuku);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "排他抑制の為、複本データファイルを更新できなせん！");
  EXPECT_EQ(Lines("\\LXBASEDAT\\hukuhon\\HUKU12.txt").size(), 8);
  frame::AcquireHaitaLock(other, "huku", 2, 9);
  // Saved: the deleted copy's line goes, the reservation flag is set, and no copy is lent now. The refused
  // save turned "複本データ更新" off; the first copy's state chosen again and applied offers it again.
  EXPECT_FALSE(f.Bsavehuku->isEnabled());
  ClickCell(f.SGhukuhon, 0, 1);
  Choose(f.CBhstate, f.CBhstate->currentIndex());
  Click(f.Bhanei);
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(f.Bsavehuku);
  EXPECT_EQ(Lines("\\LXBASEDAT\\hukuhon\\HUKU12.txt"),
            QStringList({"a,12", "b,0", "c,0", "d,y", "e,h", "2,102,0,2,1,0,h", "3,103,0,3,1,0,0"}));
}

}  // namespace
}  // namespace lx::hukuhon
