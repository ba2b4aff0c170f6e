// Sound mixed in our own code, a step at a time: the one mixer of the game. The runner mixes
// each frame's share of time, plays it on the sound device in a window (sdl_backend.h) and
// writes the same samples to its --audio-out file; benchmarks measure the mix.
//
//   auto mixer = std::make_shared<SoftMixer>();
//   Audio::UseBackend(mixer);
//   WavWriter wav;  wav.Open("run.wav", mixer->rate(), 2);
//   ... world.Step(dt);  out.clear();  mixer->Mix(frames, out);  wav.Write(out);
//
// 32 channels and one music track, pitch ignored, volumes linear and applied as they are given
// (floats: however quiet, a sound is heard at its own level). A clip's sound is made on its
// first play and kept: its file decoded (WAV through SDL; OGG Vorbis through libvorbisfile,
// opened with the first OGG file), or else its recipe rendered at the mixer's rate. A clip
// whose file cannot be read logs one line and plays its recipe, or nothing. A sound started between
// two mixes begins at the first sample of the next; it plays (`IsPlaying`) until the mix has passed
// its last sample. The sum goes through the master bus's soft limiter (limiter.h): it never
// reaches full scale, and a mix that stays below -3 dBFS comes out exactly as summed (rounded to
// the nearest 16-bit step). Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/limiter.h"

namespace platform {

// A clip's samples, mono 16-bit at `rate`: the file decoded (WAV, or OGG by its ".ogg" name),
// else the recipe rendered; empty when neither gives sound. A file that cannot be read is
// logged.
std::vector<std::int16_t> ClipSamples(const AudioClip& clip, int rate);

class SoftMixer : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  explicit SoftMixer(int rate = 44100);
  int rate() const { return rate_; }

  // Appends `frames` interleaved stereo frames of the mix to `out`; every sound moves on by as
  // much.
  void Mix(std::size_t frames, std::vector<std::int16_t>& out);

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
  using Samples = std::shared_ptr<const std::vector<std::int16_t>>;
  struct Channel {
    Voice voice = 0;  // 0: free
    Samples samples;
    std::size_t at = 0;
    float gain = 0;  // the volume, as given: no step is too fine to hear
    bool loop = false;
    bool paused = false;
  };

  Samples SamplesOf(const AudioClip& clip);
  Channel* Find(Voice voice);
  static void MixChannel(Channel& c, float* sum, std::size_t frames);

  int rate_;
  std::map<std::string, Samples> cache_;  // by clip name; empty: silent
  Channel channels_[kChannels];
  Channel music_;
  Voice next_ = 1;
  std::vector<float> sum_;
  Limiter limiter_;
};

// A WAV file of 16-bit samples written as they come; its header is completed at `Close` (or
// destruction). A write error is logged once and the file is left short.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or replaces) the file; false, with a log line, when it cannot.
  bool Open(const std::filesystem::path& path, int rate, int channels);
  void Write(const std::vector<std::int16_t>& samples) { Write(samples.data(), samples.size()); }
  void Write(const std::int16_t* samples, std::size_t count);
  // Completes the header; true when everything was written.
  bool Close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::uint64_t bytes_ = 0;
  bool failed_ = false;
};

}  // namespace platform
