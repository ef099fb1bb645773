// The inventory check's medium as a prepared memory stick brings it: the base file and the block list read
// from drive E (a scratch folder), and a block file's check records decoded.
#include <QDir>

#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "inventory/CheckMedium.h"
#include "inventory/CheckRecord.h"
#include "tools/fuzz/FuzzInput.h"

using namespace lx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::TestRoots roots;
  static const QString medium = [] {
    const QString m = roots.local() + QStringLiteral("/medium");
    QDir().mkpath(m);
    qputenv("LX_DRIVE_E", m.toLocal8Bit());
    return m;
  }();
  const QByteArray bytes = fuzz::Bytes(data, size);
  platform::WriteFileAtomic(medium + QLatin1Char('/') + tenken::kCheckBaseFile, bytes);
  platform::WriteFileAtomic(medium + QLatin1Char('/') + tenken::kCheckBlockList, bytes);
  tenken::CheckMedium m;
  m.setAllDrives(QLatin1Char('E'));
  m.LoadTenkenBase(tenken::DriveRole::Current);
  QList<int> blocks;
  QStringList lines;
  tenken::ReadCheckBlockList(QLatin1Char('E'), blocks, &lines);
  for (const QString& line : lines) tenken::SplitFields(line);
  const tenken::CheckBlock block = tenken::DecodeCheckBlock(bytes);
  if (block.size() <= 1000) fuzz::Require(tenken::EncodeCheckBlock(block).size() == 32000, "a block encodes whole");
  return 0;
}
