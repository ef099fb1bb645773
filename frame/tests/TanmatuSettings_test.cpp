/*
 * Checks what the terminal settings readers take from given bytes and which bytes they leave on
 * disk. A test puts up its TestRoots first, writes ltanmatu.txt by hand or leaves it missing, then
 * calls a reader or the line replacer. After that it compares the Session's fields, the messages
 * shown or the raw file. The functions under test are given no path, so they must arrive at the
 * same place as TanFile.
 */
#include "frame/TanmatuSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "frame/tests/TestFiles.h"
#include "platform/TestRoots.h"

using namespace lx::frame;
using lx::frame::test::ReadRaw;
using lx::frame::test::WriteRaw;

namespace {

QString TanFile(const lx::platform::TestRoots& r) { return r.local() + "/LX4LENV/ltanmatu.txt"; }

// The callback keeps a reference to the caller's list, so the list must outlive the Session.
Session WithMessages(QStringList& shown) {
  Session s;
  s.showMessage = [&shown](const QString& t) { shown << t; };
  return s;
}

TEST(TanmatuSettings, MissingFileGetsTheFullDefaultSetExactly) {
  lx::platform::TestRoots roots;
  QStringList shown;
  Session s = WithMessages(shown);
  // Starts at 1 so that the 0 expected below can only come from the read, whose new file ends in
  // 49,0.
  s.spreadsheet = 1;
  EXPECT_EQ(ReadTanmatuSettings(s), 0);
  // Order counts as well as content: code 33 stands after 36, and there is no code 0 line.
  EXPECT_EQ(ReadRaw(TanFile(roots)),
            QByteArray("1,101\r\n2,102\r\n3,103\r\n4,407\r\n5,7\r\n6,502\r\n7,509\r\n8,503\r\n9,2\r\n10,3\r\n"
                       "11,401\r\n12,302\r\n19,0\r\n20,1\r\n21,0\r\n22,0,0,0\r\n23,0,0,0,0\r\n24,0\r\n25,0\r\n"
                       "31,0\r\n32,1\r\n34,1\r\n35,1\r\n36,0\r\n33,0\r\n40,1\r\n41,0\r\n42,0\r\n43,0\r\n44,0\r\n"
                       "45,0\r\n46,0\r\n47,0\r\n48,0\r\n49,0\r\n"));
  EXPECT_EQ(shown, QStringList{QStringLiteral("この端末の端末設定ファイルを初期化しました。")});
  EXPECT_EQ(s.spreadsheet, 0);
  EXPECT_EQ(s.terminalNumber, kUnnumberedTerminal);  // a new file makes no PC the main terminal
}

TEST(TanmatuSettings, MissingFileGetsTheMinimalDefaultSetExactly) {
  lx::platform::TestRoots roots;
  QStringList shown;
  Session s = WithMessages(shown);
  ReadTanmatuNumber(s);
  // Not a plain cut of the full set: 22 has two values here instead of three, and 31 is 1 instead
  // of 0.
  EXPECT_EQ(ReadRaw(TanFile(roots)), QByteArray("20,1\r\n21,0\r\n22,0,0\r\n23,0,0,0,0\r\n31,1\r\n"));
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(s.terminalNumber, kUnnumberedTerminal);
}

// A file that is there but cannot be read is never replaced: a folder in its place (which no user, root
// included, reads as a file) and a file past the reader's bound (damaged).
TEST(TanmatuSettings, UnreadableFileIsKeptAndSaidSo) {
  for (int kind = 0; kind < 2; ++kind) {
    lx::platform::TestRoots roots;
    QByteArray bytes;
    if (kind == 0) {
      QDir().mkpath(TanFile(roots));
      WriteRaw(TanFile(roots) + "/inside.txt", "0,0\r\n");
    } else {
      // Eleven bytes past the bound, with well-formed lines in front: a reader that used the start
      // of the file would give terminal 3 and login off, and the checks below would fail.
      bytes = QByteArray("0,3\r\n20,0\r\n") + QByteArray(kTanmatuMaxBytes, ',');
      WriteRaw(TanFile(roots), bytes);
    }
    for (int reader = 0; reader < 3; ++reader) {
      QStringList shown;
      Session s = WithMessages(shown);
      s.terminalNumber = 4;
      if (reader == 0) ReadTanmatuSettings(s);
      if (reader == 1) ReadTanmatuNumber(s);
      if (reader == 2) {
        QStringList lines;
        // The caller still gets usable lines, those of a new terminal. Their number is not 0, so a
        // damaged file does not turn this PC into the main terminal.
        EXPECT_EQ(LoadTanmatuLines(s, lines, TanmatuFullDefaultSet()), TanmatuFile::Unreadable);
        EXPECT_EQ(lines, NewTerminalSet(TanmatuFullDefaultSet()));
        EXPECT_NE(TanmatuTerminalNumber(lines), 0);
      } else {
        EXPECT_EQ(s.terminalNumber, kUnnumberedTerminal);
      }
      EXPECT_EQ(shown, QStringList{kTanmatuUnreadableText});
      if (kind == 0) {
        EXPECT_TRUE(QFileInfo(TanFile(roots)).isDir());
        EXPECT_EQ(ReadRaw(TanFile(roots) + "/inside.txt"), QByteArray("0,0\r\n"));
      } else {
        EXPECT_EQ(ReadRaw(TanFile(roots)), bytes);
      }
    }
    EXPECT_TRUE(TanmatuLoginOn());
  }
}

// Login is off only when exactly one line has code 20 and its first value is the text 0; a
// trailing comma does no harm. Codes and values are compared as text, so 020 and 01 do not match,
// and a doubled code 20 means on even when both lines say 0.
TEST(TanmatuSettings, LoginSwitchOfCode20) {
  struct Case {
    const char* file;
    bool on;
  } cases[] = {
      {"20,1\r\n", true},          {"20,0\r\n", false},          {"0,0\r\n20,0,\r\n", false},
      {"0,0\r\n", true},           {"20,0\r\n20,1\r\n", true},   {"20,1\r\n20,0\r\n", true},
      {"20,0\r\n20,0\r\n", true},  {"20,0\r\n20,\r\n", true},    {"020,0\r\n", true},
      {"20,\r\n", true},           {"20,01\r\n", true},          {"20\r\n", true},
      {"", true},                   {"\r\n\r\n", true},
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    WriteRaw(TanFile(roots), c.file);
    EXPECT_EQ(TanmatuLoginOn(), c.on) << c.file;
  }
  lx::platform::TestRoots roots;
  EXPECT_TRUE(TanmatuLoginOn());  // missing
  EXPECT_FALSE(QFile::exists(TanFile(roots)));
}

TEST(TanmatuSettings, ReadersTakeTheirCodes) {
  struct Case {
    const char* file;
    int terminal, touch, sheet, numberOnly;
  } cases[] = {
      {"0,3\r\n", 3, 0, 0, 3},
      {"19,1,\r\n0,2,\r\n49,1\r\n0,5\r\n", 2, 1, 1, 2},  // stops once 0, 19 and 49 were seen
      {"20,1\r\n", -1, 0, 0, -1},                        // no code-0 line: not the main terminal
      {"00,4\r\n0\r\n", 0, 0, 0, 0},                     // "00" is not code 0; no f1 reads 0
  };
  for (const Case& c : cases) {
    lx::platform::TestRoots roots;
    WriteRaw(TanFile(roots), c.file);
    Session s;
    EXPECT_EQ(ReadTanmatuSettings(s), 0);
    EXPECT_EQ(s.terminalNumber, c.terminal) << c.file;
    EXPECT_EQ(s.touchMode, c.touch) << c.file;
    EXPECT_EQ(s.spreadsheet, c.sheet) << c.file;
    Session n;
    ReadTanmatuNumber(n);
    EXPECT_EQ(n.terminalNumber, c.numberOnly) << c.file;
    Session p;
    EXPECT_EQ(ReadTanmatuNumberIfPresent(p), 0);
    EXPECT_EQ(p.terminalNumber, c.numberOnly) << c.file;
    EXPECT_EQ(ReadRaw(TanFile(roots)), QByteArray(c.file));  // readers never write an existing file
  }
}

TEST(TanmatuSettings, NumberIfPresentCreatesNothing) {
  lx::platform::TestRoots roots;
  Session s;
  // -1 tells a missing file from a present one, which gives 0 even without a code 0 line.
  // ReadTanmatuNumber would have written the minimal set here.
  EXPECT_EQ(ReadTanmatuNumberIfPresent(s), -1);
  EXPECT_FALSE(QFile::exists(TanFile(roots)));
}

TEST(TanmatuSettings, OwnedCodesAreReplacedOrAppended) {
  lx::platform::TestRoots roots;
  WriteRaw(TanFile(roots), "0,2,\r\n41,0,\r\n99,keep\r\n");
  Session s;
  // A replaced line keeps its place and is swapped whole, trailing comma included; the new code 42
  // goes to the end, and lines of other codes stay byte for byte.
  EXPECT_EQ(ReplaceTanmatuLines(s, {{41, "41,1"}, {42, "42,5"}}), 0);
  EXPECT_EQ(ReadRaw(TanFile(roots)), QByteArray("0,2,\r\n41,1\r\n99,keep\r\n42,5\r\n"));
  // An empty line takes a code out; a code that is not there stays out.
  EXPECT_EQ(ReplaceTanmatuLines(s, {{41, ""}, {43, ""}}), 0);
  EXPECT_EQ(ReadRaw(TanFile(roots)), QByteArray("0,2,\r\n99,keep\r\n42,5\r\n"));
}

}  // namespace
