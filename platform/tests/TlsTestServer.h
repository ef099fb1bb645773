#pragma once
// A TLS server on 127.0.0.1 with a fresh self-signed certificate for "localhost", for the certificate-check
// test: it takes each connection through the handshake (which a checking client breaks off) and closes it.
#include <QString>

#include <atomic>
#include <thread>

namespace lx::platform::test {

class TlsTestServer {
 public:
  TlsTestServer();
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  bool ok() const { return ctx_ != nullptr && port_ > 0; }
  QString Url(const QString& path) const;
  int handshakes() const { return handshakes_; }  // handshakes that went through

 private:
  void* ctx_ = nullptr;  // SSL_CTX*
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> handshakes_{0};
  std::thread acceptor_;
};

}  // namespace lx::platform::test
