#pragma once
// Plays a sound file as PlaySoundW did: a WAV file of PCM samples, played through ALSA's default
// device on a thread of its own when asynchronous. Without audio (no device, no sound server,
// no file) it fails silently: the program goes on as before.
#include <QString>

#include <functional>

constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;
constexpr unsigned SND_FILENAME = 0x00020000;

// True when the sound was started (or, synchronously, played).
bool PlaySound(const QString& path, unsigned flags);

// Tests hear the sounds through a player of their own; null restores ALSA.
using SoundPlayer = std::function<bool(const QString& path, unsigned flags)>;
void SetSoundPlayer(SoundPlayer player);
