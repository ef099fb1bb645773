// Test helper: a registration on another terminal that keeps writing records of one place file while the
// test runs a correction over other records of the same file.
//
//   ikkatu_register_helper <data root> <place file> <first record> <count> <passes>
#include <QCoreApplication>

#include <cstdlib>

#include "frame/Session.h"
#include "store/collection/SyosiRecords.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 6) return 2;
  qputenv("LX_DATA_ROOT", argv[1]);
  const int file = std::atoi(argv[2]), first = std::atoi(argv[3]), count = std::atoi(argv[4]), passes = std::atoi(argv[5]);
  lx::frame::Session s;
  s.programCode = 101;
  s.lockMode = 3;
  s.lockWait = 30;
  s.terminalNumber = 5;
  for (int pass = 1; pass <= passes; ++pass)
    for (int r = first; r < first + count; ++r) {
      const QString text = QStringLiteral(",$v%1,$T1登録%2,$$").arg(file * 1000 + r + 1).arg(pass);
      if (lx::store::WriteBsyosiRecord(s, file, r, text) != 0) return 1;
      if (lx::store::WriteLsyosiRecord(s, file, r, QStringLiteral(",$v%1,$u2016/4/%2,$$").arg(file * 1000 + r + 1).arg(pass)) != 0) return 1;
    }
  return 0;
}
