// The sweep of one program: started on a fresh demonstration school, on a desktop of its own (desktop.sh), with
// the input step "sweep" (ui/Sweep.h), which opens in turn what a person can open in it while the input
// script's screen checks look at every window, panel, tab and box. Message boxes and Qt's dialogs are shown
// (no scripted answers) and closed by the sweep; the programs it starts end by themselves ("sweep end").
//   sweep_runner <program> <rules file>
// The rules file (tools/walk/sweep/<program>.sweep, "#" lines skipped) holds the sweep's own rules (skip, press,
// last: ui/Sweep.h) and
//   expect <name>            a window or panel the program's forms name: the sweep must see it shown
//   unopened <name> <why>    one the sweep cannot open, and why (listed in the report)
//   pending <why>            the sweep still reports findings that are not mended: the test is expected to fail
//   also <caption>           an item that ends or hands over the program as a "last" one does: triggered
//                            alone in a second run on the same school
//   rerun <argument>         a further sweep of the program on the same school, started with that argument
//                            alone (a mode the program takes only from its caller): what it sees and finds
//                            counts as the first run's
//   alone <why>              the program does its work and ends by itself, with nothing to open: it passes
//                            without the sweep's end when it ended well and the checks found nothing
//   arg <text>               an argument of the program (one a line, in order)
//   put <suite path> <line>|<line>...   a text file written before the run ({date:<format>}: today); a path
//                            "./<name>" lies in the program's working folder
//   install <folder> <suite folder>   the files of a folder of the source tree copied there (what the
//                            installation puts beside the programs)
//   serve <prefix> <file>    requests whose target starts with <prefix> are answered with the file (a path in
//                            the source tree) by the sweep's web server on 127.0.0.1; others get 404
//   env <name>=<value>       a variable of the program's environment; {server} is the web server's address
//   handoff label | card     the hand-off files of a label or card print job, for a program started with one
//   zoom [<step>]            the program takes zoom gestures: a further run on the same school in touch mode
//                            (the terminal file's code 19 set to 1) zooms in three times in the main window, and
//                            in each window the steps open (ui/Sweep.h); its findings count as the first run's
// tools/walk/sweep-pending.txt lists findings of programs whose mend is still open ("<program> <finding>", the
// finding as the report names it, without its measures): they are reported as pending and do not fail the run
// (nor a walk: Walk.h); an entry of the program that neither of two sweeps finds any more is stale and fails it.
// The report: the counts of what was opened and the run time, every finding of the checks ("[input]" lines),
// every expected window or panel not seen, and the windows and panels the program made but the sweep never saw
// shown, with the reason the rules give ("unopened"; one seen all the same is told as such). A sweep with findings is done once more on a fresh school:
// only what both see counts (a box the window manager frames late at the screen's corner is seen by one only,
// and told). The run fails on a finding, on one not seen, and when the program
// did not end well or the sweep did not get to its end.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/Paths.h"
#include "platform/tests/TestServer.h"
#include "tools/walk/Walk.h"

namespace {

void Print(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

// Starts desktop.sh in `dir`; the display, or empty when it did not start.
QString StartDesktop(const QString& dir) {
  QProcess p;
  p.start(QStringLiteral("bash"), {QStringLiteral(LX_SOURCE_DIR "/tools/walk/desktop.sh"), QStringLiteral("start"), dir});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    Print(QStringLiteral("no desktop: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
  }
  QFile f(dir + QStringLiteral("/display"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(f.readAll()).trimmed();
}

void StopDesktop(const QString& dir) {
  QProcess p;
  p.start(QStringLiteral("bash"), {QStringLiteral(LX_SOURCE_DIR "/tools/walk/desktop.sh"), QStringLiteral("stop"), dir});
  p.waitForFinished(30000);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: sweep_runner <program> <rules file>\n");
    return 2;
  }
  const QString program = args[0];
  QFile rulesFile(args[1]);
  if (!rulesFile.open(QIODevice::ReadOnly)) {
    Print(QStringLiteral("no rules file: ") + args[1]);
    return 2;
  }
  QStringList expected, programArgs, handoffs, also, reruns;
  bool zoom = false;
  QString alone;
  QList<QPair<QString, QString>> unopened, puts, installs, envs;
  QList<QPair<QByteArray, QByteArray>> pages;  // the web server's answers by the prefix of the request target
  static const QRegularExpression date(QStringLiteral("\\{date:([^}]*)\\}"));
  for (const QString& raw : QString::fromUtf8(rulesFile.readAll()).split(QLatin1Char('\n'))) {
    QString line = raw.trimmed();
    for (QRegularExpressionMatch m = date.match(line); m.hasMatch(); m = date.match(line))
      line.replace(m.capturedStart(), m.capturedLength(), QDate::currentDate().toString(m.captured(1)));
    const QString word = line.section(QLatin1Char(' '), 0, 0), rest = line.section(QLatin1Char(' '), 1);
    if (word == QLatin1String("expect")) expected << rest.trimmed();
    else if (word == QLatin1String("unopened")) unopened.append({rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1)});
    else if (word == QLatin1String("arg")) programArgs << rest;
    else if (word == QLatin1String("put")) puts.append({rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1)});
    else if (word == QLatin1String("handoff")) handoffs << rest.trimmed();
    else if (word == QLatin1String("alone")) alone = rest.trimmed();
    else if (word == QLatin1String("also")) also << rest.trimmed();
    else if (word == QLatin1String("rerun")) reruns << rest.trimmed();
    else if (word == QLatin1String("zoom")) zoom = true;
    else if (word == QLatin1String("install")) installs.append({rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1)});
    else if (word == QLatin1String("env")) envs.append({rest.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char('='), 1)});
    else if (word == QLatin1String("serve")) {
      QFile page(QStringLiteral(LX_SOURCE_DIR "/") + rest.section(QLatin1Char(' '), 1).trimmed());
      if (!page.open(QIODevice::ReadOnly)) {
        Print(QStringLiteral("no page to serve: ") + page.fileName());
        return 2;
      }
      pages.append({rest.section(QLatin1Char(' '), 0, 0).toUtf8(), page.readAll()});
    }
  }
  lx::platform::test::TestServer server([&pages](const lx::platform::test::SeenRequest& r) {
    for (const auto& [prefix, body] : pages)
      if (r.target.startsWith(prefix)) return lx::platform::test::Answer{lx::platform::test::HttpAnswer(200, body)};
    return lx::platform::test::Answer{lx::platform::test::HttpAnswer(404, "not found")};
  });

  QTemporaryDir desktopDir;
  QString display = StartDesktop(desktopDir.path());
  if (display.isEmpty()) display = StartDesktop(desktopDir.path());  // a display number taken meanwhile
  if (display.isEmpty()) return 1;
  QElapsedTimer clock;
  clock.start();
  // One sweep on a fresh school: the program's run and the runs of its further ending items.
  bool setupFailed = false;
  const auto sweepOnce = [&]() -> lx::walk::WalkRun {
    lx::walk::WalkRun run;
    lx::walk::DemoWalk school;
    if (!school.setupError().isEmpty()) {
      Print(school.setupError());
      setupFailed = true;
      return run;
    }
    school.UseDisplay(display);
    for (const auto& [path, lines] : puts)
      school.Put(path.startsWith(QLatin1String("./")) ? school.roots().base() + path.mid(1) : path, lines.split(QLatin1Char('|')));
    for (const auto& [from, to] : installs) {
      const QDir source(QStringLiteral(LX_SOURCE_DIR "/") + from);
      const QString target = lx::platform::MapPath(to);
      QDir().mkpath(target);
      for (const QString& name : source.entryList(QDir::Files)) QFile::copy(source.filePath(name), target + QLatin1Char('/') + name);
    }
    for (const QString& h : handoffs)
      if ((h == QLatin1String("card") ? lx::demo::MakeDemoCardJob(lx::walk::SmallSchool()) : lx::demo::MakeDemoLabelJob()) != 0)
        Print(QStringLiteral("no hand-off files: ") + h);
    // The programs it starts end at once by themselves (ui/Sweep.h), so that it goes on.
    const QStringList steps = {QStringLiteral("sweep")};
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("LX_UI_ANSWERS"), QString());  // boxes and dialogs shown, closed by the sweep
    extra.insert(QStringLiteral("LX_SWEEP_RULES"), QFileInfo(args[1]).absoluteFilePath());
    for (const auto& [name, value] : envs) extra.insert(name, QString(value).replace(QLatin1String("{server}"), server.Url(QString())));
    run = school.Run(program, steps, {}, programArgs, extra, 150000);
    // Each further item that ends the program, in a run of its own: its findings count as the first run's.
    for (const QString& item : also) {
      QProcessEnvironment only = extra;
      only.insert(QStringLiteral("LX_SWEEP_ONLY"), item);
      const lx::walk::WalkRun second = school.Run(program, steps, {}, programArgs, only, 150000);
      for (const QString& l : second.log)
        if (l.startsWith(QLatin1String("[input] ")) || l.startsWith(QLatin1String("[pending] ")) || l.startsWith(QLatin1String("[sweep] note")))
          run.log << l;
      if (!second.finished || second.exitCode != 0)
        run.log << QStringLiteral("[input] second run for %1\t%2\t-").arg(item, second.finished ? QStringLiteral("exit code %1").arg(second.exitCode) : QStringLiteral("killed"));
      else Print(QStringLiteral("second run: %1 (%2 boxes)").arg(item).arg(second.log.filter(QStringLiteral("[sweep] box ")).size()));
    }
    // The zoom gestures, in touch mode: a run of their own.
    if (zoom) {
      const QString tanmatu = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");
      const QStringList before = school.Lines(tanmatu);
      school.Put(tanmatu, QStringList{QStringLiteral("19,1")} + before);
      QProcessEnvironment touch = extra;
      touch.insert(QStringLiteral("LX_SWEEP_ZOOM"), QStringLiteral("1"));
      const lx::walk::WalkRun zoomed = school.Run(program, steps, {}, programArgs, touch, 150000);
      school.Put(tanmatu, before);
      for (const QString& l : zoomed.log)
        if (l.startsWith(QLatin1String("[input] ")) || l.startsWith(QLatin1String("[pending] ")) || l.startsWith(QLatin1String("[sweep] note")))
          run.log << l;
      if (!zoomed.finished || zoomed.exitCode != 0)
        run.log << QStringLiteral("[input] zoom run\t%1\t-").arg(zoomed.finished ? QStringLiteral("exit code %1").arg(zoomed.exitCode) : QStringLiteral("killed"));
      else Print(QStringLiteral("zoom run: %1 gestures").arg(zoomed.log.filter(QStringLiteral("[sweep] act gesture ")).size()));
    }
    // Each further mode, in a sweep of its own: its findings and the windows and panels it saw count too.
    for (const QString& argument : reruns) {
      const lx::walk::WalkRun other = school.Run(program, steps, {}, {argument}, extra, 150000);
      for (const QString& l : other.log)
        if (l.startsWith(QLatin1String("[input] ")) || l.startsWith(QLatin1String("[pending] ")) || l.startsWith(QLatin1String("[sweep] note")) ||
            l.startsWith(QLatin1String("[sweep] seen")) || l.startsWith(QLatin1String("[sweep] unseen")))
          run.log << l;
      if (!other.finished || other.exitCode != 0)
        run.log << QStringLiteral("[input] sweep with argument %1\t%2\t-").arg(argument, other.finished ? QStringLiteral("exit code %1").arg(other.exitCode) : QStringLiteral("killed"));
      else Print(QStringLiteral("sweep with argument %1: %2").arg(argument, other.log.filter(QStringLiteral("[sweep] done")).value(0).section(QLatin1Char('\t'), 1, 1)));
    }
    return run;
  };
  // A finding by what it names (the window, the control), not by the measures after it, which may differ.
  const auto findingsOf = [](const lx::walk::WalkRun& r) {
    QStringList out;
    for (const QString& l : r.log)
      if (l.startsWith(QLatin1String("[input] "))) out << l.section(QLatin1Char('\t'), 0, 0);
    return out;
  };
  lx::walk::WalkRun run = sweepOnce();
  if (setupFailed) {
    StopDesktop(desktopDir.path());
    return 1;
  }
  // The pending list's entries of this program that the sweep no longer finds.
  const QList<lx::walk::PendingEntry> entries = lx::walk::PendingEntries();
  QStringList stale = lx::walk::StalePending(entries, program, QString(), run.log);
  // A finding, and an entry not found, are checked by a second sweep: where the window manager's timing made
  // it (a box framed late at the screen's corner), the second does not see it; it is told, and only what both
  // see fails, and only an entry neither finds is stale.
  if (!findingsOf(run).isEmpty() || !stale.isEmpty()) {
    const QStringList first = findingsOf(run);
    lx::walk::WalkRun again = sweepOnce();
    if (!setupFailed) {
      stale = lx::walk::StalePending(entries, program, QString(), run.log + again.log);
      const QStringList second = findingsOf(again);
      Print(QStringLiteral("findings checked by a second sweep: %1 of %2 seen again").arg(second.size()).arg(first.size()));
      for (const QString& f : first)
        if (!second.contains(f)) Print(QStringLiteral("finding in one sweep of two: ") + f);
      QStringList kept;
      for (const QString& l : run.log)
        if (!l.startsWith(QLatin1String("[input] ")) || second.contains(l.section(QLatin1Char('\t'), 0, 0))) kept << l;
      run.log = kept;
      if (!again.finished || again.exitCode != 0) run = again;
    }
  }
  StopDesktop(desktopDir.path());
  const double seconds = clock.elapsed() / 1000.0;

  QStringList findings, notes;
  QString counts, lastAct;
  QSet<QString> seen;
  QStringList unseen;  // windows and panels the program made that were never shown
  for (const QString& l : run.log) {
    const QString head = l.section(QLatin1Char('\t'), 0, 0), detail = l.section(QLatin1Char('\t'), 1, 1);
    if (head.startsWith(QLatin1String("[input] "))) findings << l.section(QLatin1Char('\t'), 0, 1);
    else if (head == QLatin1String("[sweep] done")) counts = detail;
    else if (head == QLatin1String("[sweep] seen"))
      for (const QString& n : detail.split(QLatin1Char(' '), Qt::SkipEmptyParts)) seen.insert(n);
    else if (head == QLatin1String("[sweep] unseen")) unseen << detail.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    else if (head.startsWith(QLatin1String("[sweep] act "))) lastAct = head.mid(12);
    else if (head.startsWith(QLatin1String("[sweep] note"))) notes << head.mid(8) + QLatin1Char(' ') + detail;
  }
  if (qEnvironmentVariableIsSet("LX_WALK_LOG")) Print(run.log.join(QLatin1Char('\n')));
  QStringList missing;
  for (const QString& e : expected)
    if (!seen.contains(e)) missing << e;

  Print(QStringLiteral("sweep %1: %2 (%3 s)").arg(program, counts.isEmpty() ? QStringLiteral("not finished") : counts).arg(seconds, 0, 'f', 1));
  for (const QString& n : notes) Print(QStringLiteral("note: ") + n);
  // What it did not open: with the rules' reason, or (made by the program, never shown) without one.
  QSet<QString> told;
  for (const auto& [name, why] : unopened) {
    told.insert(name);
    if (seen.contains(name)) Print(QStringLiteral("note: opened all the same, the rules' reason is out of date: ") + name);
    else Print(QStringLiteral("not opened: %1 (%2)").arg(name, why));
  }
  unseen.removeDuplicates();
  for (const QString& name : unseen)
    if (!told.contains(name) && !seen.contains(name)) Print(QStringLiteral("not opened: %1 (no reason given in the rules)").arg(name));
  for (const QString& m : missing) Print(QStringLiteral("not seen: ") + m);
  // Findings whose mend is still open (tools/walk/Walk.h): told, not failing.
  for (const QString& l : run.log)
    if (l.startsWith(QLatin1String("[pending] "))) Print(QStringLiteral("pending: ") + l.section(QLatin1Char('\t'), 0, 1).mid(10));
  for (const QString& f : findings) Print(QStringLiteral("finding: ") + f);
  for (const QString& e : stale) Print(QStringLiteral("stale pending entry (the sweep no longer finds it): ") + e);
  if (!alone.isEmpty()) Print(QStringLiteral("not swept: ") + alone);
  bool ok = findings.isEmpty() && stale.isEmpty() && missing.isEmpty() && (!counts.isEmpty() || !alone.isEmpty());
  if (!run.finished) Print(QStringLiteral("the program did not end (killed); last thing triggered: ") + lastAct), ok = false;
  else if (run.exitCode != 0) Print(QStringLiteral("exit code %1").arg(run.exitCode)), ok = false;
  if (counts.isEmpty() && alone.isEmpty() && run.finished) Print(QStringLiteral("the sweep did not get to its end; last thing triggered: ") + lastAct);
  if (!run.errors.isEmpty() && !ok) Print(QStringLiteral("stderr: ") + run.errors.left(3000));
  return ok ? 0 : 1;
}
