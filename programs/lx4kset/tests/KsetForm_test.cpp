// The settings hub: its buttons start the settings programs and wait, and the import of older settings
// files converts them and replaces a code table whole, on fresh roots with scripted boxes and dialogs.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "C_kset.h"
#include "U_kset.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/RemoveFiles.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.036 2016/08/04";

namespace lx::kset {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using ui::testing::Child;
using ui::testing::Click;
using ui::testing::MouseEnter;
using ui::testing::MouseLeave;

const QString kMise = QStringLiteral("\\LXBASEGYO\\LXI\\MISE.csv");
const QString kKumi = QStringLiteral("\\LXBASEGYO\\LXI\\KUMI.csv");

// One bookshop record of the older version.
QByteArray Shop(const QString& name, int rate, int mode) {
  QByteArray r(22, '\0');
  platform::PutLe16(r.data(), static_cast<qint16>(rate));
  r[3] = static_cast<char>(mode);
  const QByteArray n = platform::ToCp932(name).left(16);
  r.replace(4, n.size(), n);
  return r;
}

class KsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,2,2,", "7,1,"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1"}));
    Put(kKumi, Crlf({"1,旧の組,"}));
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Create() {
    form = std::make_unique<TMainForm>(session);
    ASSERT_TRUE(form->started());
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  // The import panel opened from the menu.
  void OpenImport() { ui::testing::ChooseMenu(Child<QAction>(form.get(), "V321")); }
  // An older settings file at a native path, and the conversion of it under `button`.
  QString Old(const QString& name, const QByteArray& bytes) {
    const QString path = roots.base() + QStringLiteral("/OLDBASEGYOLXI/") + name;
    platform::MakeFolders(roots.base() + QStringLiteral("/OLDBASEGYOLXI"));
    platform::WriteFileAtomic(path, bytes);
    return path;
  }
  void Choose(const QString& button, const QString& path) {
    script.PushPath(path);
    Click(Child<QPushButton>(form.get(), button));
  }
  QStringList Listed() const {
    QStringList l;
    for (int i = 0; i < form->LBlxidata->count(); ++i) l << form->LBlxidata->item(i)->text();
    return l;
  }
  QStringList Boxes() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  std::unique_ptr<TMainForm> form;
};

TEST_F(KsetTest, ButtonsStartTheirProgramsAndWaitAndTheHubComesBack) {
  // A stand-in editor that notes its arguments.
  const QString args = roots.base() + QStringLiteral("/args.txt");
  const QString editor = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/lx4kobetuenv");
  platform::MakeFolders(QFileInfo(editor).path());
  platform::WriteFileAtomic(editor, ("#!/bin/sh\necho \"$@\" > '" + args + "'\n").toUtf8());
  QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Create();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")), Crlf({"401,LXBASEV4・環境設定"}));
  EXPECT_FALSE(form->Button("Bninsyou")->isEnabled());
  EXPECT_FALSE(form->Button("Bindex")->isEnabled());
  Click(Child<QPushButton>(form.get(), "Bmise"));
  QByteArray got;
  ASSERT_TRUE(platform::ReadWholeFile(args, got));
  EXPECT_EQ(got, QByteArray("1\n"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isMinimized());
  // A program that is not there: no message, the hub is back at once.
  Click(Child<QPushButton>(form.get(), "Bsystem"));
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isMinimized());
  QPushButton* second = Child<QPushButton>(form.get(), HubButtons()[1].name);
  MouseEnter(second);
  EXPECT_TRUE(form->Lexp->text().startsWith(QStringLiteral("LXBASEの基本動作を設定します。")));
  MouseLeave(second);
  EXPECT_TRUE(form->Lexp->text().isEmpty());
  Click(form->BBclose);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")), QByteArray());
  const QString log = platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log")));
  EXPECT_TRUE(log.contains(QStringLiteral(",起動,401001,－,")));
  EXPECT_FALSE(log.contains(QStringLiteral("終了")));  // the hub logs no end line
}

TEST_F(KsetTest, OlderBookshopsAreConvertedAndReplaceTheTableWhole) {
  Put(kMise, Crlf({"1,古い書店,5,0:税と一括計算,0:切り捨て,", "2,もう一軒,0,0:税と一括計算,0:切り捨て,"}));
  Create();
  OpenImport();
  EXPECT_TRUE(form->Pv32inport->isVisible());
  EXPECT_FALSE(form->Pbase->isVisible());
  MouseEnter(Child<QPushButton>(form.get(), OldImports()[0].name));
  EXPECT_EQ(form->Llxiexp->text(), QStringLiteral("VERIZED3.2＜OLDBASEGYOLXI＞フォルダー内の SYOTEN.LXI ファイルが必要です。"));
  // Record 0 is never converted; an empty slot with rate 0 goes and the codes close up; an empty name with a
  // rate stays.
  const QString file = Old("SYOTEN.LXI", Shop("見出し", 0, 0) + Shop("", 0, 1) + Shop("書店B   ", 10, 2) +
                                            Shop("", 7, 3) + Shop("本の店", 15, 1));
  Choose("Bmiselxi", file);
  EXPECT_EQ(Listed(), (QStringList{"1,書店B,10,1:税と切り捨て,1:四捨五入,", "2,,7,2:四捨五入,0:切り捨て,",
                                   "3,本の店,15,2:四捨五入,1:四捨五入,"}));
  EXPECT_TRUE(form->Bsavelxi->isEnabled());
  // Declining writes nothing and forgets the conversion.
  script.Push(ui::Answer::No);
  Click(form->Bsavelxi);
  EXPECT_EQ(Read(kMise), Crlf({"1,古い書店,5,0:税と一括計算,0:切り捨て,", "2,もう一軒,0,0:税と一括計算,0:切り捨て,"}));
  EXPECT_TRUE(Listed().isEmpty());
  EXPECT_FALSE(form->Bsavelxi->isEnabled());
  Choose("Bmiselxi", file);
  script.Push(ui::Answer::Yes);
  Click(form->Bsavelxi);
  EXPECT_EQ(Read(kMise), Crlf({"1,書店B,10,1:税と切り捨て,1:四捨五入,", "2,,7,2:四捨五入,0:切り捨て,",
                               "3,本の店,15,2:四捨五入,1:四捨五入,"}));
  EXPECT_EQ(Boxes().last(), QStringLiteral("\\LXBASEGYO\\LXI\\MISE.csv に保存しました。"));
  EXPECT_FALSE(form->Bsavelxi->isEnabled());
  Click(form->Lv32Pclose);
  EXPECT_TRUE(form->Pbase->isVisible());
}

TEST_F(KsetTest, OlderLineFilesAndTheFilesThatCannotBeImported) {
  Create();
  OpenImport();
  // A header, a name with blanks after it, a blank line, a line of three leading blanks, a name; a line
  // of 60 bytes is read as 49 and 11 bytes, never splitting a double-byte character.
  const QByteArray sixty = platform::ToCp932(QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹ")) + "1234567890";
  ASSERT_EQ(sixty.size(), 60);
  const QString kumi = Old("Kumi.lxi", platform::ToCp932(QStringLiteral("クラス\r\n1年1組      \r\n\r\n   空き\r\n1年2組\r\n")) +
                                          sixty + "\r\n");
  Choose("Bkumilxi", kumi);
  EXPECT_EQ(Listed(), (QStringList{"1,1年1組,", "2,1年2組,",
                                   QStringLiteral("3,ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸ,"),
                                   QStringLiteral("4,Ｙ1234567890,")}));
  // Then a file that cannot be read under another button: nothing is offered, without a word, and the
  // table of the earlier conversion is not touched by a later press.
  script.Clear();
  const QString missing = roots.base() + QStringLiteral("/OLDBASEGYOLXI/Tana.lxi");
  Choose("Btanalxi", missing);
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_TRUE(Listed().isEmpty());
  EXPECT_FALSE(form->Bsavelxi->isEnabled());
  form->BsavelxiClick();  // disabled, so no hand presses it: its own guard after a failed conversion
  EXPECT_EQ(Read(kKumi), Crlf({"1,旧の組,"}));
  // A damaged file (binary) is named; one that holds only its header lists nothing, without a word.
  script.Clear();
  const QString damaged = Old("Betti.lxi", QByteArray("\x01\x00\x02\x00header\r\n", 12));
  Choose("Bbetulxi", damaged);
  const QString header = Old("Kyouka.lxi", platform::ToCp932(QStringLiteral("教科\r\n")));
  Choose("Bkyoukalxi", header);
  EXPECT_EQ(Boxes(), QStringList{damaged + QStringLiteral(" は、環境データのファイルではありません！")});
  EXPECT_TRUE(Listed().isEmpty());
  EXPECT_FALSE(form->Bsavelxi->isEnabled());
  // A file of header and blank lines only converts to no entries, and importing them empties the table.
  Choose("Bkumilxi", Old("Kumi2.lxi", QByteArray("KUMI\r\n\r\n   \r\n")));
  EXPECT_TRUE(Listed().isEmpty());
  ASSERT_TRUE(form->Bsavelxi->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(form->Bsavelxi);
  EXPECT_EQ(Read(kKumi), QByteArray());
}

TEST_F(KsetTest, AnImportThatCannotBeWrittenKeepsTheTableAndTheList) {
  Create();
  OpenImport();
  const QString kumi = Old("Kumi.lxi", QByteArray("KUMI\r\nA\r\n"));
  // Another terminal edits the class table: its lock is held.
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\kumi_H.txt"), Crlf({"7"}));
  Choose("Bkumilxi", kumi);
  script.Push(ui::Answer::Yes);
  Click(form->Bsavelxi);
  EXPECT_EQ(Boxes().last(), QStringLiteral("排他制御により処理が抑制されました！"));
  EXPECT_EQ(Read(kKumi), Crlf({"1,旧の組,"}));
  EXPECT_EQ(Listed(), QStringList{"1,A,"});
  EXPECT_TRUE(form->Bsavelxi->isEnabled());
  // Without \LXBASEGYO\LXI the write fails; the folder is not made.
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\kumi_H.txt")));
  platform::RemoveFolderTree(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
  script.Push(ui::Answer::Yes);
  Click(form->Bsavelxi);
  EXPECT_EQ(Boxes().last(), QStringLiteral("\\LXBASEGYO\\LXI\\KUMI.csv に保存できませんでした！"));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI"))));
  EXPECT_EQ(Listed(), QStringList{"1,A,"});
}

// A file without line feeds is cut into 49-byte pieces in one pass: 8 MB take a moment, not many seconds.
TEST(ConvertOldLines, ALongFileWithoutLineFeedsIsOnePass) {
  const QByteArray piece = platform::ToCp932(QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸ")) + "z";
  ASSERT_EQ(piece.size(), 49);
  const qsizetype pieces = (qsizetype(8) << 20) / piece.size();
  QByteArray bytes = "HEAD" + QByteArray(45, ' ');
  bytes += piece.repeated(pieces);
  QElapsedTimer timer;
  timer.start();
  QStringList entries;
  ASSERT_EQ(ConvertOldLines(bytes, entries), 0);
  EXPECT_LT(timer.elapsed(), 8000);  // the old rescan took some 15 s on a quiet machine
  ASSERT_EQ(entries.size(), pieces);
  EXPECT_EQ(entries.last(), QString::number(pieces) + QStringLiteral(",ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸz,"));
}

// Files of empty lines take no memory, and a file past the bound is refused unread.
TEST(ConvertOldLines, EmptyLinesAndTheBound) {
  QStringList entries;
  EXPECT_EQ(ConvertOldLines("HEAD\r\n" + QByteArray(qsizetype(4) << 20, '\n') + platform::ToCp932(QStringLiteral("一組")),
                            entries),
            0);
  EXPECT_EQ(entries, QStringList{QStringLiteral("1,一組,")});
  EXPECT_EQ(ConvertOldLines(QByteArray(kMaxOldFileBytes + 1, '\n'), entries), kConvertTooLarge);
  EXPECT_TRUE(entries.isEmpty());
}

// The help menu: download, then version, under their handlers' names.
TEST_F(KsetTest, HelpMenuItemsInTheirOrder) {
  Create();
  EXPECT_EQ(ui::testing::MenuItems(Child<QMenu>(form.get(), "Mhelp")),
            (QStringList{"N4 このメニューの最新版をダウンロード", "N6 バージョン情報"}));
}

}  // namespace
}  // namespace lx::kset
