#pragma once
// Code pages of the suite's files and of outside services.
//   CP932     the Windows Shift-JIS of the settings and list files (not glibc's JIS "SHIFT_JIS": 〜 ∥ － ¬ differ)
//   EUC-JP    as Windows code page 20932 (glibc's EUC-JP-MS)
//   UTF-16LE  the lending history and the record texts
// Characters a code page cannot hold become "?". Text is always converted whole, never cut inside a
// character.
#include <QByteArray>
#include <QString>

namespace lx::platform {

enum class Encoding { Cp932, EucJp, Utf8, Utf16Le };

// Encodes text; characters the code page cannot hold become '?'. *lossy tells whether that happened.
QByteArray Encode(const QString& text, Encoding enc, bool* lossy = nullptr);
// Decodes bytes; byte sequences that are not valid become U+FFFD.
QString Decode(const QByteArray& bytes, Encoding enc);

inline QByteArray ToCp932(const QString& text, bool* lossy = nullptr) { return Encode(text, Encoding::Cp932, lossy); }
inline QString FromCp932(const QByteArray& bytes) { return Decode(bytes, Encoding::Cp932); }
inline QByteArray ToEucJp(const QString& text, bool* lossy = nullptr) { return Encode(text, Encoding::EucJp, lossy); }
inline QString FromEucJp(const QByteArray& bytes) { return Decode(bytes, Encoding::EucJp); }
QByteArray ToUtf16Le(const QString& text);
QString FromUtf16Le(const QByteArray& bytes);

// Byte-order mark at the start of a file: UTF-8 (EF BB BF), UTF-16LE (FF FE), UTF-16BE (FE FF).
enum class Bom { None, Utf8, Utf16Le, Utf16Be };
Bom DetectBom(const QByteArray& bytes);
// Decodes a settings or list file: the BOM chooses the encoding, otherwise `fallback` (CP932).
QString DecodeWithBom(const QByteArray& bytes, Encoding fallback = Encoding::Cp932);

// The number of bytes `text` takes in CP932 (a full-width character 2, a half-width one 1).
int Cp932Length(const QString& text);

}  // namespace lx::platform
