// The correction dialog's web lookup against a server on 127.0.0.1: range 0 with one hit, range 3 with
// several hits and a choice, and the simple edition's OpenURL step with a books page cut short.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <memory>

#include "U_ikkatu.h"
#include "U_kobetu.h"
#include "frame/TanmatuSettings.h"
#include "platform/tests/TestServer.h"
#include "tests/IkkatuFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "weblookup/tests/Pages.h"

namespace lx::ikkatu {
namespace {

using namespace lx::ikkatu::testing;
namespace web = lx::weblookup::test;

class IkkatuLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    PutLines("\\LXBASEGYO\\LXI\\school.txt", {"0,123", "1,テスト小学校"});
    PutLines(frame::kTanmatuSettingsPath, {"0,0", "56,0"});
    PutCodeTables();
    session = LockedSession();
    AddItem(session, 123, 0, 122, Basic(123, "古い題名"), Holding(123));
    for (const char* name : {"LX_WEB_NDLSEARCH", "LX_WEB_UNION", "LX_WEB_OPAC"})
      qputenv(name, server.Url("/").toLocal8Bit());
  }
  void TearDown() override {
    for (const char* name : {"LX_WEB_NDLSEARCH", "LX_WEB_UNION", "LX_WEB_OPAC"}) qunsetenv(name);
  }
  void Range(int range) {
    PutLines("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,0,5", "4,1,7,1,1,0,0,2,6", QStringLiteral("6,%1").arg(range), "7,1", "9,1"});
  }
  // The program and its window made on the settings written so far; material 123 opened in the correction
  // dialog from the menu, `isbn` looked up by Enter and saved.
  TKobetuDialog* LookUpAndSave(const char* isbn) {
    program = std::make_unique<CIkkatu>();
    form = std::make_unique<TMainForm>(*program);
    form->show();
    ui::testing::Activate(form.get());
    TKobetuDialog* d = form->KobetuDialog;
    ui::testing::WhenShown(d, [d, isbn] {
      ui::testing::Scan(d->Eznum, "123");
      ui::testing::Scan(d->Ejan, isbn);
      ui::testing::Click(d->Btouroku);
    });
    ui::testing::ChooseMenu(form->N10);
    return d;
  }
  int Asked(const char* part) const {
    int n = 0;
    for (const platform::test::SeenRequest& r : server.requests())
      if (r.target.contains(part)) ++n;
    return n;
  }
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  int records = 1;
  platform::test::TestServer server{[this](const platform::test::SeenRequest& r) {
    platform::test::Answer a;
    if (r.target.contains("api/sru")) {
      QList<QString> list;
      for (int i = 0; i < records; ++i) list << web::DcndlRecord(i == 0 ? QStringLiteral("はらぺこあおむし") : QStringLiteral("ちいさなくも"));
      a.raw = platform::test::HttpAnswer(200, web::SruAnswer(list).toUtf8(), "Content-Type: text/xml\r\n");
    } else if (r.target.contains("api/openurl")) {
      a.raw = platform::test::HttpAnswer(200, web::OpenUrlAnswer(server.Url("/").mid(7).chopped(1)).toUtf8());
    } else if (r.target.contains("books/R")) {
      a.raw = platform::test::HttpAnswer(200, QStringLiteral("<html>詳細情報 だけ</html>").toUtf8());
    } else {
      a.raw = platform::test::HttpAnswer(404, "not found");
    }
    return a;
  }};
  std::unique_ptr<CIkkatu> program;
  std::unique_ptr<TMainForm> form;  // made after the program, so closed before it
};

TEST_F(IkkatuLookup, RangeZeroWithOneHitAsksOnlyTheSruSearch) {
  Range(0);
  TKobetuDialog* d = LookUpAndSave("978-4-03-328010-x");
  EXPECT_EQ(Asked("api/sru"), 1);
  EXPECT_EQ(server.requests().size(), 1);
  EXPECT_TRUE(server.requests().at(0).target.contains("isbn=978403328010X")) << server.requests().at(0).target.toStdString();
  EXPECT_EQ(d->Lrt1->text(), "◎");
  EXPECT_EQ(program->kobetuResult, 1);
  EXPECT_TRUE(StoredHolding(0, 122).contains(",$Tはらぺこあおむし")) << StoredHolding(0, 122).toStdString();
}

TEST_F(IkkatuLookup, RangeThreeWithSeveralHitsAndTheSecondChosen) {
  Range(3);
  records = 2;
  PutLines(frame::kTanmatuSettingsPath, {"0,0", "52,1"});
  CIkkatu program;
  TMainForm form(program);
  form.show();
  ui::testing::Activate(&form);
  TKobetuDialog* d = form.KobetuDialog;
  bool panelShown = false;
  ui::testing::WhenShown(d, [d, &panelShown] {
    ui::testing::Scan(d->Eznum, "123");
    ui::testing::Scan(d->Ejan, "9784033280100");
    panelShown = d->Pndllist->isVisibleTo(d);
    ui::testing::Click(d->BndlOK[1]);
    ui::testing::Click(d->Btouroku);
  });
  ui::testing::ChooseMenu(form.N10);
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(Asked("api/sru"), 1);
  EXPECT_GE(Asked("details/book/isbn"), 1);
  EXPECT_GE(Asked("api/openurl"), 1);
  EXPECT_EQ(d->Lrt1->text(), "◎");
  EXPECT_TRUE(StoredBasic(0, 122).contains(",$T1ちいさなくも")) << StoredBasic(0, 122).toStdString();
}

TEST_F(IkkatuLookup, TheOpenUrlStepOfABooksPageWithoutItsDetailShowsNoMessage) {
  // Range 2 asks the OpenURL step after one SRU hit; its books page lacks "本文ここまで": the step fails
  // quietly with its mark, as in the simple edition (the counter's own step would say "書誌本文が見つかりません！").
  Range(2);
  TKobetuDialog* d = LookUpAndSave("9784033280100");
  EXPECT_EQ(Asked("api/openurl"), 1);
  EXPECT_EQ(Asked("books/R100000002-I000012345678-00"), 1);
  EXPECT_EQ(d->Lrt1->text(), "◎");
  EXPECT_EQ(d->Lrt3->text(), "×");
  EXPECT_FALSE(script.boxTexts().join('|').contains(QStringLiteral("書誌本文が見つかりません"))) << script.boxTexts().join('|').toStdString();
  EXPECT_TRUE(StoredHolding(0, 122).contains(",$Tはらぺこあおむし")) << StoredHolding(0, 122).toStdString();
}

}  // namespace
}  // namespace lx::ikkatu
