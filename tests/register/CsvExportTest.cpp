/*
 * Covers the CSV export. The text helpers split on a delimiter, quote fields, take header values
 * and read UTF-16 line files whole or header-only. BuildCsvExport turns a request into the export
 * text, a row count and the list of source paths to bundle. The CsvExportBuild fixture prepares
 * this: it writes User.ini with three users and adds clients to anna's register 001.ini before
 * each build. FreeExportStamp picks an output timestamp that no existing .zip or .cvs file already
 * uses.
 */
#include "register/CsvExport.h"

#include "IniFixture.h"

#include <QFileInfo>
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// SplitText returns the number of parts and replaces the list it is given. A delimiter that comes
// straight after another one starts the next part instead of making an empty one.
TEST(CsvText, SplitTextKeepsADelimiterRightAfterAnotherInTheNextPart)
{
    struct Case
    {
        const char* text;
        int count;
        QStringList parts;
    };
    // Traced: "a,,b" yields "a" and ",b" (2 parts), "a,," yields "a" and ",", and "," yields two
    // empty parts. Empty text yields 0 parts and an empty list.
    const Case cases[] = {
        { "", 0, {} },
        { "abc", 1, { "abc" } },
        { "a,b", 2, { "a", "b" } },
        { "a,b,c", 3, { "a", "b", "c" } },
        { "a,,b", 2, { "a", ",b" } },
        { "a,", 2, { "a", "" } },
        { ",a", 2, { "", "a" } },
        { ",", 2, { "", "" } },
        { "a,,", 2, { "a", "," } },
        { "Unit,Room 2", 2, { "Unit", "Room 2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list is filled beforehand to show that SplitText clears it rather than appending.
        QStringList parts = { QStringLiteral("left over") };
        EXPECT_EQ(SplitText(QString::fromLatin1(c.text), QStringLiteral(","), parts), c.count);
        EXPECT_EQ(parts, c.parts);
    }
}

TEST(CsvText, FieldsWithCommasQuotesOrLineBreaksAreQuoted)
{
    struct Case
    {
        const char* value;
        const char* field;
    };
    // A field is quoted only if it holds a comma, a double quote, a CR or an LF, and inner quotes
    // are doubled. A semicolon alone does not cause quoting.
    const Case cases[] = {
        { "", "" },
        { "Anna Berg", "Anna Berg" },
        { "Berg, Anna", "\"Berg, Anna\"" },
        { "the \"old\" street", "\"the \"\"old\"\" street\"" },
        { "line one\r\nline two", "\"line one\r\nline two\"" },
        { "lone\nfeed", "\"lone\nfeed\"" },
        { "semi;colon", "semi;colon" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CsvField(QString::fromLatin1(c.value)), QString::fromLatin1(c.field));
    }
    // HeaderValue takes only the field after the first comma and removes its quoting, so
    // "Unit,a,b" gives "a".
    EXPECT_EQ(HeaderValue(QStringLiteral("Unit,\"Room 2, east\"")), QStringLiteral("Room 2, east"));
    EXPECT_EQ(HeaderValue(QStringLiteral("Unit,a,b")), QStringLiteral("a"));
    EXPECT_EQ(HeaderValue(QStringLiteral("Unit,")), QString());
    // A line without a comma yields a value that tests false. That differs from "Unit,", which
    // yields an empty string.
    EXPECT_FALSE(HeaderValue(QStringLiteral("no comma")));
}

TEST(CsvText, ReadUnicodeLinesDropsLineEndsAndTheByteOrderMark)
{
    TempFolder folder;
    // Utf16le writes the text as the program stores it: UTF-16LE with the byte-order mark.
    const QString path = folder.Write(
        QStringLiteral("x.cvs"), Utf16le(QStringLiteral("one\r\ntwo\r\n\r\nfour\r\n")));
    QStringList lines = { QStringLiteral("old") };
    ReadUnicodeLines(path, lines);
    // CR LF endings and the mark are removed, and the blank third line stays as an empty entry.
    EXPECT_EQ(lines, (QStringList { "one", "two", "", "four" }));
    // A missing file leaves the list empty rather than keeping the old lines.
    ReadUnicodeLines(folder.File(QStringLiteral("missing.cvs")), lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(CsvText, HeaderLinesAreTheFirstLinesOfTheWholeRead)
{
    TempFolder folder;
    const QString longUnit = QStringLiteral("Room ") + QString(5000, QLatin1Char('x'));
    // The texts cover several cases: empty, no final line end, exactly five lines with and without
    // a final break, a unit value over 5000 characters, and a lone CR inside "Op\rerator". A
    // header read must split lines exactly as a whole read does, whatever their length.
    const QString texts[] = {
        QString(),
        QStringLiteral("one\r\ntwo"),
        QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\n"),
        QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"),
        QStringLiteral("Date,01/02/2025\r\nUnit,") + longUnit
            + QStringLiteral("\r\nOp\rerator,x\r\n\r\nEnd,y\r\nrow,1\r\nrow,2\r\n"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QString path = folder.Write(QStringLiteral("x.cvs"), Utf16le(text));
        QStringList whole;
        ReadUnicodeLines(path, whole);
        QStringList header = { QStringLiteral("old") };
        ReadUnicodeHeaderLines(path, 5, header);
        // mid(0, 5) gives fewer than five lines when the file has fewer, so short files must also
        // match.
        EXPECT_EQ(header, whole.mid(0, 5));
    }
}

// A register of clients created on various days, and users with a stored password.
class CsvExportBuild : public testing::Test
{
protected:
    // The users file is set up with three cases. anna has a record in the pbkdf2 form, bert has a
    // plain stored value, and odd has no login entry and the id "../x". The export window runs
    // from 5 March to 31 December 2024.
    CsvExportBuild()
    {
        m_request.appFolder = m_folder.Path() + QLatin1Char('/');
        m_request.userFile = m_request.appFolder + QStringLiteral("User.ini");
        m_request.labels = { QStringLiteral("Datum"), QStringLiteral("Einheit"),
            QStringLiteral("Bediener"), QStringLiteral("Von"), QStringLiteral("Bis") };
        m_request.unit = QStringLiteral("Room 2, east");
        m_request.operatorName = QStringLiteral("Anna");
        m_request.exportDate = QDate(2024, 12, 31);
        m_request.startDate = QDate(2024, 3, 5);
        m_request.endDate = QDate(2024, 12, 31);
        WriteIni(m_folder, QStringLiteral("User.ini"),
            QStringLiteral("[Login]\nanna=pbkdf2-sha256$1$c2FsdA$ZGlnZXN0\nbert=%1\n"
                           "[Name]\nanna=Anna Berg\nbert=Bert\nodd=Odd\n"
                           "[UserID]\nanna=001\nbert=002\nodd=../x\n"
                           "[Date]\nanna=01/01/2024\nbert=02/01/2024\n")
                .arg(QStringLiteral("0A1B2C")));
    }

    // The client goes into 001.ini, the register named after anna's UserID. The Name section maps
    // the client name to its id, and a section named by the id holds the creation date, name and
    // first address line.
    void AddClient(const QString& name, const QString& id, const QString& created,
        const QString& address = QStringLiteral("Main Street 1"))
    {
        CIni clients;
        clients.SetFile(m_request.appFolder + QStringLiteral("001.ini"));
        clients.WriteString(QStringLiteral("Name"), name, id);
        clients.WriteString(id, QStringLiteral("Creation Date"), created);
        clients.WriteString(id, QStringLiteral("Name"), name);
        clients.WriteString(id, QStringLiteral("Address1"), address);
    }

    TempFolder m_folder;
    CsvExportRequest m_request;
};

// Both the Qt default locale and the C locale are set to German, so a date read that followed the
// locale would show up as a failure here.
TEST_F(CsvExportBuild, TheDateWindowTakesWholeDatesWithBothEndsWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case
    {
        const char* created;
        bool exported;
    };
    // Creation dates are day/month/four-digit year, and leading zeros are optional. The first and
    // last days are included, while an invalid day, a two-digit year, ISO order and month-first
    // order are all refused.
    const Case cases[] = {
        { "5/3/2024", true }, // the first day
        { "05/03/2024", true }, // with leading zeros
        { "4/3/2024", false }, // the day before
        { "31/12/2024", true }, // the last day
        { "1/1/2025", false }, // the day after
        { "15/07/2024", true },
        { "", false },
        { "2024-07-15", false },
        { "31/02/2024", false },
        { "7/15/2024", false }, // month and day the other way round
        { "15/7/24", false },
    };
    // Clients get the ids 001 to 011, padded to three digits, in case order.
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        AddClient(QStringLiteral("Client %1").arg(id),
            QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')), QString::fromLatin1(c.created));
    }
    const CsvExport csv = BuildCsvExport(m_request);
    // Both locales are put back before any check, so a failing expectation cannot leave later
    // tests running in German.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(saved);

    const QStringList lines = csv.text.split(QStringLiteral("\r\n"));
    id = 1;
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        const QString clientId = QStringLiteral("%1").arg(id++, 3, 10, QLatin1Char('0'));
        // A row starts with anna's login, name and id, then an empty UserKey field (the stored
        // password is not exported), her creation date and the client id.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(
                QStringLiteral("anna,Anna Berg,001,,01/01/2024,") + clientId + QLatin1Char(','));
        });
        EXPECT_EQ(found, c.exported);
        rows += c.exported;
    }
    // Four of the eleven cases fall inside the window, so the build must report exactly four rows.
    EXPECT_EQ(csv.rows, rows);
}

TEST_F(CsvExportBuild, RowsAreQuotedAndTheStoredPasswordNeverLeaves)
{
    // The name has a comma, and the address has a CR LF and quotes, so both must come out quoted
    // with their quotes doubled.
    AddClient(QStringLiteral("Holt, Mira"), QStringLiteral("003"), QStringLiteral("10/06/2024"),
        QStringLiteral("Flat 2\r\n\"Rose\" House"));
    const CsvExport csv = BuildCsvExport(m_request);
    // Five header lines pair each label with its value. The start date is written with
    // space-padded day and month (" 5/ 3/2024") while the export and end dates are not. Next comes
    // the column line, with ", " between names, and then anna's only row. bert has no clients, so
    // he contributes no row.
    const QString expected
        = QStringLiteral("Datum,31/12/2024\r\n"
                         "Einheit,\"Room 2, east\"\r\n"
                         "Bediener,Anna\r\n"
                         "Von, 5/ 3/2024\r\n"
                         "Bis,31/12/2024\r\n"
                         "UserLoginName, UserName, UserID, UserKey, UserCreationDate, ClientID, "
                         "ClientCreationDate, ClientName, ClientSex, ClientAge, ClientAddress1, "
                         "ClientAddress2, ClientPhone, ClientMobile, ClientPicture, "
                         "ClientReference, ClientEmail, ClientYear, ClientMonth\r\n"
                         "anna,Anna Berg,001,,01/01/2024,003,10/06/2024,\"Holt, Mira\",,,"
                         "\"Flat 2\r\n\"\"Rose\"\" House\",,,,,,,,\r\n");
    EXPECT_EQ(csv.text, expected);
    // Neither anna's pbkdf2 record nor bert's stored value may appear anywhere in the text.
    EXPECT_FALSE(csv.text.contains(QLatin1String("pbkdf2")));
    EXPECT_FALSE(csv.text.contains(QLatin1String("0A1B2C")));

    // The bundle: the users file, each register (bert's missing one is made), the client folder;
    // nothing for a user whose id is no number.
    ASSERT_EQ(csv.sources.size(), 4u);
    EXPECT_EQ(csv.sources[0].path, m_request.userFile);
    EXPECT_EQ(csv.sources[1].path, m_request.appFolder + QStringLiteral("001.ini"));
    EXPECT_EQ(csv.sources[2].path, m_request.appFolder + QStringLiteral("001/003"));
    // The client entry is a folder, 001/003, not a file.
    EXPECT_TRUE(csv.sources[2].folder);
    EXPECT_EQ(csv.sources[3].path, m_request.appFolder + QStringLiteral("002.ini"));
    // bert had no register, and the build creates an empty 002.ini so that it can be bundled.
    EXPECT_TRUE(QFileInfo::exists(csv.sources[3].path));
    // No file named after odd's id is created.
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("x.ini"))));
}

TEST(CsvText, ASecondExportInTheSameSecondTakesTheNextOne)
{
    TempFolder folder;
    const QString out = folder.Path() + QLatin1Char('/');
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    // The stamp is the time as year, month, day, hour, minute and second, with no separators.
    EXPECT_EQ(FreeExportStamp(out, when), QStringLiteral("20240506070809"));
    folder.Write(QStringLiteral("20240506070809.zip"), "x");
    folder.Write(QStringLiteral("20240506070810.cvs"), "x");
    // A .zip holds 07:08:09 and a .cvs holds 07:08:10, so the stamp steps forward one second past
    // each taken name and lands on 07:08:11.
    EXPECT_EQ(FreeExportStamp(out, when), QStringLiteral("20240506070811"));
}

} // namespace
