/*
 * Tests the sample grabber's pixel work and file writing: white-reference gain, the circle and
 * cross overlays, BMP and JPEG stills, the zoom crop, and how BufferCB chooses between drawing on
 * a frame and writing it. Frames are plain byte vectors of 24-bit pixels stored blue, green, red,
 * built by Filled and read back by At, so every expected pixel below is written in that order. The
 * BufferCB tests drive the shared g_previewGrabber and g_stillGrabber objects, setting their size
 * and flags directly before each call.
 */
#include "capture/CSampleGrabberCB.h"

#include "CaptureFixture.h"
#include "platform/image/ImageFiles.h"
#include "support/PictureFixture.h"

#include <FreeImage.h>
#include <QFile>
#include <QFileInfo>

namespace {

using Frame = std::vector<unsigned char>;

// Builds a w by h frame of one colour, three bytes per pixel in blue, green, red order; the size
// is widened to size_t before multiplying so large frames do not overflow int.
Frame Filled(int w, int h, unsigned char b, unsigned char g, unsigned char r)
{
    Frame frame(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < frame.size(); i += 3) {
        frame[i] = b;
        frame[i + 1] = g;
        frame[i + 2] = r;
    }
    return frame;
}

// Reads pixel (x, y) of a frame w pixels wide with rows packed and no padding: for w 640 and (1,
// 2) the bytes start at (2 * 640 + 1) * 3 = 3843. There is no bounds check, so callers keep x and
// y inside the frame.
std::array<int, 3> At(const Frame& frame, int w, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
    return { frame[i], frame[i + 1], frame[i + 2] };
}

// {255, 0, 0} is pure blue because blue is the first byte of each pixel.
bool IsBlue(const Frame& frame, int w, int x, int y)
{
    return At(frame, w, x, y) == std::array<int, 3> { 255, 0, 0 };
}

using GrabberTest = CaptureTest;

TEST_F(GrabberTest, GainFollowsTheWhiteReferences)
{
    // The references 145, 221, 270 on blue 200, green 200, red 100.
    Frame frame = Filled(2, 1, 200, 200, 100);
    // The references are passed red, green, blue while pixels are blue, green, red: blue 200 * 255
    // / 270 = 188.9 gives 188, green 200 * 255 / 221 = 230.8 gives 230, red 100 * 255 / 145 =
    // 175.9 gives 175, each truncated.
    CSampleGrabberCB::ApplyGain(frame.data(), 2, 1, 145.0f, 221.0f, 270.0f);
    EXPECT_EQ(At(frame, 2, 1, 0), (std::array<int, 3> { 188, 230, 175 }));

    struct Case
    {
        float reference;
        int value;
        int want;
    };
    // Each case is one reference, one input byte and the expected table entry: reference 128
    // scales 200 to about 398, clamped to 255; reference 510 halves 255 to 127.5, truncated to
    // 127.
    const Case cases[] = {
        { 255.0f, 0, 0 },
        { 255.0f, 255, 255 },
        { 255.0f, 77, 77 }, // no change
        { 128.0f, 200, 255 }, // clamped
        { 510.0f, 255, 127 }, // darkens
        { 0.0f, 90, 90 }, // no reference: unchanged, no division by zero
        { -5.0f, 90, 90 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(MakeGainTable(c.reference)[c.value], c.want);
    }
    // The table gives what the formula gives, for every value.
    for (float reference : { 145.0f, 221.0f, 270.0f, 33.3f }) {
        const GainTable table = MakeGainTable(reference);
        // Compares all 256 entries against the clamped, truncating formula, so the table must
        // truncate rather than round.
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(table[v], static_cast<int>(std::min(255.0f, 255.0f / reference * v)));
    }
}

TEST_F(GrabberTest, CircleOfA640By480Preview)
{
    Frame frame = Filled(640, 480, 10, 20, 30);
    // For 640 by 480 the centre is column 319 and row 239 and the ring covers radii 235 and 236,
    // so (555, 239) and (554, 239) are blue while columns 556 and 553 on that row are not.
    CSampleGrabberCB::DrawCircle(frame.data(), 640, 480);
    // Outer radius 236, inner 235, around column 319 and row 239.
    for (const auto& [x, y] :
        { std::pair(319 + 236, 239), std::pair(319 + 235, 239), std::pair(319 - 236, 239),
            std::pair(319, 239 + 236), std::pair(319, 239 - 235), std::pair(319, 3) }) {
        EXPECT_TRUE(IsBlue(frame, 640, x, y)) << x << "," << y;
    }
    for (const auto& [x, y] : { std::pair(319 + 237, 239), std::pair(319 + 234, 239),
             std::pair(319, 239), std::pair(0, 0), std::pair(319, 2) }) {
        EXPECT_FALSE(IsBlue(frame, 640, x, y)) << x << "," << y;
    }
    // A closed ring of two pixels' width: every row it crosses holds blue on both sides.
    for (int y = 239 - 236; y <= 239 + 236; ++y) {
        // For each row from 3 to 475, the ring's top to bottom, counts blue pixels left and right
        // of column 319; a gap anywhere in the ring leaves some row with zero on one side.
        int left = 0, right = 0;
        for (int x = 0; x < 640; ++x)
            (x < 319 ? left : right) += IsBlue(frame, 640, x, y);
        ASSERT_GE(left, 1) << y;
        ASSERT_GE(right, 1) << y;
    }
}

TEST_F(GrabberTest, CrossBandsByFrameSize)
{
    struct Case
    {
        int w, h;
        std::vector<int> rows, columns;
    };
    // Expected line positions per frame size: one row and one column for 640 by 480, bands of two
    // rows and three columns for 1920 by 1080, and no cross at all for 320 by 240.
    const Case cases[] = {
        { 640, 480, { 239 }, { 319 } },
        { 1920, 1080, { 539, 540 }, { 958, 959, 960 } },
        { 320, 240, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Frame frame = Filled(c.w, c.h, 10, 20, 30);
        CSampleGrabberCB::DrawCross(frame.data(), c.w, c.h);
        const auto inRows = [&](int y) { return std::count(c.rows.begin(), c.rows.end(), y) > 0; };
        const auto inColumns
            = [&](int x) { return std::count(c.columns.begin(), c.columns.end(), x) > 0; };
        // The column loop steps one at a time at column 0 and where x or x + 1 is a listed column,
        // and otherwise jumps seven columns to keep the scan short.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; x += (inColumns(x) || inColumns(x + 1) || x == 0) ? 1 : 7) {
                // A pixel on exactly one line is inverted, each byte becoming 255 minus itself, so
                // 10, 20, 30 turns into 245, 235, 225; where a row and a column cross it is
                // inverted twice and is back to the fill colour.
                const bool inverted = inRows(y) != inColumns(x); // twice inverted where they cross
                ASSERT_EQ(At(frame, c.w, x, y),
                    inverted ? (std::array<int, 3> { 245, 235, 225 })
                             : (std::array<int, 3> { 10, 20, 30 }))
                    << x << "," << y;
            }
    }
}

TEST_F(GrabberTest, BmpFileOfAFrame)
{
    CSampleGrabberCB grabber;
    grabber.SetFilePath(CaptureFile());
    // Four pixels wide: rows need no padding, the file is the header and the frame.
    Frame frame = Filled(4, 2, 1, 2, 3);
    // A distinct first byte shows the pixel data is written in its given order, not flipped or
    // reordered.
    frame[0] = 0x99;
    ASSERT_TRUE(grabber.WriteImageFile(frame.data(), static_cast<long>(frame.size()), 4, 2));
    const QByteArray bytes = TempFolder::Read(CaptureFile());
    // The 14-byte file header gives size 0x4E = 78 = 54 + 24 and data offset 0x36 = 54; the
    // 40-byte info header gives width 4, height 2 (positive, so rows run bottom-up), one plane, 24
    // bits, then zeros for compression, image size, resolution and palette counts.
    const QByteArray header = QByteArray::fromHex("424D"
                                                  "4E000000"
                                                  "0000"
                                                  "0000"
                                                  "36000000" // file header
                                                  "28000000"
                                                  "04000000"
                                                  "02000000"
                                                  "0100"
                                                  "1800" // size, width, height, planes, bits
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000");
    ASSERT_EQ(bytes.size(), 54 + 24);
    EXPECT_EQ(bytes.left(54).toHex(), header.toHex());
    EXPECT_EQ(bytes.mid(54), QByteArray(reinterpret_cast<const char*>(frame.data()), 24));

    // Five pixels wide: each row of 15 bytes is padded to 16 in the file.
    const Frame odd = Filled(5, 3, 7, 8, 9);
    ASSERT_TRUE(grabber.WriteImageFile(odd.data(), static_cast<long>(odd.size()), 5, 3));
    const QByteArray padded = TempFolder::Read(CaptureFile());
    // Three rows of 16 bytes make 48, so the file is 54 + 48 = 102 bytes, 0x66, the value of the
    // size field at offset 2.
    ASSERT_EQ(padded.size(), 54 + 48);
    EXPECT_EQ(padded.mid(2, 4).toHex(), QByteArray("66000000"));
    EXPECT_EQ(PictureSize(CaptureFile()), QSize(5, 3));

    // A frame shorter than its size says writes nothing.
    EXPECT_FALSE(grabber.WriteImageFile(odd.data(), static_cast<long>(odd.size()), 5, 4));
    // Height 4 would need 5 * 4 * 3 = 60 bytes but only 45 are given, so the failed call leaves
    // the earlier file byte for byte.
    EXPECT_EQ(TempFolder::Read(CaptureFile()), padded);
}

TEST_F(GrabberTest, JpegStillsChangeOnlyTheExtension)
{
    // The folder name ends in .bmp so the check shows only the file's own extension is replaced,
    // an upper-case .BMP included.
    const QString folder = m_folder.Path() + QStringLiteral("/shots.bmp");
    ASSERT_TRUE(QDir().mkpath(folder));
    CSampleGrabberCB grabber;
    // Format kind 1 treats the frame as JPEG data, which is written out unchanged under a .jpg
    // name that FilePath then reports.
    grabber.m_nFormatKind = 1;
    grabber.SetFilePath(folder + QStringLiteral("/temp.BMP"));
    const std::vector<unsigned char> jpeg
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 64, 48 }, Qt::green);
    ASSERT_TRUE(grabber.WriteImageFile(jpeg.data(), static_cast<long>(jpeg.size()), 64, 48));
    EXPECT_EQ(grabber.FilePath(), folder + QStringLiteral("/temp.jpg"));
    EXPECT_EQ(TempFolder::Read(grabber.FilePath()),
        QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<int>(jpeg.size())));
}

TEST_F(GrabberTest, ZoomCropKeepsTheCentreAtFullSize)
{
    // White exactly where a 1.3 crop of 1600 x 1200 takes its picture from, black around it.
    InitialiseFreeImage();
    // 1600 / 1.3 is about 1230.8 and 1200 / 1.3 about 923.1, so the white block, columns 184 to
    // 1415 and rows 138 to 1061, covers a centred crop of that size; the crop is scaled back to
    // 1600 by 1200, and the darkest value of at least 250 allows for filtering at the edges.
    FreeImageBitmap picture(FreeImage_Allocate(1600, 1200, 24));
    const auto paint = [&](int left, int top, int right, int bottom) {
        for (int y = 0; y < 1200; ++y) {
            BYTE* line = FreeImage_GetScanLine(picture.get(), 1199 - y); // rows from the top
            for (int x = 0; x < 1600; ++x) {
                const BYTE v = (x >= left && x < right && y >= top && y < bottom) ? 255 : 0;
                line[x * 3] = line[x * 3 + 1] = line[x * 3 + 2] = v;
            }
        }
    };
    const auto darkest = [](FIBITMAP* bitmap) {
        int low = 255;
        for (unsigned y = 0; y < FreeImage_GetHeight(bitmap); ++y) {
            const BYTE* line = FreeImage_GetScanLine(bitmap, static_cast<int>(y));
            for (unsigned i = 0; i < FreeImage_GetWidth(bitmap) * 3; ++i)
                low = std::min<int>(low, line[i]);
        }
        return low;
    };
    paint(184, 138, 1416, 1062);
    FreeImageBitmap cropped = CSampleGrabberCB::ZoomCropBitmap(picture.get(), 1.3f);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(FreeImage_GetWidth(cropped.get()), 1600u);
    EXPECT_EQ(FreeImage_GetHeight(cropped.get()), 1200u);
    EXPECT_GE(darkest(cropped.get()), 250);
    // One column less of white on the left: the crop would take a black one in.
    paint(185, 138, 1416, 1062);
    EXPECT_LT(darkest(CSampleGrabberCB::ZoomCropBitmap(picture.get(), 1.3f).get()), 200);

    // A zoom factor of 0 or a null bitmap gives an empty result instead of a crop.
    EXPECT_FALSE(CSampleGrabberCB::ZoomCropBitmap(picture.get(), 0.0f));
    EXPECT_FALSE(CSampleGrabberCB::ZoomCropBitmap(nullptr, 1.3f));
}

TEST_F(GrabberTest, JpegStillIsCroppedAndSavedSuperb)
{
    CSampleGrabberCB grabber;
    grabber.m_nFormatKind = 1;
    // Crop and gain are applied only when saving; red reference 510 turns red 200 into 100, while
    // green, with no reference set here, is expected to stay 100, and EXPECT_NEAR allows for JPEG
    // loss.
    grabber.m_bZoomAtSave = true;
    grabber.m_fZoomFactor = 1.3f;
    grabber.m_bGainAtSave = true;
    grabber.m_fRedReference = 510.0f; // halves red
    grabber.SetFilePath(CaptureFile());
    const std::vector<unsigned char> jpeg
        = FakeVideoBackend::MakeFrame({ PixelFormat::Mjpeg, 1600, 1200 }, QColor(200, 100, 50));
    ASSERT_TRUE(grabber.WriteImageFile(jpeg.data(), static_cast<long>(jpeg.size()), 1600, 1200));
    const QString written = m_folder.File(QStringLiteral("temp.jpg"));
    EXPECT_EQ(PictureSize(written), QSize(1600, 1200));
    // The file differs from the input because the cropped, gained picture is encoded again instead
    // of copied.
    EXPECT_NE(TempFolder::Read(written),
        QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<int>(jpeg.size())));
    InitialiseFreeImage();
    FreeImageBitmap result(FreeImage_Load(FIF_JPEG, QFile::encodeName(written).constData(), 0));
    ASSERT_TRUE(result);
    RGBQUAD pixel;
    ASSERT_TRUE(FreeImage_GetPixelColor(result.get(), 800, 600, &pixel));
    EXPECT_NEAR(pixel.rgbRed, 100, 6);
    EXPECT_NEAR(pixel.rgbGreen, 100, 6);

    // A crop that cannot be made is a failed write, and leaves no file.
    QFile::remove(written);
    grabber.m_fZoomFactor = 0.5f;
    EXPECT_FALSE(grabber.WriteImageFile(jpeg.data(), static_cast<long>(jpeg.size()), 1600, 1200));
    EXPECT_FALSE(QFileInfo::exists(written));
    // A zoom factor of 0 crops nothing.
    grabber.m_fZoomFactor = 0.0f;
    EXPECT_TRUE(grabber.WriteImageFile(jpeg.data(), static_cast<long>(jpeg.size()), 1600, 1200));
    EXPECT_EQ(PictureSize(written), QSize(1600, 1200));
}

TEST_F(GrabberTest, RequestedFrameIsWrittenWithoutOverlaysAndAwaitsTaking)
{
    // The grabber's size must match the frames given to BufferCB, as the shorter-frame case below
    // shows.
    CSampleGrabberCB& grabber = g_previewGrabber;
    grabber.m_nWidth = 640;
    grabber.m_nHeight = 480;
    grabber.m_bCircleOverlay = true;
    grabber.m_bCrossOverlay = true;
    grabber.SetFilePath(CaptureFile());

    // A frame only shown carries the overlays.
    Frame shown = Filled(640, 480, 10, 20, 30);
    EXPECT_EQ(grabber.BufferCB(0, shown.data(), static_cast<long>(shown.size())), S_OK);
    // (555, 249) lies on the ring ten rows below the centre, so it shows the circle was drawn on
    // the shown frame in place.
    EXPECT_TRUE(IsBlue(shown, 640, 319 + 236, 239 + 10));
    EXPECT_FALSE(QFileInfo::exists(CaptureFile()));

    // A requested one is written as it came, once.
    grabber.m_bTakeNext = true;
    Frame taken = Filled(640, 480, 10, 20, 30);
    grabber.BufferCB(0, taken.data(), static_cast<long>(taken.size()));
    // After writing, m_bReady marks a file waiting to be taken and m_bTakeNext is cleared, so only
    // one frame answers a request.
    EXPECT_TRUE(grabber.m_bReady);
    EXPECT_FALSE(grabber.m_bTakeNext);
    EXPECT_EQ(At(taken, 640, 319 + 236, 239 + 10), (std::array<int, 3> { 10, 20, 30 }));
    const QByteArray first = TempFolder::Read(CaptureFile());
    // 54 header bytes plus 640 * 480 * 3 = 921600 pixel bytes; rows of 1920 bytes need no padding.
    EXPECT_EQ(first.size(), 54 + 640 * 480 * 3);

    // While it waits, a newer request does not replace it; once taken, the next frame goes.
    grabber.m_bTakeNext = true;
    Frame newer = Filled(640, 480, 99, 99, 99);
    grabber.BufferCB(0, newer.data(), static_cast<long>(newer.size()));
    EXPECT_EQ(TempFolder::Read(CaptureFile()), first);
    EXPECT_TRUE(grabber.m_bTakeNext);
    // Clearing m_bReady stands for the file being taken; the request still pending is then served
    // by the next frame.
    grabber.m_bReady = false;
    grabber.BufferCB(0, newer.data(), static_cast<long>(newer.size()));
    EXPECT_TRUE(grabber.m_bReady);
    EXPECT_NE(TempFolder::Read(CaptureFile()), first);

    // A frame shorter than its size is neither drawn on nor written; the request is used up.
    grabber.m_bReady = false;
    grabber.m_bTakeNext = true;
    Frame shorter = Filled(640, 479, 10, 20, 30);
    grabber.BufferCB(0, shorter.data(), static_cast<long>(shorter.size()));
    EXPECT_FALSE(grabber.m_bReady);
    EXPECT_FALSE(grabber.m_bTakeNext);
    // A second shorter frame, with no request, also comes back untouched, showing the overlays are
    // skipped for it as well.
    grabber.BufferCB(0, shorter.data(), static_cast<long>(shorter.size()));
    EXPECT_EQ(shorter, Filled(640, 479, 10, 20, 30));

    // No file name: nothing written, the request still used up.
    grabber.SetFilePath(QString());
    grabber.m_bTakeNext = true;
    grabber.BufferCB(0, taken.data(), static_cast<long>(taken.size()));
    EXPECT_FALSE(grabber.m_bReady);
    EXPECT_FALSE(grabber.m_bTakeNext);
    // A null buffer returns E_POINTER.
    EXPECT_EQ(grabber.BufferCB(0, nullptr, 0), E_POINTER);
}

TEST_F(GrabberTest, GainPerFrameOnShownFramesOnly)
{
    CSampleGrabberCB& grabber = g_previewGrabber;
    grabber.m_nWidth = 2;
    grabber.m_nHeight = 1;
    grabber.m_bGainPerFrame = true;
    grabber.m_fRedReference = 145.0f;
    grabber.m_fGreenReference = 221.0f;
    grabber.m_fBlueReference = 270.0f;
    Frame frame = Filled(2, 1, 200, 200, 100);
    grabber.BufferCB(0, frame.data(), static_cast<long>(frame.size()));
    // Same numbers as the first gain check, now applied in place to a shown frame because
    // m_bGainPerFrame is set.
    EXPECT_EQ(At(frame, 2, 0, 0), (std::array<int, 3> { 188, 230, 175 }));
    // The still grabber writes every frame and never changes them in place.
    CSampleGrabberCB& still = g_stillGrabber;
    still.m_nWidth = 2;
    still.m_nHeight = 1;
    still.m_bWriteEvery = true;
    still.m_bGainPerFrame = true;
    still.SetFilePath(CaptureFile());
    Frame kept = Filled(2, 1, 200, 200, 100);
    still.BufferCB(0, kept.data(), static_cast<long>(kept.size()));
    // The still grabber writes with m_bWriteEvery and no request, and leaves the caller's bytes as
    // they were even with per-frame gain on.
    EXPECT_EQ(At(kept, 2, 0, 0), (std::array<int, 3> { 200, 200, 100 }));
    EXPECT_TRUE(still.m_bReady);
}

} // namespace
