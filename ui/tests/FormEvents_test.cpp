// Activate at first show and after another window of the program closes; the two kinds of message box;
// CloseQuery refusing to close.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include "platform/TestRoots.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::Settle;

class TMainForm : public QMainWindow {
 public:
  TMainForm() {
    events = new FormEvents(this);
    connect(events, &FormEvents::Activate, this, [this] { ++activateCount; });
    events->closeQuery = [this] { return mayClose; };
    resize(400, 300);
  }
  FormEvents* events;
  int activateCount = 0;
  bool mayClose = true;
};

TEST(FormEventsTest, ActivateAtFirstShowAndAfterADialogOfTheProgramCloses) {
  App();
  lx::platform::TestRoots roots;
  TMainForm form;
  EXPECT_EQ(FormEvents::Of(&form), form.events);
  form.show();
  Settle();
  EXPECT_EQ(form.activateCount, 1);
  form.hide();
  form.show();  // shown again, without another window in between
  Settle();
  EXPECT_EQ(form.activateCount, 1);

  QDialog dialog(&form);
  // Closed once it has really become the active window (on a busy machine that can take a while).
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    if (QApplication::activeWindow() == &dialog || ++waited > 100) dialog.accept();
  });
  poll.start(10);
  dialog.exec();
  poll.stop();
  // The window system hands the activation back asynchronously.
  QElapsedTimer t;
  t.start();
  while (form.activateCount < 2 && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(form.activateCount, 2);

  // A second time: the form really became active again.
  QTimer::singleShot(30, &dialog, &QDialog::accept);
  dialog.exec();
  Settle();
  EXPECT_EQ(form.activateCount, 3);
}

// A dialog made once and shown modally again and again (as a program keeps its dialogs for the whole run): its
// own Activate fires at every opening, although the platform hands the activation to nobody as it hides.
TEST(FormEventsTest, ADialogShownAgainFiresItsActivateAtEveryOpening) {
  App();
  lx::platform::TestRoots roots;
  TMainForm form;
  form.show();
  Settle();
  QDialog dialog(&form);
  auto* events = new FormEvents(&dialog);
  int opened = 0;
  QObject::connect(events, &FormEvents::Activate, &dialog, [&] { ++opened; });
  for (int time = 1; time <= 3; ++time) {
    // Closed once it is the active window and its Activate came (or after a while without it).
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
      if ((QApplication::activeWindow() == &dialog && opened == time) || ++waited > 300) dialog.accept();
    });
    poll.start(10);
    dialog.exec();
    poll.stop();
    EXPECT_EQ(opened, time);
    EXPECT_TRUE(lx::ui::testing::RunUntil([&] { return form.isActiveWindow(); }));
  }
  EXPECT_EQ(form.activateCount, 4);  // its start and each return from the dialog
}

// A combo box's list is part of the form: choosing from it fires no Activate, also where the platform makes
// the open list the active window.
TEST(FormEventsTest, AClosedComboListFiresNoActivate) {
  App();
  lx::platform::TestRoots roots;
  TMainForm form;
  auto* box = new QComboBox(&form);
  box->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
  form.setCentralWidget(box);
  form.show();
  Settle();
  ASSERT_EQ(form.activateCount, 1);
  for (int row : {2, 1}) {
    lx::ui::testing::Choose(box, row);
    Settle();
    EXPECT_EQ(box->currentIndex(), row);
  }
  EXPECT_EQ(form.activateCount, 1);
  EXPECT_TRUE(form.isActiveWindow());
}

TEST(FormEventsTest, OnlyTheReactivatingBoxFiresActivateAgain) {
  App();
  lx::platform::TestRoots roots;
  TMainForm form;
  form.show();
  Settle();
  ASSERT_EQ(form.activateCount, 1);

  TestScript script;
  ShowInformation(&form, QStringLiteral("確認"), QStringLiteral("保存しました。"));
  Settle();
  EXPECT_EQ(form.activateCount, 1);
  ShowInformation(&form, QStringLiteral("確認"), QStringLiteral("保存しました。"), AfterBox::Reactivate);
  Settle();
  EXPECT_EQ(form.activateCount, 2);
  // Two reactivating boxes in one handler give one Activate.
  AskYesNo(&form, QStringLiteral("確認"), QStringLiteral("続けますか？"), AfterBox::Reactivate);
  AskYesNo(&form, QStringLiteral("確認"), QStringLiteral("本当に？"), AfterBox::Reactivate);
  Settle();
  EXPECT_EQ(form.activateCount, 3);
}

TEST(FormEventsTest, ABoxShownToTheUserAnswersTheClickedButtonAndKeepsTheFormActive) {
  App();
  lx::platform::TestRoots roots;
  TMainForm form;
  form.show();
  Settle();
  QString shownText;
  QTimer::singleShot(30, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == QStringLiteral("いいえ(&N)")) b->click();
    }
  });
  EXPECT_EQ(AskYesNo(&form, QStringLiteral("終了の確認"), QStringLiteral("終了しますか？\n（保存済み）")),
            Answer::No);
  EXPECT_EQ(shownText, QStringLiteral("終了しますか？\n（保存済み）"));
  Settle();
  EXPECT_EQ(form.activateCount, 1);

  // Activation goes back to the form: a dialog afterwards still counts.
  QDialog dialog(&form);
  // Closed once it has really become the active window (on a busy machine that can take a while).
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    if (QApplication::activeWindow() == &dialog || ++waited > 100) dialog.accept();
  });
  poll.start(10);
  dialog.exec();
  poll.stop();
  // The window system hands the activation back asynchronously.
  QElapsedTimer t;
  t.start();
  while (form.activateCount < 2 && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(form.activateCount, 2);
}

TEST(FormEventsTest, CloseQueryMayRefuseClosing) {
  App();
  lx::platform::TestRoots roots;
  TMainForm form;
  int closed = 0;
  QObject::connect(form.events, &FormEvents::Close, [&] { ++closed; });
  form.show();
  form.mayClose = false;
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  form.mayClose = true;
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(closed, 1);
}

TEST(FormEventsTest, TerminateEndsTheEventLoopOnceItRunsAndLetsTheCallerGoOn) {
  App();
  lx::platform::TestRoots roots;
  bool rest = false;
  TerminateApplication();
  rest = true;  // the rest of FormCreate
  bool timedOut = false;
  QTimer guard;  // ends the loop should the request be lost
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  guard.start(3000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(rest);
  EXPECT_FALSE(timedOut);
}

}  // namespace
}  // namespace lx::ui
