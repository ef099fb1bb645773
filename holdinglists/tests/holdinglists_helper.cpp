// A second terminal for the tests: saves a settings file many times, alternating its choices, or appends to
// the new-arrivals list.
//   holdinglists_helper save-settings <terminal> <count>    the catalogue settings
//   holdinglists_helper save-extract <terminal> <count>     the material list's extraction settings
//   holdinglists_helper append-sintyaku <terminal> <count>  material 2 appended to the new-arrivals list
#include <QCoreApplication>

#include <cstdio>

#include "frame/HaitaLock.h"
#include "holdinglists/CatalogueSettings.h"
#include "holdinglists/MaterialSettings.h"
#include "store/registration/RegistrationLists.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) return 2;
  lx::frame::Session session;
  session.terminalNumber = args[2].toInt();
  session.lockMode = 2;
  session.lockWait = 30;
  if (args[1] == "append-sintyaku") {
    lx::store::SintyakuRecord r;
    r.materialNumber = 2;
    r.placeRecord = 1;
    for (int i = 0; i < args[3].toInt(); ++i) {
      if (lx::store::AppendSintyakuList(session, r) != 0) {
        std::fprintf(stderr, "append %d failed\n", i);
        return 1;
      }
    }
    return 0;
  }
  if (args[1] == "save-extract") {
    lx::holdinglists::ExtractSettings s;
    for (int i = 0; i < args[3].toInt(); ++i) {
      s.entryMode = i % 2 == 0;
      s.priceBasis = (i + session.terminalNumber) % 4;
      s.budgetName = QString(i % 7 + 1, QChar(u'費'));
      const int rc = lx::holdinglists::SaveExtractSettings(session, s);
      if (rc != 0) {
        std::fprintf(stderr, "save %d failed: %d\n", i, rc);
        return 1;
      }
    }
    return 0;
  }
  if (args[1] != "save-settings") return 2;
  lx::holdinglists::CatalogueModes modes;
  QStringList loaded;
  lx::holdinglists::LoadCatalogueSettings(9, 4, modes, loaded);
  for (int i = 0; i < args[3].toInt(); ++i) {
    modes.simpleForm = i % 2 == 0;
    modes.priceBasis = (i + session.terminalNumber) % 4;
    const int rc = lx::holdinglists::SaveCatalogueSettings(session, modes, loaded);
    if (rc != 0) {
      std::fprintf(stderr, "save %d failed: %d\n", i, rc);
      return 1;
    }
  }
  return 0;
}
