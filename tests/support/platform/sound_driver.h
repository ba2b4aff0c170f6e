// SDL's sound driver chosen for one scope (SDL_AUDIODRIVER), for tests of the sound device:
//
//   SoundDriverScope disk("disk", TempDir() / "device.raw");
//   { SdlSoundDevice device({44100, 0.5f, /*paced=*/true});  ... device.Play(mix); }
//   EXPECT_EQ(disk.Stream(), mix);
//
// "disk" writes the stream of a device opened meanwhile to `file`, with no delay of its own
// (SDL_DISKAUDIODELAY=0): paced, the device then takes the mix as fast as it comes. "dummy"
// plays to nobody on a clock of its own; an unknown name opens no device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class SoundDriverScope {
 public:
  explicit SoundDriverScope(const std::string& driver, std::filesystem::path file = {});
  ~SoundDriverScope();
  SoundDriverScope(const SoundDriverScope&) = delete;
  SoundDriverScope& operator=(const SoundDriverScope&) = delete;

  // What the device got, read back from the disk driver's file: interleaved stereo 16-bit
  // frames (the device's format, which the driver writes unconverted and without a header).
  std::vector<std::int16_t> Stream() const;
  // Its left channel.
  std::vector<std::int16_t> Left() const;

 private:
  void Set(const char* name, const std::string& value);

  std::filesystem::path file_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace test_support
