// SVG pictures rasterised into textures and sprites, anti-aliased, at the pixel size asked for.
//
//   Result<TextureRef> tex = SvgImage::Rasterise(bytes, 256, 256);
//   SpriteRef sprite = SvgImage::SpriteFromSvg(bytes, 256, 256, "cars/car0");   // never null
//
// The picture is fitted into width x height keeping its shape and centred; the rest is
// transparent. The sizes are clamped to 1..kMaxSide. Flat art only: paths, basic shapes, fills,
// strokes (caps, joins), opacity and linear or radial gradients; no text, filters or images.
//
// A file that does not rasterise (empty, not an SVG, no viewBox, unreadable) is an error from
// Rasterise; SpriteFromSvg logs "SvgImage: the picture \"NAME\" does not rasterise: WHY" and
// gives the fallback, a magenta and white checker, so a broken file shows on screen instead of
// vanishing or stopping the game. Main thread only, but for RasterisePixels, which makes no
// engine object and runs on any thread (pictures made ahead off the main thread).
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/result.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"

namespace platform::SvgImage {

// The largest side a rasterised picture may have; larger requests are clamped to it.
inline constexpr int kMaxSide = 4096;

// The picture at width x height pixels (clamped to 1..kMaxSide), or why it cannot be drawn.
Result<std::shared_ptr<Texture2D>> Rasterise(std::string_view svg, int width, int height);
// The same pixels, bottom row first as a texture holds them, without a texture: on any thread.
Result<PixelImage> RasterisePixels(std::string_view svg, int width, int height);

// The magenta and white checker shown for a picture that does not rasterise.
std::shared_ptr<Texture2D> Fallback(int width, int height);

// The picture as a centred sprite; the fallback (with the log line naming `name`) when it does
// not rasterise. Never null.
std::shared_ptr<Sprite> SpriteFromSvg(std::string_view svg, int width, int height,
                                      std::string_view name);

}  // namespace platform::SvgImage
