/*
 * Keeps the two switches and two volumes in memory, between the stored preferences and the music
 * channel. The constructor reads the preferences and pushes the music pair to the channel; the
 * setters change memory, and the music ones push again. Nothing is written back until Save, which
 * the destructor also calls.
 */
#include "platform/audio/music_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/store.h"

namespace platform {

namespace {
constexpr const char* kMusicOnKey = "BGMMute";
constexpr const char* kMusicVolumeKey = "BGMVol";
constexpr const char* kEffectsOnKey = "SFXMute";
constexpr const char* kEffectsVolumeKey = "SFXVol";

bool ReadFlag(const char* key) { return Prefs::GetInt(key, 1) == 1; }

float ReadVolume(const char* key) {
  const float v = Prefs::GetFloat(key, 1);
  // The finite test has to come first, since clamping would let NaN through.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

// Clamps a volume; false (with a log line) when it is not a number.
bool SaneVolume(const char* what, float& volume) {
  // On refusal the caller's value is left alone and the setters keep the previous volume.
  if (!std::isfinite(volume)) {
    Log::Warning(std::string("MusicManager.") + what + ": the volume must be finite");
    return false;
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  return true;
}
}  // namespace

MusicManager::MusicManager()
    : musicOn_(ReadFlag(kMusicOnKey)),
      effectsOn_(ReadFlag(kEffectsOnKey)),
      musicVolume_(ReadVolume(kMusicVolumeKey)),
      effectsVolume_(ReadVolume(kEffectsVolumeKey)) {
  ApplyToChannel();
}

MusicManager::~MusicManager() { Save(); }

MusicManager& MusicManager::Get() { return World::Current().Service<MusicManager>(); }

void MusicManager::SetMusicOn(bool on) {
  musicOn_ = on;
  ApplyToChannel();
}

void MusicManager::SetMusicVolume(float volume) {
  if (!SaneVolume("SetMusicVolume", volume)) return;
  musicVolume_ = volume;
  ApplyToChannel();
}

void MusicManager::SetEffectsVolume(float volume) {
  if (SaneVolume("SetEffectsVolume", volume)) effectsVolume_ = volume;
}

void MusicManager::PlayMusic(std::string_view clip) {
  // Applied again here: replacing the sound backend resets the channel's settings.
  ApplyToChannel();
  Music::Play(clip);
}

void MusicManager::StopMusic() { Music::Stop(); }
void MusicManager::PauseMusic() { Music::Pause(); }
void MusicManager::ResumeMusic() { Music::Resume(); }

void MusicManager::Save() const {
  Prefs::Batch()
      .SetInt(kMusicOnKey, musicOn_ ? 1 : 0)
      .SetFloat(kMusicVolumeKey, musicVolume_)
      .SetInt(kEffectsOnKey, effectsOn_ ? 1 : 0)
      .SetFloat(kEffectsVolumeKey, effectsVolume_)
      .Commit();
}

void MusicManager::ApplyToChannel() const {
  // Mute and volume are set separately, so the volume survives switching music off and on, and can
  // be changed while it is off.
  Music::SetMute(!musicOn_);
  Music::SetVolume(musicVolume_);
}

}  // namespace platform
