/*
 * Fetches one page at a time into FetchedPageText, using hosts and time-outs that environment
 * variables can replace. Each fetch discards the previous page before anything can fail, so a
 * caller must take what it needs before the next call.
 */
#include "weblookup/KensakuFetch.h"

#include <QtGlobal>

#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"

namespace lx::weblookup {

namespace {

// Closing slashes are dropped to keep the rule for hosts. A variable that is unset, or holds only
// slashes, leaves the default.
void Override(QString& value, const char* name) {
  QString v = qEnvironmentVariable(name);
  while (v.endsWith(u'/')) v.chop(1);
  if (!v.isEmpty()) value = v;
}

}  // namespace

KensakuHosts KensakuHosts::FromEnvironment() {
  KensakuHosts h;
  Override(h.unionCatalogue, "LX_WEBKEN_UNION");
  Override(h.ndlSearch, "LX_WEBKEN_NDL");
  Override(h.opac, "LX_WEBKEN_OPAC");
  Override(h.review, "LX_WEBKEN_REVIEW");
  Override(h.aozora, "LX_WEBKEN_AOZORA");
  if (const int ms = qEnvironmentVariableIntValue("LX_WEB_TIMEOUT_MS"); ms > 0) {
    h.timeoutMs = ms;
    // Keeps the connect limit within the total one.
    h.connectTimeoutMs = qMin(h.connectTimeoutMs, ms);
  }
  return h;
}

int PageFetcher::FetchWebPageQuiet(const QString& address) {
  FetchedPageText.clear();
  if (!platform::IsWebAddress(address)) return -1;
  platform::HttpRequest req;
  req.url = address;
  req.connectTimeoutMs = hosts_.connectTimeoutMs;
  req.timeoutMs = hosts_.timeoutMs;
  req.maxBytes = kMaxWebAnswerBytes;
  const platform::HttpResponse r = http_.Get(req);
  if (r.result != platform::kHttpOk || r.status >= 400) return -1;
  // Decoded whole, so a character split between network reads stays whole; zero units would cut a value.
  QString text = QString::fromUtf8(r.body);
  text.remove(QChar(0));
  if (text.isEmpty()) return -1;
  // Stored only after all checks have passed.
  FetchedPageText = text;
  return 0;
}

}  // namespace lx::weblookup
