// A sound backend that plays nothing and writes down everything it is asked, for tests:
//
//   auto rec = std::make_shared<RecordingAudio>();
//   Audio::UseBackend(rec);
//   ... play ...
//   EXPECT_EQ(rec->Started(), (std::vector<std::string>{"开车", "错误音"}));
//
// Each record carries the frame and game time it happened at. Requests are what the player was
// asked (name, volume, delay, pitch, whether the clip exists); starts, stops and volume changes
// are what reached the device; music operations are recorded likewise.
//
// A started sound counts as playing for its clip's length (at its pitch, on real time), or for
// `unknownLength` seconds when the clip has none; looping sounds play until stopped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"

namespace platform {

struct AudioRecord {
  enum class Kind {
    Request,  // Audio::Play or AudioSource::Play was called
    Cancel,   // a pending delayed play was cancelled by a stop
    Start,    // a sound started on the device
    Stop,     // a playing sound was stopped
    Volume,   // a playing sound's volume changed
    MusicPlay,
    MusicStop,
    MusicPause,
    MusicResume,
    MusicVolume,
  };
  Kind kind = Kind::Request;
  std::int64_t frame = 0;
  double time = 0;   // game time
  std::string name;  // the clip (music operations: the music clip, when one is on)
  float volume = 0, delay = 0, pitch = 1;
  bool loop = false;
  bool known = true;  // Request: the clip exists
  AudioBackend::Voice voice = 0;
};

class RecordingAudio : public AudioBackend {
 public:
  using Kind = AudioRecord::Kind;

  double unknownLength = 1.0;

  const std::vector<AudioRecord>& records() const { return records_; }
  std::vector<AudioRecord> Of(Kind kind) const;
  int Count(Kind kind, std::string_view name) const;
  // The names of the sounds started, in order.
  std::vector<std::string> Started() const;
  void Clear() { records_.clear(); }

  // The fake device's music channel.
  const std::string& musicClip() const { return musicClip_; }
  bool musicPlaying() const { return musicPlaying_; }
  bool musicPaused() const { return musicPaused_; }
  float musicVolume() const { return musicVolume_; }
  // The volume a playing sound was last given; -1 when it is not playing.
  float VolumeOf(Voice voice);

  Voice Start(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMusicVolume(float volume) override;
  void OnRequest(std::string_view name, float volume, float delay, float pitch,
                 bool known) override;
  void OnCancel(std::string_view name) override;

 private:
  struct Sound {
    std::string name;
    double end;  // real time
    float volume;
  };
  AudioRecord& Note(Kind kind, std::string_view name);

  std::vector<AudioRecord> records_;
  std::map<Voice, Sound> sounds_;
  Voice next_ = 1;
  std::string musicClip_;
  bool musicPlaying_ = false, musicPaused_ = false;
  float musicVolume_ = 0;
};

}  // namespace platform
