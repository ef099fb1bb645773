// The synonym dictionary editor's dialog, headless on fresh roots with scripted boxes and file dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ChosenFile.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "windows/synonyms/U_ruigodic.h"
#include "search/Synonyms.h"
#include "ui/ImeMode.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"

namespace lx::ruigo {
namespace {

using namespace lx::ui::testing;

QApplication& App() {
  static int argc = 1;
  static char name[] = "ruigodialog_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class RuigoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(roots.local() + "/LX4TMP");
    d.show();
    QApplication::processEvents();
  }
  // A word typed into a field of the dialog and ended with Enter.
  void TypeAndEnter(const char* field, const QString& text) {
    Retype(Child(&d, field), text);
    Enter(Child(&d, field));
  }
  void Pair(const QString& moto, const QString& tikan) {
    TypeAndEnter("Emoto", moto);
    TypeAndEnter("Etikan", tikan);
    Click(Child(&d, "Badd"));
  }
  void Press(const char* name) { Click(Child(&d, name)); }
  QStringList Boxes() const { return script.boxTexts(); }
  QApplication& app = App();
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  TRuigoDialog d{session, QDir::currentPath()};
};

TEST_F(RuigoDialogTest, PairsAreListedEditedAndRegistered) {
  TypeAndEnter("Emoto", QStringLiteral("図書館"));
  EXPECT_FALSE(d.Badd->isEnabled());  // the replacement is still empty
  TypeAndEnter("Etikan", QStringLiteral("ライブラリー"));
  EXPECT_TRUE(d.Badd->isEnabled());
  Press("Badd");
  ASSERT_TRUE(d.CBsougo->isChecked());
  Press("CBsougo");
  Pair(QStringLiteral("本"), QStringLiteral("書籍"));
  EXPECT_EQ(d.KariItems(), (QStringList{QStringLiteral("1,図書館,ライブラリー"), QStringLiteral("0,本,書籍")}));
  EXPECT_TRUE(d.Btouroku->isEnabled());
  EXPECT_TRUE(d.Bhozonkari->isEnabled());
  // Editing an item puts its words back and replaces it.
  ClickCell(Child<QListWidget>(&d, "LBkaridata"), 1);
  Press("CBsougo");
  ASSERT_TRUE(d.CBsougo->isChecked());
  Press("Bhensyuu");
  EXPECT_TRUE(d.editMode());
  EXPECT_TRUE(d.Lhensyuu->isVisible());
  EXPECT_EQ(d.Emoto->text(), QStringLiteral("本"));
  EXPECT_FALSE(d.CBsougo->isChecked());
  Retype(Child(&d, "Etikan"), QStringLiteral("書物"));
  Press("Badd");
  EXPECT_FALSE(d.editMode());
  EXPECT_EQ(d.KariItems()[1], QStringLiteral("0,本,書物"));
  // Saved and read back as a provisional file.
  const QString file = roots.local() + "/LX4TMP/kari.csv";
  script.PushPath(file);
  Press("Bhozonkari");
  EXPECT_EQ(Boxes().last(), file + QStringLiteral(" に保存しました。"));
  // The words take hiragana; the file dialog came with the input method closed, and the base word is next.
  EXPECT_EQ(ui::ImeModeOf(d.Emoto), ui::ImeMode::Hiragana);
  EXPECT_EQ(ui::ImeModeOf(d.Etikan), ui::ImeMode::Hiragana);
  EXPECT_EQ(ui::ImeModeOf(Child(&d, "Eimeclose")), ui::ImeMode::Off);
  // That field is no box a person sees among the links: no frame, no room.
  EXPECT_FALSE(Child<QLineEdit>(&d, "Eimeclose")->hasFrame());
  EXPECT_LE(Child<QLineEdit>(&d, "Eimeclose")->width(), 1);
  EXPECT_TRUE(d.Emoto->hasFocus());
  script.PushPath(file);
  Press("Bload");
  EXPECT_EQ(d.KariItems().size(), 4);
  ClickCell(d.LBkaridata, 3);
  Press("Bdell");
  ClickCell(d.LBkaridata, 2);
  Press("Bdell");
  EXPECT_EQ(d.KariItems().size(), 2);
  // Registered into a fresh dictionary; then listed.
  const QSize size = d.size();
  Press("Bzisyotouroku");
  EXPECT_TRUE(d.Ptouroku->isVisible());
  // It opens beside the list it registers, over none of the dialog's controls, the dialog keeping its size.
  EXPECT_EQ(ui::PanelsOver(d).join('\n').toStdString(), "");
  EXPECT_EQ(d.size(), size);
  Press("RBnew");
  ASSERT_TRUE(d.RBnew->isChecked());
  Press("Btouroku");
  EXPECT_FALSE(d.Ptouroku->isVisible());
  EXPECT_EQ(Boxes().last(), QStringLiteral("終了しました。\n2 件処理しました。"));
  QStringList lines;
  platform::LoadTextLines(search::RuigoFilePath(QStringLiteral("図書館")), lines);
  EXPECT_EQ(lines, QStringList{QStringLiteral("図書館/,ライブラリー")});
  Press("Lruigoitiran");
  EXPECT_TRUE(d.Pruigo->isVisible());
  EXPECT_EQ(ui::PanelsOver(d).join('\n').toStdString(), "") << "the list opens in front of the dialog";
  EXPECT_EQ(d.LruigoNUM->text(), QStringLiteral("3 件"));  // both directions of the first pair, one of the second
  Press("Lruigolist");
  EXPECT_FALSE(d.Pruigo->isVisible());
}

TEST_F(RuigoDialogTest, ExportImportAndTheEmptyList) {
  Press("Bzisyotouroku");
  EXPECT_FALSE(d.Ptouroku->isVisible());  // nothing to register
  search::RegisterRuigoKaridata(session, {QStringLiteral("0,猫,ねこ")}, nullptr);
  const QString file = roots.local() + "/LX4TMP/zisyo.txt";
  script.PushPath(file);
  Press("Lexport");
  EXPECT_EQ(Boxes().last(), file + QStringLiteral(" に保存しました。"));
  ASSERT_EQ(script.dialogs().size(), 1);
  Pair(QStringLiteral("犬"), QStringLiteral("いぬ"));
  script.PushPath(file);
  Press("Linport");
  EXPECT_EQ(Boxes().last(), QStringLiteral("類語辞書をインポートしました。(1件)"));
  EXPECT_EQ(d.KariItems(), QStringList{QStringLiteral("猫/,ねこ")});
  // An empty file cannot be imported; a cancelled dialog changes nothing.
  platform::SaveTextLines(roots.local() + "/LX4TMP/empty.txt", {});
  script.PushPath(roots.local() + "/LX4TMP/empty.txt");
  Press("Linport");
  EXPECT_EQ(Boxes().last(), QStringLiteral("インポートできませんでした！"));
  // A file past the chosen-file bounds is refused with their message; the dictionary stays.
  QFile big(roots.local() + "/LX4TMP/big.txt");
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray((16 << 20) + 1, 'a'));
  big.close();
  script.PushPath(big.fileName());
  Press("Linport");
  EXPECT_EQ(Boxes().last(), platform::kChosenFileTooLargeText);
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath(search::RuigoFilePath(QStringLiteral("猫")))));
  const int shown = static_cast<int>(script.boxes().size());
  script.Push(ui::Answer::Cancel);
  Press("Lexport");
  EXPECT_EQ(script.boxes().size(), shown);
}

TEST_F(RuigoDialogTest, EnterInItsFieldsPressesNoButton) {
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(&d);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::ruigo
