#include "core/Cipher.h"

#include <array>
#include <cstdint>
#include <utility>

QByteArray StringToUtf8(const QString& text)
{
    return text.toUtf8();
}

QString Utf8ToString(const QByteArray& bytes)
{
    // Text ends at the first zero byte, as the stored forms were read as C strings.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QByteArray BytesToHex(const QByteArray& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const qsizetype end = bytes.indexOf('\0');
    const qsizetype n = end < 0 ? bytes.size() : end;
    QByteArray hex(n * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        hex[2 * i] = digits[b >> 4];
        hex[2 * i + 1] = digits[b & 0xF];
    }
    return hex;
}

QByteArray HexToBytes(const QByteArray& hex)
{
    // Any character gives the low four bits of (c - '0') below 'A' and (c - 55) from 'A' on, so
    // lower-case digits decode like upper-case ones; an odd last character is ignored.
    const auto nibble = [](char c) {
        const int v = static_cast<uint8_t>(c);
        return (v < 'A' ? v - '0' : v - 55) & 0xF;
    };
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((nibble(hex[2 * i]) << 4) | nibble(hex[2 * i + 1]));
    return bytes;
}

void CipherBytes(char* data, qsizetype length, const char* key, qsizetype keyLength)
{
    if (keyLength <= 0)
        return;
    std::array<uint8_t, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + s[i] + static_cast<uint8_t>(key[i % keyLength]));
        std::swap(s[i], s[j]);
    }
    uint8_t i = 0;
    j = 0;
    for (qsizetype n = 0; n < length; ++n) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        const uint8_t k = s[static_cast<uint8_t>(s[i] + s[j])];
        // A byte equal to its keystream byte stays as it is, so no byte ever becomes 0.
        if (static_cast<uint8_t>(data[n]) != k)
            data[n] = static_cast<char>(static_cast<uint8_t>(data[n]) ^ k);
    }
}

QString EncryptText(const QString& text, const QString& key, bool enabled)
{
    if (!enabled)
        return text;
    const QByteArray k = StringToUtf8(key);
    QByteArray d = StringToUtf8(text);
    const qsizetype end = d.indexOf('\0');
    if (end >= 0)
        d.truncate(end);
    CipherBytes(d.data(), d.size(), k.constData(), k.size());
    return QString::fromLatin1(BytesToHex(d));
}

QString DecryptText(const QString& hexText, const QString& key, bool enabled)
{
    if (!enabled)
        return hexText;
    const QByteArray k = StringToUtf8(key);
    QByteArray d = HexToBytes(StringToUtf8(hexText));
    // A pair that decodes to 0 ends the data.
    const qsizetype end = d.indexOf('\0');
    if (end >= 0)
        d.truncate(end);
    CipherBytes(d.data(), d.size(), k.constData(), k.size());
    return Utf8ToString(d);
}

QString UnscrambleHexFixed(const QString& hexText)
{
    return DecryptText(hexText, QString::fromLatin1(kCarriedTextKey), true);
}

QString UnscrambleHex(const QString& hexText)
{
    return UnscrambleHexFixed(hexText);
}
