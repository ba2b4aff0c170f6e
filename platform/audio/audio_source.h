// A sound player on an object: one clip, played, stopped, looped, at its own volume.
//
//   auto* src = go->AddComponent<AudioSource>();
//   src->clip = "水流Loop";  src->loop = true;  src->SetVolume(0.6f);
//   src->Play();            // replaces what this source played
//
// The clip is looked up by name when it starts (audio.h); an unknown clip plays nothing. A
// source plays only while enabled on an active object: `Play` is refused there with a log line,
// and disabling, deactivating or destroying it stops its sound. With `playOnAwake` it starts
// each time it becomes enabled (off by default: content turns it on where wanted). Its volume is
// scaled by the master volume and follows changes of either while it plays. The effect player's
// `Stop`/`StopAll` leave sources alone. A clip starts at most once a frame (audio.h): a second
// `Play` in the frame of its own start keeps that sound going, and a one-shot clip another
// emitter started in the frame is not started again here: that sound plays at least at this
// source's volume instead.
#pragma once

#include <string>

#include "platform/audio/audio.h"
#include "platform/core/component.h"

namespace platform {

namespace detail {
class AudioSystem;
}

class AudioSource : public Behaviour {
  COMPONENT(AudioSource, Behaviour)
 public:
  AudioSource() = default;
  // A copy has the settings and plays nothing.
  AudioSource(const AudioSource& other);

  std::string clip;  // clip name
  bool loop = false;
  bool playOnAwake = false;
  float pitch = 1;

  void Play();
  void Stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  bool mute() const { return mute_; }
  void SetMute(bool mute);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::AudioSystem;
  void ApplyVolume();
  float EffectiveVolume() const;
  // Another emitter asked for this sound's clip in the frame it started (audio.h): the sound
  // plays at least that loud, muted or not, until it ends.
  void Raise(float volume);

  float volume_ = 1;
  float raised_ = 0;  // the loudest such request, before the master volume
  bool mute_ = false;
  AudioBackend::Voice voice_ = 0;
};

}  // namespace platform
