// Test helper: a second terminal's registration steps, run as a separate process.
//   store_registration_helper huku <group> <material> <go file>
//       loads the member file of <group>, waits until <go file> exists, saves the material's member line
//       with the copy number the loaded file gave as free, and prints the copy number written (or the code).
//   store_registration_helper place <material> <ready file>
//       takes a record place for <material> as the registration window does, writes <ready file> and then
//       waits to be killed, holding the place.
//   store_registration_helper kobetu <n> <tag> <count>
//       rewrites the line of <tag> in 個別館<n>.csv <count> times ("$<tag>,<i>"), as another program's saves.
// The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT; lock mode 3, terminal number 2 (huku: one per material).
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/PlaceInHand.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const QString command = QString::fromLatin1(argv[1]);
  lx::frame::Session session;
  session.lockMode = 3;
  session.lockWait = 20;
  session.terminalNumber = 2;
  if (command == QLatin1String("huku") && argc >= 5) {
    const int group = std::atoi(argv[2]);
    const int material = std::atoi(argv[3]);
    session.terminalNumber = 10 + material % 90;  // a terminal of its own: an own-numbered lock counts as free
    lx::store::HukuhonSave save;
    const int copy = lx::store::LoadHukuhonGroup(group, &save.memberLines, &save.memberPath);
    for (int i = 0; i < 4000 && !QFile::exists(QString::fromLocal8Bit(argv[4])); ++i) lx::platform::Sleep(2);
    save.memberLine = lx::store::HukuhonMemberLine(copy, material, 0, material);
    save.copyText = QString::number(copy);
    int written = 0;
    const int rc = lx::store::SaveHukuhonFiles(session, save, &written);
    std::printf("%d\n", rc == 0 ? written : rc);
    return 0;
  }
  if (command == QLatin1String("kobetu") && argc >= 5) {
    session.terminalNumber = 3;
    const int count = std::atoi(argv[4]);
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
      const QString line = QStringLiteral("$") + QString::fromLatin1(argv[3]) + QLatin1Char(',') + QString::number(i);
      if (lx::store::RewriteKobetuDefaults(session, std::atoi(argv[2]), {line}) != 0) ++failed;
    }
    std::printf("%d\n", failed);
    return 0;
  }
  if (command == QLatin1String("place")) {
    lx::store::PlaceInHand hand;
    const int rc = lx::store::TakePlaceFor(session, hand, std::atoi(argv[2]), 0);
    QFile ready(QString::fromLocal8Bit(argv[3]));
    if (ready.open(QIODevice::WriteOnly)) ready.write(QByteArray::number(rc));
    ready.close();
    for (;;) lx::platform::Sleep(1000);
  }
  return 2;
}
