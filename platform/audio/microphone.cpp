/*
 * Pulls samples from a replaceable input into a clip, paced by the world's real time. Start checks
 * the request, opens the input and resets the counters in a per-world service; that service's
 * input-step hook then works out how many samples are due, reads them and writes them at the
 * clip's position. The caller and the service share the clip, so captured samples show up in the
 * one Start returned. The scripted input delivers fed samples first and then its signal.
 */
#include "platform/audio/microphone.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

bool ScriptedMicrophone::Open(const std::string& device, int frequency) {
  if (refuseOpen) return false;
  open_ = true;
  device_ = device;
  frequency_ = frequency;
  // Only the signal's count restarts; samples fed before the opening stay queued and are still
  // delivered.
  produced_ = 0;
  return true;
}

void ScriptedMicrophone::Read(std::vector<float>& out, int expected) {
  if (!open_) return;
  // Fed samples advance produced_ too: after three of them the signal is first asked for sample 3.
  for (int i = 0; i < expected; ++i, ++produced_) {
    if (!fed_.empty()) {
      out.push_back(fed_.front());
      fed_.pop_front();
    } else {
      out.push_back(signal ? signal(produced_) : 0.0f);
    }
  }
}

namespace {

constexpr int kMaxLengthSec = 3599;
constexpr int kMaxFrequency = 192000;

// The recording state of one world.
class MicrophoneSystem {
 public:
  MicrophoneSystem() {
    World::Current().AddFrameHook(FrameStep::Input, [this] { Capture(); });
  }
  ~MicrophoneSystem() { EndRecording(); }

  std::shared_ptr<MicrophoneInput> input;
  std::shared_ptr<AudioClip> clip;
  std::string device;
  bool recording = false, loop = false;
  std::int64_t position = 0;  // next sample index in the clip
  double startReal = 0;       // real time when the recording began
  std::int64_t received = 0;  // samples taken since then
  std::vector<float> buffer;

  bool Matches(std::string_view name) const { return name.empty() || name == device; }

  // Clears the flag, so a second call does not close the input again. The clip and the device name
  // stay as they were.
  void EndRecording() {
    if (recording && input) input->Close();
    recording = false;
  }

  void Capture() {
    if (!recording || !input) return;
    // What real time since the start makes, minus what was taken: no drift from rounding.
    const double elapsed = World::Current().clock().unscaledTime() - startReal;
    // At 44100 Hz, 0.1 s makes 4410 samples due; the small addend keeps a product that rounds to
    // just under 4410 from giving 4409.
    const auto due = static_cast<std::int64_t>(std::floor(elapsed * clip->frequency + 1e-6));
    const int expected = static_cast<int>(std::clamp<std::int64_t>(
        due - received, 0, static_cast<std::int64_t>(clip->samples.size())));
    buffer.clear();
    input->Read(buffer, expected);
    // Counts by time, not by what arrived: samples the input failed to deliver are not asked for
    // again in later frames.
    received = std::max(received, due);  // beyond a whole clip in one frame: the rest is lost
    const auto size = static_cast<std::int64_t>(clip->samples.size());
    // An input may deliver more or fewer samples than expected, so the loop follows the buffer and
    // checks for the clip's end at every sample.
    for (float s : buffer) {
      clip->samples[static_cast<std::size_t>(position)] = s;
      if (++position == size) {
        if (!loop) {
          EndRecording();
          return;
        }
        position = 0;
      }
    }
  }
};

MicrophoneSystem& System() { return World::Current().Service<MicrophoneSystem>(); }

}  // namespace

namespace Microphone {

std::vector<std::string> devices() {
  auto& sys = System();
  return sys.input ? sys.input->Devices() : std::vector<std::string>{};
}

std::shared_ptr<AudioClip> Start(std::string_view device, bool loop, int lengthSec, int frequency) {
  auto& sys = System();
  const std::string what = "Microphone.Start('" + std::string(device) + "'): ";
  if (lengthSec < 1 || lengthSec > kMaxLengthSec) {
    Log::Warning(what + "length must be 1.." + std::to_string(kMaxLengthSec) + " s");
    return nullptr;
  }
  if (frequency < 1 || frequency > kMaxFrequency) {
    Log::Warning(what + "frequency must be 1.." + std::to_string(kMaxFrequency) + " Hz");
    return nullptr;
  }
  const std::vector<std::string> list = devices();
  if (list.empty()) {
    Log::Warning(what + "no microphone");
    return nullptr;
  }
  std::string name = device.empty() ? list.front() : std::string(device);
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    Log::Warning(what + "no such device");
    return nullptr;
  }
  // Comes after the checks, so a refused request leaves the current recording running; a failed
  // opening below has already ended it.
  sys.EndRecording();
  if (!sys.input->Open(name, frequency)) {
    Log::Warning(what + "the device could not be opened");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = "Microphone";
  clip->frequency = frequency;
  clip->length = lengthSec;
  clip->samples.assign(static_cast<std::size_t>(lengthSec) * static_cast<std::size_t>(frequency),
                       0.0f);
  sys.clip = clip;
  // Keeps the resolved name, so a recording started with an empty name also answers to the first
  // device's real name.
  sys.device = std::move(name);
  sys.recording = true;
  sys.loop = loop;
  sys.position = 0;
  sys.received = 0;
  sys.startReal = World::Current().clock().unscaledTime();
  return clip;
}

bool IsRecording(std::string_view device) {
  auto& sys = System();
  return sys.recording && sys.Matches(device);
}

void End(std::string_view device) {
  auto& sys = System();
  if (sys.recording && sys.Matches(device)) sys.EndRecording();
}

int GetPosition(std::string_view device) {
  auto& sys = System();
  // The longest clip has 3599 * 192000 = 691008000 samples, so the position fits an int.
  return sys.recording && sys.Matches(device) ? static_cast<int>(sys.position) : 0;
}

void UseInput(std::shared_ptr<MicrophoneInput> input) {
  auto& sys = System();
  // Must come before the replacement, because it closes the input that is still stored.
  sys.EndRecording();
  sys.input = std::move(input);
}

}  // namespace Microphone

}  // namespace platform
