#pragma once
// The bytes this process has read so far (its read calls, /proc/self/io rchar), and the time they take over
// a 100 Mbit/s link (12.5 MB/s): a pass's transfer limit on a school's share, beside its round trips.
#include <QByteArray>
#include <QFile>

#include <cstdio>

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

}  // namespace lx::bench
