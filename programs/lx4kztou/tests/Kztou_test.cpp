// The simple registration window, headless with scripted boxes, and the program run unattended.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QProcess>
#include <QStatusBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "C_kztou.h"
#include "U_kztou.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "frame/tests/UnreadableTanmatu.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "platform/tests/TestServer.h"
#include "ui/CutText.h"
#include "ui/Gestures.h"
#include "ui/InputScript.h"
#include "weblookup/tests/Pages.h"
#include "windows/registration/tests/RegistrationFormFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::kztou {
namespace {

using lx::testing::AllLogText;
using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using ui::testing::Choose;
using ui::testing::ChooseMenu;
using ui::testing::ChoosePage;
using ui::testing::ChoosePageOf;
using ui::testing::Click;
using ui::testing::Enter;
using ui::testing::Leave;
using ui::testing::Retype;
using ui::testing::Scan;
using ui::testing::Type;

void Settings() {
  registrationwindow::testing::PutSchoolAndFolders();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,3,1,", "4,0,10,1,1,2,3,5,6,", "6,2", "7,1"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"),
      Crlf({"0,1", "19,0", "31,0", "32,0", "33,0", "34,1", "35,0", "36,0", "37,1,1,1", "38,0", "40,1"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv"), Crlf({"1,図書,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\HIMOKU.csv"), Crlf({"1,図書費,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SYUBETU.csv"), Crlf({"1,購入,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SZEI.txt"), Crlf({"8"}));
}

class KztouForm : public registrationwindow::testing::RegistrationFormTest<CKztou, TMainForm> {
 protected:
  KztouForm() : RegistrationFormTest(QDateTime(QDate(2016, 9, 21), QTime(9, 30))) {}
};

// A terminal file that cannot be read is kept byte for byte; the start says so and runs on the defaults.
TEST_F(KztouForm, UnreadableTerminalFileIsKeptAndSaidSo) {
  Settings();
  const QByteArray bytes = frame::testing::PutUnreadableTanmatu();
  script.Push(ui::Answer::OK);
  TMainForm& f = Start();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(BoxTexts(), QStringList{frame::kTanmatuUnreadableText});
  EXPECT_EQ(frame::testing::TanmatuBytes(), bytes);
}

TEST_F(KztouForm, ANewNumberIsRegisteredThenCorrected) {
  Settings();
  TMainForm& f = Start();
  EXPECT_EQ(f.windowTitle(), kKztouCaption);
  EXPECT_FALSE(f.Psyosi->isEnabled());
  // The maker-web mark's hint in the status bar (maker-web communication is off in these settings).
  EXPECT_EQ(f.Lidhttp->text(), "◇");
  ui::testing::MouseEnter(f.Lidhttp);
  EXPECT_EQ(f.statusBar()->currentMessage(), "QVN-WEB通信無効");
  ui::testing::MouseLeave(f.Lidhttp);
  EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty());
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")).startsWith(platform::ToCp932(QStringLiteral("601,"))));

  ScanNumber(QStringLiteral("7"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  ASSERT_TRUE(f.Psyosi->isEnabled());
  EXPECT_EQ(f.edit("Eszei")->text(), "8");  // the school's tax rate
  Type(f.edit("EbookN"), QStringLiteral("はらぺこあおむし"));
  Retype(f.edit("EwriterN"), QStringLiteral("エリック・カール"));
  Retype(f.edit("Ebunrui"), QStringLiteral("933"));
  Retype(f.edit("Eukey"), QStringLiteral("2016/09/21"));
  Retype(f.edit("Ekprice"), QStringLiteral("1000"));
  Retype(f.list("CBhimoku"), QStringLiteral("1:図書費"));
  ASSERT_TRUE(program->unsavedEntry);
  ChooseMenu(f.N3);
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_FALSE(f.Psyosi->isEnabled());
  EXPECT_EQ(f.Llastzn->text(), "7");

  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(7, slot), 1);
  ASSERT_GE(slot.placeFile, 0);
  QString units;
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  // Completed kinds (record 40), the tax-included price, the title copy; web bytes 0.
  EXPECT_EQ(store::RecordBody(units),
            ",$v7,$q1:図書,$b933,$E8,$c1000,$d1080,$Y1:図書費,$u2016/09/21,$y1:購入,$Tはらぺこあおむし,$$");
  const QByteArray entry = Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")).mid(6 * 8, 8);
  EXPECT_EQ(entry.mid(6, 2), QByteArray(2, '\0'));
  const QString log = AllLogText(roots.base());
  EXPECT_TRUE(log.contains(QStringLiteral("601016"))) << log.toStdString();

  // Scanned again: the message and the notice panel, the stored record back; withdrawn and registered as a
  // correction.
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("type Eznum 7")), 0);
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("key Eznum Enter")), 0);
  EXPECT_EQ(BoxTexts(), QStringList{"既登録の蔵書です。上書き修正が可能です。"});
  EXPECT_TRUE(f.Pkitouroku->isVisibleTo(&f));
  EXPECT_EQ(f.edit("EbookN")->text(), "はらぺこあおむし");
  ChoosePage(f.PCkobetu, 0);
  Click(f.CBzyoseki);
  EXPECT_TRUE(f.CBzyoseki->isChecked());
  ChooseMenu(f.N3);
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_TRUE(store::RecordBody(units).startsWith(",$v7,$U1,$q1:図書")) << store::RecordBody(units).toStdString();
  ASSERT_EQ(store::ReadZentorySlot(7, slot), 1);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")).at(6 * 8 + 4), 2);  // withdrawn

  // Cancel: the question, then the number is let go and nothing is written.
  ScanNumber(QStringLiteral("8"));
  Type(f.edit("EbookN"), QStringLiteral("やめる本"));
  script.Push(ui::Answer::Yes);
  Click(f.Bcancel);
  EXPECT_EQ(script.boxes().last().text, kCancelQuestion);
  EXPECT_FALSE(f.Psyosi->isEnabled());
  ASSERT_EQ(store::ReadZentorySlot(8, slot), 1);
  EXPECT_LT(slot.placeFile, 0);

  // Called up and closed as it was shown: nothing to register, nothing asked.
  script.Clear();
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("type Eznum 7")), 0);
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("key Eznum Enter")), 0);
  EXPECT_EQ(f.edit("EbookN")->text(), "はらぺこあおむし");
  script.Clear();
  f.close();
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(KztouForm, AFailedRegistrationIsLoggedAndTheNumberLeavesTheForm) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("3"));
  Type(f.edit("EbookN"), QStringLiteral("書けない本"));
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\bsyosi0_H.txt"), "7\r\n");
  program->session.lockWait = 1;
  // "登録して画面初期化": the failure shown and logged (601010); the entry cleared, its place given back.
  script.Push(ui::Answer::OK);
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("menu 登録して画面初期化")), 0);
  EXPECT_EQ(BoxTexts(), QStringList{store::kBsyosiNotWrittenMessage});
  EXPECT_FALSE(f.Psyosi->isEnabled());
  EXPECT_FALSE(program->unsavedEntry);
  EXPECT_FALSE(program->placeInHand.held());
  EXPECT_EQ(f.edit("EbookN")->text(), "");
  EXPECT_TRUE(AllLogText(roots.base()).contains(QStringLiteral(",601010,")));

  // "登録して画面を残す" with the basic record unwritable: logged (601011), the form emptied all the same.
  ScanNumber(QStringLiteral("3"));
  Type(f.edit("EbookN"), QStringLiteral("書けない本"));
  script.Clear();
  script.Push(ui::Answer::OK);
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("menu 登録して画面を残す")), 0);
  EXPECT_EQ(f.edit("EbookN")->text(), "");
  EXPECT_TRUE(AllLogText(roots.base()).contains(QStringLiteral(",601011,")));

  ScanNumber(QStringLiteral("3"));
  Type(f.edit("EbookN"), QStringLiteral("書けない本"));
  // Closing with Yes to the register question: the same failure is shown and logged (601008), and the window
  // closes; the number stays unregistered and its lock goes.
  script.Clear();
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  f.close();
  EXPECT_EQ(BoxTexts(), (QStringList{kRegisterQuestion, store::kBsyosiNotWrittenMessage}));
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(AllLogText(roots.base()).contains(QStringLiteral(",601008,")));
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(3, slot), 1);
  EXPECT_LT(slot.placeFile, 0);
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN3_H.txt"))));
  form.reset();
}

// What a librarian does on the per-PC panel and the holding page, through keys and clicks.
// The menus' panels and every record page leave the window as large as it was made: it never grows past the
// screen while a person works in it.
TEST_F(KztouForm, PanelsAndPagesKeepTheWindowsSize) {
  Settings();
  TMainForm& f = Start();
  const QSize made = f.size();
  ChooseMenu(f.N31);
  ASSERT_TRUE(f.Ptanmatu->isVisible());
  // The per-PC panel stands in the record pages' place, which come back when it closes.
  QWidget* pages = f.findChild<QWidget*>(QStringLiteral("SBsyosi"));
  EXPECT_FALSE(pages->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(f.size(), made) << "the per-PC panel: " << f.width() << "x" << f.height();
  ChooseMenu(f.N31);
  EXPECT_TRUE(pages->isVisible());
  ChooseMenu(f.N31);
  ChooseMenu(f.N8);
  ASSERT_TRUE(f.Pselect->isVisible());
  EXPECT_FALSE(f.Ptanmatu->isVisible());  // one menu panel at a time: they stand in the window's rows
  QApplication::processEvents();
  EXPECT_EQ(f.size(), made) << "the index panel: " << f.width() << "x" << f.height();
  for (QTabWidget* tabs : {f.PCbase, f.PCkobetu})
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      ChoosePage(tabs, i);
      QApplication::processEvents();
      EXPECT_EQ(f.size(), made) << tabs->tabText(i).toStdString() << ": " << f.width() << "x" << f.height();
      // Every caption of the page whole: the holding page's check boxes among its buttons too.
      EXPECT_TRUE(ui::CutControls(f).isEmpty()) << ui::CutControls(f).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(KztouForm, ThePerPcChoicesTheTaxRateAndTheAutomaticLoad) {
  Settings();
  TMainForm& f = Start();
  const auto step = [](const QString& line) { ASSERT_EQ(ui::RunInputStep(line), 0) << line.toStdString(); };
  step("menu 書誌登録の端末設定");
  step("key CBhurigana Down");
  step("click CBbunE");
  step("click CBchuwagaki");
  EXPECT_TRUE(program->options.hurigana);
  EXPECT_FALSE(program->options.bunE);
  EXPECT_TRUE(program->options.noExistingNotice);
  EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("CBbunK"))->isVisibleTo(&f));
  script.Push(ui::Answer::OK);
  step("click Bsavetanmatu");
  const QString tanmatu = platform::FromCp932(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  for (const char* line : {"36,1\r\n", "37,0,1,1\r\n", "38,1\r\n"})
    EXPECT_TRUE(tanmatu.contains(QString::fromLatin1(line))) << line;

  // A number taken; the tax rate's up-down moves the field, "登録" saves it.
  step("type Eznum 5");
  step("key Eznum Enter");
  ASSERT_TRUE(f.Psyosi->isEnabled());
  const int rate = f.edit("Eszei")->text().toInt();
  EXPECT_EQ(f.UDzei->value(), rate);
  step("key UDzei Up");
  EXPECT_EQ(f.edit("Eszei")->text(), QString::number(rate + 1));
  script.Clear();
  step("click Bszeisave");
  EXPECT_EQ(BoxTexts(), QStringList{"消費税率を保存しました。"});
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\LXI\\SZEI.txt")).startsWith(QByteArray::number(rate + 1) + "\r\n"));

  // "自動ﾛｰﾄﾞ" ticked: the defaults are applied at once and for the following numbers.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\個別館1.csv"), Crlf({"$w,15", "$G,台帳7"}));
  step("click CBautokobetuload");
  EXPECT_TRUE(program->options.autoLoad);
  EXPECT_EQ(f.CBautoload->currentIndex(), 1);
  EXPECT_EQ(f.edit("Ewari")->text(), "15");
  EXPECT_EQ(f.UDwari->value(), 15);
  EXPECT_EQ(f.edit("Egenbo")->text(), "台帳7");
}

// The buttons of the record pages and the reference panel, clicked as a librarian does.
TEST_F(KztouForm, TheRecordPagesButtonsAndTheReferencePanel) {
  Settings();
  TMainForm& f = Start();
  const auto step = [](const QString& line) { ASSERT_EQ(ui::RunInputStep(line), 0) << line.toStdString(); };
  step("type Eznum 9");
  step("key Eznum Enter");
  ASSERT_TRUE(f.Psyosi->isEnabled());
  EXPECT_TRUE(f.edit("Ekanzi")->isVisibleTo(&f));  // 巻次 on the basic page
  step("type EbookN ほしのほん");
  EXPECT_FALSE(f.Bndlagain->isVisibleTo(&f));
  step("type Eisbn 9784");
  EXPECT_TRUE(f.Bndlagain->isVisibleTo(&f));  // "再検索" while the ISBN field holds a number
  ChoosePage(f.PCbase, f.PCbase->count() - 1);
  step("click Bkihonset");  // "再確認"
  EXPECT_TRUE(f.memo("Mbsyosi")->toPlainText().contains(QStringLiteral("ほしのほん")));
  ChoosePage(f.PCbase, 0);
  step("click Bndlsai");
  EXPECT_TRUE(program->form.Etokki.contains(QStringLiteral("NDL再検索")));
  step("click Bkihonclear");
  EXPECT_EQ(f.edit("EbookN")->text(), "");

  // The holding page: "新着に追加" follows and sets choice 34; "再確認"; "表示初期化".
  ASSERT_TRUE(f.CBsintyakuN->isChecked());  // record 34 is 1
  step("click CBsintyakuN");
  EXPECT_FALSE(program->options.sintyaku);
  EXPECT_EQ(f.CBsintyaku->currentIndex(), 0);
  step("type Ekprice 500");
  ChoosePage(f.PCkobetu, f.PCkobetu->count() - 1);
  step("click Bkobetuset");
  EXPECT_TRUE(f.memo("Mlsyosi")->toPlainText().startsWith(QStringLiteral(",$v9,"))) << f.memo("Mlsyosi")->toPlainText().toStdString();
  ChoosePage(f.PCkobetu, 0);
  step("click Bkobetuclear");
  EXPECT_EQ(f.edit("Ekprice")->text(), "");

  // The reference panel: "エンター" looks the number up, "再入力" empties it.
  step("menu 他の書誌を参照");
  step("type Esansyounum 999");
  script.Clear();
  script.Push(ui::Answer::OK);
  step("click Bsanenter");
  EXPECT_EQ(BoxTexts(), QStringList{"指定した書誌が見つかりません！"});
  step("click Bsanagain");
  EXPECT_EQ(f.Esansyounum->text(), "");
  step("click Bcansansyou");
  EXPECT_FALSE(f.Psansyou->isVisible());
}

TEST_F(KztouForm, TheHiddenDetailedPageIsRecordedAndShownAgain) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("9"));
  Type(f.edit("EbookN"), QStringLiteral("ぐりとぐら"));
  Type(f.edit("EbookY"), QStringLiteral("グリトグラ｜ダイニ"));
  Leave(f.edit("EbookY"));  // the split fills the hidden second title reading
  EXPECT_EQ(f.edit("Ebook2Y")->text(), "ダイニ");
  f.edit("Ehanb")->setText(QStringLiteral("改訂版"));  // on the hidden page: a value no person types there
  ChooseMenu(f.N3);
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(9, slot), 1);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_TRUE(units.contains(QStringLiteral("改訂版"))) << units.toStdString();
  EXPECT_TRUE(units.contains(QStringLiteral("ダイニ"))) << units.toStdString();

  ScanNumber(QStringLiteral("9"));
  EXPECT_EQ(f.edit("Ehanb")->text(), "改訂版");
  EXPECT_EQ(f.edit("Ebook2Y")->text(), "ダイニ");
}

TEST_F(KztouForm, EveryFieldOfTheRecordPagesIsCopiedToTheFormAndBack) {
  Settings();
  Start();
  ExpectEveryPageFieldCopied();
}

TEST_F(KztouForm, LeavingTheLookupFieldAfterACancelIsSwallowedOnce) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("4"));
  ASSERT_TRUE(f.Psyosi->isEnabled());
  Click(f.Bcancel);  // nothing typed: no question
  EXPECT_FALSE(f.Psyosi->isEnabled());

  program->cancelPending = true;
  program->lookupRunning = true;
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(f.Ejan, &out);
  EXPECT_FALSE(program->cancelPending);
  EXPECT_TRUE(program->lookupRunning);  // swallowed
  QApplication::sendEvent(f.Ejan, &out);
  EXPECT_FALSE(program->lookupRunning);

  // Entering the number field clears the mark, so the next number is taken.
  program->cancelPending = true;
  Leave(f.Eznum);
  Click(f.Eznum);
  EXPECT_FALSE(program->cancelPending);
  ScanNumber(QStringLiteral("4"));
  EXPECT_TRUE(f.Psyosi->isEnabled());
}

TEST_F(KztouForm, TheRecordEditLockOfAnotherTerminalIsAskedForAndTakenOverOnYes) {
  Settings();
  const QString zn5 = QStringLiteral("\\LXBASEGYO\\HAITA\\ZN5_H.txt");
  Put(zn5, "2\r\n");
  TMainForm& f = Start();

  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  ScanNumber(QStringLiteral("5"));
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, store::kLockHeldText);
  EXPECT_EQ(script.boxes()[1].caption, store::kLockContinueCaption);
  EXPECT_EQ(script.boxes()[1].text, store::kLockContinueQuestion);
  EXPECT_FALSE(f.Psyosi->isEnabled());
  EXPECT_TRUE(f.Eznum->text().isEmpty());
  EXPECT_EQ(Read(zn5), QByteArray("2\r\n"));

  script.Clear();
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  ScanNumber(QStringLiteral("5"));
  EXPECT_EQ(script.boxes().size(), 2);
  EXPECT_TRUE(f.Psyosi->isEnabled());
  EXPECT_TRUE(Read(zn5).startsWith("1"));

  // Cancelling lets the taken-over lock go.
  script.Clear();
  Click(f.Bcancel);
  EXPECT_FALSE(QFile::exists(platform::MapPath(zn5)));
}

// With the lookup panel shown a taken number waits for the ISBN scan: the focus is in the ISBN field and the
// registration menus wait until it is left. "No" to the picture-book question empties the classification and
// keeps the focus there for the classification typed again.
TEST_F(KztouForm, FocusAfterTheNumberAndAfterNoToThePictureBookQuestion) {
  Settings();
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"),
      Crlf({"0,1", "19,0", "31,0", "32,1", "33,0", "34,1", "35,0", "36,0", "37,0,0,0,", "38,0", "40,1"}));
  TMainForm& f = Start();
  ASSERT_TRUE(f.Popac->isVisibleTo(&f));
  ScanNumber(QStringLiteral("12"));
  ASSERT_TRUE(f.Psyosi->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), f.Ejan);
  EXPECT_FALSE(f.N3->isEnabled());
  EXPECT_TRUE(f.N5->isEnabled());
  EXPECT_TRUE(f.Bcancel->isEnabled());
  Leave(f.Ejan);
  EXPECT_TRUE(f.N3->isEnabled());

  ChoosePageOf(f.edit("Ebunrui"));
  script.Push(ui::Answer::No);
  Type(f.edit("Ebunrui"), QStringLiteral("e"));
  Leave(f.edit("Ebunrui"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "絵本の置換を設定しますか？");
  EXPECT_TRUE(f.edit("Ebunrui")->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), f.edit("Ebunrui"));
}

// Enter walks the fields of the record pages in the edition's order, the code lists too, each page brought to
// the front; the last field of a chain keeps the focus.
TEST_F(KztouForm, EnterWalksTheFields) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("13"));
  ASSERT_TRUE(f.Psyosi->isEnabled());
  const auto control = [&f](const char* name) -> QWidget* {
    QWidget* w = f.edit(QLatin1String(name));
    return w ? w : f.list(QLatin1String(name));
  };
  const auto hasFocus = [](QWidget* w) {
    QWidget* at = QApplication::focusWidget();
    return at && (at == w || w->isAncestorOf(at));
  };
  const char* const chain[] = {"EbookN", "EbookY",  "EsrN",     "EsrY",   "EwriterN", "EwriterY", "EpubN",
                               "EpubY",  "Ebunrui", "Epage",    "Esize",  "Eteika",   "Eisbn",    "CBmise",
                               "Ekprice", "Ezprice", "CBhimoku", "Eukey", "Ebunrui2"};
  ChoosePageOf(control(chain[0]));
  QWidget* at = control(chain[0]);
  at->setFocus();
  for (size_t i = 1; i < std::size(chain); ++i) {
    SCOPED_TRACE(chain[i]);
    QWidget* key = qobject_cast<QComboBox*>(at) ? static_cast<QComboBox*>(at)->lineEdit() : at;
    ui::testing::Press(key, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    ASSERT_TRUE(hasFocus(control(chain[i])));
    at = control(chain[i]);
  }
  ui::testing::Press(f.edit("Ebunrui2"), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  EXPECT_TRUE(hasFocus(control("Ebunrui2")));
  // The detailed holding page: 別置名 → 書棚名 → 所属・教科.
  ChoosePageOf(control("CBbetu"));
  control("CBbetu")->setFocus();
  ui::testing::Press(f.list("CBbetu")->lineEdit(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  EXPECT_TRUE(hasFocus(control("CBtana")));
  ui::testing::Press(f.list("CBtana")->lineEdit(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  EXPECT_TRUE(hasFocus(control("CBkyouka")));
}

// The next scan after a number that did not open takes its place instead of being added to it.
TEST_F(KztouForm, TheScanAfterANumberThatDidNotOpenReplacesIt) {
  Settings();
  // Entry file 0 cannot be read: 5 does not open, 1005 (entry file 1) does.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")));
  TMainForm& f = Start();
  script.Push(ui::Answer::OK);
  Scan(f.Eznum, QStringLiteral("5"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, store::kEntryFileText);
  EXPECT_EQ(f.Eznum->text(), QStringLiteral("5"));
  Scan(f.Eznum, QStringLiteral("1005"));
  EXPECT_EQ(program->state.materialNumber, 1005);
  EXPECT_TRUE(f.Psyosi->isEnabled());
}

TEST_F(KztouForm, FieldRulesAndThePerPcPanel) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("4"));
  // An author typed with its reading after "／" is split when the field is left; the book symbol follows.
  Type(f.edit("EwriterN"), QStringLiteral("宮沢賢治／ミヤザワ ケンジ"));
  Leave(f.edit("EwriterN"));
  EXPECT_EQ(f.edit("EwriterN")->text(), "宮沢賢治");
  EXPECT_EQ(f.edit("EwriterY")->text(), "ミヤザワ ケンジ");
  Click(f.edit("EwriterY"));
  Leave(f.edit("EwriterY"));
  EXPECT_EQ(f.edit("Etosyo")->text(), "ミヤ");
  // A symbol typed by hand stays when the title reading is left.
  Retype(f.edit("Etosyo"), QStringLiteral("ケン"));
  Click(f.edit("EbookY"));
  Leave(f.edit("EbookY"));
  EXPECT_EQ(f.edit("Etosyo")->text(), "ケン");
  // A code typed into a code list selects its item; the list price gives the prices.
  QComboBox* siryou = f.list("CBsiryou");
  Type(siryou->lineEdit(), QStringLiteral("1"));
  Enter(siryou->lineEdit());
  EXPECT_EQ(siryou->currentText(), "1:図書");
  Type(f.edit("Eteika"), QStringLiteral("1000"));
  Leave(f.edit("Eteika"));
  EXPECT_EQ(f.edit("Ezprice")->text(), "1080");
  // "設定" beside a code list: the table's editor (not installed here), then the list read again.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv"), Crlf({"1,図書,", "2,紙芝居,"}));
  Click(f.findChild<QPushButton*>(QStringLiteral("Bsiryou")));
  EXPECT_EQ(f.list("CBsiryou")->count(), 3);

  // The per-PC panel: the web data range into the system settings (every type-6 line), the records into the
  // terminal settings.
  ChooseMenu(f.N31);
  EXPECT_TRUE(f.Ptanmatu->isVisibleTo(&f));
  Choose(f.CBwebdatahani, 3);
  Choose(f.CBndlken, 1);
  script.Push(ui::Answer::OK);
  Click(f.findChild<QPushButton*>(QStringLiteral("Bsavetanmatu")));
  EXPECT_EQ(script.boxes().last().text, "端末設定を更新しました。");
  EXPECT_TRUE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"))).contains("6,3\r\n"));
  EXPECT_TRUE(platform::FromCp932(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"))).contains("32,1\r\n"));
  EXPECT_TRUE(f.Popac->isVisibleTo(&f));

  // The index settings: an item switched on is saved in the settings file.
  ChooseMenu(f.N8);
  ASSERT_TRUE(f.Pselect->isVisibleTo(&f));
  Click(f.CBindex[store::kIndexLedger]);
  script.Push(ui::Answer::OK);
  Click(f.findChild<QPushButton*>(QStringLiteral("Bsaveindex")));
  EXPECT_EQ(script.boxes().last().text, "更新しました。");
  store::IndexSettings saved;
  store::ReadIndexSettings(saved);
  EXPECT_TRUE(saved.on[store::kIndexLedger]);
}

TEST_F(KztouForm, ReferenceToAnotherRecordAndPageGestures) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("5"));
  Type(f.edit("EbookN"), QStringLiteral("参照される本"));
  Type(f.edit("EwriterN"), QStringLiteral("青葉太郎"));
  ChooseMenu(f.N3);
  ScanNumber(QStringLiteral("6"));
  ChooseMenu(f.N30);
  script.Push(ui::Answer::OK);
  Scan(f.Esansyounum, QStringLiteral("99"));
  EXPECT_EQ(script.boxes().last().text, "指定した書誌が見つかりません！");
  Retype(f.Esansyounum, QStringLiteral("5"));
  Enter(f.Esansyounum);
  ASSERT_TRUE(f.Boksansyou->isEnabled());
  ASSERT_EQ(ui::RunInputStep(QStringLiteral("click Boksansyou")), 0);  // "参照する"
  EXPECT_EQ(f.edit("EbookN")->text(), "参照される本");
  EXPECT_EQ(f.Eznum->text(), "6");  // the number on screen stays
  EXPECT_TRUE(AllLogText(roots.base()).contains(QStringLiteral(",他書誌参照,601013,")));
  // Right on the last basic page returns to the first; the hidden detailed page is skipped both ways (the
  // gestures drawn on the panels below the pages).
  EXPECT_EQ(f.PCbase->tabText(1), "詳細基本書誌");
  EXPECT_FALSE(f.PCbase->isTabVisible(1));
  ChoosePage(f.PCbase, 3);
  ui::GestureArea::Of(f.Pgesture1)->Inject(ui::sgiRight);
  EXPECT_EQ(f.PCbase->currentIndex(), 0);
  ui::GestureArea::Of(f.Pgesture1)->Inject(ui::sgiRight);
  EXPECT_EQ(f.PCbase->currentIndex(), 2);
  ui::GestureArea::Of(f.Pgesture1)->Inject(ui::sgiLeft);
  EXPECT_EQ(f.PCbase->currentIndex(), 0);
  ui::GestureArea::Of(f.Pgesture2)->Inject(ui::sgiLeft);
  EXPECT_EQ(f.PCkobetu->currentIndex(), 2);
}

TEST_F(KztouForm, LookupsOnALocalServer) {
  // The national library's SRU search answers with two records; the other services find nothing.
  QByteArray sru = weblookup::test::SruAnswer({weblookup::test::DcndlRecord(QStringLiteral("森の本")),
                                              weblookup::test::DcndlRecord(QStringLiteral("川の本"))})
                       .toUtf8();
  platform::test::TestServer server([&](const platform::test::SeenRequest& r) {
    if (r.target.startsWith("/api/sru")) return platform::test::Answer{platform::test::HttpAnswer(200, sru)};
    return platform::test::Answer{platform::test::HttpAnswer(200, QStringLiteral("ページは見つかりませんでした").toUtf8())};
  });
  qputenv("no_proxy", "127.0.0.1,localhost");
  qputenv("LX_WEB_NDLSEARCH", server.Url(QStringLiteral("/")).toUtf8());
  for (const char* v : {"LX_WEB_UNION", "LX_WEB_OPAC", "LX_WEB_NDLAUTH"})
    qputenv(v, server.Url(QStringLiteral("/other/")).toUtf8());
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("9"));
  Scan(f.Ejan, QStringLiteral("9784033280100"));
  ASSERT_TRUE(f.Pndllist->isVisibleTo(&f));
  EXPECT_TRUE(f.LndlTitle[1]->text().startsWith("川の本"));
  EXPECT_FALSE(f.BndlOK[2]->isVisibleTo(&f));
  script.Push(ui::Answer::OK);
  Click(f.BndlOK[1]);
  EXPECT_TRUE(f.edit("EbookN")->text().startsWith("川の本"));
  EXPECT_FALSE(f.Pndllist->isVisibleTo(&f));
  EXPECT_EQ(f.Lrt1->text(), "◎");
  // Nothing found: the panel's notice and the message.
  sru = weblookup::test::SruAnswer({}).toUtf8();
  script.Push(ui::Answer::OK);
  Retype(f.Ejan, QStringLiteral("9784000000000"));
  Click(f.Bjanenter);
  EXPECT_FALSE(f.Lnohit->isHidden());
  EXPECT_EQ(script.boxes().last().text, "検索できませんでした！");
  for (const char* v : {"LX_WEB_NDLSEARCH", "LX_WEB_UNION", "LX_WEB_OPAC", "LX_WEB_NDLAUTH"}) qunsetenv(v);
}

TEST_F(KztouForm, ReRegistrationList) {
  Settings();
  TMainForm& f = Start();
  script.Push(ui::Answer::OK);
  ChooseMenu(f.N14);
  EXPECT_EQ(script.boxes().last().text, "再登録が必要なデータはありません。");
  // A forthcoming book registered earlier: listed, opened from the list, its line gone.
  ScanNumber(QStringLiteral("11"));
  Type(f.edit("EbookN"), QStringLiteral("近刊の本"));
  Type(f.edit("Eisbn"), QStringLiteral("9784033280100"));
  f.edit("Etokki")->setText(QStringLiteral("近刊図書"));  // on the hidden page: a value no person types there
  ChooseMenu(f.N3);
  ChooseMenu(f.N14);
  ASSERT_TRUE(f.Psai->isVisibleTo(&f));
  ASSERT_EQ(f.LBsai->count(), 1);
  ui::testing::ClickCell(f.LBsai, 0);
  Click(f.BsaiOK);
  EXPECT_EQ(f.Eznum->text(), "11");
  EXPECT_TRUE(f.Psyosi->isEnabled());
  EXPECT_EQ(f.Ejan->text(), "9784033280100");
  store::SaitourokuListState list;
  EXPECT_LE(store::LoadSaitourokuList(list), 0);
}

TEST_F(KztouForm, StartFailures) {
  struct Case {
    const char* name;
    QStringList school, system;
    int failure;
    QString message;
  } cases[] = {
      {"no school settings", {}, {"4,0,10,1,1,2,3,5,6,"}, 3, QString()},
      {"no system settings", {"0,001"}, {}, 6, kSysSettingsMissingText},
      {"number format", {"0,001"}, {"4,0,10,1"}, 4, store::kNumberFormatIncompleteText},
  };
  for (const Case& c : cases) {
    platform::TestRoots fresh;
    ui::TestScript boxes;
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1"}));
    if (!c.school.isEmpty()) Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf(c.school));
    if (!c.system.isEmpty()) Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf(c.system));
    CKztou p;
    QString message;
    ReadStartSettings(p, &message);
    EXPECT_EQ(p.startFailure, c.failure) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  EXPECT_EQ(RestartTarget(3), (std::pair<QString, QString>{"lx4school", "4"}));
  EXPECT_EQ(RestartTarget(6), (std::pair<QString, QString>{"lx4sysset", "z"}));
}

TEST(KztouDefaults, TheEditionWritesSeventeenLines) {
  store::RegistrationForm f;
  const QStringList lines = KztouKobetuLines(f);
  ASSERT_EQ(lines.size(), 17);
  EXPECT_TRUE(lines.first().startsWith("$c,"));
  EXPECT_TRUE(lines.last().startsWith("$o,"));
}

// The real executable run unattended: start line 601001, one registration typed in, closed.
TEST(Lx4kztouProgram, RunsUnattendedAndRegisters) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4kztou");
  ASSERT_TRUE(QFile::exists(exe));
  Settings();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\logenv.txt"), Crlf({"601,1,11111111,2"}));
  const QString input = logs.path() + "/input.txt";
  QFile in(input);
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  in.write("type Eznum 12\nkey Eznum Enter\nwait 200\ntype EbookN 無人の本\nwait 100\nclick Btouroku\nwait 300\n"
           "close\n");
  in.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  env.insert("LX_UI_INPUT", input);
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {QStringLiteral("ignored")});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString log = AllLogText(roots.base());
  EXPECT_TRUE(log.contains(QStringLiteral("601001"))) << log.toStdString();
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(12, slot), 1);
  ASSERT_GE(slot.placeFile, 0);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_TRUE(store::RecordBody(units).contains(QStringLiteral("$T1無人の本"))) << store::RecordBody(units).toStdString();
}

// The help menu top down: manual, the window submenu, download, version.
TEST_F(KztouForm, HelpMenuItemsInTheirOrder) {
  Settings();
  TMainForm& f = Start();
  const QMenu* help = f.findChild<QMenu*>(QStringLiteral("N6"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"Web1 Webマニュアルを見る", "N32 起動時のウィンドウ表示", "  N12 オリジナルに戻す",
                         "  N13 終了状態を記憶", "N29 このメニューの最新版をダウンロード", "N7 バージョン情報"}));
}

}  // namespace
}  // namespace lx::kztou
