// A second terminal for the diary tests.
//   dialy_helper saturday <terminal> <count>   saves the Saturday switch (key 16) many times
//   dialy_helper counter <terminal> <count>    saves the counter's lending conditions many times
//   dialy_helper correct <terminal> <count>    corrects the diary record of 2016/12/01 many times
#include <QCoreApplication>

#include <cstdio>

#include "C_dialy.h"
#include "store/lending/Kasienv.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.042 2016/08/04";

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) return 2;
  lx::frame::Session session;
  session.terminalNumber = args[2].toInt();
  session.lockMode = 3;
  session.lockWait = 30;
  const int count = args[3].toInt();
  for (int i = 0; i < count; ++i) {
    int rc = 0;
    if (args[1] == "saturday") {
      rc = lx::dialy::SaveSaturdayOpenSetting(session, i % 2 == 0);
    } else if (args[1] == "counter") {
      lx::store::lending::KasienvSettings s;
      lx::store::lending::KasienvChoices c;
      lx::store::lending::LoadKasienvSettings(s, c);
      c.text[1] = QStringLiteral("%1 冊").arg(1 + i % 9);
      rc = lx::store::lending::SaveKasienvSettings(session, c, 15);
    } else if (args[1] == "correct") {
      rc = lx::dialy::SaveDiaryFromList(session, QStringLiteral("20161201"), {QStringLiteral("訂正 %1").arg(i)});
    } else {
      return 2;
    }
    if (rc != 0) {
      std::fprintf(stderr, "%s %d failed: %d\n", argv[1], i, rc);
      return 1;
    }
  }
  return 0;
}
