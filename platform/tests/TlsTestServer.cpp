/*
 * Accepts TLS connections on a loopback port with a certificate made at start-up, and counts the
 * handshakes that complete. A single thread handles the connections one after another and sends no
 * application data. If the context or the socket cannot be set up, ok() is false, so a test should
 * ask it before using Url().
 */
#include "platform/tests/TlsTestServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lx::platform::test {
namespace {

// A self-signed certificate for "localhost", valid for a day.
SSL_CTX* MakeContext() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return nullptr;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starts a minute in the past, so a certificate made this very second already counts as valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer and subject are the same name, and the key signs its own certificate: no outside
  // authority vouches for it.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx && (SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, key) != 1)) {
    SSL_CTX_free(ctx);
    ctx = nullptr;
  }
  // The context holds its own references to both, so the local ones are released.
  X509_free(cert);
  EVP_PKEY_free(key);
  return ctx;
}

}  // namespace

TlsTestServer::TlsTestServer() {
  SSL_CTX* ctx = MakeContext();
  ctx_ = ctx;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Returning here leaves port_ at 0 and no thread started, which is why the destructor checks
  // joinable().
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0) return;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this, ctx] {
    while (!stop_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // Connections share one thread, so a client that sends nothing may hold a read for 2 seconds
      // at most.
      timeval tv{2, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      if (SSL* ssl = ctx ? SSL_new(ctx) : nullptr) {
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
          ++handshakes_;
          SSL_shutdown(ssl);
        }
        SSL_free(ssl);
      }
      ::close(fd);
    }
  });
}

TlsTestServer::~TlsTestServer() {
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  // Freed only after the join, as the thread makes its sessions from this context.
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

QString TlsTestServer::Url(const QString& path) const {
  return QStringLiteral("https://localhost:") + QString::number(port_) + path;
}

}  // namespace lx::platform::test
