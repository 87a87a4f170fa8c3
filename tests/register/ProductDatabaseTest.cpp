#include "register/ProductDatabase.h"

#include "IniFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ProductDatabaseTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_data)); }
    QString Data(const QString& name) const { return m_data + QLatin1Char('/') + name; }
    QString Catalogue() const { return Data(QStringLiteral("ExtraProd.ini")); }
    void WriteCatalogue(const QString& text) const
    {
        WriteIni(m_folder, QStringLiteral("Data/ExtraProd.ini"), text);
    }

    TempFolder m_folder;
    QString m_data = m_folder.File(QStringLiteral("Data"));
};

TEST_F(ProductDatabaseTest, ProductListFileFollowsTheLanguage)
{
    struct Case { int language; const char* file; };
    const Case cases[] = {{0, "EIrisProd.ini"},   {1, "TIrisProd.ini"},  {3, "SpIrisProd.ini"},
                          {9, "PorIrisProd.ini"}, {13, "BulIrisProd.ini"}, {14, "EIrisProd.ini"},
                          {-1, "EIrisProd.ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(ProductListFileName(c.language), QLatin1String(c.file));
    }
}

TEST_F(ProductDatabaseTest, WithoutACatalogueTheDataFolderServes)
{
    const ProductDatabase db = ResolveProductDatabase(m_data, 0);
    EXPECT_EQ(db.current, 0);
    EXPECT_EQ(db.folder, m_data);
    EXPECT_EQ(db.productList, Data(QStringLiteral("EIrisProd.ini")));
    EXPECT_FALSE(ReadLogoSettings(m_data).catalogue);
    EXPECT_FALSE(WriteLogoSettings(m_data, true, QStringLiteral("x.png")));
    EXPECT_FALSE(QFileInfo::exists(Catalogue())); // reading never makes it
}

TEST_F(ProductDatabaseTest, DatabaseFolderTable)
{
    struct Case { const char* what; const char* extra; const char* directory; int current; const char* folder; };
    const Case cases[] = {
        {"current database", "Total=2\nCurrent=2", "Herbal", 2, "/Herbal"},
        {"current zero", "Total=2\nCurrent=0", "Herbal", 0, ""},
        {"current above total", "Total=2\nCurrent=3", "Herbal", 0, ""},
        {"current missing", "Total=2", "Herbal", 0, ""},
        {"empty directory", "Total=2\nCurrent=2", "", 2, ""},
        {"directory leaving the data folder", "Total=2\nCurrent=2", "../Herbal", 2, ""},
        {"directory with levels", "Total=2\nCurrent=2", "a/b", 2, ""},
        {"key names in another case", "total=2\ncurrent=2", "Herbal", 2, "/Herbal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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
    m_folder.Write(QStringLiteral("Data/logo.png"), "png");
    struct Case { const char* what; const char* catalogue; int current; bool enabled; const char* name; bool shown; };
    const Case cases[] = {
        {"enabled and present", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=logo.png", 1, true, "logo.png", true},
        {"enabled by word", "[Extra]\nCurrent=1\nEnable=Yes\n[Data1]\nLogo=logo.png", 1, true, "logo.png", true},
        {"disabled", "[Extra]\nCurrent=1\nEnable=0\n[Data1]\nLogo=logo.png", 1, false, "logo.png", false},
        {"file missing", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=gone.png", 1, true, "gone.png", false},
        // No range test: current 0 reads the section Data0, even beyond Total.
        {"current missing", "[Extra]\nTotal=1\nEnable=1\n[Data0]\nLogo=logo.png", 0, true, "logo.png", true},
        {"current above total", "[Extra]\nTotal=1\nCurrent=5\nEnable=1\n[Data5]\nLogo=logo.png", 5, true, "logo.png", true},
        {"name leaving the data folder", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=../Data/logo.png", 1, true, "", false},
        {"wildcard name", "[Extra]\nCurrent=1\nEnable=1\n[Data1]\nLogo=*.png", 1, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCatalogue(QLatin1String(c.catalogue));
        const LogoSettings settings = ReadLogoSettings(m_data);
        EXPECT_TRUE(settings.catalogue);
        EXPECT_EQ(settings.current, c.current);
        EXPECT_EQ(settings.enabled, c.enabled);
        EXPECT_EQ(settings.logoName, QLatin1String(c.name));
        EXPECT_EQ(LogoInUse(m_data, settings), c.shown ? Data(QStringLiteral("logo.png")) : QString());
    }
}

TEST_F(ProductDatabaseTest, ProductPicturesStayInTheirFolder)
{
    const QString picture = m_folder.Write(QStringLiteral("Data/Herbal/tea.jpg"), "jpeg");
    const QString folder = Data(QStringLiteral("Herbal"));
    EXPECT_EQ(ProductPicturePath(folder, QStringLiteral("tea.jpg")), picture);
    EXPECT_TRUE(ProductPicturePath(folder, QStringLiteral("gone.jpg")).isEmpty());
    EXPECT_TRUE(ProductPicturePath(folder, QString()).isEmpty());
    EXPECT_TRUE(ProductPicturePath(m_data, QStringLiteral("Herbal/tea.jpg")).isEmpty());
    EXPECT_TRUE(ProductPicturePath(folder, QStringLiteral("..")).isEmpty());
}

TEST_F(ProductDatabaseTest, LogoSettingsAreWrittenForTheCurrentDatabase)
{
    WriteCatalogue(QStringLiteral("[Extra]\nTotal=2\nCurrent=2\nEnable=0\n[Data2]\nLogo=old.png\n"));
    ASSERT_TRUE(WriteLogoSettings(m_data, true, std::nullopt));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Extra"), QStringLiteral("Enable")), QStringLiteral("1"));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Data2"), QStringLiteral("Logo")), QStringLiteral("old.png"));
    ASSERT_TRUE(WriteLogoSettings(m_data, false, QString()));
    EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Extra"), QStringLiteral("Enable")), QStringLiteral("0"));
    EXPECT_TRUE(HasKey(Catalogue(), QStringLiteral("Data2"), QStringLiteral("Logo")));
    EXPECT_TRUE(ReadValue(Catalogue(), QStringLiteral("Data2"), QStringLiteral("Logo")).isEmpty());
}

} // namespace
