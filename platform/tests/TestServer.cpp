/*
 * Serves HTTP on a loopback port with plain sockets. One thread accepts connections and gives each
 * its own worker, which reads the request, records it, calls the test's handler and sends the raw
 * answer. The blocking waits poll in steps of 20 ms, so that setting stop_ ends the threads soon,
 * silent connections included. The handler can run on several workers at once, so state it shares
 * needs its own locking.
 */
#include "platform/tests/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lx::platform::test {

// Content-Length is taken from the body, so HttpAnswer(404, "no") states 2. Each line in
// headerLines must bring its own CR LF, because the blank line that ends the head is added
// straight after them.
QByteArray HttpAnswer(int status, const QByteArray& body, const QByteArray& headerLines) {
  QByteArray reason = status == 200 ? "OK" : status == 302 ? "Found" : status == 404 ? "Not Found"
                  : status == 401 ? "Unauthorized" : status == 500 ? "Internal Server Error" : "Status";
  return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + headerLines + "\r\n" + body;
}

TestServer::TestServer(std::function<Answer(const SeenRequest&)> handler) : handler_(std::move(handler)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below finds out which one it was.
  addr.sin_port = 0;
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 16);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since the loop uses the listening socket at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestServer::~TestServer() {
  stop_ = true;
  // The acceptor is joined before the workers because it alone adds to workers_; after this the
  // list can no longer change under the loop.
  acceptor_.join();
  for (std::thread& t : workers_) t.join();
  ::close(listenFd_);
}

QString TestServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:") + QString::number(port_) + path;
}

QList<SeenRequest> TestServer::requests() const {
  std::lock_guard<std::mutex> lock(mu_);
  return seen_;
}

void TestServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void TestServer::Serve(int fd) {
  QByteArray in;
  // Read the request head; give up on what is not HTTP (a TLS handshake) or when the server stops.
  while (!stop_ && !in.contains("\r\n\r\n")) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    in.append(buf, n);
    // A request line starts with a capital letter, as in GET, while a TLS handshake starts with
    // byte 0x16 and is dropped here.
    if (!(in[0] >= 'A' && in[0] <= 'Z')) break;
  }
  if (in.contains("\r\n\r\n")) {
    SeenRequest req;
    const QList<QByteArray> lines = in.left(in.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without a Content-Length header this is 0, and no further body is waited for.
    const qsizetype length = req.headers.value("content-length").toLongLong();
    // The last read may have taken in part of the body along with the head, so those bytes are
    // kept.
    req.body = in.mid(in.indexOf("\r\n\r\n") + 4);
    while (!stop_ && req.body.size() < length) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      req.body.append(buf, n);
    }
    {
      // Recorded before the handler runs, so a client that has its answer finds its request in
      // requests(). The lock is not held during the handler, which may therefore call requests()
      // itself.
      std::lock_guard<std::mutex> lock(mu_);
      seen_.append(req);
    }
    const Answer a = handler_(req);
    if (a.silent) {
      while (!stop_) ::usleep(20000);
    } else {
      qsizetype off = 0;
      while (off < a.raw.size()) {
        // send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a client that
        // has gone away into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, a.raw.constData() + off, size_t(a.raw.size() - off), MSG_NOSIGNAL);
        if (n <= 0) break;
        off += n;
      }
    }
  }
  ::close(fd);
}

}  // namespace lx::platform::test
