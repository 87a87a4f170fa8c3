#include "iris/FittedPicture.h"

#include "support/PeakMemory.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A pane never shows more than a screen does: a camera's large picture is decoded at the part
// that covers the screen, not whole, and still shows whole in its pane.
TEST(FittedPicture, ALargePictureIsDecodedNoLargerThanAScreenShowsIt)
{
    const TempFolder folder;
    const QString path = folder.File(QStringLiteral("still.jpg"));
    ASSERT_TRUE(WriteSplitJpeg(path, 6000, 4000, Qt::darkGreen, Qt::blue));
    FittedPicture picture;
    bool loaded = false;
    const qint64 rise = PeakMemoryRise([&] { loaded = picture.Load(path); });
    ASSERT_TRUE(loaded);
    QImage pane(300, 200, QImage::Format_RGB32);
    {
        QPainter painter(&pane);
        picture.Draw(painter, pane.rect());
    }
    EXPECT_NEAR(QColor(pane.pixel(10, 100)).green(), 128, 8);
    EXPECT_NEAR(QColor(pane.pixel(290, 100)).blue(), 255, 8);
    if (rise < 0)
        GTEST_SKIP() << "the kernel does not let the peak be reset: the memory is not checked";
    EXPECT_LT(rise, qint64(6000) * 4000 * 3 / 2) << "a whole decode takes 72 MB";
}

} // namespace
