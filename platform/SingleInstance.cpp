/*
 * Gives a named program a single running holder per user and local root, and lets other processes
 * ask that holder to close a window. The constructor takes a file lock in the instance folder, and
 * Listen, which needs that lock, opens a local socket beside it. RequestClose asks one named
 * channel, while RequestCloseWindow tries the caller's own window and then the other channels in
 * the folder. Requests are answered from Qt signals, so a listening process must run its event
 * loop.
 */
#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace lx::platform {
namespace {

// Channel protocol, one request per connection, both lines UTF-8 ending in LF:
//   request  "CLOSE <caption>"
//   answer   "1" (a window with that caption was closed) or "0" (no such window)
constexpr qsizetype kMaxRequest = 4096;

QString LockPath(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name + QStringLiteral(".lock"); }
QString ChannelPath(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name + QStringLiteral(".sock"); }

// A private folder of this user: created with mode 0700, refused when it is a link or someone else's.
bool EnsurePrivateFolder(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  if (mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (lstat(p.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Connecting and waiting for the answer share one time budget: with timeoutMs 1000 and a
// connection made after 300 ms, at most 700 ms remain for the reply.
int AskOne(const QString& channel, const QString& caption, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QLocalSocket s;
  s.connectToServer(channel);
  if (!s.waitForConnected(timeoutMs)) {
    return s.error() == QLocalSocket::SocketTimeoutError ? kCloseTimedOut : kCloseNoListener;
  }
  s.write("CLOSE " + caption.toUtf8() + "\n");
  s.flush();
  QByteArray reply;
  while (!reply.contains('\n')) {
    const qint64 left = timeoutMs - clock.elapsed();
    if (left <= 0) return kCloseTimedOut;
    // The holder disconnects right after answering, so a failed wait can still leave a complete
    // reply in the buffer; it is read before the result is judged. A lost connection without a
    // reply counts as no listener.
    if (!s.waitForReadyRead(int(left))) {
      reply += s.readAll();
      if (reply.contains('\n')) break;
      return s.state() == QLocalSocket::ConnectedState ? kCloseTimedOut : kCloseNoListener;
    }
    reply += s.readAll();
  }
  return reply.startsWith("1\n") ? kCloseHandled : kCloseNoWindow;
}

}  // namespace

QString InstanceFolder() {
  QString base = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  if (base.isEmpty() || !QDir(base).exists()) base = QDir::tempPath();
  // The key is 16 hex digits of a hash of the local root, so programs with different local roots
  // neither block nor close each other. Its fixed length also keeps the socket path short, as the
  // system limits that length.
  const QByteArray root = QDir::cleanPath(QDir(LocalRoot()).absolutePath()).toUtf8();
  const QByteArray key = QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(16);
  const QString folder = base + QStringLiteral("/lxbase-") + QString::number(geteuid()) + QLatin1Char('-') +
                         QString::fromLatin1(key);
  if (!EnsurePrivateFolder(folder)) return {};
  return folder;
}

struct SingleInstance::Impl {
  int fd = -1;
  QString folder;
  std::unique_ptr<QLocalServer> server;
  std::function<bool(const QString&)> onClose;
};

// On every early return fd stays -1, so held() is false and Listen refuses.
SingleInstance::SingleInstance(const QString& name) : name_(name), impl_(std::make_unique<Impl>()) {
  if (!IsSafeName(name)) return;
  impl_->folder = InstanceFolder();
  if (impl_->folder.isEmpty()) return;
  const QByteArray path = QFile::encodeName(LockPath(impl_->folder, name));
  // O_CLOEXEC keeps started programs from inheriting the descriptor, which would hold the lock
  // after this process ends. O_NOFOLLOW refuses a link in place of the lock file.
  const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // The kernel drops the lock when the holder ends, even by a crash, so a leftover lock file
  // blocks nobody. Only EWOULDBLOCK means another holder; other errors leave state_ as it was.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) state_ = InstanceState::TakenByAnother;
    close(fd);
    return;
  }
  // The holder's process id, for people looking at the folder; the lock itself is what counts.
  const QByteArray pid = QByteArray::number(qint64(getpid())) + '\n';
  // Emptied only once the lock is held, so a losing process leaves the holder's id intact.
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = write(fd, pid.constData(), size_t(pid.size()));
  }
  impl_->fd = fd;
  state_ = InstanceState::Held;
}

// The socket goes before the lock is released; the other way round, a new holder could already be
// listening and lose its fresh socket file.
SingleInstance::~SingleInstance() {
  if (impl_->server) impl_->server->close();  // removes the channel's socket file
  impl_->server.reset();
  if (impl_->fd >= 0) close(impl_->fd);
}

bool SingleInstance::held() const { return impl_->fd >= 0; }

// A second call only replaces the callback, which takes effect at once because the handler reads
// impl->onClose for each request.
bool SingleInstance::Listen(std::function<bool(const QString& caption)> onClose) {
  if (!held()) return false;
  impl_->onClose = std::move(onClose);
  if (impl_->server) return true;
  const QString path = ChannelPath(impl_->folder, name_);
  QLocalServer::removeServer(path);  // a socket file left by a crashed holder; we hold the name now
  auto server = std::make_unique<QLocalServer>();
  if (!server->listen(path)) return false;
  QLocalServer* srv = server.get();
  // The raw pointer stays valid in the handlers because the destructor drops the server before
  // Impl goes.
  Impl* impl = impl_.get();
  QObject::connect(srv, &QLocalServer::newConnection, srv, [srv, impl] {
    while (QLocalSocket* sock = srv->nextPendingConnection()) {
      QObject::connect(sock, &QLocalSocket::disconnected, sock, &QObject::deleteLater);
      QObject::connect(sock, &QLocalSocket::readyRead, sock, [sock, impl] {
        if (sock->property("lxAnswered").toBool()) return;
        // A request may arrive in pieces, so the part without its LF waits in a property of the
        // socket. More than kMaxRequest bytes without an LF ends the connection.
        QByteArray buf = sock->property("lxBuffer").toByteArray() + sock->readAll();
        const qsizetype nl = buf.indexOf('\n');
        if (nl < 0) {
          if (buf.size() > kMaxRequest) sock->abort();
          else sock->setProperty("lxBuffer", buf);
          return;
        }
        sock->setProperty("lxAnswered", true);
        const QByteArray line = buf.left(nl);
        bool handled = false;
        if (line.startsWith("CLOSE ") && impl->onClose) handled = impl->onClose(QString::fromUtf8(line.mid(6)));
        sock->write(handled ? "1\n" : "0\n");
        sock->flush();
        sock->disconnectFromServer();
      });
    }
  });
  impl_->server = std::move(server);
  return true;
}

bool SingleInstance::CloseOwnWindow(const QString& caption) {
  return impl_->server && impl_->onClose && impl_->onClose(caption);
}

int RequestClose(const QString& name, const QString& caption, int timeoutMs) {
  // An LF in the caption would end the request line early, leaving the holder with a shortened
  // caption.
  if (!IsSafeName(name) || caption.contains(QLatin1Char('\n'))) return kCloseNoListener;
  const QString folder = InstanceFolder();
  if (folder.isEmpty()) return kCloseNoListener;
  return AskOne(ChannelPath(folder, name), caption, timeoutMs);
}

int RequestCloseWindow(const QString& caption, int timeoutMs, SingleInstance* self) {
  if (caption.contains(QLatin1Char('\n'))) return kCloseNoWindow;
  // The own window is closed directly: a request to the own channel would block here, waiting for
  // an answer that this same thread has to give.
  if (self && self->CloseOwnWindow(caption)) return kCloseHandled;
  const QString folder = InstanceFolder();
  if (folder.isEmpty()) return kCloseNoWindow;
  // QDir::System is needed for sockets to be listed, since they are not regular files.
  const QStringList channels = QDir(folder).entryList({QStringLiteral("*.sock")}, QDir::System | QDir::Files, QDir::Name);
  const QString own = self && self->held() ? self->name() + QStringLiteral(".sock") : QString();
  bool timedOut = false;
  for (const QString& c : channels) {
    if (c == own) continue;
    // The timeout applies to each channel, so three silent holders at 1000 ms can take about three
    // seconds. A stale socket file just yields kCloseNoListener and the search goes on.
    const int rc = AskOne(folder + QLatin1Char('/') + c, caption, timeoutMs);
    if (rc == kCloseHandled) return kCloseHandled;
    if (rc == kCloseTimedOut) timedOut = true;
  }
  // A timeout is reported only when no channel closed the window, since the silent holder may be
  // the one that has it.
  return timedOut ? kCloseTimedOut : kCloseNoWindow;
}

}  // namespace lx::platform
