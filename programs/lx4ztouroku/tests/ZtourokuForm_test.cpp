// The registration program: its window headless on fresh roots (a new registration and what it writes, a
// stored material corrected, the record-edit lock between terminals, prices, readings, the hand-off modes
// of the command line), and the real executable started and closed through the frame.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>

#include <memory>

#include "C_ztouroku.h"
#include "frame/tests/DayLog.h"
#include "frame/tests/UnreadableTanmatu.h"
#include "ui/ImeMode.h"
#include "ui/ImeReading.h"
#include "U_ztouroku.h"
#include "store/orders/OrderFiles.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/tests/TestServer.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "store/collection/SyosiRecords.h"
#include "ui/CutText.h"
#include "ui/Gestures.h"
#include "ui/InputScript.h"
#include "windows/registration/tests/RegistrationFormFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "weblookup/tests/Pages.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.458 2026/12/21";

namespace lx::ztouroku {
namespace {

using lx::testing::Put;
using lx::testing::Crlf;
using lx::testing::Read;
using ui::testing::Choose;
using ui::testing::ChooseMenu;
using ui::testing::ChoosePage;
using ui::testing::Click;
using ui::testing::Enter;
using ui::testing::Leave;
using ui::testing::Retype;
using ui::testing::Scan;
using ui::testing::Type;

// A stored record's text (UTF-16LE).
QString RecordText(const QString& suitePath, int offset, int size) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  b = b.mid(offset, size);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
}

qint64 Le(const QByteArray& b, int offset, int size) {
  qint64 v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<quint8>(b.at(offset + i));
  if (size < 8 && (v >> (8 * size - 1)) & 1) v -= qint64(1) << (8 * size);
  return v;
}

const QString kZn7 = QStringLiteral("\\LXBASEGYO\\HAITA\\ZN7_H.txt");

// A school's data drive as the settings programs leave it: school, system settings in lock mode 3 with the
// standard 10-digit codes, this PC as terminal 1, a bookshop table.
void Settings(int lockMode = 3, const QStringList& extraTanmatu = {}) {
  registrationwindow::testing::PutSchoolAndFolders();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"),
      Crlf({QStringLiteral("3,%1,1,").arg(lockMode), "4,0,10,1,1,2,3,5,6,0,0,0,0,0", "6,2", "7,1", "10,1"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"),
      Crlf(QStringList{"0,1", "19,0", "31,0", "32,0", "33,0", "34,1", "35,0", "36,1", "37,1,1,1", "38,0", "40,1"} +
           extraTanmatu));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\MISE.csv"), Crlf({"1,A書店,10,0,0,", "2,B書店,15,1,1,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv"), Crlf({"1,一般書,"}));
}

class ZtourokuForm : public registrationwindow::testing::RegistrationFormTest<CZtouroku, TMainForm> {
 protected:
  ZtourokuForm() : RegistrationFormTest(QDateTime(QDate(2026, 12, 21), QTime(9, 30))) {}

  TMainForm& Start(const QStringList& arguments = {}) {
    return RegistrationFormTest::Start([&](CZtouroku& p) { p.ReadCommandLine(arguments); });
  }
  QLineEdit* E(const char* name) { return form->edit(QLatin1String(name)); }
  // A number put through the number routine while a number is open. Its field and buttons are disabled
  // then, so no person can do this: it tests that the routine hands on or gives back the place and the lock.
  void EnterWhileOpen(const QString& number) {
    ASSERT_FALSE(form->Eznum->isEnabled());
    form->Eznum->setText(number);
    form->BznumenterClick();  // disabled while a number is open
  }
  QString Log() const {
    return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log")));
  }
  // Material 4 registered as "森の本" in an ordinary start, for the number starts that open it.
  void RegisterMaterialFour() {
    TMainForm& f = Start();
    ScanNumber(QStringLiteral("4"));
    Retype(E("EbookN"), QStringLiteral("森の本"));
    ChooseMenu(f.N3);
    f.close();
    form.reset();
  }
};

// A terminal file that cannot be read is kept byte for byte; the start says so and runs on the defaults.
TEST_F(ZtourokuForm, UnreadableTerminalFileIsKeptAndSaidSo) {
  Settings();
  const QByteArray bytes = frame::testing::PutUnreadableTanmatu();
  script.Push(ui::Answer::OK);
  TMainForm& f = Start();
  EXPECT_TRUE(f.started());
  EXPECT_EQ(BoxTexts(), QStringList{frame::kTanmatuUnreadableText});
  EXPECT_EQ(frame::testing::TanmatuBytes(), bytes);
}

TEST_F(ZtourokuForm, ANewMaterialIsRegisteredOnAnEmptyCollection) {
  Settings();
  TMainForm& f = Start();
  EXPECT_TRUE(f.started());
  EXPECT_TRUE(f.Ptouroku->isVisible());
  EXPECT_FALSE(f.Psyosi->isEnabled());
  EXPECT_EQ(f.Llastzn->text(), QStringLiteral("0"));
  EXPECT_EQ(f.Lhaita->text(), QStringLiteral("排他有効"));
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")).startsWith(platform::ToCp932(QStringLiteral("101,"))));

  ScanNumber(QStringLiteral("7"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_TRUE(f.Psyosi->isEnabled());
  EXPECT_FALSE(f.Eznum->isEnabled());
  EXPECT_TRUE(f.Btouroku->isEnabled());
  EXPECT_EQ(f.Lznum->text(), QStringLiteral("7"));
  EXPECT_EQ(f.Lzfni->text(), QStringLiteral("Zfni=0"));
  EXPECT_EQ(f.Lzdni->text(), QStringLiteral("Zdni=0"));
  EXPECT_TRUE(Read(kZn7).startsWith("1\r\n"));  // the holder terminal first
  EXPECT_TRUE(QFile::exists(platform::MapPath(kZn7)));

  Retype(E("EbookN"), QStringLiteral("日本の歴史"));
  Retype(E("EwriterN"), QStringLiteral("山田，太郎"));
  Retype(E("EwriterY"), QStringLiteral("ヤマダ"));
  Retype(E("Eisbn"), QStringLiteral("9784000000002"));
  Retype(E("Ebunrui"), QStringLiteral("210"));
  Retype(E("Eukey"), QStringLiteral("2026/12/21"));
  Choose(f.list(QStringLiteral("CBsiryou")), 1);
  // The list price typed last: the click on "登録" leaves it, which fills the purchase price.
  Type(E("Eteika"), QStringLiteral("1000"));
  Click(f.Btouroku);
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();

  // Entry slot 7 (offset 6 × 8): place 0/0, in the collection.
  const QByteArray zentory = Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"));
  ASSERT_EQ(zentory.size(), 8000);
  EXPECT_EQ(Le(zentory, 48, 2), 0);
  EXPECT_EQ(Le(zentory, 50, 2), 0);
  EXPECT_EQ(static_cast<quint8>(zentory.at(52)), 1);
  // Both records at place 0/0.
  const QString basic = RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096);
  EXPECT_TRUE(basic.contains(QStringLiteral(",$T1日本の歴史"))) << basic.left(200).toStdString();
  EXPECT_TRUE(basic.contains(QStringLiteral(",$i9784000000002")));
  const QString holding = RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 0, 1024);
  EXPECT_TRUE(holding.contains(QStringLiteral(",$q1:一般書"))) << holding.left(200).toStdString();
  EXPECT_TRUE(holding.contains(QStringLiteral(",$c1000")));
  // Control record: last number 7, last place 0/0; new arrivals: one record of material 7.
  const QByteArray ebase = Read(QStringLiteral("\\LXBASEDAT\\Ebase"));
  ASSERT_EQ(ebase.size(), 128);
  EXPECT_EQ(Le(ebase, 0, 4), 7);
  const QByteArray sintyaku = Read(QStringLiteral("\\LXBASEDAT\\新着.lxi"));
  ASSERT_EQ(sintyaku.size(), 32);
  EXPECT_EQ(Le(sintyaku, 0, 4), 7);
  EXPECT_EQ(Le(sintyaku, 8, 2), 2);  // NDC class of 210
  // The record-edit lock is released, the form waits for the next number.
  EXPECT_FALSE(QFile::exists(platform::MapPath(kZn7)));
  EXPECT_TRUE(f.Eznum->isEnabled());
  EXPECT_TRUE(E("EbookN")->text().isEmpty());
  EXPECT_FALSE(f.Btouroku->isEnabled());
  EXPECT_EQ(f.Llastzn->text(), QStringLiteral("7"));
  EXPECT_TRUE(Log().contains(QStringLiteral(",101,書誌登録,101033,"))) << Log().toStdString();

  // The stored material opened again and corrected.
  script.Push(ui::Answer::OK);
  ScanNumber(QStringLiteral("7"));
  EXPECT_EQ(BoxTexts(), QStringList{kExistingText});
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("日本の歴史"));
  EXPECT_EQ(E("EwriterN")->text(), QStringLiteral("山田，太郎"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("1000"));
  EXPECT_TRUE(program->state.correctionMode);
  Retype(E("EbookN"), QStringLiteral("日本の歴史　新版"));
  ChooseMenu(f.N3);
  const QString corrected = RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096);
  EXPECT_TRUE(corrected.contains(QStringLiteral(",$T1日本の歴史　新版")));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\SENTORY\\Sentory0")).mid(4, 4), QByteArray(4, '\0'));  // no new place
  EXPECT_EQ(Le(Read(QStringLiteral("\\LXBASEDAT\\Ebase")), 0, 4), 7);

  // Closing: nothing pending; the launch record line goes and the end line is written.
  script.Clear();
  f.close();
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_FALSE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")).contains("101,"));
  EXPECT_TRUE(Log().contains(QStringLiteral(",終了,101016,")));
  form.reset();
}

TEST_F(ZtourokuForm, EveryFieldOfTheRecordPagesIsCopiedToTheFormAndBack) {
  Settings();
  Start();
  ExpectEveryPageFieldCopied();
}

TEST_F(ZtourokuForm, TheRecordEditLockOfAnotherTerminalIsAskedForAndTakenOverOnYes) {
  Settings();
  Put(kZn7, "2\r\n");
  TMainForm& f = Start();

  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  ScanNumber(QStringLiteral("7"));
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, kLockHeldText);
  EXPECT_EQ(script.boxes()[1].caption, kLockContinueCaption);
  EXPECT_EQ(script.boxes()[1].text, kLockContinueQuestion);
  EXPECT_EQ(program->state.materialNumber, 0);
  EXPECT_TRUE(f.Eznum->text().isEmpty());
  EXPECT_FALSE(f.Psyosi->isEnabled());
  EXPECT_EQ(Read(kZn7), QByteArray("2\r\n"));

  script.Clear();
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  ScanNumber(QStringLiteral("7"));
  EXPECT_EQ(script.boxes().size(), 2);
  EXPECT_TRUE(f.Psyosi->isEnabled());
  EXPECT_TRUE(Read(kZn7).startsWith("1"));

  // A typed title is pending at close: answering No registers nothing, and the lock is released.
  Type(E("EbookN"), QStringLiteral("宇宙"));
  script.Clear();
  script.Push(ui::Answer::No);
  f.close();
  EXPECT_EQ(BoxTexts(), QStringList{kRegisterQuestion});
  EXPECT_FALSE(QFile::exists(platform::MapPath(kZn7)));
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"))));
  form.reset();
}

// The material numbers the place slots of Sentory0 hold (0 free).
QList<int> TakenPlaces() {
  const QByteArray b = Read(QStringLiteral("\\LXBASEDAT\\SENTORY\\Sentory0"));
  QList<int> out;
  for (int r = 0; r + 4 <= b.size(); r += 4)
    if (const int n = static_cast<int>(Le(b, r, 4)); n != 0) out << n;
  return out;
}

TEST_F(ZtourokuForm, NumbersOpenedAndLeftUnregisteredGiveTheirPlaceBack) {
  Settings();
  TMainForm& f = Start();
  for (int n : {1, 2}) {
    ScanNumber(QString::number(n));
    Retype(E("EbookN"), QStringLiteral("月の本"));
    ChooseMenu(f.N3);
  }
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2}));
  // Fifty new numbers one after another: one place, handed on from number to number.
  ScanNumber(QStringLiteral("10"));
  for (int n = 11; n < 60; ++n) EnterWhileOpen(QString::number(n));
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2, 59}));
  // A stored material gives the place in hand back.
  script.Push(ui::Answer::OK);
  EnterWhileOpen(QStringLiteral("1"));
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2}));
  // ▲ twenty times from there: still one place; the cancel gives it back.
  script.Clear();
  for (int i = 0; i < 20; ++i) f.BzupClick();  // disabled while a number is open: the routine's own hand-on
  EXPECT_EQ(program->state.materialNumber, 22);
  EXPECT_EQ(TakenPlaces().size(), 3);
  Click(f.Bcancel);
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2}));
  // By hand: "▲" after the cancel opens the next free number with one place, and waits for its registration.
  Click(f.Bzup);
  EXPECT_EQ(program->state.materialNumber, 23);
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2, 23}));
  EXPECT_FALSE(f.Bzup->isEnabled());
  Click(f.Bcancel);
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2}));
  ScanNumber(QStringLiteral("70"));
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2, 70}));
  f.close();
  EXPECT_EQ(TakenPlaces(), (QList<int>{1, 2}));
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::kPlaceInHandNotePath)));
  form.reset();
}

TEST_F(ZtourokuForm, APlaceLeftByARunThatNeverClosedIsGivenBackAtTheNextStart) {
  Settings();
  // What a registration window killed while holding a place for number 41 leaves behind.
  QByteArray places(4000, '\0');
  places[0] = 41;
  Put(QStringLiteral("\\LXBASEDAT\\SENTORY\\Sentory0"), places);
  Put(store::kPlaceInHandNotePath, "41,0,0\r\n");
  Start();
  EXPECT_TRUE(TakenPlaces().isEmpty());
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::kPlaceInHandNotePath)));
}

TEST_F(ZtourokuForm, NoRecordEditLockOutlivesTheNumberItGuards) {
  Settings();
  // Entry file 0 cannot be read: opening 5 fails after its lock was taken.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")));
  TMainForm& f = Start();
  const QDir haita(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  script.Push(ui::Answer::OK);
  ScanNumber(QStringLiteral("5"));
  EXPECT_EQ(BoxTexts(), QStringList{kEntryFileText});
  EXPECT_EQ(haita.entryList(QDir::Files), QStringList());
  // Another number replaces one still open: the first number's lock goes with it.
  ScanNumber(QStringLiteral("1005"));
  EXPECT_EQ(haita.entryList(QDir::Files), QStringList{QStringLiteral("ZN1005_H.txt")});
  EnterWhileOpen(QStringLiteral("1006"));
  EXPECT_EQ(haita.entryList(QDir::Files), QStringList{QStringLiteral("ZN1006_H.txt")});
  f.close();
  EXPECT_EQ(haita.entryList(QDir::Files), QStringList());
  form.reset();
}

// A librarian scans again straight away after a number that did not open: the number stays to be seen, and
// the next scan takes its place instead of being added to it.
TEST_F(ZtourokuForm, TheScanAfterANumberThatDidNotOpenReplacesIt) {
  Settings();
  // Entry file 0 cannot be read: 5 does not open, 1005 (entry file 1) does.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")));
  TMainForm& f = Start();
  script.Push(ui::Answer::OK);
  Scan(f.Eznum, QStringLiteral("5"));
  EXPECT_EQ(BoxTexts(), QStringList{kEntryFileText});
  EXPECT_EQ(f.Eznum->text(), QStringLiteral("5"));
  EXPECT_TRUE(f.Eznum->hasFocus());
  Scan(f.Eznum, QStringLiteral("1005"));
  EXPECT_EQ(program->state.materialNumber, 1005);
  EXPECT_EQ(f.Lznum->text(), QStringLiteral("1005"));
  EXPECT_TRUE(f.Psyosi->isEnabled());
}

TEST_F(ZtourokuForm, CancelAsksOnlyWithUnsavedDataAndReleasesTheLock) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("3"));
  ASSERT_TRUE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN3_H.txt"))));
  Type(E("EbookN"), QStringLiteral("星"));
  script.Push(ui::Answer::No);
  ChooseMenu(f.N5);
  EXPECT_EQ(BoxTexts(), QStringList{kCancelQuestion});
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("星"));
  script.Push(ui::Answer::Yes);
  Click(f.Bcancel);
  EXPECT_TRUE(E("EbookN")->text().isEmpty());
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN3_H.txt"))));
  EXPECT_TRUE(f.Eznum->isEnabled());
  // The cancel's pending mark is cleared when the number field takes the focus again, as the cancel gives
  // it: the same number scanned again opens.
  EXPECT_TRUE(f.Eznum->hasFocus());
  ScanNumber(QStringLiteral("3"));
  EXPECT_TRUE(f.Psyosi->isEnabled());
}

TEST_F(ZtourokuForm, BadCodesAndOtherSchoolsAreRefused) {
  Settings(3, {"33,2"});
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"),
      Crlf({"0,1", "33,2", "34,1", "35,0", "40,1"}));
  TMainForm& f = Start();
  EXPECT_EQ(program->options.schoolCheck, 2);
  script.Push(ui::Answer::OK);
  ScanNumber(QStringLiteral("0002000015"));  // school 002
  EXPECT_EQ(BoxTexts(), QStringList{kOtherSchoolText});
  EXPECT_TRUE(f.Eznum->text().isEmpty());
  script.Clear();
  ScanNumber(QStringLiteral("0001000015"));
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_EQ(program->state.materialNumber, 15);
  EXPECT_EQ(f.Eznum->text(), QStringLiteral("15"));
}

TEST_F(ZtourokuForm, PricesFollowTheBookshopTheListPriceAndTheTaxRate) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("1"));
  Retype(E("Eteika"), QStringLiteral("1000"));
  Retype(E("Eszei"), QStringLiteral("8"));
  QComboBox* mise = f.list(QStringLiteral("CBmise"));
  // A bookshop code typed into the list and ended with Enter.
  const auto typeCode = [&](const QString& code) {
    Retype(mise->lineEdit(), code);
    Enter(mise->lineEdit());
  };
  typeCode(QStringLiteral("1"));
  EXPECT_EQ(mise->currentText(), QStringLiteral("1:A書店"));
  EXPECT_TRUE(E("Ekprice")->hasFocus());
  EXPECT_EQ(E("Ewari")->text(), QStringLiteral("10"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("900"));
  EXPECT_EQ(E("Ezprice")->text(), QStringLiteral("972"));
  // A code beyond the list is refused and the text cleared.
  typeCode(QStringLiteral("9"));
  EXPECT_TRUE(mise->currentText().isEmpty() || mise->currentIndex() == 1);
  // Bookshop 2: 15 %, truncated discount, rounded tax.
  Retype(E("Eteika"), QStringLiteral("1234"));
  typeCode(QStringLiteral("2"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("1048"));
  EXPECT_EQ(E("Ezprice")->text(), QStringLiteral("1132"));  // 1048 × 1.08 = 1131.84 rounded
  // A purchase price typed by hand gives the tax-included price from it.
  Retype(E("Ekprice"), QStringLiteral("500"));
  Retype(E("Eszei"), QStringLiteral("10"));
  Enter(E("Eszei"));  // each key computes from the text before it
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("500"));
  EXPECT_EQ(E("Ezprice")->text(), QStringLiteral("550"));
  // Code 0 clears the bookshop and the discount.
  typeCode(QStringLiteral("0"));
  EXPECT_EQ(E("Ewari")->text(), QStringLiteral("0"));
  // "今日" gives the date of the moment it is pressed, also in a window opened the day before (a departure,
  // listed in docs/ARCHITECTURE.md: ruling "Stale dates").
  Click(f.Btoday);
  EXPECT_EQ(E("Eukey")->text(), QStringLiteral("2026/12/21"));
  platform::SetTestClock(QDateTime(QDate(2026, 12, 22), QTime(0, 5)));
  Click(f.Btoday);
  EXPECT_EQ(E("Eukey")->text(), QStringLiteral("2026/12/22"));
}

TEST_F(ZtourokuForm, ReadingsComeFromTheInputMethodAndTheSeparatorsSplitFields) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("2"));
  ASSERT_TRUE(program->options.hurigana);
  QLineEdit* writer = E("EwriterN");
  Click(writer);
  // Typing やまだ, converting to 山田 and committing.
  for (const QString& pre : {QStringLiteral("や"), QStringLiteral("やま"), QStringLiteral("やまだ"), QStringLiteral("山田")}) {
    QInputMethodEvent e(pre, {});
    QApplication::sendEvent(writer, &e);
  }
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("山田"));
  QApplication::sendEvent(writer, &commit);
  Type(writer, QStringLiteral("｜佐藤／サトウ"));
  Leave(writer);
  EXPECT_EQ(E("EwriterY")->text(), QStringLiteral("ヤマダ"));
  EXPECT_EQ(E("EwriterN")->text(), QStringLiteral("山田"));
  EXPECT_EQ(E("Ewriter2N")->text(), QStringLiteral("佐藤／サトウ"));
  // A reading typed into a name field after "／" moves into an empty reading field.
  E("Ewriter2Y")->clear();
  ChoosePage(f.PCbase, 1);
  Click(E("Ewriter2N"));
  Leave(E("Ewriter2N"));
  EXPECT_EQ(E("Ewriter2N")->text(), QStringLiteral("佐藤"));
  EXPECT_EQ(E("Ewriter2Y")->text(), QStringLiteral("サトウ"));
  // The book symbol from the author reading (mode 1: one character).
  ChoosePage(f.PCbase, 0);
  Click(E("EwriterY"));
  Leave(E("EwriterY"));
  EXPECT_EQ(E("Etosyo")->text(), QStringLiteral("ヤ"));

  // Enter walks the chain across the pages: from the record ID to the bookshop, whose page comes up.
  ChoosePage(f.PCkobetu, 1);
  Enter(E("EsyosiID"));
  EXPECT_EQ(f.PCkobetu->currentIndex(), 0);
  EXPECT_TRUE(f.list(QStringLiteral("CBmise"))->hasFocus());
  EXPECT_EQ(NextFieldOnEnter(QStringLiteral("Ewriter3Y")), QStringLiteral("Egensyo"));
  EXPECT_EQ(InputModeOf(QStringLiteral("EbookY")), 'k');
  EXPECT_TRUE(E("Eisbn")->inputMethodHints() & Qt::ImhPreferLatin);
  // The code lists and the copy number take their keys past the input method; the shelf and subject lists
  // open it.
  for (const char* code : {"CBmise", "CBsyubetu", "CBhimoku", "CBsiryou", "CBbetu", "CBsyozou", "CBkinka"})
    EXPECT_FALSE(f.list(QString::fromLatin1(code))->testAttribute(Qt::WA_InputMethodEnabled)) << code;
  EXPECT_FALSE(E("Ehukuhon")->testAttribute(Qt::WA_InputMethodEnabled));
  for (const char* name : {"CBtana", "CBkyouka"})
    EXPECT_EQ(f.list(QString::fromLatin1(name))->property("imeMode"), QVariant(int(ui::ImeMode::Hiragana))) << name;

  EXPECT_EQ(ui::ConvertImeReading(QStringLiteral("ﾔﾏﾀﾞ ﾊﾟﾝ")), QStringLiteral("ヤマダ　パン"));
  EXPECT_EQ(ui::ConvertImeReading(QStringLiteral("ｶﾞｸ*ｾｲ")), QStringLiteral("ガク"));
  EXPECT_EQ(ui::ConvertImeReading(QStringLiteral("ｧﾞ")), QString());
  EXPECT_EQ(ui::ConvertImeReading(QStringLiteral("がっこう")), QStringLiteral("ガッコウ"));
}

TEST_F(ZtourokuForm, DuplicateCopiesFoundAGroupJoinItAndLeaveIt) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("1"));
  Retype(E("EbookN"), QStringLiteral("海の本"));
  Retype(E("Eisbn"), QStringLiteral("9784000000002"));
  ChoosePage(f.PCkobetu, 1);
  Choose(f.CBhukuref, 0);
  EXPECT_EQ(E("Ehukuref")->text(), QStringLiteral("1"));
  EXPECT_EQ(E("Ehukuhon")->text(), QStringLiteral("1"));
  EXPECT_EQ(f.CBhukuref->count(), 2);
  // A copy number already shown: the choice only says so.
  script.Push(ui::Answer::OK);
  Choose(f.CBhukuref, 0);
  EXPECT_EQ(BoxTexts(), QStringList{kHukuhonShownText});
  script.Clear();
  ChooseMenu(f.N3);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU1.txt")),
            QByteArray("a,1\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1,0,0,1,0,0\r\n"));
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKUBASE1.txt")).startsWith("0,1\r\n1,9784000000002\r\n"));

  // The second copy joins group 1 as copy 2.
  ScanNumber(QStringLiteral("2"));
  Retype(E("EbookN"), QStringLiteral("海の本"));
  ChoosePage(f.PCkobetu, 1);
  Choose(f.CBhukuref, 1);
  EXPECT_EQ(E("Ehukuhon")->text(), QStringLiteral("2"));
  ChooseMenu(f.N3);
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU1.txt")).endsWith("1,1,0,0,1,0,0\r\n2,2,0,1,1,0,0\r\n"));

  // Copy 2 opened again and removed from its group.
  script.Push(ui::Answer::OK).Push(ui::Answer::OK);
  ScanNumber(QStringLiteral("2"));
  Retype(E("Ehukuref"), QStringLiteral("1"));
  Retype(E("Ehukuhon"), QStringLiteral("2"));
  ChoosePage(f.PCkobetu, 1);
  Click(f.Bdelhukuhon);
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_TRUE(script.boxes()[1].text.startsWith(QStringLiteral("複本データからこの複本番号を削除しました。")));
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU1.txt")).endsWith("1,1,0,0,1,0,0\r\n"));
  EXPECT_TRUE(E("Ehukuhon")->text().isEmpty());

  // Another copy while another terminal holds the group lock: the material is registered, its group line
  // is not, and the window says just that.
  script.Clear();
  script.Push(ui::Answer::Yes);  // give up the correction of copy 2
  ChooseMenu(f.N5);
  script.Clear();
  ScanNumber(QStringLiteral("3"));
  Retype(E("EbookN"), QStringLiteral("海の本"));
  ChoosePage(f.PCkobetu, 1);
  Choose(f.CBhukuref, 1);
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\huku_H.txt"), "7\r\n");
  script.Push(ui::Answer::OK);
  ChooseMenu(f.N3);
  EXPECT_EQ(BoxTexts(), QStringList{store::kHukuNotWrittenMessage});
  EXPECT_EQ(static_cast<quint8>(Read(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0")).at(2 * 8 + 4)), 1);
  EXPECT_FALSE(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU1.txt")).contains(",3,0,"));
  EXPECT_FALSE(RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 2048, 1024).contains(QStringLiteral(",$R")));
}

// "新規グループ" chosen from the list, then Enter in the copy number as its hint asks: the new group stays
// prepared, the registration writes both of its files, and the next title's new group is group 2.
TEST_F(ZtourokuForm, ANewGroupConfirmedWithEnterIsWrittenAndTheNextTitleTakesTheNextGroup) {
  Settings();
  TMainForm& f = Start();
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  // A click on the tab of the page that holds the duplicate-copy fields.
  const auto showCopyPage = [&] {
    QTabBar* bar = f.PCkobetu->tabBar();
    int page = 0;
    while (page < f.PCkobetu->count() && f.PCkobetu->tabText(page) != QStringLiteral("詳細個別館書誌")) ++page;
    const QPoint at = bar->tabRect(page).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &e);
    }
    EXPECT_EQ(f.PCkobetu->currentIndex(), page);
  };
  const auto registerTitle = [&](const QString& number, const QString& title) {
    step(QStringLiteral("type Eznum ") + number);
    step(QStringLiteral("key Eznum Enter"));
    step(QStringLiteral("type EbookN ") + title);
    showCopyPage();
    step(QStringLiteral("row CBhukuref 0"));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(f.focusWidget(), E("Ehukuhon")) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
    step(QStringLiteral("key Ehukuhon Enter"));
    step(QStringLiteral("click Btouroku"));
    QApplication::processEvents();
  };
  registerTitle(QStringLiteral("1"), QStringLiteral("海の本"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU1.txt")),
            QByteArray("a,1\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1,0,0,1,0,0\r\n"));
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKUBASE1.txt")).startsWith("0,1\r\n"));
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 0, 1024).contains(QStringLiteral(",$R1,$r1,")));

  registerTitle(QStringLiteral("2"), QStringLiteral("山の本"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU2.txt")).endsWith("e,0\r\n1,2,0,1,1,0,0\r\n"));
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 1024, 1024).contains(QStringLiteral(",$R2,$r1,")));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU1.txt")).count(",0,0,1,0,0"), 1);

  // A group number typed by hand for which no group files exist: Enter says so, and the registration leaves
  // the mark out of the holding record rather than name a group that does not hold the material.
  step(QStringLiteral("type Eznum 3"));
  step(QStringLiteral("key Eznum Enter"));
  step(QStringLiteral("type EbookN 空の本"));
  showCopyPage();
  step(QStringLiteral("type Ehukuref 9"));
  step(QStringLiteral("type Ehukuhon 1"));
  script.Push(ui::Answer::OK);
  step(QStringLiteral("key Ehukuhon Enter"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("ファイル \\LXBASEDAT\\hukuhon\\HUKU9.txt が見つかりません。")});
  EXPECT_EQ(f.focusWidget(), E("Ehukuhon"));
  script.Clear();
  script.Push(ui::Answer::OK);
  step(QStringLiteral("click Btouroku"));
  EXPECT_EQ(BoxTexts(), QStringList{store::kHukuMarkDroppedMessage});
  EXPECT_FALSE(RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 2048, 1024).contains(QStringLiteral(",$R")));
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEDAT\\hukuhon\\HUKU9.txt"))));
}

// Keys in the record fields and the shelving lists mark the entry unsaved; keys in the prices, the tax and
// discount, the acceptance date and the other holding fields do not, so closing after a price was touched
// asks nothing.
TEST_F(ZtourokuForm, OnlyTheRecordFieldsKeysMarkTheEntryUnsaved) {
  Settings();
  TMainForm& f = Start();
  // A field on a record page not shown is reached as a person reaches it: its page's tab is chosen first.
  const auto showPageOf = [&f](const QString& name) {
    QWidget* w = f.findChild<QWidget*>(name);
    for (QWidget* child = w, *up = w ? w->parentWidget() : nullptr; up; child = up, up = up->parentWidget())
      if (auto* stack = qobject_cast<QStackedWidget*>(up)) stack->setCurrentWidget(child);
  };
  const auto step = [&showPageOf](const QString& s) {
    showPageOf(s.section(QLatin1Char(' '), 1, 1));
    EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString();
  };
  step(QStringLiteral("type Eznum 4"));
  step(QStringLiteral("key Eznum Enter"));
  ASSERT_TRUE(f.Psyosi->isEnabled());
  EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Lbarhint"))->text(), QStringLiteral("全角縦棒･･････ Shift + \\"));
  EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Lsecondhint"))->text().startsWith(QStringLiteral("表示の書誌項目は、")));
  for (const char* name : {"Ekprice", "Ezprice", "Eszei", "Ewari", "Eukey", "Ebunrui2", "Etosyo", "Etuika", "EpubYomi"}) {
    program->unsavedEntry = false;
    step(QStringLiteral("type %1 5").arg(QLatin1String(name)));
    step(QStringLiteral("key %1 Left").arg(QLatin1String(name)));
    EXPECT_FALSE(program->unsavedEntry) << name;
  }
  for (const char* name : {"CBbetu", "CBtana", "CBkyouka", "CBsyozou", "EbookN", "Eteika", "Egenbo", "Etokki"}) {
    program->unsavedEntry = false;
    step(QStringLiteral("key %1 Left").arg(QLatin1String(name)));
    EXPECT_TRUE(program->unsavedEntry) << name;
  }
  program->unsavedEntry = false;
  step(QStringLiteral("type Ekprice 800"));
  f.close();
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_FALSE(f.isVisible());
}

// A registered material called up and left as it was: neither "中止" nor closing asks about registering.
// Changed by a key — a price too, whose keys do not mark the entry — closing asks.
TEST_F(ZtourokuForm, ACalledUpMaterialLeftAsItWasAsksNothingAtCancelOrClose) {
  Settings();
  TMainForm& f = Start();
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  step(QStringLiteral("type Eznum 4"));
  step(QStringLiteral("key Eznum Enter"));
  step(QStringLiteral("type EbookN 森の本"));
  step(QStringLiteral("click Btouroku"));
  ASSERT_TRUE(f.Eznum->isEnabled());
  const auto callUp = [&] {
    script.Clear();
    script.Push(ui::Answer::OK);
    step(QStringLiteral("type Eznum 4"));
    step(QStringLiteral("key Eznum Enter"));
    ASSERT_EQ(BoxTexts(), QStringList{kExistingText});
    ASSERT_EQ(E("EbookN")->text(), QStringLiteral("森の本"));
    script.Clear();
  };
  callUp();
  step(QStringLiteral("click Bcancel"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_TRUE(f.Eznum->isEnabled());
  callUp();
  f.close();
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_FALSE(f.isVisible());
  form.reset();

  TMainForm& g = Start();
  callUp();
  step(QStringLiteral("type Ekprice 9"));
  script.Push(ui::Answer::No);
  g.close();
  EXPECT_EQ(BoxTexts(), QStringList{kRegisterQuestion});
  EXPECT_FALSE(g.isVisible());
  form.reset();
}

// The tax and discount fields recompute at every key from the text before it, Enter included; their arrows
// (0 to 100) set the field and recompute; leaving a field only moves its arrows.
TEST_F(ZtourokuForm, TaxAndDiscountRecomputeAtEveryKeyAndByTheirArrows) {
  Settings();
  TMainForm& f = Start();
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  step(QStringLiteral("type Eznum 5"));
  step(QStringLiteral("key Eznum Enter"));
  step(QStringLiteral("type Eteika 1000"));
  step(QStringLiteral("key Eteika Enter"));
  Retype(E("Eszei"), QString());
  step(QStringLiteral("type Eszei 8"));
  EXPECT_EQ(E("Ezprice")->text(), QStringLiteral("1000")) << "the key saw the empty field";
  step(QStringLiteral("key Eszei Enter"));
  EXPECT_EQ(E("Ezprice")->text(), QStringLiteral("1080"));
  EXPECT_EQ(f.UDzei->value(), 8);
  step(QStringLiteral("key UDzei Up"));
  EXPECT_EQ(E("Eszei")->text(), QStringLiteral("9"));
  EXPECT_EQ(E("Ezprice")->text(), QStringLiteral("1090"));
  EXPECT_EQ(f.UDzei->maximum(), 100);
  EXPECT_EQ(f.UDwari->minimum(), 0);
  EXPECT_EQ(f.UDwari->maximum(), 100);
  // The discount: each key counts the text before it ("0" saw "1").
  Retype(E("Ewari"), QString());
  step(QStringLiteral("type Ewari 10"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("990"));
  step(QStringLiteral("key Ewari Enter"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("900"));
  EXPECT_EQ(f.UDwari->value(), 10);
  step(QStringLiteral("key UDwari Down"));
  EXPECT_EQ(E("Ewari")->text(), QStringLiteral("9"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("910"));
  // A tax rate typed and left without Enter only moves the arrows.
  step(QStringLiteral("key Eszei Backspace"));
  step(QStringLiteral("type Eszei 5"));
  const QString before = E("Ezprice")->text();
  Click(E("Eukey"));
  EXPECT_EQ(f.UDzei->value(), 5);
  EXPECT_EQ(E("Ezprice")->text(), before);
  // The arrows are whole and shown alone (no number beside them), and a click on each moves its field.
  ui::testing::ChoosePageOf(f.UDzei);
  for (QSpinBox* ud : {f.UDzei, f.UDwari}) {
    QStyleOptionSpinBox opt;
    opt.initFrom(ud);
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.frame = ud->hasFrame();
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = ud->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, ud);
    const QRect down = ud->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, ud);
    const QRect text = ud->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, ud);
    EXPECT_TRUE(ud->rect().contains(up) && ud->rect().contains(down)) << ud->objectName().toStdString();
    EXPECT_GE(up.width(), 12) << ud->objectName().toStdString();
    EXPECT_TRUE(text.width() <= 0 || !ud->findChild<QLineEdit*>()->isVisible()) << ud->objectName().toStdString();
    // No number is drawn in the room the arrows leave (none is left).
    EXPECT_FALSE(ui::CutControls(f).join("\n").contains(ud->objectName())) << ui::CutControls(f).join("\n").toStdString();
    const int at = ud->value();
    Click(ud, up.center());
    EXPECT_EQ(ud->value(), at + 1) << ud->objectName().toStdString();
    Click(ud, down.center());
    EXPECT_EQ(ud->value(), at) << ud->objectName().toStdString();
  }
  EXPECT_EQ(E("Eszei")->text(), QStringLiteral("5"));
}

// The index panel: its title, the red marks of the standard set with their note; "閉じる" hides the
// barcode-format panel with it; "登録" writes the registration's codes.
TEST_F(ZtourokuForm, TheIndexPanelMarksTheStandardSetAndItsCloseHidesTheFormatPanel) {
  Settings();
  TMainForm& f = Start();
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  step(QStringLiteral("menu インデックス設定"));
  ASSERT_TRUE(f.Pselect->isVisible());
  QStringList texts;
  int marks = 0;
  for (const QLabel* l : f.Pselect->findChildren<QLabel*>()) {
    texts << l->text();
    marks += l->text() == QStringLiteral("*");
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("インデックス作成書誌項目：")));
  EXPECT_TRUE(texts.contains(QStringLiteral("*が付いた項目は標準設定です。")));
  EXPECT_TRUE(texts.contains(QStringLiteral("インデックスを詳細にとると、検索対象は広がりますが、ゴミデータも多くなります。")));
  EXPECT_EQ(marks, 12);
  f.Pbarcodeformat->show();
  step(QStringLiteral("click Lpindexclose"));
  EXPECT_FALSE(f.Pselect->isVisible());
  EXPECT_FALSE(f.Pbarcodeformat->isVisible());
  step(QStringLiteral("menu インデックス設定"));
  script.Push(ui::Answer::OK);
  step(QStringLiteral("click Bsaveindex"));
  store::IndexSettings saved;
  ASSERT_EQ(store::ReadIndexSettings(saved), 0);
  EXPECT_EQ(saved, store::IndexSettings::Standard());
}

// The web publication choices are radio items, "閲覧" chosen at start; a click selects the level on the
// page "詳細個別館書誌".
// The hints of the code lists, the authority buttons and the book symbol, the copy-group notes and the
// settings panel's labels with their line numbers, each reached by its control's name.
TEST_F(ZtourokuForm, ListsButtonsAndPanelsCarryTheirHintsAndCaptions) {
  Settings();
  TMainForm& f = Start();
  const auto listHint = [](const QString& word) {
    return QStringLiteral("プルダウンリストからマウスで選択するか、") + word + QStringLiteral("コードを入力してエンターキーを押すと、その") +
           word + QStringLiteral("がセットされます。");
  };
  const std::pair<const char*, QString> hints[] = {
      {"CBsyubetu", listHint(QStringLiteral("種別"))},  {"CBsiryou", listHint(QStringLiteral("種別"))},
      {"CBmise", listHint(QStringLiteral("書店"))},     {"CBhimoku", listHint(QStringLiteral("費目"))},
      {"CBbetu", listHint(QStringLiteral("別置"))},     {"CBtana", listHint(QStringLiteral("書棚"))},
      {"CBkyouka", listHint(QStringLiteral("所属教科"))},
      {"Btenkyo_w1", QStringLiteral("NDL著者典拠データベースを検索します。")},
      {"Btenkyo_w2", QStringLiteral("NDL著者典拠データベースを検索します。")},
      {"Btenkyo_3", QStringLiteral("NDL著者典拠データベースを検索します。")},
      {"Btenkyo_k", QStringLiteral("NDL件名典拠データベースを検索します。")},
      {"Etosyo", QStringLiteral("キーボードから入力すると、自動取得された図書記号を上書きします。")},
  };
  for (const auto& [name, hint] : hints) EXPECT_EQ(ui::testing::Child(&f, name)->toolTip(), hint) << name;
  // Each authority button stands beside the field it searches for, with the caption "典拠".
  const std::pair<const char*, const char*> beside[] = {
      {"Btenkyo_w1", "EwriterN"}, {"Btenkyo_w2", "Ewriter2N"}, {"Btenkyo_3", "Ewriter3N"}, {"Btenkyo_k", "EkenmeiN"}};
  for (const auto& [button, field] : beside) {
    auto* b = ui::testing::Child<QPushButton>(&f, button);
    EXPECT_EQ(b->text(), QStringLiteral("典拠"));
    EXPECT_EQ(b->parentWidget(), ui::testing::Child(&f, field)->parentWidget()) << button;
  }
  const std::pair<const char*, QString> labels[] = {
      {"Lhukuhonexp", QStringLiteral("複本データは、左のリストから選択した場合のみ登録可能です。データコピーなどで下に表示させても、登録されません。")},
      {"Lhukuhonenter", QStringLiteral("手動で変更した時はエンターキーを押す")},
      {"Lautoload", QStringLiteral("個別館データのロード：（３１）")},
      {"Lndlken", QStringLiteral("NDL検索：（３２）")},
      {"Lschool", QStringLiteral("他校検査：（３３）")},
      {"Lsintyaku", QStringLiteral("新着に追加：（３４）")},
      {"Lkobetuminyuu", QStringLiteral("個別館未入力の警告：（３５）")},
      {"Lhurigana", QStringLiteral("フリガナ自動入力：（３６）")},
      {"Lwebdatahani", QStringLiteral("WEB取得のデータ範囲：（S6）")},
      {"Lkobetukanhokan", QStringLiteral("個別館データの補完：（４０）")},
      {"Ltosyoauto", QStringLiteral("図書記号の自動取得：（S10）")},
      {"Lchuwagaki", QStringLiteral("既登録の確認：（３８）")},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(ui::testing::Child<QLabel>(&f, name)->text(), text) << name;
}

TEST_F(ZtourokuForm, TheWebPublicationChoicesAreRadioItems) {
  Settings();
  TMainForm& f = Start();
  EXPECT_TRUE(f.RBeturan->isChecked());
  EXPECT_FALSE(f.RBdel->isChecked());
  EXPECT_EQ(f.RBhyouzi->toolTip(), QStringLiteral("WEB上で、この資料の所蔵を表示しますが、閲覧も貸出も許可しません。"));
  EXPECT_EQ(f.Bzup->toolTip(), QStringLiteral("現在の番号より前方の空き番号をサーチします。"));
  EXPECT_TRUE(f.CBzyoseki->toolTip().startsWith(QStringLiteral("チェックするたびに")));
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  step(QStringLiteral("type Eznum 6"));
  step(QStringLiteral("key Eznum Enter"));
  f.Pweb->show();
  step(QStringLiteral("click RBhyouzi"));
  EXPECT_TRUE(f.RBhyouzi->isChecked());
  EXPECT_FALSE(f.RBeturan->isChecked());
  EXPECT_EQ(f.list(QStringLiteral("CBsyozou"))->currentText(), QStringLiteral("10:表示"));
  step(QStringLiteral("click RBdel"));
  EXPECT_EQ(f.list(QStringLiteral("CBsyozou"))->currentText(), QStringLiteral("00:公開しない"));
}

TEST_F(ZtourokuForm, ClassificationLettersAndTheBookSymbol) {
  Settings(3, {});
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "34,1", "35,0", "37,1,0,1"}));
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("1"));
  QLineEdit* bunrui = E("Ebunrui");
  // The class typed and left for the next field.
  const auto typeClass = [&](const QString& typed) {
    Retype(bunrui, typed);
    Leave(bunrui);
  };
  typeClass(QStringLiteral("e2"));
  EXPECT_EQ(bunrui->text(), QStringLiteral("E726"));
  typeClass(QStringLiteral("913"));
  EXPECT_EQ(bunrui->text(), QStringLiteral("913"));
  // C with its option off: No empties the field and keeps the focus there, Yes switches the option on and
  // saves it.
  script.Push(ui::Answer::No);
  typeClass(QStringLiteral("c"));
  EXPECT_TRUE(bunrui->text().isEmpty());
  EXPECT_TRUE(bunrui->hasFocus());
  EXPECT_FALSE(f.CBbunC->isChecked());
  script.Push(ui::Answer::Yes);
  typeClass(QStringLiteral("C1"));
  EXPECT_EQ(bunrui->text(), QStringLiteral("C779.8"));
  EXPECT_TRUE(f.CBbunC->isChecked());
  EXPECT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("紙芝居の置換を設定しますか？"));
  EXPECT_TRUE(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).contains("37,1,1,1\r\n"));

  // Book symbol mode 1 from the author reading; a typed symbol is replaced on the next exit.
  Retype(E("EwriterY"), QStringLiteral("ヤマダ"));
  Retype(E("Etosyo"), QStringLiteral("ZZ"));
  Click(E("EbookY"));
  Leave(E("EbookY"));
  EXPECT_EQ(E("Etosyo")->text(), QStringLiteral("ヤ"));
  EXPECT_EQ(SubjectAuthorityTerms(QStringLiteral("日本--歴史／古代")),
            (QStringList{QStringLiteral("日本"), QStringLiteral("歴史"), QStringLiteral("古代")}));
  EXPECT_TRUE(SubjectAuthorityTerms(QString()).isEmpty());
}

TEST_F(ZtourokuForm, WebHoldingsAreQueuedInBatchModeAndSentOnceInRealTime) {
  Settings();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({"0,001", "1,青葉小学校", "11,2", "12,AOBA01", "13,http://127.0.0.1:9/", "14,group"}));
  TMainForm& f = Start();
  EXPECT_EQ(program->webSyozouMode, 2);
  EXPECT_TRUE(f.N16->isChecked());
  ScanNumber(QStringLiteral("3"));
  Retype(E("EbookN"), QStringLiteral("雲の本"));
  Retype(E("Ezenkoku"), QStringLiteral("20123456"));
  Choose(f.list(QStringLiteral("CBsyozou")), 3);
  ChooseMenu(f.N3);
  EXPECT_EQ(Read(QStringLiteral("C:\\lx4webtmp\\websyozou.txt")), QByteArray("056,20123456,000003,30\r\n"));

  // Real time: the request is opened once for one registration.
  QStringList opened;
  program->openAddress = [&opened](const QString& a) { opened << a; };
  ChooseMenu(f.N15);
  EXPECT_TRUE(f.Pweb->isVisible());
  ScanNumber(QStringLiteral("4"));
  Retype(E("EbookN"), QStringLiteral("霧の本"));
  Retype(E("Ezenkoku"), QStringLiteral("20123457"));
  ChooseMenu(f.N3);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(Read(QStringLiteral("C:\\lx4webtmp\\websyozou.txt")), QByteArray("056,20123456,000003,30\r\n"));
}

// The outside services on a server of the test: the SRU search answers with `records`, every other service
// with the union catalogue's not-found page (which the other sources do not read either).
class LookupServer {
 public:
  explicit LookupServer(const QList<QString>& records)
      : answer_(weblookup::test::SruAnswer(records).toUtf8()),
        server_([this](const platform::test::SeenRequest& r) {
          if (r.target.startsWith("/api/sru")) return platform::test::Answer{platform::test::HttpAnswer(200, answer_)};
          return platform::test::Answer{
              platform::test::HttpAnswer(200, QStringLiteral("ページは見つかりませんでした").toUtf8())};
        }) {
    qputenv("no_proxy", "127.0.0.1,localhost");
    qputenv("LX_WEB_NDLSEARCH", server_.Url(QStringLiteral("/")).toUtf8());
    for (const char* v : {"LX_WEB_UNION", "LX_WEB_OPAC", "LX_WEB_NDLAUTH"})
      qputenv(v, server_.Url(QStringLiteral("/other/")).toUtf8());
  }
  ~LookupServer() {
    for (const char* v : {"LX_WEB_NDLSEARCH", "LX_WEB_UNION", "LX_WEB_OPAC", "LX_WEB_NDLAUTH"}) qunsetenv(v);
  }
  // The services asked so far, in order: "sru" or "other".
  QStringList Asked() const {
    QStringList out;
    for (const auto& r : server_.requests()) out << (r.target.startsWith("/api/sru") ? "sru" : "other");
    return out;
  }

 private:
  QByteArray answer_;
  platform::test::TestServer server_;
};

TEST_F(ZtourokuForm, SeveralHitsAreListedAndTheChosenOneFillsTheForm) {
  using weblookup::test::DcndlRecord;
  LookupServer web({DcndlRecord(QStringLiteral("森の本")), DcndlRecord(QStringLiteral("川の本")),
                    DcndlRecord(QStringLiteral("海の本"))});
  Settings();
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "32,1", "34,1", "35,0"}));
  TMainForm& f = Start();
  EXPECT_FALSE(f.Pndluse->isHidden());
  EXPECT_EQ(f.Lndltype->text(), QStringLiteral("その他のデータを取得"));  // depth 2 from the system settings
  EXPECT_TRUE(f.LrtCaption[3]->isHidden());
  EXPECT_FALSE(f.LrtCaption[2]->isHidden());
  ScanNumber(QStringLiteral("6"));
  Scan(f.Ejan, QStringLiteral("978-4-03-328010-0"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  // Three rows, the form untouched, only the first source asked.
  EXPECT_TRUE(f.Pndllist->isVisible());
  EXPECT_EQ((std::array<bool, 5>{f.Pndl[0]->isVisible(), f.Pndl[1]->isVisible(), f.Pndl[2]->isVisible(),
                                 f.Pndl[3]->isVisible(), f.Pndl[4]->isVisible()}),
            (std::array<bool, 5>{true, true, true, false, false}));
  EXPECT_EQ(f.LndlTitle[1]->text(), QStringLiteral("川の本"));
  EXPECT_EQ(f.LndlPubn[1]->text(), QStringLiteral("偕成社"));
  EXPECT_EQ(f.LndlSir[1]->text(), QStringLiteral("世界の絵本&ほか ; 3"));
  EXPECT_TRUE(E("EbookN")->text().isEmpty());
  EXPECT_EQ(web.Asked(), QStringList{"sru"});
  EXPECT_EQ(f.Lrt[0]->text(), weblookup::kMarkDelivered);
  EXPECT_EQ(f.Lrt[1]->text(), weblookup::kMarkNotAsked);

  // The second row with CBndlNO: its record on the form, no other service asked.
  Click(f.CBndlNO);
  ASSERT_TRUE(f.CBndlNO->isChecked());
  Click(f.BndlOK[1]);
  EXPECT_TRUE(E("EbookN")->text().startsWith(QStringLiteral("川の本"))) << E("EbookN")->text().toStdString();
  // The end of the lookup: the record preview, the second classification from the first.
  EXPECT_TRUE(f.memo(QStringLiteral("Mbsyosi"))->toPlainText().contains(QStringLiteral("川の本")));
  EXPECT_FALSE(E("Ebunrui")->text().isEmpty());
  EXPECT_EQ(E("Ebunrui2")->text(), E("Ebunrui")->text());
  EXPECT_EQ(web.Asked(), QStringList{"sru"});
  EXPECT_EQ(f.Lrt[1]->text(), weblookup::kMarkNotAsked);
  EXPECT_TRUE(f.Pndllist->isVisible());  // open for another choice
  // Without it the later sources are asked by the depth (here they fail).
  Click(f.CBndlNO);
  ASSERT_FALSE(f.CBndlNO->isChecked());
  Click(f.BndlOK[2]);
  EXPECT_TRUE(E("EbookN")->text().startsWith(QStringLiteral("海の本")));
  EXPECT_EQ(web.Asked(), (QStringList{"sru", "other", "other"}));
  EXPECT_EQ(f.Lrt[1]->text(), weblookup::kMarkFailed);
  EXPECT_EQ(f.Lrt[2]->text(), weblookup::kMarkFailed);
  EXPECT_TRUE(BoxTexts().isEmpty());
  Click(f.Lpndllistclose);
  EXPECT_FALSE(f.Pndllist->isVisible());
  // Another number: the rows go with the entry.
  f.Pndllist->show();
  script.Push(ui::Answer::Cancel);
  ChooseMenu(f.N5);
  EXPECT_FALSE(f.Pndllist->isVisible());
  EXPECT_TRUE(f.Pndl[0]->isHidden());
}

TEST_F(ZtourokuForm, ALookupThatFindsNothingSaysSoOnThePanel) {
  LookupServer web({});
  Settings();
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "32,1", "34,1", "35,0"}));
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("6"));
  script.Push(ui::Answer::OK);
  Scan(f.Ejan, QStringLiteral("9784033280100"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("検索できませんでした！")});
  EXPECT_FALSE(f.Lndlnodata->isHidden());
  // Clicking into the field offers its button again.
  EXPECT_FALSE(f.Bjanenter->isEnabled());
  Click(f.Ejan);
  EXPECT_TRUE(f.Bjanenter->isEnabled());
  EXPECT_FALSE(f.Bndlsai->isHidden());
  EXPECT_EQ(f.Lrt[0]->text(), weblookup::kMarkFailed);
  EXPECT_FALSE(f.Pndllist->isVisible());
}

TEST_F(ZtourokuForm, TouchGesturesTheNewArrivalsMirrorAndTheSessionSendMode) {
  Settings();
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "19,1", "34,1", "35,0"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({"0,001", "1,青葉小学校", "11,1", "12,AOBA01", "13,http://127.0.0.1:9/", "14,group"}));
  TMainForm& f = Start();
  // Touch mode: the gesture panels turn their pages, wrapping around.
  EXPECT_TRUE(f.Pgesture1->isVisible());
  EXPECT_TRUE(f.Pgesture2->isVisible());
  f.PCbase->setCurrentIndex(f.PCbase->count() - 1);  // the last page shown: no click turns it with no number open
  EXPECT_TRUE(ui::GestureArea::Of(f.Pgesture1)->active());
  ui::GestureArea::Of(f.Pgesture1)->Inject(ui::sgiRight);
  EXPECT_EQ(f.PCbase->currentIndex(), 0);
  ui::GestureArea::Of(f.Pgesture2)->Inject(ui::sgiLeft);
  EXPECT_EQ(f.PCkobetu->currentIndex(), f.PCkobetu->count() - 1);
  EXPECT_FALSE(ui::GestureArea::Of(f.Pgesture2)->Inject(ui::sgiUp));  // not one of the panel's gestures
  EXPECT_EQ(f.PCkobetu->currentIndex(), f.PCkobetu->count() - 1);

  // "新着に追加" and the combo of record 34 mirror each other and set the switch.
  ScanNumber(QStringLiteral("1"));
  EXPECT_TRUE(f.CBsintyakuN->isChecked());
  Click(f.CBsintyakuN);
  EXPECT_FALSE(program->options.sintyaku);
  EXPECT_EQ(f.CBsintyaku->currentIndex(), 0);
  ChooseMenu(f.N31);
  Choose(f.CBsintyaku, 1);
  EXPECT_TRUE(f.CBsintyakuN->isChecked());
  Click(f.Ptanmatuclose);

  // Real time from the school settings: the temporary button cycles the mode for this session only.
  EXPECT_FALSE(f.Bwebclose->isHidden());
  EXPECT_EQ(f.Bwebclose->text(), QStringLiteral("ﾘｱﾙ"));
  QStringList captions;
  for (int i = 0; i < 4; ++i) {
    Click(f.Bwebclose);
    captions << f.Bwebclose->text();
    EXPECT_EQ(f.Pweb->isVisible(), program->webSyozouMode == 1);
  }
  EXPECT_EQ(captions, (QStringList{"自一括", "手一括", "×", "ﾘｱﾙ"}));
  EXPECT_FALSE(f.Bwebclose->isHidden());
  EXPECT_TRUE(f.N15->isChecked());
  Click(f.Bwebclose);
  EXPECT_EQ(program->webSyozouMode, 2);
  EXPECT_TRUE(f.N15->isChecked());  // the menu keeps its mark
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt")).contains("11,1"));

  // A movable panel follows the left button and stays where it was dropped when the window lays out again;
  // the right button does not move it.
  ChooseMenu(f.N31);
  ASSERT_TRUE(f.Ptanmatu->isVisible());
  EXPECT_GE(f.Ptanmatu->height(), f.Ptanmatu->sizeHint().height());  // shown whole, over the pages
  const QPoint before = f.Ptanmatu->pos();
  const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(5, 5), QPointF(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(f.Ptanmatu, &e);
  };
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    mouse(QEvent::MouseButtonPress, {100, 100}, b, b);
    mouse(QEvent::MouseMove, {130, 120}, Qt::NoButton, b);
    mouse(QEvent::MouseButtonRelease, {130, 120}, b, Qt::NoButton);
  }
  f.resize(f.width() + 40, f.height() + 30);
  QApplication::processEvents();
  EXPECT_EQ(f.Ptanmatu->pos(), before + QPoint(30, 20));
  Click(f.Bbarmode);
  EXPECT_TRUE(f.Pbarcodeformat->isVisible());
  // The format of "4,0,10,1,1,2,3,5,6,0,…": every value shown whole, the panel in front of the settings panel.
  QStringList format;
  for (const QLabel* l : {f.Lbarmode, f.Lketa, f.Lschoolstart, f.Lschoolketa, f.Lzstart, f.Lzketa, f.Lcustom})
    format << l->text();
  EXPECT_EQ(format, (QStringList{"標準10桁モード", "10", "2", "3", "5", "6", "0"}));
  EXPECT_GE(f.Pbarcodeformat->height(), f.Pbarcodeformat->sizeHint().height());
  EXPECT_TRUE(f.Lcustom->isVisible());
  QWidget* central = f.Pbarcodeformat->parentWidget();
  EXPECT_EQ(central->childAt(f.Pbarcodeformat->pos() + f.Lketa->geometry().center()), f.Lketa);
  Click(f.Bbfclose);
  EXPECT_FALSE(f.Pbarcodeformat->isVisible());

  // A check on a gesture panel closes the window.
  ui::GestureArea::Of(f.Pgesture1)->Inject(ui::sgiCheck);
  EXPECT_FALSE(f.isVisible());
  form.reset();
}

// The three menus' panels (other record, terminal settings, index settings) are shown one at a time, each
// inside the window, and the index settings leave every page tab of the form free.
TEST_F(ZtourokuForm, TheMenusPanelsOpenOneAtATimeAndLeaveThePageTabsFree) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("61"));
  const std::pair<QAction*, QWidget*> menus[] = {{f.N30, f.Psansyou}, {f.N31, f.Ptanmatu}, {f.N8, f.Pselect}};
  for (const auto& [item, panel] : menus) {
    ChooseMenu(item);
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_TRUE(panel->isVisible());
    for (const auto& [other, shown] : menus)
      if (shown != panel) {
        EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
      }
    EXPECT_TRUE(f.centralWidget()->rect().contains(panel->geometry()));
  }
  const QRect select(f.Pselect->mapTo(&f, QPoint()), f.Pselect->size());
  for (QTabWidget* pages : f.findChildren<QTabWidget*>()) {
    if (!pages->isVisible()) continue;
    const QRect tabs(pages->tabBar()->mapTo(&f, QPoint()), pages->tabBar()->size());
    EXPECT_FALSE(select.intersects(tabs)) << pages->objectName().toStdString() << " " << tabs.x() << "," << tabs.y()
                                          << " " << tabs.width() << "x" << tabs.height() << " under " << select.x()
                                          << "," << select.y() << " " << select.width() << "x" << select.height();
  }
  // The terminal panel's own format panel still opens beside it.
  ChooseMenu(f.N31);
  Click(f.Bbarmode);
  EXPECT_TRUE(f.Pbarcodeformat->isVisible());
  EXPECT_TRUE(f.Ptanmatu->isVisible());
}

// In the real-time mode the register-and-send button and the terminal panel's format button keep room
// around their captions (half a full-width character on each side).
TEST_F(ZtourokuForm, TheRealTimeButtonsKeepRoomAroundTheirTexts) {
  Settings();
  TMainForm& f = Start();
  ChooseMenu(f.N15);
  ChooseMenu(f.N31);
  QCoreApplication::processEvents();
  for (QPushButton* b : {f.Bwebtouroku, f.Bbarmode}) {
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const int text = b->fontMetrics().horizontalAdvance(b->text());
    EXPECT_GE(room.width() - text, b->fontMetrics().horizontalAdvance(QStringLiteral("　")))
        << b->objectName().toStdString() << " " << room.width() << " for " << text;
  }
}

TEST_F(ZtourokuForm, IndexSettingsAndTheReRegistrationListPanels) {
  Settings();
  TMainForm& f = Start();
  ChooseMenu(f.N8);
  EXPECT_TRUE(f.Pselect->isVisible());
  EXPECT_TRUE(f.CBindex[0]->isChecked());
  Click(f.CBindex[0]);
  script.Push(ui::Answer::OK);
  Click(f.Bsaveindex);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("更新しました。")});
  EXPECT_FALSE(f.Pselect->isVisible());
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\LXI\\indexset.txt")).startsWith("0,0\r\n1,1\r\n"));
  ChooseMenu(f.N8);
  EXPECT_FALSE(f.CBindex[0]->isChecked());
  // Another terminal saving the settings: nothing is written, and the panel says so and stays open.
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\indexset_H.txt"), "7\r\n");
  Click(f.CBindex[1]);
  script.Clear();
  script.Push(ui::Answer::OK);
  Click(f.Bsaveindex);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("他の端末でインデックス設定を更新中のため、保存できませんでした！")});
  EXPECT_TRUE(f.Pselect->isVisible());
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\LXI\\indexset.txt")).startsWith("0,0\r\n1,1\r\n"));
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\indexset_H.txt")));
  Click(f.CBindex[1]);
  Click(f.Bsetdef);
  EXPECT_TRUE(f.CBindex[0]->isChecked());
  Click(f.Lpindexclose);

  // No list yet.
  script.Clear();
  script.Push(ui::Answer::OK);
  ChooseMenu(f.N14);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("再登録が必要なデータはありません。")});
  EXPECT_FALSE(f.Psai->isVisible());

  // A forthcoming book goes onto the list; starting its re-registration opens it again.
  ScanNumber(QStringLiteral("5"));
  Retype(E("EbookN"), QStringLiteral("風の本"));
  Retype(E("Etokki"), QStringLiteral("近刊図書"));
  Retype(E("Eisbn"), QStringLiteral("9784000000002"));
  ChooseMenu(f.N3);
  ASSERT_EQ(Read(QStringLiteral("\\LXBASEDAT\\再登録.lxi")).size(), 32);
  script.Clear();
  ChooseMenu(f.N14);
  ASSERT_TRUE(f.Psai->isVisible());
  ASSERT_EQ(f.LBsai->count(), 1);
  EXPECT_EQ(f.LBsai->item(0)->text(), QStringLiteral("5,/近刊/分類不明/,100,0,0,10,9784000000002"));
  ui::testing::ClickCell(f.LBsai, 0);
  script.Push(ui::Answer::OK);
  Click(f.BsaiOK);
  EXPECT_FALSE(f.Psai->isVisible());
  EXPECT_EQ(f.Ejan->text(), QStringLiteral("9784000000002"));
  EXPECT_EQ(program->state.materialNumber, 5);
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("風の本"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\再登録.lxi")), QByteArray());
}

TEST_F(ZtourokuForm, AHandOverToAProgramThatIsNotThereKeepsTheWindow) {
  Settings();
  TMainForm& f = Start();
  script.Push(ui::Answer::OK);
  ChooseMenu(f.N22);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("lx4mkindex.exe を起動できませんでした！")});
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")).contains("101,"));
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス再構築コール,101029,")));
}

TEST_F(ZtourokuForm, PerLibraryDefaultsAreStoredCalledAndLoadedWithEachNewNumber) {
  Settings();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SZEI.txt"), Crlf({"10"}));
  TMainForm& f = Start();
  EXPECT_EQ(program->rememberedTaxRate, 10);
  ScanNumber(QStringLiteral("1"));
  EXPECT_EQ(E("Eszei")->text(), QStringLiteral("10"));
  Retype(E("Eukey"), QStringLiteral("2026/12/21"));
  Retype(E("Egenbo"), QStringLiteral("A 12"));
  Choose(f.list(QStringLiteral("CBsiryou")), 1);
  script.Push(ui::Answer::OK);
  Click(f.Bkobetukan);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("個別館１ファイルを更新しました。")});
  const QByteArray saved = Read(QStringLiteral("\\LXBASEGYO\\LXI\\個別館1.csv"));
  EXPECT_TRUE(saved.startsWith("$c,\r\n$d,\r\n$w,\r\n$E,10\r\n$u,2026/12/21\r\n$G,A 12\r\n")) << saved.toStdString();
  ChooseMenu(f.N5);

  // The file with a bookshop line: the shop's own discount replaces the file's.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\個別館1.csv"),
      Crlf({"$M,2:B書店", "$w,5", "$E,8", "$G,A 12", "$q,1:一般書", "$u,2026/4/1", "$b,913"}));
  // With no number open the pages are off: the automatic load is switched on in this PC's settings.
  ChooseMenu(f.N31);
  Choose(f.CBautoload, 1);
  Click(f.Ptanmatuclose);
  EXPECT_TRUE(program->options.autoLoad);
  script.Clear();
  ScanNumber(QStringLiteral("2"));
  EXPECT_EQ(f.list(QStringLiteral("CBmise"))->currentText(), QStringLiteral("2:B書店"));
  EXPECT_EQ(E("Ewari")->text(), QStringLiteral("15"));
  EXPECT_EQ(E("Eszei")->text(), QStringLiteral("8"));
  EXPECT_EQ(E("Egenbo")->text(), QString());  // "A 12" splits into three fields
  EXPECT_EQ(E("Eukey")->text(), QStringLiteral("2026/4/1"));
  EXPECT_EQ(E("Ebunrui2")->text(), QStringLiteral("913"));
  EXPECT_EQ(f.list(QStringLiteral("CBsiryou"))->currentIndex(), 1);

  // The framed fields only: four lines changed in place.
  Retype(E("Eukey"), QStringLiteral("2026/12/24"));
  script.Push(ui::Answer::OK);
  Click(f.BkobetuK2);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\個別館1.csv")),
            Crlf({"$M,2:B書店", "$w,5", "$E,8", "$G,A 12", "$q,1:一般書", "$u,2026/12/24", "$b,913", "$Y,", "$y,"}));
  // The tax rate saved becomes the remembered rate.
  Retype(E("Eszei"), QStringLiteral("8"));
  script.Push(ui::Answer::OK);
  Click(f.Bszeisave);
  EXPECT_EQ(program->rememberedTaxRate, 8);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\SZEI.txt")), QByteArray("8\r\n"));
}

TEST_F(ZtourokuForm, TheTerminalSettingsPanelChangesTheRunAndSavesBothFiles) {
  Settings();
  TMainForm& f = Start();
  ChooseMenu(f.N31);
  EXPECT_TRUE(f.Ptanmatu->isVisible());
  EXPECT_EQ(f.CBwebdatahani->currentIndex(), 2);
  EXPECT_EQ(f.CBtosyoauto->currentIndex(), 1);
  Choose(f.CBndlken, 1);
  EXPECT_TRUE(f.Popac->isVisible());
  Choose(f.CBsintyaku, 0);
  EXPECT_FALSE(program->options.sintyaku);
  Choose(f.CBwebdatahani, 3);
  script.Push(ui::Answer::OK);
  Click(f.Bsavetanmatu);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("設定を更新しました。")});
  EXPECT_FALSE(f.Ptanmatu->isVisible());
  const QByteArray tanmatu = Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"));
  EXPECT_TRUE(tanmatu.contains("\r\n32,1\r\n") && tanmatu.contains("\r\n34,0\r\n")) << tanmatu.toStdString();
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")).contains("\r\n6,3\r\n"));
  // A registration now leaves the new-arrivals list alone.
  ScanNumber(QStringLiteral("1"));
  Retype(E("EbookN"), QStringLiteral("火の本"));
  ChooseMenu(f.N3);
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEDAT\\新着.lxi"))));
}

TEST_F(ZtourokuForm, CodeListsTakeTypedCodesAndReloadAfterTheirEditor) {
  Settings();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SYUBETU.csv"), Crlf({"1,購入,", "2,寄贈,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\BETU.csv"), Crlf({"1,参考図書,"}));
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("1"));
  QComboBox* syubetu = f.list(QStringLiteral("CBsyubetu"));
  // A code typed into a list and ended with Enter.
  const auto typeCode = [](QComboBox* list, const QString& code) {
    Retype(list->lineEdit(), code);
    Enter(list->lineEdit());
  };
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"2", "2:寄贈"}, Case{"0", ""}, Case{"99", ""}, Case{"abc", ""}}) {
    typeCode(syubetu, QString::fromUtf8(c.typed));
    EXPECT_EQ(syubetu->currentText(), QString::fromUtf8(c.shown)) << c.typed;
  }
  // The material kind list applies its own code.
  QComboBox* siryou = f.list(QStringLiteral("CBsiryou"));
  typeCode(siryou, QStringLiteral("1"));
  EXPECT_EQ(siryou->currentText(), QStringLiteral("1:一般書"));
  QComboBox* kyouka = f.list(QStringLiteral("CBkyouka"));
  ChoosePage(f.PCkobetu, 1);
  typeCode(kyouka, QStringLiteral("0b"));
  EXPECT_EQ(kyouka->currentText(), QStringLiteral("0b:図書館・閉架"));
  typeCode(kyouka, QStringLiteral("0B"));
  EXPECT_EQ(kyouka->currentText(), QStringLiteral("0B"));
  // The separate-shelving table edited meanwhile: its button reloads the list (no editor in the test roots).
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\BETU.csv"), Crlf({"1,参考図書,", "2,郷土資料,"}));
  Click(f.findChild<QPushButton*>(QStringLiteral("Bbetu")));
  QComboBox* betu = f.list(QStringLiteral("CBbetu"));
  EXPECT_EQ(betu->count(), 3);
  EXPECT_EQ(betu->currentIndex(), -1);
  typeCode(betu, QStringLiteral("2"));
  EXPECT_EQ(betu->currentText(), QStringLiteral("2:郷土資料"));
}

TEST_F(ZtourokuForm, AnotherRecordIsReferredToAndTheFreeNumberButtonsFindUnusedNumbers) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("1"));
  Retype(E("EbookN"), QStringLiteral("月の本"));
  Retype(E("EwriterN"), QStringLiteral("星野"));
  ChooseMenu(f.N3);
  // ▲ from the last number: 2 is free.
  Click(f.Bzup);
  EXPECT_EQ(program->state.materialNumber, 2);
  EXPECT_TRUE(E("EbookN")->text().isEmpty());
  // The item on screen stands withdrawn; the reference panel is worked by hand.
  program->state.withdrawnState = 1;
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  step(QStringLiteral("menu 他の書誌を参照"));
  EXPECT_TRUE(f.Psansyou->isVisible());
  EXPECT_EQ(f.Psansyou->findChild<QLabel*>()->text(), QStringLiteral("他の書誌を参照："));
  script.Push(ui::Answer::OK);
  step(QStringLiteral("type Esansyounum 9"));
  step(QStringLiteral("key Esansyounum Enter"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("指定した書誌が見つかりません！")});
  EXPECT_FALSE(f.Boksansyou->isEnabled());
  step(QStringLiteral("click Bsanagain"));
  step(QStringLiteral("type Esansyounum 1"));
  step(QStringLiteral("key Esansyounum Enter"));
  EXPECT_TRUE(f.Msansyou->toPlainText().contains(QStringLiteral("月の本")));
  step(QStringLiteral("click Boksansyou"));
  EXPECT_FALSE(f.Psansyou->isVisible());
  // "参照する" clears the withdrawn mark through the form reset.
  EXPECT_EQ(program->state.withdrawnState, 0);
  EXPECT_EQ(program->form.CBzyoseki, 0);
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("月の本"));
  EXPECT_EQ(program->state.materialNumber, 2);
  EXPECT_EQ(program->state.placeRecord, 1);
  ChooseMenu(f.N3);
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 4096, 4096).contains(QStringLiteral(",$T1月の本")));
  EXPECT_TRUE(Log().contains(QStringLiteral("他書誌参照,101026,0/0")));
  // ▼ from 2: 1 and 2 are taken, so nothing lies below.
  script.Clear();
  Click(f.Bzdown);
  EXPECT_FALSE(f.Psyosi->isEnabled());
  EXPECT_TRUE(f.Eznum->text().isEmpty());
}

TEST_F(ZtourokuForm, RegisterAndKeepLeavesTheTitleAndDecliningAtCloseKeepsTheWindow) {
  Settings(3, {});
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "34,1", "35,1", "40,0"}));
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("1"));
  Retype(E("EbookN"), QStringLiteral("花の本"));
  Retype(E("Eukey"), QStringLiteral("2026/12/21"));
  Retype(E("Egenbo"), QStringLiteral("G-1"));
  script.Push(ui::Answer::Yes);  // store with missing holding data
  ChooseMenu(f.N4);
  EXPECT_EQ(BoxTexts(), QStringList{store::kMissingHoldingDataQuestion});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass of the writes is gone again
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("花の本"));
  EXPECT_TRUE(E("Egenbo")->text().isEmpty());
  EXPECT_TRUE(E("Eukey")->text().isEmpty());
  EXPECT_TRUE(f.Eznum->isEnabled());
  EXPECT_TRUE(f.Eznum->text().isEmpty());

  // The next copy: closing with it pending, Yes to registering and No to the missing data keeps the window.
  script.Clear();
  ScanNumber(QStringLiteral("2"));
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("花の本"));
  ui::testing::Key(E("EbookN"), Qt::Key_Left);  // a key in the title marks the entry unsaved
  script.Push(ui::Answer::Yes).Push(ui::Answer::No);
  EXPECT_FALSE(f.close());
  EXPECT_EQ(BoxTexts(), (QStringList{kRegisterQuestion, store::kMissingHoldingDataQuestion}));
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN2_H.txt"))));
  // Register and end: the window closes and the lock goes.
  script.Clear();
  script.Push(ui::Answer::Yes);
  ChooseMenu(f.N10);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN2_H.txt"))));
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 4096, 4096).contains(QStringLiteral(",$T1花の本")));
  form.reset();
}

// Every registration first turns off the button that registers with the web send, also one declined at the
// missing-data question; the other register commands stay for the operator to complete the holding data.
TEST_F(ZtourokuForm, ARegistrationTurnsOffTheWebSendButtonEvenWhenDeclined) {
  Settings(3, {});
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({"0,001", "1,青葉小学校", "11,1", "12,AOBA01", "13,http://127.0.0.1:9/", "14,group"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "34,1", "35,1", "40,0"}));
  TMainForm& f = Start();
  ASSERT_EQ(program->webSyozouMode, 1);
  ScanNumber(QStringLiteral("1"));
  Retype(E("EbookN"), QStringLiteral("花の本"));
  ASSERT_TRUE(f.Bwebtouroku->isEnabled());
  script.Clear();
  script.Push(ui::Answer::No);
  ChooseMenu(f.N3);
  EXPECT_TRUE(BoxTexts().contains(store::kMissingHoldingDataQuestion)) << BoxTexts().join('|').toStdString();
  EXPECT_FALSE(f.Bwebtouroku->isEnabled());
  EXPECT_TRUE(f.N3->isEnabled());
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("花の本"));
  EXPECT_FALSE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 8192).contains(QStringLiteral("花の本")));
  form.reset();
}

// Another terminal (a second process of this test program) changes the holding record of material 7 at
// place 0/0 while a registration window has it open, as a batch correction run without the record-edit lock
// does.
TEST(ZtourokuOtherTerminal, DISABLED_ChangesTheHoldingOfMaterialSeven) {
  ASSERT_NE(qEnvironmentVariableIntValue("LX_ZTOUROKU_OTHER_TERMINAL"), 0) << "started by the test below";
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 5;
  QString holding;
  ASSERT_EQ(store::ReadLsyosiRecord(0, 0, holding), 0);
  const QString changed = store::RecordBody(holding).replace(QStringLiteral(",$c1000"), QStringLiteral(",$c1500"));
  ASSERT_EQ(store::WriteLsyosiRecord(s, 0, 0, changed), 0);
  printf("CHANGED\n");
  fflush(stdout);
}

// A correction does not overwrite a record another terminal changed after the window loaded it: the save is
// refused with a message saying so, both records stay as the other terminal left them, and the form keeps
// what was typed; opened again, the material shows the other terminal's change and saves.
TEST_F(ZtourokuForm, ACorrectionNeverOverwritesARecordChangedOnAnotherTerminalSinceItWasOpened) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("7"));
  Retype(E("EbookN"), QStringLiteral("日本の歴史"));
  Retype(E("Eteika"), QStringLiteral("1000"));
  Retype(E("Eukey"), QStringLiteral("2026/12/21"));
  Choose(f.list(QStringLiteral("CBsiryou")), 1);
  Click(E("Eteika"));
  Click(f.Btouroku);  // leaves the list price, which fills the purchase price
  ASSERT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  const QString basic = RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096);
  ASSERT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 0, 1024).contains(QStringLiteral(",$c1000")));

  const auto step = [](const QString& line) { ASSERT_EQ(ui::RunInputStep(line), 0) << line.toStdString(); };
  script.Push(ui::Answer::OK);  // the notice of a stored material
  step(QStringLiteral("type Eznum 7"));
  step(QStringLiteral("key Eznum Enter"));
  ASSERT_EQ(BoxTexts(), QStringList{kExistingText});
  step(QStringLiteral("type EbookN 　新版"));
  platform::TestTerminal other;
  ASSERT_TRUE(other.Start(QStringLiteral("ZtourokuOtherTerminal.*"), QStringLiteral("LX_ZTOUROKU_OTHER_TERMINAL"),
                          "CHANGED"));
  ASSERT_TRUE(other.Finish());

  script.Clear();
  script.Push(ui::Answer::OK);
  step(QStringLiteral("click Btouroku"));
  EXPECT_EQ(BoxTexts(), QStringList{store::kChangedElsewhereMessage});
  const QString holding = RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 0, 1024);
  EXPECT_TRUE(holding.contains(QStringLiteral(",$c1500"))) << holding.left(200).toStdString();
  EXPECT_EQ(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096), basic);
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("日本の歴史　新版"));
  EXPECT_FALSE(f.Eznum->isEnabled());
  EXPECT_TRUE(QFile::exists(platform::MapPath(kZn7)));
  EXPECT_TRUE(Log().contains(QStringLiteral("他端末で変更"))) << Log().toStdString();

  // Given up and opened again: the other terminal's change is on the form and the correction is stored.
  script.Clear();
  script.Push(ui::Answer::Yes);
  step(QStringLiteral("click Bcancel"));
  EXPECT_FALSE(QFile::exists(platform::MapPath(kZn7)));
  script.Clear();
  script.Push(ui::Answer::OK);
  step(QStringLiteral("type Eznum 7"));
  step(QStringLiteral("key Eznum Enter"));
  EXPECT_EQ(E("Ekprice")->text(), QStringLiteral("1500"));
  step(QStringLiteral("type EbookN 　新版"));
  script.Clear();
  step(QStringLiteral("click Btouroku"));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096)
                  .contains(QStringLiteral(",$T1日本の歴史　新版")));
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), 0, 1024).contains(QStringLiteral(",$c1500")));
}

TEST_F(ZtourokuForm, AFailedWriteKeepsWhatWasTypedAndTheNumberOpen) {
  Settings();
  TMainForm& f = Start();
  ScanNumber(QStringLiteral("7"));
  Type(E("EbookN"), QStringLiteral("書けない本"));
  Retype(E("Eukey"), QStringLiteral("2026/12/21"));
  Choose(f.list(QStringLiteral("CBsiryou")), 1);
  // Another terminal holds the basic records' lock: the write fails.
  const QString bsyosiLock = QStringLiteral("\\LXBASEGYO\\HAITA\\bsyosi0_H.txt");
  Put(bsyosiLock, "7\r\n");
  program->session.lockWait = 1;
  // Each registering command shows the failure and keeps the form, the number and its lock.
  for (QAction* command : {f.N3, f.N4, f.N10}) {
    SCOPED_TRACE(command->text().toStdString());
    script.Clear();
    script.Push(ui::Answer::OK);
    ChooseMenu(command);
    EXPECT_EQ(BoxTexts(), QStringList{store::kBsyosiNotWrittenMessage});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Psyosi->isEnabled());
    EXPECT_FALSE(f.Eznum->isEnabled());
    EXPECT_EQ(E("EbookN")->text(), QStringLiteral("書けない本"));
    EXPECT_EQ(E("Eukey")->text(), QStringLiteral("2026/12/21"));
    EXPECT_TRUE(program->unsavedEntry);
    EXPECT_TRUE(program->placeInHand.held());
    EXPECT_TRUE(QFile::exists(platform::MapPath(kZn7)));
  }
  EXPECT_TRUE(Log().contains(QStringLiteral("101018"))) << Log().toStdString();

  // Once the records can be written the same entry registers.
  ASSERT_TRUE(QFile::remove(platform::MapPath(bsyosiLock)));
  script.Clear();
  ChooseMenu(f.N3);
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
  EXPECT_TRUE(f.Eznum->isEnabled());
  EXPECT_FALSE(QFile::exists(platform::MapPath(kZn7)));
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096).contains(QStringLiteral("書けない本")));
}

TEST(ZtourokuRecordPage, SeparatorsAndTheResearchMark) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"Epage", "123/45*6", "123+45*6"}, {"Epage", "12 3", "12+3"}, {"Esize", "21/30*15", "21/30X15"},
                        {"Esize", "", ""},                  {"EpubY", "2013 4", "2013.4"}, {"EpubY", "2013*4/5", "2013*4.5"},
                        {"Ebunrui", "1/2", "1/2"}};
  for (const Case& c : cases)
    EXPECT_EQ(NormalizeSeparator(QLatin1String(c.field), QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
  store::RegistrationForm f;
  MarkNdlResearch(f);
  EXPECT_EQ(f.Etokki, QStringLiteral("NDL再検索"));
  f.Etokki = QStringLiteral("近刊図書");
  MarkNdlResearch(f);
  EXPECT_EQ(f.Etokki, QStringLiteral("近刊図書／NDL再検索"));
}

TEST(ZtourokuCommandLine, ArgumentsChooseTheEntryModeAndTheCallerToStartAgain) {
  struct Case {
    QStringList args;
    EntryMode mode;
    int number;
    int kind;
  };
  const Case cases[] = {
      {{}, EntryMode::Normal, 0, 0},
      {{"123"}, EntryMode::Normal, 0, 0},
      {{"zx"}, EntryMode::OrderReceiving, 0, 0},
      {{"w"}, EntryMode::WebHandoff, 0, 0},
      {{"k"}, EntryMode::LendingCorrection, 0, 0},
      {{"12", "s"}, EntryMode::NumberStart, 12, 1},
      {{"00000000123456", "m"}, EntryMode::NumberStart, 12, 2},  // the first ten characters
      {{"abc", "y"}, EntryMode::NumberStart, 0, 3},
      {{"5", "q"}, EntryMode::NumberStart, 5, 0},
  };
  for (const Case& c : cases) {
    CZtouroku p;
    p.ReadCommandLine(c.args);
    EXPECT_EQ(p.mode, c.mode) << c.args.join(' ').toStdString();
    EXPECT_EQ(p.startNumber, c.number) << c.args.join(' ').toStdString();
    EXPECT_EQ(p.numberStartKind, c.kind) << c.args.join(' ').toStdString();
  }
  CZtouroku p;
  p.ReadCommandLine({"y", ""});
  EXPECT_EQ(RestartTarget(p), (std::pair<QString, QString>{}));
  const std::pair<int, std::pair<QString, QString>> failures[] = {
      {1, {"lx4hat", "z"}}, {2, {"lx4webkensaku", "w"}}, {3, {"lx4school", "4"}}, {4, {"lx4sysset", "z"}},
      {6, {"lx4sysset", "z"}}, {7, {"lx4tien", "z"}}};
  for (const auto& [failure, target] : failures) {
    CZtouroku q;
    q.startFailure = failure;
    EXPECT_EQ(RestartTarget(q), target);
  }
}

TEST_F(ZtourokuForm, HandOffModesLoadTheirListsOrEndAtActivation) {
  Settings();
  // "z" without the order list: logged, and the window closes at activation.
  TMainForm& f = Start({"z"});
  EXPECT_EQ(program->startFailure, 1);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(Log().contains(QStringLiteral("発注データ不在の為終了！,101001,"))) << Log().toStdString();
  form.reset();

  // "z" with two orders: the first is on the form; skipping both starts the ordering program again.
  Put(store::kOrderHandoffPath,
      Crlf({"H1,9784000000002,1,海の本,,海野,青空社,2020,1500,1,1,452,20111111,2026/12/01,2026/12/20",
            "H2,9784000000019,2,山の本,,山田,青空社,2021,2000,1,1,291,,2026/12/01,"}));
  script.Push(ui::Answer::OK);
  TMainForm& g = Start({"z"});
  EXPECT_EQ(BoxTexts(), QStringList{kHatIncompleteText});
  EXPECT_TRUE(g.Phat->isVisible());
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("海の本"));
  EXPECT_FALSE(g.N3->isEnabled());
  EXPECT_FALSE(g.BBclose->isEnabled());
  // Registering before a number is given writes nothing and keeps the order.
  script.Clear();
  script.Push(ui::Answer::OK);
  Click(g.Bhatsave);
  EXPECT_EQ(BoxTexts(), QStringList{kNoNumberText});
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("海の本"));
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::kOrderDatePath)));
  // With a number: registered, marked received, and the next order comes.
  script.Clear();
  ScanNumber(QStringLiteral("11"));
  script.Push(ui::Answer::OK);
  Click(g.Bhatsave);
  EXPECT_TRUE(platform::FromCp932(Read(store::kOrderDatePath)).startsWith(QStringLiteral("H1,2026/12/01,")))
      << platform::FromCp932(Read(store::kOrderDatePath)).toStdString();
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096).contains(QStringLiteral(",$T1海の本")));
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("山の本"));
  EXPECT_EQ(g.Lhatcount->text(), QStringLiteral("1"));
  EXPECT_FALSE(g.N3->isEnabled());
  script.Clear();
  Click(g.Bhatcan);  // no order left: lx4hat is not installed in the test roots, the window closes
  EXPECT_FALSE(g.isVisible());
  EXPECT_FALSE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")).contains("101,"));
  form.reset();
}

TEST_F(ZtourokuForm, NumberAndLendingStartsOpenStoredMaterials) {
  Settings();
  RegisterMaterialFour();
  // A number start from the catalogue search: the record is open for correction, the commands disabled.
  TMainForm& g = Start({"4", "s"});
  EXPECT_TRUE(g.Psyosi->isEnabled());
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("森の本"));
  EXPECT_EQ(g.Eznum->text(), QStringLiteral("4"));
  EXPECT_TRUE(g.Pwebkensaku->isVisible());
  EXPECT_FALSE(g.Pweb->isVisible());  // no web holdings sending at this school
  EXPECT_EQ(g.Lwebkensaku->text(), QStringLiteral("このデータは書誌検索からの修正です。"));
  EXPECT_TRUE(g.Bwktouroku->isEnabled());
  EXPECT_FALSE(g.N3->isEnabled());
  EXPECT_TRUE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN4_H.txt"))));
  Retype(E("EbookN"), QStringLiteral("森の本　改訂"));
  Click(g.Bwktouroku);
  EXPECT_FALSE(g.isVisible());
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096)
                  .contains(QStringLiteral("森の本　改訂")));
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN4_H.txt"))));
  form.reset();

  // A number start on a number without a record: "書誌データを修正できません！" once.
  script.Push(ui::Answer::OK);
  TMainForm& failed = Start({"9", "m"});
  EXPECT_EQ(BoxTexts(), QStringList{kCannotCorrectText});
  EXPECT_FALSE(failed.isVisible());
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\ZN9_H.txt"))));
  EXPECT_FALSE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt")).contains("101,"));
  form.reset();
  script.Clear();

  // The lending-list correction opens the listed item.
  Put(kLendingCorrectionPath, Crlf({"4"}));
  TMainForm& k = Start({"k"});
  EXPECT_TRUE(k.Pkasiitiran->isVisible());
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("森の本　改訂"));
  EXPECT_TRUE(E("EbookN")->hasFocus());  // the title, ready for the correction
  EXPECT_FALSE(k.Eznum->isEnabled());
  Click(k.Bkasitouroku);  // the last item: the window closes (lx4tien is not installed here)
  EXPECT_FALSE(k.isVisible());
  form.reset();
}

// A number start while the school sends its holdings in real time: the temporary mode button hides the web
// holdings panel, and the hand-off panel with its notice and register button stays.
TEST_F(ZtourokuForm, ANumberStartKeepsItsRegisterButtonWhateverTheWebMode) {
  Settings();
  RegisterMaterialFour();
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({"0,001", "1,青葉小学校", "11,1", "12,AOBA01", "13,http://127.0.0.1:9/", "14,group"}));
  TMainForm& g = Start({"4", "s"});
  EXPECT_TRUE(g.Pweb->isVisible());
  EXPECT_TRUE(g.Pwebkensaku->isVisible());
  EXPECT_TRUE(g.Lwebschoolnum->isVisible());
  Click(g.Bwebclose);
  EXPECT_EQ(g.Bwebclose->text(), QStringLiteral("自一括"));
  EXPECT_FALSE(g.Pweb->isVisible());
  EXPECT_TRUE(g.Pwebkensaku->isVisible());
  EXPECT_EQ(g.Lwebkensaku->text(), QStringLiteral("このデータは書誌検索からの修正です。"));
  ASSERT_TRUE(g.Bwktouroku->isVisible());
  ASSERT_TRUE(g.Bwktouroku->isEnabled());
  Retype(E("EbookN"), QStringLiteral("森の本　第二版"));
  Click(g.Bwktouroku);
  EXPECT_FALSE(g.isVisible());
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096).contains(QStringLiteral("森の本　第二版")));
  form.reset();
}

// 中断終了 after a number start: the material left as it was called up closes without a question; a change
// asks first, and No keeps the window.
TEST_F(ZtourokuForm, ANumberStartLeftUnchangedEndsWithoutAskingToDiscard) {
  Settings();
  RegisterMaterialFour();
  {
    TMainForm& g = Start({"4", "s"});
    Click(g.Button3);
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join("|").toStdString();
    EXPECT_FALSE(g.isVisible());
    form.reset();
  }
  TMainForm& h = Start({"4", "s"});
  Retype(E("EbookN"), QStringLiteral("森の本　第二版"));
  script.Push(ui::Answer::No);
  Click(h.Button3);
  EXPECT_EQ(BoxTexts(), QStringList{kCancelQuestion});
  EXPECT_TRUE(h.isVisible());
  form.reset();
}

// The lending-list correction registers with the registration alone: in real time the holding is sent once,
// by the registration, and a send the service does not confirm is logged as the registration's web failure
// (101034), not with the panel's code, which is kept for a record not written.
TEST_F(ZtourokuForm, TheLendingCorrectionSendsItsHoldingThroughTheRegistration) {
  platform::test::TestServer service([](const platform::test::SeenRequest&) {
    return platform::test::Answer{platform::test::HttpAnswer(200, QByteArray("no such holding"))};
  });
  qputenv("no_proxy", "127.0.0.1,localhost");
  Settings();
  {
    TMainForm& f = Start();
    ScanNumber(QStringLiteral("4"));
    Retype(E("EbookN"), QStringLiteral("森の本"));
    Retype(E("Ezenkoku"), QStringLiteral("20123457"));
    ChooseMenu(f.N3);
    f.close();
    form.reset();
  }
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"),
      Crlf({"0,001", "1,青葉小学校", "11,1", "12,AOBA01", "13," + service.Url(QStringLiteral("/")), "14,group", "15,1"}));
  Put(kLendingCorrectionPath, Crlf({"4"}));
  TMainForm& k = Start({"k"});
  QStringList opened;
  program->openAddress = [&opened](const QString& a) { opened << a; };
  ASSERT_EQ(E("EbookN")->text(), QStringLiteral("森の本"));
  Click(k.Bkasitouroku);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(Log().contains(QStringLiteral("Web所蔵登録失敗,101034,"))) << Log().toStdString();
  EXPECT_FALSE(Log().contains(QStringLiteral(",101032,")));
  EXPECT_FALSE(k.isVisible());
  form.reset();
}

TEST_F(ZtourokuForm, TheWebBookSearchHandOffIsPutOnTheFormAndRegistered) {
  Settings();
  QStringList list(34, QStringLiteral("nodata"));
  list[0] = QStringLiteral("空の本");
  list[4] = QStringLiteral("青木，空");
  list[8] = QStringLiteral("アオキ");
  list[25] = QStringLiteral("9784000000019");
  Put(kWebKensakuHandoffPath, Crlf(list));
  TMainForm& f = Start({"w"});
  EXPECT_TRUE(f.Pwebkensaku->isVisible());
  EXPECT_FALSE(f.Pweb->isVisible());
  EXPECT_FALSE(f.Bwebtouroku->isVisible());
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("空の本"));
  EXPECT_EQ(E("EwriterY")->text(), QStringLiteral("アオキ"));
  EXPECT_EQ(E("Etosyo")->text(), QStringLiteral("ア"));
  ScanNumber(QStringLiteral("8"));
  EXPECT_EQ(E("EbookN")->text(), QStringLiteral("空の本"));
  EXPECT_TRUE(f.Bwktouroku->isEnabled());
  Click(f.Bwktouroku);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(RecordText(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 0, 4096).contains(QStringLiteral(",$T1空の本")));
  EXPECT_FALSE(QFile::exists(platform::MapPath(kWebKensakuHandoffPath)));
  form.reset();
}

TEST_F(ZtourokuForm, ALookupThatReachesNoServiceSaysSoAndLeavesTheFormToTheKeyboard) {
  Settings(3, {"32,1"});
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,1", "32,1", "34,1", "35,0"}));
  for (const char* v : {"LX_WEB_NDLSEARCH", "LX_WEB_NDLAUTH", "LX_WEB_UNION", "LX_WEB_OPAC"})
    qputenv(v, "http://127.0.0.1:9/");
  TMainForm& f = Start();
  for (const char* v : {"LX_WEB_NDLSEARCH", "LX_WEB_NDLAUTH", "LX_WEB_UNION", "LX_WEB_OPAC"}) qunsetenv(v);
  EXPECT_TRUE(f.Popac->isVisible());
  ScanNumber(QStringLiteral("6"));
  EXPECT_TRUE(f.Ejan->isEnabled());
  // With the lookup panel the new number waits for its lookup: the scan goes into the lookup field, and
  // nothing can be registered before the lookup.
  for (QAction* a : {f.N3, f.N4, f.N10, f.N30}) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(f.Btouroku->isEnabled());
  EXPECT_FALSE(f.Bwebtouroku->isEnabled());
  EXPECT_TRUE(f.Bcancel->isEnabled());
  script.Push(ui::Answer::OK);
  Scan(QApplication::focusWidget(), QStringLiteral("9784000000002"));
  EXPECT_TRUE(E("EbookN")->text().isEmpty());
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("検索できませんでした！")});
  EXPECT_TRUE(f.Btouroku->isEnabled());
  EXPECT_FALSE(f.Bjanenter->isEnabled());
  EXPECT_FALSE(program->lookupRunning);
}

TEST_F(ZtourokuForm, MissingSettingsEndTheStartAndNameTheProgramToMendThem) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"0,001"}));
  script.Push(ui::Answer::OK).Push(ui::Answer::OK);
  TMainForm& f = Start();
  // No terminal settings: the default set is written; no system settings: the start ends.
  EXPECT_EQ(BoxTexts(), (QStringList{kTanmatuInitialisedText, kSysSettingsMissingText}));
  EXPECT_EQ(program->startFailure, 6);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(RestartTarget(*program), (std::pair<QString, QString>{"lx4sysset", "z"}));
  EXPECT_TRUE(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")).startsWith("1,101\r\n"));  // no PC made the main terminal
  form.reset();
}

TEST(ZtourokuSettings, NumberFormatAndWebOptionsOfTheSystemSettings) {
  platform::TestRoots roots;
  CZtouroku p;
  QString message;
  EXPECT_EQ(ReadRegistrationSettings(p, &message), -1);
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "4,0,10,1,1,2,3", "6,4"}));
  EXPECT_EQ(ReadRegistrationSettings(p, &message), -2);
  EXPECT_EQ(message, kNumberFormatIncompleteText);
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "4,4,8,1,1,,3,4,5", "6,4"}));
  EXPECT_EQ(ReadRegistrationSettings(p, &message), -3);
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "4,0,10,1,1,2,3,5,6,0,0,0,0,0", "6,4"}));
  EXPECT_EQ(ReadRegistrationSettings(p, &message), 0);
  EXPECT_EQ(p.webSearchDepth, 0);
  EXPECT_EQ(p.layout.collectionLength, 6);
  p.webSearchDepth = 3;
  p.tosyoMode = 2;
  EXPECT_EQ(SaveSystemSettingsWebOptions(p.session, p), 0);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")),
            Crlf({"3,0,5,", "4,0,10,1,1,2,3,5,6,0,0,0,0,0", "6,3", "10,2"}));
}

TEST(ZtourokuSettings, TerminalRecordsAreReadExactlyAndWrittenBackKeepingOtherLines) {
  platform::TestRoots roots;
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"),
      Crlf({"0,3", "5,7", "19,1", "31,10", "33,2", "34,1", "34,0", "37,1,0,1"}));
  CZtouroku p;
  EXPECT_EQ(ReadZtourokuTerminalSettings(p.session, p.options, nullptr), 0);
  EXPECT_EQ(p.session.terminalNumber, 3);
  EXPECT_EQ(p.session.touchMode, 1);
  EXPECT_FALSE(p.options.autoLoad);  // "31,10" is no "31,1"
  EXPECT_EQ(p.options.schoolCheck, 2);
  EXPECT_FALSE(p.options.sintyaku);
  EXPECT_TRUE(p.options.bunE);
  EXPECT_FALSE(p.options.bunC);
  EXPECT_TRUE(p.options.warnMissing);
  p.options.hurigana = true;
  EXPECT_EQ(SaveZtourokuTerminalSettings(p.session, p.options), 0);
  EXPECT_EQ(Read(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")),
            Crlf({"0,3", "5,7", "19,1", "31,0", "33,2", "34,0", "34,0", "37,1,0,1", "32,0", "35,1", "36,1", "38,0", "40,1"}));
}

// The real executable: started from the start menu's page, closed by its caption through the frame.
TEST(Lx4ztourokuProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4ztouroku");
  ASSERT_TRUE(QFile::exists(exe));
  Settings(1);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {QStringLiteral("1")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu1.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("101,") + kZtourokuCaption));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4ztou101"), kZtourokuCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_FALSE(b.contains("101,"));
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(QStringLiteral(",起動,101005,"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(",終了,101016,")));
}

// The help menu top down: manual, the window submenu, download, version.
TEST_F(ZtourokuForm, HelpMenuItemsInTheirOrder) {
  Settings();
  TMainForm& f = Start();
  const QMenu* help = f.findChild<QMenu*>(QStringLiteral("N6"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"Web1 Webマニュアルを見る", "N32 起動時のウィンドウ表示", "  N33 オリジナルに戻す",
                         "  N34 終了状態を記憶", "N29 このメニューの最新版をダウンロード", "N7 バージョン情報"}));
}

}  // namespace
}  // namespace lx::ztouroku
