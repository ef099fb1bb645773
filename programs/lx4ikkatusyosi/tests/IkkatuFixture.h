#pragma once
// A small collection on fresh temporary roots for the batch correction tests: materials registered through
// the store's own writers, code tables, and byte helpers.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace lx::ikkatu::testing {

inline void PutLines(const QString& suitePath, const QStringList& lines) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::SaveTextLines(native, lines);
}
inline QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}
inline QStringList Lines(const QString& suitePath) {
  QStringList l;
  platform::LoadTextLines(suitePath, l);
  return l;
}

// Lock mode 3 with a lock folder, the main terminal.
inline frame::Session LockedSession(int terminal = 0) {
  frame::Session s;
  s.programCode = 107;
  s.lockMode = 3;
  s.lockWait = 5;
  s.terminalNumber = terminal;
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  return s;
}

// Registers material n at place (f, r) with the two texts.
inline void AddItem(frame::Session& s, int n, int f, int r, const QString& basic, const QString& holding) {
  store::CreateZentoryFile(store::ZentoryPath(store::EntryFileOf(n)));
  store::ZentoryWrite w;
  w.placeFile = static_cast<qint16>(f);
  w.placeRecord = static_cast<qint16>(r);
  store::WriteZentorySlot(s, n, w);
  store::WriteSentorySlot(s, f, r, n);
  store::WriteBsyosiRecord(s, f, r, basic);
  store::WriteLsyosiRecord(s, f, r, holding);
}

inline QString Basic(int n, const QString& title, const QString& cls = QStringLiteral("913.6")) {
  return QStringLiteral(",$v%1,$T1%2,$A1作者,$P出版社,$b%3,$i9784000000000,$p2001,$C1200,$$").arg(n).arg(title, cls);
}
inline QString Holding(int n, const QString& extra = {}) {
  return QStringLiteral(",$v%1,$q1:図書,$b913.6,$M2:丸善,$w10,$E8,$c1080,$d1166,$Y3:図書費,$u2016.4.12,$y1:購入%2,$$")
      .arg(n)
      .arg(extra);
}

// The stored texts of a material's records (place stamp removed).
inline QString StoredBasic(int f, int r) {
  QString u;
  store::ReadBsyosiRecord(f, r, u);
  u = u.mid(u.indexOf(u','));
  if (u.endsWith(QStringLiteral("\r\n"))) u.chop(2);
  return u;
}
inline QString StoredHolding(int f, int r) {
  QString u;
  store::ReadLsyosiRecord(f, r, u);
  u = u.mid(u.indexOf(u','));
  if (u.endsWith(QStringLiteral("\r\n"))) u.chop(2);
  return u;
}

// The code tables the programs load.
inline void PutCodeTables() {
  PutLines(QStringLiteral("\\LXBASEGYO\\LXI\\MISE.csv"),
           {QStringLiteral("1,紀伊國屋,5,1,0"), QStringLiteral("2,丸善,10,2,1"), QStringLiteral("3,三省堂,15,1,1")});
  PutLines(QStringLiteral("\\LXBASEGYO\\LXI\\HIMOKU.csv"), {QStringLiteral("1,公費"), QStringLiteral("2,PTA費"), QStringLiteral("3,図書費")});
}

}  // namespace lx::ikkatu::testing
