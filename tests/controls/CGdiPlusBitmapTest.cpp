#include "controls/CGdiPlusBitmap.h"
#include "controls/CGdiPlusBitmapResource.h"

#include "platform/image/OnDemand.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Whether any of Qt's image plugins is loaded in this process.
bool ImagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

} // namespace

TEST(CGdiPlusBitmap, LoadsAPictureFileAndForgetsItWhenTheNextLoadFails)
{
    TempFolder folder;
    QImage picture(7, 5, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.File("logo.png")));
    folder.Write("broken.png", "not a picture");

    CGdiPlusBitmap bitmap;
    EXPECT_TRUE(bitmap.IsEmpty());
    ASSERT_TRUE(bitmap.LoadFromFile(folder.File("logo.png")));
    EXPECT_EQ(bitmap.Image().size(), QSize(7, 5));

    EXPECT_FALSE(bitmap.LoadFromFile(folder.File("broken.png")));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.LoadFromFile(folder.File("missing.png")));
}

TEST(CGdiPlusBitmapResource, ProgramPicturesLoadByIdAndType)
{
    CGdiPlusBitmapResource bitmap;
    EXPECT_TRUE(bitmap.LoadFromResource(141, "PNG"));
    EXPECT_FALSE(bitmap.IsEmpty());
    EXPECT_TRUE(bitmap.LoadFromResource(131, "png")); // types are case-blind
    EXPECT_TRUE(bitmap.Image().hasAlphaChannel());

    EXPECT_FALSE(bitmap.LoadFromResource(999, "PNG"));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.LoadFromResource(141, ""));
    EXPECT_FALSE(bitmap.LoadFromResource("IDR_LISTITEM", "HTML")); // there, but not a picture
}

// The program's pictures are PNG, which Qt reads itself: asked to read a picture without being
// told its format, Qt would first load every image plugin it has (the JPEG one with its library)
// to ask each, and the main window's start would pay for that.
TEST(CGdiPlusBitmapResource, ProgramPicturesAreReadWithoutLoadingImagePlugins)
{
    if (ImagePluginsLoaded())
        GTEST_SKIP() << "an earlier test of this process loaded the image plugins";
    CGdiPlusBitmapResource bitmap;
    EXPECT_TRUE(bitmap.LoadFromResource(141, "PNG"));
    EXPECT_EQ(OpenImage(QStringLiteral(":/BITMAP/147")).size(), QSize(320, 192));
    EXPECT_EQ(OpenPixmap(QStringLiteral(":/ICON/128")).size(), QSize(64, 64));
    EXPECT_TRUE(CanReadResourcePicture(QStringLiteral(":/BITMAP/142")));
    EXPECT_FALSE(ImagePluginsLoaded());
}
