// ALSA, opened at the first sound rather than at the program's start. These are the functions the
// player calls (platform/loader/LateLibrary.h): name, number of parameters, and what each gives
// while the library is missing, -ENOENT for all, as for a machine without a sound device. Without
// the library no device opens, and the player stays silent as it does on a machine without audio.
#include "platform/loader/LateLibrary.h"

#include <alsa/asoundlib.h>
#include <cerrno>

#define QELOVAN_ALSA_FUNCTIONS(F)                                                                  \
    F(snd_lib_error_set_handler, 1, -ENOENT)                                                       \
    F(snd_pcm_open, 4, -ENOENT)                                                                    \
    F(snd_pcm_set_params, 7, -ENOENT)                                                              \
    F(snd_pcm_writei, 3, -ENOENT)                                                                  \
    F(snd_pcm_recover, 3, -ENOENT)                                                                 \
    F(snd_pcm_drain, 1, -ENOENT)                                                                   \
    F(snd_pcm_close, 1, -ENOENT)

QELOVAN_LATE_LIBRARY(QELOVAN_ALSA_SONAME, QELOVAN_ALSA_FUNCTIONS);
