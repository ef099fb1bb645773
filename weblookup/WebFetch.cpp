#include <QtGlobal>

#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"

namespace lx::weblookup {

namespace {

void Override(QString& value, const char* name) {
  const QString v = qEnvironmentVariable(name);
  if (!v.isEmpty()) value = v;
}

}  // namespace

WebLookupSettings WebLookupSettings::FromEnvironment() {
  WebLookupSettings s;
  Override(s.NdlSearchBaseAddress, "LX_WEB_NDLSEARCH");
  Override(s.NdlAuthorityBaseAddress, "LX_WEB_NDLAUTH");
  Override(s.UnionCatalogBaseAddress, "LX_WEB_UNION");
  Override(s.OpacBaseAddress, "LX_WEB_OPAC");
  Override(s.OpacRedirectPrefix, "LX_WEB_OPAC_REDIRECT");
  Override(s.OpacSessionPrefix, "LX_WEB_OPAC_SESSION");
  // The time-out of a whole fetch in milliseconds (a test's silent service, a slow school network).
  if (const int ms = qEnvironmentVariableIntValue("LX_WEB_TIMEOUT_MS"); ms > 0) {
    s.timeoutMs = ms;
    s.connectTimeoutMs = qMin(s.connectTimeoutMs, ms);
  }
  return s;
}

WebLookup::WebLookup(platform::HttpSession& http, frame::Session& session, WebLookupSettings settings)
    : http_(http), session_(session), settings_(std::move(settings)) {}

int WebLookup::FetchWebPage(const QString& address) {
  WebPageText.clear();
  if (!platform::IsWebAddress(address)) return kFetchNoSession;
  platform::HttpRequest req;
  req.url = address;
  req.connectTimeoutMs = settings_.connectTimeoutMs;
  req.timeoutMs = settings_.timeoutMs;
  req.maxBytes = kMaxWebAnswerBytes;
  const platform::HttpResponse r = http_.Get(req);
  if (r.result == platform::kHttpNoConnection) return kFetchEmpty;
  if (r.result != platform::kHttpOk) {
    frame::AppendOpLog(session_, 1, webErrorEventCode, QStringLiteral("Web検索エラー"), frame::LogDetail(address));
    return kFetchFailed;
  }
  // The whole body at once, so no character is cut; zero units would end the text in a record.
  QString text = QString::fromUtf8(r.body);
  text.remove(QChar(0));
  if (text.isEmpty()) return kFetchEmpty;
  WebPageText = text;
  return 0;
}

QString WebLookup::FetchWebText(const QString& address) {
  if (!platform::IsWebAddress(address)) return QStringLiteral("-1");
  platform::HttpRequest req;
  req.url = address;
  req.connectTimeoutMs = settings_.connectTimeoutMs;
  req.timeoutMs = settings_.timeoutMs;
  req.maxBytes = kMaxWebAnswerBytes;
  const platform::HttpResponse r = http_.Get(req);
  if (r.result != platform::kHttpOk) return {};
  QString text = platform::FromCp932(r.body);
  text.remove(QChar(0));
  return text;
}

}  // namespace lx::weblookup
