/*
 * Fetches and uploads through an HttpSession against a server on this machine, then checks both
 * what came back and what the server saw. Route picks a canned answer from a request's method and
 * target, and the fixture gives each test its own server and session, so the request log and the
 * cookies start empty. An HTTP error status is still an answer: a 404 comes with kHttpOk, while
 * refused addresses, time-outs and broken transfers show in result. The last test sends nothing
 * and checks two address rules from a table.
 */
#include "platform/Http.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/TestRoots.h"
#include "platform/tests/TestServer.h"
#include "platform/tests/TlsTestServer.h"

using namespace lx::platform;
using namespace lx::platform::test;

namespace {

// 本文 in CP932, a NUL byte and more: the body must come back byte for byte.
const QByteArray kBody("\x96\x7b\x95\xb6\0tail\r\n", 11);

// The lines are tried from the top and the first match answers. Apart from the /up/ targets, the
// method is not looked at, so GET and PUT can share /silent. Anything unmatched falls through to
// the 404.
Answer Route(const SeenRequest& r) {
  const QByteArray path = r.target;
  // A client speaking to a proxy puts the whole address in the request line, so this prefix marks
  // a proxied request. Echoing it shows the exact form that was sent.
  if (path.startsWith("http://")) return {HttpAnswer(200, "proxied " + path)};
  if (path == "/body") return {HttpAnswer(200, kBody, "Content-Type: text/html; charset=Shift_JIS\r\n")};
  if (path == "/agent") return {HttpAnswer(200, r.headers.value("user-agent"))};
  if (path == "/headers")
    return {HttpAnswer(200, "accept=" + r.headers.value("accept") + ";cache=" + r.headers.value("cache-control") +
                                ";pragma=" + r.headers.value("pragma"))};
  if (path == "/redirect") return {HttpAnswer(302, "", "Location: /body\r\n")};
  if (path == "/loop") return {HttpAnswer(302, "", "Location: /loop\r\n")};
  if (path == "/to-file") return {HttpAnswer(302, "", "Location: file:///etc/passwd\r\n")};
  if (path == "/login") return {HttpAnswer(200, "welcome", "Set-Cookie: sid=abc123; Path=/\r\n")};
  if (path == "/cookie") return {HttpAnswer(200, r.headers.value("cookie"))};
  if (path == "/big") return {HttpAnswer(200, QByteArray(3000, 'x'))};
  if (path == "/silent") return {{}, true};
  if (r.method == "PUT" && path == "/up/ok") return {HttpAnswer(201, "")};
  if (r.method == "PUT" && path == "/up/auth")
    return {r.headers.value("authorization") == "Basic " + QByteArray("lib:pa ss").toBase64()
                ? HttpAnswer(204, "")
                : HttpAnswer(401, "login", "WWW-Authenticate: Basic realm=\"lib\"\r\n")};
  if (r.method == "PUT" && path == "/up/fail") return {HttpAnswer(500, "broken")};
  return {HttpAnswer(404, "not here")};
}

// Members are destroyed in reverse order, so the session is gone before the server it talks to.
class HttpTest : public ::testing::Test {
 protected:
  TestRoots roots;
  TestServer server{Route};
  HttpSession web;
  HttpResponse Get(const QString& path) { return web.Get({.url = server.Url(path)}); }
};

TEST_F(HttpTest, BodyComesBackAsBytesWithStatus) {
  const HttpResponse r = Get("/body");
  EXPECT_EQ(r.result, kHttpOk);
  EXPECT_EQ(r.status, 200);
  // All 11 bytes must match: a body cut at its NUL would hold 4, and one converted from the
  // charset in the header would differ as well.
  EXPECT_EQ(r.body, kBody);
  EXPECT_EQ(r.contentType, "text/html; charset=Shift_JIS");
  const HttpResponse missing = Get("/nothing");
  EXPECT_EQ(missing.result, kHttpOk);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "not here");
}

TEST_F(HttpTest, UserAgentAndHeadersPerCall) {
  EXPECT_EQ(Get("/agent").body, "MyApp");
  HttpRequest indy{.url = server.Url("/agent"), .userAgent = "Mozilla/3.0 (compatible; Indy Library)"};
  EXPECT_EQ(web.Get(indy).body, "Mozilla/3.0 (compatible; Indy Library)");
  indy.url = server.Url("/headers");
  indy.headers = {"Accept: text/html, */*"};
  // Headers that were not sent read as empty, so this also shows that a plain fetch sends no cache
  // headers.
  EXPECT_EQ(web.Get(indy).body, "accept=text/html, */*;cache=;pragma=");
  indy.reload = true;
  EXPECT_EQ(web.Get(indy).body, "accept=text/html, */*;cache=no-cache;pragma=no-cache");
}

TEST_F(HttpTest, RedirectsAreFollowedToWebAddressesOnly) {
  const HttpResponse r = Get("/redirect");
  EXPECT_EQ(r.result, kHttpOk);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, kBody);
  EXPECT_TRUE(r.finalUrl.endsWith("/body"));
  // Taken before the /loop fetch, which adds requests of its own to the log.
  const QList<SeenRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].target, "/redirect");
  EXPECT_EQ(seen[1].target, "/body");
  // /loop redirects to itself, so this ends only because the client gives up following.
  EXPECT_EQ(Get("/loop").result, kHttpTransferFailed);
  EXPECT_LT(Get("/to-file").result, 0);
}

TEST_F(HttpTest, CookiesLiveInTheirSession) {
  EXPECT_EQ(Get("/cookie").body, "");
  EXPECT_EQ(Get("/login").body, "welcome");
  EXPECT_EQ(Get("/cookie").body, "sid=abc123");
  // Asked twice, to show that sending the cookie does not use it up.
  EXPECT_EQ(Get("/cookie").body, "sid=abc123");
  HttpSession other;
  EXPECT_EQ(other.Get({.url = server.Url("/cookie")}).body, "");
}

TEST_F(HttpTest, ASilentServiceEndsInATimeOut) {
  QElapsedTimer t;
  t.start();
  const HttpResponse r = web.Get({.url = server.Url("/silent"), .connectTimeoutMs = 500, .timeoutMs = 700});
  EXPECT_EQ(r.result, kHttpTimedOut);
  EXPECT_TRUE(r.body.isEmpty());
  EXPECT_FALSE(r.error.isEmpty());
  // Far above the 700 ms asked for, so a slow machine passes but a wait that ignores the limit
  // does not.
  EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(HttpTest, FailuresHaveTheirCodes) {
  for (const char* bad : {"ftp://127.0.0.1/", "file:///etc/passwd", "", "gopher://x/", "http://"})
    EXPECT_EQ(web.Get({.url = bad}).result, kHttpBadAddress) << bad;
  EXPECT_TRUE(server.requests().isEmpty());
  // A port where nobody listens.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, so bind lets the system choose a free one and
  // getsockname writes it back into addr. The socket never listens, which is why a connection
  // there is refused.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const int freePort = ntohs(addr.sin_port);
  ::close(fd);
  EXPECT_EQ(web.Get({.url = "http://127.0.0.1:" + QString::number(freePort) + "/"}).result, kHttpNoConnection);
  // https against a server that speaks no TLS fails the handshake, quickly.
  EXPECT_EQ(web.Get({.url = "https://127.0.0.1:" + QString::number(server.port()) + "/body", .timeoutMs = 5000}).result,
            kHttpTlsFailed);
  HttpRequest small{.url = server.Url("/big"), .maxBytes = 1000};
  EXPECT_EQ(web.Get(small).result, kHttpTooLarge);
  // The limit is inclusive: the 3000-byte body fails at 1000 and passes at exactly 3000.
  small.maxBytes = 3000;
  EXPECT_EQ(web.Get(small).body.size(), 3000);
}

TEST_F(HttpTest, CertificatesAreChecked) {
  // A server whose certificate nobody vouches for is refused during the handshake.
  TlsTestServer tls;
  ASSERT_TRUE(tls.ok());
  const HttpResponse r = web.Get({.url = tls.Url("/"), .timeoutMs = 5000});
  EXPECT_EQ(r.result, kHttpTlsFailed) << r.error.toStdString();
  // The client breaks off before the handshake completes, so the server counts none.
  EXPECT_EQ(tls.handshakes(), 0);
}

TEST_F(HttpTest, TheEnvironmentsProxyIsUsed) {
  qputenv("http_proxy", server.Url("").toLatin1());
  // Names under .invalid never resolve, so an answer can only have come through the proxy. The
  // path goes out as percent-encoded UTF-8, 検 as %E6%A4%9C.
  const HttpResponse r = web.Get({.url = QString::fromUtf8("http://lx-test.invalid/検索?q=1")});
  // The variable belongs to the whole process, so it is cleared before the checks and cannot reach
  // later tests.
  qunsetenv("http_proxy");
  EXPECT_EQ(r.result, kHttpOk);
  EXPECT_EQ(r.body, "proxied http://lx-test.invalid/%E6%A4%9C%E7%B4%A2?q=1");
}

TEST_F(HttpTest, UploadsByPut) {
  const QByteArray body = kBody + QByteArray(5000, 'y');
  HttpResponse r = web.Put({.url = server.Url("/up/ok"), .body = body, .contentType = "text/plain"});
  EXPECT_EQ(r.status, 201);
  EXPECT_TRUE(HttpAccepted(r));
  const SeenRequest seen = server.requests().last();
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.body, body);
  EXPECT_EQ(seen.headers.value("content-type"), "text/plain");
  // Without a user in the request, no login header is sent.
  EXPECT_FALSE(seen.headers.contains("authorization"));

  r = web.Put({.url = server.Url("/up/auth"), .body = "x"});
  EXPECT_EQ(r.status, 401);
  EXPECT_FALSE(HttpAccepted(r));
  r = web.Put({.url = server.Url("/up/auth"), .body = "x", .user = "lib", .password = "pa ss"});
  EXPECT_EQ(r.status, 204);
  EXPECT_TRUE(HttpAccepted(r));
  r = web.Put({.url = server.Url("/up/fail"), .body = "x"});
  EXPECT_EQ(r.status, 500);
  EXPECT_FALSE(HttpAccepted(r));
  EXPECT_EQ(web.Put({.url = "ftp://127.0.0.1/x", .body = "x"}).result, kHttpBadAddress);
  // A login goes over https only (or to this PC): to any other http address it is refused unsent.
  const auto before = server.requests().size();
  // A host name, a private network address and a scheme in capitals: none of them counts as this
  // PC.
  for (const char* address : {"http://library.example.jp/up/x", "http://192.168.1.10/x", "HTTP://www.example.jp/x"}) {
    r = web.Put({.url = address, .body = "x", .user = "lib", .password = "secret"});
    EXPECT_EQ(r.result, kHttpBadAddress) << address;
    EXPECT_FALSE(HttpAccepted(r));
  }
  EXPECT_EQ(server.requests().size(), before);

  QElapsedTimer t;
  t.start();
  r = web.Put({.url = server.Url("/silent"), .body = "x", .timeoutMs = 500});
  EXPECT_EQ(r.result, kHttpTimedOut);
  EXPECT_FALSE(HttpAccepted(r));
  EXPECT_LT(t.elapsed(), 5000);
}

// Where a login may go, and where a fetch may be redirected: never from https down to http.
TEST(HttpTransport, LoginsOverHttpsOnlyAndNoRedirectDownToHttp) {
  struct Case {
    const char* address;
    bool login;
    const char* redirects;
  };
  const Case cases[] = {
      {"https://www.example.jp/opac/", true, "https"},
      {"HTTPS://www.example.jp/", true, "https"},
      {" https://www.example.jp/", true, "https"},
      {"http://www.example.jp/", false, "http,https"},
      {"http://127.0.0.1:8080/up/", true, "http,https"},
      {"http://localhost/up/", true, "http,https"},
      {"http://[::1]/up/", true, "http,https"},
      {"http://127.0.0.1.example.jp/", false, "http,https"},
      {"http://localhost.example.jp/", false, "http,https"},
      {"ftp://www.example.jp/", false, "http,https"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginTransportSafe(QString::fromLatin1(c.address)), c.login) << c.address;
    EXPECT_STREQ(RedirectProtocols(QString::fromLatin1(c.address)), c.redirects) << c.address;
  }
}

}  // namespace
