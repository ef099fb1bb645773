// "オリジナルに戻す" after a start with a remembered place, on a desktop with a window manager (Xvfb and
// openbox, tools/walk/desktop.sh): the window goes back where a start without a state file opens it, for a
// program of the suite frame (lx4export) and for the barcode printing's own window state (lx4barcode).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/TestNeeds.h"
#include "tools/walk/Walk.h"

namespace lx::frame {
namespace {

// A desktop of its own for the test, stopped at the end.
class Desktop {
 public:
  Desktop() {
    for (const char* tool : {"Xvfb", "openbox", "xprop"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing_ << QString::fromLatin1(tool);
    if (!missing_.isEmpty()) return;
    if (Script(QStringLiteral("start")) != 0) return;
    QFile f(dir_.path() + QStringLiteral("/display"));
    if (f.open(QIODevice::ReadOnly)) display_ = QString::fromLocal8Bit(f.readAll()).trimmed();
  }
  ~Desktop() { Script(QStringLiteral("stop")); }
  const QString& display() const { return display_; }
  QString why() const { return missing_.isEmpty() ? QStringLiteral("no desktop started") : QStringLiteral("missing: ") + missing_.join(' '); }

 private:
  int Script(const QString& what) {
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(LX_SOURCE_DIR "/tools/walk/desktop.sh"), what, dir_.path()});
    return p.waitForFinished(60000) ? p.exitCode() : -1;
  }
  QTemporaryDir dir_;
  QStringList missing_;
  QString display_;
};

struct Case {
  const char* program;
  const char* stateFile;  // the main window's state file
  const char* remembered; // a remembered state of the main window, placed away from where it opens
};

// Where a run left the window at its close, as its state file says: "left,top" (lines 3 and 4).
QString PlaceAtClose(const walk::DemoWalk& school, const QString& stateFile) {
  const QStringList lines = school.Lines(stateFile);
  return lines.size() < 4 ? QStringLiteral("no state file") : lines[2] + QLatin1Char(',') + lines[3];
}

TEST(ResetPlaceTest, TheResetAfterARememberedStartPutsTheWindowWhereAStartWithoutOneOpensIt) {
  Desktop desktop;
  LX_REQUIRE_OR_SKIP(!desktop.display().isEmpty(), desktop.why());
  const Case cases[] = {
      {"lx4export", "C:\\LX4LENV\\LXZ\\lxz_export_1.txt", "760|520|300|120"},
      {"lx4barcode", "C:\\LX4LENV\\LXZ\\lxz_barset_1.txt", "900|620|189|77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    walk::DemoWalk school;
    ASSERT_TRUE(school.setupError().isEmpty()) << school.setupError().toStdString();
    school.UseDisplay(desktop.display());
    const QString stateFile = QString::fromUtf8(c.stateFile);
    // Without a state file: remembering switched on where the window opened, and the place saved at the close.
    walk::WalkRun run = school.Run(QString::fromUtf8(c.program), {"wait 800", "menu 終了時の状態を保存", "close"});
    ASSERT_TRUE(run.ok()) << run.problems().toStdString();
    const QString opened = PlaceAtClose(school, stateFile);
    // With one: the reset, then remembering switched on again where the reset put the window.
    school.Put(stateFile, QString::fromUtf8(c.remembered).split(QLatin1Char('|')));
    run = school.Run(QString::fromUtf8(c.program),
                     {"wait 800", "menu オリジナルに戻す", "wait 500", "menu 終了時の状態を保存", "close"});
    ASSERT_TRUE(run.ok()) << run.problems().toStdString();
    EXPECT_EQ(PlaceAtClose(school, stateFile).toStdString(), opened.toStdString());
  }
}

}  // namespace
}  // namespace lx::frame
