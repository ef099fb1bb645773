// File and folder dialogs: filters as the programs write them, scripted answers, the current folder kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "platform/TestRoots.h"
#include "ui/FileDialog.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;

// Caption and patterns alternate between bars, with semicolons between patterns, so this holds two
// filters; the expected filterIndex counts them from 1: CSV is 1, text is 2.
const QString kFilter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt;*.TXT");

TEST(FileDialogTest, FiltersInQtForm) {
  EXPECT_EQ(QtNameFilters(kFilter),
            QStringList({QStringLiteral("CSVファイル (*.csv)"), QStringLiteral("テキストファイル (*.txt *.TXT)")}));
  // A caption that already lists its patterns keeps them, and the converted patterns are still
  // appended in a second pair of brackets.
  EXPECT_EQ(QtNameFilters(QStringLiteral("画像(*.jpg;*.bmp)|*.jpg;*.bmp")),
            QStringList({QStringLiteral("画像(*.jpg;*.bmp) (*.jpg *.bmp)")}));
  EXPECT_TRUE(QtNameFilters(QString()).isEmpty());
}

TEST(FileDialogTest, ScriptedAnswersAndWhatTheDialogsShowed) {
  App();
  lx::platform::TestRoots roots;
  ASSERT_TRUE(QDir().mkpath(roots.local() + QStringLiteral("/LX4TMP")));
  const QString before = QDir::currentPath();
  // Answers are used up in the order pushed, one per dialog: four are pushed for the five dialogs
  // below, so the order of the calls matters.
  TestScript script;
  script.PushPath(QStringLiteral("蔵書一覧"))                                  // a name in the start folder
      .PushPath(QStringLiteral("C:\\LX4TMP\\memo.TXT"))                         // a suite path
      .Push(Answer::Cancel)
      .PushPath(roots.data());

  FileDialogOptions save;
  save.title = QStringLiteral("エクスポートファイルの保存");
  save.filter = kFilter;
  save.defaultExt = QStringLiteral("csv");
  save.fileName = QStringLiteral("zousyo.csv");
  save.initialDir = QStringLiteral("C:\\LX4TMP");
  FileChoice c = SaveFileDialog(nullptr, save);
  EXPECT_TRUE(c.ok);
  // The scripted bare name is completed from the options: initialDir gives the folder and
  // defaultExt the ".csv".
  EXPECT_EQ(c.path, roots.local() + QStringLiteral("/LX4TMP/蔵書一覧.csv"));
  EXPECT_EQ(c.filterIndex, 1);

  FileDialogOptions open;  // an open dialog that chooses where to save
  open.title = QStringLiteral("保存先の指定");
  open.filter = kFilter;
  // memo.TXT is never created in this test, so the path must be accepted without the file being
  // there.
  open.mustExist = false;
  c = OpenFileDialog(nullptr, open);
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.path, roots.local() + QStringLiteral("/LX4TMP/memo.TXT"));
  // The ending picks the filter: ".TXT" matches "*.TXT" in the second pair.
  EXPECT_EQ(c.filterIndex, 2);

  EXPECT_FALSE(OpenFileDialog(nullptr, open).ok);
  c = ChooseFolder(nullptr, QStringLiteral("バックアップ先"), QStringLiteral("C:\\"));
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.path, roots.data());
  EXPECT_FALSE(OpenFileDialog(nullptr, open).ok);  // nothing left: cancelled

  // The dialog that found no answer left is recorded too, hence five and not four.
  ASSERT_EQ(script.dialogs().size(), 5);
  const ShownDialog& d = script.dialogs()[0];
  EXPECT_EQ(d.kind, DialogKind::Save);
  EXPECT_EQ(d.title, QStringLiteral("エクスポートファイルの保存"));
  EXPECT_EQ(d.filter, kFilter);
  EXPECT_EQ(d.folder, roots.local() + QStringLiteral("/LX4TMP"));
  EXPECT_EQ(d.fileName, QStringLiteral("zousyo.csv"));
  EXPECT_EQ(script.dialogs()[1].kind, DialogKind::Open);
  EXPECT_TRUE(script.dialogs()[2].answer.isEmpty());
  EXPECT_EQ(script.dialogs()[3].kind, DialogKind::Folder);
  EXPECT_EQ(QDir::currentPath(), before);
}

TEST(FileDialogTest, TheRealDialogOffersTheFiltersAndKeepsTheCurrentFolder) {
  App();
  lx::platform::TestRoots roots;
  QFile f(roots.data() + QStringLiteral("/貸出.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString before = QDir::currentPath();
  QStringList offered;
  QString found;
  QTimer poll;  // answers the dialog as soon as it is up; gives up after two seconds
  int tries = 0;
  // OpenFileDialog blocks until its dialog closes, so the timer has to be running beforehand and
  // this handler works inside the dialog's modal loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (++tries > 100) poll.stop();
      return;
    }
    // Stopped before anything else, so that no later tick answers the same dialog again if
    // accepting it runs events.
    poll.stop();
    offered = dialog->nameFilters();
    found = dialog->directory().absolutePath();
    // The list counts from 0, so entry 1 is the text filter, reported below as filterIndex 2.
    dialog->selectNameFilter(offered.value(1));
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      name->setText(roots.data() + QStringLiteral("/貸出.txt"));  // as the user types it
    }
    // QFileDialog makes accept() protected; through QDialog it is public, and being virtual it
    // still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
    // A dialog that refuses the name stays open; rejecting it ends the modal loop, so the test
    // fails at its checks instead of hanging.
    if (dialog->isVisible()) dialog->reject();
  });
  poll.start(20);
  FileDialogOptions options;
  options.title = QStringLiteral("ファイルを開く");
  options.filter = kFilter;
  options.initialDir = roots.data();
  const FileChoice c = OpenFileDialog(nullptr, options);
  EXPECT_EQ(offered, QtNameFilters(kFilter));
  EXPECT_EQ(found, roots.data());
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.path, roots.data() + QStringLiteral("/貸出.txt"));
  EXPECT_EQ(c.filterIndex, 2);
  EXPECT_EQ(QDir::currentPath(), before);
}

}  // namespace
}  // namespace lx::ui
