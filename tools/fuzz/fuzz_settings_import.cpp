// The settings hub's import of older settings files: the line files and the bookshop records.
#include "C_kset.h"
#include "tools/fuzz/FuzzInput.h"

// The settings hub's version text, which its program unit reads.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.000 fuzz";

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  QStringList entries;
  if (kset::ConvertOldLines(bytes, entries) != 0) fuzz::Require(entries.isEmpty(), "no entries after a failure");
  for (const QString& e : entries) fuzz::Require(e.endsWith(QLatin1Char(',')), "an entry line ends with a comma");
  if (kset::ConvertOldBookshops(bytes, entries) != 0) fuzz::Require(entries.isEmpty(), "no shops after a failure");
  return 0;
}
