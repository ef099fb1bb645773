/*
 * Makes and checks the text form of a password hash. HashPassword and VerifyPassword share Derive,
 * so both compute the hash in the same way, and every stored text goes through Parse before its
 * values are used. No state is kept: salt and iteration count travel inside the stored text, so
 * texts made with another count still verify after the default changes.
 */
#include "menus/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lx::menus {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Bounds the work that a stored text can ask of Derive, since the count is read from that text.
constexpr int kMaxIterations = 10000000;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

bool Derive(const QString& password, const QByteArray& salt, int iterations, QByteArray& out) {
  const QByteArray pw = password.toUtf8();
  // OpenSSL writes kHashBytes bytes straight into this buffer, so it must have its full size
  // before the call.
  out.resize(kHashBytes);
  return PKCS5_PBKDF2_HMAC(pw.constData(), static_cast<int>(pw.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                           iterations, EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(out.data())) == 1;
}

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// Fills the salt and hash only after every check has passed; the iteration count may be set even
// when the result is false.
bool Parse(const QString& stored, Parsed& p) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  bool ok = false;
  p.iterations = parts[1].toInt(&ok);
  if (!ok || p.iterations < 1 || p.iterations > kMaxIterations) return false;
  // Without the abort option Qt skips characters outside the base64 alphabet, and a damaged field
  // would decode to other bytes.
  const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The salt may have any length but zero. The hash must be exactly 32 bytes, because
  // VerifyPassword compares that many without looking at the size.
  if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes) return false;
  p.salt = salt.decoded;
  p.hash = hash.decoded;
  return true;
}

}  // namespace

// Keep the iterations within 1 to kMaxIterations, the range Parse accepts. An empty result is a
// failure and must not be stored as a password.
QString HashPassword(const QString& password, int iterations) {
  QByteArray salt(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return QString();
  QByteArray hash;
  if (!Derive(password, salt, iterations, hash)) return QString();
  return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
         QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool IsPasswordHash(const QString& stored) {
  Parsed p;
  return Parse(stored, p);
}

bool VerifyPassword(const QString& password, const QString& stored) {
  Parsed p;
  if (!Parse(stored, p)) return false;
  QByteArray hash;
  if (!Derive(password, p.salt, p.iterations, hash)) return false;
  return CRYPTO_memcmp(hash.constData(), p.hash.constData(), kHashBytes) == 0;
}

}  // namespace lx::menus
