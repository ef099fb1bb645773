/*
 * Writes and reads signed 16, 32 and 64 bit integers byte by byte, lowest byte first, so the
 * result depends neither on the host's byte order nor on the pointer's alignment. The caller must
 * provide 2, 4 or 8 bytes; no length is checked.
 */
#pragma once
// Little-endian field access for the registration lists' records.
#include <QtGlobal>

namespace lx::store::le {

inline void Put16(char* p, qint16 v) {
  // Shifted as unsigned: -2 becomes 0xfffe and is stored as fe ff.
  const auto u = static_cast<quint16>(v);
  p[0] = static_cast<char>(u & 0xff);
  p[1] = static_cast<char>(u >> 8);
}
inline void Put32(char* p, qint32 v) {
  const auto u = static_cast<quint32>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
inline void Put64(char* p, qint64 v) {
  const auto u = static_cast<quint64>(v);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
inline qint16 Get16(const char* p) {
  return static_cast<qint16>(static_cast<quint16>(static_cast<quint8>(p[0])) |
                             static_cast<quint16>(static_cast<quint8>(p[1]) << 8));
}
inline qint32 Get32(const char* p) {
  // Each byte passes through quint8, since a signed char of 0x80 or more would otherwise spread
  // its sign over the higher bytes.
  quint32 u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<quint32>(static_cast<quint8>(p[i])) << (8 * i);
  return static_cast<qint32>(u);
}
inline qint64 Get64(const char* p) {
  quint64 u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<quint64>(static_cast<quint8>(p[i])) << (8 * i);
  return static_cast<qint64>(u);
}

}  // namespace lx::store::le
