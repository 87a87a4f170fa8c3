/*
 * Creates and checks stored passwords. A new password becomes a record of four fields joined by
 * "$": the marker, the PBKDF2-HMAC-SHA256 iteration count, the hex salt and the hex digest.
 * MakePasswordRecord builds it through PasswordRecordFor and DerivePbkdf2Sha256 with OpenSSL.
 * VerifyPassword parses such a record with ParseRecord and derives the digest again from the typed
 * text. Any other stored text is taken as a legacy enciphered password and deciphered with the
 * given key.
 */
#include "register/PasswordRecord.h"

#include "core/Cipher.h"
#include "platform/loader/CryptoLibrary.h"

#include <QStringList>
#include <algorithm>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QLatin1Char kSeparator('$');

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool IsHexDigits(const QString& text, qsizetype length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), IsHexDigit);
}

// A positive decimal count within the bound; 0 for anything else.
int ParseIterations(const QString& text)
{
    if (text.isEmpty())
        return 0;
    qint64 value = 0;
    for (const QChar c : text) {
        // Only digits are accepted, and the bound is checked after each digit, so the value cannot
        // overflow. A sign, a space, or a digit that passes the bound makes the count 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
        if (value > kMaxPasswordIterations)
            return 0;
    }
    return static_cast<int>(value);
}

struct ParsedRecord
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool ParseRecord(const QString& stored, ParsedRecord& record)
{
    const QStringList fields = stored.split(kSeparator);
    if (fields.size() != 4 || fields[0] != QLatin1String(kPasswordRecordMarker))
        return false;
    record.iterations = ParseIterations(fields[1]);
    // The count must be positive, and the salt and digest must be exactly twice their byte lengths
    // in hex digits, so fromHex below reads every digit.
    if (record.iterations <= 0 || !IsHexDigits(fields[2], 2 * kPasswordSaltBytes)
        || !IsHexDigits(fields[3], 2 * kPasswordDigestBytes))
        return false;
    record.salt = QByteArray::fromHex(fields[2].toLatin1());
    record.digest = QByteArray::fromHex(fields[3].toLatin1());
    return true;
}

} // namespace

// What the cipher can have written: it never writes a zero byte. Anything else would decipher to
// a cut or empty text that an empty password matches.
bool IsEncipheredPassword(const QString& text)
{
    if (text.isEmpty() || text.size() % 2 != 0
        || !std::all_of(text.begin(), text.end(), IsHexDigit))
        return false;
    // Bytes are checked as hex pairs at even offsets: "4100" is rejected, while "4010" is not.
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (text[i] == QLatin1Char('0') && text[i + 1] == QLatin1Char('0'))
            return false;
    }
    return true;
}

QByteArray DerivePbkdf2Sha256(
    const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    if (iterations <= 0 || length <= 0)
        return {};
    QByteArray digest(length, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
        reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
        EVP_sha256(), length, reinterpret_cast<unsigned char*>(digest.data()));
    // PKCS5_PBKDF2_HMAC returns 1 on success; any other result gives an empty array.
    return ok == 1 ? digest : QByteArray();
}

QString PasswordRecordFor(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray digest = DerivePbkdf2Sha256(password.toUtf8(), salt, iterations);
    if (digest.isEmpty())
        return {};
    return QLatin1String(kPasswordRecordMarker) + kSeparator + QString::number(iterations)
        + kSeparator + QString::fromLatin1(salt.toHex()) + kSeparator
        + QString::fromLatin1(digest.toHex());
}

QString MakePasswordRecord(const QString& password)
{
    QByteArray salt(kPasswordSaltBytes, Qt::Uninitialized);
    // A failed random draw gives an empty record.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kPasswordSaltBytes) != 1)
        return {};
    return PasswordRecordFor(password, salt, kPasswordIterations);
}

bool IsPasswordRecord(const QString& stored)
{
    return stored.startsWith(QLatin1String(kPasswordRecordMarker) + kSeparator);
}

bool PasswordLibraryAvailable()
{
    return CryptoLibrary().IsAvailable();
}

QString PasswordLibraryFile()
{
    return QString::fromLocal8Bit(CryptoLibrary().File());
}

bool VerifyPassword(const QString& stored, const QString& typed, const QString& legacyKey)
{
    // An empty stored password matches only empty input, and a non-empty stored one never matches
    // empty input.
    if (stored.isEmpty())
        return typed.isEmpty();
    if (typed.isEmpty())
        return false;
    if (IsPasswordRecord(stored)) {
        ParsedRecord record;
        // A text carrying the marker that does not parse matches nothing; it is not tried as
        // enciphered text.
        if (!ParseRecord(stored, record))
            return false;
        const QByteArray digest
            = DerivePbkdf2Sha256(typed.toUtf8(), record.salt, record.iterations);
        // CRYPTO_memcmp takes the same time wherever the bytes differ.
        return digest.size() == record.digest.size()
            && CRYPTO_memcmp(digest.constData(), record.digest.constData(), digest.size()) == 0;
    }
    // Text without the marker is deciphered and compared only when IsEncipheredPassword accepts
    // it.
    return IsEncipheredPassword(stored) && DecryptText(stored, legacyKey, true) == typed;
}
