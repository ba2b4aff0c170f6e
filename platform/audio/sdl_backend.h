// Real sound for the windowed runner on SDL2: the sound device, which plays the project's own
// mix (soft_mixer.h) handed to it from the main thread, and microphone capture.
//
//   auto mixer = std::make_shared<SoftMixer>();
//   Audio::UseBackend(mixer);
//   SdlSoundDevice device;
//   ... world.Step(dt);
//   out.clear();  mixer->Mix(device.FramesToMix(frames of dt), out);  device.Play(out);
//   Microphone::UseInput(std::make_shared<SdlMicrophone>());
//
// `SdlSoundDevice` opens the default sound device for interleaved stereo 16-bit frames at the
// mixer's rate (SDL converts them to whatever the hardware takes). What a child hears is then
// the mix the tests hear (--audio-out), sample for sample: volumes as fine as floats, the master
// limiter, nothing clipped or lost on the way. The engine is single-threaded, so the mix is made
// on the main thread, once a frame, and the device's thread only takes frames from a queue
// guarded by a lock: no world object is touched off the main thread.
//
// - The queue keeps `lead` seconds of mix ahead of the device: what covers a slow frame, and
//   what a sound waits before it is heard. A frame mixes its own time's worth, so sounds keep
//   the spacing the game gave them; only when the queue leaves [2/3, 5/3] of the lead (the
//   frames fell behind the device, or ran ahead of it after a stall) does `FramesToMix` bring it
//   back to the lead. When the queue runs dry the device plays silence until the next frame.
// - `paced`: for SDL's drivers that play to nobody ("disk", which writes the device's stream to
//   SDL_DISKAUDIOFILE, and "dummy"). The device waits for the mix and a frame waits for room in
//   the queue, so the device's stream is the mix, sample for sample, however fast or slow the
//   frames come; closing plays out what is queued. Not for hardware: a late frame stalls it.
// - When no device opens (no sound hardware, a server without audio, an unknown
//   SDL_AUDIODRIVER) it writes exactly one log line and takes frames without playing them.
//
// `SdlMicrophone` lists the capture devices and records mono float samples; captured data
// waits (up to 10 s of it) until the microphone collects it at the next frame.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/microphone.h"

namespace platform {

class SdlSoundDevice {
 public:
  struct Settings {
    int rate = 44100;    // frames a second, the mixer's
    float lead = 0.06f;  // seconds of mix queued ahead of the device
    bool paced = false;  // the device waits for the mix (drivers that play to nobody; above)
  };

  SdlSoundDevice() : SdlSoundDevice(Settings{}) {}
  explicit SdlSoundDevice(Settings settings);
  ~SdlSoundDevice();
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  // False when no device opened: frames are taken and dropped.
  bool open() const { return device_ != 0; }
  int rate() const { return rate_; }

  // How many frames to mix now for `due` frames of game time: `due`, unless that would leave
  // the queue outside its band; then what brings the queue back to the lead. Paced or without a
  // device: `due`.
  std::size_t FramesToMix(std::size_t due) const;
  // Queues interleaved stereo frames for the device; what does not fit is dropped. Paced, it
  // waits while the queue is full (a device that takes nothing for 2 s is logged once, and
  // frames no longer wait for it).
  void Play(const std::vector<std::int16_t>& samples) { Play(samples.data(), samples.size()); }
  void Play(const std::int16_t* samples, std::size_t count);
  // Frames queued that the device has not taken yet.
  std::size_t queued() const;

 private:
  static void Callback(void* self, unsigned char* stream, int length);
  void Take(std::int16_t* out, std::size_t count);

  int rate_;
  bool paced_;
  std::size_t lead_;      // frames
  std::size_t capacity_;  // samples the queue holds at most
  unsigned device_ = 0;
  bool sdlInit_ = false;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::int16_t> ring_;  // under mutex_ from here on
  std::size_t head_ = 0, count_ = 0;
  bool closing_ = false;
  bool stuck_ = false;  // paced, the device took nothing for a while: frames no longer wait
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
