// The registration of unregistered books at the counter, headless on fresh roots against a server on
// 127.0.0.1 that serves the outside services' pages: the record texts field by field, a book looked up,
// registered, lent and returned with every file it touches checked, lookups that fail or time out, writes
// that fail part-way (nothing stays), and the panel's other exits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QElapsedTimer>
#include <QtEndian>

#include "C_registration.h"
#include "CounterWindowFixture.h"
#include "RegistrationPanel.h"
#include "windows/counter/TKobetuDialog.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/tests/TestServer.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "weblookup/Normalize.h"
#include "weblookup/tests/LookupServer.h"
#include "UserPanels.h"
#include "ui/WindowChecks.h"

namespace lx::counter {

using namespace lx::counterwindow;
using namespace lx::ui::testing;
namespace {

using platform::test::Answer;
using platform::test::HttpAnswer;
using platform::test::SeenRequest;
using platform::test::TestServer;
namespace pages = lx::weblookup::test;

const QString kUser = QStringLiteral("1012240005");
constexpr int kNew = 200;  // the unregistered number

class RegistrationTest : public testing::CounterWindowTest, protected pages::LookupServer {
 protected:
  void SetUp() override {
    CounterWindowTest::SetUp();
    PointServices();
    WriteText("LXBASEGYO/LXI/HIMOKU.csv", "1,図書費,\r\n");
    PutKasiinfo(2024, 100, 1, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    Item(123, 0, 0, QStringLiteral("はらぺこあおむし"), QStringLiteral("913"));
    PutZentory(kNew, -1, -1, 0);
  }
  void TearDown() override {
    CounterWindowTest::TearDown();
    RestoreServices();
  }
  QStringList Asked() const {
    QStringList out;
    for (const SeenRequest& r : server.requests()) {
      const QByteArray t = r.target;
      out << (t.startsWith("/api/sru") ? "sru" : t.startsWith("/wcp/") ? "union" : t.startsWith("/api/openurl") ? "openurl"
              : t.startsWith("/opac/") ? "opac" : QString::fromUtf8(t));
    }
    return out;
  }
  // The lending page with the user in hand and the unregistered number scanned: the panel is open.
  void OpenPanelForNewBook() {
    Start();
    program->webLookupDepth = 0;
    Type(form->Ekasiuserbar, kUser);
    Type(form->Ekasisiryoubar, Item10(kNew));
    panel = form->RegistrationPanel;
    ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
    ASSERT_FALSE(panel->Popac->isHidden());
  }

  TRegistrationPanel* panel = nullptr;
};

TEST_F(RegistrationTest, BookLookedUpRegisteredLentAndReturned) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  program.reset();
  WriteText("LXBASEGYO/LXI/個別館1.csv", "$w,10\r\n$E,8\r\n$u,2024/4/1\r\n$X,1:切り捨て\r\n$e,0:切り捨て\r\n"
                                          "$Y,1:図書費\r\n$q,1:図書\r\n");
  OpenPanelForNewBook();
  EXPECT_EQ(panel->Eukey->text(), "2024/4/1");
  // The place the page reserved for the number is held until the registration.
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  ASSERT_GE(r, 0);
  EXPECT_EQ(SentoryAt(f, r), kNew);
  TypeAtFocus(QStringLiteral("9784033280100"));  // the scan goes where the panel put the focus
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
  EXPECT_EQ(Asked(), QStringList{"sru"});  // depth 0 and a found record: no other service
  EXPECT_TRUE(panel->Popac->isHidden());
  // Every file of the registration.
  const store::ZentorySlot slot = Slot(kNew);
  EXPECT_EQ(slot.state, store::kStateRegistered);
  EXPECT_EQ(slot.placeFile, f);
  EXPECT_EQ(slot.placeRecord, r);
  EXPECT_EQ(slot.provisional, 0);
  EXPECT_EQ(SentoryAt(f, r), kNew);
  const QString basic = Basic(f, r);
  EXPECT_TRUE(basic.startsWith(",$v200,$T1はらぺこあおむし")) << basic.toStdString();
  EXPECT_TRUE(basic.contains(",$P偕成社")) << basic.toStdString();
  EXPECT_TRUE(basic.contains(",$b726.6")) << basic.toStdString();
  EXPECT_TRUE(basic.contains(",$L76012345")) << basic.toStdString();
  EXPECT_TRUE(basic.endsWith(",$$"));
  EXPECT_FALSE(basic.contains(QLatin1Char(' ')));
  const QString holding = Holding(f, r);
  // 1200 yen less 10 % cut down, 8 % tax on it: 1080 and 1166.
  EXPECT_TRUE(holding.startsWith(",$v200,$q1:図書,$b726.6,$w10,$E8,$X1:切り捨て,$e0:切り捨て,$c1080,$d1166,$Y1:図書費,$u2024/4/1"))
      << holding.toStdString();
  EXPECT_TRUE(holding.contains(",$T"));
  // The number index under the national bibliography number.
  const QByteArray zsx = Bytes("LXBASEZSX/45/23/1");
  ASSERT_EQ(zsx.size(), 8000);
  EXPECT_EQ(qFromLittleEndian<qint32>(zsx.constData() + 760 * 8), 76012345);
  EXPECT_EQ(qFromLittleEndian<qint32>(zsx.constData() + 760 * 8 + 4), kNew);
  // New arrivals (a found book), not the re-registration list (class, expense item and year known).
  EXPECT_TRUE(QFile::exists(Path("LXBASEGYO/LXI/新着.lxi")) || QFile::exists(Path("LXBASEDAT/新着.lxi")));
  // The book joined the pending batch and is lent with it, then returned.
  ASSERT_EQ(program->desk.CLBkasisiryou.size(), 1);
  EXPECT_EQ(program->desk.CLBkasisiryou.lines[0].materialNumber, kNew);
  // Listed under its six-digit number with the title of the holding record just written.
  const QString listed = program->desk.CLBkasisiryou.lines[0].text;
  EXPECT_TRUE(listed.startsWith("000200//はらぺこあおむし//726.6")) << listed.toStdString();
  Click(form->Bkasisyori);
  EXPECT_EQ(Record(f, r).lent, 1);
  EXPECT_EQ(Record(f, r).userId, kUser.toLongLong());
  for (const QChar tree : {u'A', u'B'}) EXPECT_EQ(History(tree, 2024, 6), "1,000200,20240610," + kUser + "\r\n");
  FKey(2);
  Type(form->Ehensiryoubar, Item10(kNew));
  Click(form->Bhensiryou);
  EXPECT_EQ(Record(f, r).lent, 0);
  frame::WaitForLocksLetGo();  // the commit lets its locks go on the lanes after it returns
  EXPECT_EQ(QDir(Path("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
}

TEST_F(RegistrationTest, RecordTextsFieldByField) {
  weblookup::WebSyosiResult w;
  w.Title = QStringLiteral("<strong>本</strong>の,$T2偽の題");  // markup and a comma that would add a field
  w.Author[0] = QStringLiteral("山田,太郎");
  w.Ndc = QStringLiteral("K913");
  w.Size = QStringLiteral("22cm（大型本）付録つき");
  w.Pages = QStringLiteral("254p 図版");
  w.Price = QStringLiteral("999");
  w.SpecialNote = QStringLiteral("書誌なし図書");
  CounterRegistration reg;
  reg.materialNumberText = QStringLiteral("200");
  BuildBsyosiText(reg, w);
  EXPECT_EQ(reg.basicText, QStringLiteral(",$v200,$T1本の，$T2偽の題,$A1山田　太郎,$g254p　図版,$z22cm（大型本）付録つき,"
                                          "$C999,$bK913,$n書誌なし図書,$$"))
      << reg.basicText.toStdString();
  EXPECT_EQ(reg.classDigit, 9);
  KobetuValues k;
  k.wari = QStringLiteral("3");
  k.szei = QStringLiteral("8");
  const struct {
    int discount, tax, purchase, taxed;
  } prices[] = {{0, 0, 969, 1046}, {0, 1, 969, 1047}, {1, 0, 969, 1046}, {1, 1, 969, 1047}, {2, 1, 969, 1047}};
  for (const auto& c : prices) {
    k.wsiki = {kDiscountFormulas[c.discount], c.discount};
    k.zsiki = {kTaxFormulas[c.tax], c.tax};
    reg.listPrice = 999;
    BuildLsyosiText(reg, w, k);
    EXPECT_EQ(reg.purchasePrice, c.purchase) << c.discount << c.tax;
    EXPECT_EQ(reg.taxedPrice, c.taxed) << c.discount << c.tax;
  }
  // The holding text takes 10 characters of the size and 4 of the pages; no date makes it provisional.
  EXPECT_TRUE(reg.holdingText.contains(",$z22cm（大型本）付,$g254p,$$")) << reg.holdingText.toStdString();
  EXPECT_EQ(reg.provisionalFlag, 1);
  reg.listPrice = 0;
  BuildLsyosiText(reg, w, k);
  EXPECT_FALSE(reg.holdingText.contains(",$c"));
  EXPECT_FALSE(reg.holdingText.contains(",$d"));
  for (const auto& [text, digit] : std::initializer_list<std::pair<const char*, int>>{
           {"K913", 9}, {"E", 7}, {"C12", 7}, {"913.6", 9}, {"9", 0}, {"K", 0}, {"", 10}})
    EXPECT_EQ(ClassDigitOf(QString::fromLatin1(text)), digit) << text;
}

TEST_F(RegistrationTest, SeveralRecordsTakeTheLastAndAPriceWithACommaIsReadWhole) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord(QStringLiteral("一冊目")),
                                      pages::DcndlRecord(QStringLiteral("二冊目")).replace(
                                          QStringLiteral("1200円+税"), QStringLiteral("1,500円"))}));
  OpenPanelForNewBook();
  Type(panel->Eisbn, QStringLiteral("978-4-03-328010-x"));
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
  const store::ZentorySlot slot = Slot(kNew);
  ASSERT_EQ(slot.state, store::kStateRegistered);
  const QString basic = Basic(slot.placeFile, slot.placeRecord);
  EXPECT_TRUE(basic.contains(",$T1二冊目")) << basic.toStdString();
  EXPECT_EQ(program->registration.listPrice, 1500);
  // The code went out without hyphens and with an upper-case check character.
  EXPECT_TRUE(QString::fromUtf8(server.requests().at(0).target).contains("978403328010X"));
}

TEST_F(RegistrationTest, FullDepthAsksEveryServiceAndCountsAuthorsByTheirCharacters) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  Serve("/wcp/details/book/isbn/", pages::UnionPage());
  Serve("/api/openurl", pages::OpenUrlAnswer(QStringLiteral("127.0.0.1:") + QString::number(server.port())));
  Serve("/books/R", pages::BooksPage());
  Serve("/opac/recordid/", pages::OpacRecordPage(server.Url("/newopac/redirect")));
  Serve("/newopac/redirect", pages::OpacRedirectPage(server.Url("/newopac/F/S?x=1")));
  Serve("/newopac/F/S", pages::OpacDetailPage());
  OpenPanelForNewBook();
  program->webLookupDepth = 3;
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  const QStringList asked = Asked();
  EXPECT_EQ(asked.first(), "sru");
  for (const char* s : {"union", "openurl", "opac"}) EXPECT_TRUE(asked.contains(QString::fromLatin1(s))) << s;
  const store::ZentorySlot slot = Slot(kNew);
  ASSERT_EQ(slot.state, store::kStateRegistered);
  const QString basic = Basic(slot.placeFile, slot.placeRecord);
  // The union catalogue's table of contents and the books page's fields join the record.
  EXPECT_TRUE(basic.contains(",$P偕成社")) << basic.toStdString();
  EXPECT_TRUE(basic.contains(",$z")) << basic.toStdString();
  // Authors count as one when fewer than four characters of the shorter name are not in the other: one author
  // written two ways is one, and a name of three characters or fewer is one with any other.
  weblookup::WebSyosiResult w;
  w.Author = {QStringLiteral("林 一"), QStringLiteral("森 二"), QStringLiteral("山田 太郎"), QStringLiteral("山田太郎")};
  weblookup::NormalizeWebResult(w, weblookup::NormalizeStyle::Counter);
  EXPECT_EQ(w.Author[0], QStringLiteral("林，一"));
  EXPECT_TRUE(w.Author[1].isEmpty());
  EXPECT_TRUE(w.Author[2].isEmpty());
  EXPECT_TRUE(w.Author[3].isEmpty());
}

TEST_F(RegistrationTest, FailedOrTimedOutLookupLeavesThePanelUsableAndWritesNothing) {
  ServeNothingFound();
  OpenPanelForNewBook();
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  script.Push(ui::Answer::No);
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, kNothingFoundCaption);
  EXPECT_FALSE(panel->Popac->isHidden());
  EXPECT_TRUE(panel->Eisbn->text().isEmpty());
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  EXPECT_EQ(Basic(f, r), QString());
  // A silent service ends in its time-out: the question again, and the panel still takes a code.
  Silent("/api/sru");
  script.Push(ui::Answer::No);
  QElapsedTimer t;
  t.start();
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_LT(t.elapsed(), 8000);
  EXPECT_EQ(script.boxes().size(), 2);
  EXPECT_FALSE(panel->Popac->isHidden());
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  EXPECT_TRUE(TodayLog().contains("Web検索エラー,201127")) << TodayLog().toStdString();
  // Yes registers an empty record, which goes on the re-registration list, and the book is lent.
  ServeNothingFound();
  script.Push(ui::Answer::Yes);
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Slot(kNew).state, store::kStateRegistered);
  EXPECT_TRUE(Basic(f, r).contains(",$T1" + kEmptyRecordTitle));
  EXPECT_TRUE(Basic(f, r).contains(",$j9784033280100,$n書誌なし図書,$$")) << Basic(f, r).toStdString();
  EXPECT_EQ(program->registration.emptyRecordFlag, 1);
  EXPECT_FALSE(Bytes("LXBASEGYO/LXI/再登録.lxi").isEmpty() && Bytes("LXBASEDAT/再登録.lxi").isEmpty());
  EXPECT_EQ(program->desk.CLBkasisiryou.size(), 1);
  // No national number: no number index entry under 0.
  EXPECT_FALSE(QFile::exists(Path("LXBASEZSX/00/00/0")));
}

// A failed write takes the registration back whole (a departure, listed in docs/ARCHITECTURE.md: a record
// without its entry data is a corrupt collection), so nothing goes on the re-registration list.
TEST_F(RegistrationTest, WriteFailingPartWayLeavesNoHalfRecordAndSaysSo) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  OpenPanelForNewBook();
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  // The holding file cannot be written: the basic record written before it is taken back.
  const QString holdingFile = Path(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(f));
  QFile::remove(holdingFile);
  QDir().mkpath(holdingFile);
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Texts(), (QStringList{kRecordNotWrittenText, kNotRegisteredLendText}));
  EXPECT_EQ(Basic(f, r), QString());
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  EXPECT_EQ(SentoryAt(f, r), 0);  // the reserved place was given back
  EXPECT_FALSE(QDir(Path("LXBASEZSX")).exists());
  EXPECT_TRUE(program->desk.CLBkasisiryou.isEmpty());
  EXPECT_TRUE(TodayLog().contains("書誌登録記録エラー,201014,200")) << TodayLog().toStdString();
  frame::WaitForLocksLetGo();  // the commit lets its locks go on the lanes after it returns
  EXPECT_EQ(QDir(Path("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
}

// A departure, listed in docs/ARCHITECTURE.md: the number is read again under its lock (ruling "Stale reads
// before the lock").
TEST_F(RegistrationTest, NumberRegisteredElsewhereMeanwhileIsNotOverwritten) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  OpenPanelForNewBook();
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  PutZentory(kNew, 3, 7, 1);  // another terminal registered the number at its own place
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Texts().value(0), kNumberTakenText);
  EXPECT_EQ(Slot(kNew).placeFile, 3);
  EXPECT_EQ(Basic(f, r), QString());
  EXPECT_EQ(SentoryAt(f, r), 0);
}

TEST_F(RegistrationTest, ReturnAndReservationPagesRegisterWithoutReturningOrReserving) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  Start();
  program->webLookupDepth = 0;
  panel = form->RegistrationPanel;
  FKey(2);
  Type(form->Ehensiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
  TypeAtFocus(QStringLiteral("9784033280100"));  // the panel's ISBN field has the focus
  EXPECT_EQ(Texts(), QStringList{kNewOnReturnText});
  EXPECT_EQ(Slot(kNew).state, store::kStateRegistered);
  EXPECT_TRUE(program->desk.CLBhensiryou.isEmpty());
  EXPECT_TRUE(form->Ehensiryoubar->text().isEmpty());
  // The record-edit lock of another terminal: No leaves the panel open with its code and writes nothing.
  PutZentory(202, -1, -1, 0);
  Type(form->Ehensiryoubar, Item10(202));
  ASSERT_TRUE(program->desk.Popac);
  ASSERT_EQ(frame::LockZnRecord(session, 202, 7, 1), 1);  // terminal 7 edits the record
  program->session.lockWait = 0;
  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(script.boxes().at(1).text, kEditLockedText);
  EXPECT_EQ(script.boxes().at(2).caption, kEditLockedCaption);
  EXPECT_FALSE(panel->Popac->isHidden());
  EXPECT_EQ(panel->Eisbn->text(), "9784033280100");
  EXPECT_EQ(Slot(202).state, store::kStateUnregistered);
  // Yes takes the lock over and registers; the lock is released afterwards.
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
  Type(panel->Eisbn, QString());
  EXPECT_FALSE(program->desk.Popac);  // an empty code closed the panel
  Type(form->Ehensiryoubar, Item10(202));
  Type(panel->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Slot(202).state, store::kStateRegistered);
  frame::WaitForLocksLetGo();  // the commit lets its locks go on the lanes after it returns
  EXPECT_EQ(QDir(Path("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
  // The reservation page registers the book and makes no reservation.
  PutZentory(203, -1, -1, 0);
  FKey(3);
  Type(form->Eyoyakuuserbar, kUser);
  Type(form->Eyoyakusiryoubar, Item10(203));
  ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
  TypeAtFocus(QStringLiteral("9784033280100"));
  EXPECT_EQ(script.boxes().last().text, kNewOnReservationText);
  EXPECT_EQ(Slot(203).state, store::kStateRegistered);
  EXPECT_FALSE(QFile::exists(Path("LXBASEDAT/YOYAKU/Y203.txt")));
  EXPECT_TRUE(form->Eyoyakusiryoubar->text().isEmpty());
}

TEST_F(RegistrationTest, PanelShopAndDatePassOnToTheDialog) {
  WriteText("LXBASEGYO/LXI/MISE.csv", "1,あおば書店,10,1,1,\r\n");
  OpenPanelForNewBook();
  ASSERT_EQ(panel->CBmise->count(), 2);
  Choose(panel->CBmise, 1);
  EXPECT_EQ(program->kobetu.mise.text, "1:あおば書店");
  EXPECT_EQ(program->kobetu.wari, "10");
  EXPECT_EQ(program->kobetu.wsiki.index, 1);
  EXPECT_EQ(form->KobetuDialog->Ewari->text(), "10");
  Retype(panel->Eukey, QStringLiteral("2024/5/1"));
  Enter(panel->Eukey);
  EXPECT_EQ(form->KobetuDialog->Eukey->text(), "2024/5/1");
  Click(panel->Btoday);
  EXPECT_EQ(program->kobetu.ukey, TodaySlashText());
  // The dialog opened from the panel copies its shop and date back when it closes.
  TKobetuDialog* kobetu = form->KobetuDialog;
  bool shown = false;
  InDialog(kobetu, [&] { Click(panel->Bkobetukan); }, [&] {
    shown = true;
    EXPECT_EQ(kobetu->Eukey->text(), TodaySlashText());
    Retype(kobetu->Eukey, QStringLiteral("2024/6/1"));
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(program->panelUkey, "2024/6/1");
}

// Another page brought to the front, by "予約確認・f4" or by its tab, closes the panel as "登録中止" does: it
// stays over no other page, and the place it reserved is given back.
TEST_F(RegistrationTest, AnotherPageClosesThePanel) {
  WriteText("LXBASEDAT/YOYAKU/Y000124.txt", "0,0\r\n1,1\r\n2,0\r\n3,0\r\n4,124\r\n5,ぐりとぐら\r\n6,0\r\n7,6\r\n");
  OpenPanelForNewBook();
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  // The panel leaves the item field with the scanned number in sight.
  const auto place = [this](const QWidget* w) { return QRect(w->mapTo(form.get(), QPoint()), w->size()); };
  EXPECT_FALSE(place(panel->Popac).intersects(place(form->Ekasisiryoubar)));
  // The user search opens in front of the window, over neither the panel nor the page.
  ClickMenuBarItem(form->UserPanels->N31);
  ASSERT_TRUE(form->UserPanels->Puskensaku->isVisible());
  EXPECT_TRUE(ui::PanelsOver(*form).isEmpty()) << ui::PanelsOver(*form).join('\n').toStdString();
  Click(form->UserPanels->LclosePus);
  FKey(4);
  EXPECT_EQ(form->PCcounter->currentIndex(), 2);
  EXPECT_TRUE(panel->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  EXPECT_TRUE(panel->Eisbn->text().isEmpty());
  ChoosePage(form->PCcounter, 0);
  // Back on the page, its item field holds no number that was neither registered nor lent.
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty()) << form->Ekasisiryoubar->text().toStdString();
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
  ChoosePage(form->PCcounter, 1);
  EXPECT_TRUE(panel->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  // F2 shows the return page and keeps the lending batch; the panel closes there too, the keys going to the
  // return page's item field.
  ChoosePage(form->PCcounter, 0);
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(123));
  ASSERT_EQ(program->desk.CLBkasisiryou.size(), 1);
  Type(form->Ekasisiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
  FKey(2);
  EXPECT_EQ(form->PCcounter->currentIndex(), 1);
  EXPECT_TRUE(panel->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  EXPECT_EQ(program->desk.CLBkasisiryou.size(), 1);
  EXPECT_TRUE(form->Ehensiryoubar->hasFocus());
  FKey(1);
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty()) << form->Ekasisiryoubar->text().toStdString();
}

// "処理中止・f8" resets the page: the open panel closes and the place it reserved is given back, so that the
// book scanned again is offered a place once more.
TEST_F(RegistrationTest, CancellingThePageGivesThePanelsPlaceBack) {
  OpenPanelForNewBook();
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  ASSERT_NE(SentoryAt(f, r), 0);
  FKey(8);
  EXPECT_TRUE(panel->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  Type(form->Ekasiuserbar, kUser);
  Type(form->Ekasisiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
  EXPECT_EQ(program->registration.placeFile * 1000 + program->registration.placeRecord, f * 1000 + r);
  Click(panel->Bsyosican);
  EXPECT_EQ(SentoryAt(f, r), 0);
}

TEST_F(RegistrationTest, PanelExitsAndRefusals) {
  OpenPanelForNewBook();
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  // "登録中止" gives the place back and leaves the book unregistered.
  Click(panel->Bsyosican);
  EXPECT_TRUE(panel->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty());
  // The cancel code closes it the same way.
  Type(form->Ekasisiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString() << form->Ekasisiryoubar->text().toStdString();
  Type(panel->Eisbn, QStringLiteral("8888888888"));
  EXPECT_FALSE(program->desk.Popac);
  EXPECT_EQ(SentoryAt(f, r), 0);
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  // "検索中止" with lending of unregistered books off registers an empty record and refuses the lend.
  Type(form->Ekasisiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac);
  program->lending.conditions.lendUnregistered = false;
  Click(panel->Bisbncan);
  EXPECT_EQ(script.boxes().last().text, kCannotLendUnregisteredText);
  EXPECT_EQ(Slot(kNew).state, store::kStateRegistered);
  EXPECT_TRUE(Basic(Slot(kNew).placeFile, Slot(kNew).placeRecord).contains("書誌なし図書//NOJAN"));
  EXPECT_TRUE(program->desk.CLBkasisiryou.isEmpty());
  // With lending of unregistered books on, the empty record is lent under its six-digit number.
  program->lending.conditions.lendUnregistered = true;
  PutZentory(202, -1, -1, 0);
  Type(form->Ekasisiryoubar, Item10(202));
  ASSERT_TRUE(program->desk.Popac);
  Click(panel->Bisbncan);
  ASSERT_EQ(program->desk.CLBkasisiryou.size(), 1);
  const QString listed = program->desk.CLBkasisiryou.lines[0].text;
  EXPECT_TRUE(listed.startsWith("000202//未登録資料（空の書誌で登録済み／再登録必要）//---")) << listed.toStdString();
  Click(form->Bkasisyori);
  for (const QChar tree : {u'A', u'B'}) EXPECT_EQ(History(tree, 2024, 6), "1,000202,20240610," + kUser + "\r\n");
  // A discarded number never opens the panel.
  Type(form->Ekasiuserbar, kUser);
  PutZentory(201, 0, 9, 4);
  Type(form->Ekasisiryoubar, Item10(201));
  EXPECT_FALSE(program->desk.Popac);
  EXPECT_EQ(script.boxes().last().text, kDiscardedItemText);
  EXPECT_EQ(Slot(201).state, store::kStateDestroyed);
}

// The start gives back the place a killed counter's open panel held on this PC, and leaves a running one's.
TEST_F(RegistrationTest, TheStartGivesBackThePlaceAKilledCountersPanelHeld) {
  StartGivesBackTheDeskPlaceOfAKilledCounter(kNew);
}

}  // namespace
}  // namespace lx::counter
