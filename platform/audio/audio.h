// Sound: clips by name, the effect player, the music channel and the backend they play through.
//
// Clips are registered by content under their UTF-8 name, compared byte for byte ("xiaochenggong"
// and "小成功" are two clips). A clip carries its content loop flag, an optional length, an
// optional sound file (WAV or OGG) that a real backend decodes, and an optional recipe
// (synth.h) that stands in for a missing file: the backend renders it once and plays it like a
// decoded file. The file wins; a clip with neither is silent.
//
//   Audio::AddClip(AudioClip("开车", /*loop=*/false, /*length=*/1.2, "sounds/drive.ogg"));
//   Audio::AddRecipe("叮", bell);            // a clip "叮" of the recipe's loop flag and length
//   Audio::Play("开车");                    // now, once
//   Audio::Play("烤箱Loop", 0.5f, 2.0f);    // after 2 s of game time; loops (content flag)
//   Audio::Stop("烤箱Loop");                // stops it, and cancels it if it has not started yet
//   Music::Play("bgm");  Music::SetMute(true);
//
// Effect player rules:
// - `Play(name, volume, delay, pitch)` plays the clip once (or looping, by its content flag). A
//   delay runs on game time: the clip starts at the first frame (input step) at or after it, so a
//   time scale of 0 holds it. Delay 0 starts inside the call.
// - An unknown name plays nothing and is no error (the request is still seen by recorders).
// - `Stop(name)` stops every playing instance of that clip and cancels its pending delayed
//   plays: a stopped loop can never start afterwards. `StopAll` does both for every clip.
//   Neither touches the music channel or audio sources (audio_source.h).
// - The master volume scales everything: effects, audio sources and music.
// - Volumes are clamped to [0, 1]; a negative delay is 0; a non-finite volume, delay or pitch
//   refuses the play with a log line.
// - A clip starts at most once a frame: sounds started in one frame begin together, and copies
//   of one clip would only add up to one louder copy. A later start in the frame of a clip
//   whose start still plays is dropped, and the playing one takes the loudest volume asked for,
//   whichever emitter asked (the effect player or an audio source; before the master volume,
//   for as long as that sound plays). For a looping clip only a start by the same emitter (the
//   effect player, or the same audio source) counts. Delayed plays count in the frame they
//   start. A stopped start does not count.
//
// Music channel: one clip at a time, looping by default. Pause keeps the place, Resume goes on
// (each only in the state it leaves), Stop ends it. Mute silences without stopping; the volume is
// kept while muted. An unknown clip leaves the channel as it was, with a log line.
//
// The sound itself goes through an `AudioBackend`: silent by default, a recorder in tests
// (recorder.h), the project's own mixer (soft_mixer.h) wherever sound is heard or written, its
// mix played on SDL's sound device in the windowed runner (sdl_backend.h). State lives in the
// current world, so every test's fresh world starts silent and empty. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"

namespace platform {

struct AudioClip {
  AudioClip() = default;
  explicit AudioClip(std::string name_, bool loop_ = false, double length_ = 0,
                     std::string file_ = {})
      : name(std::move(name_)), loop(loop_), length(length_), file(std::move(file_)) {}

  std::string name;
  bool loop = false;                          // the content loop flag: the effect player loops it
  double length = 0;                          // seconds at pitch 1; 0: unknown
  std::string file;                           // WAV or OGG to decode; empty: no sound data
  std::shared_ptr<const SoundRecipe> recipe;  // rendered when there is no file; none: silent
  // Sample data, for clips recorded by the microphone (mono, `frequency` samples per second).
  int frequency = 44100;
  std::vector<float> samples;

  // `count` samples from `offset`, wrapping round the end (recordings are ring buffers).
  // Empty when the clip holds no samples or count is negative.
  std::vector<float> GetData(int offset, int count) const;
};

// What the player asks of the sound device. Volumes given here are final (master included).
class AudioBackend {
 public:
  using Voice = std::uint64_t;  // one playing sound; 0 is none

  virtual ~AudioBackend() = default;

  // Starts the clip now; 0 when nothing could start (no device, no data, no free channel).
  virtual Voice Start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;

  virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;

  // Player-level notes for recorders: a play request as asked (before lookup and delay), and a
  // pending play cancelled by a stop. Real backends ignore them.
  virtual void OnRequest(std::string_view name, float volume, float delay, float pitch,
                         bool known) {
    (void)name, (void)volume, (void)delay, (void)pitch, (void)known;
  }
  virtual void OnCancel(std::string_view name) { (void)name; }
};

// Plays nothing; the default backend.
class SilentAudio : public AudioBackend {
 public:
  Voice Start(const AudioClip&, float, float, bool) override { return 0; }
  void Stop(Voice) override {}
  bool IsPlaying(Voice) override { return false; }
  void SetVolume(Voice, float) override {}
  void PlayMusic(const AudioClip&, bool, float) override {}
  void StopMusic() override {}
  void PauseMusic() override {}
  void ResumeMusic() override {}
  void SetMusicVolume(float) override {}
};

// For backends: logs that `clip`'s file could not be loaded (`why`) and whether its recipe plays
// instead. `kind` names what the clip is used as ("clip" or "music").
void LogUnloadableFile(const AudioClip& clip, std::string_view kind, const std::string& why);

namespace Audio {
// Registers (or replaces) a clip under its name. An empty name is refused with a log line. A
// clip given without a recipe takes the recipe added under its name, if any.
void AddClip(AudioClip clip);
// Adds the stand-in recipe of a name: the clip of that name takes it (keeping its own loop flag,
// length and file), or, when there is none yet, a clip is made of the recipe's loop flag and
// length. Clips added later under the name take it too.
void AddRecipe(std::string_view name, std::shared_ptr<const SoundRecipe> recipe);
std::shared_ptr<const AudioClip> FindClip(std::string_view name);
bool HasClip(std::string_view name);

void Play(std::string_view name, float volume = 1, float delay = 0, float pitch = 1);
void Stop(std::string_view name);
void StopAll();
// True while an instance of the clip plays (pending delayed plays do not count).
bool IsPlaying(std::string_view name);
// Delayed plays of the clip not yet started.
int PendingCount(std::string_view name);
// Plays asked for so far (here and by audio sources) of clips that exist, started or not: for
// feedback that should sound only where nothing else was asked to.
std::uint64_t requestCount();

float masterVolume();
void SetMasterVolume(float volume);

// Replaces the backend (none: silent). What plays on the old one is stopped first.
void UseBackend(std::shared_ptr<AudioBackend> backend);
AudioBackend& backend();
}  // namespace Audio

namespace Music {
// Starts the clip from the beginning (replacing what plays).
void Play(std::string_view name, bool loop = true);
void Stop();
void Pause();
void Resume();
float volume();
void SetVolume(float volume);
bool mute();
void SetMute(bool mute);
// Playing: started, not paused and not stopped.
bool isPlaying();
bool isPaused();
// The clip on the channel; empty when stopped.
const std::string& clipName();
}  // namespace Music

}  // namespace platform
