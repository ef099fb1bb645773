// The kiosk's settings dialog: each save button writes the table with only its own tab collected, the
// controls act at once on the running kiosk, the switches put the staff's texts on the screens in the Jr
// mode only, the pictures, the window-state boxes, and the three pages opening the dialog and getting their
// idle timers back.
#include <gtest/gtest.h>

#include <QScrollArea>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "C_info.h"
#include "U_image.h"
#include "U_info.h"
#include "U_itiran.h"
#include "U_kasidasi.h"
#include "U_settei.h"
#include "U_sintyaku.h"
#include "platform/CodePage.h"
#include "tests/InfoFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::info {
namespace {

using namespace lx::ui::testing;

class InfoSetteiTest : public test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    ui_ = std::make_unique<ui::TestScript>();
  }
  void TearDown() override {
    form_.reset();
    ui_.reset();
    InfoTest::TearDown();
  }
  TMainForm& Form(const QStringList& settings, const QStringList& args = {}) {
    if (!settings.isEmpty()) PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), settings);
    form_ = std::make_unique<TMainForm>(program_, args);
    return *form_;
  }
  // The settings dialog shown, as its button opens it (without its modal loop).
  TEnvDialog& Shown(TEnvDialog& d) {
    d.show();
    QApplication::processEvents();
    return d;
  }
  // A control of the dialog, its page chosen first.
  template <class T = QWidget>
  T* On(TEnvDialog&, T* control) {
    ChoosePageOf(control);
    return control;
  }
  template <class T = QWidget>
  T* At(TEnvDialog& d, const QString& name) { return On(d, Child<T>(&d, name)); }
  QByteArray SettingsFile() { return Get(Local(QStringLiteral("LX4LENV/INFO.txt"))); }
  static QByteArray Lines(const QStringList& lines) { return platform::ToCp932(lines.join("\r\n") + "\r\n"); }
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(InfoSetteiTest, EachSaveButtonWritesTheTableWithOnlyItsOwnTabCollected) {
  TMainForm& f = Form({QStringLiteral("0,1"), QStringLiteral("1,2"), QStringLiteral("44,さがす"), QStringLiteral("50,"),
                       QStringLiteral("141,のこす")},
                      {QStringLiteral("j")});
  TEnvDialog& d = *f.env;
  ASSERT_TRUE(d.created());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("インフォメーションの設定"));
  EXPECT_EQ(d.PCenv->count(), 7);
  EXPECT_EQ(d.PCenv->tabText(6), QStringLiteral("マイページ"));
  EXPECT_EQ(d.Lmode->text(), QStringLiteral("Jrモード"));
  // Its pages scroll, so that the dialog fits a 1280x800 screen with its frame, and the mode, 閉じる and the hint
  // bar below the pages stay in view outside them.
  EXPECT_LE(d.minimumSizeHint().height(), 800 - 60);
  for (QWidget* w : {static_cast<QWidget*>(d.Lmode), static_cast<QWidget*>(d.BBclose), static_cast<QWidget*>(d.SBhelp)})
    for (QWidget* p = w->parentWidget(); p && p != &d; p = p->parentWidget())
      EXPECT_EQ(qobject_cast<QScrollArea*>(p), nullptr) << w->objectName().toStdString();
  ASSERT_EQ(d.CBkidoupage->count(), 3) << "the Jr mode offers the lending page";
  EXPECT_EQ(d.CBkidoupage->currentIndex(), 1);
  EXPECT_EQ(d.CBkentimer->currentText(), QStringLiteral("２０秒"));
  EXPECT_EQ(d.slotFields[kSearchScreen][3]->text(), QStringLiteral("さがす"));
  EXPECT_EQ(d.slotFields[kDetailScreen].size(), 31);
  EXPECT_EQ(d.slotFields[kDetailScreen][30]->objectName(), QStringLiteral("Esyou31"));
  EXPECT_EQ(SlotMark(31), QStringLiteral("㉛"));
  EXPECT_EQ(SlotMark(20), QStringLiteral("⑳"));

  // The start page changes at once, but saving the lending tab leaves the file's start page alone.
  Shown(d);
  Choose(At<QComboBox>(d, "CBkidoupage"), 2);
  EXPECT_EQ(program_.settings.startPage, 2);
  Retype(At(d, "EkasisyoriT"), QStringLiteral("abc"));
  EXPECT_EQ(program_.settings.lendingReturnSeconds, 0) << "not a number gives 0";
  Retype(At(d, "EkasisyoriT"), QStringLiteral("8"));
  EXPECT_EQ(program_.settings.lendingReturnTicks, 32);
  Click(At(d, "RBmitoukasiOK"));
  EXPECT_EQ(program_.settings.lendUnregistered, 1);
  Retype(On(d, d.slotFields[kLendingScreen][0]), QStringLiteral("きょうは"));
  Click(At(d, "BsaveKASI"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("更新しました。"));
  QStringList expected = {QStringLiteral("0,1"), QStringLiteral("1,2"), QStringLiteral("11,8"), QStringLiteral("12,5"),
                          QStringLiteral("14,0"), QStringLiteral("15,1"), QStringLiteral("20,0"), QStringLiteral("21,きょうは")};
  for (int code = 22; code <= 37; ++code) expected << QString::number(code) + QLatin1Char(',');
  expected << QStringLiteral("44,さがす") << QStringLiteral("50,0") << QStringLiteral("141,のこす");
  EXPECT_EQ(SettingsFile(), Lines(expected));

  // The base tab's save takes the start page, the timers and the my page.
  Choose(At<QComboBox>(d, "CBsintimer"), 5);
  EXPECT_EQ(program_.settings.newBooksTimerSeconds, 180);
  Click(At(d, "RBmypgOK"));
  EXPECT_EQ(program_.settings.useMypage, 1);
  Click(At(d, "Bsavebase"));
  expected[0] = QStringLiteral("0,2");
  expected.insert(2, QStringLiteral("2,5"));
  expected.insert(3, QStringLiteral("3,3"));
  expected.insert(4, QStringLiteral("5,1"));
  EXPECT_EQ(SettingsFile(), Lines(expected));
}

TEST_F(InfoSetteiTest, WithoutAFileASaveStillWritesTheStartPageAndTheNormalModeKeepsItsTexts) {
  TMainForm& f = Form({});
  TEnvDialog& d = *f.env;
  EXPECT_EQ(d.CBkidoupage->count(), 2);
  EXPECT_EQ(d.Lmode->text(), QStringLiteral("通常モード"));
  EXPECT_TRUE(d.switchNO[kListScreen]->isChecked());
  Shown(d);
  Retype(On(d, d.slotFields[kListScreen][12]), QStringLiteral("もどる"));
  Click(On(d, d.switchOK[kListScreen]));
  EXPECT_EQ(program_.settings.customListTexts, 1);
  EXPECT_EQ(f.itiran->BBclose->text(), QStringLiteral("閉じる")) << "the normal mode keeps the standard texts";
  Choose(At<QComboBox>(d, "CBkentimer"), 0);
  EXPECT_EQ(program_.settings.searchTimerSeconds, 0);
  EXPECT_TRUE(SettingsFile().isEmpty()) << "nothing is written before a save";
  Click(At(d, "BsaveITIRAN"));
  QStringList expected = {QStringLiteral("0,0"), QStringLiteral("80,1")};
  for (int code = 81; code <= 92; ++code) expected << QString::number(code) + QLatin1Char(',');
  expected << QStringLiteral("93,もどる");
  EXPECT_EQ(SettingsFile(), Lines(expected));
}

TEST_F(InfoSetteiTest, SwitchesPutTheStaffsTextsOnTheScreensInTheJrMode) {
  TMainForm& f = Form({QStringLiteral("40,1"), QStringLiteral("42,ことば:")}, {QStringLiteral("j")});
  TEnvDialog& d = *f.env;
  EXPECT_EQ(f.Lken02->text(), QStringLiteral("ことば:")) << "the creation applied the switch of the file";
  EXPECT_TRUE(d.switchOK[kSearchScreen]->isChecked());
  Shown(d);
  Retype(On(d, d.slotFields[kSearchScreen][1]), QStringLiteral("さがす:"));
  EXPECT_EQ(f.Lken02->text(), QStringLiteral("ことば:")) << "typing alone changes nothing";
  Click(On(d, d.switchOK[kSearchScreen]));
  EXPECT_EQ(f.Lken02->text(), QStringLiteral("さがす:"));
  EXPECT_EQ(f.Lken01->text(), QString()) << "an empty slot gives an empty caption";
  Click(On(d, d.switchNO[kSearchScreen]));
  EXPECT_EQ(f.Lken02->text(), QStringLiteral("キーワード:")) << "the Jr texts, not the standard ones";
  EXPECT_EQ(program_.settings.customSearchTexts, 0);

  Retype(On(d, d.slotFields[kLendingScreen][16]), QStringLiteral("きろく"));
  Click(On(d, d.switchOK[kLendingScreen]));
  EXPECT_EQ(f.kasi->BBmypage->text(), QStringLiteral("きろく"));
  Click(On(d, d.switchNO[kLendingScreen]));
  EXPECT_EQ(f.kasi->BBmypage->text(), QStringLiteral("マイページ"));
  EXPECT_EQ(f.kasi->windowTitle(), QStringLiteral("インフォメーション　貸出（かしだし）"));
}

TEST_F(InfoSetteiTest, PicturesShowInThePictureWindowAndAMissingOneIsReported) {
  TMainForm& f = Form({});
  TEnvDialog& d = Shown(*f.env);
  Click(At(d, "BimageSin"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("画像ファイルを開けません。\n\\LXBASEGYO\\LXI\\infosin.bmp"));
  EXPECT_FALSE(f.jpeg->isVisible());
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(Data(QStringLiteral("LXBASEGYO/LXI/infokasi.bmp"))));
  Click(At(d, "BimageKasi"));
  EXPECT_TRUE(f.jpeg->isVisible());
  EXPECT_EQ(f.jpeg->CBimage->currentIndex(), 2);
  Click(At(d, "BsaveKASI"));
  EXPECT_FALSE(f.jpeg->isVisible()) << "the lending tab's save hides the picture";
}

TEST_F(InfoSetteiTest, TheWindowStateBoxesSwitchSavingAndRestoring) {
  TMainForm& f = Form({});
  TEnvDialog& d = Shown(*f.env);
  EXPECT_FALSE(program_.windows.restore);
  Click(At(d, "CBwin_state"));
  EXPECT_FALSE(program_.windows.restore) << "the state box acts only after the move box was clicked";
  Click(At(d, "CBwin_state"));  // unticked again
  ASSERT_FALSE(d.CBwin_state->isChecked());
  Click(At(d, "CBwin_move"));
  EXPECT_TRUE(d.CBwin_state->isChecked());
  EXPECT_TRUE(program_.windows.restore);
  EXPECT_EQ(Get(Local(QStringLiteral("LX4LENV/LXZ/lxz_info_move.txt"))), QByteArray("1\r\n"));
  Click(At(d, "CBwin_state"));  // off
  Click(At(d, "CBwin_state"));  // on again: the dialog's state is written, so the next start restores
  EXPECT_TRUE(QFile::exists(Local(QStringLiteral("LX4LENV/LXZ/lxz_info.txt"))));
  Click(At(d, "Bwin_kaijo"));
  EXPECT_FALSE(QFile::exists(Local(QStringLiteral("LX4LENV/LXZ/lxz_info.txt"))));
  EXPECT_FALSE(QFile::exists(Local(QStringLiteral("LX4LENV/LXZ/lxz_info_move.txt"))));
  EXPECT_FALSE(d.CBwin_state->isChecked());
  EXPECT_FALSE(program_.windows.restore);
}

TEST_F(InfoSetteiTest, EachPageOpensTheDialogAndGetsItsIdleTimerBack) {
  TMainForm& f = Form({QStringLiteral("0,1")}, {QStringLiteral("j")});
  TEnvDialog& d = *f.env;
  QApplication::processEvents();  // the pages' first activations
  // From the new-arrivals page (the start page, whose timer does not run) and from the lending page.
  f.kasi->show();
  ASSERT_TRUE(f.kasi->Timerbase->isActive());
  // The settings buttons show in the staff's mode, which a double click on the hidden corner turns on.
  f.show();
  DoubleClick(Child(&f, "LkanriCHAR"));
  ASSERT_TRUE(program_.adminMode);
  bool stopped = false;
  WhenShown(&d, [&] {
    stopped = !f.kasi->Timerbase->isActive() && !f.Timerbase->isActive();
    EXPECT_EQ(program_.openerPage, 2);
    d.close();
  });
  Click(Child(f.kasi, "BBsettei"));
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(f.kasi->Timerbase->isActive()) << "closing restarts the opener's timer";
  bool opened = false;
  WhenShown(&d, [&] {
    opened = true;
    EXPECT_EQ(program_.openerPage, 0);
    d.close();
  });
  Click(f.BBsettei);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(f.Timerbase->isActive()) << "the search page's timer runs again (start page 1)";
  opened = false;
  WhenShown(&d, [&] {
    opened = true;
    EXPECT_EQ(program_.openerPage, 1);
    d.close();
  });
  f.nbook->show();
  Click(Child(f.nbook, "BBsettei"));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(f.nbook->Timerbase->isActive()) << "the start page has no idle timer";
}

}  // namespace
}  // namespace lx::info
