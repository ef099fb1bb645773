/*
 * Measures full-text queries through a Python script, as a reference beside the program's own
 * search. Texts go to the script in a tab-separated file and answers come back as JSON on its
 * standard output. RunFts5Anchor hands over all queries at once and waits for the script to end,
 * while Fts5Session keeps one process alive and exchanges a line per query. Median and ReadLimitMs
 * are separate helpers for timings.
 */
#include "tools/bench/Fts5Anchor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#ifndef LX_SOURCE_DIR
// Used when the build does not define the source folder; the script is then looked for relative to
// the working directory.
#define LX_SOURCE_DIR "."
#endif

namespace lx::bench {

namespace {

// The texts as the anchor reads them, one record a line.
bool WriteTexts(const QString& path, const QList<AnchorText>& texts) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (const AnchorText& t : texts) {
    QString text = t.text, title = t.title;
    // Tabs separate the fields and line ends separate the records, so either inside a text would
    // shift the columns or split the record. Only the local copies are changed.
    for (QString* s : {&text, &title}) {
      s->replace(QLatin1Char('\t'), QLatin1Char(' '));
      s->replace(QLatin1Char('\n'), QLatin1Char(' '));
      s->replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    f.write(QString::number(t.number).toUtf8() + '\t' + text.toUtf8() + '\t' + title.toUtf8() + '\n');
  }
  return true;
}

const QString kAnchorScript = QStringLiteral(LX_SOURCE_DIR "/tools/bench/fts5_anchor.py");

}  // namespace

// ok is set only once a usable answer has been parsed, so callers must check it before reading the
// figures. The temporary folder, with the database and both input files, goes when the function
// returns.
AnchorResult RunFts5Anchor(const QList<AnchorText>& texts, const QList<QStringList>& queries, int repeats) {
  AnchorResult result;
  QTemporaryDir dir;
  if (!dir.isValid()) {
    result.error = QStringLiteral("no temporary folder");
    return result;
  }
  const QString textsPath = dir.filePath(QStringLiteral("texts.tsv"));
  const QString queriesPath = dir.filePath(QStringLiteral("queries.txt"));
  if (!WriteTexts(textsPath, texts)) return result;
  {
    QFile f(queriesPath);
    if (!f.open(QIODevice::WriteOnly)) return result;
    // One query a line with its words separated by tabs, the same form that Fts5Session::Query
    // sends.
    for (const QStringList& q : queries) f.write(q.join(QLatin1Char('\t')).toUtf8() + '\n');
  }
  QProcess p;
  p.start(QStringLiteral("python3"), {kAnchorScript, dir.filePath(QStringLiteral("anchor.db")), textsPath, queriesPath,
                                      QString::number(repeats)});
  // Waits without a time limit, since building the index may take long. waitForFinished also
  // returns false when python3 could not be started, so that case ends here too.
  if (!p.waitForFinished(-1) || p.exitCode() != 0) {
    result.error = QStringLiteral("python3 did not run: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
    return result;
  }
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  // Output that is not a JSON object parses to an empty one and is treated as an error, with the
  // default text in place of the script's message.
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

Fts5Session::Fts5Session(const QList<AnchorText>& texts) {
  const QString textsPath = dir_.filePath(QStringLiteral("texts.tsv"));
  if (!dir_.isValid() || !WriteTexts(textsPath, texts)) {
    error_ = QStringLiteral("no temporary folder");
    return;
  }
  // The "-" stands where RunFts5Anchor passes the queries file, and no repeat count follows;
  // queries then go in through standard input.
  process_.start(QStringLiteral("python3"), {kAnchorScript, dir_.filePath(QStringLiteral("anchor.db")), textsPath,
                                             QStringLiteral("-")});
  if (!process_.waitForStarted(-1)) {
    error_ = QStringLiteral("python3 did not run");
    return;
  }
  // Output can arrive in pieces, so this waits for a whole line. If the process ends first, the
  // loop stops and an empty or broken line is reported as an error below.
  while (!process_.canReadLine())
    if (!process_.waitForReadyRead(-1)) break;
  const QJsonObject o = QJsonDocument::fromJson(process_.readLine()).object();
  if (o.isEmpty() || o.contains(QStringLiteral("error"))) {
    error_ = o.value(QStringLiteral("error")).toString(QStringLiteral("no answer from the anchor: ") +
                                                       QString::fromUtf8(process_.readAllStandardError()).trimmed());
    return;
  }
  ok_ = true;
}

Fts5Session::~Fts5Session() {
  // Covers a session whose process never started or has already ended.
  if (process_.state() == QProcess::NotRunning) return;
  process_.write("\n");
  process_.closeWriteChannel();
  // The process gets five seconds to end by itself before it is killed. The second wait lets the
  // kill take effect before the QProcess is destroyed.
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(1000);
}

// Strictly one line out and one line back, so answers stay matched to their queries. On false, ms
// and hits are left as they were. An empty word list would send the same bare line end that the
// destructor uses when closing.
bool Fts5Session::Query(const QStringList& words, double* ms, int* hits) {
  if (!ok_) return false;
  process_.write(words.join(QLatin1Char('\t')).toUtf8() + '\n');
  while (!process_.canReadLine())
    if (!process_.waitForReadyRead(-1)) return false;
  const QJsonObject o = QJsonDocument::fromJson(process_.readLine()).object();
  if (!o.contains(QStringLiteral("ms"))) return false;
  *ms = o.value(QStringLiteral("ms")).toDouble();
  *hits = o.value(QStringLiteral("hits")).toInt();
  return true;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: 1, 2, 3, 10 gives 3.
double Median(QList<double> ms) {
  if (ms.isEmpty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// Times a plain read of the files one after another in 4 MiB pieces, dropping the contents. The
// time includes opening the files and depends on what the system has cached.
double ReadLimitMs(const QStringList& nativePaths, qint64* bytesOut) {
  QElapsedTimer t;
  t.start();
  qint64 bytes = 0;
  std::vector<char> buffer(std::size_t(4) << 20);
  for (const QString& path : nativePaths) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A file that can't be opened adds no bytes, so bytesOut shows how much the time really
    // covers.
    if (fd < 0) continue;
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      // Both the end of the file and a read error end this file; the bytes read until then still
      // count.
      if (n <= 0) break;
      bytes += n;
    }
    ::close(fd);
  }
  if (bytesOut) *bytesOut = bytes;
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace lx::bench
