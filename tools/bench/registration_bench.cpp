// Registrations per second into collections of 0, 10,000 and 100,000 materials.
//
// Each collection is laid out on a fresh temporary data root as the registration meets it: entry slots,
// place slots, statistics records, the control record, record files of full size (sparse) and the index
// word files holding the lines of every material already registered (built with the registration's own word
// builder from synthetic Japanese records). Then new materials are registered through the whole road of one
// registration (entry slot read, a record place taken in hand, RegisterEntry with full locking), and the rate is
// reported with the average size of the index word files one registration reads (new lines are appended;
// a file is rewritten whole only when a line of it is refreshed).
//
// The registrations are made in rounds of ten, collection after collection (the order reversed in every
// second round, a first warming round not counted), after the layouts were written to disk, so that a busy
// machine slows them all alike and the rates can be set side by side; the rate of the median round is given
// beside the overall one.
//
//   build/bin/registration_bench [registrations per collection, default 300] [collection sizes ...]
//   (sizes default to 10000 100000 300000; the layout of 300000 takes a few minutes)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <unistd.h>
#include <memory>
#include <vector>

#include "store/collection/IndexWordFile.h"
#include "store/collection/ZsxFile.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntryState.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/IndexEntries.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationTransaction.h"
#include "tools/bench/BenchLayouts.h"
#include "tools/bench/Fts5Anchor.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/SyntheticForm.h"

namespace {

using lx::store::EntryState;
using lx::store::EntryValues;
using lx::store::RegistrationForm;

using lx::bench::FillForm;

// One collection on its own data root, with what its registrations need.
struct Collection {
  int size = 0;
  std::unique_ptr<lx::platform::TestRoots> roots;
  std::unique_ptr<lx::bench::SyntheticCollection> gen;
  lx::frame::Session session;
  lx::store::RegistrationContext context;
  int next = 0;
  qint64 elapsedNs = 0;
  QList<double> roundMs;  // each round of ten, for the median rate
  int registered = 0;
  int failures = 0;
  qint64 indexBytes = 0;
  int indexFilesTouched = 0;
  int newFiles = 0;  // index word and number-index files the registrations made

  void Enter() const {
    qputenv("LX_DATA_ROOT", roots->data().toLocal8Bit());
    qputenv("LX_LOCAL_ROOT", roots->local().toLocal8Bit());
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int registrations = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
  QList<int> sizes;
  for (int i = 2; i < argc; ++i) sizes << std::max(0, atoi(argv[i]));
  if (sizes.isEmpty()) sizes = {10000, 100000, 300000};
  std::printf("registration_bench: %d registrations into each collection (lock mode 3), in rounds of ten taken "
              "in turn from every collection so that all meet the same machine\n",
              registrations);
  lx::index::RecordIndexCutter cutter;
  std::vector<std::unique_ptr<Collection>> collections;
  for (const int n : sizes) {
    auto c = std::make_unique<Collection>();
    c->size = n;
    c->roots = std::make_unique<lx::platform::TestRoots>();
    QDir().mkpath(c->roots->data() + QStringLiteral("/LXBASEGYO/HAITA"));
    c->gen = std::make_unique<lx::bench::SyntheticCollection>(7);
    if (!c->gen->ok()) {
      std::fprintf(stderr, "word lists not found\n");
      return 1;
    }
    QElapsedTimer layout;
    layout.start();
    LayOutCollection(n, *c->gen, cutter);
    std::printf("  layout took %.1f s\n", static_cast<double>(layout.elapsed()) / 1000.0);
    c->session.terminalNumber = 1;
    c->session.lockMode = 3;
    c->session.lockWait = 5;
    c->context.session = &c->session;
    c->context.cutter = &cutter;
    c->context.sintyakuOn = true;
    c->next = n + 1;
    collections.push_back(std::move(c));
  }
  // The layouts' writes reach the disk before the first registration, so that their write-back does not
  // fall on the registrations of whichever collection was laid out first.
  QElapsedTimer flush;
  flush.start();
  ::sync();
  std::printf("  layouts written to disk in %.1f s\n", static_cast<double>(flush.elapsed()) / 1000.0);
  QElapsedTimer timer;
  // A first round of ten in each collection warms it and is not counted; the order of the collections is
  // reversed in every second round, so that no collection always follows the same one.
  for (int done = -10; done < registrations; done += 10) {
    for (size_t ci = 0; ci < collections.size(); ++ci) {
      auto& c = collections[(done / 10) % 2 != 0 ? collections.size() - 1 - ci : ci];
      c->Enter();
      const qint64 before = c->elapsedNs;
      int inRound = 0;
      for (int i = 0; i < 10 && done + i < registrations; ++i, ++inRound) {
        const int number = c->next++;
        RegistrationForm form;
        FillForm(form, c->gen->Next(), number);
        {  // Outside the time: which files this registration will have to make (a small collection's cost).
          RegistrationForm copy = form;
          EntryState s;
          EntryValues v;
          lx::store::BuildBsyosiFromForm(copy, s, v);
          lx::store::BuildLsyosiFromForm(copy, s, v);
          const QStringList words = lx::store::BuildIndexWords(copy,
                                                               c->context.indexSettings, cutter);
          for (const lx::index::IndexFileWords& g : lx::index::GroupIndexWordsByFile(words))
            if (!QFileInfo::exists(lx::platform::MapPath(lx::index::IndexWordFilePath(g.key)))) ++c->newFiles;
          lx::index::ZsxKey key;
          if (lx::index::ZsxKeyOf(form.Ezenkoku.toLongLong(), &key) &&
              !QFileInfo::exists(lx::platform::MapPath(lx::index::ZsxFilePath(key))))
            ++c->newFiles;
        }
        timer.start();
        EntryState state;
        lx::store::ReadEbase(state);
        state.materialNumber = number;
        lx::store::ReadZentorySlot(state, number);
        if (lx::store::AllocateSentorySlot(c->session, state, state.lastPlaceFile) < 0) ++c->failures;
        EntryValues values;
        lx::store::RegistrationSteps steps;
        if (lx::store::RegisterEntry(form, state, values, c->context, 0, &steps) != 0) ++c->failures;
        c->elapsedNs += timer.nsecsElapsed();
        ++c->registered;
        for (const lx::index::IndexFileWords& g : lx::index::GroupIndexWordsByFile(steps.indexWords)) {
          c->indexBytes += QFileInfo(lx::platform::MapPath(lx::index::IndexWordFilePath(g.key))).size();
          ++c->indexFilesTouched;
        }
      }
      if (inRound > 0) c->roundMs.append(static_cast<double>(c->elapsedNs - before) / 1e6 / inRound);
      if (done < 0) {  // the warming round
        c->elapsedNs = 0;
        c->registered = c->indexFilesTouched = c->newFiles = 0;
        c->indexBytes = 0;
        c->roundMs.clear();
      }
    }
  }
  double first = 0, firstMedian = 0;
  for (const auto& c : collections) {
    const double seconds = static_cast<double>(c->elapsedNs) / 1e9;
    const double rate = c->registered / seconds;
    const double median = 1000.0 / std::max(1e-9, lx::bench::Median(c->roundMs));
    if (first == 0) first = rate, firstMedian = median;
    std::printf("collection of %6d: %7.1f registrations/s overall, %7.1f/s in the median round (%+.0f%% against the "
                "first) (%.2f ms each; %.1f index files of %.1f KB average per registration, %.2f files made per "
                "registration; %d failures) overall %+.0f%% against the first\n",
                c->size, rate, median, (median / firstMedian - 1.0) * 100.0, seconds * 1000.0 / c->registered,
                static_cast<double>(c->indexFilesTouched) / c->registered,
                c->indexFilesTouched ? static_cast<double>(c->indexBytes) / c->indexFilesTouched / 1024.0 : 0.0,
                static_cast<double>(c->newFiles) / c->registered, c->failures, (rate / first - 1.0) * 100.0);
  }
  return 0;
}
