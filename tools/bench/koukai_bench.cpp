// The public catalogue viewer on a catalogue extract of 100,000 books (realistic Japanese records): reading
// webindex.txt with the class lists, a two-word search in match-rate order with the cap 1000, its sorted
// list and grid rows, and a re-sort of a full list by title.
//   build/bin/koukai_bench [books]
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include "Catalogue.h"
#include "C_koukai.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "tools/bench/SyntheticCollection.h"

// Writes a synthetic webindex.txt into a temporary folder, has the viewer's own program object
// load it, and times searching, sorting and row building on the loaded catalogue. Each stage works
// on the result of an earlier one, so the load must come first and the sorted list needs the first
// search. A single timer is restarted before each stage and read straight after it, which keeps
// the preparation out of the times. Nothing is checked: the hit and row counts are only printed.
extern const char kLxBuildText[];
// A const at file level is private to its file unless declared extern first, as above, so other
// files can link to this text.
const char kLxBuildText[] = "Bld.008 bench";

namespace {
double Ms(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using namespace lx;
  const int books = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
  platform::TestRoots roots;
  bench::SyntheticCollection gen(11);
  QByteArray file = "20241201\r\n登録番号,書名\r\n";
  QString probe;
  for (int i = 1; i <= books; ++i) {
    const bench::SyntheticRecord r = gen.Next();
    QString kana = r.authorKana;
    // The fields are joined by commas, so a comma left in the reading would shift the columns
    // after it.
    kana.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    const QString line = QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,20240401,%10,,%11p,%12cm,%13")
                             .arg(i).arg(r.title, r.titleKana, r.series, r.seriesKana, r.authorSei + r.authorMei, kana, r.publisher)
                             .arg(r.year).arg(r.ndc).arg(r.pages).arg(r.sizeCm).arg(r.isbn);
    // Takes the search word from the middle book's title, so at least one line holds it. With
    // fewer than two books it stays empty.
    if (i == books / 2) probe = r.title.left(2);
    file += platform::ToCp932(line) + "\r\n";
  }
  QFile f(roots.base() + "/webindex.txt");
  f.open(QIODevice::WriteOnly);
  f.write(file);
  // Closing flushes the buffered bytes before LoadWebIndex reads the file.
  f.close();

  koukai::CKoukai program;
  program.workFolder = roots.base();
  program.settings.newBooksIndex = 3;
  QElapsedTimer t;
  t.start();
  const int lines = program.LoadWebIndex();
  const double loadMs = Ms(t);
  const QStringList words = {probe, QStringLiteral("図鑑")};
  t.restart();
  const koukai::SearchResult r = koukai::SearchCatalogue(program.catalogue, words, 0, 1000);
  const double searchMs = Ms(t);
  t.restart();
  // Words picked to match nothing together, so the cap of 1000 is not reached and the lines are
  // gone through to the end.
  const koukai::SearchResult none = koukai::SearchCatalogue(program.catalogue, {QStringLiteral("存在しない語"), QStringLiteral("ぬ")}, 1, 1000);
  const double fullMs = Ms(t);
  t.restart();
  const QStringList sorted = koukai::BuildSortedList(r.results, 99, true);
  const int rows = int(koukai::GridRows(sorted, true, true).size());
  const double listMs = Ms(t);
  // Leaves out the first two entries and takes up to 1010 lines, fewer from a small catalogue.
  QStringList many = program.catalogue.mid(2, 1010);
  t.restart();
  const QStringList byTitle = koukai::BuildSortedList(many, 1, false);
  const int titleRows = int(koukai::GridRows(byTitle, false, false).size());
  const double sortMs = Ms(t);
  std::printf("books %d (%.1f MB)\n", books, file.size() / 1e6);
  std::printf("read webindex.txt and class lists: %7.1f ms  %d lines\n", loadMs, lines);
  std::printf("search \"%s 図鑑\" (cap 1000):     %7.1f ms  %d hits\n", probe.toUtf8().constData(), searchMs, r.hits);
  std::printf("AND search over every line:         %7.1f ms  %d hits\n", fullMs, none.hits);
  std::printf("sorted list and grid rows:         %7.1f ms  %d rows\n", listMs, rows);
  std::printf("re-sort 1010 lines by title:       %7.1f ms  %d rows\n", sortMs, titleRows);
  return 0;
}
