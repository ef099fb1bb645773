#pragma once
// Salted, slow password hashes for the login and my-page passwords.
//
// A stored password is one text field that fits a comma-text line (no blanks, commas or quotes):
//   pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// PBKDF2-HMAC-SHA256 (OpenSSL) over the password's UTF-8 bytes, a 16-byte random salt, a 32-byte hash.
// Typed passwords are compared by hashing them with the stored salt and iterations; the clear text is never
// stored, shown or logged.
#include <QString>

namespace lx::menus {

inline constexpr int kPasswordHashIterations = 120000;

// A new stored form of `password` (fresh salt). Empty only when the system's random source fails.
QString HashPassword(const QString& password, int iterations = kPasswordHashIterations);

// True when `stored` is a well-formed stored hash.
bool IsPasswordHash(const QString& stored);

// True when `password` hashes to `stored` (compared in constant time). A malformed stored field never matches.
bool VerifyPassword(const QString& password, const QString& stored);

}  // namespace lx::menus
