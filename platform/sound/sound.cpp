#include "platform/sound/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <cstdio>

#include "platform/sound/player.h"

namespace vl::sound {
namespace {

PlayHook& hook() {
  static PlayHook h;
  return h;
}

struct Module {
  VlSoundPlayFn play = nullptr;
  VlSoundPlayingFn playing = nullptr;
};

// Whether the playback module has been looked for: until the first play() it hasn't.
bool g_tried = false;
QString g_moduleFolder;

// The module lives beside the program (the program folder), else in the folder a test names. Not
// found: no sound, as with no device.
const Module& module() {
  static Module m;
  if (g_tried) return m;
  g_tried = true;
  QStringList places = {QCoreApplication::applicationDirPath()};
  if (!g_moduleFolder.isEmpty()) places << g_moduleFolder;
  for (const QString& dir : places) {
    QLibrary lib(QDir(dir).filePath(QStringLiteral(VL_SOUND_MODULE)));
    if (!QFile::exists(lib.fileName())) continue;
    if (!lib.load()) {
      std::fprintf(stderr, "Versalune: sound playback could not be loaded: %s\n", qPrintable(lib.errorString()));
      continue;
    }
    const auto play = reinterpret_cast<VlSoundPlayFn>(lib.resolve(VL_SOUND_PLAY_SYMBOL));
    const auto playing = reinterpret_cast<VlSoundPlayingFn>(lib.resolve(VL_SOUND_PLAYING_SYMBOL));
    if (play && playing) {
      m = {play, playing};
      break;
    }
  }
  return m;
}

}  // namespace

void setModuleFolder(const QString& folder) { g_moduleFolder = folder; }

void setPlayHook(PlayHook h) { hook() = std::move(h); }

bool playingNow() {
  if (!g_tried) return false;  // nothing has been played
  const Module& m = module();
  return m.playing && m.playing();
}

void play(const QString& path) {
  if (hook()) {
    hook()(path);
    return;
  }
  if (!QCoreApplication::instance()) return;
  const Module& m = module();
  if (m.play) m.play(path);
}

}  // namespace vl::sound
