#include "platform/CodePage.h"
#include "platform/Cp932Forms.h"

#include <iconv.h>

#include <atomic>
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
  iconv_t handle() const { return cd_; }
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

// CP932 decoded by table: the table is filled once per process from the converter itself (every single
// byte and every lead/trail pair), so the result is the converter's, unit for unit, at table speed. A byte
// that starts no valid character gives U+FFFD and decoding goes on with the next byte, as below.
class Cp932Table {
 public:
  Cp932Table() {
    Iconv cv("UTF-16LE", "CP932");
    if (!cv.ok()) return;
    const auto one = [&](const char* in, size_t n, char16_t* out) {
      cv.Reset();
      char buf[8];
      char* o = buf;
      size_t oLeft = sizeof buf;
      char* i = const_cast<char*>(in);
      size_t left = n;
      errno = 0;
      const size_t r = iconv(cv.handle(), &i, &left, &o, &oLeft);
      if (r == static_cast<size_t>(-1) || left != 0 || o - buf != 2) return errno == EINVAL ? 2 : 0;
      *out = static_cast<char16_t>(static_cast<unsigned char>(buf[0]) | static_cast<unsigned char>(buf[1]) << 8);
      return 1;
    };
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      char16_t u = 0;
      const int r = one(&c, 1, &u);
      single_[b] = r == 1 ? u : 0;
      lead_[b] = r == 2;
      validSingle_[b] = r == 1;
    }
    for (int l = 0; l < 256; ++l) {
      if (!lead_[l]) continue;
      for (int t = 0; t < 256; ++t) {
        const char pair[2] = {static_cast<char>(l), static_cast<char>(t)};
        char16_t u = 0;
        if (one(pair, 2, &u) == 1) double_[l * 256 + t] = u;
      }
    }
    for (int b = 0; b < 256; ++b)
      if (validSingle_[b]) Count(single_[b]);
    for (int i = 0; i < 65536; ++i)
      if (double_[i] != 0) Count(double_[i]);
    ok_ = true;
  }
  bool ok() const { return ok_; }
  // Whether some bytes other than one character's form decode to `u` (or none do).
  bool OneForm(char16_t u) const { return forms_[u] == 1; }
  QString Decode(const QByteArray& bytes) const {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n;) {
      const unsigned char b = p[i];
      if (b < 0x80 && validSingle_[b]) {
        o[k++] = b;
        ++i;
      } else if (lead_[b] && i + 1 < n && double_[b * 256 + p[i + 1]] != 0) {
        o[k++] = double_[b * 256 + p[i + 1]];
        i += 2;
      } else if (validSingle_[b]) {
        o[k++] = single_[b];
        ++i;
      } else {
        o[k++] = 0xFFFD;
        ++i;
      }
    }
    out.truncate(k);
    return out;
  }

 private:
  void Count(char16_t u) {
    if (forms_[u] < 2) ++forms_[u];
  }
  bool ok_ = false;
  unsigned char forms_[65536] = {};  // how many byte forms decode to each unit (0, 1, 2 for more)
  char16_t single_[256] = {};
  bool validSingle_[256] = {};
  bool lead_[256] = {};
  char16_t double_[65536] = {};
};

const Cp932Table& Cp932() {
  static const Cp932Table* table = new Cp932Table;
  return *table;
}

// CP932 encoded by table: the converter is asked for the bytes of a character the first time the process
// meets it, and they are kept, so the result is the converter's, byte for byte (the code page is stateless:
// a text converts character by character). An entry is 0 until asked; else kKnown with the byte count in
// bits 16..17 (0: the code page cannot hold it) and the bytes below, or kAskConverter when the converter
// gave something other than one or two bytes.
class Cp932Encoder {
 public:
  // False when the text holds a unit the table leaves to the converter (a surrogate, say).
  bool Encode(const QString& text, QByteArray& out, bool* lossy) {
    out.resize(text.size() * 2);
    char* o = out.data();
    qsizetype k = 0;
    for (const QChar ch : text) {
      const char16_t u = ch.unicode();
      if (QChar::isSurrogate(u)) return false;
      quint32 e = codes_[u].load(std::memory_order_relaxed);
      if (e == 0) {
        e = Ask(u);
        codes_[u].store(e, std::memory_order_relaxed);
      }
      if (e == kAskConverter) return false;
      switch (e >> 16 & 3) {
        case 0:
          o[k++] = '?';
          if (lossy) *lossy = true;
          break;
        case 1: o[k++] = static_cast<char>(e & 0xFF); break;
        default:
          o[k++] = static_cast<char>(e >> 8 & 0xFF);
          o[k++] = static_cast<char>(e & 0xFF);
          break;
      }
    }
    out.truncate(k);
    return true;
  }

 private:
  static constexpr quint32 kKnown = 1u << 31;
  static constexpr quint32 kAskConverter = 1u << 30;
  static quint32 Ask(char16_t u) {
    Iconv& cv = Converter(Encoding::Cp932, false);
    if (!cv.ok()) return kAskConverter;
    char src[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    char* in = src;
    size_t left = sizeof src;
    unsigned char buf[8];
    char* o = reinterpret_cast<char*>(buf);
    size_t oLeft = sizeof buf;
    const size_t r = iconv(cv.handle(), &in, &left, &o, &oLeft);
    const int error = errno;
    const size_t n = sizeof buf - oLeft;
    cv.Reset();
    if (r == static_cast<size_t>(-1)) return error == EILSEQ && n == 0 ? kKnown : kAskConverter;
    if (left != 0) return kAskConverter;
    if (n == 1) return kKnown | 1u << 16 | buf[0];
    if (n == 2) return kKnown | 2u << 16 | quint32(buf[0]) << 8 | buf[1];
    return kAskConverter;
  }
  std::atomic<quint32> codes_[65536] = {};
};

Cp932Encoder& Cp932Out() {
  static Cp932Encoder* table = new Cp932Encoder;
  return *table;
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
  QByteArray out;
  if (enc == Encoding::Cp932) {
    bool lost = false;
    if (Cp932Out().Encode(text, out, &lost)) {
      if (lossy) *lossy = lost;
      return out;
    }
    out.clear();
  }
  Iconv& cv = Converter(enc, false);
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
  if (enc == Encoding::Cp932 && Cp932().ok()) return Cp932().Decode(bytes);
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

bool Cp932OneForm(const QString& text, QByteArray* bytes) {
  const Cp932Table& table = Cp932();
  if (!table.ok()) return false;
  for (const QChar c : text)
    if (!table.OneForm(c.unicode())) return false;
  bool lossy = false;
  *bytes = ToCp932(text, &lossy);
  return !lossy && table.Decode(*bytes) == text;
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
