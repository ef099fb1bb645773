// The synonym dictionary's import of a chosen file: the dictionary is replaced by the file's lines, each
// counted line merged into the file of its entry word's first character.
#include "frame/Session.h"
#include "platform/ChosenFile.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "search/Synonyms.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the scratch folder and the dictionary in it last from one input to the next; the
  // path below is built from it and must come after.
  static platform::TestRoots roots;
  static const QString file = roots.local() + QStringLiteral("/import.txt");
  const QByteArray bytes = fuzz::Bytes(data, size);
  platform::WriteFileAtomic(file, bytes);
  int counted = 0;
  const QStringList lines = fuzz::Lines(bytes);
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // "a,b" counts; "a" and ",b" do not. A repeated line counts each time.
    if (f.size() >= 2 && !f[0].isEmpty()) ++counted;
  }
  frame::Session session;
  QStringList last;
  const int n = search::ImportRuigoZisyo(session, file, &last);
  // Tested one way only: a file past the bounds may also be accepted, and then has to meet the
  // checks below.
  if (n == search::kRuigoTooLarge) {
    fuzz::Require(bytes.size() > platform::kChosenFileMaxBytes || lines.size() > platform::kChosenFileMaxLines,
                  "only a file past the chosen-file bounds is refused as too large");
    return 0;
  }
  // Must come before the count check, since counted is 0 here but the import returns -2.
  if (lines.isEmpty()) {
    fuzz::Require(n == -2, "a file without lines is refused");
    return 0;
  }
  fuzz::Require(n == counted, "every line with an entry word and a synonym is registered");
  QStringList all;
  const int listed = search::ListRuigoLines(all);
  // Fewer is allowed, as lines can merge. Entries left from an earlier input could break the
  // bound: 3 old ones plus 1 new against a count of 1.
  fuzz::Require(listed >= 0 && listed <= counted, "the dictionary holds no more entries than were imported");
  fuzz::Require(last.size() <= counted, "the last file written holds only imported entries");
  return 0;
}
