#pragma once
// The round trips the share stand-in answered so far (-1 when the data folder is no such mount), read from
// its count file kept open: opening it again would cost a look-up of the mount's root, which the share counts
// when it caches no names.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace lx::bench {

class TripCount {
 public:
  explicit TripCount(const QString& data)
      : fd_(::open(QFile::encodeName(data + QStringLiteral("/.slowfs-count")).constData(), O_RDONLY | O_CLOEXEC)) {}
  ~TripCount() {
    if (fd_ >= 0) ::close(fd_);
  }
  TripCount(const TripCount&) = delete;
  TripCount& operator=(const TripCount&) = delete;
  bool counting() const { return fd_ >= 0; }
  // The trips by kind so far ("getattr", "open", …), empty when not counting.
  QMap<QByteArray, qint64> Kinds() const {
    QMap<QByteArray, qint64> out;
    char text[4096] = {};
    if (fd_ < 0 || ::pread(fd_, text, sizeof text - 1, 0) <= 0) return out;
    for (const QByteArray& line : QByteArray(text).split('\n')) {
      const QList<QByteArray> f = line.split(' ');
      if (f.size() == 2 && f[0] != "total") out.insert(f[0], f[1].toLongLong());
    }
    return out;
  }
  // "kind n, …" of the trips since `before` (a Kinds()), the kinds that moved only.
  QByteArray KindsSince(const QMap<QByteArray, qint64>& before) const {
    QByteArray out;
    const QMap<QByteArray, qint64> now = Kinds();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      if (it.value() != before.value(it.key()))
        out += (out.isEmpty() ? "" : ", ") + it.key() + ' ' + QByteArray::number(it.value() - before.value(it.key()));
    return out;
  }
  qint64 Now() const {
    char text[64] = {};
    if (fd_ < 0 || ::pread(fd_, text, sizeof text - 1, 0) <= 0) return -1;
    const QByteArray first = QByteArray(text).split('\n').value(0);
    return first.startsWith("total ") ? first.mid(6).trimmed().toLongLong() : -1;
  }

 private:
  int fd_;
};

}  // namespace lx::bench
