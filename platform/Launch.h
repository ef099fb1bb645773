#pragma once
// Starting the suite's programs.
//
// A program is named by its bare file name as the suite writes it ("LX4START.EXE", "lx4counter"): the
// executable of that name with ".exe" dropped, found case-insensitively in the program folder \LX4\Bin.
// It is started with one argument text, split into arguments as the Windows C runtime splits a command line
// (CommandLine.h), never through a shell. Three kinds of start:
//   Wait     start and block until the program ends; the result is its exit code (0..255);
//   GoOn     start and return at once; the result is the new process id (> 0);
//   InPlace  the program replaces the caller (exec): on success this does not return, and the caller ends
//            without running any of its close steps; the result is returned only when the start failed.
// A failed start gives a negative result (kStartNotFound, kStartFailed); a waited program that was ended
// by a signal gives kStartKilled.
//
// While a program is waited for, the caller's window is minimised and afterwards restored and brought to the
// front: the window layer does that through the hooks, called just before the wait and just after it.
#include <functional>

#include <QString>
#include <QStringList>

namespace lx::platform {

enum class StartKind { Wait, GoOn, InPlace };

constexpr int kStartNotFound = -1;  // no such program in the program folder (or a name that is not a bare name)
constexpr int kStartFailed = -2;    // the file is there but could not be started (not executable, not a program)
constexpr int kStartKilled = -3;    // a waited program ended by a signal instead of an exit code

struct WaitHooks {
  std::function<void()> beforeWait;  // e.g. minimise the caller's main window
  std::function<void()> afterWait;   // e.g. restore it and bring it to the front
};

// The native path of program `fileName` in \LX4\Bin, or an empty text when there is none. `fileName` must
// be a bare name (IsSafeName); letter case and a trailing ".exe" do not matter. An executable named exactly
// as given (case aside) is taken when there is no executable of the name without ".exe".
QString FindProgram(const QString& fileName);

// Starts program `fileName` of \LX4\Bin with the argument text `argument` (may be empty: no arguments).
int StartProgram(const QString& fileName, const QString& argument, StartKind kind, const WaitHooks& hooks = {});

// The same for an executable given by its native path (a configured outside program, a test's helper).
int StartProgramFile(const QString& nativePath, const QStringList& args, StartKind kind,
                     const WaitHooks& hooks = {});

}  // namespace lx::platform
