/*
 * Tests CIni against the settings files it writes: UTF-16LE with a byte-order mark, section and
 * key names matched regardless of letter case, line breaks stored as bars, and numbers read from
 * their leading characters independent of the C and Qt locales. Whole-section reads (GetSection)
 * and listed-section passes (ForEachListedSection) must answer exactly as single-key reads do, on
 * both sides of the section size where lookup changes. The fixture points a CIni at test.ini in a
 * temporary folder in SetUp. Store writes raw text through profile::WriteString, and Bytes reads
 * the file back for byte comparisons. Batches hold writes in memory until they end or commit, and
 * their reads must see them.
 */
#include "core/CIni.h"

#include "platform/profile/Profile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <sys/stat.h>

namespace {

// Converts UTF-8 literals so the non-ASCII names and texts in this source arrive as the intended
// QString.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Tests write this spelling and often read through "SEC" or "sec" to show that section names
// ignore case.
const QString kSection = S("Sec");

ino_t InodeOf(const QString& path)
{
    // Zero-initialised, so a failed stat yields inode 0 rather than garbage. A changed inode shows
    // that a file was replaced rather than rewritten in place.
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// A settings file in its own folder, with a CIni pointed at it.
class CIniTest : public ::testing::Test
{
protected:
    // Runs before each test; as the first test checks, it leaves a file holding only the UTF-16LE
    // mark when none exists.
    void SetUp() override { m_ini.SetFile(Path()); }
    QString Path() const { return m_dir.File(S("test.ini")); }
    // Puts a value into the file as it would stand there, bypassing every conversion.
    void Store(const QString& key, const QString& raw)
    {
        // ASSERT inside a void helper ends only the helper; the calling test goes on after a
        // failed store.
        ASSERT_TRUE(profile::WriteString(Path(), kSection, key, raw));
    }
    QByteArray Bytes() const { return TempFolder::Read(Path()); }

    // Declared before m_ini so the folder outlives the CIni: members are destroyed in reverse
    // order of declaration.
    TempFolder m_dir;
    CIni m_ini;
};

TEST_F(CIniTest, SetFileCreatesJustTheMarkAndNeverTouchesWhatExists)
{
    EXPECT_EQ(m_ini.GetFile(), Path());
    // FF FE is the UTF-16 little-endian byte-order mark; SetFile writes nothing more.
    EXPECT_EQ(Bytes(), QByteArray("\xFF\xFE", 2));
    ASSERT_TRUE(m_ini.WriteString(kSection, S("k"), S("v")));
    // The first write adds the section header and the key line in UTF-16LE, each ending in CR LF.
    EXPECT_EQ(Bytes(), Utf16le(S("[Sec]\r\nk=v\r\n")));

    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "empty.ini", QByteArray() },
        { "utf8.ini", QByteArray("[A]\nx=1\n") },
        { "utf16.ini", Utf16le(S("[A]\r\n")) },
    };
    // Files that already exist stay byte for byte as they were, even when empty or in UTF-8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.Write(QString::fromLatin1(c.name), c.bytes);
        CIni ini;
        ini.SetFile(path);
        EXPECT_EQ(TempFolder::Read(path), c.bytes);
    }
    const QString folder = m_dir.File(S("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    CIni ini;
    ini.SetFile(folder);
    // A folder bearing the file's name stays a folder; SetFile neither replaces it nor reports an
    // error.
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Failures are silent; the object then reads defaults and writes nothing.
    ini.SetFile(m_dir.File(S("no/such/folder.ini")));
    // SetFile does not create missing parent folders, so the write that follows fails.
    EXPECT_FALSE(QFileInfo::exists(m_dir.File(S("no"))));
    EXPECT_FALSE(ini.WriteString(kSection, S("k"), S("v")));
    ini.SetFile(QString());
    EXPECT_TRUE(ini.GetFile().isEmpty());
    EXPECT_EQ(ini.GetString(kSection, S("k"), S("d")), S("d"));
    EXPECT_FALSE(ini.WriteString(kSection, S("k"), S("v")));
}

TEST_F(CIniTest, LineBreaksAreStoredAsBars)
{
    struct Case
    {
        const char* text;
        const char* stored;
        const char* read;
    };
    // All three forms of line break are stored as one bar, and reading turns every bar into CR LF.
    // A bar the caller wrote therefore also comes back as a line break.
    const Case cases[] = {
        { "a\r\nb", "a|b", "a\r\nb" },
        { "a\nb", "a|b", "a\r\nb" }, // Qt's edits give LF alone
        { "a\rb", "a|b", "a\r\nb" },
        { "x|y", "x|y", "x\r\ny" }, // a bar cannot be kept
        { "\r\n\n", "||", "\r\n\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(m_ini.WriteString(kSection, S("k"), S(c.text)));
        EXPECT_EQ(Bytes(), Utf16le(S("[Sec]\r\nk=") + S(c.stored) + S("\r\n")));
        EXPECT_EQ(m_ini.GetString(kSection, S("k")), S(c.read));
    }
    // Defaults go through the same bar-to-CR LF conversion as stored values.
    EXPECT_EQ(m_ini.GetString(kSection, S("missing"), S("p|q")), S("p\r\nq"));
}

TEST_F(CIniTest, LoneLineFeedCannotSplitTheFile)
{
    // Were the LF written as it is, "[Admin]" would stand on a line of its own and open a new
    // section.
    ASSERT_TRUE(m_ini.WriteString(S("User"), S("note"), S("hi\n[Admin]\npassword=x")));
    QStringList names;
    m_ini.GetKeyNames(S("User"), names);
    EXPECT_EQ(names, QStringList { S("note") });
    EXPECT_FALSE(m_ini.KeyExists(S("Admin"), S("password")));
    EXPECT_EQ(m_ini.GetString(S("User"), S("note")), S("hi\r\n[Admin]\r\npassword=x"));
}

TEST_F(CIniTest, EmptyTextKeepsTheKeyAndDeletingRemovesIt)
{
    ASSERT_TRUE(m_ini.WriteString(kSection, S("k"), QString()));
    ASSERT_TRUE(m_ini.WriteString(kSection, S("other"), S("1")));
    // Keys match regardless of letter case: "K" finds the key written as "k".
    EXPECT_TRUE(m_ini.KeyExists(kSection, S("K")));
    EXPECT_EQ(m_ini.GetString(kSection, S("k"), S("d")), QString());
    EXPECT_TRUE(m_ini.DeleteKey(kSection, S("k")));
    EXPECT_FALSE(m_ini.KeyExists(kSection, S("k")));

    // A null key must not turn into the delete of the whole section.
    EXPECT_FALSE(m_ini.DeleteKey(kSection, QString()));
    EXPECT_FALSE(m_ini.DeleteSection(QString()));
    EXPECT_TRUE(m_ini.KeyExists(kSection, S("other")));
    // The section name matches regardless of case; deleting the only section leaves just the
    // byte-order mark, as the end of the test checks.
    EXPECT_TRUE(m_ini.DeleteSection(S("SEC")));
    EXPECT_FALSE(m_ini.KeyExists(kSection, S("other")));
    EXPECT_EQ(Bytes(), QByteArray("\xFF\xFE", 2));
}

TEST_F(CIniTest, NullNamesReadTheDefaultAndWriteNothing)
{
    Store(S("k"), S("v"));
    const QByteArray before = Bytes();
    // A null section yields the default, still converted from bars.
    EXPECT_EQ(m_ini.GetString(QString(), S("k"), S("p|q")), S("p\r\nq"));
    EXPECT_EQ(m_ini.GetString(kSection, QString()), QString());
    EXPECT_EQ(m_ini.GetInt(kSection, QString(), 7), 7);
    EXPECT_FALSE(m_ini.WriteString(QString(), S("k"), S("x")));
    EXPECT_FALSE(m_ini.WriteString(kSection, QString(), S("x")));
    EXPECT_FALSE(m_ini.KeyExists(kSection, QString()));
    // Appending a null text fails and, like null names, changes no byte of the file.
    EXPECT_FALSE(m_ini.AppendToValue(kSection, S("k"), QString()));
    EXPECT_FALSE(m_ini.RenameKey(kSection, S("k"), QString()));
    EXPECT_EQ(Bytes(), before);
}

TEST_F(CIniTest, GetIntReadsTheLeadingNumberInItsBase)
{
    struct Case
    {
        const char* stored;
        int base;
        int want;
    };
    // A value is read as a leading number in the base: blanks (vertical tab included) and one sign
    // are skipped, and digits stop at the first character that is not one. No digits at all gives
    // 0, while only an empty or missing value gives the default. A magnitude past 32 bits gives
    // all bits set, -1, whatever the sign. Within 32 bits, a minus sign is applied after the
    // 32-bit reading, so "2147483648" comes out as the lowest int.
    const Case cases[] = {
        { nullptr, 10, 7 }, // missing
        { "", 10, 7 },
        { "12abc", 10, 12 },
        { "abc", 10, 0 }, // not the default
        { "-1", 10, -1 },
        { "+42", 10, 42 },
        { "\v 42", 10, 42 },
        { "0x1F", 16, 31 },
        { "1f", 16, 31 },
        { "-0x10", 16, -16 },
        { "0x", 16, 0 },
        { "0x1F", 10, 0 },
        { "17", 8, 15 },
        { "18", 8, 1 },
        { "101", 2, 5 },
        { "12", 3, 12 }, // any other base is 10
        { "99999999999", 10, -1 },
        { "4294967295", 10, -1 },
        { "-99999999999", 10, -1 },
        { "-4294967295", 10, 1 }, // negated modulo 2^32
        { "2147483648", 10, std::numeric_limits<int>::min() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            Store(S("k"), S(c.stored));
        EXPECT_EQ(m_ini.GetInt(kSection, S("k"), 7, c.base), c.want);
    }
    // Only the first 64 characters count.
    Store(S("k"), QString(63, QLatin1Char('0')) + S("5"));
    EXPECT_EQ(m_ini.GetInt(kSection, S("k"), 7), 5);
    Store(S("k"), QString(64, QLatin1Char('0')) + S("5"));
    // With 64 zeros the 5 is the 65th character and falls outside what is read, so only zeros
    // count; with 63 zeros the 5 is the 64th and is read.
    EXPECT_EQ(m_ini.GetInt(kSection, S("k"), 7), 0);
}

TEST_F(CIniTest, WriteIntShowsTheBitsInBases2_8And16)
{
    struct Case
    {
        int value;
        int base;
        const char* stored;
    };
    // Bases 2, 8 and 16 write the int's 32 bits as unsigned digits in capitals (-1 becomes
    // FFFFFFFF). Base 10 and any other base write signed decimal, so -5 in base 7 is "-5".
    const Case cases[] = {
        { 10, 2, "1010" },
        { 10, 8, "12" },
        { 10, 10, "10" },
        { 10, 16, "A" },
        { 255, 16, "FF" },
        { -1, 16, "FFFFFFFF" },
        { -1, 8, "37777777777" },
        { 0, 2, "0" },
        { -1, 2, "11111111111111111111111111111111" },
        { -5, 10, "-5" },
        { -5, 7, "-5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(m_ini.WriteInt(kSection, S("k"), c.value, c.base));
        EXPECT_EQ(m_ini.GetString(kSection, S("k")), S(c.stored));
        // Reading back in the same base restores the value: "FFFFFFFF" is 4294967295, which comes
        // out as -1.
        EXPECT_EQ(m_ini.GetInt(kSection, S("k"), 7, c.base), c.value);
    }
}

TEST_F(CIniTest, GetBoolKnowsTrueYesAndNumbers)
{
    struct Case
    {
        const char* stored;
        bool want;
    };
    // True for "true" or "yes" in any letter case, but only as the whole value ("yes please" is
    // false), or for a leading decimal number other than zero. "0x1" is false because the x ends
    // the number after the 0.
    const Case cases[] = {
        { "TRUE", true },
        { "Yes", true },
        { "1", true },
        { "-3", true },
        { "2abc", true },
        { "false", false },
        { "no", false },
        { "0", false },
        { "x", false },
        { "0x1", false },
        { "yes please", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(S("k"), S(c.stored));
        EXPECT_EQ(m_ini.GetBool(kSection, S("k"), !c.want), c.want);
    }
    // An empty value, like a missing key, gives the default whichever it is.
    Store(S("k"), QString());
    EXPECT_TRUE(m_ini.GetBool(kSection, S("k"), true));
    EXPECT_FALSE(m_ini.GetBool(kSection, S("k"), false));
    EXPECT_TRUE(m_ini.GetBool(kSection, S("missing"), true));

    ASSERT_TRUE(m_ini.WriteBool(kSection, S("b"), true));
    // Booleans are written as the digits 1 and 0, not as words.
    EXPECT_EQ(m_ini.GetString(kSection, S("b")), S("1"));
    ASSERT_TRUE(m_ini.WriteBool(kSection, S("b"), false));
    EXPECT_EQ(m_ini.GetString(kSection, S("b")), S("0"));
}

TEST_F(CIniTest, DoublesAreFixedNotationWithoutLengthLimit)
{
    struct Write
    {
        double value;
        int decimals;
        const char* stored;
    };
    // Fixed notation with the given number of places; zero or fewer places fall back to six, as 0
    // and -3 show. -2.75 at one place is stored as -2.8.
    const Write writes[] = {
        { 0.5, 0, "0.500000" },
        { 0.5, 2, "0.50" },
        { 0.5, -3, "0.500000" },
        { -2.75, 1, "-2.8" },
        { 1234567.0, 3, "1234567.000" },
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.stored);
        ASSERT_TRUE(m_ini.WriteDouble(kSection, S("d"), w.value, w.decimals));
        EXPECT_EQ(m_ini.GetString(kSection, S("d")), S(w.stored));
    }
    // Far beyond 64 characters: 309 integer digits.
    ASSERT_TRUE(m_ini.WriteDouble(kSection, S("d"), DBL_MAX, 2));
    const QString big = m_ini.GetString(kSection, S("d"));
    // 309 integer digits, the point and 2 decimals: 312 characters.
    EXPECT_EQ(big.size(), 312);
    EXPECT_TRUE(big.startsWith(S("17976931348623157")));
    EXPECT_TRUE(big.endsWith(S(".00")));

    struct Read
    {
        const char* stored;
        double want;
    };
    // Reads take a leading decimal number after blanks, with an optional sign, fraction and
    // exponent, and ignore the rest, so "1,5" gives 1 and "1e" gives 1. Hex and words such as
    // "inf" give 0, not the default. Overflow gives plus or minus HUGE_VAL and underflow 0.
    const Read reads[] = {
        { "1.5e3", 1500.0 },
        { "  -2.5x", -2.5 },
        { "+3", 3.0 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "1e", 1.0 },
        { "1e+2", 100.0 },
        { "-0.25E-1", -0.025 },
        { "1,5", 1.0 },
        { "abc", 0.0 },
        { "0x10", 0.0 },
        { "inf", 0.0 },
        { "1e999", HUGE_VAL },
        { "-1e999", -HUGE_VAL },
        { "1e-999", 0.0 },
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.stored);
        Store(S("d"), S(r.stored));
        EXPECT_EQ(m_ini.GetDouble(kSection, S("d"), 9.0), r.want);
    }
    Store(S("d"), QString());
    EXPECT_EQ(m_ini.GetDouble(kSection, S("d"), 9.0), 9.0);
    EXPECT_EQ(m_ini.GetDouble(kSection, S("missing"), 9.0), 9.0);
}

TEST_F(CIniTest, NumbersIgnoreAGermanLocale)
{
    // The German locale is built into the test's folder, so no system set-up is needed.
    const QString locales = m_dir.File(S("locales"));
    ASSERT_TRUE(QDir().mkpath(locales));
    const QStringList arguments { S("-i"), S("de_DE"), S("-f"), S("UTF-8"),
        locales + S("/de_DE.UTF-8") };
    ASSERT_EQ(QProcess::execute(S("localedef"), arguments), 0)
        << "localedef and the locales package are needed";
    const QByteArray oldPath = qgetenv("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(locales));
    // Both the C library's locale and Qt's default locale are switched to German.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const QLocale oldDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char probe[16];
    // Printed under the German locale, so it should show a decimal comma if the locale really took
    // effect.
    std::snprintf(probe, sizeof probe, "%.2f", 0.5);

    const bool written = m_ini.WriteDouble(kSection, S("d"), 0.5, 2);
    const QString stored = m_ini.GetString(kSection, S("d"));
    Store(S("r"), S("1.75"));
    const double read = m_ini.GetDouble(kSection, S("r"), 0.0);

    // Restores the C locale, Qt's default and LOCPATH before the checks below, so a failed check
    // does not leave the German locale in place.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(oldDefault);
    if (oldPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldPath);

    EXPECT_STREQ(probe, "0,50"); // the locale was really in force
    EXPECT_TRUE(written);
    // Written with a point and read with a point even though the locale in force uses a comma.
    EXPECT_EQ(stored, S("0.50"));
    EXPECT_EQ(read, 1.75);
}

TEST_F(CIniTest, LongAndNonAsciiTextsRoundTrip)
{
    // A 600-character text and one with non-ASCII letters and a line break; neither may be
    // shortened or changed on the way.
    const QString texts[] = {
        QString(600, QLatin1Char('a')),
        S("Zürich – Ωμέγα\r\n\xF0\x9F\x91\x81 名前"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        ASSERT_TRUE(m_ini.WriteString(S("Größe"), S("Schlüssel"), text));
        // Section and key are read back in capitals, so case-blind matching must hold beyond ASCII
        // too.
        EXPECT_EQ(m_ini.GetString(S("GRÖßE"), S("SCHLÜSSEL")), text);
    }
}

TEST_F(CIniTest, RenameKeyMovesTheValueAndNeverLosesIt)
{
    ASSERT_TRUE(m_ini.WriteString(kSection, S("old"), S("a\r\nb")));
    // The line break survives the move because the value travels in its stored form.
    EXPECT_TRUE(m_ini.RenameKey(kSection, S("old"), S("new")));
    EXPECT_EQ(m_ini.GetString(kSection, S("new")), S("a\r\nb"));
    EXPECT_FALSE(m_ini.KeyExists(kSection, S("old")));

    // Renaming a key that does not exist succeeds and creates the new key with an empty value.
    EXPECT_TRUE(m_ini.RenameKey(kSection, S("none"), S("created")));
    EXPECT_TRUE(m_ini.KeyExists(kSection, S("created")));
    EXPECT_EQ(m_ini.GetString(kSection, S("created"), S("d")), QString());

    // Names that differ only in case are one key: the value stays.
    ASSERT_TRUE(m_ini.WriteString(kSection, S("Anna"), S("001")));
    const QByteArray before = Bytes();
    // Both renames only change letter case, so they count as the same key and leave the file's
    // bytes untouched.
    EXPECT_TRUE(m_ini.RenameKey(kSection, S("Anna"), S("ANNA")));
    EXPECT_TRUE(m_ini.RenameKey(kSection, S("Anna"), S("Anna")));
    EXPECT_EQ(Bytes(), before);

    // A new name that cannot be stored leaves the old key in place.
    EXPECT_FALSE(m_ini.RenameKey(kSection, S("Anna"), S("A=B")));
    EXPECT_EQ(m_ini.GetString(kSection, S("anna")), S("001"));
}

TEST_F(CIniTest, GetKeyNamesListsTrimmedNamesInFileOrder)
{
    // Names are trimmed of blanks and tabs. Lines with no name ("=3"), lines with no '=' ("c") and
    // comment lines starting with ';' are skipped. "a" and "A" both appear, in file order.
    m_dir.Write(S("test.ini"),
        Utf16le(S("[Sec]\r\n  a \t=1\r\nb=2\r\n=3\r\nc\r\n; d=4\r\nA=5\r\n"
                  "[Next]\r\ne=6\r\n")));
    // The stale entry shows that the output list is cleared before filling.
    QStringList names { S("stale") };
    m_ini.GetKeyNames(S("sec"), names);
    EXPECT_EQ(names, (QStringList { S("a"), S("b"), S("A") }));
    m_ini.GetKeyNames(S("Missing"), names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(CIniTest, GetSectionAnswersAsTheReadsOfSingleKeys)
{
    // A small section is searched key by key, a big one through its index: both must agree
    // with GetString, GetInt and KeyExists, the first of two equal names winning. The section
    // read whole holds 5 keys and the extra ones: the last two sizes lie each side of the edge.
    for (const int extra :
        { 0, int(profile::kScannedNames) - 5, int(profile::kScannedNames) - 4 }) {
        SCOPED_TRACE(extra);
        // The section holds a duplicate name in another case (the first wins), a line with no '=',
        // a commented key, and bars in "lines". A second "[sec]" header further down is never
        // reached, so "late" must read as missing everywhere.
        QString text = S("[Other]\r\nName=elsewhere\r\n[Sec]\r\n  Name = Anna Berg \r\n"
                         "name=second\r\nYear=12abc\r\nMonth=\r\nlines=one|two\r\n"
                         "no equals sign\r\n; Year=99\r\n");
        for (int i = 0; i < extra; ++i)
            text += S("k%1=%1\r\n").arg(i);
        text += S("[sec]\r\nlate=never\r\n[List]\r\no=other\r\ns=Sec\r\nn=none\r\n");
        m_dir.Write(S("test.ini"), Utf16le(text));

        const CIniSection section = m_ini.GetSection(kSection);
        // Five keys from the text (Name, name, Year, Month, lines) plus the extras; the line with
        // no '=' and the comment do not count.
        ASSERT_EQ(section.Count(), 5 + extra);
        // KeyAt keeps the file's spelling and order, including both copies of the duplicate name.
        EXPECT_EQ(section.KeyAt(0), S("Name"));
        EXPECT_EQ(section.KeyAt(1), S("name"));
        // " name " has blanks around it, so lookups trim the name asked for; "late" lies in the
        // second "[sec]" block and must not be found.
        for (const char* key : { "Name", "NAME", " name ", "Year", "Month", "lines", "late",
                 "missing", "k0", "K39", "k58", "no equals sign" }) {
            SCOPED_TRACE(key);
            EXPECT_EQ(
                section.GetString(S(key), S("dflt")), m_ini.GetString(kSection, S(key), S("dflt")));
            EXPECT_EQ(section.GetInt(S(key), 7), m_ini.GetInt(kSection, S(key), 7));
            EXPECT_EQ(section.KeyExists(S(key)), m_ini.KeyExists(kSection, S(key)));
        }
        EXPECT_EQ(section.GetString(S("lines")), S("one\r\ntwo"));
        // "12abc" reads as its leading 12.
        EXPECT_EQ(section.GetInt(S("Year"), 7), 12);

        // Chosen keys of the sections that a list names, read where they lie, answer alike; an
        // empty value is there.
        const QStringList keys { S("NAME"), S(" Month "), S("lines"), S("missing"), S("K39"),
            S("Year"), QString() };
        const QStringList named { S("Other"), kSection, S("none") };
        struct Answer
        {
            QString text;
            int number;
            bool exists;
        };
        std::vector<std::vector<Answer>> chosen;
        // Each key of the list names a section through its value: o names Other, s names Sec, and
        // n names a section that does not exist. Values arrive in the order of the keys asked for.
        m_ini.ForEachListedSection(S("List"), { S("o"), S("s"), S("n") }, keys,
            [&](qsizetype, QStringView, const CIniValues& values) {
                std::vector<Answer> row;
                for (qsizetype j = 0; j < keys.size(); ++j)
                    row.push_back({ values.GetString(j, S("dflt")), values.GetInt(j, 7),
                        values.KeyExists(j) });
                chosen.push_back(row);
            });
        ASSERT_EQ(chosen.size(), size_t(named.size()));
        for (qsizetype i = 0; i < named.size(); ++i) {
            for (qsizetype j = 0; j < keys.size(); ++j) {
                SCOPED_TRACE((named[i] + QLatin1Char('/') + keys[j]).toStdString());
                const Answer& answer = chosen[size_t(i)][size_t(j)];
                EXPECT_EQ(answer.text, m_ini.GetString(named[i], keys[j], S("dflt")));
                EXPECT_EQ(answer.number, m_ini.GetInt(named[i], keys[j], 7));
                EXPECT_EQ(answer.exists, m_ini.KeyExists(named[i], keys[j]));
            }
        }
        // Sec's Month exists even though its value is empty.
        EXPECT_TRUE(chosen[1][1].exists);
        // K39 is one of the extra keys, so it exists only in the rounds that add any.
        EXPECT_EQ(chosen[1][4].exists, extra > 0);
    }
    // A missing section and a null name both read as an empty section.
    EXPECT_EQ(m_ini.GetSection(S("none")).Count(), 0);
    EXPECT_EQ(m_ini.GetSection(QString()).Count(), 0);
}

TEST_F(CIniTest, ForEachListedSectionAnswersAsTheReadsOfSingleKeys)
{
    // Values read where they lie, a number from its first 64 characters, answer as the reads of
    // single keys do in either encoding: damaged and empty numbers, blanks, a number that goes on
    // past 64 characters, bars, text beyond ASCII and a line of no name. Each section is found by
    // the name its list key's value gives, however that name stands: with blanks around, in
    // another letter case, beyond ASCII, longer than 64 characters, naming no section, or not
    // there at all.
    const QString longName = QString(70, QLatin1Char('7'));
    const QString text
        = S("[List]\r\nfirst=a\r\nlost=none\r\n Third =  b \r\nwide=\u00FCN\u00CFcode\r\n"
            "long=")
        + longName + S("\r\n[A]\r\nYear=12abc\r\nMonth=  \r\n Day = -3 \r\nlong=")
        + QString(64, QLatin1Char('0'))
        + S("7\r\nname=Jens M\u00FCller|Stra\u00DFe 2\r\nhex=0x1F\r\nyear=99\r\nwide=\u00E95\r\n"
            " = of no name\r\n"
            "[B]\r\nlong=")
        + QString(63, QChar(0xE9)) + S("12\r\n[\u00DCn\u00EFcode]\r\nyear=5\r\n[") + longName
        + S("]\r\nYEAR=6\r\n");
    // "missing" is no key of the list, and the null name asks for nothing; both still get a row.
    const QStringList listed { S("FIRST"), S("lost"), S("third"), S("Wide"), S("long"),
        S("missing"), QString() };
    // The blank, empty and null names test how a pass matches names against the line that has no
    // name.
    const QStringList keys { S("YEAR"), S("Month"), S(" day"), S("long"), S("name"), S("hex"),
        S("wide"), S("missing"), S(" "), S(""), QString() };
    struct Answer
    {
        QString text;
        int number;
        int hex;
        bool exists;
    };
    struct Row
    {
        qsizetype row;
        QString section;
        std::vector<Answer> answers;
    };
    // The same text is read from UTF-16LE and from UTF-8 written with no mark; every answer must
    // agree in both encodings.
    for (const bool utf8 : { false, true }) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "UTF-16LE");
        m_dir.Write(S("test.ini"), utf8 ? text.toUtf8() : Utf16le(text));
        std::vector<Row> rows;
        m_ini.ForEachListedSection(S("list"), listed, keys,
            [&](qsizetype row, QStringView section, const CIniValues& values) {
                std::vector<Answer> answers;
                for (qsizetype j = 0; j < keys.size(); ++j)
                    answers.push_back({ values.GetString(j, S("dflt")), values.GetInt(j, 7),
                        values.GetInt(j, 7, 16), values.KeyExists(j) });
                rows.push_back({ row, section.toString(), answers });
            });
        ASSERT_EQ(rows.size(), size_t(listed.size()));
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const Row& got = rows[size_t(i)];
            // There is one visit per listed key, in list order, even when the section it names is
            // missing.
            EXPECT_EQ(got.row, i);
            // The name as the list gives it, null where the list lacks the key.
            const QString section = m_ini.GetString(S("List"), listed[i]);
            EXPECT_EQ(got.section, section);
            EXPECT_EQ(got.section.isNull(), !m_ini.KeyExists(S("List"), listed[i]));
            for (qsizetype j = 0; j < keys.size(); ++j) {
                SCOPED_TRACE((listed[i] + QLatin1Char('/') + keys[j]).toStdString());
                const Answer& answer = got.answers[size_t(j)];
                // Each answer is checked against the single-key read of the section the list
                // named.
                EXPECT_EQ(answer.text, m_ini.GetString(section, keys[j], S("dflt")));
                EXPECT_EQ(answer.number, m_ini.GetInt(section, keys[j], 7));
                EXPECT_EQ(answer.hex, m_ini.GetInt(section, keys[j], 7, 16));
                EXPECT_EQ(answer.exists, m_ini.KeyExists(section, keys[j]));
                // So does the section read whole.
                const CIniSection whole = m_ini.GetSection(section);
                EXPECT_EQ(whole.GetString(keys[j], S("dflt")), answer.text);
                EXPECT_EQ(whole.KeyExists(keys[j]), answer.exists);
            }
        }
        EXPECT_EQ(rows[0].answers[0].number, 12);
        // A line of no name is found by a blank name, as the reads of single keys find it.
        EXPECT_EQ(rows[0].answers[8].text, S("of no name"));
        EXPECT_EQ(rows[0].answers[9].text, S("of no name"));
        EXPECT_EQ(rows[0].answers[1].number, 7); // a blank number is the default
        EXPECT_EQ(rows[0].answers[2].number, -3);
        EXPECT_EQ(rows[0].answers[3].number, 0); // the 7 lies past the 64th character
        EXPECT_EQ(rows[0].answers[4].text, S("Jens M\u00FCller\r\nStra\u00DFe 2"));
        EXPECT_EQ(rows[0].answers[6].number, 0); // not a number, yet not empty
        EXPECT_FALSE(rows[1].answers[0].exists); // its section is missing
        EXPECT_EQ(rows[2].section, S("b"));
        // B's long value starts with non-digits, so it reads 0 although digits follow.
        EXPECT_EQ(rows[2].answers[3].number, 0);
        // The list's value for "wide" names the non-ASCII section in another letter case, and its
        // year of 5 is found.
        EXPECT_EQ(rows[3].answers[0].number, 5);
        EXPECT_EQ(rows[4].section, longName);
        // The 70-character name is still matched in full, so section names are not cut at 64
        // characters.
        EXPECT_EQ(rows[4].answers[0].number, 6);
        EXPECT_TRUE(rows[5].section.isNull());
        EXPECT_FALSE(rows[5].answers[0].exists);

        // Inside a batch the pass sees its pending writes, to the list too, beside the values
        // the file holds.
        CIni::Batch batch(m_ini);
        ASSERT_TRUE(m_ini.WriteString(S("B"), S("Month"), S("11")));
        ASSERT_TRUE(m_ini.WriteString(S("List"), S("later"), S("B")));
        int month = 0;
        QString stored;
        m_ini.ForEachListedSection(S("List"), { S("later") }, { S("month"), S("long") },
            [&](qsizetype, QStringView, const CIniValues& values) {
                month = values.GetInt(0, 7);
                stored = values.GetString(1);
            });
        EXPECT_EQ(month, 11);
        // The long text comes back whole, non-ASCII characters included.
        EXPECT_EQ(stored, QString(63, QChar(0xE9)) + S("12"));
    }
}

// Runs the code on a thread of its own and waits for it: code that never ends (a pass that waits
// for the file it holds itself) ends the test as failed instead of hanging the suite.
void RunWithin(std::chrono::seconds limit, std::function<void()> run)
{
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> end = ended->get_future();
    // Detached, so a run that never returns cannot block the process from exiting. The promise is
    // shared so it stays alive for the thread whatever happens to this frame.
    std::thread([run = std::move(run), ended] {
        run();
        ended->set_value();
    }).detach();
    if (end.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "still running after " << limit.count() << " s";
        std::fflush(stdout);
        // Ends the process at once, without running destructors, because the hung thread may still
        // be using objects on this test's stack. stdout is flushed first because _Exit does not
        // flush it.
        std::_Exit(1);
    }
}

TEST_F(CIniTest, ForEachListedSectionsVisitMayReadAndWriteTheFile)
{
    // The pass hands out the file as it was when it began, and the visit may read the file and
    // write it, through a batch or not; what it was handed stays as it was.
    m_dir.Write(S("test.ini"), Utf16le(S("[List]\r\na=A\r\nb=B\r\n[A]\r\nk=1\r\n[B]\r\nk=2\r\n")));
    // Each round reads what the one before wrote. The first sees 1 and 2 and writes 10 and 20; the
    // batched second sees those and writes 100 and 200, checked after the loop.
    const std::pair<bool, QStringList> rounds[]
        = { { false, { S("1"), S("2") } }, { true, { S("10"), S("20") } } };
    for (const auto& [batched, want] : rounds) {
        SCOPED_TRACE(batched ? "in a batch" : "without a batch");
        std::optional<CIni::Batch> batch;
        if (batched)
            batch.emplace(m_ini);
        QStringList read;
        RunWithin(std::chrono::seconds(20), [&] {
            m_ini.ForEachListedSection(S("List"), { S("a"), S("b") }, { S("k") },
                [&](qsizetype, QStringView section, const CIniValues& values) {
                    const QString name = section.toString();
                    const QString given = values.GetString(0);
                    read.append(m_ini.GetString(name, S("k")));
                    // Writes to the very section whose value the visit was handed; the check two
                    // lines below shows the handed value does not change.
                    EXPECT_TRUE(m_ini.WriteString(name, S("k"), given + S("0")));
                    // Adds keys to the list the pass is walking; the pass still visits only a and
                    // b.
                    EXPECT_TRUE(m_ini.WriteString(S("List"), S("c") + name, S("C")));
                    EXPECT_EQ(values.GetString(0), given);
                    EXPECT_EQ(section.toString(), name);
                });
        });
        EXPECT_EQ(read, want);
        // Ending the batch here stores the second round's writes before the final checks.
        batch.reset();
    }
    EXPECT_EQ(m_ini.GetString(S("A"), S("k")), S("100"));
    EXPECT_EQ(m_ini.GetString(S("B"), S("k")), S("200"));
    EXPECT_EQ(m_ini.GetString(S("List"), S("cB")), S("C"));
}

TEST_F(CIniTest, ForEachListedSectionReadsLaterRowsAsTheFileThenStands)
{
    // A register of more rows than the pass finds at once. The visit of the first row removes
    // the file, reads it (so the copy kept for it is dropped) and writes it anew with other
    // values: what the first row was given stays, and the rows the pass has yet to find are
    // read from the new file, none lost, none mixed up.
    constexpr int kRows = 700;
    // Builds a list of 700 keys n0 to n699, each naming a section S0 to S699 whose k holds the
    // given word followed by the row number.
    const auto text = [](const char* value) {
        QString file = S("[List]\r\n");
        for (int i = 0; i < kRows; ++i)
            file += S("n%1=S%1\r\n").arg(i);
        for (int i = 0; i < kRows; ++i)
            file += S("[S%1]\r\nk=%2%1\r\n").arg(QString::number(i), S(value));
        return file;
    };
    m_dir.Write(S("test.ini"), Utf16le(text("old")));
    QStringList listed;
    for (int i = 0; i < kRows; ++i)
        listed.append(S("n%1").arg(i));
    QStringList given;
    QString first;
    m_ini.ForEachListedSection(S("List"), listed, { S("k") },
        [&](qsizetype row, QStringView section, const CIniValues& values) {
            EXPECT_EQ(section.toString(), S("S%1").arg(row));
            given.append(values.GetString(0));
            if (row > 0)
                return;
            first = values.GetString(0);
            ASSERT_TRUE(QFile::remove(Path()));
            // The file is gone, so the key reads as empty.
            EXPECT_EQ(m_ini.GetString(S("S0"), S("k")), QString());
            m_dir.Write(S("test.ini"), Utf16le(text("new")));
            EXPECT_EQ(first, values.GetString(0));
        });
    ASSERT_EQ(given.size(), kRows);
    EXPECT_EQ(first, S("old0"));
    // The first row given a value from the new file; it must come after row 0, which read the old
    // file.
    const qsizetype renewed = given.indexOf(QRegularExpression(S("new\\d+")));
    ASSERT_GT(renewed, 0) << "no row read the new file";
    // Every row before that point read the old file and every row from it on read the new one, so
    // no row is lost or mixed.
    for (qsizetype i = 0; i < kRows; ++i)
        EXPECT_EQ(given[i], S(i < renewed ? "old%1" : "new%1").arg(i));
}

TEST_F(CIniTest, EveryReadMatchesNamesByTheOneRule)
{
    // Small and big sections, in the file and as read whole, match names alike beyond ASCII.
    const char* const pairs[][2] = { { "Stra\u1E9Ee", "stra\u00DFe" },
        { "\u03A3\u039F\u03A6\u0399\u0391", "\u03C3\u03BF\u03C6\u03B9\u03B1" },
        { "\u00C4pfel", " \u00E4PFEL\t" } };
    // 0 and 70 extra keys give the small and the big section that the comment above speaks of.
    for (const int extra : { 0, 70 }) {
        QString text = S("[Sec]\r\n");
        for (const auto& pair : pairs)
            text += S(pair[0]) + S("=found\r\n");
        for (int i = 0; i < extra; ++i)
            text += S("k%1=%1\r\n").arg(i);
        text += S("[List]\r\nsec=Sec\r\n");
        m_dir.Write(S("test.ini"), Utf16le(text));
        const CIniSection section = m_ini.GetSection(kSection);
        for (const auto& pair : pairs) {
            const QString asked = S(pair[1]);
            SCOPED_TRACE(std::to_string(extra) + " " + asked.toStdString());
            // SameName is the rule the pairs are checked against first; every kind of read must
            // then agree with it.
            EXPECT_TRUE(profile::SameName(S(pair[0]), asked));
            EXPECT_EQ(m_ini.GetString(kSection, asked), S("found"));
            EXPECT_EQ(section.GetString(asked), S("found"));
            QString chosen;
            m_ini.ForEachListedSection(S("List"), { S("sec") }, { asked },
                [&](qsizetype, QStringView, const CIniValues& values) {
                    chosen = values.GetString(0);
                });
            EXPECT_EQ(chosen, S("found"));
        }
    }
}

TEST_F(CIniTest, GetValueListSplitsAndTrims)
{
    struct Case
    {
        const char* stored;
        const char* delimiter;
        QStringList want;
    };
    // The default delimiter, given as null, is a comma. Items are trimmed and empty ones dropped.
    // An empty but non-null delimiter does not split at all, and an empty or missing value yields
    // an empty list.
    const Case cases[] = {
        { "a, b,,c", nullptr, { "a", "b", "c" } },
        { "a;b ; ", ";", { "a", "b" } },
        { "a--b", "--", { "a", "b" } },
        { "a, b", "", { "a, b" } },
        { "", nullptr, {} },
        { nullptr, nullptr, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            Store(S("k"), S(c.stored));
        else
            m_ini.DeleteKey(kSection, S("k"));
        // The stale entry shows that the output list is cleared before filling.
        QStringList values { S("stale") };
        m_ini.GetValueList(kSection, S("k"), values, c.delimiter ? S(c.delimiter) : QString());
        EXPECT_EQ(values, c.want);
    }
}

TEST_F(CIniTest, AppendToValueJoinsTexts)
{
    EXPECT_TRUE(m_ini.AppendToValue(kSection, S("log"), S("x")));
    EXPECT_EQ(m_ini.GetString(kSection, S("log")), S("x"));
    EXPECT_TRUE(m_ini.AppendToValue(kSection, S("log"), S("y")));
    EXPECT_EQ(m_ini.GetString(kSection, S("log")), S("xy"));
    EXPECT_TRUE(m_ini.AppendToValue(kSection, S("log"), S("\r\nz")));
    // The appended line break is stored as a bar, like any other.
    EXPECT_EQ(Bytes(), Utf16le(S("[Sec]\r\nlog=xy|z\r\n")));
}

TEST_F(CIniTest, FileNamedInAnotherLetterCaseIsTheSameFile)
{
    // The file is written under a lower-case name and opened under a capitalised one.
    const QString users = m_dir.Write(S("user.ini"), Utf16le(S("[Login]\r\nann=x\r\n")));
    CIni ini;
    ini.SetFile(m_dir.File(S("User.ini")));
    EXPECT_EQ(ini.GetString(S("Login"), S("ann")), S("x"));
    EXPECT_TRUE(ini.WriteString(S("Login"), S("bo"), S("y")));
    QStringList names;
    ini.GetKeyNames(S("Login"), names);
    EXPECT_EQ(names, (QStringList { S("ann"), S("bo") }));
    EXPECT_EQ(TempFolder::Read(users), Utf16le(S("[Login]\r\nann=x\r\nbo=y\r\n")));
    // The object works on the existing "user.ini" and never creates a second file that differs
    // only in case.
    EXPECT_FALSE(QFileInfo::exists(m_dir.File(S("User.ini"))));
}

TEST_F(CIniTest, BatchHoldsWritesUntilItEndsAndItsReadsSeeThem)
{
    CIni other;
    other.SetFile(Path());
    // The inode before the batch, compared after it, shows that the commit replaces the file
    // rather than rewriting it in place.
    const ino_t before = InodeOf(Path());
    {
        CIni::Batch batch(m_ini);
        EXPECT_TRUE(m_ini.WriteString(kSection, S("text"), S("a\r\nb")));
        EXPECT_TRUE(m_ini.WriteInt(kSection, S("n"), 255, 16));
        EXPECT_TRUE(m_ini.AppendToValue(kSection, S("text"), S("c")));
        EXPECT_TRUE(m_ini.RenameKey(kSection, S("n"), S("hex")));
        EXPECT_TRUE(m_ini.WriteString(S("Gone"), S("k"), S("v")));
        EXPECT_TRUE(m_ini.DeleteSection(S("Gone")));
        // A key containing '=' is refused even inside a batch.
        EXPECT_FALSE(m_ini.WriteString(kSection, S("a=b"), S("v")));
        EXPECT_EQ(m_ini.GetString(kSection, S("text")), S("a\r\nbc"));
        EXPECT_EQ(m_ini.GetInt(kSection, S("hex"), 0, 16), 255);
        EXPECT_FALSE(m_ini.KeyExists(kSection, S("n")));
        QStringList names;
        m_ini.GetKeyNames(kSection, names);
        EXPECT_EQ(names, (QStringList { S("text"), S("hex") }));
        // Whole-section reads, as the client list makes them, see the pending writes too.
        const CIniSection section = m_ini.GetSection(kSection);
        EXPECT_EQ(section.GetInt(S("hex"), 0, 16), 255);
        EXPECT_FALSE(section.KeyExists(S("n")));
        // GetSections returns one section per name asked; a section deleted in the batch reads as
        // empty.
        EXPECT_EQ(m_ini.GetSections({ kSection, S("Gone") }).at(1).Count(), 0);
        // Nothing is on disk yet, for this object's file or for anyone else.
        EXPECT_FALSE(other.KeyExists(kSection, S("text")));
        EXPECT_EQ(Bytes(), QByteArray("\xFF\xFE", 2));
        {
            // A batch inside another leaves the storing to the outer one.
            CIni::Batch inner(m_ini);
            EXPECT_TRUE(m_ini.WriteBool(kSection, S("flag"), true));
        }
        EXPECT_FALSE(other.KeyExists(kSection, S("flag")));
    }
    // The pending changes are stored in one go and in write order. The renamed key keeps its
    // place, and the section written and then deleted leaves nothing behind.
    EXPECT_EQ(Bytes(), Utf16le(S("[Sec]\r\ntext=a|bc\r\nhex=FF\r\nflag=1\r\n")));
    // A different inode shows that a new file replaced the old one.
    EXPECT_NE(InodeOf(Path()), before);
    EXPECT_EQ(other.GetString(kSection, S("text")), S("a\r\nbc"));
    // After the batch, writes go to the file again at once.
    EXPECT_TRUE(m_ini.WriteString(kSection, S("after"), S("1")));
    EXPECT_EQ(other.GetString(kSection, S("after")), S("1"));
}

TEST_F(CIniTest, BatchCommitsEarlyOnAskingAndWhenTheFileChanges)
{
    const QString second = m_dir.File(S("second.ini"));
    CIni::Batch batch(m_ini);
    EXPECT_TRUE(m_ini.WriteString(kSection, S("k"), S("1")));
    // Commit stores the pending writes mid-batch, and the batch goes on holding later ones.
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Bytes(), Utf16le(S("[Sec]\r\nk=1\r\n")));
    EXPECT_TRUE(m_ini.WriteString(kSection, S("k"), S("2")));
    // Pointed at another file, the object stores what it holds for the first one.
    m_ini.SetFile(second);
    EXPECT_EQ(Bytes(), Utf16le(S("[Sec]\r\nk=2\r\n")));
    EXPECT_TRUE(m_ini.WriteString(kSection, S("k"), S("3")));
    // The write to the second file is pending, so that file still holds only the mark, yet the
    // next read already sees the 3.
    EXPECT_EQ(TempFolder::Read(second), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(m_ini.GetString(kSection, S("k")), S("3"));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(TempFolder::Read(second), Utf16le(S("[Sec]\r\nk=3\r\n")));
    // A copy serves the file on its own, outside the batch.
    CIni copy = m_ini;
    EXPECT_TRUE(m_ini.WriteString(kSection, S("k"), S("4")));
    // The 4 is still pending in the batch, so the copy reading the file sees the committed 3.
    EXPECT_EQ(copy.GetString(kSection, S("k")), S("3"));
}

} // namespace
