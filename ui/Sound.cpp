/*
 * Turns a sound name into the path of an existing .wav file and plays it, keeping the caller in a
 * local event loop meanwhile. PlaySoundToEnd resolves the name first; a recorder, when set, then
 * takes the call over before anything can sound.
 */
#include "ui/Sound.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#ifdef LX_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

#include "platform/Paths.h"

namespace lx::ui {
namespace {

// An empty function tests as false, which is how PlaySoundToEnd knows that no recorder is set.
std::function<void(const QString&, const QString&)>& Recorder() {
  static std::function<void(const QString&, const QString&)> recorder;
  return recorder;
}

bool IsWav(const QFileInfo& f) { return f.isFile() && f.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0; }

}  // namespace

void SetSoundRecorderForTests(std::function<void(const QString&, const QString&)> recorder) {
  Recorder() = std::move(recorder);
}

QString ResolveSoundPath(const QString& name) {
  const QString n = name.isEmpty() ? kDefaultSound : name;
  QString native;
  if (!n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) && !n.contains(QLatin1Char(':'))) {
    if (!platform::IsSafeName(n)) return {};
    native = platform::MapPath(QStringLiteral("\\LX4\\Waves\\") + n);
  } else {
    QString p = n;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Whole components are compared, after backslashes became slashes: "C:\a\..\b.wav" is refused,
    // "a..b.wav" in a folder is not.
    if (p.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return {};
    // A Windows path of the suite's drives, or a path of this machine.
    const bool windows = (n.size() > 1 && n[1] == QLatin1Char(':')) || n.startsWith(QLatin1Char('\\'));
    native = windows ? platform::MapPath(n) : p;
    // A relative name with a folder, such as "sub/bell.wav", ends here, so the result never
    // depends on the current directory.
    if (!QDir::isAbsolutePath(native)) return {};
  }
  const QFileInfo f(native);
  return IsWav(f) ? f.absoluteFilePath() : QString();
}

int PlaySoundToEnd(const QString& name) {
  const QString path = ResolveSoundPath(name);
  if (Recorder()) {
    Recorder()(name, path);
    return path.isEmpty() ? -1 : 0;
  }
  if (path.isEmpty()) {
    // A chime whose file is not there still sounds: the system beep stands in.
    QApplication::beep();
    return -1;
  }
#ifdef LX_HAVE_MULTIMEDIA
  QSoundEffect effect;
  effect.setSource(QUrl::fromLocalFile(path));
  // Declared after the effect and so destroyed before it. That drops the connections made with the
  // loop as context, and the effect cannot call into a dead loop while it goes away.
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
    if (effect.status() == QSoundEffect::Ready) effect.play();
    if (effect.status() == QSoundEffect::Error) loop.quit();
  });
  QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
    if (!effect.isPlaying()) loop.quit();
  });
  limit.start(30000);
  // The effect may be ready already, with no status change left to come, so the state is checked
  // here too. Likewise an error known by now must skip exec(), because a quit() before the loop
  // runs has no effect.
  if (effect.status() == QSoundEffect::Ready) effect.play();
  if (effect.status() != QSoundEffect::Error) loop.exec();
  if (effect.status() != QSoundEffect::Error) return 0;
#endif
  QApplication::beep();
  return -2;
}

}  // namespace lx::ui
