/*
 * Walks the numbered folder tree two levels deep in ascending order and filters each numbered file
 * in memory, one file at a time. Progress callbacks run on the calling thread between these steps.
 * The first read or write failure ends the whole walk, so later files keep their lines; running
 * the same range again picks them up.
 */
#include "index/IndexRangeDelete.h"

#include <QDir>

#include <algorithm>

#include "frame/OpLog.h"
#include "store/collection/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/collection/TextUnits.h"

namespace lx::index {
namespace {

// The name must equal the number printed back, so "7" passes while "07" and "+7" are skipped. The
// sort is numeric, as a listing by name would put "10" before "2".
QList<int> Numbered(const QString& native, QDir::Filters filter) {
  QList<int> out;
  for (const QString& name : QDir(native).entryList(filter | QDir::NoDotAndDotDot)) {
    bool ok = false;
    const int v = name.toInt(&ok);
    if (ok && v >= 0 && v <= 127 && QString::number(v) == name) out.append(v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int DeleteIndexRange(frame::Session& session, int start, int end, const RangeDeleteProgress& progress,
                     int* removedSoFar) {
  frame::AppendOpLog(session, 0, frame::EventCode(408, 5), QStringLiteral("インデックス個別削除"),
                     QString::number(start) + QLatin1Char('/') + QString::number(end));
  int count = 0;
  // Each exit after this goes through here, so the caller gets the count on failure too.
  const auto done = [&](int result) {
    if (removedSoFar) *removedSoFar = count;
    return result;
  };
  const QString root = platform::MapPath(kIndexRoot);
  for (const int i : Numbered(root, QDir::Dirs)) {
    const QString iPath = root + QLatin1Char('/') + QString::number(i);
    for (const int j : Numbered(iPath, QDir::Dirs)) {
      if (progress.folder)
        progress.folder(kIndexRoot + QLatin1Char('\\') + QString::number(i) + QLatin1Char('\\') + QString::number(j));
      const QString jPath = iPath + QLatin1Char('/') + QString::number(j);
      for (const int k : Numbered(jPath, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString file = jPath + QLatin1Char('/') + QString::number(k);
        QByteArray bytes;
        if (!platform::ReadWholeFile(file, bytes)) return done(-1);
        QStringList lines = platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        // Backwards, so removeAt does not shift lines still to be looked at.
        for (qsizetype x = lines.size() - 1; x >= 0; --x) {
          const QStringList f = platform::SplitCommaText(lines[x]);
          // Lines dropped here are not added to `count`, nor reported.
          if (f.size() < 2 || f.size() > 3) {
            lines.removeAt(x);
            continue;
          }
          const qint64 number = store::LeadingNumber(f[0]);
          if (number >= start && number <= end) {
            lines.removeAt(x);
            ++count;
            if (progress.removed) progress.removed(static_cast<int>(number), count);
          }
        }
        platform::SortListText(lines);
        const QByteArray out = lines.isEmpty() ? QByteArray() : platform::EncodeLines(lines);
        // A file with no line in the range is still rewritten if sorting or dropping malformed
        // lines changed its bytes.
        if (out != bytes && !platform::WriteFileAtomic(file, out)) return done(-1);
      }
    }
  }
  return done(count);
}

}  // namespace lx::index
