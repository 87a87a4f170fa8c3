/*
 * Runs the sound generator and reads its file back as a WAV: the 44-byte header must give mono
 * 16-bit PCM at 22050 samples a second and a data size matching the file, the sound must last
 * between 0.05 and 0.5 seconds with a bounded peak, and a second run must write the same bytes.
 */
#include "support/TempFolder.h"

#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TEST(Soundgen, ShutterSoundIsAShortAudibleWaveFile)
{
    TempFolder target;
    const QString path = target.File(QStringLiteral("Data/shot.wav"));
    QProcess generator;
    generator.start(QStringLiteral(QELOVAN_SOUNDGEN), { path });
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0);

    const QByteArray wave = TempFolder::Read(path);
    ASSERT_GE(wave.size(), 44);
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wave.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wave.constData() + at); };
    EXPECT_EQ(u16(20), 1); // PCM
    EXPECT_EQ(u16(22), 1); // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wave.mid(36, 4), QByteArray("data"));
    const quint32 data = u32(40);
    EXPECT_EQ(static_cast<qsizetype>(data) + 44, wave.size());
    // Two bytes per mono 16-bit sample: 4410 data bytes give 2205 samples, 0.1 seconds.
    const double seconds = data / 2.0 / 22050.0;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 0.5);
    // Loud enough to hear, never clipped, and silent at its end.
    int peak = 0;
    // Each sample starts at an even offset from 44, and the bound skips a last odd byte. A
    // full-scale sample of either sign fails the upper check, since the absolute value of -32768
    // is 32768.
    for (qsizetype at = 44; at + 1 < wave.size(); at += 2)
        peak = std::max(
            peak, std::abs(static_cast<int>(qFromLittleEndian<qint16>(wave.constData() + at))));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767);
    EXPECT_LT(
        std::abs(static_cast<int>(qFromLittleEndian<qint16>(wave.constData() + wave.size() - 2))),
        200);
    // The same file on every build.
    const QString again = target.File(QStringLiteral("again.wav"));
    generator.start(QStringLiteral(QELOVAN_SOUNDGEN), { again });
    ASSERT_TRUE(generator.waitForFinished(30000));
    EXPECT_EQ(TempFolder::Read(again), wave);
}

} // namespace
