// Small pictures with known pixels for tests, made straight with libpng and libjpeg (not with
// the engine's codec), plus helpers that break them.
//
// Pixel lists here are top row first, as image files store them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

// 8-bit RGBA PNG.
Bytes PngRgba(int width, int height, const std::vector<platform::Color32>& topDown);
// 8-bit grey PNG (one byte per pixel).
Bytes PngGrey(int width, int height, const std::vector<std::uint8_t>& topDown);
// Palette PNG: pixels are indices into `palette` (RGBA entries, at most 256).
Bytes PngPalette(int width, int height, const std::vector<std::uint8_t>& topDownIndices,
                 const std::vector<platform::Color32>& palette);
// 16-bit RGBA PNG with no colour-space chunk (four 16-bit values per pixel).
Bytes Png16(int width, int height, const std::vector<std::uint16_t>& topDownRgba);
// A PNG signature and header chunk (with a valid checksum) claiming this size, and nothing else.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height);

// Baseline JPEG from RGB (3 bytes per pixel) or grey (1 byte per pixel) samples. With
// fullChroma the colour is not subsampled, so flat blocks decode to within a few levels.
Bytes Jpeg(int width, int height, const std::vector<std::uint8_t>& topDownSamples, bool grey,
           int quality = 95, bool fullChroma = false);

// Decodes a PNG with libpng alone: its pixels top row first, as 8-bit RGBA (empty on failure).
std::vector<platform::Color32> PngPixels(const Bytes& png, int* width = nullptr,
                                         int* height = nullptr);

// The first n bytes.
Bytes Truncated(const Bytes& data, std::size_t n);
// A copy with data[at] ^= mask.
Bytes Flipped(const Bytes& data, std::size_t at, std::uint8_t mask = 0xff);

}  // namespace test_support
