#include <gtest/gtest.h>

#include <tuple>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QListWidget>
#include <QThread>

#include <cstdio>

#include <utility>

#include "C_opacauto.h"
#include "U_opacauto.h"
#include "frame/tests/DayLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/tests/TestServer.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/PlaceInHand.h"
#include "frame/HaitaLock.h"
#include "frame/TanmatuSettings.h"
#include "platform/TestTerminal.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "weblookup/ImportLookup.h"

namespace lx::opacauto {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using platform::test::Answer;
using platform::test::HttpAnswer;

const QString kSession = QStringLiteral(R"(<INPUT TYPE=HIDDEN NAME="LS" VALUE="S1">)");
QString Hits(int n) {
  QString t;
  for (int i = 1; i <= n; ++i)
    t += QStringLiteral("<A HREF=Process?DETAIL=%1 onClick=w()> <FONT CLASS=F11>本%1</FONT></A>").arg(i);
  return t;
}
const QString kDetail = QStringLiteral(
    "<FONT CLASS=F12> <FONT CLASS=FB>タイトル</FONT></TD><TD><FONT CLASS=F11>夏の庭</FONT></TD></TR>"
    "<TR><TD>出版者</TD><TD><FONT CLASS=\"FN\">福武書店</FONT></TD></TR>"
    "<TR><TD>全国書誌番号</TD><TD><FONT CLASS=\"FN\">92034567</FONT></TD></TR>"
    "<TR><TD valign=top><FONT CLASS=F11>個人著者標目</FONT></TD><TD><FONT CLASS=F11>湯本, 香樹実</FONT><BR>"
    "<FONT CLASS=F11> ユモト, カズミ</FONT></TD></TR><TR><TD valign=top>");

// A left click on a label, as the user gives it.
using ui::testing::Click;
using ui::testing::ClickCell;

class OpacautoTest : public ::testing::Test {
 protected:
  OpacautoTest() {
    qputenv("no_proxy", "127.0.0.1,localhost");
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) qunsetenv(v);
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,2,1,", "4,0,10,1,1,2,3,5,6,"}));
    program.session.lockMode = 2;
    program.session.terminalNumber = 1;
    ReadNumberDigitSettings(program.digits);
    platform::SetTestClock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
  }
  ~OpacautoTest() override { platform::ClearTestClock(); }

  // The OPAC answers, by ISBN: the search page that a line's ISBN gets.
  QMap<QByteArray, Answer> searchPages;
  platform::test::TestServer server{[this](const platform::test::SeenRequest& r) {
    const auto euc = [](const QString& t) { return Answer{HttpAnswer(200, platform::ToEucJp(t))}; };
    if (r.target.startsWith("/opac/Process?place=04")) {
      if (r.target.contains("x=1") && maintenance) return euc(kSession + QStringLiteral(" maintenance"));
      return euc(kSession);
    }
    if (r.target.startsWith("/opac/Process?Decode=E")) return euc(QStringLiteral("ok"));
    if (r.target.startsWith("/opac/Process?SEARCH_DB_WATOSHO")) {
      for (auto it = searchPages.cbegin(); it != searchPages.cend(); ++it)
        if (r.target.endsWith("TA_HYOJUN=" + it.key())) return it.value();
      return euc(QStringLiteral("見つかりません"));
    }
    if (r.target.startsWith("/opac/Process?DETAIL=1")) return euc(kDetail);
    if (r.target.startsWith("/shop")) return Answer{HttpAnswer(200, "<html></html>")};
    return Answer{HttpAnswer(404, "none")};
  }};
  bool maintenance = false;

  OpacautoLookups Lookups() {
    weblookup::ImportLookupSettings s;
    s.opacBaseAddress = server.Url(QStringLiteral("/opac/"));
    s.booksellerAddress = server.Url(QStringLiteral("/shop"));
    s.timeoutMs = 1500;
    s.connectTimeoutMs = 1500;
    lookup = std::make_unique<weblookup::ImportLookup>(http, s);
    OpacautoLookups l;
    l.opac = [this](const QString& isbn, OpacautoFields& f) {
      weblookup::ImportLookupFields w;
      w.EbookN = f.EbookN;
      const int r = lookup->SearchNdlOpacForImport(isbn, w);
      if (r == 1) {
        f.EbookN = w.EbookN;
        f.EpubN = w.EpubN;
        f.Ezenkoku = w.Ezenkoku;
        f.EwriterN = w.EwriterN;
      }
      return r;
    };
    l.bookseller = [this](const QString& isbn, OpacautoFields& f) {
      weblookup::ImportLookupFields w;
      const int r = lookup->SearchBooksellerForImport(isbn, w);
      f.Mtyosya = w.Mtyosya;
      return r;
    };
    return l;
  }

  platform::TestRoots roots;
  platform::HttpSession http;
  std::unique_ptr<weblookup::ImportLookup> lookup;
  COpacauto program;
};

TEST_F(OpacautoTest, MinimumDataRunAgainstTheServedPages) {
  searchPages.insert("1111", Answer{HttpAnswer(200, platform::ToEucJp(Hits(1)))});
  searchPages.insert("2222", Answer{HttpAnswer(200, platform::ToEucJp(Hits(2)))});
  searchPages.insert("4444", Answer{{}, true});  // a silent service
  OpacautoRun run;
  run.minimumData = true;
  run.webKind = 2;
  const QStringList lines = {"登録番号,ISBN", "0123000001,1111,30", "0123000002,2222", "0123000003,3333",
                             "0123000004,4444", "x"};
  const QDateTime before = platform::Now();
  RunBulkRegistration(program, lines, 1, static_cast<int>(lines.size()), run, Lookups());
  EXPECT_EQ(program.workLog,
            QStringList({"0123000001::登録成功", "0123000002::登録成功", "0123000003::OPACエラー！N//-4",
                         "0123000004::登録成功", "::登録終了"}));
  // A search that timed out is not checked: the empty hit list gives 0 hits and the line goes on.
  EXPECT_EQ(run.registered, 3);
  EXPECT_EQ(run.errors, 0);
  // Ten seconds after each line that the catalogue answered.
  EXPECT_EQ(before.secsTo(platform::Now()), 30);

  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(1, slot), 1);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_EQ(units.toStdString(), QStringLiteral("0000/0000,$T1夏の庭,$A1湯本　　香樹実/ユモト　　カズミ;,$P福武書店,$L92034567,$$\r\n").toStdString());
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_EQ(units, QStringLiteral("0000/0000,$v1,$c0,$d0,$x30,$L92034567,$T夏の庭,$$\r\n"));
  EXPECT_EQ(slot.provisional, 1);  // no class, no budget item, no acceptance date
  // Two hits: nothing taken from the catalogue; the level of the line before carries on.
  ASSERT_EQ(store::ReadZentorySlot(2, slot), 1);
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_EQ(units, QStringLiteral("0000/0001,$v2,$c0,$d0,$x30,$$\r\n"));
  store::EbaseRecord e;
  store::ReadEbase(e);
  EXPECT_EQ(e.lastMaterialNumber, 4);
  EXPECT_EQ(Read(kWorkLogPath), platform::ToCp932(program.workLog.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  // Only the book the catalogue gave a national bibliography number is queued for the web holdings.
  EXPECT_EQ(run.syozouLines, QStringList{QStringLiteral("067,92034567,000001,30")});
  EXPECT_EQ(run.defaults.Ltosyo, QStringLiteral("ユモ"));  // the default took the first author's reading
  frame::SchoolValues school;
  school.schoolNumberText = QStringLiteral("123");
  school.webId = QStringLiteral("secret");
  school.webAddress = QStringLiteral("https://web.example/");
  QString shown, opened;
  const auto open = [&opened](const QString& a) { opened = a; };
  EXPECT_EQ(UploadWebHoldingsList(school, run.syozouLines, shown, open), -1);  // no group
  EXPECT_TRUE(opened.isEmpty());
  school.groupName = QStringLiteral("北区");
  ASSERT_EQ(UploadWebHoldingsList(school, run.syozouLines, shown, open), 0);
  EXPECT_EQ(Read(QStringLiteral("C:\\lx4webtmp\\123webszkari.txt")), QByteArray("067,92034567,000001,30\r\n"));
  EXPECT_EQ(opened, QStringLiteral("https://web.example/upszfile.php?schl=123&scid=123%2Csecret&ugroup=%96k%8B%E6"));  // the group in Shift-JIS
  EXPECT_FALSE(shown.contains(QStringLiteral("secret")));

  // Maintenance: every line refused, nothing registered; the log keeps the lines of the run before.
  maintenance = true;
  RunBulkRegistration(program, {"0123000009,1111"}, 0, 1, run, Lookups());
  EXPECT_EQ(program.workLog.mid(5), QStringList({"0123000009::OPACエラー！N//-2", "::登録終了"}));
  ASSERT_EQ(store::ReadZentorySlot(9, slot), 1);
  EXPECT_LT(slot.place(), 0);
}

TEST_F(OpacautoTest, MappedLinesOverwriteRefusalAndTheErrorLimit) {
  std::array<int, 50> rows{};
  rows[0] = 1;   // 登録番号
  rows[1] = 21;  // ISBN
  rows[2] = 2;   // タイトル
  rows[3] = 7;   // 著者
  rows[4] = 25;  // 分類番号
  // Rows below the fields the sample line shows are not saved.
  ASSERT_EQ(SaveColumnMapping(rows, 3), 0);
  std::array<int, 50> loaded{};
  ASSERT_EQ(LoadColumnMapping(loaded), 0);
  EXPECT_EQ(loaded, (std::array<int, 50>{1, 21, 2}));
  ASSERT_EQ(SaveColumnMapping(rows), 0);
  ASSERT_EQ(LoadColumnMapping(loaded), 0);
  EXPECT_EQ(loaded, rows);
  OpacautoRun run;
  run.mappingMode = true;
  run.mapping = BuildColumnMapping(rows);
  run.rules.opac = 3;  // the text's data only
  RunBulkRegistration(program, {"5,4-1,銀河鉄道の夜,宮沢　賢治,913", "6,4-2"}, 0, 2, run, Lookups());
  EXPECT_EQ(program.workLog.first(), QStringLiteral("5::登録成功"));
  EXPECT_EQ(program.workLog.size(), 2);  // the short line is skipped without a line
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(5, slot), 1);
  QString units;
  store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units);
  EXPECT_TRUE(units.contains(QStringLiteral(",$T1銀河鉄道の夜,$A1宮沢　賢治,$i4-1,$b913,$$"))) << units.toStdString();
  store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units);
  EXPECT_TRUE(units.startsWith(QStringLiteral("0000/0000,$v5,$b913,$c0,$d0,"))) << units.toStdString();

  // Already registered and overwriting not allowed: refused, no error counted.
  program.workLog.clear();
  RunBulkRegistration(program, {"5,4-1,別の題"}, 0, 1, run, Lookups());
  EXPECT_EQ(program.workLog.first(), QStringLiteral("5::上書き中止！//0"));
  EXPECT_EQ(run.errors, 0);

  // An entry file that cannot be read ends the run at once; what it registered before keeps its control record.
  QFile damaged(platform::MapPath(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory1")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(10, '\0'));
  damaged.close();
  program.workLog.clear();
  RunBulkRegistration(program, {"7,4-7,題", "1500,4-8,壊れた", "8,4-10,次"}, 0, 3, run, Lookups());
  EXPECT_EQ(program.workLog, QStringList({"7::登録成功", "1500::書誌エントリー作成失敗"}));
  EXPECT_TRUE(run.aborted);
  store::EbaseRecord e;
  store::ReadEbase(e);
  EXPECT_EQ(e.lastMaterialNumber, 7);

  // A file of more than 32767 lines is registered to its end.
  QStringList many(40000, QStringLiteral("x"));
  many.last() = QStringLiteral("9,4-9,最後の行");
  program.workLog.clear();
  RunBulkRegistration(program, many, 0, static_cast<int>(many.size()), run, Lookups());
  EXPECT_EQ(program.workLog.first(), QStringLiteral("9::登録成功"));

  // Numbers the collection cannot hold count as errors; the 21st ends the run.
  QStringList bad;
  for (int i = 0; i < 25; ++i) bad.append(QStringLiteral("abc,4-1,題"));
  program.workLog.clear();
  RunBulkRegistration(program, bad, 0, 25, run, Lookups());
  EXPECT_EQ(run.errors, 21);
  EXPECT_TRUE(run.interrupted);
  EXPECT_EQ(program.workLog.last(), QStringLiteral("::登録中断"));
}

// A line longer than its records is registered cut, named in the work log after its 登録成功 line, and
// indexed by the texts written: an author past the cut is no index word of it.
TEST_F(OpacautoTest, AnOverLongLineIsNamedAsCutAndIndexedAsWritten) {
  std::array<int, 50> rows{};
  rows[0] = 1;   // 登録番号
  rows[1] = 2;   // タイトル
  rows[2] = 7;   // 著者
  rows[3] = 26;  // 定価
  OpacautoRun run;
  run.mappingMode = true;
  run.mapping = BuildColumnMapping(rows);
  run.rules.opac = 3;  // the text's data only
  const QString longTitle(3000, QChar(u'長'));
  RunBulkRegistration(program, {"2002,監査二冊目,佐藤花子,\"1,000\"", "2001," + longTitle + ",佐藤花子"}, 0, 2, run,
                      Lookups());
  EXPECT_EQ(program.workLog, QStringList({"2002::登録成功", "2001::登録成功", "2001::文字数超過の書誌を切り詰めて登録",
                                          "::登録終了"}));
  store::ZentorySlot slot;
  QString units;
  ASSERT_EQ(store::ReadZentorySlot(2002, slot), 1);
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_TRUE(units.contains(QStringLiteral(",$c1000,$d1000,"))) << units.toStdString();
  ASSERT_EQ(store::ReadZentorySlot(2001, slot), 1);
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_FALSE(units.contains(QStringLiteral("佐藤")));
  // The index lines of each number that hold the author's family name.
  QHash<QString, int> authorLines;
  QDirIterator files(platform::MapPath(QStringLiteral("\\LXBASEIDX")), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QString text = platform::FromCp932(line);
      if (text.contains(QStringLiteral("佐藤"))) ++authorLines[text.section(u',', 0, 0)];
    }
  }
  EXPECT_GT(authorLines.value(QStringLiteral("2002")), 0);
  EXPECT_EQ(authorLines.value(QStringLiteral("2001")), 0);
}

TEST_F(OpacautoTest, TheAuthorCleanUpFollowsOnlyADetailPage) {
  // The author's commas become blanks only when the catalogue's detail page was read; a line the catalogue
  // found nothing for keeps its own author as written (its comma stored as "，").
  std::array<int, 50> rows{};
  rows[0] = 1;   // 登録番号
  rows[1] = 21;  // ISBN
  rows[2] = 7;   // 著者
  OpacautoRun run;
  run.mappingMode = true;
  run.mapping = BuildColumnMapping(rows);
  run.rules.opac = 1;  // the catalogue first, the text where it has nothing
  searchPages.insert("1111", Answer{HttpAnswer(200, platform::ToEucJp(Hits(1)))});
  searchPages.insert("5555", Answer{HttpAnswer(200, platform::ToEucJp(QStringLiteral("<html>0件</html>")))});
  RunBulkRegistration(program, {"11,1111,\"宮沢,賢治\"", "12,5555,\"宮沢,賢治\""}, 0, 2, run, Lookups());
  EXPECT_EQ(program.workLog, QStringList({"11::登録成功", "12::登録成功", "::登録終了"}));
  const auto basic = [](int number) {
    store::ZentorySlot slot;
    EXPECT_EQ(store::ReadZentorySlot(number, slot), 1);
    QString units;
    store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units);
    return units;
  };
  EXPECT_TRUE(basic(11).contains(QStringLiteral(",$A1湯本　　香樹実/ユモト　　カズミ;,"))) << basic(11).toStdString();
  EXPECT_TRUE(basic(12).contains(QStringLiteral(",$A1宮沢，賢治,"))) << basic(12).toStdString();
}

// The older settings file gives the digits and the holdings-only switch; without it the system settings do.
TEST_F(OpacautoTest, DigitsAndTheHoldingsOnlySwitchFromTheOlderSettings) {
  const struct {
    QStringList lines;
    int result, school, serial;
    bool holdingsOnly;
  } cases[] = {
      {{"4,4,0,", "6,1", "6,0"}, 0, 4, 5, true},  // a later type-6 line replaces an earlier one
      {{"4,3,1", "6,1"}, 0, 3, 6, false},
      {{"4,,3,"}, -2, 0, 0, false},  // reading stops at the empty second field
  };
  const QString csv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.csv");
  for (const auto& c : cases) {
    Put(csv, Crlf(c.lines));
    NumberDigits d;
    EXPECT_EQ(ReadNumberDigitSettings(d), c.result) << c.lines.join('|').toStdString();
    EXPECT_EQ(d.school, c.school);
    EXPECT_EQ(d.serial, c.serial);
    EXPECT_EQ(d.holdingsOnly, c.holdingsOnly);
    EXPECT_TRUE(d.fileFound);
  }
  // Holdings only: the window says so, and a run writes the holding record and leaves the basic one.
  Put(csv, Crlf({"4,4,1,", "6,0"}));
  ui::TestScript script;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ui::testing::Activate(&form);
  EXPECT_TRUE(form.Lsyozouflag->isVisible());
  ASSERT_TRUE(program.digits.holdingsOnly);
  std::array<int, 50> rows{};
  rows[0] = 1;
  rows[1] = 21;
  rows[2] = 2;
  OpacautoRun run;
  run.mappingMode = true;
  run.mapping = BuildColumnMapping(rows);
  run.rules.opac = 3;
  RunBulkRegistration(program, {"5,4-1,銀河鉄道の夜"}, 0, 1, run, Lookups());
  EXPECT_EQ(program.workLog.first(), QStringLiteral("5::登録成功"));
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(5, slot), 1);
  QString units;
  store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units);
  EXPECT_FALSE(units.contains(QStringLiteral("銀河鉄道の夜")));
  store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units);
  EXPECT_TRUE(units.contains(QStringLiteral(",$v5,"))) << units.toStdString();
}

TEST_F(OpacautoTest, RecordTextsPricesAndNumbers) {
  OpacautoFields f;
  f.EbookN = QStringLiteral("題");
  f.Eisbn = QStringLiteral("4-1");
  f.Eteika = QStringLiteral("1,000");  // priced as $C carries it, not up to the comma
  BuiltTexts b = BuildRecordTexts(f);
  EXPECT_EQ(b.basic, QStringLiteral(",$T1題,$i4-1,$C1000"));
  EXPECT_EQ(b.listPrice, 1000);
  EXPECT_TRUE(b.holding.contains(QStringLiteral(",$c1000,$d1000,"))) << b.holding.toStdString();
  EXPECT_TRUE(b.holding.contains(QStringLiteral(",$C1000"))) << b.holding.toStdString();
  OpacautoFields p;
  p.Eteika = QStringLiteral("1000");
  p.Lwari = QStringLiteral("20");
  p.Lwsiki = QStringLiteral("0:切り捨て");
  p.Lszei = QStringLiteral("5");
  p.Lzsiki = QStringLiteral("1:四捨五入");
  p.Ebunrui = QStringLiteral("913");
  p.Lhimoku = QStringLiteral("2:図書費");
  p.Lukey = QStringLiteral("2011/4/1");
  b = BuildRecordTexts(p);
  EXPECT_EQ(p.Lkprice, QStringLiteral("800"));
  EXPECT_EQ(p.Lzprice, QStringLiteral("840"));
  EXPECT_EQ(b.classHundred, 9);
  EXPECT_EQ(b.provisional, 0);
  OpacautoFields q;
  q.Eteika = QStringLiteral("999");
  q.Lwari = QStringLiteral("15");
  q.Lwsiki = QStringLiteral("1:四捨五入");
  BuildRecordTexts(q);
  EXPECT_EQ(q.Lkprice, QStringLiteral("849"));
  // A line without rounding methods takes those of the bookshop last picked.
  for (const auto& [shopRounding, purchase] : {std::pair{0, "904"}, std::pair{1, "905"}}) {
    OpacautoFields r;
    r.Eteika = QStringLiteral("1005");
    r.Lwari = QStringLiteral("10");
    BuildRecordTexts(r, false, shopRounding, 0);
    EXPECT_EQ(r.Lkprice, QLatin1String(purchase));
  }

  // A discount or tax outside 0..100, or prices past the int range, refuse the line before any arithmetic
  // (a discount of -2147483648 overflowed "100 - discount").
  for (const auto& [list, discount, tax] :
       {std::tuple{"1", "-2147483648", ""}, std::tuple{"1000", "101", ""}, std::tuple{"1", "", "2147483647"},
        std::tuple{"2147483647", "", "100"},
        // A rate is judged as the holding record carries it: commas and blanks are dropped from a code there.
        std::tuple{"1000", ",-5", ""}, std::tuple{"1000", "1 50", ""}, std::tuple{"1000", "-,5", ""},
        std::tuple{"1000", "", ",-3"}, std::tuple{"1000", "", "2 00"}}) {
    OpacautoFields r;
    r.Eteika = QLatin1String(list);
    r.Lwari = QLatin1String(discount);
    r.Lszei = QLatin1String(tax);
    EXPECT_TRUE(BuildRecordTexts(r).refused) << list << " " << discount << " " << tax;
  }
  OpacautoFields largest;
  largest.Eteika = QStringLiteral("2147483647");
  EXPECT_FALSE(BuildRecordTexts(largest).refused);
  EXPECT_EQ(largest.Lzprice, QStringLiteral("2147483647"));

  EXPECT_EQ(SetTosyoFromWriter(QString(), QStringLiteral("湯本, 香樹実/ユモト, カズミ;")), QStringLiteral("ユモ"));
  EXPECT_EQ(SetTosyoFromWriter(QStringLiteral("ミヤザワ"), QStringLiteral("宮沢/ミ")), QString());
  const NumberDigits d{4, 5};
  EXPECT_EQ(ParseRegistrationNumberText(QStringLiteral("0123400077"), d), 77);
  EXPECT_EQ(ParseRegistrationNumberText(QStringLiteral("123"), d), 123);
  EXPECT_EQ(ParseRegistrationNumberText(QStringLiteral("012345678901"), d), 78901);
  EXPECT_EQ(program.digits.serial, 6);  // from the type-4 line of lsysenv.txt
}

TEST_F(OpacautoTest, PerLibraryDefaultsKeepOtherTagsAndTheSummary) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\個別館2.csv"), Crlf({"$M,3:駅前書店", "$Q,他のプログラム", "壊れた行"}));
  OpacautoFields d;
  bool fixed = false;
  ASSERT_EQ(LoadKobetu2Defaults(d, &fixed), 0);
  EXPECT_EQ(d.Lmise, QStringLiteral("3:駅前書店"));
  EXPECT_FALSE(fixed);
  d.Lbunrui2 = QStringLiteral("913");
  d.Lwari = QStringLiteral("10");
  ASSERT_EQ(SaveKobetu2Defaults(program.session, d), 0);
  const QString text = platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXI\\個別館2.csv")));
  EXPECT_TRUE(text.contains(QStringLiteral("$Q,他のプログラム\r\n")));  // a tag this program does not own stays
  EXPECT_TRUE(text.contains(QStringLiteral("$w,10\r\n")));
  OpacautoFields again;
  ASSERT_EQ(LoadKobetu2Defaults(again, &fixed), 0);
  EXPECT_TRUE(fixed);
  EXPECT_EQ(again.Lbunrui2, QStringLiteral("913"));
  EXPECT_EQ(CurrentSettingsText(0, 3, 2),
            QStringLiteral("現在の設定：全てOPAC使用／個別館は登録しない／テキストに無い場合は一括設定"));
}

TEST_F(OpacautoTest, FormShowsTheDefaultsAndSavesThem) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\個別館2.csv"), Crlf({"$w,15", "$X,1:四捨五入", "$M,3:駅前書店"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"0,001", "1,東小学校", "13,https://web.example/"}));
  ui::TestScript script;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ui::testing::Activate(&form);  // the first activation loads the defaults
  EXPECT_EQ(form.Ewari->text(), QStringLiteral("15"));
  EXPECT_EQ(form.UDwari->value(), 15);
  // The school number as the settings write it; the web panel's address of one book's holdings page.
  EXPECT_EQ(form.Lschoolnum->text(), QStringLiteral("001"));
  EXPECT_EQ(form.Lurl->text(), QStringLiteral("https://web.example/websyozou.cgi?&fn1="));
  EXPECT_EQ(form.CBwsiki->currentText(), QStringLiteral("1:四捨五入"));
  EXPECT_EQ(form.CBmise->currentText(), QStringLiteral("3:駅前書店"));
  EXPECT_EQ(form.Lsettei->text(), QStringLiteral("現在の設定：全てOPAC使用／個別館は全て一括／所蔵登録しない"));
  // The web holdings panel says that this menu sends every holding at once.
  Click(ui::testing::Child(&form, "SBweb"));
  auto* batch = ui::testing::Child<QLabel>(&form, "Lwebexp");
  EXPECT_TRUE(batch->isVisible());
  EXPECT_EQ(batch->text(), QStringLiteral("このメニューでの所蔵登録は、全て一括送信です。指定した資料の登録が完了した段階で、"
                                          "以下の設定に基づいて所蔵記録をWebサーバーに送信します。"));
  Click(ui::testing::Child(&form, "SBweb"));
  Click(form.SBtoday);
  EXPECT_EQ(form.Eukey->text(), QStringLiteral("2026/4/1"));
  ui::testing::Retype(form.Ewari, QStringLiteral("20"));
  ui::testing::Leave(form.Ewari);
  EXPECT_EQ(form.UDwari->value(), 20);
  EXPECT_EQ(form.Ewari->text(), QStringLiteral("20"));
  script.Push(ui::Answer::OK);
  Click(form.SBkobetukan);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("個別館２ファイルを更新しました。"));
  const QString text = platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXI\\個別館2.csv")));
  // The shared file's owner rewrites the lines of these tags where they stand and appends the others.
  EXPECT_TRUE(text.startsWith(QStringLiteral("$w,20\r\n$X,1:四捨五入\r\n$M,3:駅前書店\r\n$b,\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n$u,2026/4/1\r\n"))) << text.toStdString();

  // "呼出" without the file: the message, the fields as they were; the missing file at activation picks rule 3.
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\個別館2.csv")));
  ui::testing::Retype(form.Ewari, QStringLiteral("7"));
  script.Push(ui::Answer::OK);
  Click(form.SBkobetucall);
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("個別館設定データが見つかりません！"));
  EXPECT_EQ(form.Ewari->text(), QStringLiteral("7"));
  // Another window in front and this one back: its activation reads the settings again.
  QWidget other;
  other.show();
  ASSERT_TRUE(ui::testing::Activate(&other));
  const int activations = ui::FormEvents::Of(&form)->activations();
  ASSERT_TRUE(ui::testing::Activate(&form));
  ASSERT_TRUE(ui::testing::Until([&] { return ui::FormEvents::Of(&form)->activations() > activations; }));
  EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RBkono"))->isChecked());
  EXPECT_TRUE(form.Lsettei->text().contains(QStringLiteral("個別館は登録しない／")));
}

// With the per-library rule "個別館データは登録しない" an overwrite leaves a registered material's holding record
// as it was, its basic record written anew; a new material is still given the holding record of its line.
TEST_F(OpacautoTest, PerLibraryRuleThreeKeepsTheHoldingRecordOfARegisteredMaterial) {
  std::array<int, 50> rows{};
  rows[0] = 1;   // 登録番号
  rows[1] = 21;  // ISBN
  rows[2] = 2;   // タイトル
  rows[3] = 25;  // 分類番号
  OpacautoRun run;
  run.mappingMode = true;
  run.mapping = BuildColumnMapping(rows);
  run.rules.opac = 3;
  RunBulkRegistration(program, {"5,4-1,銀河鉄道の夜,913"}, 0, 1, run, Lookups());
  ASSERT_EQ(program.workLog.first(), QStringLiteral("5::登録成功"));
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(5, slot), 1);
  QString before, after, basic;
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, before), 0);

  run.rules.kobetu = 3;
  run.rules.noOverwrite = false;
  program.workLog.clear();
  RunBulkRegistration(program, {"5,4-1,風の又三郎,388", "2001,9784000000001,規則三の本,"}, 0, 2, run, Lookups());
  EXPECT_EQ(program.workLog.mid(0, 2), QStringList({"5::登録成功", "2001::登録成功"}));
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, after), 0);
  EXPECT_EQ(after, before);
  store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, basic);
  EXPECT_TRUE(basic.contains(QStringLiteral(",$T1風の又三郎,"))) << basic.toStdString();
  ASSERT_EQ(store::ReadZentorySlot(2001, slot), 1);
  ASSERT_EQ(store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, after), 0);
  EXPECT_TRUE(after.contains(QStringLiteral(",$v2001,"))) << after.toStdString();
}

// Each setting panel opens in the one place they share: the window keeps its size, the controls of the file
// and run columns stay inside it, and the panel lies inside the window whole.
TEST_F(OpacautoTest, TheSettingPanelsShareOnePlace) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), Crlf({"0,001", "1,東小学校", "11,1", "13,https://web.example/"}));
  ui::TestScript script;
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ui::testing::Activate(&form);
  const QSize size = form.size();
  const auto inside = [&](const QWidget* w) { return form.rect().contains(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())); };
  for (const char* button : {"SBbangou", "SBkobetu", "SBweb"}) {
    ASSERT_TRUE(ui::testing::Child(&form, button)->isVisible()) << button;
    Click(ui::testing::Child(&form, button));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), size) << button;
    int shown = 0;
    for (QWidget* panel : {static_cast<QWidget*>(form.Pkihonsyosi), static_cast<QWidget*>(form.STPkobetu), form.SPweb}) {
      if (!panel->isVisible()) continue;
      ++shown;
      EXPECT_TRUE(inside(panel)) << button;
    }
    EXPECT_EQ(shown, 1) << button;
    EXPECT_EQ(ui::CutLabels(form).join('\n').toStdString(), "") << button;
    for (const char* name : {"BBclose", "Bminidata", "Estartnum", "Eendnum", "SBweb", "Bok", "SBkobetucall"}) {
      const QWidget* w = ui::testing::Child(&form, name);
      if (w->isVisible()) EXPECT_TRUE(inside(w)) << button << " " << name;
    }
  }
}

// A registration window on terminal 7 with the new material 5 open: its record-edit lock and a record place
// reserved for it, held until the file LX_OPACAUTO_WINDOW names exists.
TEST(OpacautoOtherTerminal, DISABLED_RegistrationWindowWithAMaterialOpen) {
  const QString done = qEnvironmentVariable("LX_OPACAUTO_WINDOW");
  ASSERT_FALSE(done.isEmpty()) << "started by ImportBesideARegistrationWindowTakesTheLocksOfTheLockMode";
  frame::Session session;
  session.lockMode = 3;
  session.lockWait = 5;
  session.terminalNumber = 7;
  ASSERT_EQ(frame::LockZnRecord(session, 5, 7, 1), 1);
  store::PlaceInHand hand;
  ASSERT_GE(store::TakePlaceFor(session, hand, 5, 0), 0);
  std::printf("open %d %d\n", hand.placeFile, hand.placeRecord);
  std::fflush(stdout);
  for (int i = 0; i < 1200 && !QFile::exists(done); ++i) QThread::msleep(50);
  store::GiveBackPlace(session, hand);
  frame::LockZnRecord(session, 5, 7, 9);
}

// The program reads the lock mode and its terminal number at start, and at lock mode 3 registers each line
// under the material's record-edit lock: a material open in a registration window on another terminal is left
// to the window, the other lines are registered at places of their own.
TEST_F(OpacautoTest, ImportBesideARegistrationWindowTakesTheLocksOfTheLockMode) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,3,1,", "4,0,10,1,1,2,3,5,6,"}));
  Put(frame::kTanmatuSettingsPath, Crlf({"0,2,"}));
  const QString done = roots.base() + QStringLiteral("/window-done");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_OPACAUTO_WINDOW"), done);
  QProcess window;
  window.setProcessEnvironment(env);
  ASSERT_TRUE(platform::StartPatiently(window, QCoreApplication::applicationFilePath(),
                                       {QStringLiteral("--gtest_filter=OpacautoOtherTerminal.*"), QStringLiteral("--gtest_also_run_disabled_tests")}));
  QByteArray said;
  while (!said.contains("open") && window.waitForReadyRead(30000)) said += window.readAllStandardOutput();
  ASSERT_TRUE(said.contains("open")) << said.toStdString();

  const QString text = roots.base() + QStringLiteral("/books.csv");
  ASSERT_TRUE(platform::WriteFileAtomic(text, platform::ToCp932(QStringLiteral("登録番号,ISBN\r\n5,4-5\r\n6,4-6\r\n"))));
  program.session = frame::Session();  // as the program starts
  ui::TestScript script;
  TMainForm form(program);
  form.show();
  ui::testing::Activate(&form);
  EXPECT_EQ(program.session.lockMode, 3);
  EXPECT_EQ(program.session.terminalNumber, 2);
  script.PushPath(text);
  Click(form.Bfileopen);
  Click(form.SBbangou);
  Click(form.findChild<QRadioButton*>(QStringLiteral("RBnoopac")));
  script.Push(ui::Answer::OK);
  Click(form.Bok);
  EXPECT_EQ(program.workLog, QStringList({"5::他の端末で編集中！//端末7", "6::登録成功", "::登録終了"}));
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(5, slot), 1);
  EXPECT_LT(slot.place(), 0);
  ASSERT_EQ(store::ReadZentorySlot(6, slot), 1);
  const QList<QByteArray> place = said.mid(said.indexOf("open")).split(' ');
  ASSERT_GE(place.size(), 3);
  EXPECT_FALSE(slot.placeFile == place[1].toInt() && slot.placeRecord == place[2].trimmed().toInt());
  EXPECT_FALSE(QFile::exists(platform::MapPath(frame::HaitaLockPath(QStringLiteral("ZN6")))));
  ASSERT_TRUE(platform::WriteFileAtomic(done, "1"));
  ASSERT_TRUE(platform::FinishPatiently(window));
  EXPECT_EQ(window.exitCode(), 0);
}

TEST_F(OpacautoTest, CodeTablesForImport) {
  store::KobetuLists t;
  EXPECT_EQ(LoadCodeTableForImport(2, t), -1);
  EXPECT_EQ(t.syubetu, QStringList{QStringLiteral("0:種別未設定")});
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\SYUBETU.csv"), Crlf({"1,購入,", "2,寄贈,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\TANA.csv"), QByteArray());
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\MISE.csv"),
      Crlf({"1,駅前書店,10,1:四捨五入,0:切り捨て,", "2,本の森 二号店,5,0:切り捨て,1:四捨五入,"}));
  EXPECT_EQ(LoadCodeTableForImport(2, t), 0);
  // Listed departure: an item is the line's code and name as the code-table editor writes them.
  EXPECT_EQ(t.syubetu, QStringList({"0:種別未設定", "1:購入", "2:寄贈"}));
  EXPECT_EQ(LoadCodeTableForImport(5, t), -2);
  EXPECT_EQ(t.tana, QStringList{QStringLiteral("0:書棚未設定")});
  EXPECT_EQ(LoadCodeTableForImport(7, t), -1);  // class names are not a box of this window
  ASSERT_EQ(LoadBookshopTableForImport(t), 0);
  // A name with a blank outside quotes is cut there.
  EXPECT_EQ(t.mise, QStringList({"0:書店未設定", "1:駅前書店", "2:本の森"}));
  EXPECT_EQ(BookshopValuesForImport(t, 0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(BookshopValuesForImport(t, 1), (std::array<int, 3>{10, 1, 0}));
  EXPECT_EQ(BookshopValuesForImport(t, 9), (std::array<int, 3>{0, 0, 0}));

  // The window: every box behind its default item. Loading the defaults (at activation, by "呼出") sets the
  // bookshop box without taking that bookshop's rates; every pick the librarian makes takes them, the first
  // after a load too.
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\個別館2.csv"), Crlf({"$w,3", "$M,2:本の森"}));
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ui::testing::Activate(&form);
  EXPECT_EQ(form.CBsyubetu->count(), 3);
  EXPECT_EQ(form.CBsiryou->itemText(0), QStringLiteral("0:資料未設定"));
  EXPECT_EQ(form.CBkyouka->itemText(0), QStringLiteral("0:教科未設定"));
  EXPECT_EQ(form.CBmise->currentText(), QStringLiteral("2:本の森"));
  EXPECT_EQ(form.Ewari->text(), QStringLiteral("3"));
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load == 0 ? "after the activation" : "after 呼出");
    ui::testing::Choose(form.CBmise, 1);
    EXPECT_EQ(form.Ewari->text(), QStringLiteral("10"));
    EXPECT_EQ(form.UDwari->value(), 10);
    EXPECT_EQ(form.lastRun().shopDiscountRounding, 1);
    EXPECT_EQ(form.lastRun().shopTaxRounding, 0);
    ui::testing::Choose(form.CBmise, 0);
    EXPECT_EQ(form.Ewari->text(), QStringLiteral("0"));
    EXPECT_EQ(form.lastRun().shopDiscountRounding, 0);
    Click(form.SBkobetucall);
    EXPECT_EQ(form.CBmise->currentText(), QStringLiteral("2:本の森"));
    EXPECT_EQ(form.Ewari->text(), QStringLiteral("3"));
  }

  // "設定" starts the code-table editor with the table's number, waits, and reads that table again.
  const QString fake = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/lx4kobetuenv");
  QDir().mkpath(QFileInfo(fake).path());
  QFile f(fake);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/kobetuenv.txt\"\n"
          "printf '1,購入,\\r\\n2,寄贈,\\r\\n3,移管,\\r\\n' > \"$LX_DATA_ROOT/LXBASEGYO/LXI/SYUBETU.csv\"\n");
  f.close();
  QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ui::testing::Choose(form.CBsyubetu, 2);
  Click(form.Bsyubetu);
  EXPECT_EQ(Read(QStringLiteral("\\kobetuenv.txt")), QByteArray("2\n"));
  ASSERT_EQ(form.CBsyubetu->count(), 4);
  EXPECT_EQ(form.CBsyubetu->currentText(), QStringLiteral("2:寄贈"));
  const std::pair<QPushButton*, const char*> others[] = {{form.Bmise, "1\n"},  {form.Bhimoku, "3\n"},
                                                         {form.Bbetu, "4\n"},  {form.Btana, "5\n"},
                                                         {form.Bkyouka, "6\n"}, {form.Bsiryou, "8\n"}};
  for (const auto& [button, argument] : others) {
    Click(button);
    EXPECT_EQ(Read(QStringLiteral("\\kobetuenv.txt")), QByteArray(argument));
  }
}

TEST_F(OpacautoTest, BasicRecordPagesAndTheirChecks) {
  TMainForm form(program);
  form.show();
  QCoreApplication::processEvents();
  ui::testing::Activate(&form);
  EXPECT_FALSE(form.STPbase->isVisible());
  Click(form.Label21);
  EXPECT_TRUE(form.STPbase->isVisible());
  Click(form.Label46);
  EXPECT_FALSE(form.STPbase->isVisible());
  // The fields typed into on the shown pager, their record made on its last page.
  Click(form.Label21);
  const std::pair<const char*, QString> typedFields[] = {
      {"EbookN", QStringLiteral("夏の庭, 上")}, {"Eteika", QStringLiteral("1500")}, {"Mtyuuki", QStringLiteral("注")}};
  for (const auto& [name, typed] : typedFields) {
    QWidget* field = ui::testing::Child(&form, QString::fromLatin1(name));
    ui::testing::ChoosePageOf(field);
    ui::testing::Retype(field, typed);
  }
  ui::testing::ChoosePageOf(form.SBkihonset);
  Click(form.SBkihonset);
  // A typed comma cannot add a field.
  EXPECT_EQ(form.Mbsyosi->toPlainText(), QStringLiteral(",$T1夏の庭；上,$D注,$C1500"));
  Click(form.SBkobetuset);
  EXPECT_EQ(form.Mlsyosi->toPlainText(), QStringLiteral(",$c1500,$d1500,$C1500,$T夏の庭；上"));

  // After a run the pages show the record fields of the last line handled.
  std::array<int, 50> rows{};
  rows[0] = 1;
  rows[1] = 21;
  rows[2] = 2;
  ASSERT_EQ(SaveColumnMapping(rows), 0);
  const QString path = roots.base() + QStringLiteral("/books.csv");
  QFile text(path);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(platform::ToCp932(QStringLiteral("登録番号,ISBN,書名,著者\r\n7,4-7,風の又三郎\r\n")));
  text.close();
  ASSERT_TRUE(form.OpenTextFile(path));
  // Splitting a line: field i in row i - 1; a shorter line leaves the rows below as they were.
  Click(form.Bcsvdata);
  ClickCell(form.LBdata, 0);
  EXPECT_EQ(form.SGcsvdata->item(2, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(form.SGcsvdata->item(2, 1)->text(), QStringLiteral("書名"));
  Click(form.Bcsvdata);
  ClickCell(form.LBdata, 1);
  EXPECT_EQ(form.SGcsvdata->item(0, 1)->text(), QStringLiteral("7"));
  EXPECT_EQ(form.SGcsvdata->item(2, 1)->text(), QStringLiteral("風の又三郎"));
  EXPECT_EQ(form.SGcsvdata->item(3, 1)->text(), QStringLiteral("著者"));
  EXPECT_FALSE(form.Lbcsvdata->isVisible());
  // The line already chosen, clicked again: split again, the mark goes.
  Click(form.Bcsvdata);
  EXPECT_FALSE(form.Lbcsvdata->isHidden());
  ClickCell(form.LBdata, 1);
  EXPECT_TRUE(form.Lbcsvdata->isHidden());
  // The arrow key to the line above chooses that line once.
  Click(form.Bcsvdata);
  ui::testing::Key(form.LBdata, Qt::Key_Up);
  EXPECT_TRUE(form.Lbcsvdata->isHidden());
  EXPECT_EQ(form.SGcsvdata->item(2, 1)->text(), QStringLiteral("書名"));
  Click(form.Bcsvdata);
  ClickCell(form.LBdata, 1);
  ui::TestScript script;
  script.Push(ui::Answer::OK);
  Click(form.Bcsvload);
  Click(form.findChild<QRadioButton*>(QStringLiteral("RBnoopac")));
  script.Push(ui::Answer::OK);
  Click(form.Bok);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("EbookN"))->text(), QStringLiteral("風の又三郎"));
  EXPECT_EQ(program.workLog.first(), QStringLiteral("7::登録成功"));
}

TEST_F(OpacautoTest, LogModesOfTheProgram) {
  struct Case {
    QStringList lines;
    bool on;
    int level;
    QString mask;
  };
  const Case cases[] = {
      {{"0,1", "509,資料登録,000,111111111"}, true, 1, "1111111000"},
      {{"0,2", "509,資料登録,1,00111111"}, true, 2, "1111111"},
      {{"0,2"}, true, 2, "0000000"},
  };
  for (const Case& c : cases) {
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\logenv.txt"), Crlf(c.lines));
    frame::Session s;
    ReadOpacautoLogSettings(s);
    EXPECT_EQ(s.log.on, c.on);
    EXPECT_EQ(s.log.level, c.level);
    EXPECT_EQ(s.log.mask, c.mask);
  }
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\logenv.txt")));
  frame::Session s;
  ReadOpacautoLogSettings(s);
  EXPECT_FALSE(s.log.on);
}

// The real executable, unattended, log mode 2, on an empty drive.
TEST(Lx4opacautoProgram, UnattendedRunWritesItsStartLineAndTheControlRecord) {
  platform::TestRoots roots;
  QTemporaryDir ui;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4opacauto");
  ASSERT_TRUE(QFile::exists(exe));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\logenv.txt"), Crlf({"0,2", "509,資料登録,0,00111111111"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"4,0,10,1,1,2,3,5,6,"}));
  const QString text = roots.base() + QStringLiteral("/books.csv");
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(platform::ToCp932(QStringLiteral("登録番号,ISBN\r\n0123000001,9784000000000\r\n")));
  f.close();
  QFile answers(ui.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write((text + "\nOK\n").toUtf8());
  answers.close();
  QFile input(ui.path() + "/input.txt");
  ASSERT_TRUE(input.open(QIODevice::WriteOnly));
  input.write("click Bfileopen\nclick Bminidata\nclick Bok\nwait 300\nclose\n");
  input.close();
  platform::test::TestServer server([](const platform::test::SeenRequest&) {
    return Answer{HttpAnswer(200, "<html>maintenance</html>")};
  });
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", ui.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", ui.path() + "/answers.txt");
  env.insert("LX_UI_INPUT", ui.path() + "/input.txt");
  env.insert("LX_WEB_IMPORT_OPAC", server.Url(QStringLiteral("/opac/")));
  env.insert("no_proxy", "127.0.0.1,localhost");
  env.remove("http_proxy");
  p.setProcessEnvironment(env);
  p.start(exe, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString logText = frame::test::OpLogSinceStart();
  EXPECT_TRUE(logText.contains(QStringLiteral(",509,起動,509001,－,"))) << logText.toStdString();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEDAT\\Ebase")).size(), 128);
  EXPECT_EQ(platform::FromCp932(Read(kWorkLogPath)),
            QStringLiteral("0123000001::OPACエラー！N//-2\r\n::登録終了\r\n"));
  QByteArray shown;
  platform::ReadWholeFile(ui.path() + "/ui.log", shown);
  EXPECT_TRUE(QString::fromUtf8(shown).contains(QStringLiteral("終了しました。"))) << shown.toStdString();
}

}  // namespace
}  // namespace lx::opacauto
