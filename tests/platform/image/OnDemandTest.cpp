#include "platform/image/OnDemand.h"

#include "support/TempFolder.h"

#include <FreeImage.h>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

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

// An opener that the test holds up: it notes each opening and its thread, and gives its picture
// (as wide as the name is long) only once let go.
class Held
{
public:
    static QImage Open(const QString& path)
    {
        std::unique_lock hold(s_lock);
        s_threads.push_back(std::this_thread::get_id());
        s_changed.notify_all();
        s_changed.wait(hold, [] { return s_letGo; });
        return Plain(QSize(int(path.size()), 1));
    }
    static void HoldUp()
    {
        const std::lock_guard hold(s_lock);
        s_letGo = false;
        s_threads.clear();
    }
    static void WaitUntilOpening()
    {
        std::unique_lock hold(s_lock);
        s_changed.wait(hold, [] { return !s_threads.empty(); });
    }
    // Lets the openings go a little later, from another thread, while the test waits for one.
    static std::thread LetGoSoon()
    {
        return std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::lock_guard hold(s_lock);
            s_letGo = true;
            s_changed.notify_all();
        });
    }
    static std::vector<std::thread::id> Threads()
    {
        const std::lock_guard hold(s_lock);
        return s_threads;
    }

private:
    static inline std::mutex s_lock;
    static inline std::condition_variable s_changed;
    static inline bool s_letGo = false;
    static inline std::vector<std::thread::id> s_threads;
};
using HeldPicture = OnDemand<QImage, &Held::Open>;

TEST(OnDemand, APictureAskedForWhileOpenedAheadWaitsForThatOpening)
{
    Held::HoldUp();
    HeldPicture picture(QStringLiteral("face"));
    picture.OpenAhead();
    Held::WaitUntilOpening();
    std::thread letGo = Held::LetGoSoon();
    EXPECT_EQ(SizeOf(picture.Get()), QSize(4, 1));
    letGo.join();
    // Opened once, on a thread of its own.
    const std::vector<std::thread::id> threads = Held::Threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads.front(), std::this_thread::get_id());

    // Named anew while being opened ahead: the new name's picture is given, not the old one's.
    Held::HoldUp();
    picture.SetFile(QStringLiteral("face"));
    picture.OpenAhead();
    Held::WaitUntilOpening();
    letGo = Held::LetGoSoon();
    picture.SetFile(QStringLiteral("another face"));
    EXPECT_EQ(SizeOf(picture.Get()), QSize(12, 1));
    letGo.join();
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

// The main window's faces and client photo are shown in an area far smaller than a screen: a
// camera's photo is held no larger than what covers a screen of 3840 x 2160, its size kept.
TEST(OnDemand, APhotoIsHeldNoLargerThanAScreen)
{
    TempFolder dir;
    const QString photo = dir.File(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(Plain(QSize(9000, 6000)).save(photo, "JPEG"));
    EXPECT_EQ(SizeOf(PictureOnDemand(photo).Get()), QSize(4500, 3000));
    EXPECT_EQ(SizeOf(OpenBitmap(photo)), QSize(9000, 6000));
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
