// The public catalogue viewer's readers of webindex.txt and osirase.txt: the bounds, the date, the class
// lists, the search, the sorted lists, the grid rows, the detail and the notices.
#include "Catalogue.h"
#include "Update.h"
#include "holdinglists/PublishedFiles.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  if (!koukai::WithinPublishedBounds(bytes)) return 0;
  const QStringList lines = fuzz::Lines(bytes);
  holdinglists::PublishedDate(lines);
  holdinglists::HasDataDateLine(lines);
  koukai::NewBookLists(lines, 25);
  const QStringList words = koukai::SplitSearchWords(lines.value(0).left(64));
  for (const int mode : {0, 1}) {
    const koukai::SearchResult found = koukai::SearchCatalogue(lines, words, mode, 500);
    for (const bool searchMode : {false, true}) {
      const QStringList sorted = koukai::BuildSortedList(searchMode ? found.results : lines, mode ? 99 : 1, searchMode);
      QList<int> rowLines;
      const QList<QStringList> rows = koukai::GridRows(sorted, searchMode, mode == 0, &rowLines);
      fuzz::Require(rows.size() == rowLines.size(), "a line for every row");
      for (const int i : rowLines) {
        QStringList fields;
        koukai::DetailFields(sorted.at(i), fields);
      }
    }
  }
  QString heading, body;
  for (const QString& line : lines) {
    const int n = holdinglists::NoticeOfLine(line, heading, body);
    fuzz::Require(n >= 0 && n <= 3, "a notice number 0..3");
  }
  return 0;
}
