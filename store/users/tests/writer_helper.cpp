// Test helper: one terminal writing shared files in a loop, as the concurrency and crash tests need it.
//   store_writer_helper <kind> <terminal> <count> [<go file>]
// kind: sysenv   the system settings: its own record types (20 + terminal, 40 + terminal, a long one)
//       tanmatu  the terminal settings of the PC: its own codes (60 + terminal, 80 + terminal)
//       user     user files: a new pupil created exclusively, then rewritten, each under the user's lock
//       index    the user index: pupils of one family name, so every terminal writes the same index file
//       lines    pupil 1005170001's file: a line of its own code (100 + the loop number) added in place
//       account  the same file: the my-page account line put in and taken out again (DeleteMypageLines)
// count 0 runs until the process is killed. Waits for the go file when given. Lock mode 1 (3 for users).
// The data and local roots come from LX_DATA_ROOT and LX_LOCAL_ROOT. Exit 0, or 1 when a write failed.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "frame/HaitaLock.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/MypageFile.h"
#include "store/users/UserFile.h"
#include "store/users/UserIndex.h"
#include "store/users/UserPaths.h"

namespace {

using namespace lx;

QString Value(int i) { return QString::number(i); }

QString Pupil(int terminal, int i) { return QStringLiteral("100517%1%2").arg(terminal).arg(i % 1000, 3, 10, QLatin1Char('0')); }

int Write(const QString& kind, frame::Session& s, int terminal, int i) {
  if (kind == QLatin1String("sysenv")) {
    const QString pad = QString(4000, QLatin1Char('x'));
    const QMap<int, QStringList> before{{20 + terminal, {Value(i - 1)}}, {40 + terminal, {pad + Value(i - 1)}}};
    const QMap<int, QStringList> after{{20 + terminal, {Value(i)}}, {40 + terminal, {pad + Value(i)}}};
    return frame::SaveSystemSettings(s, before, after);
  }
  if (kind == QLatin1String("tanmatu")) {
    const QMap<int, QStringList> before{{60 + terminal, {Value(i - 1)}}, {80 + terminal, {Value(-i + 1)}}};
    const QMap<int, QStringList> after{{60 + terminal, {Value(i)}}, {80 + terminal, {Value(-i)}}};
    return frame::SaveTanmatuSettings(s, before, after);
  }
  if (kind == QLatin1String("user")) {
    store::users::NewUser u;
    u.id = Pupil(terminal, i);
    u.grade = QStringLiteral("1");
    u.className = Value(terminal);
    u.seat = Value(i % 40);
    u.name = QStringLiteral("山田　") + QString(200, QChar(0x592A)) + Value(i);
    u.nameAsTyped = u.name;
    const QString path = store::users::UserFilePathOfId(u.id);
    frame::ScopedHaitaLock lock(s, u.id, frame::kLockAutomatic);
    if (!lock.held()) return -999;
    const QStringList lines = store::users::NewUserLines(u);
    const int made = platform::CreateFileExclusive(platform::MapPath(path), platform::EncodeLines(lines));
    if (made == 1) return store::users::SaveUserFile(path, lines);  // the operator's update of a known user
    return made;
  }
  if (kind == QLatin1String("lines"))
    return store::users::UpdateUserFileLines(s, QStringLiteral("1005170001"), {{100 + i, Value(terminal)}});
  if (kind == QLatin1String("account")) {
    const int put = store::users::UpdateUserFileLines(s, QStringLiteral("1005170001"), {{81, QStringLiteral("acc")}});
    return put != 0 ? put : store::users::DeleteMypageLines(s, store::users::UserFilePathOfId(QStringLiteral("1005170001")));
  }
  if (kind == QLatin1String("index")) {
    const QString name = QStringLiteral("山田　%1郎").arg(terminal * 100000 + i);
    const int r = store::users::UpdateUserIndex(1, name, Pupil(terminal, i), &s);
    return r == store::users::kIndexWriteFailed || r == store::users::kIndexLockRefused ? r : 0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) return 2;
  const QString kind = args[1];
  const int terminal = args[2].toInt();
  const int count = args[3].toInt();
  if (args.size() > 4)
    for (int i = 0; i < 5000 && !QFile::exists(args[4]); ++i) platform::Sleep(2);
  frame::Session s;
  s.programCode = 999;
  s.lockMode = kind == QLatin1String("user") || kind == QLatin1String("lines") || kind == QLatin1String("account") ? 3 : 1;
  s.lockWait = 30;
  s.terminalNumber = terminal;
  platform::MakeFolders(platform::MapPath(store::users::UserFolderPath(QStringLiteral("S17"))));
  int failed = 0;
  for (int i = 1; count == 0 || i <= count; ++i)
    if (Write(kind, s, terminal, i) != 0) ++failed;
  return failed ? 1 : 0;
}
