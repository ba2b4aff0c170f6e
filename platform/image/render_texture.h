// Off-screen render targets, blits, the active target and the screen read-back.
//
//   RenderTexture* rt = RenderTexture::GetTemporary(tex->width(), tex->height(), 24);
//   Graphics::Blit(*tex, *rt);
//   RenderTexture* previous = RenderTexture::active();
//   RenderTexture::SetActive(rt);
//   copy->ReadPixels(Rect(0, 0, copy->width(), copy->height()));   // texture.h
//   RenderTexture::SetActive(previous);
//   RenderTexture::ReleaseTemporary(rt);
//
// A target is a CPU picture (RGBA32, bottom row first) with a depth format. Temporary targets
// belong to the world: released ones are destroyed at once (handles read none; the pointer must
// not be used again), unreleased ones go with the world. Targets made with `Create` belong to
// their shared_ptr holders, like textures.
//
// With no active target, reads come from the screen: `ReadScreen()` asks the screen reader, a
// function the renderer installs. Until one is installed it returns a cleared (transparent black)
// picture of the screen's size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/image/texture.h"

namespace platform {

class RenderTexture : public Object {
 public:
  // A target of its own (say a camera's off-screen picture). Sizes are clamped to 1..kMaxSide.
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0);
  RenderTexture(int width, int height, int depthBits);

  // A cleared target from the world's pool of temporaries; give it back with ReleaseTemporary.
  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(RenderTexture* target);

  // The target reads and draws go to; none (nullptr) is the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* target);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // Bits of depth the target was asked for (0, 16, 24...); the renderer keeps its depth plane.
  int depth() const { return depth_; }
  PixelImage& image() { return image_; }
  const PixelImage& image() const { return image_; }
  void Clear(Color32 c = {}) { std::fill(image_.pixels.begin(), image_.pixels.end(), c); }

 private:
  PixelImage image_;
  int depth_ = 0;
};

// The world's temporaries, active target and screen reader (a world service).
class RenderTargets {
 public:
  using ScreenReader = std::function<PixelImage()>;
  // The screen as a picture's bytes (top row first, RGBA8, opaque) into `rgba`, resized to
  // width x height x 4: a buffer of that size is overwritten in place. For readers that want the
  // pixels so (captures), in one pass with no picture in between. False when the read failed
  // after it began writing (a window's pixels the driver would not give): `rgba` then holds no
  // usable picture.
  using ScreenCopier =
      std::function<bool(int& width, int& height, std::vector<std::uint8_t>& rgba)>;
  // The renderer installs its read-back here, and its copier beside it, saying whether that copy
  // can fail once it has begun (so a reader that must keep its last picture whole copies into
  // a spare buffer); none restores the cleared default.
  void SetScreenReader(ScreenReader reader, ScreenCopier copier = {}, bool copyMayFail = true) {
    reader_ = std::move(reader);
    copier_ = std::move(copier);
    copyMayFail_ = copyMayFail;
  }
  // The screen's pixels now.
  PixelImage ReadScreen() const;
  // Whether a copier is installed, and whether its copy may fail after it began writing.
  bool canCopyScreen() const { return static_cast<bool>(copier_); }
  bool screenCopyMayFail() const { return copier_ && copyMayFail_; }
  // False when no copier is installed (read through ReadScreen then) or the copy failed.
  bool CopyScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
    return copier_ && copier_(width, height, rgba);
  }

 private:
  friend class RenderTexture;
  std::vector<std::unique_ptr<RenderTexture>> temporaries_;
  Ref<RenderTexture> active_;
  ScreenReader reader_;
  ScreenCopier copier_;
  bool copyMayFail_ = true;
};

// What reads see: the active target's picture, or the screen's.
PixelImage ReadActiveTarget();
// The screen's pixels (RenderTargets::ReadScreen on the current world).
PixelImage ReadScreen();

namespace Graphics {
// Draws `source` over the whole of `target`, scaled to fit (bilinear, edges clamped); same sizes
// copy exactly.
void Blit(const Texture2D& source, RenderTexture& target);
void Blit(const RenderTexture& source, RenderTexture& target);
}  // namespace Graphics

}  // namespace platform
