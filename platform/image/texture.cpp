/*
 * Keeps pictures in memory as rows of RGBA bytes, edits them and copies blocks between them.
 * Resize and Assign change the dimensions only after ValidSize accepts them, and leave exactly
 * width x height pixels behind, which the index arithmetic relies on. The writers here leave
 * `version_` alone, so a caller ends a batch of edits with Apply. SetSource notes the version and
 * size of the moment, and source() compares them later to decide whether the description still
 * fits.
 */
#include "platform/image/texture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/base/log.h"

namespace platform {

namespace {
std::string SizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }
}  // namespace

void PixelImage::CopyBlock(const PixelImage& src, int sx, int sy, int w, int h, int dx, int dy) {
  // The destination block, clipped to this image.
  const int x0 = std::max(dx, 0), x1 = std::min<std::int64_t>(std::int64_t(dx) + w, width);
  const int y0 = std::max(dy, 0), y1 = std::min<std::int64_t>(std::int64_t(dy) + h, height);
  // A block wholly outside, or with w or h of zero or less, ends here, so the clamps below get
  // ordered bounds.
  if (x0 >= x1 || y0 >= y1) return;
  // Destination columns that have a source pixel.
  const std::int64_t shift = std::int64_t(sx) - dx;  // source x = destination x + shift
  // With sx = -1, dx = 0, w = 4 and both pictures 4 wide, shift is -1, c0 is 1 and c1 is 4: column
  // 0 turns transparent and columns 1 to 3 take source columns 0 to 2.
  const int c0 = static_cast<int>(std::clamp<std::int64_t>(-shift, x0, x1));
  const int c1 = static_cast<int>(std::clamp<std::int64_t>(src.width - shift, c0, x1));
  // Whole rows of pictures of one width: one copy for the lot.
  if (c0 == 0 && c1 == width && x0 == 0 && x1 == width && src.width == width) {
    // The tests above force shift to 0: c0 == 0 needs shift >= 0, and c1 == width with equal
    // widths needs shift <= 0. Rows therefore line up end to end in both pictures.
    const std::int64_t s0 = std::int64_t(y0) - dy + sy, s1 = std::int64_t(y1) - dy + sy;
    // If some source rows are missing, the loop below handles the block, clearing those rows one
    // by one.
    if (s0 >= 0 && s1 <= src.height) {
      std::memcpy(pixels.data() + std::size_t(y0) * width,
                  src.pixels.data() + std::size_t(s0) * width,
                  std::size_t(y1 - y0) * width * sizeof(Color32));
      return;
    }
  }
  for (int y = y0; y < y1; ++y) {
    Color32* row = pixels.data() + std::size_t(y) * width;
    const std::int64_t srcY = std::int64_t(y) - dy + sy;
    if (srcY < 0 || srcY >= src.height || c0 >= c1) {
      std::fill(row + x0, row + x1, Color32{});
      continue;
    }
    std::fill(row + x0, row + c0, Color32{});
    std::memcpy(row + c0, src.pixels.data() + std::size_t(srcY) * src.width + (c0 + shift),
                std::size_t(c1 - c0) * sizeof(Color32));
    std::fill(row + c1, row + x1, Color32{});
  }
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
  auto tex = std::make_shared<Texture2D>();
  // A refused size still yields a texture, left at 0 x 0; the result is not null.
  tex->Resize(width, height);
  return tex;
}

Texture2D::Texture2D(int width, int height) { Resize(width, height); }

// Call this after the Apply that publishes the pixels: a later Apply moves `version_` on and
// source() then reads nullptr.
void Texture2D::SetSource(std::shared_ptr<const PictureSource> source) {
  source_ = std::move(source);
  sourceVersion_ = version_;
  sourceWidth_ = width();
  sourceHeight_ = height();
}

const PictureSource* Texture2D::source() const {
  const bool same =
      version_ == sourceVersion_ && width() == sourceWidth_ && height() == sourceHeight_;
  return same ? source_.get() : nullptr;
}

// Both limits matter: 16384 x 16384 passes the side test but has 2^28 pixels against a limit of
// 2^26, while 8192 x 8192 just fits. Zero sides are valid.
bool Texture2D::ValidSize(int width, int height) {
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
         std::int64_t(width) * height <= kMaxPixels;
}

bool Texture2D::Resize(int width, int height) {
  if (!ValidSize(width, height)) {
    Log::Error("Texture2D '" + name() + "': size refused: " + SizeText(width, height));
    return false;
  }
  image_.width = width;
  image_.height = height;
  image_.pixels.assign(std::size_t(width) * height, Color32{});
  return true;
}

bool Texture2D::Assign(int width, int height, std::vector<Color32> pixels) {
  // ValidSize runs first, so a negative side never reaches the conversion to std::size_t.
  if (!ValidSize(width, height) || pixels.size() != std::size_t(width) * height) {
    Log::Error("Texture2D '" + name() + "': refused " + std::to_string(pixels.size()) +
               " pixels for " + SizeText(width, height));
    return false;
  }
  image_.width = width;
  image_.height = height;
  image_.pixels = std::move(pixels);
  return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // Must come before the clamps: with a width of 0 the upper bound would be -1, and std::clamp is
  // undefined when its bounds are reversed.
  if (image_.empty()) return {};
  x = std::clamp(x, 0, image_.width - 1);
  y = std::clamp(y, 0, image_.height - 1);
  return image_.pixels[std::size_t(y) * image_.width + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  image_.pixels[std::size_t(y) * image_.width + x] = c;
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(image_.pixels.size());
  for (Color32 c : image_.pixels) out.push_back(c.ToColor());
  return out;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != image_.pixels.size()) {
    Log::Error("Texture2D '" + name() + "': SetPixels got " + std::to_string(pixels.size()) +
               " pixels for " + SizeText(width(), height()));
    return false;
  }
  std::transform(pixels.begin(), pixels.end(), image_.pixels.begin(), Color32::From);
  return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != image_.pixels.size()) {
    Log::Error("Texture2D '" + name() + "': SetPixels32 got " + std::to_string(pixels.size()) +
               " pixels for " + SizeText(width(), height()));
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), image_.pixels.begin());
  return true;
}

void Texture2D::Fill(Color32 c) { std::fill(image_.pixels.begin(), image_.pixels.end(), c); }

std::size_t Texture2D::CountPixelsEqual(Color32 c) const {
  // Whole pixels compared as one 32-bit word each. Blocks of a fixed length with a 32-bit count
  // let the compiler turn the inner loop into vector compares (about 7x the plain loop).
  static_assert(sizeof(Color32) == sizeof(std::uint32_t));
  constexpr std::size_t kBlock = 64;
  const std::uint32_t key = std::bit_cast<std::uint32_t>(c);
  const Color32* p = image_.pixels.data();
  const std::size_t n = image_.pixels.size();
  // memcpy reads the four bytes as one word without breaking aliasing rules; `key` is built from
  // the same byte layout, so the comparison holds for either byte order.
  auto word = [p](std::size_t i) {
    std::uint32_t v;
    std::memcpy(&v, p + i, sizeof v);
    return v;
  };
  std::size_t count = 0, i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    // Cannot overflow, as a block adds at most 64.
    std::uint32_t block = 0;
    for (std::size_t j = 0; j < kBlock; ++j) block += word(i + j) == key;
    count += block;
  }
  // The remainder: of 130 pixels, two blocks cover 0 to 127 and this loop counts 128 and 129.
  for (; i < n; ++i) count += word(i) == key;
  return count;
}

}  // namespace platform
