#pragma once
// A small hand-built collection for the check and repair tests: place file 0 with one record per fault.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"

namespace lx::datamente::test {

inline void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}

inline QByteArray Read(const QString& suitePath) {
  QFile f(platform::MapPath(suitePath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A record file of 1000 zero records with `texts[r]` (units, CR LF added) at record r.
inline QByteArray RecordFile(int recordSize, const QList<QPair<int, QString>>& texts) {
  QByteArray file(1000 * recordSize, '\0');
  for (const auto& [r, text] : texts) {
    const QByteArray units = platform::ToUtf16Le(text + QStringLiteral("\r\n"));
    file.replace(r * recordSize, units.size(), units);
    file[(r + 1) * recordSize - 4] = '\r';
    file[(r + 1) * recordSize - 2] = '\n';
  }
  return file;
}

inline QByteArray Int32s(const QList<qint32>& values) {
  QByteArray b;
  for (qint32 v : values) {
    char d[4];
    platform::PutLe32(d, v);
    b.append(d, 4);
  }
  return b;
}

inline QByteArray EntryFile(const QList<QPair<int, store::ZentorySlot>>& entries) {
  QByteArray file = store::NewZentoryFile();
  for (const auto& [s, slot] : entries) file.replace(s * 8, 8, store::EncodeZentorySlot(slot));
  return file;
}

inline store::ZentorySlot Slot(int f, int r, quint8 state = 1, quint8 web = 0, quint8 webReg = 0) {
  store::ZentorySlot s;
  s.placeFile = static_cast<qint16>(f);
  s.placeRecord = static_cast<qint16>(r);
  s.state = state;
  s.webLevel = web;
  s.webRegistered = webReg;
  return s;
}

// Place file 0:
//   r0 1 fine            r1 number 0 (place entry 7)   r2 no stamp (number 3)   r3 discarded 4, slot kept
//   r4 5, slot elsewhere r5 2001, no entry file        r6 no number (place entry 66)
//   r7 number -5         r8 number 0, place entry past the short SENTORY file, holding record says 123
//   r9 blank             r10 no field at all
// Sentory0 is short (7 entries); Zentory0 holds the slots of 1, 3, 4 and 5.
inline void HandBuiltCollection() {
  Put("\\LXBASEDAT\\Ebase", [] {
    QByteArray e(128, '\0');
    e[0] = 9;
    return e;
  }());
  Put("\\LXBASEDAT\\ZBDATA\\BSYOSI0",
      RecordFile(4096, {{0, "0000/0000,$v1,$T1本一,$$"},
                        {1, "0000/0001,$v0,$T1番号ゼロ,$$"},
                        {2, ",$v3,$T1スタンプなし,$$"},
                        {3, "0000/0003,$v4,$T1廃棄,$U9,$$"},
                        {4, "0000/0004,$v5,$T1よそ,$$"},
                        {5, "0000/0005,$v2001,$T1エントリーなし,$$"},
                        {6, "0000/0006,$T1番号なし,$$"},
                        {7, "0000/0007,$v-5,$T1負,$$"},
                        {8, "0000/0008,$v0,$T1個別から,$$"},
                        {10, "0000/0010 abc"}}));
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0",
      RecordFile(1024, {{0, "0000/0000,$v1,$b913,$$"},
                        {2, ",$v3,$b913,$$"},
                        {4, "0000/0004,$v5,$U1,$b913,$$"},
                        {6, "0000/0006,$T番号なし,$b913,$$"},
                        {8, "0000/0008,$v123,$b913,$$"}}));
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", Int32s({1, 7, 3, 4, 5, 2001, 66}));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0",
      EntryFile({{0, Slot(0, 0)}, {2, Slot(0, 2)}, {3, Slot(0, 3)}, {4, Slot(0, 9, 2, 20, 1)}}));
}

}  // namespace lx::datamente::test
