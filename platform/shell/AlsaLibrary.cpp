// ALSA, opened at the first sound rather than at the program's start. These are the functions
// the player calls, each passed on to the opened library (LateLibrary.h). Without the library no
// device opens, and the player stays silent as it does on a machine without audio.
#include "platform/loader/LateLibrary.h"

#include <alsa/asoundlib.h>
#include <cerrno>

namespace {

constinit LateLibrary g_alsa("libasound.so.2");

} // namespace

#define FORWARD(name, fallback, ...)                                                               \
    QELOVAN_LATE_FUNCTION(g_alsa, name);                                                           \
    return late ? late(__VA_ARGS__) : fallback

int snd_lib_error_set_handler(snd_lib_error_handler_t handler)
{
    FORWARD(snd_lib_error_set_handler, -ENOENT, handler);
}

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode)
{
    FORWARD(snd_pcm_open, -ENOENT, pcm, name, stream, mode);
}

int snd_pcm_set_params(snd_pcm_t* pcm, snd_pcm_format_t format, snd_pcm_access_t access,
    unsigned int channels, unsigned int rate, int soft_resample, unsigned int latency)
{
    FORWARD(
        snd_pcm_set_params, -ENOENT, pcm, format, access, channels, rate, soft_resample, latency);
}

snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t size)
{
    FORWARD(snd_pcm_writei, -ENOENT, pcm, buffer, size);
}

int snd_pcm_recover(snd_pcm_t* pcm, int err, int silent)
{
    FORWARD(snd_pcm_recover, err, pcm, err, silent);
}

int snd_pcm_drain(snd_pcm_t* pcm)
{
    FORWARD(snd_pcm_drain, -ENOENT, pcm);
}

int snd_pcm_close(snd_pcm_t* pcm)
{
    FORWARD(snd_pcm_close, -ENOENT, pcm);
}
