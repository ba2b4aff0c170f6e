// CPU textures: RGBA32 pixels, any size, always readable and writable, no mipmaps.
//
//   auto tex = Texture2D::Create(64, 64);      // transparent black
//   tex->SetPixel(3, 4, Color::red());
//   tex->Apply();                              // tells the renderer to upload (bumps version)
//
// Pixels are stored row by row from the bottom row up: (0, 0) is the lower-left pixel, as in
// texture coordinates; image files (top row first) are flipped by the codec (image_codec.h).
//
// Ownership: a texture is an `Object`, so game code keeps `Ref<Texture2D>` handles that read none
// once it is destroyed (`Destroy(tex.get())` kills every handle at once). Its memory belongs to
// whoever holds a std::shared_ptr (a sprite, a resource table, the code that made it) and goes
// when the last one lets go. Main thread only.
//
// Float colours convert to bytes by `Color32::ToByte` (round to nearest, clamped): 1/255 stores
// as 1 and reads back exactly as 1/255; 0.01, 0.025 and 0.05 store as 3, 6 and 13.
//
// A texture drawn from a description (an SVG picture) may name its `PictureSource`, so a renderer
// that keeps drawing it at another size can have it drawn again at that size, sharper and cheaper
// to copy than its pixels scaled:
//
//   texture->SetSource(std::make_shared<MySource>(...));   // for the pixels as they are now
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object.h"

namespace platform {

// Width x height pixels, bottom row first. Shared by textures, render targets and the screen.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<Color32> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  // Copies the w x h block at (sx, sy) of `src` to (dx, dy) here, clipped to both images;
  // pixels of the destination block that lie outside `src` become transparent.
  void CopyBlock(const PixelImage& src, int sx, int sy, int w, int h, int dx, int dy);
};

class Texture2D;

// Draws a texture's picture again at another pixel size (implemented where the pixels were made:
// content's SVG pictures).
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The picture at width x height pixels, looking as its texture would scaled to that size; or
  // nullptr when it cannot be drawn so (another shape than the rasteriser keeps, say).
  virtual std::shared_ptr<Texture2D> Draw(int width, int height) const = 0;
};

class Texture2D : public Object {
 public:
  // The largest side, and the most pixels, a texture may have (decoders refuse larger images).
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;

  static std::shared_ptr<Texture2D> Create(int width = 0, int height = 0);
  Texture2D() = default;
  Texture2D(int width, int height);
  // A copy is a new, independent texture with the same pixels.
  Texture2D(const Texture2D& other) = default;
  // A new writable copy.
  std::shared_ptr<Texture2D> Copy() const { return std::make_shared<Texture2D>(*this); }

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // Changes the size; every pixel becomes transparent. Sizes below 0 or above the limits are
  // refused (false, with a log line) and change nothing.
  bool Resize(int width, int height);
  // Takes a whole new picture at once (what decoders do); refused like Resize, or when the pixel
  // count does not match.
  bool Assign(int width, int height, std::vector<Color32> pixels);

  // Reads clamp to the edges (a 0 x 0 texture reads transparent); writes outside are ignored.
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }
  void SetPixel32(int x, int y, Color32 c);

  // Every pixel, bottom row first. The setters need exactly width x height pixels; otherwise they
  // change nothing and return false (with a log line).
  std::vector<Color> GetPixels() const;
  bool SetPixels(std::span<const Color> pixels);
  std::vector<Color32> GetPixels32() const { return image_.pixels; }
  bool SetPixels32(std::span<const Color32> pixels);
  void Fill(Color32 c);

  // Direct access for full-size passes (painting, compositing); call Apply after writing.
  std::span<Color32> pixels() { return image_.pixels; }
  std::span<const Color32> pixels() const { return image_.pixels; }
  const PixelImage& image() const { return image_; }

  // How many pixels equal `c` exactly (as bytes).
  std::size_t CountPixelsEqual(Color32 c) const;
  std::size_t CountPixelsEqual(const Color& c) const { return CountPixelsEqual(Color32::From(c)); }

  // Marks the pixels as changed for the renderer: bumps `version()`.
  void Apply() { ++version_; }
  unsigned version() const { return version_; }

  // Reads the active render target (render_texture.h), or the screen when none is active: the
  // `source` rectangle (pixels, lower-left origin) lands with its lower-left corner at
  // (destX, destY). Clipped to both sizes; pixels of the destination block that the source does
  // not cover become transparent; the rest of this texture is kept. Call Apply afterwards.
  void ReadPixels(const Rect& source, int destX = 0, int destY = 0);

  // True if width x height is a size a texture may take.
  static bool ValidSize(int width, int height);

  // Where the pixels as they are now came from; nullptr for none. It holds for this version and
  // size only: once the pixels change (Apply, Resize), `source()` reads nullptr, so a picture
  // painted on is never swapped for a fresh drawing of the original.
  void SetSource(std::shared_ptr<const PictureSource> source);
  const PictureSource* source() const;

 private:
  PixelImage image_;
  unsigned version_ = 0;
  std::shared_ptr<const PictureSource> source_;
  unsigned sourceVersion_ = 0;
  int sourceWidth_ = 0, sourceHeight_ = 0;
};

}  // namespace platform
