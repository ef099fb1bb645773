// Printing through a workbook: the suite's own print (its failures and its preview), the school's workbook
// chosen by the spreadsheet setting and opened with the spreadsheet program, and the messages for a missing
// workbook or program.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "printing/Workbooks.h"
#include "ui/Script.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;

TEST(SpreadsheetPrintTest, OpensTheWorkbookOrSaysWhatIsMissing) {
  App();
  platform::TestRoots roots;
  TestScript script;
  EXPECT_EQ(PrintWorkbookPath(QStringLiteral("LX4fpuser"), 1), QStringLiteral("\\LX4\\Bin\\LX4fpuser.ods"));
  EXPECT_EQ(PrintWorkbookPath(QStringLiteral("LX4fpuser"), 0), QStringLiteral("\\LX4\\Bin\\LX4fpuser.xls"));

  // A workbook that is neither the suite's nor in the program folder.
  EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("LX4fpother"), 0), kWorkbookMissing);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("印刷用のワークブック LX4fpother.xls が見つかりません！")));
  EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("../x"), 0), kWorkbookMissing);
  // The suite's own workbook without its print data, and with data that hold nothing to print.
  script.Clear();
  EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("LX4fpuser"), 0), kPrintFailed);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("印刷データを読み込めませんでした！")));
  const QString data = platform::MapPath(QStringLiteral("C:\\LX4FPTMP\\lx4fptokudata.$$$"));
  platform::MakeFolders(QFileInfo(data).path());
  ASSERT_TRUE(platform::WriteFileAtomic(data, "1,1,\r\nx,2026/1/1\r\n\r\n"));
  script.Clear();
  EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("LX4fptoku"), 0), kPrintFailed);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("印刷するデータがありません！"));
  // Data past the bounds of a print data file (too many lines, too many bytes in one line) is not read.
  for (const QByteArray& past : {"1,1,\r\n" + QByteArray(printing::kMaxPrintDataLines, '\n'),
                                 "1,1,\r\n" + QByteArray(printing::kMaxPrintDataBytes, 'a')}) {
    ASSERT_TRUE(platform::WriteFileAtomic(data, past));
    script.Clear();
    EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("LX4fptoku"), 0), kPrintFailed);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, printing::PrintDataTooLargeMessage());
    EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("印刷データが大きすぎるため、印刷できません！")));
  }
  // A preview of the suite's own print: no note, the preview recorded.
  ASSERT_TRUE(platform::WriteFileAtomic(data, "1,1,\r\nx,2026/1/1\r\n\r\n1,1001,1年1組1席,山田,1,1,000001,本,913\r\n"));
  script.Clear();
  EXPECT_EQ(OpenPrintWorkbookAfterNote(nullptr, QStringLiteral("LX4fptoku"), 0), kWorkbookOpened);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("印刷プレビュー"));

  const QString book = platform::MapPath(QStringLiteral("\\LX4\\Bin\\LX4fpuser.xls"));
  platform::MakeFolders(QFileInfo(book).path());
  ASSERT_TRUE(platform::WriteFileAtomic(book, "book"));
  qputenv("LX_SPREADSHEET", "/nonexistent/soffice");
  script.Clear();
  EXPECT_EQ(OpenPrintWorkbookAfterNote(nullptr, QStringLiteral("LX4fpuser"), 0), kSpreadsheetMissing);
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, kRunPrintMacroText);  // the school's own workbook: its macro note first
  script.Clear();
  EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("LX4fpuser"), 0), kSpreadsheetMissing);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.contains(QStringLiteral("LibreOffice（soffice）")));

  QTemporaryDir tools;
  const QString opened = tools.path() + QStringLiteral("/opened.txt");
  const QString sheet = tools.path() + QStringLiteral("/sheet");
  // The stand-in writes its argument aside and renames it, so that the file appears only when whole.
  ASSERT_TRUE(platform::WriteFileAtomic(
      sheet, ("#!/bin/sh\necho \"$1\" > '" + opened + ".part' && mv '" + opened + ".part' '" + opened + "'\n").toLocal8Bit()));
  QFile::setPermissions(sheet, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("LX_SPREADSHEET", sheet.toLocal8Bit());
  script.Clear();
  EXPECT_EQ(OpenPrintWorkbook(nullptr, QStringLiteral("LX4fpuser"), 0), kWorkbookOpened);
  EXPECT_TRUE(script.boxes().isEmpty());
  for (int waited = 0; waited < 20000 && !QFile::exists(opened); waited += 20) QThread::msleep(20);
  QByteArray arg;
  platform::ReadWholeFile(opened, arg);
  EXPECT_EQ(arg.trimmed(), book.toLocal8Bit());
  qunsetenv("LX_SPREADSHEET");
}

}  // namespace
}  // namespace lx::ui
