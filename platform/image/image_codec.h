// PNG and JPEG pictures to and from textures.
//
//   auto tex = Texture2D::Create();
//   if (Status r = ImageCodec::Decode(bytes, *tex); !r) {
//     Log::Warning("Picture: " + r.error());   // tex is as it was: show the placeholder
//   }
//   ImageCodec::WritePng(*tex, folder / "picture.png");
//
// Decoding reads the size and format from the data (PNG: grey, grey + alpha, RGB, RGBA, palette,
// 1 to 16 bits; JPEG: grey, colour, CMYK) and gives RGBA32 pixels, the file's top row landing in
// the texture's top row. A 16-bit PNG without colour-space information is read as sRGB, like any
// other picture, not as linear light. Bad input — empty, unknown, corrupt, truncated, or larger
// than Texture2D's limits or the pixel cap — fails with an error text and leaves the target
// texture untouched. A chunk (PNG) or marker segment (JPEG) claiming more bytes than follow it is
// refused before the library allocates for it; PNG chunks a picture does not need (texts,
// suggested palettes...) are skipped unread, and colour-space chunks are not applied.
// JPEG data with damage the library could paper over (a cut-off file, a bad code) fails too.
//
// Files go through Files::WriteBytes and Files::ReadBytes: written atomically (a crash of the
// game never leaves half a picture; Files::WriteBytes says which roots are also synced) and only
// inside the data, assets and cache roots; reads have the whole-file size cap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"

namespace platform {

enum class ImageFormat { Unknown, Png, Jpeg };

namespace ImageCodec {
// The format named by the data's signature.
ImageFormat Sniff(std::span<const std::uint8_t> data);

// The most pixels any decode gives, whatever the caller allows: 16 Mpixel (64 MiB of RGBA) by
// default, well above the game's largest picture. A setting of the process, for every decode path
// (files, memory, downloads, sprites); clamped to [1, Texture2D::kMaxPixels].
inline constexpr std::int64_t kDefaultPixelCap = std::int64_t(1) << 24;
std::int64_t PixelCap();
void SetPixelCap(std::int64_t pixels);

// Called with the size of every block a decode asks for (libpng's own and the pixels; libjpeg's
// are bounded by the pixels): how tests and diagnostics see a decode's memory. None by default.
using AllocationWatch = void (*)(std::size_t bytes);
void SetAllocationWatch(AllocationWatch watch);

// Pictures from a server get a lower pixel limit than the game's own (2048 x 2048).
inline constexpr std::int64_t kDownloadMaxPixels = std::int64_t(1) << 22;
// The largest picture (in pixels) that `bytes` bytes of that format can hold, within
// `maxPixels`, the pixel cap and the texture limit: a header asking for more is refused before
// anything is allocated, so a tiny bad file costs a tiny amount. PNG: deflate expands at most 1032
// times and a pixel takes at least a bit; JPEG: 1024 pixels a byte.
std::int64_t MaxPixelsFor(ImageFormat format, std::size_t bytes,
                          std::int64_t maxPixels = Texture2D::kMaxPixels);

// PNG or JPEG, by signature; at most `maxPixels` pixels (and what MaxPixelsFor allows).
Status Decode(std::span<const std::uint8_t> data, Texture2D& target,
              std::int64_t maxPixels = Texture2D::kMaxPixels);
Status DecodePng(std::span<const std::uint8_t> data, Texture2D& target,
                 std::int64_t maxPixels = Texture2D::kMaxPixels);
Status DecodeJpeg(std::span<const std::uint8_t> data, Texture2D& target,
                  std::int64_t maxPixels = Texture2D::kMaxPixels);
// A new texture and a whole-texture sprite of the picture, or why there is none.
Result<std::shared_ptr<Sprite>> DecodeSprite(std::span<const std::uint8_t> data,
                                             std::int64_t maxPixels = Texture2D::kMaxPixels);

// An 8-bit RGBA PNG of the texture (an empty texture cannot be encoded).
Status EncodePng(const Texture2D& texture, std::vector<std::uint8_t>& out);
// Encodes and writes atomically with Files::WriteBytes (a missing folder is made).
Status WritePng(const Texture2D& texture, const std::filesystem::path& path);
// Reads a PNG or JPEG file into the texture.
Status ReadFile(const std::filesystem::path& path, Texture2D& target);
}  // namespace ImageCodec

}  // namespace platform
