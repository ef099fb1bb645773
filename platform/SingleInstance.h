#pragma once
// The single-instance name of a program on this PC, and the close channel under the same name.
//
// A program that may run only once per PC takes its name ("lx4start001", "lx4counter201") at start. The name
// is an advisory lock (flock) on a file held open by the running process, so it is given up when the process
// ends in any way (a crash included) and nothing stale is left to clean up. The lock file is not inherited
// by programs the holder starts; a program started in place of the holder finds the name free.
//
// Under the same name the holder can listen on a local channel, where another program of the suite on this
// PC asks it to close one of its windows by the window's exact caption (the suite's stand-in for sending a
// top-level window the close message). The listener reports each request to a callback on its event loop and
// answers once the callback returned; the requester waits for that answer, up to a time-out.
//
// Locks and channels live in one folder per user and per local root (the folder that stands for drive C:),
// under $XDG_RUNTIME_DIR or else the temporary folder, so that two suites set up side by side (tests with
// their own roots) do not meet.
#include <functional>
#include <memory>

#include <QString>

namespace lx::platform {

enum class InstanceState {
  Held,            // this process holds the name
  TakenByAnother,  // another process of this PC holds it: the program is running already
  Unavailable,     // the name could not be checked (not a bare name, no lock folder): nothing is known
};

class SingleInstance {
 public:
  // Tries to take `name`. held() tells whether it was taken; state() also tells why not.
  explicit SingleInstance(const QString& name);
  ~SingleInstance();  // gives the name (and the channel) up
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool held() const;
  InstanceState state() const { return state_; }
  const QString& name() const { return name_; }

  // Opens the close channel (only while the name is held; needs the program's event loop to serve).
  // `onClose` gets the caption asked for and returns true when it had a window with that caption and has
  // handled its close. Returns false when the channel cannot be opened.
  bool Listen(std::function<bool(const QString& caption)> onClose);
  // Hands a close request to this program's own callback (false when it does not listen).
  bool CloseOwnWindow(const QString& caption);

 private:
  struct Impl;
  QString name_;
  InstanceState state_ = InstanceState::Unavailable;
  std::unique_ptr<Impl> impl_;
};

// Results of the close requests.
constexpr int kCloseHandled = 1;      // a window with that caption was there and its close was handled
constexpr int kCloseNoWindow = 0;     // the listener(s) had no window with that caption
constexpr int kCloseNoListener = -1;  // nobody listens under that name
constexpr int kCloseTimedOut = -2;    // the listener did not answer in time

// Asks the program listening under `name` to close its window captioned `caption`.
int RequestClose(const QString& name, const QString& caption, int timeoutMs);
// Asks the suite's programs listening on this PC, one after another, until one had a window captioned
// `caption` (kCloseHandled). Otherwise kCloseTimedOut when a listener did not answer in time, else
// kCloseNoWindow (also when nobody listens). `timeoutMs` holds for each listener asked.
// A program that listens itself passes its SingleInstance as `self`: its own windows are then asked first,
// directly, and its own channel (which it cannot serve while it waits here) is passed over.
int RequestCloseWindow(const QString& caption, int timeoutMs, SingleInstance* self = nullptr);

// The folder of the locks and channels (created on demand), for tests and diagnostics.
QString InstanceFolder();

}  // namespace lx::platform
