#pragma once
// The program's reversible text cipher: RC4's keystream over the text's UTF-8 bytes, except that a
// byte equal to its keystream byte stays unchanged, so no enciphered byte is ever 0. The result is
// upper-case hexadecimal. Used for data-file texts and for reading older stored passwords.
#include <QByteArray>
#include <QString>

QString EncryptText(const QString& text, const QString& key, bool enabled);
QString DecryptText(const QString& hexText, const QString& key, bool enabled);

// Deciphers texts that the program itself carries, under its fixed key.
QString UnscrambleHexFixed(const QString& hexText);
QString UnscrambleHex(const QString& hexText);

// The fixed key of the program's own carried texts; it protects nothing of the user's.
inline constexpr char kCarriedTextKey[] = "8462951073JKVPNY";

// Internal steps, exposed for tests.
QByteArray StringToUtf8(const QString& text);
QString Utf8ToString(const QByteArray& bytes);
QByteArray BytesToHex(const QByteArray& bytes);
QByteArray HexToBytes(const QByteArray& hex);
void CipherBytes(char* data, qsizetype length, const char* key, qsizetype keyLength);
