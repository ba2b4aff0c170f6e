// Real sound for the windowed runner, on SDL2_mixer, and microphone capture on SDL2.
//
//   Audio::UseBackend(std::make_shared<SdlMixerAudio>());
//   Microphone::UseInput(std::make_shared<SdlMicrophone>());
//
// `SdlMixerAudio` opens the default sound device. When none opens (no sound hardware, a server
// without audio, an unknown SDL_AUDIODRIVER), it writes exactly one log line and plays silence
// from then on. Clip data is decoded from each clip's file (WAV or OGG) on its first play and
// kept; a clip without a file is silent, one whose file is missing or undecodable is silent with
// one log line for that clip. Pitch is not supported by the mixer and is ignored. Only one
// `SdlMixerAudio` should be open at a time: the mixer is process-wide.
//
// `SdlMicrophone` lists the capture devices and records mono float samples; captured data
// waits (up to 10 s of it) until the microphone collects it at the next frame.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/microphone.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlMixerAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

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

 private:
  Mix_Chunk* Chunk(const AudioClip& clip);
  Mix_Music* Track(const AudioClip& clip);
  int ChannelOf(Voice voice) const;

  bool open_ = false;
  bool sdlInit_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // by clip name; null: silent (logged once)
  std::map<std::string, Mix_Music*> tracks_;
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
