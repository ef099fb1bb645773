/*
 * Cuts encoded text on character borders by walking it from the front: with a limit of 3, two
 * double-byte characters leave 2 bytes.
 */
#include "barcodes/Cp932Cut.h"

#include <algorithm>

namespace lx::barcodes {

QByteArray Cp932Cut(const QByteArray& bytes, int maxBytes) {
  if (maxBytes <= 0) return {};
  qsizetype i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const qsizetype len = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    if (i + len > maxBytes) break;
    i += len;
  }
  // A lead byte at the very end still counts two, so i can pass the size and is clamped.
  return bytes.left(std::min(i, bytes.size()));
}

}  // namespace lx::barcodes
