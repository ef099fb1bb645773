#pragma once
// The remembered size and position of one dialog, kept in its window-state file
// C:\LX4LENV\LXZ\<name>.txt (four lines: width, height, left, top; see frame/WindowState.h).
//
// One rule for every dialog of the suite, ApplyLabelDialogWindowState:
// - it does nothing when the dialog's file was missing or unreadable when the state was loaded, or held
//   fewer than four lines;
// - its first call remembers the dialog's bounds at that moment as the original bounds (`original()`);
// - every call sets the dialog's width and height to the loaded ones, and its left and top to the loaded
//   ones when these are 0 or more; a negative loaded left or top keeps the dialog's current one, which
//   becomes the loaded value.
// Whether a program applies and saves at all (its one remember switch, "終了時の状態を保存") is the
// caller's: apply on every activation and save at every close while the switch is on.
//
//   DialogWindowState place;
//   place.Load(dialog, "lxz_zhaiki_2");            // when the dialog is created, at its designed size
//   if (remember) ApplyLabelDialogWindowState(place);   // each activation
//   if (remember) place.Save(force);               // each close
//
// A save that wrote the file makes the saved bounds the loaded ones, so a dialog created once and shown many
// times comes back where it was last closed.
#include <QString>

#include "frame/WindowState.h"

class QWidget;

namespace lx::ui {

class DialogWindowState {
 public:
  // Reads the dialog's file with its current bounds as the start (frame::LoadWindowState, the screen size
  // of ui::ScreenSize). True when a state was loaded (the file had four lines or more).
  bool Load(QWidget* dialog, const QString& name);
  // ApplyLabelDialogWindowState (above).
  void Apply();
  // Writes the dialog's bounds; unless `force`, only when the file exists. True when the file was written.
  bool Save(bool force);
  // "オリジナルに戻す": deletes the file, puts the dialog back to its original bounds and stops applying. A
  // dialog not shown then opens next as it did the first time: a size or place it was not given when it was
  // loaded is its layout's and its owner's again (Qt's own: its layout's size, centred over its parent).
  void Reset();

  bool loaded() const { return loaded_; }
  // The bounds before the first application (the designed bounds until then).
  frame::Bounds original() const { return applied_ ? original_ : state_.start; }
  const frame::WindowState& state() const { return state_; }

 private:
  frame::Bounds Current() const;
  QWidget* dialog_ = nullptr;
  frame::WindowState state_;
  frame::Bounds original_;
  bool loaded_ = false;
  bool applied_ = false;
  bool givenPlace_ = false;  // whether the dialog had been given a place / a size when it was loaded
  bool givenSize_ = false;
};

// The suite's name for applying a dialog's loaded state.
inline void ApplyLabelDialogWindowState(DialogWindowState& place) { place.Apply(); }

}  // namespace lx::ui
