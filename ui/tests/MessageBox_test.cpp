// Message boxes answered from the test script and from LX_UI_ANSWERS, with what they showed read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/TestRoots.h"
#include "ui/MessageBox.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;

// A small form of the kind the programs build: a list and a delete button that asks first.
class TMainForm : public QMainWindow {
 public:
  // Each control has the central widget as parent, and setCentralWidget hands that widget to the
  // window, so the pointers kept here own nothing and die with the form.
  TMainForm() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    LBsiryou = new QListWidget(central);
    LBsiryou->addItems({QStringLiteral("吾輩は猫である"), QStringLiteral("坊っちゃん")});
    Bdel = new QPushButton(QStringLiteral("削除"), central);
    Lstatus = new QLabel(central);
    layout->addWidget(LBsiryou);
    layout->addWidget(Bdel);
    layout->addWidget(Lstatus);
    setCentralWidget(central);
    connect(Bdel, &QPushButton::clicked, this, &TMainForm::BdelClick);
  }

  // Works on row 0 whatever is selected, and the list must hold at least one row, since item(0) is
  // dereferenced for the question's text.
  void BdelClick() {
    const QString text = QStringLiteral("「%1」を削除します。\nよろしいですか？").arg(LBsiryou->item(0)->text());
    if (AskYesNo(this, QStringLiteral("削除の確認"), text) != Answer::Yes) {
      Lstatus->setText(QStringLiteral("中止しました"));
      return;
    }
    // takeItem only detaches the row and passes its ownership to the caller, so the delete is what
    // frees it. The next title then moves up to row 0.
    delete LBsiryou->takeItem(0);
    Lstatus->setText(QStringLiteral("削除しました"));
  }

  QListWidget* LBsiryou;
  QPushButton* Bdel;
  QLabel* Lstatus;
};

// The handler runs inside click(), box included, so each result can be checked on the next line.
// Yes takes the list from 2 rows to 1; No leaves it at 1.
TEST(MessageBoxTest, FormHandlerActsOnScriptedYesThenNo) {
  App();
  lx::platform::TestRoots roots;
  TestScript script;
  script.Push(Answer::Yes).Push(Answer::No);
  TMainForm form;
  form.show();

  form.Bdel->click();
  EXPECT_EQ(form.LBsiryou->count(), 1);
  EXPECT_EQ(form.Lstatus->text(), QStringLiteral("削除しました"));
  form.Bdel->click();
  EXPECT_EQ(form.LBsiryou->count(), 1);
  EXPECT_EQ(form.Lstatus->text(), QStringLiteral("中止しました"));

  // Stops the test here on a wrong count, because the checks below index both entries.
  ASSERT_EQ(script.boxes().size(), 2);
  const ShownBox& first = script.boxes()[0];
  EXPECT_EQ(first.caption, QStringLiteral("削除の確認"));
  EXPECT_EQ(first.text, QStringLiteral("「吾輩は猫である」を削除します。\nよろしいですか？"));
  EXPECT_EQ(first.icon, BoxIcon::Question);
  EXPECT_EQ(first.buttons, BoxButtons::YesNo);
  EXPECT_EQ(first.answer, Answer::Yes);
  // The second question names the other title because the first deletion moved it to row 0.
  EXPECT_EQ(script.boxes()[1].text, QStringLiteral("「坊っちゃん」を削除します。\nよろしいですか？"));
  EXPECT_EQ(script.boxes()[1].answer, Answer::No);
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(script.unanswered(), 0);
}

// Six answers meet eight boxes. Cancel and three OKs close the four plain boxes, the next Cancel
// fits the first OK/Cancel box, and Yes is used up on the second without fitting. The last two
// boxes find the script empty.
TEST(MessageBoxTest, EveryKindShowsItsIconAndButtonsAndTakesOnlyItsOwnAnswers) {
  App();
  lx::platform::TestRoots roots;
  // The program's Japanese name is the caption of its plain boxes and of a box given none, not its file name.
  QApplication::setApplicationDisplayName(QStringLiteral("lx4counter"));
  SetProgramTitle(QStringLiteral("LXBASEV4・カウンター"));
  TestScript script;
  // An OK box: any line closes it. OK/Cancel given "Yes": does not fit, default OK. Yes/No given nothing.
  script.Push(Answer::Cancel).Push(Answer::OK).Push(Answer::OK).Push(Answer::OK);
  script.Push(Answer::Cancel).Push(Answer::Yes);
  ShowMessage(nullptr, QStringLiteral("登録しました。"));
  ShowInformation(nullptr, QStringLiteral("情報"), QStringLiteral("一行目\n二行目"));
  ShowWarning(nullptr, QStringLiteral("注意"), QStringLiteral("ディスクの空きが少なくなっています。"));
  ShowError(nullptr, QStringLiteral("確認"), QStringLiteral("既に起動しています！"));
  EXPECT_EQ(AskOkCancel(nullptr, QStringLiteral("削除の確認"), QStringLiteral("選択した0 件のﾌｧｲﾙを削除します。")),
            Answer::Cancel);
  EXPECT_EQ(AskOkCancel(nullptr, QStringLiteral("削除の確認"), QStringLiteral("もう一度")), Answer::OK);
  // No is passed as the default here, so getting No back shows that the caller's choice is used;
  // without that argument the unattended test below gets Yes.
  EXPECT_EQ(AskYesNo(nullptr, QStringLiteral("更新の確認"), QStringLiteral("ダウンロードしますか?"),
                     AfterBox::KeepActive, Answer::No),
            Answer::No);
  ShowInformation(nullptr, QString(), QStringLiteral("保存しました。"));
  // The title is program-wide and would carry over into later tests. The boxes already recorded
  // keep the caption they were shown with.
  SetProgramTitle(QString());

  // byDefault tells a box closed by its default button from one closed by a scripted answer. The
  // first row expects OK and false although Cancel was pushed: an OK box reports its only button,
  // and the line still counts as its answer.
  struct Want {
    QString caption;
    BoxIcon icon;
    BoxButtons buttons;
    Answer answer;
    bool byDefault;
  };
  const Want want[] = {
      {QStringLiteral("LXBASEV4・カウンター"), BoxIcon::None, BoxButtons::OK, Answer::OK, false},
      {QStringLiteral("情報"), BoxIcon::Information, BoxButtons::OK, Answer::OK, false},
      {QStringLiteral("注意"), BoxIcon::Warning, BoxButtons::OK, Answer::OK, false},
      {QStringLiteral("確認"), BoxIcon::Error, BoxButtons::OK, Answer::OK, false},
      {QStringLiteral("削除の確認"), BoxIcon::None, BoxButtons::OKCancel, Answer::Cancel, false},
      {QStringLiteral("削除の確認"), BoxIcon::None, BoxButtons::OKCancel, Answer::OK, true},
      {QStringLiteral("更新の確認"), BoxIcon::Question, BoxButtons::YesNo, Answer::No, true},
      {QStringLiteral("LXBASEV4・カウンター"), BoxIcon::Information, BoxButtons::OK, Answer::OK, true},
  };
  ASSERT_EQ(script.boxes().size(), static_cast<qsizetype>(std::size(want)));
  for (size_t i = 0; i < std::size(want); ++i) {
    const ShownBox& b = script.boxes()[static_cast<qsizetype>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.caption, want[i].caption);
    EXPECT_EQ(b.icon, want[i].icon);
    EXPECT_EQ(b.buttons, want[i].buttons);
    EXPECT_EQ(b.answer, want[i].answer);
    EXPECT_EQ(b.byDefault, want[i].byDefault);
  }
  EXPECT_EQ(script.boxes()[3].text, QStringLiteral("既に起動しています！"));
  // Three boxes fell to their default: the one given the unfitting Yes and the two after the
  // script ran out.
  EXPECT_EQ(script.unanswered(), 3);
  EXPECT_EQ(script.pending(), 0);
}

// Sets an environment variable for one scope and puts the earlier state back at its end, even when
// an ASSERT leaves the test early. The old value is read in the initialiser list, before the body
// overwrites it.
class EnvVar {
 public:
  EnvVar(const char* name, const QString& value) : name_(name), old_(qgetenv(name)) {
    qputenv(name, value.toLocal8Bit());
  }
  ~EnvVar() {
    // A null array means the variable was not set before, so it is removed again rather than left
    // behind empty.
    if (old_.isNull()) qunsetenv(name_);
    else qputenv(name_, old_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  QByteArray old_;
};

// A file that can't be opened gives the same empty result as an empty one.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MessageBoxTest, UnattendedRunTakesAnswersFromFileAndLogsEveryBox) {
  App();
  lx::platform::TestRoots roots;
  const QString answers = roots.base() + QStringLiteral("/answers.txt");
  const QString log = roots.base() + QStringLiteral("/ui.log");
  QFile f(answers);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Two answers for four boxes: the blank line and the # line are skipped, the CRLF ends are
  // accepted, and "no" counts in lower case.
  f.write("no\r\n\r\n# the deletion question\r\nCancel\r\n");
  // Closing flushes the buffered text, so the file is complete before the first box looks for an
  // answer.
  f.close();
  EnvVar a("LX_UI_ANSWERS", answers);
  EnvVar l("LX_UI_LOG", log);

  EXPECT_EQ(AskYesNo(nullptr, QStringLiteral("終了の確認"), QStringLiteral("終了しますか？")), Answer::No);
  // The newline, tab and backslash in this text check the log's escaping, which keeps a box on one
  // line with three tab-separated fields.
  EXPECT_EQ(AskOkCancel(nullptr, QStringLiteral("削除の確認"), QStringLiteral("削除します。\n\tよろしいですか\\")),
            Answer::Cancel);
  // Nothing left: the default button, noted in the log.
  ShowError(nullptr, QStringLiteral("確認"), QStringLiteral("既に起動しています！"));
  EXPECT_EQ(AskYesNo(nullptr, QStringLiteral("更新の確認"), QStringLiteral("更新しますか?")), Answer::Yes);

  EXPECT_TRUE(QString::fromUtf8(ReadAll(answers)).trimmed().isEmpty());  // the answers were taken
  EXPECT_EQ(QString::fromUtf8(ReadAll(log)),
            QStringLiteral("終了の確認\t終了しますか？\tNo\n"
                           "削除の確認\t削除します。\\n\\tよろしいですか\\\\\tCancel\n"
                           "確認\t既に起動しています！\tOK (default)\n"
                           "更新の確認\t更新しますか?\tYes (default)\n"));
}

// A box with a short text under a long caption is as wide as its caption needs, the title bar's buttons beside it.
TEST(MessageBoxTest, ABoxIsAsWideAsItsCaption) {
  QMessageBox box;
  box.setWindowTitle(QStringLiteral("LXBASEV4・B書誌検索　蔵書書誌データの一括検索と修復"));
  box.setText(QStringLiteral("OK"));
  WidenToTitle(box);
  box.show();
  lx::ui::testing::Settle();
  // The caption is measured in the box's own font, with at least 100 pixels on top: a 400-pixel
  // caption needs a box of 500 or more.
  EXPECT_GE(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()) + 100) << box.width();
  box.close();
}

}  // namespace
}  // namespace lx::ui
