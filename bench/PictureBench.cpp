// Drawing a 12-megapixel picture fitted into a 640 x 480 pane: the old way converted the whole
// picture at every paint; now the first paint makes a copy of the pane's size and later paints
// draw that copy.
//
// Opening a camera still (a 2592 x 1944 JPEG at the program's quality) with LoadImageIfAny, as
// the pages and the import do, beside a plain FreeImage_Load of the same file: what the checks
// made before decoding cost.
#include "core/PictureHelpers.h"
#include "platform/image/DisplayCopy.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

FIBITMAP* Picture()
{
    static FreeImageBitmap picture = [] {
        FreeImageBitmap bitmap(FreeImage_Allocate(4000, 3000, 24));
        for (unsigned y = 0; y < 3000; ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap.get(), int(y));
            for (unsigned x = 0; x < 4000 * 3; ++x)
                row[x] = BYTE(x * 7 + y * 13);
        }
        return bitmap;
    }();
    return picture.get();
}

void Draw(benchmark::State& state, bool forget)
{
    FIBITMAP* picture = Picture();
    QImage pane(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        if (forget)
            ForgetDisplayCopies(picture);
        QPainter painter(&pane);
        DrawImageFitted(pane.rect(), painter, picture, false, 0);
    }
}

void BM_WholeConversion(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ToQImage(Picture()));
}
BENCHMARK(BM_WholeConversion)->Unit(benchmark::kMillisecond);

void BM_DrawFittedFirstPaint(benchmark::State& state)
{
    Draw(state, true);
}
BENCHMARK(BM_DrawFittedFirstPaint)->Unit(benchmark::kMillisecond);

void BM_DrawFittedRepaint(benchmark::State& state)
{
    Draw(state, false);
}
BENCHMARK(BM_DrawFittedRepaint)->Unit(benchmark::kMillisecond);

// A camera still with the texture of a close-up, so it compresses as real ones do.
const QString& StillFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("still.jpg"));
        FreeImageBitmap bitmap(FreeImage_Allocate(2592, 1944, 24));
        for (unsigned y = 0; y < 1944; ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap.get(), int(y));
            for (unsigned x = 0; x < 2592 * 3; ++x)
                row[x] = BYTE((x * 7 + y * 13) ^ (x * y >> 5));
        }
        FreeImage_Save(
            FIF_JPEG, bitmap.get(), QFile::encodeName(file).constData(), JPEG_QUALITYSUPERB);
        return file;
    }();
    return path;
}

void BM_PlainStillLoad(benchmark::State& state)
{
    InitialiseFreeImage();
    const QByteArray name = QFile::encodeName(StillFile());
    for (auto _ : state) {
        FreeImageBitmap picture(FreeImage_Load(FIF_JPEG, name.constData(), 0));
        benchmark::DoNotOptimize(picture.get());
    }
}
BENCHMARK(BM_PlainStillLoad)->Unit(benchmark::kMillisecond);

void BM_LoadImageIfAnyStill(benchmark::State& state)
{
    const QString path = StillFile();
    for (auto _ : state) {
        bool loaded = false;
        FreeImageBitmap picture = LoadImageIfAny(path, loaded);
        benchmark::DoNotOptimize(picture.get());
    }
}
BENCHMARK(BM_LoadImageIfAnyStill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
