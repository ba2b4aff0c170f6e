#include "platform/audio/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/base/log.h"

namespace platform {

namespace {

// Sound libraries below SDL (ALSA above all) print a screenful to stderr when there is no
// sound device; while the device opens, stderr goes nowhere, and our one log line says what
// happened.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

constexpr int kDeviceFrames = 512;  // a callback's share: 11.6 ms at 44.1 kHz
// How long a paced frame waits for room, and closing for the queue to play out, before the
// device counts as stuck.
constexpr auto kStuck = std::chrono::seconds(2);

}  // namespace

// ------------------------------------------------------------------------------ sound device

SdlSoundDevice::SdlSoundDevice(Settings settings)
    : rate_(std::clamp(settings.rate, 8000, 192000)), paced_(settings.paced) {
  const float lead = std::isfinite(settings.lead) ? std::clamp(settings.lead, 0.0f, 10.0f) : 0;
  lead_ = std::max<std::size_t>(std::size_t(std::lround(lead * float(rate_))), kDeviceFrames);
  // Real time, the band's top (5/3 of the lead) always fits; paced, the lead is the queue.
  capacity_ = 2 * (paced_ ? lead_ : 2 * lead_);
  ring_.resize(capacity_);
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silence");
    return;
  }
  sdlInit_ = true;
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &SdlSoundDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: the callback gets exactly this format and SDL converts it for the
  // hardware.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  quiet.reset();
  if (!device_) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silence");
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlSoundDevice::~SdlSoundDevice() {
  if (device_) {
    // What is queued plays out (a lead's worth in real time); the device's thread then returns
    // at once from a callback that would wait.
    std::unique_lock lock(mutex_);
    closing_ = true;
    changed_.notify_all();
    if (!stuck_) changed_.wait_for(lock, kStuck, [this] { return count_ == 0; });
    lock.unlock();
    SDL_CloseAudioDevice(device_);  // waits for the device's thread
  }
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlSoundDevice::queued() const {
  std::lock_guard lock(mutex_);
  return count_ / 2;
}

std::size_t SdlSoundDevice::FramesToMix(std::size_t due) const {
  if (!device_ || paced_) return due;
  const std::size_t now = queued();
  const std::size_t after = now + due;
  if (3 * after >= 2 * lead_ && 3 * after <= 5 * lead_) return due;
  return lead_ > now ? lead_ - now : 0;
}

void SdlSoundDevice::Play(const std::int16_t* samples, std::size_t count) {
  if (!device_) return;
  count -= count % 2;
  std::unique_lock lock(mutex_);
  while (count > 0) {
    if (paced_ && !stuck_ && count_ == capacity_ &&
        !changed_.wait_for(lock, kStuck, [this] { return count_ < capacity_; })) {
      stuck_ = true;
      Log::Warning("Audio: the sound device takes no sound; what does not fit is dropped");
    }
    // Real time (or stuck), what does not fit is dropped (FramesToMix keeps the queue below it).
    const std::size_t n = std::min(count, capacity_ - count_);
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) ring_[(head_ + count_ + i) % capacity_] = samples[i];
    count_ += n;
    samples += n;
    count -= n;
    changed_.notify_all();
  }
}

void SdlSoundDevice::Callback(void* self, unsigned char* stream, int length) {
  static_cast<SdlSoundDevice*>(self)->Take(reinterpret_cast<std::int16_t*>(stream),
                                           static_cast<std::size_t>(length) / 2);
}

// On the device's thread. Paced, it waits for a whole callback's share of mix (the main
// thread's next frames); in real time it takes what there is and plays silence for the rest.
void SdlSoundDevice::Take(std::int16_t* out, std::size_t count) {
  std::unique_lock lock(mutex_);
  const std::size_t whole = std::min(count, capacity_);
  if (paced_) changed_.wait(lock, [&] { return count_ >= whole || closing_; });
  const std::size_t n = std::min(count, count_);
  for (std::size_t i = 0; i < n; ++i) out[i] = ring_[(head_ + i) % capacity_];
  head_ = (head_ + n) % capacity_;
  count_ -= n;
  std::fill(out + n, out + count, std::int16_t(0));
  changed_.notify_all();
}

// ------------------------------------------------------------------------------ microphone

SdlMicrophone::SdlMicrophone() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Microphone: no audio system (") + SDL_GetError() + ")");
    return;
  }
  sdlInit_ = true;
}

SdlMicrophone::~SdlMicrophone() {
  Close();
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::Devices() {
  std::vector<std::string> out;
  if (!sdlInit_) return out;
  const int n = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < n; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
  return out;
}

bool SdlMicrophone::Open(const std::string& device, int frequency) {
  Close();
  if (!sdlInit_) return false;
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlMicrophone::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to exactly the format asked for.
  device_ = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
  if (!device_) {
    Log::Warning("Microphone: cannot open '" + device + "' (" + SDL_GetError() + ")");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    captured_.clear();
    capacity_ = static_cast<std::size_t>(frequency) * 10;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlMicrophone::Callback(void* self, unsigned char* stream, int length) {
  auto* mic = static_cast<SdlMicrophone*>(self);
  const std::size_t n = static_cast<std::size_t>(length) / sizeof(float);
  std::lock_guard lock(mic->mutex_);
  if (mic->captured_.size() + n > mic->capacity_) return;  // nobody collects: drop, stay bounded
  const std::size_t at = mic->captured_.size();
  mic->captured_.resize(at + n);
  std::memcpy(mic->captured_.data() + at, stream, n * sizeof(float));
}

void SdlMicrophone::Read(std::vector<float>& out, int) {
  std::lock_guard lock(mutex_);
  out.insert(out.end(), captured_.begin(), captured_.end());
  captured_.clear();
}

void SdlMicrophone::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the capture thread's callback to end
  device_ = 0;
}

}  // namespace platform
