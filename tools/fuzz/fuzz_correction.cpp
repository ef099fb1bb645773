// The tagged correction file: its header line and the lines of values set into a registration form, as the
// file run reads them.
#include "TaggedFile.h"
#include "platform/CommaText.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QStringList lines = fuzz::Lines(fuzz::Bytes(data, size));
  if (lines.isEmpty()) return 0;
  ikkatu::CorrectionHeader header;
  QString message;
  if (ikkatu::ParseCorrectionHeader(lines[0], header, &message) < 0) return 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList fields = platform::SplitCommaText(lines[i], header.columnCount + 1);
    if (fields.size() != header.columnCount) continue;
    store::RegistrationForm form;
    for (int slot = 1; slot < ikkatu::kItemSlots; ++slot) {
      const int column = header.columns[size_t(slot)];
      if (column < 0) continue;
      fuzz::Require(column < fields.size(), "a header column inside the line");
      ikkatu::SetSlotField(form, slot, fields.at(column));
    }
  }
  return 0;
}
