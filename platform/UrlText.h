#pragma once
// Web addresses: percent-encoding of values put into an address, and the check that an address is http(s).
#include <QByteArray>
#include <QString>

namespace lx::platform {

// Percent-encodes bytes: everything but A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex). For values the
// service expects in another code page (CP932, EUC-JP), encode the converted bytes.
QByteArray PercentEncode(const QByteArray& bytes);
// A text value as UTF-8, percent-encoded: EncodeAddressValue("夏目 漱石") == "%E5%A4%8F%E7%9B%AE%20%E6%BC%B1%E7%9F%B3".
QString EncodeAddressValue(const QString& value);

// True for an absolute http or https address with a host.
bool IsWebAddress(const QString& address);

// An address as it goes on the wire: characters outside printable ASCII (blanks, Japanese text) are
// percent-encoded as UTF-8; everything else (reserved characters, existing %XX) is kept as it is.
QByteArray AddressBytes(const QString& address);

}  // namespace lx::platform
