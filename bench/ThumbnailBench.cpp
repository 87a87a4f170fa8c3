// Thumbnail list costs on a folder of 100 camera-sized JPEG pictures (3264 x 2448, made here in
// a temporary folder): the first fill of a 120 x 90 thumbnail list, which decodes every picture
// at reduced size on all cores; a second fill, which the cache serves; and, for comparison, a
// plain full decode of each picture with FreeImage followed by a rescale to the thumbnail size,
// one after the other. The first fill also reports the CPU time of all its threads, since on a
// shared machine its wall time depends on how many cores are free.
//
// BombFolder makes the thumbnails of a folder of small files that decode to huge pictures (eight
// PNG files of 150 megapixels of zeros under ".jpg" names, eight progressive JPEG files claiming
// 144 megapixels) and reports the process's peak memory; run it alone
// (--benchmark_filter=BombFolder) for that peak to be its own.
#include "core/ThumbnailList.h"
#include "core/Thumbnails.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <FreeImage.h>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <zlib.h>

namespace {

constexpr int kPictures = 100;
constexpr int kWidth = 3264;
constexpr int kHeight = 2448;

// An eye-like picture: a dark pupil, a textured iris, a pale surround and the sensor noise of
// a camera, so the files compress as real close-ups do rather than as flat colour (about
// 4 MB each at the highest quality, as the program saves captured pictures).
void WritePicture(const QString& path, unsigned seed)
{
    FreeImageBitmap bitmap(FreeImage_Allocate(kWidth, kHeight, 24));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-2, 2);
    const double cx = kWidth / 2.0 + int(seed % 40), cy = kHeight / 2.0;
    for (int y = 0; y < kHeight; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), y);
        for (int x = 0; x < kWidth; ++x, line += 3) {
            const double dx = x - cx, dy = y - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double fibres = 0.5 + 0.5 * std::sin(std::atan2(dy, dx) * 90 + r / 9);
            int red, green, blue;
            if (r < 260) {
                red = green = blue = 18;
            } else if (r < 900) {
                red = int(70 + 60 * fibres);
                green = int(90 + 50 * fibres);
                blue = int(60 + 40 * fibres);
            } else {
                red = 225 - int(r / 60);
                green = 205 - int(r / 60);
                blue = 200 - int(r / 60);
            }
            line[FI_RGBA_RED] = BYTE(std::clamp(red + noise(random), 0, 255));
            line[FI_RGBA_GREEN] = BYTE(std::clamp(green + noise(random), 0, 255));
            line[FI_RGBA_BLUE] = BYTE(std::clamp(blue + noise(random), 0, 255));
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap.get(), QFile::encodeName(path).constData(), JPEG_QUALITYSUPERB);
}

class PictureFolder
{
public:
    PictureFolder()
    {
        InitialiseFreeImage();
        m_folder = m_dir.path() + QLatin1Char('/');
        for (int i = 0; i < kPictures; ++i)
            m_names << QStringLiteral("right20250101%1.jpg").arg(100000 + i);
        std::atomic<int> next { 0 };
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
            workers.emplace_back([&] {
                for (int i = next++; i < kPictures; i = next++)
                    WritePicture(m_folder + m_names[i], unsigned(i));
            });
    }

    const QString& Folder() const { return m_folder; }
    const QStringList& Names() const { return m_names; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QStringList m_names;
};

const PictureFolder& Pictures()
{
    static const PictureFolder pictures;
    return pictures;
}

struct ThumbnailList
{
    ThumbnailList()
    {
        images.Create(120, 90, ILC_COLOR24, 0, 1);
        list.SetImageList(&images, LVSIL_NORMAL);
    }
    void Fill()
    {
        FillThumbnailList(Pictures().Folder(), Pictures().Names(), list, images, 50, 120, 90, 0,
            ThumbnailDirection::Row);
    }
    CListCtrl list;
    CImageList images;
};

// CPU seconds of every thread of the process so far.
double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void FirstFill(benchmark::State& state)
{
    Pictures();
    ThumbnailList thumbnails;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearThumbnailCache();
        const double before = ProcessCpuSeconds();
        state.ResumeTiming();
        thumbnails.Fill();
        state.PauseTiming();
        cpu += ProcessCpuSeconds() - before;
        state.ResumeTiming();
    }
    state.counters["items"] = thumbnails.list.GetItemCount();
    // The work of all cores together: on an idle machine the fill takes about this divided by
    // the number of cores.
    state.counters["cpu_s_all_threads"] = cpu / double(state.iterations());
    qint64 bytes = 0;
    for (const QString& name : Pictures().Names())
        bytes += QFileInfo(Pictures().Folder() + name).size();
    state.counters["MB_per_file"] = double(bytes) / kPictures / 1e6;
}
BENCHMARK(FirstFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void CachedFill(benchmark::State& state)
{
    Pictures();
    ThumbnailList thumbnails;
    ClearThumbnailCache();
    thumbnails.Fill();
    for (auto _ : state)
        thumbnails.Fill();
    state.counters["items"] = thumbnails.list.GetItemCount();
}
BENCHMARK(CachedFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void CachedThumbnailsOnly(benchmark::State& state)
{
    QStringList paths;
    for (const QString& name : Pictures().Names())
        paths << Pictures().Folder() + name;
    MakeThumbnails(paths, 120, 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeThumbnails(paths, 120, 90));
}
BENCHMARK(CachedThumbnailsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void PlainFullDecode(benchmark::State& state)
{
    const PictureFolder& pictures = Pictures();
    for (auto _ : state) {
        for (const QString& name : pictures.Names()) {
            const QByteArray path = QFile::encodeName(pictures.Folder() + name);
            FreeImageBitmap picture(FreeImage_Load(FIF_JPEG, path.constData(), 0));
            FreeImageBitmap thumbnail(FreeImage_Rescale(picture.get(), 120, 90, FILTER_BICUBIC));
            benchmark::DoNotOptimize(thumbnail.get());
        }
    }
}
BENCHMARK(PlainFullDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A PNG picture of width x height black pixels: a few hundred kilobytes that decode to 3 bytes a
// pixel.
QByteArray PngOfZeros(int width, int height)
{
    const auto big = [](quint32 v) {
        QByteArray bytes(4, '\0');
        for (int k = 0; k < 4; ++k)
            bytes[k] = char(v >> (24 - 8 * k));
        return bytes;
    };
    const auto chunk = [&](QByteArray& png, const char* kind, const QByteArray& data) {
        const QByteArray body = QByteArray(kind, 4) + data;
        const auto crc
            = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
        png += big(quint32(data.size())) + body + big(quint32(crc));
    };
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header = big(quint32(width)) + big(quint32(height));
    header += QByteArray("\x08\x02\0\0\0", 5); // 8 bits a sample, RGB
    chunk(png, "IHDR", header);
    z_stream z {};
    deflateInit(&z, 9);
    const QByteArray row(1 + 3 * width, '\0'); // the filter byte, then the samples
    QByteArray data(1 << 20, '\0'), idat;
    for (int y = 0; y < height; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(data.data());
            z.avail_out = uInt(data.size());
            deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
            idat.append(data.constData(), data.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

// A small progressive JPEG picture whose frame header claims width x height.
QByteArray ProgressiveJpegClaiming(int width, int height)
{
    FreeImageBitmap bitmap(FreeImage_Allocate(64, 64, 24));
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), memory, 75 | JPEG_PROGRESSIVE);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    QByteArray jpeg(reinterpret_cast<const char*>(data), qsizetype(size));
    FreeImage_CloseMemory(memory);
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        if (quint8(jpeg[at + 1]) == 0xC2) {
            jpeg[at + 5] = char(height >> 8);
            jpeg[at + 6] = char(height);
            jpeg[at + 7] = char(width >> 8);
            jpeg[at + 8] = char(width);
            break;
        }
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    return jpeg;
}

void BombFolder(benchmark::State& state)
{
    InitialiseFreeImage();
    QTemporaryDir dir;
    const QByteArray png = PngOfZeros(12247, 12247);
    const QByteArray jpeg = ProgressiveJpegClaiming(12000, 12000);
    QStringList paths;
    for (int i = 0; i < 8; ++i) {
        for (const auto& [name, bytes] : { std::pair { "png", png }, std::pair { "jpeg", jpeg } }) {
            paths << dir.path() + QStringLiteral("/%1%2.jpg").arg(QLatin1String(name)).arg(i);
            QFile file(paths.back());
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
    }
    for (auto _ : state) {
        ClearThumbnailCache();
        benchmark::DoNotOptimize(MakeThumbnails(paths, 120, 90));
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
    state.counters["png_KB"] = double(png.size()) / 1024;
}
BENCHMARK(BombFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
