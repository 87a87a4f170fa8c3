/*
 * Plays a short RIFF WAVE sound through ALSA's default device, or passes the request to a player
 * installed with SetSoundPlayer. ReadWave walks the file's chunks to find the PCM format and the
 * sample data, and checks them against a narrow range of channels, rates and sample sizes. Play
 * opens the device, writes every whole frame and drains it, either on the calling thread or on a
 * detached thread that owns its own copy of the sound.
 */
#include "platform/shell/PlaySound.h"

#include <QFile>

#include <alsa/asoundlib.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace {

struct Wave
{
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    QByteArray samples;
};

quint32 U32(const char* p)
{
    // The top byte is widened to quint32 before the shift of 24, so a byte of 0x80 or more cannot
    // overflow an int.
    return static_cast<quint8>(p[0]) | static_cast<quint8>(p[1]) << 8
        | static_cast<quint8>(p[2]) << 16 | static_cast<quint32>(static_cast<quint8>(p[3])) << 24;
}

quint16 U16(const char* p)
{
    return static_cast<quint16>(static_cast<quint8>(p[0]) | static_cast<quint8>(p[1]) << 8);
}

// A RIFF WAVE file of 8- or 16-bit PCM; false for anything else.
bool ReadWave(const QString& path, Wave& wave)
{
    QFile file(path);
    // Sounds are short: a file of more than a few megabytes is no shutter sound.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        quint32 size = U32(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // at + 8 is within the file here, so this difference is never negative.
        const auto available = static_cast<quint32>(bytes.size() - body);
        if (size > available) {
            // Some writers leave the size of a last data chunk open; what is there is played.
            if (id != "data")
                return false;
            size = available;
        }
        // The format fields are read little-endian at offsets 0 (format tag), 2 (channels), 4
        // (rate) and 14 (bits per sample). A data chunk that comes before any fmt chunk is passed
        // over.
        if (id == "fmt " && size >= 16) {
            const char* p = bytes.constData() + body;
            if (U16(p) != 1) // PCM only
                return false;
            wave.channels = U16(p + 2);
            wave.rate = U32(p + 4);
            wave.bits = U16(p + 14);
            format = true;
        } else if (id == "data" && format) {
            wave.samples = bytes.mid(body, size);
            return wave.channels >= 1 && wave.channels <= 2 && wave.rate >= 8000
                && wave.rate <= 192000 && (wave.bits == 8 || wave.bits == 16);
        }
        // Chunks are padded to an even size, so an odd chunk is followed by one pad byte.
        at = body + size + (size & 1);
    }
    return false;
}

void Play(const Wave& wave)
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return;
    const snd_pcm_format_t format = wave.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    // Asks for resampling in ALSA where needed and a latency of 200000 microseconds.
    if (snd_pcm_set_params(
            pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, wave.channels, wave.rate, 1, 200000)
        == 0) {
        // Example: stereo 16-bit gives 4 bytes a frame; a trailing partial frame is dropped by the
        // division below.
        const snd_pcm_uframes_t frameBytes = wave.channels * wave.bits / 8;
        const char* data = wave.samples.constData();
        snd_pcm_uframes_t left = static_cast<snd_pcm_uframes_t>(wave.samples.size()) / frameBytes;
        while (left > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, left);
            // A successful recover returns 0, so the loop writes the same frames again.
            if (written < 0)
                written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
            if (written < 0)
                break;
            data += static_cast<std::size_t>(written) * frameBytes;
            left -= static_cast<snd_pcm_uframes_t>(written);
        }
        snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
}

// ALSA reports a missing device on standard error; a program without audio says nothing.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) { }

std::mutex g_playerMutex;
SoundPlayer g_player;

} // namespace

void SetSoundPlayer(SoundPlayer player)
{
    const std::lock_guard<std::mutex> lock(g_playerMutex);
    g_player = std::move(player);
}

bool PlaySound(const QString& path, unsigned flags)
{
    {
        // An installed player is called with the mutex held and takes the place of ALSA entirely.
        const std::lock_guard<std::mutex> lock(g_playerMutex);
        if (g_player)
            return g_player(path, flags);
    }
    if (!(flags & SND_FILENAME) || path.isEmpty())
        return false;
    Wave wave;
    if (!ReadWave(path, wave))
        return false;
    // A function-local static runs its initializer once, even with several threads calling.
    static const bool quiet = [] {
        snd_lib_error_set_handler(QuietAlsaError);
        return true;
    }();
    (void)quiet;
    if (flags & SND_ASYNC)
        std::thread([wave = std::move(wave)] { Play(wave); }).detach();
    else
        Play(wave);
    // True once the file has been read and playback started; a device that fails to open is not
    // reported.
    return true;
}
