/*
 * Tests how chart zones, languages and sexes map to zone data files and organ pictures, and how
 * the enciphered names and texts in those files are read and written. Zone files are built through
 * CIni, with each value passed through EncryptText under the zone key, so every read check also
 * covers deciphering. ZoneCatalogue is built from a data folder, a language and a sex. It turns a
 * zone number into a prefixed file name, caches each file's name after the first read, and clears
 * a pending click flag on lookup. The free ZoneFile functions work directly on a path, reading
 * per-colour sections and the nine-entry grid.
 */
#include "iris/ZoneCatalogue.h"
#include "iris/ChartGeometry.h"
#include "iris/ZoneFile.h"

#include "core/CIni.h"
#include "core/Cipher.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every enciphered write below uses this key, so the code under test must decipher with the same
// key for any name or text to come back.
const QString kKey = QLatin1String(kZoneCipherKey);

// A zone file as the installation has it: every value enciphered under the zone key.
void WriteZone(const QString& path, const QString& name)
{
    // A fresh CIni bound to the path; writing again to an existing file replaces the key, which
    // NamesAreReadOncePerFile relies on when it rewrites ei3.dat.
    CIni ini;
    ini.SetFile(path);
    ini.WriteString(QStringLiteral("Name"), QStringLiteral("name"), EncryptText(name, kKey, true));
}

// Indexes 0 to 13 each have their own prefix; 14 and -1 have none and fall back to the language-0
// prefix "ei".
TEST(ZoneCatalogue, PrefixAndPatternFollowTheLanguage)
{
    struct Case
    {
        int language;
        const char* prefix;
    };
    const Case cases[] = { { 0, "ei" }, { 1, "i" }, { 2, "si" }, { 3, "spi" }, { 4, "mai" },
        { 5, "koi" }, { 6, "gei" }, { 7, "fri" }, { 8, "ari" }, { 9, "poi" }, { 10, "rui" },
        { 11, "czi" }, { 12, "poli" }, { 13, "buli" }, { 14, "ei" }, { -1, "ei" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(ZoneFilePrefix(c.language), QLatin1String(c.prefix));
        // The editor searches the files the analysis reads, Portuguese included.
        EXPECT_EQ(ZoneFilePattern(c.language), QLatin1String(c.prefix) + QLatin1String("*.dat"));
    }
}

TEST(ZoneCatalogue, ZoneEditorOrderFollowsTheNumbers)
{
    // The names mix upper case, a leading zero, numbers of one to three digits and m/f sex
    // suffixes.
    QStringList names = { "ei10.dat", "ei2.dat", "ei21m.dat", "EI1.dat", "ei21f.dat", "ei100.dat",
        "ei3.dat", "ei02.dat" };
    SortZoneFiles(names);
    // Numbers compare by value, so ei10 follows ei3 and ei100 comes last; case does not separate
    // EI1 from the others, ei02 sorts before ei2 of equal value, and at the same number 21 the f
    // suffix precedes m.
    EXPECT_EQ(names,
        (QStringList { "EI1.dat", "ei02.dat", "ei2.dat", "ei3.dat", "ei10.dat", "ei21f.dat",
            "ei21m.dat", "ei100.dat" }));
}

// Both the zone name and the picture path must arrive HTML-escaped, and the path is quoted with
// apostrophes.
TEST(ZoneCatalogue, ZoneTipCarriesNameAndPictureAsText)
{
    const QString html
        = ZoneTooltipHtml(QStringLiteral("<b>A & B</b>"), QStringLiteral("/p/o'1.jpg"));
    EXPECT_TRUE(html.contains(QStringLiteral("<font size=14>&lt;b&gt;A &amp; B&lt;/b&gt;</font>")));
    // Three entity spellings of the apostrophe are accepted, so the check does not depend on which
    // one the escaper emits.
    EXPECT_TRUE(html.contains(QStringLiteral("<img src = '/p/o&#39;1.jpg'>"))
        || html.contains(QStringLiteral("<img src = '/p/o&#x27;1.jpg'>"))
        || html.contains(QStringLiteral("<img src = '/p/o&apos;1.jpg'>")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<body bgcolor=lightyellow")));
    // An empty picture still gives the picture's cell.
    EXPECT_TRUE(ZoneTooltipHtml(QStringLiteral("Liver"), QString())
                    .contains(QStringLiteral("<img src = ''>")));
}

TEST(ZoneCatalogue, ZoneFilesBySex)
{
    struct Case
    {
        int zone;
        const char* male;
        const char* female;
    };
    // Some zones share another zone's file: 24 and 25 read 23.dat, 46 reads 14.dat, 49 and 50 read
    // 48.dat, and 77 reads 18.dat. Zones 58 and 68 both give 58m.dat for a man and 68f.dat for a
    // woman. Zones 0, -1 and 85 give no file.
    const Case cases[] = {
        { 0, "", "" },
        { -1, "", "" },
        { 85, "", "" },
        { 7, "7.dat", "7.dat" },
        { 21, "21m.dat", "21f.dat" },
        { 23, "23.dat", "23.dat" },
        { 24, "23.dat", "23.dat" },
        { 25, "23.dat", "23.dat" },
        { 46, "14.dat", "14.dat" },
        { 49, "48.dat", "48.dat" },
        { 50, "48.dat", "48.dat" },
        { 58, "58m.dat", "68f.dat" },
        { 68, "58m.dat", "68f.dat" },
        { 59, "59m.dat", "59f.dat" },
        { 65, "65m.dat", "65f.dat" },
        { 77, "18.dat", "18.dat" },
        { 84, "84.dat", "84.dat" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(ZoneFileName(c.zone, true), QLatin1String(c.male));
        EXPECT_EQ(ZoneFileName(c.zone, false), QLatin1String(c.female));
    }
    // The numbers never read on their own.
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        for (const bool male : { true, false }) {
            const QString file = ZoneFileName(zone, male);
            // Each listed name is either a zone redirected to another file, a zone that exists
            // only with an m/f suffix, or a sex-crossed suffix, so no zone from 1 to kZoneCount
            // may produce it for either sex.
            for (const char* unused : { "24.dat", "25.dat", "46.dat", "49.dat", "50.dat", "77.dat",
                     "21.dat", "59.dat", "65.dat", "58.dat", "68.dat", "58f.dat", "68m.dat" })
                EXPECT_NE(file, QLatin1String(unused)) << zone;
        }
    }
}

TEST(ZoneCatalogue, OrganPicturesBySex)
{
    struct Case
    {
        int zone;
        const char* male;
        const char* female;
    };
    // Suffix styles differ by zone: male/female for 14, 21, 22, 23 and 63, m/f for 53, and 58 and
    // 68 pick o58 or o68 by sex; aliases such as 46→14, 77→18, 62 and 70→19, 69→60 and 80→65 reuse
    // another zone's picture.
    const Case cases[] = {
        { 0, "", "" },
        { 1, "o1.jpg", "o1.jpg" },
        { 14, "o14male.jpg", "o14female.jpg" },
        { 46, "o14male.jpg", "o14female.jpg" },
        { 77, "o18.jpg", "o18.jpg" },
        { 62, "o19.jpg", "o19.jpg" },
        { 70, "o19.jpg", "o19.jpg" },
        { 21, "o21male.jpg", "o21female.jpg" },
        { 22, "o22male.jpg", "o22female.jpg" },
        { 25, "o23male.jpg", "o23female.jpg" },
        { 49, "o48.jpg", "o48.jpg" },
        { 53, "o53m.jpg", "o53f.jpg" },
        { 58, "o58.jpg", "o68.jpg" },
        { 68, "o58.jpg", "o68.jpg" },
        { 69, "o60.jpg", "o60.jpg" },
        { 63, "o63male.jpg", "o63female.jpg" },
        { 80, "o65male.jpg", "o65female.jpg" },
        { 59, "o59.jpg", "o59.jpg" },
        { 84, "o84.jpg", "o84.jpg" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(OrganPictureName(c.zone, true), QLatin1String(c.male));
        EXPECT_EQ(OrganPictureName(c.zone, false), QLatin1String(c.female));
    }
    // Pictures resolve under the folder's organ subfolder, e.g. zone 1 with true gives
    // /p/Data/organ/o1.jpg.
    const ZoneCatalogue catalogue(QStringLiteral("/p/Data"), 0, false);
    EXPECT_EQ(catalogue.GetOrganPicture(1, true), QStringLiteral("/p/Data/organ/o1.jpg"));
    // With false as the second argument, the result is empty for every zone from -1 to kZoneCount,
    // zone 1 included.
    for (int zone = -1; zone <= kZoneCount; ++zone)
        EXPECT_TRUE(catalogue.GetOrganPicture(zone, false).isEmpty()) << zone;
}

// Seven enciphered zone files are written into one temporary folder: six under the language-0
// prefix (zones 3, 23, 14 and 18, plus 58m and 68f) and one, gei3.dat, under the language-6
// prefix.
class ZoneLookupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteZone(m_folder.File(QStringLiteral("ei3.dat")), QStringLiteral("Transverse colon"));
        WriteZone(m_folder.File(QStringLiteral("ei23.dat")), QStringLiteral("Lower abdomen"));
        WriteZone(m_folder.File(QStringLiteral("ei14.dat")), QStringLiteral("Neck"));
        WriteZone(m_folder.File(QStringLiteral("ei18.dat")), QStringLiteral("Pancreas"));
        WriteZone(m_folder.File(QStringLiteral("ei58m.dat")), QStringLiteral("Testicle"));
        WriteZone(m_folder.File(QStringLiteral("ei68f.dat")), QStringLiteral("Ovary"));
        WriteZone(m_folder.File(QStringLiteral("gei3.dat")), QStringLiteral("Querkolon"));
    }

    TempFolder m_folder;
};

TEST_F(ZoneLookupTest, HoverNamesTheZoneFromItsFile)
{
    // The female catalogue uses language 14, which falls back to the ei prefix, so it finds the
    // same files as language 0.
    ZoneCatalogue male(m_folder.Path(), 0, true);
    ZoneCatalogue female(m_folder.Path(), 14, false);
    // With no click pending, each lookup here only names the zone.
    bool pending = false;
    // Right eye, ring 2 at chart angle 100: zone 3.
    EXPECT_EQ(male.LookUpZone(ChartGeometry::GetZoneId(2, 100.0f, true), pending, {}).name,
        QStringLiteral("Transverse colon"));
    // Zones 24 and 25 read 23's file, 46 reads 14's, 77 reads 18's, and a man's 68 and a woman's
    // 58 read 58m and 68f.
    for (int zone : { 23, 24, 25 })
        EXPECT_EQ(male.LookUpZone(zone, pending, {}).name, QStringLiteral("Lower abdomen"));
    EXPECT_EQ(male.LookUpZone(46, pending, {}).name, QStringLiteral("Neck"));
    EXPECT_EQ(male.LookUpZone(77, pending, {}).name, QStringLiteral("Pancreas"));
    EXPECT_EQ(male.LookUpZone(68, pending, {}).name, QStringLiteral("Testicle"));
    EXPECT_EQ(female.LookUpZone(58, pending, {}).name, QStringLiteral("Ovary"));
    EXPECT_EQ(ZoneCatalogue(m_folder.Path(), 6, true).LookUpZone(3, pending, {}).name,
        QStringLiteral("Querkolon"));
    // No file, no name, and nothing is created by looking.
    EXPECT_TRUE(male.LookUpZone(4, pending, {}).name.isEmpty());
    // Looking up a zone whose file is missing gives an empty name and must not create the file.
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("ei4.dat"))));
    EXPECT_TRUE(male.LookUpZone(kZoneOutside, pending, {}).name.isEmpty());
    // For the pupil, the text passed as the third argument comes back as the name; outside the
    // iris circle the name is empty.
    EXPECT_EQ(male.LookUpZone(kZonePupil, pending, QStringLiteral("Pupil")).name,
        QStringLiteral("Pupil"));
}

TEST_F(ZoneLookupTest, PendingClickIsConsumedOnceWhereverItFalls)
{
    // Covers the fallback language 14 as well as prefixes of two, three and four letters.
    for (int language : { 0, 1, 6, 9, 13, 14 }) {
        SCOPED_TRACE(language);
        ZoneCatalogue catalogue(m_folder.Path(), language, true);
        const QString prefix = ZoneFilePrefix(language);

        // Over the pupil: the pupil's text, no finding, the click gone.
        bool pending = true;
        // Over the pupil a pending click is cleared without a finding file.
        ZoneCatalogue::Lookup tick = catalogue.LookUpZone(kZonePupil, pending, QStringLiteral("P"));
        EXPECT_FALSE(pending);
        EXPECT_TRUE(tick.findingFile.isEmpty());
        // The next tick over a zone only names it.
        tick = catalogue.LookUpZone(3, pending, {});
        // The flag was cleared by the pupil lookup, so this zone lookup records nothing.
        EXPECT_TRUE(tick.findingFile.isEmpty());

        // Beyond the iris circle: nothing to record, the click gone.
        pending = true;
        tick = catalogue.LookUpZone(kZoneOutside, pending, {});
        EXPECT_FALSE(pending);
        EXPECT_TRUE(tick.findingFile.isEmpty());
        EXPECT_TRUE(tick.name.isEmpty());

        // Over a zone: its file goes to the recording, the name stays empty on that tick.
        pending = true;
        // A click over zone 3 yields the bare file name with the language prefix, for example
        // gei3.dat for language 6, and leaves the name empty on that tick.
        tick = catalogue.LookUpZone(3, pending, {});
        EXPECT_FALSE(pending);
        EXPECT_EQ(tick.findingFile, prefix + QStringLiteral("3.dat"));
        EXPECT_TRUE(tick.name.isEmpty());
    }
}

// The first ReadZoneName caches the name; rewriting the file does not change what the same
// catalogue returns, while a new catalogue reads the new value.
TEST_F(ZoneLookupTest, NamesAreReadOncePerFile)
{
    ZoneCatalogue catalogue(m_folder.Path(), 0, true);
    EXPECT_EQ(
        catalogue.ReadZoneName(QStringLiteral("ei3.dat")), QStringLiteral("Transverse colon"));
    WriteZone(m_folder.File(QStringLiteral("ei3.dat")), QStringLiteral("Changed"));
    EXPECT_EQ(
        catalogue.ReadZoneName(QStringLiteral("ei3.dat")), QStringLiteral("Transverse colon"));
    EXPECT_EQ(ZoneCatalogue(m_folder.Path(), 0, true).ReadZoneName(QStringLiteral("ei3.dat")),
        QStringLiteral("Changed"));
}

TEST(ZoneFile, TextsOfAColourAndMark)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("ei1.dat"));
    CIni ini;
    ini.SetFile(path);
    const auto put = [&](const char* section, const char* key, const char* text) {
        ini.WriteString(QLatin1String(section), QLatin1String(key),
            EncryptText(QString::fromUtf8(text), kKey, true));
    };
    // Sections are Color followed by a colour number, and keys are a mark name with the suffixes
    // "", 1, 2 and 3, which fill symptom, result, recommend and recommend1.
    put("Name", "name", "Stomach");
    put("Color3", "lump", "Raised fibres");
    put("Color3", "lump1", "Irritation");
    put("Color3", "lump2", "Ask about meals");
    put("Color3", "lump3", "Review in 3 months");
    put("Color1", "lump", "other colour");

    EXPECT_EQ(ReadZoneFileName(path), QStringLiteral("Stomach"));
    // Colour 3, mark 2: marks count from 1 in the order hole, lump, crack (see the list in the
    // next test), so this reads the four lump keys of Color3.
    const ZoneTexts texts = ReadZoneTexts(path, 3, 2);
    EXPECT_EQ(texts.symptom, QStringLiteral("Raised fibres"));
    EXPECT_EQ(texts.result, QStringLiteral("Irritation"));
    EXPECT_EQ(texts.recommend, QStringLiteral("Ask about meals"));
    EXPECT_EQ(texts.recommend1, QStringLiteral("Review in 3 months"));
    // Missing keys, colours or marks out of range: empty texts.
    EXPECT_TRUE(ReadZoneTexts(path, 2, 2).symptom.isEmpty());
    for (const auto& [colour, kind] : { std::pair { 0, 1 }, { 5, 1 }, { 1, 0 }, { 1, 4 } }) {
        const ZoneTexts none = ReadZoneTexts(path, colour, kind);
        EXPECT_TRUE(none.symptom.isEmpty() && none.result.isEmpty() && none.recommend.isEmpty()
            && none.recommend1.isEmpty());
    }
    // A missing file yields an empty name, empty texts and an empty grid, and reading it does not
    // create it.
    const QString missing = folder.File(QStringLiteral("ei2.dat"));
    EXPECT_TRUE(ReadZoneFileName(missing).isEmpty());
    EXPECT_TRUE(ReadZoneTexts(missing, 1, 1).symptom.isEmpty());
    EXPECT_TRUE(ReadZoneGrid(missing, 1)[0].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(ZoneFile, GridWritesExactlyNineKeysOfOneColour)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("ei5.dat"));
    CIni ini;
    ini.SetFile(path);
    const QStringList marks
        = { QStringLiteral("hole"), QStringLiteral("lump"), QStringLiteral("crack") };
    // All twelve keys of all four colours are first set to "old", so the later checks can tell
    // which keys the grid write replaced.
    for (int colour = 1; colour <= 4; ++colour)
        for (const QString& mark : marks)
            for (const char* suffix : { "", "1", "2", "3" })
                ini.WriteString(ZoneColourSection(colour), mark + QLatin1String(suffix),
                    EncryptText(QStringLiteral("old"), kKey, true));
    ini.WriteString(QStringLiteral("Name"), QStringLiteral("name"),
        EncryptText(QStringLiteral("Caecum"), kKey, true));

    // The nine entries are three marks times the suffixes "", 1 and 2, mark by mark, so index 4 is
    // lump1.
    ZoneGrid grid;
    for (int i = 0; i < 9; ++i)
        grid[i] = QStringLiteral("new %1").arg(i);
    grid[4].clear(); // an emptied edit is stored empty
    ASSERT_TRUE(WriteZoneGrid(path, 2, grid));

    EXPECT_EQ(ReadZoneGrid(path, 2), grid);
    // The raw value of Color2 lump1 is empty, which shows an emptied entry is stored as an empty
    // value rather than an enciphered one.
    EXPECT_TRUE(ini.GetString(QStringLiteral("Color2"), QStringLiteral("lump1")).isEmpty());
    EXPECT_EQ(ReadZoneFileName(path), QStringLiteral("Caecum"));
    for (int colour = 1; colour <= 4; ++colour) {
        for (const QString& mark : marks) {
            SCOPED_TRACE(testing::Message() << colour << " " << mark.toStdString());
            // Suffix 3 (recommend1) is outside the grid, so it keeps "old" in every colour,
            // including the rewritten Color2.
            EXPECT_EQ(ReadZoneTexts(path, colour, marks.indexOf(mark) + 1).recommend1,
                QStringLiteral("old"));
            if (colour != 2) {
                EXPECT_EQ(ReadZoneTexts(path, colour, marks.indexOf(mark) + 1).symptom,
                    QStringLiteral("old"));
            }
        }
    }
    // Colours outside 2..4 are the first one.
    EXPECT_EQ(ReadZoneGrid(path, 0), ReadZoneGrid(path, 1));
    // Colours 0 and 7 both read the same grid as colour 1.
    EXPECT_EQ(ReadZoneGrid(path, 7), ReadZoneGrid(path, 1));
}

} // namespace
