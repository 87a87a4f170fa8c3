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
#include "BenchPictures.h"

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
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <zlib.h>

namespace {

constexpr int kPictures = 100;
constexpr int kWidth = 3264;
constexpr int kHeight = 2448;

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
                    FreeImage_Save(FIF_JPEG, EyePicture(kWidth, kHeight, unsigned(i)).get(),
                        QFile::encodeName(m_folder + m_names[i]).constData(), JPEG_QUALITYSUPERB);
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

void BombFolder(benchmark::State& state)
{
    InitialiseFreeImage();
    QTemporaryDir dir;
    const QByteArray png = PngOfZeros(12247, 12247);
    const QByteArray jpeg = JpegClaiming(12000, 12000, true);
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
