#pragma once
// The arguments of a long job's benchmark (tools/bench/jobs_share.sh): `--layout DATA [numbers…]` writes its
// data folder, `--root DATA [numbers…]` times its job over one (a copy on the share stand-in); plain
// `[numbers…]` does both in a temporary folder.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace lx::bench {

struct JobArgs {
  JobArgs(int argc, char** argv) {
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    layout = mode == "--layout";
    onRoot = mode == "--root";
    if (layout || onRoot) data = QString::fromLocal8Bit(argv[2]);
    for (int i = layout || onRoot ? 3 : 1; i < argc; ++i) numbers.append(QByteArray(argv[i]).toInt());
  }
  // Points the suite's data root at DATA (or, with neither, at `scratch`) and its local root below
  // `scratch`; the data folder the job works in.
  QString PointRootsAt(const QString& scratch) const {
    const QString folder = layout || onRoot ? data : scratch;
    qputenv("LX_DATA_ROOT", folder.toLocal8Bit());
    qputenv("LX_LOCAL_ROOT", (scratch + "/local").toLocal8Bit());
    return folder;
  }
  // The i-th number given, or `fallback`.
  int Number(int i, int fallback) const { return i < numbers.size() ? numbers[i] : fallback; }

  bool layout = false;  // --layout
  bool onRoot = false;  // --root
  QString data;         // the DATA of either, else empty
  QList<int> numbers;
};

}  // namespace lx::bench
