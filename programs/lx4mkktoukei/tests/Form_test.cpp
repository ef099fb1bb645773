// The statistics rebuild window, headless with scripted boxes: a rebuild from a hand-built history, the
// record list, the three comparisons and their commits, the backup.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QHeaderView>

#include <QStyle>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtEndian>

#include "U_mkktoukei.h"
#include "windows/lendingviews/StatisticsGrids.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/LendingStatistics.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"
#include "ui/WindowChecks.h"
#include "ui/tests/Events.h"

namespace lx::mkktoukei {
namespace {

using namespace store::lending;
using lendingviews::CellText;
using ui::testing::Click;
using ui::testing::ClickCell;

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
QByteArray History(const QStringList& lines) {
  QString t;
  for (const QString& l : lines) t += l + "\r\n";
  return platform::ToUtf16Le(t);
}
void Put16(QByteArray& b, int off, int v) { qToLittleEndian<qint16>(qint16(v), b.data() + off); }
int Get16(const QByteArray& b, int off) { return qFromLittleEndian<qint16>(b.constData() + off); }

// School year 2016 of a school of 3 grades and 2 classes; items 101 (class 913) and 102 (class E).
void School() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,123", "1,青葉小学校", "2,3", "3,2"}));
  Put("\\LXBASEGYO\\LXI\\KUMI.csv", Crlf({"1,さくら", "2,もみじ"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,3"}));
  QByteArray z(8000, '\0');
  for (int s = 0; s < 1000; ++s) Put16(z, s * 8, -1), Put16(z, s * 8 + 2, -1);
  Put16(z, 100 * 8, 0), Put16(z, 100 * 8 + 2, 1);
  Put16(z, 101 * 8, 0), Put16(z, 101 * 8 + 2, 2);
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", z);
  QByteArray sent(4000, '\0');
  qToLittleEndian<qint32>(101, sent.data() + 4);
  qToLittleEndian<qint32>(102, sent.data() + 8);
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", sent);
  QByteArray ls(1000 * 1024, '\0');
  QByteArray bs(1000 * 4096, '\0');
  for (auto [r, cls, title] : {std::tuple{1, "913", "はらぺこあおむし"}, std::tuple{2, "E", "ぐりとぐら"}}) {
    const QByteArray l = platform::ToUtf16Le(QStringLiteral("0000/%1,$v10%1,$b%2,$$").arg(r, 4, 10, QLatin1Char('0')).arg(cls));
    ls.replace(r * 1024, l.size(), l);
    const QByteArray b = platform::ToUtf16Le(QStringLiteral("0000/%1,$v10%1,$T1%2,$$").arg(r, 4, 10, QLatin1Char('0')).arg(title));
    bs.replace(r * 4096, b.size(), b);
  }
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0", ls);
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0", bs);
  Put("\\LXBASEGYO\\KASIDASI\\S16\\1123160007", Crlf({"0,1123160007", "4,1", "5,さくら", "6,3", "7,山田花子"}));
  Put("\\LXBASEGYO\\KASIDASI\\S15\\1123150002", Crlf({"0,1123150002", "4,2", "5,2", "7,佐藤一郎"}));
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2016\\4.txt",
      History({"1,101,20160405,1123160007", "1,102,20160406,1123150002", "0,101,20160407,1123160007",
               "1,101,20160408,2123000001", "1,101,20160409", "1,1,2,3,4"}));
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2016\\3.txt", History({"1,102,20170301,1123150002"}));
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2015\\5.txt", History({"1,101,20150510,1123150002"}));
  QByteArray k(kKtoukeiRecords * kKtkSize, '\0');
  k[97 * kKtkSize + ktk::SktOffset(9, 1, 1)] = 9;  // the stored statistics are wrong
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei", k);
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0", QByteArray(12000, '\0'));
  QByteArray u(2001 * 512, '\0');
  Put16(u, 7 * 512, 40);
  Put("\\LXBASEGYO\\KASIDASI\\S16\\userkasi.lxi", u);
}

class MkktoukeiForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 3, 15), QTime(10, 20, 30)));
    School();
    form = std::make_unique<TMainForm>(program);
    form->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    form.reset();
    platform::ClearTestClock();
  }
  void Choose(const QString& year) {
    ui::testing::Choose(form->CBnendo, form->CBnendo->findText(year));
    ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  }
  QString LastBox() const { return script.boxes().isEmpty() ? QString() : script.boxes().last().text; }
  platform::TestRoots roots;
  ui::TestScript script;
  CMkktoukei program;
  std::unique_ptr<TMainForm> form;
};

// Whether a cell's text reads whole in its column (the cell's margins beside it).
bool Whole(const QTableWidget* g, int row, int column) {
  const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  return g->fontMetrics().horizontalAdvance(CellText(g, row, column)) + margins <= g->columnWidth(column);
}

TEST_F(MkktoukeiForm, YearsRecordListAndItsEdits) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・貸出統計の再構成");
  QStringList years;
  for (int i = 0; i < form->CBnendo->count(); ++i) years << form->CBnendo->itemText(i);
  EXPECT_EQ(years, (QStringList{"全年度", "2016", "2015"}));
  EXPECT_TRUE(program.years.folders[2].endsWith("KIROKU-A\\2015"));
  EXPECT_EQ(form->CBcuser->count(), 7);
  EXPECT_TRUE(form->Bclassname->isVisibleTo(form.get()));
  // A kind box before any year.
  Click(form->CBselhen);
  EXPECT_EQ(LastBox(), "最初に処理する年度を指定して下さい。");
  Click(form->CBselhen);  // off again
  Choose("2016");
  EXPECT_FALSE(form->BkouseiKtoukei->isEnabled());
  // April first, then March; the return and the five-field line are not there.
  ASSERT_EQ(program.rows.size(), 5u);
  EXPECT_EQ(form->Lselnum->text(), "抽出数：5");
  EXPECT_EQ(program.RowCells(0).mid(0, 11),
            (QStringList{"1", "1", "101", "20160405", "1123160007", "9", "1", "さくら", "2016", "04", "05"}));
  EXPECT_EQ(program.RowCells(1)[5], "7");
  EXPECT_EQ(program.RowCells(2).mid(6, 2), (QStringList{"20", "999"}));
  EXPECT_EQ(program.RowCells(3)[4], "");  // no user
  EXPECT_EQ(program.RowCells(4)[3], "20170301");
  // The record list's headings, dates and IDs read whole.
  const QHeaderView* head = form->SGdata->horizontalHeader();
  for (int c = 0; c < 11; ++c) {
    const QString h = form->SGdata->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_LE(QFontMetrics(head->font()).horizontalAdvance(h) + 8, head->sectionSize(c)) << h.toStdString();
  }
  for (int c : {3, 4})
    EXPECT_LE(form->SGdata->fontMetrics().horizontalAdvance(program.RowCells(0)[c]) + 6, form->SGdata->columnWidth(c)) << c;
  Click(form->CBselhen);
  EXPECT_EQ(program.rows.size(), 6u);
  Click(form->CBselhen);
  Click(form->CBdelnoid);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(program.rows.size(), 4u);
  // Class names to numbers; removal of the current row.
  Click(form->Bclassname);
  EXPECT_EQ(program.RowCells(0)[7], "1");
  ClickCell(form->SGdata, 1, 0);
  Click(form->Ldelsel);
  ASSERT_EQ(program.rows.size(), 3u);
  EXPECT_EQ(program.RowCells(1)[0], "2");
  EXPECT_EQ(program.RowCells(1)[3], "20160408");
  EXPECT_EQ(form->Lselnum->text(), "抽出数：3");
  // The saved list: the headings and each record, every cell followed by a comma.
  const QString out = roots.base() + "/list.csv";
  script.PushPath(out).Push(ui::Answer::OK);
  Click(form->Bsavelist);
  const QStringList lines = platform::FromCp932(Read(out)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "番号,モード,登録番号,貸出年月日,利用者ID,分類番号,学年,組,年,月,日,,,,,");
  EXPECT_EQ(lines[1], "1,1,101,20160405,1123160007,9,1,1,2016,04,05,,,,,");
  // No history for the year: the message.
  Put("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2015\\4.txt", QByteArray());
}

TEST_F(MkktoukeiForm, ClassRecountComparedAndCommitted) {
  Choose("2016");
  Click(form->BkouseiBCtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->currentView(), 1);
  EXPECT_EQ(form->LnendoBC->text(), "2016年度");
  EXPECT_EQ(CellText(form->SGctoukei, 1, 0), " 全体");
  EXPECT_EQ(CellText(form->SGctoukei, 1, 10), "9");
  // The pupil of class "さくら" is not placed before the conversion: the staff loan, and the other pupil's
  // two loans of an E book (class group 7) in April and March.
  EXPECT_EQ(CellText(form->SGktoukei, 1, 10), "1");
  EXPECT_EQ(CellText(form->SGktoukei, 1, 8), "2");
  EXPECT_EQ(CellText(form->SGktoukei, 1, 12), "3");
  EXPECT_EQ(form->LkasiGK_K->text(), "3");
  // Grade 1: one row per class.
  ui::testing::Choose(form->CBcuser, 4);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(CellText(form->SGktoukei, 2, 0), "2 組");
  EXPECT_EQ(CellText(form->SGktoukei, 2, 14), "2 組");
  // The pupil's class is a class name: not placed until converted.
  EXPECT_EQ(CellText(form->SGktoukei, 1, 10), "0");
  // No commit on No; a loan counted meanwhile refuses it; then the commit replaces the year's file.
  script.Push(ui::Answer::No);
  Click(form->Bchtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(static_cast<int>(Read("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei")[97 * kKtkSize + ktk::SktOffset(9, 1, 1)]), 9);
  QByteArray k = Read("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei");
  k[100 * kKtkSize] = 1;
  Put("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei", k);
  script.Push(ui::Answer::Yes);
  Click(form->Bchtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(LastBox(), kCommitChangedText);
  Choose("2016");
  Click(form->Bclassname);
  Click(form->BkouseiBCtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  script.Push(ui::Answer::Yes);
  Click(form->Bchtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(LastBox(), "更新しました。");
  const QByteArray stored = Read("\\LXBASEGYO\\KASITOUKEI\\2016\\Ktoukei");
  EXPECT_EQ(stored, Read("C:\\LX4KTMP\\2016\\Ktoukei"));
  EXPECT_EQ(static_cast<int>(stored[97 * kKtkSize + ktk::SktOffset(9, 1, 1)]), 1);
  EXPECT_EQ(Get16(stored, 100 * kKtkSize + 2 * 9), 1);  // staff, 8 April (day slot 101)
}

// The result panel lies over the main panel where it is placed; the help sheet stands in the place of both
// while it is read, and they come back as they were.
TEST_F(MkktoukeiForm, PanelsLieOnlyWhereTheyArePlaced) {
  Choose("2016");
  Click(form->BkouseiBCtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  ASSERT_TRUE(form->Ptoukei->isVisible());
  EXPECT_TRUE(form->findChild<QWidget*>("Pclasslist")->isVisible());
  EXPECT_EQ(ui::PanelsOver(*form).join('\n').toStdString(), "");
  Click(form->Lhelp);
  EXPECT_TRUE(form->Phelp->isVisible());
  EXPECT_EQ(ui::PanelsOver(*form).join('\n').toStdString(), "");
  Click(form->LclosePhelp);
  EXPECT_FALSE(form->Phelp->isVisible());
  EXPECT_TRUE(form->Ptoukei->isVisible());
  EXPECT_TRUE(form->CBnendo->isVisible());
  Click(form->BcloseBCP);
  Click(form->Lhelp);
  Click(form->LclosePhelp);
  EXPECT_FALSE(form->Ptoukei->isVisible());
  EXPECT_TRUE(form->CBnendo->isVisible());
}

TEST_F(MkktoukeiForm, TitleAndUserRecountsCommitted) {
  Choose("2016");
  Click(form->BkouseiTtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->currentView(), 2);
  EXPECT_EQ(CellText(form->SGctoukeiB, 0, 2), " タイトル");
  EXPECT_EQ(CellText(form->SGctoukeiB, 1, 0), "");  // the stored counters are empty
  EXPECT_EQ(CellText(form->SGktoukeiB, 1, 1), "101");
  EXPECT_EQ(CellText(form->SGktoukeiB, 1, 3), "3");
  EXPECT_EQ(CellText(form->SGktoukeiB, 2, 2), " ぐりとぐら");
  // Headings, numbers and counts whole (a long title may end at its column's edge).
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(Whole(form->SGktoukeiB, 0, c)) << c;
  for (int c : {0, 1, 3}) EXPECT_TRUE(Whole(form->SGktoukeiB, 1, c)) << c;
  EXPECT_TRUE(Whole(form->SGktoukeiB, 2, 2));
  script.Push(ui::Answer::Yes);
  Click(form->Bchtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(LastBox(), "更新しました。");
  EXPECT_EQ(static_cast<int>(Read("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0")[12 + 3]), 3);
  EXPECT_EQ(static_cast<int>(Read("\\LXBASEGYO\\KASITOUKEI\\2016\\ttk0")[24 + 2]), 1);

  // All years for the users' totals.
  Choose("全年度");
  EXPECT_TRUE(form->BkouseiKtoukei->isEnabled());
  EXPECT_FALSE(form->BkouseiTtoukei->isEnabled());
  Click(form->BkouseiKtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_EQ(form->currentView(), 3);
  EXPECT_EQ(CellText(form->SGctoukeiI, 1, 1), " 1123160007");
  EXPECT_EQ(CellText(form->SGctoukeiI, 1, 4), " 40");
  EXPECT_EQ(CellText(form->SGktoukeiI, 1, 1), " 1123150002");  // 2015 lies only under KIROKU-A: not read
  EXPECT_EQ(CellText(form->SGktoukeiI, 1, 4), " 2");
  EXPECT_EQ(CellText(form->SGktoukeiI, 2, 4), " 1");
  EXPECT_EQ(CellText(form->SGktoukeiI, 2, 3), " 山田花子");
  for (int r : {0, 1, 2})
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(Whole(form->SGktoukeiI, r, c)) << r << "," << c;
  script.Push(ui::Answer::Yes);
  Click(form->Bchtoukei);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  // S15 has no summary file: reported, the other folder written.
  EXPECT_TRUE(LastBox().startsWith(kCommitFailedText));
  EXPECT_EQ(Get16(Read("\\LXBASEGYO\\KASIDASI\\S16\\userkasi.lxi"), 7 * 512), 1);
}

TEST_F(MkktoukeiForm, BackupOnceIntoItsOwnFolder) {
  script.Push(ui::Answer::OK);
  Click(form->BkasiBK);
  ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  EXPECT_TRUE(LastBox().endsWith("\\LXBASEGYO\\BKdata\\kasidasi_bk\\BK_2017315_60")) << LastBox().toStdString();
  EXPECT_FALSE(form->BkasiBK->isEnabled());
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\BKdata\\kasidasi_bk\\BK_2017315_60\\KASIDASI\\KIROKU-B\\2016\\4.txt")));
  EXPECT_TRUE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\BKdata\\kasidasi_bk\\BK_2017315_60\\KASITOUKEI\\2016\\Ktoukei")));
}

}  // namespace
}  // namespace lx::mkktoukei
