// The import's readers: an import file's lines gathered into records, split into cells and built into the
// two record texts, tagged and through a column mapping, with a number offset, the price recalculation off
// and on.
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportText.h"
#include "store/collection/CollectionLayout.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

namespace {

// The rates a registered holding text carries (",$w…" discount, ",$E…" tax) lie within 0..100.
bool RatesInRange(const QString& holdingText) {
  for (const QString& field : holdingText.split(QStringLiteral(",$"))) {
    if (field.isEmpty() || (field[0] != QLatin1Char('w') && field[0] != QLatin1Char('E'))) continue;
    if (!importing::RateInRange(importing::ImportLeadingInt(field.mid(1)))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  // Each record is built tagged and through a column mapping, each with the recalculation off and on.
  importing::ImportBuildSettings tagged;
  tagged.tagged = true;
  tagged.numberOffset = size > 0 ? int(data[0] % 3) - 1 : 0;
  importing::ImportBuildSettings mapped;
  for (int k = 0; k < importing::kImportItemCount; ++k) mapped.columnMap[size_t(k)] = k;
  mapped.kobetuPanel = size > 1 && (data[1] & 1);
  mapped.panelFallback = mapped.kobetuPanel && (data[1] & 4);
  if (mapped.panelFallback) mapped.panel.fields[11] = QString::number(int(data[0]) - 28);  // a rate of -28..227
  importing::ImportBuildSettings taggedOn = tagged, mappedOn = mapped;
  taggedOn.recalcPrices = mappedOn.recalcPrices = true;
  for (const QString& record : importing::LoadImportColumns(fuzz::Lines(bytes))) {
    const QStringList cells = importing::SplitImportRecord(record);
    fuzz::Require(cells.size() <= importing::kImportCellCount, "at most 100 cells");
    for (const importing::ImportBuildSettings* s : {&tagged, &taggedOn, &mapped, &mappedOn}) {
      const importing::ImportBuiltLine b = importing::BuildImportSyosiTexts(cells, *s);
      fuzz::Require(b.basicText.count(QStringLiteral(",$v")) <= 1, "one number field in the basic text");
      if (!b.refused && b.basicText.contains(QStringLiteral(",$v")))
        fuzz::Require(b.materialNumber >= 1 && b.materialNumber <= store::kMaxMaterialNumber, "a number in range");
      if (b.refused) continue;
      // No price of a registered line is negative, recalculated or as the line gave it, and no rate leaves
      // 0..100.
      for (const char* tag : {",$C-", ",$c-", ",$d-"})
        fuzz::Require(!b.holdingText.contains(QLatin1String(tag)) && !b.basicText.contains(QLatin1String(tag)),
                      "no negative price");
      fuzz::Require(RatesInRange(b.holdingText), "rates within 0..100");
    }
  }
  return 0;
}
