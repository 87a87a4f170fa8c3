// One camera frame through the whole preview pipeline (conversion to 24-bit bottom-up pixels,
// white-reference gain, alignment circle and cross) beside libv4lconvert's bare conversion of
// the same frame, for YUYV and Motion-JPEG at 1280 x 720 and 1920 x 1080; and the time from a
// frame's arrival to its paint in the preview window.
//
//   build/bench/bench_FramePipelineBench [--benchmark_filter=...]
#include "capture/CSampleGrabberCB.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/video/CaptureGraph.h"
#include "platform/video/FakeVideo.h"
#include "platform/video/FrameConverter.h"
#include "platform/video/VideoWindow.h"

#include <FreeImage.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A scene with the detail of a real picture (gradients, rings, fine lines and sensor noise), so
// that JPEG frames cost what a camera's cost to decode.
QImage Scene(int w, int h)
{
    QImage scene(w, h, QImage::Format_RGB888);
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient skin(0, 0, w, h);
    skin.setColorAt(0, QColor(214, 176, 150));
    skin.setColorAt(1, QColor(160, 116, 96));
    painter.fillRect(scene.rect(), skin);
    QRadialGradient iris(QPointF(w / 2.0, h / 2.0), h * 0.35);
    iris.setColorAt(0, QColor(40, 30, 20));
    iris.setColorAt(0.3, QColor(110, 80, 40));
    iris.setColorAt(1, QColor(60, 90, 110));
    painter.setBrush(iris);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(w / 2.0, h / 2.0), h * 0.35, h * 0.35);
    painter.setPen(QPen(QColor(30, 20, 10, 90), 1));
    for (int a = 0; a < 720; ++a) {
        painter.save();
        painter.translate(w / 2.0, h / 2.0);
        painter.rotate(a * 0.5);
        painter.drawLine(QPointF(h * 0.08, 0), QPointF(h * 0.35, 0));
        painter.restore();
    }
    painter.end();
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        uchar* line = scene.scanLine(y);
        for (int x = 0; x < w * 3; ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = static_cast<uchar>(
                std::clamp(line[x] + static_cast<int>(seed >> 29) - 4, 0, 255));
        }
    }
    return scene;
}

std::vector<unsigned char> Yuyv(const QImage& scene)
{
    std::vector<unsigned char> frame(static_cast<std::size_t>(scene.width()) * scene.height() * 2);
    std::size_t at = 0;
    for (int y = 0; y < scene.height(); ++y) {
        const uchar* p = scene.constScanLine(y);
        for (int x = 0; x < scene.width(); x += 2, p += 6) {
            const auto luma
                = [](const uchar* q) { return (77 * q[0] + 150 * q[1] + 29 * q[2]) >> 8; };
            const int r = p[0], g = p[1], b = p[2];
            frame[at++] = static_cast<unsigned char>(luma(p));
            frame[at++] = static_cast<unsigned char>(
                std::clamp(((-43 * r - 85 * g + 128 * b) >> 8) + 128, 0, 255));
            frame[at++] = static_cast<unsigned char>(luma(p + 3));
            frame[at++] = static_cast<unsigned char>(
                std::clamp(((128 * r - 107 * g - 21 * b) >> 8) + 128, 0, 255));
        }
    }
    return frame;
}

// The scene as a camera's Motion-JPEG frame: 4:2:2 at a camera's quality, without Huffman tables.
std::vector<unsigned char> Mjpeg(const QImage& scene)
{
    InitialiseFreeImage();
    FreeImageBitmap bitmap(FreeImage_Allocate(scene.width(), scene.height(), 24));
    for (int y = 0; y < scene.height(); ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), scene.height() - 1 - y);
        const uchar* p = scene.constScanLine(y);
        for (int x = 0; x < scene.width(); ++x) {
            line[x * 3 + FI_RGBA_RED] = p[x * 3];
            line[x * 3 + FI_RGBA_GREEN] = p[x * 3 + 1];
            line[x * 3 + FI_RGBA_BLUE] = p[x * 3 + 2];
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_JPEG, bitmap.get(), memory, 85 | JPEG_SUBSAMPLING_422);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    std::vector<unsigned char> jpeg(data, data + size);
    FreeImage_CloseMemory(memory);
    // Without its Huffman tables, as a USB camera sends it.
    std::vector<unsigned char> bare(jpeg.begin(), jpeg.begin() + 2);
    std::size_t at = 2;
    while (at + 3 < jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (jpeg[at + 1] != 0xC4)
            bare.insert(bare.end(), jpeg.begin() + at, jpeg.begin() + at + 2 + length);
        at += 2 + length;
    }
    bare.insert(bare.end(), jpeg.begin() + at, jpeg.end());
    return bare;
}

struct Input
{
    FrameFormat format;
    std::vector<unsigned char> frame;
};

const Input& Frame(std::uint32_t pixelFormat, int w, int h)
{
    static std::map<std::tuple<std::uint32_t, int, int>, Input> frames;
    const auto key = std::make_tuple(pixelFormat, w, h);
    auto found = frames.find(key);
    if (found == frames.end()) {
        const QImage scene = Scene(w, h);
        Input input;
        input.format = { pixelFormat, w, h, pixelFormat == PixelFormat::Yuyv ? w * 2 : 0, 0 };
        input.frame = pixelFormat == PixelFormat::Yuyv ? Yuyv(scene) : Mjpeg(scene);
        found = frames.emplace(key, std::move(input)).first;
    }
    return found->second;
}

// The whole preview pipeline for one frame: conversion to 24-bit bottom-up pixels, then what the
// preview grabber does to a frame it shows (gain, circle and cross).
struct PipelineRun
{
    PipelineRun(int w, int h)
    {
        grabber.m_nWidth = w;
        grabber.m_nHeight = h;
        grabber.m_bGainPerFrame = true;
        grabber.m_fRedReference = 145.0f;
        grabber.m_fGreenReference = 221.0f;
        grabber.m_fBlueReference = 270.0f;
        grabber.m_bCircleOverlay = true;
        grabber.m_bCrossOverlay = true;
    }
    bool operator()(const Input& input)
    {
        if (!converter.ToBgrBottomUp(input.format, input.frame.data(), input.frame.size(), out))
            return false;
        grabber.BufferCB(0, out.data(), static_cast<long>(out.size()));
        return true;
    }
    FrameConverter converter;
    CSampleGrabberCB grabber;
    std::vector<unsigned char> out;
};

// The bare conversion and the pipeline of the same frame, one after the other in each
// iteration, so that both see the same load on a shared machine; the counters give both times
// and their ratio.
void PipelineBesideBare(benchmark::State& state, std::uint32_t pixelFormat)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const Input& input = Frame(pixelFormat, w, h);
    FrameConverter bare;
    std::vector<unsigned char> bareOut;
    PipelineRun pipeline(w, h);
    // libv4lconvert's decoder takes the frame as the camera sends it.
    if (!bare.ToBgrTopDown(input.format, input.frame.data(), input.frame.size(), bareOut)
        || !pipeline(input)) {
        state.SkipWithError("the conversion failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration bareTime {};
    Clock::duration pipelineTime {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare.ToBgrTopDown(input.format, input.frame.data(), input.frame.size(), bareOut);
        benchmark::DoNotOptimize(bareOut.data());
        const auto t1 = Clock::now();
        pipeline(input);
        benchmark::DoNotOptimize(pipeline.out.data());
        const auto t2 = Clock::now();
        bareTime += t1 - t0;
        pipelineTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / n;
    const double pipelineMs = std::chrono::duration<double, std::milli>(pipelineTime).count() / n;
    state.counters["bare_ms"] = bareMs;
    state.counters["pipeline_ms"] = pipelineMs;
    state.counters["ratio"] = pipelineMs / bareMs;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({ 1280, 720 })->Args({ 1920, 1080 })->Unit(benchmark::kMillisecond)->MinTime(3.0);
}

BENCHMARK_CAPTURE(PipelineBesideBare, YUYV, PixelFormat::Yuyv)->Apply(Sizes);
BENCHMARK_CAPTURE(PipelineBesideBare, MJPEG, PixelFormat::Mjpeg)->Apply(Sizes);

struct CountingGrabber : ISampleGrabberCB
{
    HRESULT BufferCB(double, unsigned char*, long) override { return S_OK; }
};

// From a frame's arrival from the camera to its paint in the preview window: a scripted camera
// streams 1080p Motion-JPEG at 30 frames a second into a shown window.
void ArrivalToPaint(benchmark::State& state)
{
    FakeVideoBackend backend;
    FakeCameraSpec spec;
    spec.caps = { { PixelFormat::Mjpeg, 1920, 1080 } };
    spec.frameIntervalMs = 33;
    spec.jpegWithoutHuffmanTables = true;
    backend.PlugIn(spec);
    CaptureGraph graph;
    graph.AddCamera(backend.Open(backend.Enumerate().front()), QStringLiteral("Camera"));
    CountingGrabber grabber;
    graph.RenderPreview(&grabber);
    QWidget owner;
    owner.resize(640, 480);
    graph.Window()->PutOwner(&owner);
    graph.Window()->SetWindowPosition(0, 0, 640, 480);
    graph.Window()->PutVisible(true);
    owner.show();
    graph.Run();
    for (auto _ : state) {
        const int painted = graph.Window()->PaintedFrames();
        QElapsedTimer waited;
        waited.start();
        while (graph.Window()->PaintedFrames() == painted && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(
            std::chrono::duration<double>(graph.Window()->LastLatency()).count());
    }
    graph.Stop();
}
BENCHMARK(ArrivalToPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
