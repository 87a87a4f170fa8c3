/*
 * Checks four picture helpers: listing JPEG names in a folder, loading a picture through
 * FreeImage, saving any kind of bitmap as a JPEG, and drawing a bitmap fitted into a rectangle.
 * Each test builds its inputs in a TempFolder or in memory. It then runs a table of cases under
 * SCOPED_TRACE, so a failure names its case. The load and save tests call InitialiseFreeImage
 * before any FreeImage call. Plain supplies filled 24-bit bitmaps wrapped in FreeImageBitmap.
 */
#include "core/PictureHelpers.h"

#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A picture of one colour.
FreeImageBitmap Plain(unsigned width, unsigned height, QRgb colour)
{
    // FreeImage_Allocate takes int sizes, so the unsigned arguments are cast.
    FreeImageBitmap bitmap(
        FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), 24));
    // RGBQUAD holds blue, green, red and a reserved byte in that order, so the channels are taken
    // out of the QRgb in that order.
    RGBQUAD quad { static_cast<BYTE>(qBlue(colour)), static_cast<BYTE>(qGreen(colour)),
        static_cast<BYTE>(qRed(colour)), 0 };
    FreeImage_FillBackground(bitmap.get(), &quad);
    return bitmap;
}

TEST(PictureHelpers, ListsJpegFilesOnlyInReverseListingOrder)
{
    TempFolder dir;
    for (const char* name : { "a.jpg", "b.JPG", ".d.jpg", "c.png", "x.jpg.txt" })
        dir.Write(QString::fromLatin1(name), "");
    QDir(dir.Path()).mkdir(QStringLiteral("e.jpg"));
    // The helper is given the folder with its trailing separator.
    const QString folder = dir.Path() + QLatin1Char('/');

    struct Case
    {
        const char* pattern;
        const char* exclude;
        bool reverse;
        QStringList want;
    };
    // All five cases expect only a.jpg and b.JPG, even with the pattern "*". So the hidden .d.jpg,
    // the png, x.jpg.txt and the folder e.jpg are never listed, and the extension matches in
    // either letter case. Setting reverse swaps the two names, and an exclude prefix drops the
    // names it begins.
    const Case cases[] = {
        { "*.jpg", "", true, { "b.JPG", "a.jpg" } },
        { "*.jpg", "", false, { "a.jpg", "b.JPG" } },
        { "*", "", false, { "a.jpg", "b.JPG" } },
        { "*.jpg", "b", true, { "a.jpg" } },
        // The prefix is compared with its letter case.
        { "*.jpg", "B", true, { "b.JPG", "a.jpg" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " without " + c.exclude);
        // The list starts with "stale" and none of the expected lists has it, so a successful call
        // replaces the list rather than appending to it.
        QStringList names { "stale" };
        EXPECT_TRUE(ListImageFiles(folder, QString::fromLatin1(c.pattern), names,
            QString::fromLatin1(c.exclude), c.reverse));
        EXPECT_EQ(names, c.want);
    }

    // Three failures: no name matches, every match is excluded, and the folder is missing. Each
    // must return false and leave the list exactly as it was.
    QStringList names { "unchanged" };
    EXPECT_FALSE(ListImageFiles(folder, QStringLiteral("*.png"), names, QString(), true));
    EXPECT_FALSE(ListImageFiles(folder, QStringLiteral("a*"), names, QStringLiteral("a"), true));
    EXPECT_FALSE(ListImageFiles(
        folder + QStringLiteral("missing/"), QStringLiteral("*.jpg"), names, QString(), true));
    EXPECT_EQ(names, QStringList { "unchanged" });
}

TEST(PictureHelpers, LoadsOnlyReadablePicturesOfAKnownFormat)
{
    TempFolder dir;
    InitialiseFreeImage();
    const QString jpeg = dir.File(QStringLiteral("eye.jpg"));
    // A 40 by 30 red JPEG, so a loaded picture can be recognised by its width.
    ASSERT_TRUE(FreeImage_Save(
        FIF_JPEG, Plain(40, 30, qRgb(200, 10, 10)).get(), QFile::encodeName(jpeg).constData(), 0));
    dir.Write(QStringLiteral("broken.jpg"), "not a picture");
    // The same JPEG bytes under an extension no format claims.
    QFile::copy(jpeg, dir.File(QStringLiteral("eye.unknown")));

    struct Case
    {
        QString path;
        bool loaded;
        bool picture;
    };
    // Only the empty path reports loaded as false. Every other path reports true even when no
    // picture comes back, including a missing file, a damaged one and a folder.
    const Case cases[] = {
        { QString(), false, false },
        { jpeg, true, true },
        { dir.File(QStringLiteral("missing.jpg")), true, false },
        { dir.File(QStringLiteral("broken.jpg")), true, false },
        // The content decides, not the name.
        { dir.File(QStringLiteral("eye.unknown")), true, true },
        { dir.Path(), true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The flag starts opposite to the expected value, so the check proves that the call set
        // it.
        bool loaded = !c.loaded;
        const FreeImageBitmap picture = LoadImageIfAny(c.path, loaded);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(bool(picture), c.picture);
        if (picture) {
            EXPECT_EQ(FreeImage_GetWidth(picture.get()), 40u);
        }
    }
}

TEST(PictureHelpers, EveryKindOfPictureIsSavedAsJpegWholeOrNotAtAll)
{
    TempFolder dir;
    InitialiseFreeImage();
    const QString path = dir.File(QStringLiteral("saved.jpg"));
    struct Case
    {
        const char* what;
        FREE_IMAGE_TYPE type;
        int bits;
        QSize size;
        QSize saved;
    };
    // The kinds are 24, 8, 32 and 4 bits per pixel, plus 16 bits a channel. An empty size keeps 40
    // by 30. A given size is used as it is, even when it changes the aspect: 40 by 30 becomes 80
    // by 20.
    const Case cases[] = {
        { "24-bit colour", FIT_BITMAP, 24, {}, { 40, 30 } },
        { "8-bit grey", FIT_BITMAP, 8, {}, { 40, 30 } },
        { "32-bit grab", FIT_BITMAP, 32, {}, { 40, 30 } },
        { "4-bit palette", FIT_BITMAP, 4, {}, { 40, 30 } },
        { "16 bits a channel", FIT_RGB16, 48, {}, { 40, 30 } },
        { "rescaled", FIT_BITMAP, 32, { 80, 20 }, { 80, 20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so a JPEG left by the previous case cannot pass the load.
        QFile::remove(path);
        // The pixels are never filled; only the size that comes back is checked.
        const FreeImageBitmap picture(FreeImage_AllocateT(c.type, 40, 30, c.bits));
        ASSERT_TRUE(picture);
        ASSERT_TRUE(SaveJpegPicture(picture.get(), path, c.size));
        bool loaded = false;
        const FreeImageBitmap back = LoadImageIfAny(path, loaded);
        ASSERT_TRUE(back);
        EXPECT_EQ(QSize(int(FreeImage_GetWidth(back.get())), int(FreeImage_GetHeight(back.get()))),
            c.saved);
    }

    // A rescale to nothing, or no picture, leaves the file there as it was and nothing beside it.
    const QByteArray before = TempFolder::Read(path);
    const FreeImageBitmap picture = Plain(40, 30, qRgb(0, 0, 200));
    EXPECT_FALSE(SaveJpegPicture(picture.get(), path, QSize(0, 30)));
    EXPECT_FALSE(SaveJpegPicture(nullptr, path));
    EXPECT_EQ(TempFolder::Read(path), before);
    // QDir::Hidden is included, so a hidden temporary file left beside the JPEG would also fail
    // this check.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList { "saved.jpg" });
}

TEST(PictureHelpers, DrawsThePictureFittedAndCentredOnWhite)
{
    const QRgb red = qRgb(255, 0, 0), cyan = qRgb(0, 255, 255), white = qRgb(255, 255, 255);
    struct Case
    {
        QSize picture;
        int margin;
        bool negative;
        QRect drawn;
    };
    // The picture is fitted into the canvas and centred. For 200 by 100 the scale is 0.5, giving
    // 100 by 50 at top (100 - 50) / 2 = 25. For 50 by 200 it gives 25 by 100 at left 37. A margin
    // of 10 leaves 80 by 80, so 200 by 100 becomes 80 by 40 at left 10, top 10 + 20 = 30. For 3 by
    // 1 the height comes to 33, drawn at top 33.
    const Case cases[] = {
        { { 200, 100 }, 0, false, { 0, 25, 100, 50 } },
        { { 50, 200 }, 0, false, { 37, 0, 25, 100 } },
        { { 100, 100 }, 0, false, { 0, 0, 100, 100 } },
        { { 200, 100 }, 10, false, { 10, 30, 80, 40 } },
        // A margin that leaves no room is ignored.
        { { 200, 100 }, 50, false, { 0, 25, 100, 50 } },
        { { 3, 1 }, 0, true, { 0, 33, 100, 33 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.picture.width() << "x" << c.picture.height() << " margin " << c.margin);
        const FreeImageBitmap picture = Plain(c.picture.width(), c.picture.height(), red);
        // The canvas starts black, so any white found must have been painted by the call.
        QImage canvas(100, 100, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            DrawImageFitted(QRect(0, 0, 100, 100), painter, picture.get(), c.negative, c.margin);
        }
        // Beyond the canvas counts as white, so only the ground that is there is checked.
        const auto at
            = [&](int x, int y) { return canvas.valid(x, y) ? canvas.pixel(x, y) : white; };
        // With negative set, the red picture is expected in cyan, its inverse.
        const QRgb ink = c.negative ? cyan : red;
        const QRect& d = c.drawn;
        // Opposite inner corners must be the picture's colour, and the pixels just beyond each
        // edge must be white.
        EXPECT_EQ(at(d.left(), d.top()), ink);
        EXPECT_EQ(at(d.right(), d.bottom()), ink);
        EXPECT_EQ(at(d.left(), d.top() - 1), white);
        EXPECT_EQ(at(d.right(), d.bottom() + 1), white);
        EXPECT_EQ(at(d.left() - 1, d.top()), white);
        EXPECT_EQ(at(d.right() + 1, d.bottom()), white);
    }
}

TEST(PictureHelpers, WithoutAPictureTheRectangleIsPaintedWhite)
{
    QImage canvas(60, 40, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        DrawImageFitted(QRect(0, 0, 50, 30), painter, nullptr, false, 0);
    }
    // QRect(0, 0, 50, 30) covers pixels 0 to 49 and 0 to 29. Its corners turn white, while (50,
    // 30) outside it stays black, so only the rectangle is painted.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(49, 29), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(50, 30), qRgb(0, 0, 0));
}

} // namespace
