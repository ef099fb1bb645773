#pragma once
// Cutting CP932 text to a byte count without splitting a double-byte character: the fixed-width fields of the
// hand-off records and the byte limits of list lines (platform::ToCp932 for the encoding).
#include <QByteArray>
#include <QString>

#include "platform/CodePage.h"

namespace lx::barcodes {

// The longest leading part of CP932 bytes that fits into `maxBytes` without splitting a double-byte
// character (a lead byte 0x81-0x9F or 0xE0-0xFC takes the byte after it along).
QByteArray Cp932Cut(const QByteArray& bytes, int maxBytes);
// The text encoded in CP932 and cut so (Cp932Cut).
inline QByteArray ToCp932Cut(const QString& text, int maxBytes) { return Cp932Cut(platform::ToCp932(text), maxBytes); }
// The longest leading part of the text whose CP932 bytes fit into `maxBytes`.
inline QString Cp932Left(const QString& text, int maxBytes) { return platform::FromCp932(ToCp932Cut(text, maxBytes)); }

}  // namespace lx::barcodes
