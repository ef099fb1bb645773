#pragma once
// Playing a WAV sound to its end, as the desk clock's chimes, alarms and timer do.
//
// A bare file name ("notify.wav") lies in the suite's sound folder \LX4\Waves. A stored path (the settings
// dialog's file dialog gives full paths; older settings hold Windows paths such as "C:\Sounds\bell.wav") is an
// outside name: it is played only when it names an existing regular .wav file and holds no ".." component.
// The sound plays through Qt Multimedia's QSoundEffect where the build has it; the call returns when the
// sound has ended (at most 30 seconds), while the window's timers keep running. Without Qt Multimedia, or
// when the sound cannot be played (no audio device), the system beep stands in.
#include <QString>

#include <functional>

namespace lx::ui {

inline const QString kDefaultSound = QStringLiteral("notify.wav");

// The native path a sound name stands for, or an empty text when it is refused (see above).
QString ResolveSoundPath(const QString& name);

// Plays the sound of `name` (empty: notify.wav) to its end. 0 played; -1 refused or not found, -2 it could
// not be played (in both cases the beep sounded instead).
int PlaySoundToEnd(const QString& name);

// Tests: every sound asked for is given to `recorder` (the name as given and the path it resolved to)
// instead of being played; empty: sounds play again.
void SetSoundRecorderForTests(std::function<void(const QString& name, const QString& path)> recorder);

}  // namespace lx::ui
