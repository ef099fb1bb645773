#pragma once
// Small helpers for the lending store's binary record files: little-endian fields in a byte buffer,
// one record read or written in place at record number x size, and files created zero-filled.
//
// A record file that is missing is created whole before anything is written to it, exclusively: the zeros
// are written to a private file beside it that is then linked to the file's name, so when two terminals
// create the same file at once one of them wins and neither overwrites a record the other has written.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include "platform/DataFile.h"

namespace lx::store::lending {

inline qint8 GetI8(const QByteArray& b, int off) { return static_cast<qint8>(b.at(off)); }
inline quint8 GetU8(const QByteArray& b, int off) { return static_cast<quint8>(b.at(off)); }
inline qint16 GetI16(const QByteArray& b, int off) { return qFromLittleEndian<qint16>(b.constData() + off); }
inline qint32 GetI32(const QByteArray& b, int off) { return qFromLittleEndian<qint32>(b.constData() + off); }
inline qint64 GetI64(const QByteArray& b, int off) { return qFromLittleEndian<qint64>(b.constData() + off); }

inline void PutU8(QByteArray& b, int off, int v) { b[off] = static_cast<char>(static_cast<quint8>(v)); }
inline void PutI16(QByteArray& b, int off, int v) {
  qToLittleEndian<qint16>(static_cast<qint16>(v), b.data() + off);
}
inline void PutI32(QByteArray& b, int off, qint32 v) { qToLittleEndian<qint32>(v, b.data() + off); }
inline void PutI64(QByteArray& b, int off, qint64 v) { qToLittleEndian<qint64>(v, b.data() + off); }

// Creates `nativePath` holding `bytes` unless it exists. True when the file exists afterwards (made here or
// by someone else meanwhile); false when it could not be created.
bool CreateFileExclusive(const QString& nativePath, const QByteArray& bytes);
// The same for a file of `size` zero bytes.
inline bool CreateZeroFile(const QString& nativePath, qint64 size) {
  return CreateFileExclusive(nativePath, QByteArray(static_cast<qsizetype>(size), '\0'));
}

// Result of one record read or write in place.
enum class RecordIo { Done, CannotOpen, Short };

// Reads `size` bytes at `offset` into `out` (resized to what was read).
RecordIo ReadRecordAt(const QString& nativePath, qint64 offset, int size, QByteArray& out);
// Writes `bytes` at `offset` of an existing file.
RecordIo WriteRecordAt(const QString& nativePath, qint64 offset, const QByteArray& bytes);

// Opens the record file `suitePath` once for the reads and writes of one operation; a missing one is first
// created zero-filled with `size` bytes (its folder too when missing). 0 open; -1 it could not be created;
// -2 it cannot be opened.
int OpenRecordFile(const QString& suitePath, qint64 size, platform::DataFile& file);
// One record read or written in place in a file opened so.
RecordIo ReadRecord(const platform::DataFile& file, qint64 offset, int size, QByteArray& out);
RecordIo WriteRecord(const platform::DataFile& file, qint64 offset, const QByteArray& bytes);

// True when the native path names an existing regular file.
bool FileExists(const QString& nativePath);

}  // namespace lx::store::lending
