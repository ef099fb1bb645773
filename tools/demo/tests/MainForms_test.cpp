// Every installed program, started as a user starts it on a small demonstration school: its main form opens
// within a 1280x800 screen, never smaller than it was designed nor than its contents need, the headings over
// its grids stand over their columns, no label's text is cut and every hint of its windows is seen; and every interactive control of the windows
// it makes carries an object name (the name report of ui/NameReport.h), but for the programs still listed in
// tools/demo/names-pending.txt and tools/demo/cut-pending.txt.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>

#include <cstdio>
#include <map>
#include <memory>

#include "platform/TestRoots.h"
#include "tools/demo/DemoSchool.h"

namespace lx::demo {
namespace {

// What a user does first in some programs, so that their grids and headings are shown (ui/InputScript.h):
// user management opens the sixth grade's folder, the catalogue search lists the hits of a keyword.
const std::map<QString, QString> kFirstSteps = {
    {"LX4user", "key CBuserfnm Down\nkey CBuserfnm Down\n"},
    {"lx4skensaku", "type Ekeyword 図鑑\nkey Ekeyword Enter\npress 一覧の表示\n"},
};

// Programs that share another program's single-instance name (the simple counter the counter's, the simple
// registration the registration's, the user
// programs one name among three): each starts in a later round, once the rounds before it have closed.
// The barcode printers run the job that lx4barcode hands them and end; started without one they end at once,
// without a window (their jobs are tested with their programs).
const QStringList kWithoutMainForm = {"lx4barlabel", "lx4barcard"};
const QList<QStringList> kLaterRounds = {{"lx4kcounter", "LX4kuser", "lx4kztou"}, {"LX4gakunen"}, {"lx4chyotei"}};
int RoundOf(const QString& name) {
  for (int r = 0; r < kLaterRounds.size(); ++r)
    if (kLaterRounds[r].contains(name)) return r + 1;
  return 0;
}

struct Report {
  QString caption;
  QSize size, designed, minimum;
  QStringList headingsOff;
  QStringList cut;     // labels whose text is cut
  QStringList unseen;  // controls whose status tip no one sees
  int headings = 0;
};

Report ReadReport(const QString& path) {
  Report r;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return r;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList p = line.split(QLatin1Char('\t'));
    const QString& key = p.at(0);
    auto size = [&p] { return QSize(p.value(1).toInt(), p.value(2).toInt()); };
    if (key == "caption") r.caption = p.value(1);
    else if (key == "size") r.size = size();
    else if (key == "designed") r.designed = size();
    else if (key == "minimum") r.minimum = size();
    else if (key == "cut") r.cut << line;
    else if (key == "unseen") r.unseen << line;
    else if (key == "heading") {
      ++r.headings;
      if (p.value(3) != "over") r.headingsOff << line;
    }
  }
  return r;
}

// The lines of a UTF-8 file.
QStringList FileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The programs of a list file ("#" lines are comments): those whose controls are not all named yet
// (names-pending.txt), those whose labels still cut their text (cut-pending.txt).
QStringList Pending(const char* file) {
  QStringList out;
  for (const QString& l : FileLines(QStringLiteral(LX_SOURCE_DIR "/tools/demo/") + QLatin1String(file)))
    if (!l.trimmed().isEmpty() && !l.startsWith('#')) out << l.trimmed();
  return out;
}

TEST(MainForms, EveryProgramOpensReadableWithinTheScreen) {
  const QStringList pending = Pending("names-pending.txt");
  const QStringList cutPending = Pending("cut-pending.txt");
  platform::TestRoots roots;
  // The settings of a first start, then a small collection with users and loans.
  QProcess script;
  script.start("bash", {LX_SOURCE_DIR "/tools/demo/make-demo-folders.sh", roots.data(), roots.local()});
  ASSERT_TRUE(script.waitForFinished(30000));
  ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  DemoSize size;
  size.materials = 60;
  size.pupilsPerGrade = 6;
  size.staff = 3;
  size.loans = 20;
  size.reservations = 3;
  size.holds = 1;
  const DemoReport made = MakeDemoSchool(size);
  ASSERT_TRUE(made.failures.isEmpty()) << made.failures.join("\n").toStdString();
  // What the build installs beside the programs.
  QDir().mkpath(roots.data() + "/LX4/Bin");
  ASSERT_TRUE(QFile::copy(LX_BUILD_DIR "/menus/lx4menulist.csv", roots.data() + "/LX4/Bin/lx4menulist.csv"));
  ASSERT_TRUE(QFile::copy(LX_BUILD_DIR "/menus/ninsyou.lxi", roots.data() + "/LX4/ninsyou.lxi"));

  const QStringList programs = QString(LX_PROGRAMS).split(',', Qt::SkipEmptyParts);
  ASSERT_FALSE(programs.isEmpty());
  for (int round = 0; round <= kLaterRounds.size(); ++round) {
    std::map<QString, std::unique_ptr<QProcess>> running;
    // The alarm viewer shows a window only on a day with an alarm; the diary, which would show today's
    // alarm in a dialog of its own, ran in an earlier round.
    if (round == RoundOf("lx4chyotei")) {
      QDir().mkpath(roots.data() + "/LXBASEGYO/Dialy");
      QFile alarms(roots.data() + "/LXBASEGYO/Dialy/alarmlist.txt");
      ASSERT_TRUE(alarms.open(QIODevice::WriteOnly));
      alarms.write(QDate::currentDate().toString("yyyyMMdd").toLatin1() + ",\r\n");
    }
    for (const QString& name : programs) {
      // The installer finds the school installed and hands over to the start menu without a window.
      if (name == "lx4setup") continue;
      if (RoundOf(name) != round || kWithoutMainForm.contains(name)) continue;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      // As on a desktop without a runtime folder: the program makes its own (in the test's temporary folder).
      env.remove("XDG_RUNTIME_DIR");
      env.insert("TMPDIR", roots.base());
      env.insert("LX_FORM_REPORT", roots.base() + "/" + name + ".txt");
      env.insert("LX_NAME_REPORT", roots.base() + "/" + name + ".names");
      const QString answers = roots.base() + "/" + name + ".answers";
      QFile(answers).open(QIODevice::WriteOnly);
      env.insert("LX_UI_ANSWERS", answers);
      if (const auto steps = kFirstSteps.find(name); steps != kFirstSteps.end()) {
        QFile input(roots.base() + "/" + name + ".input");
        input.open(QIODevice::WriteOnly);
        input.write(steps->second.toUtf8());
        env.insert("LX_UI_INPUT", input.fileName());
      }
      auto p = std::make_unique<QProcess>();
      p->setProcessEnvironment(env);
      p->setWorkingDirectory(roots.base());
      p->start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/" + name, QStringList());
      running[name] = std::move(p);
    }
    for (auto& [name, p] : running) {
      ASSERT_TRUE(p->waitForFinished(60000)) << name.toStdString();
      const QString errors = QString::fromLocal8Bit(p->readAllStandardError());
      EXPECT_FALSE(errors.contains("XDG_RUNTIME_DIR")) << name.toStdString() << ": " << errors.toStdString();
      const Report r = ReadReport(roots.base() + "/" + name + ".txt");
      SCOPED_TRACE(name.toStdString() + " " + r.caption.toStdString());
      ASSERT_TRUE(r.size.isValid()) << "no report: the main form was not shown";
      EXPECT_LE(r.size.width(), 1280);
      EXPECT_LE(r.size.height(), 800);
      EXPECT_GE(r.size.width(), r.designed.width());
      EXPECT_GE(r.size.height(), r.designed.height());
      EXPECT_GE(r.size.width(), r.minimum.width());
      EXPECT_GE(r.size.height(), r.minimum.height());
      EXPECT_TRUE(r.headingsOff.isEmpty()) << r.headingsOff.join("\n").toStdString();
      if (cutPending.contains(name)) {
        if (!r.cut.isEmpty()) std::printf("%s: %d labels whose text is cut\n", qPrintable(name), int(r.cut.size()));
      } else {
        EXPECT_TRUE(r.cut.isEmpty()) << "labels whose text is cut:\n" << r.cut.join("\n").toStdString();
      }
      EXPECT_TRUE(r.unseen.isEmpty()) << "controls whose hint is not seen:\n" << r.unseen.join("\n").toStdString();
      const QStringList unnamed = FileLines(roots.base() + "/" + name + ".names");
      if (pending.contains(name)) {
        if (!unnamed.isEmpty()) std::printf("%s: %d controls without a name\n", qPrintable(name), int(unnamed.size()));
      } else {
        EXPECT_TRUE(unnamed.isEmpty()) << "controls without a name:\n" << unnamed.join('\n').toStdString();
      }
      if (kFirstSteps.count(name)) {
        EXPECT_GT(r.headings, 0) << "the headings over the grid were not shown";
      }
    }
  }
}

}  // namespace
}  // namespace lx::demo
