#pragma once
// A small collection on fresh temporary roots for the discarding tests: items written through the store's
// own writers, and byte helpers.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"

namespace lx::zhaiki::testing {

inline void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}
inline QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}
inline bool Exists(const QString& suitePath) { return QFile::exists(platform::MapPath(suitePath)); }
inline void PutLines(const QString& suitePath, const QStringList& lines) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::SaveTextLines(native, lines);
}

// Lock mode 3 with a lock folder, terminal 1.
inline frame::Session LockedSession() {
  frame::Session s;
  s.programCode = 104;
  s.lockMode = 3;
  s.lockWait = 5;
  s.terminalNumber = 1;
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

// The lending record of place (f, r): lent to a pupil (`lent`), with the reservation mark `mark`.
inline void PutKasi(int f, int r, int lent, int mark) {
  const QString path = store::lending::KasiFilePath(false, f);
  QByteArray bytes = Exists(path) ? Read(path) : QByteArray(1001 * store::lending::kKasiRecordSize, '\0');
  store::lending::KasiRecord k;
  k.lent = lent;
  k.mark = mark;
  k.userId = lent ? 1101210005 : 0;
  k.userKind = lent ? 1 : 0;
  bytes.replace(r * store::lending::kKasiRecordSize, store::lending::kKasiRecordSize, store::lending::EncodeKasiRecord(k));
  Put(path, bytes);
}

inline QString Basic(int n, const QString& title, const QString& cls) {
  return QStringLiteral(",$v%1,$T1%2,$A1作者,$P出版社,$b%3,$i9784000000000,$p2001,$$").arg(n).arg(title, cls);
}
inline QString Holding(int n, const QString& cls, const QString& extra = {}) {
  return QStringLiteral(",$v%1,$U0,$Y3,$b%2,$u2016.4.12,$c1200,$p2001%3,$$").arg(n).arg(cls, extra);
}

}  // namespace lx::zhaiki::testing
