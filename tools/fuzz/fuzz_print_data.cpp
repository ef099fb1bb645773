// The readers of the print data files: every workbook's reader over the same lines (the second file of
// the discard documents empty, then the same lines too).
#include "printing/Workbooks.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QStringList lines = fuzz::Lines(fuzz::Bytes(data, size));
  for (const char* workbook : {"LX4fpuser", "LX4fpkasidasi", "LX4fpsyosiken", "LX4fptien", "LX4fptoku", "LX4fpsougo",
                               "LX4fptenken", "LX4fpztoukei", "LX4fpktoukei", "LX4fpkuser", "LX4fpmoku", "lx4fphat",
                               "lx4fpkaikei", "LX4fpyosan", "lx4dialy"}) {
    printing::PrintDocument doc;
    const int rc = printing::ReadWorkbookLines(QLatin1String(workbook), {lines}, doc);
    fuzz::Require(rc == 0 || rc == -3 || rc == -4, "a print data file is read, has nothing to print or is refused");
    fuzz::Require(rc == 0 || doc.isEmpty(), "nothing kept from data that is not printed");
  }
  for (const QStringList& second : {QStringList(), lines}) {
    printing::PrintDocument doc;
    const int rc = printing::ReadWorkbookLines(QStringLiteral("Lx4fphaiki"), {lines, second}, doc);
    fuzz::Require(rc == 0 || rc == -3 || rc == -4, "the discard documents are read, empty or refused");
  }
  return 0;
}
