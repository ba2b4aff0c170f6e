// The mix a run wrote with --audio-out, read back: the left channel of the runner's WAV file
// (44.1 kHz, 16-bit stereo, a 44-byte header) and its loudness over a stretch of time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace test_support {

inline constexpr int kMixRate = 44100;  // samples a second

// The left channel's samples; none when the file cannot be read.
inline std::vector<std::int16_t> HeardLeft(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> left;
  for (std::size_t i = 44; i + 3 < bytes.size(); i += 4)
    left.push_back(std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
  return left;
}

// Root mean square of the samples in [from, to) seconds.
inline double Energy(const std::vector<std::int16_t>& s, double from, double to) {
  const auto a = std::size_t(std::max(0.0, from) * kMixRate);
  const auto b = std::min(s.size(), std::size_t(std::max(0.0, to) * kMixRate));
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
  return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

}  // namespace test_support
