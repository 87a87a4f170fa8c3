// libFuzzer harness of the opening of picture files: each input is written to a file and opened
// as the program's places open pictures, by content among every format some place takes (JPEG,
// PNG, BMP), whole or, for a JPEG, reduced as the thumbnails decode it. Built by
// tools/fuzz/build.sh, never by the project's build.
#include "platform/image/PictureFile.h"
#include "tools/fuzz/ScratchFile.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteScratchFile("picture", data, size);
    constexpr PictureFormats kEvery = kJpegPicture | kPngPicture | kBmpPicture;
    // Pictures that a few bytes make large are decoded only as far as their headers: filling
    // megapixels of nothing finds nothing, and under the sanitizer takes the time of thousands
    // of small inputs.
    const QSize header = PictureHeaderSize(path, kEvery);
    if (qint64(header.width()) * header.height() > 4'000'000)
        return 0;
    // The last byte picks a whole or a reduced decode, so both are reached from any seed.
    const int fitSide = size > 0 && (data[size - 1] & 1) ? 120 : 0;
    OpenPicture(path, kEvery, fitSide);
    return 0;
}
