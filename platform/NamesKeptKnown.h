#pragma once
// Names kept known to a share's client between a terminal's operations. A Linux SMB client keeps a name it
// looked up, and the attributes of a file or folder, for a second (kNamesKeptFor, FolderPlaces.h), however
// often it uses them meanwhile. At a counter a pupil comes every few seconds: each scan then waited for its
// folders' attributes, its files' names and their attributes to be asked again, one after another, and each
// commit for its lock folder and the private files of its locks. The names the operations used on a share
// are looked at again here (stat), on threads of their own, every few tens of milliseconds for a while after
// their last use: a look at a name the client still knows asks the share nothing, a look at one it has just
// forgotten asks for it again, so the next operation finds its names known (where the client keeps no names,
// every look would ask the share: a name asked for at every look rests). Only a name used again is kept
// (the folders and files of every operation, not a pupil's card or a book's index words); one unused for that
// while is let go, and with none left the threads wait.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace lx::platform {

class NamesKeptKnown {
 public:
  struct Timing {
    std::chrono::milliseconds every{20};      // between two looks at a name
    std::chrono::milliseconds keepFor{60000};  // after its last use
    // A look this long asked the share; a name asked for at so many looks in a row is not kept by the
    // client at all (a share that caches nothing) and is not looked at for `rest`.
    std::chrono::microseconds slowLook{150};
    int slowLooksInARow = 3;
    std::chrono::milliseconds rest{5000};
  };
  // `look` looks at one absolute native path; the looks run on `threads` threads of the object's own.
  NamesKeptKnown(std::function<void(const QByteArray&)> look, Timing timing, int threads);
  ~NamesKeptKnown();
  NamesKeptKnown(const NamesKeptKnown&) = delete;
  NamesKeptKnown& operator=(const NamesKeptKnown&) = delete;

  // The process's, which looks with stat(2) on four threads.
  static NamesKeptKnown& Process();
  // `nativePath` (absolute) was used now: from its second use on it is kept. In a child made by fork(), which
  // has none of the looking threads, Used and Aside do nothing.
  void Used(const QByteArray& nativePath);
  // `nativePath` names nothing for a while (a private lock file renamed to a lock's name until its release):
  // it is not looked at until its next use.
  void Aside(const QByteArray& nativePath);
  // The names kept now (used twice or more).
  qsizetype size() const;

 private:
  struct State;
  void Serve(int thread);
  std::unique_ptr<State> s_;
};

// A name an operation used on a share, kept known by the process's table; an empty or relative path is left
// out.
void KeepNameKnown(const QString& nativePath);
void KeepNameKnown(const QByteArray& nativePath);
// NamesKeptKnown::Aside on the process's table.
void SetNameAside(const QByteArray& nativePath);

}  // namespace lx::platform
