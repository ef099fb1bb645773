/*
 * Sends GET and PUT requests through libcurl and turns its outcomes into the program's own result
 * codes. Both kinds build a header list and a Transfer, then hand them to one routine that sets
 * the common options, lets a callback add the request's own, runs the transfer and frees the
 * handle and headers. Each request gets a fresh easy handle; cookies, name lookups and TLS
 * sessions carry over through the share handle the session owns. Bodies pass through callbacks
 * that work on stack objects, which must live until the transfer ends.
 */
#include "platform/Http.h"

#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <functional>
#include <mutex>

#include "platform/UrlText.h"

namespace lx::platform {
namespace {

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  QByteArray* body;
  qint64 max;
  bool tooLarge = false;
};

// Appends a chunk only if it fits whole. With a limit of 1000 and 900 bytes held, 100 more are
// taken and 101 are refused, leaving the body at 900. The flag is needed because curl reports only
// a write error, not why the callback stopped.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->body->size() + qint64(n) > sink->max) {
    sink->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  sink->body->append(data, qsizetype(n));
  return n;
}

// This covers the transfer alone: an answer such as 404 is still kHttpOk here, with the code in
// the response's status. What is not listed, such as too many redirects, becomes
// kHttpTransferFailed.
int ResultOf(CURLcode rc) {
  switch (rc) {
    case CURLE_OK:
      return kHttpOk;
    case CURLE_OPERATION_TIMEDOUT:
      return kHttpTimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return kHttpNoConnection;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return kHttpBadAddress;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return kHttpTlsFailed;
    default:
      return kHttpTransferFailed;
  }
}

struct Source {
  const QByteArray* body;
  qsizetype offset = 0;
};

// Copies what fits and moves the offset on. A body of 100000 bytes read into 65536-byte buffers
// gives 65536, then 34464, then 0, which tells curl that the body has ended.
size_t ReadBody(char* buffer, size_t size, size_t count, void* user) {
  auto* source = static_cast<Source*>(user);
  const size_t n = qMin<size_t>(size * count, size_t(source->body->size() - source->offset));
  memcpy(buffer, source->body->constData() + source->offset, n);
  source->offset += qsizetype(n);
  return n;
}

// Lets curl go back in the body when it has to send it again, for example after a reused
// connection turns out to be dead. An offset equal to the size is valid: nothing is left to read.
int SeekBody(void* user, curl_off_t offset, int origin) {
  auto* source = static_cast<Source*>(user);
  if (origin != SEEK_SET || offset < 0 || offset > source->body->size()) return CURL_SEEKFUNC_FAIL;
  source->offset = qsizetype(offset);
  return CURL_SEEKFUNC_OK;
}

}  // namespace

HttpSession::HttpSession() {
  GlobalInitOnce();
  CURLSH* share = curl_share_init();
  // Without a share handle requests still work, but cookies end with each request's own handle.
  if (share) {
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  }
  share_ = share;
}

HttpSession::~HttpSession() {
  // A share may be freed only when no easy handle uses it; Perform cleans up its handle before
  // returning, so no request may still be running here.
  if (share_) curl_share_cleanup(static_cast<CURLSH*>(share_));
}

// Accepts https with a host, and plain http only to this machine: the name localhost or a loopback
// IP literal. Other host names are not resolved; they give a null QHostAddress and so false.
bool LoginTransportSafe(const QString& address) {
  const QUrl url(address.trimmed());
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return url.isValid() && !url.host().isEmpty();
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host().toLower();
  if (host == QLatin1String("localhost")) return true;
  const QHostAddress ip(host);
  return !ip.isNull() && ip.isLoopback();
}

// A request that starts on https may be redirected only to https; one that starts on http may go
// to either.
const char* RedirectProtocols(const QString& address) {
  return address.trimmed().startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ? "https" : "http,https";
}

namespace {

// What a GET and a PUT have in common: the address check, the options for the transfer, its time-outs and
// the answer. `setUp` adds the request's own options.
struct Transfer {
  QString url;
  QByteArray userAgent;
  int connectTimeoutMs = 0;
  int timeoutMs = 0;
  qint64 maxBytes = 0;
  bool cutLongBody = false;  // a body past maxBytes is cut and the answer still counts (uploads)
};

// Takes over `headers` and frees the list on every return, so callers must not touch it
// afterwards. `setUp` runs after the common options and can therefore override them.
HttpResponse Perform(const Transfer& t, void* share, curl_slist* headers, const std::function<void(CURL*)>& setUp) {
  HttpResponse out;
  if (!IsWebAddress(t.url)) {
    out.result = kHttpBadAddress;
    out.error = QStringLiteral("not an http or https address");
    curl_slist_free_all(headers);
    return out;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = QStringLiteral("curl_easy_init failed");
    curl_slist_free_all(headers);
    return out;
  }
  const QByteArray url = AddressBytes(t.url.trimmed());
  char errorText[CURL_ERROR_SIZE] = {0};
  Sink sink{&out.body, t.maxBytes};

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, t.userAgent.constData());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(t.timeoutMs));
  // Keeps curl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (share) curl_easy_setopt(curl, CURLOPT_SHARE, static_cast<CURLSH*>(share));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  setUp(curl);

  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  out.status = int(status);
  char* type = nullptr;
  // This string and the effective address belong to the handle, so both are copied before
  // curl_easy_cleanup. The type is null when the server sent none.
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) out.contentType = type;
  char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
    out.finalUrl = QString::fromUtf8(effective);
  // Checked before the curl code, which is a write error in this case and would otherwise read as
  // a failed transfer.
  if (sink.tooLarge) out.result = t.cutLongBody ? kHttpOk : kHttpTooLarge;
  else out.result = ResultOf(rc);
  // A failed transfer gives no partial body. An upload whose long answer was cut has kHttpOk here,
  // so it keeps the part received and gets no error text.
  if (rc != CURLE_OK && out.result != kHttpOk) {
    out.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
    out.body.clear();
  }
  // curl keeps only a pointer to the list, so it must live until the transfer is over.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return out;
}

}  // namespace

HttpResponse HttpSession::Get(const HttpRequest& request) {
  curl_slist* headers = nullptr;
  for (const QByteArray& h : request.headers) headers = curl_slist_append(headers, h.constData());
  if (request.reload) {
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
  }
  const Transfer t{request.url, request.userAgent, request.connectTimeoutMs, request.timeoutMs, request.maxBytes};
  const char* redirects = RedirectProtocols(request.url);
  return Perform(t, share_, headers, [redirects](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirects);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // the cookie engine, on the session's shared store
  });
}

HttpResponse HttpSession::Put(const HttpUpload& upload) {
  // Checked before the header list is built, so a refusal leaves nothing to free and nothing has
  // been sent. An upload without a user name is not held to this rule.
  if (!upload.user.isEmpty() && !LoginTransportSafe(upload.url)) {
    HttpResponse refused;
    refused.result = kHttpBadAddress;
    refused.error = QStringLiteral("a login is sent over https only");
    return refused;
  }
  const QByteArray type = "Content-Type: " + upload.contentType;
  const QByteArray user = upload.user.toUtf8();
  const QByteArray password = upload.password.toUtf8();
  Source source{&upload.body};
  curl_slist* headers = curl_slist_append(nullptr, type.constData());
  headers = curl_slist_append(headers, "Expect:");  // send the body at once, no 100-continue round
  // The limit is 1048576 bytes of answer; the final `true` lets a longer one count as success with
  // its body cut. Redirects are not switched on for uploads, so a 3xx status comes back to the
  // caller.
  const Transfer t{upload.url, upload.userAgent, upload.connectTimeoutMs, upload.timeoutMs, qint64(1) << 20, true};
  return Perform(t, share_, headers, [&](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &SeekBody);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &source);
    // With the size known, curl can announce the length up front instead of sending the body in
    // chunks.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.body.size()));
    if (!user.isEmpty()) {
      curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
      curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
  });
}

}  // namespace lx::platform
