/*
 * Keeps CPU pictures that can be drawn into, scales one picture onto another, and decides where
 * pixel reads come from. The pool of temporaries, the active target and the screen reader live in
 * the current world's RenderTargets, so the static calls need a current world. Reads take the
 * active target if there is one, else the screen, through the installed reader or as a cleared
 * picture. Blits take both pictures explicitly and ignore the active target.
 */
#include "platform/image/render_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"

namespace platform {

namespace {
RenderTargets& Targets() { return World::Current().Service<RenderTargets>(); }

int ClampSide(int side) { return std::clamp(side, 1, Texture2D::kMaxSide); }

// Samples `src` over all of `dst`: pixel centres mapped onto the source, bilinear between the
// four nearest source pixels.
void Resample(const PixelImage& src, PixelImage& dst) {
  if (src.empty() || dst.empty()) return;
  if (src.width == dst.width && src.height == dst.height) {
    dst.pixels = src.pixels;
    return;
  }
  const float sx = float(src.width) / dst.width, sy = float(src.height) / dst.height;
  for (int y = 0; y < dst.height; ++y) {
    // Mapping centre to centre keeps the picture from shifting. Growing 2 rows to 4 gives sy =
    // 0.5: row 0 maps to -0.25, clamped to 0, and row 3 maps to 1.25, clamped to 1. The clamp
    // keeps y0 inside the source, and the min does the same for y1.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, float(src.height - 1));
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src.height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < dst.width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, float(src.width - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, src.width - 1);
      const float tx = fx - x0;
      auto at = [&](int px, int py) { return src.pixels[std::size_t(py) * src.width + px]; };
      const Color32 a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
      auto mix = [&](std::uint8_t Color32::*ch) {
        const float top = a.*ch + (b.*ch - a.*ch) * tx, bottom = c.*ch + (d.*ch - c.*ch) * tx;
        // Both weights lie in 0..1, so the result stays in 0..255 and fits the byte. Rounding
        // matters: 10 and 21 mixed half and half give 15.5, stored as 16, where a plain cast would
        // store 15.
        return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
      };
      dst.pixels[std::size_t(y) * dst.width + x] = {mix(&Color32::r), mix(&Color32::g),
                                                    mix(&Color32::b), mix(&Color32::a)};
    }
  }
}
}  // namespace

// ------------------------------------------------------------------------------ targets

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : depth_(std::max(depthBits, 0)) {
  image_.width = ClampSide(width);
  image_.height = ClampSide(height);
  // Both sides are in range by now, yet their product can still be too large; the width is kept
  // and the height given up.
  if (!Texture2D::ValidSize(image_.width, image_.height)) image_.height = 1;  // over the pixel cap
  if (image_.width != width || image_.height != height)
    Log::Warning("RenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
                 " clamped to " + std::to_string(image_.width) + " x " +
                 std::to_string(image_.height));
  image_.pixels.assign(std::size_t(image_.width) * image_.height, Color32{});
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
  return std::make_shared<RenderTexture>(width, height, depthBits);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
  auto& pool = Targets().temporaries_;
  // The pool owns the target through a unique_ptr, so the raw pointer handed out stays valid when
  // the vector grows and moves its elements.
  pool.push_back(std::make_unique<RenderTexture>(width, height, depthBits));
  return pool.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* target) {
  if (!target) return;
  auto& pool = Targets().temporaries_;
  // The pointer is only compared here, not followed, so one that is not in the pool can be looked
  // up too.
  auto it =
      std::find_if(pool.begin(), pool.end(), [&](const auto& p) { return p.get() == target; });
  if (it == pool.end()) {
    Log::Warning("RenderTexture::ReleaseTemporary: not a temporary target (or released already)");
    return;
  }
  pool.erase(it);  // handles to it read none from here
}

// The active target is held as a handle: once it is released this gives null, and reads fall back
// to the screen.
RenderTexture* RenderTexture::active() { return Targets().active_.get(); }

void RenderTexture::SetActive(RenderTexture* target) { Targets().active_ = target; }

PixelImage RenderTargets::ReadScreen() const {
  if (reader_) return reader_();
  PixelImage screen;
  screen.width = Screen::width();
  screen.height = Screen::height();
  screen.pixels.assign(std::size_t(screen.width) * screen.height, Color32{});
  return screen;
}

PixelImage ReadScreen() { return Targets().ReadScreen(); }

PixelImage ReadActiveTarget() {
  if (RenderTexture* rt = RenderTexture::active()) return rt->image();
  return ReadScreen();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  // NaN passes the size comparisons, hence the separate finite checks. The 1e9 bound keeps the
  // rounded values within int, and even x + width, at most 2e9, stays below 2147483647.
  if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
      !std::isfinite(source.height) || std::fabs(source.x) > 1e9f || std::fabs(source.y) > 1e9f ||
      std::fabs(source.width) > 1e9f || std::fabs(source.height) > 1e9f) {
    Log::Error("Texture2D '" + name() + "': ReadPixels refused a rectangle out of range");
    return;
  }
  const RenderTexture* rt = RenderTexture::active();
  PixelImage screen;
  if (!rt) screen = ReadScreen();
  // An active target is read by reference, which spares the full copy ReadActiveTarget would make.
  const PixelImage& src = rt ? rt->image() : screen;
  image_.CopyBlock(src, mathf::RoundToInt(source.x), mathf::RoundToInt(source.y),
                   mathf::RoundToInt(source.width), mathf::RoundToInt(source.height), destX, destY);
}

// ------------------------------------------------------------------------------ blits

namespace Graphics {
void Blit(const Texture2D& source, RenderTexture& target) {
  Resample(source.image(), target.image());
}
void Blit(const RenderTexture& source, RenderTexture& target) {
  if (&source == &target) return;
  Resample(source.image(), target.image());
}
}  // namespace Graphics

}  // namespace platform
