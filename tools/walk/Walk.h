#pragma once
// Librarians' walks: a real program, installed beside a fresh demonstration school, driven by an input script
// (ui/InputScript.h) with scripted answers (ui/Script.h), and what it left behind read back.
//
//   walk::DemoWalk school;                     // fresh roots, the demonstration school, the programs installed
//   walk::WalkRun run = school.Run("lx4dialy", {"type Memo1 晴れ", "click Bsave", "close"}, {"OK"});
//   EXPECT_TRUE(run.ok()) << run.problems().toStdString();
//   EXPECT_TRUE(run.shows("Lmsg", "保存しました"));
//   EXPECT_TRUE(school.FileHas("\\LXBASEGYO\\Dialy\\*.txt", "晴れ"));
//
// A run is started headless (QT_QPA_PLATFORM=offscreen, or on a desktop's display: UseDisplay) with LX_UI_INPUT, LX_UI_ANSWERS, LX_UI_LOG and
// LX_NAME_REPORT set, outside programs (spreadsheet, shell opener) replaced by /bin/true and printing going to
// a PDF file, and is waited for (a walk's last step closes the program).
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"

namespace lx::walk {

// A small school, quick to make: a few dozen materials, six pupils a class, some loans and reservations.
demo::DemoSize SmallSchool();

struct WalkRun {
  bool finished = false;   // the program ended within the time allowed (otherwise it was killed)
  int exitCode = -1;
  QString errors;          // what it wrote to stderr
  QStringList log;         // the lines of LX_UI_LOG: shown boxes and dialogs, "[show]" and "[input]" lines (an
                           // "[input]" finding listed in tools/walk/sweep-pending.txt as "[pending]")
  QStringList unnamed;     // its lines of LX_NAME_REPORT: controls of its shown windows without a name

  // "[input]" lines: steps that named a missing control or could not be done.
  QStringList failedSteps() const;
  // A "[show] <control>" line whose text contains `text`.
  bool shows(const QString& control, const QString& text) const;
  // A log line (a box's caption and text, a "[show]" line) that contains `text`.
  bool logged(const QString& text) const;
  // Ended by itself with exit code 0, every step done, every control named (when `names`).
  bool ok(bool names = true) const;
  // What stands against ok(), for a failure message.
  QString problems(bool names = true) const;
};

// tools/walk/sweep-pending.txt: findings whose mend is still open, one a line, "<where> <finding>": <where> is the
// program whose sweep finds it, or "<program>/<walk>" for one that only that walk of the program finds on the
// desktop (its file's name without ".walk"); the finding as the checks name it, up to its tab. In any run it is
// told as "[pending] …" and fails nothing (MarkPending). An entry that its sweep or desktop walk no longer
// finds is stale (StalePending) and fails that sweep or walk, so that the line leaves the list once its
// program is mended, and each line stands with the program whose run finds it.
struct PendingEntry {
  QString program;
  QString walk;  // empty: the program's sweep finds it
  QString finding;
  QString line;  // as the list holds it
};
QList<PendingEntry> ParsePending(const QStringList& lines);
QList<PendingEntry> PendingEntries();
// `log` with each "[input]" finding that an entry holds told as "[pending]".
QStringList MarkPending(const QList<PendingEntry>& entries, QStringList log);
// The lines of the entries of `program`'s sweep (`walk` empty) or of that walk of it that no "[pending]" line
// of `log` holds.
QStringList StalePending(const QList<PendingEntry>& entries, const QString& program, const QString& walk,
                         const QStringList& log);

class DemoWalk {
 public:
  explicit DemoWalk(const demo::DemoSize& size = SmallSchool());
  ~DemoWalk();
  DemoWalk(const DemoWalk&) = delete;
  DemoWalk& operator=(const DemoWalk&) = delete;

  // Empty when the school was made and the programs installed; otherwise what failed.
  const QString& setupError() const { return setupError_; }
  const platform::TestRoots& roots() const { return *roots_; }

  // Later runs show their windows on that X display (":12", a desktop of tools/walk/desktop.sh) instead of
  // headless: the input script then acts as a person's hands (ui/InputScript.h).
  void UseDisplay(const QString& display) { display_ = display; }

  // Runs `program` of \LX4\Bin with the steps, the answers and the arguments; `extra` is added to its
  // environment. Waits at most `timeoutMs`.
  WalkRun Run(const QString& program, const QStringList& steps, const QStringList& answers = {},
              const QStringList& args = {}, const QProcessEnvironment& extra = {}, int timeoutMs = 120000);

  // The native paths of the files a suite path names; any of its parts may hold "*" and "?".
  QStringList Files(const QString& suitePath) const;
  // Whether a file of the suite path holds `text` (as CP932, UTF-8 or UTF-16LE bytes).
  bool FileHas(const QString& suitePath, const QString& text) const;
  // The holding record text of a material, read at its record place; empty when it has none.
  QString HoldingText(int materialNumber) const;
  // The lines of a text file (CP932, or what its BOM says); empty when missing.
  QStringList Lines(const QString& suitePath) const;
  // Writes a text file (CP932, CR LF) and the folders above it.
  void Put(const QString& suitePath, const QStringList& lines) const;

 private:
  std::unique_ptr<platform::TestRoots> roots_;
  QString setupError_;
  QString display_;
  int runs_ = 0;
};

}  // namespace lx::walk
