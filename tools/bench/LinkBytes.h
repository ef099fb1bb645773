#pragma once
// The bytes the link stand-in (tools/bench/linkfs) carried so far each way, read from its count file in the
// data folder: what a job moved over a school's link, the kernel's read-ahead included (a process's own read
// calls do not show that). Not counting (-1) where the data folder is no such mount.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace lx::bench {

class LinkBytes {
 public:
  explicit LinkBytes(const QString& data) : path_(data + QStringLiteral("/.linkfs-bytes")) { Restart(); }
  bool counting() const { return fromShare0_ >= 0; }
  void Restart() { Now(fromShare0_, toShare0_); }
  // ", link: 12.3 MB read, 4.5 MB written" since the start (empty when not counting).
  QByteArray Since() const {
    qint64 from = -1, to = -1;
    Now(from, to);
    if (from < 0 || fromShare0_ < 0) return {};
    char text[96];
    std::snprintf(text, sizeof text, ", link: %.1f MB read, %.1f MB written", double(from - fromShare0_) / 1e6,
                  double(to - toShare0_) / 1e6);
    return text;
  }

 private:
  void Now(qint64& from, qint64& to) const {
    from = to = -1;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : f.readAll().split('\n')) {
      const QList<QByteArray> w = line.split(' ');
      if (w.size() != 2) continue;
      if (w[0] == "from_share") from = w[1].toLongLong();
      else if (w[0] == "to_share") to = w[1].toLongLong();
    }
  }
  QString path_;
  qint64 fromShare0_ = -1, toShare0_ = -1;
};

}  // namespace lx::bench
