// Runs one walk file: a program of the demonstration school driven by its steps, then what it showed and
// left behind checked.
//   walk_runner [--desktop <display file>] <file.walk>
// With --desktop the programs show their windows on the X display the file names (tools/walk/desktop.sh
// writes it), under its window manager, instead of headless.
//
// A walk file holds one instruction a line ("#" lines and empty lines are skipped):
//   program <name>                    the program of \LX4\Bin to run
//   arg <text>                        an argument (one a line, in order)
//   env <NAME>=<value>                added to its environment
//   put <suite path> <line>|<line>... a text file written before the run (CP932, CR LF)
//   mkdir <suite path>                a folder made before the run
//   remove <suite path>               a file or folder (with all it holds) taken away before the run (a PC on
//                                     which the suite is not yet set up)
//   handoff label | card              the hand-off files of a label or card print job (tools/demo)
//   medium <letter>                   a check medium of the whole collection on that drive (tools/demo),
//                                     after the line "env LX_DRIVE_<letter>=<folder>" that places it
//   serve <prefix> <file>             requests whose target starts with <prefix> are answered with the file
//                                     (beside the walk file) by the walk's web server on 127.0.0.1; others
//                                     get 404. {server} is the server's address ("http://127.0.0.1:<port>").
//   answer <answer>                   the next line of LX_UI_ANSWERS (Yes, No, OK, Cancel or a path)
//   step <input step>                 the next step of LX_UI_INPUT (ui/InputScript.h)
//   then <program>                    the steps after it are run by <program>, which the walked program
//                                     starts in its own place
//   next <program>                    the program before has ended (and is checked); the walk goes on with
//                                     <program> on the same school, with the lines after it (its own args,
//                                     env, answers and steps); expectations see what every program showed
//   names pending                     its windows are not all named yet: unnamed controls do not fail it
//   desktop pending <why>             on the desktop (walk_wm_…) the walk still fails, for the reason given:
//                                     that test is expected to fail until the fault is mended
//   expect exit <code>                the exit code (0 unless given)
//   expect shows <control> <text>     a "show <control>" step logged a text that contains <text>
//   expect logged <text>              a logged line (a box's caption and text, a "[show]" line) contains it
//   expect unlogged <text>            no logged line contains it
//   expect file <suite path> <text>   a file of the path (its parts may hold * and ?) holds <text>
//                                     (as CP932, UTF-8 or UTF-16LE)
//   expect lacks <suite path> <text>  no file of the path holds <text>
//   expect nofile <suite path>        no file of the path
//   expect holding <number> <text>    the holding record of material <number> holds <text>
//   expect same <suite path> <suite path> [<prefix> <n>]
//                                     the two text files hold the same lines, field by field (comma text)
//                                     and byte by byte; with <prefix>, a field of the first that begins with
//                                     it stands in the second with <n> added to the number after it
//   school materials <n>              the demonstration school holds <n> materials (the walk's default: 60)
// On the desktop a walk also fails on an entry "<program>/<walk>" of tools/walk/sweep-pending.txt that it no
// longer finds (Walk.h).
// In values, {date:<format>} stands for today in that Qt date format ({date:yyyyMMdd}), {schoolyear:<format>}
// for the first day of this school year (April 1st; a grade 1 pupil of the demonstration school is
// 1101{schoolyear:yy}0001) and {schoolyear-<n>:<format>} for that day n years before (the sixth grade
// came in five years before: 1101{schoolyear-5:yy}0001), {base}, {data} and {local} for the walk's
// temporary folder, data root and local root.
// Every walk also checks that the program ended by itself and that every step found its control.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>

#include "platform/Paths.h"
#include "platform/tests/TestServer.h"
#include "tools/walk/Walk.h"

namespace lx::walk {
namespace {

QString g_walkFile;
QString g_display;  // the desktop's X display; empty: headless

QString Expand(QString text, const platform::TestRoots& roots, const QString& server) {
  text.replace(QLatin1String("{server}"), server);
  text.replace(QLatin1String("{base}"), roots.base());
  text.replace(QLatin1String("{data}"), roots.data());
  text.replace(QLatin1String("{local}"), roots.local());
  static const QRegularExpression date(QStringLiteral("\\{date:([^}]*)\\}"));
  for (QRegularExpressionMatch m = date.match(text); m.hasMatch(); m = date.match(text))
    text.replace(m.capturedStart(), m.capturedLength(), QDate::currentDate().toString(m.captured(1)));
  // The school year begins in April: its first day in that format (the demonstration's grade 1 pupils carry
  // its last two digits in their IDs).
  // {schoolyear-5:yy} is the school year five before (the sixth grade's admission year).
  static const QRegularExpression schoolYear(QStringLiteral("\\{schoolyear([+-]\\d+)?:([^}]*)\\}"));
  const QDate today = QDate::currentDate();
  const QDate april(today.month() <= 3 ? today.year() - 1 : today.year(), 4, 1);
  for (QRegularExpressionMatch m = schoolYear.match(text); m.hasMatch(); m = schoolYear.match(text))
    text.replace(m.capturedStart(), m.capturedLength(), april.addYears(m.captured(1).toInt()).toString(m.captured(2)));
  return text;
}

// "word rest": the first word and the rest of the line.
QPair<QString, QString> Head(const QString& line) {
  const int blank = line.indexOf(QLatin1Char(' '));
  if (blank < 0) return {line, QString()};
  return {line.left(blank), line.mid(blank + 1)};
}

// Whether two files hold the same lines field by field, byte by byte; a field of the first beginning with
// `prefix` stands in the second with `added` added to its number. What differs first, for the message.
QString SameFields(const QByteArray& first, const QByteArray& second, const QByteArray& prefix, qint64 added) {
  const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
  if (a.size() != b.size()) return QStringLiteral("%1 lines against %2").arg(a.size()).arg(b.size());
  for (qsizetype i = 0; i < a.size(); ++i) {
    const QList<QByteArray> fa = a[i].split(','), fb = b[i].split(',');
    if (fa.size() != fb.size()) return QStringLiteral("line %1: %2 fields against %3").arg(i + 1).arg(fa.size()).arg(fb.size());
    for (qsizetype k = 0; k < fa.size(); ++k) {
      QByteArray want = fa[k];
      if (!prefix.isEmpty() && want.startsWith(prefix))
        want = prefix + QByteArray::number(want.mid(prefix.size()).toLongLong() + added);
      if (want != fb[k])
        return QStringLiteral("line %1 field %2: %3 against %4")
            .arg(i + 1).arg(k + 1).arg(QString::fromLatin1(want.toHex()), QString::fromLatin1(fb[k].toHex()));
    }
  }
  return {};
}

TEST(Walk, RunsAsWritten) {
  QFile f(g_walkFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << g_walkFile.toStdString();
  const QByteArray walk = f.readAll();
  demo::DemoSize size = SmallSchool();
  static const QRegularExpression materials(QStringLiteral("^school materials (\\d+)\\s*$"), QRegularExpression::MultilineOption);
  if (const QRegularExpressionMatch m = materials.match(QString::fromUtf8(walk)); m.hasMatch()) size.materials = m.captured(1).toInt();
  DemoWalk school(size);
  ASSERT_TRUE(school.setupError().isEmpty()) << school.setupError().toStdString();
  if (!g_display.isEmpty()) school.UseDisplay(g_display);
  // The pages the walk serves, by the prefix of the request target.
  QList<QPair<QByteArray, QByteArray>> pages;
  std::mutex pagesLock;
  platform::test::TestServer server([&](const platform::test::SeenRequest& r) {
    std::lock_guard<std::mutex> g(pagesLock);
    for (const auto& [prefix, body] : pages)
      if (r.target.startsWith(prefix)) return platform::test::Answer{platform::test::HttpAnswer(200, body)};
    return platform::test::Answer{platform::test::HttpAnswer(404, "not found")};
  });
  const QString folder = QFileInfo(g_walkFile).absolutePath();
  QString program;
  QStringList args, answers, steps, expects;
  QProcessEnvironment env;
  bool names = true;
  int exitCode = 0;
  WalkRun run;
  // Runs the program given so far and checks that it ended well; the log of a program before a "next" stays
  // in the walk's log.
  const auto runProgram = [&] {
    ASSERT_FALSE(program.isEmpty()) << "no program line";
    const QStringList before = run.log;
    run = school.Run(program, steps, answers, args, env);
    // LX_WALK_LOG set: what the program showed, for the one who writes the walk.
    if (qEnvironmentVariableIsSet("LX_WALK_LOG")) std::printf("%s\n", qPrintable(run.log.join('\n')));
    SCOPED_TRACE(program.toStdString());
    if (run.finished && run.exitCode == exitCode) run.exitCode = 0;
    ASSERT_TRUE(run.ok(names)) << run.problems(names).toStdString();
    run.log = before + run.log;
  };
  for (const QString& raw : QString::fromUtf8(walk).split(QLatin1Char('\n'))) {
    // Only ASCII blanks are cut: a full-width space ending a caption or a typed text is part of the step.
    static const QRegularExpression ends(QStringLiteral("^[ \\t\\r]+|[ \\t\\r]+$"));
    const QString line = Expand(QString(raw).remove(ends), school.roots(), server.Url(QString()));
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const auto [word, rest] = Head(line);
    if (word == QLatin1String("program")) program = rest;
    else if (word == QLatin1String("arg")) args << rest;
    else if (word == QLatin1String("env")) env.insert(rest.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char('='), 1));
    else if (word == QLatin1String("put")) school.Put(Head(rest).first, Head(rest).second.split(QLatin1Char('|')));
    else if (word == QLatin1String("mkdir")) QDir().mkpath(platform::MapPath(rest));
    else if (word == QLatin1String("remove")) {
      const QString native = platform::MapPath(rest);
      if (QFileInfo(native).isDir()) QDir(native).removeRecursively();
      else QFile::remove(native);
    }
    else if (word == QLatin1String("handoff"))
      ASSERT_EQ(rest == QLatin1String("card") ? demo::MakeDemoCardJob(SmallSchool()) : demo::MakeDemoLabelJob(), 0);
    else if (word == QLatin1String("medium")) {
      const QString variable = QStringLiteral("LX_DRIVE_") + rest.left(1).toUpper();
      ASSERT_TRUE(env.contains(variable)) << "medium " << rest.toStdString() << " before its env line";
      qputenv(variable.toLatin1().constData(), env.value(variable).toLocal8Bit());
      ASSERT_TRUE(QDir().mkpath(env.value(variable)));
      ASSERT_EQ(demo::MakeDemoCheckMedium(rest.at(0).toUpper()), 0);
    } else if (word == QLatin1String("serve")) {
      QFile page(folder + QLatin1Char('/') + Head(rest).second);
      ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
      std::lock_guard<std::mutex> g(pagesLock);
      pages.append({Head(rest).first.toUtf8(), page.readAll()});
    } else if (word == QLatin1String("answer")) answers << rest;
    else if (word == QLatin1String("step")) steps << rest;
    else if (word == QLatin1String("then")) steps << QLatin1Char('@') + rest;
    else if (line == QLatin1String("names pending")) names = false;
    else if (word == QLatin1String("school")) continue;  // read before the school is made
    else if (line.startsWith(QLatin1String("desktop pending"))) continue;  // read by the build (CMakeLists.txt)
    else if (word == QLatin1String("expect") && rest.startsWith(QLatin1String("exit "))) exitCode = rest.mid(5).toInt();
    else if (word == QLatin1String("expect")) expects << rest;
    else if (word == QLatin1String("next")) {
      runProgram();
      if (::testing::Test::HasFatalFailure()) return;
      program = rest;
      args.clear();
      answers.clear();
      steps.clear();
      env = QProcessEnvironment();
      exitCode = 0;
    } else FAIL() << "unknown line: " << line.toStdString();
  }
  runProgram();
  if (::testing::Test::HasFatalFailure()) return;
  // On the desktop, the pending list's entries of this walk (programs/<program>/tests/<walk>.walk) that it no
  // longer finds: stale (Walk.h).
  if (!g_display.isEmpty()) {
    QDir programDir = QFileInfo(g_walkFile).absoluteDir();
    programDir.cdUp();
    for (const QString& e : StalePending(PendingEntries(), programDir.dirName(), QFileInfo(g_walkFile).completeBaseName(), run.log))
      ADD_FAILURE() << "stale pending entry (the walk no longer finds it): " << e.toStdString();
  }
  for (const QString& e : expects) {
    const auto [what, rest] = Head(e);
    const auto [first, second] = Head(rest);
    if (what == QLatin1String("shows")) EXPECT_TRUE(run.shows(first, second)) << e.toStdString() << "\n" << run.log.join('\n').toStdString();
    else if (what == QLatin1String("logged")) EXPECT_TRUE(run.logged(rest)) << e.toStdString() << "\n" << run.log.join('\n').toStdString();
    else if (what == QLatin1String("unlogged")) EXPECT_FALSE(run.logged(rest)) << e.toStdString();
    else if (what == QLatin1String("file"))
      EXPECT_TRUE(school.FileHas(first, second)) << e.toStdString() << "\n" << school.Lines(first).join('\n').toStdString();
    else if (what == QLatin1String("lacks")) EXPECT_FALSE(school.FileHas(first, second)) << e.toStdString();
    else if (what == QLatin1String("nofile")) EXPECT_TRUE(school.Files(rest).isEmpty()) << e.toStdString();
    else if (what == QLatin1String("holding"))
      EXPECT_TRUE(school.HoldingText(first.toInt()).contains(second))
          << e.toStdString() << "\n" << school.HoldingText(first.toInt()).toStdString();
    else if (what == QLatin1String("same")) {
      const QStringList p = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      QFile a(school.Files(p.value(0)).value(0)), b(school.Files(p.value(1)).value(0));
      ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << e.toStdString();
      const QByteArray bytesA = a.readAll(), bytesB = b.readAll();
      EXPECT_GT(bytesA.size(), 0) << e.toStdString();
      const QString differs = SameFields(bytesA, bytesB, p.value(2).toUtf8(), p.value(3).toLongLong());
      EXPECT_TRUE(differs.isEmpty()) << e.toStdString() << "\n" << differs.toStdString();
    } else ADD_FAILURE() << "unknown expectation: " << e.toStdString();
  }
}

}  // namespace
}  // namespace lx::walk

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() == 3 && args[0] == QLatin1String("--desktop")) {
    QFile display(args[1]);
    if (!display.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "no desktop: %s (tools/walk/desktop.sh start)\n", qPrintable(args[1]));
      return 2;
    }
    lx::walk::g_display = QString::fromLocal8Bit(display.readAll()).trimmed();
    args = args.mid(2);
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: walk_runner [--desktop <display file>] <file.walk>\n");
    return 2;
  }
  lx::walk::g_walkFile = args[0];
  return RUN_ALL_TESTS();
}
