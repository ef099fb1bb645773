/*
 * Prepares a throwaway demonstration school, runs one real program on it as a child process under
 * an input script, and reads back what the run left. The DemoWalk constructor makes the folders,
 * the data and the program links in that order and stops at the first failure, which setupError_
 * keeps. Each Run talks to the program only through environment variables and files beside the
 * roots, then turns its log and name report into a WalkRun. Findings on the pending list are
 * retold before WalkRun judges the log. Runs of one DemoWalk share the same school, so a later run
 * sees what an earlier one saved.
 */
#include "tools/walk/Walk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "store/collection/EntryState.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "platform/SettingsText.h"

namespace lx::walk {
namespace {

// A missing file and an empty one both give an empty list. Blank lines are dropped, so an index
// here need not be the line's number in the file.
QStringList ReadUtf8Lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool WriteUtf8Lines(const QString& path, const QStringList& lines) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The text ends in a newline even for an empty list, which therefore writes a file of one
  // newline byte. A write that fails returns -1.
  return f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0;
}

// What the build installs beside the programs (cmake --install), taken from the build folder.
QString InstallPrograms(const QString& binDir, const QString& buildDir, const QString& data) {
  const QString target = data + QStringLiteral("/LX4/Bin");
  QDir().mkpath(target);
  const QStringList programs = QStringLiteral(LX_PROGRAMS).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // QFile::link does not replace an existing name, so this works only on a Bin folder that does
  // not hold the programs yet.
  for (const QString& p : programs)
    if (!QFile::link(binDir + QLatin1Char('/') + p, target + QLatin1Char('/') + p))
      return QStringLiteral("cannot install ") + p;
  const QList<QPair<QString, QString>> files = {
      {buildDir + QStringLiteral("/menus/lx4menulist.csv"), target + QStringLiteral("/lx4menulist.csv")},
      {buildDir + QStringLiteral("/menus/ninsyou.lxi"), data + QStringLiteral("/LX4/ninsyou.lxi")},
      {QStringLiteral(LX_SOURCE_DIR "/menus/data/menuindex.csv"), target + QStringLiteral("/menuindex.csv")}};
  // A source that does not exist is passed over without a message; one that exists but cannot be
  // copied, also because the target is already there, ends the installation.
  for (const auto& [from, to] : files)
    if (QFileInfo::exists(from) && !QFile::copy(from, to)) return QStringLiteral("cannot install ") + from;
  return QString();
}

}  // namespace

demo::DemoSize SmallSchool() {
  demo::DemoSize size;
  size.materials = 60;
  size.pupilsPerGrade = 6;
  size.staff = 3;
  size.loans = 20;
  size.reservations = 3;
  size.holds = 1;
  return size;
}

// The line "lx4dialy/open [input] click Bsave" gives program "lx4dialy", walk "open" and finding
// "[input] click Bsave". Without the slash the walk stays empty, which marks a sweep's entry. The
// finding keeps its "[input] " because MarkPending compares it with whole log heads. Blank lines
// go with those that hold no space.
QList<PendingEntry> ParsePending(const QStringList& lines) {
  QList<PendingEntry> out;
  for (const QString& raw : lines) {
    const QString l = raw.trimmed();
    if (l.startsWith(QLatin1Char('#')) || !l.contains(QLatin1Char(' '))) continue;
    const QString where = l.section(QLatin1Char(' '), 0, 0);
    out.append({where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1), l.section(QLatin1Char(' '), 1).trimmed(), l});
  }
  return out;
}

QList<PendingEntry> PendingEntries() {
  return ParsePending(ReadUtf8Lines(QStringLiteral(LX_SOURCE_DIR "/tools/walk/sweep-pending.txt")));
}

// Only the text before the first tab is compared, so measures after it may differ. "[input] click
// Bsave<tab>missing" becomes "[pending] click Bsave<tab>missing"; mid(8) cuts the eight characters
// of "[input] ". The entry's program is not looked at: a finding listed for one program is pending
// in the runs of the others too.
QStringList MarkPending(const QList<PendingEntry>& entries, QStringList log) {
  QSet<QString> pending;
  for (const PendingEntry& e : entries) pending.insert(e.finding);
  for (QString& l : log)
    if (l.startsWith(QLatin1String("[input] ")) && pending.contains(l.section(QLatin1Char('\t'), 0, 0)))
      l = QStringLiteral("[pending] ") + l.mid(8);
  return log;
}

QStringList StalePending(const QList<PendingEntry>& entries, const QString& program, const QString& walk,
                         const QStringList& log) {
  // Undoes the renaming of MarkPending, so the log must have passed through it: mid(10) drops
  // "[pending] " and "[input] " goes back in front, which makes the text equal to an entry's
  // finding again. A line still told as "[input]" does not count as seen.
  QSet<QString> seen;
  for (const QString& l : log)
    if (l.startsWith(QLatin1String("[pending] "))) seen.insert(QStringLiteral("[input] ") + l.section(QLatin1Char('\t'), 0, 0).mid(10));
  QStringList out;
  for (const PendingEntry& e : entries)
    if (e.program == program && e.walk == walk && !seen.contains(e.finding)) out << e.line;
  return out;
}

QStringList WalkRun::failedSteps() const { return log.filter(QRegularExpression(QStringLiteral("^\\[input\\] "))); }

bool WalkRun::shows(const QString& control, const QString& text) const {
  // The tab closes the control's name, so "Lmsg" does not also match a line of "Lmsg2".
  const QString head = QStringLiteral("[show] ") + control + QLatin1Char('\t');
  for (const QString& l : log)
    if (l.startsWith(head) && l.section(QLatin1Char('\t'), 1, 1).contains(text)) return true;
  return false;
}

bool WalkRun::logged(const QString& text) const {
  for (const QString& l : log)
    if (l.contains(text)) return true;
  return false;
}

// Defined through problems(), so the verdict and the failure message cannot disagree.
bool WalkRun::ok(bool names) const { return problems(names).isEmpty(); }

QString WalkRun::problems(bool names) const {
  QStringList p;
  if (!finished) p << QStringLiteral("the program did not end (killed)");
  else if (exitCode != 0) p << QStringLiteral("exit code %1").arg(exitCode);
  for (const QString& s : failedSteps()) p << s;
  if (names)
    for (const QString& u : unnamed) p << QStringLiteral("unnamed: ") + u;
  // Output on stderr is no problem by itself; it and the log are added only to explain one already
  // found.
  if (!p.isEmpty() && !errors.isEmpty()) p << QStringLiteral("stderr: ") + errors.left(2000);
  if (!p.isEmpty()) p << QStringLiteral("log:") << log;
  return p.join(QLatin1Char('\n'));
}

DemoWalk::DemoWalk(const demo::DemoSize& size) : roots_(std::make_unique<platform::TestRoots>()) {
  QProcess script;
  script.start(QStringLiteral("bash"), {QStringLiteral(LX_SOURCE_DIR "/tools/demo/make-demo-folders.sh"),
                                        roots_->data(), roots_->local()});
  // The wait also returns false when bash could not be started, so the exit code is asked only of
  // a script that ended.
  if (!script.waitForFinished(60000) || script.exitCode() != 0) {
    setupError_ = QStringLiteral("demonstration folders: ") + QString::fromLocal8Bit(script.readAllStandardError());
    return;
  }
  const demo::DemoReport made = demo::MakeDemoSchool(size);
  if (!made.failures.isEmpty()) {
    setupError_ = QStringLiteral("demonstration school: ") + made.failures.join(QLatin1Char('\n'));
    return;
  }
  setupError_ = InstallPrograms(qEnvironmentVariable("LX_TEST_BIN_DIR"), QStringLiteral(LX_BUILD_DIR), roots_->data());
}

DemoWalk::~DemoWalk() = default;

WalkRun DemoWalk::Run(const QString& program, const QStringList& steps, const QStringList& answers,
                      const QStringList& args, const QProcessEnvironment& extra, int timeoutMs) {
  // The counter gives each run its own files, so a second run of the same program never reads the
  // first one's log or names.
  const QString stem = roots_->base() + QStringLiteral("/walk%1-").arg(++runs_) + program;
  WalkRun run;
  // The steps are the walked program's own: the programs it starts run none of them (but a section "@<name>").
  WriteUtf8Lines(stem + QStringLiteral(".input"), QStringList{QLatin1Char('@') + program} + steps);
  WriteUtf8Lines(stem + QStringLiteral(".answers"), answers);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (display_.isEmpty()) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  } else {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  }
  env.insert(QStringLiteral("TMPDIR"), roots_->base());
  env.insert(QStringLiteral("LX_UI_INPUT"), stem + QStringLiteral(".input"));
  env.insert(QStringLiteral("LX_UI_ANSWERS"), stem + QStringLiteral(".answers"));
  env.insert(QStringLiteral("LX_UI_LOG"), stem + QStringLiteral(".log"));
  env.insert(QStringLiteral("LX_NAME_REPORT"), stem + QStringLiteral(".names"));
  env.insert(QStringLiteral("LX_SPREADSHEET"), QStringLiteral("/bin/true"));
  env.insert(QStringLiteral("LX_OPENER"), QStringLiteral("/bin/true"));
  env.insert(QStringLiteral("LX_PRINT_PDF"), stem + QStringLiteral(".pdf"));
  // A web server of the walk is reached directly.
  for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
    env.remove(QString::fromLatin1(v));
  env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1,localhost"));
  // Inserted last so that the caller's values win over those set above; the sweep empties
  // LX_UI_ANSWERS this way.
  env.insert(extra);
  // The walked program itself is installed as a file of its own (the others stay links into the build): it
  // finds its folder, and what lies beside it, where an installed program does.
  const QString exe = roots_->data() + QStringLiteral("/LX4/Bin/") + program;
  // True only for the first run of a program; afterwards a real file stands here. The link's
  // target must be read before the link is removed. A hard link has no target to resolve, so the
  // running program sees this path as its own; it fails across file systems, and then a copy takes
  // its place.
  if (QFileInfo(exe).isSymLink()) {
    const QString built = QFileInfo(exe).symLinkTarget();
    QFile::remove(exe);
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(exe).constData()) != 0) QFile::copy(built, exe);
  }
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots_->base());
  p.start(exe, args);
  run.finished = p.waitForFinished(timeoutMs);
  if (!run.finished) {
    p.kill();
    // Waits for the killed process to be gone before its output and log are read.
    p.waitForFinished(10000);
  }
  // Qt's exit code means nothing after a crash or a kill, so those give -1.
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.errors = QString::fromLocal8Bit(p.readAllStandardError());
  run.log = ReadUtf8Lines(stem + QStringLiteral(".log"));
  // A finding whose mend is still open (sweep-pending.txt) is told as pending, not as a step that failed.
  run.log = MarkPending(PendingEntries(), run.log);
  // The walked program's own controls: a program it hands over to is walked on its own.
  for (const QString& l : ReadUtf8Lines(stem + QStringLiteral(".names")))
    if (l.section(QLatin1Char('\t'), 0, 0) == program) run.unnamed << l;
  return run;
}

QStringList DemoWalk::Files(const QString& suitePath) const {
  // Each part of the path in turn: a part with "*" or "?" is matched in every folder found so far.
  const QStringList parts = platform::MapPath(suitePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // The search starts at the root because SkipEmptyParts drops the empty part before the path's
  // leading slash.
  QStringList found = {QStringLiteral("/")};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    QStringList next;
    for (const QString& at : found) {
      const QDir dir(at);
      if (!parts[i].contains(QLatin1Char('*')) && !parts[i].contains(QLatin1Char('?'))) {
        // A part without a pattern is joined without looking at the disk; names that do not exist
        // fall out in the isFile check at the end.
        next << dir.filePath(parts[i]);
        continue;
      }
      // Patterns before the last part match folders, the last one files. Once nothing matches, the
      // list is empty and the remaining parts add nothing.
      for (const QString& f : dir.entryList({parts[i]}, (last ? QDir::Files : QDir::Dirs) | QDir::NoDotAndDotDot, QDir::Name))
        next << dir.filePath(f);
    }
    found = next;
  }
  QStringList out;
  for (const QString& f : found)
    if (QFileInfo(f).isFile()) out << f;
  return out;
}

bool DemoWalk::FileHas(const QString& suitePath, const QString& text) const {
  // The search compares bytes, since the file's encoding is not known here. For "A", UTF-8 and
  // CP932 both look for 41, UTF-16LE for 41 00. An empty text is found in any readable file.
  const QByteArray utf8 = text.toUtf8();
  const QByteArray cp932 = platform::ToCp932(text);
  // The lending history is UTF-16LE.
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  for (const QString& path : Files(suitePath)) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = f.readAll();
    if (bytes.contains(utf8) || bytes.contains(cp932) || bytes.contains(utf16)) return true;
  }
  return false;
}

QString DemoWalk::HoldingText(int materialNumber) const {
  store::EntryState state;
  QString units;
  // The two readers report success differently, 1 for the slot and 0 for the record. The place is
  // tested in between, so that no record is read for a material without one.
  if (store::ReadZentorySlot(state, materialNumber) != 1 || state.place < 0 ||
      store::ReadLsyosiRecord(state.placeFile, state.placeRecord, units) != 0)
    return {};
  return store::RecordBody(units);
}

QStringList DemoWalk::Lines(const QString& suitePath) const {
  QStringList lines;
  platform::LoadTextLines(suitePath, lines);
  return lines;
}

void DemoWalk::Put(const QString& suitePath, const QStringList& lines) const {
  // QDir needs the native path, while SaveTextLines is given the suite path as it came.
  QDir().mkpath(QFileInfo(platform::MapPath(suitePath)).absolutePath());
  platform::SaveTextLines(suitePath, lines);
}

}  // namespace lx::walk
