#pragma once
// A small HTTP server on 127.0.0.1 for the web tests: each connection gets one answer from the test's handler
// (or none at all, for a silent service), then the connection is closed. Requests are recorded.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lx::platform::test {

struct SeenRequest {
  QByteArray method;
  QByteArray target;                     // as sent: "/path?x" or, through a proxy, "http://host/path"
  QMap<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;                       // as far as Content-Length gives it
};

struct Answer {
  QByteArray raw;       // the whole answer, status line to body
  bool silent = false;  // say nothing and keep the connection open until the server stops
};

// An answer with status, extra header lines ("Name: value\r\n" each) and body.
QByteArray HttpAnswer(int status, const QByteArray& body, const QByteArray& headerLines = {});

class TestServer {
 public:
  explicit TestServer(std::function<Answer(const SeenRequest&)> handler);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  QString Url(const QString& path) const;
  QList<SeenRequest> requests() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  std::function<Answer(const SeenRequest&)> handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mu_;
  QList<SeenRequest> seen_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace lx::platform::test
