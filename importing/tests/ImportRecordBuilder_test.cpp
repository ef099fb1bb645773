#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "importing/ImportMapping.h"
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportText.h"
#include "platform/TestRoots.h"
#include "platform/SettingsText.h"

namespace lx::importing {
namespace {

QStringList Cells(const QString& line) { return SplitImportRecord(line); }

ImportBuildSettings Tagged() {
  ImportBuildSettings s;
  s.tagged = true;
  return s;
}

TEST(ImportText, BlanksAndGatheredRecords) {
  const QChar blank(kBlankPlaceholder);
  EXPECT_EQ(WidenBlanks(QStringLiteral("a b ")), QStringLiteral("a") + blank + QStringLiteral("b "));
  EXPECT_EQ(RemoveWideBlanks(QStringLiteral("Harry") + blank + QStringLiteral("Potter　本")), QStringLiteral("HarryPotter　本"));
  // Data that holds U+8140 (a kanji) keeps it: the placeholder is no character of any file.
  EXPECT_EQ(RemoveWideBlanks(WidenBlanks(QString::fromUtf16(u"\x8140 x"))), QString::fromUtf16(u"\x8140x"));
  // A "v;" line starts a record; the lines after it join it.
  EXPECT_EQ(LoadImportColumns({QStringLiteral("v;1,T1夏の庭"), QStringLiteral("A1湯本"), QStringLiteral("v;2"),
                               QStringLiteral("T1西の魔女")}),
            QStringList({QStringLiteral("v;1,T1夏の庭A1湯本,"), QStringLiteral("v;2T1西の魔女,")}));
  // Without any "v;" each line is one record, unchanged: an empty line stays a record of its own, so record r
  // is line r of the file.
  EXPECT_EQ(LoadImportColumns({QStringLiteral("1,a b"), QString(), QStringLiteral("3"), QString()}),
            QStringList({QStringLiteral("1,a b"), QString(), QStringLiteral("3"), QString()}));
}

TEST(ImportRecordBuilder, TaggedCells) {
  struct Case {
    const char16_t* line;
    const char16_t* basic;
    const char16_t* holding;
    int title;
  };
  const Case cases[] = {
      {u"v;00123,T1夏の庭", u",$v123,$T1夏の庭", u",$v123,$T夏の庭", 1},
      {u"T1", u"", u"", 0},                                      // only the tag
      {u"S;星,S:月,S-空", u",$S星,$S月,$S空", u"", 0},            // the second character of S is not read
      {u"S 星の王子", u",$Sの王子", u"", 0},                      // a blank after the tag goes with the blanks
      {u"A5x,T3x,b3x,U1x,j;x", u"", u"", 0},                      // no such item
      {u"K;一,K;二", u",$K一,$K二", u"", 0},
      {u"T1Harry Potter", u",$T1HarryPotter", u",$THarryPotter", 1},
      {u"i;4-06-123456-7", u",$i4-06-123456-7", u",$i4-06-123456-7", 0},
      {u"i;ISBN4-06,i;0-12", u"", u"", 0},
      {u"b2913", u",$b913", u",$b913", 0},
      {u"b1913", u",$b913", u",$b913", 0},
      {u"b1913,b2K913", u",$b913", u",$bK913", 0},
      {u"g;245p,z;19cm", u",$g245p,$z19cm", u",$g245p,$z19cm", 0},
      {u"u;2016/04/01,u;1950/12/31,u;H28.4.1", u"", u",$u2016/04/01", 0},
      {u"T1本,T2副", u",$T1本,$T2副", u",$T本", 2},
      // A value cannot add a field: commas become full-width, ",$" in it too.
      {u"\"T1a,$Tb\"", u",$T1a，$Tb", u",$Ta，$Tb", 1},
  };
  for (const Case& c : cases) {
    const ImportBuiltLine b = BuildImportSyosiTexts(Cells(QString::fromUtf16(c.line)), Tagged());
    EXPECT_EQ(b.basicText, QString::fromUtf16(c.basic)) << QString::fromUtf16(c.line).toStdString();
    EXPECT_EQ(b.holdingText, QString::fromUtf16(c.holding)) << QString::fromUtf16(c.line).toStdString();
    EXPECT_EQ(b.titleFlag, c.title) << QString::fromUtf16(c.line).toStdString();
  }
  ImportBuildSettings offset = Tagged();
  offset.numberOffset = 1000;
  EXPECT_EQ(BuildImportSyosiTexts(Cells(QStringLiteral("v;00123")), offset).materialNumber, 1123);
  EXPECT_EQ(BuildImportSyosiTexts(Cells(QStringLiteral("v;abc")), offset).materialNumber, 1000);
  // Cells after the 60th are never read.
  QStringList many(60, QStringLiteral("K;x"));
  many.append(QStringLiteral("T1遅い"));
  EXPECT_EQ(BuildImportSyosiTexts(many, Tagged()).titleFlag, 0);
}

TEST(ImportRecordBuilder, MappedItemsInItemOrder) {
  ImportBuildSettings s;
  s.columnMap[0] = 0;   // 登録番号
  s.columnMap[1] = 2;   // タイトル1
  s.columnMap[22] = 3;  // ぺージ: basic only when mapped
  s.columnMap[28] = 4;  // 分類番号: basic only
  s.columnMap[45] = 5;  // 分類番号（個別館）: holding at once
  s.columnMap[32] = 1;  // 購入書店名, panel not in use: written at once
  const ImportBuiltLine b = BuildImportSyosiTexts(Cells(QStringLiteral("7,駅前書店,銀河鉄道の夜,200p,913,K913")), s);
  EXPECT_EQ(b.materialNumber, 7);
  EXPECT_EQ(b.basicText, QStringLiteral(",$v7,$T1銀河鉄道の夜,$g200p,$b913"));
  EXPECT_EQ(b.holdingText, QStringLiteral(",$v7,$T銀河鉄道の夜,$M駅前書店,$bK913"));
}

TEST(ImportRecordBuilder, PerLibraryValuesFromTheLineAndThePanel) {
  ImportBuildSettings s = Tagged();
  s.kobetuPanel = true;
  s.panel.lists[0] = {QStringLiteral("1:未設定"), QStringLiteral("3:駅前書店")};
  struct Case {
    const char16_t* line;
    const char16_t* holding;
  };
  const Case cases[] = {
      {u"F;書庫,M;駅前書店,T1本", u",$T本,$M3:駅前書店,$F書庫"},  // completion order, after the loop
      {u"M;3:駅前書店", u",$M3:駅前書店"},
      {u"M;駅前", u",$M駅前"},
      {u"M;駅", u""},
      {u"u;1949/04/01", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildImportSyosiTexts(Cells(QString::fromUtf16(c.line)), s).holdingText, QString::fromUtf16(c.holding))
        << QString::fromUtf16(c.line).toStdString();
  // The panel fills what the line lacks; its discount then counts for the prices.
  s.panelFallback = true;
  s.recalcPrices = true;
  s.panel.fields[7] = QStringLiteral("2024/04/01");
  s.panel.fields[11] = QStringLiteral("10");
  s.panel.fields[12] = QStringLiteral("1:切り捨て");
  s.panel.fields[13] = QStringLiteral("8");
  s.panel.fields[14] = QStringLiteral("1:四捨五入");
  EXPECT_EQ(BuildImportSyosiTexts(Cells(QStringLiteral("C;1000,c;5,u;1949/04/01")), s).holdingText,
            QStringLiteral(",$C1000,$u2024/04/01,$w10,$X1:切り捨て,$E8,$e1:四捨五入,$c900,$d972"));
}

TEST(ImportRecordBuilder, PriceRecalculation) {
  struct Case {
    int list;
    const char16_t *a, *f, *t, *m;
    const char16_t* out;
  };
  const Case cases[] = {
      {1000, u"10", u"1", u"8", u"1", u",$c900,$d972"},
      {999, u"15", u"0", u"8", u"0", u",$c849,$d917"},
      {999, u"15", u"2", u"8", u"0", u",$c849,$d916"},
      {999, u"15", u"1", u"8", u"0", u",$c849,$d916"},
      {1001, u"15", u"1", u"0", u"0", u",$c850,$d850"},
      {1001, u"15", u"2", u"0", u"0", u",$c851,$d851"},
  };
  for (const Case& c : cases) {
    QString h;
    FixPriceTags(c.list, QString::fromUtf16(c.a), QString::fromUtf16(c.f), QString::fromUtf16(c.t),
                 QString::fromUtf16(c.m), {}, h);
    EXPECT_EQ(h, QString::fromUtf16(c.out)) << c.list;
  }
  QString h;
  PriceRecalcState st;
  st.purchaseText = QStringLiteral("800");
  FixPriceTags(0, {}, {}, {}, {}, st, h);
  EXPECT_EQ(h, QStringLiteral(",$c800,$d0"));
}

// Rates outside 0..100 refuse the line with the recalculation on or off (a holding record took ",$E-5" and
// ",$w200" as the file gave them), the line's own and the panel's alike; prices past the int range refuse it
// before any arithmetic (a tax of 2147483647 % wrote ",$d-21474836").
TEST(ImportRecordBuilder, RatesAndRecalculatedPricesOutOfRangeRefuseTheLine) {
  const struct {
    const char16_t* line;
    bool refusedOn, refusedOff;
  } cases[] = {
      {u"v;1,T1本,C;1,E;2147483647", true, true},
      {u"v;1,T1本,C;2147483647,E;100", true, false},  // 4294967294 with the tax
      {u"v;1,T1本,C;1000,w;-2147483648", true, true},
      {u"v;1,T1本,C;1000,w;101", true, true},
      {u"T;a,E;-5,C;100", true, true},
      {u"T;a,w;-50,C;100", true, true},
      {u"T;a,w;200,C;100", true, true},
      {u"T;a,C;100,w;-2147483648", true, true},
      {u"T;a,E;-1", true, true},                      // no list price: the rate is still written
      {u"T;a,w;5,w;-5,C;100", true, true},            // a second rate cell
      {u"T;a,C;100,\"w;,-5\"", true, true},           // the comma goes as the value is written
      {u"v;1,T1本,C;100000000,w;0,E;100", false, false},
      {u"v;1,T1本,C;1000,w;100,E;100", false, false},
      {u"v;1,T1本,C;1000,w;10,E;8", false, false},
  };
  for (const bool recalc : {true, false}) {
    ImportBuildSettings s = Tagged();
    s.recalcPrices = recalc;
    for (const auto& c : cases) {
      const ImportBuiltLine b = BuildImportSyosiTexts(Cells(QString::fromUtf16(c.line)), s);
      EXPECT_EQ(b.refused, recalc ? c.refusedOn : c.refusedOff)
          << QString::fromUtf16(c.line).toStdString() << " recalc " << recalc;
      if (!b.refused) EXPECT_FALSE(b.holdingText.contains(u'-')) << b.holdingText.toStdString();
    }
    // Through the per-library panel: a rate of the line's, or the panel's own that completes the line.
    ImportBuildSettings p = Tagged();
    p.recalcPrices = recalc;
    p.kobetuPanel = true;
    EXPECT_TRUE(BuildImportSyosiTexts(Cells(QStringLiteral("v;1,C;100,E;-5")), p).refused) << recalc;
    p.panelFallback = true;
    p.panel.fields[13] = QStringLiteral("-8");
    EXPECT_TRUE(BuildImportSyosiTexts(Cells(QStringLiteral("v;1,C;100")), p).refused) << recalc;
    p.panel.fields[13] = QStringLiteral("8");
    EXPECT_FALSE(BuildImportSyosiTexts(Cells(QStringLiteral("v;1,C;100")), p).refused) << recalc;
    // Through a column mapping.
    ImportBuildSettings m;
    m.recalcPrices = recalc;
    m.columnMap[29] = 0;
    m.columnMap[33] = 1;
    EXPECT_TRUE(BuildImportSyosiTexts(Cells(QStringLiteral("100,150")), m).refused) << recalc;
    EXPECT_FALSE(BuildImportSyosiTexts(Cells(QStringLiteral("100,15")), m).refused) << recalc;
  }
  QString h;
  EXPECT_FALSE(FixPriceTags(1, {}, {}, QStringLiteral("2147483647"), {}, {}, h));
  EXPECT_TRUE(h.isEmpty());
}

// A price that is no non-negative number refuses the line, with the recalculation on or off: the holding
// record took ",$c-,$d0", ",$v1,$C0,$c-100,$d-3" and ",$C-100".
TEST(ImportRecordBuilder, PricesThatAreNoNumbersRefuseTheLine) {
  const struct {
    const char16_t* line;
    bool refused;
  } cases[] = {
      {u"c;-", true},
      {u"v;1,C;0,c;-100,d;-3", true},
      {u"x,C;-100", true},
      {u"v;1,C;1000円", true},
      {u"v;1,C;0,c;800,d;864", false},
      {u"v;1,C;700", false},
  };
  for (const bool recalc : {true, false}) {
    ImportBuildSettings s = Tagged();
    s.recalcPrices = recalc;
    for (const auto& c : cases) {
      const ImportBuiltLine b = BuildImportSyosiTexts(Cells(QString::fromUtf16(c.line)), s);
      EXPECT_EQ(b.refused, c.refused) << QString::fromUtf16(c.line).toStdString() << " recalc " << recalc;
      if (!c.refused) EXPECT_FALSE(b.holdingText.contains(u'-')) << b.holdingText.toStdString();
    }
  }
  QString h;
  PriceRecalcState st;
  st.acceptText = QStringLiteral("-3");
  EXPECT_FALSE(FixPriceTags(0, {}, {}, {}, {}, st, h));
  EXPECT_TRUE(h.isEmpty());
}

TEST(ImportMapping, SaveLoadAndGrid) {
  platform::TestRoots roots;
  frame::Session session;
  const QString path = roots.base() + QStringLiteral("/map.txt");
  ASSERT_EQ(f_SaveTaiou(session, path, {TaiouCellText(0)}), 0);
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(path, lines), 0);
  ASSERT_EQ(lines.size(), 50);
  EXPECT_EQ(lines[0], QStringLiteral("   0"));
  EXPECT_TRUE(lines[49].isEmpty());
  QStringList row(58);
  row[55] = TaiouCellText(9);
  ASSERT_EQ(f_LoadTaiou(session, path, row), 0);
  EXPECT_EQ(row[0], QStringLiteral("   0"));
  EXPECT_EQ(row[55], TaiouCellText(9));  // beyond the file's 50 lines: kept
  std::array<int, kImportItemCount> map;
  EXPECT_EQ(ReadTaiouGrid(row, map), 0);
  EXPECT_EQ(map[0], 0);
  EXPECT_EQ(map[55], 9);
  EXPECT_EQ(map[1], -1);
  QStringList unchanged = row;
  EXPECT_EQ(f_LoadTaiou(session, path + QStringLiteral("x"), row), -1);
  EXPECT_EQ(row, unchanged);
  // A save that cannot be written is reported, also when an old file of the name stays in place (it was
  // taken for a save).
  EXPECT_EQ(f_SaveTaiou(session, roots.base() + QStringLiteral("/no/such/folder/map.txt"), row), -1);
  QFile(roots.base()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (!QFileInfo(roots.base()).isWritable()) EXPECT_EQ(f_SaveTaiou(session, path, row), -1);  // not as root
  QFile(roots.base()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(ReadTaiouGrid(QStringList(60), map), -1);
}

}  // namespace
}  // namespace lx::importing
