/*
 * Records from the first microphone found at start and plays the result through an audio source.
 * `Start` picks the device, and the other methods test its name before touching the microphone.
 * `StartRecord` fills `clip_`, which `PlayRecord` and `GetMaxVolume` read; playback needs the
 * recording ended first.
 */
#include "foundation/scene_components/microphone_panel.h"

#include <charconv>

#include "foundation/scene_components/sound_components.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace game {

REGISTER_COMPONENT(UseMicrophone, METHOD(StartRecord), METHOD(EndRecord), METHOD(PlayRecord))

namespace {
// The shortest decimal text that reads back as `v` ("0.25", "0.4872").
std::string DecimalText(float v) {
  // The shortest form of a float fits well within 32 characters. `to_chars` writes no terminating
  // zero, so the string is built from the two ends.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}
}  // namespace

// `device_` stays empty too, so a copy counts as having no microphone until its own `Start` has
// run.
UseMicrophone::UseMicrophone(const UseMicrophone& other)
    : Behaviour(other),
      aud(other.aud),
      txt(other.txt),
      soundPowerTxt(other.soundPowerTxt),
      Startbtn(other.Startbtn),
      Endbtn(other.Endbtn),
      Playbtn(other.Playbtn),
      bGSoundPlay(other.bGSoundPlay) {}

void UseMicrophone::Start() {
  if (Startbtn) Startbtn->onClick.AddListener(this, &UseMicrophone::StartRecord);
  if (Endbtn) Endbtn->onClick.AddListener(this, &UseMicrophone::EndRecord);
  if (Playbtn) Playbtn->onClick.AddListener(this, &UseMicrophone::PlayRecord);
  const auto devices = platform::Microphone::devices();
  device_ = devices.empty() ? std::string() : devices.front();
  if (txt) txt->SetText(HasMicrophone() ? "设备有麦克风:" + device_ : "设备没有麦克风");
}

void UseMicrophone::StartRecord() {
  if (aud) aud->Stop();
  if (bGSoundPlay) bGSoundPlay->Play();
  if (!HasMicrophone() || platform::Microphone::IsRecording(device_)) return;
  // `clip_` is replaced only when a clip comes back, so a failed start keeps the previous
  // recording.
  if (auto clip = platform::Microphone::Start(device_, true, kLengthSec, kFrequency))
    clip_ = std::move(clip);
}

void UseMicrophone::EndRecord() {
  if (HasMicrophone() && platform::Microphone::IsRecording(device_))
    platform::Microphone::End(device_);
}

void UseMicrophone::PlayRecord() {
  // Comes before the checks, so the music stops even when there is nothing to play.
  BGSoundPlay::Stop();
  if (!HasMicrophone() || platform::Microphone::IsRecording(device_) || !clip_ || !aud) return;
  // What has been recorded, as a clip of its own the source can play by name.
  platform::AudioClip recorded = *clip_;
  // The name is set on the copy before it is handed over, because the source is given the name and
  // not the clip.
  recorded.name = kClipName;
  platform::Audio::AddClip(std::move(recorded));
  aud->clip = kClipName;
  aud->Play();
}

float UseMicrophone::GetMaxVolume() {
  const int position = HasMicrophone() ? platform::Microphone::GetPosition(device_) : 0;
  // At position 128 the window covers samples 0 to 127; at 127 it would begin at -1. This early
  // return leaves the shown text as it was.
  if (!clip_ || position < kWindow) return 0;
  const float maxVolume = clip_->GetData(position - kWindow, kWindow).front();
  // The text and the result can differ: 0.005 is returned as it is but shown as "0".
  if (soundPowerTxt) soundPowerTxt->SetText(maxVolume > 0.01f ? DecimalText(maxVolume) : "0");
  return maxVolume;
}

}  // namespace game
