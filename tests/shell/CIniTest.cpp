/*
 * Tests CIni, which reads and writes sectioned key=value settings files, against a real file in a
 * temporary folder. Each test gets a new fixture whose SetUp points a CIni at test.ini, so that
 * file exists before the test body runs. Tests either write through CIni or put raw text in place
 * with Store, then read back through the typed getters. Where the stored form matters, they
 * compare the file's bytes. Most cases are tables walked in loops, with SCOPED_TRACE naming the
 * failing row. One test switches the C and Qt locales and restores both before any of its checks.
 */
#include "shell/CIni.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Lets the case tables hold non-ASCII text and control characters as plain UTF-8 char literals;
// callers test for nullptr before calling it.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Must match the header that Store writes, so raw values put in place by Store are found under
// this name.
const QString kSection = QStringLiteral("Sec");

// A settings file in its own folder, with a CIni pointed at it.
class CIniTest : public ::testing::Test {
protected:
    // Runs before every test body, so each test starts from a file that only SetFile has touched.
    void SetUp() override { m_ini.SetFile(Path()); }
    // Store and Bytes must name the same file as SetUp, which is why all three go through this one
    // name.
    QString Path() const { return m_dir.File(QStringLiteral("test.ini")); }
    // Puts a value into the file as it would stand there, bypassing every conversion.
    void Store(const QString& key, const QString& raw)
    {
        // The whole file is rewritten from this text alone, with CRLF line ends. Each call
        // therefore leaves exactly one key, and a row that must see a missing key stores a
        // different key rather than inheriting the previous row's.
        QString text = QStringLiteral("[Sec]\r\n") + key + QLatin1Char('=') + raw + QStringLiteral("\r\n");
        m_dir.Write(QStringLiteral("test.ini"), Utf16le(text));
    }
    // Reads the file from disk directly, not through CIni, so byte checks see exactly what was
    // written.
    QByteArray Bytes() const { return TempFolder::Read(Path()); }

    // Declared before m_ini, so by C++ member order it is built before the CIni and destroyed
    // after it.
    TempFolder m_dir;
    CIni m_ini;
};

TEST_F(CIniTest, SetFileCreatesJustTheMarkAndNeverTouchesWhatExists)
{
    EXPECT_EQ(m_ini.GetFile(), Path());
    // FF FE is the UTF-16 little-endian byte order mark. A new path gets the mark alone, with no
    // section.
    EXPECT_EQ(Bytes(), QByteArray("\xFF\xFE", 2));
    ASSERT_TRUE(m_ini.WriteString(kSection, QStringLiteral("k"), QStringLiteral("v")));
    // The first write adds the section header and the key after the mark, with CRLF line ends.
    EXPECT_EQ(Bytes(), Utf16le(QStringLiteral("[Sec]\r\nk=v\r\n")));

    struct Case { const char* name; QByteArray bytes; };
    // The empty file counts as existing, so it stays empty and does not get the mark. A UTF-8 file
    // is not converted either.
    const Case cases[] = {
        {"empty.ini", QByteArray()},
        {"utf8.ini", QByteArray("[A]\nx=1\n")},
        {"utf16.ini", Utf16le(QStringLiteral("[A]\r\n"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.Write(QString::fromLatin1(c.name), c.bytes);
        CIni ini;
        ini.SetFile(path);
        // Read right after SetFile, so any change here could only come from SetFile itself.
        EXPECT_EQ(TempFolder::Read(path), c.bytes);
    }
    const QString folder = m_dir.File(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    CIni ini;
    ini.SetFile(folder);
    // A folder at the path is left as a folder and not replaced by a file.
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Failures are silent; the object then reads defaults and writes nothing.
    ini.SetFile(m_dir.File(QStringLiteral("no/such/folder.ini")));
    // SetFile does not create missing parent folders; the later write then returns false.
    EXPECT_FALSE(QFileInfo::exists(m_dir.File(QStringLiteral("no"))));
    EXPECT_FALSE(ini.WriteString(kSection, QStringLiteral("k"), QStringLiteral("v")));
    ini.SetFile(QString());
    EXPECT_TRUE(ini.GetFile().isEmpty());
    // With no file set, a getter returns its default rather than failing.
    EXPECT_EQ(ini.GetString(kSection, QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(ini.WriteString(kSection, QStringLiteral("k"), QStringLiteral("v")));
}

TEST_F(CIniTest, LineBreaksAreStoredAsBars)
{
    struct Case { const char* text; const char* stored; const char* read; };
    // CR, LF and CRLF are each stored as one bar and read back as CRLF. In "\r\n\n", the CRLF is
    // one break and the lone LF another, so the stored value is "||".
    const Case cases[] = {
        {"a\r\nb", "a|b", "a\r\nb"},
        {"a\nb", "a|b", "a\r\nb"},   // Qt's edits give LF alone
        {"a\rb", "a|b", "a\r\nb"},
        {"x|y", "x|y", "x\r\ny"},    // a bar cannot be kept
        {"\r\n\n", "||", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(m_ini.WriteString(kSection, QStringLiteral("k"), S(c.text)));
        EXPECT_EQ(Bytes(), Utf16le(QStringLiteral("[Sec]\r\nk=") + S(c.stored) + QStringLiteral("\r\n")));
        EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("k")), S(c.read));
    }
    // The default goes through the same bar conversion as a stored value, so "p|q" comes back as
    // "p\r\nq".
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("missing"), QStringLiteral("p|q")),
              QStringLiteral("p\r\nq"));
}

TEST_F(CIniTest, LoneLineFeedCannotSplitTheFile)
{
    // If the LFs were written as they are, the text after them would stand on lines of its own and
    // read as a new section and key. Stored as bars, it all stays one value of "note".
    ASSERT_TRUE(m_ini.WriteString(QStringLiteral("User"), QStringLiteral("note"),
                                  QStringLiteral("hi\n[Admin]\npassword=x")));
    QStringList names;
    m_ini.GetKeyNames(QStringLiteral("User"), names);
    EXPECT_EQ(names, QStringList{QStringLiteral("note")});
    EXPECT_FALSE(m_ini.KeyExists(QStringLiteral("Admin"), QStringLiteral("password")));
    EXPECT_EQ(m_ini.GetString(QStringLiteral("User"), QStringLiteral("note")),
              QStringLiteral("hi\r\n[Admin]\r\npassword=x"));
}

TEST_F(CIniTest, EmptyTextKeepsTheKeyAndDeletingRemovesIt)
{
    ASSERT_TRUE(m_ini.WriteString(kSection, QStringLiteral("k"), QString()));
    ASSERT_TRUE(m_ini.WriteString(kSection, QStringLiteral("other"), QStringLiteral("1")));
    // Key lookup ignores case, so "K" finds the key written as "k".
    EXPECT_TRUE(m_ini.KeyExists(kSection, QStringLiteral("K")));
    // An empty stored value is returned as empty; the default "d" is used only when the key is
    // missing.
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("k"), QStringLiteral("d")), QString());
    EXPECT_TRUE(m_ini.DeleteKey(kSection, QStringLiteral("k")));
    EXPECT_FALSE(m_ini.KeyExists(kSection, QStringLiteral("k")));

    // A null key must not turn into the delete of the whole section.
    EXPECT_FALSE(m_ini.DeleteKey(kSection, QString()));
    // A null section name is refused as well, and the check below shows nothing was removed.
    EXPECT_FALSE(m_ini.DeleteSection(QString()));
    EXPECT_TRUE(m_ini.KeyExists(kSection, QStringLiteral("other")));
    // Section lookup ignores case, so "SEC" deletes the section written as "Sec".
    EXPECT_TRUE(m_ini.DeleteSection(QStringLiteral("SEC")));
    EXPECT_FALSE(m_ini.KeyExists(kSection, QStringLiteral("other")));
    // Deleting the only section leaves just the byte order mark.
    EXPECT_EQ(Bytes(), QByteArray("\xFF\xFE", 2));
}

TEST_F(CIniTest, NullNamesReadTheDefaultAndWriteNothing)
{
    Store(QStringLiteral("k"), QStringLiteral("v"));
    const QByteArray before = Bytes();
    // A null section reads the default, still converted from bars to CRLF.
    EXPECT_EQ(m_ini.GetString(QString(), QStringLiteral("k"), QStringLiteral("p|q")),
              QStringLiteral("p\r\nq"));
    // A null key gives the default, which here is the empty string.
    EXPECT_EQ(m_ini.GetString(kSection, QString()), QString());
    EXPECT_EQ(m_ini.GetInt(kSection, QString(), 7), 7);
    EXPECT_FALSE(m_ini.WriteString(QString(), QStringLiteral("k"), QStringLiteral("x")));
    EXPECT_FALSE(m_ini.WriteString(kSection, QString(), QStringLiteral("x")));
    EXPECT_FALSE(m_ini.KeyExists(kSection, QString()));
    EXPECT_FALSE(m_ini.AppendToValue(kSection, QStringLiteral("k"), QString()));
    EXPECT_FALSE(m_ini.RenameKey(kSection, QStringLiteral("k"), QString()));
    // None of the refused calls above changed a byte.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(CIniTest, GetIntReadsTheLeadingNumberInItsBase)
{
    struct Case { const char* stored; int base; int want; };
    // A value that is present but has no digits reads as 0, not the default. Base 16 accepts a 0x
    // prefix, and "0x" alone reads as 0. Reading stops at the first character that is not a digit
    // of the base: "0x1F" in base 10 reads 0, and "18" in base 8 reads 1. Past 32 bits the result
    // saturates to 4294967295, which reads as -1 with or without a minus sign. Values that fit are
    // taken modulo 2^32 as an int, so "-4294967295" reads as 1 and "2147483648" as INT_MIN.
    const Case cases[] = {
        {nullptr, 10, 7},            // missing
        {"", 10, 7},
        {"12abc", 10, 12},
        {"abc", 10, 0},              // not the default
        {"-1", 10, -1},
        {"+42", 10, 42},
        {"\v 42", 10, 42},
        {"0x1F", 16, 31},
        {"1f", 16, 31},
        {"-0x10", 16, -16},
        {"0x", 16, 0},
        {"0x1F", 10, 0},
        {"17", 8, 15},
        {"18", 8, 1},
        {"101", 2, 5},
        {"12", 3, 12},               // any other base is 10
        {"99999999999", 10, -1},
        {"4294967295", 10, -1},
        {"-99999999999", 10, -1},
        {"-4294967295", 10, 1},      // negated modulo 2^32
        {"2147483648", 10, std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            Store(QStringLiteral("k"), S(c.stored));
        EXPECT_EQ(m_ini.GetInt(kSection, QStringLiteral("k"), 7, c.base), c.want);
    }
    // Only the first 64 characters count.
    Store(QStringLiteral("k"), QString(63, QLatin1Char('0')) + QStringLiteral("5"));
    EXPECT_EQ(m_ini.GetInt(kSection, QStringLiteral("k"), 7), 5);
    Store(QStringLiteral("k"), QString(64, QLatin1Char('0')) + QStringLiteral("5"));
    EXPECT_EQ(m_ini.GetInt(kSection, QStringLiteral("k"), 7), 0);
}

TEST_F(CIniTest, WriteIntShowsTheBitsInBases2_8And16)
{
    struct Case { int value; int base; const char* stored; };
    // Bases 2, 8 and 16 print the 32-bit pattern unsigned, with hex in upper case, so -1 gives
    // FFFFFFFF. Base 10 and any other base print signed decimal, so -5 in base 7 gives "-5".
    const Case cases[] = {
        {10, 2, "1010"}, {10, 8, "12"}, {10, 10, "10"}, {10, 16, "A"}, {255, 16, "FF"},
        {-1, 16, "FFFFFFFF"}, {-1, 8, "37777777777"}, {0, 2, "0"},
        {-1, 2, "11111111111111111111111111111111"}, {-5, 10, "-5"}, {-5, 7, "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(m_ini.WriteInt(kSection, QStringLiteral("k"), c.value, c.base));
        EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("k")), S(c.stored));
        // Reading in the same base recovers the value: FFFFFFFF is 4294967295, which reads as -1,
        // and "-5" in base 7 is read as base 10.
        EXPECT_EQ(m_ini.GetInt(kSection, QStringLiteral("k"), 7, c.base), c.value);
    }
}

TEST_F(CIniTest, GetBoolKnowsTrueYesAndNumbers)
{
    struct Case { const char* stored; bool want; };
    // "true" and "yes" match in any case, but only as the whole value, so "yes please" is false.
    // Otherwise the leading decimal number decides: "2abc" is nonzero, while "0x1" stops after its
    // 0. A value matching nothing, such as "x", gives false rather than the default.
    const Case cases[] = {
        {"TRUE", true}, {"Yes", true}, {"1", true}, {"-3", true}, {"2abc", true},
        {"false", false}, {"no", false}, {"0", false}, {"x", false}, {"0x1", false},
        {"yes please", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(QStringLiteral("k"), S(c.stored));
        EXPECT_EQ(m_ini.GetBool(kSection, QStringLiteral("k"), !c.want), c.want);
    }
    Store(QStringLiteral("k"), QString());
    // An empty stored value gives the default in both directions.
    EXPECT_TRUE(m_ini.GetBool(kSection, QStringLiteral("k"), true));
    EXPECT_FALSE(m_ini.GetBool(kSection, QStringLiteral("k"), false));
    EXPECT_TRUE(m_ini.GetBool(kSection, QStringLiteral("missing"), true));

    ASSERT_TRUE(m_ini.WriteBool(kSection, QStringLiteral("b"), true));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("b")), QStringLiteral("1"));
    ASSERT_TRUE(m_ini.WriteBool(kSection, QStringLiteral("b"), false));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("b")), QStringLiteral("0"));
}

TEST_F(CIniTest, DoublesAreFixedNotationWithoutLengthLimit)
{
    struct Write { double value; int decimals; const char* stored; };
    const Write writes[] = {
        {0.5, 0, "0.500000"}, {0.5, 2, "0.50"}, {0.5, -3, "0.500000"}, {-2.75, 1, "-2.8"},
        {1234567.0, 3, "1234567.000"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.stored);
        ASSERT_TRUE(m_ini.WriteDouble(kSection, QStringLiteral("d"), w.value, w.decimals));
        EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("d")), S(w.stored));
    }
    // Far beyond 64 characters: 309 integer digits.
    ASSERT_TRUE(m_ini.WriteDouble(kSection, QStringLiteral("d"), DBL_MAX, 2));
    const QString big = m_ini.GetString(kSection, QStringLiteral("d"));
    // DBL_MAX has 309 integer digits; with the point and two decimals that makes 312 characters.
    EXPECT_EQ(big.size(), 312);
    EXPECT_TRUE(big.startsWith(QStringLiteral("17976931348623157")));
    EXPECT_TRUE(big.endsWith(QStringLiteral(".00")));

    struct Read { const char* stored; double want; };
    const Read reads[] = {
        {"1.5e3", 1500.0}, {"  -2.5x", -2.5}, {"+3", 3.0}, {".5", 0.5}, {"5.", 5.0}, {"1e", 1.0},
        {"1e+2", 100.0}, {"-0.25E-1", -0.025}, {"1,5", 1.0}, {"abc", 0.0}, {"0x10", 0.0},
        {"inf", 0.0}, {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL}, {"1e-999", 0.0},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.stored);
        Store(QStringLiteral("d"), S(r.stored));
        EXPECT_EQ(m_ini.GetDouble(kSection, QStringLiteral("d"), 9.0), r.want);
    }
    // An empty stored value gives the default, as a missing key does.
    Store(QStringLiteral("d"), QString());
    EXPECT_EQ(m_ini.GetDouble(kSection, QStringLiteral("d"), 9.0), 9.0);
    EXPECT_EQ(m_ini.GetDouble(kSection, QStringLiteral("missing"), 9.0), 9.0);
}

TEST_F(CIniTest, NumbersIgnoreAGermanLocale)
{
    // The German locale is built into the test's folder, so no system set-up is needed.
    const QString locales = m_dir.File(QStringLiteral("locales"));
    ASSERT_TRUE(QDir().mkpath(locales));
    // LOCPATH, set below, makes setlocale find the locale built here instead of the system's.
    ASSERT_EQ(QProcess::execute(QStringLiteral("localedef"),
                                {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                 QStringLiteral("UTF-8"), locales + QStringLiteral("/de_DE.UTF-8")}),
              0)
        << "localedef and the locales package are needed";
    const QByteArray oldPath = qgetenv("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(locales));
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const QLocale oldDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char probe[16];
    // Formats with the locale in force, to prove below that it really uses a comma.
    std::snprintf(probe, sizeof probe, "%.2f", 0.5);

    const bool written = m_ini.WriteDouble(kSection, QStringLiteral("d"), 0.5, 2);
    const QString stored = m_ini.GetString(kSection, QStringLiteral("d"));
    Store(QStringLiteral("r"), QStringLiteral("1.75"));
    const double read = m_ini.GetDouble(kSection, QStringLiteral("r"), 0.0);

    // Both locales are put back before any check, so later tests run in the C locale whatever the
    // results.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(oldDefault);
    if (oldPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldPath);

    EXPECT_STREQ(probe, "0,50"); // the locale was really in force
    EXPECT_TRUE(written);
    // The stored value has a point even though the process locale would print "0,50".
    EXPECT_EQ(stored, QStringLiteral("0.50"));
    EXPECT_EQ(read, 1.75);
}

TEST_F(CIniTest, LongAndNonAsciiTextsRoundTrip)
{
    const QString texts[] = {
        QString(600, QLatin1Char('a')),
        S("Zürich – Ωμέγα\r\n\xF0\x9F\x91\x81 名前"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        ASSERT_TRUE(m_ini.WriteString(S("Größe"), S("Schlüssel"), text));
        // The case-insensitive match of section and key covers non-ASCII letters such as Ö.
        EXPECT_EQ(m_ini.GetString(S("GRÖßE"), S("SCHLÜSSEL")), text);
    }
}

TEST_F(CIniTest, RenameKeyMovesTheValueAndNeverLosesIt)
{
    ASSERT_TRUE(m_ini.WriteString(kSection, QStringLiteral("old"), QStringLiteral("a\r\nb")));
    EXPECT_TRUE(m_ini.RenameKey(kSection, QStringLiteral("old"), QStringLiteral("new")));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("new")), QStringLiteral("a\r\nb"));
    EXPECT_FALSE(m_ini.KeyExists(kSection, QStringLiteral("old")));

    // Renaming a missing key still succeeds, creating the new name with an empty value.
    EXPECT_TRUE(m_ini.RenameKey(kSection, QStringLiteral("none"), QStringLiteral("created")));
    EXPECT_TRUE(m_ini.KeyExists(kSection, QStringLiteral("created")));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("created"), QStringLiteral("d")), QString());

    // Names that differ only in case are one key: the value stays.
    ASSERT_TRUE(m_ini.WriteString(kSection, QStringLiteral("Anna"), QStringLiteral("001")));
    const QByteArray before = Bytes();
    // A rename that changes only case, or nothing at all, leaves the file byte for byte as it was.
    EXPECT_TRUE(m_ini.RenameKey(kSection, QStringLiteral("Anna"), QStringLiteral("ANNA")));
    EXPECT_TRUE(m_ini.RenameKey(kSection, QStringLiteral("Anna"), QStringLiteral("Anna")));
    EXPECT_EQ(Bytes(), before);

    // A new name that cannot be stored leaves the old key in place.
    EXPECT_FALSE(m_ini.RenameKey(kSection, QStringLiteral("Anna"), QStringLiteral("A=B")));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("anna")), QStringLiteral("001"));
}

TEST_F(CIniTest, GetKeyNamesListsTrimmedNamesInFileOrder)
{
    m_dir.Write(QStringLiteral("test.ini"),
                Utf16le(QStringLiteral("[Sec]\r\n  a \t=1\r\nb=2\r\n=3\r\nc\r\n; d=4\r\nA=5\r\n[Next]\r\ne=6\r\n")));
    // The stale entry checks that the list is cleared before filling.
    QStringList names{QStringLiteral("stale")};
    m_ini.GetKeyNames(QStringLiteral("sec"), names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A")}));
    m_ini.GetKeyNames(QStringLiteral("Missing"), names);
    // A missing section gives an empty list, not the previous result.
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(CIniTest, GetValueListSplitsAndTrims)
{
    struct Case { const char* stored; const char* delimiter; QStringList want; };
    const Case cases[] = {
        {"a, b,,c", nullptr, {"a", "b", "c"}},
        {"a;b ; ", ";", {"a", "b"}},
        {"a--b", "--", {"a", "b"}},
        {"a, b", "", {"a, b"}},
        {"", nullptr, {}},
        {nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            Store(QStringLiteral("k"), S(c.stored));
        else
            Store(QStringLiteral("other"), QStringLiteral("x"));
        QStringList values{QStringLiteral("stale")};
        m_ini.GetValueList(kSection, QStringLiteral("k"), values,
                           c.delimiter ? S(c.delimiter) : QString());
        EXPECT_EQ(values, c.want);
    }
}

TEST_F(CIniTest, AppendToValueJoinsTexts)
{
    // Appending to a missing key creates it with the appended text.
    EXPECT_TRUE(m_ini.AppendToValue(kSection, QStringLiteral("log"), QStringLiteral("x")));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("log")), QStringLiteral("x"));
    EXPECT_TRUE(m_ini.AppendToValue(kSection, QStringLiteral("log"), QStringLiteral("y")));
    EXPECT_EQ(m_ini.GetString(kSection, QStringLiteral("log")), QStringLiteral("xy"));
    EXPECT_TRUE(m_ini.AppendToValue(kSection, QStringLiteral("log"), QStringLiteral("\r\nz")));
    // Appended text goes through the same line-break conversion as any write, so its CRLF is
    // stored as a bar.
    EXPECT_EQ(Bytes(), Utf16le(QStringLiteral("[Sec]\r\nlog=xy|z\r\n")));
}

} // namespace
