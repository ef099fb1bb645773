#pragma once
// The stress runs' two-PC mode (LX_STRESS_TWO_PCS=1, tools/stress/run.sh --two-pcs): the data folder the run
// prepares and checks is mounted twice through the share stand-in, the odd terminals on one mount and the
// even ones on the other, and every terminal is a PC of its own, with its own local root and computer name.
// The test process itself goes on reading and checking the folder directly, past both mounts' caches.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

#include "platform/TwoPcShare.h"

namespace lx::stress {

// The two mounts of `dataFolder` when the mode is asked for; null otherwise. `why` tells why the mode was
// asked for but the stand-in could not mount (null is then returned too).
inline std::unique_ptr<platform::TwoPcShare> TwoPcsWhenAsked(const QString& dataFolder, QString* why) {
  why->clear();
  if (qEnvironmentVariableIntValue("LX_STRESS_TWO_PCS") == 0) return nullptr;
  const char* kept[] = {"LX_DATA_ROOT", "LX_LOCAL_ROOT", "LX_COMPUTER_NAME", "XDG_RUNTIME_DIR"};
  QList<QByteArray> values;
  for (const char* name : kept) values.append(qgetenv(name));
  // The share's time per call: LX_STRESS_CALL_US microseconds (200 when unset; a school LAN: 200 to 2000).
  const int callUs = qEnvironmentVariableIsSet("LX_STRESS_CALL_US") ? qEnvironmentVariableIntValue("LX_STRESS_CALL_US") : 200;
  auto share = std::make_unique<platform::TwoPcShare>(callUs, dataFolder);
  // The share made this process PC 1; it stays what it was.
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (values[i].isNull()) qunsetenv(kept[i]);
    else qputenv(kept[i], values[i]);
  }
  if (!share->ready()) {
    *why = share->why();
    return nullptr;
  }
  return share;
}

// Makes terminal `terminal` a PC of its own on one of the two mounts; its local root lies in `localBase`.
inline void PutTerminalOnItsPc(QProcessEnvironment& env, const platform::TwoPcShare& share, int terminal,
                               const QString& localBase) {
  const QString local = localBase + QStringLiteral("/pc%1").arg(terminal);
  QDir().mkpath(local);
  env.insert(QStringLiteral("LX_DATA_ROOT"), share.mount(terminal % 2 == 1 ? 1 : 2));
  env.insert(QStringLiteral("LX_LOCAL_ROOT"), local);
  env.insert(QStringLiteral("LX_COMPUTER_NAME"), QStringLiteral("PC%1").arg(terminal));
}

}  // namespace lx::stress
