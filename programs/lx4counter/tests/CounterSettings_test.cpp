// The counter's readers of the school, system and terminal settings, and the writer of its option records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "C_counter.h"
#include "frame/TanmatuSettings.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"

namespace lx::counter {
namespace {

// Writes the text in CP932 and creates parent folders first. The ASSERT stops only this helper: if
// the open fails, the failure is recorded but the calling test runs on without its file.
void Put(const QString& suitePath, const QString& text) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(platform::ToCp932(text));
}

QStringList Lines(const QString& suitePath) {
  QStringList lines;
  platform::LoadTextLines(suitePath, lines);
  return lines;
}

const QString kSys = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
const QString kSchool = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");

TEST(CounterSettings, SystemSettingsLines) {
  struct Case {
    const char* file;
    int result;
    int lockMode, lockWait, tailRule;
    const char* opacText;
    bool makerWebOff;
  };
  // Code 7 turns the flag on for 1 but not for yes or 0. In the fourth row a wait of 99 comes back
  // as 30 while mode 2 is kept. A blank second field in record 4 gives -2.
  const Case cases[] = {
      {"4,0,10,\r\n", 0, 0, 0, 0, "検索モード", false},
      {"4,,10,\r\n", -2, 0, 0, 0, "検索モード", false},
      {"3,3,\r\n5,1,7,\r\n", 0, 3, 5, 0, "検索モード", false},
      {"3,2,99,\r\n4,0,10,\r\n6,2,\r\n", 0, 2, 30, 0, "その他のデータも", false},
      {"4,0,10,\r\n6,,\r\n8,5,\r\n7,1,\r\n", 0, 0, 0, 5, "可能な全データ", true},
      {"4,0,10,\r\n6,9,\r\n8,6,\r\n7,yes,\r\n", 0, 0, 0, 6, "可能な全データ", false},
      {"4,0,10,\r\n6,12,\r\n8,0,\r\n7,0,\r\n", 0, 0, 0, 0, "内容データも", false},
  };
  for (const Case& c : cases) {
    // New roots for each row, so no file from the row before can supply a setting.
    platform::TestRoots roots;
    Put(kSchool, "0,12\r\n");
    Put(kSys, QString::fromUtf8(c.file));
    CCounter p;
    ASSERT_EQ(ReadSchoolSettingsAtCounter(p), 0);
    QString refusal;
    EXPECT_EQ(LoadCounterSettings(p, refusal), c.result) << c.file;
    // These rows pair a failure with a refusal text, but a missing file returns -2 with no text,
    // so the result code has to be tested, not the text.
    EXPECT_EQ(refusal.isEmpty(), c.result == 0) << c.file;
    EXPECT_EQ(p.session.lockMode, c.lockMode) << c.file;
    EXPECT_EQ(p.session.lockWait, c.lockWait) << c.file;
    EXPECT_EQ(p.desk.barcode.tailRule, c.tailRule) << c.file;
    EXPECT_EQ(p.Lopacmode, QString::fromUtf8(c.opacText)) << c.file;
    EXPECT_EQ(p.makerWebOff, c.makerWebOff) << c.file;
  }
}

TEST(CounterSettings, LibraryNumberFromTheSchoolNumber) {
  // The number is fitted to three digits: 12 is padded to 012, and 1234 keeps its last three, 234.
  // Without a code 0 record, or with an empty file, it is 000 and loading still succeeds.
  const std::pair<const char*, const char*> cases[] = {
      {"0,12\r\n2,6\r\n", "012"}, {"0,1234\r\n", "234"}, {"1,学校\r\n", "000"}, {"", "000"}};
  for (const auto& [school, text] : cases) {
    platform::TestRoots roots;
    Put(kSchool, QString::fromUtf8(school));
    Put(kSys, "4,0,10,\r\n");
    CCounter p;
    ASSERT_EQ(ReadSchoolSettingsAtCounter(p), 0);
    QString refusal;
    ASSERT_EQ(LoadCounterSettings(p, refusal), 0);
    EXPECT_EQ(p.desk.barcode.ownLibraryText(), QString::fromUtf8(text)) << school;
    EXPECT_EQ(p.Lschoolnum, QString::fromUtf8(text));
  }
  // The loop's roots are gone and nothing is put here, so both readers meet missing files.
  platform::TestRoots roots;
  CCounter p;
  EXPECT_EQ(ReadSchoolSettingsAtCounter(p), -1);
  QString refusal;
  EXPECT_EQ(LoadCounterSettings(p, refusal), -2);
  EXPECT_TRUE(refusal.isEmpty());
}

TEST(CounterSettings, ClassNamesEndAtABlankUnlessQuoted) {
  platform::TestRoots roots;
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\KUMI.csv"), "3,3年 A組\r\n4,\"4年 B組\"\r\n");
  Put(kSys, "4,0,10,\r\n");
  CCounter p;
  QString refusal;
  // The school settings are not read first here, and loading still returns 0.
  ASSERT_EQ(LoadCounterSettings(p, refusal), 0);
  EXPECT_EQ(p.counter.classes.names, QStringList({"3年", "4年 B組"}));
  EXPECT_EQ(p.counter.classes.numbers, QStringList({"3", "4"}));
}

TEST(CounterTerminalSettings, MissingFileIsWrittenWithTheDefaults) {
  platform::TestRoots roots;
  CCounter p;
  QString message;
  // The message accompanies a result of 0, so a filled message does not mean failure.
  EXPECT_EQ(LoadCounterTerminalSettings(p, message), 0);
  EXPECT_EQ(message, frame::kTanmatuInitialisedText);
  EXPECT_EQ(Lines(frame::kTanmatuSettingsPath), frame::NewTerminalSet(frame::TanmatuFullDefaultSet()));
  EXPECT_EQ(p.session.terminalNumber, frame::kUnnumberedTerminal);  // no PC made the main terminal
  EXPECT_EQ(p.addNewArrivals, 1);
  EXPECT_EQ(p.LsintyakuOK, "新着追加=OK");
}

TEST(CounterTerminalSettings, RecordsReadUntilSevenAreRecognised) {
  platform::TestRoots roots;
  // The recognised lines are 0, 0, 23, 24, 25, 34 and 19, which makes seven.
  Put(frame::kTanmatuSettingsPath,
      "0,2\r\n0,3\r\n023,1,1,1,1\r\n23,1,1,1\r\n24,0,0,0,0,1,0\r\n25,1\r\n34,0\r\n19,1\r\n49,1\r\n");
  CCounter p;
  QString message;
  LoadCounterTerminalSettings(p, message);
  EXPECT_TRUE(message.isEmpty());
  // Of two records with code 0, the later one wins.
  EXPECT_EQ(p.session.terminalNumber, 3);
  // "023" is no code; "23" with three values sets nothing but counts.
  EXPECT_EQ(p.options.hideTitles, 0);
  EXPECT_EQ(p.options.hideUserNames, 0);
  // The fifth value of record 24 lands at index 4.
  EXPECT_EQ(p.options.checkStates[4], 1);
  EXPECT_EQ(p.options.showLoanCheckButton, 1);
  EXPECT_EQ(p.addNewArrivals, 0);
  EXPECT_EQ(p.LsintyakuOK, "新着追加=NO");
  EXPECT_EQ(p.session.touchMode, 1);
  // Code 0 twice: the seventh recognised line was 19, so code 49 is not read.
  EXPECT_EQ(p.spreadsheetKind, 0);
}

TEST(CounterTerminalSettings, OptionRecordsRewrittenOrAppendedInOrder) {
  platform::TestRoots roots;
  // The writer takes 023 as record 23 and replaces it in place, though the reader does not
  // recognise that spelling.
  Put(frame::kTanmatuSettingsPath, "0,1\r\n023,0,0,0,0\r\n34,1\r\n");
  CCounter p;
  p.options.hideUserNames = 1;
  p.options.checkStates[4] = 1;
  ASSERT_EQ(SaveCounterTerminalFlags(p), 0);
  EXPECT_EQ(Lines(frame::kTanmatuSettingsPath),
            QStringList({"0,1", "23,0,0,1,0", "34,1", "24,0,0,0,0,1,0", "25,0"}));
}

}  // namespace
}  // namespace lx::counter
