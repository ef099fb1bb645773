// The overdue program's prints on the demonstration school, read back from the PDF pages: the loan list,
// the reminder letters, the per-user list and the settlement statement; the letters and the list also
// through the program's own buttons, driven by an input script.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "U_seisan.h"
#include "U_tien.h"
#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::tien {
namespace {

using namespace lx::ui::testing;
using overdue::col::kState;
using overdue::col::kTitle;
using overdue::col::kUserId;
using overdue::col::kUserName;

// A small demonstration school.
void DemoSchool(const platform::TestRoots& roots) {
  // An empty string is the builder's success answer. The tests below count on the 90 loans asked
  // for here: enough for a second list page, and with at least three overdue borrowers.
  ASSERT_EQ(demo::MakeDemoSchoolIn(roots.data(), roots.local(), demo::SmallDemo(120, 9, 90)),
            QString());
}

// The title as the list prints it (the print data keep its first 16 characters).
QString Short(const QString& title) { return title.left(16); }
// The loan list's headings as a page's text shows them.
const char kListHeadings[] = "番号資料番号タイトル分類番号利用者ID所属利用者名貸出日状態";

class TienPrint : public ::testing::Test {
 protected:
  // The school must exist before the form is shown. The wait for the form's job comes last,
  // because the tests read program.grid and program.userGrid straight away and need them filled.
  void SetUp() override {
    DemoSchool(roots);
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ShowStarted(form.get()));
    ASSERT_TRUE(ui::testing::JobEnded(form.get()));
  }
  QString Pdf(const QString& name) const { return roots.base() + "/" + name + ".pdf"; }
  // The first grid rows (from 0) of overdue loans of `n` different borrowers.
  QList<int> OverdueRowsOfDifferentUsers(int n) const {
    // Collects table rows, not grid rows: row 0 of program.grid holds the headings, so the scan
    // starts at 1 and stores r - 1. An overdue loan in grid row 5 is returned as 4. The list can
    // be shorter than n when too few borrowers are overdue, so the caller has to check its size.
    QList<int> rows;
    QSet<QString> users;
    for (qsizetype r = 1; r < program.grid.size() && rows.size() < n; ++r) {
      const QStringList& c = program.grid[r];
      // value() gives an empty string for a field that is not there, so a short row fails the
      // state test and is skipped instead of stopping the run.
      if (!c.value(kState).contains(QStringLiteral("遅延")) || users.contains(c.value(kUserId))) continue;
      users.insert(c.value(kUserId));
      rows << static_cast<int>(r - 1);
    }
    return rows;
  }

  // Members are destroyed in reverse order: the form goes before the program it was built on, and
  // the roots go last, when nothing above them is left to use the folders.
  platform::TestRoots roots;
  ui::TestScript script;
  CTien program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TienPrint, TheLoanListPrintsEveryLoanUnderItsHeadingsOnEveryPage) {
  // The variable is set only around the click and names this test's own PDF, so no later print in
  // the same process can land in it.
  qputenv("LX_PRINT_PDF", Pdf("list").toLocal8Bit());
  ChooseMenu(form->N8);
  Click(form->Bprint1);
  qunsetenv("LX_PRINT_PDF");
  const QStringList pages = ui::PdfPageTexts(Pdf("list"));
  ASSERT_GE(pages.size(), 2) << "90 loans fill more than one page";
  // A loan may stand on any page, so the loans are looked up in the joined text, while headings
  // and page numbers are checked page by page.
  const QString all = ui::Squeezed(pages.join("\n"));
  for (qsizetype i = 0; i < pages.size(); ++i) {
    const QString page = ui::Squeezed(pages[i]);
    EXPECT_TRUE(page.contains(kListHeadings)) << page.toStdString();
    EXPECT_TRUE(page.contains(QString("%1/%2").arg(i + 1).arg(pages.size())));
  }
  EXPECT_TRUE(pages[0].contains("貸出・遅延図書一覧"));
  int rows = 0;
  // The loop ends at the first grid row without a value in field 1, or at the end of the grid. Its
  // count is reused below as the total the print must state.
  for (qsizetype r = 1; r < program.grid.size() && !program.grid[r].value(1).isEmpty(); ++r, ++rows) {
    const QStringList& c = program.grid[r];
    EXPECT_TRUE(all.contains(c[overdue::col::kMaterialNumber] + ui::Squeezed(Short(c[kTitle]))) &&
                all.contains(c[overdue::col::kUserId] + ui::Squeezed(c[overdue::col::kUserClass] + c[kUserName])))
        << c.join(",").toStdString();
  }
  EXPECT_GE(rows, 90);
  EXPECT_TRUE(all.contains("貸出残：" + form->Lckasinum->text())) << all.toStdString();
  EXPECT_TRUE(all.contains(QString("一覧の件数：%1").arg(rows)));
  // No workbook needed, no macro to run.
  EXPECT_FALSE(script.boxTexts().join("\n").contains("ワークブック"));
  EXPECT_FALSE(script.boxTexts().join("\n").contains("マクロ"));
}

TEST_F(TienPrint, TheTickedLoansAlonePrintUnderTheListHeadings) {
  // Table rows 0 to 2 are grid rows 1 to 3, which is why the checks below run from 1 to 3.
  for (int r = 0; r < 3; ++r) ClickCell(form->SGdata, r, 0);
  ChooseMenu(form->N8);
  Click(form->CBout1SEL);
  ASSERT_TRUE(form->CBout1SEL->isChecked());
  qputenv("LX_PRINT_PDF", Pdf("ticked").toLocal8Bit());
  Click(form->Bprint1);
  qunsetenv("LX_PRINT_PDF");
  const QStringList pages = ui::PdfPageTexts(Pdf("ticked"));
  ASSERT_EQ(pages.size(), 1);
  const QString page = ui::Squeezed(pages[0]);
  EXPECT_TRUE(page.contains(kListHeadings)) << page.toStdString();
  for (int r = 1; r <= 3; ++r) {
    const QStringList& c = program.grid[r];
    EXPECT_TRUE(page.contains(c[overdue::col::kMaterialNumber] + ui::Squeezed(Short(c[kTitle])))) << c.join(",").toStdString();
  }
  // Grid row 4 is the first loan left unticked. Without this check a print of the whole list could
  // still pass the three lookups above.
  EXPECT_FALSE(page.contains(program.grid[4][overdue::col::kMaterialNumber] + ui::Squeezed(Short(program.grid[4][kTitle]))));
  EXPECT_TRUE(page.contains("一覧の件数：3")) << page.toStdString();
}

TEST_F(TienPrint, ThePerUserListAndTheSettlementCarryTheirBorrowersAndTotals) {
  // Two borrowers chosen on the per-user page: the list and the settlement print them, with their items.
  ChoosePage(form->PCkasidasi, 1);
  ClickCell(form->SGuserkasi, 0, 0);
  ClickCell(form->SGuserkasi, 1, 0);
  qputenv("LX_PRINT_PDF", Pdf("users").toLocal8Bit());
  ChooseMenu(form->N8);
  Click(form->Bprint2);
  qunsetenv("LX_PRINT_PDF");
  const QString users = ui::Squeezed(ui::PdfPageTexts(Pdf("users")).join("\n"));
  EXPECT_TRUE(users.contains("利用者別貸出遅延図書一覧"));
  EXPECT_TRUE(users.contains("みどり市立みどり小学校"));
  for (int r = 1; r <= 2; ++r) {
    const QStringList& u = program.userGrid[r];
    EXPECT_TRUE(users.contains(ui::Squeezed(u.value(3) + u.value(4)))) << users.toStdString();
    // Field 7 is an item whose parts are divided by slashes; the first two are expected side by
    // side. An item "A/B/C" is looked up as "AB".
    const QStringList item = u.value(7).split('/');
    EXPECT_TRUE(users.contains(ui::Squeezed(item.value(0) + item.value(1)))) << u.join(",").toStdString();
  }
  // The third borrower was not ticked and must be missing from the print.
  EXPECT_FALSE(users.contains(ui::Squeezed(program.userGrid[3].value(4))));
  EXPECT_TRUE(users.contains("利用者数：2"));

  // The settlement dialog from its menu item: its statement printed by its button.
  qint64 sum = 0;
  // Stays -1 when the settlement dialog never opens or is of another type, so the comparison with
  // 2 below fails in that case too.
  int shownRows = -1;
  qputenv("LX_PRINT_PDF", Pdf("seisan").toLocal8Bit());
  // The first function opens the dialog and the second works on it while it is open. What the
  // later checks need leaves through the captured sum and shownRows, since the dialog is not
  // available to them.
  InNextModal([&] { ChooseMenu(form->N13); }, [&](QWidget* modal) {
    auto* dialog = qobject_cast<TSeisanDialog*>(modal);
    if (!dialog) return ADD_FAILURE() << "no settlement dialog";
    shownRows = dialog->SGuserkasi->rowCount();
    Click(dialog->Bprint);
    // Adds column 1 of the first two rows, one for each chosen borrower. Amounts of 1500 and 800
    // make the expected line read 2300円（2名）. toLongLong gives 0 for text that is not a plain
    // number, which the check for a sum above 0 would reveal if it happened in both rows.
    for (int r = 0; r < 2 && r < dialog->SGgoukei->rowCount(); ++r) sum += dialog->SGgoukei->item(r, 1)->text().toLongLong();
  });
  qunsetenv("LX_PRINT_PDF");
  EXPECT_EQ(shownRows, 2);
  const QString seisan = ui::Squeezed(ui::PdfPageTexts(Pdf("seisan")).join("\n"));
  EXPECT_TRUE(seisan.contains("未返却図書精算書"));
  for (int r = 1; r <= 2; ++r) EXPECT_TRUE(seisan.contains(ui::Squeezed(program.userGrid[r].value(4)))) << seisan.toStdString();
  EXPECT_GT(sum, 0);
  EXPECT_TRUE(seisan.contains(QString("精算額合計%1円（2名）").arg(sum))) << seisan.toStdString();
}

TEST_F(TienPrint, TheLettersAndTheListThroughTheProgramsOwnButtons) {
  const QList<int> rows = OverdueRowsOfDifferentUsers(3);
  ASSERT_EQ(rows.size(), 3);
  // The test's own window is gone before the program runs as a separate process. program.grid
  // stays in memory and supplies the expected values.
  form.reset();
  QStringList steps;
  // The script counts table rows from 0, just as OverdueRowsOfDifferentUsers returns them, so no
  // shift is needed here.
  for (int r : rows) steps << QString("row SGdata %1").arg(r);
  steps << "click Btokusoku" << "wait 300" << "close";
  // Runs the real program once with the given steps and waits up to two minutes for it to end.
  // Each call overwrites steps.txt, so the second run does not repeat the first one's steps. The
  // script has to finish with "close", or the wait runs out.
  auto run = [&](const QString& pdf, const QStringList& input) {
    QFile f(roots.base() + "/steps.txt");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(input.join("\n").toUtf8() + "\n");
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LX_UI_INPUT", f.fileName());
    env.insert("LX_UI_LOG", roots.base() + "/ui.log");
    env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
    env.insert("LX_PRINT_PDF", pdf);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(roots.base());
    p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4tien", QStringList());
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  };
  run(Pdf("letters"), steps);
  QStringList letters = ui::PdfPageTexts(Pdf("letters"));
  for (QString& l : letters) l = ui::Squeezed(l);
  // Must be an ASSERT: the loop below indexes three letters.
  ASSERT_EQ(letters.size(), 3) << letters.join("\n----\n").toStdString();
  for (int i = 0; i < 3; ++i) {
    // Adding 1 turns the table row back into its grid row. Letter i is compared with chosen row i,
    // so the page order is tested as well.
    const QStringList& c = program.grid[rows[i] + 1];
    SCOPED_TRACE(c.join(",").toStdString());
    EXPECT_TRUE(letters[i].contains("督促状"));
    EXPECT_TRUE(letters[i].contains(ui::Squeezed(c[overdue::col::kUserClass] + c[kUserName]) + "さん"));
    // The letter has to carry the full title, unlike the list with its 16 characters.
    EXPECT_TRUE(letters[i].contains(c[overdue::col::kMaterialNumber] + ui::Squeezed(c[kTitle])));
    EXPECT_TRUE(letters[i].contains("みどり小学校"));
    // No letter may name another letter's borrower; this is why the rows were picked from
    // different users.
    for (int j = 0; j < 3; ++j)
      if (j != i) EXPECT_FALSE(letters[i].contains(ui::Squeezed(program.grid[rows[j] + 1][kUserName])));
  }

  run(Pdf("list"), {"menu 一覧出力", "click Bprint1", "wait 300", "close"});
  const QString list = ui::Squeezed(ui::PdfPageTexts(Pdf("list")).join("\n"));
  EXPECT_TRUE(list.contains("貸出・遅延図書一覧"));
  for (int r : rows) EXPECT_TRUE(list.contains(program.grid[r + 1][overdue::col::kMaterialNumber]));
  QFile log(roots.base() + "/ui.log");  // written only when a box was shown or a step failed
  // A log that cannot be opened counts as empty text, and both checks then pass.
  const QString shown = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  EXPECT_FALSE(shown.contains("ワークブック")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("[input]")) << shown.toStdString();
}

}  // namespace
}  // namespace lx::tien
