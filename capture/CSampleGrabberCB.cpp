/*
 * Handles the camera grabbers' frames: BufferCB receives each frame, can even out its colours with
 * per-channel gain, writes it to a file when a picture is requested or every frame is wanted, and
 * otherwise draws the circle and cross overlays for the preview. Settings are atomics and the file
 * path sits behind a mutex; each is read at every frame, so they can change while frames arrive.
 * WriteImageFile wraps raw pixels as a BMP or keeps JPEG bytes, then either writes them as they
 * are or reloads them through FreeImage for gain, a centre zoom or a resave. m_bReady marks a
 * written file as waiting; no further file is written until it is cleared.
 */
#include "capture/CSampleGrabberCB.h"

#include "platform/image/ImageFiles.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Two instances at file scope; each keeps its own settings, path and ready flag.
CSampleGrabberCB g_previewGrabber;
CSampleGrabberCB g_stillGrabber;

namespace {

constexpr int kBitmapKind = 0;
constexpr int kJpegKind = 1;

// Little-endian byte order, as the BMP header fields need.
void PutU16(unsigned char* at, std::uint16_t value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void PutU32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The factor of a channel's gain; a reference of 0 or less leaves the channel as it is.
float GainFactor(float reference)
{
    // Example: a reference of 200 gives 1.275, so that value becomes full scale.
    return reference <= 0.0f ? 1.0f : 255.0f / reference;
}

// The bytes a 24-bit frame of the grabber's size needs; 0 for no size.
std::size_t FrameBytes(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Multiplied in size_t so that large frames cannot overflow int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

} // namespace

GainTable MakeGainTable(float reference)
{
    GainTable table;
    // With reference 200: 100 becomes 127 (127.5 truncated), and 220 gives 280.5, clamped to 255.
    // A reference of 0 maps every value to itself.
    for (int v = 0; v < 256; ++v) {
        const float scaled = GainFactor(reference) * static_cast<float>(v);
        table[v] = static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
    }
    return table;
}

HRESULT CSampleGrabberCB::SampleCB(double /*sampleTime*/, void* /*sample*/)
{
    // Leaves the sample alone; frames are handled in BufferCB.
    return 0;
}

QString CSampleGrabberCB::FilePath() const
{
    const std::lock_guard<std::mutex> lock(m_pathMutex);
    // The path as last used, whose extension a write may have swapped from the set one.
    return m_strFilePath;
}

void CSampleGrabberCB::SetFilePath(const QString& path)
{
    const std::lock_guard<std::mutex> lock(m_pathMutex);
    // The set path is kept apart because each write derives the current path from it, so the
    // extension can switch kinds back and forth without losing the name.
    m_strSetPath = path;
    m_strFilePath = path;
}

QString CSampleGrabberCB::FileNameForKind(const QString& path, int kind)
{
    const QLatin1String jpg(".jpg");
    const QLatin1String bmp(".bmp");
    // Only the other kind's extension, in any case, is swapped: "a.jpg" for a bitmap frame becomes
    // "a.bmp", while "a.png" or a name already right comes back as it is.
    const QLatin1String wrong = kind == kJpegKind ? bmp : jpg;
    if (!path.endsWith(wrong, Qt::CaseInsensitive))
        return path;
    return path.chopped(wrong.size()) + (kind == kJpegKind ? jpg : bmp);
}

HRESULT CSampleGrabberCB::BufferCB(double /*sampleTime*/, unsigned char* buffer, long length)
{
    if (!buffer)
        return E_POINTER;
    // Each setting is loaded once, so the whole frame is handled with the values read here.
    const int width = m_nWidth.load(std::memory_order_acquire);
    const int height = m_nHeight.load(std::memory_order_acquire);
    const bool every = m_bWriteEvery.load(std::memory_order_acquire);
    // Pixels are touched only in a frame as long as its size says.
    const std::size_t bytes = FrameBytes(width, height);
    // Pixels are touched only for the bitmap kind: JPEG bytes are never changed, and a buffer
    // shorter than width × height × 3 is neither gained nor drawn on.
    const bool pixels = m_nFormatKind.load(std::memory_order_acquire) == kBitmapKind && bytes > 0
        && length >= 0 && static_cast<std::size_t>(length) >= bytes;

    // Per-frame gain is skipped when every frame is written; gain at save can still apply then. It
    // comes before the write, so a taken frame carries it.
    if (pixels && m_bGainPerFrame.load(std::memory_order_acquire) && !every)
        ApplyGain(buffer, width, height, m_fRedReference.load(), m_fGreenReference.load(),
            m_fBlueReference.load());

    if (every || m_bTakeNext.load(std::memory_order_acquire)) {
        // A picture waiting to be taken is not replaced: the poller would read it or delete the
        // newer one. This frame is only shown then.
        if (!m_bReady.load(std::memory_order_acquire)) {
            // The request is used up before the write, so one made meanwhile asks for a later
            // frame.
            if (!every)
                m_bTakeNext.store(false, std::memory_order_release);
            // With no path set, the request is spent, nothing is written and m_bReady stays false.
            if (!FilePath().isEmpty())
                m_bReady.store(
                    WriteImageFile(buffer, length, width, height), std::memory_order_release);
            // Returning here keeps the overlays out of the written frame.
            return S_OK;
        }
    }

    if (pixels) {
        // The circle goes first; the cross then inverts whatever lies under it, circle included.
        if (m_bCircleOverlay.load(std::memory_order_acquire))
            DrawCircle(buffer, width, height);
        if (m_bCrossOverlay.load(std::memory_order_acquire))
            DrawCross(buffer, width, height);
    }
    return S_OK;
}

namespace {

#if defined(__SSE2__)
// The same single-precision products as the table, sixteen bytes at a time: blocks of 48 bytes
// hold 16 whole pixels, so each lane keeps its channel. Returns the bytes done.
std::size_t ApplyGainBlocks(unsigned char* buffer, std::size_t bytes, const float factors[3])
{
    // Twelve lane vectors cover one 48-byte block: lane j holds the factors for bytes 4j..4j+3,
    // each taken as channel (4j+k) mod 3 in blue, green, red order.
    __m128 lanes[12];
    for (int j = 0; j < 12; ++j) {
        float f[4];
        for (int k = 0; k < 4; ++k)
            f[k] = factors[(j * 4 + k) % 3];
        lanes[j] = _mm_loadu_ps(f);
    }
    const __m128 top = _mm_set1_ps(255.0f);
    const __m128i zero = _mm_setzero_si128();
    const auto scale = [&](__m128i values, int lane) {
        const __m128 product = _mm_mul_ps(_mm_cvtepi32_ps(values), lanes[lane]);
        // Products are capped at 255 and truncated, as in the table; inputs are at least 0 and
        // factors positive, so nothing goes negative.
        return _mm_cvttps_epi32(_mm_min_ps(product, top));
    };
    std::size_t done = 0;
    // Each 16 bytes are widened to four vectors of four ints, scaled, then packed back to bytes
    // with saturation.
    for (; done + 48 <= bytes; done += 48) {
        for (int k = 0; k < 3; ++k) {
            auto* at = reinterpret_cast<__m128i*>(buffer + done + 16 * k);
            const __m128i in = _mm_loadu_si128(at);
            const __m128i low = _mm_unpacklo_epi8(in, zero);
            const __m128i high = _mm_unpackhi_epi8(in, zero);
            const __m128i a = scale(_mm_unpacklo_epi16(low, zero), k * 4);
            const __m128i b = scale(_mm_unpackhi_epi16(low, zero), k * 4 + 1);
            const __m128i c = scale(_mm_unpacklo_epi16(high, zero), k * 4 + 2);
            const __m128i d = scale(_mm_unpackhi_epi16(high, zero), k * 4 + 3);
            _mm_storeu_si128(at, _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
        }
    }
    // The count is a multiple of 48, so it ends on a pixel boundary where the table loop takes
    // over.
    return done;
}
#endif

} // namespace

void CSampleGrabberCB::ApplyGain(
    unsigned char* buffer, int width, int height, float red, float green, float blue)
{
    const std::size_t bytes = FrameBytes(width, height);
    if (!buffer || bytes == 0)
        return;
    std::size_t done = 0;
#if defined(__SSE2__)
    // Blue first: byte 0, 1 and 2 of each pixel are taken as blue, green and red, as in the table
    // loop below.
    const float factors[3] = { GainFactor(blue), GainFactor(green), GainFactor(red) };
    done = ApplyGainBlocks(buffer, bytes, factors);
#endif
    // The table for what the blocks leave (and everywhere without SSE2).
    const GainTable b = MakeGainTable(blue);
    const GainTable g = MakeGainTable(green);
    const GainTable r = MakeGainTable(red);
    unsigned char* const end = buffer + bytes;
    for (unsigned char* p = buffer + done; p < end; p += 3) {
        p[0] = b[p[0]];
        p[1] = g[p[1]];
        p[2] = r[p[2]];
    }
}

void CSampleGrabberCB::DrawCircle(unsigned char* buffer, int width, int height)
{
    if (!buffer || FrameBytes(width, height) == 0)
        return;
    // The centre is one pixel up and left of the middle, and the ring is two pixels wide. Example
    // 640×480: centre (319, 239), outer radius 236, inner 235.
    const int cx = width / 2 - 1;
    const int cy = height / 2 - 1;
    const int outer = std::min(width, height) / 2 - 4;
    const int inner = outer - 1;
    // Frames under 8 pixels on their shorter side give a negative radius and no circle.
    if (outer < 0)
        return;
    const auto horizontal = [&](int x1, int x2, int y) {
        if (y < 0 || y >= height)
            return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, width - 1);
        unsigned char* p = buffer + (static_cast<std::size_t>(y) * width + x1) * 3;
        for (int x = x1; x <= x2; ++x, p += 3) {
            // Each pixel becomes 255, 0, 0 in the byte order the gain treats as blue, green, red.
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
        }
    };
    const auto vertical = [&](int y1, int y2, int x) {
        if (x < 0 || x >= width)
            return;
        y1 = std::max(y1, 0);
        y2 = std::min(y2, height - 1);
        for (int y = y1; y <= y2; ++y) {
            unsigned char* p = buffer + (static_cast<std::size_t>(y) * width + x) * 3;
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
        }
    };
    // A ring between two midpoint circles, filled run by run in the eight octants.
    int xo = outer;
    int xi = inner;
    int y = 0;
    int erro = 1 - xo;
    int erri = 1 - xi;
    // For each y, a run from the inner to the outer x fills the gap between the two circles, so
    // the ring has no holes; the vertical runs mirror these across the diagonals.
    while (xo >= y) {
        horizontal(cx + xi, cx + xo, cy + y);
        horizontal(cx - xo, cx - xi, cy + y);
        horizontal(cx + xi, cx + xo, cy - y);
        horizontal(cx - xo, cx - xi, cy - y);
        vertical(cy + xi, cy + xo, cx + y);
        vertical(cy - xo, cy - xi, cx + y);
        vertical(cy + xi, cy + xo, cx - y);
        vertical(cy - xo, cy - xi, cx - y);
        ++y;
        if (erro < 0) {
            erro += 2 * y + 1;
        } else {
            --xo;
            erro += 2 * (y - xo + 1);
        }
        // Once y passes the inner radius the inner circle has ended, so runs start from the
        // diagonal, x equal to y.
        if (y > inner) {
            xi = y;
        } else if (erri < 0) {
            erri += 2 * y + 1;
        } else {
            --xi;
            erri += 2 * (y - xi + 1);
        }
    }
}

void CSampleGrabberCB::DrawCross(unsigned char* buffer, int width, int height)
{
    if (!buffer || FrameBytes(width, height) == 0)
        return;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // Thickness scales with size: one row per 480 of height and one column per 640 of width, so a
    // frame under 480 rows or 640 columns gets no such line. Example: height 960 inverts rows 479
    // and 480.
    const int rows = height / 480;
    const int top = (height - rows) / 2;
    for (int y = top; y < top + rows; ++y) {
        unsigned char* p = buffer + static_cast<std::size_t>(y) * row;
        // Inverted rather than coloured, so the line shows on any background.
        for (std::size_t i = 0; i < row; ++i)
            p[i] = static_cast<unsigned char>(255 - p[i]);
    }
    const int columns = width / 640;
    const int left = (width - columns) / 2;
    for (int y = 0; y < height; ++y) {
        unsigned char* p
            = buffer + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(left) * 3;
        for (int i = 0; i < columns * 3; ++i)
            p[i] = static_cast<unsigned char>(255 - p[i]);
    }
}

std::array<unsigned char, 54> CSampleGrabberCB::BmpHeader(
    int width, int height, std::uint32_t pixelBytes)
{
    // Fourteen bytes of file header and a forty-byte info header: size at 2, pixel offset at 10,
    // info size at 14, width and height at 18 and 22, planes at 26 and bits per pixel at 28.
    std::array<unsigned char, 54> header {};
    header[0] = 'B';
    header[1] = 'M';
    PutU32(&header[2], pixelBytes + 54);
    PutU32(&header[10], 54);
    PutU32(&header[14], 40);
    PutU32(&header[18], static_cast<std::uint32_t>(width));
    PutU32(&header[22], static_cast<std::uint32_t>(height)); // positive: rows bottom-up
    PutU16(&header[26], 1);
    PutU16(&header[28], 24);
    // Compression, image size, resolutions and colour counts stay 0.
    return header;
}

bool CSampleGrabberCB::WriteImageFile(
    const unsigned char* buffer, long length, int width, int height)
{
    if (!buffer || length <= 0)
        return false;
    const int kind = m_nFormatKind.load(std::memory_order_acquire);
    QString path;
    {
        const std::lock_guard<std::mutex> lock(m_pathMutex);
        // JPEG pictures go under the same name ending in ".jpg", pixels under ".bmp", decided
        // at every write: another camera, or another still size, may deliver the other kind.
        m_strFilePath = FileNameForKind(m_strSetPath, kind);
        path = m_strFilePath;
    }
    if (path.isEmpty())
        return false;

    std::vector<unsigned char> file;
    if (kind == kJpegKind) {
        // JPEG frames are already a file, so their bytes are copied as delivered.
        file.assign(buffer, buffer + length);
    } else {
        const std::size_t bytes = FrameBytes(width, height);
        if (bytes == 0 || static_cast<std::size_t>(length) < bytes)
            return false;
        // BMP rows are padded to four bytes; frame rows are not.
        const std::size_t row = static_cast<std::size_t>(width) * 3;
        // Example: width 641 gives rows of 1923 bytes padded to 1924; width 640 gives 1920 for
        // both, so one copy does the whole frame.
        const std::size_t stride = (row + 3) & ~std::size_t(3);
        const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
        // The BMP size field is 32 bits wide; a larger file is refused.
        if (pixelBytes + 54 > 0xFFFFFFFFu)
            return false;
        const auto header = BmpHeader(width, height, static_cast<std::uint32_t>(pixelBytes));
        file.resize(54 + pixelBytes, 0);
        std::memcpy(file.data(), header.data(), header.size());
        if (stride == row) {
            std::memcpy(file.data() + 54, buffer, bytes);
        } else {
            for (int y = 0; y < height; ++y)
                std::memcpy(file.data() + 54 + stride * y, buffer + row * y, row);
        }
    }

    const bool gain = m_bGainAtSave.load(std::memory_order_acquire);
    const float factor = m_fZoomFactor.load(std::memory_order_acquire);
    // A zoom factor of 0 or less would divide by zero: it crops nothing.
    const bool zoom = m_bZoomAtSave.load(std::memory_order_acquire) && factor > 0.0f;
    // Without gain, zoom or resave the bytes go straight to disk; any of the three reloads them
    // through FreeImage.
    if (!gain && !zoom && !m_bResave.load(std::memory_order_acquire))
        return WriteWholeFile(path, file.data(), file.size());

    const FREE_IMAGE_FORMAT format = kind == kJpegKind ? FIF_JPEG : FIF_BMP;
    FreeImageBitmap picture = LoadImageFromMemory(format, file.data(), file.size());
    // A picture that does not load is kept as it came.
    if (!picture)
        return WriteWholeFile(path, file.data(), file.size());
    // Gain comes before the zoom, so the crop is taken from the gained picture.
    if (gain)
        ApplyGainToBitmap(picture.get(), m_fRedReference.load(), m_fGreenReference.load(),
            m_fBlueReference.load());
    if (zoom) {
        picture = ZoomCropBitmap(picture.get(), factor);
        // A crop that fails is a failed write, not the uncropped picture under the crop's name.
        if (!picture)
            return false;
    }
    // JPEG is saved at the top quality flag, BMP with default flags.
    return SaveImageFile(picture.get(), format, kind == kJpegKind ? JPEG_QUALITYSUPERB : 0, path);
}

void CSampleGrabberCB::ApplyGainToBitmap(FIBITMAP* bitmap, float red, float green, float blue)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetImageType(bitmap) != FIT_BITMAP)
        return;
    const GainTable b = MakeGainTable(blue);
    const GainTable g = MakeGainTable(green);
    const GainTable r = MakeGainTable(red);
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    // For palette pictures only the palette entries change, so every pixel keeps its index and
    // takes the gained colour.
    if (bpp == 1 || bpp == 4 || bpp == 8) {
        RGBQUAD* palette = FreeImage_GetPalette(bitmap);
        if (!palette || FreeImage_GetColorType(bitmap) != FIC_PALETTE)
            return;
        for (unsigned i = 0; i < FreeImage_GetColorsUsed(bitmap); ++i) {
            palette[i].rgbBlue = b[palette[i].rgbBlue];
            palette[i].rgbGreen = g[palette[i].rgbGreen];
            palette[i].rgbRed = r[palette[i].rgbRed];
        }
        return;
    }
    // Other depths are left unchanged.
    if (bpp != 24 && bpp != 32)
        return;
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    // The step is the bytes per pixel, 3 or 4, since FreeImage_GetLine counts a row's bytes
    // without padding.
    const unsigned step = FreeImage_GetLine(bitmap) / width;
    for (unsigned y = 0; y < height; ++y) {
        BYTE* p = FreeImage_GetScanLine(bitmap, static_cast<int>(y));
        for (unsigned x = 0; x < width; ++x, p += step) {
            p[FI_RGBA_BLUE] = b[p[FI_RGBA_BLUE]];
            p[FI_RGBA_GREEN] = g[p[FI_RGBA_GREEN]];
            p[FI_RGBA_RED] = r[p[FI_RGBA_RED]];
        }
    }
}

FreeImageBitmap CSampleGrabberCB::ZoomCropBitmap(FIBITMAP* bitmap, float factor)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap) || !(factor > 0.0f))
        return {};
    const int w = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int h = static_cast<int>(FreeImage_GetHeight(bitmap));
    // Example: width 1000 and factor 2 give left 250; the copy spans columns 250..749, 500 wide,
    // and is rescaled bicubically back to 1000.
    const int left = static_cast<int>(static_cast<float>(w) - static_cast<float>(w) / factor) / 2;
    const int top = static_cast<int>(static_cast<float>(h) - static_cast<float>(h) / factor) / 2;
    FreeImageBitmap cropped(FreeImage_Copy(bitmap, left, top, w - left, h - top));
    if (!cropped)
        return {};
    // The result has the input's width and height; a failed rescale gives an empty bitmap, which
    // WriteImageFile treats as a failed write.
    return FreeImageBitmap(FreeImage_Rescale(cropped.get(), w, h, FILTER_BICUBIC));
}
