// What the shared writes and the web answers cost: taking and giving back a lock, saving a settings file
// by its changed lines, creating user files exclusively, and reading hostile web answers of 2 MB.
//   build/bin/shared_writes_bench
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

#include "frame/HaitaLock.h"
#include "frame/SystemSettings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

using namespace lx;

namespace {

// Events per second from a count and whole milliseconds: 5000 in 250 ms gives 20,000. A loop that
// ends within its first millisecond gives 0 instead of a division by zero.
double PerSecond(int n, qint64 ms) { return ms > 0 ? 1000.0 * n / static_cast<double>(ms) : 0; }

}  // namespace

// One timer serves the four measurements in turn. It starts anew after each one's setup, so making
// folders and test data is not counted.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::TestRoots roots;
  QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
  QDir().mkpath(roots.data() + "/LXBASEGYO/LXI");
  QDir().mkpath(roots.data() + "/LXBASEGYO/KASIDASI/S17");
  // Lock mode 3 takes every lock, so the lock loop and the user loop pay for real ones.
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 5;
  s.terminalNumber = 1;

  QElapsedTimer t;
  const int locks = 5000;
  t.start();
  // One round is a pair of calls on the same lock, so the printed rate counts pairs: 5000 rounds
  // make 10,000 calls.
  for (int i = 0; i < locks; ++i) {
    frame::AcquireHaitaLock(s, QStringLiteral("kasiinfo2026"), 1, 1);
    frame::AcquireHaitaLock(s, QStringLiteral("kasiinfo2026"), 1, 9);
  }
  std::printf("lock taken and released      %8.0f /s\n", PerSecond(locks, t.elapsed()));

  QStringList lines;
  for (int type = 0; type < 100; ++type) lines << QStringLiteral("%1,%2,").arg(type).arg(type * 7);
  platform::SaveTextLines(frame::kSystemSettingsPath, lines);
  const int saves = 2000;
  t.start();
  // From the second round on, the old value passed is the one the round before saved (round 2
  // turns 1 into 2), so there is a changed line to write each time.
  for (int i = 1; i <= saves; ++i)
    frame::SaveSystemSettings(s, {{50, {QString::number(i - 1)}}}, {{50, {QString::number(i)}}});
  std::printf("settings save (100 lines)    %8.0f /s\n", PerSecond(saves, t.elapsed()));

  const int users = 2000;
  t.start();
  for (int i = 0; i < users; ++i) {
    store::users::NewUser u;
    // The padded counter gives each user an id of its own (7 becomes 1005170007), as exclusive
    // creation needs a name not yet taken.
    u.id = QStringLiteral("100517%1").arg(i, 4, 10, QLatin1Char('0'));
    u.name = QStringLiteral("山田　太郎");
    // Held to the end of the loop body, so the file is created under the lock and the rate
    // includes taking it and giving it back.
    frame::ScopedHaitaLock lock(s, u.id, frame::kLockAutomatic);
    platform::CreateFileExclusive(platform::MapPath(store::users::UserFilePathOfId(u.id)),
                                  platform::EncodeLines(store::users::NewUserLines(u)));
  }
  std::printf("user file created (locked)   %8.0f /s\n", PerSecond(users, t.elapsed()));

  platform::HttpSession http;
  weblookup::WebLookup web(http, s);
  // Each text is built in memory from one short piece, about two million characters in all (12 ×
  // 175,000 = 2,100,000 for the first). Unpaired tags in such numbers show up a search that runs
  // on to the end of the text for each of them.
  const struct {
    const char* name;
    QString answer;
  } answers[] = {
      {"2 MB of <recordData>", QStringLiteral("<recordData>").repeated(175000)},
      {"2 MB of </recordData>", QStringLiteral("</recordData>").repeated(160000)},
      {"2 MB of dropped records", QStringLiteral("<recordData>rdfs:label=DAISY</recordData>").repeated(50000)},
      {"2 MB of entities", QStringLiteral("&lt;&gt;&quot;&amp;").repeated(105000)},
      {"2 MB of tags", QStringLiteral("<strong></strong><span></span>").repeated(70000)},
  };
  std::printf("%-28s %8s %8s %8s\n", "answer", "entities", "records", "tags");
  for (const auto& a : answers) {
    t.start();
    const QString decoded = weblookup::WebLookup::DecodeXmlEntities(a.answer);
    // Reading the time and starting again in one call keeps the three steps apart. The split works
    // on the decoded text, the strip on the raw answer.
    const qint64 decode = t.restart();
    web.SplitSruRecords(decoded);
    const qint64 split = t.restart();
    weblookup::StripHtmlTokens(a.answer);
    const qint64 strip = t.elapsed();
    std::printf("%-28s %5lld ms %5lld ms %5lld ms\n", a.name, static_cast<long long>(decode),
                static_cast<long long>(split), static_cast<long long>(strip));
  }
  return 0;
}
