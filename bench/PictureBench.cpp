// Drawing a 12-megapixel picture fitted into a 640 x 480 pane: the old way converted the whole
// picture at every paint; now the first paint makes a copy of the pane's size and later paints
// draw that copy.
#include "core/PictureHelpers.h"
#include "platform/image/DisplayCopy.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <QImage>
#include <QPainter>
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

} // namespace

BENCHMARK_MAIN();
