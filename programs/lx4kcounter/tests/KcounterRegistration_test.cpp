// The registration of unregistered books at the simple counter, headless on fresh roots against a server on
// 127.0.0.1 serving the outside services' pages: a book looked up at each depth, registered and lent in the
// user's batch; the no-data question answered No and Yes, a time-out; the return page; two desks at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtEndian>

#include <map>
#include <mutex>

#include "frame/HaitaLock.h"
#include "KcounterFixture.h"
#include "platform/tests/TestServer.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/TextRegistration.h"
#include "weblookup/tests/LookupServer.h"

namespace lx::kcounter {
namespace {

using platform::test::Answer;
using platform::test::HttpAnswer;
using platform::test::SeenRequest;
using platform::test::TestServer;
using testing::kUser;
using namespace lx::ui::testing;
namespace pages = lx::weblookup::test;

constexpr int kNew = 200;  // unregistered numbers
constexpr int kNew2 = 201;

class KcounterRegistrationTest : public testing::KcounterWindowTest, protected pages::LookupServer {
 protected:
  void SetUp() override {
    KcounterWindowTest::SetUp();
    PointServices();
    WriteText("LXBASEGYO/LXI/HIMOKU.csv", "1,図書費,\r\n");
    WriteText("LXBASEGYO/LXI/個別館1.csv", "$w,10\r\n$E,8\r\n$u,2024/4/1\r\n$X,1:切り捨て\r\n$e,0:切り捨て\r\n"
                                            "$Y,1:図書費\r\n$q,1:図書\r\n");
    PutZentory(kNew, -1, -1, 0);
    PutZentory(kNew2, -1, -1, 0);
  }
  void TearDown() override {
    KcounterWindowTest::TearDown();
    RestoreServices();
  }
  void ServeEverything() {
    Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
    Serve("/wcp/details/book/isbn/", pages::UnionPage());
    Serve("/api/openurl", pages::OpenUrlAnswer(QStringLiteral("127.0.0.1:") + QString::number(server.port())));
    Serve("/books/R", pages::BooksPage());
    Serve("/opac/recordid/", pages::OpacRecordPage(server.Url("/newopac/redirect")));
    Serve("/newopac/redirect", pages::OpacRedirectPage(server.Url("/newopac/F/S?x=1")));
    Serve("/newopac/F/S", pages::OpacDetailPage());
  }
  // The services asked since request `from`, each once, in the order first asked.
  QStringList Asked(qsizetype from = 0) const {
    QStringList out;
    const QList<SeenRequest> seen = server.requests();
    for (const SeenRequest& r : seen.mid(from)) {
      const QByteArray t = r.target;
      const QString s = t.startsWith("/api/sru")       ? "sru"
                        : t.startsWith("/wcp/")         ? "union"
                        : t.startsWith("/api/openurl") ? "openurl"
                        : t.startsWith("/opac/")       ? "opac"
                                                       : QString();
      if (!s.isEmpty() && !out.contains(s)) out << s;
    }
    return out;
  }
  // The lending page with the user in hand and an unregistered number scanned: the panel is open.
  void OpenPanel(int material) {
    Type(form->Ekasiuserbar, kUser);
    Type(form->Ekasisiryoubar, Item10(material));
    ASSERT_TRUE(program->desk.Popac) << Texts().join('|').toStdString();
    ASSERT_FALSE(form->Popac->isHidden());
  }
};

TEST_F(KcounterRegistrationTest, ABookLookedUpAtEachDepthIsRegisteredAndLentInTheBatch) {
  ServeEverything();
  // Depth 0 asks the national library's search alone when it finds the book; each further depth adds a service.
  const std::map<int, QStringList> asked = {{0, {"sru"}},
                                            {1, {"sru", "union"}},
                                            {2, {"sru", "union", "openurl"}},
                                            {3, {"sru", "union", "openurl", "opac"}}};
  int material = 300;
  for (const auto& [depth, services] : asked) {
    SCOPED_TRACE(depth);
    PutZentory(material, -1, -1, 0);
    Start();
    program->webLookupDepth = depth;
    const qsizetype before = server.requests().size();
    OpenPanel(material);
    EXPECT_EQ(form->Eukey->text(), "2024/4/1");  // the per-library dialog's date
    const int f = program->registration.placeFile, r = program->registration.placeRecord;
    EXPECT_EQ(SentoryAt(f, r), material);  // the place is reserved while the panel is open
    Type(form->Eisbn, QStringLiteral("978-4-03-328010-0"));
    EXPECT_TRUE(script.boxes().isEmpty()) << Texts().join('|').toStdString();
    EXPECT_EQ(Asked(before), services);
    EXPECT_TRUE(form->Popac->isHidden());
    const store::ZentorySlot slot = Slot(material);
    EXPECT_EQ(slot.state, store::kStateRegistered);
    EXPECT_EQ(slot.placeFile, f);
    EXPECT_EQ(slot.placeRecord, r);
    const QString basic = Basic(f, r);
    EXPECT_TRUE(basic.startsWith(QStringLiteral(",$v%1,$T1はらぺこあおむし").arg(material))) << basic.toStdString();
    EXPECT_TRUE(basic.contains(",$j9784033280100")) << basic.toStdString();
    // The book joined the user's loans and is lent with them.
    ASSERT_EQ(Lines(form->CLBkasisiryou).size(), 1);
    FKey(5);
    EXPECT_EQ(Record(f, r).lent, 1);
    EXPECT_EQ(Record(f, r).userId, kUser.toLongLong());
    form.reset();
    program.reset();
    ++material;
  }
  frame::WaitForLocksLetGo();  // the commit lets its locks go on the lanes after it returns
  EXPECT_EQ(QDir(Path("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
}

TEST_F(KcounterRegistrationTest, NoDataAskedNoKeepsThePanelAndYesRegistersAnEmptyRecord) {
  ServeNothingFound();
  Start();
  program->webLookupDepth = 0;
  OpenPanel(kNew);
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  script.Push(ui::Answer::No);
  Type(form->Eisbn, QStringLiteral("9784033280100"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, circulation::kNothingFoundCaption);
  EXPECT_FALSE(form->Popac->isHidden());
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  // A silent service ends in its time-out, and the question comes again.
  Silent("/api/sru");
  script.Push(ui::Answer::No);
  QElapsedTimer t;
  t.start();
  Type(form->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_LT(t.elapsed(), 8000);
  EXPECT_EQ(script.boxes().size(), 2);
  EXPECT_FALSE(form->Popac->isHidden());
  // Yes registers the empty record and lends it; the re-registration list names it.
  ServeNothingFound();
  script.Push(ui::Answer::Yes);
  Type(form->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Slot(kNew).state, store::kStateRegistered);
  EXPECT_TRUE(Basic(f, r).contains(",$T1" + circulation::kEmptyRecordTitle));
  EXPECT_FALSE(Bytes("LXBASEGYO/LXI/再登録.lxi").isEmpty() && Bytes("LXBASEDAT/再登録.lxi").isEmpty());
  EXPECT_EQ(Lines(form->CLBkasisiryou).size(), 1);
  // No national number: no number-index entry under 0.
  EXPECT_FALSE(QFile::exists(Path("LXBASEZSX/00/00/0")));
}

// A discarded number scanned at the lending page is refused and leaves the field empty, so the next scan
// is taken as it is.
TEST_F(KcounterRegistrationTest, TheScanAfterARefusedDiscardedNumberIsTaken) {
  constexpr int kDiscarded = 202;
  PutZentory(kDiscarded, -1, -1, store::kStateDestroyed);
  Start();
  Type(form->Ekasiuserbar, kUser);
  TypeKeys(form->Ekasisiryoubar, Item10(kDiscarded));
  EXPECT_EQ(Texts(), QStringList({circulation::kDiscardedItemText}));
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty());
  script.Clear();
  TypeKeys(form->Ekasisiryoubar, Item10(1));
  EXPECT_TRUE(Texts().isEmpty()) << Texts().join('|').toStdString();
  EXPECT_EQ(Lines(form->CLBkasisiryou).size(), 1);
}

// A refused number inside a countdown leaves it running: the batch is committed and the user cleared 25 ticks
// ("５秒") after the user scan, however many items were scanned since.
TEST_F(KcounterRegistrationTest, ARefusedNumberLeavesThePrivacyCountdownRunning) {
  constexpr int kDiscarded = 202;
  PutZentory(kDiscarded, -1, -1, store::kStateDestroyed);
  WriteText("LXBASEGYO/KASIDASI/KASIENV.csv", "17,1\r\n");
  Start();
  const auto ticks = [&](int n) {
    for (int t = 0; t < n; ++t) form->TcheckerTimer();
  };
  Type(form->Ekasiuserbar, kUser);
  ticks(5);
  Type(form->Ekasisiryoubar, Item10(1));
  ticks(5);
  TypeKeys(form->Ekasisiryoubar, Item10(kDiscarded));
  ASSERT_EQ(Texts(), QStringList({circulation::kDiscardedItemText}));
  ticks(5);
  Type(form->Ekasisiryoubar, Item10(2));
  ticks(9);
  ASSERT_EQ(Lines(form->CLBkasisiryou).size(), 2);
  EXPECT_EQ(form->Lkasiuserinfo->text(), "2年3組15席・山田　花子");
  EXPECT_FALSE(Exists("LXBASEDAT/KASIDASI/KASI_0"));
  ticks(1);
  ASSERT_TRUE(Exists("LXBASEDAT/KASIDASI/KASI_0"));
  EXPECT_EQ(Record(0, 3).lent, 1);
  EXPECT_EQ(Record(0, 4).lent, 1);
  EXPECT_TRUE(form->Lkasiuserinfo->text().isEmpty());
  EXPECT_TRUE(form->Ekasiuserbar->text().isEmpty());
}

// The other page brought to the front, by its tab or its function key, closes the panel as "登録中止" does: it
// lies over no other page, its place is given back, and the page left keeps no number in its item field.
TEST_F(KcounterRegistrationTest, AnotherPageClosesThePanel) {
  Start();
  OpenPanel(kNew);
  // The code is scanned next: the keys go into the panel's ISBN field, not back into the item field.
  EXPECT_TRUE(form->Eisbn->hasFocus());
  const int f = program->registration.placeFile, r = program->registration.placeRecord;
  ASSERT_EQ(SentoryAt(f, r), kNew);
  ChoosePage(form->PCcounter, 1);
  EXPECT_TRUE(form->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  FKey(1);
  EXPECT_TRUE(form->Ekasisiryoubar->text().isEmpty()) << form->Ekasisiryoubar->text().toStdString();
  OpenPanel(kNew);
  EXPECT_EQ(SentoryAt(f, r), kNew);
  FKey(2);
  EXPECT_TRUE(form->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
  EXPECT_EQ(Slot(kNew).state, store::kStateUnregistered);
  Type(form->Ehensiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac);
  EXPECT_TRUE(form->Eisbn->hasFocus());
  FKey(1);
  EXPECT_TRUE(form->Popac->isHidden());
  EXPECT_EQ(SentoryAt(f, r), 0);
}

TEST_F(KcounterRegistrationTest, OnTheReturnPageTheBookIsRegisteredAndNotReturned) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  Start();
  program->webLookupDepth = 0;
  FKey(2);
  Type(form->Ehensiryoubar, Item10(kNew));
  ASSERT_TRUE(program->desk.Popac);
  Type(form->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Texts(), QStringList({circulation::kNewOnReturnText}));
  EXPECT_EQ(Slot(kNew).state, store::kStateRegistered);
  EXPECT_TRUE(Lines(form->CLBhensiryou).isEmpty());
  // "検索中止" registers an empty record without a lookup.
  Type(form->Ehensiryoubar, Item10(kNew2));
  Click(form->Bisbncan);
  EXPECT_EQ(Texts().value(1), circulation::kNewOnReturnText + circulation::kEmptyRecordNote);
  EXPECT_TRUE(Basic(Slot(kNew2).placeFile, Slot(kNew2).placeRecord).contains("書誌なし図書//NOJAN"));
}

// A record that cannot be written is logged under the simple counter's own codes, with the write's status.
TEST_F(KcounterRegistrationTest, AFailedRecordWriteIsLoggedUnderTheSimpleCountersCodes) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  Start();
  program->webLookupDepth = 0;
  OpenPanel(kNew);
  const QString holdingFile = Path(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(program->registration.placeFile));
  QFile::remove(holdingFile);
  QDir().mkpath(holdingFile);
  Type(form->Eisbn, QStringLiteral("9784033280100"));
  EXPECT_EQ(Texts().value(0), circulation::kRecordNotWrittenText);
  const QString log = Text(QStringLiteral("LXBASEGYO/LXLGS/") + platform::Today().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains("書誌登録記録エラー,602014,-1")) << log.toStdString();
  EXPECT_FALSE(log.contains("201014")) << log.toStdString();
}

TEST_F(KcounterRegistrationTest, TwoDesksRegisteringAtOnceGetDifferentPlaces) {
  Serve("/api/sru", pages::SruAnswer({pages::DcndlRecord()}));
  Start();
  OpenPanel(kNew);
  // A second desk (another terminal on the same data) opens its panel while the first is open.
  CKcounter other;
  other.session.terminalNumber = 2;
  other.session.lockMode = 3;
  other.session.lockWait = 2;
  other.desk.scan.currentMaterialNumber = kNew2;
  QStringList messages;
  ASSERT_EQ(circulation::OpenDeskRegistration(other, messages), 1) << messages.join('|').toStdString();
  const int f1 = program->registration.placeFile, r1 = program->registration.placeRecord;
  const int f2 = other.registration.placeFile, r2 = other.registration.placeRecord;
  EXPECT_NE(f1 * 1000 + r1, f2 * 1000 + r2);
  EXPECT_EQ(SentoryAt(f1, r1), kNew);
  EXPECT_EQ(SentoryAt(f2, r2), kNew2);
  // Both register: each book at its own place.
  Type(form->Eisbn, QStringLiteral("9784033280100"));
  circulation::RegistrationAsker quiet;
  quiet.tell = [](const QString&) {};
  quiet.ask = [](const QString&, const QString&) { return true; };
  EXPECT_EQ(circulation::RegisterLookedUpBook(other, QStringLiteral("9784033280100"), quiet).stored,
            store::kTextRegistered);
  EXPECT_EQ(Slot(kNew).placeRecord, r1);
  EXPECT_EQ(Slot(kNew2).placeRecord, r2);
  EXPECT_EQ(Slot(kNew2).placeFile, f2);
}

// The start gives back the place a killed counter's open panel held on this PC, and leaves a running one's.
TEST_F(KcounterRegistrationTest, TheStartGivesBackThePlaceAKilledCountersPanelHeld) {
  StartGivesBackTheDeskPlaceOfAKilledCounter(kNew);
}

}  // namespace
}  // namespace lx::kcounter
