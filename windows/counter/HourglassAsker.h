#pragma once
// The registration's questions while the web lookup runs under the hourglass: the boxes show with the normal
// cursor, and the hourglass comes back while the work goes on.
#include <functional>

#include "circulation/DeskRegistration.h"

class QWidget;

namespace lx::counterwindow {

// Runs `work` with the hourglass up, handing it an asker whose boxes belong to `parent`.
void RunWithHourglass(QWidget* parent, const std::function<void(const circulation::RegistrationAsker&)>& work);

}  // namespace lx::counterwindow
