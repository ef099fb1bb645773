#pragma once
// The two yardsticks the benchmarks measure against, in the same run:
//   the read limit   the same files read whole into memory, nothing else done with them
//   the FTS5 anchor  SQLite FTS5 with the trigram tokenizer (tools/bench/fts5_anchor.py, run by python3)
//                    built over the same texts and asked the same queries; left out when no python3 with
//                    an FTS5-enabled sqlite3 is there
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lx::bench {

struct AnchorText {
  int number = 0;
  QString text;   // what the engine indexes
  QString title;  // what a hit shows
};

struct AnchorQuery {
  QStringList words;  // any of them matches
  double ms = 0;      // median over the repeats
  int hits = 0;
};

struct AnchorResult {
  bool ok = false;
  QString error;
  int rows = 0;
  double buildSeconds = 0;
  QList<AnchorQuery> queries;
};

// Builds the FTS5 table over `texts` in a temporary database and runs `queries` (each `repeats` times).
AnchorResult RunFts5Anchor(const QList<AnchorText>& texts, const QList<QStringList>& queries, int repeats = 5);

// The anchor kept running over one build of `texts`, asked one query run at a time, so that a benchmark can
// interleave the anchor's runs with its own (rounds of both, then the medians of each): the two sides then
// share the same moments of a loaded machine.
class Fts5Session {
 public:
  explicit Fts5Session(const QList<AnchorText>& texts);
  ~Fts5Session();
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }
  // One run of a query (any of its words), every hit with its title: false when the anchor does not answer.
  bool Query(const QStringList& words, double* ms, int* hits);

 private:
  QTemporaryDir dir_;
  QProcess process_;
  bool ok_ = false;
  QString error_;
};

// Reads every file whole into memory once; the milliseconds taken and the bytes read.
double ReadLimitMs(const QStringList& nativePaths, qint64* bytes = nullptr);

// The median of a few runs of `run` in milliseconds.
template <typename Run>
double MedianMs(int repeats, Run run);

// The median of measured times (milliseconds); 0 for none.
double Median(QList<double> ms);

// Runs `run` once and gives its time in milliseconds.
template <typename Run>
double TimeMs(Run run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace lx::bench

#include <algorithm>
#include <vector>

template <typename Run>
double lx::bench::MedianMs(int repeats, Run run) {
  std::vector<double> t;
  for (int i = 0; i < std::max(1, repeats); ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}
