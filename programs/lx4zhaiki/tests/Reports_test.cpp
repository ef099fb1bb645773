// The statistics table, the discard history with its tidy-up and re-tally, the withdrawn and missing list,
// and their dialogs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "HaikiReports.h"
#include "U_rireki.h"
#include "U_toukei.h"
#include "U_zhaiki.h"
#include "U_zyoseki.h"
#include "platform/CodePage.h"
#include "tests/ZhaikiFixture.h"
#include "ui/CutText.h"
#include "ui/Gestures.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::zhaiki {
namespace {

using namespace lx::zhaiki::testing;

QByteArray Archive(const QStringList& texts) {
  QByteArray b;
  for (const QString& t : texts) b += EncodeHaikiHozonRecord(t);
  return b;
}
QString Text(int number, const QString& date, const QString& cls = "913") {
  return QStringLiteral("$n1_旧版_0_自館で破棄_%1,$v%2,$T1本%2,$b%3,$Y1,$u2010.4.1,$$").arg(date).arg(number).arg(cls);
}

TEST(ToukeiTable, RowsFollowTheFileAndModesChooseTheColumns) {
  QList<HaikiToukeiRecord> records(101);
  records[5].year = 2005;
  records[5].bunrui[9] = 2;
  records[5].riyuu[4] = 3;  // none chosen: not shown
  records[99].year = 1999;
  records[99].himoku[2] = 1;
  records[100].year = 9999;
  const ToukeiTable byClass = BuildToukeiTable(records, kToukeiClass, {});
  ASSERT_EQ(byClass.rows.size(), 3);
  EXPECT_EQ(byClass.rows[0].label, "2005年");
  EXPECT_EQ(byClass.rows[1].label, "1999年");
  EXPECT_EQ(byClass.rows[2].label, "不明");
  EXPECT_EQ(byClass.headings.size(), 11);
  EXPECT_EQ(byClass.rows[0].total, 2);
  const ToukeiTable byReason = BuildToukeiTable(records, kToukeiReason, {});
  EXPECT_EQ(byReason.rows[0].counts, QList<int>({0, 0, 0, 0}));
  EXPECT_EQ(byReason.rows[0].total, 0);
  const ToukeiTable byHimoku = BuildToukeiTable(records, kToukeiHimoku, {"0:費目不明", "1:図書費", "2:寄贈", "3:消耗品"});
  EXPECT_EQ(byHimoku.headings.size(), 4);
  EXPECT_EQ(byHimoku.rows[1].counts[2], 1);
  EXPECT_EQ(ToukeiTableLines(byClass, kToukeiClass, "2016.4.5").first(), "廃棄統計（分類集計）,2016.4.5");
  EXPECT_EQ(ToukeiTableLines(byReason, kToukeiReason, "x")[1], ",破損・修復不能,旧版,所在不明,その他,合計");
  // Nothing counted: the title and ",合計" only.
  EXPECT_EQ(ToukeiTableLines(BuildToukeiTable(QList<HaikiToukeiRecord>(101), 0, {}), 0, "x"),
            QStringList({"廃棄統計（分類集計）,x", ",合計"}));
}

TEST(DiscardHistory, ListsFiltersAndReTallies) {
  platform::TestRoots roots;
  Put(HaikiHozonPath(), Archive({Text(100, "2016/03/31", "316.1"), Text(200, "2016/04/01", ""),
                                 Text(100, "2017/04/01", "1200"), "$n4_その他_1_x,$v300,$$"}));
  RirekiListing l;
  ASSERT_EQ(ListHaikiRireki(RirekiFilter{}, l), 0);
  ASSERT_EQ(l.rows.size(), 4);
  EXPECT_EQ(l.rows[0].reason, "1:旧版");
  EXPECT_EQ(l.rows[0].title, "本100");
  EXPECT_EQ(l.rows[3].reason, QString());  // four pieces: no discard information
  // Class 3 (316.1); an empty class counts as 0; 1200 as 10.
  RirekiFilter f;
  f.cls = 4;
  ListHaikiRireki(f, l);
  EXPECT_EQ(l.rows.size(), 1);
  f.cls = 1;
  ListHaikiRireki(f, l);
  EXPECT_EQ(l.rows.size(), 2);  // 200 (empty class) and 300 (no class field)
  f.cls = 11;
  ListHaikiRireki(f, l);
  EXPECT_EQ(l.rows.size(), 1);
  // Discard dates in range; the dates of the history.
  f = RirekiFilter{};
  f.kind = 2;
  f.start = 20160401;
  f.end = 20170331;
  ListHaikiRireki(f, l);
  EXPECT_EQ(l.rows.size(), 2);  // 200, and 300 whose date does not parse
  EXPECT_EQ(ParseYmdText("2016/4/5"), 20160405);
  EXPECT_EQ(ParseYmdText("2016.04.05"), 20160405);
  EXPECT_EQ(ParseYmdText("2016/4"), 0);
  // Re-tally: 2016/03/31 into 2015, 2016/04/01 into 2016, 2017/04/01 into 2017; no date into 100 (9999).
  ListHaikiRireki(RirekiFilter{}, l);
  const QList<HaikiToukeiRecord> t = RetallyRows(l.rows);
  EXPECT_EQ(t[15].year, 2015);
  EXPECT_EQ(t[16].year, 2016);
  EXPECT_EQ(t[17].year, 2017);
  EXPECT_EQ(t[100].year, 9999);
  EXPECT_EQ(t[100].riyuu[4], 1);
  EXPECT_EQ(t[16].bunrui[10], 1);
  frame::Session session = LockedSession();
  EXPECT_EQ(WriteHaikiToukeiAll(session, t), -1);  // the re-tally makes no file
  EnsureHaikiToukeiFile();
  EXPECT_EQ(WriteHaikiToukeiAll(session, t), 0);
  HaikiToukeiRecord r;
  ASSERT_EQ(ReadHaikiToukeiRecord(2017, r), 0);
  EXPECT_EQ(r.year, 2017);
  EXPECT_EQ(r.syori[0], 1);
}

TEST(DiscardHistory, TidyUpKeepsWhatWasAppendedMeanwhile) {
  platform::TestRoots roots;
  frame::Session session = LockedSession();
  Put(HaikiHozonPath(), Archive({Text(100, "2016/03/31"), Text(200, "2016/04/01"), Text(100, "2016/05/01")}));
  RirekiListing l;
  RirekiFilter f;
  f.kind = 4;
  ASSERT_EQ(ListHaikiRireki(f, l), 0);
  EXPECT_EQ(l.rows.size(), 2);
  // Another terminal archives a discard after the listing.
  ASSERT_EQ(AppendHaikiHozon(session, Text(400, "2017/01/10")), 0);
  int kept = 0;
  ASSERT_EQ(SaveHaikiHozon(session, l, &kept), 0);
  EXPECT_EQ(kept, 3);
  const QByteArray after = Read(HaikiHozonPath());
  ASSERT_EQ(after.size(), 3 * kHozonRecordSize);
  EXPECT_EQ(after.mid(510 * 2, 4), QByteArray("\r\0\n\0", 4));
  QList<QString> texts;
  ReadHaikiHozonFile(texts);
  EXPECT_EQ(texts, QList<QString>({Text(100, "2016/03/31"), Text(200, "2016/04/01"), Text(400, "2017/01/10")}));
  // A tidy date: on or before it goes, later and unparsable stay.
  f.kind = 3;
  f.tidy = 20160331;
  ListHaikiRireki(f, l);
  EXPECT_EQ(l.rows.size(), 2);
  // The archive rewritten elsewhere since: nothing is written.
  Put(HaikiHozonPath(), Archive({Text(500, "2010/1/1")}));
  EXPECT_EQ(SaveHaikiHozon(session, l), -3);
  EXPECT_EQ(Read(HaikiHozonPath()).size(), kHozonRecordSize);
}

TEST(ZyosekiList, ListsWithdrawnAndMissingItemsFromBulkReads) {
  platform::TestRoots roots;
  frame::Session session = LockedSession();
  AddItem(session, 1234, 1, 233, Basic(1234, "除籍本", "210"), Holding(1234, "210"));
  AddItem(session, 1235, 1, 234, Basic(1235, "不明本", "310"), Holding(1235, "310"));
  AddItem(session, 1236, 1, 235, Basic(1236, "普通の本", "410"), Holding(1236, "410"));
  store::UpdateZentorySlot(session, 1234, [](store::ZentorySlot& s) { s.state = 2; });
  store::UpdateZentorySlot(session, 1235, [](store::ZentorySlot& s) { s.state = 3; });
  // State 2 without a place is not listed; a place whose records are missing lists the number only.
  store::CreateZentoryFile(store::ZentoryPath(2));
  store::UpdateZentorySlot(session, 2001, [](store::ZentorySlot& s) { s.state = 2; });
  store::UpdateZentorySlot(session, 2002, [](store::ZentorySlot& s) {
    s.state = 3;
    s.placeFile = 7;
    s.placeRecord = 1;
  });
  QList<ZyosekiRow> rows = ScanZyosekiHumei(0);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].number, 1234);
  EXPECT_EQ(rows[0].title, "除籍本");
  EXPECT_EQ(rows[0].accept, "2016.4.12");
  EXPECT_EQ(rows[1].stateText(), "不明");
  EXPECT_EQ(rows[2].number, 2002);
  EXPECT_EQ(rows[2].title, QString());
  EXPECT_EQ(ScanZyosekiHumei(1).size(), 1);
  EXPECT_EQ(ScanZyosekiHumei(2).size(), 2);
  const QStringList lines = ZyosekiLines(rows, 1, true, "2016.4.5");
  EXPECT_EQ(lines[0], "2,1,2016.4.5");
  EXPECT_EQ(lines[2], "1,1234,除籍本,作者,出版社,2001,210,2016.4.12,除籍,1,233");
  EXPECT_EQ(ZyosekiLines({}, 0, false, "x"), QStringList({"＜除籍不明資料　一覧＞,x", lines[1]}));
}

TEST(ReportDialogs, StatisticsHistoryAndListThroughTheMainWindow) {
  platform::TestRoots roots;
  ui::TestScript script;
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n49,1\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,5\r\n7,1\r\n9,1\r\n");
  Put("C:\\LX4LENV\\lx4zhaiki", "x\r\n");
  frame::Session session = LockedSession();
  AddItem(session, 7, 0, 7, Basic(7, "除籍本", "210"), Holding(7, "210"));
  store::UpdateZentorySlot(session, 7, [](store::ZentorySlot& s) { s.state = 2; });
  Put(HaikiHozonPath(), Archive({Text(100, "2016/03/31"), Text(100, "2016/04/01")}));
  CZhaiki program;
  TMainForm form(program);
  EXPECT_EQ(program.session.spreadsheet, 1);
  // Statistics: made at start, nothing counted yet.
  form.ToukeiDialog->FormActivate();
  EXPECT_EQ(form.ToukeiDialog->SGdata->rowCount(), 0);
  // History: the duplicate listing and the update.
  TRirekiDialog& h = *form.RirekiDialog;
  h.show();  // as the menu opens it (without its modal loop); its activation runs first
  QCoreApplication::processEvents();
  EXPECT_EQ(h.SGrireki->rowCount(), 2);
  EXPECT_EQ(h.Lruisekisuu->text(), "2");
  ui::testing::Click(ui::testing::Child(&h, "Bhaikiseiri"));
  ASSERT_TRUE(h.Pseiri->isVisible());
  ui::testing::Click(ui::testing::Child(&h, "Bdupriok"));
  EXPECT_EQ(h.Lseirigo->text(), "1");
  script.Push(ui::Answer::OK);
  ui::testing::Click(ui::testing::Child(&h, "Bseirihozon"));
  EXPECT_EQ(script.boxes().last().text, "更新しました。");
  EXPECT_EQ(Read(HaikiHozonPath()).size(), kHozonRecordSize);
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  ui::testing::Click(ui::testing::Child(&h, "Bhaikitoukei"));
  EXPECT_EQ(script.boxes().last().text, "廃棄統計を再集計しました。");
  form.ToukeiDialog->FormActivate();
  EXPECT_EQ(form.ToukeiDialog->SGdata->rowCount(), 1);
  EXPECT_EQ(form.ToukeiDialog->SGdata->item(0, 0)->text(), "2015年");
  // A bad date range lists everything with its messages.
  ui::testing::Retype(ui::testing::Child(&h, "Estnendo"), "2017/1/1");
  ui::testing::Enter(h.Estnendo);
  ui::testing::Retype(ui::testing::Child(&h, "Eednendo"), "2016/1/1");
  script.Push(ui::Answer::OK);
  ui::testing::Enter(h.Eednendo);
  EXPECT_EQ(script.boxes().last().text, "指定年月日の範囲不正です！\n全データを表示します。");
  // The withdrawn list is printed by the suite (here into a PDF file).
  TZyosekiDialog& z = *form.ZyosekiDialog;
  z.FormActivate();
  EXPECT_EQ(z.Lzsuu->text(), "1");
  QTemporaryDir pdfDir;
  qputenv("LX_PRINT_PDF", (pdfDir.path() + "/zyoseki.pdf").toLocal8Bit());
  const qsizetype boxes = script.boxes().size();
  z.show();
  QCoreApplication::processEvents();
  ui::testing::Click(ui::testing::Child(&z, "BBprint"));
  qunsetenv("LX_PRINT_PDF");
  EXPECT_EQ(script.boxes().size(), boxes);
  EXPECT_TRUE(ui::Squeezed(ui::PdfPageTexts(pdfDir.path() + "/zyoseki.pdf").join("")).contains("除籍・不明資料一覧"));
  EXPECT_TRUE(platform::FromCp932(Read("C:\\LX4FPTMP\\lxfphaikidata1.$$$")).startsWith("2,0,"));
  // The check gesture closes a report dialog.
  z.show();
  ui::GestureArea::Of(&z)->Inject(ui::sgiCheck);
  EXPECT_FALSE(z.isVisible());
}

// The history shows a discard's ISBN-13 (plain or hyphenated), its registration number, the acceptance and
// discard dates and the row number whole, at the dialog's opening size.
TEST(ReportDialogs, TheHistoryShowsISBNsDatesAndNumbersWhole) {
  platform::TestRoots roots;
  ui::TestScript script;
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n49,1\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,5\r\n7,1\r\n9,1\r\n");
  Put("C:\\LX4LENV\\lx4zhaiki", "x\r\n");
  LockedSession();
  QStringList texts;
  for (int i = 1; i <= 1200; ++i)
    texts << QStringLiteral("$n1_旧版_0_自館で破棄_2026/12/28,$v%1,$T本,$b913,$Y1,$u2026/12/28,$i%2,$$")
                 .arg(101000000 + i, 10, 10, QLatin1Char('0'))
                 .arg(i == 2 ? QStringLiteral("978-4-8532-5901-3") : QStringLiteral("9784853259013"));
  Put(HaikiHozonPath(), Archive(texts));
  CZhaiki program;
  TMainForm form(program);
  TRirekiDialog& h = *form.RirekiDialog;
  h.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(h.SGrireki->rowCount(), 1200);
  EXPECT_EQ(h.SGrireki->item(0, 10)->text(), "9784853259013");
  EXPECT_EQ(h.SGrireki->item(0, 1)->text(), "0101000001");
  for (int row : {0, 1199}) {  // the hyphenated ISBN at the top, four-digit row numbers at the bottom
    for (int column : {0, 1, 9, 10, 13}) h.SGrireki->scrollTo(h.SGrireki->model()->index(row, column));
    QCoreApplication::processEvents();
    const QString cut = ui::CutCells(h).join("\n");
    for (const char* column : {"column 0\t", "column 1\t", "column 9\t", "column 10\t", "column 13\t"})
      EXPECT_FALSE(cut.contains(QLatin1String(column))) << row << ": " << cut.toStdString();
  }
}

// The history grid holds 9,999 rows; a tidy-up of a longer archive still keeps what it does not leave out.
TEST(ReportDialogs, TheHistoryStopsAt9999RowsAndTheTidyUpKeepsTheRest) {
  platform::TestRoots roots;
  ui::TestScript script;
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n49,1\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,5\r\n7,1\r\n9,1\r\n");
  Put("C:\\LX4LENV\\lx4zhaiki", "x\r\n");
  LockedSession();
  QStringList texts;
  for (int i = 1; i <= 10001; ++i) texts << Text(i, i == 1 ? "2010/04/01" : "2016/04/01");
  Put(HaikiHozonPath(), Archive(texts));
  CZhaiki program;
  TMainForm form(program);
  TRirekiDialog& h = *form.RirekiDialog;
  h.FormActivate();
  EXPECT_EQ(h.SGrireki->rowCount(), 9999);
  EXPECT_EQ(script.boxTexts(), QStringList{"データがオーバーフロウしました。\n絞り込んで、表示して下さい。"});
  EXPECT_EQ(h.Lruisekisuu->text(), "9999");
  // The discards up to 2015 left out: the first record goes, the 10,000 others stay.
  h.show();
  QCoreApplication::processEvents();
  ui::testing::Click(ui::testing::Child(&h, "Bhaikiseiri"));
  ui::testing::Retype(h.Eseiriyear, "2015/12/31");
  ASSERT_TRUE(h.Byearok->isEnabled());
  ui::testing::Click(ui::testing::Child(&h, "Byearok"));
  script.Push(ui::Answer::OK);
  ui::testing::Click(ui::testing::Child(&h, "Bseirihozon"));
  EXPECT_EQ(script.boxes().last().text, "更新しました。");
  EXPECT_EQ(Read(HaikiHozonPath()).size(), 10000 * kHozonRecordSize);
}

// Filling the last row of the grid says so, also when no record would have followed.
TEST(ReportDialogs, TheHistoryFillingItsLastRowSaysSo) {
  platform::TestRoots roots;
  ui::TestScript script;
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n49,1\r\n");
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,5\r\n7,1\r\n9,1\r\n");
  Put("C:\\LX4LENV\\lx4zhaiki", "x\r\n");
  LockedSession();
  QStringList texts;
  for (int i = 1; i <= 9999; ++i) texts << Text(i, "2016/04/01");
  Put(HaikiHozonPath(), Archive(texts));
  CZhaiki program;
  TMainForm form(program);
  TRirekiDialog& h = *form.RirekiDialog;
  h.FormActivate();
  EXPECT_EQ(h.SGrireki->rowCount(), 9999);
  EXPECT_EQ(script.boxTexts(), QStringList{"データがオーバーフロウしました。\n絞り込んで、表示して下さい。"});
}

TEST(ZhaikiStart, TerminalCode49IsAnOnOffFlag) {
  for (const auto& [value, flag] : {std::pair{"0", 0}, std::pair{"1", 1}, std::pair{"2", 0}}) {
    platform::TestRoots roots;
    ui::TestScript script;
    Put("C:\\LX4LENV\\ltanmatu.txt", QByteArray("0,1\r\n19,0\r\n49,") + value + "\r\n");
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,5\r\n7,1\r\n9,1\r\n");
    Put("C:\\LX4LENV\\lx4zhaiki", "x\r\n");
    LockedSession();  // the lock folder
    CZhaiki program;
    TMainForm form(program);
    EXPECT_EQ(program.session.spreadsheet, flag) << value;
  }
}

}  // namespace
}  // namespace lx::zhaiki
