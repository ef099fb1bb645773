// Test helper: a second terminal's import, run as a separate process.
//   importing_helper import <first number> <count> <go file> [behind [varied]]
//       waits until <go file> exists, then imports the tagged lines of materials <first> .. <first> +
//       <count> - 1 with their index words (with "behind" written while the lines go on, as on a share), and
//       prints the number of lines registered. "varied": the lines' author words spread over 128 index files,
//       each of which gets its last line long before the run ends.
// The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT; lock mode 3, terminal number 10 + first / 100.
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "importing/ImportRun.h"
#include "platform/Clock.h"

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  lx::frame::Session session;
  session.lockMode = 3;
  session.lockWait = 20;
  const int first = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  session.terminalNumber = 10 + first / 100;
  const bool varied = argc > 6 && QByteArray(argv[6]) == "varied";
  QList<QStringList> records;
  for (int i = 0; i < count; ++i)
    records.append({QStringLiteral("v;%1").arg(first + i), QStringLiteral("T1共通の本"),
                    varied ? QStringLiteral("A1") + QChar(0x4E00 + i) + QStringLiteral("者")
                           : QStringLiteral("A1著者%1").arg(first + i)});
  for (int i = 0; i < 4000 && !QFile::exists(QString::fromLocal8Bit(argv[4])); ++i) lx::platform::Sleep(2);
  lx::importing::ImportBuildSettings settings;
  settings.tagged = true;
  lx::importing::ImportRunOptions options;
  options.makeIndex = true;
  options.indexBehind = argc > 5 && QByteArray(argv[5]) == "behind";
  lx::index::IndexDictionaries dictionaries;
  lx::importing::ImportRunResult result;
  lx::importing::ImportSyosiData(session, records, 1, count, settings, options, dictionaries, result);
  std::printf("%d\n", result.imported);
  return 0;
}
