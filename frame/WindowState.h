#pragma once
// Window-state files: C:\LX4LENV\LXZ\<name>.txt (names such as "lxz_start1", "lxz_user_1"), four lines,
// each a decimal number: width, height, left and top of a form in pixels. Remembering is on exactly while
// the file exists. The rules work on plain bounds and the desktop size; the window layer applies the result.
#include <QString>

namespace lx::frame {

struct Bounds {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The per-form values, owned by the form's unit.
struct WindowState {
  QString name;              // file name without ".txt"
  int screenWidth = 0;       // desktop size, taken when the form is created
  int screenHeight = 0;
  Bounds start;              // the bounds before any saved state was applied
  Bounds loaded;             // the bounds to apply
  bool applyPending = false; // a state was loaded or remembering was switched on
  bool remember = false;     // the check mark of the remember item ("終了状態を記憶")
};

// The suite path of a window-state file.
QString WindowStateFilePath(const QString& name);

// Takes `current` as the start and loaded bounds; when the file exists with four lines or more, takes its
// values (a width below 500 or above the screen width gives the start width, a height below 100 or above
// the screen height the start height, a left below 0 or above the screen width - 50 the current left, a top
// likewise), sets the apply flag and the check mark. A missing file clears the check mark.
void LoadWindowState(WindowState& state, const Bounds& current, int screenWidth, int screenHeight);

// The bounds the form takes: the loaded width and height; the loaded left and top unless below 0, in which
// case the loaded value becomes the current position. It clears the apply flag: the form takes them once, and
// a later activation leaves it where the person has put it since.
Bounds ApplyWindowState(WindowState& state, const Bounds& current);

// Creates C:\LX4LENV\LXZ; unless `force`, writes only when the file exists. Width and height at most the
// screen size, left and top at least 0. True when the file was written.
bool SaveWindowState(const WindowState& state, const Bounds& current, bool force);

// The reset item ("オリジナルに戻す"): deletes the file, loaded = start bounds, clears the check mark;
// returns the bounds to apply.
Bounds ResetWindowState(WindowState& state, const Bounds& current);
// The remember item ("終了状態を記憶"): saves at once and sets the check mark; the loaded bounds are the
// current ones, so nothing is left to apply.
bool RememberWindowState(WindowState& state, const Bounds& current);

}  // namespace lx::frame
