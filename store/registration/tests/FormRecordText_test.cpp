/*
 * Checks the way between the registration form's controls and its two record texts, the basic one
 * in Mbsyosi and the holding one in Mlsyosi. The build calls clean what was typed, put it back
 * into the controls and write it as fields that open with ",$" and a letter, closed by ",$$". The
 * show calls read such texts back onto a form. Where a test builds or shows both texts, the basic
 * one goes first and the same EntryState passes through both calls.
 */
#include "store/registration/FormRecordText.h"

#include <gtest/gtest.h>

namespace {

using lx::store::EntryState;
using lx::store::EntryValues;
using lx::store::RegistrationForm;

// Both texts and the state, copied out after one build. The EntryValues are dropped, so a test
// that checks them calls the builders itself.
struct Built {
  QString basic, holding;
  EntryState state;
};

// The form comes in by reference because building changes it: cleaned values, the taxed price and
// the size labels land in its controls, where tests read them after this call.
Built Build(RegistrationForm& form) {
  Built b;
  EntryValues values;
  // Starting at 10, the class that leaves a record provisional, shows that the 0 expected for an
  // emptied classification was written by a builder and is no leftover.
  b.state.ndcClass = 10;
  lx::store::BuildBsyosiFromForm(form, b.state, values);
  lx::store::BuildLsyosiFromForm(form, b.state, values);
  b.basic = form.Mbsyosi;
  b.holding = form.Mlsyosi;
  return b;
}

TEST(FormRecordText, AnEmptyFormGivesTheNumberAndZeroPrices) {
  RegistrationForm form;
  form.Eznum = QStringLiteral("123");
  const Built b = Build(form);
  EXPECT_EQ(b.basic, QStringLiteral(",$v123,$$"));
  EXPECT_EQ(b.holding, QStringLiteral(",$v123,$c0,$d0,$$"));
  // ",$v123" is 6 units and ",$$" another 3, so the size is 9; the second label shows twice that,
  // 18.
  EXPECT_EQ(form.Lkihonsize, QStringLiteral("9"));
  EXPECT_EQ(form.Lkihonsize2, QStringLiteral("18"));
  EXPECT_EQ(b.state.provisional, 1);  // no class, no budget item, no acceptance date
}

// The simple edition shows twice the holding text's units counted up to 2048; the full program the whole.
TEST(FormRecordText, TheSimpleEditionCountsTheHoldingSizeUpTo2048Units) {
  RegistrationForm form;
  form.Eznum = QStringLiteral("123");
  // 3000 units in one control take the holding text past 2048, so the simple edition shows 2 x
  // 2048 = 4096. A shorter text would give the same number from both builders and prove nothing.
  form.Etuika = QString(3000, QChar(0x3042));
  EntryState state;
  EntryValues values;
  lx::store::BuildLsyosiFromFormSimple(form, state, values);
  EXPECT_EQ(form.Lkobetusize2, QStringLiteral("4096"));
  lx::store::BuildLsyosiFromForm(form, state, values);
  EXPECT_EQ(form.Lkobetusize2, QString::number(2 * form.Mlsyosi.size()));
}

// A control that held only what cleaning removes (commas and spaces in a code, stray NULs) writes its field
// empty; an empty control writes none.
TEST(FormRecordText, AValueThatCleansToNothingWritesAnEmptyField) {
  RegistrationForm form;
  form.Eznum = QStringLiteral("7");
  form.Epage = QStringLiteral(" , ");
  form.Eisbn = QStringLiteral(" ");
  form.Ekanren = QString(QChar(u'\0'));
  form.Ebunrui = QStringLiteral(",");
  form.Ekprice = QStringLiteral(",");
  form.CBmise.text = QString(QChar(u'\0'));
  const Built b = Build(form);
  EXPECT_EQ(b.basic, QStringLiteral(",$v7,$g,$i,$m,$b,$$"));  // no JAN code from the emptied ISBN
  EXPECT_EQ(form.Epage, QString());
  EXPECT_EQ(form.Eisbn, QString());
  EXPECT_EQ(b.state.ndcClass, 0);
  // The price control held just a comma, so $c is written empty, unlike the $c0 of an untouched
  // control; $d still gets 0.
  EXPECT_EQ(b.holding, QStringLiteral(",$v7,$M,$c,$d0,$$"));  // the classification was emptied
  EXPECT_EQ(b.state.purchasePrice, 0);
}

TEST(FormRecordText, TypedValuesAreCleanedPutBackAndCopied) {
  RegistrationForm form;
  form.Eznum = QStringLiteral("5");
  // The half-width blank and comma come back full-width. A half-width comma also opens each field
  // of the record text, so a typed one must not stay in a value.
  form.EbookN = QStringLiteral("はらぺこ あおむし,改訂");
  // The blank is dropped with nothing in its place, which joins 4 and 8340. Taking out the hyphens
  // as well gives the 13 digits of the JAN code.
  form.Eisbn = QStringLiteral("978-4 8340-0082-9");
  // The name is cut at the double bar: the left part stays in EpubN and becomes $P, the right part
  // moves to EpubYomi and becomes $V.
  form.EpubN = QStringLiteral("偕成社‖カイセイシャ");
  form.Ekprice = QStringLiteral("1,080");
  form.CBzyoseki = 2;
  EntryState state;
  EntryValues values;
  lx::store::BuildBsyosiFromForm(form, state, values);
  EXPECT_EQ(form.EbookN, QStringLiteral("はらぺこ　あおむし，改訂"));
  EXPECT_EQ(form.Eisbn, QStringLiteral("978-48340-0082-9"));
  EXPECT_EQ(form.EpubN, QStringLiteral("偕成社"));
  EXPECT_EQ(form.EpubYomi, QStringLiteral("カイセイシャ"));
  EXPECT_EQ(form.Ljan, QStringLiteral("9784834000829"));
  EXPECT_EQ(values.title, form.EbookN);
  EXPECT_EQ(values.publisherReading, QStringLiteral("カイセイシャ"));
  EXPECT_EQ(form.Mbsyosi, QStringLiteral(",$v5,$U2,$T1はらぺこ　あおむし，改訂,$P偕成社,$Vカイセイシャ"
                                         ",$i978-48340-0082-9,$j9784834000829,$$"));
  // No tax rate is entered, so $d repeats the purchase price: "1,080" is read as 1080 and written
  // to both fields.
  lx::store::BuildLsyosiFromForm(form, state, values);
  EXPECT_EQ(state.withdrawnCode, 2);
  EXPECT_EQ(state.purchasePrice, 1080);
  EXPECT_EQ(form.Mlsyosi, QStringLiteral(",$v5,$U2,$c1080,$d1080,$i978-48340-0082-9,$Tはらぺこ　あおむし，改訂,$$"));
}

TEST(FormRecordText, ClassificationAndProvisionalFlag) {
  // A filled bunrui2 decides the class over bunrui: K913 alone gives 10, but with K4 beside it 4.
  // A leading E counts as 726.6 and so gives 7. An empty basicField means that the basic text is
  // not checked for that case.
  struct Case {
    QString bunrui, bunrui2;
    int ndc;
    QString basicField;
  } cases[] = {
      {QStringLiteral("E"), QString(), 7, QStringLiteral(",$bE726.6")},
      {QStringLiteral("E123"), QString(), 7, QStringLiteral(",$bE726.6")},
      {QStringLiteral("K913"), QString(), 10, QStringLiteral(",$bK913")},
      {QStringLiteral("K913"), QStringLiteral("K4"), 4, QStringLiteral(",$bK913")},
      {QStringLiteral("913.6"), QString(), 9, QStringLiteral(",$b913.6")},
      {QStringLiteral("45"), QString(), 0, QStringLiteral(",$b45")},
      {QStringLiteral("A12"), QString(), 0, QStringLiteral(",$bA12")},
      {QStringLiteral("9130"), QString(), 10, QStringLiteral(",$b9130")},  // no main class in 0..9
      {QString(), QStringLiteral("E"), 7, QString()},
      {QString(), QStringLiteral("493"), 4, QString()},
  };
  for (const Case& c : cases) {
    RegistrationForm form;
    form.Eznum = QStringLiteral("1");
    form.Ebunrui = c.bunrui;
    form.Ebunrui2 = c.bunrui2;
    // With a budget item and an acceptance date present, the class alone decides the provisional
    // flag: 10 sets it, the other classes leave it at 0.
    form.CBhimoku.text = QStringLiteral("1:図書費");
    form.Eukey = QStringLiteral("2016/4/1");
    const Built b = Build(form);
    EXPECT_EQ(b.state.ndcClass, c.ndc) << c.bunrui.toStdString() << "/" << c.bunrui2.toStdString();
    // The ",$" of the following field is part of the search, so a longer value such as $b913.65
    // could not pass for $b913.6.
    if (!c.basicField.isEmpty()) {
      EXPECT_TRUE(b.basic.contains(c.basicField + QStringLiteral(",$")));
    }
    EXPECT_EQ(b.state.provisional, c.ndc == 10 ? 1 : 0);
  }
  // The holding record keeps the classification as typed.
  RegistrationForm form;
  form.Eznum = QStringLiteral("1");
  form.Ebunrui = QStringLiteral("E");
  EXPECT_TRUE(Build(form).holding.startsWith(QStringLiteral(",$v1,$bE,$c0")));
}

TEST(FormRecordText, AcceptanceDatesAndSchoolYears) {
  struct Case {
    const char* text;
    int schoolYear;
  } cases[] = {
      {"2016/3/31", 2015}, {"20160401", 2016}, {"2016.04.01", 2016}, {"1949/4/1", 0}, {"19490401", 1949},
      {"2016//1", 0},      {"2016/13/1", 0},   {"2016/4", 0},        {"2016041", 0},  {"2101/4/1", 0},
  };
  // The school year begins on 1 April, so 2016/3/31 belongs to 2015 and 20160401 to 2016. A result
  // of 0 means that no date was accepted: a part is missing, the month is 13, or the digits are
  // seven instead of eight.
  for (const Case& c : cases) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(lx::store::ParseAcceptDate(QString::fromLatin1(c.text), &y, &m, &d), c.schoolYear) << c.text;
  }
}

TEST(FormRecordText, TaxedPriceFromThePurchasePrice) {
  for (const auto& [zsiki, want] : {std::pair{QString(), QStringLiteral("1080")},
                                    std::pair{QStringLiteral("1:四捨五入"), QStringLiteral("1080")}}) {
    RegistrationForm form;
    form.Eznum = QStringLiteral("1");
    form.Ekprice = QStringLiteral("1000");
    form.Eszei = QStringLiteral("8");
    form.CBzsiki.text = zsiki;
    Build(form);
    EXPECT_EQ(form.Ezprice, want);
  }
  RegistrationForm form;
  form.Eznum = QStringLiteral("1");
  form.Ekprice = QStringLiteral("995");
  form.Eszei = QStringLiteral("8");
  Build(form);
  EXPECT_EQ(form.Ezprice, QStringLiteral("1074"));  // 1074.6 truncated
  // The build before this one filled in 1074; clearing it lets the next build work out the price
  // anew with the rounding rule.
  form.Ezprice.clear();
  form.CBzsiki.text = QStringLiteral("1:四捨五入");
  Build(form);
  EXPECT_EQ(form.Ezprice, QStringLiteral("1075"));
}

TEST(FormRecordText, StoredRecordsComeBackOntoAnEmptiedForm) {
  RegistrationForm form;
  EntryState state;
  EntryValues values;
  // The text has a part ahead of its first field and a line break after the terminator; neither
  // keeps the fields between them from being read.
  form.Mbsyosi = QStringLiteral(
      "0000/0000,$v7,$T1吾輩は猫である,$A夏目/ナツメ_ソウセキ,$A2森,$a2モリ,$KA,$KB,$S,$b913,$b726.6,$n注記 NDL再検索"
      ",$m分類キーワード:猫//,$Dひとつ\r\nふたつ,$L123,$$\r\n");
  lx::store::ShowBsyosiOnForm(form, state, values);
  EXPECT_EQ(form.EbookN, QStringLiteral("吾輩は猫である"));
  EXPECT_EQ(form.EwriterN, QStringLiteral("夏目"));
  // The first author's field holds name and reading in one, parted by a slash, and the underscore
  // in the reading shows as a blank. The second author has a field for each, $A2 and $a2.
  EXPECT_EQ(form.EwriterY, QStringLiteral("ナツメ ソウセキ"));
  EXPECT_EQ(form.Ewriter2N, QStringLiteral("森"));
  EXPECT_EQ(form.Ewriter2Y, QStringLiteral("モリ"));
  // $K occurs twice; the values are joined with a full-width slash instead of the later one
  // replacing the earlier.
  EXPECT_EQ(form.EkenmeiN, QStringLiteral("A／B"));
  EXPECT_EQ(form.EsrN, QString());
  EXPECT_EQ(form.Ebunrui, QStringLiteral("913"));
  // The second $b goes to the holding classification, where 726.6 gets its E back. The first, 913,
  // is shown unchanged.
  EXPECT_EQ(form.Ebunrui2, QStringLiteral("E726.6"));
  EXPECT_EQ(form.Mtyuuki, QStringLiteral("ひとつ\r\nふたつ"));
  EXPECT_EQ(state.researchMark, 4);
  EXPECT_EQ(state.forthcomingMark, 0);
  EXPECT_EQ(values.classKeywords, QStringLiteral("猫"));

  // A text without the terminator loses its last field.
  RegistrationForm cut;
  // A field ends where the next ",$" begins: $S closes the title, but nothing closes $S itself.
  cut.Mbsyosi = QStringLiteral(",$T1本,$S叢書");
  lx::store::ShowBsyosiOnForm(cut, state, values);
  EXPECT_EQ(cut.EbookN, QStringLiteral("本"));
  EXPECT_EQ(cut.EsrN, QString());
}

TEST(FormRecordText, HoldingRecordAndTheSlotStateComeBack) {
  RegistrationForm form;
  form.CBmise.text = QStringLiteral("1:A書店");
  form.CBsiryou.items = QStringList{QStringLiteral("0:なし"), QStringLiteral("1:一般書")};
  form.Mlsyosi = QStringLiteral(",$v7,$q1:一般書,$b726.6,$M,$w10,$E8,$X2:四捨五入,$e5,$G0012,$L99,$$");
  EntryState state;
  // These three values are not in the text. They reach the form from the state alone, as the
  // withdrawal choice, the provisional panel and the "20:閲覧" entry.
  state.withdrawnState = 2;
  state.provisional = 1;
  state.webLevel = 20;
  const lx::store::ShownRates rates = lx::store::ShowLsyosiOnForm(form, state);
  EXPECT_EQ(form.SBhelpPanel1, QStringLiteral("仮登録"));
  EXPECT_EQ(form.CBzyoseki, 2);
  EXPECT_EQ(form.CBsyozou.text, QStringLiteral("20:閲覧"));
  EXPECT_EQ(form.CBsiryou.itemIndex, 1);
  EXPECT_EQ(form.Ebunrui2, QStringLiteral("E726.6"));
  EXPECT_EQ(form.CBmise.text, QString());  // an empty field empties its list
  EXPECT_EQ(form.CBwsiki.itemIndex, 2);
  EXPECT_EQ(form.CBzsiki.itemIndex, 0);
  EXPECT_EQ(form.Egenbo, QStringLiteral("0012"));
  EXPECT_EQ(form.Ezenkoku, QStringLiteral("99"));
  EXPECT_EQ(rates.discountRate, 10);
  EXPECT_EQ(rates.taxRate, 8);
  // Registering the missing material again writes its state.
  form.Eznum = QStringLiteral("7");
  // Build starts with a fresh EntryState, so the 2 can only come from CBzyoseki, where the show
  // call put it.
  EXPECT_TRUE(Build(form).basic.startsWith(QStringLiteral(",$v7,$U2")));
}

TEST(FormRecordText, RoundTripFormRecordForm) {
  RegistrationForm form;
  form.Eznum = QStringLiteral("42");
  form.EbookN = QStringLiteral("ぐりとぐら");
  form.EbookY = QStringLiteral("グリ　ト　グラ");
  form.EwriterN = QStringLiteral("なかがわ　りえこ");
  form.Ewriter2N = QStringLiteral("おおむら　ゆりこ");
  form.EkenmeiN = QStringLiteral("絵本");
  form.Ebunrui = QStringLiteral("913");
  form.Eisbn = QStringLiteral("978-4-8340-0082-9");
  form.Ezenkoku = QStringLiteral("20123456");
  form.Mnaiyou = QStringLiteral("のねずみの\r\nおはなし");
  form.CBmise.text = QStringLiteral("1:A書店");
  form.CBhimoku.text = QStringLiteral("1:図書費");
  form.Eukey = QStringLiteral("2016/09/21");
  form.Ekprice = QStringLiteral("900");
  form.Eszei = QStringLiteral("8");
  form.Egenbo = QStringLiteral("A-1");
  // Building rewrites the form's controls, so the comparison needs a copy taken beforehand.
  const RegistrationForm typed = form;
  Build(form);
  RegistrationForm shown;
  EntryState state;
  EntryValues values;
  shown.Mbsyosi = form.Mbsyosi;
  shown.Mlsyosi = form.Mlsyosi;
  lx::store::ShowBsyosiOnForm(shown, state, values);
  lx::store::ShowLsyosiOnForm(shown, state);
  EXPECT_EQ(shown.EbookN, typed.EbookN);
  EXPECT_EQ(shown.EwriterN, QStringLiteral("なかがわ りえこ"));  // the full-width space shows as a blank
  EXPECT_EQ(shown.Ewriter2N, QStringLiteral("おおむら ゆりこ"));
  EXPECT_EQ(shown.EkenmeiN, typed.EkenmeiN);
  EXPECT_EQ(shown.Ebunrui, typed.Ebunrui);
  EXPECT_EQ(shown.Ebunrui2, typed.Ebunrui);  // the holding copy of the classification
  EXPECT_EQ(shown.Eisbn, typed.Eisbn);
  EXPECT_EQ(shown.Mnaiyou, typed.Mnaiyou);
  EXPECT_EQ(shown.CBmise.text, typed.CBmise.text);
  EXPECT_EQ(shown.Eukey, typed.Eukey);
  EXPECT_EQ(shown.Ezprice, QStringLiteral("972"));
  EXPECT_EQ(shown.Egenbo, typed.Egenbo);
}

}  // namespace
