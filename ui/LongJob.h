#pragma once
// A job that can take seconds on a share (a rebuild, a re-tally, an import), run off the window's thread:
// the window goes on painting, moving and keeping its timers, and takes no command until the job ends.
//
//   auto result = std::make_shared<RebuildResult>();
//   ui::LongJob::Of(this).Run(
//       [=, this](ui::LongJob& job) {            // on the job's thread: files and locks, never a widget
//         *result = Rebuild(session, job.MovesBar(PGB));  // or job.Show(slot, fn) for what else moves
//       },
//       [=, this] { ShowResult(*result); });     // on the window's thread, once the job has ended
//
// While the job runs, the window and every window opened from it swallow a person's presses, keys, wheel
// turns, touches, input-method text and close requests (a click is not taken, nor queued to act after the
// job), and the windows it was opened from are not closed; the wait cursor stands over them unless the
// caller says the window shows the job's progress itself. What the job shows moves through Show(), which
// runs its function on the window's thread. Then the done function runs there, and ended() is signalled. An
// exception that escapes the work is thrown again on the window's thread in the done function's place, once
// the window takes commands again. A window deleted while its job runs waits in its destructor for the work to
// end (so the work must not use what the window's own destructor takes down), and nothing of the job reaches it
// afterwards; nor after what the job shows, or its done function, has deleted it.
#include <QObject>

#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class QProgressBar;
class QWidget;

namespace lx::ui {

class LongJob : public QObject {
  Q_OBJECT

 public:
  enum class Cursor { Wait, Normal };

  // The job runner of `window`, made as its child on first use.
  static LongJob& Of(QWidget* window);
  ~LongJob() override;

  // Starts `work` on a thread of its own; `done` runs on the window's thread after it. False, and nothing
  // started, while another job of the window runs.
  bool Run(std::function<void(LongJob&)> work, std::function<void()> done, Cursor cursor = Cursor::Wait);
  bool running() const { return running_; }

  // From the job's thread (or the window's): `show` runs on the window's thread soon, before the done
  // function. Of the functions given one `slot` that have not run yet only the last runs, so a job that
  // reports every line floods the window with no more than it can paint.
  void Show(int slot, std::function<void()> show);
  // A job's "done of total" report as `bar`'s position, through Show on `slot` (a total of 0 shows an empty
  // bar, not a busy one).
  std::function<void(int, int)> MovesBar(QProgressBar* bar, int slot = 0);

 signals:
  void ended();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit LongJob(QWidget* window);
  bool Guarded(const QObject* watched) const;
  bool Owns(const QObject* watched) const;  // `watched` is the window or one of the windows it was opened from
  void RunShown();
  void Finish();

  QWidget* window_;
  bool running_ = false;
  bool cursorSet_ = false;
  std::function<void()> done_;
  std::exception_ptr failure_;  // what escaped the work, set on the job's thread before Finish is posted
  std::thread thread_;
  std::mutex mutex_;  // guards shown_ and showPosted_
  std::map<int, std::function<void()>> shown_;
  bool showPosted_ = false;
};

}  // namespace lx::ui
