// The name report: the unnamed controls of a shown window, without the parts Qt makes inside compound
// controls, and the file a whole run writes once per control as its windows are shown (with the labels the
// program writes to).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/TestRoots.h"
#include "ui/ClickLabel.h"
#include "ui/NameReport.h"
#include "ui/NamedControls.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;

TEST(NameReportTest, ListsTheUnnamedControlsAndMenuItemsOnly) {
  App();
  QMainWindow form;
  form.setObjectName("TMainForm");
  form.setWindowTitle("蔵書点検");
  auto* panel = new QWidget(&form);
  panel->setObjectName("Panel1");
  form.setCentralWidget(panel);
  auto* layout = new QVBoxLayout(panel);
  auto* Bkensaku = new QPushButton("検索", panel);
  auto* Ekeyword = new QLineEdit(panel);
  LX_NAME_CONTROLS(Bkensaku, Ekeyword);  // named by their variables
  EXPECT_EQ(Ekeyword->objectName(), "Ekeyword");
  layout->addWidget(Bkensaku);
  layout->addWidget(Ekeyword);
  layout->addWidget(new QPushButton("閉じる", panel));  // unnamed
  auto* combo = new QComboBox(panel);                  // its own field is Qt's
  combo->setObjectName("CBsyubetu");
  combo->setEditable(true);
  layout->addWidget(combo);
  auto* spin = new QSpinBox(panel);
  spin->setObjectName("SEkazu");
  layout->addWidget(spin);
  auto* grid = new QTableWidget(3, 2, panel);  // corner button and headers are Qt's
  layout->addWidget(grid);
  layout->addWidget(new ClickLabel("ヘルプ", panel));  // a clickable label counts
  layout->addWidget(new QLabel("点検日", panel));      // a plain label does not
  auto* field = new QLineEdit(panel);
  field->setPlaceholderText("バーコード");
  layout->addWidget(field);
  QMenu* file = form.menuBar()->addMenu("ファイル(&F)");
  file->setObjectName("F1");
  file->addAction("終了")->setObjectName("N2");
  file->addSeparator();
  file->addAction("印刷");  // unnamed
  QMenu* out = file->addMenu("出力");  // a submenu and its items count too
  out->addAction("CSV");
  out->addAction("印刷データ")->setObjectName("N2");  // the name of another item
  form.menuBar()->addMenu("ヘルプ")->addAction("バージョン");

  QDialog other(&form);  // a window of its own: looked at when it is shown
  new QPushButton("OK", &other);

  const QStringList lines = UnnamedControls(form);
  const QString window = "TMainForm [蔵書点検]\t";
  EXPECT_EQ(lines.size(), 10) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains(window + "QMenu\tF1\t出力"));
  EXPECT_TRUE(lines.contains(window + "QAction\tF1\tCSV"));
  EXPECT_TRUE(lines.contains(window + "QAction\tF1\t印刷データ = N2"));
  EXPECT_TRUE(lines.contains(window + "QPushButton\tPanel1\t閉じる"));
  EXPECT_TRUE(lines.contains(window + "QTableWidget\tPanel1\t"));
  EXPECT_TRUE(lines.contains(window + "lx::ui::ClickLabel\tPanel1\tヘルプ"));
  EXPECT_TRUE(lines.contains(window + "QLineEdit\tPanel1\tバーコード"));
  EXPECT_TRUE(lines.contains(window + "QAction\tF1\t印刷"));
  EXPECT_TRUE(lines.contains(window + "QMenu\t\tヘルプ"));
  EXPECT_TRUE(lines.contains(window + "QAction\t\tバージョン"));
}

TEST(NameReportTest, AWholeRunReportsEachShownWindowsControlsOnce) {
  App();
  platform::TestRoots roots;
  const QString path = roots.local() + "/names.txt";
  // A dialog the program made at its start to show later: looked at though never shown.
  QDialog unseen;
  unseen.setObjectName("TKenvDialog");
  unseen.setWindowTitle("貸出条件");
  (new QComboBox(&unseen))->addItem("1週間");
  qputenv("LX_NAME_REPORT", path.toLocal8Bit());
  StartNameReport();
  StartNameReport();  // a second start adds no second reporter
  qunsetenv("LX_NAME_REPORT");

  QDialog dialog;
  dialog.setObjectName("U_kasi");
  dialog.setWindowTitle("貸出");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QPushButton("貸出", &dialog));
  // Labels: a heading that keeps its caption, an empty spacer, a message and a count the program writes while
  // the dialog is open, and a named count.
  layout->addWidget(new QLabel("貸出冊数", &dialog));
  layout->addWidget(new QLabel(&dialog));
  auto* message = new QLabel(&dialog);
  layout->addWidget(message);
  auto* count = new QLabel("0 冊", &dialog);
  layout->addWidget(count);
  auto* Lkasinum = new QLabel("0", &dialog);
  LX_NAME_CONTROLS(Lkasinum);
  layout->addWidget(Lkasinum);
  for (int i = 0; i < 2; ++i) {
    dialog.show();
    RunUntil([] { return false; }, 100);
    count->setText(QString::number(i + 1) + " 冊");
    message->setText("貸出しました");
    Lkasinum->setText(QString::number(i + 1));
    dialog.hide();
  }
  QDialog named;
  named.setObjectName("U_file");
  new QPushButton("OK", &named);
  named.findChild<QPushButton*>()->setObjectName("BOK");
  named.show();
  RunUntil([] { return false; }, 100);
  named.hide();

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
  const QString program = lines[0].section('\t', 0, 0);
  EXPECT_TRUE(lines.contains(program + "\tTKenvDialog [貸出条件]\tQComboBox\t\t1週間"));
  EXPECT_TRUE(lines.contains(program + "\tU_kasi [貸出]\tQPushButton\t\t貸出"));
  EXPECT_TRUE(lines.contains(program + "\tU_kasi [貸出]\tQLabel\t\t貸出しました"));
  EXPECT_TRUE(lines.contains(program + "\tU_kasi [貸出]\tQLabel\t\t1 冊"));
}

}  // namespace
}  // namespace lx::ui
