// The start menu's readers of the menu list and of the maker's build list.
#include "menus/MenuCatalogue.h"
#include "menus/WebBuildList.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QStringList lines = fuzz::Lines(fuzz::Bytes(data, size));
  if (lines.isEmpty()) return 0;
  const int date = menus::MenuListDate(lines.first());
  fuzz::Require(date == -2 || (date >= -9 && date <= 99999999), "a list date of at most eight digits");
  bool old = false;
  menus::BuildListLines(lines, 100, old);
  menus::MenuCheckLines(lines);
  return 0;
}
