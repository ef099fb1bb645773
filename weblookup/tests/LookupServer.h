#pragma once
// The outside services of a web lookup served by a test server on 127.0.0.1, for a program's own tests:
// PointServices() sends the lookup's addresses there (through the environment, as a program reads them) and
// RestoreServices() takes them away again. Pages are served by the request target's prefix; unknown
// targets get a 404 page, a silent prefix never answers.
#include <QByteArray>
#include <QMap>
#include <QString>

#include <mutex>

#include "platform/tests/TestServer.h"
#include "weblookup/tests/Pages.h"

namespace lx::weblookup::test {

class LookupServer {
 protected:
  void PointServices() {
    qputenv("no_proxy", "127.0.0.1,localhost");
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) qunsetenv(v);
    qputenv("LX_WEB_NDLSEARCH", server.Url("/").toUtf8());
    qputenv("LX_WEB_UNION", server.Url("/wcp/").toUtf8());
    qputenv("LX_WEB_OPAC", server.Url("/opac/").toUtf8());
    qputenv("LX_WEB_OPAC_REDIRECT", server.Url("/newopac").toUtf8());
    qputenv("LX_WEB_OPAC_SESSION", server.Url("/newopac/F").toUtf8());
    qputenv("LX_WEB_TIMEOUT_MS", "700");
  }
  static void RestoreServices() {
    for (const char* v : {"LX_WEB_NDLSEARCH", "LX_WEB_UNION", "LX_WEB_OPAC", "LX_WEB_OPAC_REDIRECT",
                          "LX_WEB_OPAC_SESSION", "LX_WEB_TIMEOUT_MS"})
      qunsetenv(v);
  }
  void Serve(const QByteArray& prefix, const QString& body) {
    std::lock_guard<std::mutex> g(mu);
    served.insert(prefix, platform::test::Answer{platform::test::HttpAnswer(200, body.toUtf8())});
  }
  void Silent(const QByteArray& prefix) {
    std::lock_guard<std::mutex> g(mu);
    served.insert(prefix, platform::test::Answer{{}, true});
  }

  // Every service answers that it knows no such book.
  void ServeNothingFound() {
    Serve("/api/sru", SruAnswer({}));
    Serve("/wcp/", QStringLiteral("ページは見つかりませんでした"));
    Serve("/api/openurl", QStringLiteral("<html>0件</html>"));
  }

  std::mutex mu;
  QMap<QByteArray, platform::test::Answer> served;
  platform::test::TestServer server{[this](const platform::test::SeenRequest& r) {
    std::lock_guard<std::mutex> g(mu);
    for (auto it = served.cbegin(); it != served.cend(); ++it)
      if (r.target.startsWith(it.key())) return it.value();
    return platform::test::Answer{platform::test::HttpAnswer(404, "<html>Not Found</html>")};
  }};
};

}  // namespace lx::weblookup::test
