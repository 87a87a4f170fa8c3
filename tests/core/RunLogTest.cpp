/*
 * Checks CRunLog, which writes each message into a settings file under [Log], keyed by the moment
 * it was written. The fixture hands the log a clock that returns m_now, so each test moves time by
 * hand. Keys and Value open the file afresh through CIni, so they see what is on disk. The tests
 * cover the key text, Start replacing an older file, joining messages of the same key, a clock
 * that steps back, a file swapped under the log, and a path that cannot be written.
 */
#include "core/RunLog.h"

#include "core/CIni.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Log");

QStringList Keys(const QString& path)
{
    CIni ini;
    ini.SetFile(path);
    QStringList keys;
    ini.GetKeyNames(kSection, keys);
    return keys;
}

QString Value(const QString& path, const QString& key)
{
    CIni ini;
    ini.SetFile(path);
    return ini.GetString(kSection, key);
}

TEST(RunLog, KeysAreTheLongEnglishTimeWithThreeDigitsOfMilliseconds)
{
    // Whatever language the user's desktop speaks.
    const QLocale before;
    // The default locale is German, so any localised day or month name would show up in the key.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        QDateTime time;
        const char* key;
    };
    // Milliseconds are padded to three digits: 5 becomes "005" and 40 becomes "040".
    const Case cases[] = {
        { QDateTime(QDate(1995, 3, 14), QTime(12, 41, 29, 5)),
            "Tuesday, March 14, 1995 12:41:29:005" },
        { QDateTime(QDate(2024, 1, 7), QTime(9, 5, 3, 999)),
            "Sunday, January 7, 2024 09:05:03:999" },
        { QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59, 40)),
            "Tuesday, December 31, 2030 23:59:59:040" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CRunLog::KeyFor(c.time), QLatin1String(c.key));
    }
    // The earlier default locale is restored, so later tests are unaffected.
    QLocale::setDefault(before);
}

class RunLogTest : public testing::Test
{
protected:
    RunLogTest()
    {
        m_log.SetClock([this] { return m_now; });
    }
    QString Path() const { return m_folder.File(QStringLiteral("prolog.txt")); }

    TempFolder m_folder;
    CRunLog m_log;
    // A Monday, at 10:20:30 and 400 milliseconds.
    QDateTime m_now = QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30, 400));
};

TEST_F(RunLogTest, StartReplacesAnOldLogWithASettingsFileOfItsOwn)
{
    // An older log with its own key, which Start must not keep.
    m_folder.Write(QStringLiteral("prolog.txt"), Utf16le(QStringLiteral("[Log]\r\nold=run\r\n")));
    m_log.Start(Path());
    // In the raw file, the CRLF ending this message appears as "|" in the value.
    m_log.Write(QStringLiteral("/opt/q/\r\n"));
    // One millisecond later is a new key, so the second message gets a line of its own.
    m_now = m_now.addMSecs(1);
    m_log.Write(QStringLiteral("Starting..."));

    EXPECT_EQ(TempFolder::Read(Path()),
        Utf16le(QStringLiteral("[Log]\r\nMonday, May 6, 2024 10:20:30:400=/opt/q/|\r\n"
                               "Monday, May 6, 2024 10:20:30:401=Starting...\r\n")));
    EXPECT_EQ(Keys(Path()).size(), 2);
}

TEST_F(RunLogTest, MessagesOfOneMillisecondShareOneValue)
{
    m_log.Start(Path());
    // Three writes in one millisecond are joined with nothing between them. The "\n" reads back
    // through CIni as "\r\n".
    m_log.Write(QStringLiteral("set path ok!"));
    m_log.Write(QStringLiteral("set title ok!"));
    m_log.Write(QStringLiteral("line\nbreak"));
    m_now = m_now.addMSecs(1);
    m_log.Write(QStringLiteral("next"));

    const QStringList keys = Keys(Path());
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(Value(Path(), keys[0]), QStringLiteral("set path ok!set title ok!line\r\nbreak"));
    EXPECT_EQ(Value(Path(), keys[1]), QStringLiteral("next"));
}

TEST_F(RunLogTest, AClockThatGoesBackJoinsTheEarlierValue)
{
    m_log.Start(Path());
    m_log.Write(QStringLiteral("a"));
    m_now = m_now.addSecs(1);
    m_log.Write(QStringLiteral("b"));
    // The clock returns to the millisecond of "a", so "c" is appended to that earlier value rather
    // than starting a key of its own. The log ends with three keys, not four.
    m_now = m_now.addSecs(-1);
    m_log.Write(QStringLiteral("c"));
    m_now = m_now.addSecs(2);
    m_log.Write(QStringLiteral("d"));

    const QStringList keys = Keys(Path());
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(Value(Path(), keys[0]), QStringLiteral("ac"));
    EXPECT_EQ(Value(Path(), keys[1]), QStringLiteral("b"));
    EXPECT_EQ(Value(Path(), keys[2]), QStringLiteral("d"));
}

TEST_F(RunLogTest, SameMillisecondAfterAClockStepBackStillJoinsItsValue)
{
    // Extending an earlier value rewrites the file; the writes after it go on as before.
    m_log.Start(Path());
    m_log.Write(QStringLiteral("a"));
    m_now = m_now.addSecs(1);
    m_log.Write(QStringLiteral("b"));
    m_now = m_now.addSecs(-1);
    m_log.Write(QStringLiteral("c"));
    m_now = m_now.addSecs(5);
    m_log.Write(QStringLiteral("d"));
    m_log.Write(QStringLiteral("e"));
    m_now = m_now.addMSecs(1);
    m_log.Write(QStringLiteral("f"));

    // The first two bytes of the file are skipped, and the rest is read as 16-bit characters.
    const QByteArray bytes = TempFolder::Read(Path()).mid(2);
    const QString log(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    // Every line must be the section header or a key=value pair, so rewriting the joined value
    // left no stray fragment behind.
    for (const QString& line : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_TRUE(line == QStringLiteral("[Log]") || line.contains(QLatin1Char('=')))
            << "a line without a key: " << line.toStdString();
    const QStringList keys = Keys(Path());
    // Four keys: "a" with "c", then "b", then "d" with "e" five seconds on, then "f" one
    // millisecond later.
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(Value(Path(), keys[0]), QStringLiteral("ac"));
    EXPECT_EQ(Value(Path(), keys[1]), QStringLiteral("b"));
    EXPECT_EQ(Value(Path(), keys[2]), QStringLiteral("de"));
    EXPECT_EQ(Value(Path(), keys[3]), QStringLiteral("f"));
}

TEST_F(RunLogTest, ALogReplacedUnderItIsWrittenOnFromItsEnd)
{
    // A restore renames the archive's copy over the log; the log then goes on in that copy, as a
    // settings file opened by its name at each write does.
    const QString now = CRunLog::KeyFor(m_now);
    struct Case
    {
        const char* name;
        const char* copy; // nullptr: the name is gone
        bool utf16;
        const char* want; // the file afterwards, with "@" for the key of the moment
    };
    // The new line goes at the end of the [Log] section, even when another section follows it. A
    // missing final line break is supplied first. A key already there for this moment has "bc"
    // appended. A UTF-8 copy stays UTF-8 with its own line ends. A name that is gone gets a fresh
    // file.
    const Case cases[] = {
        { "a copy of the log", "[Log]\r\nold=archived\r\n", true,
            "[Log]\r\nold=archived\r\n@=bc\r\n" },
        { "no line break at its end", "[Log]\r\nold=archived", true,
            "[Log]\r\nold=archived\r\n@=bc\r\n" },
        { "the key of the moment there already", "[Log]\r\n@=archived\r\n", true,
            "[Log]\r\n@=archivedbc\r\n" },
        { "the log not its last section", "[Log]\r\nold=x\r\n[Other]\r\ny=1\r\n", true,
            "[Log]\r\nold=x\r\n@=bc\r\n[Other]\r\ny=1\r\n" },
        { "a UTF-8 copy", "[Log]\nold=archived\n", false, "[Log]\nold=archived\n@=bc\r\n" },
        { "the name gone", nullptr, true, "[Log]\r\n@=bc\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.Start(Path());
        m_log.Write(QStringLiteral("a"));
        // The log's file is removed. In most cases another file is then renamed onto its name.
        QFile::remove(Path());
        if (c.copy) {
            const QString text = QString::fromLatin1(c.copy).replace(QLatin1Char('@'), now);
            const QString copy = m_folder.Write(
                QStringLiteral("restored.tmp"), c.utf16 ? Utf16le(text) : text.toUtf8());
            ASSERT_TRUE(QFile::rename(copy, Path()));
        }
        // In the millisecond of "a": its line is not in this file, so "b" starts a line of its
        // own; "c" joins it.
        m_log.Write(QStringLiteral("b"));
        m_log.Write(QStringLiteral("c"));

        const QString want = QString::fromLatin1(c.want).replace(QLatin1Char('@'), now);
        EXPECT_EQ(TempFolder::Read(Path()), c.utf16 ? Utf16le(want) : want.toUtf8());
    }
}

TEST_F(RunLogTest, ALogThatCannotBeWrittenIsQuietlyLeftOut)
{
    // A folder of that name: the log cannot be made, and writing goes nowhere.
    QDir().mkpath(Path());
    m_log.Start(Path());
    m_log.Write(QStringLiteral("lost"));
    EXPECT_TRUE(QFileInfo(Path()).isDir());

    // A log that was never started must take a write without failing the test.
    CRunLog unstarted;
    unstarted.Write(QStringLiteral("nowhere"));
}

} // namespace
