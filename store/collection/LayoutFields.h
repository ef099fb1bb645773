#pragma once
// A record layout's integer fields as a table: each field's offset and the member that holds it, written
// little-endian at the member's own width (1, 2, 4 or 8 bytes). EncodeFields and DecodeFields walk the table,
// so that a layout names each of its fields once.
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <span>
#include <type_traits>
#include <variant>

#include "platform/LittleEndian.h"

namespace lx::store {

template <typename Record>
struct LayoutField {
  int offset;
  std::variant<quint8 Record::*, qint16 Record::*, qint32 Record::*, qint64 Record::*> member;
};

inline void PutField(char* p, quint8 v) { *p = static_cast<char>(v); }
inline void PutField(char* p, qint16 v) { platform::PutLe16(p, v); }
inline void PutField(char* p, qint32 v) { platform::PutLe32(p, v); }
inline void PutField(char* p, qint64 v) { platform::PutLe64(p, v); }

template <typename T>
T GetField(const char* p) {
  if constexpr (std::is_same_v<T, quint8>) return static_cast<quint8>(*p);
  else if constexpr (std::is_same_v<T, qint16>) return platform::GetLe16(p);
  else if constexpr (std::is_same_v<T, qint32>) return platform::GetLe32(p);
  else return platform::GetLe64(p);
}

template <typename Record>
void EncodeFields(char* p, const Record& r, std::span<const LayoutField<Record>> fields) {
  for (const LayoutField<Record>& f : fields) std::visit([&](auto m) { PutField(p + f.offset, r.*m); }, f.member);
}

template <typename Record>
void DecodeFields(const char* p, Record& r, std::span<const LayoutField<Record>> fields) {
  for (const LayoutField<Record>& f : fields)
    std::visit([&](auto m) { r.*m = GetField<std::remove_reference_t<decltype(r.*m)>>(p + f.offset); }, f.member);
}

// A whole record of `size` bytes (the bytes no field names are zero), and one read back.
template <typename Record, std::size_t N>
QByteArray EncodeRecord(qsizetype size, const Record& r, const LayoutField<Record> (&fields)[N]) {
  QByteArray b(size, '\0');
  EncodeFields<Record>(b.data(), r, fields);
  return b;
}
template <typename Record, std::size_t N>
Record DecodeRecord(const char* p, const LayoutField<Record> (&fields)[N]) {
  Record r;
  DecodeFields<Record>(p, r, fields);
  return r;
}

}  // namespace lx::store
