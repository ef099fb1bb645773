// A long job off the window's thread: the window paints and keeps its timers meanwhile, takes no click, key or
// close, and gets the job's progress and its end on its own thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "ui/LongJob.h"
#include "ui/tests/Events.h"

namespace lx::ui {
namespace {

using testing::Click;
using testing::JobEnded;
using testing::Key;
using testing::Until;

class Painted : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(LongJob, WindowPaintsAndTakesNoCommandUntilTheJobHasEnded) {
  Painted window;
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("実行"), &window);
  auto* shown = new QLabel(&window);
  layout->addWidget(button);
  layout->addWidget(shown);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  window.show();
  ASSERT_TRUE(Until([&] { return window.paints > 0; }));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(5);

  const std::thread::id windowThread = std::this_thread::get_id();
  std::atomic<bool> release = false;
  std::thread::id workThread, showThread, doneThread;
  bool doneRan = false;
  LongJob& job = LongJob::Of(&window);
  EXPECT_EQ(&LongJob::Of(&window), &job);
  ASSERT_TRUE(job.Run(
      [&](LongJob& j) {
        workThread = std::this_thread::get_id();
        for (int i = 1; i <= 50; ++i)
          j.Show(0, [&, i] {
            showThread = std::this_thread::get_id();
            shown->setText(QString::number(i));
          });
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      },
      [&] {
        doneThread = std::this_thread::get_id();
        doneRan = true;
      }));
  EXPECT_TRUE(job.running());
  EXPECT_FALSE(job.Run([](LongJob&) {}, [] {}));  // one job at a time
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  // The window's thread turns its event loop: timers fire, a repaint is painted, the progress is shown.
  const int paintsBefore = window.paints;
  window.update();
  EXPECT_TRUE(Until([&] { return ticks >= 5 && window.paints > paintsBefore && shown->text() == "50"; }));
  EXPECT_EQ(showThread, windowThread);
  // A click, Space on the focused button and a close request are not taken, nor kept for later.
  Click(button);
  button->setFocus();
  Key(button, Qt::Key_Space, QStringLiteral(" "));
  window.close();
  QApplication::processEvents();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(doneRan);

  release = true;
  ASSERT_TRUE(JobEnded(&window));
  EXPECT_TRUE(doneRan);
  EXPECT_NE(workThread, windowThread);
  EXPECT_EQ(doneThread, windowThread);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 0);
  Click(button);
  EXPECT_EQ(clicks, 1);
}

// A job of a dialog: the text an input method commits into its field is not taken, and the window the dialog
// was opened from is not closed under it (a close request by caption goes to that window).
TEST(LongJob, NoInputMethodTextAndNoCloseOfTheOpeningWindow) {
  QWidget main;
  main.show();
  QDialog dialog(&main);
  auto* field = new QLineEdit(&dialog);
  dialog.show();
  ASSERT_TRUE(Until([&] { return dialog.isVisible(); }));
  std::atomic<bool> release = false;
  ASSERT_TRUE(LongJob::Of(&dialog).Run(
      [&](LongJob&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      },
      [] {}));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("図書"));
  QApplication::sendEvent(field, &commit);
  EXPECT_EQ(field->text(), QString());
  main.close();
  QApplication::processEvents();
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(dialog.isVisible());

  release = true;
  ASSERT_TRUE(JobEnded(&dialog));
  QApplication::sendEvent(field, &commit);
  EXPECT_EQ(field->text(), QStringLiteral("図書"));
  main.close();
  EXPECT_FALSE(main.isVisible());
}

// An error that escapes the work reaches the window's thread as it would have from the window's own handler;
// the window takes commands again and the done function, whose results were never made, does not run.
TEST(LongJob, AnErrorOfTheWorkIsThrownOnTheWindowsThread) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("実行"), &window);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  window.show();
  bool doneRan = false;
  LongJob& job = LongJob::Of(&window);
  ASSERT_TRUE(job.Run([](LongJob&) { throw std::runtime_error("読めません"); }, [&doneRan] { doneRan = true; }));
  QString caught;
  for (QElapsedTimer t; caught.isEmpty() && (!t.isValid() || t.elapsed() < 20000);) {
    if (!t.isValid()) t.start();
    try {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    } catch (const std::runtime_error& e) {
      caught = QString::fromUtf8(e.what());
    }
  }
  EXPECT_EQ(caught, QStringLiteral("読めません"));
  EXPECT_FALSE(job.running());
  EXPECT_FALSE(doneRan);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  Click(button);
  EXPECT_EQ(clicks, 1);
}

// A window deleted while its job runs waits for the work and hears nothing more of the job; one deleted by what
// its job shows is not shown the rest, nor given the done function. Either way the wait cursor is taken down
// (a cursor set before the job stays) and the other windows take clicks again.
TEST(LongJob, AWindowDeletedDuringItsJobHearsNothingMoreOfIt) {
  QWidget other;
  auto* button = new QPushButton(QStringLiteral("実行"), &other);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  other.show();
  QApplication::setOverrideCursor(Qt::CrossCursor);
  for (const bool byShow : {false, true}) {
    SCOPED_TRACE(byShow ? "deleted by what the job shows" : "deleted while the job runs");
    auto* window = new QWidget;
    window->show();
    std::atomic<bool> release = false, workEnded = false;
    int shown = 0;
    bool doneRan = false;
    ASSERT_TRUE(LongJob::Of(window).Run(
        [&](LongJob& job) {
          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          if (byShow) {
            job.Show(0, [window] { delete window; });
            job.Show(1, [&shown] { ++shown; });
          } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
          workEnded = true;
        },
        [&] { doneRan = true; }));
    if (byShow) {
      release = true;  // both shown before the window's thread turns its loop again
      while (!workEnded) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } else {
      release = true;
      delete window;
      EXPECT_TRUE(workEnded);
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_FALSE(doneRan);
    EXPECT_EQ(shown, 0);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    const int before = clicks;
    Click(button);
    EXPECT_EQ(clicks, before + 1);
  }
  QApplication::restoreOverrideCursor();
}

// A wait for the job of a window that what the job shows deletes ends with the window, not at its time-out.
TEST(LongJob, AWaitForTheJobEndsWhenWhatItShowsDeletesTheWindow) {
  auto* window = new QWidget;
  window->show();
  ASSERT_TRUE(LongJob::Of(window).Run([window](LongJob& job) { job.Show(0, [window] { delete window; }); }, [] {}));
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(JobEnded(window, 3000));
  EXPECT_LT(waited.elapsed(), 2000);
}

}  // namespace
}  // namespace lx::ui
