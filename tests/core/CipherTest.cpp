#include "core/Cipher.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(Cipher, MatchesPublishedRc4Vectors)
{
    // Published ARCFOUR vectors; none of their bytes meets its keystream byte, so the outputs
    // agree.
    struct Case
    {
        const char* key;
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        { "Key", "Plaintext", "BBF316E8D940AF0AD3" },
        { "Wiki", "pedia", "1021BF0420" },
        { "Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString hex
            = EncryptText(QString::fromLatin1(c.text), QString::fromLatin1(c.key), true);
        EXPECT_EQ(hex, QString::fromLatin1(c.hex));
        EXPECT_EQ(DecryptText(hex, QString::fromLatin1(c.key), true), QString::fromLatin1(c.text));
    }
}

TEST(Cipher, ByteEqualToItsKeystreamByteStaysUnchanged)
{
    // The first keystream byte of "Wiki" is 0x60 ('p' 0x70 gives 0x10 above), so "`" stays "60"
    // where RC4 would give 00, and it deciphers back to itself.
    EXPECT_EQ(EncryptText(QStringLiteral("`"), QStringLiteral("Wiki"), true), QStringLiteral("60"));
    EXPECT_EQ(DecryptText(QStringLiteral("60"), QStringLiteral("Wiki"), true), QStringLiteral("`"));

    // At byte level too: the first keystream byte of "Key" is 0xEB.
    char data[] = { char(0xEB), char(0x50) };
    CipherBytes(data, 2, "Key", 3);
    EXPECT_EQ(uint8_t(data[0]), 0xEB);
    EXPECT_EQ(uint8_t(data[1]), 0x50 ^ 0x9F); // second keystream byte: 'l' ^ 0xF3
}

TEST(Cipher, RoundTripsTextOutsideAscii)
{
    const QString texts[] = {
        QStringLiteral("Zürich – Ωμέγα"),
        QString::fromUtf8("\xF0\x9F\x91\x81 eye"), // a character outside the basic plane
        QStringLiteral("a\r\nb|c"),
    };
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const QString hex = EncryptText(t, QStringLiteral("clé"), true);
        EXPECT_EQ(hex.size(), 2 * t.toUtf8().size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(hex).hasMatch());
        EXPECT_EQ(hex, EncryptText(t, QStringLiteral("clé"), true)); // no salt: same every time
        EXPECT_EQ(DecryptText(hex, QStringLiteral("clé"), true), t);
        EXPECT_EQ(DecryptText(hex.toLower(), QStringLiteral("clé"), true), t);
        EXPECT_EQ(DecryptText(hex + QLatin1Char('7'), QStringLiteral("clé"), true), t);
    }
}

TEST(Cipher, EmptyAndDisabledPassThrough)
{
    EXPECT_EQ(EncryptText(QString(), QStringLiteral("k"), true), QString());
    EXPECT_EQ(DecryptText(QString(), QStringLiteral("k"), true), QString());
    EXPECT_EQ(EncryptText(QStringLiteral("not hex!"), QStringLiteral("k"), false),
        QStringLiteral("not hex!"));
    EXPECT_EQ(DecryptText(QStringLiteral("not hex!"), QStringLiteral("k"), false),
        QStringLiteral("not hex!"));
}

TEST(Cipher, KeyBeyond256BytesIsIgnoredPastThem)
{
    const QString key256 = QString(256, QLatin1Char('k'));
    const QString text = QStringLiteral("same keystream");
    EXPECT_EQ(
        EncryptText(text, key256 + QStringLiteral("tail"), true), EncryptText(text, key256, true));
    EXPECT_NE(
        EncryptText(text, QLatin1Char('x') + key256.mid(1), true), EncryptText(text, key256, true));
}

TEST(Cipher, PairDecodingToZeroEndsTheData)
{
    const QString hex = EncryptText(QStringLiteral("ab"), QStringLiteral("k"), true);
    EXPECT_EQ(
        DecryptText(hex + QStringLiteral("00FF"), QStringLiteral("k"), true), QStringLiteral("ab"));
}

TEST(Cipher, CarriedTextsUseTheFixedKey)
{
    const QString hex
        = EncryptText(QStringLiteral("Qelovan-512"), QString::fromLatin1(kCarriedTextKey), true);
    EXPECT_EQ(UnscrambleHexFixed(hex), QStringLiteral("Qelovan-512"));
    EXPECT_EQ(UnscrambleHex(hex), QStringLiteral("Qelovan-512"));
}

} // namespace
