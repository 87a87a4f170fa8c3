// The English skin data that the build installs, checked in its readable sources: every
// catalogue entry names a picture that the generator draws, and every list is complete.
#include "register/IniFixture.h"

#include "skinhair/SkinAreas.h"
#include "skinhair/SkinReferenceData.h"
#include "skinhair/TreatmentSheet.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The readable skin sources are read here, not an installed copy, so a gap in the sources fails
// the test before the build installs it.
const QString kSkinSource = QStringLiteral(QELOVAN_DATA_SOURCE "/Data/skin");

// Reads the generator's picture table. Text after a '#' is dropped, blank lines are skipped, and
// the first space-separated word of each remaining line is kept, so a line "Nose/a.jpg x" adds
// "Nose/a.jpg".
QSet<QString> DrawnPictures()
{
    QSet<QString> pictures;
    QFile table(QStringLiteral(QELOVAN_DATA_SOURCE "/../skin/pictures.txt"));
    EXPECT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QByteArray text = line.split('#').first().trimmed();
        if (!text.isEmpty())
            pictures.insert(QString::fromUtf8(text.split(' ').first()));
    }
    return pictures;
}

// Opens one source file through the program's own reader. An empty file path afterwards marks a
// file that could not be opened, and the failure is reported with its name.
CIni Source(const QString& name)
{
    CIni ini;
    OpenSkinFileForReading(ini, kSkinSource + QLatin1Char('/') + name);
    EXPECT_FALSE(ini.GetFile().isEmpty()) << name.toStdString();
    return ini;
}

} // namespace

TEST(SkinInstallationData, EveryCatalogueEntryHasADrawnPictureAndAText)
{
    const QSet<QString> drawn = DrawnPictures();
    for (int area = 0; area < kSkinAreaCount; ++area) {
        // Each area's catalogue name comes from the path the program builds, with an empty folder
        // and language 0, so the test follows the program's naming.
        const QString name = QFileInfo(SkinCatalogueFile(QString(), area, 0)).fileName();
        SCOPED_TRACE(name.toStdString());
        const CIni catalogue = Source(name);
        const int total = catalogue.GetInt("Skin", "total", 0);
        EXPECT_GE(total, 5);
        for (int k = 1; k <= total; ++k) {
            const QString pict = catalogue.GetString(QString::number(k), "pict");
            // A picture is looked up as the area's section name, a slash, then the entry's pict
            // value, the form the picture table uses.
            EXPECT_TRUE(drawn.contains(SkinSection(area) + '/' + pict)) << pict.toStdString();
            EXPECT_FALSE(catalogue.GetString(QString::number(k), "data").isEmpty());
        }
    }
}

TEST(SkinInstallationData, ConditionAndProductListsCoverEveryArea)
{
    const CIni conditions = Source("SkinConditionE.ini");
    CIni products;
    OpenSkinFileForReading(products, QStringLiteral(QELOVAN_DATA_SOURCE "/../skin/products.E.ini"));
    for (int area = 0; area < kSkinAreaCount; ++area) {
        SCOPED_TRACE(area);
        // The cast gives both braced entries the same pointer type, so the initializer list can
        // deduce its element type.
        for (const CIni* list : { &conditions, static_cast<const CIni*>(&products) }) {
            const QStringList texts = ReadNumberedList(*list, SkinSection(area));
            EXPECT_GE(texts.size(), 5);
            // An empty string here would mean a numbered entry inside the total is missing or
            // blank.
            EXPECT_FALSE(texts.contains(QString()));
        }
    }
}

TEST(SkinInstallationData, SixteenTreatmentSheetsWithThreeTables)
{
    // Sixteen sheets, numbered from 1, are read for language 0. Each must have a first heading,
    // and each table a title and rows, with both a recommendation and a level in every row.
    for (int sheet = 1; sheet <= 16; ++sheet) {
        SCOPED_TRACE(sheet);
        const TreatmentSheet read = ReadTreatmentSheet(TreatmentSheetFile(kSkinSource, 0, sheet));
        EXPECT_FALSE(read.heading[0].isEmpty());
        for (const TreatmentTable& table : read.tables) {
            EXPECT_FALSE(table.title.isEmpty());
            EXPECT_FALSE(table.rows.isEmpty());
            for (const TreatmentRow& row : table.rows)
                EXPECT_FALSE(row.recommend.isEmpty() || row.level.isEmpty());
        }
    }
}
