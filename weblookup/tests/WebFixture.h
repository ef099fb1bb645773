#pragma once
// A web lookup on fresh test roots, talking to a test server on 127.0.0.1 that serves pages by path.
#include <QMap>

#include <gtest/gtest.h>

#include "frame/Session.h"
#include "platform/Http.h"
#include "platform/TestRoots.h"
#include "platform/tests/TestServer.h"
#include "weblookup/WebLookup.h"

namespace lx::weblookup::test {

using platform::test::Answer;
using platform::test::HttpAnswer;
using platform::test::SeenRequest;
using platform::test::TestServer;

class WebFixture : public ::testing::Test {
 protected:
  WebFixture() {
    qputenv("no_proxy", "127.0.0.1,localhost");
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) qunsetenv(v);
  }

  // Pages by the request target's path with its query ("/api/sru?..."): the first key that the target
  // starts with answers. Unknown targets get a 404 page.
  QMap<QByteArray, Answer> pages;
  TestServer server{[this](const SeenRequest& r) {
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
      if (r.target.startsWith(it.key())) return it.value();
    return Answer{HttpAnswer(404, "<html>Not Found</html>")};
  }};

  void Serve(const QByteArray& prefix, const QString& body, const QByteArray& headers = {}) {
    pages.insert(prefix, Answer{HttpAnswer(200, body.toUtf8(), headers)});
  }

  WebLookupSettings Settings() const {
    WebLookupSettings s;
    s.NdlSearchBaseAddress = server.Url(QStringLiteral("/"));
    s.NdlAuthorityBaseAddress = server.Url(QStringLiteral("/"));
    s.UnionCatalogBaseAddress = server.Url(QStringLiteral("/wcp/"));
    s.OpacBaseAddress = server.Url(QStringLiteral("/opac/"));
    s.OpacRedirectPrefix = server.Url(QStringLiteral("/newopac"));
    s.OpacSessionPrefix = server.Url(QStringLiteral("/newopac/F"));
    s.connectTimeoutMs = 2000;
    s.timeoutMs = 1500;
    return s;
  }

  QStringList Targets() const {
    QStringList out;
    for (const SeenRequest& r : server.requests()) out << QString::fromUtf8(r.target);
    return out;
  }

  platform::TestRoots roots;
  frame::Session session;
  platform::HttpSession http;
  WebLookup web{http, session, Settings()};
};

}  // namespace lx::weblookup::test
