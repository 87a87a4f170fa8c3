#include "controls/CGdiPlusBitmap.h"
#include "controls/CGdiPlusBitmapResource.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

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
