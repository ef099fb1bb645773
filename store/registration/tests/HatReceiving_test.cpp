/*
 * Loads queued orders, one comma-separated line each, onto the registration form, and records a
 * received order by appending a line to hatdate.txt. The form links the two steps: loading sets
 * the order number and date that the receipt line later repeats, together with the shop, budget
 * item and material kind chosen there. Appending needs the lock named hatdata and gives up with
 * -999 while another holder has it.
 */
#include "store/registration/HatReceiving.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/TestRoots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

// Entries read "code:name" and each stands at the index equal to its code, which lets a test
// choose by code with Select.
lx::store::RegistrationForm FormWithLists() {
  lx::store::RegistrationForm form;
  form.CBmise.items = QStringList{QStringLiteral("0:書店未設定"), QStringLiteral("1:A書店"), QStringLiteral("2:B書店"),
                                  QStringLiteral("3:C書店")};
  form.CBhimoku.items = QStringList{QStringLiteral("0:未設定"), QStringLiteral("1:図書費")};
  form.CBsiryou.items = QStringList{QStringLiteral("0:未設定"), QStringLiteral("1:一般書"), QStringLiteral("2:絵本")};
  return form;
}

TEST(HatReceiving, OrdersGoOntoTheFormOneAfterAnother) {
  QStringList queue{
      QStringLiteral("0011,9784834000829,3,はらぺこあおむし,,エリック・カール,偕成社,1976,1200,1,2,E,20123456,2016/09/01,2016/09/20"),
      QStringLiteral("0012,978,1,題,,著者,出版,2000,100,1,1,913,1"),
      QStringLiteral("0013,978,1,too,few")};
  lx::store::RegistrationForm form = FormWithLists();
  form.Eszei = QStringLiteral("10");
  // With 0 the first order is loaded; each later call with 1 moves one order on. So the calls
  // below meet 0012, then 0013 with too few fields (-2), then the end of the queue (-1).
  ASSERT_EQ(lx::store::LoadHatEntry(queue, 0, form), 0);
  EXPECT_EQ(form.Eteika, QStringLiteral("1200"));
  EXPECT_EQ(form.Ekprice, QStringLiteral("1200"));
  // The order's price 1200 serves as list and purchase price; the 10 percent entered beforehand
  // makes the taxed price 1320.
  EXPECT_EQ(form.Ezprice, QStringLiteral("1320"));
  EXPECT_EQ(form.Lhatnum, QStringLiteral("0011"));
  EXPECT_EQ(form.Ejan, QStringLiteral("9784834000829"));
  EXPECT_EQ(form.Eisbn, QStringLiteral("9784834000829"));
  EXPECT_EQ(form.CBmise.text, QStringLiteral("3:C書店"));  // code 3: the fourth item
  EXPECT_EQ(form.EwriterN, QStringLiteral("エリック・カール"));
  EXPECT_EQ(form.CBsiryou.text, QStringLiteral("2:絵本"));
  EXPECT_EQ(form.Ebunrui, QStringLiteral("E"));
  EXPECT_EQ(form.Ebunrui2, QStringLiteral("E"));
  EXPECT_EQ(form.Ezenkoku, QStringLiteral("20123456"));
  EXPECT_EQ(form.Lhatdate, QStringLiteral("2016/09/01"));
  EXPECT_EQ(form.Lukedate, QStringLiteral("2016/09/20"));
  // Exactly 13 fields: loaded, with empty dates.
  ASSERT_EQ(lx::store::LoadHatEntry(queue, 1, form), 0);
  EXPECT_EQ(form.Lhatnum, QStringLiteral("0012"));
  EXPECT_EQ(form.Lhatdate, QString());
  // Too few fields: the form is left as it was.
  EXPECT_EQ(lx::store::LoadHatEntry(queue, 1, form), -2);
  EXPECT_EQ(form.Lhatnum, QStringLiteral("0012"));
  EXPECT_EQ(lx::store::LoadHatEntry(queue, 1, form), -1);
}

TEST(HatReceiving, ReceiptLinesAreAppendedWhole) {
  lx::platform::TestRoots roots;
  lx::platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
  lx::frame::Session session;
  session.terminalNumber = 1;
  session.lockWait = 1;
  session.lockMode = 1;
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  const QString file = roots.data() + QStringLiteral("/LXBASEDAT/Hat/hatdate.txt");
  regtest::WriteBytes(file, "0010,2016/08/01,2016/08/20");  // lx4hat's line, without a final line break
  lx::store::RegistrationForm form = FormWithLists();
  form.Lhatnum = QStringLiteral("0011");
  form.Lhatdate = QStringLiteral("2016/09/01");
  // The receipt line takes its received date from this control, hence 2016/09/21 and not the test
  // clock's day in 2026.
  form.Eukey = QStringLiteral("2016/09/21");
  form.CBmise.Select(1);
  form.CBhimoku.Select(1);
  form.CBsiryou.Select(2);
  ASSERT_EQ(lx::store::MarkHatReceived(session, form), 0);
  // 2:受入済み,1:A書店,1:図書費,2:絵本 in CP932.
  EXPECT_EQ(regtest::ReadBytes(file),
            QByteArray("0010,2016/08/01,2016/08/20\r\n0011,2016/09/01,2016/09/21,2:\x8e\xf3\x93\xfc\x8d\xcf\x82\xdd,"
                       "1:A\x8f\x91\x93\x58,1:\x90\x7d\x8f\x91\x94\xef,2:\x8a\x47\x96\x7b\r\n"));
  regtest::HoldLock(roots.data(), QStringLiteral("hatdata"));  // the order files' one lock
  EXPECT_EQ(lx::store::MarkHatReceived(session, form), -999);
  lx::platform::ClearTestClock();
}

}  // namespace
