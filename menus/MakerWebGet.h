#pragma once
// The start menu's GET of the maker's service over the platform's HTTP session: user agent "MyApp", a
// fresh copy instead of a cached one, and the session's time-outs.
#include "menus/WebBuildList.h"
#include "platform/Http.h"

namespace lx::menus {

// A getter over `session` (which must outlive it).
HttpGet MakerWebGet(platform::HttpSession& session, int timeoutMs = 30000);

}  // namespace lx::menus
