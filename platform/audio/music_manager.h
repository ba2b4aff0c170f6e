// The music manager: background music with a music switch and an effects switch and their
// volumes, kept in the stored settings across runs.
//
//   MusicManager::Get().PlayMusic("bgm_map");
//   MusicManager::Get().SetMusicOn(false);     // mutes the music channel, keeps the clip going
//
// Stored settings (read when the manager is made, the first time a world asks for it; all four
// written in one batch when it is destroyed with the world):
//   "BGMMute" int, 1 while music is on;   "BGMVol" float, the music volume;
//   "SFXMute" int, 1 while effects are on; "SFXVol" float, the effects volume.
// An absent key leaves the default (on, volume 1); any other value than 1 under a flag key
// means off; a stored volume is clamped to [0, 1] (a non-finite one counts as absent).
//
// What the flags do:
// - The music flag mutes or unmutes the music channel (audio.h); the music volume is the
//   channel's volume. Both are applied when set and again at every `PlayMusic`.
// - The effects flag and volume do not touch the effect player: they are read by the code that
//   requests effects (the game's sound helpers play nothing while effects are off and scale
//   their plays by the effects volume). Effects and audio sources played straight through
//   `Audio::` ignore them.
// - Neither touches the master volume, which is not stored: a fresh run starts at full master
//   volume whatever the flags say.
// One per world (a world service); main thread only.
#pragma once

#include <string_view>

namespace platform {

class MusicManager {
 public:
  MusicManager();
  ~MusicManager();
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  // The current world's manager, made on first use.
  static MusicManager& Get();

  bool musicOn() const { return musicOn_; }
  void SetMusicOn(bool on);
  bool effectsOn() const { return effectsOn_; }
  void SetEffectsOn(bool on) { effectsOn_ = on; }
  float musicVolume() const { return musicVolume_; }
  void SetMusicVolume(float volume);  // clamped to [0, 1]; non-finite refused with a log line
  float effectsVolume() const { return effectsVolume_; }
  void SetEffectsVolume(float volume);  // the same

  // The one background music clip (looping): play from the start, stop, pause, resume.
  void PlayMusic(std::string_view clip);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();

  // Writes the four settings now (also done when the manager is destroyed).
  void Save() const;

 private:
  void ApplyToChannel() const;

  bool musicOn_ = true;
  bool effectsOn_ = true;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace platform
