#pragma once
// HTTP GET into memory, over libcurl: the suite's stand-in for the Windows internet library.
//
//   lx::platform::HttpSession web;                       // one per program, owned by its main unit
//   HttpResponse r = web.Get({.url = address});          // user agent "MyApp", 10 s to connect, 30 s in all
//   if (r.result == kHttpOk && r.status == 200) Decode(r.body) ...
//
// - Only http and https; https with the system's certificate checks (never switched off).
// - Redirects are followed (at most 10, to http or https only; from an https address to https only, so no
//   redirect lowers a fetch to plain http).
// - The proxy is the environment's (http_proxy, https_proxy, no_proxy, as libcurl reads them).
// - The session keeps one cookie store for all its requests (a service's login session lives across calls).
// - A reload asks every cache on the way for a fresh copy (Cache-Control and Pragma no-cache).
// - Time-outs: to connect, and for the whole transfer; a silent service ends in kHttpTimedOut, never a hang.
// - The body is returned as bytes, whole, never decoded here: the caller decodes it as a whole in the code
//   page the service uses, so no character is cut at a block boundary.
//
// Uploads: Put() sends a body by HTTP PUT (the same time-outs, no redirects followed: a redirect is an answer
// like any other), with a login for basic authentication when one is given. The login is used for the one
// request only and never written anywhere, and it goes only over https (or to this PC itself): an upload
// with a login to any other http address is refused as kHttpBadAddress before anything is sent. Only an
// answer of status 2xx means the server took the file.
#include <QByteArray>
#include <QList>
#include <QString>

namespace lx::platform {

constexpr int kHttpOk = 0;              // an answer came (any HTTP status: look at `status`)
constexpr int kHttpNoConnection = -1;   // the host or proxy could not be resolved or reached
constexpr int kHttpTimedOut = -2;       // a time-out ran out (connect or whole transfer)
constexpr int kHttpBadAddress = -3;     // not an http or https address, or malformed
constexpr int kHttpTlsFailed = -4;      // https: the certificate check or the TLS handshake failed
constexpr int kHttpTooLarge = -5;       // the body was longer than the request allowed
constexpr int kHttpTransferFailed = -6; // any other failure (broken answer, too many redirects, ...)

struct HttpRequest {
  QString url = {};
  QByteArray userAgent = "MyApp";
  QList<QByteArray> headers = {};  // extra request headers, "Name: value" (e.g. "Accept: text/html, */*")
  bool reload = false;
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;
  qint64 maxBytes = qint64(64) << 20;
};

struct HttpResponse {
  int result = kHttpTransferFailed;
  int status = 0;          // the HTTP status of the last answer (after redirects), 0 when none came
  QByteArray body;         // as received
  QByteArray contentType;  // the Content-Type header of the last answer, as sent
  QString finalUrl;        // the address of the last answer
  QString error;           // libcurl's description of a failure, for the log
};

struct HttpUpload {
  QString url = {};
  QByteArray body = {};
  QByteArray contentType = "application/octet-stream";
  QString user = {};      // empty: no login
  QString password = {};
  QByteArray userAgent = "MyApp";
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;
};

// True when a login may be sent to `address`: https, or http to this PC itself (localhost, 127.0.0.0/8, ::1),
// where nothing leaves the machine.
bool LoginTransportSafe(const QString& address);
// The protocols a fetch of `address` may be redirected to: "https" from https, else "http,https".
const char* RedirectProtocols(const QString& address);

// True for an answer of status 200-299.
inline bool HttpAccepted(const HttpResponse& r) { return r.result == kHttpOk && r.status >= 200 && r.status < 300; }

class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  HttpResponse Get(const HttpRequest& request);
  HttpResponse Put(const HttpUpload& upload);

 private:
  void* share_ = nullptr;  // CURLSH*: cookies, DNS cache and TLS sessions of this session
};

}  // namespace lx::platform
