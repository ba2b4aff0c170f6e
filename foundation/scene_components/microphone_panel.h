// A microphone test panel: record ten seconds from the first microphone and play them back,
// with the background music started and stopped around it.
//
// Before its first frame it listens to its three buttons and writes into `txt` "设备没有麦克风"
// (no microphone) or "设备有麦克风:" + the first microphone's name.
// - Start: stop `aud`, start `bGSoundPlay`'s music, then, with a microphone that is not
//   recording, record from it into a looping 10 s clip at 44100 Hz.
// - End: stop a running recording.
// - Play: stop the background music, then, with a microphone that is not recording and a
//   recorded clip, play the clip on `aud`.
// Without a microphone the buttons only start and stop the music.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"

namespace platform {
class AudioSource;
class Button;
class Text;
struct AudioClip;
}  // namespace platform

namespace game {

class BGSoundPlay;

class UseMicrophone : public platform::Behaviour {
  COMPONENT(UseMicrophone, platform::Behaviour)
 public:
  UseMicrophone() = default;
  // A copy has the settings and no recording.
  UseMicrophone(const UseMicrophone& other);

  platform::Ref<platform::AudioSource> aud;
  platform::Ref<platform::Text> txt, soundPowerTxt;
  platform::Ref<platform::Button> Startbtn, Endbtn, Playbtn;
  platform::Ref<BGSoundPlay> bGSoundPlay;

  static constexpr int kLengthSec = 10, kFrequency = 44100, kWindow = 128;
  // The clip name the recording is played back under.
  static constexpr const char* kClipName = "UseMicrophone";

  void StartRecord();
  void EndRecord();
  void PlayRecord();
  // The loudness shown in `soundPowerTxt`: 0 until the recording has reached `kWindow` samples,
  // then the first of the `kWindow` samples just recorded (shown as its decimal text when above
  // 0.01, else "0"). Never reads before the clip's first sample.
  float GetMaxVolume();

 protected:
  void Start() override;

 private:
  bool HasMicrophone() const { return !device_.empty(); }

  std::string device_;  // the first microphone; empty: none
  std::shared_ptr<platform::AudioClip> clip_;
};

}  // namespace game
