/*
 * Reduces a decoded picture as its pixels are read. GridLines picks, along each side, the source
 * columns and rows that a small grid for each target pixel samples, and PictureSampler holds only
 * those samples. ReducedImage walks a FreeImage bitmap's rows top-down, skips rows that no grid
 * row uses, turns each sampled pixel into ARGB and hands it to Put. Result then takes each target
 * pixel's grid as one alpha-weighted mean. Bitmaps of other types are first converted to 32 bits
 * and go the same way.
 */
#include "platform/image/ReducedPicture.h"

#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMostGrid = 4;

// The grid's lines along one side: for each of target's pixels, count of them spread over the
// source's pixels it stands for, each at the pixel under its place.
std::vector<int> GridLines(int source, int target, int count)
{
    std::vector<int> lines;
    lines.reserve(std::size_t(target) * std::size_t(count));
    for (int t = 0; t < target; ++t)
        for (int k = 0; k < count; ++k) {
            // Source 10, target 3, count 3: pixel 0 samples 0.56, 1.67 and 2.78, which are columns
            // 0, 1 and 2; pixel 1 starts at 3.89, which is column 3.
            const double at = (t + (k + 0.5) / count) * double(source) / target;
            lines.push_back(std::min(source - 1, int(at)));
        }
    return lines;
}

int GridCount(int source, int target)
{
    // The count never exceeds source / target (10 over 3 gives 3, 100 over 10 is held to 4). So
    // grid lines lie at least one source pixel apart, and each lands on a row or column of its
    // own.
    return std::clamp(source / std::max(1, target), 1, kMostGrid);
}

} // namespace

QSize FittedPictureSize(QSize size, QSize box)
{
    if (size.isEmpty() || box.isEmpty())
        return size;
    // The scale is capped at 1, so a picture is never enlarged: 4000x3000 in an 800x800 box gives
    // min(1, 0.2, 0.267) = 0.2, which is 800x600.
    const double scale = std::min(
        { 1.0, double(box.width()) / size.width(), double(box.height()) / size.height() });
    // Without the floor of 1, a thin side would round to nothing: 4000x10 in 100x100 has a height
    // of 0.25, which becomes 1.
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
        std::max(1, int(std::lround(size.height() * scale))));
}

PictureSampler::PictureSampler(QSize source, QSize target)
    : m_target(target)
    , m_across(GridCount(source.width(), target.width()))
    , m_down(GridCount(source.height(), target.height()))
    , m_columns(GridLines(source.width(), target.width(), m_across))
    , m_rowOf(std::size_t(source.height()), -1)
{
    // m_rowOf maps each source row to its grid row, so a caller can ask per source row whether it
    // is needed at all.
    const std::vector<int> rows = GridLines(source.height(), target.height(), m_down);
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_rowOf[std::size_t(rows[i])] = int(i);
    // Zeroed samples are the transparent black of pixels never handed over.
    m_samples.assign(rows.size() * m_columns.size(), 0);
}

qint64 PictureSampler::Bytes(QSize source, QSize target)
{
    const qint64 grid = qint64(target.width()) * GridCount(source.width(), target.width())
        * target.height() * GridCount(source.height(), target.height());
    // Four bytes for each grid sample, result pixel and m_rowOf entry, with columns bounded by the
    // widest grid.
    return 4
        * (grid + qint64(target.width()) * target.height() + source.height()
            + qint64(target.width()) * kMostGrid);
}

QImage PictureSampler::Result() const
{
    QImage image(m_target, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    bool opaque = true;
    const std::size_t stride = m_columns.size();
    const int n = m_across * m_down;
    for (int y = 0; y < m_target.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_target.width(); ++x) {
            quint64 alpha = 0, red = 0, green = 0, blue = 0;
            for (int j = 0; j < m_down; ++j) {
                const QRgb* row
                    = &m_samples[std::size_t(y * m_down + j) * stride + std::size_t(x * m_across)];
                for (int i = 0; i < m_across; ++i) {
                    const quint64 a = qAlpha(row[i]);
                    alpha += a;
                    red += a * qRed(row[i]);
                    green += a * qGreen(row[i]);
                    blue += a * qBlue(row[i]);
                }
            }
            // A grid with no alpha at all has no colour to weigh, so it gives transparent black.
            if (alpha == 0) {
                out[x] = 0;
                opaque = false;
                continue;
            }
            const auto mean = [alpha](quint64 sum) { return int((sum + alpha / 2) / alpha); };
            // Alpha is the plain mean over all n samples, rounded: two samples of alpha 255 and 0
            // give (255 + 1) / 2 = 128.
            const int a = int((alpha + quint64(n) / 2) / quint64(n));
            opaque = opaque && a == 255;
            out[x] = qRgba(mean(red), mean(green), mean(blue), a);
        }
    }
    // The bytes stay as they are; only when every pixel came out at 255 is the result marked as
    // having no alpha.
    if (opaque)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QImage ReducedImage(FIBITMAP* bitmap, QSize target)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap) || target.isEmpty())
        return {};
    const unsigned bits = FreeImage_GetBPP(bitmap);
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    // 16 bits a sample are read by their higher byte, as FreeImage converts them.
    const bool wide = type == FIT_UINT16 || type == FIT_RGB16 || type == FIT_RGBA16;
    const bool standard
        = type == FIT_BITMAP && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
    if (!standard && !wide) {
        // A 32-bit conversion is a standard bitmap, so the recursion ends after one step.
        const FreeImageBitmap converted(FreeImage_ConvertTo32Bits(bitmap));
        return converted ? ReducedImage(converted.get(), target) : QImage();
    }
    const int width = int(FreeImage_GetWidth(bitmap)), height = int(FreeImage_GetHeight(bitmap));
    if (width <= 0 || height <= 0)
        return {};
    // Bounding the target to the picture keeps the sampler's rule that the target is no larger
    // than its source.
    PictureSampler sampler(QSize(width, height), target.boundedTo(QSize(width, height)));
    // Palette pictures with their colour table's alpha; 32-bit ones with their own where the
    // picture is transparent.
    const std::array<QRgb, 256> colours
        = bits <= 8 ? PaletteWithAlpha(bitmap, bits) : std::array<QRgb, 256> {};
    const bool alpha32 = bits == 32 && FreeImage_IsTransparent(bitmap);
    const std::vector<int>& columns = sampler.Columns();
    for (int y = 0; y < height; ++y) {
        const int row = sampler.GridRow(y);
        if (row < 0)
            continue;
        // FreeImage keeps rows bottom-up.
        const BYTE* in = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const unsigned x = unsigned(columns[c]);
            QRgb pixel;
            if (wide) {
                // A pixel takes bits / 16 words: 1 for grey, 3 for RGB, 4 for RGBA.
                const auto* at = reinterpret_cast<const WORD*>(in) + std::size_t(x) * (bits / 16);
                pixel = type == FIT_UINT16 ? qRgb(at[0] >> 8, at[0] >> 8, at[0] >> 8)
                                           : qRgba(at[0] >> 8, at[1] >> 8, at[2] >> 8,
                                               type == FIT_RGBA16 ? at[3] >> 8 : 255);
                sampler.Put(row, int(c), pixel);
                continue;
            }
            switch (bits) {
            case 1:
                // One-bit pixels are packed with the leftmost pixel in the highest bit.
                pixel = colours[(in[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // For four-bit pixels, even x is the high nibble.
                pixel = colours[(x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4];
                break;
            case 8:
                pixel = colours[in[x]];
                break;
            default: {
                const BYTE* at = in + std::size_t(x) * (bits / 8);
                pixel = qRgba(at[FI_RGBA_RED], at[FI_RGBA_GREEN], at[FI_RGBA_BLUE],
                    alpha32 ? at[FI_RGBA_ALPHA] : 255);
            }
            }
            sampler.Put(row, int(c), pixel);
        }
    }
    return sampler.Result();
}
