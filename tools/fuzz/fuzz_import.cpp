// The import's readers: an import file's lines gathered into records, split into cells and built into the
// two record texts, tagged and through a column mapping, with a number offset.
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportText.h"
#include "store/collection/CollectionLayout.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  importing::ImportBuildSettings tagged;
  tagged.tagged = true;
  tagged.numberOffset = size > 0 ? int(data[0] % 3) - 1 : 0;
  tagged.recalcPrices = size > 1 && (data[1] & 2);
  importing::ImportBuildSettings mapped;
  for (int k = 0; k < importing::kImportItemCount; ++k) mapped.columnMap[size_t(k)] = k;
  mapped.kobetuPanel = size > 1 && (data[1] & 1);
  mapped.recalcPrices = size > 1 && (data[1] & 2);
  for (const QString& record : importing::LoadImportColumns(fuzz::Lines(bytes))) {
    const QStringList cells = importing::SplitImportRecord(record);
    fuzz::Require(cells.size() <= importing::kImportCellCount, "at most 100 cells");
    for (const importing::ImportBuildSettings* s : {&tagged, &mapped}) {
      const importing::ImportBuiltLine b = importing::BuildImportSyosiTexts(cells, *s);
      fuzz::Require(b.basicText.count(QStringLiteral(",$v")) <= 1, "one number field in the basic text");
      if (!b.refused && b.basicText.contains(QStringLiteral(",$v")))
        fuzz::Require(b.materialNumber >= 1 && b.materialNumber <= store::kMaxMaterialNumber, "a number in range");
      // No price of a registered line is negative, recalculated or as the line gave it.
      if (!b.refused)
        for (const char* tag : {",$C-", ",$c-", ",$d-"})
          fuzz::Require(!b.holdingText.contains(QLatin1String(tag)) && !b.basicText.contains(QLatin1String(tag)),
                        "no negative price");
    }
  }
  return 0;
}
