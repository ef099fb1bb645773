// The order import through the order files' owner, and the import's per-library choice and data files.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

#include "frame/OpLog.h"
#include "importing/ImportIndexParts.h"
#include "importing/ImportKobetuFiles.h"
#include "importing/ImportText.h"
#include "importing/OrderImport.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/orders/OrderFiles.h"
#include "store/registration/KobetuDefaultsFile.h"

// gtest finds PrintTo through the namespace of the argument's type, so this overload has to stand
// in Qt's namespace, whichever one Qt was built with. A failed comparison then prints readable
// text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::importing {
namespace {

// The result of the read is dropped, so a test that must know whether a file exists asks
// QFile::exists instead.
QString Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

void Write(const QString& suitePath, const QString& text) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteFileAtomic(path, platform::ToCp932(text));
}

// Gives the shape ImportHatData takes: one string list per record, with column 0 first. The
// import's start and end count these records from 1.
QList<QStringList> Records(const QStringList& lines) {
  QList<QStringList> r;
  for (const QString& l : LoadImportColumns(lines)) r << SplitImportRecord(l);
  return r;
}

// Binds items to record columns, both counted from 0: {4, 1} fills item 4 from the second column.
// Unbound items hold -1, because 0 would name the first column.
std::array<int, kImportItemCount> Map(std::initializer_list<std::pair<int, int>> items) {
  std::array<int, kImportItemCount> m;
  m.fill(-1);
  for (const auto& [item, column] : items) m[item] = column;
  return m;
}

class OrderImport : public ::testing::Test {
 protected:
  // The lock folder must be there before an import runs, as a lock is a file in it.
  void SetUp() override {
    session.lockMode = 3;
    session.lockWait = 30;
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  }
  // gtest builds a new fixture for each test, so no files, session values or counts carry over
  // from one test to the next.
  platform::TestRoots roots;
  frame::Session session;
  OrderImportResult result;
};

TEST_F(OrderImport, MappedLinesIntoAnEmptyBook) {
  const QList<QStringList> records = Records({"1,School Days,2024/4/1", "2,二の本,2024/4/2", "3,三の,本,2024/4/3"});
  // a, d (タイトル is e now: d is the ISBN column) and o bound.
  ASSERT_EQ(ImportHatData(session, records, 1, 3, false, Map({{0, 0}, {4, 1}, {14, 2}}), result), 0);
  EXPECT_EQ(result.added, 3);
  EXPECT_EQ(result.log, (QStringList{"1:登録成功", "2:登録成功", "3:登録成功"}));
  // The comma inside the third title is not quoted, so that record splits into four columns: 三の
  // becomes the title, 本 lands in item 14, and 2024/4/3 is in column 3, which nothing binds. The
  // ASCII blank in the first title is stored as a full-width one.
  EXPECT_EQ(Read(store::kOrderDataPath), "1,,,,School　Days,,,,,,,,,,2024/4/1,,,\r\n"
                                         "2,,,,二の本,,,,,,,,,,2024/4/2,,,\r\n"
                                         "3,,,,三の,,,,,,,,,,本,,,\r\n");
  EXPECT_EQ(Read(store::kOrderDatePath), "1,2024/4/1,\r\n2,2024/4/2,\r\n3,本,\r\n");
  // Appended after what the files hold; one line for start 2, end 2; an empty row gives nothing.
  ASSERT_EQ(ImportHatData(session, records, 2, 2, false, Map({{0, 0}}), result), 0);
  ASSERT_EQ(ImportHatData(session, records, 9, 9, false, Map({{0, 0}}), result), 0);
  // The count is that of the last call, not a sum over the three: record 9 lies past the end,
  // which is no error.
  EXPECT_EQ(result.added, 0);
  store::OrderBook book;
  store::LoadOrderBook(book);
  // Three rows from the first import and one from the second. Number 2 is now in the book twice,
  // as the import appends and does not replace a row with the same number.
  ASSERT_EQ(book.rows.size(), 4);
  EXPECT_EQ(book.rows[3].cells[store::kOrderNumber], "2");
  EXPECT_EQ(book.rows[0].cells[store::kOrderTitle], "School　Days");
}

// The tag b stands in cells 1 and 5, and each value is expected at its own cell's index, so the
// tag alone does not choose the field. The value under z at index 3 is dropped. No column map is
// needed for tagged cells. The comma in 1,500 is written as an underscore, which keeps the row at
// 18 fields.
TEST_F(OrderImport, TaggedCellsGoToTheirColumnsAndCommasCannotAddFields) {
  QStringList cells(25);
  cells[0] = "a;7";
  cells[1] = "b;1:発注済み";
  cells[3] = "z;x";
  cells[5] = "b;Tokyo";
  cells[9] = "j;1,500";
  const QStringList f = OrderImportFields(cells, true, Map({}));
  EXPECT_EQ(f[1], "1:発注済み");
  EXPECT_EQ(f[3], "");
  EXPECT_EQ(f[5], "Tokyo");
  ASSERT_EQ(ImportHatData(session, QList<QStringList>{cells}, 1, 1, true, Map({}), result), 0);
  EXPECT_EQ(Read(store::kOrderDataPath), "7,1:発注済み,,,,Tokyo,,,,1_500,,,,,,,,\r\n");
}

TEST_F(OrderImport, ARefusedLockAppendsNothing) {
  Write(store::kOrderDataPath, "1,0:未発注,,,本,,,,,,,,,,,,,\r\n");
  // With no wait allowed, the refusal comes at once.
  session.lockWait = 0;
  // Stands for a lock held by terminal 7 on the order data.
  Write("\\LXBASEGYO\\HAITA\\hatdata_H.txt", "7\r\n");
  const QList<QStringList> records = Records({"5,新しい本"});
  EXPECT_EQ(ImportHatData(session, records, 1, 1, false, Map({{0, 0}, {4, 1}}), result), -999);
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(result.errors, 1);
  EXPECT_EQ(Read(store::kOrderDataPath), "1,0:未発注,,,本,,,,,,,,,,,,,\r\n");
  // The date file must not even be created: the refusal has to come before either file is touched.
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::kOrderDatePath)));
}

TEST_F(OrderImport, ImportingWhileTheOrderBookSavesLosesNothing) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_orders_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_orders_helper not built beside the tests");
  Write(store::kOrderDataPath, "0001,0:未発注,,,本,,,,,,,,,,,,,\r\n");
  // The saver waits for this file, so its saves and the imports below start at about the same
  // time.
  const QString go = roots.local() + QStringLiteral("/go");
  QProcess saver;
  saver.start(helper, {QStringLiteral("save"), QStringLiteral("1"), QStringLiteral("15"), go});
  ASSERT_TRUE(saver.waitForStarted(5000));
  Write(go, "go");
  // Each batch adds two numbers found nowhere else, 900a and 900b for batch 0, so a lost row can
  // be named.
  for (int batch = 0; batch < 15; ++batch) {
    const QList<QStringList> records =
        Records({QStringLiteral("9%1a,取込").arg(batch, 2, 10, QLatin1Char('0')),
                 QStringLiteral("9%1b,取込").arg(batch, 2, 10, QLatin1Char('0'))});
    ASSERT_EQ(ImportHatData(session, records, 1, 2, false, Map({{0, 0}, {4, 1}}), result), 0);
  }
  // The book may be read only after the other process has ended, or its last saves could be
  // missing from the count.
  ASSERT_TRUE(saver.waitForFinished(60000));
  EXPECT_EQ(saver.readAllStandardOutput().trimmed(), QByteArray("0"));
  store::OrderBook book;
  store::LoadOrderBook(book);
  // The row written at the start, one for each of the 15 saves, and two for each of the 15
  // batches: 46.
  EXPECT_EQ(book.rows.size(), 1 + 15 + 30);
  QStringList numbers;
  for (const auto& r : book.rows) numbers << r.cells[store::kOrderNumber];
  // The row count alone could hide a lost row behind a doubled one, so each imported number is
  // looked up too.
  for (int batch = 0; batch < 15; ++batch)
    for (const char* s : {"a", "b"})
      EXPECT_TRUE(numbers.contains(QStringLiteral("9%1").arg(batch, 2, 10, QLatin1Char('0')) + s)) << batch << s;
}

TEST(ImportKobetu, ChoiceFileTakesOnlyPerLibraryFiles) {
  platform::TestRoots roots;
  IpKobetuChoice c;
  EXPECT_EQ(LoadIpKobetu(c), -1);
  Write(kIpKobetuPath, "0,1\r\n1,0\r\n2,\\LXBASEGYO\\LXI\\個別館2.csv\r\n");
  ASSERT_EQ(LoadIpKobetu(c), 0);
  EXPECT_TRUE(c.fromList);
  EXPECT_FALSE(c.fallback);
  EXPECT_EQ(c.file, "\\LXBASEGYO\\LXI\\個別館2.csv");
  // A step out of the folder, a foreign path, a drive letter and number 0 are each refused. The
  // load itself still succeeds; the name comes back empty, although c held 個別館2.csv before the
  // loop.
  for (const char* bad : {"2,\\LXBASEGYO\\LXI\\..\\..\\x.csv", "2,/etc/passwd", "2,C:\\個別館1.csv",
                          "2,\\LXBASEGYO\\LXI\\個別館0.csv"}) {
    Write(kIpKobetuPath, QString::fromUtf8(bad) + "\r\n");
    ASSERT_EQ(LoadIpKobetu(c), 0);
    EXPECT_EQ(c.file, "") << bad;
  }
  c = {true, true, "\\LXBASEGYO\\LXI\\個別館3.csv"};
  ASSERT_EQ(SaveIpKobetu(c), 0);
  EXPECT_EQ(Read(kIpKobetuPath), "0,1\r\n1,1\r\n2,\\LXBASEGYO\\LXI\\個別館3.csv\r\n");
}

TEST(ImportKobetu, ValuesReadBackWholeAndOtherTagsKept) {
  platform::TestRoots roots;
  frame::Session session;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
  // Number 20 lies beyond the gap at 4: the list ends with 3, and 4 is the next new file.
  for (int n : {1, 2, 3, 20}) Write(store::KobetuDefaultsPath(n), "$w,10\r\n");
  EXPECT_EQ(ListKobetuFiles(), (QStringList{store::KobetuDefaultsPath(1), store::KobetuDefaultsPath(2),
                                            store::KobetuDefaultsPath(3)}));
  EXPECT_EQ(NewKobetuFilePath(), store::KobetuDefaultsPath(4));
  // Tags differ by letter case. $R is read into recalc, and $K stands for a line that saving must
  // carry over untouched.
  Write(store::KobetuDefaultsPath(1), "$w,15\r\n$M,3:中央 書店\r\n$R,0\r\n$K,登録プログラムの値\r\n");
  KobetuFileValues v;
  ASSERT_EQ(LoadKobetuValues(store::KobetuDefaultsPath(1), v), 0);
  EXPECT_EQ(v.values.value('w'), "15");
  EXPECT_EQ(v.values.value('M'), "3:中央 書店");  // a blank in the value does not lose the line
  EXPECT_FALSE(v.recalc);
  EXPECT_EQ(PanelFields(v)[0], "3:中央 書店");
  v.values['E'] = "10";
  // A removed value does not remove its line: $w stays in the file with nothing after the comma.
  v.values.remove('w');
  v.recalc = true;
  ASSERT_EQ(SaveKobetuValues(session, store::KobetuDefaultsPath(1), v), 0);
  const QString saved = Read(store::KobetuDefaultsPath(1));
  EXPECT_TRUE(saved.contains("$K,登録プログラムの値\r\n")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("$w,\r\n"));
  EXPECT_TRUE(saved.contains("$E,10\r\n"));
  EXPECT_TRUE(saved.contains("$R,1\r\n"));
  KobetuFileValues back;
  ASSERT_EQ(LoadKobetuValues(store::KobetuDefaultsPath(1), back), 0);
  EXPECT_EQ(back.values.value('M'), "3:中央 書店");
  EXPECT_TRUE(back.recalc);
  // Nothing to save: the file stays; a path that is no per-library file is refused.
  const QString before = Read(store::KobetuDefaultsPath(1));
  // Without values the save is refused, rather than blanking the lines that are there.
  EXPECT_EQ(SaveKobetuValues(session, store::KobetuDefaultsPath(1), {}), -1);
  EXPECT_EQ(Read(store::KobetuDefaultsPath(1)), before);
  EXPECT_EQ(SaveKobetuValues(session, "\\LXBASEGYO\\LXI\\lsysenv.txt", back), -1);
  // No file with number 9 was written, so loading it fails like any missing file.
  EXPECT_EQ(LoadKobetuValues("\\LXBASEGYO\\LXI\\個別館9.csv", back), -1);
}

}  // namespace
}  // namespace lx::importing
