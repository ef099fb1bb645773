#pragma once
// The user and computer names that the operation log and the launch record carry.
#include <QString>

namespace lx::platform {

// At most 49 characters; "----" when unknown.
QString UserName();
QString ComputerName();
// The operating system's name and version, only ever shown.
QString OsVersionText();

}  // namespace lx::platform
