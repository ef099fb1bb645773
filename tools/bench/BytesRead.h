#pragma once
// The bytes this process has read so far (its read calls, /proc/self/io rchar), and the time they take over
// a 100 Mbit/s link (12.5 MB/s): a pass's transfer limit on a school's share, beside its round trips.
#include <QByteArray>
#include <QFile>

#include <cstdio>

#include "tools/bench/TripCount.h"

namespace lx::bench {

inline qint64 BytesReadNow() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// "  bytes read 123.4 MB, 9.9 s over 100 Mbit/s" for the bytes since `before`.
inline void PrintBytesRead(qint64 before) {
  const double mb = double(BytesReadNow() - before) / 1e6;
  std::printf("  bytes read %.1f MB, %.1f s over 100 Mbit/s\n", mb, mb / 12.5);
}

// The round trips (on the share stand-in) and bytes of one pass after another over the data folder `data`.
class PassCounts {
 public:
  explicit PassCounts(const QString& data) : trips_(data) { Restart(); }
  // Prints those since the last print (or the start), and starts again.
  void Print() {
    if (trips_.counting()) std::printf("  round trips %lld\n", static_cast<long long>(trips_.Now() - trips0_));
    PrintBytesRead(bytes0_);
    Restart();
  }

 private:
  void Restart() {
    trips0_ = trips_.Now();
    bytes0_ = BytesReadNow();
  }
  TripCount trips_;
  qint64 trips0_ = 0, bytes0_ = 0;
};

}  // namespace lx::bench
