/*
 * Makes, checks and marks the stored form of passwords. HashPassword draws a salt and derives the
 * hash; VerifyPassword parses the stored text and derives again with the salt and count found
 * there. Parse is the one gate for reading, so a text it refuses neither verifies nor carries a
 * state. Marking and reading the state work on the text alone and derive nothing.
 */
#include "store/users/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lx::store::users {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;
const QString kScheme = QStringLiteral("pbkdf2");
const QString kInitialMark = QStringLiteral("i");
const QString kOwnMark = QStringLiteral("o");

bool Derive(const QString& password, const QByteArray& salt, int iterations, QByteArray& out) {
  const QByteArray pw = password.toUtf8();
  // The buffer must have its full size before OpenSSL writes kHashBytes bytes through the pointer.
  out.resize(kHashBytes);
  return PKCS5_PBKDF2_HMAC(pw.constData(), static_cast<int>(pw.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                           iterations, EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(out.data())) == 1;
}

bool IsLowerHex(const QString& s, qsizetype length) {
  if (s.size() != length) return false;
  for (QChar c : s)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
      return false;
  return true;
}

// Splits a stored form; false when it is not one.
bool Parse(const QString& stored, int& iterations, QByteArray& salt, QByteArray& hash) {
  const QStringList p = stored.split(QLatin1Char('$'));
  if ((p.size() != 4 && p.size() != 5) || p[0] != kScheme) return false;
  if (p.size() == 5 && p[4] != kInitialMark && p[4] != kOwnMark) return false;
  bool ok = false;
  iterations = p[1].toInt(&ok);
  // Comparing with the number written back admits one spelling only: "0100000" and "+100000" are
  // refused. The upper bound limits how long a stored text can keep VerifyPassword busy.
  if (!ok || iterations < kMinIterations || iterations > kMaxIterations || p[1] != QString::number(iterations))
    return false;
  // Checked before decoding because fromHex skips characters that are not hex digits, which would
  // give a shorter salt or hash.
  if (!IsLowerHex(p[2], kSaltBytes * 2) || !IsLowerHex(p[3], kHashBytes * 2)) return false;
  salt = QByteArray::fromHex(p[2].toLatin1());
  hash = QByteArray::fromHex(p[3].toLatin1());
  return true;
}

}  // namespace

QString HashPassword(const QString& password, int iterations) {
  // Clamped to the range Parse accepts, so that a hash made here can be read back.
  const int iter = qBound(kMinIterations, iterations, kMaxIterations);
  QByteArray salt(kSaltBytes, '\0');
  // Without random bytes the salt would stay all zero, so the failure gives an empty text instead
  // of a hash.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return QString();
  QByteArray hash;
  if (!Derive(password, salt, iter, hash)) return QString();
  return kScheme + QLatin1Char('$') + QString::number(iter) + QLatin1Char('$') + QString::fromLatin1(salt.toHex()) +
         QLatin1Char('$') + QString::fromLatin1(hash.toHex());
}

bool VerifyPassword(const QString& password, const QString& stored) {
  int iterations = 0;
  QByteArray salt, expected;
  if (!Parse(stored, iterations, salt, expected)) return false;
  QByteArray actual;
  if (!Derive(password, salt, iterations, actual)) return false;
  // Both sides hold kHashBytes bytes, as Parse demands 64 digits. CRYPTO_memcmp takes the same
  // time wherever the first difference lies.
  return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashBytes) == 0;
}

bool IsPasswordHash(const QString& stored) {
  int iterations = 0;
  QByteArray salt, hash;
  return Parse(stored, iterations, salt, hash);
}

QString MarkPasswordState(const QString& stored, bool initial) {
  if (stored.isEmpty()) return {};
  QStringList p = stored.split(QLatin1Char('$'));
  // Five pieces mean a state is already there; it is dropped first, so marking twice still leaves
  // five. The text itself is not checked for being a hash.
  if (p.size() == 5) p.removeLast();
  p.append(initial ? kInitialMark : kOwnMark);
  return p.join(QLatin1Char('$'));
}

int PasswordStateMark(const QString& stored) {
  if (!IsPasswordHash(stored)) return -1;
  const QStringList p = stored.split(QLatin1Char('$'));
  if (p.size() != 5) return -1;
  return p[4] == kInitialMark ? 1 : 0;
}

}  // namespace lx::store::users
