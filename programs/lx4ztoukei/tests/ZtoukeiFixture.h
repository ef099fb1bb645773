/*
 * Builds collection files byte by byte, so that tests can hold damaged or out-of-range values.
 * ZBytes makes one 20-byte little-endian record, ZtoukeiFile joins and pads them, and SyosiFile
 * sets texts into slots of equal size. Put then writes the bytes at a mapped suite path, after the
 * test has created its TestRoots.
 */
#pragma once
// Hand-built collection files for the collection statistics tests.
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"

namespace lx::ztoukei::testing {

inline void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(platform::WriteFileAtomic(native, bytes));
}

inline QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}

inline QByteArray Crlf(const QStringList& lines) {
  QByteArray b;
  for (const QString& l : lines) b += platform::ToCp932(l) + "\r\n";
  return b;
}

// One statistics record, bytes as stored (signed values allowed where the file may hold them).
struct Z {
  qint32 number;
  qint16 year;
  int month;
  int cls;
  int cost;
  int kind = 1;
  int state = 0;
  qint16 pubYear = 0;
};
inline QByteArray ZBytes(const Z& z) {
  QByteArray b(20, '\0');
  qToLittleEndian<qint32>(z.number, b.data());
  qToLittleEndian<qint16>(z.pubYear, b.data() + 4);
  qToLittleEndian<qint16>(z.year, b.data() + 6);
  // The cast keeps the low byte, so -1 is stored as 0xFF.
  b[8] = char(z.month);
  b[10] = char(z.kind);
  b[11] = char(z.cls);
  b[15] = char(z.cost);
  b[17] = char(z.state);
  return b;
}
inline QByteArray ZtoukeiFile(const QList<Z>& records, int total = 1000) {
  QByteArray b;
  for (const Z& z : records) b += ZBytes(z);
  // `total` must not be below the number of records.
  b += QByteArray((total - records.size()) * 20, '\0');
  return b;
}

// Record files of 1000 records (`size` bytes each): UTF-16LE text, zero units after it.
inline QByteArray SyosiFile(const QStringList& texts, int size) {
  QByteArray b(1000 * size, '\0');
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QByteArray t = platform::ToUtf16Le(texts[i]);
    // Replacing equal lengths keeps later slots in place; a text longer than `size` would run into
    // the next one.
    b.replace(int(i * size), t.size(), t);
  }
  return b;
}
inline QString Stamp(int f, int r) {
  return QString::number(f).rightJustified(4, u'0') + u'/' + QString::number(r).rightJustified(4, u'0');
}

}  // namespace lx::ztoukei::testing
