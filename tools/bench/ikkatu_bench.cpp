// The batch correction's run over a target list: N materials (1000 per entry and record file), every 10th of
// them listed, an acceptance date as fixed value, written without showing the records (the unattended run).
// Each listed material's entry slot, basic record and holding record are read once and its holding record
// written once, in place under its file's lock; no other record is read or written.
//
//   build/bin/ikkatu_bench [N] [every]     (default 100000 10: 10,000 listed materials)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "CorrectionRuns.h"
#include "FixedValues.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "tools/bench/SyntheticCollection.h"

// Fills a temporary data root with synthetic entry, basic and holding files, then times the list
// correction twice over the same target numbers. One session, editor and runner serve both runs,
// so the two times differ by what the runs are told to rewrite. The data and local roots are put
// in the environment before the first path is mapped. The exit code is 0 whatever the runs log, so
// a result has to be read from the printed lines.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  // Text that is no number reads as 0 and is raised to 1; a step of 0 would keep the loop that
  // fills the target list from ending.
  const int every = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  QTemporaryDir root;
  qputenv("LX_DATA_ROOT", root.path().toLocal8Bit());
  qputenv("LX_LOCAL_ROOT", (root.path() + "/local").toLocal8Bit());
  QDir().mkpath(lx::platform::MapPath("\\LXBASEGYO\\HAITA"));
  lx::frame::Session session;
  session.programCode = 107;
  session.lockMode = 3;
  session.lockWait = 5;
  lx::bench::SyntheticCollection gen(1);
  QElapsedTimer t;
  t.start();
  // Rounds up to whole files: N = 1500 makes two, the second with 500 records.
  for (int f = 0; f * 1000 < n; ++f) {
    QStringList basic, holding;
    QByteArray entries;
    for (int r = 0; r < 1000; ++r) {
      const int number = f * 1000 + r + 1;
      lx::store::ZentorySlot slot;
      if (number <= n) {
        const lx::bench::SyntheticRecord s = gen.Next();
        // Each arg call fills the lowest markers still open, so the order counts: number takes %1,
        // the five strings %2 to %6, then year, isbn and price %7 to %9.
        basic << QStringLiteral(",$v%1,$T1%2,$t1%3,$A1%4,$P%5,$b%6,$p%7,$i%8,$C%9,$$")
                     .arg(number)
                     .arg(s.title, s.titleKana, s.authorSei + s.authorMei, s.publisher, s.ndc)
                     .arg(s.year)
                     .arg(s.isbn)
                     .arg(s.price);
        holding << QStringLiteral(",$v%1,$q1:図書,$b%2,$Y1:公費,$c%3,$u%4/%5/1,$y1:購入,$$").arg(number).arg(s.ndc).arg(s.price).arg(s.year).arg(s.month);
        // Number 1501 lies in file 1 at record 500, the reverse of f * 1000 + r + 1.
        slot.placeFile = static_cast<qint16>(f);
        slot.placeRecord = static_cast<qint16>(r);
        slot.state = 1;
      }
      // Appended for numbers above N too, with the slot's default values, so the file has 1000
      // slots and slot r keeps its position.
      entries += lx::store::EncodeZentorySlot(slot);
    }
    lx::platform::MakeFolders(lx::platform::MapPath(lx::store::ZentoryFolder()));
    lx::platform::WriteFileAtomic(lx::platform::MapPath(lx::store::ZentoryPath(f)), entries);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Basic, f, basic);
    lx::store::WriteSyosiFile(session, lx::store::RecordKind::Holding, f, holding);
  }
  std::printf("collection of %d materials written in %.1f s\n", n, t.elapsed() / 1000.0);

  lx::ikkatu::CorrectionTargets targets;
  t.restart();
  for (int number = every; number <= n; number += every) targets.AddNumber(number);
  std::printf("target list of %d numbers built in %.3f s\n", targets.size(), t.elapsed() / 1000.0);

  lx::correction::CorrectionEditor editor;
  lx::ikkatu::FixedValues fixed;
  fixed.chUkey = true;
  fixed.Eukey = QStringLiteral("2015/8/8");
  // Holds fixed by reference, so fixed must live as long as the editor may call this.
  editor.fixedValues = [&fixed](lx::store::RegistrationForm& f) { lx::ikkatu::ApplyFixedValues(fixed, f); };
  lx::ikkatu::CorrectionRunner runner(session, editor);
  QStringList log;
  t.restart();
  runner.RunListCorrection(targets, true, false, {}, log);
  const double s = t.elapsed() / 1000.0;
  // The rate counts log lines, and the floor of 0.001 s keeps a very short run from dividing by
  // zero.
  std::printf("run over %d listed materials (holding records rewritten, lock mode 3): %.2f s (%.0f materials/s), %d done\n",
              int(log.size()), s, log.size() / std::max(s, 0.001), int(log.filter(QStringLiteral(",完了")).size()));
  lx::ikkatu::CorrectionTargets again = targets;
  again.SelectAll();
  t.restart();
  // Differs from the first call in the third argument, now true, and in the target list.
  runner.RunListCorrection(again, true, true, {}, log);
  const double s2 = t.elapsed() / 1000.0;
  std::printf("the same run rewriting the basic records too: %.2f s (%.0f materials/s)\n", s2, log.size() / std::max(s2, 0.001));
  return 0;
}
