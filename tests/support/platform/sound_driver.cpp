/*
 * Sets SDL's environment variables for the life of a scope and decodes the raw file its disk
 * driver writes. The constructor saves each old value before replacing it, and the destructor puts
 * them back. Stream reads the file afresh at each call, and Left builds on it.
 */
#include "tests/support/platform/sound_driver.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace test_support {

SoundDriverScope::SoundDriverScope(const std::string& driver, std::filesystem::path file)
    : file_(std::move(file)) {
  Set("SDL_AUDIODRIVER", driver);
  if (file_.empty()) return;
  Set("SDL_DISKAUDIOFILE", file_.string());
  Set("SDL_DISKAUDIODELAY", "0");
}

SoundDriverScope::~SoundDriverScope() {
  for (const auto& [name, old] : saved_) {
    // A variable that was unset before is removed again, not left as an empty string.
    if (old) {
      ::setenv(name.c_str(), old->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

void SoundDriverScope::Set(const char* name, const std::string& value) {
  const char* old = std::getenv(name);
  saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv(name, value.c_str(), 1);
}

std::vector<std::int16_t> SoundDriverScope::Stream() const {
  std::ifstream in(file_, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples(bytes.size() / 2);
  // Low byte first: bytes 0x34, 0x12 give 0x1234; an odd last byte is dropped.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = std::int16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
  return samples;
}

std::vector<std::int16_t> SoundDriverScope::Left() const {
  const std::vector<std::int16_t> stereo = Stream();
  std::vector<std::int16_t> left(stereo.size() / 2);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

}  // namespace test_support
