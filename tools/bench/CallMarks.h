#pragma once
// Marks in a benchmark's stream of system calls: a look-up of a name under /.lxbench-mark/ that never
// exists, so that a tracer (tools/bench/fscalls.py runs the benchmark under strace) can tell which
// file-system calls one operation made. A mark costs one call outside the data root, which is not counted.
#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace lx::bench {

// "<label>+" before an operation, "<label>-" after it; "root:<path>" names the data root.
inline void CallMark(const QString& label) {
  const QByteArray path = "/.lxbench-mark/" + label.toUtf8();
  (void)::faccessat(AT_FDCWD, path.constData(), F_OK, 0);
}

}  // namespace lx::bench
