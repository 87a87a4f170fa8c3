/*
 * Tests PlaySound on generated WAV files and through a replaceable player: Wave writes a 44-byte
 * header and silent samples, each case pairs a path and SND flags with whether playback starts,
 * and SetSoundPlayer swaps in a capturing callback and later clears it.
 */
#include "platform/shell/PlaySound.h"

#include "support/TempFolder.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A RIFF WAVE file of 16-bit mono PCM at 22050 Hz holding the samples given.
QByteArray Wave(int samples, int declaredDataSize = -1)
{
    const int dataSize = samples * 2;
    QByteArray bytes;
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes.append("RIFF");
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the fmt chunk and 8 for the data
    // header, so 220 samples give 36 + 440 = 476.
    u32(36 + dataSize);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // The byte rate is 22050 Hz times 2 bytes per 16-bit mono sample, and the block align that
    // follows is 2.
    u32(44100);
    u16(2);
    u16(16);
    bytes.append("data");
    // A declaredDataSize larger than the bytes actually written, such as 0x7FFFFFF0 below, gives a
    // data chunk whose stated length runs past the end of the file.
    u32(declaredDataSize < 0 ? dataSize : declaredDataSize);
    bytes.append(QByteArray(dataSize, '\0'));
    return bytes;
}

TEST(PlaySound, FailsSilentlyWithoutASoundToPlay)
{
    TempFolder folder;
    const QString silent = folder.Write(QStringLiteral("silent.wav"), Wave(220));
    const QString open = folder.Write(QStringLiteral("open.wav"), Wave(220, 0x7FFFFFF0));
    const QString text = folder.Write(QStringLiteral("text.wav"), "not a sound");
    struct Case
    {
        QString path;
        unsigned flags;
        bool started;
    };
    const Case cases[] = {
        { silent, SND_FILENAME | SND_SYNC | SND_NODEFAULT, true },
        { silent, SND_FILENAME | SND_ASYNC | SND_NODEFAULT, true },
        { open, SND_FILENAME | SND_SYNC, true }, // a data size left open plays what is there
        { text, SND_FILENAME | SND_ASYNC, false },
        { folder.File(QStringLiteral("missing.wav")), SND_FILENAME | SND_ASYNC, false },
        { QString(), SND_FILENAME | SND_ASYNC, false },
    };
    // Whether a device is there or not, nothing hangs and nothing is reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(PlaySound(c.path, c.flags), c.started);
    }
}

TEST(PlaySound, TestsHearThroughTheirOwnPlayer)
{
    QString heard;
    unsigned flags = 0;
    SetSoundPlayer([&](const QString& path, unsigned f) {
        heard = path;
        flags = f;
        return true;
    });
    EXPECT_TRUE(PlaySound(QStringLiteral("/x/shot.wav"), SND_FILENAME | SND_ASYNC));
    EXPECT_EQ(heard, QStringLiteral("/x/shot.wav"));
    EXPECT_EQ(flags, SND_FILENAME | SND_ASYNC);
    SetSoundPlayer(nullptr);
    EXPECT_FALSE(PlaySound(QStringLiteral("/x/shot.wav"), SND_FILENAME | SND_ASYNC));
}

} // namespace
