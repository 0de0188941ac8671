// Asynchronous wave playback. A new sound replaces the one playing, as the system's asynchronous
// wave call does. A missing or damaged file, or no sound device, plays nothing; play() never
// blocks and never fails loudly.
#pragma once

#include <QString>
#include <functional>

namespace vl::sound {

void play(const QString& path);

// Whether a sound is being played now.
bool playingNow();

// A program that does not live in the program folder (a test, a bench) names the folder that holds
// the playback module; set before the first play().
void setModuleFolder(const QString& folder);

// Tests: while a hook is set, every play() goes to it (with the path) instead of the device.
using PlayHook = std::function<void(const QString& path)>;
void setPlayHook(PlayHook hook);

}  // namespace vl::sound
