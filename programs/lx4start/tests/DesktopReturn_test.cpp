// The start menu on a desktop: a real X server with a window manager (Xvfb and openbox), the programs it
// starts closed from outside with Alt+F4 as a librarian closes them, and the start menu's window looked at
// from outside (mapped or not), where a headless run sees nothing of the window manager.
#include "platform/TestNeeds.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "tools/walk/Walk.h"

namespace lx::start {
namespace {

// An X server of its own (the first free display) with openbox on it; stopped at the end.
class Desktop {
 public:
  Desktop() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing_ << QString::fromLatin1(tool);
    if (!missing_.isEmpty()) return;
    // Xvfb writes the display number it took to the descriptor given (here its standard output).
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    if (!server_.waitForReadyRead(20000)) return;
    display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    wm_.setProcessEnvironment(env);
    wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    wm_.waitForStarted();
    // The window manager has taken the screen once the root window names it.
    for (int i = 0; i < 100; ++i) {
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      p.waitForFinished(5000);
      if (p.readAllStandardOutput().contains("window id")) break;
      QThread::msleep(100);
    }
  }
  ~Desktop() {
    for (QProcess* p : {&wm_, &server_}) {
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(5000);
    }
  }
  bool ok() const { return missing_.isEmpty() && !display_.isEmpty() && wm_.state() == QProcess::Running; }
  QString why() const { return missing_.isEmpty() ? QStringLiteral("no X server or window manager") : QStringLiteral("missing: ") + missing_.join(' '); }
  const QString& display() const { return display_; }

 private:
  QStringList missing_;
  QProcess server_, wm_;
  QString display_;
};

// Each round: the window of the program waited for is waited for, closed with Alt+F4 once it is up, and then
// the start menu's window must be mapped again (within twenty seconds, however slow the machine). Prints a
// line for each round that went wrong, with the start menu's window state.
const char* const kCloseAndLookBack = R"sh(
rounds=$1; waited=$2; menu=$3
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
for ((i = 1; i <= rounds; i++)); do
  w=
  for ((t = 0; t < 600; t++)); do w=$(visible "$waited"); [ -n "$w" ] && break; sleep 0.05; done
  if [ -z "$w" ]; then echo "round $i: $waited never shown"; exit 0; fi
  sleep 0.5
  xdotool windowactivate --sync "$w" >/dev/null 2>&1
  xdotool key --clearmodifiers alt+F4
  for ((t = 0; t < 200; t++)); do xwininfo -id "$w" >/dev/null 2>&1 || break; sleep 0.05; done
  back=
  for ((t = 0; t < 400; t++)); do
    s=$(visible "$menu")
    if [ -n "$s" ] && xwininfo -id "$s" | grep -q IsViewable; then back=1; break; fi
    sleep 0.05
  done
  if [ -z "$back" ]; then
    echo "round $i: $menu not back"
    for s in $(xdotool search --name "$menu" 2>/dev/null); do
      echo "  $(xwininfo -id "$s" | grep 'Map State') $(xprop -id "$s" WM_STATE _NET_WM_STATE | tr '\n' ' ')"
    done
  fi
done
)sh";

TEST(StartMenuOnADesktop, ComesBackEachTimeTheProgramItWaitedForIsClosedWithAltF4) {
  Desktop desktop;
  LX_REQUIRE_OR_SKIP(desktop.ok(), desktop.why());
  walk::DemoWalk school;
  ASSERT_TRUE(school.setupError().isEmpty()) << school.setupError().toStdString();
  constexpr int kRounds = 20;
  // Quick-launch button 10 of the demonstration terminal: 貸出状況.
  QStringList steps;
  for (int i = 0; i < kRounds; ++i) steps << QStringLiteral("click Bl10") << QStringLiteral("wait 2500");
  steps << QStringLiteral("close") << QStringLiteral("@lx4tien");
  QProcessEnvironment env;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), desktop.display());
  QProcess hand;
  QProcessEnvironment handEnv = QProcessEnvironment::systemEnvironment();
  handEnv.insert(QStringLiteral("DISPLAY"), desktop.display());
  hand.setProcessEnvironment(handEnv);
  hand.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromLatin1(kCloseAndLookBack), QStringLiteral("close"),
                                      QString::number(kRounds), QStringLiteral("貸出状況"), QStringLiteral("スタートメニュー")});
  const walk::WalkRun run = school.Run(QStringLiteral("lx4start"), steps, {}, {}, env, 400000);
  ASSERT_TRUE(hand.waitForFinished(60000));
  const QString wrong = QString::fromUtf8(hand.readAllStandardOutput());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
  EXPECT_TRUE(run.ok(false)) << run.problems(false).toStdString();
}

}  // namespace
}  // namespace lx::start

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
