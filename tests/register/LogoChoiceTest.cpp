/*
 * Covers the logo choice. PlanLogoStore turns the dialog state into a plan: whether to write the
 * catalogue, the Enable value, and whether to keep, clear or import the logo name. StoreLogo then
 * applies that plan to the catalogue ExtraProd.ini in the data folder. ImportLogoFile copies a
 * picture into that folder under a free, storable name and reuses an identical copy already there.
 * LoadLogoPicture accepts only real PNG content. LogoPreviewRect fits a picture into a frame while
 * keeping its shape.
 */
#include "register/LogoChoice.h"

#include "IniFixture.h"
#include "support/FileSizeLimit.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Encodes a filled picture as PNG in memory. Different colours give different bytes, which lets
// the checks tell copies apart.
QByteArray PngBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(LogoChoice, OkDecisionTable)
{
    using Name = LogoStorePlan::Name;
    const QString chosen = QStringLiteral("/pictures/logo.png");
    struct Case
    {
        const char* what;
        LogoDialogState state;
        bool write;
        bool enable;
        Name name;
    };
    // By position, the state fields are: administrator, catalogue present, chosen path, picture
    // loaded, enable box, and, when given, whether the picture was removed with X. Writing needs
    // the first two. Import also needs a loaded picture and the box ticked, and Clear follows
    // removal whatever the box says.
    const Case cases[] = {
        { "a user changes nothing", { false, true, chosen, true, true }, false, false, Name::Keep },
        { "no catalogue: nothing written", { true, false, chosen, true, true }, false, false,
            Name::Keep },
        { "picture chosen and enabled", { true, true, chosen, true, true }, true, true,
            Name::Import },
        { "picture chosen but disabled keeps the name", { true, true, chosen, true, false }, true,
            false, Name::Keep },
        { "X then disabled clears the name", { true, true, QString(), false, false, true }, true,
            false, Name::Clear },
        { "X then enabled clears the name", { true, true, QString(), false, true, true }, true,
            true, Name::Clear },
        { "a stored name that cannot be shown is kept",
            { true, true, QString(), false, true, false }, true, true, Name::Keep },
        { "a file that is no PNG picture is not stored", { true, true, chosen, false, true }, true,
            true, Name::Keep },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LogoStorePlan plan = PlanLogoStore(c.state);
        EXPECT_EQ(plan.write, c.write);
        EXPECT_EQ(plan.enable, c.enable);
        EXPECT_EQ(int(plan.name), int(c.name));
        // The plan carries the chosen path only for an import. Every other plan leaves the source
        // empty.
        EXPECT_EQ(plan.source, c.name == Name::Import ? chosen : QString());
    }
}

TEST(LogoChoice, PreviewFitsTheFrameAndCentresTheOtherWay)
{
    const QRect frame(10, 20, 300, 150);
    // The frame is 300 by 150. A 100 by 200 picture scales to height 150 and width 75, centred
    // across: (300 - 75) / 2 = 112.5, which gives 112.
    EXPECT_EQ(LogoPreviewRect(frame, QSize(100, 200)), QRect(10 + 112, 20, 75, 150)); // tall
    // A 400 by 100 picture scales to 300 by 75 and is centred down: (150 - 75) / 2 = 37.5, which
    // gives 37.
    EXPECT_EQ(LogoPreviewRect(frame, QSize(400, 100)), QRect(10, 20 + 37, 300, 75)); // wide
    EXPECT_EQ(LogoPreviewRect(frame, QSize(600, 300)), QRect(10, 20, 300, 150)); // same shape
    // An empty picture size or a frame of zero width gives a null rectangle, meaning nothing is
    // drawn.
    EXPECT_TRUE(LogoPreviewRect(frame, QSize()).isNull());
    EXPECT_TRUE(LogoPreviewRect(QRect(0, 0, 0, 150), QSize(10, 10)).isNull());
}

// The decision rests on the content, not the file extension. A JPEG named .png, plain text and a
// missing file are all refused.
TEST(LogoChoice, OnlyPngPicturesAreAccepted)
{
    TempFolder folder;
    const QString png = folder.Write(QStringLiteral("a.png"), PngBytes(3, 2, qRgb(1, 2, 3)));
    QImage jpeg(4, 4, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    const QString jpegNamedPng = folder.File(QStringLiteral("b.png"));
    ASSERT_TRUE(jpeg.save(jpegNamedPng, "JPG"));
    const QString text = folder.Write(QStringLiteral("c.png"), "not a picture");

    EXPECT_EQ(LoadLogoPicture(png).size(), QSize(3, 2));
    EXPECT_TRUE(LoadLogoPicture(jpegNamedPng).isNull());
    EXPECT_TRUE(LoadLogoPicture(text).isNull());
    EXPECT_TRUE(LoadLogoPicture(folder.File(QStringLiteral("missing.png"))).isNull());
}

class LogoImport : public testing::Test
{
protected:
    // ImportLogoFile expects the Data folder to exist, so each test creates it first.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_data)); }
    QString Data(const QString& name) const { return m_data + QLatin1Char('/') + name; }

    TempFolder m_folder;
    QString m_data = m_folder.File(QStringLiteral("Data"));
    QByteArray m_red = PngBytes(2, 2, qRgb(255, 0, 0));
    QByteArray m_blue = PngBytes(2, 2, qRgb(0, 0, 255));
};

TEST_F(LogoImport, CopiesANewPictureUnderItsOwnName)
{
    const QString source = m_folder.Write(QStringLiteral("in/logo.png"), m_red);
    EXPECT_EQ(ImportLogoFile(m_data, source), QStringLiteral("logo.png"));
    EXPECT_EQ(TempFolder::Read(Data(QStringLiteral("logo.png"))), m_red);
}

// The path reaches the data folder through "..", "." and the folder's own name. Once it resolves
// to the picture already there, the name is returned, the file keeps its bytes and no second file
// appears.
TEST_F(LogoImport, APictureAlreadyInTheDataFolderIsNeitherCopiedNorEmptied)
{
    const QString inside = m_folder.Write(QStringLiteral("Data/logo.png"), m_red);
    const QString roundabout = m_data + QStringLiteral("/../Data/./logo.png");
    EXPECT_EQ(ImportLogoFile(m_data, roundabout), QStringLiteral("logo.png"));
    EXPECT_EQ(TempFolder::Read(inside), m_red);
    EXPECT_EQ(QDir(m_data).entryList(QDir::Files), QStringList { QStringLiteral("logo.png") });
}

// logo.png and logo-2.png are taken by a red picture, so the blue one lands at logo-3.png and
// neither existing file is overwritten.
TEST_F(LogoImport, ATakenNameIsNeverReplaced)
{
    m_folder.Write(QStringLiteral("Data/logo.png"), m_red);
    m_folder.Write(QStringLiteral("Data/logo-2.png"), m_red);
    const QString source = m_folder.Write(QStringLiteral("in/logo.png"), m_blue);

    EXPECT_EQ(ImportLogoFile(m_data, source), QStringLiteral("logo-3.png"));
    EXPECT_EQ(TempFolder::Read(Data(QStringLiteral("logo.png"))), m_red);
    EXPECT_EQ(TempFolder::Read(Data(QStringLiteral("logo-3.png"))), m_blue);
    // The same picture again finds its copy instead of making another.
    EXPECT_EQ(ImportLogoFile(m_data, source), QStringLiteral("logo-3.png"));
    // The second import matches the existing copy by content, so the folder still holds three
    // files.
    EXPECT_EQ(QDir(m_data).entryList(QDir::Files).size(), 3);
}

TEST_F(LogoImport, ANameTheCatalogueCannotHoldIsMadeStorable)
{
    const QString source = m_folder.Write(QStringLiteral("in/our|logo?.png"), m_red);
    // "|" and "?" become "_" so the name can be stored in the catalogue. A missing source gives an
    // empty name.
    EXPECT_EQ(ImportLogoFile(m_data, source), QStringLiteral("our_logo_.png"));
    EXPECT_TRUE(ImportLogoFile(m_data, m_folder.File(QStringLiteral("in/missing.png"))).isEmpty());
}

} // namespace

namespace {

// The catalogue holds a single logo entry under Data1, with Enable on. Admin builds a state where
// the user is an administrator and the catalogue exists, and an empty path counts as the picture
// having been removed.
class LogoStore : public LogoImport
{
protected:
    void WriteCatalogue(const QString& logo) const
    {
        WriteIni(m_folder, QStringLiteral("Data/ExtraProd.ini"),
            QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=1\n[Data1]\nLogo=%1\n").arg(logo));
    }
    QString Stored(const QString& section, const QString& key) const
    {
        return ReadValue(Data(QStringLiteral("ExtraProd.ini")), section, key);
    }
    static LogoDialogState Admin(const QString& path, bool loaded, bool enable)
    {
        return { true, true, path, loaded, enable, path.isEmpty() };
    }
};

TEST_F(LogoStore, RemovedAndDisabledClearsTheName)
{
    WriteCatalogue(QStringLiteral("old.png"));
    ASSERT_TRUE(StoreLogo(m_data, PlanLogoStore(Admin(QString(), false, false))));
    // The Clear plan empties the stored name and turns Enable off.
    EXPECT_TRUE(Stored(QStringLiteral("Data1"), QStringLiteral("Logo")).isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("Extra"), QStringLiteral("Enable")), QStringLiteral("0"));
}

TEST_F(LogoStore, ANewEnabledPictureIsCopiedAndNamed)
{
    WriteCatalogue(QStringLiteral("old.png"));
    const QString source = m_folder.Write(QStringLiteral("in/brand.png"), m_blue);
    ASSERT_TRUE(StoreLogo(m_data, PlanLogoStore(Admin(source, true, true))));
    EXPECT_EQ(Stored(QStringLiteral("Data1"), QStringLiteral("Logo")), QStringLiteral("brand.png"));
    EXPECT_EQ(Stored(QStringLiteral("Extra"), QStringLiteral("Enable")), QStringLiteral("1"));
    EXPECT_EQ(TempFolder::Read(Data(QStringLiteral("brand.png"))), m_blue);
}

TEST_F(LogoStore, APictureGoneBeforeOkLeavesTheNameAsItWas)
{
    WriteCatalogue(QStringLiteral("old.png"));
    // The picture was chosen but vanished before storing. StoreLogo still reports success and the
    // old name remains.
    ASSERT_TRUE(StoreLogo(
        m_data, PlanLogoStore(Admin(m_folder.File(QStringLiteral("in/gone.png")), true, true))));
    EXPECT_EQ(Stored(QStringLiteral("Data1"), QStringLiteral("Logo")), QStringLiteral("old.png"));
}

TEST_F(LogoStore, ACopyThatFailsIsReportedAndKeepsTheName)
{
    WriteCatalogue(QStringLiteral("old.png"));
    // Bigger than the limit below, while the catalogue rewrite stays under it.
    const QString source
        = m_folder.Write(QStringLiteral("in/brand.png"), m_blue + QByteArray(64 * 1024, 'x'));
    bool stored = true;
    {
        // While this object exists, writes are capped at 16 KiB. The 64 KiB copy therefore fails,
        // while the small catalogue rewrite would still fit.
        FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.active());
        stored = StoreLogo(m_data, PlanLogoStore(Admin(source, true, true)));
    }
    // The failed copy makes StoreLogo return false, and the catalogue still names the old logo.
    EXPECT_FALSE(stored);
    EXPECT_EQ(Stored(QStringLiteral("Data1"), QStringLiteral("Logo")), QStringLiteral("old.png"));
}

TEST_F(LogoStore, NothingIsWrittenWithoutCatalogueOrAdministrator)
{
    const QString source = m_folder.Write(QStringLiteral("in/brand.png"), m_blue);
    // Without a catalogue there is nothing to write, yet StoreLogo reports success and creates no
    // catalogue and no copy.
    EXPECT_TRUE(StoreLogo(m_data, PlanLogoStore({ true, false, source, true, true })));
    EXPECT_TRUE(QDir(m_data).isEmpty()); // no catalogue made, nothing copied

    WriteCatalogue(QStringLiteral("old.png"));
    const QByteArray before = TempFolder::Read(Data(QStringLiteral("ExtraProd.ini")));
    EXPECT_TRUE(StoreLogo(m_data, PlanLogoStore({ false, true, source, true, true })));
    // Without an administrator the catalogue bytes stay identical and the picture is not copied.
    EXPECT_EQ(TempFolder::Read(Data(QStringLiteral("ExtraProd.ini"))), before);
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("brand.png"))));
}

} // namespace
