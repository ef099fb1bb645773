#pragma once
// Asking the system to switch this PC off: a plain power-off request to systemd-logind over the system D-Bus
// (org.freedesktop.login1.Manager.PowerOff, interactive), never forced. logind applies its own policy: it
// refuses, or asks the user for authorisation, where the user may not switch the PC off, and sessions that
// inhibit a shutdown are respected. The refusal comes back as text for the caller to show.
#include <QString>

#include <functional>

namespace lx::platform {

// 0 the request was accepted; -1 it was refused or could not be sent (`error` says why).
int RequestPowerOff(QString* error = nullptr);

// Tests: a stand-in that receives the requests instead of logind (empty: logind again).
void SetPowerOffHandlerForTests(std::function<int(QString*)> handler);

}  // namespace lx::platform
