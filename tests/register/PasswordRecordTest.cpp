/*
 * Checks the password records. A record is "pbkdf2-sha256", the decimal round count, the salt in
 * hex and the digest in hex, separated by "$". DerivePbkdf2Sha256 is tested against known vectors,
 * and PasswordRecordFor builds a fixed record from a given salt and count. MakePasswordRecord uses
 * 600000 rounds and a fresh 16-byte salt. VerifyPassword accepts either this form or the older
 * form made by EncryptText with a key, and it refuses any malformed record. IsPasswordRecord only
 * looks for the marker.
 */
#include "register/PasswordRecord.h"

#include "core/Cipher.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Sixteen bytes, so the salt field of the record is 32 hex characters.
const QByteArray kSalt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
// Worked out apart from this program for "Zürich-1" (UTF-8), the salt above and 1000 rounds.
const char kFixedRecord[] = "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$"
                            "cf621672ff4d85b2c9a474da4ad4ed6f18092b178ba5653e12476e968358d423";

// The arguments are the password, salt, round count and output length. The 64-byte case asks for
// more than one 32-byte SHA-256 block, which checks that the output blocks are joined.
TEST(PasswordRecord, DerivationMatchesPublishedVectors)
{
    struct Case
    {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    };
    const Case cases[] = {
        { "password", "salt", 1, 32,
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b" },
        { "password", "salt", 4096, 32,
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a" },
        { "passwd", "salt", 1, 64,
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(DerivePbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(),
            QByteArray(c.hex));
    }
}

TEST(PasswordRecord, RecordOfKnownSaltIsTheFixedOne)
{
    // With the salt and count given, the record is deterministic and must match the value worked
    // out independently, including lower-case hex.
    EXPECT_EQ(
        PasswordRecordFor(QStringLiteral("Zürich-1"), kSalt, 1000), QLatin1String(kFixedRecord));
}

TEST(PasswordRecord, NewRecordsHaveTheStoredFormAndAFreshSalt)
{
    const QString first = MakePasswordRecord(QStringLiteral("secret-7"));
    const QString second = MakePasswordRecord(QStringLiteral("secret-7"));
    const QRegularExpression form(
        QStringLiteral("^pbkdf2-sha256\\$600000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    // The third field is the salt, and two records for the same password must not share it.
    EXPECT_NE(first.section(QLatin1Char('$'), 2, 2), second.section(QLatin1Char('$'), 2, 2));
    EXPECT_TRUE(VerifyPassword(first, QStringLiteral("secret-7"), QString()));
    EXPECT_TRUE(VerifyPassword(second, QStringLiteral("secret-7"), QString()));
}

TEST(PasswordRecord, VerifyTable)
{
    const QString fixed = QLatin1String(kFixedRecord);
    const QString salt = QString::fromLatin1(kSalt.toHex());
    const QString digest = fixed.section(QLatin1Char('$'), 3, 3);
    // Builds records whose count, salt or digest is replaced, while the other fields stay valid.
    const auto record = [&](const QString& count, const QString& s, const QString& d) {
        return QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(count, s, d);
    };
    const QString legacy
        = EncryptText(QStringLiteral("alt-Passwort"), QStringLiteral("anna"), true);

    struct Case
    {
        const char* what;
        QString stored;
        QString typed;
        QString key;
        bool want;
    };
    // Parsing rules: exactly four fields. The count must be plain decimal digits with no sign,
    // blank or hex, above zero, and is refused at 10000001 and when it overflows. The salt must be
    // exactly 32 hex characters and the digest exactly 64, in either letter case. In the older
    // form the key must match exactly, hex case does not matter, and damaged text matches nothing.
    // An empty stored value matches only empty input.
    const Case cases[] = {
        { "good record", fixed, QStringLiteral("Zürich-1"), QString(), true },
        { "upper-case hex reads the same",
            fixed.toUpper().replace(QLatin1String("PBKDF2-SHA256"), QLatin1String("pbkdf2-sha256")),
            QStringLiteral("Zürich-1"), QString(), true },
        { "wrong password", fixed, QStringLiteral("Zurich-1"), QString(), false },
        { "letter case counts", fixed, QStringLiteral("zürich-1"), QString(), false },
        { "empty typed against a record", fixed, QString(), QString(), false },
        { "three fields", fixed.section(QLatin1Char('$'), 0, 2), QStringLiteral("Zürich-1"),
            QString(), false },
        { "five fields", fixed + QStringLiteral("$00"), QStringLiteral("Zürich-1"), QString(),
            false },
        { "count zero", record(QStringLiteral("0"), salt, digest), QStringLiteral("Zürich-1"),
            QString(), false },
        { "count signed", record(QStringLiteral("+1000"), salt, digest), QStringLiteral("Zürich-1"),
            QString(), false },
        { "count negative", record(QStringLiteral("-1000"), salt, digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "count with blank", record(QStringLiteral(" 1000"), salt, digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "count not decimal", record(QStringLiteral("0x3E8"), salt, digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "count above the bound", record(QStringLiteral("10000001"), salt, digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "count overflowing", record(QStringLiteral("99999999999999999999999"), salt, digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "salt too short", record(QStringLiteral("1000"), salt.left(30), digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "salt not hex", record(QStringLiteral("1000"), salt.left(31) + QLatin1Char('g'), digest),
            QStringLiteral("Zürich-1"), QString(), false },
        { "digest too long", record(QStringLiteral("1000"), salt, digest + QStringLiteral("00")),
            QStringLiteral("Zürich-1"), QString(), false },
        { "digest empty", record(QStringLiteral("1000"), salt, QString()),
            QStringLiteral("Zürich-1"), QString(), false },
        { "older form, right key", legacy, QStringLiteral("alt-Passwort"), QStringLiteral("anna"),
            true },
        { "older form, wrong key", legacy, QStringLiteral("alt-Passwort"), QStringLiteral("Anna"),
            false },
        { "older form, wrong password", legacy, QStringLiteral("alt-passwort"),
            QStringLiteral("anna"), false },
        { "older form in lower-case hex", legacy.toLower(), QStringLiteral("alt-Passwort"),
            QStringLiteral("anna"), true },
        { "empty typed against the older form", legacy, QString(), QStringLiteral("anna"), false },
        // Damaged older forms decipher to an empty or cut text: they match nothing.
        { "damaged: 00", QStringLiteral("00"), QString(), QStringLiteral("anna"), false },
        { "damaged: odd length", QStringLiteral("0"), QString(), QStringLiteral("anna"), false },
        { "damaged: not hex", QStringLiteral("X"), QString(), QStringLiteral("anna"), false },
        { "damaged: leading zero byte", QStringLiteral("00DEADBEEF"), QString(),
            QStringLiteral("anna"), false },
        { "damaged: odd tail", legacy + QLatin1Char('A'), QStringLiteral("alt-Passwort"),
            QStringLiteral("anna"), false },
        { "damaged: zero byte inside", legacy.left(4) + QStringLiteral("00") + legacy.mid(4),
            QStringLiteral("al"), QStringLiteral("anna"), false },
        { "empty against empty", QString(), QString(), QStringLiteral("anna"), true },
        { "empty against text", QString(), QStringLiteral("x"), QStringLiteral("anna"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VerifyPassword(c.stored, c.typed, c.key), c.want);
    }
}

TEST(PasswordRecord, ForgedHugeCountIsRefusedAtOnce)
{
    // A count of two billion is refused by the bound before any derivation runs, so the call
    // returns at once.
    const QString forged = QStringLiteral("pbkdf2-sha256$2000000000$%1$%2")
                               .arg(QString(32, QLatin1Char('0')), QString(64, QLatin1Char('0')));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(VerifyPassword(forged, QStringLiteral("x"), QString()));
    // Two billion rounds would take hours; the bound leaves room for a loaded machine and a
    // sanitizer build.
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(PasswordRecord, OnlyTheMarkerWithItsSeparatorMakesARecord)
{
    // Only the lower-case marker followed by "$" counts, and the rest need not be valid: "broken"
    // still counts, whereas the marker alone, the upper-case marker and the older form do not.
    EXPECT_TRUE(IsPasswordRecord(QLatin1String(kFixedRecord)));
    EXPECT_TRUE(IsPasswordRecord(QStringLiteral("pbkdf2-sha256$broken")));
    EXPECT_FALSE(IsPasswordRecord(QStringLiteral("pbkdf2-sha256")));
    EXPECT_FALSE(IsPasswordRecord(QStringLiteral("PBKDF2-SHA256$1$2$3")));
    EXPECT_FALSE(IsPasswordRecord(EncryptText(QStringLiteral("x"), QStringLiteral("k"), true)));
}

} // namespace
