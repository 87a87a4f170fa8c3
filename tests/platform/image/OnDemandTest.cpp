#include "platform/image/OnDemand.h"

#include "support/TempFolder.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

namespace {

QSize SizeOf(const FreeImageBitmap& bitmap)
{
    return bitmap
        ? QSize(int(FreeImage_GetWidth(bitmap.get())), int(FreeImage_GetHeight(bitmap.get())))
        : QSize();
}

QSize SizeOf(const QImage& image)
{
    return image.isNull() ? QSize() : image.size();
}

QSize SizeOf(const QPixmap& pixmap)
{
    return pixmap.isNull() ? QSize() : pixmap.size();
}

QImage Plain(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

TEST(OnDemand, APictureIsOpenedAtItsFirstUseAndKeptUntilNamedAgain)
{
    TempFolder dir;
    const QString face = dir.File(QStringLiteral("face.jpg"));
    PictureOnDemand picture;
    EXPECT_FALSE(picture.Get());
    // Named before its file is there: nothing is read until the picture is asked for.
    picture.SetFile(face);
    ASSERT_TRUE(Plain(QSize(40, 30)).save(face, "JPEG"));
    EXPECT_EQ(SizeOf(picture.Get()), QSize(40, 30));
    // Once opened, it stays as it was, whatever becomes of its file; named again, it is opened
    // again.
    ASSERT_TRUE(Plain(QSize(20, 10)).save(face, "JPEG"));
    EXPECT_EQ(SizeOf(picture.Get()), QSize(40, 30));
    picture.SetFile(face);
    EXPECT_EQ(SizeOf(picture.Get()), QSize(20, 10));
    picture.Reset();
    EXPECT_FALSE(picture.Get());
}

// A file is opened by the picture rule, whatever the picture is held as; the program's own
// resources are decoded by Qt, and FreeImage's bitmaps are files only.
TEST(OnDemand, FilesOpenByThePictureRuleAndResourcesByQt)
{
    TempFolder dir;
    const QString jpeg = dir.File(QStringLiteral("face.jpg"));
    const QString png = dir.File(QStringLiteral("logo.dat"));
    const QString icon = dir.File(QStringLiteral("logo.png"));
    ASSERT_TRUE(Plain(QSize(40, 30)).save(jpeg, "JPEG"));
    ASSERT_TRUE(Plain(QSize(40, 30)).save(png, "PNG"));
    ASSERT_TRUE(Plain(QSize(40, 30)).save(icon, "ICO"));
    const QString resource = QStringLiteral(":/BITMAP/147");
    struct Case
    {
        const char* what;
        QString path;
        QSize image; // held as a QImage or a QPixmap
        QSize bitmap; // held as a FreeImage bitmap
    };
    const Case cases[] = {
        { "a JPEG file", jpeg, { 40, 30 }, { 40, 30 } },
        // The content decides, not the name; the faces take JPEG only.
        { "a PNG file under another name", png, { 40, 30 }, {} },
        // Qt would read an icon by its content; the rule takes none.
        { "a format the rule does not take", icon, {}, {} },
        { "a missing file", dir.File(QStringLiteral("gone.png")), {}, {} },
        { "a resource", resource, { 320, 192 }, {} },
        { "no name", QString(), {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SizeOf(PictureOnDemand(c.path).Get()), c.bitmap);
        EXPECT_EQ(SizeOf(ImageOnDemand(c.path).Get()), c.image);
        EXPECT_EQ(SizeOf(PixmapOnDemand(c.path).Get()), c.image);
    }
    // The pages that show one background share one decoded picture.
    EXPECT_EQ(OpenImage(resource).cacheKey(), OpenImage(resource).cacheKey());
}

} // namespace
