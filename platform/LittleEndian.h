/*
 * Stores and loads signed integers lowest byte first, whatever the host's byte order or the
 * alignment of `p`. The caller provides the 2, 4 or 8 bytes at `p`.
 */
#pragma once
// Little-endian fields of the binary record files, read and written byte by byte at a position.
#include <QtGlobal>

namespace lx::platform {

// -2 becomes 0xFFFE and is stored as FE FF.
inline void PutLe16(char* p, qint16 v) {
  const auto u = static_cast<quint16>(v);
  p[0] = static_cast<char>(u & 0xff);
  p[1] = static_cast<char>(u >> 8);
}
inline void PutLe32(char* p, qint32 v) {
  const auto u = static_cast<quint32>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
inline void PutLe64(char* p, qint64 v) {
  const auto u = static_cast<quint64>(v);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
inline qint16 GetLe16(const char* p) {
  // Through quint8 first: where char is signed, a byte FE would otherwise widen with its sign and
  // overwrite the high byte.
  return static_cast<qint16>(static_cast<quint16>(static_cast<quint8>(p[0]))
                             | static_cast<quint16>(static_cast<quint8>(p[1]) << 8));
}
inline qint32 GetLe32(const char* p) {
  quint32 u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<quint32>(static_cast<quint8>(p[i])) << (8 * i);
  return static_cast<qint32>(u);
}
inline qint64 GetLe64(const char* p) {
  quint64 u = 0;
  // Widened before the shift, since shifts reach 56 bits.
  for (int i = 0; i < 8; ++i) u |= static_cast<quint64>(static_cast<quint8>(p[i])) << (8 * i);
  return static_cast<qint64>(u);
}

}  // namespace lx::platform
