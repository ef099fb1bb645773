// Test helper: a second terminal's registration steps, run as a separate process.
//   store_registration_helper huku <group> <material> <go file>
//       loads the member file of <group>, waits until <go file> exists, saves the material's member line
//       with the copy number the loaded file gave as free, and prints the copy number written (or the code).
//   store_registration_helper place <material> <ready file>
//       takes a record place for <material> as the registration window does, writes <ready file> and then
//       waits to be killed, holding the place.
//   store_registration_helper window <material> <done file>
//       registers the new <material> as the registration window does: a place taken for it (noted), the
//       registration, the place kept; writes <done file> with the result. A test holds one of the locks the
//       steps take to stop it at that moment and kills it there.
//   store_registration_helper windowloop <first> <started file>
//       makes <started file>, then registers <first>, <first> + 1, ... as the window does, until killed.
//   store_registration_helper kobetu <n> <tag> <count>
//       rewrites the line of <tag> in 個別館<n>.csv <count> times ("$<tag>,<i>"), as another program's saves.
//   store_registration_helper simple <first> <count> <go file>
//       waits until <go file> exists, then registers materials <first> .. <first> + <count> - 1 as the simple
//       edition does (a new record place each, the same title for all) and prints the number that failed;
//       terminal number 10 + first / 100.
// The roots come from LX_DATA_ROOT and LX_LOCAL_ROOT; lock mode 3, terminal number 2 (huku: one per material).
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/SimpleRegistration.h"
#include "store/collection/EntryState.h"

namespace {

// A new material registered as the registration window does: its record-edit lock, a place taken for it
// (noted), the registration with its index words, the place kept, the lock released.
int RegisterAsTheWindowDoes(lx::frame::Session& session, int n) {
  lx::frame::LockZnRecord(session, n, session.terminalNumber, 1);
  lx::store::EntryState st;
  lx::store::ReadEbase(st);
  st.materialNumber = n;
  lx::store::ReadZentorySlot(st, n);
  lx::store::PlaceInHand hand;
  int rc = lx::store::TakePlaceFor(session, hand, n, st.lastPlaceFile);
  if (rc >= 0) {
    st.SetPlace(hand.placeFile, hand.placeRecord);
    lx::index::RecordIndexCutter cutter;
    lx::store::RegistrationContext context;
    context.session = &session;
    context.cutter = &cutter;
    lx::store::RegistrationForm form;
    lx::store::EntryValues values;
    form.Eznum = QString::number(n);
    form.EbookN = QStringLiteral("みんなの図書館") + QString::number(n % 7);
    form.EwriterN = QStringLiteral("青葉太郎");
    form.Ebunrui = QStringLiteral("010");
    form.CBhimoku.text = QStringLiteral("1:図書費");
    form.Eukey = QStringLiteral("2016/09/21");
    rc = lx::store::RegisterMaterial(form, st, values, context, 0);
    if (lx::store::Registered(rc)) lx::store::KeepPlace(hand);
    else lx::store::GiveBackPlace(session, hand);
  }
  lx::frame::LockZnRecord(session, n, session.terminalNumber, 9);
  return rc;
}

}  // namespace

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
  if (command == QLatin1String("simple") && argc >= 5) {
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    session.terminalNumber = 10 + first / 100;
    for (int i = 0; i < 4000 && !QFile::exists(QString::fromLocal8Bit(argv[4])); ++i) lx::platform::Sleep(2);
    lx::index::RecordIndexCutter cutter;
    lx::store::RegistrationContext context;
    context.session = &session;
    context.cutter = &cutter;
    int failed = 0;
    for (int n = first; n < first + count; ++n) {
      lx::store::EntryState st;
      lx::store::ReadEbase(st);
      st.materialNumber = n;
      lx::store::ReadZentorySlot(st, n);
      if (lx::store::AllocateSentorySlot(session, st, st.lastPlaceFile) < 0) {
        ++failed;
        continue;
      }
      lx::store::RegistrationForm form;
      lx::store::EntryValues values;
      form.Eznum = QString::number(n);
      form.EbookN = QStringLiteral("みんなの図書館");
      form.EwriterN = QStringLiteral("青葉太郎");
      form.Ebunrui = QStringLiteral("010");
      form.CBhimoku.text = QStringLiteral("1:図書費");
      form.Eukey = QStringLiteral("2016/09/21");
      if (lx::store::RegisterMaterial(form, st, values, context, 0) != lx::store::kRegistered) ++failed;
    }
    std::printf("%d\n", failed);
    return 0;
  }
  if (command == QLatin1String("window")) {
    const int rc = RegisterAsTheWindowDoes(session, std::atoi(argv[2]));
    QFile done(QString::fromLocal8Bit(argv[3]));
    if (done.open(QIODevice::WriteOnly)) done.write(QByteArray::number(rc));
    return 0;
  }
  if (command == QLatin1String("windowloop")) {
    QFile started(QString::fromLocal8Bit(argv[3]));
    started.open(QIODevice::WriteOnly);
    started.close();
    for (int n = std::atoi(argv[2]);; ++n) RegisterAsTheWindowDoes(session, n);
  }
  if (command == QLatin1String("place")) {
    lx::store::PlaceInHand hand;
    const int rc = lx::store::TakePlaceFor(session, hand, std::atoi(argv[2]), 0);
    // Written beside and renamed, so that the test never reads the file before it holds the result.
    const QString readyPath = QString::fromLocal8Bit(argv[3]);
    QFile ready(readyPath + QStringLiteral(".new"));
    if (ready.open(QIODevice::WriteOnly)) ready.write(QByteArray::number(rc));
    ready.close();
    ready.rename(readyPath);
    for (;;) lx::platform::Sleep(1000);
  }
  return 2;
}
