// The file-system calls of the counter's and the registration's operations, as a school's network share
// meets them: every open, stat, read, write, link and remove is a round trip there. Runs one lend commit,
// one return commit, one registration, three index searches (a common word, a rare one, one without an
// index word file) and one full scan at a time, many times over, with lock mode 3 (every lock taken), on
// a counter layout and a collection of 10,000 materials (or the count given), and marks each operation in
// the stream of system calls (CallMarks.h). Alone it prints the median time of each operation;
// tools/bench/fscalls.py runs it under strace as well and prints the calls per operation beside the times
// (and two builds side by side).
//   build/bin/fscalls_bench [operations of each kind, default 40] [materials, default 10000]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "search/FullScan.h"
#include "search/IndexSearch.h"
#include "search/SearchReaders.h"
#include "store/collection/EntryState.h"
#include "store/collection/IndexWordFile.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationTransaction.h"
#include "tools/bench/BenchCounter.h"
#include "tools/bench/BenchLayouts.h"
#include "tools/bench/CallMarks.h"
#include "tools/bench/Fts5Anchor.h"
#include "tools/bench/SyntheticForm.h"

namespace {

using lx::bench::CallMark;

struct Timed {
  const char* label;
  QList<double> ms;
};

template <typename Run>
void Measure(Timed& t, Run run) {
  CallMark(QLatin1String(t.label) + QLatin1Char('+'));
  QElapsedTimer timer;
  timer.start();
  run();
  t.ms.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  CallMark(QLatin1String(t.label) + QLatin1Char('-'));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int operations = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
  const int materials = argc > 2 ? std::max(1000, atoi(argv[2])) : 10000;
  lx::platform::TestRoots roots;
  lx::bench::SyntheticCollection gen(7);
  lx::index::RecordIndexCutter cutter;
  if (!lx::bench::LayOutCounterAndCollection(roots.data(), materials, gen, cutter)) return 1;
  CallMark(QStringLiteral("root:") + roots.data());

  lx::bench::BenchCounter c;
  lx::frame::Session regSession;
  regSession.terminalNumber = 1;
  regSession.lockMode = 3;
  regSession.lockWait = 5;
  lx::store::RegistrationContext reg;
  reg.session = &regSession;
  reg.cutter = &cutter;
  reg.sintyakuOn = true;
  int nextNumber = materials + 1;
  lx::store::EntryState window;
  lx::store::ReadEbase(window);
  QStringList sentories;
  lx::search::ListSentoryFiles(sentories);

  // The rare word: the first of the word list's nouns of three or more characters found under 30 times.
  QString rareWord;
  QFile nouns(QStringLiteral(LX_SOURCE_DIR "/tools/data/ja-words/nouns.tsv"));
  if (nouns.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : nouns.readAll().split('\n')) {
      const QString w = QString::fromUtf8(line.left(line.indexOf('\t')));
      if (w.size() < 3) continue;
      lx::search::SearchState s = lx::bench::PlainSearch(sentories, {w});
      const int hits = lx::search::SearchIndexFiles(s);
      if (hits > 0 && hits < 30) {
        rareWord = w;
        break;
      }
    }
  }

  // A word without an index word file (a word no record holds, as a pupil may type one).
  QString missingWord;
  for (const char* w : {"ゐゑを", "ヴヵヶ", "ゝゞヽ"}) {
    lx::index::IndexFileKey key;
    const QString word = QString::fromUtf8(w);
    if (lx::index::IndexFileKeyOf(word, &key) && !QFile::exists(lx::platform::MapPath(lx::index::IndexWordFilePath(key)))) {
      missingWord = word;
      break;
    }
  }

  Timed lend{"lend", {}}, ret{"return", {}}, registration{"registration", {}}, common{"search-common", {}},
      rare{"search-rare", {}}, none{"search-none", {}}, scan{"full-scan", {}};
  int failures = 0, commonHits = 0, rareHits = 0, scanHits = 0;
  for (int k = -2; k < operations; ++k) {  // the first two rounds warm the caches and are not counted
    const int m = 1 + (k + 2) % 9000;
    c.TakeUser(lx::bench::PupilId(1 + (k + 2) % 200));
    c.ScanItem(m, &c.desk.Ekasisiryoubar);
    lx::circulation::SetLendItem(c.desk, m);
    Measure(lend, [&] { lx::circulation::CommitLendBatch(c.desk); });
    c.ScanItem(m, &c.desk.Ehensiryoubar);
    lx::circulation::SetReturnItem(c.desk, m);
    Measure(ret, [&] {
      if (lx::circulation::CommitReturnBatch(c.desk, {}).returned != 1) ++failures;
    });

    lx::store::RegistrationForm form;
    const int number = nextNumber++;
    lx::bench::FillForm(form, gen.Next(), number);
    Measure(registration, [&] {
      // As the registration window goes: the number's entry slot, a place from the last one taken, the
      // registration (the window reads the control record once, at its start).
      lx::store::EntryState state = window;
      state.materialNumber = number;
      lx::store::ReadZentorySlot(state, number);
      if (lx::store::AllocateSentorySlot(regSession, state, state.lastPlaceFile) < 0) ++failures;
      lx::store::EntryValues values;
      if (lx::store::RegisterEntry(form, state, values, reg, 0) != 0) ++failures;
      window.lastPlaceFile = state.lastPlaceFile;
      window.lastPlaceRecord = state.lastPlaceRecord;
    });

    Measure(common, [&] {
      lx::search::SearchState s = lx::bench::PlainSearch(sentories, {QStringLiteral("日本")});
      commonHits = lx::search::SearchIndexFiles(s);
    });
    Measure(rare, [&] {
      lx::search::SearchState s = lx::bench::PlainSearch(sentories, {rareWord});
      rareHits = lx::search::SearchIndexFiles(s);
    });
    if (!missingWord.isEmpty())
      Measure(none, [&] {
        lx::search::SearchState s = lx::bench::PlainSearch(sentories, {missingWord});
        if (lx::search::SearchIndexFiles(s) != 0) ++failures;
      });
    // The full scan with the holding records: every place, basic and holding file of the collection.
    Measure(scan, [&] {
      lx::search::SearchState s = lx::bench::PlainSearch(sentories, {QStringLiteral("日本"), QStringLiteral("図鑑")});
      s.switches.holdingRecords = true;
      scanHits = lx::search::ScanCollection(s);
    });
    if (k < 0)
      for (Timed* t : {&lend, &ret, &registration, &common, &rare, &none, &scan}) t->ms.clear();
  }
  std::printf("fscalls_bench: %d operations of each kind, %d materials, lock mode 3; %d failures; searches "
              "found %d and %d, the full scan %d\n", operations, materials, failures, commonHits, rareHits, scanHits);
  for (const Timed* t : {&lend, &ret, &registration, &common, &rare, &none, &scan})
    std::printf("time %s %.3f ms\n", t->label, lx::bench::Median(t->ms));
  return failures == 0 ? 0 : 1;
}
