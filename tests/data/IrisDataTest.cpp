/*
 * Builds chosen parts of the iris data with the iris data generator into a temporary folder per
 * test, then checks what lands under its Data folder: the zone files against the zone catalogues
 * in each chart language, the texts every zone file deciphers to, the organ and eye pictures, and
 * the shape and transparency of the chart maps. Each test calls Generate first and reads only
 * after it succeeded.
 */
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "iris/ChartGeometry.h"
#include "iris/ZoneCatalogue.h"
#include "iris/ZoneFile.h"
#include "platform/files/FileSearch.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The parts of the iris data a test needs, made as the build makes them into a folder of the
// test's own.
class IrisDataTest : public testing::Test
{
protected:
    // Passes the data source, the test's folder, then the part names; true only when the generator
    // ends within 120 seconds, normally and with exit code 0.
    bool Generate(const QStringList& parts)
    {
        QProcess generator;
        generator.start(QStringLiteral(QELOVAN_IRISDATA),
            QStringList { QStringLiteral(QELOVAN_IRISDATA_SOURCE), m_folder.Path() } + parts);
        return generator.waitForFinished(120000) && generator.exitStatus() == QProcess::NormalExit
            && generator.exitCode() == 0;
    }

    QString Data() const { return m_folder.File(QStringLiteral("Data")); }

    // gtest makes a new fixture for each test, so each test generates into an empty folder.
    TempFolder m_folder;
};

constexpr int kChartLanguages = 14;

TEST_F(IrisDataTest, EveryZoneOfEitherEyeHasItsFileInEveryChartLanguage)
{
    ASSERT_TRUE(Generate({ QStringLiteral("zones") }));
    for (int language = 0; language < kChartLanguages; ++language) {
        SCOPED_TRACE(ZoneFilePrefix(language).toStdString());
        const ZoneCatalogue male(Data(), language, true);
        const ZoneCatalogue female(Data(), language, false);
        // Names are lowercased so the catalogue's names and the installed file names compare
        // without regard to case; a file that both catalogues name is counted once.
        QSet<QString> read;
        for (const bool right : { true, false }) {
            const auto zones = ZonesOfEye(right);
            for (int zone = 1; zone <= kZoneCount; ++zone) {
                // Zone numbers that ZonesOfEye leaves unset for this eye have no file to check.
                if (!zones[zone])
                    continue;
                for (const ZoneCatalogue* catalogue : { &male, &female }) {
                    const QString file = catalogue->ZoneFile(zone);
                    SCOPED_TRACE(file.toStdString());
                    EXPECT_EQ(GetPathKind(catalogue->DataPath(file)), kPathFile);
                    read.insert(file.toLower());
                }
            }
        }
        // Nothing is installed that no zone reads.
        QSet<QString> installed;
        for (const FileEntry& entry :
            FindFiles(Data() + QStringLiteral("/") + ZoneFilePattern(language)))
            installed.insert(entry.name.toLower());
        // Set equality also fails for a file a zone reads that the pattern search does not find.
        EXPECT_EQ(installed, read);
        EXPECT_EQ(installed.size(), 81);
    }
}

TEST_F(IrisDataTest, EveryZoneFileDeciphersToANameAndFortyEightTexts)
{
    ASSERT_TRUE(Generate({ QStringLiteral("zones") }));
    for (int language = 0; language < kChartLanguages; ++language) {
        for (const FileEntry& entry :
            FindFiles(Data() + QStringLiteral("/") + ZoneFilePattern(language))) {
            SCOPED_TRACE(entry.name.toStdString());
            const QString path = Data() + QLatin1Char('/') + entry.name;
            EXPECT_FALSE(ReadZoneFileName(path).isEmpty());
            // Collected across all four kinds of text and every colour and mark, so a text
            // repeated in two places counts once toward the lower bound.
            QSet<QString> distinct;
            for (int colour = 1; colour <= kColourCount; ++colour) {
                for (int kind = 1; kind <= kMarkCount; ++kind) {
                    const ZoneTexts texts = ReadZoneTexts(path, colour, kind);
                    for (const QString* text :
                        { &texts.symptom, &texts.result, &texts.recommend, &texts.recommend1 }) {
                        EXPECT_FALSE(text->isEmpty()) << colour << " " << kind;
                        EXPECT_FALSE(text->contains(QLatin1Char('{'))) << text->toStdString();
                        distinct.insert(*text);
                    }
                }
            }
            // Symptoms differ by colour and mark, the rest by mark or colour.
            EXPECT_GE(distinct.size(), 12 + 3 + 3 + 4);
        }
    }
}

TEST_F(IrisDataTest, EveryOrganPictureIsThereAndLoads)
{
    ASSERT_TRUE(Generate({ QStringLiteral("organs"), QStringLiteral("eye") }));
    // A set, so a picture name shared by the male and female variant of a zone is loaded only
    // once.
    QSet<QString> names;
    for (int zone = 1; zone <= kZoneCount; ++zone)
        for (const bool male : { true, false })
            names.insert(OrganPictureName(zone, male));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        bool loaded = false;
        const FreeImageBitmap picture
            = LoadImageIfAny(Data() + QStringLiteral("/organ/") + name, loaded);
        ASSERT_TRUE(picture);
        EXPECT_GT(FreeImage_GetWidth(picture.get()), 100u);
    }
    bool loaded = false;
    EXPECT_TRUE(LoadImageIfAny(Data() + QStringLiteral("/Eye.jpg"), loaded));
}

TEST_F(IrisDataTest, ChartMapsAreSquareAndSeeThroughWhereTheEyeShows)
{
    ASSERT_TRUE(Generate({ QStringLiteral("maps") }));
    for (const char* name :
        { "rightEM", "rightEF", "leftEM", "leftEF", "rightSM", "rightSF", "leftSM", "leftSF" }) {
        SCOPED_TRACE(name);
        const QImage map(
            Data() + QStringLiteral("/map/") + QLatin1String(name) + QStringLiteral(".png"));
        ASSERT_FALSE(map.isNull());
        EXPECT_EQ(map.width(), map.height());
        EXPECT_TRUE(map.hasAlphaChannel());
        // For a 500-pixel map the centre is (250, 250) and the ring sample, 3/10 of the width
        // below it, is (250, 400), where alpha must lie strictly between 0 and 255.
        const QPoint centre(map.width() / 2, map.height() / 2);
        EXPECT_EQ(qAlpha(map.pixel(centre)), 0); // the pupil
        EXPECT_EQ(qAlpha(map.pixel(2, 2)), 0); // beyond the iris
        // Inside the rings the eye shows through the tint.
        const QRgb ring = map.pixel(centre + QPoint(0, map.width() * 3 / 10));
        EXPECT_GT(qAlpha(ring), 0);
        EXPECT_LT(qAlpha(ring), 255);
    }
}

} // namespace
