#pragma once
// Searching CP932 bytes for a text without decoding them (the index search's word files).
#include <QByteArray>
#include <QString>

namespace lx::platform {

// The CP932 bytes of `text` for a search of CP932 bytes, when every character of `text` has one byte form
// only: then wherever bytes decode to a text that holds `text`, they hold these bytes. False for a character
// CP932 holds twice (the NEC and IBM rows, the symbols of row 0x81 repeated there), one it cannot hold, and
// U+FFFD (what bytes that start no character decode to). CR and LF are never the second byte of a character,
// so the lines of CP932 bytes decode one by one as they do in the whole text.
bool Cp932OneForm(const QString& text, QByteArray* bytes);

}  // namespace lx::platform
