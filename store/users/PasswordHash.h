#pragma once
// Salted, slow password hashes for the suite's passwords (my-page accounts, logins).
//
// Stored form, one text without commas or blanks so that it fits a comma-text field:
//   pbkdf2$<iterations>$<salt, 32 hex digits>$<hash, 64 hex digits>[$<state>]
// The optional state, recorded when the password is written, tells what it was made from without a slow
// hash: "i" the initial password a program set, "o" one the user chose (MarkPasswordState). A hash without
// it (written before) is told only by verifying.
// PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes with a 16-byte salt from the system's random source.
// A password is never stored, shown or logged in the clear: a typed password is checked by hashing it with
// the stored salt and iteration count and comparing the hashes.
#include <QString>

namespace lx::store::users {

inline constexpr int kPasswordHashIterations = 100000;

// The stored form of a password; empty when no salt could be drawn (nothing must then be stored).
QString HashPassword(const QString& password, int iterations = kPasswordHashIterations);
// True when `stored` is a hash in the stored form and `password` gives the same hash.
bool VerifyPassword(const QString& password, const QString& stored);
// True when the text is in the stored form (as opposed to an old file's password in the clear).
bool IsPasswordHash(const QString& stored);
// The stored form with its state recorded (a state it held before is replaced); empty for an empty text.
QString MarkPasswordState(const QString& stored, bool initial);
// 1 the hash is marked as the initial password, 0 as the user's own, -1 it carries no state (or is no hash).
int PasswordStateMark(const QString& stored);

}  // namespace lx::store::users
