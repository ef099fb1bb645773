// The bulk registration's lines: a text line split into cells, its cells put into the record fields through a
// column mapping (every item in its own column, or the number, the list price, the discount and the tax as a
// short file gives them), then built into the two record texts with their prices worked out.
#include "C_opacauto.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

namespace {

opacauto::ColumnMapping MappingOf(std::initializer_list<int> items) {
  std::array<int, 50> rows{};
  int r = 0;
  for (const int item : items) rows[size_t(r++)] = item;
  return opacauto::BuildColumnMapping(rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  std::array<int, 50> every{};
  for (int k = 0; k < 45; ++k) every[size_t(k)] = k + 1;
  const opacauto::ColumnMapping mappings[] = {opacauto::BuildColumnMapping(every), MappingOf({1, 26, 29, 30, 27, 28})};
  opacauto::OpacautoRules rules;
  rules.opac = 3;  // no lookup
  rules.kobetu = size > 0 ? int(data[0] % 3) : 1;
  const bool classFixed = size > 1 && (data[1] & 1);
  const int discountRounding = size > 1 ? (data[1] >> 1) % 2 : 0;
  const int taxRounding = size > 1 ? (data[1] >> 2) % 2 : 0;
  for (const QString& line : fuzz::Lines(bytes)) {
    const QStringList cells = line.split(QLatin1Char(','));
    for (const opacauto::ColumnMapping& map : mappings) {
      opacauto::OpacautoFields f;
      opacauto::FillFieldsFromLine(map, cells, rules, f);
      const opacauto::BuiltTexts b = opacauto::BuildRecordTexts(f, classFixed, discountRounding, taxRounding);
      if (b.refused) continue;
      fuzz::Require(!f.Lkprice.startsWith(QLatin1Char('-')) && !f.Lzprice.startsWith(QLatin1Char('-')),
                    "no negative worked-out price");
      fuzz::Require(!b.holding.contains(QStringLiteral(",$c-")) && !b.holding.contains(QStringLiteral(",$d-")),
                    "no negative price in the holding text");
    }
  }
  return 0;
}
