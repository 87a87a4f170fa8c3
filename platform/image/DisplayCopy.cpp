/*
 * Caches scaled, optionally inverted QImages of FreeImage bitmaps in one process-wide list guarded
 * by g_lock. A lookup matches the bitmap pointer, size, negative flag and an Identity. The
 * Identity holds dimensions, depth, type, pixel pointer and a pixel-hash sample, so a reused
 * address or changed pixels miss. On a miss, the image is scaled outside the lock. Then stale
 * copies of the same bitmap are dropped, the new copy is appended with a fresh tick, and Trim
 * evicts least recently used copies until both limits hold.
 */
#include "platform/image/DisplayCopy.h"

#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// What tells one picture from another that has taken its place at the same address.
struct Identity
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned bits = 0;
    FREE_IMAGE_TYPE type = FIT_UNKNOWN;
    const BYTE* pixels = nullptr;
    quint64 sample = 0;

    bool operator==(const Identity&) const = default;
};

// FNV-1a over a 16 x 16 grid of pixels spread over the picture.
quint64 Sample(FIBITMAP* bitmap)
{
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    // At least one byte per pixel, so 1- and 4-bit pictures sample whole bytes.
    const unsigned bytes = std::max(1u, FreeImage_GetBPP(bitmap) / 8);
    const unsigned line = FreeImage_GetLine(bitmap);
    quint64 hash = 14695981039346656037ull;
    for (unsigned i = 0; i < 16; ++i) {
        // Rows run evenly from the first to the last; at height 100 they are 0, 6, 13, … 99. The
        // quint64 keeps the product from overflowing.
        const BYTE* row = FreeImage_GetScanLine(bitmap, int(quint64(height - 1) * i / 15));
        for (unsigned j = 0; j < 16; ++j) {
            // Clamped to the scanline's last byte, so a column can never index past the row.
            const unsigned at = std::min(unsigned(quint64(width - 1) * j / 15) * bytes, line - 1);
            for (unsigned b = 0; b < bytes && at + b < line; ++b)
                hash = (hash ^ row[at + b]) * 1099511628211ull;
        }
    }
    return hash;
}

Identity IdentityOf(FIBITMAP* bitmap)
{
    Identity id { FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap), FreeImage_GetBPP(bitmap),
        FreeImage_GetImageType(bitmap), FreeImage_GetBits(bitmap), 0 };
    // Sample is skipped for an empty picture, where height - 1 and width - 1 would wrap around.
    if (id.pixels && id.width > 0 && id.height > 0)
        id.sample = Sample(bitmap);
    return id;
}

struct Copy
{
    FIBITMAP* bitmap;
    Identity identity;
    QSize size;
    bool negative;
    QImage image;
    quint64 lastUse;
};

// A few panes' worth: the oldest copies go first.
constexpr size_t kMostCopies = 24;
// 96 MiB of image data across all copies.
constexpr qsizetype kMostBytes = 96 * 1024 * 1024;

std::mutex g_lock;
std::vector<Copy> g_copies; // under g_lock
// Each use takes the next tick, so a larger lastUse means more recently used.
quint64 g_tick = 0; // under g_lock

void Trim()
{
    qsizetype bytes = 0;
    for (const Copy& copy : g_copies)
        bytes += copy.image.sizeInBytes();
    // The byte total is summed once and lowered per eviction. A single copy over the byte limit is
    // evicted too, but the caller still receives the image.
    while (!g_copies.empty() && (g_copies.size() > kMostCopies || bytes > kMostBytes)) {
        const auto oldest = std::min_element(g_copies.begin(), g_copies.end(),
            [](const Copy& a, const Copy& b) { return a.lastUse < b.lastUse; });
        bytes -= oldest->image.sizeInBytes();
        g_copies.erase(oldest);
    }
}

} // namespace

QImage DisplayCopy(FIBITMAP* bitmap, QSize size, bool negative)
{
    if (!bitmap || size.isEmpty())
        return {};
    const Identity identity = IdentityOf(bitmap);
    {
        std::lock_guard guard(g_lock);
        for (Copy& copy : g_copies) {
            if (copy.bitmap == bitmap && copy.size == size && copy.negative == negative
                && copy.identity == identity) {
                copy.lastUse = ++g_tick;
                return copy.image;
            }
        }
    }
    // Made outside the lock: scaling a big picture takes a while.
    QImage image = ToQImageScaled(bitmap, size);
    if (negative)
        image.invertPixels();
    std::lock_guard guard(g_lock);
    // Drops copies of this bitmap whose Identity changed (the picture was replaced) and any equal
    // entry. Other sizes of an unchanged picture stay.
    std::erase_if(g_copies, [&](const Copy& copy) {
        return copy.bitmap == bitmap
            && (copy.identity != identity || (copy.size == size && copy.negative == negative));
    });
    g_copies.push_back({ bitmap, identity, size, negative, image, ++g_tick });
    Trim();
    return image;
}

void ForgetDisplayCopies(FIBITMAP* bitmap)
{
    std::lock_guard guard(g_lock);
    std::erase_if(g_copies, [bitmap](const Copy& copy) { return copy.bitmap == bitmap; });
}
