/*
 * Tests the product-database helpers against INI files written into a temporary folder. It covers
 * which product list file a language selects, and how the catalogue ExtraProd.ini in the Data
 * folder picks the current database folder and its logo. It also covers how product pictures
 * resolve and how product lists are written and read back. The fixture creates the Data folder
 * before each test, and WriteCatalogue replaces the catalogue file, so each table case sees only
 * its own text. Several checks also assert that reading a missing file does not create it.
 */
#include "register/ProductDatabase.h"

#include "IniFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ProductDatabaseTest : public testing::Test
{
protected:
    // ASSERT_TRUE stops the test if the Data folder cannot be made, so later failures are not
    // blamed on missing files. It also gives read-only tests an existing folder when there is no
    // catalogue in it.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_data)); }
    // m_data has no trailing slash, so Data("x") is m_data + "/x". Expectations elsewhere build
    // paths the same way, such as m_data + "/Herbal".
    QString Data(const QString& name) const { return m_data + QLatin1Char('/') + name; }
    QString Catalogue() const { return Data(QStringLiteral("ExtraProd.ini")); }
    void WriteCatalogue(const QString& text) const
    {
        // The path given here is relative to the temporary folder, and it is the same file that
        // Catalogue() names.
        WriteIni(m_folder, QStringLiteral("Data/ExtraProd.ini"), text);
    }

    TempFolder m_folder;
    // Members are initialised in declaration order, so m_folder must stay declared above this line
    // or File() would run on an unconstructed TempFolder.
    QString m_data = m_folder.File(QStringLiteral("Data"));
};

TEST_F(ProductDatabaseTest, ProductListFileFollowsTheLanguage)
{
    struct Case
    {
        int language;
        const char* file;
    };
    // Language 0 gives EIrisProd.ini. Languages 14 and -1 are expected to give that same name.
    const Case cases[] = { { 0, "EIrisProd.ini" }, { 1, "TIrisProd.ini" }, { 3, "SpIrisProd.ini" },
        { 9, "PorIrisProd.ini" }, { 13, "BulIrisProd.ini" }, { 14, "EIrisProd.ini" },
        { -1, "EIrisProd.ini" } };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the language number to any failure inside this loop iteration.
        SCOPED_TRACE(c.language);
        EXPECT_EQ(ProductListFileName(c.language), QLatin1String(c.file));
    }
}

TEST_F(ProductDatabaseTest, WithoutACatalogueTheDataFolderServes)
{
    // With no catalogue, database 0 is current and the Data folder itself serves. The list name
    // for language 0 is Data/EIrisProd.ini.
    const ProductDatabase db = ResolveProductDatabase(m_data, 0);
    EXPECT_EQ(db.current, 0);
    EXPECT_EQ(db.folder, m_data);
    EXPECT_EQ(db.productList, Data(QStringLiteral("EIrisProd.ini")));
    EXPECT_FALSE(ReadLogoSettings(m_data).catalogue);
    // Writing logo settings fails when there is no catalogue, and the next line checks that the
    // failed write did not create one.
    EXPECT_FALSE(WriteLogoSettings(m_data, true, QStringLiteral("x.png")));
    EXPECT_FALSE(QFileInfo::exists(Catalogue())); // reading never makes it
}

TEST_F(ProductDatabaseTest, DatabaseFolderTable)
{
    struct Case
    {
        const char* what;
        const char* extra;
        const char* directory;
        int current;
        const char* folder;
    };
    // The folder column is appended to m_data, so "" expects the Data folder itself. Current
    // becomes 0 when it is zero, above Total or missing. It stays 2 when only the Directory is
    // refused: empty, leaving the folder with "../", or having more than one level. Key names
    // match in any case.
    const Case cases[] = {
        { "current database", "Total=2\nCurrent=2", "Herbal", 2, "/Herbal" },
        { "current zero", "Total=2\nCurrent=0", "Herbal", 0, "" },
        { "current above total", "Total=2\nCurrent=3", "Herbal", 0, "" },
        { "current missing", "Total=2", "Herbal", 0, "" },
        { "empty directory", "Total=2\nCurrent=2", "", 2, "" },
        { "directory leaving the data folder", "Total=2\nCurrent=2", "../Herbal", 2, "" },
        { "directory with levels", "Total=2\nCurrent=2", "a/b", 2, "" },
        { "key names in another case", "total=2\ncurrent=2", "Herbal", 2, "/Herbal" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes only the section Data2, so its Directory can take effect only when
        // Current is 2.
        WriteCatalogue(QStringLiteral("[Extra]\n%1\n[Data2]\nDataBaseName=Herbs\nDirectory=%2\n")
                           .arg(QLatin1String(c.extra), QLatin1String(c.directory)));
        const ProductDatabase db = ResolveProductDatabase(m_data, 7);
        EXPECT_EQ(db.current, c.current);
        EXPECT_EQ(db.folder, m_data + QLatin1String(c.folder));
        EXPECT_EQ(db.productList, db.folder + QStringLiteral("/FrIrisProd.ini"));
    }
}

TEST_F(ProductDatabaseTest, LogoInUseTable)
{
    // Only Data/logo.png exists, so any shown logo is expected at that one path.
    m_folder.Write(QStringLiteral("Data/logo.png"), "png");
    struct Case
    {
        const char* what;
        const char* catalogue;
        int current;
        bool enabled;
        const char* name;
        bool shown;
    };
    // The catalogue exists in every case, so settings.catalogue is always expected true. Enable
    // accepts "Yes" as well as 1. Names leaving the Data folder or holding a wildcard are read as
    // an empty name. A name whose file is missing is kept, but it is not shown.
    const Case cases[] = {
        { "enabled and present", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=logo.png", 1, true,
            "logo.png", true },
        { "enabled by word", "[Extra]\nCurrent=1\nEnable=Yes\n[Data1]\nLogo=logo.png", 1, true,
            "logo.png", true },
        { "disabled", "[Extra]\nCurrent=1\nEnable=0\n[Data1]\nLogo=logo.png", 1, false, "logo.png",
            false },
        { "file missing", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=gone.png", 1, true,
            "gone.png", false },
        // No range test: current 0 reads the section Data0, even beyond Total.
        { "current missing", "[Extra]\nTotal=1\nEnable=1\n[Data0]\nLogo=logo.png", 0, true,
            "logo.png", true },
        { "current above total", "[Extra]\nTotal=1\nCurrent=5\nEnable=1\n[Data5]\nLogo=logo.png", 5,
            true, "logo.png", true },
        { "name leaving the data folder",
            "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=../Data/logo.png", 1, true, "", false },
        { "wildcard name", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=*.png", 1, true, "",
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCatalogue(QLatin1String(c.catalogue));
        // ReadLogoSettings reads Enable from [Extra] and Logo from the section named after
        // Current, such as [Data5] for Current=5.
        const LogoSettings settings = ReadLogoSettings(m_data);
        EXPECT_TRUE(settings.catalogue);
        EXPECT_EQ(settings.current, c.current);
        EXPECT_EQ(settings.enabled, c.enabled);
        EXPECT_EQ(settings.logoName, QLatin1String(c.name));
        // LogoInUse is expected to return the full path only when the logo is enabled and its file
        // exists in the Data folder. In every other case it returns an empty QString.
        EXPECT_EQ(
            LogoInUse(m_data, settings), c.shown ? Data(QStringLiteral("logo.png")) : QString());
    }
}

// A picture resolves only when it is a plain file name present directly in the given folder. A
// missing file, an empty name, a name with a folder level and ".." all give an empty path.
TEST_F(ProductDatabaseTest, ProductPicturesStayInTheirFolder)
{
    const QString picture = m_folder.Write(QStringLiteral("Data/Herbal/tea.jpg"), "jpeg");
    const QString folder = Data(QStringLiteral("Herbal"));
    EXPECT_EQ(ProductPicturePath(folder, QStringLiteral("tea.jpg")), picture);
    EXPECT_TRUE(ProductPicturePath(folder, QStringLiteral("gone.jpg")).isEmpty());
    EXPECT_TRUE(ProductPicturePath(folder, QString()).isEmpty());
    // Herbal/tea.jpg does exist under Data, yet it is refused because the name holds a folder
    // level.
    EXPECT_TRUE(ProductPicturePath(m_data, QStringLiteral("Herbal/tea.jpg")).isEmpty());
    EXPECT_TRUE(ProductPicturePath(folder, QStringLiteral("..")).isEmpty());
}

// Current=2 makes Data2 the section whose Logo key the writes below touch.
TEST_F(ProductDatabaseTest, LogoSettingsAreWrittenForTheCurrentDatabase)
{
    WriteCatalogue(
        QStringLiteral("[Extra]\nTotal=2\nCurrent=2\nEnable=0\n[Data2]\nLogo=old.png\n"));
    // std::nullopt changes only Enable, so the existing Logo value old.png survives.
    ASSERT_TRUE(WriteLogoSettings(m_data, true, std::nullopt));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Extra"), QStringLiteral("Enable")),
        QStringLiteral("1"));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Data2"), QStringLiteral("Logo")),
        QStringLiteral("old.png"));
    ASSERT_TRUE(WriteLogoSettings(m_data, false, QString()));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Extra"), QStringLiteral("Enable")),
        QStringLiteral("0"));
    EXPECT_TRUE(HasKey(Catalogue(), QStringLiteral("Data2"), QStringLiteral("Logo")));
    EXPECT_TRUE(ReadValue(Catalogue(), QStringLiteral("Data2"), QStringLiteral("Logo")).isEmpty());
}

// Names are stored as DataBaseName in each database's own DataN section. Reading without a
// catalogue gives an empty name and creates no file.
TEST_F(ProductDatabaseTest, DatabaseNamesAreReadAndWrittenPerDatabase)
{
    EXPECT_TRUE(ReadDatabaseName(m_data, 1).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Catalogue())); // reading never makes it
    WriteCatalogue(QStringLiteral("[Extra]\nTotal=2\nCurrent=2\n[Data2]\nDirectory=Herbal\n"));
    // The name goes into Data2 for database 2, next to its Directory key, which the write leaves
    // in force.
    ASSERT_TRUE(WriteDatabaseName(m_data, 2, QStringLiteral("Herbal remedies")));
    EXPECT_EQ(ReadDatabaseName(m_data, 2), QStringLiteral("Herbal remedies"));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Data2"), QStringLiteral("DataBaseName")),
        QStringLiteral("Herbal remedies"));
    // Writing the name does not disturb folder selection: Current=2 with Directory=Herbal still
    // resolves to Data/Herbal.
    EXPECT_EQ(ResolveProductDatabase(m_data, 0).folder, Data(QStringLiteral("Herbal")));
    // There is no Data1 section, so database 1 still reads an empty name.
    EXPECT_TRUE(ReadDatabaseName(m_data, 1).isEmpty());
}

TEST_F(ProductDatabaseTest, ProductListRoundTripWithLineBreaks)
{
    const QString list = Data(QStringLiteral("EIrisProd.ini"));
    EXPECT_TRUE(ReadProductList(list).empty());
    EXPECT_FALSE(QFileInfo::exists(list)); // a missing list is empty and not made

    const std::vector<Product> products = {
        { QStringLiteral("Linseed oil"), QStringLiteral("One spoon a day\r\nwith food"),
            QStringLiteral("Cold pressed"), QStringLiteral("linseed.jpg") },
        { QStringLiteral("Chamomile tea"), QStringLiteral("Two cups\nin the evening"), QString(),
            QString() },
        { QStringLiteral("Pipe | typed"), QString(), QString(), QStringLiteral("linseed.jpg") },
    };
    ASSERT_TRUE(WriteProductList(list, products));
    EXPECT_EQ(KeyNames(list, QStringLiteral("Products")),
        (QStringList {
            "total", "1", "1U", "1D", "1I", "2", "2U", "2D", "2I", "3", "3U", "3D", "3I" }));
    EXPECT_EQ(
        ReadValue(list, QStringLiteral("Products"), QStringLiteral("total")), QStringLiteral("3"));
    // Line breaks are stored as "|" on one line, whatever form they come in.
    const QByteArray bytes = TempFolder::Read(list);
    // The file is compared as UTF-16LE bytes. Both "\r\n" and "\n" line breaks are stored as a
    // single "|" on one line.
    EXPECT_TRUE(bytes.contains(Utf16le(QStringLiteral("1U=One spoon a day|with food\r\n"), false)));
    EXPECT_TRUE(bytes.contains(Utf16le(QStringLiteral("2U=Two cups|in the evening\r\n"), false)));

    const std::vector<Product> read = ReadProductList(list);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].usage, QStringLiteral("One spoon a day\r\nwith food"));
    // A usage written with a bare "\n" reads back with "\r\n", because every "|" is read as
    // "\r\n".
    EXPECT_EQ(read[1].usage, QStringLiteral("Two cups\r\nin the evening"));
    EXPECT_EQ(read[0].description, QStringLiteral("Cold pressed"));
    EXPECT_EQ(read[0].picture, read[2].picture);
    // A typed "|" comes back as a line break.
    EXPECT_EQ(read[2].name, QStringLiteral("Pipe \r\n typed"));
    // ReadProduct counts from 1, so index 2 is the second product. Index 9 is beyond total and
    // gives an empty product.
    EXPECT_EQ(ReadProduct(list, 2).name, QStringLiteral("Chamomile tea"));
    EXPECT_TRUE(ReadProduct(list, 9).name.isEmpty());
}

// Writing a shorter list replaces the whole Products section. After four products and then one,
// only total and the keys of product 1 remain.
TEST_F(ProductDatabaseTest, ShorterListLeavesNothingOfTheLongerOne)
{
    const QString list = Data(QStringLiteral("GeIrisProd.ini"));
    std::vector<Product> products;
    for (int i = 1; i <= 4; ++i)
        products.push_back({ QStringLiteral("P%1").arg(i), QStringLiteral("u"), QStringLiteral("d"),
            QStringLiteral("p%1.jpg").arg(i) });
    ASSERT_TRUE(WriteProductList(list, products));
    // Erasing from the second element onwards leaves only P1.
    products.erase(products.begin() + 1, products.end());
    ASSERT_TRUE(WriteProductList(list, products));
    EXPECT_EQ(KeyNames(list, QStringLiteral("Products")),
        (QStringList { "total", "1", "1U", "1D", "1I" }));

    // WriteProduct overwrites product 1 in place. Its empty picture reads back empty, so old keys
    // are not kept.
    ASSERT_TRUE(WriteProduct(list, 1, { QStringLiteral("Q"), QString(), QString(), QString() }));
    EXPECT_EQ(ReadProductList(list).at(0).name, QStringLiteral("Q"));
    EXPECT_TRUE(ReadProductList(list).at(0).picture.isEmpty());
    // Index 0 is refused, because products are numbered from 1.
    EXPECT_FALSE(WriteProduct(list, 0, {}));
}

// These cases cover Products sections as other tools may write them. The total key matches in any
// case, and missing product keys read as empty strings. With no total the list is empty, even if a
// "1" key exists. A negative total also gives an empty list. A total far beyond the keys present
// is expected to yield two products here, not two billion.
TEST_F(ProductDatabaseTest, ProductTotalAsOtherToolsWriteIt)
{
    struct Case
    {
        const char* what;
        const char* section;
        size_t count;
    };
    const Case cases[] = {
        { "total in another case", "[Products]\nTotal=2\n1=A\n2=B\n", 2 },
        { "keys missing read empty", "[Products]\ntotal=2\n1=A\n1U=u\n2I=b.jpg\n", 2 },
        { "no total", "[Products]\n1=A\n", 0 },
        { "total beyond the keys", "[Products]\ntotal=2000000000\n1=A\n", 2 },
        { "negative total", "[Products]\ntotal=-3\n1=A\n", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // WriteIni returns the path of the file it wrote, and that path is reused as the list.
        const QString list
            = WriteIni(m_folder, QStringLiteral("Data/EIrisProd.ini"), QLatin1String(c.section));
        const std::vector<Product> products = ReadProductList(list);
        EXPECT_EQ(products.size(), c.count);
        if (!products.empty()) {
            EXPECT_EQ(products[0].name, QStringLiteral("A"));
        }
    }
}

} // namespace
