/*
 * Sends a power-off request to logind over the system bus, unless a handler has been set:
 * RequestPowerOff looks at that first and then leaves the bus untouched.
 */
#include "platform/PowerOff.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace lx::platform {
namespace {

// The function-local static is constructed on first use, so it is ready even for a caller running
// during static initialisation.
std::function<int(QString*)>& Handler() {
  static std::function<int(QString*)> handler;
  return handler;
}

}  // namespace

void SetPowerOffHandlerForTests(std::function<int(QString*)> handler) { Handler() = std::move(handler); }

int RequestPowerOff(QString* error) {
  if (Handler()) return Handler()(error);
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    if (error) *error = bus.lastError().message();
    return -1;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
  call << true;  // interactive: logind may ask for authorisation; nothing is forced
  // Blocks the calling thread for up to 30 seconds; a timeout also arrives as an ErrorMessage
  // reply.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (error) *error = reply.errorMessage();
    return -1;
  }
  return 0;
}

}  // namespace lx::platform
