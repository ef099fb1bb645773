#include "tools/bench/Fts5Anchor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#ifndef LX_SOURCE_DIR
#define LX_SOURCE_DIR "."
#endif

namespace lx::bench {

AnchorResult RunFts5Anchor(const QList<AnchorText>& texts, const QList<QStringList>& queries, int repeats) {
  AnchorResult result;
  QTemporaryDir dir;
  if (!dir.isValid()) {
    result.error = QStringLiteral("no temporary folder");
    return result;
  }
  const QString textsPath = dir.filePath(QStringLiteral("texts.tsv"));
  const QString queriesPath = dir.filePath(QStringLiteral("queries.txt"));
  {
    QFile f(textsPath);
    if (!f.open(QIODevice::WriteOnly)) return result;
    for (const AnchorText& t : texts) {
      QString text = t.text, title = t.title;
      for (QString* s : {&text, &title}) {
        s->replace(QLatin1Char('\t'), QLatin1Char(' '));
        s->replace(QLatin1Char('\n'), QLatin1Char(' '));
        s->replace(QLatin1Char('\r'), QLatin1Char(' '));
      }
      f.write(QString::number(t.number).toUtf8() + '\t' + text.toUtf8() + '\t' + title.toUtf8() + '\n');
    }
  }
  {
    QFile f(queriesPath);
    if (!f.open(QIODevice::WriteOnly)) return result;
    for (const QStringList& q : queries) f.write(q.join(QLatin1Char('\t')).toUtf8() + '\n');
  }
  QProcess p;
  p.start(QStringLiteral("python3"), {QStringLiteral(LX_SOURCE_DIR "/tools/bench/fts5_anchor.py"),
                                      dir.filePath(QStringLiteral("anchor.db")), textsPath, queriesPath,
                                      QString::number(repeats)});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) {
    result.error = QStringLiteral("python3 did not run: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
    return result;
  }
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  if (o.contains(QStringLiteral("error")) || o.isEmpty()) {
    result.error = o.value(QStringLiteral("error")).toString(QStringLiteral("no answer from the anchor"));
    return result;
  }
  result.ok = true;
  result.rows = o.value(QStringLiteral("rows")).toInt();
  result.buildSeconds = o.value(QStringLiteral("build_s")).toDouble();
  for (const QJsonValue& v : o.value(QStringLiteral("queries")).toArray()) {
    const QJsonObject q = v.toObject();
    AnchorQuery a;
    for (const QJsonValue& w : q.value(QStringLiteral("words")).toArray()) a.words << w.toString();
    a.ms = q.value(QStringLiteral("ms")).toDouble();
    a.hits = q.value(QStringLiteral("hits")).toInt();
    result.queries << a;
  }
  return result;
}

double ReadLimitMs(const QStringList& nativePaths, qint64* bytesOut) {
  QElapsedTimer t;
  t.start();
  qint64 bytes = 0;
  std::vector<char> buffer(std::size_t(4) << 20);
  for (const QString& path : nativePaths) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n <= 0) break;
      bytes += n;
    }
    ::close(fd);
  }
  if (bytesOut) *bytesOut = bytes;
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace lx::bench
