// The search-terminal menu on fresh roots: its title screen from the PC's screen settings, the panel that
// edits and saves them, the programs its buttons start, and the read-only start.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

#include "C_kensakutanmatu.h"
#include "U_kensakutanmatu.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/RemoveFiles.h"
#include "platform/TestRoots.h"
#include "platform/tests/RecordingOpener.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.010 2016/07/24";

namespace lx::kensakutanmatu {
namespace {

using lx::testing::Crlf;
using namespace lx::ui::testing;
using lx::testing::Put;
using lx::testing::Read;

class KensakutanmatuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_USER_NAME", "kensaku");
    platform::SetTestClock(QDateTime(QDate(2026, 12, 27), QTime(9, 5)));  // a Sunday
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,1,5,", "7,1,"}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"0,7", "1,みどり小学校"}));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,4"}));
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
    qunsetenv("LX_USER_NAME");
  }
  void Create() {
    form = std::make_unique<TMainForm>(session);
    form->show();
    QApplication::processEvents();
  }
  // A stand-in program in \LX4\Bin that notes its arguments in `note`.
  void FakeProgram(const QString& name, const QString& note) {
    const QString path = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QLatin1Char('/') + name;
    platform::MakeFolders(QFileInfo(path).path());
    platform::WriteFileAtomic(path, ("#!/bin/sh\necho \"$@\" > '" + note + "'\n").toUtf8());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QStringList Boxes() const { return script.boxTexts(); }
  QString Log(const QString& folder) const {
    return platform::FromCp932(Read(folder + QStringLiteral("\\20261227.log")));
  }

  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  std::unique_ptr<TMainForm> form;
};

TEST_F(KensakutanmatuTest, TitleScreenFromTheSettingsAndTheButtonsThatStartPrograms) {
  Put(kSettingsPath, Crlf({"0,", "1,16711680", "2,65535", "3,1,,,", "4,0,MS+Gothic,255,20", "5,1,x,1", "8,0,0,1,1,1,1"}));
  const QString note = roots.base() + QStringLiteral("/args.txt");
  FakeProgram(QStringLiteral("lx4skensaku"), note);
  FakeProgram(QStringLiteral("lx4info"), note);
  FakeProgram(QStringLiteral("lx4kensakutanmatu"), note);
  Create();
  ASSERT_TRUE(form->started());
  EXPECT_EQ(form->Lschool->text(), QStringLiteral("007：みどり小学校"));
  EXPECT_EQ(form->Ldate->text(), QStringLiteral("2026/12/27 日"));
  EXPECT_EQ(form->Ltime->text(), QStringLiteral("9:5"));
  EXPECT_FALSE(form->Lreadonly->isVisible());
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")), Crlf({"16,LXBASEV4・検索端末メニュー"}));
  // Buttons 1 and 2 switched off; the information buttons keep their captions.
  EXPECT_EQ(form->Bl[0]->text(), QString());
  EXPECT_FALSE(form->Bl[0]->isEnabled());
  EXPECT_FALSE(form->Bl[1]->isEnabled());
  EXPECT_EQ(form->Bl[3]->text(), QStringLiteral("インフォメーション"));
  EXPECT_EQ(form->Bl[4]->text(), QStringLiteral("Jrインフォメーション"));
  // Record 3 keeps the design font but is highlighted; record 4's font name has its blank back; record 5
  // has the wrong field count and is passed over.
  EXPECT_TRUE(form->Ltitle1->autoFillBackground());
  EXPECT_EQ(form->Ltitle1->font().pointSize(), 28);
  EXPECT_EQ(form->panel().texts[1].fontName, QStringLiteral("MS Gothic"));
  EXPECT_EQ(form->Ltitle2->font().pointSize(), 20);
  EXPECT_EQ(form->Ltitle2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_FALSE(form->panel().texts[2].highlighted);
  // The desktop shortcut was made once.
  EXPECT_EQ(Boxes(), QStringList{QStringLiteral("デスクトップに検索端末起動の\nショートカットを作成しました。")});
  EXPECT_TRUE(QFileInfo::exists(roots.desktop() + QStringLiteral("/LXBASE検索.desktop")));

  Click(Child<QPushButton>(form.get(), "Bl05"));
  QByteArray got;
  ASSERT_TRUE(platform::ReadWholeFile(note, got));
  EXPECT_EQ(got, QByteArray("j\n"));
  EXPECT_FALSE(form->isMinimized());

  // All six boxes checked and applied: every button shows its box's caption.
  DoubleClick(form->Lenv1);
  EXPECT_TRUE(form->Psettei->isVisible());
  for (QCheckBox* b : form->CBmenu)
    if (!b->isChecked()) Click(b);
  Click(form->Csetenv);
  EXPECT_FALSE(form->Psettei->isVisible());
  EXPECT_EQ(form->Bl[0]->text(), QStringLiteral("蔵書書誌検索"));
  EXPECT_EQ(form->Bl[2]->text(), QStringLiteral("未実装"));
  EXPECT_TRUE(form->Bl[2]->isEnabled());
  Click(Child<QPushButton>(form.get(), "Bl01"));
  ASSERT_TRUE(platform::ReadWholeFile(note, got));
  EXPECT_EQ(got, QByteArray("0\n"));
  form->close();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")), QByteArray());
  const QString log = Log(QStringLiteral("\\LXBASEGYO\\LXLGS"));
  EXPECT_TRUE(log.contains(QStringLiteral(",1,起動,016001,－,")));
  EXPECT_TRUE(log.contains(QStringLiteral(",1,起動,016006,－,")));
}

TEST_F(KensakutanmatuTest, ThePanelSavesTheSettingsItShows) {
  Create();
  DoubleClick(form->Lenv1);
  ASSERT_TRUE(form->Psettei->isVisible());
  form->SetBackgroundColour(QColor(0, 0, 255));
  form->SetHighlightColour(QColor(255, 255, 0));
  // Each text's font box, preview, font button and highlight button, by the text's name.
  for (const char* text : {"title1", "title2", "school", "copyright", "tokei"}) {
    const QLatin1String t(text);
    Child<QLineEdit>(form.get(), QLatin1Char('E') + t);
    Child<QLabel>(form.get(), QLatin1Char('L') + t + QLatin1String("test"));
    EXPECT_EQ(Child<QPushButton>(form.get(), QLatin1Char('B') + t)->text(), QStringLiteral("設定"));
  }
  for (const char* name : {"BsetTransT1", "BsetTransT2", "BsetTransSCH", "BsetTransCPR", "BsetTransTK"})
    EXPECT_EQ(Child<QPushButton>(form.get(), name)->text(), QStringLiteral("透過"));
  // "設定" of a text: its font and its colour are chosen in the font dialog.
  script.PushPath(QStringLiteral("Noto Sans CJK JP,20,#00ff00"));
  Click(Child<QPushButton>(form.get(), "Btitle2"));
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Etitle2")->text(), QStringLiteral("Noto+Sans+CJK+JP,65280,20"));
  QFont f = Child<QLabel>(form.get(), "Ltitle1test")->font();
  f.setFamily(QStringLiteral("Noto Sans CJK JP"));
  f.setPointSize(30);
  form->SetTextFont(0, f, QColor(255, 0, 0));
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Etitle1")->text(), QStringLiteral("Noto+Sans+CJK+JP,255,30"));
  for (const char* name : {"BsetTransT1", "BsetTransTK", "BsetTransTK"}) Click(Child<QPushButton>(form.get(), name));
  ASSERT_TRUE(form->CBmenu[1]->isChecked());
  Click(form->CBmenu[1]);
  Click(form->Bsaveenv);
  EXPECT_EQ(Boxes().last(), QStringLiteral("設定を保存しました。"));
  EXPECT_EQ(Read(kSettingsPath), Crlf({"0,", "1,16711680", "2,65535", "3,1,Noto+Sans+CJK+JP,255,30", "4,0,Noto+Sans+CJK+JP,65280,20", "5,0,,,",
                                        "6,0,,,", "7,0,,,", "8,1,0,0,1,1,0"}));
  EXPECT_EQ(form->Ltitle1->font().pointSize(), 30);
  EXPECT_FALSE(form->Bl[1]->isEnabled());
  // The next start shows the font name with its blanks.
  form.reset();
  Create();
  EXPECT_EQ(form->panel().texts[0].fontName, QStringLiteral("Noto Sans CJK JP"));
  EXPECT_EQ(form->Ltitle1->font().pointSize(), 30);
  EXPECT_EQ(form->Bl[1]->text(), QString());
}

// A chosen picture is decoded only as large as it is shown: a small file of a huge picture never whole.
TEST_F(KensakutanmatuTest, AHugePictureIsDecodedAtTheSizeItIsShownAt) {
  QImage huge(5790, 5790, QImage::Format_RGB32);
  huge.fill(Qt::darkGreen);
  const QString path = roots.local() + QStringLiteral("/huge.png");
  ASSERT_TRUE(huge.save(path, "PNG"));
  huge = QImage();
  Create();
  DoubleClick(form->Lenv1);
  script.PushPath(path);
  Click(Child<QPushButton>(form.get(), "Bimage1"));
  const QSize sample = form->IMGtest->pixmap().size();
  EXPECT_FALSE(sample.isEmpty());
  EXPECT_LE(sample.width(), 160);
  Click(form->Csetenv);
  const QSize shown = form->IMGmenu->pixmap().size();
  const QSize screen = form->screen()->size() * form->screen()->devicePixelRatio();
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_LE(shown.width(), std::max(screen.width(), screen.height()));
}

// The copyright line opens the maker's support page, under the maker's address like the other programs.
TEST_F(KensakutanmatuTest, CopyrightOpensTheMakersSupportPage) {
  const lx::testing::RecordingOpener opener(roots.base());
  qputenv("LX_MAKER_WEB_BASE", "http://127.0.0.1:9/");
  Create();
  Click(form->Lcopyright);
  const QStringList got = opener.Opened(1);
  qunsetenv("LX_MAKER_WEB_BASE");
  EXPECT_EQ(got, QStringList{QStringLiteral("http://127.0.0.1:9/support/")});
}

TEST_F(KensakutanmatuTest, ReadOnlyDriveAndMissingSettings) {
  // No \LXBASEGYO on the data drive: the write test fails.
  QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  for (const QString& f : {QStringLiteral("\\LXBASEGYO")}) platform::RemoveFolderTree(platform::MapPath(f));
  Create();
  EXPECT_TRUE(form->Lreadonly->isVisible());
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\readonly.txt")), Crlf({"1"}));
  EXPECT_EQ(Boxes(), (QStringList{QStringLiteral("端末設定ファイルが見つかりません！"),
                                  QStringLiteral("学校設定ファイルが見つかりません！\n設定を開始します。")}));
  const QString log = Log(QStringLiteral("C:\\LX4LGS"));
  EXPECT_TRUE(log.contains(QStringLiteral(",1,起動,016001,学校設定の失敗,")));
  EXPECT_TRUE(log.contains(QStringLiteral(",1,システム設定ファイルリード：失敗,016005,不在,")));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO"))));
}

}  // namespace
}  // namespace lx::kensakutanmatu
