// Window states of the counter's dialogs and the gesture rules.
#include "WindowStates.h"

namespace lx::counter {

int NextPage(int page, bool right) { return right ? (page + 1) % 3 : (page + 2) % 3; }

}  // namespace lx::counter
