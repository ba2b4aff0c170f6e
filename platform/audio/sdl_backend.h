// Real sound for the windowed runner, on SDL2_mixer, and microphone capture on SDL2.
//
//   Audio::UseBackend(std::make_shared<SdlMixerAudio>());
//   Microphone::UseInput(std::make_shared<SdlMicrophone>());
//
// `SdlMixerAudio` opens the default sound device. When none opens (no sound hardware, a server
// without audio, an unknown SDL_AUDIODRIVER, no SDL_mixer library on the machine: it is loaded
// by the first `SdlMixerAudio`, platform/base/shared_library.h), it writes exactly one log line
// and plays silence from then on. Clip data is decoded from each clip's file (WAV or OGG) on its
// first play and kept; a clip without a file plays its recipe (synth.h), rendered once at the
// device's rate and handed to the mixer as a decoded WAV. A file that is missing or undecodable
// logs one line for that clip and the clip plays its recipe, or stays silent without one. Pitch is
// not supported by the mixer and is ignored. Only one `SdlMixerAudio` should be open at a time: the
// mixer is process-wide.
//
// SDL_mixer sums its channels into 16-bit samples, clipping each addition at full scale; so the
// channels and the music are mixed at a quarter of their volume (`kHeadroom`: a sum clips only
// past four times full scale) and the mixer's post-mix hook brings the sum back up through the
// master bus's soft limiter (limiter.h), on the sound thread: the device never gets a sample at
// full scale, and a quiet mix plays as loud as before. (A device opened in another sample
// format than 16-bit gets neither.)
//
// `CaptureTo(path)` writes the final mix, as the device plays it (after the limiter), to a WAV
// file; the sound thread's output is gathered and written at each `FlushCapture` (call it once
// a frame) and completed when the backend closes.
//
// `SdlMicrophone` lists the capture devices and records mono float samples; captured data
// waits (up to 10 s of it) until the microphone collects it at the next frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/limiter.h"
#include "platform/audio/microphone.h"
#include "platform/audio/soft_mixer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

struct SdlMixerFunctions;

class SdlMixerAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr float kHeadroom = 0.25f;

  SdlMixerAudio();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  // False when no device opened and everything is silent.
  bool open() const { return open_; }

  Voice Start(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMusicVolume(float volume) override;

  // Starts writing the mix to a WAV file; false (with a log line) without a device or file.
  bool CaptureTo(const std::filesystem::path& path);
  void FlushCapture();

 private:
  Mix_Chunk* Chunk(const AudioClip& clip);
  Mix_Music* Track(const AudioClip& clip);
  const std::vector<std::uint8_t>* RecipeWav(const AudioClip& clip);
  int ChannelOf(Voice voice) const;
  int MixVolume(float volume) const;
  static void PostMix(void* self, unsigned char* stream, int length);
  void Limit(std::int16_t* samples, std::size_t count);

  const SdlMixerFunctions* mix_;  // null: SDL_mixer is not on this machine (logged once)
  bool open_ = false;
  bool sdlInit_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // by clip name; null: silent (logged once)
  std::map<std::string, Mix_Music*> tracks_;
  std::map<std::string, std::vector<std::uint8_t>> rendered_;  // recipes as WAV, by clip name
  // The limiter and the device's channel count belong to the sound thread once the hook is set.
  std::optional<Limiter> limiter_;
  int deviceChannels_ = 2;
  float headroom_ = 1;  // kHeadroom while the limiter runs
  WavWriter capture_;
  std::mutex captureMutex_;
  bool capturing_ = false;              // under captureMutex_
  std::vector<std::int16_t> captured_;  // mixed on the sound thread, not yet written
  Voice channelVoice_[kChannels] = {};
  Voice next_ = 1;
};

class SdlMicrophone : public MicrophoneInput {
 public:
  SdlMicrophone();
  ~SdlMicrophone() override;
  SdlMicrophone(const SdlMicrophone&) = delete;
  SdlMicrophone& operator=(const SdlMicrophone&) = delete;

  std::vector<std::string> Devices() override;
  bool Open(const std::string& device, int frequency) override;
  void Read(std::vector<float>& out, int expected) override;
  void Close() override;

 private:
  static void Callback(void* self, unsigned char* stream, int length);

  bool sdlInit_ = false;
  unsigned device_ = 0;
  std::size_t capacity_ = 0;
  std::mutex mutex_;
  std::vector<float> captured_;
};

}  // namespace platform
