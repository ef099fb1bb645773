// The account states of the my-page dialog: a user folder of 200 pupils (or the count given), each with a
// user file and a my page, and the state of every row as the dialog reads it when the folder is chosen
// (ReadAccountState). Pages written now carry the password's state beside its hash; pages of the earlier
// form (the hash alone) are told by verifying the hash, timed on a few rows and given per folder.
//
//   build/bin/mypage_bench [pupils, default 200]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/MypageFile.h"
#include "store/users/PasswordHash.h"
#include "store/users/UserPaths.h"

namespace users = lx::store::users;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pupils = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
  lx::platform::TestRoots roots;
  std::vector<users::MypageRow> rows;
  for (int i = 0; i < pupils; ++i) {
    users::MypageRow r;
    r.userId = QStringLiteral("10121%1").arg(i, 5, 10, QLatin1Char('0'));
    r.accountName = QStringLiteral("pupil%1").arg(i);
    r.selected = true;
    rows.push_back(r);
    QDir().mkpath(lx::platform::MapPath(users::UserFolderPath(QStringLiteral("S21"))));
    QFile f(lx::platform::MapPath(users::UserFilePathIn(QStringLiteral("S21"), r.userId)));
    f.open(QIODevice::WriteOnly);
    f.write("0,1\r\n1," + r.userId.toLatin1() + "\r\n3,1\r\n");
  }
  QElapsedTimer t;
  t.start();
  users::CreateMypageAccounts(rows, QStringLiteral("S21"), [] { return true; });
  std::printf("mypage_bench: %d accounts created in %.1f s (one hash each)\n", pupils, t.elapsed() / 1000.0);
  // Half of the pupils have set passwords of their own.
  for (int i = 0; i < pupils; i += 2) {
    const QString path = users::MypageFilePath(rows[i].accountName, rows[i].userId);
    QStringList lines;
    users::LoadMypageFile(path, lines);
    lines[1] = QStringLiteral("1,") + rows[i].userId + QLatin1Char(',') + rows[i].accountName + QLatin1Char(',') +
               users::HashMypagePassword(QStringLiteral("own%1").arg(i), rows[i].accountName);
    users::SaveMypage(path, lines);
  }
  t.start();
  int initial = 0;
  for (const users::MypageRow& r : rows) initial += users::ReadAccountState(r.userId, r.accountName) == 0 ? 1 : 0;
  const double marked = static_cast<double>(t.nsecsElapsed()) / 1e6;
  std::printf("states of %d rows (%d initial) from the recorded state: %.1f ms (%.3f ms a row)\n", pupils, initial,
              marked, marked / pupils);

  // The earlier form: the same pages with the hash alone, verified row by row.
  const int sample = std::min(pupils, 10);
  for (int i = 0; i < sample; ++i) {
    const QString path = users::MypageFilePath(rows[i].accountName, rows[i].userId);
    QStringList lines;
    users::LoadMypageFile(path, lines);
    lines[1] = QStringLiteral("1,") + rows[i].userId + QLatin1Char(',') + rows[i].accountName + QLatin1Char(',') +
               users::HashPassword(rows[i].accountName);
    users::SaveMypage(path, lines);
  }
  t.start();
  for (int i = 0; i < sample; ++i) users::ReadAccountState(rows[i].userId, rows[i].accountName);
  const double perRow = static_cast<double>(t.nsecsElapsed()) / 1e6 / sample;
  std::printf("pages of the earlier form (hash verified): %.1f ms a row, %.1f s for %d rows\n", perRow,
              perRow * pupils / 1000.0, pupils);
  return 0;
}
