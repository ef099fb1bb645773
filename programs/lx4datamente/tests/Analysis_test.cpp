// The entry block survey and the entry analysis with its dialog and export.
#include <gtest/gtest.h>

#include <QStyleOptionComboBox>

#include <QStyle>

#include <QTableWidget>

#include "Collection.h"
#include "EntryAnalysis.h"
#include "U_entory.h"
#include "U_ktoukei.h"
#include <QDir>
#include "U_syosi.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/InputScript.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::datamente {
namespace {

using test::Put;
using test::Slot;

// Slots 0, 1, 6 and 8 carry state 1, which gives kRegistered its 4, and slot 7 alone carries state
// 2 for kWithdrawn. Slots 2 to 5 have state 0 yet name a file, a record or both, so none of them
// may land in kUnusedOk. The basic file holds only zero bytes, so no count here can come from a
// record's text.
TEST(EntrySurvey, CountsByStateAndKind) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", test::RecordFile(4096, {}));
  // A provisional slot keeps state 1, so slot 1 adds to kRegistered and to kProvisional as well.
  store::ZentorySlot provisional = Slot(0, 1, 1);
  provisional.provisional = 1;
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0",
      test::EntryFile({{0, Slot(0, 0, 1)}, {1, provisional}, {2, Slot(2, 15, 0)}, {3, Slot(0, 15, 0)}, {4, Slot(3, -1, 0)},
                       {5, Slot(-1, 4, 0)}, {6, Slot(5, 5, 1)}, {7, Slot(0, 7, 2)}, {8, Slot(-1, -1, 1)}}));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory9", store::NewZentoryFile());  // the tenth file of the range counts too
  const SurveyResult r = RunEntryCheck(0);
  // Block 0 spans entry files 0 to 9, but those that do not exist are left out of the list rather
  // than reported as empty.
  ASSERT_EQ(r.files, QList<int>({0, 9}));
  const SurveyCounts& c = r.perFile[0];
  EXPECT_EQ(c[kRegistered], 4);
  EXPECT_EQ(c[kWithdrawn], 1);
  EXPECT_EQ(c[kFull], 4);
  EXPECT_EQ(c[kProvisional], 1);
  EXPECT_EQ(c[kRegisteredOk], 2);
  EXPECT_EQ(c[kMismatch5], 1);
  EXPECT_EQ(c[kMismatch3], 1);
  EXPECT_EQ(c[kMismatch4], 1);
  EXPECT_EQ(c[kMismatch1], 1);
  EXPECT_EQ(c[kMismatch2], 1);
  // An entry file has 1000 slots and the test fills nine of them. The 991 left, plus the 1000 of
  // the untouched file 9, make the total of 1991 below.
  EXPECT_EQ(c[kUnusedOk], 1000 - 9);
  EXPECT_EQ(r.totals[kUnusedOk], 1000 - 9 + 1000);
}

// Entry slots 0 to 2 point at records 0 to 2, and each meets a different state of the place file
// and the record: all numbers agree, the record says 9 where the place file says 2, and the place
// file has no entry at all. Slot 3 points nowhere and shows "no file".
TEST(EntryAnalysis, RowsVerdictsAndTheExport) {
  platform::TestRoots roots;
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", test::RecordFile(4096, {{0, "0000/0000,$v1,$T1本の題,$$"},
                                                              {1, "0000/0001,$v9,$T2別,$$"},
                                                              {2, "0000/0002,$v3"}}));
  // Two entries for three records: record 2 lies past the end of the place file, which reads as
  // "no data" and not as number 0.
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", test::Int32s({1, 2}));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", test::EntryFile({{0, Slot(0, 0)}, {1, Slot(0, 1)}, {2, Slot(0, 2)}}));
  QList<QStringList> rows;
  ASSERT_EQ(AnalyseEntryFile(0, rows), 1000);
  // An empty verdict in column 8 means that the entry, place and record numbers agree.
  EXPECT_EQ(rows[0], QStringList({"1", "1", "1", "1", "0", "0", "1", "0", "", "本の題"}));
  EXPECT_EQ(rows[1][8], kVerdictMismatch);
  EXPECT_EQ(rows[1][9], "別");
  EXPECT_EQ(rows[2][2], "no data");
  EXPECT_EQ(rows[2][3], "");  // ",$v3" without a comma after it
  EXPECT_EQ(rows[2][8], kVerdictNoPlaceEntry);
  EXPECT_EQ(rows[3][2], "no file");
  EXPECT_EQ(AnalyseEntryFile(5, rows), -1);

  ui::TestScript script;
  CDatamente program;
  program.startFolder = QDir::currentPath();
  TEntoryDialog d(program);
  d.show();
  ui::testing::Activate(&d);
  EXPECT_EQ(d.Lzentoryname->text(), "\\LXBASEDAT\\ZENTORY\\Zentory0");
  // At its design size the dialog needs no more room than it has, its buttons inside it, and every
  // heading of the grid reads whole.
  EXPECT_EQ(d.size(), QSize(1000, 640));
  EXPECT_LE(d.minimumSizeHint().width(), 1000);
  for (const char* name : {"Bexport", "Bclose", "Bentry5", "LallBTNおｋ"}) {
    const QWidget* w = d.findChild<QWidget*>(name);
    ASSERT_TRUE(w) << name;
    EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint(0, 0)), w->size()))) << name;
  }
  for (int c = 0; c < 10; ++c)
    EXPECT_LT(d.SGentorydata->fontMetrics().horizontalAdvance(d.SGentorydata->item(0, c)->text()),
              d.SGentorydata->columnWidth(c) - 4) << c;
  // At file 0 this button has to leave the number alone, so the export below still covers file 0.
  ui::testing::Click(d.findChild<QPushButton*>("Bdown"));
  EXPECT_EQ(d.fileNumber, 0);
  const QStringList lines = d.ExportLines();
  // The heading takes index 0 and the 1000 slots follow, so index 1001 is the first filler row. A
  // comma follows each cell, the last one included, which is why an empty row of ten cells is
  // nothing but commas.
  ASSERT_EQ(lines.size(), 1005);
  EXPECT_EQ(lines[0], "番号,Z 登録番号,S 登録番号,v 登録番号,  ZFNi,  ZDNi, 登録,仮登録,　検査判定結果,　タイトル,");
  EXPECT_EQ(lines[1001], ",,,,,,,,,,");
  const QString out = roots.local() + "/entory.csv";
  // The path must be queued before the click, because the export asks for it while the click is
  // being handled.
  script.PushPath(out);
  ui::testing::Click(d.findChild<QPushButton*>("Bexport"));
  EXPECT_EQ(script.boxes().last().text, out + " に保存しました。");
  QStringList back;
  // Reading the file back shows that the Japanese headings and titles survive the encoding and
  // that no line is split or lost.
  ASSERT_EQ(platform::LoadTextLines(out, back), 0);
  EXPECT_EQ(back, lines);
  ui::testing::Click(d.findChild<QWidget*>("LallBTNおｋ"));
  EXPECT_TRUE(d.Bentry[4]->isEnabled());
  EXPECT_EQ(script.boxes().last().text, "操作には十分注意して下さい！");
}

// The check dialog, its survey included, fits a 1280×800 screen with a window manager's frame (a title bar of
// 30 pixels, borders of a few).
TEST(EntrySurvey, TheCheckDialogFitsTheScreenWithItsFrame) {
  platform::TestRoots roots;
  ui::TestScript script;
  CDatamente program;
  TSyosiDialog d(program);
  d.show();
  // A window can shrink no further than the larger of its layout's need and its explicit minimum,
  // so both are combined, width and height separately.
  const QSize least = d.minimumSizeHint().expandedTo(d.minimumSize());
  EXPECT_LE(least.width(), 1280 - 10) << least.width() << "x" << least.height();
  EXPECT_LE(least.height(), 800 - 40) << least.width() << "x" << least.height();
  // The block choices show their longest range whole.
  QComboBox* block = d.findChild<QComboBox*>("CBfile1");
  ASSERT_TRUE(block);
  QStyleOptionComboBox option;
  option.initFrom(block);
  // The edit field is narrower than the box, since the style takes the frame and the arrow out of
  // it; comparing with the whole width would let a clipped text pass.
  const QRect field = block->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, block);
  // Item 99 is the last block, "100:990001-1000000", the widest range in digits.
  EXPECT_LE(block->fontMetrics().horizontalAdvance(block->itemText(99)), field.width()) << field.width();
}

TEST(EntrySurvey, TheCheckDialogsColumnsFollowTheirBlocks) {
  platform::TestRoots roots;
  ui::TestScript script;
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", test::EntryFile({{0, Slot(-1, -1, 1)}}));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory12", store::NewZentoryFile());
  CDatamente program;
  TSyosiDialog d(program);
  d.show();  // activated: blocks 1-5
  ui::testing::Activate(&d);
  // The survey's cells by their names: block column c (from 1), count row r (from 0), "Lhon2", "LhuseiA3".
  EXPECT_TRUE(d.findChild<QLabel*>("Lhon2") && d.findChild<QLabel*>("LhuseiA3") && d.findChild<QLabel*>("Lkaritouroku"));
  // A missing label returns a text of its own, because some cells below are expected to be empty
  // and a wrong name would otherwise pass as one.
  const auto count = [&d](int c, int r) {
    const QLabel* l = d.findChild<QLabel*>(SurveyCountName(c, r));
    return l ? l->text() : QStringLiteral("(no label)");
  };
  const auto total = [&d](int r) {
    const QLabel* l = d.findChild<QLabel*>(SurveyTotalName(r));
    return l ? l->text() : QStringLiteral("(no label)");
  };
  QComboBox* first = d.findChild<QComboBox*>("CBfile1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->currentText(), "1:1-10000");
  // Column 2 already shows block 2 from the activation, so two columns now share a block.
  ui::testing::Choose(d.findChild<QComboBox*>("CBfile3"), 1);  // block 2: entry files 10..19
  ASSERT_EQ(ui::RunInputStep("click Bsyosikensa"), 0);  // "書誌検査開始" runs the survey as "エントリー検査開始"
  EXPECT_EQ(count(1, kRegistered), "1");
  EXPECT_EQ(count(1, kUnusedOk), "999");
  EXPECT_EQ(count(3, kUnusedOk), "1000");
  EXPECT_EQ(count(2, kUnusedOk), "1000");  // column 2 shows block 2 as well
  // The total adds up the columns and not the distinct files: 999 from block 1 and 1000 from file
  // 12 in each of columns 2 and 3.
  EXPECT_EQ(total(kUnusedOk), "2999");
  // The rows "書誌データ数：" and "不正書誌数：" are not counted by the entry survey.
  EXPECT_EQ(count(1, kSurveyCounts), "");
  EXPECT_EQ(total(kSurveyCounts + 1), "");
  ASSERT_EQ(ui::RunInputStep("click Bblock"), 0);  // "ファイルブロック変更": the next five blocks
  EXPECT_EQ(first->currentText(), "6:50001-60000");
  QPushButton* next = d.findChild<QPushButton*>("Bato");
  // Each press moves on by five blocks: from 6, 18 presses reach 96, which puts block 100 in the
  // fifth column.
  for (int i = 0; i < 18; ++i) ui::testing::Click(next);
  EXPECT_EQ(d.findChild<QComboBox*>("CBfile5")->currentText(), "100:990001-1000000");
  // One press past the last block hides the first choice, and the next one wraps round to block 1.
  // The counts from the earlier run must be gone by then, or they would stand under blocks they
  // were not taken from.
  ui::testing::Click(next);
  EXPECT_TRUE(first->isHidden());
  ui::testing::Click(next);
  EXPECT_EQ(first->currentIndex(), 0);
  EXPECT_TRUE(count(1, kRegistered).isEmpty());
}

// Qt makes a push button in a QDialog an auto-default one unless told otherwise, so Enter in an
// input field would press a button the operator never chose. A button added to either dialog has
// to have that turned off.
TEST(DatamenteDialogs, EnterInTheEntryAndStatisticsDialogsFieldsPressesNoButton) {
  platform::TestRoots roots;
  ui::TestScript script;
  CDatamente program;
  program.startFolder = QDir::currentPath();
  TEntoryDialog entory(program);
  TKtoukeiDialog ktoukei(program);
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter({&entory, &ktoukei});
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::datamente
