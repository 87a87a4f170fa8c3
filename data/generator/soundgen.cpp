// Writes the shutter sound, Data/shot.wav: two short clicks of a camera shutter, synthesised
// from decaying noise and a low thump, as 16-bit mono PCM at 22050 Hz.
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 0.18;
constexpr double kPi = 3.14159265358979323846;

std::vector<std::int16_t> Synthesise()
{
    struct Click
    {
        double at; // seconds
        double loudness; // 0..1
        double pitch; // of the thump, Hz
    };
    // The blades open, then close a little later and softer.
    const Click clicks[] = { { 0.004, 1.0, 150.0 }, { 0.062, 0.72, 120.0 } };
    std::uint32_t seed = 0x2545F491u; // fixed: the same file on every build
    double previous = 0.0;
    const int count = static_cast<int>(kRate * kSeconds);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise
            = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        // A first difference takes the rumble out of the noise: a dry, bright tick.
        const double bright = noise - 0.65 * previous;
        previous = noise;
        double value = 0.0;
        for (const Click& click : clicks) {
            const double dt = t - click.at;
            if (dt < 0.0)
                continue;
            const double tick = bright * std::exp(-dt * 110.0);
            const double thump = std::sin(2.0 * kPi * click.pitch * dt) * std::exp(-dt * 55.0);
            value += click.loudness * (0.55 * tick + 0.45 * thump);
        }
        // A few milliseconds of fade at the end, so the sound stops without a click of its own.
        const double tail = std::min(1.0, (kSeconds - t) / 0.01);
        samples[static_cast<std::size_t>(i)]
            = static_cast<std::int16_t>(std::clamp(value * tail * 0.7, -1.0, 1.0) * 32000.0);
    }
    return samples;
}

QByteArray WaveFile(const std::vector<std::int16_t>& samples)
{
    QByteArray bytes;
    const auto u32 = [&](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto u16 = [&](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    bytes.append("RIFF", 4);
    u32(36 + dataSize);
    bytes.append("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    bytes.append("data", 4);
    u32(dataSize);
    for (std::int16_t s : samples)
        u16(static_cast<std::uint16_t>(s));
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qelovan-soundgen FILE.wav\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WaveFile(Synthesise())) < 0
        || !file.commit()) {
        std::fprintf(stderr, "qelovan-soundgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
