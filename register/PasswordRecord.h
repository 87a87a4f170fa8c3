#pragma once
// Stored passwords: "pbkdf2-sha256$<count>$<salt hex>$<digest hex>", a PBKDF2-HMAC-SHA-256
// digest over the password's UTF-8 bytes with a 16-byte random salt. Users files written before
// records existed hold passwords enciphered with EncryptText; those are still accepted.
#include <QByteArray>
#include <QString>

inline constexpr char kPasswordRecordMarker[] = "pbkdf2-sha256";
inline constexpr int kPasswordIterations = 600000;
// A stored count above this is refused, so a forged file cannot make a login hash for hours.
inline constexpr int kMaxPasswordIterations = 10000000;
inline constexpr int kPasswordSaltBytes = 16;
inline constexpr int kPasswordDigestBytes = 32;

// A new record with a fresh salt and kPasswordIterations. Empty when the random source or the
// derivation fails: an empty stored value would match an empty password, so never store it.
QString MakePasswordRecord(const QString& password);

// True when typed matches stored: a record is checked by deriving its digest again (compared in
// constant time); a record that does not parse matches nothing; any other non-empty value is the
// older enciphered form, deciphered with legacyKey, and matches only when it is what the cipher
// writes (pairs of hex digits, no 00 pair); an empty value matches only an empty text, and an
// empty text matches nothing else.
bool VerifyPassword(const QString& stored, const QString& typed, const QString& legacyKey);

// True when stored is written as a record (whether or not it parses), false for the older form.
bool IsPasswordRecord(const QString& stored);

// Whether the cryptography library that makes and checks records can be used: it opens and has
// every function the records call. Without it no record is made and none can be checked; the
// older form needs no library.
bool PasswordLibraryAvailable();
// The library's file as the program opens it ("libcrypto.so.3"), to name it.
QString PasswordLibraryFile();
// True when stored is the older enciphered form as the cipher writes it: pairs of hex digits,
// none of them 00.
bool IsEncipheredPassword(const QString& stored);

// Internal steps, exposed for tests and the benchmark.
// The record for a given salt and count; empty when the derivation fails.
QString PasswordRecordFor(const QString& password, const QByteArray& salt, int iterations);
// PBKDF2-HMAC-SHA-256 with a digest of `length` bytes; empty on failure.
QByteArray DerivePbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
    int length = kPasswordDigestBytes);
