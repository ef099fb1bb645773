/*
 * Maps the file and follows it from the ELF header to the program headers, the dynamic entries and
 * last the strings. Places taken from the file are checked against its size before they are read.
 * The names are filled in only after the last check that can fail, so a false return leaves them
 * empty.
 */
#include "platform/ElfNames.h"

#include <QFile>

#include <cstring>

#include "platform/LittleEndian.h"

namespace lx::platform {

namespace {

constexpr quint32 kLoad = 1, kDynamic = 2;           // program header types
constexpr qint64 kNeeded = 1, kStrtab = 5, kSoname = 14;  // dynamic entry tags

struct Segment {
  quint64 type = 0, offset = 0, address = 0, size = 0;
};

}  // namespace

bool ReadElfNames(const QString& nativePath, ElfNames& names) {
  names = ElfNames{};
  QFile file(nativePath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  // The 64 bytes cover the whole ELF header, so the fixed offsets read below lie inside the map.
  const uchar* mapped = size >= 64 ? file.map(0, size) : nullptr;
  if (!mapped) return false;
  const char* b = reinterpret_cast<const char*>(mapped);
  const auto u64 = [b](quint64 at) { return static_cast<quint64>(GetLe64(b + at)); };
  // Subtracts because at + length could wrap: in a file of 100 bytes, 10 bytes at 90 fit and 11 do
  // not.
  const auto fits = [size](quint64 at, quint64 length) {
    return at <= static_cast<quint64>(size) && length <= static_cast<quint64>(size) - at;
  };
  if (b[0] != 0x7f || b[1] != 'E' || b[2] != 'L' || b[3] != 'F' || b[4] != 2 || b[5] != 1) return false;
  const quint64 phoff = u64(0x20);
  const quint64 phentsize = static_cast<quint16>(GetLe16(b + 0x36));
  const quint64 phnum = static_cast<quint16>(GetLe16(b + 0x38));
  if (phentsize < 0x38 || !fits(phoff, phentsize * phnum)) return false;
  QList<Segment> loads;
  Segment dynamic;
  for (quint64 i = 0; i < phnum; ++i) {
    const quint64 at = phoff + i * phentsize;
    const Segment s{static_cast<quint32>(GetLe32(b + at)), u64(at + 0x08), u64(at + 0x10), u64(at + 0x20)};
    if (s.type == kLoad) loads << s;
    if (s.type == kDynamic) dynamic = s;
  }
  if (dynamic.type != kDynamic || !fits(dynamic.offset, dynamic.size)) return false;
  // The string table is named by its address: the loaded segment that holds it gives its place in the file.
  quint64 strtab = 0;
  bool found = false;
  // Kept as string table offsets until the loop ends, since the table's own entry may come after
  // them.
  QList<quint64> needed;
  qint64 soname = -1;
  for (quint64 at = dynamic.offset; at + 16 <= dynamic.offset + dynamic.size; at += 16) {
    const qint64 tag = GetLe64(b + at);
    const quint64 value = u64(at + 8);
    if (tag == 0) break;
    if (tag == kNeeded) needed << value;
    if (tag == kSoname) soname = static_cast<qint64>(value);
    if (tag == kStrtab) {
      // Address 0x1400 in a segment loaded at 0x1000 from file offset 0x200 gives file offset
      // 0x600.
      for (const Segment& s : loads)
        if (value >= s.address && value - s.address < s.size) strtab = value - s.address + s.offset, found = true;
    }
  }
  if (!found) return false;
  const auto text = [&](quint64 offset) {
    const quint64 at = strtab + offset;
    if (!fits(at, 1)) return QString();
    const char* start = b + at;
    // A name with no NUL before the end of the file becomes an empty text.
    const void* end = memchr(start, 0, static_cast<size_t>(static_cast<quint64>(size) - at));
    return end ? QString::fromLatin1(start, static_cast<const char*>(end) - start) : QString();
  };
  if (soname >= 0) names.soname = text(static_cast<quint64>(soname));
  for (quint64 n : needed) names.needed << text(n);
  return true;
}

}  // namespace lx::platform
