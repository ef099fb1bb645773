/*
 * Two levels of escaping share AppendEscaped. PercentEncode escapes a value down to the plain
 * characters, so '&' or '%' in it cannot act as address syntax. AddressBytes works on a whole
 * address and leaves that syntax alone, and IsWebAddress parses its result.
 */
#include "platform/UrlText.h"

#include <QUrl>

namespace lx::platform {
namespace {
const char kHex[] = "0123456789ABCDEF";

void AppendEscaped(QByteArray& out, unsigned char c) {
  out += '%';
  // The unsigned type keeps both indexes within 0 to 15: 0xE5 gives 14 and 5, so "%E5".
  out += kHex[c >> 4];
  out += kHex[c & 15];
}
}  // namespace

QByteArray PercentEncode(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) out += char(c);
    else AppendEscaped(out, c);
  }
  return out;
}

QString EncodeAddressValue(const QString& value) { return QString::fromLatin1(PercentEncode(value.toUtf8())); }

QByteArray AddressBytes(const QString& address) {
  QByteArray out;
  for (const char ch : address.toUtf8()) {
    const auto c = static_cast<unsigned char>(ch);
    // '%' is 0x25 and passes through, so "%20" does not become "%2520".
    if (c <= 0x20 || c >= 0x7f) AppendEscaped(out, c);
    else out += char(c);
  }
  return out;
}

bool IsWebAddress(const QString& address) {
  const QUrl url = QUrl::fromEncoded(AddressBytes(address.trimmed()), QUrl::TolerantMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace lx::platform
