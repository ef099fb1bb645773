#include "menus/MakerWebGet.h"

namespace lx::menus {

HttpGet MakerWebGet(platform::HttpSession& session, int timeoutMs) {
  return [&session, timeoutMs](const QString& address, QByteArray& body) {
    platform::HttpRequest req;
    req.url = address;
    req.reload = true;
    req.timeoutMs = timeoutMs;
    platform::HttpResponse r = session.Get(req);
    body = r.body;
    return r.result == platform::kHttpOk ? r.status : (r.result < 0 ? r.result : -6);
  };
}

}  // namespace lx::menus
