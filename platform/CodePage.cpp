#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace lx::platform {
namespace {

const char* IconvName(Encoding enc) {
  switch (enc) {
    case Encoding::Cp932: return "CP932";
    case Encoding::EucJp: return "EUC-JP-MS";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16Le: return "UTF-16LE";
  }
  return "UTF-8";
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Back to the initial shift state (a converter is reused for every text of its thread).
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
  // One conversion step; returns false on an invalid or unconvertible sequence at *in.
  bool Convert(const char*& in, size_t& inLeft, QByteArray& out) {
    char buf[4096];
    while (inLeft > 0) {
      char* o = buf;
      size_t oLeft = sizeof buf;
      size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &o, &oLeft);
      out.append(buf, static_cast<qsizetype>(o - buf));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return false;
      }
    }
    char* o = buf;
    size_t oLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &o, &oLeft);
    out.append(buf, static_cast<qsizetype>(o - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

// The converters of this thread, opened once each (opening one costs far more than converting a line).
Iconv& Converter(Encoding enc, bool toUnicode) {
  thread_local std::unique_ptr<Iconv> converters[2][4];
  const int e = static_cast<int>(enc) & 3;
  std::unique_ptr<Iconv>& cv = converters[toUnicode ? 1 : 0][e];
  if (!cv) cv = toUnicode ? std::make_unique<Iconv>("UTF-16LE", IconvName(enc)) : std::make_unique<Iconv>(IconvName(enc), "UTF-16LE");
  cv->Reset();
  return *cv;
}

bool IsAscii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}
bool IsAscii(const QByteArray& bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

QByteArray ToUtf16Le(const QString& text) {
  QByteArray out;
  out.resize(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    out[2 * i] = static_cast<char>(u & 0xff);
    out[2 * i + 1] = static_cast<char>(u >> 8);
  }
  return out;
}

QString FromUtf16Le(const QByteArray& bytes) {
  QString out;
  out.resize(bytes.size() / 2);
  for (qsizetype i = 0; i < out.size(); ++i) {
    const auto lo = static_cast<unsigned char>(bytes[2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
    out[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
  }
  return out;
}

QByteArray Encode(const QString& text, Encoding enc, bool* lossy) {
  if (lossy) *lossy = false;
  if (enc == Encoding::Utf16Le) return ToUtf16Le(text);
  if (enc == Encoding::Utf8) return text.toUtf8();
  if (IsAscii(text)) return text.toLatin1();  // both code pages hold ASCII as it stands
  Iconv& cv = Converter(enc, false);
  QByteArray out;
  if (!cv.ok()) return out;
  const QByteArray src = ToUtf16Le(text);
  // Convert character by character only where a character cannot be held, so the common case is one call.
  const char* in = src.constData();
  size_t left = static_cast<size_t>(src.size());
  while (left > 0) {
    if (cv.Convert(in, left, out)) break;
    // *in is the character that failed: one unit, or two for a surrogate pair.
    out.append('?');
    if (lossy) *lossy = true;
    const auto lo = static_cast<unsigned char>(in[0]);
    const auto hi = static_cast<unsigned char>(in[1]);
    const char16_t u = static_cast<char16_t>(lo | (hi << 8));
    size_t skip = 2;
    if (QChar::isHighSurrogate(u) && left >= 4) skip = 4;
    in += skip;
    left -= skip;
  }
  return out;
}

QString Decode(const QByteArray& bytes, Encoding enc) {
  if (enc == Encoding::Utf16Le) return FromUtf16Le(bytes);
  if (enc == Encoding::Utf8) return QString::fromUtf8(bytes);
  if (IsAscii(bytes)) return QString::fromLatin1(bytes);
  Iconv& cv = Converter(enc, true);
  if (!cv.ok()) return {};
  QByteArray out;
  const char* in = bytes.constData();
  size_t left = static_cast<size_t>(bytes.size());
  while (left > 0) {
    if (cv.Convert(in, left, out)) break;
    out.append("\xfd\xff", 2);  // U+FFFD for a byte that starts no valid character
    ++in;
    --left;
  }
  return FromUtf16Le(out);
}

Bom DetectBom(const QByteArray& b) {
  if (b.startsWith("\xEF\xBB\xBF")) return Bom::Utf8;
  if (b.startsWith("\xFF\xFE")) return Bom::Utf16Le;
  if (b.startsWith("\xFE\xFF")) return Bom::Utf16Be;
  return Bom::None;
}

QString DecodeWithBom(const QByteArray& bytes, Encoding fallback) {
  switch (DetectBom(bytes)) {
    case Bom::Utf8: return QString::fromUtf8(bytes.mid(3));
    case Bom::Utf16Le: return FromUtf16Le(bytes.mid(2));
    case Bom::Utf16Be: {
      QByteArray sw = bytes.mid(2);
      for (qsizetype i = 0; i + 1 < sw.size(); i += 2) std::swap(sw[i], sw[i + 1]);
      return FromUtf16Le(sw);
    }
    case Bom::None: break;
  }
  return Decode(bytes, fallback);
}

int Cp932Length(const QString& text) { return static_cast<int>(ToCp932(text).size()); }

}  // namespace lx::platform
