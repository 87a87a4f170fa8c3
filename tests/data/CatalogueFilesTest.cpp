// The data files of every language code, checked in their readable sources: the skin area
// catalogues, the condition list, the skin products, the sample database's product list and the
// eye samples are there for each code, and each translation holds the English file's sections
// and keys in the same order, with its numbers and file names unchanged and every text there.
#include "SourceIni.h"
#include "core/CIni.h"
#include "iris/EyeSampleFiles.h"
#include "register/ProductDatabase.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "skinhair/SkinReferenceData.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Every language code the program knows has its own catalogues.
const int kCheckedLanguages[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 };

const QString kData = QStringLiteral(QELOVAN_DATA_SOURCE "/Data");
const QString kSkinSource = QStringLiteral(QELOVAN_DATA_SOURCE "/../skin");

QString SkinProductSource(const QString& folder, int language)
{
    return folder + QStringLiteral("/products.") + LanguageDataCode(language)
        + QStringLiteral(".ini");
}

// The sample files a language's section of the eye-sample catalogue names.
QStringList EyeSampleFiles(const LanguageFile& catalogue, int language)
{
    const QString section = EyeSampleSection(language);
    QStringList files;
    const int total = catalogue.Value(section, QStringLiteral("total")).toInt();
    for (int n = 1; n <= total; ++n)
        files << catalogue.Value(section, QString::number(n));
    return files;
}

// Every file of a language, beside the English file it translates.
std::vector<std::pair<QString, QString>> CatalogueFiles(int language)
{
    std::vector<std::pair<QString, QString>> files;
    for (int area = 0; area < kSkinAreaCount; ++area)
        files.emplace_back(
            SkinCatalogueFile(kData, area, 0), SkinCatalogueFile(kData, area, language));
    files.emplace_back(SkinConditionFile(kData, 0), SkinConditionFile(kData, language));
    files.emplace_back(SkinProductSource(kSkinSource, 0), SkinProductSource(kSkinSource, language));
    files.emplace_back(kData + QStringLiteral("/Greenfield/") + ProductListFileName(0),
        kData + QStringLiteral("/Greenfield/") + ProductListFileName(language));
    const LanguageFile samples = ReadSource(kData + QStringLiteral("/EyeSamples.ini"));
    const QStringList english = EyeSampleFiles(samples, 0);
    const QStringList translated = EyeSampleFiles(samples, language);
    for (qsizetype n = 0; n < english.size(); ++n)
        files.emplace_back(
            DataFolderFile(kData, english[n]), DataFolderFile(kData, translated.value(n)));
    return files;
}

// Counts and the names of pictures and files are the same in every language.
bool IsKeptAsItIs(const QString& value)
{
    static const QRegularExpression kept(QStringLiteral("^(\\d+|[^\\s/\\\\]+\\.(jpg|png|ini))$"),
        QRegularExpression::CaseInsensitiveOption);
    return kept.match(value).hasMatch();
}

void ExpectTranslates(const LanguageFile& english, const LanguageFile& other)
{
    EXPECT_TRUE(other.problems.isEmpty()) << other.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(other.sections.size(), english.sections.size());
    for (size_t s = 0; s < english.sections.size(); ++s) {
        const Section& want = english.sections[s];
        const Section& got = other.sections[s];
        SCOPED_TRACE(want.name.toStdString());
        ASSERT_EQ(got.name, want.name);
        ASSERT_EQ(got.entries.size(), want.entries.size());
        for (size_t k = 0; k < want.entries.size(); ++k) {
            const QString en = want.entries[k].value.trimmed();
            const QString tr = got.entries[k].value.trimmed();
            SCOPED_TRACE(want.entries[k].key.toStdString());
            ASSERT_EQ(got.entries[k].key, want.entries[k].key);
            if (IsKeptAsItIs(en)) {
                EXPECT_EQ(tr, en);
                continue;
            }
            EXPECT_EQ(tr.isEmpty(), en.isEmpty()) << tr.toStdString();
            // "|" parts a name from its description, or a line from the next.
            EXPECT_EQ(tr.count(QLatin1Char('|')), en.count(QLatin1Char('|'))) << tr.toStdString();
        }
    }
}

TEST(CatalogueFiles, EveryLanguageCodeHasEachCatalogueAsTheEnglishOne)
{
    for (const int language : kCheckedLanguages) {
        SCOPED_TRACE(LanguageDataCode(language).toStdString());
        const auto files = CatalogueFiles(language);
        // Six areas, conditions, skin products, iris products and the two eye samples.
        EXPECT_EQ(files.size(), 11u);
        for (const auto& [english, translated] : files) {
            SCOPED_TRACE(QFileInfo(translated).fileName().toStdString());
            ASSERT_TRUE(QFileInfo(translated).isFile());
            ExpectTranslates(ReadSource(english), ReadSource(translated));
        }
    }
}

TEST(CatalogueFiles, EveryLanguageCodeHasItsEyeSamplesWithTheirPictures)
{
    const LanguageFile catalogue = ReadSource(kData + QStringLiteral("/EyeSamples.ini"));
    EXPECT_TRUE(catalogue.problems.isEmpty());
    for (const int language : kCheckedLanguages) {
        SCOPED_TRACE(EyeSampleSection(language).toStdString());
        const QStringList files = EyeSampleFiles(catalogue, language);
        EXPECT_EQ(files.size(), EyeSampleFiles(catalogue, 0).size());
        for (const QString& name : files) {
            SCOPED_TRACE(name.toStdString());
            // Read through the program's own reader.
            CIni sample;
            OpenForReading(sample, DataFolderFile(kData, name));
            const int entries = EntryCount(sample);
            EXPECT_GT(entries, 0);
            for (int entry = 1; entry <= entries; ++entry) {
                const QString section = QString::number(entry);
                const int lines = sample.GetInt(section, QStringLiteral("line"), 0);
                EXPECT_FALSE(EntryText(sample, section, lines).trimmed().isEmpty()) << entry;
                EXPECT_GT(KeyBoundedCount(sample, section, QStringLiteral("total")), 0) << entry;
            }
        }
    }
}

// The check itself: a translation that drifts from English is caught.
TEST(CatalogueFiles, DriftFromTheEnglishFileIsReported)
{
    const Section english = { QStringLiteral("1"),
        { { QStringLiteral("pict"), QStringLiteral("oily.jpg") },
            { QStringLiteral("data"), QStringLiteral("Oily|Shine across the T-zone") },
            { QStringLiteral("total"), QStringLiteral("2") } } };
    const struct
    {
        const char* name;
        size_t entry;
        const char* key;
        const char* value;
    } cases[] = {
        { "picture renamed", 0, "pict", "graso.jpg" },
        { "text left empty", 1, "data", " " },
        { "name and description run together", 1, "data", "Graso, brillo en la zona T" },
        { "count changed", 2, "total", "3" },
        { "key renamed", 1, "daten", "Graso|Brillo en la zona T" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageFile other;
        other.sections = { english };
        other.sections[0].entries[c.entry] = { QLatin1String(c.key), QString::fromUtf8(c.value) };
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            LanguageFile source;
            source.sections = { english };
            ExpectTranslates(source, other);
        }
        EXPECT_GT(failures.size(), 0);
    }
}

// The build enciphers every skin product list that is there, and only those; "|" in the
// source is the line break the product editor shows.
TEST(CatalogueFiles, SkinDataGeneratorEnciphersEveryProductListThere)
{
    TempFolder source;
    TempFolder program;
    source.Write(QStringLiteral("pictures.txt"), QByteArray("# none\n"));
    source.Write(
        QStringLiteral("products.E.ini"), QByteArray("[Forehead]\ntotal=1\n1=Cleanser|Evenings\n"));
    source.Write(QStringLiteral("products.Sp.ini"),
        QByteArray("[Forehead]\ntotal=2\n1=Limpiador|Por la noche\n2=T\xC3\xB3nico\n"));
    QProcess generator;
    generator.start(QStringLiteral(QELOVAN_SKINDATA), { source.Path(), program.Path() });
    ASSERT_TRUE(generator.waitForFinished(30000));
    EXPECT_EQ(generator.exitCode(), 0);

    const QString data = program.File(QStringLiteral("Data"));
    const struct
    {
        int language;
        QStringList forehead;
    } cases[] = {
        { 0, { QStringLiteral("Cleanser\r\nEvenings") } },
        { 3, { QStringLiteral("Limpiador\r\nPor la noche"), QStringLiteral("Tónico") } },
        { 5, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QString file = SkinProductFile(data, c.language);
        EXPECT_EQ(QFileInfo(file).isFile(), !c.forehead.isEmpty());
        CIni products;
        OpenSkinFileForReading(products, file);
        EXPECT_EQ(ReadSkinProducts(products, 0), c.forehead);
        // Stored enciphered, as the product editor writes them.
        for (const QString& stored : ReadStoredSkinProducts(products, 0))
            EXPECT_FALSE(c.forehead.contains(stored));
    }
}

} // namespace
