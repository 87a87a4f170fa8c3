/*
 * Tests the profile functions that read and edit sectioned key=value text files: lookup rules,
 * text encodings, minimal line edits, batches, noticing changes made by others, locking, and
 * writes in place that must survive being cut short. Small helpers build files in a TempFolder and
 * read inode numbers, which tell a write that replaces the file from one done in place. Other
 * helpers pin modification times to fixed values. Tests that need a writer without folder rights
 * fork a child that drops to user 65534 when run as root, so that profile writes have to go in
 * place. Lock, kill and crash tests fork helper processes and stop them through scope guards or a
 * destructor.
 */
#include "platform/profile/Profile.h"

#include "platform/profile/FileIo.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Decodes a UTF-8 literal into a QString; the tests spell names, keys and values beyond ASCII
// through it.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads the file's inode number; a write that replaces the file changes it, while a write in place
// keeps it. The stat result is not checked, so a missing file reads as 0 from the zero-filled
// struct.
ino_t InodeOf(const QString& path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// Sets both the access and the modification time to one fixed second plus the given nanoseconds.
// Two calls with 100 and 200 give stamps that differ only below the second, and calling again with
// 100 brings back an identical stamp.
void SetModificationTime(const QString& path, long nanoseconds)
{
    const timespec times[2] = { { 1600000000, nanoseconds }, { 1600000000, nanoseconds } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Lists plain files sorted by name, hidden ones included, so that a dot-named temporary file left
// behind would show up in the comparisons.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the check as a user without special rights (root writes into any folder): in a child
// process as "nobody" when the tests run as root.
bool RunUnprivileged(const std::function<bool()>& check)
{
    // Not root: folder permissions already bind this process, so the check runs here directly.
    if (::geteuid() != 0)
        return check();
    // The child drops its group before its user, because after setuid it could no longer change
    // its group; it exits 0 only if both drops and the check succeed.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && check() ? 0 : 1);
    // A failed fork, a failed wait or a child ended by a signal all count as a failed check.
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

TEST(Profile, ReadsSectionsAndKeysByTheFileRules)
{
    TempFolder dir;
    // Mixes CR LF and LF endings, a key before any section, a comment line, a key of one name
    // given twice, sections whose names differ only in case, and a last line with no line break.
    const QString rules = S("top=before any section\r\n"
                            "[Main]\r\n"
                            "  Name =  Anna Maria  \r\n"
                            "name=second of the name\r\n"
                            "; comment=not a key\r\n"
                            "Quoted=\"a b\"\r\n"
                            "Empty=\r\n"
                            "eq=a=b\r\n"
                            "novalue\r\n"
                            "\tIndented\t=\tx\r\n"
                            "[ Other ]  ; a remark\n"
                            "lf=only LF\n"
                            "[main]\r\n"
                            "Late=in the second section of the name\r\n"
                            "[Br]acket]\r\n"
                            "k=v\r\n"
                            "[Last]\r\n"
                            "end=no line break");
    const QString path = dir.Write(S("rules.ini"), Utf16le(rules));

    struct Case
    {
        const char* section;
        const char* key;
        const char* want;
    };
    // Each case reads through ReadString with "(default)" as the default, so a key, section or
    // file that is not found shows as that text.
    const Case cases[] = {
        { "MAIN", "NAME", "Anna Maria" }, // case-blind, trimmed, first key wins
        { " main ", " name ", "Anna Maria" },
        { "Main", "top", "(default)" }, // keys before the first section belong to none
        { "Main", "comment", "(default)" },
        { "Main", "; comment", "(default)" },
        { "Main", "Quoted", "\"a b\"" }, // quotes stay
        { "Main", "Empty", "" },
        { "Main", "eq", "a=b" }, // split at the first "="
        { "Main", "novalue", "(default)" },
        { "Main", "Indented", "x" },
        { "other", "lf", "only LF" },
        { "Main", "Late", "(default)" }, // only the first section of a name counts
        { "Br]acket", "k", "v" }, // the name runs to the last "]"
        { "Last", "end", "no line break" },
        { "Missing", "k", "(default)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(profile::ReadString(path, S(c.section), S(c.key), S("(default)")), S(c.want));
    }
    // ReadSection gives the lines of the first section of the name with key and value trimmed; it
    // keeps a repeated key and a line without '=', but drops the comment line.
    EXPECT_EQ(profile::ReadSection(path, S("main")),
        (QStringList { S("Name=Anna Maria"), S("name=second of the name"), S("Quoted=\"a b\""),
            S("Empty="), S("eq=a=b"), S("novalue"), S("Indented=x") }));
    EXPECT_TRUE(profile::ReadSection(path, S("Missing")).isEmpty());
    // Names come back in file order, trimmed and in their own case, so "[ Other ]  ; a remark"
    // gives "Other"; the key that stands before the first section adds no name.
    EXPECT_EQ(profile::ReadSectionNames(path),
        (QStringList { S("Main"), S("Other"), S("main"), S("Br]acket"), S("Last") }));
    // A missing file gives the default rather than failing.
    EXPECT_EQ(profile::ReadString(dir.File(S("none.ini")), S("Main"), S("Name"), S("d")), S("d"));

    // Many sections at once give what one call each gives.
    const QStringList names { S("other"), S("Missing"), S("main"), S("Last"), S("main") };
    // The list holds a missing name and a repeated one; the result still has one entry per
    // requested name, in the same order.
    const QList<profile::KeyValues> sections = profile::ReadSections(path, names);
    ASSERT_EQ(sections.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QStringList lines;
        for (const auto& [key, value] : sections[i])
            lines.append(key + QLatin1Char('=') + value);
        QStringList keyLines = profile::ReadSection(path, names[i]);
        // ReadSection also lists lines without '=', while KeyValues holds only key and value
        // pairs, so those lines are removed before the two are compared.
        keyLines.removeIf([](const QString& line) { return !line.contains(QLatin1Char('=')); });
        EXPECT_EQ(lines, keyLines) << names[i].toStdString();
    }
    // For a missing file each of the five entries is an empty KeyValues.
    EXPECT_EQ(profile::ReadSections(dir.File(S("none.ini")), names), QList<profile::KeyValues>(5));

    // So do the values of chosen keys of the sections that a list names, through a batch too, an
    // empty value told from a missing one (which is null).
    const QString listedPath = dir.Write(S("listed.ini"),
        Utf16le(rules + S("\r\n[List]\r\na=other\r\nb=Missing\r\nc= MAIN \r\nd=Last\r\n")));
    // Row names are looked up case-blind in [List], so "B" finds b=Missing; "none" has no entry,
    // so its row gets a null section.
    const QStringList listed { S("a"), S("B"), S("c"), S("d"), S("none") };
    // The keys mix a case change, padding, a line without '=', a key of another section and a key
    // that exists only in [Last], so the values found are a mix of text, empty text and null.
    const QStringList keys { S("empty"), S("NAME"), S("Missing"), S("lf"), S(" late "),
        S("novalue"), S("end") };
    struct Row
    {
        QString section;
        QStringList values;
    };
    // Collects the rows that a visit reports and checks that the rows arrive numbered 0, 1, 2 in
    // order, and that IsNull agrees with whether Text is null.
    const auto rowsOf = [&](const auto& visitListed) {
        std::vector<Row> rows;
        visitListed(
            [&](qsizetype row, QStringView section, std::span<const profile::StoredValue> values) {
                EXPECT_EQ(row, qsizetype(rows.size()));
                Row read { section.toString(), {} };
                for (const profile::StoredValue& value : values) {
                    read.values.append(value.Text());
                    EXPECT_EQ(value.IsNull(), read.values.last().isNull());
                }
                rows.push_back(read);
            });
        return rows;
    };
    // The same listing is read once directly and once through a Batch; both must give identical
    // rows.
    const std::vector<Row> rows = rowsOf([&](const profile::ListedVisit& visit) {
        profile::VisitListedValues(listedPath, S("list"), listed, keys, visit);
    });
    const std::vector<Row> batchRows = rowsOf([&](const profile::ListedVisit& visit) {
        profile::Batch(listedPath).VisitListedValues(S("list"), listed, keys, visit);
    });
    ASSERT_EQ(rows.size(), size_t(listed.size()));
    ASSERT_EQ(batchRows.size(), rows.size());
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const Row& row = rows[size_t(i)];
        // The section of a row is the value of its entry in [List] and is null when that entry is
        // missing.
        const QString section = profile::ReadString(listedPath, S("List"), listed[i]);
        EXPECT_EQ(row.section, section);
        EXPECT_EQ(row.section.isNull(), section.isNull());
        EXPECT_EQ(batchRows[size_t(i)].section, row.section);
        for (qsizetype j = 0; j < keys.size(); ++j) {
            SCOPED_TRACE((listed[i] + QLatin1Char('/') + keys[j]).toStdString());
            // A key that ReadString cannot find, flagged by the "(missing)" default, must come
            // back as a null value; a found key, even an empty one, must come back as non-null
            // text.
            const QString one = profile::ReadString(listedPath, section, keys[j], S("(missing)"));
            EXPECT_EQ(row.values[j], one == S("(missing)") ? QString() : one);
            EXPECT_EQ(row.values[j].isNull(), one == S("(missing)"));
            EXPECT_EQ(batchRows[size_t(i)].values[j], row.values[j]);
            EXPECT_EQ(batchRows[size_t(i)].values[j].isNull(), row.values[j].isNull());
        }
    }
    // Row 2 is "c", whose value " MAIN " is trimmed to "MAIN"; it still finds [Main], since
    // section lookup ignores case.
    EXPECT_EQ(rows[2].section, S("MAIN"));
    // Key "empty" finds "Empty=" in [Main]: an empty value that is not null.
    EXPECT_TRUE(rows[2].values[0].isEmpty() && !rows[2].values[0].isNull()); // main/empty
    EXPECT_TRUE(rows[4].section.isNull());
    // A missing file still yields one row per listed name, each with a null section and only null
    // values.
    const std::vector<Row> none = rowsOf([&](const profile::ListedVisit& visit) {
        profile::VisitListedValues(dir.File(S("none.ini")), S("List"), listed, keys, visit);
    });
    ASSERT_EQ(none.size(), size_t(listed.size()));
    for (const Row& row : none) {
        EXPECT_TRUE(row.section.isNull());
        ASSERT_EQ(row.values.size(), keys.size());
        EXPECT_TRUE(std::all_of(row.values.begin(), row.values.end(),
            [](const QString& value) { return value.isNull(); }));
    }
    EXPECT_TRUE(profile::ReadSectionNames(dir.File(S("none.ini"))).isEmpty());
}

TEST(Profile, DecodesUtf16leWithMarkAndUtf8Without)
{
    TempFolder dir;
    // [s] CR LF k=é<U+1F441> CR LF, spelled out in UTF-16LE.
    const QString utf16 = dir.Write(S("a.ini"),
        QByteArray("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\x3D\xD8\x41\xDC\r\0\n\0", 26));
    // The section and key are looked up case-blind against the lowercase [s] and k.
    EXPECT_EQ(profile::ReadString(utf16, S("S"), S("K")), S("é\xF0\x9F\x91\x81"));

    // Without a byte-order mark the bytes are taken as UTF-8.
    const QString utf8 = dir.Write(S("b.ini"), QByteArray("[s]\nk=\xC3\xA9\n"));
    EXPECT_EQ(profile::ReadString(utf8, S("s"), S("k")), S("é"));
    // A leading UTF-8 mark is skipped, and CR LF endings are handled as in UTF-16 files.
    const QString utf8Mark = dir.Write(S("c.ini"), QByteArray("\xEF\xBB\xBF[s]\r\nk=v\r\n"));
    EXPECT_EQ(profile::ReadString(utf8Mark, S("s"), S("k")), S("v"));
}

TEST(Profile, EditsChangeOnlyTheLinesTheyMust)
{
    using Edit = std::function<bool(const QString&)>;
    // Each edit is wrapped as a function of the path, so that the cases below can be listed in one
    // table.
    const auto write = [](const char* s, const char* k, const char* v) -> Edit {
        return [=](const QString& p) { return profile::WriteString(p, S(s), S(k), S(v)); };
    };
    const auto deleteKey = [](const char* s, const char* k) -> Edit {
        return [=](const QString& p) { return profile::DeleteKey(p, S(s), S(k)); };
    };
    const auto deleteSection = [](const char* s) -> Edit {
        return [=](const QString& p) { return profile::DeleteSection(p, S(s)); };
    };
    struct Case
    {
        const char* name;
        const char* before;
        Edit edit;
        const char* after;
    };
    // An existing line keeps everything up to and including '=' and has the rest replaced, so "
    // Key = old  " becomes "  Key =new". A null expected text means the edit returns true but must
    // leave both the bytes and the inode unchanged.
    const Case cases[] = {
        { "existing key keeps its name, indentation and neighbours",
            "; head\r\n[A]\r\n  Key = old  \r\nx=1\r\n\r\n[B]\r\ny=2\r\n", write("a", "KEY", "new"),
            "; head\r\n[A]\r\n  Key =new\r\nx=1\r\n\r\n[B]\r\ny=2\r\n" },
        { "new key after the last key line, before trailing comments",
            "[A]\r\nx=1\r\n; about B\r\n\r\n[B]\r\ny=2\r\n", write("A", "z", "3"),
            "[A]\r\nx=1\r\nz=3\r\n; about B\r\n\r\n[B]\r\ny=2\r\n" },
        { "new key in a section without keys", "[A]\r\n[B]\r\n", write("A", "k", "v"),
            "[A]\r\nk=v\r\n[B]\r\n" },
        { "new key after a last line without line break", "[A]\r\nx=1", write("A", "k", "v"),
            "[A]\r\nx=1\r\nk=v\r\n" },
        { "new section at the end", "[A]\r\nx=1", write(" C ", " k ", "v"),
            "[A]\r\nx=1\r\n[C]\r\nk=v\r\n" },
        { "LF-only file gets CR LF lines added", "[A]\nx=1\n", write("A", "y", "2"),
            "[A]\nx=1\ny=2\r\n" },
        { "first of two keys of one name deleted", "[A]\r\nx=1\r\nX=dup\r\ny=2\r\n",
            deleteKey("A", "x"), "[A]\r\nX=dup\r\ny=2\r\n" },
        { "section deleted up to the next one, only the first of its name",
            "[A]\r\nx=1\r\n;c\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n", deleteSection("a"),
            "[B]\r\ny=2\r\n[a]\r\nz=3\r\n" },
        { "last section deleted", "[A]\r\nx=1\r\n[B]\r\ny=2", deleteSection("B"),
            "[A]\r\nx=1\r\n" },
        { "same value: no write", "[A]\r\nx=1\r\n", write("a", "X", "1"), nullptr },
        { "missing key: no write", "[A]\r\nx=1\r\n", deleteKey("A", "y"), nullptr },
        { "missing section: no write", "[A]\r\nx=1\r\n", deleteSection("B"), nullptr },
    };
    TempFolder dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own numbered file, so that an inode freed by one case cannot be
        // reused by the next.
        const QString path = dir.Write(S("%1.ini").arg(++n), Utf16le(S(c.before)));
        const ino_t before = InodeOf(path);
        EXPECT_TRUE(c.edit(path));
        // With no expected text the file must still hold its original bytes.
        EXPECT_EQ(TempFolder::Read(path), Utf16le(S(c.after ? c.after : c.before)));
        // A write replaces the file by a new one; nothing to change leaves it alone.
        EXPECT_EQ(InodeOf(path) != before, c.after != nullptr);
    }
    // No write may leave a temporary file behind in the folder.
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

TEST(Profile, KeepsUtf8FilesUtf8AndWritesNewOnesAsUtf16le)
{
    TempFolder dir;
    const QString utf8 = dir.Write(S("a.ini"), S("[A]\nk=é\n").toUtf8());
    // Editing a UTF-8 file without a mark writes UTF-8 back; the added line ends in CR LF although
    // the file uses LF.
    EXPECT_TRUE(profile::WriteString(utf8, S("A"), S("n"), S("ü")));
    EXPECT_EQ(TempFolder::Read(utf8), S("[A]\nk=é\nn=ü\r\n").toUtf8());

    // A UTF-8 file with a mark keeps its mark and stays UTF-8.
    const QString marked = dir.Write(S("b.ini"), QByteArray("\xEF\xBB\xBF[A]\r\n"));
    EXPECT_TRUE(profile::WriteString(marked, S("A"), S("k"), S("ü")));
    EXPECT_EQ(TempFolder::Read(marked), QByteArray("\xEF\xBB\xBF[A]\r\nk=\xC3\xBC\r\n"));

    const QByteArray fresh = Utf16le(S("[A]\r\nk=ü\r\n"));
    // An empty file has no encoding to keep, so it is written as UTF-16LE, giving the same bytes
    // as a file that did not exist.
    const QString empty = dir.Write(S("c.ini"), QByteArray());
    EXPECT_TRUE(profile::WriteString(empty, S("A"), S("k"), S("ü")));
    EXPECT_EQ(TempFolder::Read(empty), fresh);

    const QString missing = dir.File(S("d.ini"));
    // Deleting from a missing file returns true without creating the file.
    EXPECT_TRUE(profile::DeleteKey(missing, S("A"), S("k")));
    EXPECT_TRUE(profile::DeleteSection(missing, S("A")));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(profile::WriteString(missing, S("A"), S("k"), S("ü")));
    EXPECT_EQ(TempFolder::Read(missing), fresh);
}

TEST(Profile, NamesThatUtf8ChangesAreFoundAsTheyAreStored)
{
    // A name that begins with a byte-order mark, or holds a lone surrogate (which UTF-8 cannot
    // hold), is found again in a UTF-8 file: written twice, it stands once, with the last value.
    const QChar lone(char16_t(0xD800));
    // One name starts with U+FEFF and the other holds the lone surrogate 0xD800 between two
    // letters.
    const QString names[] = { QChar(char16_t(0xFEFF)) + S("Name"), S("a") + lone + S("b") };
    for (const QString& name : names) {
        // The trace shows the name's length in UTF-16 units, because the names themselves do not
        // print readably.
        SCOPED_TRACE(name.toStdU16String().size());
        TempFolder dir;
        const QString path = dir.Write(S("a.ini"), QByteArray("[A]\nk=v\n"));
        for (const char* value : { "1", "2" }) {
            EXPECT_TRUE(profile::WriteString(path, name, name, S(value)));
            EXPECT_EQ(profile::ReadString(path, name, name), S(value));
        }
        // [A] plus the one written section: the second write found the first section instead of
        // adding a twin.
        EXPECT_EQ(profile::ReadSectionNames(path).size(), 2);
        EXPECT_EQ(profile::ReadSection(path, name).size(), 1);
        EXPECT_TRUE(profile::DeleteKey(path, name, name));
        EXPECT_TRUE(profile::ReadSection(path, name).isEmpty());
        EXPECT_TRUE(profile::DeleteSection(path, name));
        // Deleting the key and then the section gives back the file's original bytes exactly.
        EXPECT_EQ(TempFolder::Read(path), QByteArray("[A]\nk=v\n"));
        // A value keeps its leading U+FEFF too.
        EXPECT_TRUE(profile::WriteString(path, S("A"), S("k"), names[0]));
        // The value read back keeps its leading U+FEFF.
        EXPECT_EQ(profile::ReadString(path, S("A"), S("k")), names[0]);
    }
}

TEST(Profile, WritingThroughASymbolicLinkKeepsTheLink)
{
    TempFolder dir;
    const QString target = dir.Write(S("real.ini"), Utf16le(S("[A]\r\n")));
    const QString link = dir.File(S("link.ini"));
    ASSERT_TRUE(QFile::link(target, link));
    // Writing through the link must change the target and leave the link a symbolic link, not
    // replace it with a regular file.
    ASSERT_TRUE(profile::WriteString(link, S("A"), S("k"), S("v")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TempFolder::Read(target), Utf16le(S("[A]\r\nk=v\r\n")));
}

TEST(Profile, RoundTripsTextBeyondAsciiAndTheBasicPlane)
{
    TempFolder dir;
    const QString path = dir.File(S("u.ini"));
    // "ਅĀ" is the bytes 05 0A 00 01: a line feed to a reader that loses the unit boundaries.
    const QString value = S("Zürich – Ωμέγα \xF0\x9F\x91\x81 名前 ਅĀ");
    ASSERT_TRUE(profile::WriteString(path, S("Größe"), S("Ключ"), value));
    // Case folding goes beyond ASCII: "GRÖßE" finds "Größe" and "ключ" finds "Ключ".
    EXPECT_EQ(profile::ReadString(path, S("GRÖßE"), S("ключ")), value);
    // A new file is UTF-16LE: it holds the same four bytes that stand for U+1F441 in the decoding
    // test above.
    EXPECT_TRUE(TempFolder::Read(path).contains(QByteArray("\x3D\xD8\x41\xDC", 4)));
}

TEST(Profile, RefusesTextThatWouldSplitALineOrReadAsAnotherLine)
{
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each case would change how a line reads back: a line break in any part, an '=' in a key, a
    // key starting with '[', or a key that starts with ';' once trimmed.
    const Case cases[] = {
        { "A", "k", "x\ny" },
        { "A", "k", "x\r" },
        { "A\n[B]", "k", "v" },
        { "A", "k\nz", "v" },
        { "A", "a=b", "v" },
        { "A", "[B]", "v" },
        { "A", " ;note", "v" },
    };
    TempFolder dir;
    const QByteArray original = Utf16le(S("[A]\r\nk=1\r\n"));
    const QString path = dir.Write(S("a.ini"), original);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        // Every refusal returns false and leaves the file's bytes untouched.
        EXPECT_FALSE(profile::WriteString(path, S(c.section), S(c.key), S(c.value)));
        EXPECT_EQ(TempFolder::Read(path), original);
    }
}

TEST(Profile, BigSectionsFindTheFirstKeyBeforeAndAfterEdits)
{
    TempFolder dir;
    QString text = S("[Name]\r\n");
    // Adds 200 keys "Client 0" to "Client 199", with values padded to three digits, so "Client 5"
    // holds "005".
    for (int i = 0; i < 200; ++i)
        text += S("Client %1=%2\r\n").arg(i).arg(i, 3, 10, QLatin1Char('0'));
    // A later key "CLIENT 5", the same name in another case, must stay hidden behind the first
    // one.
    text += S("CLIENT 5=duplicate\r\n[Next]\r\nk=v\r\n");
    const QString path = dir.Write(S("register.ini"), Utf16le(text));
    const QString section = S("name");

    EXPECT_EQ(profile::ReadString(path, section, S("client 5")), S("005"));
    EXPECT_EQ(profile::ReadString(path, section, S("Client 199")), S("199"));
    EXPECT_EQ(profile::ReadString(path, section, S("Client 200"), S("-")), S("-"));

    // Deleting the first "Client 5" makes the later "CLIENT 5=duplicate" the first match.
    ASSERT_TRUE(profile::DeleteKey(path, section, S("Client 5")));
    EXPECT_EQ(profile::ReadString(path, section, S("client 5")), S("duplicate"));
    // A new key goes after the section's last key line, so it becomes the last line of [Name],
    // while [Next] stays readable.
    ASSERT_TRUE(profile::WriteString(path, section, S("Client 200"), S("200")));
    EXPECT_EQ(profile::ReadString(path, section, S("client 200")), S("200"));
    EXPECT_EQ(profile::ReadSection(path, section).last(), S("Client 200=200"));
    EXPECT_EQ(profile::ReadString(path, S("Next"), S("k")), S("v"));
}

TEST(Profile, ManySectionsAndKeysAreFoundLetterCaseAsideAsSomeAreDeleted)
{
    TempFolder dir;
    // Names beyond ASCII fold as Unicode folds them; a name that stands twice is found in its
    // second place once the first is gone.
    const auto name
        = [](int i) { return i % 5 == 0 ? S("Ärzte %1").arg(i) : S("Client %1").arg(i); };
    // Every fifth index uses a name starting with "Ärzte", so folding beyond ASCII is used for
    // both section names and keys.
    QString text = S("[Name]\r\n");
    for (int i = 0; i < 300; ++i)
        text += name(i) + S("=%1\r\n").arg(i);
    for (int i = 0; i < 300; ++i)
        text += S("[%1]\r\nk=%2\r\n").arg(name(i)).arg(i);
    // A second section for index 15, spelled in capitals, stands after all the others.
    text += S("[ÄRZTE 15]\r\nk=twice\r\n");
    const QString path = dir.Write(S("register.ini"), Utf16le(text));

    profile::Batch batch(path);
    // Indexes 0, 3, 6 up to 297 lose both their section and their key in [Name]; all of this
    // happens in one batch and is stored by one Commit.
    for (int i = 0; i < 300; i += 3) {
        ASSERT_TRUE(batch.DeleteSection(name(i)));
        ASSERT_TRUE(batch.DeleteKey(S("Name"), name(i).toUpper()));
    }
    ASSERT_TRUE(batch.Commit());
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        // Index 15 is a multiple of both 3 and 5: its first section "Ärzte 15" is deleted, so
        // "[ÄRZTE 15]" now answers with "twice".
        const QString want = i == 15 ? S("twice") : i % 3 == 0 ? S("-") : QString::number(i);
        EXPECT_EQ(profile::ReadString(path, name(i).toLower(), S("K"), S("-")), want);
        EXPECT_EQ(profile::ReadString(path, S("NAME"), name(i).toUpper(), S("-")),
            i % 3 == 0 ? S("-") : QString::number(i));
    }
}

TEST(Profile, SeesChangesThatAnotherWriterMakes)
{
    // "k=two" has the same length as the "k=one" written first, so the file's size alone cannot
    // show this change.
    const QByteArray sameSize = Utf16le(S("[s]\r\nk=two\r\n"));
    // Truncates and rewrites the existing file, which keeps its inode.
    const auto inPlace = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> change;
        const char* want;
    };
    // Each change must be seen by the next read: a new size, a new inode at the same size and
    // time, a modification time 100 ns later, and finally the same size, inode and time as before.
    const Case cases[] = {
        { "rewritten in place with another size",
            [&](const QString& p) { inPlace(p, Utf16le(S("[s]\r\nk=three\r\n"))); }, "three" },
        { "replaced by another file of the same size",
            [&](const QString& p) {
                inPlace(p + ".new", sameSize);
                SetModificationTime(p + ".new", 100);
                ASSERT_EQ(::rename(QFile::encodeName(p + ".new").constData(),
                              QFile::encodeName(p).constData()),
                    0);
            },
            "two" },
        { "rewritten in place with the same size a moment later",
            [&](const QString& p) {
                inPlace(p, sameSize);
                SetModificationTime(p, 200);
            },
            "two" },
        { "rewritten in place with the same size, its times set back as they were",
            [&](const QString& p) {
                inPlace(p, sameSize);
                SetModificationTime(p, 100);
            },
            "two" },
        { "deleted", [](const QString& p) { QFile::remove(p); }, "(default)" },
    };
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty file, which the first write turns into a UTF-16LE file.
        const QString path = dir.Write(S("shared.ini"), QByteArray());
        ASSERT_TRUE(profile::WriteString(path, S("s"), S("k"), S("one")));
        // Pins the stamp to a known value, which the changes below either differ from or reproduce
        // exactly.
        SetModificationTime(path, 100);
        // This first read comes before the change, so the read after it must notice the change
        // instead of reusing what it got here.
        EXPECT_EQ(profile::ReadString(path, S("s"), S("k")), S("one"));
        c.change(path);
        EXPECT_EQ(profile::ReadString(path, S("s"), S("k"), S("(default)")), S(c.want));
    }
}

TEST(Profile, ARewriteWithItsModificationTimeSetBackIsSeenAfterTheFileHasStood)
{
    // Once a file has stood longer than its times lag, its stamp alone tells a change: a rewrite
    // of the same size whose modification time is set back shows only in its change time.
    TempFolder dir;
    const QString path = dir.Write(S("stood.ini"), Utf16le(S("[s]\r\nk=one\r\n")));
    SetModificationTime(path, 100);
    // Lets the file stand for a while after its last change before it is first read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(profile::ReadString(path, S("s"), S("k")), S("one"));
    // Rewrites the file with text of the same size and then sets its modification time back to the
    // old value, so only its change time differs.
    dir.Write(S("stood.ini"), Utf16le(S("[s]\r\nk=two\r\n")));
    SetModificationTime(path, 100);
    EXPECT_EQ(profile::ReadString(path, S("s"), S("k")), S("two"));
}

TEST(Profile, ALockHeldElsewhereDelaysAReadOrAWriteInPlaceOnlyForAWhile)
{
    // The file lies in a folder that "nobody" may not write, so its writes go in place.
    TempFolder dir;
    // The top folder gets 0711 so that user 65534 can reach paths inside it without being able to
    // list it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path()).constData(), 0711), 0);
    const QString folder = dir.File(S("locked"));
    const QString path = dir.Write(S("locked/held.ini"), Utf16le(S("[s]\r\nk=v\r\n")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    // The inner folder gets 0555, so the unprivileged writer cannot create a file beside the
    // profile, while the 0666 file stays writable.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // Another process holds a POSIX lock on the whole file, as lockf takes one, and keeps it.
    int ready[2];
    // The pipe tells the parent when the child holds the lock, or that it failed to take it.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child locks the whole file with lockf, reports "1" or "0", then pauses until it is
    // killed; its lock lasts until then.
    if (holder == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        const bool held = fd >= 0 && ::lockf(fd, F_LOCK, 0) == 0;
        (void)!::write(ready[1], held ? "1" : "0", 1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(holder, 0);
    char held = 0;
    // Blocks until the child reports, so the lock is held before any read starts.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    std::future<QString> read; // ends after the holder, which a read stuck on the lock waits for
    // Declared after the future, so it runs first: it kills the holder before the destructor of
    // the std::async future waits for its task. It then gives the folder back its rights so that
    // the TempFolder can be removed.
    const auto release = qScopeGuard([&] {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    });
    ASSERT_EQ(held, '1');

    read
        = std::async(std::launch::async, [&] { return profile::ReadString(path, S("s"), S("k")); });
    // The read must return within ten seconds despite the held lock, and with the file's value.
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the read still waits for the lock";
    EXPECT_EQ(read.get(), S("v"));
    // A write in place finds the file busy and leaves it as it was.
    EXPECT_TRUE(
        RunUnprivileged([&] { return !profile::WriteString(path, S("s"), S("k"), S("w")); }));
    // The write runs unprivileged because root could write the folder and replace the file instead
    // of writing in place; it must fail and leave the bytes unchanged.
    EXPECT_EQ(TempFolder::Read(path), Utf16le(S("[s]\r\nk=v\r\n")));
}

// Another process that holds a POSIX lock on the whole file, as lockf takes one, until it ends
// with the test.
class LockHolder
{
public:
    explicit LockHolder(const QString& path)
    {
        int ready[2];
        // If pipe fails, m_pid stays -1, so Holds() is false and the destructor has nothing to
        // kill.
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
            const bool held = fd >= 0 && ::lockf(fd, F_LOCK, 0) == 0;
            (void)!::write(ready[1], held ? "1" : "0", 1);
            ::pause();
            ::_exit(0);
        }
        char held = 0;
        // Holds() is true only when the fork succeeded and the child reported that lockf took the
        // lock.
        m_holds = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // Killing the child drops its lock, and waitpid reaps it so that no zombie is left.
    ~LockHolder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Holds() const { return m_holds; }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

// A clock that moves on 100 ms at each look, so waits are counted without taking their time.
std::atomic<qint64> g_steppingClockMs = 0;
std::chrono::steady_clock::time_point SteppingClock()
{
    // Each look adds 100 to the shared counter and returns that time: the first look reads 100 ms,
    // the second 200 ms.
    return std::chrono::steady_clock::time_point(
        std::chrono::milliseconds(g_steppingClockMs += 100));
}

// A write in place reads the file and then writes it, with a lock for each; while another holds
// the file, the two waits together last no longer than a read's.
TEST(Profile, AWriteInPlaceWaitsForItsLocksAsLongAsAReadDoes)
{
    TempFolder dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path()).constData(), 0711), 0);
    const QString folder = dir.File(S("locked"));
    const QString path = dir.Write(S("locked/held.ini"), Utf16le(S("[s]\r\nk=v\r\n")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const LockHolder holder(path);
    // Lock waits in the profile code now read the stepping clock, so a wait ends after a bounded
    // number of looks instead of taking real time.
    profile::SetLockClockForTesting(&SteppingClock);
    // Puts back the real clock and the folder rights, even when an assertion fails.
    const auto restore = qScopeGuard([&] {
        profile::SetLockClockForTesting(nullptr);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    });
    ASSERT_TRUE(holder.Holds());

    // The forked child inherits the stepping clock and its counter. The check passes only if the
    // write fails and the clock advanced by no more than kLockWaitMs plus 200 ms, two further
    // looks.
    EXPECT_TRUE(RunUnprivileged([&] {
        const qint64 start = g_steppingClockMs;
        const bool written = profile::WriteString(path, S("s"), S("k"), S("w"));
        return !written && g_steppingClockMs - start <= profile::kLockWaitMs + 200;
    })) << "the write waited longer than a read, or wrote";
    EXPECT_EQ(TempFolder::Read(path), Utf16le(S("[s]\r\nk=v\r\n")));
}

TEST(Profile, ConcurrentWritersLoseNothing)
{
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.Path()).mkdir(S("sub")));
    const QString path = dir.File(S("sub/shared.ini"));
    // Two spellings of one file must share one lock.
    const QString other = dir.File(S("sub/.//shared.ini"));
    // This key is written before the threads start and must read back unchanged in every read the
    // threads make.
    ASSERT_TRUE(profile::WriteString(path, S("fixed"), S("k"), S("stays")));
    constexpr int kThreads = 4;
    constexpr int kKeys = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures { 0 };
    for (int t = 0; t < kThreads; ++t) {
        // Odd-numbered threads use the other spelling of the path, so both spellings write at the
        // same time.
        threads.emplace_back([&, t] {
            const QString& target = t % 2 ? other : path;
            for (int i = 0; i < kKeys; ++i) {
                // Each thread writes 25 keys of its own, spread over the sections s0, s1 and s2,
                // with each value equal to its key.
                const QString name = S("t%1k%2").arg(t).arg(i);
                if (!profile::WriteString(target, S("s%1").arg(i % 3), name, name))
                    ++failures;
                // Concurrent rewrites must never let a reader see the file without its fixed key.
                if (profile::ReadString(target, S("fixed"), S("k")) != S("stays"))
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    // Counted in the file's own bytes, not through the cache.
    const QByteArray bytes = TempFolder::Read(path);
    // Skips the two-byte mark and decodes the rest as UTF-16; a file created by the profile code
    // is UTF-16LE.
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kKeys; ++i) {
            const QString name = S("t%1k%2").arg(t).arg(i);
            // Matching with CR LF on both sides finds a whole line only, so "t1k2" is not found
            // inside "t1k20=t1k20".
            EXPECT_TRUE(text.contains(S("\r\n%1=%1\r\n").arg(name))) << name.toStdString();
        }
    }
}

TEST(Profile, FailedWriteReturnsFalseAndLeavesTheOldFile)
{
    TempFolder dir;
    const QString notAFolder = dir.Write(S("plain.txt"), QByteArray("x"));
    // A path through a plain file, the folder itself, and an empty path must each fail to write.
    EXPECT_FALSE(profile::WriteString(notAFolder + "/a.ini", S("s"), S("k"), S("v")));
    EXPECT_FALSE(profile::WriteString(dir.Path(), S("s"), S("k"), S("v")));
    EXPECT_FALSE(profile::WriteString(QString(), S("s"), S("k"), S("v")));

    // A file size limit stands in for a full disk (root ignores folder permissions).
    const QByteArray original = Utf16le(S("[s]\r\nk=old\r\n"));
    const QString path = dir.Write(S("a.ini"), original);
    ASSERT_EQ(profile::ReadString(path, S("s"), S("k")), S("old"));
    bool written = true;
    {
        // The 200-character value makes the new UTF-16 text several times larger than the 100-byte
        // limit, so the write cannot complete.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        written = profile::WriteString(path, S("s"), S("k"), QString(200, QLatin1Char('n')));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(TempFolder::Read(path), original);
    EXPECT_EQ(profile::ReadString(path, S("s"), S("k")), S("old"));
    // A failed write leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { S("a.ini"), S("plain.txt") }));
}

TEST(Profile, MissingFileOpensItsCaseTwin)
{
    TempFolder dir;
    const QString twin = dir.Write(S("user.ini"), Utf16le(S("[Users]\r\nann=1\r\n")));
    const QString asked = dir.File(S("User.ini"));
    // "User.ini" does not exist, so the lookup falls back to the existing "user.ini", which
    // differs only in case.
    EXPECT_EQ(profile::ReadString(asked, S("Users"), S("ann")), S("1"));
    // A write under a third spelling also lands in the twin.
    EXPECT_TRUE(profile::WriteString(dir.File(S("USER.INI")), S("Users"), S("bo"), S("2")));
    EXPECT_TRUE(profile::DeleteKey(asked, S("Users"), S("ann")));
    EXPECT_EQ(profile::ReadSection(asked, S("users")), QStringList { S("bo=2") });
    EXPECT_EQ(TempFolder::Read(twin), Utf16le(S("[Users]\r\nbo=2\r\n")));
    // All three spellings used the one twin file, and no file was created under another name.
    EXPECT_EQ(FilesIn(dir.Path()), QStringList { S("user.ini") });

    // Without a twin the file is made under the name as given.
    EXPECT_TRUE(profile::WriteString(dir.File(S("New.ini")), S("A"), S("k"), S("v")));
    // The new file keeps the capital letter it was given.
    EXPECT_EQ(FilesIn(dir.Path()), (QStringList { S("New.ini"), S("user.ini") }));
}

TEST(Profile, FileInAFolderWithoutWritePermissionIsWrittenInPlace)
{
    TempFolder dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path()).constData(), 0711), 0); // for "nobody"
    const QString folder = dir.File(S("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + S("/a.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Utf16le(S("[A]\r\nk=old value\r\n")));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // The inode is recorded to prove that both writes below happen in place.
    const ino_t inode = InodeOf(path);
    // The first write shortens the file and the second lengthens it; both must happen in place.
    const bool ok = RunUnprivileged([&] {
        return profile::WriteString(path, S("A"), S("k"), S("new")) // shorter
            && profile::WriteString(path, S("A"), S("more"), S("a longer file"))
            && profile::ReadString(path, S("A"), S("k")) == S("new")
            // A new file still needs the folder.
            && !profile::WriteString(folder + S("/b.ini"), S("A"), S("k"), S("v"));
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TempFolder::Read(path), Utf16le(S("[A]\r\nk=new\r\nmore=a longer file\r\n")));
    // The same inode shows that the file was rewritten in place and never replaced.
    EXPECT_EQ(InodeOf(path), inode);
    // No temporary file was left in the folder, and none could have been created there.
    EXPECT_EQ(FilesIn(folder), QStringList { S("a.ini") });
}

TEST(Profile, AWriteInPlaceKilledAtAnyMomentLeavesTheOldOrTheNewSettings)
{
    using namespace std::chrono_literals;
    // A writer of two settings sets in turn, a long one and a short one of other keys, is killed
    // again and again at a random moment of its writing in place. The kill comes from a timer of
    // the writer's own, so it meets every step of the write however busy the machine is; a file
    // system in memory, where one is, keeps the disk's flushes from taking up most of the time.
    const auto makeSet = [](const char* prefix, int count, int length) {
        // Builds count entries such as "long0=aaaa…", each value being length copies of one letter
        // chosen by the index.
        QStringList entries;
        for (int i = 0; i < count; ++i)
            entries.append(S("%1%2=").arg(S(prefix)).arg(i) + QString(length, QChar(u'a' + i)));
        return entries;
    };
    // Eight values of 8 KiB against four of 10 characters, so the file's size swings widely
    // between the two sets.
    const QStringList sets[] = { makeSet("long", 8, 8 * 1024), makeSet("short", 4, 10) };
    const QString section = S("S");
    TempFolder disk;
    // Uses a folder under /dev/shm when one can be made, otherwise the disk folder.
    QTemporaryDir memory(S("/dev/shm/qelovan-test-XXXXXX"));
    const QString top = memory.isValid() ? memory.path() : disk.Path();
    ASSERT_EQ(::chmod(QFile::encodeName(top).constData(), 0711), 0); // for "nobody"
    const QString folder = top + S("/locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + S("/a.ini");
    // The file is made before the folder is locked, because a new file needs a writable folder.
    ASSERT_TRUE(profile::WriteString(path, section, S("short0"), S("first")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // Each set replaces the whole section in one batch: it deletes the section, writes every entry
    // and commits once.
    const auto writeSet = [&](const QStringList& entries) {
        profile::Batch batch(path);
        batch.DeleteSection(section);
        // Each entry splits at its first '=' into key and value.
        for (const QString& entry : entries)
            batch.WriteString(section, entry.section(u'=', 0, 0), entry.section(u'=', 1));
        return batch.Commit();
    };

    // A writer that stops by itself after both sets, or is killed by its timer before.
    const auto startWriter = [&](std::chrono::nanoseconds killAfter) {
        // The parent gets the writer's pid back; only the child runs the rest.
        const pid_t writer = ::fork();
        if (writer != 0)
            return writer;
        // Exit codes 2, 3 and 4 tell a failed drop of rights, a failed timer and a failed write
        // apart.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        // A zero delay sets no timer: the writer writes both sets once and exits with 0.
        if (killAfter.count() > 0) {
            sigevent kill {};
            kill.sigev_notify = SIGEV_SIGNAL;
            // SIGKILL cannot be caught, so the writer dies at whatever step it has reached when
            // the timer fires.
            kill.sigev_signo = SIGKILL;
            timer_t timer;
            itimerspec when {};
            // Splits the delay into seconds and nanoseconds: 1'500'000'000 ns gives 1 s and
            // 500'000'000 ns.
            when.it_value.tv_sec = killAfter.count() / 1'000'000'000;
            when.it_value.tv_nsec = killAfter.count() % 1'000'000'000;
            if (::timer_create(CLOCK_MONOTONIC, &kill, &timer) != 0
                || ::timer_settime(timer, 0, &when, nullptr) != 0)
                ::_exit(3);
        }
        // With a timer the writer writes the two sets again and again until it is killed, so the
        // kill always falls inside a write.
        do {
            if (!writeSet(sets[0]) || !writeSet(sets[1]))
                ::_exit(4);
        } while (killAfter.count() > 0);
        ::_exit(0);
    };
    // How long a writer takes for both sets, start included; the kills fall within that time.
    const auto start = std::chrono::steady_clock::now();
    // The timed writer runs without a timer and must finish with exit code 0.
    const pid_t timed = startWriter(std::chrono::nanoseconds(0));
    ASSERT_GT(timed, 0);
    int timedStatus = 0;
    ASSERT_EQ(::waitpid(timed, &timedStatus, 0), timed);
    ASSERT_TRUE(WIFEXITED(timedStatus) && WEXITSTATUS(timedStatus) == 0) << timedStatus;
    // The duration of one full pair of writes, which sets the range for the kill moments.
    const auto pair = std::chrono::steady_clock::now() - start;

    // A fixed seed makes the kill moments repeatable from run to run.
    std::mt19937 random(512);
    std::uniform_real_distribution<double> moment(0.0, 1.0);
    QStringList before { S("short0=first") }; // as the file was when the writers began
    int kills = 0;
    int torn = 0; // read back as neither set nor as before
    int stale = 0; // a further write brought back what the read did not show
    for (int round = 0; round < 160; ++round) {
        // Adding 1 ns keeps the delay above zero, so a timer is always armed. With a pair of 40 ms
        // and a moment of 0.25, the kill comes after 10 ms plus 1 ns.
        const auto killAfter
            = std::chrono::duration_cast<std::chrono::nanoseconds>(pair * moment(random)) + 1ns;
        const pid_t writer = startWriter(killAfter);
        ASSERT_GT(writer, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // The writer must die by SIGKILL; exiting by itself would mean the kill came too late.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself: " << status;
        ++kills;
        // Every other round the next writer meets the file as the kill left it.
        if (round % 2)
            continue;
        // This read may settle a write that was cut short, when the reader is allowed to.
        const QStringList found = profile::ReadSection(path, section);
        // A read must show one whole set, or what the file held before the writers began.
        if (found != sets[0] && found != sets[1] && found != before)
            ++torn;
        // The next expected contents are what was just read plus the one key that the write below
        // adds.
        before = found + QStringList { S("extra%1=1").arg(round) };
        // A write or read that missed what the last read showed would lose or bring back entries.
        if (!profile::WriteString(path, section, S("extra%1").arg(round), S("1"))
            || profile::ReadSection(path, section) != before)
            ++stale;
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(torn, 0) << "of " << kills / 2 << " kills read back";
    EXPECT_EQ(stale, 0);
    // Killed writers leave no temporary or extra file in the folder.
    EXPECT_EQ(FilesIn(folder), QStringList { S("a.ini") });
}

// What a write in place leaves when it is cut short at one of its steps: the new text lies behind
// the old one, closed by a record (magic, old length, place and length of the new text, their
// CRC-32s, state), and the front is the old text until the record is committed.
QByteArray CutShort(const QByteArray& old, const QByteArray& fresh, const char* step)
{
    // The new text is laid down after the longer of the two texts.
    const qsizetype at = std::max(old.size(), fresh.size());
    // The record's place is rounded up to a multiple of 64: with an old text of 40 bytes and a new
    // one of 30, at is 40 and place is (40 + 30 + 63) / 64 * 64 = 128.
    const qsizetype place = (at + fresh.size() + 63) / 64 * 64;
    // The old text is padded with zeros up to place plus 64 bytes.
    QByteArray file = old + QByteArray(place + 64 - old.size(), '\0');
    // A file that only ends in zeros, with no record, is what an unrelated file could look like.
    if (std::strcmp(step, "zeros only") == 0) // no write of ours: a file that ends so
        return file;
    const auto crc = [](QByteArrayView b) {
        return quint32(crc32(0, reinterpret_cast<const Bytef*>(b.data()), uInt(b.size())));
    };
    // Every record starts with this 16-byte magic.
    QByteArray record("\xFEProfile-Tail\x1A\n\xFF", 16);
    // Stores the old length, the place of the new text and its length as raw 8-byte fields, in the
    // machine's byte order.
    for (const quint64 field : { quint64(old.size()), quint64(at), quint64(fresh.size()) })
        record += QByteArray(reinterpret_cast<const char*>(&field), 8); // little-endian machine
    // The CRC-32 of the new text, followed by a zero word.
    const quint32 sums[] = { crc(fresh), 0 };
    record += QByteArray(reinterpret_cast<const char*>(sums), 4);
    // The record's own CRC-32 covers every byte of the record written before it.
    const quint32 own = crc(record);
    record += QByteArray(reinterpret_cast<const char*>(&own), 4) + QByteArray(16, '\0');
    // Writing only the record, with the new text not yet laid down, is the "record written" step.
    file.replace(place, 64, record);
    if (std::strcmp(step, "record written") == 0)
        return file;
    // The new text is laid down at `at`, behind the old text, while the front still holds the old
    // text.
    file.replace(at, fresh.size(), fresh);
    if (std::strcmp(step, "new text laid down") == 0)
        return file;
    // Marks the record committed in its state field.
    file.replace(place + 56, 8, "COMMITTD");
    // Half of the new text is copied over the front, as a copy of the new text to the front would
    // look if stopped halfway.
    file.replace(0, fresh.size() / 2, fresh.left(fresh.size() / 2)); // the front half written
    return file;
}

TEST(Profile, AWriteInPlaceCutShortReadsAsTheOldOrTheNewTextAndIsSettledByTheNextReader)
{
    // Two texts: "long" holds k=long and gone=1, "short" holds k=short alone.
    const QByteArray long16 = Utf16le(S("[A]\r\nk=long\r\ngone=1\r\n"));
    // Long and short texts in UTF-16LE, plus UTF-8 versions for the first two steps.
    const QByteArray short16 = Utf16le(S("[A]\r\nk=short\r\n"));
    const QByteArray long8("[A]\nk=long\ngone=1\n");
    struct Case
    {
        const char* step;
        QByteArray old;
        QByteArray fresh;
        bool isNew;
    };
    // Before the commit mark a reader must see the old text; once the record is committed it must
    // see the new one, even with only half copied.
    const Case cases[] = {
        { "zeros only", long16, short16, false },
        { "zeros only", long8, QByteArray("[A]\nk=short\n"), false },
        { "record written", long16, short16, false },
        { "record written", long8, QByteArray("[A]\nk=short\n"), false },
        { "new text laid down", long16, short16, false },
        { "new text laid down", short16, long16, false },
        { "committed", long16, short16, true },
        { "committed", short16, long16, true },
    };
    TempFolder dir;
    // The folder gets 0711 so that user 65534 can reach the files inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path()).constData(), 0711), 0); // for "nobody"
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(++n));
        const QByteArray cut = CutShort(c.old, c.fresh, c.step);
        const QByteArray& text = c.isNew ? c.fresh : c.old;
        // A text counts as long when it has the UTF-16 long text's size or equals the UTF-8 long
        // text.
        const bool isLong = text.size() == long16.size() || text == long8;
        const QString want = isLong ? S("long") : S("short");
        const QString gone = isLong ? S("1") : S("-");

        // A reader that may not write the file takes its text as it stands.
        const QString locked = dir.Write(S("locked%1.ini").arg(n), cut);
        // Mode 0444 keeps the unprivileged reader from writing the file.
        ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
        // Without write access the reader interprets the file as it stands, the record included.
        EXPECT_TRUE(RunUnprivileged([&] {
            return profile::ReadString(locked, S("A"), S("k")) == want
                && profile::ReadString(locked, S("A"), S("gone"), S("-")) == gone;
        }));
        // The unwritable file keeps its cut bytes exactly.
        EXPECT_EQ(TempFolder::Read(locked), cut);

        // One that may leaves the file holding that text alone; a file that only ends in zeros
        // holds no write of ours, and a read never changes it.
        const bool ours = std::strcmp(c.step, "zeros only") != 0;
        // A writable copy is settled by its first read, which leaves exactly the chosen text; a
        // file that only ends in zeros is not ours and stays as it is.
        const QString open = dir.Write(S("open%1.ini").arg(n), cut);
        EXPECT_EQ(profile::ReadString(open, S("A"), S("k")), want);
        EXPECT_EQ(TempFolder::Read(open), ours ? text : cut);
    }
}

TEST(ProfileBatch, ChangesAreSeenInsideAndStoredByOneReplace)
{
    TempFolder dir;
    const QString path = dir.Write(S("a.ini"), Utf16le(S("[A]\r\nx=1\r\n; keep\r\n[B]\r\ny=2")));
    const ino_t inode = InodeOf(path);
    profile::Batch batch(path);
    // A fresh batch has nothing pending.
    EXPECT_FALSE(batch.IsPending());
    EXPECT_TRUE(batch.WriteString(S("a"), S("z"), S("3")));
    EXPECT_TRUE(batch.WriteString(S("A"), S("X"), S("one")));
    EXPECT_TRUE(batch.DeleteKey(S("B"), S("y")));
    EXPECT_TRUE(batch.WriteString(S("C"), S("k"), S("v")));
    // Writing a key of section D and then deleting "d" inside the batch leaves no D at all.
    EXPECT_TRUE(batch.WriteString(S("D"), S("k"), S("gone")));
    EXPECT_TRUE(batch.DeleteSection(S("d")));
    // Deleting from a missing section succeeds and changes nothing.
    EXPECT_TRUE(batch.DeleteKey(S("Missing"), S("k")));
    EXPECT_TRUE(batch.IsPending());
    // Reads through the batch see its own changes; "X" matched the existing "x" case-blind.
    EXPECT_EQ(batch.ReadString(S("A"), S("x")), S("one"));
    EXPECT_EQ(batch.ReadSection(S("A")), (QStringList { S("x=one"), S("z=3") }));
    EXPECT_EQ(batch.ReadString(S("D"), S("k"), S("-")), S("-"));
    // Nothing reaches the file, or other readers, before Commit.
    EXPECT_EQ(profile::ReadString(path, S("A"), S("z"), S("-")), S("-"));
    EXPECT_EQ(InodeOf(path), inode);

    EXPECT_TRUE(batch.Commit());
    EXPECT_FALSE(batch.IsPending());
    // [B] keeps its header with no keys left, z goes after x and before "; keep", and [C] is added
    // at the end; D never reaches the file.
    EXPECT_EQ(TempFolder::Read(path),
        Utf16le(S("[A]\r\nx=one\r\nz=3\r\n; keep\r\n[B]\r\n[C]\r\nk=v\r\n")));
    EXPECT_EQ(profile::ReadString(path, S("C"), S("k")), S("v"));
    // A batch goes on after Commit; what it holds when it ends uncommitted is dropped.
    EXPECT_TRUE(batch.WriteString(S("A"), S("x"), S("two")));
    // The batch's own read sees its new pending change.
    EXPECT_EQ(batch.ReadString(S("A"), S("x")), S("two"));
    {
        // This batch is destroyed without Commit, so "never" must not reach the file.
        profile::Batch dropped(path);
        dropped.WriteString(S("A"), S("x"), S("never"));
    }
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(profile::ReadString(path, S("A"), S("x")), S("two"));
    // No temporary file is left after the two commits.
    EXPECT_TRUE(FilesIn(dir.Path()).filter(S(".tmp")).isEmpty());
}

TEST(ProfileBatch, WhatOthersWroteMeanwhileIsKept)
{
    TempFolder dir;
    const QString path = dir.Write(S("a.ini"), Utf16le(S("[A]\r\nx=1\r\n")));
    profile::Batch batch(path);
    ASSERT_TRUE(batch.WriteString(S("A"), S("mine"), S("b")));
    ASSERT_TRUE(batch.DeleteKey(S("A"), S("x")));
    // Another writer adds a key and a section between the batch's changes and its Commit.
    ASSERT_TRUE(profile::WriteString(path, S("A"), S("theirs"), S("o")));
    ASSERT_TRUE(profile::WriteString(path, S("Z"), S("x"), S("o")));
    EXPECT_TRUE(batch.Commit());
    // Commit applies the batch's changes to the file as it is now: "theirs" and [Z] stay, x is
    // deleted, and "mine" goes after the last key.
    EXPECT_EQ(TempFolder::Read(path), Utf16le(S("[A]\r\ntheirs=o\r\nmine=b\r\n[Z]\r\nx=o\r\n")));

    // A file deleted meanwhile is made again from the batch's changes alone.
    ASSERT_TRUE(batch.WriteString(S("A"), S("last"), S("1")));
    // The file is removed before this change is committed.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(batch.Commit());
    // The new file holds only the change still pending, not the earlier committed keys.
    EXPECT_EQ(TempFolder::Read(path), Utf16le(S("[A]\r\nlast=1\r\n")));
}

TEST(ProfileBatch, RefusalsAndFailuresStoreNothing)
{
    TempFolder dir;
    const QByteArray original = Utf16le(S("[A]\r\nx=1\r\n"));
    const QString path = dir.Write(S("a.ini"), original);
    profile::Batch batch(path);
    // A refused write, like a key with '=' or a value with a line break, leaves nothing pending.
    EXPECT_FALSE(batch.WriteString(S("A"), S("a=b"), S("v")));
    EXPECT_FALSE(batch.WriteString(S("A"), S("k"), S("two\r\nlines")));
    EXPECT_FALSE(batch.IsPending());
    // The 300-character value makes the committed file larger than the 100-byte limit.
    ASSERT_TRUE(batch.WriteString(S("A"), S("big"), QString(300, QLatin1Char('b'))));
    ASSERT_TRUE(batch.WriteString(S("A"), S("x"), S("2")));
    bool committed = true;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        committed = batch.Commit();
    }
    EXPECT_FALSE(committed); // and all of the batch is lost, not a part of it
    EXPECT_EQ(TempFolder::Read(path), original);
    EXPECT_EQ(profile::ReadString(path, S("A"), S("x")), S("1"));

    // A batch on a folder path refuses writes, and reads give the default.
    profile::Batch folder(dir.Path());
    EXPECT_FALSE(folder.WriteString(S("A"), S("k"), S("v")));
    EXPECT_EQ(folder.ReadString(S("A"), S("k"), S("-")), S("-"));

    // Deleting from a missing file leaves it missing; a write makes it, found under its twin.
    const QString missing = dir.File(S("new.ini"));
    profile::Batch fresh(missing);
    // Committing a delete on a missing file succeeds without creating it.
    EXPECT_TRUE(fresh.DeleteSection(S("A")));
    EXPECT_TRUE(fresh.Commit());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(fresh.WriteString(S("A"), S("k"), S("v")));
    EXPECT_TRUE(fresh.Commit());
    EXPECT_EQ(TempFolder::Read(missing), Utf16le(S("[A]\r\nk=v\r\n")));
    // A batch on "NEW.INI" finds "new.ini" through its case twin and edits that file.
    profile::Batch twin(dir.File(S("NEW.INI")));
    EXPECT_EQ(twin.ReadString(S("a"), S("K")), S("v"));
    EXPECT_TRUE(twin.WriteString(S("A"), S("k2"), S("w")));
    EXPECT_TRUE(twin.Commit());
    EXPECT_EQ(profile::ReadString(missing, S("A"), S("k2")), S("w"));
    // No file was created under the capitalised name.
    EXPECT_EQ(FilesIn(dir.Path()), (QStringList { S("a.ini"), S("new.ini") }));
}

TEST(ProfileBatch, ManyKeysOfOneSectionKeepTheirOrderAndFirstMatch)
{
    TempFolder dir;
    const QString path
        = dir.Write(S("p.ini"), Utf16le(S("[Products]\r\ntotal=0\r\n\r\n[End]\r\n")));
    profile::Batch batch(path);
    QString want = S("[Products]\r\ntotal=0\r\n");
    // 300 keys, "0" to "299", go after "total" in the order they are written.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(batch.WriteString(S("Products"), S("%1").arg(i), S("item %1").arg(i)));
        want += S("%1=item %1\r\n").arg(i);
    }
    // "TOTAL" finds "total" case-blind and updates that line in place.
    ASSERT_TRUE(batch.WriteString(S("products"), S("TOTAL"), S("300")));
    // Deleting key 7 and writing it again moves it to the end, after "299".
    ASSERT_TRUE(batch.DeleteKey(S("Products"), S("7")));
    ASSERT_TRUE(batch.WriteString(S("Products"), S("7"), S("again")));
    EXPECT_EQ(batch.ReadString(S("Products"), S("299")), S("item 299"));
    EXPECT_EQ(batch.ReadString(S("Products"), S("7")), S("again"));
    ASSERT_TRUE(batch.Commit());
    // The expected text is built from the list of writes: total updated, 7 removed from its place
    // and appended again.
    want.replace(S("total=0"), S("total=300"));
    // CR LF on both sides keeps "17=item 17" and "70=item 70" from matching.
    want.replace(S("\r\n7=item 7\r\n"), S("\r\n"));
    // The moved key goes after the last key line, ahead of the blank line and [End].
    want += S("7=again\r\n\r\n[End]\r\n");
    EXPECT_EQ(TempFolder::Read(path), Utf16le(want));
    EXPECT_EQ(profile::ReadString(path, S("Products"), S("150")), S("item 150"));
}

} // namespace
