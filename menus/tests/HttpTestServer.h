/*
 * Listens on a loopback port chosen by the system and serves one connection at a time from a
 * background thread. The constructor has the socket listening before it starts the thread, so a
 * client may connect as soon as the object exists. Each connection is read up to the blank line
 * after the headers, recorded, then answered or held, and closed. The destructor raises the stop
 * flag that both waiting loops poll.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with one prepared status and body, or
// holds the connection without answering (to test time-outs). Runs on its own thread.
#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace lx::menus::test {

class HttpTestServer {
 public:
  HttpTestServer(int status, QByteArray body, bool silent = false)
      : status_(status), body_(std::move(body)), silent_(silent) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one, for Base().
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    // The flag must be set before the join, or the loop would never end. The socket is closed
    // last, when the thread no longer uses it.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  QByteArray Base() const { return "http://127.0.0.1:" + QByteArray::number(port_) + "/"; }
  int requests() const { return requests_; }
  std::string lastRequest() const { return last_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms limit bounds how long a stop request goes unseen while no client connects.
      if (::poll(&p, 1, 50) <= 0) continue;
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[2048];
      while (req.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        // A client that stalls for two seconds ends the reading; what has arrived is still
        // recorded and counted.
        if (::poll(&q, 1, 2000) <= 0) break;
        const ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      last_ = req;
      ++requests_;
      if (silent_) {
        while (!stop_) {  // hold the connection open without an answer
          pollfd q{c, POLLIN, 0};
          // A read of 0 or less means that the client has gone, so its connection is given up
          // before the server stops.
          if (::poll(&q, 1, 50) > 0 && ::read(c, buf, sizeof buf) <= 0) break;
        }
      } else {
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Length: " +
                                QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n";
        const QByteArray all = head + body_;
        ::write(c, all.constData(), static_cast<size_t>(all.size()));
      }
      ::close(c);
    }
  }

  int status_;
  QByteArray body_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::string last_;
  std::thread thread_;
};

}  // namespace lx::menus::test
