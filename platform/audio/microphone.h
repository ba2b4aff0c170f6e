// Microphone recording into a clip.
//
//   auto clip = Microphone::Start("", true, 10, 44100);  // default device, ring of 10 s
//   ... each frame:  int pos = Microphone::GetPosition("");
//                    auto samples = clip->GetData(pos - 128, 128);  // wraps round the start
//   Microphone::End("");
//
// One recording at a time; starting another ends the one before. An empty device name means the
// first (default) device. The clip holds `lengthSec * frequency` mono samples, zero at first;
// capture fills it from the position on: a looping recording wraps round, a single one stops
// (IsRecording false) when the clip is full. Captured samples are collected once per frame, at
// the input step, by real time: recording runs on while the game is paused.
//
// Bad requests (unknown device, no device, length outside 1..3599 s, frequency outside
// 1..192000 Hz) return none with a log line. The samples come from a `MicrophoneInput`: none by
// default (no devices), a scripted one in tests, SDL capture in the windowed runner
// (sdl_backend.h). Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"

namespace platform {

class MicrophoneInput {
 public:
  virtual ~MicrophoneInput() = default;
  virtual std::vector<std::string> Devices() = 0;
  // Begins capturing mono samples from the named device; false if it cannot.
  virtual bool Open(const std::string& device, int frequency) = 0;
  // Appends the samples captured since the last read. `expected` is how many real time since
  // then makes; a device delivers what it has, a script exactly that.
  virtual void Read(std::vector<float>& out, int expected) = 0;
  virtual void Close() = 0;
};

// A microphone played from a script, for tests.
class ScriptedMicrophone : public MicrophoneInput {
 public:
  std::vector<std::string> devices = {"Scripted Microphone"};
  bool refuseOpen = false;
  // Sample n of the signal (n counts from the opening); silence when unset.
  std::function<float(std::int64_t n)> signal;

  // Samples delivered before the signal, in order.
  void Feed(const std::vector<float>& samples) {
    fed_.insert(fed_.end(), samples.begin(), samples.end());
  }

  bool isOpen() const { return open_; }
  const std::string& openDevice() const { return device_; }
  int openFrequency() const { return frequency_; }

  std::vector<std::string> Devices() override { return devices; }
  bool Open(const std::string& device, int frequency) override;
  void Read(std::vector<float>& out, int expected) override;
  void Close() override { open_ = false; }

 private:
  std::deque<float> fed_;
  bool open_ = false;
  std::string device_;
  int frequency_ = 0;
  std::int64_t produced_ = 0;
};

namespace Microphone {
std::vector<std::string> devices();
std::shared_ptr<AudioClip> Start(std::string_view device, bool loop, int lengthSec, int frequency);
// Empty device: whatever recording runs.
bool IsRecording(std::string_view device);
void End(std::string_view device);
// Where the next sample goes, in samples from the clip's start; 0 when not recording.
int GetPosition(std::string_view device);

// Replaces the sample source (none: no devices), ending a recording under way.
void UseInput(std::shared_ptr<MicrophoneInput> input);
}  // namespace Microphone

}  // namespace platform
