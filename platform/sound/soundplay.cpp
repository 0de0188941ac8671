// The playback module: QtMultimedia stays out of the programs until the first sound.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/sound/player.h"

namespace {

// The programs play a handful of files; more than this many distinct ones plays nothing.
constexpr int kMaxSounds = 32;

// One effect per file, kept for the life of the process: Qt 6.4's sample cache can hang when an
// effect is destroyed while another file is loading, so none is ever destroyed.
struct Player {
  QHash<QString, QSoundEffect*> effects;
  QSoundEffect* current = nullptr;
};
Player& player() {
  static Player* p = new Player;  // never destroyed, see above
  return *p;
}

}  // namespace

extern "C" Q_DECL_EXPORT bool vl_sound_playing() {
  const QSoundEffect* effect = player().current;
  return effect && effect->isPlaying() && effect->status() == QSoundEffect::Ready;
}

extern "C" Q_DECL_EXPORT void vl_sound_play(const QString& path) {
  if (!QCoreApplication::instance()) return;
  Player& p = player();
  if (p.current) {
    p.current->stop();
    p.current = nullptr;
  }
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) return;
  const QString key = file.absoluteFilePath();
  QSoundEffect* effect = p.effects.value(key);
  if (!effect) {
    if (p.effects.size() >= kMaxSounds) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    effect = new QSoundEffect(device);
    effect->setSource(QUrl::fromLocalFile(key));
    p.effects.insert(key, effect);
  }
  if (effect->status() == QSoundEffect::Error) return;
  p.current = effect;
  effect->play();  // starts once loaded
}
