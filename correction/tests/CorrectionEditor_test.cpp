// Reading stored records into the correction editor: the two parsers' rules and the load sequence.
#include <gtest/gtest.h>

#include "correction/CorrectionEditor.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"

namespace lx::correction {
namespace {

CorrectionEditor Basic(const QString& text, CorrectionSwitches sw = {}) {
  CorrectionEditor e;
  e.switches = sw;
  e.form.Mbsyosi = QStringLiteral("0000/0001") + text + QStringLiteral("\r\n");
  ParseBsyosiIntoEditor(e);
  return e;
}

TEST(CorrectionParsers, BasicRecordRules) {
  // Slot digits; an undigited author fills the first empty of authors 1-3, a fourth is dropped.
  CorrectionEditor e = Basic(",$v1,$A1山田,$A田中,$$");
  EXPECT_EQ(e.form.EwriterN, "山田");
  EXPECT_EQ(e.form.Ewriter2N, "田中");
  e = Basic(",$A甲,$A乙,$A丙,$A丁,$T1本,$T続き,$T三つ目,$$");
  EXPECT_EQ(e.form.Ewriter3N, "丙");
  EXPECT_EQ(e.form.Ewriter4N, "");
  EXPECT_EQ(e.form.Ebook2N, "続き");
  // Subject headings joined; an empty value leaves its field; the last field without ",$" after it is lost.
  e.form.EpubN = QStringLiteral("前から");
  e.form.Mbsyosi = QStringLiteral(",$K動物,$K昆虫,$P,$i4-06-123,$Hなし");
  ParseBsyosiIntoEditor(e);
  EXPECT_EQ(e.form.EkenmeiN, "動物／昆虫");
  EXPECT_EQ(e.form.EpubN, "前から");
  EXPECT_EQ(e.form.Eisbn, "4-06-123");
  EXPECT_EQ(e.form.Ehanb, "");
  // Classifications with setting 55, and without it under setting 50.
  CorrectionSwitches sw;
  sw.eTo726 = true;
  sw.cTo7798 = true;
  e = Basic(",$b913,$b726.6,$$", sw);
  EXPECT_EQ(e.form.Ebunrui, "913");
  EXPECT_EQ(e.form.Ebunrui2, "E726.6");
  e = Basic(",$b779.8,$$", sw);
  EXPECT_EQ(e.form.Ebunrui, "C779.8");
  sw.ignoreOthers = true;
  e = Basic(",$b913,$b726.6,$$", sw);
  EXPECT_EQ(e.form.Ebunrui2, "726.6");
  // "name/reading" split only without a reading; marks blanked.
  e = Basic(",$A1宮沢_賢治/ミヤザワ;ケンジ,$$");
  EXPECT_EQ(e.form.EwriterN, "宮沢 賢治");
  EXPECT_EQ(e.form.EwriterY, "ミヤザワ ケンジ");
  e = Basic(",$A1宮沢/ミヤザワ,$a1みやざわ,$$");
  EXPECT_EQ(e.form.EwriterN, "宮沢/ミヤザワ");
  // State, marks, keywords.
  e = Basic(",$U2,$n書誌なし図書です,$m分類キーワード:昆虫//,$$");
  EXPECT_EQ(e.form.CBzyoseki, 2);
  EXPECT_TRUE(e.stateShownRed);
  EXPECT_EQ(e.entry.noBibliographyMark, 1);
  EXPECT_EQ(e.values.classKeywords, "昆虫");
}

TEST(CorrectionParsers, HoldingRecordRules) {
  CorrectionEditor e = Basic(",$T1本の題,$$");
  e.form.CBmise.items = {"0:未設定", "1:青葉書店", "2:緑書房"};
  e.form.CBmise.text = QStringLiteral("1:青葉書店");
  e.form.CBsiryou.items = {"0:未設定", "1:図書", "2:AV"};
  e.form.CBsyubetu.items = {"0:未設定", "1:購入", "2:寄贈"};
  int fixedCalls = 0;
  e.fixedValues = [&](store::RegistrationForm&) { ++fixedCalls; };
  e.switches.kindToBook = true;
  e.switches.acceptToPurchase = true;
  e.form.Mlsyosi = QStringLiteral(",$v5,$T別の題,$M,$E8,$w10,$Y3:図書費,$b726.6,$$");
  ParseLsyosiIntoEditor(e);
  EXPECT_EQ(e.form.EbookN, "本の題");   // the basic record's title wins
  EXPECT_EQ(e.form.CBmise.text, "");    // an empty holding field empties its field
  EXPECT_EQ(e.taxRate, 8);
  EXPECT_EQ(e.discountRate, 10);
  EXPECT_EQ(e.codes[kCodeBudget], 3);
  EXPECT_EQ(e.form.Ebunrui2, "726.6");
  EXPECT_EQ(fixedCalls, 1);
  EXPECT_EQ(e.form.CBsiryou.text, "1:図書");   // completions 53, 54
  EXPECT_EQ(e.form.CBsyubetu.text, "1:購入");
  // Setting 51 selects the code's item; setting 50 leaves the text and skips the completions.
  e.switches.selectByCode = true;
  e.form.Mlsyosi = QStringLiteral(",$M2:古い名前,$q,$$");
  ParseLsyosiIntoEditor(e);
  EXPECT_EQ(e.form.CBmise.text, "2:緑書房");
  EXPECT_EQ(e.form.CBmise.itemIndex, 2);
  e.switches.ignoreOthers = true;
  e.form.Mlsyosi = QStringLiteral(",$M2:古い名前,$q,$$");
  ParseLsyosiIntoEditor(e);
  EXPECT_EQ(e.form.CBmise.text, "2:古い名前");
  EXPECT_EQ(e.form.CBsiryou.text, "");
  // A text without ",$" shows the state and applies no fixed values.
  e.entry.withdrawnState = 1;
  e.form.Mlsyosi = QStringLiteral("0000/0001/      ");
  ParseLsyosiIntoEditor(e);
  EXPECT_EQ(e.form.CBzyoseki, 1);
  EXPECT_EQ(fixedCalls, 3);
}

TEST(CorrectionLoad, RegisteredNumbersOnly) {
  platform::TestRoots roots;
  frame::Session s;
  store::ZentorySlot probe;
  store::ReadZentorySlot(12, probe);  // creates the empty entry file
  store::ZentoryWrite w;
  w.placeFile = 0;
  w.placeRecord = 3;
  w.withdrawnMark = 1;
  ASSERT_EQ(store::WriteZentorySlot(s, 12, w), 0);
  ASSERT_EQ(store::WriteBsyosiRecord(s, 0, 3, QStringLiteral(",$v12,$T1はらぺこあおむし,$$")), 0);
  ASSERT_EQ(store::WriteLsyosiRecord(s, 0, 3, QStringLiteral(",$v12,$c800,$u2016/5/1,$$")), 0);

  CorrectionEditor e;
  e.form.EsrN = QStringLiteral("前の資料");
  EXPECT_EQ(LoadCorrectionMaterial(e, 12), kCorrectionLoaded);
  EXPECT_EQ(e.form.Eznum, "12");
  EXPECT_EQ(e.form.EsrN, "");
  EXPECT_EQ(e.form.EbookN, "はらぺこあおむし");
  EXPECT_EQ(e.form.Ekprice, "800");
  EXPECT_EQ(e.form.CBzyoseki, 1);   // from the entry slot
  EXPECT_EQ(e.entry.place, 3);
  EXPECT_TRUE(e.form.Mbsyosi.startsWith("0000/0003,$v12"));

  // A number without a record place is refused and nothing is made up for it.
  int code = 0;
  EXPECT_EQ(LoadCorrectionMaterial(e, 13, false, &code), kCorrectionNoRecords);
  EXPECT_EQ(e.entry.place, -1);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\SENTORY\\Sentory0")));
  // A short record file: the reader's code.
  QFile::resize(platform::MapPath("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), 4096 * 3 + 100);
  EXPECT_EQ(LoadCorrectionMaterial(e, 12, false, &code), kCorrectionBasicUnreadable);
  EXPECT_EQ(code, -4);
}

}  // namespace
}  // namespace lx::correction
