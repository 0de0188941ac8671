// What vl_sound and its playback module (libvl_soundplay.so, the only part linked to QtMultimedia)
// share: the module's two entry points, looked up by name when the first sound is played.
#pragma once

#include <QString>

extern "C" {
// Plays the file (a new sound replaces the one playing); plays nothing when it can't.
using VlSoundPlayFn = void (*)(const QString& path);
// Whether a sound is being played now.
using VlSoundPlayingFn = bool (*)();
}

#define VL_SOUND_MODULE "libvl_soundplay.so"
#define VL_SOUND_PLAY_SYMBOL "vl_sound_play"
#define VL_SOUND_PLAYING_SYMBOL "vl_sound_playing"
